/*
 * Builds the list of address labels in the workspace table etiket and prints the ticked rows of
 * it. buildLabels turns each student the class filter lets through into four text lines plus a
 * tick and a sort key; tickAllLabels changes the ticks, and printLabels narrows the list to them
 * while the layout runs. buildLabels has to come first, as the other two work on the table it
 * leaves behind. labelHeaders names the four lines and must stay in step with how buildLabels
 * fills them.
 */
#include "students/labels.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "core/programenv.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/printrun.h"
#include "students/register.h"

namespace kc::students {

using kp::Value;

namespace {
const QString kEtiket = QStringLiteral("etiket");
}

// Stock 2 has its own layout; any other number falls to the second one.
QString labelLayout(int stock) { return stock == 2 ? QStringLiteral("yazici\\etiket") : QStringLiteral("yazici\\etiket2"); }

// Borrows the shared student table: its filter is replaced for the walk and put back before any
// error from the walk is returned. The new list reaches the workspace only at the end, so a failed
// build leaves the earlier list there.
kp::Status buildLabels(int content, const kp::query::Pred& classFilter) {
    if (!kp::ws().get(QStringLiteral("ogrenci")))
        if (kp::Status st = dosyaac(QStringLiteral("ogrenci"), YearFolder); !st) return st;
    kp::Table& ogrenci = kp::ws()[QStringLiteral("ogrenci")];
    // Decides the wording in the globals and also whose name the labels are sorted by.
    const bool parent = content == ParentLabel || content == DearParent;
    setGlobal(QStringLiteral("et_ifade"), Value(parent ? QStringLiteral("Veli") : QStringLiteral("Öğrenci ")));
    setGlobal(QStringLiteral("et_degisken"), Value(parent ? QStringLiteral("veli") : QStringLiteral("ogr")));
    // sirala is a separate sort key because the first line cannot serve as one: on the two "Sayın"
    // kinds it is the same text on each label.
    kp::TablePtr out = kp::Table::cursor({{QStringLiteral("secim"), 'N', 1, 0},
                                          {QStringLiteral("adisoyadi"), 'C', 25, 0},
                                          {QStringLiteral("adres1"), 'C', 45, 0},
                                          {QStringLiteral("adres2"), 'C', 45, 0},
                                          {QStringLiteral("adres3"), 'C', 45, 0},
                                          {QStringLiteral("sirala"), 'C', 25, 0}});
    // A field the student table does not have reads as empty, so such a table still gives labels
    // with that line blank.
    auto text = [](const kp::Table& r, const char* f) {
        const QString name = QString::fromLatin1(f);
        return r.hasField(name) ? r.c(name) : QString();
    };
    // Shared with the row callback, which cannot stop the walk: after a failed append the
    // remaining rows return at once, and the error is handed on below.
    kp::Status st;
    ogrenci.setFilter(classFilter);
    kp::query::forEachRow(ogrenci, [&](kp::Table& r) {
        if (!st) return;
        const QString student = text(r, "adisoyadi"), veli = kp::trim(text(r, "veliadi"));
        if (kp::trim(student).isEmpty()) return;  // the blank row of a new table is nobody
        // Go in this order into adisoyadi, adres1, adres2 and adres3.
        QString lines[4];
        // The default branch serves the plain student label and any unknown kind alike.
        switch (content) {
        case ParentLabel: lines[0] = veli, lines[1] = text(r, "veliadr1"), lines[2] = text(r, "veliadr2"),
                          lines[3] = text(r, "veliadr3"); break;
        case DearStudent: lines[0] = QStringLiteral("Sayın :"), lines[1] = QStringLiteral(" "), lines[2] = student, lines[3] = QStringLiteral(" "); break;
        case DearParent: lines[0] = QStringLiteral("Sayın :"), lines[1] = QStringLiteral(" "), lines[2] = veli, lines[3] = QStringLiteral(" "); break;
        case StudentClass: lines[0] = student, lines[1] = QStringLiteral(" "), lines[2] = text(r, "no"), lines[3] = text(r, "sinif"); break;
        default: lines[0] = student, lines[1] = text(r, "ogradr1"), lines[2] = text(r, "ogradr2"),
                 lines[3] = text(r, "ogradr3"); break;
        }
        // Labels start ticked, so printing straight after building prints them all.
        st = out->append({{QStringLiteral("secim"), Value(1)},
                          {QStringLiteral("adisoyadi"), Value(lines[0])},
                          {QStringLiteral("adres1"), Value(lines[1])},
                          {QStringLiteral("adres2"), Value(lines[2])},
                          {QStringLiteral("adres3"), Value(lines[3])},
                          {QStringLiteral("sirala"), Value(parent ? veli : student)}});
    });
    // When the student table in use is this same table, the register's own filter has to return,
    // or its list would stay cut to the classes chosen for the labels. Otherwise the filter is
    // simply removed.
    kp::Table* inUse = kp::ws().get(ctx().ogrdosya.toLower());
    ogrenci.setFilter(inUse == &ogrenci ? registerFilter().combined() : kp::query::Pred{});
    if (!st) return st;
    // Sorting gives a separate table; that one goes into the workspace, and the unsorted one is
    // dropped when the function ends.
    auto sorted = kp::query::orderBy(*out, [](const kp::Table& r) { return r.c(QStringLiteral("sirala")); });
    if (!sorted) return sorted.status();
    kp::TablePtr ordered = sorted.value();
    ordered->goTop();
    kp::ws().put(kEtiket, ordered);
    kp::ws().select(kEtiket);
    return {};
}

// Headings for the four line columns by label kind. The empty ones stand over lines that hold a
// single space, and the class label has number and class where the others have address lines.
QStringList labelHeaders(int content) {
    switch (content) {
    case StudentLabel:
    case ParentLabel: {
        const QString who = content == ParentLabel ? QStringLiteral("Veli ") : QStringLiteral("Öğrenci ");
        return {who + QStringLiteral("Adı soyadı"), who + QStringLiteral("Adres 1. satır"),
                who + QStringLiteral("Adres 2. satır"), who + QStringLiteral("Adres 3. satır")};
    }
    case DearStudent:
    case DearParent: {
        const QString who = content == DearParent ? QStringLiteral("Veli ") : QStringLiteral("Öğrenci ");
        return {QStringLiteral("Sayın "), QString(), who + QStringLiteral("Adı Soyadı"), QString()};
    }
    case StudentClass:
        return {QStringLiteral("Öğrenci Adı soyadı"), QString(), QStringLiteral("Öğrenci No"), QStringLiteral("Sınıfı")};
    default:
        return {QStringLiteral("Öğrenci Adı soyadı"), QStringLiteral("Öğrenci - Adres 1. satır"),
                QStringLiteral("Öğrenci - Adres 2. satır"), QStringLiteral("Öğrenci - Adres 3. satır")};
    }
}

// Does nothing when no list has been built. Rows are set one by one to 1 or 0, the values
// printLabels filters on.
void tickAllLabels(bool on) {
    if (kp::Table* t = kp::ws().get(kEtiket))
        kp::query::forEachRow(*t, [on](kp::Table& r) { (void)r.replace(QStringLiteral("secim"), Value(on ? 1 : 0)); });
}

kp::Status printLabels(int stock) {
    kp::Table* t = kp::ws().get(kEtiket);
    if (!t) return kp::Status::error(QStringLiteral("Etiket listesi hazır değil."));
    // Limits the table itself, since the layout is given only its alias and would otherwise run
    // over unticked rows as well.
    t->setFilter([](const kp::Table& r) { return r.n(QStringLiteral("secim")) == 1; });
    kp::Status st = previewLayout(labelLayout(stock), kEtiket);
    // Taken off whatever the preview returned, so the list shows all its labels again and the
    // ticks can be changed for another run.
    t->setFilter({});
    t->goTop();
    return st;
}

}  // namespace kc::students

#include "entry/reports.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "entry/daytable.h"
#include "platform/fieldinput.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/table_create.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::entry {

namespace {

kp::Table* newCursor(const QString& alias, const char* fields) {
    return kp::ws().put(alias, kp::Table::cursor(catalogue::parseFields(QString::fromLatin1(fields))));
}

QString t(const kp::Table& r, const char* field) { return kp::trim(r.c(QString::fromLatin1(field))); }

// The unticked values of a choice list's field.
QSet<QString> unticked(kp::Table& list, const char* field) {
    QSet<QString> out;
    kp::query::forEachRow(list, [&](kp::Table& r) {
        if (int(r.n(QStringLiteral("secim"))) != 1) out.insert(t(r, field));
    });
    return out;
}

// Student numbers in order of their value, then as text.
QString numberOrder(const QString& no) {
    const QString key = numberKey(no);
    return key.rightJustified(20, u'0') + kp::trim(no);
}

}  // namespace

QStringList dayTableFiles() {
    const QDir pi(kp::existingCase(QStringLiteral("pi")));
    static const QRegularExpression name(QStringLiteral("^p.*\\.dbf$"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    for (const QString& f : pi.entryList(QDir::Files, QDir::Name))
        if (name.match(f).hasMatch() && !kp::isCreationWorkFile(f)) out << pi.filePath(f);
    return out;
}

kp::Result<QStringList> buildMovements() {
    QStringList problems;
    kp::Table* sill = newCursor(QStringLiteral("sill"),
                                "tarih C11; saat C10; adisoyadi C25; eylem C15; sinif C12; no C10; mesajbilgi C25;"
                                "telno C15; mesajid C30; sirano N4; secim N1");
    for (const QString& file : dayTableFiles()) {
        kp::Result<kp::TablePtr> day = kp::Table::open(file, kp::OpenMode::Shared);
        if (!day) {
            problems << day.message();
            continue;
        }
        // Readings that matched no student never appear in the reports.
        const kp::Status st = kp::query::appendFrom(*sill, *day.value(), [](const kp::Table& r) {
            return !kp::trim(r.c(QStringLiteral("adisoyadi"))).isEmpty();
        });
        day.value()->close();
        if (!st) problems << file + QStringLiteral(": ") + st.message();
    }
    kp::Status st;
    kp::query::forEachRow(*sill, [&](kp::Table& r) {
        if (st) st = r.replace(QStringLiteral("secim"), 1);
    });
    if (!st) return st;

    // The choice lists and the class list.
    QStringList pairs, dates, actions, classes;
    QSet<QString> seen;
    kp::query::forEachRow(*sill, [&](kp::Table& r) {
        const QString name = t(r, "adisoyadi"), cls = t(r, "sinif"), date = t(r, "tarih"), act = t(r, "eylem");
        auto once = [&](QStringList& list, const QString& kind, const QString& value) {
            if (seen.contains(kind + value)) return;
            seen.insert(kind + value);
            list << value;
        };
        once(pairs, QStringLiteral("P"), name + u'\t' + cls);
        if (!date.isEmpty()) once(dates, QStringLiteral("D"), date);
        once(actions, QStringLiteral("A"), act);
        once(classes, QStringLiteral("C"), cls);
    });
    std::sort(pairs.begin(), pairs.end(), kp::trLess);
    std::sort(dates.begin(), dates.end(), [](const QString& a, const QString& b) { return a > b; });
    std::sort(actions.begin(), actions.end(), kp::trLess);
    std::sort(classes.begin(), classes.end(), kp::trLess);
    kp::Table* sil1 = newCursor(QStringLiteral("sil1"), "secim N1; adisoyadi C25; sinif C12");
    for (const QString& p : pairs)
        if (st) st = sil1->append({{QStringLiteral("secim"), 0}, {QStringLiteral("adisoyadi"), p.section(u'\t', 0, 0)},
                                   {QStringLiteral("sinif"), p.section(u'\t', 1)}});
    kp::Table* sil2 = newCursor(QStringLiteral("sil2"), "secim N1; tarih C11");
    for (const QString& d : dates)
        if (st) st = sil2->append({{QStringLiteral("secim"), 0}, {QStringLiteral("tarih"), d}});
    kp::Table* sil3 = newCursor(QStringLiteral("sil3"), "secim N1; eylem C15");
    for (const QString& a : actions)
        if (st) st = sil3->append({{QStringLiteral("secim"), 0}, {QStringLiteral("eylem"), a}});
    kp::Table* sil5 = newCursor(QStringLiteral("sil5"), "sinifadi C12");
    for (const QString& c : classes)
        if (st) st = sil5->append({{QStringLiteral("sinifadi"), c}});
    if (!st) return st;

    // The student list of the class sheet.
    if (st = dosyaac(QStringLiteral("ogrenci"), YearFolder); !st) return st;
    kp::Result<kp::TablePtr> students = kp::query::orderBy(
        kp::ws()[QStringLiteral("ogrenci")], [](const kp::Table& r) { return r.c(QStringLiteral("adisoyadi")); });
    if (!students) return students.status();
    kp::Table* list = newCursor(QStringLiteral("ogrenci2"), "no C10; adisoyadi C25; sinif C12; _giris C8; _cikis C8");
    kp::query::forEachRow(*students.value(), [&](kp::Table& r) {
        if (st && !t(r, "adisoyadi").isEmpty())
            st = list->append({{QStringLiteral("no"), r.c(QStringLiteral("no"))},
                               {QStringLiteral("adisoyadi"), r.c(QStringLiteral("adisoyadi"))},
                               {QStringLiteral("sinif"), r.c(QStringLiteral("sinif"))}});
    });
    if (!st) return st;
    for (kp::Table* c : {sil1, sil2, sil3, sil5, list}) c->goTop();
    sill->goTop();
    kp::ws().select(QStringLiteral("sill"));
    return problems;
}

kp::Status applyChoices() {
    kp::Table& sill = kp::ws()[QStringLiteral("sill")];
    const QSet<QString> persons = unticked(kp::ws()[QStringLiteral("sil1")], "adisoyadi");
    const QSet<QString> dates = unticked(kp::ws()[QStringLiteral("sil2")], "tarih");
    const QSet<QString> actions = unticked(kp::ws()[QStringLiteral("sil3")], "eylem");
    showMarked(true);
    kp::Status st;
    kp::query::forEachRow(sill, [&](kp::Table& r) {
        const bool shown = !persons.contains(t(r, "adisoyadi")) && !dates.contains(t(r, "tarih")) &&
                           !actions.contains(t(r, "eylem"));
        if (st) st = r.replace(QStringLiteral("secim"), shown ? 1 : 0);
    });
    showMarked();
    sill.goTop();
    return st;
}

void showMarked(bool all) {
    kp::Table& sill = kp::ws()[QStringLiteral("sill")];
    if (all) sill.setFilter({});
    else sill.setFilter([](const kp::Table& r) { return int(r.n(QStringLiteral("secim"))) == 1; });
    sill.goTop();
}

kp::Status classSheet(const QString& date, const QString& sinif) {
    const QString day = kp::trim(date), cls = kp::trim(sinif);
    if (day.isEmpty()) return kp::Status::error(QStringLiteral("tarih seçimi yapılmadı"));
    kp::Table& list = kp::ws()[QStringLiteral("ogrenci2")];
    kp::Status st;
    kp::query::forEachRow(list, [&](kp::Table& r) {
        if (st) st = r.replace({{QStringLiteral("_giris"), QString()}, {QStringLiteral("_cikis"), QString()}});
    });
    if (!st) return st;
    // The movements as the grid lists them now; later ones overwrite earlier ones.
    kp::query::forEachRow(kp::ws()[QStringLiteral("sill")], [&](kp::Table& m) {
        if (!st || t(m, "tarih") != day || (!cls.isEmpty() && t(m, "sinif") != cls)) return;
        const QString name = m.c(QStringLiteral("adisoyadi"));
        for (list.goTop(); !list.eof(); list.skip()) {
            if (list.c(QStringLiteral("adisoyadi")) != name) continue;
            const QString time = m.c(QStringLiteral("saat")).left(8);
            st = list.replace(t(m, "eylem") == u"GIRIS" ? QStringLiteral("_giris") : QStringLiteral("_cikis"), time);
            break;
        }
    });
    if (!st) return st;
    kp::Result<kp::TablePtr> sheet = kp::query::orderBy(list, [](const kp::Table& r) {
        return r.c(QStringLiteral("sinif")) + numberOrder(r.c(QStringLiteral("no")));
    });
    if (!sheet) return sheet.status();
    kp::Table* sil7 = kp::ws().put(QStringLiteral("sil7"), kp::Table::cursorLike(list));
    kp::query::forEachRow(*sheet.value(), [&](kp::Table& r) {
        if (st && (cls.isEmpty() || t(r, "sinif") == cls)) st = sil7->append(kp::query::rowValues(r));
    });
    sil7->goTop();
    return st;
}

kp::Result<QString> dayTableOfDate(const QString& typed) {
    const QString text = kp::trim(typed);
    // The dates list gives yyyy-MM-dd; a date typed is read by the shared day/month/year rule.
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    QDate d = iso.match(text).hasMatch() ? QDate::fromString(text, QStringLiteral("yyyy-MM-dd")) : QDate();
    if (!d.isValid()) {
        const kp::Result<QDate> typedDate = kp::readTypedDate(text);
        if (!typedDate) return typedDate.status();
        if (!typedDate.value().isValid()) return kp::Status::error(kp::blankRefusal());
        d = typedDate.value();
    }
    const QString file = entryDay(d).tablePath;
    if (!kp::Table::exists(kp::existingCase(file))) return kp::Status::error(file + QStringLiteral(" dosya bulunamadı"));
    return file;
}

}  // namespace kc::entry

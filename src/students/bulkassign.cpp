/*
 * Prepares and carries out the giving of one attribute to students, one student at a time.
 * openAssign turns the word in k_a_r_t into a student field, then builds a value cursor with
 * counts and a student cursor, and puts both in the workspace. filterAssign, saveAssign and
 * printAssign look these up by name, so openAssign must have succeeded first. saveAssign writes
 * the student table, then brings the two cursors into line with it. The field being written is
 * kept in a file-level variable between the calls.
 */
#include "students/bulkassign.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/printrun.h"

namespace kc::students {

namespace {

// Workspace names under which openAssign stores its two cursors. The form looks the cursors up by
// the same literal words, so a rename has to be made in both places.
const QString kValues = QStringLiteral("secilecek");
const QString kList = QStringLiteral("ogrenciler");
const QString kOgrenci = QStringLiteral("ogrenci");

QString u8(const char* s) { return QString::fromUtf8(s); }

// Set by openAssign and read by saveAssign, so there is one open assignment at a time: a second
// openAssign redirects later saves to its own field.
QString current;  // the field of the open form (ogr_alan)

// The value list's entry for `value`: the one whose value (trimmed) equals it (trimmed). A value
// that only begins another ("E" before "ERKEK") is an entry of its own, so no count is lost.
bool findEntry(kp::Table& v, const QString& value) {
    // Both sides are trimmed because a table column may carry padding blanks that a typed or shown
    // value lacks. The search moves the current row of the value list: on the match when found, at
    // the end otherwise.
    const QString key = kp::trim(value);
    for (v.goTop(); !v.eof(); v.skip())
        if (kp::trim(v.c(QStringLiteral("alan1"))) == key) return true;
    return false;
}

}  // namespace

// The word and the field are not always the same: "kulup" writes the field kulup1. An unknown word
// gives no kind, and openAssign then stops before it opens or changes anything.
std::optional<AssignKind> assignKind(const QString& kart) {
    if (kart == QStringLiteral("cins")) return AssignKind{QStringLiteral("cins"), u8("CİNSİYETLER"), u8("Cinsiyeti")};
    if (kart == QStringLiteral("kulup"))
        return AssignKind{QStringLiteral("kulup1"), u8("EĞİTİCİ KULÜPLER"), u8("Eğitici Kulübü")};
    if (kart == QStringLiteral("danisman"))
        return AssignKind{QStringLiteral("danisman"), u8("DANIŞMAN ÖĞRETMENLER"), u8("Danışman Öğretmeni")};
    return std::nullopt;
}

QString assignField() { return current; }

kp::Status openAssign() {
    const auto kind = assignKind(ctx().k_a_r_t);
    if (!kind) return kp::Status::error(u8("Atama türü bilinmiyor: %1").arg(ctx().k_a_r_t));
    current = kind->field;
    ctx().baslik1 = kind->title;
    ctx().baslik2 = kind->caption;
    if (kp::Status st = dosyaac(kOgrenci, YearFolder); !st) return st;
    kp::Table& o = kp::ws()[kOgrenci];

    // The allowed values are two fixed words for cins; otherwise they are the non-blank names of a
    // source table. The width of the source's name column is taken over so that the names fit into
    // alan1.
    QStringList allowed;
    int width = 10;
    if (kind->field == QStringLiteral("cins")) {
        allowed = {QStringLiteral("ERKEK"), QStringLiteral("KIZ")};
    } else {
        // Clubs are read from the data folder, teachers from the year folder, like the students.
        const bool club = kind->field == QStringLiteral("kulup1");
        const QString table = club ? QStringLiteral("kulup") : QStringLiteral("ogretmen");
        const QString name = club ? QStringLiteral("kulupadi") : QStringLiteral("adisoyadi");
        if (kp::Status st = dosyaac(table, club ? DataFolder : YearFolder); !st) return st;
        kp::Table& src = kp::ws()[table];
        width = src.field(src.fieldIndex(name)).width;
        kp::query::forEachRow(src, [&](kp::Table& r) {
            if (!kp::trim(r.c(name)).isEmpty()) allowed << kp::trim(r.c(name));
        });
    }
    // The allowed values go in with a count of 0, so a value that no student holds is still
    // offered.
    kp::TablePtr values = kp::Table::cursor({{QStringLiteral("alan1"), 'C', width, 0}, {QStringLiteral("adet"), 'N', 6, 0}});
    for (const QString& a : allowed)
        if (kp::Status st = values->append({{QStringLiteral("alan1"), kp::Value(a)}, {QStringLiteral("adet"), kp::Value(0)}}); !st)
            return st;
    if (kp::Status st = values->addTag({QStringLiteral("alan1x"), QStringLiteral("alan1")}); !st) return st;

    // istanbul holds the student's present value whatever the attribute is, so its width follows
    // the student field written.
    const int fieldWidth = o.hasField(kind->field) ? o.field(o.fieldIndex(kind->field)).width : width;
    kp::TablePtr list = kp::Table::cursor({{QStringLiteral("no"), 'C', 11, 0},
                                           {QStringLiteral("adisoyadi"), 'C', 25, 0},
                                           {QStringLiteral("sinif"), 'C', 12, 0},
                                           {QStringLiteral("istanbul"), 'C', fieldWidth, 0},
                                           {QStringLiteral("ogryer"), 'N', 8, 0}});
    QMap<QString, int> counts;
    kp::Status failed;
    // One pass both counts the values and fills the list. After a failed append the list gets no
    // more rows, and the first error is returned below. ogryer keeps the record number in ogrenci,
    // which is how saveAssign finds the student again.
    kp::query::forEachRow(o, [&](kp::Table& r) {
        const QString v = r.c(kind->field);
        ++counts[kp::trim(v)];
        if (failed.ok())
            failed = list->append({{QStringLiteral("no"), kp::Value(r.c(QStringLiteral("no")))},
                                   {QStringLiteral("adisoyadi"), kp::Value(r.c(QStringLiteral("adisoyadi")))},
                                   {QStringLiteral("sinif"), kp::Value(r.c(QStringLiteral("sinif")))},
                                   {QStringLiteral("istanbul"), kp::Value(v)},
                                   {QStringLiteral("ogryer"), kp::Value(r.recno())}});
    });
    if (!failed) return failed;
    for (const auto& [tag, key] : {std::pair{"silln", "no"}, std::pair{"sills", "sinif + no"},
                                   std::pair{"silld", "istanbul + sinif + no"}, std::pair{"silla", "adisoyadi"}})
        if (kp::Status st = list->addTag({QString::fromLatin1(tag), QString::fromLatin1(key)}); !st) return st;

    // Values found on students but not among the allowed ones become entries too, the blank value
    // included. With three students on ERKEK, one on E and two blank, the list ends as ERKEK 3,
    // KIZ 0, E 1 and a blank entry with 2.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (findEntry(*values, it.key())) {
            if (kp::Status st = values->replace(QStringLiteral("adet"), kp::Value(it.value())); !st) return st;
        } else if (kp::Status st = values->append({{QStringLiteral("alan1"), kp::Value(it.key())},
                                                   {QStringLiteral("adet"), kp::Value(it.value())}});
                   !st) {
            return st;
        }
    }
    values->goTop();
    list->goTop();
    kp::ws().put(kValues, values);
    kp::ws().put(kList, list);
    return {};
}

// The wanted text is captured by value because the filter stays on the cursor after this call has
// returned. A present but blank value is a real filter: it shows the students who have no value
// yet.
void filterAssign(const std::optional<QString>& value) {
    kp::Table* list = kp::ws().get(kList);
    if (!list) return;
    if (!value) {
        list->setFilter({});
    } else {
        const QString want = kp::trim(*value);
        list->setFilter([want](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("istanbul"))) == want; });
    }
    // The former current row may not pass the new filter, so the list starts again from its first
    // row.
    list->goTop();
}

// The boxes serve for the "." check and the new value; the student written is the current row of
// the list, not the one named in nameBox. A blank valueBox is accepted and clears the attribute of
// a student who had one.
AssignOutcome saveAssign(const QString& nameBox, const QString& valueBox) {
    if (nameBox == QStringLiteral(".") || valueBox == QStringLiteral(".")) {
        kp::dialogs().wait(u8("Seçim yapılmadan kayıt işlemi tamamlanamaz"));
        return AssignOutcome::NoChoice;
    }
    kp::Table* list = kp::ws().get(kList);
    kp::Table* values = kp::ws().get(kValues);
    kp::Table* o = kp::ws().get(kOgrenci);
    if (!list || !values || !o || list->eof()) return AssignOutcome::Unchanged;
    const QString value = kp::trim(valueBox);
    const QString old = kp::trim(list->c(QStringLiteral("istanbul")));
    if (kp::trim(list->c(QStringLiteral("adisoyadi"))).isEmpty() || old == value) return AssignOutcome::Unchanged;
    const int rec = int(list->n(QStringLiteral("ogryer")));
    if (!o->go(rec)) return AssignOutcome::Unchanged;
    // The student table is written first. If that fails, the list and the counts are still
    // untouched and agree with it.
    if (kp::Status st = o->replace(current, kp::Value(value)); !st) {
        kp::dialogs().message(st.message());
        return AssignOutcome::Unchanged;
    }
    // Writing istanbul can change the row's place in the order silld and whether it passes the
    // filter. The row is therefore sought again by its record number, with the top of the list as
    // fallback.
    const int listRec = list->recno();
    (void)list->replace(QStringLiteral("istanbul"), kp::Value(value));
    if (!list->go(listRec)) list->goTop();
    // The new entry's record number is kept because the search for the old value moves the current
    // row; 0 means not found. Moving a student from KIZ (4) to ERKEK (6) leaves 3 and 7, with
    // ERKEK current.
    const int entry = findEntry(*values, value) ? values->recno() : 0;
    if (entry) (void)values->replace(QStringLiteral("adet"), kp::Value(values->n(QStringLiteral("adet")) + 1));
    if (findEntry(*values, old)) (void)values->replace(QStringLiteral("adet"), kp::Value(values->n(QStringLiteral("adet")) - 1));
    if (entry) values->go(entry);
    return AssignOutcome::Saved;
}

kp::Status printAssign() { return previewLayout(QStringLiteral("yazici\\danismanyaz"), kList); }

}  // namespace kc::students

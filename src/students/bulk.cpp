/*
 * Does the table work behind the bulk actions on the students listed in `maden`: SMS texts, the
 * Excel field report, class changes, homework and exam candidates. Steps pass data on through
 * workspace aliases rather than arguments: `sill` holds the built rows, `silmuh` the fees and
 * `silo` the teachers. openFieldReport() must therefore run before buildFieldReport(), which looks
 * up `ogrenci`, `yaztumu` and `silmuh` by name. Loops that write keep the first failed status and
 * skip the remaining rows, but rows already written stay written.
 */
#include "students/bulk.h"

#include <QSet>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/layouts.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/query.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::students {
namespace {

using Row = std::vector<std::pair<QString, kp::Value>>;

const QString kMaden = QStringLiteral("maden");
const QString kSill = QStringLiteral("sill");
const QString kYaztumu = QStringLiteral("yaztumu");

QString u8(const char* s) { return QString::fromUtf8(s); }

// Takes type and width from the live table when it has the field, so a cursor built with it holds
// the table's values uncut. The fallback serves a null table or a missing field. The requested
// name is set in both cases, which is why fallbacks can leave theirs empty.
kp::FieldDef fieldOr(const kp::Table* t, const QString& name, const kp::FieldDef& fallback) {
    if (t && t->hasField(name)) {
        kp::FieldDef d = t->field(t->fieldIndex(name));
        d.name = name;
        return d;
    }
    kp::FieldDef d = fallback;
    d.name = name;
    return d;
}

// A text field of the current row, or "" when the table lacks it.
QString txt(const kp::Table& t, const QString& field) { return t.hasField(field) ? t.c(field) : QString(); }

// Null when no list is open; callers test for it.
kp::Table* maden() { return kp::ws().get(kMaden); }

kp::Status notOpen(const QString& what) {
    return kp::Status::error(u8("%1 açık değil.").arg(what));
}

}  // namespace

// ---- the SMS step ----

QString namePlaceholder() { return QStringLiteral("<<ad>>"); }

// Replaces the first placeholder only and puts exactly one space on each side of the name. "Sayın
// <<ad>>   bugün gelmedi" with the padded name "Ali Can   " gives "Sayın Ali Can bugün gelmedi".
// Text without a placeholder comes back unchanged.
QString mergeName(const QString& text, const QString& name) {
    const int at = text.indexOf(namePlaceholder());
    if (at < 0) return text;
    return kp::trim(text.left(at)) + u' ' + kp::trim(name) + u' ' + kp::trim(text.mid(at + namePlaceholder().size()));
}

// At least four characters must remain after trimming: "abc" is refused, "abcd" accepted.
bool smsTextUsable(const QString& text) { return kp::trim(text).size() > 3; }

// Builds and publishes `sill` in every case, so a grid can be bound to it. Without a `maden` it
// has no rows, and with an unusable text the rows have a blank sms. The result tells whether the
// text was usable, not whether there are rows.
bool buildSmsCursor(const QString& text) {
    kp::Table* m = maden();
    // The class column takes its width from the list's `grup` field but is called `sinif` in the
    // cursor.
    kp::FieldDef cls = fieldOr(m, QStringLiteral("grup"), {"", 'C', 16, 0});
    cls.name = QStringLiteral("sinif");
    kp::TablePtr sill = kp::Table::cursor({fieldOr(m, QStringLiteral("adisoyadi"), {"", 'C', 25, 0}), cls,
                                           {QStringLiteral("kendisi"), 'C', 10, 0},
                                           {QStringLiteral("velisi"), 'C', 10, 0},
                                           {QStringLiteral("sms"), 'C', 252, 0}});
    const bool usable = smsTextUsable(text);
    if (m)
        kp::query::forEachRow(*m, [&](kp::Table& r) {
            const QString name = txt(r, QStringLiteral("adisoyadi"));
            sill->append({{QStringLiteral("adisoyadi"), kp::Value(name)},
                          {QStringLiteral("sinif"), kp::Value(txt(r, QStringLiteral("grup")))},
                          {QStringLiteral("sms"), kp::Value(usable ? mergeName(text, name) : QString())}});
        });
    sill->goTop();
    kp::ws().put(kSill, sill);
    if (m) kp::ws().select(kMaden);
    return usable;
}

kp::Status openDrafts() { return dosyaac(QStringLiteral("mesaj"), DataFolder); }

kp::Status saveDraft(const QString& message) {
    if (kp::Status st = openDrafts(); !st) return st;
    // The clock is read once, so date and time belong together even around midnight. The name goes
    // down to the second, and no check is made for an equal one.
    const QDateTime now = kp::clock().now();
    const QString name = kp::dmy(now.date()) + u' ' + now.time().toString(QStringLiteral("HH:mm:ss"));
    return kp::ws()[QStringLiteral("mesaj")].append({{QStringLiteral("mesajadi"), kp::Value(name)},
                                                     {QStringLiteral("mesajno"), kp::Value(0)},
                                                     {QStringLiteral("mesajne"), kp::Value(message)}});
}

// ---- the Excel field report ----

kp::Result<kp::Table*> openFieldCatalogue() {
    // Three cases: the catalogue is already open and is reused, its file exists and is opened, or
    // shipYaztumu() has to supply the file first.
    if (!kp::ws().isOpen(kYaztumu)) {
        if (!kp::Table::exists(yaztumuPath()))
            if (kp::Status st = shipYaztumu(); !st) return st;
        auto opened = kp::ws().use(yaztumuPath(), kYaztumu);
        if (!opened) return opened.status();
    }
    kp::Table& cat = kp::ws()[kYaztumu];
    // openFieldReport() leaves a filter on this same table. It is dropped here so that the next
    // opening starts from the full catalogue.
    cat.setFilter({});
    return &cat;
}

// Prepares the report in order: catalogue, student table, numbered list, fees. `maden` is replaced
// last, so a failure in any earlier step leaves the previous list in place.
kp::Status openFieldReport() {
    auto opened = openFieldCatalogue();
    if (!opened) return opened.status();
    kp::Table& cat = *opened.value();
    // Rows are addressed by fixed number below, so a shorter catalogue is refused before anything
    // is written to it.
    if (cat.reccount() < kKindRow)
        return kp::Status::error(u8("Alan listesi (yazici\\yaztumu) eksik: en az %1 satır olmalı.").arg(kKindRow));
    cat.go(kKindRow);
    // Written at every opening, so this row offers `asinif` whatever the catalogue held there
    // before.
    if (kp::Status st = cat.replace({{QStringLiteral("alanbaslik"), kp::Value(u8("Kayıt Türü"))},
                                     {QStringLiteral("alanadi"), kp::Value(QStringLiteral("asinif"))}});
        !st)
        return st;
    // The kiosk code is a password that never leaves the program: its row stays in the catalogue
    // (later rows sit at fixed numbers) but is not offered as a tick that would export nothing.
    cat.setFilter([](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("alanadi"))).toLower() != u"ogrpk"; });
    // After a filter change the position must be set again, so that the cursor stands on a row the
    // filter lets through.
    cat.goTop();

    if (kp::Status st = dosyaac(QStringLiteral("ogrenci"), YearFolder); !st) return st;
    kp::Table& o = kp::ws()[QStringLiteral("ogrenci")];
    kp::TablePtr raw = kp::Table::cursor({{QStringLiteral("sira"), 'N', 5, 0},
                                          fieldOr(&o, QStringLiteral("no"), {"", 'C', 10, 0}),
                                          fieldOr(&o, QStringLiteral("adisoyadi"), {"", 'C', 25, 0}),
                                          {QStringLiteral("grup"), 'C', 16, 0}});
    kp::query::forEachRow(o, [&](kp::Table& r) {
        // The blank row a new register starts with is nobody.
        if (kp::trim(txt(r, QStringLiteral("adisoyadi"))).isEmpty()) return;
        // `grup` is built as 3 + 1 + 12 characters to fill its width of 16. Branch "AB" and class
        // "9A" give "AB", two spaces, then "9A" and padding. The class thus starts at a fixed
        // place, and the first three characters are the branch, which is how saveHomework() reads
        // it back.
        raw->append({{QStringLiteral("no"), kp::Value(txt(r, QStringLiteral("no")))},
                     {QStringLiteral("adisoyadi"), kp::Value(txt(r, QStringLiteral("adisoyadi")))},
                     {QStringLiteral("grup"), kp::Value(kp::padRight(txt(r, QStringLiteral("okul")), 3) + u' ' +
                                                        kp::padRight(txt(r, QStringLiteral("sinif")), 12))}});
    });
    auto sorted = kp::query::orderBy(*raw, [](const kp::Table& t) { return t.c(QStringLiteral("adisoyadi")); });
    if (!sorted) return sorted.status();
    kp::TablePtr m = sorted.value();
    int sira = 0;
    // Numbered after the sort, so `sira` runs 1, 2, 3 in name order and not in table order.
    for (m->goTop(); !m->eof(); m->skip()) m->replace(QStringLiteral("sira"), kp::Value(++sira));
    m->goTop();

    if (kp::Status st = dosyaac(QStringLiteral("muhogrenci2"), YearFolder); !st) return st;
    kp::Table& muh = kp::ws()[QStringLiteral("muhogrenci2")];
    auto fees = kp::query::select(muh, {}, QStringList{"ogrenci", "toplam", "odenen"});
    if (!fees) return fees.status();
    kp::TablePtr silmuh = fees.value();
    // buildFieldReport() selects this tag by name to find a student's fees with a seek. The key is
    // the student's name, as the fee rows are matched by name and not by number.
    if (kp::Status st = silmuh->addTag({QStringLiteral("muhx"), QStringLiteral("ogrenci")}); !st) return st;
    kp::ws().put(QStringLiteral("silmuh"), silmuh);
    kp::ws().put(kMaden, m);
    return {};
}

// Both rights must lie between LevelLook and LevelDelete, ends included. A level below or above
// that range on either one refuses the amounts.
bool feeColumnsAllowed() {
    const auto within = [](int level) { return level >= LevelLook && level <= LevelDelete; };
    return within(yetkiDerece(RightStudents)) && within(yetkiDerece(RightAccounting));
}

namespace {

// go() comes first because the other two tests read the row it lands on, and a missing row counts
// as not ticked. The call moves the catalogue's position, so it must not be used inside a scan of
// the same table.
bool rowTicked(kp::Table& cat, int row) { return cat.go(row) && !cat.deleted() && cat.n(QStringLiteral("secim")) == 1; }

}  // namespace

// The name always comes first, then the ticked fields in catalogue order, then the notes and the
// three amounts. Ticks on "no", "ADISOYADI" and "no" again give adisoyadi, no. With the catalogue
// or the student table closed, the name is the only column.
QStringList fieldReportColumns() {
    QStringList cols = {QStringLiteral("adisoyadi")};
    kp::Table* cat = kp::ws().get(kYaztumu);
    kp::Table* o = kp::ws().get(QStringLiteral("ogrenci"));
    if (!cat || !o) return cols;
    // Seeded with the name, which is already in the list, so a tick on it does not add a second
    // column.
    QSet<QString> taken = {QStringLiteral("adisoyadi")};
    for (cat->goTop(); !cat->eof(); cat->skip()) {
        if (cat->n(QStringLiteral("secim")) != 1) continue;
        // Lower-cased so that two spellings of one field count as the same and the password test
        // below cannot miss a capital.
        const QString f = kp::trim(cat->c(QStringLiteral("alanadi"))).toLower();
        // Only a field of the student table, each once; a memo goes out through ACIKLAMA1. The
        // kiosk code is a password: it never leaves the program, as in the register's exports.
        if (f.isEmpty() || f == u"ogrpk" || taken.contains(f) || !o->hasField(f) ||
            o->field(o->fieldIndex(f)).type == 'M')
            continue;
        taken.insert(f);
        cols << f;
    }
    // Both fixed rows are looked up after the scan has ended, since rowTicked() moves the cursor.
    if (rowTicked(*cat, kNotesRow)) cols << QStringLiteral("ACIKLAMA1");
    if (rowTicked(*cat, kFeesRow)) cols << QStringLiteral("TOPLAM") << QStringLiteral("ODENEN") << QStringLiteral("KALAN");
    cat->goTop();
    return cols;
}

// Turns the chosen columns into the cursor `sill`, with a row for each named student. It reads the
// ticks afresh on every call. The notes and amounts are computed here, as they are not plain
// copies of student fields.
kp::Status buildFieldReport() {
    kp::Table* o = kp::ws().get(QStringLiteral("ogrenci"));
    if (!o || !kp::ws().isOpen(kYaztumu)) return notOpen(QStringLiteral("ogrenci"));
    const QStringList cols = fieldReportColumns();
    const bool notes = cols.contains(QStringLiteral("ACIKLAMA1"));
    const bool fees = cols.contains(QStringLiteral("TOPLAM"));
    // Without the rights the three amount columns still appear, but no fee row is looked up for
    // them.
    const bool amounts = fees && feeColumnsAllowed();
    kp::Schema schema;
    for (const QString& c : cols) {
        if (c == u"ACIKLAMA1") schema.push_back({c, 'C', 250, 0});
        // The balance may be below -9999, which five digits do not hold.
        else if (c == u"KALAN") schema.push_back({c, 'N', 6, 0});
        else if (c == u"TOPLAM" || c == u"ODENEN") schema.push_back({c, 'N', 5, 0});
        else schema.push_back(fieldOr(o, c, {}));
    }
    kp::TablePtr sill = kp::Table::cursor(schema);
    kp::Table* muh = kp::ws().get(QStringLiteral("silmuh"));
    // The seek in the loop works on the current order, so the name tag must be active before it
    // starts.
    if (muh) muh->setOrder(QStringLiteral("muhx"));
    kp::Status failed;
    // In table order, whatever order the student table is open in.
    const QString order = o->order();
    o->setOrder(QString());
    kp::query::forEachRow(*o, [&](kp::Table& r) {
        if (!failed.ok() || kp::trim(txt(r, QStringLiteral("adisoyadi"))).isEmpty()) return;
        Row row;
        for (const QString& c : cols)
            if (r.hasField(c)) row.emplace_back(c, kp::query::copyValue(r, r.fieldIndex(c)));
        // Cut to 250 characters, the width given to ACIKLAMA1 in the schema.
        if (notes) row.emplace_back(QStringLiteral("ACIKLAMA1"), kp::Value(r.hasField(QStringLiteral("aciklama")) ? r.memo(QStringLiteral("aciklama")).left(250) : QString()));
        if (fees) {
            kp::Decimal total, paid;
            const QString name = kp::rtrim(txt(r, QStringLiteral("adisoyadi")));
            // The found name is compared in full, padding aside: should the seek for "ALI CAN"
            // stop on "ALI CANER", the row is turned down. A student without a matching row keeps
            // the default amounts.
            if (amounts && muh && !name.isEmpty() && muh->seek(name) && kp::rtrim(muh->c(QStringLiteral("ogrenci"))) == name) {
                total = muh->dec(QStringLiteral("toplam"));
                paid = muh->dec(QStringLiteral("odenen"));
            }
            row.emplace_back(QStringLiteral("TOPLAM"), kp::Value(total.toDouble()));
            row.emplace_back(QStringLiteral("ODENEN"), kp::Value(paid.toDouble()));
            // Subtracted as Decimal and converted only afterwards, so no binary rounding enters
            // the balance. A total of 1200 with 450 paid leaves 750; with 1500 paid it is -300.
            row.emplace_back(QStringLiteral("KALAN"), kp::Value((total - paid).toDouble()));
        }
        failed = sill->append(row);
    });
    // Restored before the failure check, so the student table gets its order back on both ways
    // out.
    o->setOrder(order);
    // `sill` is published only when complete; after a failure the workspace keeps whatever it had
    // under that alias.
    if (!failed) return failed;
    sill->goTop();
    kp::ws().put(kSill, sill);
    return {};
}

// Builds the report again before writing, so the file follows the ticks as they stand now.
kp::Status writeFieldReport(const QString& path) {
    if (kp::Status st = buildFieldReport(); !st) return st;
    kp::Table& sill = kp::ws()[kSill];
    std::vector<kp::SheetColumn> columns;
    for (const kp::FieldDef& f : sill.fields()) {
        const QString n = f.name.toLower();
        // The computed columns get upper-case headings and the student fields lower-case ones. The
        // comparison is on lower-cased names, so it does not depend on the case in which the
        // cursor returns them.
        const bool ours = n == u"aciklama1" || n == u"toplam" || n == u"odenen" || n == u"kalan";
        columns.push_back({f.name, ours ? f.name.toUpper() : n});
    }
    return kp::writeTableXlsx(kp::xlsxName(path), sill, columns);
}

// ---- class change ----

QString classChangeQuestion(const QString& sinifadi) {
    return u8("Listedeki tüm öğrencilerin sınıfı ") + sinifadi + u8(" olarak değiştirilecek, emin misiniz?");
}

// Copies the class on the current row of `sinif` to each listed student. The caller must have
// placed that row and asked the question beforehand, as nothing is asked here.
kp::Status changeClasses(kp::Table& sinif) {
    kp::Table* m = maden();
    if (!m) return notOpen(kMaden);
    if (kp::Status st = dosyaac(QStringLiteral("ogrenci"), YearFolder); !st) return st;
    kp::Table& o = kp::ws()[QStringLiteral("ogrenci")];
    // A class without a name (the blank row a new class table starts with) would wipe the branch,
    // class, level and stream of every listed student.
    if (sinif.eof() || sinif.bof() || kp::trim(sinif.c(QStringLiteral("sinifadi"))).isEmpty())
        return kp::Status::error(u8("Adı olmayan bir sınıf seçilemez; öğrencilerin sınıfı değiştirilmedi."));
    // Read once before the loop, so every student gets the same values. The names differ between
    // the tables: d_kod becomes okul and sinifadi becomes sinif. A class table without `seviye`
    // gives level 0.
    const Row values = {
        {QStringLiteral("okul"), kp::Value(txt(sinif, QStringLiteral("d_kod")))},
        {QStringLiteral("seviye"), kp::Value(sinif.hasField(QStringLiteral("seviye")) ? sinif.n(QStringLiteral("seviye")) : 0.0)},
        {QStringLiteral("sinif"), kp::Value(txt(sinif, QStringLiteral("sinifadi")))},
        {QStringLiteral("bolum"), kp::Value(txt(sinif, QStringLiteral("bolum")))}};
    Row present;
    // Fields the student table lacks are left out, so replace() is never asked to write one of
    // them.
    for (const auto& v : values)
        if (o.hasField(v.first)) present.push_back(v);
    kp::Status result;
    kp::query::forEachRow(*m, [&](kp::Table& r) {
        if (!result.ok()) return;
        // `ogryer` is the student's record number in `ogrenci`. A row whose number leads nowhere
        // is skipped without an error, and the others are still changed.
        if (!o.go(int(r.n(QStringLiteral("ogryer"))))) return;
        result = o.replace(present);
    });
    kp::ws().select(kMaden);
    return result;
}

// ---- homework ----

kp::Status openHomework() {
    // Both tables must open before any row is touched; the first failure ends the call.
    for (const char* t : {"ogretmen", "odev5"})
        if (kp::Status st = dosyaac(QString::fromLatin1(t), YearFolder); !st) return st;
    kp::Table& odev = kp::ws()[QStringLiteral("odev5")];
    // An earlier opening may have left the secim filter on. Rows would then drop out of view as
    // the loop sets them to 1, while it is still stepping through them.
    odev.setFilter({});
    for (odev.goTop(); !odev.eof(); odev.skip())
        if (odev.n(QStringLiteral("secim")) != 1)
            if (kp::Status st = odev.replace(QStringLiteral("secim"), kp::Value(1)); !st) return st;
    // All earlier homework now has secim 1 and is hidden. saveHomework() writes 0, so the table
    // shows just what is saved from here on.
    odev.setFilter([](const kp::Table& t) { return t.n(QStringLiteral("secim")) == 0; });
    odev.goTop();
    kp::Table& ogt = kp::ws()[QStringLiteral("ogretmen")];
    auto silo = kp::query::select(ogt, {}, QStringList{"adisoyadi", "brans", "ogrtel3", "tutac"});
    if (!silo) return silo.status();
    kp::ws().put(QStringLiteral("silo"), silo.value());
    return {};
}

// Each failed check overwrites the message before it, so the last one wins: a short teacher name
// together with 0 days reports the duration. A date exactly 100 days back still passes, and there
// is no upper limit. An empty result means accepted.
QString homeworkRefusal(const Homework& h) {
    QString refusal;
    const QDate today = kp::clock().today();
    if (!h.date.isValid() || h.date < today.addDays(-100)) refusal = u8("Ödev tarihi hatalı!");
    if (kp::trim(h.teacher).size() < 4) refusal = u8("Öğretmen Adı hatalı!");
    if (h.days < 1) refusal = u8("Ödev süresi hatalı!");
    return refusal;
}

// Checks the input before opening anything, then appends one row per listed student. If an append
// fails, the rows for earlier students remain, so saving again would add those a second time.
kp::Status saveHomework(const Homework& h) {
    if (const QString r = homeworkRefusal(h); !r.isEmpty()) return kp::Status::error(r);
    kp::Table* m = maden();
    if (!m) return notOpen(kMaden);
    if (kp::Status st = dosyaac(QStringLiteral("odev5"), YearFolder); !st) return st;
    kp::Table& odev = kp::ws()[QStringLiteral("odev5")];
    kp::Status result;
    kp::query::forEachRow(*m, [&](kp::Table& r) {
        if (!result.ok()) return;
        result = odev.append({{QStringLiteral("odevtar"), kp::Value(h.date)},
                              {QStringLiteral("ogrenci"), kp::Value(txt(r, QStringLiteral("adisoyadi")))},
                              {QStringLiteral("ogretmen"), kp::Value(h.teacher)},
                              {QStringLiteral("sinif"), kp::Value(txt(r, QStringLiteral("sinif")))},
                              {QStringLiteral("ogno"), kp::Value(txt(r, QStringLiteral("no")))},
                              {QStringLiteral("okul"), kp::Value(txt(r, QStringLiteral("grup")).left(3))},
                              {QStringLiteral("ders"), kp::Value(h.subject)},
                              {QStringLiteral("konu"), kp::Value(h.topic)},
                              {QStringLiteral("aciklama"), kp::Value(h.note.left(75))},
                              {QStringLiteral("sure_gun"), kp::Value(h.days)},
                              {QStringLiteral("soruadet"), kp::Value(h.questions)},
                              {QStringLiteral("secim"), kp::Value(0)}});
    });
    kp::ws().select(kMaden);
    return result;
}

// Blank subjects are dropped and the rest trimmed: "Matematik", "" and " Fizik " give two entries.
// With nothing left the list holds one empty string, so callers can take the first entry without
// testing.
QStringList teacherSubjects(const QString& brans, const QString& second, const QString& third) {
    QStringList out;
    for (const QString& s : {brans, second, third})
        if (!kp::trim(s).isEmpty()) out << kp::trim(s);
    if (out.isEmpty()) out << QString();
    return out;
}

// ---- exam candidates ----

kp::Table* candidateTable() {
    // Lower-cased before the prefix test, so the case in which aktifdosya was stored does not
    // matter.
    const QString alias = kp::trim(ctx().aktifdosya).toLower();
    // Only a candidate table: aktifdosya also names the current exam's files elsewhere.
    if (!alias.startsWith(QStringLiteral("sts__"))) return nullptr;
    kp::Table* t = kp::ws().get(alias);
    // The functions below read and write these two fields unchecked, so a table lacking either is
    // treated as no candidate table.
    return t && t->hasField(QStringLiteral("sira")) && t->hasField(QStringLiteral("adisoyadi")) ? t : nullptr;
}

// Continues from the last record rather than the highest number: a last row with sira 41 gives 42.
// An empty table, or a last row that cannot be reached, starts at 1. The call leaves the table on
// that last row.
int nextCandidateNumber(kp::Table& t) {
    const int n = t.reccount();
    if (n == 0 || !t.go(n)) return 1;
    return int(t.n(QStringLiteral("sira"))) + 1;
}

// Counts the listed students whose name is already in the candidate table, ignoring trailing
// padding. Names are the only key, so two listed students of the same name both count. Nothing is
// changed.
int alreadyCandidates(kp::Table& t) {
    kp::Table* m = maden();
    if (!m) return 0;
    QSet<QString> listed;
    kp::query::forEachRow(t, [&](kp::Table& r) { listed.insert(kp::rtrim(r.c(QStringLiteral("adisoyadi")))); });
    return kp::query::count(*m, [&](const kp::Table& r) { return listed.contains(kp::rtrim(txt(r, QStringLiteral("adisoyadi")))); });
}

// Appends every listed student, including those already present; alreadyCandidates() is the way to
// learn of them beforehand.
kp::Status addCandidates(kp::Table& t) {
    kp::Table* m = maden();
    if (!m) return notOpen(kMaden);
    kp::Status result;
    kp::query::forEachRow(*m, [&](kp::Table& r) {
        if (!result.ok()) return;
        // The number is worked out anew for each student because every append moves the end of the
        // table: after 41, three students get 42, 43 and 44. The phone fields do not pair by
        // number: tel1 takes ogrtel2 and tel2 takes ogrtel1.
        result = t.append({{QStringLiteral("sira"), kp::Value(nextCandidateNumber(t))},
                           {QStringLiteral("no"), kp::Value(txt(r, QStringLiteral("no")))},
                           {QStringLiteral("adisoyadi"), kp::Value(txt(r, QStringLiteral("adisoyadi")))},
                           {QStringLiteral("okul"), kp::Value(txt(r, QStringLiteral("gelokul2")))},
                           {QStringLiteral("sinif"), kp::Value(txt(r, QStringLiteral("sinif")))},
                           {QStringLiteral("tel1"), kp::Value(txt(r, QStringLiteral("ogrtel2")))},
                           {QStringLiteral("tel2"), kp::Value(txt(r, QStringLiteral("ogrtel1")))},
                           {QStringLiteral("tel3"), kp::Value(txt(r, QStringLiteral("velitel2")))},
                           {QStringLiteral("veliadi"), kp::Value(txt(r, QStringLiteral("veliadi")))},
                           {QStringLiteral("cins"), kp::Value(txt(r, QStringLiteral("cins")))}});
    });
    // Reached after a failed append too, so the list is current again either way.
    kp::ws().select(kMaden);
    return result;
}

}  // namespace kc::students

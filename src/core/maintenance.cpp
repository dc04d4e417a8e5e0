/*
 * Runs the upkeep of a year's tables in two ways. The full maintenance is a list of steps from
 * maintenanceSteps, handed one at a time to runMaintenanceStep: student checks first, then for
 * each folder its index files and the packing of its tables. The other entry points change one
 * table on demand: a rebuild in a newer layout, subjects for sessions, old sessions, topic codes.
 * Tables are opened exclusively here. The full maintenance notes a damaged table and goes on,
 * while the single jobs return the first failure they meet.
 */
#include "core/maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <vector>

#include "core/backup.h"
#include "core/catalogue.h"
#include "platform/clock.h"
#include "platform/filecase.h"
#include "platform/table.h"
#include "platform/table_probe.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

// The name is passed through existingCase so that a table stored with other letter case is still
// found on a file system that tells case apart.
QString yearPath(int year, const QString& name) {
    return kp::existingCase(QStringLiteral("%1/%2.dbf").arg(year).arg(name));
}

// Every failure comes back as an error, a damaged table included. Jobs that cannot do their work
// without the table use this, while the maintenance steps use openOrSkip.
kp::Result<kp::TablePtr> openExclusive(const QString& path) {
    auto r = kp::Table::open(path, kp::OpenMode::Exclusive);
    if (!r) return r.status();
    return r.value();
}

// Opens a table for a step of the full maintenance. A table another PC holds stops the step with
// its message; a damaged one is skipped: nullptr, and its message goes into `skipped`.
// With `repair`, a header counting more rows than the file holds is set right (the one damage
// maintenance mends in place).
kp::Result<kp::TablePtr> openOrSkip(const QString& path, QStringList* skipped, bool repair = false) {
    auto r = repair ? kp::Table::openToRepair(path) : kp::Table::open(path, kp::OpenMode::Exclusive);
    if (r) return r.value();
    // A table in use elsewhere also fails to open, so this test must come before the failure is
    // treated as damage. Otherwise a busy table would be passed over quietly.
    if (kp::tableHeldElsewhere(path)) return r.status();
    // Several steps can meet the same damaged table, so a message already in the list is not added
    // again.
    if (skipped && !skipped->contains(r.message())) skipped->append(r.message());
    return kp::TablePtr();
}

// Counts the digits left once leading zeros are gone, and never returns less than 1: "0042" gives
// 2, while "000" and an empty text give 1.
int digitsOfValue(const QString& no) {
    // The number a text reads as: leading zeros do not count, a text not starting with a digit is 0.
    const QString t = kp::trim(no);
    int i = 0;
    while (i < t.size() && t[i] == u'0') ++i;
    int n = 0;
    while (i + n < t.size() && t[i + n].isDigit()) ++n;
    return std::max(n, 1);
}

// An empty text counts as not numeric. Only 0 to 9 pass, whereas QChar::isDigit would also accept
// the digits of other scripts.
bool allDigits(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace

// With prefix "s_og" at 14:07:09 on 5 March 2024 this gives "s_og_20240305_140709". The name
// carries no folder or extension; callers add ".dbf", so the copy lands in the working directory.
// Seconds are its finest part.
QString safetyCopyName(const QString& prefix) {
    return (prefix + u'_' + kp::clock().now().toString(QStringLiteral("yyyyMMdd_hhmmss"))).toLower();
}

// The order matters. Student checks come first, so the rows they delete are marked before the
// packing steps run. Inside a folder the kind 2 step precedes the kind 1 steps of its tables, so
// the indexes are gone before a table is packed.
QList<MaintenanceStep> maintenanceSteps(int year) {
    QList<MaintenanceStep> steps;
    steps.append({false, QStringLiteral("ÖĞRENCİ DOSYA KONTROLLERİ"), QString(), 3});
    auto folder = [&steps](const QString& dir) {
        steps.append({false, dir + u'/', QString(), 2});
        QDir d(dir);
        for (const QString& f : d.entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name))
            steps.append({false, d.filePath(f), QString(), 1});
    };
    folder(kp::existingCase(QString::number(year)));
    // For 2024 this covers 2024/sin2 up to 2024/sin12. A folder that does not exist still gets its
    // heading step, with no table steps below it.
    for (int l = 2; l <= 12; ++l) folder(kp::existingCase(QStringLiteral("%1/sin%2").arg(year).arg(l)));
    folder(kp::existingCase(QStringLiteral("varlodata")));
    return steps;
}

kp::Status dropIndexFiles(const QString& dir, QStringList* skipped) {
    QDir d(dir);
    // Every table of the folder is taken first: a table in use leaves the folder as it was; a
    // damaged one is skipped.
    std::vector<kp::TablePtr> tables;
    for (const QString& f : d.entryList({QStringLiteral("*.dbf")}, QDir::Files, QDir::Name)) {
        auto t = openOrSkip(d.filePath(f), skipped);
        if (!t) return t.status();
        // A null pointer here means a damaged table that openOrSkip has already noted. Holding the
        // others open in the vector keeps them locked until the index files are gone.
        if (t.value()) tables.push_back(t.value());
    }
    for (const QString& f : d.entryList({QStringLiteral("*.cdx")}, QDir::Files)) QFile::remove(d.filePath(f));
    for (auto& t : tables) {
        // Removing the .cdx files is not enough, because the open table object has tags of its own
        // to drop before it is closed.
        t->dropTags();
        t->close();
    }
    return {};
}

// A step is marked done only at the end, so one that fails stays open and can be run again, and
// one already done returns at once. A damaged table that was skipped counts as done.
kp::Status runMaintenanceStep(MaintenanceStep& step, int year, const QDate& today, QStringList* skipped) {
    if (step.done) return {};
    switch (step.kind) {
    case 3:
        if (auto st = studentChecks(year, today, skipped); !st) return st;
        step.result = QStringLiteral("Öğrenci dosyaları tamam");
        break;
    case 1: {
        if (!kp::Table::exists(step.path)) {  // removed since the list was made
            step.result = QStringLiteral(" ");
            break;
        }
        // Opened to repair: a header counting rows the file has lost is set right here.
        auto t = openOrSkip(step.path, skipped, true);
        if (!t) return t.status();
        if (!t.value()) {
            step.result = QStringLiteral("Dosya bozuk, atlandı");
            break;
        }
        const int before = t.value()->reccount();
        if (auto st = t.value()->pack(); !st) return st;
        // The difference in record count is what packing removed, including rows that
        // studentChecks or earlier work had only marked as deleted. 120 records before and 117
        // after give 3.
        const int removed = before - t.value()->reccount();
        t.value()->close();
        step.result = removed > 0 ? QStringLiteral("%1 adet kayıt temizlendi").arg(removed) : QStringLiteral(" ");
        break;
    }
    case 2:
        if (auto st = dropIndexFiles(step.path, skipped); !st) return st;
        break;
    default: break;
    }
    step.done = true;
    return {};
}

// Leading zeros are stripped before padding, so a number can become shorter as well as longer:
// with width 3, "7" becomes "007" and "00042" becomes "042". A number already wider than the width
// keeps all its digits, and a text with other characters is only trimmed.
QString padStudentNumber(const QString& no, int width) {
    const QString t = kp::trim(no);
    if (!allDigits(t)) return t;
    QString digits = t;
    while (digits.size() > 1 && digits[0] == u'0') digits.remove(0, 1);
    return digits.size() >= width ? digits : QString(width - digits.size(), u'0') + digits;
}

// Texts of up to ten characters are returned untouched, outer spaces included. Longer ones are
// reduced to digits, and a leading 0 is dropped with at most ten digits kept after it: "0532 123
// 45 67" becomes "5321234567".
QString cleanPhone(const QString& phone) {
    const QString t = kp::trim(phone);
    if (t.isEmpty() || t.size() <= 10) return phone;
    QString digits;
    for (QChar c : t)
        if (c >= u'0' && c <= u'9') digits += c;
    if (digits.startsWith(u'0')) digits = digits.mid(1, 10);
    return digits;
}

// Works in three stages: number and phone clean-up in the student table, copying of student data
// into the two tables that refer to students by name, then deletion of old closed sessions. If the
// student table is missing or damaged, the name map stays empty and the second stage changes no
// rows.
kp::Status studentChecks(int year, const QDate& today, QStringList* skipped) {
    struct Student { QString no, sinif, okul; };
    std::map<QString, Student> byName;  // all 25 characters of the full name
    kp::TablePtr students;
    if (kp::Table::exists(yearPath(year, QStringLiteral("ogrenci")))) {
        auto r = openOrSkip(yearPath(year, QStringLiteral("ogrenci")), skipped);
        if (!r) return r.status();
        students = r.value();
    }
    if (students) {
        kp::Table& t = *students;
        int width = 0;
        // Only numbers made of digits are padded, so only they set the width: a kept number such
        // as "2014-0012" must not widen every other one.
        for (t.goTop(); !t.eof(); t.skip())
            if (allDigits(kp::trim(t.c(QStringLiteral("no"))))) width = std::max(width, digitsOfValue(t.c(QStringLiteral("no"))));
        // The widest number sets the width for all. With "7", "0042" and "2014-0012" the width is
        // 2, which gives "07", "42" and an unchanged "2014-0012".
        if (width > 1) {
            for (t.goTop(); !t.eof(); t.skip()) {
                std::vector<std::pair<QString, kp::Value>> row;
                row.push_back({QStringLiteral("no"), kp::Value(padStudentNumber(t.c(QStringLiteral("no")), width))});
                for (const char* f : {"ogrtel1", "ogrtel2", "velitel1", "velitel2"}) {
                    const QString name = QLatin1String(f);
                    if (!t.hasField(name)) continue;
                    row.push_back({name, kp::Value(cleanPhone(t.c(name)))});
                }
                if (auto st = t.replace(row); !st) return st;
            }
        }
        // This second pass must follow the padding, so that the map holds the new numbers and
        // passes them on to the other tables. When two students share a name, the later row wins.
        for (t.goTop(); !t.eof(); t.skip())
            byName[t.c(QStringLiteral("adisoyadi"))] = {t.c(QStringLiteral("no")), t.c(QStringLiteral("sinif")), t.c(QStringLiteral("okul"))};
        t.close();
    }
    for (const char* name : {"muhogrenci2", "muhodeme2"}) {
        const QString path = yearPath(year, QLatin1String(name));
        if (!kp::Table::exists(path)) continue;
        auto r = openOrSkip(path, skipped);
        if (!r) return r.status();
        if (!r.value()) continue;
        kp::Table& t = *r.value();
        if (!t.hasField(QStringLiteral("ogrenci"))) continue;
        std::vector<std::pair<QString, QString>> copied;  // fields of an older layout may be missing
        for (const char* f : {"no", "sinif", "okul"})
            if (t.hasField(QLatin1String(f))) copied.push_back({QLatin1String(f), QString()});
        for (t.goTop(); !t.eof(); t.skip()) {
            // The map is keyed by the name as stored, trailing spaces included, so the name looked
            // up is padded to the same 25 characters. A row whose student is not found keeps its
            // old values.
            auto it = byName.find(kp::padRight(t.c(QStringLiteral("ogrenci")), 25));
            if (it == byName.end()) continue;
            std::vector<std::pair<QString, kp::Value>> row;
            for (const auto& [f, unused] : copied) {
                const QString& v = f == u"no" ? it->second.no : f == u"sinif" ? it->second.sinif : it->second.okul;
                row.push_back({f, kp::Value(v)});
            }
            if (row.empty()) continue;
            if (auto st = t.replace(row); !st) return st;
        }
        t.close();
    }
    const QString birebir = yearPath(year, QStringLiteral("birebir"));
    if (kp::Table::exists(birebir)) {
        auto r = openOrSkip(birebir, skipped);
        if (!r) return r.status();
        if (!r.value()) return {};
        kp::Table& t = *r.value();
        // With today at 20 March the limit is 5 March: a closed session of 4 March is deleted and
        // one of 5 March stays.
        const QDate limit = today.addDays(-15);
        for (const char* who : {"ogrenci", "ogretmen"}) {
            for (t.goTop(); !t.eof(); t.skip()) {
                const QDate d = t.d(QStringLiteral("derstar"));
                // The validity test is needed because Qt orders an invalid date before every valid
                // one, so a row without a date would otherwise count as old.
                if (kp::trim(t.c(QLatin1String(who))).startsWith(QLatin1String("KAPALI")) && d.isValid() && d < limit)
                    if (auto st = t.deleteRecord(); !st) return st;
            }
        }
        t.close();
    }
    return {};
}

namespace {

// Copies every row (memos included) of `src` into a new table at `copyPath`.
kp::Result<int> copyTable(kp::Table& src, const QString& copyPath) {
    // The copy takes its field list from the source itself, so no value has to be converted on the
    // way. The returned number is the rows written, while rebuildOne counts again from the
    // reopened file.
    auto dst = kp::Table::create(copyPath, src.fields(), kp::OpenMode::Exclusive);
    if (!dst) return dst.status();
    int n = 0;
    for (src.goTop(); !src.eof(); src.skip()) {
        if (auto st = dst.value()->append(); !st) return st;
        if (auto st = dst.value()->gatherFrom(src); !st) return st;
        ++n;
    }
    dst.value()->close();
    return n;
}

// Cuts the four characters of ".dbf" and adds the other extension, so the path given must end in
// an extension of that length.
QString sideOf(const QString& dbf, const char* ext) { return kp::existingCase(dbf.left(dbf.size() - 4) + QLatin1String(ext)); }

// The rows of `from` written into a new table of `schema` at `work`, field by field by name. A text
// that the new layout would cut, or a number that does not fit, is listed in `problems` (row,
// name, field) and nothing is cut: the caller keeps the old table then.
kp::Status buildInNewLayout(kp::Table& from, const kp::Schema& schema, const QString& work, QStringList* problems) {
    auto created = kp::Table::create(work, schema, kp::OpenMode::Exclusive);
    if (!created) return created.status();
    kp::Table& to = *created.value();
    const QString nameField = from.hasField(QStringLiteral("adisoyadi")) ? QStringLiteral("adisoyadi") : QStringLiteral("sinifadi");
    int row = 0;
    for (from.goTop(); !from.eof(); from.skip()) {
        ++row;
        const QString who = from.hasField(nameField) ? kp::trim(from.c(nameField)) : QString();
        for (const kp::FieldDef& f : to.fields()) {
            const int i = from.fieldIndex(f.name);
            // Only text fields present in both layouts can be cut, so the others are left out of
            // the length test. A value gatherFrom refuses is caught below.
            if (i < 0 || f.type != 'C' || from.field(i).type == 'M') continue;
            const QString text = kp::rtrim(from.c(f.name));
            if (text.size() > f.width)
                problems->append(QStringLiteral("%1. kayıt (%2): %3 alanındaki \"%4\" yeni düzende %5 karaktere sığmıyor.")
                                     .arg(row)
                                     .arg(who, f.name.toLower(), text)
                                     .arg(f.width));
        }
        kp::Status st = to.append();
        if (st) st = to.gatherFrom(from);
        // A failed row is listed and the loop goes on, so the user sees all the problem rows in
        // one run. The caller must therefore check the list as well as the returned status.
        if (!st) problems->append(QStringLiteral("%1. kayıt (%2): %3").arg(row).arg(who, st.message()));
    }
    if (kp::Status st = to.flush(); !st) return st;
    to.close();
    return {};
}

// Rebuilds one year-folder table through the catalogue when it lacks `newestField`.
kp::Status rebuildOne(const QString& name, const QString& newestField, const QString& copyPrefix, int year,
                      QStringList* messages, bool* rebuilt) {
    const QString path = yearPath(year, name);
    // The catalogue opens exclusively meanwhile.
    struct ModeGuard {
        kp::OpenMode was = kp::ws().defaultMode();
        ModeGuard() { kp::ws().setDefaultMode(kp::OpenMode::Exclusive); }
        ~ModeGuard() { kp::ws().setDefaultMode(was); }
    } mode;
    // The table is closed first so that dosyaac opens it afresh under the exclusive mode set
    // above. The guard puts the former mode back on every way out, errors included.
    kp::ws().close(name);
    if (auto st = dosyaac(name, YearFolder); !st) return st;
    kp::Table* t = kp::ws().get(name);
    if (!t) return kp::Status::error(QStringLiteral("%1 açılamadı.").arg(path));
    // The path is taken from the opened table, because the steps below replace files and need the
    // exact one in use. The workspace then lets go of it so that it can be opened here directly.
    const QString live = t->path();
    kp::ws().close(name);
    auto ex = openExclusive(live);
    if (!ex) return ex.status();
    kp::Table& table = *ex.value();
    if (auto st = table.pack(); !st) return st;
    // The presence of this field marks the newer layout. Such a table has only been packed, and
    // rebuilt stays false.
    if (table.hasField(newestField)) return {};

    const QString copyPath = safetyCopyName(copyPrefix) + QStringLiteral(".dbf");
    auto copied = copyTable(table, copyPath);
    if (!copied) return copied.status();
    auto copy = openExclusive(copyPath);
    if (!copy) return copy.status();
    const int copyRows = copy.value()->count();
    const int tableRows = table.count();
    copy.value()->close();
    if (messages) {
        messages->append(QString::number(copyRows));
        messages->append(QString::number(tableRows));
    }
    // The safety copy is reopened and counted, and the rebuild goes ahead only if it holds as many
    // rows as the table. A mismatch returns success with rebuilt still false; the two counts in
    // messages tell the caller why.
    if (copyRows != tableRows) return {};

    // The new table is built beside the old one, which is replaced only when every row fitted.
    const auto schema = catalogueSchema(name);
    if (!schema) return kp::Status::error(QStringLiteral("%1 tablosunun yeni düzeni bilinmiyor.").arg(name));
    // For 2024/ogrenci.dbf the work table is 2024/ogrenci.yapim_duzen.tmp, with its memo in
    // 2024/ogrenci.yapim_duzen.fpt. Being in the same folder, they can take the place of the old
    // files, and the .tmp ending keeps the table out of the *.dbf listings.
    const QString work = live.left(live.size() - 4) + QStringLiteral(".yapim_duzen.tmp");
    const QString workMemo = work.left(work.size() - 4) + QStringLiteral(".fpt");
    auto discard = [&] {
        QFile::remove(work);
        QFile::remove(workMemo);
    };
    // Clears work files that an interrupted earlier run may have left behind.
    discard();
    QStringList problems;
    if (kp::Status st = buildInNewLayout(table, *schema, work, &problems); !st) {
        discard();
        return st;
    }
    if (!problems.isEmpty()) {
        discard();
        const int shown = 10;
        QString list = QStringList(problems.mid(0, shown)).join(u'\n');
        // With 13 problems the message shows the first ten and then says that 3 more follow.
        if (problems.size() > shown) list += QStringLiteral("\n... ve %1 kayıt daha").arg(problems.size() - shown);
        return kp::Status::error(QStringLiteral("%1 yeni düzene aktarılamadı, tablo olduğu gibi duruyor:\n%2\n"
                                                "Bu kayıtları düzeltip yeniden deneyin.")
                                     .arg(QDir::toNativeSeparators(live), list));
    }
    const QString oldMemo = sideOf(live, ".fpt");
    // Noted before any file moves, since afterwards a memo file at that path could be the new one.
    const bool hadMemo = QFile::exists(oldMemo);
    // The old table must be closed before its file is replaced, as Windows does not let an open
    // file be swapped out.
    table.close();
    std::vector<FileMove> moves;
    // An existing memo is replaced under its own spelling, so no second file differing only in
    // letter case appears beside it.
    if (QFile::exists(workMemo)) moves.push_back({workMemo, hadMemo ? oldMemo : live.left(live.size() - 4) + QStringLiteral(".fpt")});
    moves.push_back({work, live});
    if (kp::Status st = replaceFiles(moves); !st) {
        discard();
        return kp::Status::error(st.message() + QStringLiteral("\nTablo olduğu gibi duruyor."));
    }
    // After the swap the work memo is gone in either case, so the single move is what shows that
    // the new layout has no memo. Only then is the old memo file an orphan that can be deleted.
    if (hadMemo && !QFile::exists(workMemo) && moves.size() == 1) QFile::remove(oldMemo);
    // The index state of the old layout goes; the catalogue builds the tags of the new table.
    QFile::remove(sideOf(live, ".cdx"));
    QFile::remove(sideOf(live, ".tag"));
    if (auto st = dosyaac(name, YearFolder); !st) return st;
    kp::ws().close(name);
    if (rebuilt) *rebuilt = true;
    return {};
}

}  // namespace

// The student table brings the class table with it: for "ogrenci" a successful first call is
// followed by the same work on "sinif", with its own marker field and copy prefix. The flag is
// cleared once here and only ever set by rebuildOne, so it is true if either table was rebuilt.
kp::Status rebuildStudentTable(const QString& table, int year, QStringList* messages, bool* rebuilt) {
    if (rebuilt) *rebuilt = false;
    if (auto st = rebuildOne(table, QStringLiteral("aytar"), QStringLiteral("s_og"), year, messages, rebuilt); !st) return st;
    if (table == u"ogrenci")
        return rebuildOne(QStringLiteral("sinif"), QStringLiteral("s_bassaat"), QStringLiteral("s_s"), year, messages, rebuilt);
    return {};
}

// Fills the empty subject of a session with the subject of its teacher. The teachers are read into
// a map first, and that table is closed before the sessions are opened.
kp::Status assignSessionSubjects(int year) {
    auto teachers = openExclusive(yearPath(year, QStringLiteral("ogretmen")));
    if (!teachers) return teachers.status();
    std::map<QString, QString> brans;
    kp::Table& tt = *teachers.value();
    for (tt.goTop(); !tt.eof(); tt.skip()) brans[kp::trim(tt.c(QStringLiteral("adisoyadi")))] = tt.c(QStringLiteral("brans"));
    tt.close();
    auto sessions = openExclusive(yearPath(year, QStringLiteral("birebir")));
    if (!sessions) return sessions.status();
    kp::Table& s = *sessions.value();
    for (s.goTop(); !s.eof(); s.skip()) {
        // A subject already entered is never overwritten, so running this again changes only rows
        // that are still empty.
        if (!kp::trim(s.c(QStringLiteral("ders"))).isEmpty()) continue;
        const QString teacher = kp::trim(s.c(QStringLiteral("ogretmen")));
        if (teacher.startsWith(QLatin1String("KAPALI")) || kp::trim(s.c(QStringLiteral("ogrenci"))).startsWith(QLatin1String("KAPALI")))
            continue;
        // Names are trimmed on both sides of this lookup, so differing field widths do not matter.
        // A teacher who is not in the table leaves the session as it is.
        auto it = brans.find(teacher);
        if (it == brans.end()) continue;
        if (auto st = s.replace(QStringLiteral("ders"), kp::Value(it->second)); !st) return st;
    }
    s.close();
    return {};
}

// The whole table is copied before the first row is deleted, and a failed copy ends the job with
// nothing removed. The copy's name is handed back without its extension.
kp::Status trimOldSessions(int year, const QDate& today, QString* copyName) {
    auto r = openExclusive(yearPath(year, QStringLiteral("birebir")));
    if (!r) return r.status();
    kp::Table& t = *r.value();
    const QString copy = safetyCopyName(QStringLiteral("b_og"));
    auto copied = copyTable(t, copy + QStringLiteral(".dbf"));
    if (!copied) return copied.status();
    if (copyName) *copyName = copy;
    const QDate limit = today.addDays(-300);
    for (t.goTop(); !t.eof(); t.skip()) {
        const QDate d = t.d(QStringLiteral("derstar"));
        // Rows without a valid date are kept. A session exactly 300 days old also stays; only
        // older ones go.
        if (d.isValid() && d < limit)
            if (auto st = t.deleteRecord(); !st) return st;
    }
    // Deleting only marks the rows, and packing takes them out of the file for good. After this
    // the copy is the only place that still holds them.
    if (auto st = t.pack(); !st) return st;
    t.close();
    return {};
}

kp::Status padTopicCodes() {
    auto r = openExclusive(kp::existingCase(QStringLiteral("varlodata/konular.dbf")));
    if (!r) return r.status();
    kp::Table& t = *r.value();
    for (t.goTop(); !t.eof(); t.skip()) {
        // Six zeros are put in front and the last six characters kept: "12" becomes "00000012" and
        // then "000012". An empty code becomes "000000", and a code of six characters stays as it
        // is, so a second run changes nothing.
        const QString code = (QStringLiteral("000000") + kp::trim(t.c(QStringLiteral("konukod")))).right(6);
        if (auto st = t.replace(QStringLiteral("konukod"), kp::Value(code)); !st) return st;
    }
    t.close();
    return {};
}

}  // namespace kc

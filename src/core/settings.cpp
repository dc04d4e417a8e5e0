/*
 * Reads and writes numbered settings rows, lengthens a table that is too short, keeps single
 * values in an ini file and loads the start-up globals. SettingsTable moves the table to a row
 * before each access; its getters fall back to blanks or 0 on a missing row, while its setters
 * return an error. At start-up readStartSettings() passes stored numbers through the repair rules,
 * puts the results into the context and writes back those marked as written. It needs a table that
 * is already open and stops at the first failure.
 */
#include "core/settings.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QRandomGenerator>
#include <QThread>
#include <QtMath>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/table_create.h"
#include "platform/table_lock.h"
#include "platform/table_probe.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {
const QString kA = QStringLiteral("sabit_a");
const QString kD = QStringLiteral("sabit_d");
const QString kN = QStringLiteral("sabit_n");
// A relative name, so the file is looked for in the working directory.
const QString kInstallationFile = QStringLiteral("kurulum.ini");
}  // namespace

// ---- settings rows ----

namespace {
// Another PC completing a short settings table holds it alone for a moment: opening waits for it,
// as long as any other table lock is waited for (a busy PC can take seconds to write the rows),
// instead of failing at once.
kp::Status openSettings(const std::function<kp::Status()>& open) {
    const QString path = tablePath(QStringLiteral("sabitler"), DataFolder);
    kp::Status s = open();
    QDeadlineTimer deadline(kp::lock::waitMs());
    while (!s && !deadline.hasExpired()) {
        // A table let go between the failed open and the look is opened again at once; one that
        // nobody holds and that still does not open is not waited for.
        const bool held = kp::tableHeldElsewhere(path);
        // The random pause of 50 to 149 ms keeps several waiting PCs from retrying in step.
        if (held) QThread::msleep(QRandomGenerator::global()->bounded(50, 150));
        s = open();
        // Gives up only when the table was free both before and after the failed open. If somebody
        // took it in between, that lock may explain the failure, and the loop tries again.
        if (!s && !held && !kp::tableHeldElsewhere(path)) break;
    }
    return s;
}
}  // namespace

kp::Result<SettingsTable> SettingsTable::open() {
    if (kp::Status s = openSettings([] { return dosyaac(QStringLiteral("sabitler"), DataFolder); }); !s) return s;
    kp::Table* t = kp::ws().get(QStringLiteral("sabitler"));
    if (!t) return kp::Status::error(QString::fromUtf8("Ayarlar tablosu açılamadı."));
    // The view holds a plain pointer to the workspace's table and does not own it, so it must not
    // be used once that table is closed.
    return SettingsTable(*t);
}

kp::Result<SettingsTable> SettingsTable::openShared() {
    if (kp::Status s = openSettings([] { return dosyaacShared(QStringLiteral("sabitler"), DataFolder); }); !s) return s;
    kp::Table* t = kp::ws().get(QStringLiteral("sabitler"));
    if (!t) return kp::Status::error(QString::fromUtf8("Ayarlar tablosu açılamadı."));
    return SettingsTable(*t);
}

// Counts the rows through the workspace first, and only a short table goes on to the folder lock
// and the exclusive open. The count is repeated at each stage, because another PC may have added
// the rows in the meantime.
kp::Result<int> completeSettingsTable() {
    const QString alias = QStringLiteral("sabitler");
    auto opened = SettingsTable::open();
    if (!opened) return opened.status();
    if (opened->table().reccount() >= kSettingsRows) return 0;
    // The path is copied before the close, since `opened` still points at the workspace's table.
    const QString path = opened->table().path();
    const QString native = QDir::toNativeSeparators(path);
    // The workspace's own open table would stand in the way of the exclusive open below.
    kp::ws().close(alias);

    // PCs starting together complete it one after the other (the first does it, the others find
    // it complete); one that only reads it holds it for a moment.
    kp::FolderLock one(QFileInfo(path).path());
    // False means either too few rows or a table that could not be opened, so it is a reason to go
    // on, not proof that rows are missing.
    auto completeNow = [&path] {
        auto again = kp::Table::open(path, kp::OpenMode::Shared);
        if (!again) return false;
        const bool complete = again.value()->reccount() >= kSettingsRows;
        again.value()->close();
        return complete;
    };
    if (completeNow()) return 0;
    auto ex = kp::Table::open(path, kp::OpenMode::Exclusive);
    QDeadlineTimer deadline(kp::lock::waitMs());
    while (!ex && !deadline.hasExpired()) {
        const bool held = kp::tableHeldElsewhere(path);
        if (held) QThread::msleep(QRandomGenerator::global()->bounded(50, 150));
        // Looked at again before each new attempt: once another PC has finished the rows,
        // exclusive use is no longer needed.
        if (completeNow()) return 0;
        ex = kp::Table::open(path, kp::OpenMode::Exclusive);
        if (!ex && !held && !kp::tableHeldElsewhere(path)) break;
    }
    if (!ex)
        return kp::Status::error(
            QString::fromUtf8("%1 ayarlar tablosu eksik ve şu an tamamlanamıyor: %2\n"
                              "Diğer bilgisayarlarda programı kapatıp yeniden başlatın.")
                .arg(native, ex.message()));
    kp::Table& t = *ex.value();
    // This count is the one that decides, as nobody else can add rows while the table is held
    // exclusively.
    const int had = t.reccount();
    if (had >= kSettingsRows) {  // completed meanwhile by another PC
        t.close();
        return 0;
    }
    kp::TablePtr seed = catalogueSeed(alias);
    if (!seed) return kp::Status::error(QString::fromUtf8("Ayarlar tablosunun ilk satırları hazırlanamadı."));
    // Appending in ascending order makes each new row land on its own number. With had = 497, seed
    // rows 498, 499 and 500 are copied and the first 497 rows are not touched.
    for (int row = had + 1; row <= kSettingsRows; ++row) {
        if (!seed->go(row)) break;
        kp::Status s = t.append();
        if (s) s = t.gatherFrom(*seed);
        if (!s) return s;
    }
    // Flushed before the log entry is written, so a failed write is returned and not logged as a
    // completed repair.
    if (kp::Status s = t.flush(); !s) return s;
    t.close();
    const int added = kSettingsRows - had;
    const kp::Status logged =
        logYaz(QStringLiteral("AYAR"), QString::fromUtf8("Ayar Tablosu Onarım"), native,
               QString::fromUtf8("Ayarlar tablosunda %1 satır vardı; %2-%3. satırlar eklendi >> %4")
                   .arg(had)
                   .arg(had + 1)
                   .arg(kSettingsRows)
                   .arg(native));
    // Closes everything in the workspace, so callers have to open their tables again after a
    // repair.
    kp::ws().closeAll();
    (void)logged;  // the table is complete either way
    return added;
}

bool SettingsTable::go(int row) const { return t_->go(row); }
bool SettingsTable::hasRow(int row) const { return row >= 1 && row <= t_->reccount(); }

// A missing row gives 50 blanks, the width of the field, so callers get the same length either
// way; d() does so with 60.
QString SettingsTable::a(int row) const { return go(row) ? t_->c(kA) : QString(50, u' '); }
QString SettingsTable::d(int row) const { return go(row) ? t_->c(kD) : QString(60, u' '); }
double SettingsTable::n(int row) const { return go(row) ? t_->n(kN) : 0.0; }
int SettingsTable::whole(int row) const { return qRound(n(row)); }
QString SettingsTable::text(int row) const { return kp::trim(d(row)); }
// The comparison is exact and case-sensitive. A missing row reads as yes too, because its text is
// empty.
bool SettingsTable::yes(int row) const { return text(row) != QStringLiteral("HAYIR"); }

namespace {
kp::Status missingRow(int row) {
    return kp::Status::error(QString::fromUtf8("Ayarlar tablosunda %1. satır yok.").arg(row));
}
}  // namespace

// A missing row is refused here and in the other setters; otherwise the value could go into
// whichever row the table stood on.
kp::Status SettingsTable::setA(int row, const QString& v) {
    if (!go(row)) return missingRow(row);
    return t_->replace(kA, kp::Value(v));
}
kp::Status SettingsTable::setD(int row, const QString& v) {
    if (!go(row)) return missingRow(row);
    return t_->replace(kD, kp::Value(v));
}
kp::Status SettingsTable::setN(int row, double v) {
    if (!go(row)) return missingRow(row);
    return t_->replace(kN, kp::Value(v));
}

QString SettingsTable::longText(int row) const {
    // The first part is padded to 50 so that blanks at the break survive and the second part
    // starts at position 51; only blanks at the very end are dropped.
    return kp::rtrim(kp::padRight(a(row), 50) + d(row).left(50));
}
kp::Status SettingsTable::setLongText(int row, const QString& v) {
    if (!go(row)) return missingRow(row);
    const QString text = v.left(100);
    // Positions 51..60 of sabit_d do not belong to the long text and are kept. A text of 70
    // characters puts 50 in sabit_a and 20 in sabit_d, followed by 30 blanks that wipe the old
    // text, then the 10 kept characters.
    const QString rest = kp::padRight(text.mid(50), 50) + d(row).mid(50);
    return t_->replace({{kA, kp::Value(text.left(50))}, {kD, kp::Value(rest)}});
}

// ---- installation file ----

QString installationValue(const QString& key, const QString& fallback) {
    if (!QFile::exists(kInstallationFile)) return fallback;
    QSettings s(kInstallationFile, QSettings::IniFormat);
    const QString v = s.value(key).toString().trimmed();
    // A value of blanks alone counts as no value.
    return v.isEmpty() ? fallback : v;
}

kp::Status setInstallationValue(const QString& key, const QString& value) {
    const auto failed = [] {
        return kp::Status::error(QString::fromUtf8("Kurulum dosyası %1 yazılamadı; dosya salt okunur "
                                                   "ya da erişilemiyor.")
                                     .arg(kInstallationFile));
    };
    // A file marked read-only stays as it is, even for a user the system would let write it.
    if (QFileInfo::exists(kInstallationFile) &&
        !(QFile::permissions(kInstallationFile) & QFileDevice::WriteOwner))
        return failed();
    QSettings s(kInstallationFile, QSettings::IniFormat);
    s.setValue(key, value);
    // Writes now instead of at some later point, so that status() below can report a failed write.
    s.sync();
    if (s.status() != QSettings::NoError) return failed();
    return {};
}

// ---- start-up reading and repair ----

int currentSchoolYear(const QDate& today) {
    // 15 September 2024 gives 2025, and so does 10 March 2025.
    return today.month() >= 9 ? today.year() + 1 : today.year();
}

bool validSchoolYear(int year, const QDate& today) {
    return year >= 2008 && year <= today.year() + 1;
}

Repaired repairSchoolYear(int stored, const QDate& today) {
    // On 1 October 2024 the years 2008..2025 are kept; a stored 0 becomes 2025 and is marked for
    // writing back.
    if (validSchoolYear(stored, today)) return {stored, false};
    return {currentSchoolYear(today), true};
}
Repaired repairPhotoNaming(int stored) {
    return stored >= 1 && stored <= 3 ? Repaired{stored, false} : Repaired{1, false};
}
Repaired repairExitCode(int stored) {
    // No exit code is made up: the kiosk asks for one before it opens.
    return stored >= 100000 && stored <= 999999 ? Repaired{stored, false} : Repaired{0, false};
}
Repaired repairTeacherMax(int stored) {
    return stored >= 1 && stored <= 20 ? Repaired{stored, false} : Repaired{20, true};
}
Repaired repairPenaltyDays(int stored) {
    return stored >= 0 && stored <= 99 ? Repaired{stored, false} : Repaired{0, true};
}
Repaired repairPoolMatching(int stored) {
    // A stored 1 also takes the fallback, which is 1 again, so it comes through unchanged.
    return stored >= 2 && stored <= 4 ? Repaired{stored, false} : Repaired{1, false};
}

bool isBellStart(const QString& row8) { return kp::trim(row8).startsWith(QStringLiteral("zil")); }

QString defaultGradeName(int grade) {
    static const char* const names[5] = {"Yapılmadı", "Başarısız", "Orta", "İyi", "Çok iyi"};
    return grade >= 1 && grade <= 5 ? QString::fromUtf8(names[grade - 1]) : QString();
}

namespace {
// Reads a numeric row, repairs it with `rule` and writes a repaired value back.
kp::Status numberRow(SettingsTable& s, int row, const std::function<Repaired(int)>& rule,
                     int& target) {
    const Repaired r = rule(s.whole(row));
    // Set before the write, so the global holds the value in force even when writing it back
    // fails.
    target = r.value;
    if (r.written) return s.setN(row, r.value);
    return {};
}
}  // namespace

// Globals are filled as the rows are read, so after a failure those already read keep their new
// values and the rest keep their old ones.
kp::Status readStartSettings(SettingsTable& s, const QDate& today,
                             const std::function<kp::Status(int)>& yearKnown) {
    Context& c = ctx();
    c.ak_kurum = kp::padRight(s.d(1), 60);
    c.ak_okul = kp::padRight(s.d(2), 60);
    // Takes the value alone, as does row 52 below: their rules never ask for a write.
    c._resimno = repairPhotoNaming(s.whole(10)).value;
    // The year must be settled before yearKnown runs, because the callback receives the repaired
    // year.
    if (kp::Status st = numberRow(s, 5, [&](int v) { return repairSchoolYear(v, today); }, c.ak_yil); !st)
        return st;
    if (yearKnown)
        if (kp::Status st = yearKnown(c.ak_yil); !st) return st;

    c.kurumturu = s.text(24);
    // A blank row gets the default written back, so the next start finds it stored.
    if (c.kurumturu.isEmpty()) {
        c.kurumturu = QStringLiteral("DERSHANE");
        if (kp::Status st = s.setD(24, c.kurumturu); !st) return st;
    }
    c.gelyer = isBellStart(s.d(8)) ? QStringLiteral("zil") : QStringLiteral("basla");
    if (kp::Status st = numberRow(s, 16, repairExitCode, c.cikissifre); !st) return st;
    if (kp::Status st = numberRow(s, 21, repairTeacherMax, c.ogretmenmax); !st) return st;
    if (kp::Status st = numberRow(s, 23, repairPenaltyDays, c.cezagun); !st) return st;
    for (int g = 1; g <= 5; ++g) {
        const int row = 140 + g;
        QString name = s.a(row);
        if (kp::trim(name).isEmpty()) {
            // Padded to 50 like a stored name, so the global has the same width from either
            // source.
            name = kp::padRight(defaultGradeName(g), 50);
            if (kp::Status st = s.setA(row, name); !st) return st;
        }
        c.odevderece(g) = name;
    }
    // The sixth name is fixed and has no settings row; the loop covers grades 1..5 in rows
    // 141..145.
    c.odevderece(6) = QStringLiteral("Gelmedi");
    c.havuz = repairPoolMatching(s.whole(52)).value;
    return {};
}

}  // namespace kc

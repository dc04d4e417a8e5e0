/*
 * Checks full and selective backups and their restores on real files in a temporary program
 * folder. SetUp() fills tables with rows of branches 001 and 002, adds a damaged exam file and
 * closes the tables, so each test starts from the same tree. A typical restore test takes a
 * backup, removes the damaged file, changes a live table, then passes the plan from planRestore()
 * to restoreBackup(). Results are judged by row counts and by digests of whole folders. The backup
 * time is passed in, which is why the tests can spell out folder names such as
 * yedek_21_12_2013__09_05.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include "core/year_fixture.h"
#include "core/activitylog.h"
#include "core/backup.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

// Maps each file's path below root, subfolders included, to the SHA-1 of its bytes. Equal maps
// mean the same file names with the same contents, so a file added or lost shows as well as a
// changed one. Folders without files and modification times do not show. Tests take one map before
// a step and compare it with one taken after.
QMap<QString, QByteArray> digests(const QString& root) {
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        out[QDir(root).relativeFilePath(f)] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return out;
}

// The counts used below come from these rows: ogrenci has three students, one of branch 001 and
// two of 002, and muhodeme2 has one row of each branch. The v_ogrenci rows name a student but no
// branch, so a branch's rows there can be found only through the student.
class BackupTest : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        // a few tables with rows of two branches
        ASSERT_TRUE(dosyaac("ogrenci", YearFolder).ok());
        kp::Table& o = kp::ws()["ogrenci"];
        // The new table already holds one row, which replace() fills. With the two appended rows
        // that makes the three the restore tests expect.
        ASSERT_TRUE(o.replace({{"adisoyadi", "AYŞE YILMAZ"}, {"okul", "001"}, {"no", "1"}}).ok());
        ASSERT_TRUE(o.append({{"adisoyadi", "MEHMET ÖZ"}, {"okul", "002"}, {"no", "2"}}).ok());
        ASSERT_TRUE(o.append({{"adisoyadi", "ZEYNEP İNCE"}, {"okul", "002"}, {"no", "3"}}).ok());
        ASSERT_TRUE(dosyaac("muhodeme2", YearFolder).ok());
        ASSERT_TRUE(kp::ws()["muhodeme2"].append({{"ogrenci", "MEHMET ÖZ"}, {"okul", "002"}}).ok());
        ASSERT_TRUE(kp::ws()["muhodeme2"].append({{"ogrenci", "AYŞE YILMAZ"}, {"okul", "001"}}).ok());
        ASSERT_TRUE(dosyaac("v_ogrenci", YearFolder).ok());
        ASSERT_TRUE(kp::ws()["v_ogrenci"].append({{"adisoyadi", "MEHMET ÖZ"}}).ok());
        ASSERT_TRUE(kp::ws()["v_ogrenci"].append({{"adisoyadi", "AYŞE YILMAZ"}}).ok());
        ASSERT_TRUE(dosyaac("sabitler", DataFolder).ok());
        ASSERT_TRUE(dosyaac("konular", DataFolder).ok());
        // This is the one file in sin9, so the full backup must report exactly one file for that
        // folder. It also makes a backup unfit for restoring until removeDamagedExam() is called.
        QFile exam(path("2014/sin9/sinav_x.dbf"));
        ASSERT_TRUE(exam.open(QIODevice::WriteOnly));
        exam.write("not a table: a damaged file of the level folder is still backed up");
        exam.close();
        // A backup stops while a table is held open, even in shared mode, so nothing may stay open
        // when a test begins.
        kp::ws().closeAll();
    }

    // A file that is missing or cannot be opened gives -1, which matches no expected count, so the
    // comparison in the test fails instead of the helper.
    int rows(const QString& file) {
        auto t = kp::Table::open(file, kp::OpenMode::Shared);
        return t ? t.value()->count() : -1;
    }
    // The damaged exam file is backed up as it is, and a backup holding it is refused (see
    // RestoreOfADamagedBackupIsRefusedWithTheLiveTreeUntouched): gone from the live folder and the
    // backup, the rest restores.
    void removeDamagedExam() {
        // The path is that of a full backup made for 09:05, so this is called after such a backup.
        // Called earlier, the remove would fail. A failing ASSERT here ends this helper, not the
        // test that called it.
        ASSERT_TRUE(QFile::remove(path("yedek_21_12_2013__09_05/2014/sin9/sinav_x.dbf")));
        ASSERT_TRUE(QFile::remove(path("2014/sin9/sinav_x.dbf")));
    }
};

}  // namespace

TEST_F(BackupTest, FullBackupCopiesEverythingAndRecordsIt) {
    const QDateTime when(QDate(2013, 12, 21), QTime(9, 5));
    // With an empty first argument the backup folder is made directly in the program folder, where
    // the checks below look for it.
    auto r = fullBackup(QString(), when, 2014);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r->folder, QStringLiteral("yedek_21_12_2013__09_05"));
    // One line for the data folder, one for the year folder and one for each of the 13 level
    // folders make 15. Level n stands at index n + 1, so sin9 is lines[10].
    ASSERT_EQ(r->lines.size(), 15);
    EXPECT_EQ(r->lines[0].path, QDir::toNativeSeparators(QStringLiteral("yedek_21_12_2013__09_05/varlodata")));
    EXPECT_EQ(r->lines[1].path, QDir::toNativeSeparators(QStringLiteral("yedek_21_12_2013__09_05/2014")));
    EXPECT_EQ(r->lines[10].path, QDir::toNativeSeparators(QStringLiteral("yedek_21_12_2013__09_05/2014/sin9")));
    EXPECT_EQ(r->lines[10].files, 1);
    for (int l = 1; l <= 13; ++l) EXPECT_TRUE(QDir(path(QStringLiteral("yedek_21_12_2013__09_05/2014/sin%1").arg(l))).exists()) << l;
    // The loop above covers sin1 to sin13. This checks the upper end, that no fourteenth level
    // folder is made.
    EXPECT_FALSE(QDir(path("yedek_21_12_2013__09_05/2014/sin14")).exists());
    EXPECT_FALSE(QDir(path("yedek_21_12_2013__09_05/logs")).exists());

    // file by file equal to the program folder's
    auto live = digests(path("varlodata"));
    auto copy = digests(path("yedek_21_12_2013__09_05/varlodata"));
    // Compares names and bytes in one go. The next check ties the file count reported to the user
    // to the files really there.
    EXPECT_EQ(live, copy);
    EXPECT_EQ(live.size(), r->lines[0].files);
    // For the year folder the number of files is compared, level folders included, as digests()
    // goes down into subfolders.
    EXPECT_EQ(digests(path("2014")).size(), digests(path("yedek_21_12_2013__09_05/2014")).size());

    // Recording is a call of its own that takes the finished result: it puts the date into
    // settings row 50 and a YEDEK row into the day's log.
    ASSERT_TRUE(recordFullBackup(r.value(), 2014, QDate(2013, 12, 21)).ok());
    auto settings = SettingsTable::open();
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings->text(50), QStringLiteral("21/12/2013"));
    ASSERT_TRUE(dosyaac(todayLogName(), LogFolder).ok());
    kp::Table& log = kp::ws()[todayLogName()];
    log.goTop();
    // After goTop() an empty table is at its end, so this makes sure there is a row before its
    // fields are read.
    ASSERT_FALSE(log.eof());
    EXPECT_EQ(log.s("kart"), QStringLiteral("YEDEK"));
    EXPECT_EQ(log.s("kullanici"), QStringLiteral("Yönetici"));
    EXPECT_TRUE(log.s("aciklama").startsWith(QStringLiteral("2014 Yedekleme işlemi Yapıldı >>yedek_21_12_2013__09_05")));
}

TEST_F(BackupTest, BackupStopsWholeWhileAnotherUserHoldsATable) {
    // A shared open is what an ordinary user's session does, and it is enough to stop the backup.
    // The handle has to live until fullBackup() has returned.
    auto held = kp::Table::open(path("2014/muhodeme2.dbf"), kp::OpenMode::Shared);
    ASSERT_TRUE(held.ok());
    auto r = fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message().contains(QStringLiteral("muhodeme2"))) << r.message().toStdString();
    // Files and folders are both searched: a backup that stops must not leave a partly filled
    // folder that could pass for a complete one.
    EXPECT_TRUE(QDir(folder()).entryList({QStringLiteral("yedek_*")}, QDir::Dirs | QDir::Files).isEmpty());
}

TEST_F(BackupTest, SelectiveBackupCopiesOnlyTheBranchAndTheChosenParts) {
    const QDateTime when(QDate(2013, 12, 21), QTime(9, 5));
    SelectiveParts parts;
    parts.ogrenci = parts.muhasebe = true;
    // The name carries a letter for each chosen part and then the branch: ogrenci and muhasebe
    // give OM. An empty branch, meaning every branch, is written as 000.
    EXPECT_EQ(selectiveFolderName(when, parts, "002"), QStringLiteral("yedek_21_12_2013__09_05__OM__002"));
    EXPECT_EQ(selectiveFolderName(when, parts, ""), QStringLiteral("yedek_21_12_2013__09_05__OM__000"));
    auto r = selectiveBackup(when, 2014, parts, "002");
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    const QString dir = path("yedek_21_12_2013__09_05__OM__002/2014/");
    // Two of the three students belong to 002, and one of the two muhodeme2 rows does. v_ogrenci
    // belongs to the veli part, which was not chosen, so its file must be absent.
    EXPECT_EQ(rows(dir + "ogrenci.dbf"), 2);
    EXPECT_EQ(rows(dir + "muhodeme2.dbf"), 1);
    EXPECT_FALSE(QFile::exists(dir + "v_ogrenci.dbf"));
    // the copies are plain tables another program reads
    QProcess py;
    // A reader independent of the program's own table code opens the copy. Decoding with cp1254
    // makes the Turkish letters part of the check, and the joined names show which rows were kept
    // and in what order.
    py.start("/usr/bin/python3", {"-c",
                                  "import sys, dbf\n"
                                  "t = dbf.Table(sys.argv[1], codepage='cp1254')\n"
                                  "t.open(dbf.READ_ONLY)\n"
                                  "print(','.join(r.adisoyadi.strip() for r in t))\n",
                                  dir + "ogrenci.dbf"});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("MEHMET ÖZ,ZEYNEP İNCE"));
    // The data folder is not part of this choice. Below, the konular part does bring
    // varlodata/konular.dbf into the backup.
    EXPECT_FALSE(QDir(path("yedek_21_12_2013__09_05__OM__002/varlodata")).exists());
    // no log row, row 50 untouched
    EXPECT_FALSE(QFile::exists(path("logs/" + todayLogName() + ".dbf")));
    auto settings = SettingsTable::open();
    EXPECT_NE(settings->text(50), QStringLiteral("21/12/2013"));

    // interviews now really copied, by the branch's students
    SelectiveParts v;
    v.veli = v.konular = true;
    auto rv = selectiveBackup(when, 2014, v, "002");
    ASSERT_TRUE(rv.ok()) << rv.message().toStdString();
    // The row of MEHMET ÖZ, a student of 002, is the one kept. AYŞE YILMAZ belongs to 001 in
    // ogrenci, so her row is left out although v_ogrenci itself holds no branch for either.
    EXPECT_EQ(rows(path("yedek_21_12_2013__09_05__VK__002/2014/v_ogrenci.dbf")), 1);
    EXPECT_EQ(rows(path("yedek_21_12_2013__09_05__VK__002/varlodata/konular.dbf")), 1);
}

TEST_F(BackupTest, BranchCodeCannotLeadOutOfTheBackupFolder) {
    SelectiveParts parts;
    parts.ogrenci = true;
    // The code becomes part of a folder name, so separators and dots are refused, as are a blank
    // inside the code and a code of four characters. "1\\2" is the text 1\2. Both the check itself
    // and selectiveBackup() must refuse each of them.
    for (const char* bad : {"../", "..", "a/b", "1\\2", "ab c", "1234"}) {
        EXPECT_FALSE(validBranchCode(QString::fromUtf8(bad))) << bad;
        EXPECT_FALSE(selectiveBackup(QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014, parts, QString::fromUtf8(bad)).ok());
    }
    EXPECT_TRUE(validBranchCode("A01"));
    EXPECT_TRUE(validBranchCode(""));
    // None of the refused calls above may have created a folder before it stopped.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("yedek_*")}, QDir::Dirs).size(), 0);
}

TEST_F(BackupTest, RestoreBringsBackEveryTableAndRebuildsIndexes) {
    auto b = fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014);
    ASSERT_TRUE(b.ok()) << b.message().toStdString();
    removeDamagedExam();
    // Taken after the exam file is gone and before the new row is added, so this is the state the
    // restore has to bring back.
    const auto before = digests(path("2014"));
    // the data change after the backup
    {
        // The block ends the table's life before the restore starts, since a table still open
        // would make the restore refuse.
        auto t = kp::Table::open(path("2014/ogrenci.dbf"), kp::OpenMode::Shared);
        ASSERT_TRUE(t.value()->append({{"adisoyadi", "YENİ ÖĞRENCİ"}}).ok());
    }
    auto plan = planRestore(path("yedek_21_12_2013__09_05"), 2014);
    ASSERT_TRUE(plan.ok()) << plan.message().toStdString();
    // The user decides by this question, so it has to name both the time of the backup and its
    // school year.
    EXPECT_TRUE(plan->question.contains(QStringLiteral("21/12/2013 09:05")));
    EXPECT_TRUE(plan->question.contains(QStringLiteral("2014")));
    auto r = restoreBackup(plan.value());
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r->lines.size(), 15);
    // The fourth row, added after the backup, must be gone again.
    EXPECT_EQ(rows(path("2014/ogrenci.dbf")), 3);
    const auto after = digests(path("2014"));
    for (auto it = after.begin(); it != after.end(); ++it) {
        // Index files are left out, as the restore drops them. For a name that was not there
        // before, before.value() gives an empty array, so an extra table fails the comparison too.
        if (it.key().endsWith(".dbf") || it.key().endsWith(".fpt")) {
            EXPECT_EQ(it.value(), before.value(it.key())) << it.key().toStdString();
        }
    }
    // index state dropped: the catalogue builds the tags again at the next open
    ASSERT_TRUE(dosyaac("ogrenci", YearFolder).ok());
    // The order is set although the restore dropped the index state, which shows that dosyaac()
    // has built the tags again.
    EXPECT_EQ(kp::ws()["ogrenci"].order(), QStringLiteral("adsoyadx"));
    ASSERT_TRUE(recordRestore("yedek_21_12_2013__09_05").ok());
}

TEST_F(BackupTest, RestoreRefusesWhatIsNoBackupOfThisYear) {
    auto b = fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014);
    ASSERT_TRUE(b.ok()) << b.message().toStdString();
    // taken in another school year: its own year is offered by a second question
    auto other = planRestore(path("yedek_21_12_2013__09_05"), 2015);
    ASSERT_TRUE(other.ok()) << other.message().toStdString();
    EXPECT_EQ(other->year, 2014);
    EXPECT_TRUE(other->otherYearQuestion.contains(QStringLiteral("2015"))) << other->otherYearQuestion.toStdString();
    EXPECT_TRUE(other->otherYearQuestion.contains(QStringLiteral("2014 öğretim yılına ait")));
    // holding neither a year nor the data folder
    QDir().mkpath(path("yedek_21_12_2013__11_00/belgeler"));
    auto empty = planRestore(path("yedek_21_12_2013__11_00"), 2014);
    ASSERT_FALSE(empty.ok());
    EXPECT_TRUE(empty.message().contains(QStringLiteral("Geri yükleme yapılmadı")));
    // not a backup at all
    QDir().mkpath(path("yedek_eski_notlar"));
    EXPECT_FALSE(planRestore(path("yedek_eski_notlar"), 2014).ok());
    // A plain file under a well-formed backup name: the plan must refuse it, as a backup is a
    // folder.
    QFile f(path("yedek_21_12_2013__10_00"));
    f.open(QIODevice::WriteOnly);
    f.close();
    EXPECT_FALSE(planRestore(path("yedek_21_12_2013__10_00"), 2014).ok());
    // the list shows all four entries
    EXPECT_EQ(listBackups(folder()).size(), 4);
}

TEST_F(BackupTest, RestoreWhileAnotherUserHoldsATableChangesNothing) {
    auto b = fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014);
    ASSERT_TRUE(b.ok()) << b.message().toStdString();
    removeDamagedExam();
    {
        auto t = kp::Table::open(path("2014/ogrenci.dbf"), kp::OpenMode::Shared);
        // Makes the live table differ from the backup. Without this row, a table replaced before
        // the refusal would have the same bytes and go unnoticed.
        ASSERT_TRUE(t.value()->append({{"adisoyadi", "YENİ ÖĞRENCİ"}}).ok());
    }
    const auto before = digests(path("2014"));
    auto held = kp::Table::open(path("2014/muhodeme2.dbf"), kp::OpenMode::Shared);  // an ordinary open
    ASSERT_TRUE(held.ok());
    auto plan = planRestore(path("yedek_21_12_2013__09_05"), 2014);
    // The held table does not trouble the plan. The refusal comes from restoreBackup(), which must
    // name the table so the user knows what to close.
    ASSERT_TRUE(plan.ok());
    auto r = restoreBackup(plan.value());
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message().contains(QStringLiteral("muhodeme2"))) << r.message().toStdString();
    EXPECT_EQ(digests(path("2014")), before);
    EXPECT_TRUE(QDir(path("2014")).entryList({QStringLiteral("*.yukleniyor")}, QDir::Files).isEmpty());
}

TEST_F(BackupTest, AttendanceAndBranchMarkerOfSelectiveBackups) {
    ASSERT_TRUE(dosyaac("devam5", YearFolder).ok());
    ASSERT_TRUE(kp::ws()["devam5"].append({{"adisoyadi", "MEHMET ÖZ"}, {"okul", "002"}}).ok());
    // This row has no branch, so the backup of 002 must hold one devam5 row and not two.
    ASSERT_TRUE(kp::ws()["devam5"].append({{"adisoyadi", "AYŞE YILMAZ"}}).ok());
    ASSERT_TRUE(dosyaac("devam7", YearFolder).ok());
    kp::ws().closeAll();
    SelectiveParts d;
    d.devam = true;
    const QDateTime when(QDate(2013, 12, 21), QTime(9, 5));
    ASSERT_TRUE(selectiveBackup(when, 2014, d, "002").ok());
    EXPECT_EQ(rows(path("yedek_21_12_2013__09_05__D__002/2014/devam5.dbf")), 1);
    // devam7 was given no row of the branch, yet its file is still part of the backup.
    EXPECT_TRUE(QFile::exists(path("yedek_21_12_2013__09_05__D__002/2014/devam7.dbf")));
    // a branch typed as "000" names its folder like a backup of every branch: the restore reads
    // the backup's own record of its branch and still refuses it
    SelectiveParts o;
    o.ogrenci = true;
    // The added seconds give each backup a name of its own, 09:06 here and 09:07 below. Both names
    // end in 000, yet the first holds branch "000" alone and is refused, while the second holds
    // every branch and is accepted.
    ASSERT_TRUE(selectiveBackup(when.addSecs(60), 2014, o, "000").ok());
    auto p000 = planRestore(path("yedek_21_12_2013__09_06__O__000"), 2014);
    EXPECT_FALSE(p000.ok());
    ASSERT_TRUE(selectiveBackup(when.addSecs(120), 2014, o, "").ok());
    EXPECT_TRUE(planRestore(path("yedek_21_12_2013__09_07__O__000"), 2014).ok());
    // the restore list shows the newest backup first
    const auto list = listBackups(folder());
    // Three backups were made in this test: part D at 09:05 and part O at 09:06 and 09:07.
    ASSERT_GE(list.size(), 3);
    EXPECT_EQ(list[0].name, QStringLiteral("yedek_21_12_2013__09_07__O__000"));
}

// A damaged backup is refused before anything is replaced, naming the table; the live folders
// stay byte for byte as they were.
TEST_F(BackupTest, RestoreOfADamagedBackupIsRefusedWithTheLiveTreeUntouched) {
    ASSERT_TRUE(dosyaac("yardim", DataFolder).ok());  // a table with a memo file
    // The text goes into the memo file yardim.fpt, which two of the cases below remove or shorten.
    ASSERT_TRUE(kp::ws()["yardim"].replace("yardimlar", kp::Value(QString("uzun bir yardım metni"))).ok());
    kp::ws().closeAll();
    const QString b = path("yedek_21_12_2013__09_05");
    // One way of damaging a backup. The base name of `file` is also the table the refusal has to
    // name, and `name` marks the round in a failure's trace.
    struct Case {
        const char* name;
        const char* file;  // in the backup
        std::function<void(const QString&)> damage;
    };
    // Gives a function that shortens a file by `by` bytes from its end. The number is captured by
    // value, so it outlives the call to cut().
    auto cut = [](qint64 by) {
        return [by](const QString& f) {
            QFile file(f);
            ASSERT_TRUE(file.resize(file.size() - by));
        };
    };
    const Case cases[] = {
        {"junk", "2014/sin9/sinav_x.dbf", [](const QString&) {}},  // damaged already
        {"header", "2014/ogrenci.dbf", [](const QString& f) {
             QFile file(f);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Bytes 8 and 9 of a dBASE file hold the length of its header. Set to 0xFFFF, they
             // claim a header of 65535 bytes. ReadWrite keeps the rest of the file as it is.
             file.seek(8);
             file.write(QByteArray(2, '\xff'));
         }},
        {"rows cut", "2014/muhodeme2.dbf", cut(2)},  // the end marker and a byte of the last row
        {"memo missing", "varlodata/yardim.fpt", [](const QString& f) { ASSERT_TRUE(QFile::remove(f)); }},
        {"memo cut", "varlodata/yardim.fpt", cut(40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round uses the same backup name, so the damaged folder of the round before has to
        // go first.
        QDir(b).removeRecursively();
        auto done = fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014);
        ASSERT_TRUE(done.ok()) << done.message().toStdString();
        // The exam file is the damage of the "junk" round. In the other rounds it is taken out of
        // the backup, so that a refusal can come only from the damage made next. Comparing as
        // std::string compares the text, not the pointers.
        if (std::string(c.name) != "junk") {
            ASSERT_TRUE(QFile::remove(b + "/2014/sin9/sinav_x.dbf"));
        }
        c.damage(b + "/" + c.file);
        {
            auto t = kp::Table::open(path("2014/ogrenci.dbf"), kp::OpenMode::Shared);
            ASSERT_TRUE(t.value()->append({{"adisoyadi", "YENİ ÖĞRENCİ"}}).ok());
        }
        // Taken anew in each round, because the live ogrenci table gains a row every time.
        const auto data = digests(path("varlodata")), year = digests(path("2014"));

        auto plan = planRestore(b, 2014);
        // The plan accepts a damaged backup: the tables are examined in restoreBackup(), so the
        // refusal is expected there.
        ASSERT_TRUE(plan.ok()) << plan.message().toStdString();
        auto r = restoreBackup(plan.value());
        ASSERT_FALSE(r.ok());
        // For varlodata/yardim.fpt this gives yardim, so a missing or shortened memo file is
        // reported under its table, yardim.dbf.
        const QString table = QFileInfo(c.file).completeBaseName();
        EXPECT_TRUE(r.message().contains(table + ".dbf")) << r.message().toStdString();
        EXPECT_TRUE(r.message().contains(QStringLiteral("Geri yükleme yapılmadı"))) << r.message().toStdString();
        EXPECT_EQ(digests(path("varlodata")), data);
        EXPECT_EQ(digests(path("2014")), year);
    }
}

// A step failing half-way (here: the place a live file is set aside in is taken) puts back every
// live file already replaced.
TEST_F(BackupTest, AFailedRenamePutsEveryLiveFileBack) {
    ASSERT_TRUE(fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014).ok());
    removeDamagedExam();
    // One table in each folder is made to differ from the backup, so a file left in its restored
    // form would show in the digests below.
    for (const char* f : {"varlodata/sabitler.dbf", "2014/ogrenci.dbf"}) {
        auto t = kp::Table::open(path(f), kp::OpenMode::Shared);
        ASSERT_TRUE(t.value()->append().ok());
    }
    // A folder with something in it takes the name under which the live ogrenci.dbf is to be set
    // aside, so that step fails. digests() lists files only, so the obstacle does not show in the
    // comparison.
    ASSERT_TRUE(QDir().mkpath(path("2014/ogrenci.dbf.geriyukleme_eski/engel")));
    const auto data = digests(path("varlodata")), year = digests(path("2014"));

    auto plan = planRestore(path("yedek_21_12_2013__09_05"), 2014);
    ASSERT_TRUE(plan.ok());
    auto r = restoreBackup(plan.value());
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.message().contains(QStringLiteral("ogrenci.dbf"))) << r.message().toStdString();
    EXPECT_EQ(digests(path("varlodata")), data);  // replaced before the failure, and put back
    EXPECT_EQ(digests(path("2014")), year);
    // QDir::Files keeps the blocking folder, which has one of these endings itself, out of the
    // search. A hit is therefore a working file the restore left behind.
    QDirIterator it(folder(), {"*.yukleniyor", "*.geriyukleme_eski"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
}

// Backups and restores keep the files' modification times.
TEST_F(BackupTest, CopiesKeepTheirModificationTimes) {
    // Lies before the time of the backup and the time of the test run, so a copy stamped with
    // either would be noticed.
    const QDateTime old(QDate(2012, 5, 4), QTime(8, 30));
    for (const char* f : {"varlodata/konular.dbf", "2014/ogrenci.dbf"}) {
        QFile file(path(f));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // setFileTime() needs an open file. Opening for reading and writing leaves the contents
        // alone.
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014).ok());
    removeDamagedExam();
    const QString b = path("yedek_21_12_2013__09_05");
    for (const char* f : {"varlodata/konular.dbf", "2014/ogrenci.dbf"})
        EXPECT_EQ(QFileInfo(b + "/" + f).lastModified(), old) << f;

    // The backup's copy gets a third time. The live ogrenci.dbf still has the one of 2012, so
    // finding 2011 after the restore proves that the time came from the backup.
    const QDateTime older(QDate(2011, 1, 2), QTime(7, 0));
    {
        QFile file(b + "/2014/ogrenci.dbf");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(older, QFileDevice::FileModificationTime));
    }
    auto plan = planRestore(b, 2014);
    ASSERT_TRUE(plan.ok());
    ASSERT_TRUE(restoreBackup(plan.value()).ok());
    EXPECT_EQ(QFileInfo(path("varlodata/konular.dbf")).lastModified(), old);
    EXPECT_EQ(QFileInfo(path("2014/ogrenci.dbf")).lastModified(), older);
}

// A backup of another school year: after the second question either that year's folders come
// back (beside the running year's, which stay) or the data folder alone.
TEST_F(BackupTest, RestoreOfAnotherSchoolYear) {
    ASSERT_TRUE(fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014).ok());
    removeDamagedExam();
    const QString b = path("yedek_21_12_2013__09_05");
    const auto year2014 = digests(path("2014"));
    // Renaming the year folder is enough to make this a backup of another school year: the plan
    // takes the year 2013 from it.
    ASSERT_TRUE(QDir().rename(b + "/2014", b + "/2013"));
    {
        auto t = kp::Table::open(path("varlodata/sabitler.dbf"), kp::OpenMode::Shared);
        // A change in the data folder that the first restore has to undo.
        ASSERT_TRUE(t.value()->append().ok());
    }
    auto plan = planRestore(b, 2014);
    ASSERT_TRUE(plan.ok()) << plan.message().toStdString();
    ASSERT_FALSE(plan->otherYearQuestion.isEmpty());
    EXPECT_EQ(plan->year, 2013);

    auto data = restoreBackup(plan.value(), RestoreScope::DataFolderOnly);
    ASSERT_TRUE(data.ok()) << data.message().toStdString();
    // With DataFolderOnly one folder is handled, so there is one line instead of 15, and no 2013
    // folder may appear.
    EXPECT_EQ(data->lines.size(), 1);
    // The table has 500 rows in the backup. The one appended above made it 501 and must be gone.
    EXPECT_EQ(rows(path("varlodata/sabitler.dbf")), 500);
    EXPECT_FALSE(QDir(path("2013")).exists());

    // The same plan is used again, now with the default scope, which brings back the data folder,
    // the year folder and the 13 level folders.
    auto all = restoreBackup(plan.value());
    ASSERT_TRUE(all.ok()) << all.message().toStdString();
    EXPECT_EQ(all->lines.size(), 15);
    EXPECT_EQ(rows(path("2013/ogrenci.dbf")), 3);
    EXPECT_TRUE(QDir(path("2013/sin13")).exists());
    // The running year's folder was not part of this restore, so it must be the same byte for
    // byte.
    EXPECT_EQ(digests(path("2014")), year2014);
}

// A backup copied from Windows with upper-case names restores over the live files of the same
// names, whatever their case: nothing is made beside them.
TEST_F(BackupTest, ABackupWithUpperCaseNamesReplacesTheLiveFiles) {
    ASSERT_TRUE(fullBackup(QString(), QDateTime(QDate(2013, 12, 21), QTime(9, 5)), 2014).ok());
    removeDamagedExam();
    const QString b = path("yedek_21_12_2013__09_05");
    for (const char* dir : {"varlodata", "2014"}) {
        // Renames the files lying directly in each folder, such as ogrenci.dbf to OGRENCI.DBF. The
        // level folders keep their names.
        for (const QString& f : QDir(b + "/" + dir).entryList(QDir::Files))
            ASSERT_TRUE(QDir(b + "/" + dir).rename(f, f.toUpper()));
    }
    ASSERT_TRUE(QDir(b).rename("varlodata", "VARLODATA"));
    {
        auto t = kp::Table::open(path("2014/ogrenci.dbf"), kp::OpenMode::Shared);
        ASSERT_TRUE(t.value()->append({{"adisoyadi", "YENİ ÖĞRENCİ"}}).ok());
    }
    // (the restore drops the index state: tag lists are not compared)
    auto tables = [this](const char* dir) { return QDir(path(dir)).entryList({"*.dbf", "*.fpt"}, QDir::Files); };
    // The name filters ignore case, so on a file system that tells case apart an OGRENCI.DBF
    // restored beside ogrenci.dbf would make the list longer, and one put in its place would
    // change the name.
    const QStringList data = tables("varlodata"), year = tables("2014");
    auto plan = planRestore(b, 2014);
    ASSERT_TRUE(plan.ok()) << plan.message().toStdString();
    auto r = restoreBackup(plan.value());
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    // Three rows under the lower-case name show that the live file took the contents of the
    // upper-case copy and lost the row added after the backup.
    EXPECT_EQ(rows(path("2014/ogrenci.dbf")), 3);
    EXPECT_EQ(tables("varlodata"), data);
    EXPECT_EQ(tables("2014"), year);
}

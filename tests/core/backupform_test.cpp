// The backup and restore forms, offscreen: pressing their buttons, checking the folders, the
// result lines, the activity log and settings row 50.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QValidator>

#include "core/other_pc.h"
#include "core/year_fixture.h"
#include "core/activitylog.h"
#include "core/backup.h"
#include "core/backupform.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/maintenanceform.h"
#include "core/menuforms.h"
#include "core/restoreform.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;
using kt::OtherPc;

namespace {

// Maps each file's bare name to the SHA-1 of its content, so comparing two maps shows files added,
// missing or changed at once. The iterator gets no Subdirectories flag: tables inside sin1 to
// sin13 are left out, and the size of the map is the number of files lying directly in the folder.
// Names in `except` are skipped, for files that are expected to change.
QMap<QString, QByteArray> digests(const QString& root, const QStringList& except = {}) {
    QMap<QString, QByteArray> out;
    QDirIterator it(root, QDir::Files);
    while (it.hasNext()) {
        const QString f = it.next();
        if (except.contains(QFileInfo(f).fileName())) continue;
        QFile file(f);
        file.open(QIODevice::ReadOnly);
        out[QFileInfo(f).fileName()] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
    }
    return out;
}


// Gives every test the same small year 2014: two students in different branches, one accounting
// row, two one-to-one sessions, one exam table and a known last backup date. The expected counts
// further down rest on these rows, so a row added here changes them. Dialogs are scripted through
// `dialogs_`: `answers` holds the replies to questions, `files` the folder a picker returns, and
// `calls` records what was shown.
class BackupFormTest : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ASSERT_TRUE(dosyaac("ogrenci", YearFolder).ok());
        // `replace` fills the record the opened table already stands on, and the `append` after it
        // adds a second one. That makes two students: AYŞE in branch 001 and MEHMET in 002, so a
        // backup limited to branch 002 must hold exactly one.
        kp::Table& o = kp::ws()["ogrenci"];
        ASSERT_TRUE(o.replace({{"adisoyadi", "AYŞE YILMAZ"}, {"okul", "001"}, {"aciklama", "not"}}).ok());
        ASSERT_TRUE(o.append({{"adisoyadi", "MEHMET ÖZ"}, {"okul", "002"}}).ok());
        ASSERT_TRUE(dosyaac("muhodeme2", YearFolder).ok());
        ASSERT_TRUE(kp::ws()["muhodeme2"].append({{"ogrenci", "MEHMET ÖZ"}, {"okul", "002"}}).ok());
        ASSERT_TRUE(dosyaac("birebir", YearFolder).ok());
        // The session rows are given a student and a teacher but no branch. Which branch a session
        // belongs to can only be found through the student's record, which the selective test
        // relies on.
        ASSERT_TRUE(kp::ws()["birebir"].append({{"ogrenci", "MEHMET ÖZ"}, {"ogretmen", "ALİ HOCA"}}).ok());
        ASSERT_TRUE(kp::ws()["birebir"].append({{"ogrenci", "AYŞE YILMAZ"}, {"ogretmen", "ALİ HOCA"}}).ok());
        ASSERT_TRUE(dosyaac("sabitler", DataFolder).ok());
        // Differs from the test clock's day, 21/12/2013, so a row 50 still reading 01/12/2013
        // proves that no backup date was written.
        ASSERT_TRUE(SettingsTable::open().value().setD(50, "01/12/2013").ok());
        // The only table put into a sin folder here. It makes the result line of sin9 read 1 file
        // while that of sin13 reads 0, so a count taken from the wrong folder shows up.
        ASSERT_TRUE(kp::Table::create(path("2014/sin9/sinav_x.dbf"), {{"ad", 'C', 10}}).ok());
        // Tables left open here would still be in the workspace when a test starts, and would
        // stand in the way of forms that open everything exclusively.
        kp::ws().closeAll();
    }
    void TearDown() override {
        // The forms switch the workspace to Exclusive and only turn it back when closed. A failed
        // ASSERT leaves a test before `reject()`, so the mode is put back here as well.
        kp::ws().setDefaultMode(kp::OpenMode::Shared);
        YearFolderTest::TearDown();
    }

    // Returns -1 when the table cannot be opened, which keeps a missing file apart from an empty
    // table with 0 rows. The table is opened directly and not through the workspace.
    int rows(const QString& file) {
        auto t = kp::Table::open(path(file), kp::OpenMode::Shared);
        return t ? t.value()->count() : -1;
    }
    // Reads the date of the last backup, or an empty string if the settings cannot be opened. It
    // closes every table of the workspace afterwards, so a test must not count on a table staying
    // open across this call.
    QString row50() {
        auto s = SettingsTable::open();
        const QString v = s ? s.value().text(50) : QString();
        kp::ws().closeAll();
        return v;
    }
    // A log file that does not exist counts as 0 rows, so a test expecting 0 accepts both no log
    // at all and an empty one.
    int logRows() {
        const QString f = path("logs/" + todayLogName() + ".dbf");
        if (!QFile::exists(f)) return 0;
        return kp::Table::open(f).value()->count();
    }
    // Lists files as well as folders, so an empty list also rules out a half-made backup left
    // behind under a yedek_ name.
    QStringList backups() { return QDir(folder()).entryList({"yedek_*"}, QDir::Dirs | QDir::Files); }
};

}  // namespace

TEST_F(BackupFormTest, FullBackupFromTheForm) {
    // 1 makes the form show its full backup panel; the selective tests use 3. It is set before the
    // form is built because the constructor decides which panel is hidden.
    ctx().kesinyer = 1;
    kp::ws().setDefaultMode(kp::OpenMode::Shared);
    // Opened only so that the form has something to close: the empty alias list below would prove
    // nothing without it.
    ASSERT_TRUE(dosyaac("ogretmen", YearFolder).ok());
    BackupForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("YEDEK ALMA İŞLEMLERİ"));
    EXPECT_TRUE(kp::ws().aliases().isEmpty());
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Exclusive);
    EXPECT_FALSE(form.fullPanel()->isHidden());
    EXPECT_TRUE(form.selectivePanel()->isHidden());
    EXPECT_EQ(form.dateBox()->text(), QStringLiteral("21/12/2013"));
    EXPECT_EQ(form.timeBox()->text(), QStringLiteral("09:05"));
    EXPECT_TRUE(form.programFolderOption()->isChecked());
    EXPECT_TRUE(form.folderBox()->isHidden());

    // Taken before the press, as the state the copies must match. sabitler.dbf is left out because
    // the backup changes its row 50, so its earlier hash says nothing about the copy; further down
    // only its presence is checked.
    const auto liveData = digests(path("varlodata"), {"sabitler.dbf"});
    const auto liveYear = digests(path("2014"));
    form.startButton()->click();
    EXPECT_TRUE(dialogs_.texts("message").isEmpty()) << dialogs_.lastText().toStdString();

    const QString b = "yedek_21_12_2013__09_05";
    // Here the files are counted from the folder itself, since `liveData` lacks sabitler.dbf and
    // would give one too few. The next line can use `liveYear.size()`, which leaves nothing out.
    EXPECT_EQ(form.resultLine(1)->text(),
              QStringLiteral("%1  %2 dosya yedeklendi").arg(QDir::toNativeSeparators(b + "/varlodata")).arg(QDir(path("varlodata")).entryList(QDir::Files).size()));
    EXPECT_EQ(form.resultLine(2)->text(),
              QStringLiteral("%1  %2 dosya yedeklendi").arg(QDir::toNativeSeparators(b + "/2014")).arg(liveYear.size()));
    EXPECT_EQ(form.resultLine(11)->text(), QDir::toNativeSeparators(b + "/2014/sin9") + "  1 dosya yedeklendi");
    EXPECT_EQ(form.resultLine(15)->text(), QDir::toNativeSeparators(b + "/2014/sin13") + "  0 dosya yedeklendi");
    EXPECT_FALSE(form.folderBox()->isHidden());
    EXPECT_EQ(form.folderBox()->text(), b);
    EXPECT_EQ(form.doneBox()->text(), QStringLiteral("Yedekleme İşlemi sona erdi"));
    // the folder layout, and file by file what the program folder held
    for (int l = 1; l <= 13; ++l) EXPECT_TRUE(QDir(path(b + QStringLiteral("/2014/sin%1").arg(l))).exists()) << l;
    // Together with the loop above this fixes the layout at sin1 to sin13, including the folders
    // that hold no table.
    EXPECT_FALSE(QDir(path(b + "/2014/sin14")).exists());
    EXPECT_EQ(digests(path(b + "/2014")), liveYear);
    EXPECT_EQ(digests(path(b + "/varlodata"), {"sabitler.dbf"}), liveData);
    EXPECT_TRUE(QFile::exists(path(b + "/varlodata/sabitler.dbf")));
    // the log row and settings row 50
    EXPECT_EQ(row50(), QStringLiteral("21/12/2013"));
    auto log = kp::Table::open(path("logs/" + todayLogName() + ".dbf"));
    ASSERT_TRUE(log.ok());
    log.value()->goTop();
    EXPECT_EQ(log.value()->s("kart"), QStringLiteral("YEDEK"));
    EXPECT_EQ(log.value()->s("islem"), QStringLiteral("Yedekleme İşlemi"));
    EXPECT_EQ(log.value()->s("kayit"), b);
    EXPECT_EQ(log.value()->s("kullanici"), QStringLiteral("Yönetici"));
    // The next successful press has to add its row to this same log file, so the test lets go of
    // it first.
    log.value()->close();

    // the chosen-place option: a cancelled picker does nothing, a chosen folder gets the backup
    form.chooseFolderOption()->setChecked(true);
    // `dialogs_.files` is still empty, which the picker takes as cancelled. The log staying at one
    // row shows that no second backup ran.
    form.startButton()->click();
    EXPECT_EQ(logRows(), 1);
    QDir().mkpath(path("disk"));
    dialogs_.files = {path("disk")};
    form.startButton()->click();
    // The clock has not moved, so the backup carries the same name as the first one; only the
    // chosen folder keeps the two apart.
    EXPECT_TRUE(QDir(path("disk/" + b + "/2014/sin13")).exists());
    EXPECT_EQ(rows("disk/" + b + "/2014/ogrenci.dbf"), 2);
    EXPECT_EQ(logRows(), 2);

    form.reject();  // closing re-initialises: shared opening and the working tables again
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Shared);
    EXPECT_TRUE(kp::ws().isOpen("ogretmen"));
    EXPECT_EQ(kp::ws().get("ogretmen")->mode(), kp::OpenMode::Shared);
}

TEST_F(BackupFormTest, ALaterPressGetsItsOwnFolder) {
    ctx().kesinyer = 1;
    BackupForm form;
    form.startButton()->click();
    // Folder names go down to the minute only. 09:05 plus 30 minutes gives 09:35, and the second
    // folder appears only if the form reads the clock again at each press instead of keeping the
    // time it was opened with.
    clock_.advanceSeconds(30 * 60);  // the form stays open half an hour
    form.startButton()->click();
    EXPECT_EQ(form.timeBox()->text(), QStringLiteral("09:35"));
    EXPECT_TRUE(QDir(path("yedek_21_12_2013__09_05")).exists());
    EXPECT_TRUE(QDir(path("yedek_21_12_2013__09_35")).exists());
    form.reject();
}

TEST_F(BackupFormTest, SelectiveBackupFromTheForm) {
    ctx().kesinyer = 3;
    BackupForm form;
    EXPECT_TRUE(form.fullPanel()->isHidden());
    EXPECT_FALSE(form.selectivePanel()->isHidden());
    const QStringList captions = {"Oğrenci Kayıt", "Muhasebe", "Veli görüşmeleri", "Sınavlar", "Birebirler", "Devamsızlık", "Konular"};
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(form.partBox(i)->text(), captions[i - 1]);
    // The placeholder shown while no part is ticked; the real name is put together as parts and
    // branch are entered.
    EXPECT_EQ(form.folderNameLabel()->text(), QStringLiteral(".."));

    // only letters and digits get into the branch box
    for (const char* bad : {"../", "a/b", "1 2", "a\\"}) {
        QString s = QString::fromUtf8(bad);
        int pos = 0;
        // The branch becomes part of a folder name, so separators and dots must be kept out. The
        // result has to be Invalid: with Intermediate, a line edit would still let the character
        // be typed.
        EXPECT_EQ(form.branchBox()->validator()->validate(s, pos), QValidator::Invalid) << bad;
    }
    EXPECT_EQ(form.branchBox()->maxLength(), 3);

    // nothing ticked: nothing made
    form.selectiveStartButton()->click();
    EXPECT_TRUE(backups().isEmpty());

    form.partBox(1)->setChecked(true);
    form.partBox(2)->setChecked(true);
    form.branchBox()->setText("002");
    // The name grows from the ticked parts: O for the first, M for the second, then the branch.
    // The label follows each change without a press of the button.
    EXPECT_EQ(form.folderNameLabel()->text(), QStringLiteral("yedek_21_12_2013__09_05__OM__002"));
    // Drops whatever the press with nothing ticked may have recorded, so that the single call
    // expected below belongs to this backup.
    dialogs_.calls.clear();
    form.selectiveStartButton()->click();
    ASSERT_EQ(dialogs_.calls.size(), 1);
    EXPECT_EQ(dialogs_.calls[0].kind, QStringLiteral("wait"));
    EXPECT_EQ(dialogs_.calls[0].text, QStringLiteral("yedekleme işlemi sona erdi"));
    EXPECT_EQ(dialogs_.calls[0].timeout, 5);
    const QString d = "yedek_21_12_2013__09_05__OM__002/2014/";
    // One of the two students, since only MEHMET ÖZ is in branch 002.
    EXPECT_EQ(rows(d + "ogrenci.dbf"), 1);
    EXPECT_EQ(rows(d + "muhodeme2.dbf"), 1);
    EXPECT_FALSE(QFile::exists(path(d + "birebir.dbf")));
    EXPECT_FALSE(QDir(path("yedek_21_12_2013__09_05__OM__002/varlodata")).exists());
    // A selective backup leaves no trace in the log and does not count as the last backup: row 50
    // keeps the date from SetUp.
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(row50(), QStringLiteral("01/12/2013"));

    // "Birebirler" alone now copies the sessions of the branch's students
    form.partBox(1)->setChecked(false);
    form.partBox(2)->setChecked(false);
    form.partBox(5)->setChecked(true);
    EXPECT_EQ(form.folderNameLabel()->text(), QStringLiteral("yedek_21_12_2013__09_05__B__002"));
    form.selectiveStartButton()->click();
    // Two sessions exist, but only the one of MEHMET ÖZ counts for 002. The branch is looked up in
    // the student table even though the students' own part is not ticked. The minute is the same
    // as before; the letter B instead of OM gives this backup its own folder.
    EXPECT_EQ(rows("yedek_21_12_2013__09_05__B__002/2014/birebir.dbf"), 1);
    form.reject();
}

TEST_F(BackupFormTest, ABackupWhileAnotherPcHoldsATableStopsWhole) {
    OtherPc other;
    ASSERT_TRUE(other.hold(path("2014/muhodeme2.dbf")));
    ctx().kesinyer = 1;
    BackupForm full;
    full.startButton()->click();
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    const QString msg = dialogs_.texts("message")[0];
    EXPECT_TRUE(msg.contains("muhodeme2")) << msg.toStdString();
    EXPECT_TRUE(msg.contains(QStringLiteral("Yedek alınmadı"))) << msg.toStdString();
    // The backup is all or nothing: one table that cannot be had leaves no folder, no log row and
    // no new date, not even for the tables that were free.
    EXPECT_TRUE(backups().isEmpty()) << backups().join(",").toStdString();
    EXPECT_TRUE(full.doneBox()->isHidden());
    EXPECT_EQ(logRows(), 0);
    EXPECT_EQ(row50(), QStringLiteral("01/12/2013"));
    full.reject();

    ctx().kesinyer = 3;
    BackupForm sel;
    // Part 2 is the one that copies muhodeme2, the table the other PC still holds, so the
    // selective path meets the same obstacle.
    sel.partBox(2)->setChecked(true);
    dialogs_.calls.clear();
    sel.selectiveStartButton()->click();
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    EXPECT_TRUE(dialogs_.texts("message")[0].contains("muhodeme2"));
    // The closing note of a selective backup is a "wait" call, so none may appear after a refusal.
    EXPECT_TRUE(dialogs_.texts("wait").isEmpty());
    EXPECT_TRUE(backups().isEmpty());
    sel.reject();
}

TEST_F(BackupFormTest, RestoreAsksFirstAndRestoresEveryTable) {
    // Dated a day before the test clock, so the 20/12/2013 17:30 in the question can only come
    // from the backup and not from the current time.
    ASSERT_TRUE(fullBackup(QString(), QDateTime(QDate(2013, 12, 20), QTime(17, 30)), 2014).ok());
    const auto taken = digests(path("2014"));
    {
        auto t = kp::Table::open(path("2014/ogrenci.dbf"));
        ASSERT_TRUE(t.value()->append({{"adisoyadi", "YENİ ÖĞRENCİ"}}).ok());
    }
    const auto changed = digests(path("2014"));
    // Without a real difference the comparison after the restore would pass even if nothing had
    // been restored.
    ASSERT_NE(changed, taken);

    RestoreForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("YEDEKTEN GERİ ALMA İŞLEMLERİ"));
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Exclusive);
    ASSERT_EQ(form.grid()->rowCount(), 1);
    EXPECT_EQ(form.grid()->horizontalHeaderItem(0)->text(), QStringLiteral("Yedeklenmiş Kalsörler"));
    EXPECT_EQ(form.grid()->item(0, 0)->text(), QStringLiteral("yedek_20_12_2013__17_30"));
    // The first row is selected on opening, so the start button works without a click in the grid.
    EXPECT_EQ(form.nameBox()->text(), QStringLiteral("yedek_20_12_2013__17_30"));
    EXPECT_EQ(form.searchLabel()->text(), QStringLiteral("Programın kurulu olduğu klasör "));

    // No: nothing changes
    dialogs_.answers = {kp::Answer::No};
    form.startButton()->click();
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    const QString q = dialogs_.texts("message")[0];
    EXPECT_TRUE(q.contains("20/12/2013 17:30")) << q.toStdString();
    EXPECT_TRUE(q.contains("2014")) << q.toStdString();
    EXPECT_EQ(digests(path("2014")), changed);
    EXPECT_TRUE(form.doneBox()->isHidden());
    EXPECT_EQ(logRows(), 0);

    // Yes: every table as it was in the backup
    dialogs_.answers = {kp::Answer::Yes};
    form.startButton()->click();
    // The calls were not cleared, so 2 means one question for each press: the successful restore
    // reports through its result lines and the done box, not through another message.
    EXPECT_EQ(dialogs_.texts("message").size(), 2);
    // Back from three rows to two: the student added after the backup is gone.
    EXPECT_EQ(rows("2014/ogrenci.dbf"), 2);
    const auto restored = digests(path("2014"));
    for (auto it = taken.begin(); it != taken.end(); ++it)
        if (it.key().endsWith(".dbf") || it.key().endsWith(".fpt")) {
            EXPECT_EQ(restored.value(it.key()), it.value()) << it.key().toStdString();
        }
    const QString b = "yedek_20_12_2013__17_30";
    EXPECT_EQ(form.resultLine(2)->text(),
              QStringLiteral("%1  %2 dosya geri yüklendi").arg(QDir::toNativeSeparators(b + "/2014")).arg(taken.size()));
    EXPECT_EQ(form.resultLine(11)->text(), QDir::toNativeSeparators(b + "/2014/sin9") + "  1 dosya geri yüklendi");
    EXPECT_EQ(form.doneBox()->text(), QStringLiteral("Yedekten geri alma İşlemi sona erdi"));
    EXPECT_EQ(form.pathBox()->text(), b);
    auto log = kp::Table::open(path("logs/" + todayLogName() + ".dbf"));
    ASSERT_TRUE(log.ok());
    log.value()->goTop();
    EXPECT_EQ(log.value()->s("islem"), QStringLiteral("Yedekten Geri Yükle"));
    EXPECT_EQ(log.value()->s("kayit"), b);
    log.value()->close();
    form.reject();
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Shared);
}

TEST_F(BackupFormTest, RestoreRefusesWhatItCannotRestoreWhole) {
    // a backup of another school year, a branch backup and an entry that is no backup
    QDir().mkpath(path("arsiv/yedek_01_06_2013__10_00/2013/sin1"));
    QDir().mkpath(path("arsiv/yedek_01_06_2013__10_00/varlodata"));
    QFile::copy(path("varlodata/sabitler.dbf"), path("arsiv/yedek_01_06_2013__10_00/varlodata/sabitler.dbf"));
    QDir().mkpath(path("arsiv/yedek_02_06_2013__10_00__OM__002/2014"));
    QDir().mkpath(path("arsiv/yedek_notlar"));
    const auto before = digests(path("2014"));
    const auto beforeData = digests(path("varlodata"));

    RestoreForm form;
    dialogs_.calls.clear();
    // The form first looks in the program folder, which holds no backup in this test; the entries
    // under arsiv appear only after the search button.
    EXPECT_EQ(form.grid()->rowCount(), 0);
    form.startButton()->click();  // nothing selected: nothing happens
    EXPECT_TRUE(dialogs_.calls.isEmpty());

    dialogs_.files = {path("arsiv")};
    form.searchButton()->click();
    EXPECT_EQ(form.searchLabel()->text(), QDir::toNativeSeparators(path("arsiv")));
    ASSERT_EQ(form.grid()->rowCount(), 3);
    const QStringList refusals = {"002", "2014", "yedek_notlar"};  // newest backup first
    for (int i = 0; i < 3; ++i) {
        form.grid()->setCurrentCell(i, 0);
        // `entries()` runs parallel to the grid rows, so the row number is also the index of the
        // entry.
        EXPECT_EQ(form.nameBox()->text(), form.entries()[i].name);
        dialogs_.calls.clear();
        if (i == 1) {
            // another school year: asked first, then offered its year; cancelled, nothing happens
            dialogs_.answers = {kp::Answer::Yes, kp::Answer::Cancel};
            form.startButton()->click();
            ASSERT_EQ(dialogs_.texts("message").size(), 2);
            EXPECT_TRUE(dialogs_.texts("message")[1].contains("2013")) << dialogs_.texts("message")[1].toStdString();
            EXPECT_TRUE(dialogs_.texts("message")[1].contains("2014"));
            continue;
        }
        dialogs_.answers = {kp::Answer::Yes};  // never asked: refused first
        form.startButton()->click();
        // Exactly one message, the refusal itself; a question asked beforehand would make it two.
        ASSERT_EQ(dialogs_.texts("message").size(), 1) << i;
        EXPECT_TRUE(dialogs_.texts("message")[0].contains(QStringLiteral("Geri yükleme yapılmadı"))) << dialogs_.texts("message")[0].toStdString();
        EXPECT_TRUE(dialogs_.texts("message")[0].contains(refusals[i])) << dialogs_.texts("message")[0].toStdString();
    }
    // Compared once after all three entries, so neither a refusal nor the cancelled choice may
    // have touched a live table.
    EXPECT_EQ(digests(path("2014")), before);
    EXPECT_EQ(digests(path("varlodata")), beforeData);
    EXPECT_EQ(logRows(), 0);
    form.reject();
}

TEST_F(BackupFormTest, TheMenuOpensTheFormsForTheAdministratorOnly) {
    for (const char* f : {"yedekle", "yedekle2", "bakim2"}) EXPECT_TRUE(formReady(f)) << f;
    // opened by someone else than the administrator: refused before anything is closed or written
    ctx().superyetki = false;
    kp::ws().setDefaultMode(kp::OpenMode::Shared);
    ASSERT_TRUE(dosyaac("ogretmen", YearFolder).ok());
    dialogs_.calls.clear();
    yedekle(nullptr);
    yedekle2(nullptr);
    bakim2(nullptr);
    // One identical refusal for each of the three calls and no other dialog.
    EXPECT_EQ(dialogs_.texts(), QStringList(3, yetkiYokMesaji()));
    // Building a backup form closes all tables and switches to Exclusive, so an open table and the
    // Shared mode show that the refusal came before that.
    EXPECT_TRUE(kp::ws().isOpen("ogretmen"));
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Shared);
}

// Another PC's main menu holds the day's log shared all day: the backup's and the restore's log
// rows and the date of the last backup are still written.
TEST_F(BackupFormTest, BackupAndRestoreWhileAnotherPcHoldsTheDaysLog) {
    // Opening the log makes sure its file exists for the other PC to share. It is then closed
    // here, so that only the other PC holds it.
    ASSERT_TRUE(dosyaac(todayLogName(), LogFolder).ok());
    kp::ws().closeAll();
    OtherPc other;
    ASSERT_TRUE(other.share(path("logs/" + todayLogName() + ".dbf")));

    ctx().kesinyer = 1;
    {
        BackupForm form;
        form.startButton()->click();
        EXPECT_TRUE(dialogs_.texts("message").isEmpty()) << dialogs_.lastText().toStdString();
        EXPECT_EQ(form.doneBox()->text(), QStringLiteral("Yedekleme İşlemi sona erdi"));
        form.reject();
    }
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(row50(), QStringLiteral("21/12/2013"));

    {
        RestoreForm form;
        // The one entry is the backup made in the block above, which is what the restore now
        // reads.
        ASSERT_EQ(form.grid()->rowCount(), 1);
        dialogs_.answers = {kp::Answer::Yes};
        form.startButton()->click();
        // The only message of the whole test is the restore's question; a complaint about the
        // shared log from either form would raise the count.
        ASSERT_EQ(dialogs_.texts("message").size(), 1) << dialogs_.lastText().toStdString();
        EXPECT_EQ(form.doneBox()->text(), QStringLiteral("Yedekten geri alma İşlemi sona erdi"));
        form.reject();
    }
    EXPECT_EQ(logRows(), 2);
}

// A backup of another school year from the form: asked, then offered its year (yes: its folders
// come back beside the running year's) or the data folder alone (no).
TEST_F(BackupFormTest, RestoreOfAnotherSchoolYearAfterTheSecondQuestion) {
    ASSERT_TRUE(fullBackup(QString(), QDateTime(QDate(2013, 6, 1), QTime(10, 0)), 2014).ok());
    const QString b = path("yedek_01_06_2013__10_00");
    // Renaming the year folder inside a real backup turns it into one of the year 2013 with full
    // tables, so the restored rows can be counted.
    ASSERT_TRUE(QDir().rename(b + "/2014", b + "/2013"));
    const auto year2014 = digests(path("2014"));

    RestoreForm form;
    ASSERT_EQ(form.grid()->rowCount(), 1);
    dialogs_.answers = {kp::Answer::Yes, kp::Answer::No};  // the data folder alone
    form.startButton()->click();
    ASSERT_EQ(dialogs_.texts("message").size(), 2);
    // After No the year folder must not even be created, while the data folder's result line and
    // the log row show that its restore did run.
    EXPECT_FALSE(QDir(path("2013")).exists());
    EXPECT_EQ(form.resultLine(1)->text(), QDir::toNativeSeparators("yedek_01_06_2013__10_00/varlodata") +
                                              QStringLiteral("  %1 dosya geri yüklendi").arg(QDir(b + "/varlodata").entryList(QDir::Files).size()));
    EXPECT_EQ(logRows(), 1);

    dialogs_.answers = {kp::Answer::Yes, kp::Answer::Yes};  // with the year 2013
    form.startButton()->click();
    // The two students and two sessions from SetUp, now under 2013.
    EXPECT_EQ(rows("2013/ogrenci.dbf"), 2);
    EXPECT_EQ(rows("2013/birebir.dbf"), 2);
    // Covers both restores: bringing back 2013 leaves the files of the running year byte for byte
    // as they were.
    EXPECT_EQ(digests(path("2014")), year2014);
    EXPECT_EQ(logRows(), 2);
    form.reject();
}

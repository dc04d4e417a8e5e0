/*
 * Runs the maintenance of the year, level and data folders on real table files and reads the
 * results back from disk. Plain rules for numbers, phones and copy names are tested first; then
 * come studentChecks() and MaintenanceForm. A test fills its tables, closes them, runs the work
 * and opens the files again. The closing matters because the form opens tables exclusively. The
 * workspace, its default open mode and the recorded dialogs are shared state: building the form
 * switches the mode to exclusive, and reject() switches it back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTableWidget>
#include <QProcess>
#include <QPushButton>

#include "core/year_fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/maintenance.h"
#include "core/maintenanceform.h"
#include "core/startup.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

class MaintenanceTest : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
    }
    void TearDown() override {
        // The default mode belongs to the workspace and not to the form. A test that stops before
        // form.reject() would otherwise hand exclusive opening on to the next one.
        kp::ws().setDefaultMode(kp::OpenMode::Shared);
        YearFolderTest::TearDown();
    }

    // The year's student table through the catalogue, its seed row filled with the first student.
    void students(const std::vector<std::vector<std::pair<QString, kp::Value>>>& rows) {
        ASSERT_TRUE(dosyaac("ogrenci", YearFolder).ok());
        kp::Table& o = kp::ws()["ogrenci"];
        o.goTop();
        for (size_t i = 0; i < rows.size(); ++i)
            ASSERT_TRUE((i == 0 ? o.replace(rows[i]) : o.append(rows[i])).ok());
        // The handles must be released here, because packing and rebuilding open the same file
        // exclusively.
        kp::ws().closeAll();
    }

    // Students numbered 7 and 12, and between them a deleted row that packing removes.
    void threeStudentsTheMiddleDeleted() {
        students({{{"adisoyadi", "AYŞE YILMAZ"}, {"no", "7"}}, {{"adisoyadi", "SİLİNECEK"}}, {{"adisoyadi", "MEHMET ÖZ"}, {"no", "12"}}});
        // deleteRecord() marks the row and leaves it in the file, so the table still has three
        // rows until it is packed. The handle is released at the end of this method, which the
        // exclusive opening later depends on.
        auto o = kp::Table::open(path("2014/ogrenci.dbf"), kp::OpenMode::Exclusive);
        ASSERT_TRUE(o.ok());
        o.value()->go(2);
        ASSERT_TRUE(o.value()->deleteRecord().ok());
    }

    // Opens the file directly and not through dosyaac(), which would build the index tags again
    // and so hide that maintenance had dropped them.
    static kp::TablePtr open(const QString& file) {
        auto t = kp::Table::open(file, kp::OpenMode::Shared);
        EXPECT_TRUE(t.ok()) << t.message().toStdString();
        return t.ok() ? t.value() : nullptr;
    }

    // The row counts the rebuild showed (the catalogue's own wait windows left out).
    QStringList counts() const {
        QStringList out;
        for (const QString& t : dialogs_.texts("wait")) {
            bool number = false;
            t.toInt(&number);
            if (number) out << t;
        }
        return out;
    }

    // The values come in row order. Rows marked as deleted are passed over here, although
    // reccount() still includes them. A table that cannot be opened gives an empty list.
    static QStringList column(const QString& file, const QString& field) {
        QStringList out;
        auto t = open(file);
        if (!t) return out;
        for (t->goTop(); !t->eof(); t->skip()) out << t->s(field);
        return out;
    }
};

}  // namespace

TEST(MaintenanceRules, StudentNumbersArePaddedNeverCut) {
    struct Case { const char* no; int width; const char* want; };
    // Leading zeros are dropped before padding: "0012" becomes 12 and then "012" at width 3, while
    // width 4 gives "0012" again. An empty number stays empty and does not turn into "000", so a
    // student without a number does not get one.
    const Case cases[] = {
        {"7", 3, "007"},           {"0012", 3, "012"},        {"345", 3, "345"},
        {"2014-0012", 4, "2014-0012"},  // not a plain number: kept
        {"12345", 3, "12345"},     // longer than the width: kept whole
        {" 12", 3, "012"},         {"", 3, ""},              {"0012", 4, "0012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(padStudentNumber(QString::fromUtf8(c.no), c.width), QString::fromUtf8(c.want)) << c.no << " " << c.width;
}

TEST(MaintenanceRules, PhonesLongerThanTenCharactersBecomeTheirDigits) {
    struct Case { const char* phone; const char* want; };
    // The limit is on characters, not digits. "(532)12 34" has exactly ten characters and is kept
    // with its brackets, while "532 123 45 67" has thirteen and is reduced to its digits. A
    // leading 0 is dropped when eleven digits remain.
    const Case cases[] = {
        {"0 (532) 123 45 67", "5321234567"},  // 17 characters: the ten digits after the 0
        {"05321234567", "5321234567"},        // eleven digits beginning with 0: the last ten
        {"5321234567", "5321234567"},         // ten digits stay
        {"(532)12 34", "(532)12 34"},         // ten characters with brackets and blanks stay
        {"532 123 45 67", "5321234567"},      // longer, no leading 0: the digits
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(kp::trim(cleanPhone(QString::fromUtf8(c.phone))), QString::fromUtf8(c.want)) << c.phone;
}

TEST(MaintenanceRules, SafetyCopyNamesCarryDateAndTime) {
    // The prefix is put in lower case, then date and time follow as year, month, day and hour,
    // minute, second. The 21st of December 2013 at 9:05:07 gives 20131221_090507.
    kp::FixedClock clock(QDateTime(QDate(2013, 12, 21), QTime(9, 5, 7)));
    kp::setClock(&clock);
    EXPECT_EQ(safetyCopyName("b_OG"), QStringLiteral("b_og_20131221_090507"));
    // The hour alone changes, so the names would collide if it were not part of them.
    clock.set(QDateTime(QDate(2013, 12, 21), QTime(10, 5, 7)));  // same seconds, later
    EXPECT_EQ(safetyCopyName("b_OG"), QStringLiteral("b_og_20131221_100507"));
    // The clock is a local object and setClock() was given its address, so it must be taken out
    // before the test returns.
    kp::setClock(nullptr);
}

TEST_F(MaintenanceTest, StudentChecksRepairNumbersPhonesAndFeeRows) {
    // The longest number without its leading zeros is 345, so the width is 3: "7" becomes "007"
    // and "0012" becomes "012". The 17 and 15 character phone forms end up as ten digits, and the
    // ten-character one with brackets stays.
    students({{{"adisoyadi", "AYŞE YILMAZ"}, {"no", "7"}, {"okul", "001"}, {"sinif", "9A"}, {"ogrtel1", "0(532)123 45 67"}},
              {{"adisoyadi", "MEHMET ÖZ"}, {"no", "0012"}, {"okul", "002"}, {"sinif", "10B"}, {"velitel2", "05321234567"}},
              {{"adisoyadi", "ZEYNEP İNCE"}, {"no", "345"}, {"okul", "002"}, {"sinif", "11C"}, {"ogrtel2", "(532)12 34"}}});
    ASSERT_TRUE(dosyaac("muhogrenci2", YearFolder).ok());
    // Fee rows are matched to students by name. This row has a wrong number and no class, and
    // takes "012" and "10B" from the student table.
    ASSERT_TRUE(kp::ws()["muhogrenci2"].append({{"ogrenci", "MEHMET ÖZ"}, {"no", "99"}}).ok());
    // No student has this name, so there is nothing to copy: the number stays 55 and the class
    // stays empty.
    ASSERT_TRUE(kp::ws()["muhogrenci2"].append({{"ogrenci", "BAŞKA BİRİ"}, {"no", "55"}}).ok());
    ASSERT_TRUE(dosyaac("muhodeme2", YearFolder).ok());
    ASSERT_TRUE(kp::ws()["muhodeme2"].append({{"ogrenci", "AYŞE YILMAZ"}}).ok());
    // closed hours: 16 days old go, 15 days old stay (today 21/12/2013)
    ASSERT_TRUE(dosyaac("birebir", YearFolder).ok());
    kp::Table& b = kp::ws()["birebir"];
    const QDate today(2013, 12, 21);
    ASSERT_TRUE(b.append({{"ogrenci", "KAPALI"}, {"derstar", today.addDays(-16)}}).ok());
    ASSERT_TRUE(b.append({{"ogrenci", "KAPALI"}, {"derstar", today.addDays(-15)}}).ok());
    // Here the closed hour is marked in the teacher field and with blanks in front. It has to be
    // recognised all the same.
    ASSERT_TRUE(b.append({{"ogretmen", "  KAPALI SAAT"}, {"derstar", today.addDays(-16)}}).ok());
    // This lesson is far older than the limit but has a real student, so it must stay. Age alone
    // does not remove a row.
    ASSERT_TRUE(b.append({{"ogretmen", "ALİ HOCA"}, {"ogrenci", "AYŞE YILMAZ"}, {"derstar", today.addDays(-40)}}).ok());
    kp::ws().closeAll();

    ASSERT_TRUE(studentChecks(2014, today).ok());
    EXPECT_EQ(column("2014/ogrenci.dbf", "no"), QStringList({"007", "012", "345"}));
    EXPECT_EQ(column("2014/ogrenci.dbf", "ogrtel1"), QStringList({"5321234567", "", ""}));
    EXPECT_EQ(column("2014/ogrenci.dbf", "velitel2"), QStringList({"", "5321234567", ""}));
    EXPECT_EQ(column("2014/ogrenci.dbf", "ogrtel2"), QStringList({"", "", "(532)12 34"}));
    EXPECT_EQ(column("2014/muhogrenci2.dbf", "no"), QStringList({"012", "55"}));
    EXPECT_EQ(column("2014/muhogrenci2.dbf", "sinif"), QStringList({"10B", ""}));
    EXPECT_EQ(column("2014/muhodeme2.dbf", "okul"), QStringList({"001"}));
    auto t = open("2014/birebir.dbf");
    QList<QDate> kept;
    // The loop passes over rows marked as deleted, so it finds two of the four: the closed hour of
    // 15 days ago and the lesson of 40 days ago.
    for (t->goTop(); !t->eof(); t->skip()) kept << t->d("derstar");
    EXPECT_EQ(kept, QList<QDate>({today.addDays(-15), today.addDays(-40)}));
    EXPECT_EQ(t->reccount(), 4);  // only marked: the pack step removes them
}

// When no number has more than one digit, the student table is left alone entirely. The phone
// stays as well, although the same value is repaired in the test above.
TEST_F(MaintenanceTest, SingleDigitNumbersLeaveTheTableUnchanged) {
    students({{{"adisoyadi", "A"}, {"no", "1"}, {"ogrtel1", "0(532)123 45 67"}},
              {{"adisoyadi", "B"}, {"no", "2"}},
              {{"adisoyadi", "C"}, {"no", ""}}});
    ASSERT_TRUE(studentChecks(2014, QDate(2013, 12, 21)).ok());
    EXPECT_EQ(column("2014/ogrenci.dbf", "no"), QStringList({"1", "2", ""}));
    EXPECT_EQ(column("2014/ogrenci.dbf", "ogrtel1"), QStringList({"0(532)123 45 67", "", ""}));
}

// "2014-0012" is not a plain number, so it neither changes nor counts towards the width. If its
// nine characters counted, "7" would become "000000007"; as it is, 345 sets the width to 3.
TEST_F(MaintenanceTest, AKeptNumberDoesNotWidenTheOthers) {
    students({{{"adisoyadi", "A"}, {"no", "7"}}, {{"adisoyadi", "B"}, {"no", "0012"}},
              {{"adisoyadi", "C"}, {"no", "345"}}, {{"adisoyadi", "D"}, {"no", "2014-0012"}}});
    ASSERT_TRUE(studentChecks(2014, QDate(2013, 12, 21)).ok());
    EXPECT_EQ(column("2014/ogrenci.dbf", "no"), QStringList({"007", "012", "345", "2014-0012"}));
}

TEST_F(MaintenanceTest, FullMaintenancePacksEveryTableAndDropsIndexes) {
    threeStudentsTheMiddleDeleted();
    ASSERT_TRUE(dosyaac("birebir", YearFolder).ok());
    // On the test's date of 21 December this closed hour is 20 days old, past the 15-day limit.
    // The student checks mark it and the later pack step for birebir removes it, which is the one
    // row reported there.
    ASSERT_TRUE(kp::ws()["birebir"].append({{"ogrenci", "KAPALI"}, {"derstar", QDate(2013, 12, 1)}}).ok());
    ASSERT_TRUE(dosyaac("sabitler", DataFolder).ok());
    ASSERT_TRUE(dosyaac("konular", DataFolder).ok());
    kp::ws().closeAll();
    QDir().mkpath(path("2014/sin9"));
    // A table inside a level folder gives the run something to do beyond the year and data
    // folders.
    ASSERT_TRUE(kp::Table::create(path("2014/sin9/sinav_x.dbf"), {{"ad", 'C', 10}}).ok());

    MaintenanceForm form;
    // These hold before any button is pressed: building the form has already closed the open
    // tables and switched to exclusive opening.
    EXPECT_TRUE(kp::ws().aliases().isEmpty());
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Exclusive);
    EXPECT_EQ(form.warning()->text(), QStringLiteral("DOSYA BAKIMINDAN ÖNCE TÜM KULLANICILARIN PROGRAMDAN ÇIKMIŞ OLMASI GEREKİR."));
    // the work list: student checks, the year folder and its tables, levels 2..12, the data folder
    const auto& steps = form.steps();
    // The least possible is 14: one step for the student checks plus 13 folders, which are the
    // year folder, the levels 2 to 12 (eleven) and the data folder. Steps for single tables come
    // on top.
    ASSERT_GE(steps.size(), 14);
    EXPECT_EQ(steps[0].kind, 3);
    EXPECT_EQ(steps[0].path, QStringLiteral("ÖĞRENCİ DOSYA KONTROLLERİ"));
    QStringList folders;
    for (const auto& s : steps)
        if (s.kind == 2) folders << s.path;
    QStringList want = {"2014/"};
    for (int l = 2; l <= 12; ++l) want << QStringLiteral("2014/sin%1/").arg(l);
    want << "varlodata/";
    EXPECT_EQ(folders, want);
    EXPECT_EQ(form.grid()->rowCount(), steps.size());

    form.startButton()->click();
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("DOSYA BAKIMI TAMAMLANDI"));
    // -1 means the table has no step. The two ASSERT lines after the loop stop the test before
    // such a value is used as an index.
    int ogrenciRow = -1, birebirRow = -1;
    for (int i = 0; i < steps.size(); ++i) {
        EXPECT_TRUE(steps[i].done) << steps[i].path.toStdString();
        EXPECT_EQ(form.grid()->item(i, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(form.grid()->item(i, 1)->background().color(), MaintenanceForm::doneColour());
        if (steps[i].path == u"2014/ogrenci.dbf") ogrenciRow = i;
        if (steps[i].path == u"2014/birebir.dbf") birebirRow = i;
    }
    ASSERT_GE(ogrenciRow, 0);
    ASSERT_GE(birebirRow, 0);
    EXPECT_EQ(steps[0].result, QStringLiteral("Öğrenci dosyaları tamam"));
    // The row deleted by hand is the one removed; the two other students stay.
    EXPECT_EQ(steps[ogrenciRow].result, QStringLiteral("1 adet kayıt temizlendi"));
    EXPECT_EQ(form.grid()->item(ogrenciRow, 2)->text(), QStringLiteral("1 adet kayıt temizlendi"));
    EXPECT_EQ(steps[birebirRow].result, QStringLiteral("1 adet kayıt temizlendi"));  // the closed hour
    EXPECT_EQ(open("2014/ogrenci.dbf")->reccount(), 2);
    // With the deleted row gone the longest number is 12, so the width is 2 and "7" becomes "07".
    EXPECT_EQ(column("2014/ogrenci.dbf", "no"), QStringList({"07", "12"}));
    // index state gone: the catalogue builds the tags again
    EXPECT_FALSE(open("2014/ogrenci.dbf")->hasTagFile());
    EXPECT_FALSE(open("varlodata/konular.dbf")->hasTagFile());
    ASSERT_TRUE(dosyaac("ogrenci", YearFolder).ok());
    EXPECT_TRUE(kp::ws()["ogrenci"].hasTagFile());
    kp::ws().closeAll();

    // pressing again: the done steps are not repeated
    dialogs_.calls.clear();
    form.startButton()->click();
    EXPECT_EQ(dialogs_.texts("message"), QStringList({"DOSYA BAKIMI TAMAMLANDI"}));

    form.reject();  // closing runs the re-initialisation: shared opening again
    EXPECT_EQ(kp::ws().defaultMode(), kp::OpenMode::Shared);
    // Closing the form has opened the year's tables again, so the program can go on working
    // without a restart.
    EXPECT_TRUE(kp::ws().isOpen("birebir"));
}

TEST_F(MaintenanceTest, ATableInUseStopsTheRunAndKeepsTheStepsBefore) {
    students({{{"adisoyadi", "A"}, {"no", "1"}}});
    ASSERT_TRUE(dosyaac("birebir", YearFolder).ok());
    ASSERT_TRUE(dosyaac("sabitler", DataFolder).ok());
    kp::ws().closeAll();
    ASSERT_TRUE(kp::Table::create(path("2014/sin5/sinav_y.dbf"), {{"ad", 'C', 10}}).ok());
    // The holder has to be a separate process, so that the form meets a table opened by someone
    // else.
    QProcess other;  // another PC holding an exam table of level 5
    other.start(kt::toolPath("catalogue_other_pc_tool"), {"hold", path("2014/sin5/sinav_y.dbf")});
    // The run may start once the tool has reported "held". Before that the table might still be
    // free and the run would pass level 5 unhindered.
    ASSERT_TRUE(other.waitForReadyRead(20000) && other.readLine().trimmed() == "held");

    MaintenanceForm form;
    form.startButton()->click();
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    EXPECT_TRUE(dialogs_.lastText().contains("sinav_y")) << dialogs_.lastText().toStdString();
    const auto& steps = form.steps();
    // This becomes the index of the step for the level 5 folder, where the run is expected to
    // stop.
    int held = -1;
    for (int i = 0; i < steps.size(); ++i)
        if (steps[i].path == u"2014/sin5/") held = i;
    ASSERT_GT(held, 0);
    // The steps run in list order: everything before the held folder is done, and the folder
    // itself and all after it are not.
    for (int i = 0; i < held; ++i) EXPECT_TRUE(steps[i].done) << i;
    for (int i = held; i < steps.size(); ++i) EXPECT_FALSE(steps[i].done) << i;
    // The step that failed keeps its white background, so the grid shows where the work stopped.
    EXPECT_EQ(form.grid()->item(held, 1)->background().color(), QColor(Qt::white));

    // Closing the tool's input tells it to end. Waiting for the process to finish makes sure that
    // the table is released before the next press.
    other.closeWriteChannel();
    ASSERT_TRUE(other.waitForFinished(20000));
    // The second press goes on from the stopped step, because the steps already done are skipped.
    form.startButton()->click();
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("DOSYA BAKIMI TAMAMLANDI"));
    for (const auto& s : steps) EXPECT_TRUE(s.done);
    form.reject();
}

// A damaged table anywhere (the year folder, a level folder, the data folder, or a table the
// student checks use) is skipped and named at the end; everything else is done.
TEST_F(MaintenanceTest, DamagedTablesAreSkippedAndListedAndTheRestIsDone) {
    threeStudentsTheMiddleDeleted();
    ASSERT_TRUE(dosyaac("sabitler", DataFolder).ok());
    kp::ws().closeAll();
    // Plain text instead of a table header makes each of these files impossible to open as a
    // table.
    const QByteArray junk("bu bir tablo değil");
    // Each file is met at a different point: aaa_bozuk among the year's tables, muhodeme2 already
    // in the student checks, sinav_z in a level folder and banka in the data folder.
    for (const char* f : {"2014/aaa_bozuk.dbf", "2014/muhodeme2.dbf", "2014/sin4/sinav_z.dbf", "varlodata/banka.dbf"}) {
        QFile bad(path(f));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write(junk);
    }

    MaintenanceForm form;
    form.startButton()->click();
    // There is one message for the whole run: the damaged files are collected and listed at its
    // end, and do not interrupt the work one by one.
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    const QString said = dialogs_.lastText();
    EXPECT_TRUE(said.startsWith(QStringLiteral("DOSYA BAKIMI TAMAMLANDI"))) << said.toStdString();
    for (const char* f : {"aaa_bozuk.dbf", "muhodeme2.dbf", "sinav_z.dbf", "banka.dbf"})
        EXPECT_TRUE(said.contains(QLatin1String(f))) << f << " " << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("Yedekten Geri Yükle")));
    const auto& steps = form.steps();
    for (const auto& s : steps) {
        // A skipped table counts as done too. Unlike a table in use, which stops the run, damage
        // is not expected to pass by trying again.
        EXPECT_TRUE(s.done) << s.path.toStdString();
        if (s.path.endsWith(u"aaa_bozuk.dbf") || s.path.endsWith(u"banka.dbf")) {
            EXPECT_EQ(s.result, QStringLiteral("Dosya bozuk, atlandı"));
        }
    }
    // the rest was done: the student table packed and repaired, its index state dropped
    EXPECT_EQ(open("2014/ogrenci.dbf")->reccount(), 2);
    // The numbers are repaired even though muhodeme2, which the same checks use, is damaged.
    EXPECT_EQ(column("2014/ogrenci.dbf", "no"), QStringList({"07", "12"}));
    EXPECT_FALSE(open("2014/ogrenci.dbf")->hasTagFile());
    // the damaged files are as they were
    for (const char* f : {"2014/aaa_bozuk.dbf", "varlodata/banka.dbf"}) {
        // The bytes must equal what was written, since a skipped file has to stay available as it
        // is.
        QFile bad(path(f));
        ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
        EXPECT_EQ(bad.readAll(), junk) << f;
    }
    form.reject();
}

TEST_F(MaintenanceTest, OldLayoutStudentTableIsRebuiltWithEveryRowAndMemo) {
    kp::Schema old = *catalogueSchema("ogrenci");
    // The next line cuts fields by position, so the end of the schema is checked first. If fields
    // are added to the catalogue later, this stops the test before the wrong ones are cut.
    ASSERT_EQ(old.back().name.toLower(), QStringLiteral("aytar"));
    old.resize(old.size() - 6);  // before ulke .. aytar were added
    {
        auto t = kp::Table::create(path("2014/ogrenci.dbf"), old);
        ASSERT_TRUE(t.ok()) << t.message().toStdString();
        kp::Table& o = *t.value();
        ASSERT_TRUE(o.append({{"adisoyadi", "AYŞE YILMAZ"}, {"no", "1"}, {"aciklama", "İlk not\nikinci satır"}}).ok());
        ASSERT_TRUE(o.append({{"adisoyadi", "SİLİNMİŞ"}}).ok());
        // append() leaves the table standing on the new row, so this marks SİLİNMİŞ as deleted.
        ASSERT_TRUE(o.deleteRecord().ok());
        // 3000 characters make a long memo, and ş lies outside ASCII, so both the length and the
        // encoding have to survive the copying.
        ASSERT_TRUE(o.append({{"adisoyadi", "MEHMET ÖZ"}, {"no", "2"}, {"aciklama", QString(3000, u'ş')}}).ok());
        ASSERT_TRUE(o.append({{"adisoyadi", "ZEYNEP İNCE"}, {"no", "3"}, {"dogtar", QDate(2000, 2, 29)}}).ok());
    }
    MaintenanceForm form;
    form.show();
    // Dialogs shown while the form was being built are forgotten, so that counts() sees the
    // rebuild alone.
    dialogs_.calls.clear();
    form.rebuildButton(1)->click();
    // The row count is shown twice, and both times it is 3: the deleted row is not carried over.
    EXPECT_EQ(counts(), QStringList({"3", "3"}));
    EXPECT_TRUE(dialogs_.texts("message").isEmpty()) << dialogs_.lastText().toStdString();
    EXPECT_FALSE(form.isVisible());  // the form closes after a rebuild

    auto t = open("2014/ogrenci.dbf");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->hasField("aytar"));
    EXPECT_EQ(t->reccount(), 3);  // exactly the old rows, no extra blank row
    QStringList names, memos;
    for (t->goTop(); !t->eof(); t->skip()) {
        names << t->s("adisoyadi");
        memos << t->memo("aciklama");
    }
    EXPECT_EQ(names, QStringList({"AYŞE YILMAZ", "MEHMET ÖZ", "ZEYNEP İNCE"}));
    EXPECT_EQ(memos, QStringList({"İlk not\nikinci satır", QString(3000, u'ş'), ""}));
    // The third row is now ZEYNEP İNCE, as the deleted row no longer takes a place. A leap day
    // checks that dates come through the copying whole.
    t->go(3);
    EXPECT_EQ(t->d("dogtar"), QDate(2000, 2, 29));
    // what another program reading the table sees: the same rows and memos
    QProcess py;
    py.start("/usr/bin/python3", {"-c",
                                  "import sys, dbf\n"
                                  "t = dbf.Table(sys.argv[1], codepage='cp1254')\n"
                                  "t.open(dbf.READ_ONLY)\n"
                                  "for r in t:\n"
                                  "    print(r.adisoyadi.strip(), len(r.aciklama or ''), r.aytar)\n",
                                  path("2014/ogrenci.dbf")});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QString seen = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
    // The first memo has 20 characters: 7 in the first line, the line break, and 12 in the second.
    // aytar is new in this layout and has no value in the old rows, so it reads as None.
    EXPECT_EQ(seen, QStringLiteral("AYŞE YILMAZ 20 None\nMEHMET ÖZ 3000 None\nZEYNEP İNCE 0 None")) << seen.toStdString();
    // the safety copy keeps the rows, named with date and time
    EXPECT_EQ(open("s_og_20131221_090500.dbf")->count(), 3);
    // tags built by the catalogue for the new table
    ASSERT_TRUE(dosyaac("ogrenci", YearFolder).ok());
    // setOrder() succeeds if the tag exists, which shows that the index was built for the new
    // table.
    EXPECT_TRUE(kp::ws()["ogrenci"].setOrder("adsoyadx"));
}

// A row that does not fit the new layout (a name longer than its field there) leaves the old table
// as it was, and is reported: the new table is built beside it and never replaces it half-made.
TEST_F(MaintenanceTest, ARebuildThatWouldCutANameLeavesTheTableAndSaysSo) {
    kp::Schema old = *catalogueSchema("ogrenci");
    old.resize(old.size() - 6);
    // The loop notes the width the field has in the current layout and then widens it to 40 in the
    // old one. The name used below has 36 characters, so it fits the old table and not the new
    // one.
    int width = 0;
    for (auto& f : old)
        if (f.name.toLower() == u"adisoyadi") {
            width = f.width;
            f.width = 40;
        }
    // A width still at 0 would mean the field was not found, and the test would then prove
    // nothing.
    ASSERT_GT(width, 0);
    const QString longName = QStringLiteral("ABDURRAHMAN ŞEREFETTİN KARAOSMANOĞLU");
    ASSERT_GT(longName.size(), width);
    {
        auto t = kp::Table::create(path("2014/ogrenci.dbf"), old);
        ASSERT_TRUE(t.ok()) << t.message().toStdString();
        ASSERT_TRUE(t.value()->append({{"adisoyadi", "AYŞE YILMAZ"}, {"aciklama", "not"}}).ok());
        ASSERT_TRUE(t.value()->append({{"adisoyadi", longName}}).ok());
    }
    // The whole file is compared, not just the rows, so a change in the header would show as well.
    // A file that cannot be opened reads as empty.
    auto bytes = [this](const char* f) {
        QFile file(path(f));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The memo texts are in the .fpt file. Both files belong together and must stay unchanged
    // together.
    const QByteArray dbf = bytes("2014/ogrenci.dbf"), fpt = bytes("2014/ogrenci.fpt");

    MaintenanceForm form;
    form.show();
    dialogs_.calls.clear();
    form.rebuildButton(1)->click();
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    const QString said = dialogs_.lastText();
    EXPECT_TRUE(said.contains(longName)) << said.toStdString();
    // The message gives the row number and the name, so the user can find the entry to shorten.
    EXPECT_TRUE(said.contains(QStringLiteral("2. kayıt"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("sığmıyor"))) << said.toStdString();
    // The form stays open after a refused rebuild, whereas it closes after a successful one.
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(bytes("2014/ogrenci.dbf"), dbf);
    EXPECT_EQ(bytes("2014/ogrenci.fpt"), fpt);
    // The half-built table must not be left in the year folder.
    EXPECT_EQ(QDir(path("2014")).entryList({"*yapim*"}, QDir::Files), QStringList());
    form.reject();
}

// The table already has the current layout, so nothing is copied: no row counts appear, no safety
// copy is made and the form stays open. The deleted row is still removed.
TEST_F(MaintenanceTest, RebuildOfACurrentTableOnlyPacks) {
    students({{{"adisoyadi", "A"}}, {{"adisoyadi", "B"}}, {{"adisoyadi", "C"}}});
    {
        auto o = kp::Table::open(path("2014/ogrenci.dbf"), kp::OpenMode::Exclusive);
        o.value()->go(2);
        ASSERT_TRUE(o.value()->deleteRecord().ok());
    }
    MaintenanceForm form;
    form.show();
    dialogs_.calls.clear();
    form.rebuildButton(1)->click();
    EXPECT_TRUE(counts().isEmpty());
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(open("2014/ogrenci.dbf")->reccount(), 2);
    EXPECT_EQ(column("2014/ogrenci.dbf", "adisoyadi"), QStringList({"A", "C"}));
    EXPECT_TRUE(QDir(folder()).entryList({"s_og*", "s_s*"}).isEmpty());
    form.reject();
}

TEST_F(MaintenanceTest, TrimmingOldSessionsAsksFirstAndKeepsEveryCopy) {
    ASSERT_TRUE(dosyaac("birebir", YearFolder).ok());
    const QDate today(2013, 12, 21);
    // The limit is 300 days. The row of 301 days goes, and the one of exactly 300 days stays
    // together with the one of 10 days.
    for (int days : {301, 300, 10})
        ASSERT_TRUE(kp::ws()["birebir"].append({{"ogrenci", "AYŞE YILMAZ"}, {"derstar", today.addDays(-days)}}).ok());
    kp::ws().closeAll();

    MaintenanceForm form;
    // The question names the limit date, here today less 300 days. After No, neither the table nor
    // the folder has changed: three rows are left and no copy was made.
    dialogs_.answers = {kp::Answer::No};
    form.trimButton()->click();
    ASSERT_EQ(dialogs_.texts("message").size(), 1);
    EXPECT_TRUE(dialogs_.texts("message")[0].contains(kp::dmy(today.addDays(-300))));
    EXPECT_EQ(open("2014/birebir.dbf")->reccount(), 3);
    EXPECT_TRUE(QDir(folder()).entryList({"b_og*"}).isEmpty());

    dialogs_.answers = {kp::Answer::Yes};
    form.trimButton()->click();
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("tamalandı"));
    EXPECT_EQ(open("2014/birebir.dbf")->reccount(), 2);
    // The copy is made before the trimming, so it holds all three rows while the table is down to
    // two.
    EXPECT_EQ(open("b_og_20131221_090500.dbf")->count(), 3);

    // a later copy within the same minute does not replace the earlier one
    setNow(today, QTime(9, 6));
    dialogs_.answers = {kp::Answer::Yes};
    form.trimButton()->click();
    // The second copy holds the two rows left by the first trimming. The changed time gives it its
    // own name, and the earlier copy still has its three rows.
    EXPECT_EQ(open("b_og_20131221_090600.dbf")->count(), 2);
    EXPECT_EQ(open("b_og_20131221_090500.dbf")->count(), 3);
    form.reject();
}

TEST_F(MaintenanceTest, TopicCodesAndSessionSubjects) {
    ASSERT_TRUE(dosyaac("konular", DataFolder).ok());
    kp::Table& k = kp::ws()["konular"];
    // "45" is short and must be filled up with zeros to six digits, giving "000045". The next row
    // already has six and must stay as it is.
    ASSERT_TRUE(k.append({{"derskod", "01"}, {"konukod", "45"}}).ok());
    ASSERT_TRUE(k.append({{"derskod", "01"}, {"konukod", "000123"}}).ok());
    ASSERT_TRUE(dosyaac("ogretmen", YearFolder).ok());
    // The subject given to a session comes from the brans field of the teacher with the same name.
    ASSERT_TRUE(kp::ws()["ogretmen"].append({{"adisoyadi", "ALİ HOCA"}, {"brans", "MATEMATİK"}}).ok());
    ASSERT_TRUE(dosyaac("birebir", YearFolder).ok());
    kp::Table& b = kp::ws()["birebir"];
    // The four sessions cover the cases. This one has no subject and a known teacher, so it gets
    // MATEMATİK. KAPALI is a closed hour and stays blank, FİZİK is already set and is kept, and
    // VELİ HOCA is not in the teacher table, so his session stays blank.
    ASSERT_TRUE(b.append({{"ogretmen", "ALİ HOCA"}, {"ogrenci", "AYŞE"}}).ok());
    ASSERT_TRUE(b.append({{"ogretmen", "ALİ HOCA"}, {"ogrenci", "KAPALI"}}).ok());
    ASSERT_TRUE(b.append({{"ogretmen", "ALİ HOCA"}, {"ogrenci", "MEHMET"}, {"ders", "FİZİK"}}).ok());
    ASSERT_TRUE(b.append({{"ogretmen", "VELİ HOCA"}, {"ogrenci", "ZEYNEP"}}).ok());
    kp::ws().closeAll();

    MaintenanceForm form;
    EXPECT_EQ(form.topicButton()->text(), QStringLiteral("\"Konular\" dosya bakımı "));
    EXPECT_EQ(form.webButton()->text(), makerWebAddress());
    form.topicButton()->click();
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("tamalandı"));
    const QStringList codes = column("varlodata/konular.dbf", "konukod");
    EXPECT_TRUE(codes.contains("000045"));
    EXPECT_TRUE(codes.contains("000123"));
    // The length is checked for all codes in the table, not just for the two added here.
    for (const QString& c : codes) EXPECT_EQ(c.size(), 6) << c.toStdString();

    dialogs_.calls.clear();
    form.assignButton()->click();
    // Assigning the subjects ends without a message, unlike the topic button, which reports that
    // it has finished.
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());
    EXPECT_EQ(column("2014/birebir.dbf", "ders"), QStringList({"MATEMATİK", "", "FİZİK", ""}));
    form.reject();
}

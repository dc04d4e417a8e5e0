// The student import: the column map, reading a sheet into the preview, the import with its
// repairs and classes, and deleting every student and class.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include "core/activitylog.h"
#include "core/menuforms.h"
#include "platform/query.h"
#include "students/excelimport.h"
#include "students/excelimportform.h"
#include "students_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Answer;
using kp::Value;

namespace {

// Shared base of the import tests. A test first fills the column map with `assign` or
// `standardMap`, then writes a workbook, reads it into the preview table `aktarim` with
// `readImportSheet` and moves it into the register with `importPreview`. The steps pass data
// through open tables, so the map must be ready before the sheet is read.
class ExcelImportTest : public kt::StudentsTest {
protected:
    // The base class prepares the tables before `openImport` uses them. A fatal failure here makes
    // gtest skip the test body, so the tests can rely on an open map and catalogue.
    void SetUp() override {
        StudentsTest::SetUp();
        // The value 3 lets the delete go as far as its questions;
        // `DeleteAllNeedsTheRightTwoAnswersAndLogs` lowers entry 0 to 2 and is refused.
        ctx().hyetki.fill(3);
        ASSERT_TRUE(openImport().ok());
    }
    // One row for a sheet column, in letter order, so that record 1 is A, 4 is D and 5 is E.
    kp::Table& map() { return table("excelw"); }
    // The catalogue of student fields that a column can be given; `isaret` holds "*" on a field
    // that is taken.
    kp::Table& fields() { return table("alanlar"); }
    // Assigns map row `letter` the catalogue row offering `field`.
    void assign(const QString& letter, const QString& field) {
        kp::Table& m = map();
        // `assignColumn` gets no arguments and works on the current rows of both tables, so both
        // cursors are placed first. Pass a letter from A to AZ.
        for (m.goTop(); !m.eof() && kp::trim(m.c("harf")) != letter; m.skip()) {}
        kp::Table& f = fields();
        // The catalogue name is lowered before the comparison, so `field` has to be given in lower
        // case.
        for (f.goTop(); !f.eof() && kp::trim(f.c("alanadi")).toLower() != field; f.skip()) {}
        // A misspelt field would leave the cursor past the end. The assertion leaves this helper,
        // not the calling test.
        ASSERT_FALSE(f.eof()) << field.toStdString();
        ASSERT_TRUE(assignColumn());
    }
    // Matches the four cells that `twelveRows` writes in a row: number, first name, surname,
    // class.
    void standardMap() {
        assign("A", "no");
        assign("B", "ograd");
        assign("C", "ogrsoy");
        assign("D", "sinif");
    }
    // Writes a workbook with openpyxl; `body` fills the sheet `ws`.
    QString sheet(const QString& name, const QString& body) {
        const QString file = path(name);
        // The body is pasted between two fixed pieces of Python, so its lines start at the left
        // margin and use `ws`. The file path arrives as `sys.argv[1]`.
        kt::runPython(QStringLiteral("wb = openpyxl.Workbook()\nws = wb.active\n") + body +
                          QStringLiteral("\nwb.save(sys.argv[1])\n"),
                      {file}, QStringLiteral("openpyxl"));
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void.
        EXPECT_TRUE(QFile::exists(file));
        return file;
    }
    // Numbers 100 to 111, names from AD0 SOYAD0 to AD11 SOYAD11, one class for the whole sheet.
    // The cells are text, numbers included. A second call writes the same file name again.
    QString twelveRows() {
        return sheet("liste.xlsx", QStringLiteral(
            "for i in range(12):\n"
            "    ws.append([str(100 + i), 'AD%d' % i, 'SOYAD%d' % i, '10-B'])\n"));
    }
    // Without a condition the rows are simply counted; `classes` passes one that compares the
    // class name.
    int live(const char* alias, const std::function<bool(const kp::Table&)>& p = {}) {
        return kp::query::count(table(QString::fromLatin1(alias)), p);
    }
    int classes(const char* name) {
        return live("sinif", [&](const kp::Table& r) { return kp::trim(r.c("sinifadi")) == QString::fromLatin1(name); });
    }
};

}  // namespace

TEST_F(ExcelImportTest, FirstOpeningMakesTheLettersAndAssignmentRules) {
    kp::Table& m = map();
    // A to Z and AA to AZ: 26 + 26 = 52 columns.
    ASSERT_EQ(m.count(), 52);
    m.goTop();
    EXPECT_EQ(kp::trim(m.c("harf")), "A");
    // Record numbers start at 1, so record 26 is Z and the last record is AZ.
    m.go(26);
    EXPECT_EQ(kp::trim(m.c("harf")), "Z");
    m.goBottom();
    EXPECT_EQ(kp::trim(m.c("harf")), "AZ");
    EXPECT_EQ(kp::query::count(fields(), [](const kp::Table& r) { return r.c("isaret") == "*"; }), 0);
    fields().go(kFullNameRow);
    EXPECT_EQ(kp::trim(fields().c("alanadi")), "adisoyadi");
    EXPECT_EQ(kp::trim(fields().c("alanbaslik")), QStringLiteral("Adı Soyadı"));

    standardMap();
    // The field of A again, on column E: refused; another field on A: refused.
    m.go(5);
    for (fields().goTop(); kp::trim(fields().c("alanadi")).toLower() != "no"; fields().skip()) {}
    // Column E is free, but `no` already belongs to A: a field can feed one column.
    EXPECT_FALSE(assignColumn());
    m.go(1);
    for (fields().goTop(); kp::trim(fields().c("alanadi")) != "cins"; fields().skip()) {}
    // The other direction: `cins` is free, but A already holds a field, which is not overwritten.
    EXPECT_FALSE(assignColumn());
    // Clearing frees the catalogue row; reopening marks what the stored map points to.
    m.go(4);
    EXPECT_TRUE(clearColumn());
    // The first call emptied column D, so a second one has nothing to clear and reports false.
    EXPECT_FALSE(clearColumn());
    // Opening again must keep the stored map: still 52 rows, not another set, and 4 assigned
    // fields less the cleared one leave 3 marks.
    ASSERT_TRUE(openImport().ok());
    EXPECT_EQ(map().count(), 52);
    EXPECT_EQ(kp::query::count(fields(), [](const kp::Table& r) { return r.c("isaret") == "*"; }), 3);
}

TEST_F(ExcelImportTest, TwelveRowsBecomeStudentsAndTheirClassOnce) {
    // 9-A is there before the import, which lets the end of the test show that existing classes
    // are not doubled.
    EXPECT_EQ(classes("9-A"), 1);
    standardMap();
    auto read = readImportSheet(twelveRows());
    ASSERT_TRUE(read.ok()) << read.status().message().toStdString();
    // `any()` is false when the reading left nothing out.
    EXPECT_FALSE(read.value().any());
    EXPECT_EQ(table("aktarim").count(), 12);
    // One field more than the 52 column letters.
    EXPECT_EQ(table("aktarim").fieldCount(), 53);
    auto done = importPreview();
    ASSERT_TRUE(done.ok());
    EXPECT_EQ(done.value(), 12);
    // The count is right-aligned in five places, hence the three spaces before 12.
    EXPECT_EQ(importMessage(12), QStringLiteral("   12 kayıt aktarıldı, Şimdi dosya bakımı yapınız."));
    kp::Table& o = table();
    ASSERT_TRUE(kp::query::count(o) == 12);
    o.setOrder("adsoyadx");
    // The full name is put together from columns B and C with a space between them.
    ASSERT_TRUE(o.seek("AD0 SOYAD0"));
    EXPECT_EQ(kp::trim(o.c("no")), "100");
    EXPECT_EQ(kp::trim(o.c("sinif")), "10-B");
    // No column supplies the level or the school: 10 comes from the front of "10-B", and the
    // school code is filled in by the import.
    EXPECT_EQ(o.n("seviye"), 10);
    EXPECT_EQ(kp::trim(o.c("okul")), "001");
    EXPECT_TRUE(kp::trim(o.c("id16")).isEmpty());
    EXPECT_EQ(classes("10-B"), 1);
    kp::Table& s = table("sinif");
    for (s.goTop(); kp::trim(s.c("sinifadi")) != "10-B"; s.skip()) {}
    EXPECT_EQ(s.n("seviye"), 10);
    EXPECT_EQ(kp::trim(s.c("d_kod")), "001");
    // A second run: the students come again, the class does not.
    ASSERT_TRUE(readImportSheet(twelveRows()).ok());
    ASSERT_TRUE(importPreview().ok());
    EXPECT_EQ(classes("10-B"), 1);
    EXPECT_EQ(classes("9-A"), 1);
    // Students are not matched against those already stored, so 12 + 12 = 24, while the class is
    // looked up by name before it is added.
    EXPECT_EQ(kp::query::count(o), 24);
}

TEST_F(ExcelImportTest, NamelessRowsAreNotCountedAndExistingRowsRepaired) {
    // A student from before the import with no school and level 0; the import is expected to
    // repair him as well, taking 9 from "9-A".
    addStudent("ESKİ ÖĞRENCİ", {{"sinif", Value("9-A")}, {"okul", Value("")}, {"seviye", Value(0)}});
    standardMap();
    const QString file = sheet("isimsiz.xlsx", QStringLiteral(
        "ws.append(['1', 'ALİ', 'CAN', '9-C'])\n"
        "ws.append(['2', '', '', '9-C'])\n"
        "ws.append(['3', 'VELİ', 'SU', 'HAZIRLIK'])\n"));
    ASSERT_TRUE(readImportSheet(file).ok());
    auto done = importPreview();
    ASSERT_TRUE(done.ok());
    // Row 2 has a number and a class but neither name nor surname, so two of the three rows count.
    EXPECT_EQ(done.value(), 2);
    kp::Table& o = table();
    o.setOrder("adsoyadx");
    ASSERT_TRUE(o.seek(QStringLiteral("ESKİ ÖĞRENCİ")));
    EXPECT_EQ(kp::trim(o.c("okul")), "001");
    EXPECT_EQ(o.n("seviye"), 9);
    ASSERT_TRUE(o.seek("VELİ SU"));
    // "HAZIRLIK" has no number in front to take a level from, so the level stays 0, yet the class
    // itself is still created.
    EXPECT_EQ(o.n("seviye"), 0);
    EXPECT_EQ(classes("9-C"), 1);
    EXPECT_EQ(classes("HAZIRLIK"), 1);
}

TEST_F(ExcelImportTest, UntidySheetsImportWhatIsValid) {
    assign("A", "no");
    assign("B", "ograd");
    assign("C", "ogrsoy");
    assign("D", "seviye");
    assign("E", "kayittar");
    // The sheet ends with six rows: 1 is good, 2 and 4 are empty, 3 has words for level and date,
    // 5 has the merged name, and the last append lands on 6, after the highest row in use.
    const QString file = sheet("daginik.xlsx", QStringLiteral(
        "import datetime\n"
        "ws.append(['1', 'ALİ', 'CAN', 9, datetime.date(2014, 9, 15)])\n"
        "ws.append([])\n"
        "ws.append(['2', 'AYŞE', 'GÜL', 'dokuz', 'dün'])\n"
        "ws.merge_cells('B5:C5')\n"
        "ws['A5'] = '3'\n"
        "ws['B5'] = 'BİRLEŞİK'\n"
        "ws.cell(row=1, column=60, value='fazla')\n"
        "ws.append(['4', 'SON', 'SATIR', '10'])\n"));
    auto read = readImportSheet(file);
    ASSERT_TRUE(read.ok()) << read.status().message().toStdString();
    EXPECT_EQ(read.value().emptyRows, 2);
    // Column 60 lies past AZ, the 52nd. The blank columns 53 to 59 are not counted.
    EXPECT_EQ(read.value().extraColumns, 1);
    EXPECT_EQ(read.value().badCells, 2);
    // The row whose level and date are words is left out whole, not stored with 0 and no date.
    EXPECT_EQ(skipsText(read.value()),
              QStringLiteral("Atlananlar: 2 boş satır, AZ sütunundan sonraki 1 sütun, sayı ya da tarih olmayan 2 hücre, "
                             "alınmayan 1 satır.\n3. satır, D sütunu \"dokuz\" sayı değil, E sütunu \"dün\" tarih değil"));
    auto done = importPreview();
    ASSERT_TRUE(done.ok());
    // Rows 1, 5 and 6 remain of the six.
    EXPECT_EQ(done.value(), 3);
    kp::Table& o = table();
    o.setOrder("adsoyadx");
    ASSERT_TRUE(o.seek("ALİ CAN"));
    EXPECT_EQ(o.d("kayittar"), QDate(2014, 9, 15));
    EXPECT_FALSE(o.seek(QStringLiteral("AYŞE GÜL")));
    // The merged row has no surname; one name is enough for a student.
    ASSERT_TRUE(o.seek(QStringLiteral("BİRLEŞİK")));
    ASSERT_TRUE(o.seek("SON SATIR"));
    // The level was typed as the text '10' and is still read as a number.
    EXPECT_EQ(o.n("seviye"), 10);
}

// A caption row is a header; a number longer than the student number's ten characters and a class
// name longer than its twelve leave their rows out, listed; the other rows are imported as typed.
TEST_F(ExcelImportTest, HeaderRowAndCellsThatDoNotFitAreListedNotCut) {
    standardMap();
    // `standardMap` leaves the map on row D; the loop that gathers the captions starts from the
    // current row.
    map().goTop();
    // The number has 14 digits against a limit of 10, and "9-A SAYISAL ÖZEL" has 16 characters
    // against 12.
    const QString file = sheet("basliklı.xlsx", QStringLiteral(
        "ws.append(['NO', 'ADI', 'SOYADI', 'SINIF'])\n"
        "ws.append(['101', 'ALİ', 'CAN', '9-A'])\n"
        "ws.append([12345678901234, 'UZUN', 'NUMARA', '9-A'])\n"
        "ws.append(['103', 'UZUN', 'SINIF', '9-A SAYISAL ÖZEL'])\n"
        "ws.append(['104', 'AYŞE', 'GÜL', '10-B'])\n"));
    // The captions the map shows for no, ograd, ogrsoy and sinif.
    QStringList captions;
    for (kp::Table& m = map(); !m.eof() && captions.size() < 4; m.skip()) captions << kp::trim(m.c("alanbaslik"));
    auto read = readImportSheet(file);
    ASSERT_TRUE(read.ok()) << read.status().message().toStdString();
    EXPECT_TRUE(read.value().header) << captions.join("|").toStdString();
    ASSERT_EQ(read.value().skippedRows.size(), 2) << skipsText(read.value()).toStdString();
    // Row numbers are those of the sheet, with the caption row counted as 1. The long number is
    // shown digit by digit, not in exponent form.
    EXPECT_TRUE(read.value().skippedRows[0].startsWith(QStringLiteral("3. satır, A sütunu \"12345678901234\"")))
        << read.value().skippedRows[0].toStdString();
    EXPECT_TRUE(read.value().skippedRows[1].startsWith(QStringLiteral("4. satır, D sütunu")));
    auto done = importPreview();
    ASSERT_TRUE(done.ok());
    // Five rows less the caption row and the two that do not fit.
    EXPECT_EQ(done.value(), 2);
    kp::Table& o = table();
    o.setOrder("adsoyadx");
    EXPECT_TRUE(o.seek("ALİ CAN"));
    EXPECT_TRUE(o.seek(QStringLiteral("AYŞE GÜL")));
    EXPECT_FALSE(o.seek("UZUN"));
    EXPECT_FALSE(o.seek("NO"));
}

TEST_F(ExcelImportTest, AFileThatIsNoSheetImportsNothing) {
    standardMap();
    // A good sheet is read first, so there is a preview that the failed reading could damage.
    ASSERT_TRUE(readImportSheet(twelveRows()).ok());
    QFile f(path("notlar.xls"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text under an .xls name: the extension alone does not make it a sheet.
    f.write("Bu bir metin dosyasidir\n");
    f.close();
    auto read = readImportSheet(path("notlar.xls"));
    ASSERT_FALSE(read.ok());
    EXPECT_TRUE(read.status().message().contains("notlar.xls"));
    EXPECT_EQ(table("aktarim").count(), 12);  // the preview read before stays
}

TEST_F(ExcelImportTest, DeleteAllNeedsTheRightTwoAnswersAndLogs) {
    addStudent("ALİ VELİ", {{"sinif", Value("9-A")}});
    addStudent("CAN SU", {{"sinif", Value("9-A")}});
    // Below the needed right nothing is deleted. No answers are queued for this call.
    ctx().hyetki[0] = 2;
    EXPECT_FALSE(deleteAllStudents());
    EXPECT_EQ(live("ogrenci"), 2);
    ctx().hyetki[0] = 3;
    // The first OK is not enough; Cancel at the second question keeps both students.
    dialogs_.answers << Answer::Ok << Answer::Cancel;
    EXPECT_FALSE(deleteAllStudents());
    EXPECT_EQ(live("ogrenci"), 2);
    EXPECT_EQ(dialogs_.texts("message").last(),
              QStringLiteral("2 öğrenci ve 4 sınıf kaydı silinecek. Bu işlem geri alınamaz, onaylıyor musunuz?"));
    dialogs_.answers << Answer::Ok << Answer::Ok;
    EXPECT_TRUE(deleteAllStudents());
    EXPECT_EQ(live("ogrenci"), 0);
    EXPECT_EQ(live("sinif"), 0);
    EXPECT_EQ(live("ogrenci_iptal"), 1);  // other tables untouched (their blank row)
    ASSERT_TRUE(dosyaac(todayLogName(), LogFolder).ok());
    kp::Table& l = kp::ws()[todayLogName()];
    l.goTop();
    EXPECT_EQ(kp::trim(l.c("islem")), QStringLiteral("Tüm Öğrenci Silme"));
    // The log entry carries the number of students removed, 2.
    EXPECT_EQ(kp::trim(l.c("deger1")), "2");
    // After the delete an import creates each class once.
    standardMap();
    ASSERT_TRUE(readImportSheet(twelveRows()).ok());
    ASSERT_TRUE(importPreview().ok());
    EXPECT_EQ(classes("10-B"), 1);
}

TEST_F(ExcelImportTest, FormReadsImportsAndOpensMaintenance) {
    standardMap();
    int maintenance = 0;
    registerForm(QStringLiteral("bakim2"), [&](QWidget*) { ++maintenance; });
    ExcelImportForm form;
    ASSERT_TRUE(form.opened());
    form.resize(1000, 700);
    // The queued path answers the file choice that the "oku" button asks for, so it must be there
    // before the click.
    dialogs_.files << twelveRows();
    QTest::mouseClick(form.findChild<QPushButton*>("oku"), Qt::LeftButton);
    kt::saveScreenshot(form.grab(), "kurum_excel2");
    QTest::mouseClick(form.findChild<QPushButton*>("aktar"), Qt::LeftButton);
    EXPECT_EQ(dialogs_.texts("message").last(), QStringLiteral("   12 kayıt aktarıldı, Şimdi dosya bakımı yapınız."));
    // A finished import opens maintenance once and closes the form as accepted.
    EXPECT_EQ(maintenance, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    unregisterForm(QStringLiteral("bakim2"));
}

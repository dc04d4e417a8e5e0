// The YGS results import: workbooks written by openpyxl and an Excel 5.0/95 file read into the
// list, values that do not fit refused with nothing added, the transfer into the results table,
// and the window beside the results grid.
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "core/menuforms.h"
#include "exams/reading/examforms.h"
#include "exams/reports/lists_fixture.h"
#include "exams/reports/ygsimport.h"
#include "exams/reports/ygsimportform.h"
#include "platform/text.h"

namespace {

using kc::ctx;
using kp::Value;
namespace yi = kc::ygsimport;

class YgsImportTest : public kt::ResultReportsTest {
protected:
    // A workbook of `rows` (Python literals) written by openpyxl.
    QString workbook(const QString& name, const QString& rows) {
        const QString file = path(name);
        python("import openpyxl\n"
               "wb = openpyxl.Workbook()\n"
               "ws = wb.active\n"
               "for r in " + rows + ": ws.append(r)\n"
               "wb.save(sys.argv[1])\n",
               {file});
        return file;
    }
    QStringList python(const QString& script, const QStringList& args) { return kt::runPython(script, args, "openpyxl"); }
    kp::Table& ygs() {
        return exam(3, "YGS-2014", {{{"isim", Value("ESKİ SATIR")}, {"ogno", Value("77")}, {"testd10", Value(5)}}});
    }
    static QString rowText(kp::Table& t) {
        QStringList out;
        for (const yi::Column& c : yi::columns()) out << kp::trim(t.c(QString::fromUtf8(c.field)));
        return out.join('|');
    }
};

TEST_F(YgsImportTest, SheetRowsFillTheFifteenColumnsAndReachTheResults) {
    kp::Table& results = ygs();
    const QString a = workbook("ygs1.xlsx", "[['Adı Soyadı', 'TD'], ['AYŞE KARA', 30, 5, 25, 10, 15, 3, 20, 8, "
                                            "312.456, 300.1, 290, 280, 270, 260], "
                                            "['ÇOK UZUN BİR ADI OLAN ÖĞRENCİ SOYADI', 1, 2]]");
    const QString b = workbook("ygs2.xlsx", "[['CAN ÖZ', 40, 0, 40, 0, 40, 0, 40, 0, 500, 500, 500, 500, 500, 500]]");
    kp::TablePtr list = yi::newList();
    auto n = yi::readWorkbook(*list, a);
    ASSERT_TRUE(n.ok()) << n.message().toStdString();
    EXPECT_EQ(n.value(), 3);  // the heading row is read like the others
    ASSERT_TRUE(yi::readWorkbook(*list, b).ok());
    ASSERT_EQ(list->reccount(), 4);
    ASSERT_TRUE(yi::transfer(results, *list).ok());
    ASSERT_EQ(results.reccount(), 5);
    ASSERT_TRUE(results.go(3));
    EXPECT_EQ(rowText(results), QString::fromUtf8("AYŞE KARA|30|5|25|10|15|3|20|8|312.456|300.100|290.000|280.000|270.000|260.000"));
    EXPECT_EQ(kp::trim(results.c("ogno")), QString());  // everything else stays empty
    EXPECT_DOUBLE_EQ(results.n("testnet1"), 0);
    ASSERT_TRUE(results.go(4));
    EXPECT_EQ(results.s("isim"), QString::fromUtf8("ÇOK UZUN BİR ADI OLAN ÖĞR"));  // cut to 25
    ASSERT_TRUE(results.go(1));
    EXPECT_EQ(results.s("isim"), QString::fromUtf8("ESKİ SATIR"));  // never matched or changed
    EXPECT_DOUBLE_EQ(results.n("testd10"), 5);
}

TEST_F(YgsImportTest, ValuesThatDoNotFitAddNothingOfTheirFile) {
    kp::TablePtr list = yi::newList();
    ASSERT_TRUE(yi::readWorkbook(*list, workbook("iyi.xlsx", "[['ALİ', 1, 2]]")).ok());
    for (const char* rows : {"[['VELİ', 100]]", "[['VELİ', 1, 1, 1, 1, 1, 1, 1, 1, 1000.5]]"}) {
        auto n = yi::readWorkbook(*list, workbook("kotu.xlsx", rows));
        EXPECT_FALSE(n.ok()) << rows;
        EXPECT_FALSE(n.message().isEmpty());
        EXPECT_EQ(list->count(), 1) << rows;
    }
    // A file that is no workbook says so.
    QFile junk(path("bozuk.xls"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("bu bir tablo değil");
    junk.close();
    auto bad = yi::readWorkbook(*list, path("bozuk.xls"));
    EXPECT_FALSE(bad.ok());
    EXPECT_TRUE(bad.message().contains("bozuk.xls")) << bad.message().toStdString();
}

TEST_F(YgsImportTest, ReadsExcel95Workbooks) {
    kp::TablePtr list = yi::newList();
    // A sheet of five columns: the name, then counts; text and formulas read as their values.
    auto n = yi::readWorkbook(*list, kt::sourcePath("tests/platform/sheet/data/formuller_95.xls"));
    ASSERT_TRUE(n.ok()) << n.message().toStdString();
    EXPECT_EQ(n.value(), 1);
    list->goTop();
    EXPECT_EQ(list->s("isim"), "1");
    EXPECT_DOUBLE_EQ(list->n("testy10"), 4);  // =A1+B1 gives 3.5
    // A sheet whose amounts do not fit the counts adds nothing and names the row.
    auto bad = yi::readWorkbook(*list, kt::sourcePath("tests/platform/sheet/data/ogrenciler_95.xls"));
    ASSERT_FALSE(bad.ok());
    EXPECT_TRUE(bad.message().contains(QString::fromUtf8("Satır 2"))) << bad.message().toStdString();
    EXPECT_EQ(list->count(), 1);
}

TEST_F(YgsImportTest, WindowReadsBesideTheGridAndTransfersOrDiscards) {
    kp::Table& results = ygs();
    ASSERT_TRUE(kc::formReady(kc::examforms::kExcelYgs));
    const QString a = workbook("ygs.xlsx", "[['AYŞE KARA', 30, 5, 25, 10, 15, 3, 20, 8, 312.456, 300, 290, 280, 270, 260]]");
    {
        // Closed with the close icon after reading: nothing reaches the results.
        kc::YgsImportForm f;
        dialogs_.files << a;
        QTest::mouseClick(f.findChild<QPushButton*>("al"), Qt::LeftButton);
        EXPECT_EQ(f.grid()->model()->rowCount(), 1);
        f.reject();
    }
    EXPECT_EQ(results.reccount(), 1);
    kc::YgsImportForm f;
    EXPECT_TRUE(f.findChild<QLabel*>("adim1")->text().startsWith(QString::fromUtf8("1) Excel dosyanızı,   (A) Adısoyadı,   (B) Tür-D,")));
    QTest::mouseClick(f.findChild<QPushButton*>("al"), Qt::LeftButton);  // cancelled: nothing read
    EXPECT_EQ(f.grid()->model()->rowCount(), 0);
    dialogs_.files << a << a;
    QTest::mouseClick(f.findChild<QPushButton*>("al"), Qt::LeftButton);
    QTest::mouseClick(f.findChild<QPushButton*>("al"), Qt::LeftButton);
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);  // two files add up
    shot(f, "excelygs");
    QTest::mouseClick(f.findChild<QPushButton*>("aktar"), Qt::LeftButton);
    EXPECT_EQ(results.reccount(), 3);
    EXPECT_FALSE(f.isVisible());
}

}  // namespace

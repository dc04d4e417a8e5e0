// The analysis screens over hand-over cursors: what they show, what they hand to their layouts,
// and every layout rendered (PDF pages to PNG kept by kt::keptFilePath for a look).
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reading/gridhandover.h"
#include "exams/reports/analysisforms.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;
using kp::Value;

// Base fixture for the three other fixtures below as well. It puts the program's global context,
// workspace tables and variables into a known state, then offers helpers that drive a form by
// object name. The forms take no arguments, so whatever a test wants them to read must be in those
// globals before the form is constructed or its button pressed.
class AnalysisFormTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no form is opened when
        // the layouts could not be installed.
        ASSERT_TRUE(kc::installLayouts());
        kc::registerAnalysisForms();
        ctx().hyetki.fill(3);
        kc::Context& c = ctx();
        c.ak_kurum = QString::fromUtf8("GÜNEŞ DERSHANESİ");
        c.sinsinbaslik = QString::fromUtf8("TARAMA SINAVLARI   Lise 1. Sınıflar");
        c.aktifsinav = QString::fromUtf8("EKİM DENEME");
        c.aktiftar = QDate(2014, 10, 18);
        c.aktifacik = QString::fromUtf8("1. dönem");
        // The captured print outputs are a global list. Without clearing it, a print from an
        // earlier test would upset the checks on how many outputs there are and which comes last.
        kp::report::testOutputs().clear();
    }
    void TearDown() override {
        // The form names are taken out before the base fixture is torn down, so the next SetUp
        // registers them afresh.
        for (const char* f : {"analizoz", "analizs", "analiz2"}) kc::unregisterForm(f);
        ExamFolderTest::TearDown();
    }
    // An exam of two tests (TÜRKÇE 4 questions, MATEMATİK 3) with the question map under
    // ctx().sele2 and the sheets in sinav1.
    void exam(const std::vector<std::vector<QString>>& sheets) {
        // Each sheet is six strings in the order name, school, class, booklet, marks of test 1,
        // marks of test 2. Shorter inner vectors would be indexed past their end. The ASSERTs
        // below return from this helper alone, not from the test that called it.
        kc::Context& c = ctx();
        c.maxtest = 2;
        c.r_ssdbf(1, 6) = 4;
        c.r_ssdbf(2, 6) = 3;
        c.r_dersler(1, 6) = QString::fromUtf8("TÜRKÇE");
        c.r_dersler(2, 6) = QString::fromUtf8("MATEMATİK");
        // The keys of both tests stand end to end, so the question counts 4 and 3 cut them.
        // "ABCDEAY" gives ABCD for TÜRKÇE and EAY for MATEMATİK, whose third question is the
        // cancelled one (Y).
        c.tumcevapa = "ABCDEAY";
        c.tumcevapb = "DCBAAE-";
        auto map = kp::Table::cursor({{"testno", 'N', 2}, {"dersno", 'N', 1}, {"a_kit", 'N', 3}, {"b_kit", 'N', 3},
                                      {"konu_ana", 'C', 180}, {"ders_ad", 'C', 12}, {"a_cev", 'C', 1}, {"b_cev", 'C', 1}});
        // The place of each booklet A question in booklet B, counted within its test. A's
        // MATEMATİK question 1 has key E and maps to 2, where B's key "AE-" also has E. The
        // cancelled question has no place in B and gets 0.
        const int bkit[] = {4, 3, 2, 1, 2, 1, 0};
        const char* topics[] = {"Sözcükte anlam", "Cümlede anlam", "Paragraf", "Yazım kuralları", "Sayılar", "Kümeler", "Fonksiyonlar"};
        // x runs over both tests, while a_kit starts again at 1 in the second: x = 3 gives test 1
        // question 4, and x = 4 gives test 2 question 1.
        for (int x = 0; x < 7; ++x)
            ASSERT_TRUE(map->append({{"testno", Value(x < 4 ? 1 : 2)}, {"a_kit", Value(x < 4 ? x + 1 : x - 3)}, {"b_kit", Value(bkit[x])},
                                     {"konu_ana", Value(QString::fromUtf8(topics[x]))}}));
        kp::ws().put(QStringLiteral("konu_x"), map);
        c.sele2 = QStringLiteral("konu_x");
        // The field widths equal the question counts, so a short answer string reads back padded
        // with blanks: "E" in testcev2 stands for one mark and two unanswered questions.
        auto s1 = kp::Table::cursor({{"isim", 'C', 25}, {"ogno", 'C', 10}, {"okul", 'C', 5}, {"bolum", 'C', 5}, {"sinif", 'C', 12},
                                     {"ca", 'C', 1}, {"testcev1", 'C', 4}, {"testcev2", 'C', 3}});
        for (const auto& s : sheets)
            ASSERT_TRUE(s1->append({{"isim", Value(s[0])}, {"okul", Value(s[1])}, {"sinif", Value(s[2])}, {"ca", Value(s[3])},
                                    {"testcev1", Value(s[4])}, {"testcev2", Value(s[5])}}));
        kp::ws().put(QStringLiteral("sinav1"), s1);
        kp::Variables& v = kp::vars();
        // Choices for the school, section and class filters, with "Tümü" (all) as the first
        // element of each list.
        const std::pair<const char*, QStringList> lists[] = {{"l_okul", {"Tümü", "001", "002"}}, {"l_bolum", {"Tümü"}},
                                                              {"l_sinif", {"Tümü", "9-A", "9-B"}}};
        for (const auto& [name, list] : lists) {
            v.dimension(name, int(list.size()));
            // Elements of these program arrays count from 1 while the QStringList counts from 0,
            // hence i + 1. The dimension call has to come first to give the array its size.
            for (int i = 0; i < list.size(); ++i) v.setElement(name, i + 1, Value(list[i]));
        }
    }
    static void press(QWidget& f, const char* name) {
        // Searching for QAbstractButton finds push buttons as well as other button kinds. If the
        // name is missing, the ASSERT leaves just this helper; the failure is recorded and the
        // test carries on.
        auto* b = f.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // A radio button is pressed on its indicator (its centre may lie beyond the caption).
    static void pick(QWidget& f, const char* name) {
        auto* r = f.findChild<QRadioButton*>(name);
        ASSERT_NE(r, nullptr) << name;
        QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2));
    }
    // Gives the printed texts one by one, in output order. A contains() on the result compares
    // whole texts, so padding counts: the column header of the item analysis must match down to
    // its leading spaces.
    static QStringList texts(const kp::report::Output& o) {
        QStringList out;
        for (const auto& t : o.texts) out << t.text;
        return out;
    }
    static void look(const kp::report::Output& o, const QString& name) {
        const QString pdf = kt::keptFilePath("i32b_" + name + ".pdf");
        // QFile::copy refuses to overwrite, so a PDF kept from an earlier run has to go first or
        // the old page would be rendered.
        QFile::remove(pdf);
        QFile::copy(o.pdfPath, pdf);
        // Renders the first page at 70 dpi. The exit code is ignored on purpose of the check: the
        // picture is for the eye, and a machine without pdftoppm does not fail the test.
        QProcess::execute("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", pdf, kt::keptFilePath("i32b_" + name)});
    }
    static void shot(QWidget& w, const QString& name) {
        kt::saveScreenshot(w.grab(), "i32b_" + name);
    }
    // A missing item reads as a null string, which compares equal to "". An expected empty text
    // therefore cannot tell an empty cell from one that was never created.
    static QString cell(QTableWidget* g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); }
};

TEST_F(AnalysisFormTest, ItemAnalysisCountsTheChosenBookletAndListsTheStudents) {
    // One sheet per booklet, so any count above zero for a chosen booklet can be traced to a
    // single student. AYŞE has a lower-case mark, and CEM's second test is one letter long.
    exam({{"AYŞE KAYA", "001", "9-A", "A", "ABCd", "EB "},
          {"BORA TAN", "001", "9-B", "B", "DCBA", "AEC"},
          {"CEM ÖZ", "002", "9-A", "C", "ABDD", "E"}});
    kc::ItemAnalysisForm f;
    f.resize(1024, 740);
    f.show();
    auto* grid = f.findChild<QTableWidget*>("grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 0) << "empty until göster";
    EXPECT_EQ(f.findChild<QRadioButton*>("test2")->text(), QString::fromUtf8("MATEMATİK"));
    // Booklet C, counted against booklet A's key.
    f.findChild<QComboBox*>("kitap")->setCurrentIndex(2);
    press(f, "goster");
    ASSERT_EQ(grid->rowCount(), 4);
    // Columns as the checks use them: 1 is the key, 3 to 7 the letters A to E, 8 blank, 9 right,
    // 10 wrong, 11 the success percentage and 12 the topic. CEM's "ABDD" against "ABCD" is wrong
    // on question 3 and right on question 4, hence 100.00 there.
    EXPECT_EQ(cell(grid, 2, 1), "C");
    EXPECT_EQ(cell(grid, 2, 6), "1") << "CEM marked D";
    EXPECT_EQ(cell(grid, 2, 10), "1");
    EXPECT_EQ(cell(grid, 3, 11), "100.00");
    EXPECT_EQ(cell(grid, 0, 12), QString::fromUtf8("Sözcükte anlam"));
    EXPECT_EQ(f.findChild<QLineEdit*>("toplam1")->text(), "1");
    // No row was selected by the test, so göster itself must leave the first question current for
    // the label to name it.
    EXPECT_EQ(f.findChild<QLabel*>("soru")->text(), QString::fromUtf8("TÜRKÇE  1. soru"));
    // Changing the test refills the grid at once, without another press of göster. The row count
    // drops from 4 to 3.
    pick(f, "test2");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cell(grid, 1, 8), "1") << "his short answers leave question 2 blank";
    EXPECT_EQ(cell(grid, 2, 11), "0.00") << "the cancelled question";
    // Booklet A: the lower-case "d" of AYŞE is blank in the counts but right in the list.
    pick(f, "test1");
    f.findChild<QComboBox*>("kitap")->setCurrentIndex(0);
    press(f, "goster");
    // The student list below is made for the current row, so this selection decides that question
    // 4 (key D) is printed.
    grid->setCurrentCell(3, 0);
    EXPECT_EQ(cell(grid, 3, 8), "1");
    EXPECT_EQ(cell(grid, 3, 9), "0");
    EXPECT_EQ(f.findChild<QLineEdit*>("toplam4")->text(), "1");
    shot(f, "analizoz");
    // Index 1 lists the students who marked the right answer. AYŞE appears although the grid
    // counts her "d" as blank, and BORA does not, because his sheet is booklet B and booklet A is
    // chosen.
    f.findChild<QComboBox*>("listeturu")->setCurrentIndex(1);
    press(f, "ogrenciler");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& list = kp::report::testOutputs().back();
    EXPECT_EQ(list.layout, "analizog");
    EXPECT_TRUE(list.errors.isEmpty()) << list.errors.join("\n").toStdString();
    const QStringList printed = texts(list);
    for (const char* s : {"AYŞE KAYA", "Doğru işaretleyen Öğrenciler", "TÜRKÇE  4. soru", "Cevap: D", "MADDE ANALİZİ"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(s))) << s << "\n" << printed.join("|").toStdString();
    EXPECT_FALSE(printed.contains(QString::fromUtf8("BORA TAN")));
    look(list, "analizog");
    // The whole analysis, with the letters and with the topics.
    press(f, "yazdir");
    // Index 0 of this box prints the letter columns and index 1 the topics. One press is made
    // under each setting, so the outputs at positions 1 and 2 differ by this choice alone.
    f.findChild<QComboBox*>("yazturu")->setCurrentIndex(1);
    press(f, "yazdir");
    ASSERT_EQ(kp::report::testOutputs().size(), 3u);
    // Both references are taken after the second print, since adding an output to the list could
    // move the ones already in it.
    const auto& letters = kp::report::testOutputs()[1];
    const auto& withTopics = kp::report::testOutputs()[2];
    EXPECT_EQ(letters.layout, "analizkonu");
    EXPECT_TRUE(letters.errors.isEmpty()) << letters.errors.join("\n").toStdString();
    EXPECT_TRUE(texts(letters).contains(QString::fromUtf8("      A       B       C       D       E      Boş")));
    EXPECT_TRUE(texts(letters).contains(QString::fromUtf8("MATEMATİK"))) << "every test is printed";
    EXPECT_FALSE(texts(letters).contains(QString::fromUtf8("Paragraf")));
    EXPECT_TRUE(texts(withTopics).contains(QString::fromUtf8("Paragraf")));
    EXPECT_TRUE(texts(withTopics).contains(QString::fromUtf8("   K O N U L A R")));
    look(letters, "analizkonu");
    look(withTopics, "analizkonu_konular");
    EXPECT_EQ(grid->rowCount(), 4) << "the chosen test is shown again";
}

TEST_F(AnalysisFormTest, ItemAnalysisListsNobodyForACancelledQuestion) {
    exam({{"AYŞE KAYA", "001", "9-A", "A", "ABCD", "EBA"}});
    kc::ItemAnalysisForm f;
    // Pressed before göster, so there is no current question to list students for, and nothing may
    // be printed.
    press(f, "ogrenciler");
    EXPECT_TRUE(kp::report::testOutputs().empty()) << "an empty grid lists nobody";
    press(f, "goster");
    pick(f, "test2");
    // Row 2 is MATEMATİK question 3, whose key is Y. No output may appear for it, whereas row 0
    // with key E prints one, which shows that the silence comes from the question and not from the
    // button.
    f.findChild<QTableWidget*>("grid")->setCurrentCell(2, 0);
    press(f, "ogrenciler");
    EXPECT_TRUE(kp::report::testOutputs().empty());
    f.findChild<QTableWidget*>("grid")->setCurrentCell(0, 0);
    press(f, "ogrenciler");
    EXPECT_EQ(kp::report::testOutputs().size(), 1u);
}

}  // namespace

namespace {

// Results of an exam of two score types and three tests, sub-tests 1 and 2 of test 1 named.
class ComparisonFormTest : public AnalysisFormTest {
protected:
    void results() {
        kc::Context& c = ctx();
        c.maxpuan = 2;
        c.r_puanlar(1) = "SAY";
        // Second index 6 names the whole test, while 1 and 2 name its sub-tests. The same
        // convention is used for the question counts in the other fixtures.
        c.r_puanlar(2) = "EA";
        c.maxtest = 3;
        c.maxders = 2;
        c.r_dersler(1, 6) = QString::fromUtf8("TÜRKÇE");
        c.r_dersler(2, 6) = QString::fromUtf8("MATEMATİK");
        c.r_dersler(3, 6) = "FEN";
        c.r_dersler(1, 1) = "Dil bilgisi";
        c.r_dersler(1, 2) = "Paragraf";
        // Wrong answers that cancel one right answer in the sub-test nets: 10 right and 6 wrong
        // give 10 - 6/4 = 8.5.
        c._dogyan = 4;
        kp::Schema schema = {{"isim", 'C', 25}, {"okul", 'C', 5}, {"bolum", 'C', 5}, {"sinif", 'C', 12}};
        // Field names carry the score or test number and then the sub-test: testd12 is the right
        // count of test 1, sub-test 2, and testy12 the wrong count. Score fields end in 0.
        for (const char* f : {"puan10", "puan20"}) schema.push_back({f, 'N', 8, 3});
        for (const char* f : {"testnet1", "testnet2", "testnet3"}) schema.push_back({f, 'N', 6, 2});
        for (const char* f : {"testd11", "testy11", "testd12", "testy12"}) schema.push_back({f, 'N', 3});
        auto t = kp::Table::cursor(schema);
        struct R { const char *okul, *sinif, *bolum; double say, ea, n1, n2; int d, y; };
        // Four students in two schools and three school-class pairs (002 9-B, 001 9-A, 001 9-B).
        // Class 9-B exists in both schools, so grouping by class name alone would give one row too
        // few.
        for (const R& r : {R{"002", "9-B", "FEN", 300.125, 280, 10.25, 12, 10, 6}, R{"001", "9-A", "FEN", 250.5, 260, 5.5, 8, 4, 1},
                           R{"001", "9-A", "TM", 251.0, 240, 6.0, 9.75, 3, 0}, R{"001", "9-B", "TM", 100.0, 90, 0.0, 1, 0, 3}})
            ASSERT_TRUE(t->append({{"okul", Value(r.okul)}, {"sinif", Value(r.sinif)}, {"bolum", Value(r.bolum)},
                                   {"puan10", Value(r.say)}, {"puan20", Value(r.ea)}, {"testnet1", Value(r.n1)},
                                   {"testnet2", Value(r.n2)}, {"testd11", Value(r.d)}, {"testy11", Value(r.y)}}));
        // The grid shows school 002 only: the comparison still takes every row.
        t->setFilter([](const kp::Table& r) { return r.c("okul").trimmed() == "002"; });
        kc::setGlobal("hangiokul", Value("002"));
        kp::ws().put("sinav_x", t);
        c.sele1 = "sinav_x";
    }
};

TEST_F(ComparisonFormTest, GroupsAveragedSortedPrintedAndExported) {
    results();
    kc::ComparisonForm f;
    f.resize(1024, 740);
    f.show();
    // One student count, two scores, three test nets and two named sub-tests make 8. The tick list
    // has 7 rows because the student count is not offered there.
    EXPECT_EQ(f.criteria().size(), 8u);
    auto* table = f.findChild<QTableWidget*>("tablo");
    auto* ticks = f.findChild<QTableWidget*>("yazsecim");
    ASSERT_EQ(ticks->rowCount(), 7);
    for (int r = 0; r < 7; ++r) EXPECT_EQ(ticks->item(r, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(ticks->item(2, 1)->background().color(), QColor(Qt::white)) << "test nets on white";
    EXPECT_EQ(ticks->item(0, 1)->background().color(), QColor(255, 255, 20));
    EXPECT_EQ(table->rowCount(), 0);
    auto* group = f.findChild<QWidget*>("grup");
    // The overall average gives 1 row, the schools 2 and the classes 3, which makes the 6 rows
    // expected after göster, in that order: row 3 is the first class.
    for (const char* tick : {"genel", "okulort", "sinifort"}) {
        auto* b = f.findChild<QCheckBox*>(tick);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    EXPECT_EQ(group->palette().color(QPalette::Window), QColor(255, 20, 15)) << "red until Göster";
    press(f, "goster");
    EXPECT_EQ(group->palette().color(QPalette::Window), QColor(235, 233, 237));
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "SINIF");
    EXPECT_EQ(cell(table, 0, 1), "GENEL ORTALAMA");
    EXPECT_EQ(cell(table, 0, 3), "4");
    // (300.125 + 250.5 + 251 + 100) / 4 = 225.40625, shown with three decimals. It takes in all
    // four rows although the filter leaves one visible.
    EXPECT_EQ(cell(table, 0, 4), "225.406");
    // Sub-test 1 nets are 8.5, 3.75, 3 and -0.75; their sum 14.5 over 4 students is 3.625, shown
    // as 3.63. A net below zero is kept, not raised to zero.
    EXPECT_EQ(cell(table, 0, 9), "3.63");
    EXPECT_EQ(cell(table, 3, 2), "9-A");
    // Sorted by the TÜRKÇE net: highest first.
    f.findChild<QComboBox*>("siralama")->setCurrentIndex(3);
    EXPECT_EQ(cell(table, 0, 6), "10.25");
    EXPECT_EQ(cell(table, 0, 2), "9-B");
    shot(f, "analizs");
    // Only three columns ticked; the sort column among them.
    for (int r : {1, 3, 4, 6}) ticks->item(r, 0)->setCheckState(Qt::Unchecked);
    press(f, "yazdir");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "karsilastir");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    const QStringList printed = texts(out);
    // The page uses a decimal comma and two decimals, so the average seen as 225.406 in the grid
    // is printed as 225,41.
    for (const char* s : {"KARŞILAŞTIRMALAR", "SAY", "TÜRKÇE", "Dil bilgisi", "10,25", "225,41", "GENEL ORTALAMA"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(s))) << s << "\n" << printed.join("|").toStdString();
    EXPECT_FALSE(printed.contains(QString::fromUtf8("MATEMATİK")));
    EXPECT_EQ(kc::getGlobal("sectoplam")->toNumber(), 4);
    // Criteria count from 1 with the student count first, so box index 3 (TÜRKÇE) is criterion 4.
    // Printing changes kriterno as it goes and has to restore it.
    EXPECT_EQ(kc::getGlobal("kriterno")->toNumber(), 4) << "set back to the sort criterion after the print";
    look(out, "karsilastir");
    // The workbook, in the table's order.
    dialogs_.files << path("karsilastirma.xls");
    press(f, "excel");
    const QStringList rows = kt::runPython(
        "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active\n"
        "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r[:5]))",
        {path("karsilastirma.xlsx")}, "openpyxl");
    // One header row and the 6 groups.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], "SECIM|OKUL|SINIF|OGSAYI|PUAN10");
    EXPECT_TRUE(rows[1].contains("9-B")) << rows[1].toStdString();
    // The grid's filter is still in force on the results table.
    kp::Table& results = kp::ws()["sinav_x"];
    int seen = 0;
    for (results.goTop(); !results.eof(); results.skip()) ++seen;
    EXPECT_EQ(seen, 1);
}

TEST_F(ComparisonFormTest, SectionsGiveTumBolumAndKriteryazStopsAtSectoplam) {
    results();
    kc::ComparisonForm f;
    // Index 1 compares sections instead of classes, which also changes the heading of column 2.
    f.findChild<QComboBox*>("tur")->setCurrentIndex(1);
    f.findChild<QCheckBox*>("okulort")->setChecked(true);
    press(f, "goster");
    auto* table = f.findChild<QTableWidget*>("tablo");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(cell(table, 0, 2), QString::fromUtf8("TümBölüm"));
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QString::fromUtf8("BÖLÜM"));
    kp::Table& c = kp::ws()["sinifbasari"];
    c.goTop();
    // gecici holds the field name for each printed column and sectoplam the number of columns in
    // use. The current row is school 001 with its 3 students, so column 2 gives 3; column 1 has a
    // blank name and gives an empty text.
    kp::vars().dimension("gecici", 3);
    kp::vars().setElement("gecici", 1, Value(" "));
    kp::vars().setElement("gecici", 2, Value("ogsayi"));
    kp::vars().setElement("gecici", 3, Value("puan10"));
    kc::setGlobal("sectoplam", Value(2));
    const kc::ProgramEnv row(&c);
    EXPECT_EQ(kc::kriteryaz(row, 2).toNumber(), 3);
    EXPECT_EQ(kc::kriteryaz(row, 3).toText(), "") << "beyond sectoplam";
    EXPECT_EQ(kc::kriteryaz(row, 1).toText(), "");
}

}  // namespace

namespace {

// One test of four questions; booklet B asks them in reverse order. 15 sheets in 13 classes: 9A
// (AYŞE, BORA with booklet B), 9B (CEM of school 002, hidden by the grid's filter, and DENİZ),
// and one sheet in each of 10A .. 10K.
class ClassAnalysisFormTest : public AnalysisFormTest {
protected:
    void exam() {
        // This exam() without arguments hides the base fixture's exam(sheets) for tests of this
        // class.
        kc::Context& c = ctx();
        c.ak_sinav = 5;
        c.maxtest = 1;
        c.r_ssdbf(1, 6) = 4;
        c.r_ssgercek(1, 6) = 4;
        c.r_dersler(1, 6) = QString::fromUtf8("TÜRKÇE");
        c.tumcevapa = "ABCD";
        c.tumcevapb = "DCBA";
        auto list = kp::Table::cursor({{"sinavadi", 'C', 12}, {"test1a", 'C', 4}, {"test1b", 'C', 4}});
        ASSERT_TRUE(list->append({{"test1a", Value("ABCD")}, {"test1b", Value("DCBA")}}));
        list->goTop();
        kp::ws().put("s_i_n_a_v_5", list);
        c._sinav = "s_i_n_a_v_5";
        auto map = kp::Table::cursor({{"testno", 'N', 2}, {"dersno", 'N', 1}, {"a_kit", 'N', 3}, {"b_kit", 'N', 3},
                                      {"konu_ana", 'C', 180}, {"ders_ad", 'C', 12}, {"a_cev", 'C', 1}, {"b_cev", 'C', 1}});
        // Topics split the questions 1-2 and 3-4, sub-lessons split them odd and even. The two
        // groupings therefore never coincide, and a mix-up between them changes the results.
        for (int q = 1; q <= 4; ++q)
            ASSERT_TRUE(map->append({{"testno", Value(1)}, {"a_kit", Value(q)}, {"b_kit", Value(5 - q)},
                                     {"konu_ana", Value(QString::fromUtf8(q <= 2 ? "Sözcükte anlam" : "Paragraf"))},
                                     {"ders_ad", Value(q % 2 ? "Dil bilgisi" : "Anlam")}, {"a_cev", Value(QString("ABCD").mid(q - 1, 1))}}));
        kp::ws().put("konu_x", map);
        c.sele2 = "konu_x";
        // i, kat_1, kat_2 and ders1 to ders3 stay empty here; the student table fills them in
        // sinav1.
        const kp::Schema schema = {{"isim", 'C', 25}, {"ogno", 'C', 10}, {"okul", 'C', 5}, {"sinif", 'C', 12}, {"ca", 'C', 1},
                                   {"testcev1", 'C', 4}, {"testd10", 'N', 3}, {"testy10", 'N', 3}, {"i", 'L', 1},
                                   {"kat_1", 'N', 5}, {"kat_2", 'N', 5}, {"ders1", 'C', 50}, {"ders2", 'C', 50}, {"ders3", 'C', 50}};
        auto results = kp::Table::cursor(schema);
        struct S { const char *isim, *ogno, *okul, *sinif, *ca, *marks; int d, y; };
        std::vector<S> rows = {{"AYŞE", "101", "001", "9A", "A", "ABCD", 4, 0}, {"BORA", "102", "001", "9A", "B", "DCBA", 4, 0},
                               {"CEM", "103", "002", "9B", "A", "ABxc", 2, 0}, {"DENİZ", "104", "001", "9B", "A", "BBCD", 3, 1}};
        // The rows hold bare char pointers, so this vector owns the bytes of the class names and
        // has to outlive the append loop.
        std::vector<QByteArray> names;
        for (char k = 'A'; k <= 'K'; ++k) names.push_back(QByteArray("10") + k);
        for (const QByteArray& n : names) rows.push_back({"EMRE", "200", "001", n.constData(), "A", "ABCD", 4, 0});
        for (const S& s : rows)
            ASSERT_TRUE(results->append({{"isim", Value(QString::fromUtf8(s.isim))}, {"ogno", Value(s.ogno)}, {"okul", Value(s.okul)},
                                         {"sinif", Value(s.sinif)}, {"ca", Value(s.ca)}, {"testcev1", Value(s.marks)},
                                         {"testd10", Value(s.d)}, {"testy10", Value(s.y)}}));
        // sinav1 as the grid hands it over: every row, by class then number.
        auto copy = kp::Table::cursor(schema);
        for (results->goTop(); !results->eof(); results->skip()) {
            ASSERT_TRUE(copy->append());
            ASSERT_TRUE(copy->gatherFrom(*results));
        }
        copy->goTop();
        kp::ws().put("sinav1", copy);
        results->setFilter([](const kp::Table& r) { return r.c("okul").trimmed() == "001"; });
        kc::setGlobal("hangiokul", Value("001"));
        kp::ws().put("sinav_x", results);
        c.sele1 = "sinav_x";
    }
    // Sets the whole list, not just the named classes: a class left out of the argument loses its
    // tick. Column 0 carries the check box and column 2 the class name.
    static void tick(QTableWidget* list, const QStringList& classes) {
        for (int r = 0; r < list->rowCount(); ++r)
            list->item(r, 0)->setCheckState(classes.contains(list->item(r, 2)->text()) ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(ClassAnalysisFormTest, ClassesComparedPerQuestionAndTopicWithCharts) {
    exam();
    kc::ClassAnalysisForm f;
    f.resize(1024, 740);
    f.show();
    auto* list = f.findChild<QTableWidget*>("siniflar");
    ASSERT_EQ(list->rowCount(), 13) << "every class, whatever the grid's filter";
    // Class names sort as text, so "10A" comes before "9A" and "9B" is last of the 13.
    EXPECT_EQ(list->item(0, 2)->text(), "10A");
    EXPECT_EQ(list->item(12, 2)->text(), "9B");
    EXPECT_FALSE(f.findChild<QWidget*>("grafikpanel")->isVisible());
    tick(list, {"9A", "9B"});
    press(f, "konular");
    ASSERT_TRUE(f.findChild<QWidget*>("grafikpanel")->isVisible());
    // 9B is DENİZ alone (CEM's school is filtered out): question 1 wrong.
    ASSERT_EQ(f.questions().size(), 4u);
    // For question 1, BORA's mark is looked up at place 4 of "DCBA", which is A and right. Read at
    // place 1 it would be D, and the count would be 1.
    EXPECT_EQ(f.questions()[0].dog[0], 2) << "BORA's booklet B counts through b_kit";
    EXPECT_EQ(f.questions()[0].yan[1], 1);
    EXPECT_EQ(f.questions()[0].bos[1], 0);
    ASSERT_EQ(f.groups().size(), 2u);
    EXPECT_EQ(f.findChild<QLabel*>("grupadi")->text(), "Paragraf");
    EXPECT_EQ(f.findChild<QLabel*>("sayac")->text(), "1 / 2");
    auto* view = f.findChild<kp::chart::View*>("grafik");
    EXPECT_EQ(view->data().categories, (QStringList{"9A", "9B"}));
    kp::Table& charts = kp::ws()["grafikdosya"];
    // Groups are ordered by name, so record 2 is "Sözcükte anlam". 9A has both questions right;
    // DENİZ's "BBCD" misses question 1 and gets question 2, hence 50.
    charts.go(2);
    EXPECT_EQ(charts.c("grafik"), QString("\t9A\t9B\r\n\t100.00\t 50.00\r\n"));
    press(f, "ileri");
    EXPECT_EQ(f.findChild<QLabel*>("sayac")->text(), "2 / 2");
    EXPECT_EQ(view->data().series.front().values, (std::vector<double>{100, 50}));
    shot(f, "analiz2");
    press(f, "ileri");
    EXPECT_EQ(f.findChild<QLabel*>("sayac")->text(), "2 / 2") << "next on the last chart stays";
    press(f, "geri");
    EXPECT_EQ(f.findChild<QLabel*>("sayac")->text(), "1 / 2");
    // Printing the charts steps through them, so chartShown() is checked afterwards to be back on
    // the first one.
    press(f, "grafikyaz");
    press(f, "tablo");
    press(f, "sorular");
    ASSERT_EQ(kp::report::testOutputs().size(), 3u);
    const char* layouts[] = {"analiz2c", "analiz2t", "analiz2a"};
    for (int i = 0; i < 3; ++i) {
        const auto& o = kp::report::testOutputs()[size_t(i)];
        EXPECT_EQ(o.layout, layouts[i]);
        EXPECT_TRUE(o.errors.isEmpty()) << layouts[i] << ": " << o.errors.join("\n").toStdString();
        look(o, layouts[i]);
    }
    EXPECT_EQ(f.chartShown(), 1) << "the chart shown before the print";
    EXPECT_TRUE(f.findChild<QWidget*>("grafikpanel")->isVisible()) << "stays after a per-question evaluation";
    const QStringList table = texts(kp::report::testOutputs()[1]);
    EXPECT_TRUE(table.contains(QString::fromUtf8("Sözcükte anlam")));
    EXPECT_TRUE(table.contains(QString::fromUtf8("SINIF - DERS ANALİZİ (KONULARA GÖRE)")));
    EXPECT_TRUE(table.contains("50,00")) << table.join("|").toStdString();  // the decimal comma of printed pages
    const QStringList perQuestion = texts(kp::report::testOutputs()[2]);
    EXPECT_TRUE(perQuestion.contains("9B"));
    // Right, wrong and blank counts of 9B on question 1: DENİZ alone, with a wrong answer.
    EXPECT_TRUE(perQuestion.contains("0/1/0")) << perQuestion.join("|").toStdString();
}

TEST_F(ClassAnalysisFormTest, ThirteenTickedCompareTwelveAndTheStudentTableTakesAll) {
    exam();
    kc::ClassAnalysisForm f;
    auto* list = f.findChild<QTableWidget*>("siniflar");
    QStringList all;
    for (int r = 0; r < list->rowCount(); ++r) all << list->item(r, 2)->text();
    tick(list, all);
    press(f, "altdersler");
    EXPECT_EQ(f.compared().size(), 12);
    EXPECT_EQ(kc::getGlobal("seciliadet")->toNumber(), 12);
    // The comparison takes at most 12 classes, in list order: 10A to 10K fill 11 places, 9A is the
    // twelfth and 9B drops out.
    EXPECT_EQ(kp::vars().element("secilialan", 12, 1)->toText(), "9A");
    EXPECT_EQ(f.groups().size(), 2u);
    EXPECT_EQ(f.groups()[0].name, "Anlam");
    press(f, "ogrencitablo");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "analiz3a");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    EXPECT_TRUE(texts(out).contains(QString::fromUtf8("CEM"))) << "the student table takes every row of the ticked classes";
    EXPECT_TRUE(texts(out).contains("9B") || texts(out).contains(QString::fromUtf8("Sınıf: 9B")));
    look(out, "analiz3a");
    kp::Table& s1 = kp::ws()["sinav1"];
    int marked = 0;
    // l("i") is the selection mark set on the rows of ticked classes. It adds 1 per marked row,
    // and all 15 count because the 12-class limit does not apply to the student table.
    for (s1.goTop(); !s1.eof(); s1.skip()) marked += s1.l("i");
    EXPECT_EQ(s1.reccount(), 15);
    EXPECT_EQ(marked, 15);
    ASSERT_TRUE(s1.go(3));  // CEM
    EXPECT_EQ(s1.c("ders1").trimmed(), "ABxc");
    EXPECT_EQ(s1.c("ders3"), QString("++ -").leftJustified(50, u' ')) << "x is no letter, c a wrong one";
    EXPECT_EQ(s1.n("kat_1"), 2);
    ASSERT_TRUE(s1.go(2));  // BORA, booklet B
    // ders2 is the key of the student's own booklet, so BORA is judged against "DCBA" and gets
    // four plus signs.
    EXPECT_EQ(s1.c("ders2").trimmed(), "DCBA");
    EXPECT_EQ(s1.c("ders3").trimmed(), "++++");
    // Only 9B ticked: the Excel file holds its two sheets.
    tick(list, {"9B"});
    f.findChild<QRadioButton*>("excel")->setChecked(true);
    dialogs_.files << path("ogrenci.xls");
    press(f, "ogrencitablo");
    const QStringList rows = kt::runPython(
        "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active\n"
        "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v).rstrip() for v in r))",
        {path("ogrenci.xlsx")}, "openpyxl");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], "ogno|isim|ders1|ders3|kat_1|kat_2");
    // ders1 shows CEM's "c" as stored. The 0 in kat_2 follows his stored wrong count testy10, not
    // the single minus sign in ders3.
    EXPECT_EQ(rows[1], "103|CEM|ABxc|++ -|2|0");
    // DENİZ's sheet holds "BBCD"; the wrong first mark is written in lower case.
    EXPECT_EQ(rows[2], QString::fromUtf8("104|DENİZ|bBCD|-+++|3|1"));
}

}  // namespace

namespace {

// The screens over a real exam's tables (type 5: one test "DERS"), with the hand-overs the results
// grid builds: the field names of the results table and the question map reach the analyses.
class AnalysisOnExamTablesTest : public AnalysisFormTest {};

TEST_F(AnalysisOnExamTablesTest, ItemAndClassAnalysesReadTheGridsHandOvers) {
    setType(5, 9);
    ASSERT_TRUE(kc::sinavdosyaac());
    // The order matters: the exam list is opened, the exam is added and published as current, and
    // then its own tables are opened. The names in sele1 and sele2 are read after that.
    kp::Table& list = kp::ws()[ctx()._sinav];
    ASSERT_TRUE(list.append({{"sinavadi", Value("EKİM")}, {"dosya", Value("5_09_01")}, {"tarih", Value(QDate(2014, 10, 18))},
                             {"test1a", Value("ABCDE")}, {"test1b", Value("EDCBA")}}));
    kc::publishCurrentExam(list);
    ASSERT_TRUE(kc::dosyalariac());
    kc::Context& c = ctx();
    c.tumcevapa = "ABCDE";
    c.tumcevapb = "EDCBA";
    kp::Table& map = kp::ws()[c.sele2];
    // The map already holds a record per question, so the first five are filled in place and the
    // others keep an empty topic.
    for (int q = 1; q <= 5; ++q) {
        ASSERT_TRUE(map.go(q));
        ASSERT_TRUE(map.replace({{"a_kit", Value(q)}, {"b_kit", Value(6 - q)}, {"konu_ana", Value(q <= 3 ? "Kesirler" : "Oran")}}));
    }
    kp::Table& results = kp::ws()[c.sele1];
    struct S { const char *isim, *sinif, *ca, *marks; };
    for (const S& s : {S{"AYŞE", "9A", "A", "ABCDE"}, S{"BORA", "9A", "B", "EDCBA"}, S{"CEM", "9B", "A", "AAAAA"}})
        ASSERT_TRUE(results.append({{"isim", Value(QString::fromUtf8(s.isim))}, {"sinif", Value(s.sinif)}, {"ca", Value(s.ca)},
                                    {"testcev1", Value(s.marks)}}));
    // Builds sinav1 from the results table for the item analysis. The class analysis below needs
    // it rebuilt by class, and the inner block destroys the first form before that happens.
    ASSERT_TRUE(kc::sinav1All(results, kc::ResultsFilter{}));
    {
        kc::ItemAnalysisForm f;
        press(f, "goster");
        ASSERT_GE(f.rows().size(), 5u);
        // Booklet A is the one counted here, so BORA's sheet is left out; CEM's row of A's is
        // right on question 1 and wrong on question 2.
        EXPECT_EQ(f.rows()[0].dog, 2) << "AYŞE and CEM answered A";
        EXPECT_EQ(f.rows()[1].yan, 1);
        EXPECT_EQ(f.rows()[3].konu, "Oran");
    }
    ASSERT_TRUE(kc::sinav1ByClass(results, kc::ResultsFilter{}));
    kc::ClassAnalysisForm f;
    auto* classes = f.findChild<QTableWidget*>("siniflar");
    ASSERT_EQ(classes->rowCount(), 2);
    for (int r = 0; r < 2; ++r) classes->item(r, 0)->setCheckState(Qt::Checked);
    press(f, "konular");
    ASSERT_GE(f.questions().size(), 5u);
    EXPECT_EQ(f.questions()[0].dog[0], 2) << "BORA's booklet B through b_kit";
    EXPECT_EQ(f.questions()[1].dog[1], 0);
    // The test's 95 questions without topic form the empty topic, first in order.
    ASSERT_EQ(f.groups().size(), 3u);
    EXPECT_EQ(f.groups()[0].name, "");
    EXPECT_EQ(f.groups()[0].adet, 95);
    EXPECT_EQ(f.groups()[1].name, "Kesirler");
    // Kesirler covers questions 1 to 3. CEM's "AAA" against "ABC" is 1 of 3, and the stored value
    // is already rounded to two decimals.
    EXPECT_DOUBLE_EQ(f.groups()[1].basari[1], 33.33) << "CEM: only question 1 right";
}

}  // namespace

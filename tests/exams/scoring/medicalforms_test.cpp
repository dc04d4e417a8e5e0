// The medical-faculty screens driven through their controls: course blocks, practical marks and
// the course score table with its printout and export.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include "core/catalogue.h"
#include "core/layouts.h"
#include "core/pool.h"
#include "core/programenv.h"
#include "core/reportprocs.h"
#include "core/tablegrid.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/scoring/medicalforms.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/timer.h"

namespace {

using kc::ctx;
using kp::Value;

// Drives the three medical screens as a user would, with clicks and typed text, and then checks
// the tables behind them. The data passes from screen to screen: course blocks of booklets A and B
// are written to the question map, practical marks go to their own table, and the score screen
// combines both with the answer sheets and keys. The tests share no data, so each one first fills
// the tables its screen reads. The fixture has to open the exam and its tables before a form is
// built.
std::vector<int> medical_starts(kp::Table& t) {
    std::vector<int> r;
    for (const kc::medical::Block& b : kc::medical::readBlocks(t)) r.push_back(b.start);
    return r;
}

class MedicalFormsTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        kp::Timer::setManual(true);
        ctx().hyetki.fill(3);
        setType(21, 12);
        ASSERT_TRUE(kc::OGRENCI2(1));
        ASSERT_TRUE(kc::sinavdosyaac());
        kp::Table& list = kp::ws()[ctx()._sinav];
        ASSERT_TRUE(list.append({{"sinavadi", Value("DÖNEM 1 KURUL 2")}, {"dosya", Value("21_5_0709")},
                                 {"tarih", Value(QDate(2014, 3, 5))}}));
        // The exam must be in the list before it can be published as the current one, and the
        // calls that open its tables follow after that.
        kc::publishCurrentExam(list);
        ASSERT_TRUE(kc::dosyalariac());
        ASSERT_TRUE(kc::dosyalariac21());
    }
    void TearDown() override {
        // The timer mode is static, so it would carry over into later tests if it were not put
        // back.
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    // The argument names a global, not a table: the text held by the global, in lower case, is the
    // key in the work space.
    kp::Table& table(const char* global) { return kp::ws()[kc::getGlobal(global)->toText().toLower()]; }
    static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
    static void click(QWidget* w) {
        // A failed ASSERT leaves only this helper, not the calling test; it keeps a null button
        // from being clicked.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    static void shoot(QWidget& w, const char* file) {
        w.show();
        // Pending events are handled first so that the picture shows the finished layout.
        QApplication::processEvents();
        w.grab().save(kt::keptFilePath(QString::fromLatin1(file)));
    }
    // Booklet A: X (20), Y (30); booklet B: Y, X.
    void blocks() {
        // These rows go straight into the tables without renumbering, so the start numbers are
        // given by hand: the second block starts at 20 + 1 = 21 in A and at 30 + 1 = 31 in B.
        for (const char* b : {"a21", "b21"}) {
            const bool a = QByteArray(b) == "a21";
            kp::Table& t = table(b);
            ASSERT_TRUE(t.append({{"nokta", Value(1)}, {"konuadi", Value(a ? "ANATOMİ" : "FİZYOLOJİ")}, {"adet", Value(a ? 20 : 30)}}));
            ASSERT_TRUE(t.append({{"nokta", Value(a ? 21 : 31)}, {"konuadi", Value(a ? "FİZYOLOJİ" : "ANATOMİ")}, {"adet", Value(a ? 30 : 20)}}));
        }
    }
};

TEST_F(MedicalFormsTest, CourseBlocksLaidOutAndWrittenToTheMap) {
    ASSERT_TRUE(kc::dosyaac("konular", kc::DataFolder));
    kp::Table& k = kp::ws()["konular"];
    for (auto [code, name] : {std::pair{"000001", "ANATOMİ"}, {"000002", "FİZYOLOJİ"}, {"000003", "BİYOKİMYA"}})
        ASSERT_TRUE(k.append({{"derskod", Value("25")}, {"konukod", Value(code)}, {"konuadi", Value(name)}}));
    // A course of another derskod: the list below must show three rows, not four.
    ASSERT_TRUE(k.append({{"derskod", Value("03")}, {"konukod", Value("000009")}, {"konuadi", Value("KÜMELER")}}));
    // a block left without a count goes at the opening
    ASSERT_TRUE(table("a21").append({{"konuadi", Value("ESKİ")}, {"adet", Value(0)}}));

    kc::CourseBlocksForm f;
    ASSERT_TRUE(f.opened());
    EXPECT_EQ(table("a21").count(), 0);
    ASSERT_EQ(f.courseList()->rowCount(), 3);
    // Choosing a row puts the course name on the add button. After the click the new block is the
    // one that countBox and onayla work on, so the count has to follow the adding.
    auto add = [&](int row, const char* count) {
        f.courseList()->setCurrentCell(row, 1);
        EXPECT_EQ(f.addButton()->text(), f.courseList()->item(row, 1)->text());
        click(f.addButton());
        f.countBox()->setText(count);
        click(button(f, "onayla"));
    };
    add(0, "20");
    add(1, "30");
    // A count that is no number is refused with the shared message; the block keeps its 30.
    f.countBox()->setText("-");
    click(button(f, "onayla"));
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sayı hatalı: - (-9 ile 99 arasında bir sayı giriniz)"));
    // The refused text stays in the box.
    EXPECT_EQ(f.countBox()->text(), "-");
    f.courseList()->setCurrentCell(0, 1);
    click(f.addButton());  // present already: not added again
    EXPECT_EQ(table("a21").count(), 2);
    // booklet B: FİZYOLOJİ first
    f.bookletGrid(1)->setFocus();
    // Row 1, column 1 is the name cell of the second block. The click goes to the viewport, which
    // receives a table view's mouse events, and makes booklet B the one that yukari moves blocks
    // in.
    QTest::mouseClick(f.bookletGrid(1)->viewport(), Qt::LeftButton, {}, f.bookletGrid(1)->visualRect(f.bookletGrid(1)->model()->index(1, 1)).center());
    EXPECT_EQ(f.inUse(), 1);
    EXPECT_EQ(f.nameBox()->text(), QString::fromUtf8("FİZYOLOJİ"));
    click(button(f, "yukari"));
    shoot(f, "kurum_vokkonu21.png");
    // FİZYOLOJİ now leads with its 30 questions, so ANATOMİ starts at 31. This also shows that the
    // refused "-" left the 30 in place.
    EXPECT_EQ(medical_starts(table("b21")), (std::vector<int>{1, 31}));
    EXPECT_EQ(medical_starts(table("a21")), (std::vector<int>{1, 21}));
    click(button(f, "kaydet"));
    kp::Table& map = kp::ws()[ctx().sele2];
    map.go(5);
    EXPECT_EQ(map.s("konu_ANA"), QString::fromUtf8("ANATOMİ"));
    EXPECT_EQ(map.s("konu_kod"), "000001");
    // Question 5 of A is the fifth of ANATOMİ, which starts at 31 in B: 31 + 4 = 35. Question 21
    // of A opens FİZYOLOJİ and so is question 1 of B.
    EXPECT_EQ(map.n("b_kit"), 35);
    map.go(21);
    EXPECT_EQ(map.n("b_kit"), 1);
}

TEST_F(MedicalFormsTest, PracticalMarksThroughTheTree) {
    blocks();
    ASSERT_TRUE(kc::dosyaac("dershane", kc::DataFolder));
    ASSERT_TRUE(kp::ws()["dershane"].append({{"d_kod", Value("001")}, {"d_ad", Value("MERKEZ")}}));
    ASSERT_TRUE(kc::dosyaac("sinif", kc::YearFolder));
    ASSERT_TRUE(kp::ws()["sinif"].append({{"sinifadi", Value("TIP-DÖNEM-1A")}, {"d_KOD", Value("001")}, {"seviye", Value(12)}}));
    ASSERT_TRUE(kp::ws()["sinif"].append({{"sinifadi", Value("TIP-2")}, {"d_KOD", Value("001")}, {"seviye", Value(12)}}));
    ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
    kp::Table& o = kp::ws()["ogrenci"];
    ASSERT_TRUE(o.append({{"no", Value("11")}, {"adisoyadi", Value("ZEHRA ÇINAR")}, {"okul", Value("001")}, {"sinif", Value("TIP-DÖNEM-1A")}}));
    // bbvar is what gives BURAK's name cell its own colour below.
    ASSERT_TRUE(o.append({{"no", Value("12")}, {"adisoyadi", Value("BURAK EREN")}, {"okul", Value("001")}, {"sinif", Value("TIP-2")}, {"bbvar", Value(1)}}));
    // This student's branch is 002, so choosing branch 001 must leave two of the three.
    ASSERT_TRUE(o.append({{"no", Value("13")}, {"adisoyadi", Value("CEM ALTAN")}, {"okul", Value("002")}, {"sinif", Value("TIP-2")}}));

    kc::PracticalMarksForm f;
    ASSERT_TRUE(f.opened());
    ASSERT_EQ(f.courseBox()->count(), 2);
    // The three named students; the blank row the year's student table is created with is nobody.
    ASSERT_EQ(o.reccount(), 4);
    EXPECT_EQ(f.students()->model()->rowCount(), 3);
    // the name cell shows this week's booking
    QAbstractItemModel* sm = f.students()->model();
    int burak = -1;
    // The row is looked up by name so that the test does not depend on the sort order.
    for (int r = 0; r < sm->rowCount(); ++r)
        if (sm->data(sm->index(r, 1)).toString().startsWith("BURAK")) burak = r;
    ASSERT_GE(burak, 0);
    EXPECT_EQ(sm->data(sm->index(burak, 1), Qt::BackgroundRole).value<QColor>(), QColor(175, 245, 232));
    EXPECT_EQ(sm->data(sm->index(burak == 0 ? 1 : 0, 1), Qt::BackgroundRole).value<QColor>(), QColor(235, 235, 235));
    // Only the name column is coloured.
    EXPECT_FALSE(sm->data(sm->index(burak, 0), Qt::BackgroundRole).isValid());
    QTreeWidgetItem* branch = nullptr;
    for (int i = 0; i < f.tree()->topLevelItemCount(); ++i)
        if (f.tree()->topLevelItem(i)->text(0).startsWith("001")) branch = f.tree()->topLevelItem(i);
    ASSERT_NE(branch, nullptr);
    f.chooseNode(branch);
    EXPECT_EQ(f.students()->model()->rowCount(), 2);
    ASSERT_EQ(branch->childCount(), 2);
    // The order of the classes is not assumed: whichever child is not TIP-2 is taken.
    QTreeWidgetItem* full = branch->child(0)->text(0).startsWith("TIP-2") ? branch->child(1) : branch->child(0);
    f.chooseNode(full);  // the class name fills all twelve characters
    EXPECT_EQ(f.students()->model()->rowCount(), 1);
    EXPECT_EQ(f.classBox()->text(), QString::fromUtf8("TIP-DÖNEM-1A"));
    EXPECT_EQ(ctx().aktifsinif, QString::fromUtf8("TIP-DÖNEM-1A"));
    // Choosing a class also selects a student, so a mark can be entered at once.
    EXPECT_EQ(f.nameBox()->text(), QString::fromUtf8("ZEHRA ÇINAR"));
    auto mark = [&](const char* m, int course) {
        f.markBox()->clear();
        // Key events go the way a user's typing does. The refused mark further down is put in with
        // setText, which a validator on the box would not stop.
        QTest::keyClicks(f.markBox(), m);
        f.courseBox()->setCurrentIndex(course);
        click(button(f, "kaydet"));
    };
    mark("15", 0);
    mark("12", 0);  // replaces the first
    mark("9", 1);
    // A mark that is no number is refused, not stored as 0 over the one there.
    f.markBox()->setText("1a");
    f.courseBox()->setCurrentIndex(0);
    click(button(f, "kaydet"));
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sayı hatalı: 1a (0 ile 99 arasında bir sayı giriniz)"));
    shoot(f, "kurum_pratik2.png");
    kp::Table& p = table("p21");
    // Three marks were saved but two rows remain, because 15 and 12 belong to the same student and
    // course. Row 1 holding 12 also shows that the refused "1a" changed nothing.
    ASSERT_EQ(p.reccount(), 2);
    p.go(1);
    EXPECT_EQ(p.n("puan"), 12);
    EXPECT_EQ(p.s("no"), "11");
    f.chooseNode(f.tree()->topLevelItem(0));
    EXPECT_EQ(f.students()->model()->rowCount(), 3);  // " TÜM ÖĞRENCİLER": the named students again
    EXPECT_EQ(f.markBox()->text(), "0");  // another student: the mark starts at 0
}

TEST_F(MedicalFormsTest, ScoreTableShownPrintedAndExported) {
    ASSERT_TRUE(kc::installLayouts());
    kc::registerReportProcedures();
    blocks();
    kp::Table& map = kp::ws()[ctx().sele2];
    {
        kp::Table& a = table("a21");
        kp::Table& b = table("b21");
        // The map tells which course each question belongs to, so it must be written before the
        // score form is built.
        ASSERT_TRUE(kc::medical::writeQuestionMap(a, b, map));
    }
    kp::Table& list = kp::ws()[ctx()._sinav];
    // 20 A's for ANATOMİ, then FİZYOLOJİ with two cancelled questions
    ASSERT_TRUE(list.replace({{"test1a", Value(QString(20, u'A') + QString(28, u'B') + "II")},
                              {"test1b", Value(QString(28, u'B') + "II" + QString(20, u'A'))}}));
    kp::Table& r = kp::ws()[ctx().sele1];
    // ANATOMİ: 15 right and 5 wrong. FİZYOLOJİ: 20 right, the rest left blank.
    ASSERT_TRUE(r.append({{"isim", Value("ZEHRA ÇINAR")}, {"ogno", Value("11")}, {"sinif", Value("TIP-1")}, {"ca", Value("A")},
                          {"testcev1", Value(QString(15, u'A') + QString(5, u'C') + QString(20, u'B'))}}));
    // In booklet B the first 30 answers belong to FİZYOLOJİ: 10 right and 20 blank. The last 20
    // are ANATOMİ, all right.
    ASSERT_TRUE(r.append({{"isim", Value("BURAK EREN")}, {"ogno", Value("12")}, {"sinif", Value("TIP-1")}, {"ca", Value("B")},
                          {"testcev1", Value(QString(10, u'B') + QString(20, u' ') + QString(20, u'A'))}}));
    ASSERT_TRUE(kc::medical::savePracticalMark(table("p21"), "11", "ZEHRA ÇINAR", "TIP-1", "ANATOMİ", 10));

    kc::CourseScoresForm f;
    ASSERT_TRUE(f.opened());
    QAbstractItemModel* m = f.grid()->model();
    // Four fixed columns, the total being the last of them, then one for each of the two courses.
    ASSERT_EQ(m->columnCount(), 6);
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QString::fromUtf8("ANATOMİ\n20"));
    // Rights, wrongs and points of the course; the practical mark of 10 is not in this cell, only
    // in the total.
    EXPECT_EQ(m->data(m->index(0, 4)).toString().trimmed(), QString::fromUtf8("15   5  15.0"));
    // ANATOMİ 15 + 10; FİZYOLOJİ 20 of 30 with 2 cancelled: 20 * 30 / 28 = 21.4
    EXPECT_EQ(m->data(m->index(0, 3)).toString().trimmed(), "46");
    EXPECT_EQ(m->data(m->index(1, 3)).toString().trimmed(), "25");  // booklet B: 20 + (20 - 15) * 30 / 28
    shoot(f, "kurum_karneanaliz3.png");

    // The list of outputs is shared, so it is emptied to make the size check count this printout
    // alone.
    kp::report::testOutputs().clear();
    click(button(f, "yazdir1"));
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "liste_21");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    QStringList texts;
    for (const auto& t : out.texts) texts << t.text.trimmed();
    EXPECT_TRUE(texts.contains(QString::fromUtf8("FİZYOLOJİ")));
    EXPECT_TRUE(texts.contains("21,4"));  // the decimal comma of printed pages
    // QFile::copy does not overwrite, so a file kept from an earlier run would make the copy fail.
    QFile::remove(kt::keptFilePath("kurum_liste_21.pdf"));
    ASSERT_TRUE(QFile::copy(out.pdfPath, kt::keptFilePath("kurum_liste_21.pdf")));
    // The picture is only for looking at: the result of the call is not checked.
    QProcess::execute("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", kt::keptFilePath("kurum_liste_21.pdf"), kt::keptFilePath("kurum_liste_21")});

    dialogs_.files << QString();  // cancelled: nothing written
    click(button(f, "excel"));
    EXPECT_FALSE(QFile::exists(path("tip.xlsx")));
    // The name is given as .xls, but the workbook is written as .xlsx.
    dialogs_.files << path("tip.xls");
    click(button(f, "excel"));
    const QStringList lines = kt::runPython(
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "for r in ws.iter_rows(values_only=True): print('|'.join(str(v) for v in r))",
        {path("tip.xlsx")}, QStringLiteral("openpyxl"));
    ASSERT_EQ(lines.size(), 3);
    // BURAK comes first here although ZEHRA is in the grid's first row, so rows must not be
    // compared by position. His FİZYOLOJİ is 10 right of 30, 5 short of half: (10 - 5) * 30 / 28 =
    // 5.36, exported as 5.4, and 20 + 5.4 is rounded to 25.
    EXPECT_EQ(lines[1].toStdString(), "12|BURAK EREN|25|ANATOMİ|20|20|0|20|FİZYOLOJİ|30|10|0|5.4|TIP-1");
}

}  // namespace

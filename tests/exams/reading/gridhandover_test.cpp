// What the results grid hands to the report screens: sinav1, the absentee list and the class
// graph, pressed through the grid's buttons.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "core/catalogue.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/rights.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examlistform.h"
#include "exams/reading/examtables.h"
#include "exams/reading/gridhandover.h"
#include "exams/reading/plugin.h"
#include "exams/reading/resultsgrid.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace {

using kc::ctx;
using kp::Value;
using Row = std::vector<std::pair<QString, Value>>;

// Runs the grid against real exam tables, with stub forms in place of the report screens. A test
// builds its exam with exam(), presses a button with click(), and then looks at seen_ or at the
// handed-over cursor.
class GridHandOverTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        kp::Timer::setManual(true);
        kc::registerExamReadingPlugin();
        // Level 3 in all rights lets the buttons through. The deletion test lowers it to 2 to see
        // the refusal.
        ctx().hyetki.fill(3);
    }
    void TearDown() override {
        // The stub forms capture this fixture, so they are unregistered before it is destroyed.
        for (const QString& f : stubs_) kc::unregisterForm(f);
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    // Builds a complete exam: the pool, the exam list with one row, that row made current, then
    // the exam's tables filled with `rows`. It uses EXPECT throughout because ASSERT cannot be
    // used in a function that returns a value.
    kp::Table& exam(int type, int level, const std::vector<Row>& rows) {
        setType(type, level);
        EXPECT_TRUE(kc::OGRENCI2(1));
        EXPECT_TRUE(kc::sinavdosyaac());
        kp::Table& list = kp::ws()[ctx()._sinav];
        EXPECT_TRUE(list.append({{"sinavadi", Value("NİSAN DENEME")}, {"dosya", Value(QString("%1_53_0709").arg(type))},
                                 {"tarih", Value(QDate(2014, 3, 5))}}));
        // Goes between the append and dosyalariac, which opens the tables of whichever exam is
        // current.
        kc::publishCurrentExam(list);
        EXPECT_TRUE(kc::dosyalariac());
        kp::Table& t = kp::ws()[ctx().sele1];
        for (const Row& r : rows) EXPECT_TRUE(t.append(r));
        return t;
    }
    // Adds one student to the year's student table, at level 10. The test that needs students
    // calls this before exam(), so they are in place when OGRENCI2 runs.
    void student(const char* no, const char* name, const char* okul, const char* sinif) {
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", Value(no)}, {"adisoyadi", Value(QString::fromUtf8(name))},
                                                 {"seviye", Value(10)}, {"okul", Value(okul)}, {"sinif", Value(sinif)}}));
    }
    // One results row. The defaults let a test name just the columns it cares about; net1 goes to
    // testnet1 and puan1 to puan10.
    static Row row(const char* name, const char* okul, const char* sinif, const char* ogno = "", double net1 = 0,
                   double puan1 = 0) {
        return {{"isim", Value(QString::fromUtf8(name))}, {"okul", Value(okul)}, {"sinif", Value(sinif)},
                {"ogno", Value(ogno)}, {"testnet1", Value(net1)}, {"puan10", Value(puan1)}};
    }
    // A form under `name` that only records what it was handed in `cursor` (field `field` of
    // every row) when it opens.
    void stub(const QString& name, const QString& cursor, const QString& field) {
        stubs_ << name;
        kc::registerForm(name, [this, cursor, field](QWidget*) {
            // Cleared at each opening, so seen_ describes the latest button press. If the cursor
            // is not open, seen_ stays empty.
            seen_.clear();
            kp::Table* c = kp::ws().get(cursor);
            if (!c) return;
            for (c->goTop(); !c->eof(); c->skip()) seen_ << kp::rtrim(c->c(field));
            // Puts the cursor back on its first row, since a test may go on to write to it after
            // the form has opened.
            c->goTop();
        });
    }
    // Walks the table to its end and leaves it there. Use it on cursors such as sinav1 and sill,
    // not on the grid's own table, whose row the tests check.
    static QStringList column(kp::Table& t, const QString& field) {
        QStringList out;
        for (t.goTop(); !t.eof(); t.skip()) out << kp::trim(t.c(field));
        return out;
    }
    void click(kc::ResultsGrid& g, const char* caption) {
        // By caption: some tooltips repeat another button's caption.
        QPushButton* b = nullptr;
        // Captions are compared exactly, including a leading blank such as the one in " Sınav
        // sonuç Karneleri".
        for (QPushButton* p : g.findChildren<QPushButton*>())
            if (p->text() == QString::fromUtf8(caption)) b = p;
        ASSERT_NE(b, nullptr) << caption;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Compares trimmed texts, as items may carry padding. A missing value records a failure and
    // returns -1.
    static int find(QComboBox* c, const QString& value) {
        for (int i = 0; i < c->count(); ++i)
            if (kp::trim(c->itemText(i)) == value) return i;
        ADD_FAILURE() << value.toStdString();
        return -1;
    }
    QStringList stubs_, seen_;
};

// Four buttons fill the same cursor, sinav1, in different ways: the cards and the topic chart take
// the filtered rows by name, the two analyses take every row in their own order. None of them may
// disturb the grid's filter or current row.
TEST_F(GridHandOverTest, Sinav1FilteredByNameForCardsAndWholeForAnalyses) {
    exam(4, 10, {row("ZEKİ", "01", "10-B", "5"), row("CAN", "01", "10-A", "9"), row("ÇAĞLA", "02", "10-A", "3"),
                 row("AHMET", "01", "10-A", "7")});
    stub(kc::examforms::kReportCards, "sinav1", "isim");
    stub(kc::examforms::kItemAnalysis, "sinav1", "isim");
    stub(kc::examforms::kClassAnalysis, "sinav1", "isim");
    stub(kc::examforms::kTopicChart, "sinav1", "isim");
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    // Index 2 is the class filter; index 0, used in the absentee test, is the school filter. 10-A
    // leaves CAN, ÇAĞLA and AHMET.
    g.chooseFilter(2, find(g.classFilter(), "10-A"));
    ASSERT_EQ(g.model()->rowCount(), 3);
    kp::Table& t = g.table();
    ASSERT_TRUE(t.seek(QString::fromUtf8("ÇAĞLA")));
    // The row is remembered here and compared after the button presses, because building the
    // cursor has to walk the same table.
    const int here = t.recno();

    click(g, " Sınav sonuç Karneleri");
    // In Turkish order C comes before Ç, so CAN precedes ÇAĞLA. Treating the two letters as equal
    // would turn them round, since Ğ sorts before N.
    EXPECT_EQ(seen_, QStringList({"AHMET", "CAN", QString::fromUtf8("ÇAĞLA")})) << "filtered, Turkish name order";
    // sira is numbered afresh over the rows handed over, not taken from the whole exam.
    EXPECT_EQ(column(kp::ws()["sinav1"], "sira"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(t.recno(), here);
    click(g, "Konu başarı çizelgesi");
    EXPECT_EQ(seen_, QStringList({"AHMET", "CAN", QString::fromUtf8("ÇAĞLA")}));
    EXPECT_EQ(t.recno(), here);

    click(g, "Madde Analizleri");
    EXPECT_EQ(seen_, QStringList({QString::fromUtf8("ZEKİ"), "CAN", QString::fromUtf8("ÇAĞLA"), "AHMET"}))
        << "every row, record order";
    click(g, "Sınıf- Ders Analizleri");
    // Within 10-A the numbers 3, 7 and 9 give ÇAĞLA, AHMET, CAN; ZEKİ follows because 10-B is the
    // later class, although the number 5 is lower than 7.
    EXPECT_EQ(seen_, QStringList({QString::fromUtf8("ÇAĞLA"), "AHMET", "CAN", QString::fromUtf8("ZEKİ")}))
        << "by class, then number";
    kp::Table& s1 = kp::ws()["sinav1"];
    for (const char* f : {"ders1", "ders2", "ders3"}) {
        ASSERT_TRUE(s1.hasField(f));
        EXPECT_EQ(s1.field(s1.fieldIndex(f)).width, 50);
        // The three extra columns must be writable, not just present. The write lands on the first
        // row, where the stub left the cursor.
        EXPECT_TRUE(s1.replace(f, Value("yazılabilir")));
    }
    // The grid keeps its filter and row through all of it.
    EXPECT_EQ(g.model()->rowCount(), 3);
    EXPECT_EQ(t.recno(), here);
    EXPECT_EQ(t.count(), 3);
}

// With no results the buttons do nothing at all: no dialog appears and sinav1 is not created.
TEST_F(GridHandOverTest, ReportButtonsNeedARowUnderTheFilter) {
    exam(4, 10, {});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    for (const char* caption : {" Sınav sonuç Karneleri", "Madde Analizleri", "Konu başarı çizelgesi", "Sınıf- Ders Analizleri"}) {
        dialogs_.calls.clear();
        click(g, caption);
        EXPECT_TRUE(dialogs_.calls.empty()) << caption;
        EXPECT_FALSE(kp::ws().isOpen("sinav1")) << caption;
    }
}

// A pool student counts as absent when no row visible in the grid matches the name. The result
// therefore depends on the filter in force when the button is pressed, and the flags are worked
// out anew on each press.
TEST_F(GridHandOverTest, AbsenteesAreThePoolStudentsWithoutAVisibleRow) {
    student("1", "AHMET YILMAZ", "001", "10-A");
    student("2", "AHMET ZORLU", "001", "10-A");
    student("3", "BURCU KAYA", "002", "10-B");
    student("4", "CEM ÖZ", "002", "10-B");
    student("5", "DERYA AK", "001", "10-A");
    exam(4, 10, {row("AHMET", "001", "10-A"), row("BURCU KAYA", "002", "10-B"), row("CEM ÖZ", "002", "10-B"), row("", "001", "10-A")});
    stub(kc::examforms::kAbsentees, "sill", "adisoyadi");
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    // Drops dialogs recorded before the click, so the check after it concerns the button alone.
    dialogs_.calls.clear();
    click(g, "Sınava girmeyen öğrenciler");
    EXPECT_TRUE(dialogs_.calls.empty()) << dialogs_.lastText().toStdString();
    // A first name alone marks the first student by name who has it; the unnamed sheet nobody.
    EXPECT_EQ(seen_, QStringList({"AHMET ZORLU", "DERYA AK"}));
    EXPECT_EQ(ctx().mesajkim, "girmedi");
    kp::Table& sill = kp::ws()["sill"];
    for (const char* f : {"secim", "adisoyadi", "no", "sinif", "okul"}) EXPECT_TRUE(sill.hasField(f)) << f;
    EXPECT_EQ(column(sill, "secim"), QStringList({"1", "1"}));
    EXPECT_EQ(column(sill, "no"), QStringList({"2", "5"}));

    // With the school filter on 002 the rows of 001 are hidden: their students are absent.
    g.chooseFilter(0, find(g.schoolFilter(), "002"));
    click(g, "Sınava girmeyen öğrenciler");
    // Hiding school 001 hides the sheet that had marked AHMET YILMAZ, so he joins the list. BURCU
    // KAYA and CEM ÖZ still have visible rows.
    EXPECT_EQ(seen_, QStringList({"AHMET YILMAZ", "AHMET ZORLU", "DERYA AK"}));
    kp::Table& pool = kp::ws()["ogrenci2"];
    ASSERT_TRUE(pool.seek("CEM"));
    EXPECT_FALSE(pool.l("girmedi")) << "the pool keeps the flags";
    EXPECT_EQ(g.model()->rowCount(), 2);
}

// A bar is the class average scaled so that the best class gets 50, with 1 as the lowest value.
// The bars come out from the highest average to the lowest.
TEST_F(GridHandOverTest, ClassGraphBars) {
    using kp::Decimal;
    auto d = [](double v) { return Decimal::fromDouble(v); };
    struct Case {
        const char* what;
        std::vector<kc::ClassValues> classes;
        std::vector<std::pair<QString, int>> bars;  // class and basari, in order
    };
    // First case: the averages are 10, 20 and -1, so 10-B gets 50, 10-A gets 10 / 20 × 50 = 25,
    // and 10-C is lifted to 1. Second case: 1 / 8 × 50 = 6.25 gives 6. When the best average is 0
    // or less no ratio is formed and each class gets 1.
    const Case cases[] = {
        {"best 50, half 25, negative 1",
         {{"10-A", {d(10), d(10)}}, {"10-B", {d(20), d(20), d(20)}}, {"10-C", {d(-3), d(1)}}},
         {{"10-B", 50}, {"10-A", 25}, {"10-C", 1}}},
        {"rounded half away from zero", {{"A", {d(8)}}, {"B", {d(1)}}}, {{"A", 50}, {"B", 6}}},
        {"best of 0: no ratio", {{"A", {d(0)}}, {"B", {d(-2)}}}, {{"A", 1}, {"B", 1}}},
        {"every best below 0", {{"A", {d(-1)}}, {"B", {d(-4)}}}, {{"A", 1}, {"B", 1}}},
        {"equal averages keep class order", {{"A", {d(5)}}, {"B", {d(5)}}}, {{"A", 50}, {"B", 50}}},
    };
    for (const Case& c : cases) {
        const auto bars = kc::graphBars(c.classes, "TÜRKÇE TESTİ UZUN ADI", " Net");
        ASSERT_EQ(bars.size(), c.bars.size()) << c.what;
        for (size_t i = 0; i < bars.size(); ++i) {
            EXPECT_EQ(bars[i].sinifadi, c.bars[i].first) << c.what;
            EXPECT_EQ(bars[i].basari, c.bars[i].second) << c.what;
            // The title is cut to 15 characters, counted as letters and not as bytes: the Turkish
            // letters take two bytes each in UTF-8.
            EXPECT_EQ(bars[i].puanders, QString::fromUtf8("TÜRKÇE TESTİ UZ")) << c.what;
        }
    }
    const auto bars = kc::graphBars({{"10-A", {d(10), d(11)}}}, "X", " Puan");
    EXPECT_EQ(bars[0].mevcut, 2);
    // The average stays a decimal value: 21 / 2 prints as 10.50 and is not rounded to a whole
    // number.
    EXPECT_EQ(bars[0].ortalama.toString(2), "10.50");
}

TEST_F(GridHandOverTest, ClassGraphPreviewsDersgrafik) {
    // Installed before the button is pressed, because the preview is made from the dersgrafik
    // layout.
    ASSERT_TRUE(kc::installLayouts());
    std::vector<Row> rows;
    const char* classes[] = {"10-A", "10-B", "10-C", "SAYISAL-10 UZUN"};
    const double nets[] = {32.5, 16.25, -2, 24};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 3; ++k)
            rows.push_back(row(QString("%1-%2").arg(c).arg(k).toUtf8().constData(), "001", classes[c], "", nets[c] + k,
                               300 + c * 40 + k));
    exam(4, 10, rows);
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    g.chooseFilter(2, find(g.classFilter(), "10-A"));  // the graph takes every row all the same
    // Earlier previews are dropped so that exactly one output belongs to this click.
    kp::report::testOutputs().clear();
    click(g, "Sınıf Başarı Grafikleri");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "dersgrafik");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    QStringList texts;
    for (const auto& t : out.texts) texts << t.text;
    EXPECT_TRUE(texts.contains(QString::fromUtf8("SINIF BAŞARI GRAFİKLERİ")));
    EXPECT_TRUE(texts.contains("SAYISAL-10")) << "class names cut to ten characters";

    kp::Table& sill = kp::ws()["sill"];
    // Four tests and six scores of a YGS exam, each with its four classes, tests first.
    EXPECT_EQ(sill.reccount(), 4 * (ctx().maxtest + ctx().maxpuan));
    sill.goTop();
    // The first row is the best class of the first test: 10-A with 3 students, an average of 33.5
    // and the full bar of 50.
    EXPECT_EQ(sill.s("sinifadi"), "10-A");
    EXPECT_EQ(sill.c("kategori"), " Net ");
    EXPECT_EQ(qRound(sill.n("basari")), 50);
    EXPECT_EQ(qRound(sill.n("mevcut")), 3);
    EXPECT_DOUBLE_EQ(sill.n("ortalama"), 33.5);
    EXPECT_EQ(g.model()->rowCount(), 3) << "the grid's filter stays";

    // QFile::copy does not overwrite, so a PDF kept from an earlier run would make the copy fail.
    QFile::remove(kt::keptFilePath("kurum_dersgrafik.pdf"));
    ASSERT_TRUE(QFile::copy(out.pdfPath, kt::keptFilePath("kurum_dersgrafik.pdf")));
    // Renders the first page as an image to look at. The exit code is not checked, so the test
    // passes without pdftoppm.
    QProcess::execute("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", kt::keptFilePath("kurum_dersgrafik.pdf"), kt::keptFilePath("kurum_dersgrafik")});
}

// Unlike the report buttons, the graph is previewed even when there are no results; its cursor is
// then open with 0 rows.
TEST_F(GridHandOverTest, EmptyResultsPreviewAGraphWithoutRows) {
    ASSERT_TRUE(kc::installLayouts());
    exam(4, 10, {});
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    kp::report::testOutputs().clear();
    click(g, "Sınıf Başarı Grafikleri");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    EXPECT_EQ(kp::ws()["sill"].reccount(), 0);
}

TEST_F(GridHandOverTest, TopicScreenByTypeFromGridAndExamList) {
    // Per-question points: the institution's setting (row 95), never the institution's name.
    struct Case {
        int type;
        bool points;
        QString form;
    };
    const Case cases[] = {{21, true, kc::examforms::kTopic21},
                          {5, true, kc::examforms::kTopicPoints},
                          {5, false, kc::examforms::kTopicMap},
                          {13, true, kc::examforms::kTopicLaw},
                          {4, true, kc::examforms::kTopicMap}};
    // Only type 5 is tried with the points setting both on and off, and it changes form with it.
    // Type 4 stays on the generic map even with the setting on.
    for (const Case& c : cases) EXPECT_EQ(kc::topicForm(c.type, c.points), c.form) << c.type << c.points;

    // The exam list of a law exam opens its groups, never the generic map over them.
    QString opened;
    // Both forms are replaced, so a wrong choice is recorded in `opened` instead of bringing up
    // the real screen. The lambdas hold a reference to this local variable and are valid only
    // within the test.
    for (const QString& f : {kc::examforms::kTopicMap, kc::examforms::kTopicLaw}) {
        stubs_ << f;
        kc::registerForm(f, [&opened, f](QWidget*) { opened = f; });
    }
    exam(13, 1, {});
    kc::ExamListForm list;
    QPushButton* b = list.findChild<QPushButton*>("konular");
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(opened, kc::examforms::kTopicLaw);
}

}  // namespace

namespace {

// The refusal looks at visible rows. DENİZ KAYA blocks the change in type 4, stops blocking once
// the filter on school 01 hides that row, and never blocks in type 1.
TEST_F(GridHandOverTest, PoolChangeRefusedForANameOnAVisibleRowExceptTypeOne) {
    struct Case {
        int type;
        const char* filterSchool;  // "" none
        bool changed;
    };
    // The order matters. The first and third cases share the same type, level and stem, so the
    // third finds the first one's rows on disk and appends to them. Row 1 is still CAN there
    // because the first case was refused.
    const Case cases[] = {{4, "", false}, {1, "", true}, {4, "01", true}};
    for (const Case& c : cases) {
        kp::ws().closeAll();
        kp::Table& t = exam(c.type, c.type == 1 ? 8 : 10, {row("CAN", "01", "10-A"), row("DENİZ KAYA", "02", "10-A")});
        kc::ResultsFilter f;
        if (*c.filterSchool) f.okul = c.filterSchool;
        t.setFilter(f.predicate());
        ASSERT_TRUE(t.go(1));
        ASSERT_EQ(t.s("isim"), "CAN");
        auto r = kc::changeFromPool(t, 1, QString::fromUtf8("DENİZ KAYA"), "14", c.type);
        // A refusal is a normal outcome, not an error: the call succeeds and its value tells
        // whether the row was changed.
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value() == kc::PoolChange::Changed, c.changed) << c.type << c.filterSchool;
        ASSERT_TRUE(t.go(1));
        EXPECT_EQ(t.s("isim"), c.changed ? QString::fromUtf8("DENİZ KAYA") : QString("CAN")) << c.type;
    }
    EXPECT_EQ(kc::poolChangeRefusal("DENİZ KAYA"), QString::fromUtf8("DENİZ KAYA zaten var,\n\n değişiklik gerçekleşmedi"));
}

// Both delete buttons check the right. At 2 the user gets the no-right message and the rows stay;
// at 3 the school's rows go after a confirmation.
TEST_F(GridHandOverTest, DeletingNeedsTheExamRightAtThree) {
    exam(4, 10, {row("CAN", "01", "10-A"), row("DENİZ", "01", "10-A"), row("EMRE", "02", "10-A")});
    ctx().hyetki.fill(2);
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    g.schoolCodeBox()->setText("01");
    for (const char* caption : {"Öğrenci sil", "Okul sil"}) {
        dialogs_.calls.clear();
        // A Yes is ready for any confirmation, so it is the missing right, not an unanswered
        // question, that keeps the three rows.
        dialogs_.answers = {kp::Answer::Yes};
        click(g, caption);
        EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji()) << caption;
        EXPECT_EQ(g.table().count(), 3) << caption;
    }
    ctx().hyetki.fill(3);
    dialogs_.answers = {kp::Answer::Yes};
    click(g, "Okul sil");
    // The message names the school code and the number of matching rows, 2 here. After the
    // deletion 3 - 2 = 1 row is left.
    EXPECT_TRUE(dialogs_.texts("message").contains(QString::fromUtf8("01 Okul kodundaki 2 adet kayıt silinecek!")));
    EXPECT_EQ(g.table().count(), 1);
}

}  // namespace

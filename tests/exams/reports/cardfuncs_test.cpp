// The functions report-card layouts call, over a results row, under a Turkish locale.
#include <QLocale>

#include "core/programenv.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reports/cardfuncs.h"
#include "exams/reports/topics.h"
#include "exams/scoring/formulas.h"
#include "exams/scoring/procedures.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"

namespace {

using kc::ctx;
using kp::Value;

// Fixture with a context filled in by hand and a one-row cursor in place of a real exam's tables.
// Tests change the row or the context, then either evaluate an expression as a layout would,
// through text(), or call the functions directly.
class CardFunctionsTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        kt::ExamFolderTest::SetUp();
        // With US English as the default, the decimal commas and the Turkish sorting expected
        // below can't come from the machine's locale. The default is global, so TearDown resets
        // it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // not a Turkish PC
        kc::cards::registerCardFunctions();
        kc::topics::registerTopicFunctions();
        // A four-test exam of type 3: test t has 40 positions, all keyed.
        ctx().ak_sinav = 3;
        ctx().maxtest = 4;
        ctx().maxpuan = 2;
        for (int t = 1; t <= 4; ++t) {
            ctx().r_ssdbf(t, 6) = ctx().r_ssgercek(t, 6) = 40;
            ctx().r_dersler(t, 6) = QString("Ders %1").arg(t);
        }
        // Only test 2 has a sub-test, with 20 questions. Its second sub-test keeps a count of 0,
        // which the table below uses for the empty caption.
        ctx().r_ssgercek(2, 1) = 20;
        ctx().r_dersler(2, 1) = "Geometri";
        kp::Schema s = {{"isim", 'C', 30}, {"ca", 'C', 1}, {"sira10", 'N', 5}, {"puan10", 'N', 8, 3}, {"resimyer", 'C', 80}};
        // Right and wrong columns exist for twelve tests, as the twelve-test line needs, but net
        // and answer columns for just four. TESTNET5 and puan30 therefore name columns this row
        // doesn't have.
        for (int t = 1; t <= 12; ++t) {
            // The final 0 is added after arg(), because QString would read %10 as place marker 10,
            // not as %1 followed by a zero.
            s.push_back({QString("testd%1").arg(t) + "0", 'N', 3});
            s.push_back({QString("testy%1").arg(t) + "0", 'N', 3});
        }
        for (int t = 1; t <= 4; ++t) {
            s.push_back({QString("testnet%1").arg(t), 'N', 6, 2});
            s.push_back({QString("testcev%1").arg(t), 'C', 40});
        }
        s.push_back({"testd21", 'N', 3});
        s.push_back({"testy21", 'N', 3});
        row_ = kp::Table::cursor(s);
        ASSERT_TRUE(row_->append({{"isim", "AYŞE YILMAZ"}, {"puan10", 312.5}}));
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        kt::ExamFolderTest::TearDown();
    }
    void set(const std::vector<std::pair<QString, Value>>& v) { ASSERT_TRUE(row_->replace(v)); }
    // Evaluates over the current row. A failed expression is reported here and returns a marker
    // text, so the value of a failed result is never read.
    QString text(const QString& expr) {
        kc::ProgramEnv env(row_.get());
        auto v = kp::evaluate(expr, env);
        EXPECT_TRUE(v.ok()) << expr.toStdString() << ": " << v.message().toStdString();
        return v ? v.value().toText() : QString("<hata>");
    }
    kp::TablePtr row_;
};

TEST_F(CardFunctionsTest, LayoutFunctionsGiveTheCardsTexts) {
    struct Case {
        const char* expr;
        std::vector<std::pair<QString, Value>> row;
        double penalty;
        const char* out;
    };
    // With a penalty of 4, 10 right and 3 wrong give 10 - 3/4 = 9,25; with 0 nothing is taken off.
    // A net of 1 - 8/4 = -1 draws no bar. ygs12(13) adds up the tests: 15 right, 2 wrong, 14,50.
    // The scholarship cases sit on the limits of the ranks: 1, 2, 10, 100 and 101.
    const std::vector<Case> cases = {
        // value getter: tests beyond maxtest are empty, missing score columns read 0
        {"KARNEM('TESTNET5')", {}, 4, ""},
        {"KARNEM('testnet5')", {}, 4, ""},
        {"KARNEM('TESTD50')", {}, 4, ""},
        {"STR(KARNEM('puan30'),3)", {}, 4, "  0"},
        {"STR(KARNEM('puan10'),7,1)", {}, 4, "  312.5"},
        {"STR(KARNEM('TESTNET5 + 1'),3)", {}, 4, "  1"},  // 10 characters: evaluated, 0 + 1
        // bars
        {"STR(KARNEGRAFIK(2,6),3)", {{"testnet2", 40}}, 4, " 45"},
        {"STR(KARNEGRAFIK(2,6),3)", {{"testnet2", 0.75}}, 4, "  0"},
        {"STR(KARNEGRAFIK(2,1),3)", {{"testd21", 3}, {"testy21", 4}}, 0, "  5"},  // net 2 of 20
        {"STR(KARNEGRAFIK(7,6),3)", {{"testnet2", 40}}, 4, "  0"},               // no questions
        // sub-test table
        {"KARNEM2B(2,1,5)", {{"testd21", 10}, {"testy21", 3}}, 4, " 9,25"},
        {"KARNEM2B(2,1,5)", {{"testd21", 10}, {"testy21", 3}}, 0, "10,00"},
        {"KARNEM2B(2,1,6)", {{"testd21", 1}, {"testy21", 8}}, 4, ""},
        {"KARNEM2B(2,1,6)", {{"testd21", 20}, {"testy21", 0}}, 4, "........................................"},
        {"KARNEM2B(2,1,1)", {}, 4, "Geometri"},
        {"KARNEM2B(2,2,1)", {}, 4, ""},  // a sub-test of 0 questions
        {"KARNEM2(1,1)", {}, 4, "Geometri"},
        // twelve-test line
        {"ygs12(1)", {{"testd10", 10}, {"testy10", 2}}, 4, "10   2  9,50"},
        {"ygs12(13)", {{"testd10", 10}, {"testy10", 2}, {"testd20", 5}}, 4, " 15    2   14,50"},
        // scholarship
        {"burskazan()", {{"sira10", 0}}, 4, "Okulumuzdan %100 BURS kazandınız. Burslarımız 1 Mart tarihine kadar geçerlidir."},
        {"LEFT(burskazan(),16)", {{"sira10", 1}}, 4, "Okulumuzdan %100"},
        {"LEFT(burskazan(),15)", {{"sira10", 2}}, 4, "Okulumuzdan %75"},
        {"LEFT(burskazan(),15)", {{"sira10", 10}}, 4, "Okulumuzdan %50"},
        {"LEFT(burskazan(),15)", {{"sira10", 100}}, 4, "Okulumuzdan %25"},
        {"LEFT(burskazan(),15)", {{"sira10", 101}}, 4, "Okulumuzdan %20"},
        // layout texts: the expression language only, a division by zero 0
        {"STR(degiskenyaz('testd10 * 2'),3)", {{"testd10", 7}}, 4, " 14"},
        {"STR(degiskenyaz('testd10 / testy10'),3)", {{"testd10", 7}, {"testy10", 0}}, 4, "  0"},
        {"aanaliz2(2,0)", {}, 4, "Yanlış sayısı"},
        {"resimbak()", {{"resimyer", "yok/foto.jpg"}}, 4, "ozl\\logo3"},
    };
    for (const Case& c : cases) {
        ctx()._dogyandbf = c.penalty;
        // The cases share one row, so the counts of the previous case are zeroed first. sira10 is
        // not reset, and each scholarship case sets its own.
        auto cleared = row_->replace({{"testd10", 0}, {"testy10", 0}, {"testd20", 0}, {"testd21", 0}, {"testy21", 0}, {"testnet2", 0}});
        ASSERT_TRUE(cleared) << cleared.message().toStdString();
        if (!c.row.empty()) set(c.row);
        EXPECT_EQ(text(c.expr), QString::fromUtf8(c.out)) << c.expr;
    }
    EXPECT_EQ(kc::cards::KARNEM2(kc::ProgramEnv(row_.get()), 4, 1).toText(), "");  // no row 4 for type 2
}

TEST_F(CardFunctionsTest, LayoutTextsReachNothingButTheLanguage) {
    kc::ProgramEnv env(row_.get());
    // Function calls and macros must be refused inside a layout text. The outer quotes are double
    // because the texts themselves contain single ones.
    for (const char* t : {"FOPEN('x')", "RUN('rm')", "&cumle"}) EXPECT_FALSE(kp::evaluate(QString("degiskenyaz(\"%1\")").arg(t), env).ok()) << t;
    kp::vars().set("cumle", Value(" testd10 + 1 "));
    // qqq takes its expression from the variable set above, blanks included. testd10 was never
    // filled in, so it counts as 0 and the result is 1.
    EXPECT_EQ(text("STR(qqq(0),2)"), " 1");
}

TEST_F(CardFunctionsTest, MarkedAnswersFollowEachTestsBooklet) {
    ctx().ak_sinav = 1;
    // Test 1 has 40 positions, so test 2 begins at index 40 with ABCDY in booklet A and EDCBA in
    // booklet B.
    ctx().tumcevapa = QString(40, 'A') + "ABCDY" + QString(35, 'A');
    ctx().tumcevapb = QString(40, 'B') + "EDCBA" + QString(35, 'B');
    kp::TablePtr r = kp::Table::cursor({{"ca", 'C', 1}, {"tur", 'C', 3}, {"mat", 'C', 3}, {"testcev2", 'C', 40}});
    ASSERT_TRUE(r->append({{"ca", "A"}, {"mat", "B"}, {"testcev2", "EDA Y"}}));
    kc::ProgramEnv env(r.get());
    EXPECT_EQ(kc::cards::karnecevap(env, 2, 2).left(5), "EDCBA");
    // Right marks stay upper case and wrong ones turn lower case. EDA Y against EDCBA: E and D
    // match, A misses C, the blank stays, and Y misses A.
    EXPECT_EQ(kc::cards::karnecevap(env, 2, 1).left(5), "EDa y");
    // ca is A throughout; changing mat alone moves test 2 to the other key. Against ABCDY the
    // first three marks are now wrong.
    ASSERT_TRUE(r->replace("mat", "A"));
    EXPECT_EQ(kc::cards::karnecevap(env, 2, 1).left(5), "eda y");  // "Y" is cancelled: lower case
}

TEST_F(CardFunctionsTest, BranchCaptionsAndFormulaTexts) {
    ctx().okul_a.items = {"001 Merkez", "002 Kadıköy"};
    ctx().ak_okul = "Aktif şube";
    // Codes are matched by number, so leading zeros don't matter. A number with no branch in the
    // list falls back to ak_okul, as 9 does below.
    for (const char* code : {"1", "01", "001"}) EXPECT_EQ(kc::cards::okulyaz(code), "001 Merkez") << code;
    EXPECT_EQ(kc::cards::okulyaz("2"), "002 Kadıköy");
    EXPECT_EQ(kc::cards::okulyaz("9"), "Aktif şube");
    EXPECT_EQ(text("okulyaz(2)"), "002 Kadıköy");
    // base, then a term for every test with a positive coefficient, then the closing 0
    EXPECT_EQ(kc::scoring::userFormula(185.948, {0, 3.566, 0, 4.566}), "185.948+3.566*ee[4,1]+4.566*ee[4,3]+0");
}

// ---- topic tallies ----

kc::topics::ExamShape shape() {
    kc::topics::ExamShape s;
    s.type = 3;
    // The keys must be 3 + 110 = 113 letters long, which the pieces below add up to: 3 + 8 + 102.
    // Test 2 starts at index 3, so its question 7 is at 3 + 6.
    s.positions = {3, 110};
    s.names = {"Türkçe", "Matematik"};
    s.keyA = "ABC" + QString("ABCDEABC") + QString(102, 'A');
    s.keyB = "CBA" + QString("BBBBBBBB") + QString(102, 'B');
    s.keyA[3 + 6] = 'C';  // test 2 question 7
    s.keyB[3 + 6] = 'D';
    return s;
}
std::vector<kc::topics::MapRow> map() {
    // One row per key position, in booklet A order. The last field is the question's number in
    // booklet B: the first two questions change places there, and 0 gives it no place in B. Rows
    // left empty have no topic.
    std::vector<kc::topics::MapRow> m(113);
    m[0] = {"Sözcükte anlam", "", "TR0101", 2};
    m[1] = {"Cümlede anlam", "", "TR0102", 1};
    m[2] = {"Sözcükte anlam", "", "TR0101", 3};
    m[3 + 6] = {"Üslü sayılar", "Sayılar", "MT0201", 0};
    m[3 + 104] = {"Olasılık", "Veri", "MT0301", 0};
    return m;
}

TEST_F(CardFunctionsTest, QuestionLinesOfTheTopicGrid) {
    const auto grid = kc::topics::questionGrid(shape(), map());
    // The grid is as long as the longest test, 110 questions, not the 113 of the exam.
    ASSERT_EQ(grid.size(), 110u);
    struct Case { int q; const char* answers; bool b; const char* out; };
    // The answers are those of the one test, so six blanks put the mark on question 7. A plus
    // marks a right answer; a wrong one is printed in lower case with a minus. Question 105 shows
    // its last two digits.
    for (const Case& c : {Case{7, "      C", false, " 7 C+C Üslü sayılar"}, Case{7, "      A", false, " 7 a-C Üslü sayılar"},
                          Case{7, "", false, " 7   C Üslü sayılar"}, Case{7, "      D", true, " 7 D+D "},
                          Case{105, "", false, "05   A Olasılık"}}) {
        EXPECT_EQ(kc::topics::questionLine(grid, c.q, 2, c.answers, c.b), c.out) << c.q << c.answers;
    }
    EXPECT_EQ(kc::topics::questionLine(grid, 111, 2, "", false), " ");
    EXPECT_EQ(kc::topics::questionLine(grid, 1, 1, "", true), " 1   C Cümlede anlam");  // booklet B: its own number
}

TEST_F(CardFunctionsTest, TopicLinesTallyEachStudentInTheirBooklet) {
    auto rows = kc::topics::questionRows(shape(), map());
    ASSERT_EQ(rows.size(), 113u);
    // Unlike the grid's, this string covers the whole exam: three marks for test 1, then C at
    // index 9, question 7 of test 2. The 113 rows give just four lines, as questions without a
    // topic are left out.
    const QString answers = "AB " + QString(6, ' ') + "C";  // Türkçe A right, B right, blank; Üslü right
    auto a = kc::topics::topicLines(rows, answers, [](int) { return false; }, false, {});
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(kp::trim(a[0].konu), "Cümlede anlam");  // Turkish order within the test
    EXPECT_EQ(a[0].dogru, 1);
    EXPECT_EQ(kp::trim(a[1].konu), "Sözcükte anlam");
    EXPECT_EQ(std::make_tuple(a[1].dogru, a[1].yanlis, a[1].bos), std::make_tuple(1, 0, 1));
    EXPECT_EQ(kp::trim(a[2].wders), "Sayılar");
    EXPECT_EQ(a[3].questions(), 1);  // Olasılık blank
    EXPECT_EQ(a[3].success(), 0.0);
    // booklet B in test 1: tallied against the B keys, grouped by the B topics
    auto b = kc::topics::topicLines(rows, "CAC", [](int t) { return t == 1; }, false, {});
    EXPECT_EQ(kp::trim(b[0].konu), "Cümlede anlam");
    EXPECT_EQ(std::make_tuple(b[0].dogru, b[0].yanlis), std::make_tuple(1, 0));
    EXPECT_EQ(std::make_tuple(b[1].dogru, b[1].yanlis), std::make_tuple(0, 2));
    auto a2 = kc::topics::topicLines(rows, "CAC", [](int) { return false; }, false, {});
    // The same marks in booklet A: Cümlede anlam is now question 2, where A misses the key B.
    EXPECT_EQ(std::make_tuple(a2[0].dogru, a2[0].yanlis), std::make_tuple(0, 1));
    // restriction to test 2's sub-test "Veri" (compared over 12 characters)
    auto r = kc::topics::topicLines(rows, answers, [](int) { return false; }, true, {{2, "Veri"}});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(kp::trim(r[0].konu), "Olasılık");
    // With the restriction on, a test number that doesn't occur in the exam leaves no lines.
    EXPECT_TRUE(kc::topics::topicLines(rows, answers, [](int) { return false; }, true, {{3, ""}}).empty());
}

TEST_F(CardFunctionsTest, TopicLineTexts) {
    kc::topics::TopicLine l;
    l.wt = 1;
    l.wtest = kp::padRight("Matematik", 15);
    l.wders = QString(15, ' ');
    l.konu = kp::padRight("Üslü sayılar", 180);
    l.dogru = 4;
    l.yanlis = 1;
    // Five questions, 4 right, 1 wrong, and 4/5 = 80 per cent. The first argument picks the form
    // of the line; the padding of the fields doesn't carry over into the text.
    EXPECT_EQ(kc::topics::lineText(2, l, 3), "Matematik Üslü sayılar              5   4   1  80");
    EXPECT_EQ(kc::topics::lineText(1, l, 3), "  4   1   0  % 80,00");
    EXPECT_EQ(kc::topics::lineText(3, l, 21), "  4    1\r");
    l.dogru = l.yanlis = 0;
    EXPECT_EQ(kc::topics::lineText(1, l, 3), "  0   0   0  %  0,00");  // nothing counted: 0
}

}  // namespace

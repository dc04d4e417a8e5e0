// The quiz competition: question-table names, saving and preparing competitions, the effective
// display attributes, and scoring answers into points, totals and bars.
#include <gtest/gtest.h>

#include <QFile>

#include "core/context.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "quiz/quiz.h"

using namespace kc;
using namespace kc::quiz;

namespace {

// Calls the competition functions directly, with no form in between, and checks what they return
// and what they leave in the tables. SetUp fixes the date at 21/12/2016 and opens the
// competitions; a test that needs question rows then adds a competition and prepares it, in that
// order. The competition and question tables are shared state with a current row, so the tests
// move to a row before they read or change it. Scoring goes from answer letters to a share for
// each table, then to rounded points in the question row, and last to totals summed over the rows.
class Quiz : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 12, 21));
        ASSERT_TRUE(openCompetitions());
    }
    // The spaces around "Ali" are there on purpose: preparing has to trim them before the name
    // reaches the context. A failed ASSERT in this helper leaves only the helper, so the test that
    // called it goes on.
    static void addCompetition(const QString& name, int questions, int tables, int scoring = 1) {
        CompetitionEntry e;
        e.date = QDate(2016, 12, 21);
        e.name = name;
        e.questions = questions;
        e.tables = tables;
        e.scoring = scoring;
        e.groups = {"  Ali ", "Ayşe", "", "", "", "", "", "Son"};
        ASSERT_TRUE(saveCompetition(true, e));
    }
};

// The name is BY_, the date as ddmmyyyy and the trimmed title in capitals. Turkish letters become
// their plain Latin ones, and a space or a hyphen becomes an underscore, so "Fen-1" and "Fen 1"
// give the same table name.
TEST_F(Quiz, QuestionTableNames) {
    const QDate d(2016, 12, 21);
    struct Case { const char* name; const char* table; };
    const Case cases[] = {{"Fen Bilgisi Yarışması", "BY_21122016_FEN_BILGISI_YARISMASI"},
                          {"  Fen Bilgisi Yarışması  ", "BY_21122016_FEN_BILGISI_YARISMASI"},
                          {"Fen-1", "BY_21122016_FEN_1"},
                          {"Fen 1", "BY_21122016_FEN_1"},
                          {"çğıöşü", "BY_21122016_CGIOSU"},
                          {"iyi", "BY_21122016_IYI"}};
    for (const Case& c : cases)
        EXPECT_EQ(questionTableName(d, QString::fromUtf8(c.name)), QString::fromUtf8(c.table)) << c.name;
}

// A refused save must leave no row behind, hence the count of 0 after both attempts. A name of
// spaces alone counts as missing.
TEST_F(Quiz, SavingRefusesAMissingDateOrName) {
    CompetitionEntry e;
    e.name = "Ad";
    EXPECT_EQ(saveCompetition(true, e).message(), QString::fromUtf8("Yarışma tarihini girmediniz !"));
    e.date = QDate(2016, 12, 21);
    e.name = "   ";
    EXPECT_EQ(saveCompetition(true, e).message(), QString::fromUtf8("Yarışma adını girmediniz !"));
    EXPECT_EQ(competitions().count(), 0);
    e.name = "Fen Bilgisi Yarışması";
    ASSERT_TRUE(saveCompetition(true, e));
    EXPECT_EQ(competitions().s("karabuk"), "BY_21122016_FEN_BILGISI_YARISMASI");
    // A changed name keeps the question table.
    e.name = "Matematik";
    // Passing false changes the current competition instead of adding one. The table name still
    // carries 21122016 after the date moves to 2017, because a name worked out again would point
    // away from the questions already entered.
    e.date = QDate(2017, 1, 2);
    ASSERT_TRUE(saveCompetition(false, e));
    EXPECT_EQ(competitions().s("karabuk"), "BY_21122016_FEN_BILGISI_YARISMASI");
    EXPECT_EQ(competitions().s("yarisma"), "Matematik");
}

// Questions are held between 30 and 40: 20 is raised to 30, 60 is cut to 40 and 35 stays. The
// table count comes out as 8 whether 1, 4 or 8 was given.
TEST_F(Quiz, CountsAreClampedWhenPrepared) {
    struct Case { int questions, tables, expectQ, expectT; };
    const Case cases[] = {{20, 4, 30, 8}, {60, 8, 40, 8}, {35, 1, 35, 8}, {1, 8, 30, 8}};
    for (const Case& c : cases) {
        const Counts n = normalisedCounts(c.questions, c.tables);
        EXPECT_EQ(n.questions, c.expectQ);
        EXPECT_EQ(n.tables, c.expectT);
    }
}

TEST_F(Quiz, PreparingFillsTheQuestionRowsAndTheContext) {
    // The 20 questions and 4 tables are below the limits, so preparing has to write 30 and 8 back
    // to the competition row as well as to the context.
    addCompetition("Fen Bilgisi Yarışması", 20, 4);
    ASSERT_TRUE(prepareCompetition());
    EXPECT_EQ(competitions().n("soruadet"), 30.0);
    EXPECT_EQ(competitions().n("masaadet"), 8.0);
    EXPECT_EQ(ctx()._soruadet, 30);
    EXPECT_EQ(ctx()._masaadet, 8);
    EXPECT_EQ(ctx().masa[0], "Ali");
    EXPECT_EQ(ctx().karabuk, "BY_21122016_FEN_BILGISI_YARISMASI");
    // The context's file name and the path on disk differ in folder and letter case, so one can't
    // be compared with the other.
    EXPECT_EQ(ctx().bilgidosya, "YARISMA\\BY_21122016_FEN_BILGISI_YARISMASI.DBF");
    EXPECT_TRUE(QFile::exists("serbestform/by_21122016_fen_bilgisi_yarismasi.dbf"));
    kp::Table& q = questions();
    ASSERT_EQ(q.reccount(), 30);
    ASSERT_TRUE(q.go(30));
    EXPECT_EQ(q.n("soruno"), 30.0);
    EXPECT_EQ(q.n("sorupuan"), 10.0);
    EXPECT_EQ(q.n("sorusure"), 30.0);
    // Rows already there are kept as they are; rows beyond the count stay.
    ASSERT_TRUE(q.go(3));
    ASSERT_TRUE(q.replace("sorupuan", 25));
    // Five rows more than the count of 30 make 35, which the next preparation must not cut back.
    for (int n = 31; n <= 35; ++n) ASSERT_TRUE(q.append({{"soruno", n}}));
    closeQuestions();
    ASSERT_TRUE(prepareCompetition());
    EXPECT_EQ(questions().reccount(), 35);
    ASSERT_TRUE(questions().go(3));
    EXPECT_EQ(questions().n("sorupuan"), 25.0);
    closeQuestions();
    // With 35 rows present and a count of 40, only rows 36 to 40 are new; they get the default 10
    // points and their own row number.
    ASSERT_TRUE(competitions().replace("soruadet", 40));
    ASSERT_TRUE(prepareCompetition());
    ASSERT_EQ(questions().reccount(), 40);
    ASSERT_TRUE(questions().go(36));
    EXPECT_EQ(questions().n("soruno"), 36.0);
    EXPECT_EQ(questions().n("sorupuan"), 10.0);
}

TEST_F(Quiz, EffectiveDisplayTakesTheDefaults) {
    // Size 5 is replaced by 14, while size 6 below is kept, so 6 is the smallest size accepted. A
    // font of spaces falls back to the context's default font.
    Display d = effectiveDisplay("  ", 5, true, false, 0, 0);
    EXPECT_EQ(d.font, ctx().d_font);
    EXPECT_EQ(d.size, 14);
    EXPECT_TRUE(d.bold);
    EXPECT_EQ(d.text, 0);
    EXPECT_EQ(d.back, 16777215);  // a stored black background shows white
    d = effectiveDisplay(" Serif ", 6, false, true, 255, 65280);
    EXPECT_EQ(d.font, "Serif");
    EXPECT_EQ(d.size, 6);
    EXPECT_EQ(d.back, 65280);
}

TEST_F(Quiz, ScoringTypes) {
    // The correct option is counted from 1, so 2 means B; 0 means that none is set and no table
    // scores.
    struct Case { int scoring, points, right; QStringList answers; std::vector<int> stored; };
    const Case cases[] = {
        {1, 10, 1, {"A", "B", "A", ""}, {10, 0, 10, 0}},
        {2, 10, 1, {"A", "B", "C", ""}, {10, 0, 0, 0}},
        {2, 10, 2, {"B", "B", "B", "A"}, {3, 3, 3, 0}},
        {2, 10, 3, {"C", "C", " C ", "C"}, {3, 3, 3, 3}},  // 2.5 rounds up
        {1, 10, 0, {"A", "B", "", ""}, {0, 0, 0, 0}},         // no correct option
        {1, 10, 4, {"E", "D", "", ""}, {0, 10, 0, 0}},
        {9, 10, 1, {"A", "A", "", ""}, {10, 10, 0, 0}},       // other types score as 1
        {1, 0, 1, {"A", "", "", ""}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Type 1 gives each correct table the full points, type 2 divides them among the correct
        // tables. The share stays a fraction until storedPoints rounds it: 10 over three tables is
        // 3.33, stored as 3.
        const Score s = scoreAnswers(c.scoring, c.points, c.right, c.answers);
        std::vector<int> stored;
        for (double v : s.share) stored.push_back(storedPoints(v));
        EXPECT_EQ(stored, c.stored) << c.scoring << " " << c.right;
    }
    // A question worth 0 points still marks the correct tables.
    EXPECT_TRUE(scoreAnswers(1, 0, 1, {"A"}).correct[0]);
}

TEST_F(Quiz, ConfirmingStoresAnswersAndRebuildsTheTotals) {
    addCompetition("Fen", 30, 8, 2);
    ASSERT_TRUE(prepareCompetition());
    kp::Table& q = questions();
    ASSERT_TRUE(q.go(1));
    ASSERT_TRUE(q.replace("dogrucevap", 2));
    // Answers are written to the current question row, so the right row must be selected before
    // confirming.
    ASSERT_TRUE(confirmQuestion({"B", "B", "A", "B", "", "", "", ""}));
    EXPECT_EQ(q.n("ogrenci1"), 3.0);
    EXPECT_EQ(q.n("ogrenci3"), 0.0);
    EXPECT_EQ(q.s("masa3cev"), "A");
    ASSERT_TRUE(q.go(2));
    ASSERT_TRUE(q.replace("dogrucevap", 1));
    ASSERT_TRUE(confirmQuestion({"", "", "A", "", "", "", "", ""}));
    // rebuildTotals reads the question rows but must leave the table on the row where it stood,
    // here row 2.
    ASSERT_TRUE(q.go(2));
    std::vector<int> totals = rebuildTotals();
    EXPECT_EQ(q.recno(), 2);
    // Table 3 has 0 from question 1 and 10 from question 2, where it alone was right; tables 1, 2
    // and 4 keep their 3 from question 1.
    EXPECT_EQ(totals, (std::vector<int>{3, 3, 10, 3, 0, 0, 0, 0}));
    EXPECT_EQ(competitions().n("g3puan"), 10.0);
    // Changing the correct option and confirming again changes only that question.
    ASSERT_TRUE(q.go(1));
    ASSERT_TRUE(q.replace("dogrucevap", 1));
    ASSERT_TRUE(confirmQuestion({"B", "B", "A", "B", "", "", "", ""}));
    totals = rebuildTotals();
    // Now A is right in question 1, so table 3 gets 10 there and 10 from question 2. Totals are
    // summed afresh, so the earlier 3s disappear.
    EXPECT_EQ(totals, (std::vector<int>{0, 0, 20, 0, 0, 0, 0, 0}));
}

TEST_F(Quiz, Bars) {
    std::vector<int> totals = {300, 150, 0};
    // The largest total sets the scale: its bar is 300 long and the others are in proportion, but
    // not below 5. With no points at all the largest total is taken as 1, which keeps the division
    // valid.
    const int m = largestTotal(totals);
    EXPECT_EQ(barLength(300, m), 300);
    EXPECT_EQ(barLength(150, m), 150);
    EXPECT_EQ(barLength(0, m), 5);
    EXPECT_EQ(barLength(1, 1000), 5);  // 0.3 px
    EXPECT_EQ(largestTotal({0, 0}), 1);
    EXPECT_EQ(barLength(0, largestTotal({0, 0})), 5);
}

TEST_F(Quiz, FontDialogAnswers) {
    addCompetition("Fen", 30, 8);
    ASSERT_TRUE(prepareCompetition());
    struct Case { const char* answer; const char* font; int size; bool bold, italic; };
    // The cases overwrite the same row, so "I" after "BI" also checks that an old bold flag is
    // cleared. With fewer than two commas the default font and size 14 are stored.
    const Case cases[] = {{"DejaVu Serif,20,BI", "DejaVu Serif", 20, true, true},
                          {"DejaVu Serif,12,I", "DejaVu Serif", 12, false, true},
                          {"DejaVu Serif,12,B", "DejaVu Serif", 12, true, false},
                          {"Ad, virgul,9,N", "Ad", 0, false, false},  // the size is what stands between the first two commas
                          {"DejaVu Serif", "DejaVu Sans", 14, false, false}};
    for (const Case& c : cases) {
        // The first argument is the field prefix: "c" fills c_font, c_boyut, c_b and c_u, where
        // c_u holds the italic flag.
        ASSERT_TRUE(storeFontAnswer("c", QString::fromUtf8(c.answer)));
        const kp::Table& q = questions();
        EXPECT_EQ(q.s("c_font"), c.font) << c.answer;
        EXPECT_EQ(q.n("c_boyut"), double(c.size)) << c.answer;
        EXPECT_EQ(q.l("c_b"), c.bold) << c.answer;
        EXPECT_EQ(q.l("c_u"), c.italic) << c.answer;
    }
    EXPECT_EQ(fontStyle(false, false), "N");
    EXPECT_EQ(fontStyle(true, true), "BI");
    EXPECT_EQ(fontStyle(false, true), "I");
}

}  // namespace

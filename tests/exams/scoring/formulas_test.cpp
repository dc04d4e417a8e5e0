// The score formulas of the exam families.
#include <gtest/gtest.h>

#include "exams/scoring/formulas.h"

namespace {

using namespace kc::scoring;

TEST(Formulas, OldSbs) {
    const Questions q{0, 23, 20, 20, 20, 17};
    const Nets zero(6, 0.0);
    const Nets full{0, 23, 20, 20, 20, 17};
    EXPECT_DOUBLE_EQ(sbsScore(zero, q, false), 185.948);
    EXPECT_DOUBLE_EQ(sbsScore(zero, q, true), 260.327);
    EXPECT_DOUBLE_EQ(sbsScore(full, q, false), 500.0);
    EXPECT_DOUBLE_EQ(sbsScore(full, q, true), 700.0);
    // Test 5 missing from the key counts as 17 full questions.
    EXPECT_DOUBLE_EQ(sbsScore(zero, Questions{0, 23, 20, 20, 20, 0}, false), 185.948 + 17.034);
    // Negative nets count as 0; a score outside 0..999 is stored as 0.
    EXPECT_DOUBLE_EQ(sbsScore(Nets{0, -5, -5, -5, -5, -5}, q, false), 185.948);
    EXPECT_DOUBLE_EQ(sbsScore(Nets{0, 2300, 0, 0, 0, 0}, Questions{0, 1, 20, 20, 20, 17}, false), 0.0);
}

TEST(Formulas, Ygs) {
    const auto bases = ygsScores(0, 0, 0, 0, 40, 40, 40, 40);
    const double expected[6] = {76.025, 72.970, 65.495, 67.280, 70.395, 72.581};
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(bases[k], expected[k]) << k;
    for (double s : ygsScores(40, 40, 40, 40, 40, 40, 40, 40)) EXPECT_DOUBLE_EQ(s, 500.0);
    // Scaled to 40: 20 of 20 is full.
    for (double s : ygsScores(20, 20, 20, 20, 20, 20, 20, 20)) EXPECT_DOUBLE_EQ(s, 500.0);
    EXPECT_DOUBLE_EQ(ygsScores(-3, 0, 0, 0, 40, 40, 40, 40)[0], 76.025);
    // A component without questions gets nothing.
    EXPECT_DOUBLE_EQ(ygsScores(40, 0, 0, 0, 0, 40, 40, 40)[0], 76.025);
    // Type 10: Fen is physics, chemistry and biology together over their joint count.
    Nets n(13, 0.0);
    Questions q(13, 10);
    n[5] = 10;
    n[6] = 10;
    n[7] = 10;
    q[5] = 10;
    q[6] = 10;
    q[7] = 10;
    // 30 nets over 30 questions scale to 40 Fen nets; Türkçe, Matematik and Sosyal are 0, so each
    // score is its base plus 40 times its Fen constant.
    const auto t10 = ygsScoresOf(10, n, q);
    const double fenOnly[6] = {201.090, 240.362, 105.937, 107.024, 111.369, 155.972};
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(t10[k], fenOnly[k]) << k;
    // Physics alone: 10 nets over the joint 30 questions are 40 x 10 / 30 Fen nets, not 40.
    n[6] = 0;
    n[7] = 0;
    EXPECT_DOUBLE_EQ(ygsScoresOf(10, n, q)[0], 117.713);
}

TEST(Formulas, Teog) {
    const Questions q{0, 20, 20, 20, 20, 20, 20};
    EXPECT_DOUBLE_EQ(teogScore(Nets{0, 20, 20, 20, 20, 20, 20}, q), 700.0);
    EXPECT_DOUBLE_EQ(teogScore(Nets(7, 0.0), q), 40.0);
    // A test without questions adds its full 20 x weight.
    EXPECT_DOUBLE_EQ(teogScore(Nets(7, 0.0), Questions{0, 0, 20, 20, 20, 20, 20}), 180.0);
    // Türkçe at -5 of 20: -5 x 21 = -105, so (-105 + 120) / 3.
    EXPECT_DOUBLE_EQ(teogScore(Nets{0, -5, 0, 0, 0, 0, 0}, q), 5.0);
    // No lower limit: (-20 x 21 - 20 x 23 + 120) / 3.
    EXPECT_DOUBLE_EQ(teogScore(Nets{0, -20, -20, 0, 0, 0, 0}, q), -253.333);
}

TEST(Formulas, FamilyTable) {
    struct Case { const char* what; double got, expected; };
    const Nets sixty{0, 60, 60, 60, 60, 60};
    const auto k22 = kpss22Scores(sixty);
    const auto k20 = kpss20Scores(Nets{0, 10, 10, 20, 30});
    const std::vector<Case> cases{
        {"KPSS-3", k22[0], 100},
        {"KPSS-10", k22[1], 116},
        {"KPSS-121", k22[2], 54},
        {"type 20 first", k20[0], 22.727 + 0.709 * 30 + 0.579 * 20},
        {"type 20 second", k20[1], 14.911 + 0.425 * 30 + 0.438 * 20 + 0.484 * 20},
        {"type 9", kpss9Score(Nets{0, 10, 20}), 42.218 + 4.89 + 9.5},
        {"type 11 negative", percentScore(Nets{0, -1, -1}, Questions{0, 45, 45}, 2), 0},
        {"type 11 half", percentScore(Nets{0, 20, 25}, Questions{0, 45, 45}, 2), 50},
        {"screening", scaledScore(17.25, 25, 100), 69},
        {"screening without questions", scaledScore(10, 0, 100), 0},
        {"law groups", lawScore(Nets{0, 19, 18}, {1.5, 2, 4}), 64.5},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 0.0005) << c.what;
}

TEST(Formulas, UserFormula) {
    Nets n(3, 0.0);
    n[1] = 18;  // 20 right, 8 wrong, four wrongs per right
    auto s = userFormulaScore("100.000+3.500*ee[4,1]+0", n);
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    EXPECT_DOUBLE_EQ(s.value(), 163.0);
    EXPECT_FALSE(userFormulaScore("100+*", n).ok());
}

}  // namespace

namespace {

TEST(Formulas, WhichFormulaARowGets) {
    using namespace kc::scoring;
    ScoreSettings s;
    s.maxpuan = 6;
    s.maxtest = 4;
    s.questions = {0, 40, 40, 40, 40, 40, 40};
    s.formulas = {"100+3.5*ee[4,1]", "1", "2", "3", "4", "5"};
    const Nets n{0, 18, 0, 0, 0, 0, 0};
    struct Case { int type, method; int k; double expected; };
    // Test 1 at 18 of 40: YGS-1 = 76.025... + 2.19771 x 18; TEOG (18 x 20 / 40 x 21 + 120) / 3;
    // type 9 42.218 + 0.489 x 18.
    const std::vector<Case> cases{
        {3, 1, 0, 115.584}, {3, 2, 0, 163}, {3, 2, 5, 5},
        {1, 2, 0, 103}, {9, 2, 0, 51.020}, {11, 2, 0, 11.25},
        {5, 1, 0, 45}, {5, 2, 0, 163}, {7, 1, 0, 163}, {22, 2, 0, 49},
    };
    for (const Case& c : cases) {
        s.examType = c.type;
        s.method = c.method;
        const auto out = rowScores(s, n, 0);
        ASSERT_TRUE(out[c.k].has_value()) << c.type << " " << c.method;
        EXPECT_NEAR(*out[c.k], c.expected, 0.0005) << c.type << " " << c.method;
    }
    s.examType = 24;
    for (const auto& v : rowScores(s, n, 0)) EXPECT_FALSE(v.has_value());
    // Screening at an institution of per-question points: the sum, or the net scaled to the maximum.
    s.examType = 5;
    s.customer = true;
    EXPECT_DOUBLE_EQ(*rowScores(s, n, 37.5)[0], 37.5);
    s.maximum = 200;
    EXPECT_DOUBLE_EQ(*rowScores(s, n, 37.5)[0], 90);
    // A formula that does not evaluate gives 0.
    s.examType = 7;
    s.formulas[0] = "100+*";
    EXPECT_DOUBLE_EQ(*rowScores(s, n, 0)[0], 0);
}

}  // namespace

// Joining the split answer sheets of one candidate.
#include <gtest/gtest.h>

#include "exams/scoring/joins.h"

namespace {

using namespace kc::scoring;

// Hands in-memory sheets to joinTeogSheets and joinKpssSheets and checks which rows survive and
// whose answers they carry. The join works in place on the vector: a sheet merged into another
// stays at its index with deleted set, so the tests can go on addressing rows by their original
// position. Answers are counted from 1, booklets from 0.
SplitSheet sheet(const char* isim, const char* ca, std::vector<QString> answers, const char* id = "",
                 const char* no = "") {
    SplitSheet s;
    s.isim = isim;
    s.ca = ca;
    s.kimlikno = id;
    s.ogno = no;
    s.answers = std::move(answers);
    // The empty string takes index 0, so answers[t] is test t; without it every check below would
    // read one test off.
    s.answers.insert(s.answers.begin(), QString());
    return s;
}

const QString A30(30, u'A'), B30(30, u'B'), E30(30, u' ');

TEST(Joins, TeogHalvesBecomeOneRow) {
    // The halves carry no number, so only the equal names and the tests that do not overlap tie
    // rows 0 and 2 together.
    std::vector<SplitSheet> s{sheet("ZEKİ KARA", "b", {E30, E30, E30, B30, B30, B30}),
                              sheet("AYŞE AK", "a", {A30, E30, E30, E30, E30, E30}),
                              sheet("ZEKİ KARA", "a", {A30, A30, A30, E30, E30, E30})};
    joinTeogSheets(s);
    // The kept row is the first in name order (table order for equal names): row 0.
    EXPECT_FALSE(s[0].deleted);
    EXPECT_TRUE(s[2].deleted);
    EXPECT_FALSE(s[1].deleted);
    for (int t = 1; t <= 6; ++t) EXPECT_EQ(s[0].answers[t], t <= 3 ? A30 : B30) << t;
    // The sheet's lower-case "a" comes out as a blank and a capital.
    EXPECT_EQ(s[0].booklets[0], " A");
    EXPECT_EQ(s[0].booklets[5], " B");
}

TEST(Joins, TeogCases) {
    struct Case {
        const char* what;
        SplitSheet first, second;
        bool joined;
        QString test1;
    };
    // Ten answers against the three of the first sheet, so test 1 is taken from the second.
    const QString longer = QString("AAAAAAAAAA") + QString(20, u' ');
    const std::vector<Case> cases{
        {"same test, same number: longer span wins", sheet("ALİ VELİ", "a", {QString("AAA"), E30}, "", "12"),
         sheet("ALİ VELİ", "b", {longer, E30}, "", "12"), true, longer},
        {"same test, equal length: first stays", sheet("ALİ VELİ", "a", {A30}, "", "12"),
         sheet("ALİ VELİ", "b", {B30}, "", "12"), true, A30},
        {"short name never joined", sheet("ALİ", "a", {A30}), sheet("ALİ", "b", {E30, B30}), false, A30},
        {"namesakes with overlapping tests and other numbers", sheet("ALİ VELİ", "a", {A30}, "", "12"),
         sheet("ALİ VELİ", "b", {B30}, "", "34"), false, A30},
        {"namesakes without numbers, overlapping", sheet("ALİ VELİ", "a", {A30}),
         sheet("ALİ VELİ", "b", {B30}), false, A30},
    };
    for (const Case& c : cases) {
        std::vector<SplitSheet> s{c.first, c.second};
        joinTeogSheets(s);
        EXPECT_EQ(s[1].deleted, c.joined) << c.what;
        EXPECT_EQ(s[0].answers[1], c.test1) << c.what;
    }
}

TEST(Joins, Kpss) {
    const QString G(60, u'A'), H(60, u'B'), blank(60, u' ');
    // Rows go in pairs: 0 and 1, 2 and 3, 4 and 5. G fills tests 1 and 2, H the later ones.
    std::vector<SplitSheet> s{sheet("ESRA GÜL", "a", {G, G, blank, blank, blank}, "11111111110"),
                              sheet("ESRA GUL", "b", {blank, blank, H, H, H}, "11111111110"),
                              sheet("MURAT KAN", "a", {G, G, blank, blank, blank}),
                              sheet("MURAT KAN", "a", {blank, blank, H, H, blank}),
                              sheet("SELİM BAŞ", "a", {G, G, blank, blank, blank}, "22222222220"),
                              sheet("SELİM BAŞ", "a", {blank, blank, H, H, blank}, "33333333330")};
    joinKpssSheets(s, 22);
    EXPECT_TRUE(s[1].deleted);  // same identity number, names differ
    EXPECT_EQ(s[0].answers[3], H);
    EXPECT_EQ(s[0].answers[5], H);
    EXPECT_EQ(s[0].ca, "a");
    EXPECT_TRUE(s[3].deleted);  // no identity numbers, same name
    EXPECT_EQ(s[2].answers[4], H);
    // Test 5 is blank on both sheets and stays blank after the join.
    EXPECT_EQ(s[2].answers[5].trimmed(), "");
    EXPECT_FALSE(s[5].deleted);  // namesakes with different identity numbers
    // Row 4 must not pick up the H answers of its namesake.
    EXPECT_EQ(s[4].answers[3].trimmed(), "");
}

}  // namespace

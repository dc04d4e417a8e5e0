// Booklet detection and the counts of rights, wrongs and nets.
#include <gtest/gtest.h>

#include "exams/scoring/counts.h"

namespace {

using namespace kc::scoring;

// A net is the rights less wrongs / divisor, kept to two decimals: 20 and 1 with divisor 3 give
// 19.67. Divisor 0 takes nothing off, and a net may fall below zero.
TEST(Counts, Nets) {
    struct Case { int rights, wrongs, divisor; double net; };
    for (const Case& c : {Case{20, 6, 4, 18.5}, Case{20, 6, 0, 20}, Case{20, 1, 3, 19.67}, Case{0, 1, 3, -0.33},
                          Case{0, 2, 3, -0.67}, Case{10, 10, 1, 0}}) {
        EXPECT_DOUBLE_EQ(netOf(c.rights, c.wrongs, c.divisor), c.net) << c.rights << " " << c.wrongs << " " << c.divisor;
    }
    // The law net drops the fraction of the deduction: 7 / 4 takes off 1, 8 / 4 takes off 2.
    EXPECT_EQ(lawNetOf(20, 7, 4), 19);
    EXPECT_EQ(lawNetOf(20, 8, 4), 18);
    EXPECT_EQ(lawNetOf(20, 8, 0), 20);
}

TEST(Counts, BookletLetters) {
    for (const char* b : {"B", "b"}) EXPECT_EQ(bookletIndex(b), 1);
    for (const char* c : {"C", "c"}) EXPECT_EQ(bookletIndex(c), 2);
    // Anything but B or C here, blank included, falls back to index 0, the index of A.
    for (const char* a : {"", " ", "A", "a", "X", "*"}) EXPECT_EQ(bookletIndex(a), 0) << a;
}

TEST(Counts, BookletDetection) {
    AnswerKeys k;
    // Keys run from booklet A to D; B and C are identical on purpose, to force a tie.
    k.keys = {"AAAAE", "BBBBE", "BBBBE", "CCCCE"};
    EXPECT_EQ(detectBooklet("BBBB ", k), "b");  // tie between B and C goes to B
    EXPECT_EQ(detectBooklet("CCCC ", k), "d");
    EXPECT_EQ(detectBooklet("DDDD", k), "a");   // no agreement
    EXPECT_EQ(detectBooklet("", k), "a");
}

TEST(Counts, GeneralCountLettersAndSubTests) {
    AnswerKeys map;
    map.test = {1, 1, 1, 1, 2, 2, 0};
    map.sub = {1, 1, 2, 0, 0, 0, 0};
    // right, wrong, E against A (a wrong), Y key, wrong (test 2), right (test 2), no test
    const QString key = "ABAYCDA";
    const QString ans = "ACEABDA";
    // The Y key at position 4 adds neither a right nor a wrong to test 1, although the sheet has A
    // there. Position 7 matches its key but belongs to test 0, so it counts nowhere.
    const Counts c = countGeneral(key, ans, map, 2, 2, 4);
    EXPECT_EQ(c.rights[1], 1);
    EXPECT_EQ(c.wrongs[1], 2);
    EXPECT_EQ(c.subRights[1][1], 1);
    EXPECT_EQ(c.subWrongs[1][1], 1);
    EXPECT_EQ(c.subWrongs[1][2], 1);
    EXPECT_EQ(c.rights[2], 1);
    EXPECT_EQ(c.wrongs[2], 1);
    // 1 - 2 / 4 for test 1, and 1 - 1 / 4 for test 2.
    EXPECT_DOUBLE_EQ(c.nets[1], 0.5);
    EXPECT_DOUBLE_EQ(c.nets[2], 0.75);
}

TEST(Counts, PointsSumOfRights) {
    AnswerKeys map;
    map.test = {1, 1, 1};
    const std::vector<double> pts{2, 3, 5};
    const Counts c = countGeneral("ABC", "ABD", map, 1, 0, 0, &pts);
    // 2 + 3 for the two rights; the wrong third answer adds nothing and takes nothing off.
    EXPECT_DOUBLE_EQ(c.points, 5);
}

TEST(Counts, KpssFieldKey) {
    std::vector<QString> fields(100);
    fields[12] = QString(60, u'E');
    const QString key = QString(300, u'A');
    // The number that opens the class text picks the field key, which replaces the last 60 of the
    // 300 positions.
    EXPECT_EQ(kpssKey(key, "12-FEN", fields), QString(240, u'A') + QString(60, u'E'));
    EXPECT_EQ(kpssKey(key, " 12", fields).right(1), "E");
    // Without a leading number, or with 0 or 100, the key comes back unchanged.
    EXPECT_EQ(kpssKey(key, "A12", fields), key);
    EXPECT_EQ(kpssKey(key, "0", fields), key);
    EXPECT_EQ(kpssKey(key, "100", fields), key);
}

TEST(Counts, TeogCountPerTestBooklet) {
    AnswerKeys k;
    k.keys = {QString(180, u'A'), QString(180, u'B'), QString(180, u'C'), QString(180, u'D')};
    std::array<QString, 6> ans;
    ans.fill(QString(30, u'B'));
    ans[0] = QString(30, u'E');  // E is no letter here: neither right nor wrong
    // Blank and X are counted against key A, so the B answers of tests 3 and 4 are all wrong.
    const std::array<QString, 6> booklets{" A", " b", "  ", " X", " B", " C"};
    const Counts c = countTeog(ans, booklets, k, 3);
    EXPECT_EQ(c.rights[1] + c.wrongs[1], 0);
    EXPECT_EQ(c.rights[2], 30);
    EXPECT_EQ(c.wrongs[3], 30);
    EXPECT_EQ(c.wrongs[4], 30);
    EXPECT_EQ(c.rights[5], 30);
    // No rights and 30 wrongs: 0 - 30 / 3.
    EXPECT_DOUBLE_EQ(c.nets[6], -10);
}

TEST(Counts, LawGroups) {
    std::vector<LawGroup> groups(10);
    groups[0] = {1, 3, 4, 1.5};
    groups[1] = {4, 5, 0, 0};
    groups[2] = {7, 6, 0, 0};  // backwards: no range
    // Each group gets its own block of 100 positions, so question 4, the first of group 2, lands
    // at offset 100.
    const QString gk = lawGroupKey("ABYDE", groups);
    ASSERT_EQ(gk.size(), 1000);
    EXPECT_EQ(gk.left(3), "ABY");
    EXPECT_EQ(gk.mid(100, 2), "DE");
    EXPECT_EQ(gk.mid(200, 100).trimmed(), "");
    std::vector<int> groupOf(1000);
    for (int p = 0; p < 1000; ++p) groupOf[p] = p / 100 + 1;
    QString ans(1000, u' ');
    ans[0] = u'A';
    ans[1] = u'C';
    ans[2] = u'Y';
    ans[100] = u'D';
    const Counts c = countLaw(gk, ans, groupOf, groups);
    EXPECT_EQ(c.rights[1], 2);  // "Y" against "Y" is a right here
    EXPECT_EQ(c.wrongs[1], 1);
    EXPECT_EQ(c.rights[2], 1);
    // One wrong is too few to cost a right, so the net stays 2.
    EXPECT_DOUBLE_EQ(c.nets[1], 2);
}

}  // namespace

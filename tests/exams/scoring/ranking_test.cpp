// Averages, group sizes, positions and list numbers.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <numeric>

#include "exams/scoring/ranking.h"
#include "platform/text.h"

namespace {

using namespace kc::scoring;

RankRow row(const char* isim, const char* okul, const char* bolum, const char* kolej, double s1, double s2 = 0) {
    RankRow r;
    r.isim = isim;
    r.okul = okul;
    r.bolum = bolum;
    r.kolej = kolej;
    r.scores = {s1, s2};
    return r;
}

TEST(Ranking, EqualScoresGoLaterRowFirst) {
    std::vector<RankRow> rows{row("CEM", "  1", "SAY", "  1  12-A", 80), row("ÇETİN", "  1", "SAY", "  1  12-A", 80),
                              row("AYŞE", "  1", "SAY", "  1  12-A", 70)};
    rankRows(rows, 2);
    EXPECT_EQ(rows[0].positions[0][0], 2);
    EXPECT_EQ(rows[1].positions[0][0], 1);
    EXPECT_EQ(rows[2].positions[0][0], 3);
    for (const RankRow& r : rows) EXPECT_DOUBLE_EQ(r.averages[0][0], 76.667);
    // Turkish order: AYŞE, CEM, ÇETİN.
    EXPECT_EQ(rows[2].sira, 1);
    EXPECT_EQ(rows[0].sira, 2);
    EXPECT_EQ(rows[1].sira, 3);
}

TEST(Ranking, GroupsByBranchStreamAndClass) {
    std::vector<RankRow> rows{row("A", "  1", "", "  1  12-A", 90, 10), row("B", "  2", "", "  2  12-A", 40, 20),
                              row("C", "  1", "EA", "  1  12-A", 60, 30), row("D", "  1", "", "  1  12-B", 0, 0)};
    rankRows(rows, 2);
    // A single-row branch: own score as average, size 1, position 1.
    EXPECT_DOUBLE_EQ(rows[1].averages[1][0], 40);
    EXPECT_EQ(rows[1].groupSizes[1], 1);
    EXPECT_EQ(rows[1].positions[1][0], 1);
    // Blank stream is one group: A, B, D.
    EXPECT_EQ(rows[0].groupSizes[2], 3);
    EXPECT_DOUBLE_EQ(rows[0].averages[2][0], 43.333);
    EXPECT_EQ(rows[1].positions[2][0], 2);
    EXPECT_EQ(rows[2].groupSizes[2], 1);
    // Branch and class.
    EXPECT_EQ(rows[0].groupSizes[3], 2);
    EXPECT_EQ(rows[2].positions[3][0], 2);
    EXPECT_EQ(rows[3].positions[3][0], 1);
    // A score of 0 counts in the average and takes the last position.
    EXPECT_EQ(rows[3].positions[0][0], 4);
    EXPECT_DOUBLE_EQ(rows[3].averages[1][0], 50);
    // Second score ranked on its own.
    EXPECT_EQ(rows[2].positions[0][1], 1);
    EXPECT_DOUBLE_EQ(rows[0].averages[0][1], 15);
}

// A value is compared over the field's width: trailing blanks do not part a group, leading ones do.
TEST(Ranking, TrailingBlanksDoNotPartAGroup) {
    std::vector<RankRow> rows{row("A", "  1", "SAY  ", "  1  1-A     ", 100), row("B", "  1 ", "SAY", "  1  1-A", 75),
                              row("C", "1", "", "1    1-A     ", 50), row("D", "1  ", "   ", "1    1-A", 25)};
    rankRows(rows, 1);
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        for (const RankRow& r : rows) EXPECT_EQ(r.groupSizes[level], 2);
        EXPECT_DOUBLE_EQ(rows[0].averages[level][0], 87.5);
        EXPECT_DOUBLE_EQ(rows[3].averages[level][0], 37.5);
        EXPECT_EQ(rows[1].positions[level][0], 2);
        EXPECT_EQ(rows[3].positions[level][0], 2);
        EXPECT_EQ(groupCount(rows, level), 2);
    }
}

}  // namespace

// The list number follows Turkish name order, as kp::trLess sorts (a prefix first, dotted and
// dotless i apart, lower case before upper at equal letters; equal names keep their table order).
TEST(Ranking, ListNumbersFollowTurkishNameOrder) {
    const QStringList names = {"ışık", "IŞIK", "İSMAİL", "ISMAIL", "çağla", "CAN", "ÇAĞLA", "Can", "ALİ", "ALİ ",
                               "ALİ  VELİ", "ALİCAN", "", "  ALİ", "ömer", "ÖMER", "zeynep", "ŞULE", "ŞULE", "SULE"};
    std::vector<RankRow> rows;
    for (const QString& n : names) {
        RankRow r;
        r.isim = n;
        r.scores = {1};
        rows.push_back(r);
    }
    rankRows(rows, 1);
    std::vector<int> want(names.size());
    std::iota(want.begin(), want.end(), 0);
    std::stable_sort(want.begin(), want.end(), [&](int a, int b) { return kp::trLess(names[a], names[b]); });
    for (int p = 0; p < int(want.size()); ++p) EXPECT_EQ(rows[size_t(want[p])].sira, p + 1) << names[want[p]].toStdString();
}

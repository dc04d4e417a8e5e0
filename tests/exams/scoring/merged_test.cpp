// The merged YGS and LYS exam: stem, merge, nets, placement scores, ranks, SMS texts, lists.
#include <gtest/gtest.h>

#include "exams/scoring/merged.h"
#include "platform/text.h"

namespace {

using namespace kc::merged;

// Builds a merged row in memory from the few fields a case needs; number fields not listed are
// left unset.
Row row(const char* isim, std::initializer_list<std::pair<const char*, double>> nums, const char* sinif = "12-A",
        const char* bolum = "") {
    Row r;
    r.text["isim"] = QString::fromUtf8(isim);
    r.text["sinif"] = QString::fromUtf8(sinif);
    r.text["bolum"] = QString::fromUtf8(bolum);
    for (const auto& [f, v] : nums) r.num[QString::fromUtf8(f)] = v;
    return r;
}

SourceRow source(const char* isim, bool matched, std::vector<int> rights, std::vector<int> wrongs, double oobp = 0,
                 const char* sinif = "12-A") {
    SourceRow s;
    s.i = matched;
    // Pads the name to 25 characters, the width of the isim field, so a merge has to trim it
    // before comparing.
    s.isim = QString::fromUtf8(isim).leftJustified(25);
    s.sinif = QString::fromUtf8(sinif);
    s.ogno = "12";
    s.bolum = "FEN";
    s.kimlikno = "12345678901";
    // Longer than the 30 characters that a merged row keeps, so that the cut shows.
    s.resimyer = QString(40, u'r');
    s.oobp = oobp;
    s.rights = std::move(rights);
    s.wrongs = std::move(wrongs);
    return s;
}

// The last group is seconds then minutes, without the hour: 14:07:09 gives 0907. Day and month are
// joined without a separator, so 1 December and 11 February both give 112 and the last two cases
// share one stem.
TEST(MergedExam, StemHasDayMonthWithoutZerosThenSecondsBeforeMinutes) {
    const struct {
        QDateTime when;
        const char* stem;
    } cases[] = {{QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9)), "99_53_0907"},
                 {QDateTime(QDate(2016, 11, 12), QTime(9, 45, 3)), "99_1211_0345"},
                 {QDateTime(QDate(2016, 12, 1), QTime(10, 20, 30)), "99_112_3020"},
                 {QDateTime(QDate(2016, 2, 11), QTime(10, 20, 30)), "99_112_3020"}};
    for (const auto& c : cases) EXPECT_EQ(mergedStem(c.when), QString(c.stem)) << c.stem;
    // The default net is stored as text, right-aligned to ten characters.
    EXPECT_EQ(defaultNetText(12), QString("        12"));
    EXPECT_EQ(defaultNetText(0), QString("         0"));
}

// Other characters, small letters and blanks in a key add nothing to the count: in "ABCDEY" the Y
// is skipped and 5 remain.
TEST(MergedExam, ValidQuestionsAreTheCapitalLettersAToE) {
    const struct {
        const char* key;
        int n;
    } cases[] = {{" ABCDE", 5}, {"ABCDEY", 5}, {"abcde", 0}, {"AAAA FFF", 4}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(validQuestions(c.key), c.n) << c.key;
}

// The plain net is rights minus a quarter of the wrongs: 9 - 2 / 4 = 8.5. The YGS net is that
// value raised to the floor, here 12. The LYS net has no floor and may be negative, but is 0 as
// soon as there are no rights.
TEST(MergedExam, NetsFollowTheirFloorsAndTheZeroRightsRule) {
    const struct {
        double r, w, floor, ygs, lys, plain;
    } cases[] = {{9, 2, 12, 12, 8.5, 8.5},     // 8.5 against the default 12
                 {1, 13, 0, 0, -2.25, -2.25},  // -2.25 against 0
                 {0, 3, 0, 0, 0, -0.75},       // LYS: no rights, no net
                 {1, 8, 0, 0, -1, -1},         // LYS: 1 right and 8 wrongs
                 {20, 0, 12, 20, 20, 20}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ygsNet(c.r, c.w, c.floor), c.ygs) << c.r << "/" << c.w;
        EXPECT_DOUBLE_EQ(lysNet(c.r, c.w), c.lys) << c.r << "/" << c.w;
        EXPECT_DOUBLE_EQ(plainNet(c.r, c.w), c.plain) << c.r << "/" << c.w;
    }
}

TEST(MergedExam, ScoresAddDiplomaConstantAndEveryCoefficientTimesItsNet) {
    // Only LYS-2 physics: 10 rights. Diploma points below 30 count as 30; YGS nets at the default 0.
    Row r = row("A", {{"diploma", 20}, {"s2fd", 10}});
    // Empty default nets count as 0, so the YGS terms drop out of the sums expected below.
    scoreRow(r, {});
    EXPECT_DOUBLE_EQ(r.n("mf1"), kp::roundHalfAway(30 + 82.29124154648960 + 1.33929290971912 * 10, 3));
    EXPECT_DOUBLE_EQ(r.n("mf4"), kp::roundHalfAway(30 + 82.41196220364260 + 1.72526904480924 * 10, 3));
    // LYS-2 rights open the MF scores alone; the other groups stay at 0 instead of getting diploma
    // points plus a constant.
    EXPECT_DOUBLE_EQ(r.n("tm1"), 0);
    EXPECT_DOUBLE_EQ(r.n("ts1"), 0);
    EXPECT_DOUBLE_EQ(r.n("dil1"), 0);

    // Without any YGS result the default nets take part in every formula; biology alone gives MF.
    Row b = row("B", {{"diploma", 80}, {"s2bd", 4}, {"s2by", 4}, {"s5dd", 10}});
    // The four values stand in for the missing YGS nets. Biology has 4 rights and 4 wrongs, so its
    // net is 4 - 4 / 4 = 3, the factor in the expected mf1.
    scoreRow(b, {12, 10, 8, 6});
    const double ygs1 = 1.12930526370815 * 12 + 1.64331310708758 * 10 + 0.59705736279113 * 8 + 0.94760191433488 * 6;
    EXPECT_DOUBLE_EQ(b.n("mf1"), kp::roundHalfAway(80 + 82.29124154648960 + ygs1 + 0.72324320451128 * 3, 3));
    EXPECT_DOUBLE_EQ(b.n("dil1"), kp::roundHalfAway(80 + 100 + 1.5 * 12 + 0.6 * 10 + 0.9 * 8 + 0.5 * 6 + 3.25 * 10, 3));
    EXPECT_DOUBLE_EQ(b.n("dil3"), kp::roundHalfAway(80 + 100 + 4.8 * 12 + 0.7 * 10 + 2 * 8 + 0.5 * 6 + 1 * 10, 3));

    // TM from LYS-1 and LYS-3; TS needs LYS-3 rights: LYS-4 alone gives none.
    Row t = row("C", {{"s1md", 20}, {"s4td", 10}});
    scoreRow(t, {});
    EXPECT_DOUBLE_EQ(t.n("tm3"), kp::roundHalfAway(30 + 85.92574581003090 + 1.15311252050457 * 20, 3));
    EXPECT_DOUBLE_EQ(t.n("ts1"), 0);
    Row s = row("D", {{"s3ed", 10}, {"s3ey", 4}, {"s4fd", 8}});
    scoreRow(s, {});
    // The LYS-3 net is 10 - 4 / 4 = 9 and the LYS-4 net is 8; each is multiplied by its own
    // coefficient before the sum is rounded to three decimals.
    EXPECT_DOUBLE_EQ(s.n("ts1"), kp::roundHalfAway(30 + 81.32434396720520 + 1.29479000190014 * 9 + 2.64329399951231 * 8, 3));
    // LYS-3 rights are enough for TM, even without LYS-1.
    EXPECT_GT(s.n("tm1"), 0);
}

// scoreRow works on a row that may hold scores from an earlier run. MF, TS and DIL are written
// when their rights exist and otherwise left alone, while TM is set to 0, so the row's old
// contents matter.
TEST(MergedExam, ARerunKeepsMfTsAndDilWhenTheirConditionFailsAndResetsTm) {
    Row r = row("A", {{"s1md", 10}, {"s2fd", 10}, {"s3ed", 10}, {"s5dd", 10}});
    scoreRow(r, {});
    const double mf = r.n("mf2"), ts = r.n("ts2"), dil = r.n("dil2");
    // TM must be above 0 before the second run, or the reset checked at the end would prove
    // nothing.
    ASSERT_GT(r.n("tm1"), 0);
    for (const char* f : {"s1md", "s2fd", "s3ed", "s5dd"}) r.num[f] = 0;
    r.num["s1my"] = 3;  // wrongs without rights: still no TM
    scoreRow(r, {});
    EXPECT_DOUBLE_EQ(r.n("mf2"), mf);
    EXPECT_DOUBLE_EQ(r.n("ts2"), ts);
    EXPECT_DOUBLE_EQ(r.n("dil2"), dil);
    for (const char* f : {"tm1", "tm2", "tm3"}) EXPECT_DOUBLE_EQ(r.n(f), 0) << f;
}

TEST(MergedExam, MergeTakesMatchedRowsByTrimmedNameTheLaterSourceWinningTheIdentity) {
    std::vector<Row> rows = {row("AYŞE KAYA", {{"s1md", 7}}, "")};
    // Marks a row that already has a record; the row that the merge adds has record 0.
    rows[0].record = 1;
    const Slot& lys2 = slot(2);
    const int taken = mergeSource(rows, lys2, "LYS2-DEN", "15_53_0101",
                                  {source("AYŞE KAYA", true, {10, 5, 3}, {1, 2, 3}, 20),
                                   source("ALİ VELİ", false, {40, 40, 40}, {0, 0, 0}),
                                   source("CAN  ER", true, {1}, {2}, 85.5, "11-B"),
                                   source("CAN  ER", true, {4}, {0}, 85.5, "11-C")});
    // Counts the matched source rows, not the resulting students: four rows less the unmatched one
    // give 3, though two of them end up in the same merged row.
    EXPECT_EQ(taken, 3);
    ASSERT_EQ(rows.size(), size_t(2));  // ALİ VELİ is not matched; CAN  ER twice is one row
    EXPECT_EQ(rows[0].c("isim"), QString("AYŞE KAYA"));
    EXPECT_DOUBLE_EQ(rows[0].n("s1md"), 7);  // the other slot's fields keep their values
    // Rights and wrongs go to the slot's tests by position: the second right, 5, is chemistry in
    // s2kd, and the third wrong, 3, is biology in s2by.
    EXPECT_DOUBLE_EQ(rows[0].n("s2kd"), 5);
    EXPECT_DOUBLE_EQ(rows[0].n("s2by"), 3);
    // The source's 20 diploma points are raised to the minimum of 30.
    EXPECT_DOUBLE_EQ(rows[0].n("diploma"), 30);
    EXPECT_EQ(rows[0].c("lys2"), QString("LYS2-DEN"));
    EXPECT_EQ(rows[0].c("tutac2"), QString("15_53_0101"));
    EXPECT_EQ(rows[0].c("ogkimno"), QString("12345678901"));
    EXPECT_EQ(rows[0].c("resimyer").size(), 30);
    EXPECT_EQ(rows[1].record, 0);
    // Trimming affects the ends of the name; the two blanks inside it stay.
    EXPECT_EQ(rows[1].c("isim"), QString("CAN  ER"));
    EXPECT_EQ(rows[1].c("sinif"), QString("11-C"));  // the row taken later wins
    EXPECT_DOUBLE_EQ(rows[1].n("s2fd"), 4);
    EXPECT_DOUBLE_EQ(rows[1].n("diploma"), 85.5);

    SourceRow y = source("AYŞE KAYA", true, {30, 20, 10, 5}, {4, 3, 2, 1});
    // Slot 6, the YGS, also carries six ready scores, which land in s0p1 to s0p6.
    y.puan = {301.5, 302, 303, 304, 305, 306.25};
    mergeSource(rows, slot(6), "YGS-1", "4_53_0101", {y});
    EXPECT_DOUBLE_EQ(rows[0].n("s0td"), 30);
    EXPECT_DOUBLE_EQ(rows[0].n("s0sy"), 2);
    EXPECT_DOUBLE_EQ(rows[0].n("s0fd"), 5);
    EXPECT_DOUBLE_EQ(rows[0].n("s0p6"), 306.25);
    EXPECT_EQ(rows[0].c("ygs"), QString("YGS-1"));
    EXPECT_EQ(rows[0].c("tutac6"), QString("4_53_0101"));
}

// Each score has a general rank in sr and a rank within the class in ssr, both under the score's
// number: mf1 is 7 and s0p1 is 1.
TEST(MergedExam, RanksEqualScoresLaterRowFirstZeroRanksZeroAndBlankClassIsX) {
    std::vector<Row> rows = {row("E", {{"mf1", 400}}), row("D", {{"mf1", 390}}), row("C", {{"mf1", 380}}),
                             row("B", {{"mf1", 370}}), row("ÇAĞLA", {{"mf1", 300}}, ""), row("CEM", {{"mf1", 300}}, ""),
                             row("A", {{"mf1", 0}, {"s0p1", 250}})};
    rankMerged(rows);
    // Four rows score higher, so the two rows with 300 take places 5 and 6. They do not share a
    // place, and CEM, the later row, comes first.
    EXPECT_EQ(int(rows[5].n("sr7")), 5);  // appended later, first among equals
    EXPECT_EQ(int(rows[4].n("sr7")), 6);
    // A score of 0 means no result, so the row gets rank 0 instead of the last place.
    EXPECT_EQ(int(rows[6].n("sr7")), 0);
    EXPECT_EQ(int(rows[6].n("ssr7")), 0);
    EXPECT_EQ(int(rows[0].n("sr7")), 1);
    EXPECT_EQ(int(rows[6].n("sr1")), 1);  // YGS-1 is ranked first
    EXPECT_EQ(int(rows[0].n("sr1")), 0);
    // Ranking writes the "x" into the row itself, so students without a class form a class of
    // their own.
    EXPECT_EQ(rows[4].c("sinif"), QString("x"));
    EXPECT_EQ(int(rows[5].n("ssr7")), 1);  // within the class "x"
    EXPECT_EQ(int(rows[4].n("ssr7")), 2);
    EXPECT_EQ(int(rows[3].n("ssr7")), 4);  // B is fourth of 12-A
    // sira in Turkish name order: A B C CEM ÇAĞLA D E.
    const int sira[] = {7, 6, 3, 2, 5, 4, 1};
    // sira depends on the name alone, not on a score. In Turkish Ç follows C as a letter of its
    // own, so CEM is 4 and ÇAĞLA is 5.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(int(rows[i].n("sira")), sira[i]) << i;
    EXPECT_EQ(rankedScores().size(), 17);
}

TEST(MergedExam, SmsTextsOfAStreamOrOfEveryScore) {
    Row r = row("AYŞE KAYA", {{"mf1", 312.457}, {"mf2", 295.1}, {"mf3", 300}, {"mf4", 95}, {"sr7", 1}, {"sr8", 2},
                              {"sr9", 3}, {"sr10", 4}, {"s2fd", 0}, {"s2fy", 4}, {"s2kd", 10}, {"s2ky", 2}, {"s2bd", 5},
                              {"tm1", 250}, {"tm2", 251}, {"tm3", 252}, {"sr11", 7}, {"sr12", 8}, {"sr13", 9},
                              {"s3ed", 12}, {"s3ey", 1}, {"s3cd", 0}, {"s3cy", 0}, {"dil1", 200}},
                  "12-A", "FEN");
    const QDate date(2016, 3, 5);
    // FEN selects the MF message. The blanks after the exam name must not reach the text.
    const QStringList fen = smsTexts(r, date, "DENEME-1  ", SmsChoice::StreamOnly);
    ASSERT_EQ(fen.size(), 1);
    // The message uses the plain net: 0 rights and 4 wrongs show as -1.00, where lysNet would give
    // 0. Scores are padded to seven characters and nets to five, hence the blank before 95.000 and
    // 9.50.
    EXPECT_EQ(fen[0], QString::fromUtf8("AYŞE KAYA 05/03/2016 DENEME-1 MF1puan:312.457 sira:1 MF2puan:295.100 sira:2"
                                        " MF3puan:300.000 sira:3 MF4puan: 95.000 sira:4 FIZnet:-1.00 KIMnet: 9.50"
                                        " BIYnet: 5.00"));
    const QStringList all = smsTexts(r, date, "DENEME-1", SmsChoice::All);
    // One text each for MF and TM. The row has no TS score, and its dil1 gives no message.
    ASSERT_EQ(all.size(), 2);
    // No LYS-1 rights: the TM message has no MAT and GEO part, but the LYS-3 part.
    EXPECT_EQ(all[1], QString::fromUtf8("AYŞE KAYA 05/03/2016 DENEME-1 TM1 puan:250.000 sira:7 TM2 puan:251.000 sira:8"
                                        " TM3 puan:252.000 sira:9 EDBnet:11.75 COG1net: 0.00"));
    // Without a branch there is no stream to choose, so the list is empty although the scores are
    // still there.
    r.text["bolum"] = "";
    EXPECT_TRUE(smsTexts(r, date, "DENEME-1", SmsChoice::StreamOnly).isEmpty());
    Row ts = row("CAN", {{"ts1", 280.5}, {"ts2", 281}, {"sr14", 3}, {"sr15", 12}, {"s4td", 5}, {"s4cy", 4}}, "", "SOS");
    EXPECT_EQ(smsTexts(ts, date, "X", SmsChoice::StreamOnly),
              QStringList{QString::fromUtf8("CAN 05/03/2016 X TS1 puan 280.500 sira:3 TS2 puan 281.000 sira:12"
                                            " TARnet: 5.00 COG2net:-1.00 FELnet: 0.00")});
    // DIL and YGS scores alone produce no text, even when every score is asked for.
    Row none = row("YOK", {{"dil1", 300}, {"s0p1", 300}});
    EXPECT_TRUE(smsTexts(none, date, "X", SmsChoice::All).isEmpty());
    // The padding is a minimum width: a longer number is written in full, not cut.
    EXPECT_EQ(smsScore(1234.5), QString("1234.500"));
    EXPECT_EQ(smsNet(-10.25), QString("-10.25"));
}

// The order of the choices matters because the results screen picks one by its index.
TEST(MergedExam, TwelveListChoicesWithTheirTitles) {
    const auto& c = listChoices();
    ASSERT_EQ(c.size(), size_t(12));
    EXPECT_EQ(c.front().caption, QString("MF1 PUAN SIRALI"));
    EXPECT_EQ(c[9].rankTitle, QString("DIL-1 PUAN"));
    // The titles of one choice differ in spelling: the score title has the dotted İ, the rank
    // title a plain I.
    EXPECT_EQ(c[9].scoreTitle, QString::fromUtf8("DİL-1 PUAN"));
    EXPECT_EQ(c[10].generalTitle, QString("DIL-2 PUAN"));
    EXPECT_EQ(c[6].puanturu, QString("TM"));
    EXPECT_EQ(c[10].puanturu, QString("DI"));
    // The name order takes in every row; a score choice such as the first lists just the rows that
    // have that score.
    EXPECT_TRUE(c.back().allRows);
    EXPECT_EQ(c.back().puanturu, QString("MF"));
    EXPECT_EQ(listTitle(c[0].scoreTitle), QString::fromUtf8("MF-1 PUAN SIRALI LİSTE"));
    // A name is ss, the slot and the test number. The four YGS tests of slot 6 come first, so
    // LYS-1 starts at index 4.
    EXPECT_EQ(questionCountOrder().at(0), QString("ss61"));
    EXPECT_EQ(questionCountOrder().at(4), QString("ss11"));
    EXPECT_EQ(questionCountOrder().size(), 15);
}

}  // namespace

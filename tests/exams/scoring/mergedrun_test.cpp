// The merged exam over its tables: definition, hand-over globals and the merge-and-score run.
#include <gtest/gtest.h>

#include "exams/reading/examtables.h"
#include "exams/scoring/merged_fixture.h"
#include "exams/scoring/mergedrun.h"
#include "platform/table.h"
#include "platform/variables.h"

namespace {

using namespace kc::merged;
using kc::ctx;

using MergedRunTest = kt::MergedExamTest;

// Drives the merged exam from its definition to ranked rows. Saving a definition adds one row with
// a file stem to the exam list, publishing hands that row to global variables and the shared
// context, and runMerge then gathers the matched students of the source results into one table,
// scored and ranked. The merged table is reached through ctx().sele1, so the definition is saved,
// the list positioned on it and the exam published before the tables are opened. Refused input
// leaves no row behind, either in the list or in the merged table.
TEST_F(MergedRunTest, DefinitionIsSavedWithItsStemAndPublishedForTheResultsScreen) {
    Definition d;
    d.name = "  ";
    // A name made only of blanks counts as empty, and the refusal comes before any row is added.
    EXPECT_EQ(saveDefinition(list(), true, d, QDateTime()).message(), QString::fromUtf8("Sınav Adını boş geçemezsiniz !"));
    EXPECT_EQ(list().count(), 0);
    d.name = "BIRLESIK-1";
    d.date = QDate(2016, 3, 6);
    d.sources[0] = {"YGS-DENEME12", "4_53_0101", QDate(2016, 3, 1), 40};
    d.sources[2] = {"LYS2", "15_53_0202", QDate(2016, 3, 2), 0};
    d.nets = {12, 0, 5, 99};
    ASSERT_TRUE(saveDefinition(list(), true, d, QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9))));
    list().goTop();
    // The middle and end of the stem follow the clock argument: day 5 and month 3 give 53, second
    // 09 and minute 07 give 0907. The exam's own date, 6 March, plays no part.
    EXPECT_EQ(list().s("dosya"), "99_53_0907");
    EXPECT_EQ(list().s("ygs"), "YGS-DENEME");  // cut to the field
    EXPECT_EQ(list().c("r1"), "        12");
    EXPECT_EQ(int(list().n("katilim6")), 40);
    publishMergedExam(list());
    kp::Variables& v = kp::vars();
    // Sources land in numbered slots, not in array order: sources[0] goes to slot 6 and sources[2]
    // to slot 2. Column 1 holds the name and column 2 the stem; a source left out reads as empty
    // text.
    EXPECT_EQ(v.element("aktiflys", 6, 2)->toText(), "4_53_0101");
    EXPECT_EQ(v.element("aktiflys", 2, 1)->toText(), "LYS2");
    EXPECT_EQ(v.element("aktiflys", 1, 2)->toText(), "");
    EXPECT_DOUBLE_EQ(v.get("tnetv")->toNumber(), 12);
    EXPECT_DOUBLE_EQ(v.get("mnetv")->toNumber(), 0);
    EXPECT_DOUBLE_EQ(v.get("fnetv")->toNumber(), 99);
    EXPECT_EQ(v.rows("soru_sayi"), 15);
    publishCurrentMergedExam(list());
    EXPECT_EQ(ctx().aktifdosya, "99_53_0907");
    EXPECT_EQ(ctx().sinsinbaslik, QString::fromUtf8("Birleşik LYS Puan Tablosu ") + ctx().r_siniflar.value(12));
    // A change keeps the stem.
    d.name = "YENİ AD";
    ASSERT_TRUE(saveDefinition(list(), false, d, QDateTime(QDate(2017, 1, 1), QTime(1, 1, 1))));
    EXPECT_EQ(list().s("dosya"), "99_53_0907");
    EXPECT_EQ(list().s("sinavadi"), QString::fromUtf8("YENİ AD"));
    EXPECT_EQ(list().count(), 1);
}

TEST_F(MergedRunTest, RunMergesTickedMatchedSourcesCountsQuestionsScoresAndRanks) {
    sourceTable("15_1_1", 3, {{"AYŞE", "12-A", true, 90.0, 10, 2, 5, 0, 0, 0},
                              {"BORA", "", true, 0.0, 0, 4, 0, 0, 0, 0},
                              {"CAN", "12-B", false, 50.0, 30, 0, 30, 0, 30, 0}});
    // BORA is in both source tables and must end as one merged row carrying the results of both.
    sourceTable("4_1_1", 4, {{"BORA", "", true, 0.0, 20, 0, 20, 0, 10, 0, 10, 0}});
    examList(15, "15_1_1", {" ABCDE", "AAY", "abc"});
    examList(3, "3_9_9", {"A"});
    examList(4, "4_1_1", {"ABCD", "AB", "A", ""});
    Definition d;
    d.name = "B";
    d.sources[0] = {"YGS", "4_1_1", {}, 0};
    d.sources[2] = {"LYS2", "15_1_1", {}, 0};
    d.sources[4] = {"LYS4", "17_1_1", {}, 0};  // its results table is missing: skipped
    ASSERT_TRUE(saveDefinition(list(), true, d, QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9))));
    list().goTop();
    publishCurrentMergedExam(list());
    ASSERT_TRUE(kc::dosyalariaclys());
    kp::Table& merged = kp::ws()[ctx().sele1];

    RunInput in;
    in.ticked.fill(true);
    in.names[2] = "LYS2";
    in.stems[2] = "15_1_1";
    in.names[6] = "YGS";
    in.stems[6] = "4_1_1";
    in.stems[4] = "17_1_1";
    std::vector<std::pair<int, int>> progress;
    ASSERT_TRUE(runMerge(merged, list(), in, [&](int s, int n, bool done) {
        if (done) progress.push_back({s, n});
    }));
    // Slots finish in number order with their matched rows: two for slot 2, where CAN is left out,
    // and one for slot 6. Slot 4 is ticked too but reports no finish.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{2, 2}, {6, 1}}));
    // The counts come from the key texts: " ABCDE" gives 5 because the blank is not counted, and
    // lower-case "abc" gives 0.
    EXPECT_EQ(int(list().n("ss21")), 5);
    EXPECT_EQ(int(list().n("ss22")), 2);
    EXPECT_EQ(int(list().n("ss23")), 0);
    EXPECT_EQ(int(list().n("ss61")), 4);  // the type-3 list lacks the exam: type 4's counts
    EXPECT_EQ(int(list().n("ss41")), 0);  // the LYS-4 list does not exist: kept

    ASSERT_EQ(merged.count(), 2);  // CAN was not matched
    merged.setOrder("isimx");
    merged.goTop();
    EXPECT_EQ(merged.s("isim"), QString::fromUtf8("AYŞE"));
    EXPECT_DOUBLE_EQ(merged.n("diploma"), 90);
    EXPECT_GT(merged.n("mf1"), 0);
    EXPECT_EQ(int(merged.n("sira")), 1);
    EXPECT_EQ(int(merged.n("sr7")), 1);
    merged.skip();
    EXPECT_EQ(merged.s("isim"), "BORA");
    EXPECT_EQ(merged.s("sinif"), "x");
    EXPECT_DOUBLE_EQ(merged.n("mf1"), 0);  // 0 physics rights and 4 wrongs: no LYS-2 rights
    // A score of 0 gets position 0 instead of the last place.
    EXPECT_EQ(int(merged.n("sr7")), 0);
    EXPECT_EQ(int(merged.n("s0td")), 20);
    EXPECT_EQ(int(merged.n("s2fy")), 4);

    // A second run finds the same rows; a deleted row comes back.
    merged.goTop();
    ASSERT_TRUE(merged.deleteRecord());
    ASSERT_TRUE(runMerge(merged, list(), in));
    EXPECT_EQ(merged.count(), 2);
    // The deleted record still counts here, so two live rows and one deleted make 3: the student
    // returns in a new record.
    EXPECT_EQ(merged.reccount(), 3);
}

TEST_F(MergedRunTest, AValueTooWideForItsFieldRefusesTheRunBeforeAnyWrite) {
    sourceTable("15_1_1", 3, {{"AYŞE", "12-A", true, 0.0, 10, 0, 0, 0, 0, 0},
                              {"DEV", "12-A", true, 0.0, 120, 0, 0, 0, 0, 0}});
    Definition d;
    d.name = "B";
    ASSERT_TRUE(saveDefinition(list(), true, d, QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9))));
    list().goTop();
    publishCurrentMergedExam(list());
    ASSERT_TRUE(kc::dosyalariaclys());
    kp::Table& merged = kp::ws()[ctx().sele1];
    RunInput in;
    in.ticked.fill(true);
    in.stems[2] = "15_1_1";
    const kp::Status s = runMerge(merged, list(), in);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains("DEV")) << s.message().toStdString();
    // AYŞE fits and comes before DEV, so a count of 0 shows that every width is checked before the
    // first row is written.
    EXPECT_EQ(merged.count(), 0);
}

}  // namespace

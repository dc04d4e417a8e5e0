// Answer-key unpacking.
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examtables.h"
#include "exams/reading/keys.h"
#include "platform/table.h"

namespace {

using kc::ctx;

// A question map of n positions that all belong to one test, with sub-test 0, meaning none.
std::vector<kc::QuestionPlace> oneTest(int n, int testno = 1) {
    return std::vector<kc::QuestionPlace>(size_t(n), {testno, 0});
}

// Unpacking gives four booklets as long as booklet A's key. Accepted letters are put in upper
// case, and anything else becomes a dash. Just the letters of booklet A count towards the real
// number of questions.
TEST(KeyUnpacking, Cases) {
    struct Case {
        const char* what;
        std::array<QString, 4> joined;
        std::vector<kc::QuestionPlace> places;
        std::array<const char*, 4> booklets;
        int real;  // r_ssgercek(1, 6)
    };
    // In the first case A, B, C and Y count and the dash does not, which gives 4. F, digits,
    // blanks and both small Turkish i letters are not accepted, so the fourth case counts 0.
    const std::vector<Case> cases = {
        {"letters of either case", {"AbC-y", "", "", ""}, oneTest(5), {"ABC-Y", "-----", "-----", "-----"}, 4},
        {"a blank booklet B key", {"ABCDE", "     ", "EDCBA", ""}, oneTest(5), {"ABCDE", "-----", "EDCBA", "-----"}, 5},
        {"B longer than A is cut, shorter gives dashes", {"AB", "ABCD", "A", ""}, oneTest(2), {"AB", "AB", "A-", "--"}, 2},
        {"anything else is no question", {"F*1 ıi", "", "", ""}, oneTest(6), {"------", "------", "------", "------"}, 0},
        {"only booklet A counts", {"--", "AB", "", ""}, oneTest(2), {"--", "AB", "--", "--"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last argument is maxtest, so test 1 is the one test inside the exam here.
        const kc::UnpackedKeys k = kc::unpackKeys(c.joined, c.places, 1);
        for (size_t b = 0; b < 4; ++b) EXPECT_EQ(k.booklets[b], QString::fromUtf8(c.booklets[b])) << b;
        EXPECT_EQ(k.real(1, 6), c.real);
    }
}

TEST(KeyUnpacking, PlacesDecideTestsSubTestsAndPositions) {
    // Test 1: positions 1-3 (sub-test 1 for 1-2); a row set to test 0; test 2 beyond maxtest 1;
    // a damaged row naming test 40 and sub-test 9 counts nowhere and breaks nothing.
    const std::vector<kc::QuestionPlace> places = {{1, 1}, {1, 1}, {1, 0}, {0, 0}, {2, 1}, {40, 9}};
    const kc::UnpackedKeys k = kc::unpackKeys({"ABCDEA", "", "", ""}, places, 1);
    EXPECT_EQ(k.real(1, 6), 3);
    // Second index 6 is the whole test and the lower ones its sub-tests. Three letters fall in
    // test 1, two of them in sub-test 1.
    EXPECT_EQ(k.real(1, 1), 2);
    EXPECT_EQ(k.real(2, 6), 1);  // counted, as the map names it, though outside the exam
    EXPECT_EQ(k.real(2, 1), 1);
    // The per-position lists are stricter than the counts: test 2 lies beyond maxtest and is
    // written as 0 here, although real(2, 6) counted its letter.
    EXPECT_EQ(k.tests, QList<int>({1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(k.subTests, QList<int>({1, 1, 0, 0, 0, 0}));
    // A position without a question-map row belongs to no test.
    const kc::UnpackedKeys shortMap = kc::unpackKeys({"AAA", "", "", ""}, {{1, 0}}, 1);
    EXPECT_EQ(shortMap.real(1, 6), 1);
    // The list has three entries for a map of one row: its length follows the key, not the map.
    EXPECT_EQ(shortMap.tests, QList<int>({1, 0, 0}));
}

class KeyUnpackingTables : public kt::ExamFolderTest {};

// Checks what sorusayiBUL leaves behind: the joined keys, the counts and the test numbers in the
// context, and the booklet A letters written to the map.
TEST_F(KeyUnpackingTables, WritesTheMapAndTheGlobals) {
    defineUserType(11, 2, 1, {5, 3});
    setType(11, 1);
    ASSERT_TRUE(kc::sinavdosyaac());
    kp::Table& list = kp::ws()["s_i_n_a_v_11"];
    ASSERT_TRUE(list.append({{"dosya", "11_1_1"}, {"test1a", "AbC-y"}, {"test2a", "EEd"}, {"test1b", "ABCDE"}}));
    ASSERT_TRUE(list.append({{"dosya", "11_1_2"}, {"test1a", "BBBBB"}}));
    ASSERT_TRUE(list.go(1));
    ctx().aktifdosya = "11_1_1";
    ASSERT_TRUE(kc::dosyalariac());
    // A leftover count from another exam. It must be back at 0 afterwards, though this exam has no
    // test 5.
    ctx().r_ssgercek(5, 6) = 7;
    kp::Table& map = kp::ws()["konu_11_1_1"];
    // Hides the rows of test 1. With the filter in force the first five letters could not be
    // written.
    map.setFilter([](const kp::Table& t) { return t.n("testno") == 2; });
    // The keys are taken from the list's current row; on row 2 they would be those of 11_1_2.
    ASSERT_TRUE(list.go(1));
    ASSERT_TRUE(kc::sorusayiBUL());
    EXPECT_EQ(ctx().tumcevapa, "ABC-YEED");
    EXPECT_EQ(ctx().tumcevapb, "ABCDE---");
    EXPECT_EQ(ctx().tumcevapc, "--------");  // the list has C columns, all blank
    EXPECT_EQ(ctx().r_ssgercek(1, 6), 4);
    EXPECT_EQ(ctx().r_ssgercek(2, 6), 3);
    EXPECT_EQ(ctx().r_ssgercek(5, 6), 0);
    // Position 4 has a dash for a key but still belongs to test 1.
    EXPECT_EQ(ctx().dizina1.items, QList<int>({1, 1, 1, 1, 1, 2, 2, 2}));
    EXPECT_EQ(kp::ws().selectedAlias(), "konu_11_1_1");
    EXPECT_EQ(map.count(), 8);  // the filter is cleared
    QString written;
    for (map.goTop(); !map.eof(); map.skip()) written += map.s("a_cev");
    EXPECT_EQ(written, "ABC-YEED");
}

// No exam list is opened: r_atama supplies the model, and a cursor without C and D columns is put
// in the list's place through _sinav. The absent booklets must come out as full rows of dashes.
TEST_F(KeyUnpackingTables, AListWithoutBookletsCAndDGivesDashes) {
    setType(5, 1);
    ASSERT_TRUE(kc::r_atama());
    ctx().aktifdosya = "5_1_1";
    ASSERT_TRUE(kc::dosyalariac());
    // An exam list of an older layout: booklets A and B only.
    kp::TablePtr old = kp::Table::cursor({{"dosya", 'C', 15}, {"test1a", 'C', 100}, {"test1b", 'C', 100}});
    ASSERT_TRUE(old->append({{"dosya", "5_1_1"}, {"test1a", "ABCDE"}, {"test1b", "EDCBA"}}));
    kp::ws().put("eski_liste", old);
    ctx()._sinav = "eski_liste";
    ASSERT_TRUE(kc::sorusayiBUL());
    // The key fills 5 of the 100 positions, and the remaining 95 blanks turn into dashes.
    EXPECT_EQ(ctx().tumcevapa, "ABCDE" + QString(95, u'-'));
    EXPECT_EQ(ctx().tumcevapb, "EDCBA" + QString(95, u'-'));
    EXPECT_EQ(ctx().tumcevapc, QString(100, u'-'));
    EXPECT_EQ(ctx().tumcevapd, QString(100, u'-'));
    EXPECT_EQ(ctx().r_ssgercek(1, 6), 5);
}

// The list holds keys for eight tests, but unpacking stops at maxtest: 6 × 30 = 180 positions.
// Test 7 counts 0 even though its key is filled in.
TEST_F(KeyUnpackingTables, TypeOneCoversItsFirstSixTests) {
    setType(1, 8);
    ASSERT_TRUE(kc::sinavdosyaac());
    kp::Table& list = kp::ws()["s_i_n_a_v_1"];
    std::vector<std::pair<QString, kp::Value>> row = {{"dosya", "1_1_1"}};
    for (int t = 1; t <= 8; ++t) row.push_back({QString("test%1a").arg(t), QString(30, u'A')});
    ASSERT_TRUE(list.append(row));
    ctx().aktifdosya = "1_1_1";
    ASSERT_TRUE(kc::dosyalariac());
    ASSERT_TRUE(list.go(1));
    ASSERT_TRUE(kc::sorusayiBUL());
    EXPECT_EQ(ctx().tumcevapa.size(), 180);
    EXPECT_EQ(ctx().tumcevapd, QString(180, u'-'));
    EXPECT_EQ(ctx().r_ssgercek(6, 6), 30);
    EXPECT_EQ(ctx().r_ssgercek(7, 6), 0);
}

}  // namespace

// Rules of the question-map editors over small in-memory maps.
#include <gtest/gtest.h>

#include "core/context.h"
#include "exams/reading/examtables.h"
#include "exams/scoring/topicmap.h"
#include "platform/table.h"
#include "platform/text.h"

namespace {

using kp::Value;

// A map of one test per entry of `tests`: its A key letters, one row per letter, sub-test
// `dersno` for all of them.
kp::TablePtr mapOf(const std::vector<QString>& keys, int dersno = 0) {
    auto map = kp::Table::cursor(kc::questionMapSchema());
    // Rows are appended test by test, so record numbers run on from one test to the next. With the
    // keys "ABCDE" and "ABCDEABCDE", record 6 is test 2, question 1, which is how the tests below
    // pick their rows with go().
    for (size_t t = 0; t < keys.size(); ++t)
        for (int q = 1; q <= keys[t].size(); ++q)
            EXPECT_TRUE(map->append({{"testno", Value(int(t) + 1)}, {"a_kit", Value(q)}, {"dersno", Value(dersno)},
                                     {"a_cev", Value(QString(keys[t].at(q - 1)))}}));
    // Several tests write to the map straight away without a go(), so it is handed over standing
    // on test 1, question 1.
    map->goTop();
    return map;
}

kp::TablePtr topics() {
    auto t = kp::Table::cursor({{"derskod", 'C', 2, 0}, {"konukod", 'C', 6, 0}, {"konuadi", 'C', 180, 0}});
    // Code 000012 is entered under both subject 03 and subject 41, so a lookup by topic code alone
    // would be ambiguous. The two different names show which subject a lookup used.
    EXPECT_TRUE(t->append({{"derskod", Value("03")}, {"konukod", Value("000012")}, {"konuadi", Value("KÜMELER")}}));
    EXPECT_TRUE(t->append({{"derskod", Value("41")}, {"konukod", Value("000012")}, {"konuadi", Value("GENEL KÜLTÜR")}}));
    EXPECT_TRUE(t->append({{"derskod", Value("03")}, {"konukod", Value("123456")}, {"konuadi", Value("UZUN KOD")}}));
    // The tag's key is subject plus topic code, for example "03000012", the combination that tells
    // the two 000012 rows apart.
    EXPECT_TRUE(t->addTag({"konukodx", "derskod + konukod"}));
    return t;
}

TEST(TopicMapRules, TopicGroupsAndSubTestList) {
    kc::TopicModel m;
    // Column 6 of konuno is the group of the test itself, while the lower columns belong to its
    // sub-tests. Test 1 therefore has group 3 in general and group 11 for sub-test 2.
    m.konuno(1, 6) = 3;
    m.konuno(1, 2) = 11;
    m.konuno(2, 6) = 26;
    m.dersler(1, 1) = "FİZİK";
    m.dersler(1, 3) = "BİYOLOJİ";
    EXPECT_EQ(kc::topicGroup(m, 0, 2), 0);
    EXPECT_EQ(kc::topicGroup(m, 1, 0), 3) << "no sub-test: the test's group";
    EXPECT_EQ(kc::topicGroup(m, 1, 2), 11);
    EXPECT_EQ(kc::topicGroup(m, 1, 1), 3) << "a sub-test without a group: the test's";
    // The gap at sub-test 2 stays in the list as an empty entry, so that an entry's position still
    // gives the sub-test number less one. The final empty entry is the choice of no sub-test.
    EXPECT_EQ(kc::subTestList(m, 1), QStringList({"FİZİK", "", "BİYOLOJİ", ""}));
    EXPECT_EQ(kc::subTestList(m, 2), QStringList({""})) << "only the blank entry";
}

TEST(TopicMapRules, TypedTopicCodes) {
    struct Case {
        int group;
        const char* typed;
        const char* kod;
        const char* ana;
        const char* alt;  // nullptr: left as it was
    };
    // Typed digits are padded to six places, so "12" becomes 000012. A leading "+" searches
    // subject 41 instead of the test's group. A code that is not found stores "-" as code and name
    // but still sets the pool text. Groups 26 and 0 blank the code and leave the other two fields
    // alone.
    const Case cases[] = {
        {3, "12", "000012", "KÜMELER", "03 MATEMATİK"},
        {3, "+12", "000012", "GENEL KÜLTÜR", "41 DİĞER-20"},
        {3, " 7 ", "-", "-", "03 MATEMATİK"},
        {3, "", "-", "-", "03 MATEMATİK"},  // looks up 000000
        {3, "99123456", "123456", "UZUN KOD", "03 MATEMATİK"},  // the last six characters
        {26, "12", " ", "ESKİ", "ESKİ HAVUZ"},
        {0, "12", " ", "ESKİ", "ESKİ HAVUZ"},
    };
    auto konular = topics();
    for (const Case& c : cases) {
        // Each case gets a fresh map, so a field left untouched cannot be confused with what an
        // earlier case wrote.
        auto map = mapOf({"A"});
        // Both fields start with a recognisable old value. Without it, the last two cases could
        // not tell "left alone" from "blanked".
        ASSERT_TRUE(map->replace({{"konu_ANA", Value("ESKİ")}, {"konu_alt", Value("ESKİ HAVUZ")}}));
        ASSERT_TRUE(kc::storeTopicCode(*map, *konular, c.group, QString::fromUtf8(c.typed)));
        // c() gives the field at its full width, here seven characters for a six-digit code, so
        // the expected text is padded as well. s() on the next lines compares without that
        // padding.
        EXPECT_EQ(map->c("konu_kod"), QString::fromUtf8(c.kod).leftJustified(7)) << c.typed;
        EXPECT_EQ(map->s("konu_ANA"), QString::fromUtf8(c.ana)) << c.typed;
        EXPECT_EQ(map->s("konu_alt"), QString::fromUtf8(c.alt)) << c.typed;
    }
}

TEST(TopicMapRules, PickedTopicAndSubTestChoice) {
    auto map = mapOf({"AB"});
    // The picked text is one string: the first six characters are the topic code and the rest is
    // the name.
    ASSERT_TRUE(kc::storePickedTopic(*map, 3, QString::fromUtf8("000012KÜMELER")));
    EXPECT_EQ(map->s("konu_kod"), "000012");
    EXPECT_EQ(map->s("konu_ANA"), QString::fromUtf8("KÜMELER"));
    ASSERT_TRUE(kc::storePickedTopic(*map, 3, QString()));
    EXPECT_EQ(map->s("konu_kod"), "000000") << "SEÇ without a topic row";
    EXPECT_EQ(map->s("konu_ANA"), "");

    kc::TopicModel m;
    m.konuno(1, 6) = 2;
    // Sub-test 1 has a group of its own that differs from the test's 2, so the stored "11 FİZİK"
    // proves that the sub-test's group goes before the name.
    m.konuno(1, 1) = 11;
    m.dersler(1, 1) = "FİZİK";
    ASSERT_TRUE(kc::storeSubTest(*map, m, 1, "FİZİK"));
    EXPECT_EQ(qRound(map->n("dersno")), 1);
    EXPECT_EQ(map->s("konu_alt"), QString::fromUtf8("11 FİZİK"));
    EXPECT_EQ(map->s("konu_kod"), "000000") << "the topic stays";
    // An empty name means no sub-test: the number returns to 0 and the name is blanked.
    ASSERT_TRUE(kc::storeSubTest(*map, m, 2, ""));
    EXPECT_EQ(qRound(map->n("dersno")), 0);
    EXPECT_EQ(map->s("ders_ad"), "");
}

TEST(TopicMapRules, RecountTakesCapitalAToEOnly) {
    auto map = mapOf({"ABYCa-E", "AAAA"}, 1);
    // Record 7 is the "E" that ends the first key. Moving it to sub-test 2 and record 1 to
    // sub-test 0 spreads one test over three cases.
    ASSERT_TRUE(map->go(7));
    ASSERT_TRUE(map->replace("dersno", Value(2)));
    ASSERT_TRUE(map->go(1));
    ASSERT_TRUE(map->replace("dersno", Value(0)));
    // Only test 1 is counted. The four "A" rows of test 2 are also in sub-test 1 and would raise
    // its count from 2 to 6. Element 0 of the result belongs to sub-test 1.
    const auto counts = kc::recountSubTests(*map, 1);
    // B, C in sub-test 1 (Y, the lower-case a and "-" do not count; A has no sub-test), E in 2.
    EXPECT_EQ(counts, (std::array<int, 5>{2, 1, 0, 0, 0}));
    EXPECT_EQ(map->recno(), 1) << "the pointer stays";
}

TEST(TopicMapRules, TilesOfATest) {
    auto map = mapOf({"ABCDE", "ABCDEABCDE"});
    ASSERT_TRUE(map->go(6));  // test 2, question 1 mapped to B number 4
    ASSERT_TRUE(map->replace("b_kit", Value(4)));
    const auto tiles = kc::tileStates(*map, 2, 10);
    // There are 201 entries for 200 tiles because the tile number itself is the index; the loop
    // below starts at 1.
    ASSERT_EQ(tiles.size(), 201u);
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(tiles[size_t(n)], n == 4 ? kc::TileState::Used : kc::TileState::Available) << n;
    EXPECT_EQ(tiles[11], kc::TileState::Hidden);
    // A long test shows every tile up to its count.
    EXPECT_EQ(kc::tileStates(*map, 2, 200)[200], kc::TileState::Used) << "shown, not an A number of the test";
}

TEST(TopicMapRules, DropsAndTheDerivedKey) {
    // 40 questions; 1 to 3 mapped to B numbers 3, 1 and 2.
    auto map = mapOf({"ABCD" + QString(36, 'E')});
    // The colours are taken once, before the drops. They can be reused inside the loop because a
    // drop changes b_kit and not the sub-test of a question.
    const auto colours = kc::tileColours(*map, 1);
    const int bs[] = {3, 1, 2};
    for (int q = 1; q <= 3; ++q) {
        ASSERT_TRUE(map->go(q));
        auto r = kc::dropTile(*map, bs[q - 1], colours);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value(), kc::Drop::Stored);
    }
    // Question 1 already holds B number 3, so a second drop on it is refused and the 3 is kept,
    // even though tile 7 is free.
    ASSERT_TRUE(map->go(1));
    EXPECT_EQ(kc::dropTile(*map, 7, colours).value(), kc::Drop::AlreadyMapped);
    EXPECT_EQ(qRound(map->n("b_kit")), 3);
    // The A answer of a question goes to the position of its B number: A to 3, B to 1, C to 2,
    // which reads "BCA". The other 37 of the 40 positions have no mapping and stay blank.
    EXPECT_EQ(kc::deriveBookletKey(*map, 1, 40), "BCA" + QString(37, ' '));

    // A question of another sub-test is refused.
    ASSERT_TRUE(map->go(10));
    ASSERT_TRUE(map->replace("dersno", Value(2)));
    // The colours are computed again because question 10 has just changed sub-test. The earlier
    // set would still show it together with question 5, which is in sub-test 0.
    const auto split = kc::tileColours(*map, 1);
    ASSERT_TRUE(map->go(5));
    EXPECT_EQ(kc::dropTile(*map, 10, split).value(), kc::Drop::OtherSubTest);
    EXPECT_EQ(qRound(map->n("b_kit")), 0);

    // A 200-question test: positions past 100 are derived as well.
    auto big = mapOf({QString("ABCDE").repeated(40)});
    // Question 150 closes a run of "ABCDE", so its answer is E, and it goes to position 180, index
    // 179. Question 2 is B and goes to 120. Between them lie the 59 blank positions 121 to 179.
    ASSERT_TRUE(big->go(150));
    ASSERT_TRUE(kc::dropTile(*big, 180, kc::tileColours(*big, 1)));
    ASSERT_TRUE(big->go(2));
    ASSERT_TRUE(kc::dropTile(*big, 120, kc::tileColours(*big, 1)));
    const QString key = kc::deriveBookletKey(*big, 1, 200);
    ASSERT_EQ(key.size(), 200);
    EXPECT_EQ(key.at(179), u'E');
    EXPECT_EQ(key.at(119), u'B');
    EXPECT_EQ(key.trimmed(), "B" + QString(59, ' ') + "E");
    EXPECT_EQ(kc::deriveBookletKey(*big, 2, 200), QString(200, ' ')) << "nothing mapped: a blank key";
}

TEST(TopicMapRules, PointsAsStored) {
    // The text is fitted to five characters: two decimals while they fit, then one ("100.0"), then
    // none (" 1000"). A longer number such as 123456 keeps its digits. Text is read up to its
    // first non-numeric character, so "12abc" gives 12 and "x" gives 0.
    const std::pair<const char*, const char*> cases[] = {
        {"2.5", " 2.50"}, {"3", " 3.00"}, {"100", "100.0"}, {"1000", " 1000"}, {"", " 0.00"},
        {"x", " 0.00"},   {"12abc", "12.00"}, {" 7.125", " 7.13"}, {"99999", "99999"}, {"123456", "123456"}};
    for (const auto& [typed, stored] : cases) EXPECT_EQ(kc::pointsText(typed), stored) << typed;
}

TEST(TopicMapRules, LawGroupValidationAndStore) {
    kc::LawGroups g;
    for (auto& l : g) l = {"G", "0", "0", "0", "0"};
    EXPECT_EQ(kc::lawGroupsRefusal(g), "");
    // The faults are added one after another and none is taken back, so each later expectation
    // shows which message wins when several boxes fail.
    g[0].first = "250";
    EXPECT_EQ(kc::lawGroupsRefusal(g), QString::fromUtf8("Değerler 200 den fazla olamaz"));
    g[2].last = "-5";
    EXPECT_EQ(kc::lawGroupsRefusal(g), QString::fromUtf8("Değerler sıfırdan az olamaz")) << "the last failing box";
    g[9].points = "201";
    EXPECT_EQ(kc::lawGroupsRefusal(g), QString::fromUtf8("Değerler 200 den fazla olamaz")) << "points come last";

    auto map = mapOf({QString(100, u'A')});
    for (auto& l : g) l = {"", "0", "0", "", ""};
    // Group n is stored in map row n. The 17-character name is cut to the 12 characters of
    // ders_ad, the points are formatted and left-aligned in lazim1, and the last value is
    // right-aligned in lazim2.
    g[0] = {"BİRİNCİ GURUP ADI", "1", "50", "2.5", "4"};
    ASSERT_TRUE(kc::storeLawGroups(*map, g));
    ASSERT_TRUE(map->go(1));
    EXPECT_EQ(map->c("ders_ad"), QString::fromUtf8("BİRİNCİ GURU"));
    EXPECT_EQ(map->c("lazim1"), QString(" 2.50").leftJustified(10));
    EXPECT_EQ(map->c("lazim2"), "         4");
    ASSERT_TRUE(map->go(2));
    EXPECT_EQ(map->c("lazim1"), QString(" 0.00").leftJustified(10)) << "empty points are 0";

    // The reset numbers the groups in runs of a hundred, 1-100 and then 101-200, and the load
    // reads them back from the map rows.
    ASSERT_TRUE(kc::resetLawGroups(*map));
    const auto loaded = kc::loadLawGroups(*map);
    EXPECT_EQ(loaded[0].name, "GURUP-1");
    EXPECT_EQ(loaded[0].first + "-" + loaded[0].last, "1-100");
    EXPECT_EQ(loaded[1].name, "GURUP-2");
    EXPECT_EQ(loaded[1].first + "-" + loaded[1].last, "101-200");
    EXPECT_EQ(loaded[1].points, "0.00");
    ASSERT_TRUE(map->go(50));
    EXPECT_EQ(qRound(map->n("a_kit")), 0);

    // A map without ten rows stores nothing at all.
    auto small = mapOf({"AB"});
    EXPECT_FALSE(kc::storeLawGroups(*small, g));
    // g[0] still carries a name, so a blank ders_ad on the first record shows that the refusal
    // comes before the first write.
    ASSERT_TRUE(small->go(1));
    EXPECT_EQ(small->s("ders_ad"), "");
}

}  // namespace

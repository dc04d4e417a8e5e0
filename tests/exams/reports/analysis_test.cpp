// The rules of the exam analyses over small fixtures, without tables or windows.
#include <gtest/gtest.h>

#include "exams/reports/analysis.h"

namespace {

using namespace kc::analysis;

TEST(AnalysisSuccess, RightsTimesHundredOverEveryCountedSheet) {
    struct Case { int r, w, b; double want; };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 100}, Case{1, 1, 1, 33.33}, Case{2, 1, 0, 66.67},
                          Case{0, 3, 2, 0}, Case{1, 5, 2, 12.5}, Case{2, 0, 1, 66.67}, Case{1, 2, 3, 16.67}})
        EXPECT_DOUBLE_EQ(successRatio(c.r, c.w, c.b), c.want) << c.r << "/" << c.w << "/" << c.b;
}

// Two tests: TÜRKÇE of 4 questions, MATEMATİK of 3 (the last one cancelled in booklet A, without
// key in B). Booklet B asks test 1 in reverse order.
struct ItemFixture {
    kc::topics::ExamShape exam;
    std::vector<MapEntry> map;
    std::vector<Sheet> sheets;
    ItemFixture() {
        exam.positions = {4, 3};
        exam.names = {QString::fromUtf8("TÜRKÇE"), QString::fromUtf8("MATEMATİK")};
        exam.keyA = "ABCD" "EAY";
        exam.keyB = "DCBA" "AE-";
        const int bkit[] = {4, 3, 2, 1, 2, 1, 0};
        for (int x = 0; x < 7; ++x) {
            MapEntry m;
            m.testno = x < 4 ? 1 : 2;
            m.akit = x < 4 ? x + 1 : x - 3;
            m.bkit = bkit[x];
            m.konu = QString::fromUtf8("Konu %1 ").arg(x + 1) + (x == 0 ? QString(50, u'x') : QString());
            map.push_back(m);
        }
        sheets = {{"AYŞE", "1", "001", "", "9-A", "A", {"ABCd", "EB "}},
                  {"BORA", "2", "001", "", "9-B", "B", {"DCBA", "AEC"}},
                  {"CEM", "3", "002", "", "9-A", "C", {"ABDD", "E"}}};
    }
};

TEST(ItemAnalysis, EachBookletCountedAgainstItsKeyAndBookletCAgainstA) {
    ItemFixture f;
    struct Want { int a, b, c, d, e, bos, dog, yan; double basari; };
    struct Case { int booklet; std::vector<Want> rows; };
    const Case cases[] = {
        // A: AYŞE only; the lower-case "d" on question 4 counts as blank; the cancelled question 7 counts nothing.
        {1, {{1, 0, 0, 0, 0, 0, 1, 0, 100}, {0, 1, 0, 0, 0, 0, 1, 0, 100}, {0, 0, 1, 0, 0, 0, 1, 0, 100},
             {0, 0, 0, 0, 0, 1, 0, 0, 0}, {0, 0, 0, 0, 1, 0, 1, 0, 100}, {0, 1, 0, 0, 0, 0, 0, 1, 0},
             {0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        // B: BORA against key B; position 7 has no key.
        {2, {{0, 0, 0, 1, 0, 0, 1, 0, 100}, {0, 0, 1, 0, 0, 0, 1, 0, 100}, {0, 1, 0, 0, 0, 0, 1, 0, 100},
             {1, 0, 0, 0, 0, 0, 1, 0, 100}, {1, 0, 0, 0, 0, 0, 1, 0, 100}, {0, 0, 0, 0, 1, 0, 1, 0, 100},
             {0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        // C: CEM against key A; his short test 2 leaves question 6 blank.
        {3, {{1, 0, 0, 0, 0, 0, 1, 0, 100}, {0, 1, 0, 0, 0, 0, 1, 0, 100}, {0, 0, 0, 1, 0, 0, 0, 1, 0},
             {0, 0, 0, 1, 0, 0, 1, 0, 100}, {0, 0, 0, 0, 1, 0, 1, 0, 100}, {0, 0, 0, 0, 0, 1, 0, 0, 0},
             {0, 0, 0, 0, 0, 0, 0, 0, 0}}},
        // D: nobody; every count 0.
        {4, std::vector<Want>(7, Want{0, 0, 0, 0, 0, 0, 0, 0, 0})},
    };
    for (const Case& c : cases) {
        Selection sel;
        sel.booklet = c.booklet;
        const auto rows = itemAnalysis(f.exam, f.sheets, sel, f.map);
        ASSERT_EQ(rows.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            const ItemRow& r = rows[i];
            const Want& w = c.rows[i];
            EXPECT_EQ((std::vector<int>{r.a, r.b, r.c, r.d, r.e, r.bos, r.dog, r.yan}),
                      (std::vector<int>{w.a, w.b, w.c, w.d, w.e, w.bos, w.dog, w.yan}))
                << "booklet " << c.booklet << " position " << i + 1;
            EXPECT_DOUBLE_EQ(r.basari, w.basari) << "booklet " << c.booklet << " position " << i + 1;
        }
        EXPECT_EQ(rows[4].soru, 1);
        EXPECT_EQ(rows[4].test, 2);
        EXPECT_EQ(rows[4].ders, QString::fromUtf8("MATEMATİK"));
        EXPECT_EQ(rows[6].ca, c.booklet == 2 ? QChar(u'-') : QChar(u'Y'));
    }
}

TEST(ItemAnalysis, TopicsLandOnTheBookletsOwnPositions) {
    ItemFixture f;
    Selection a, b, cc;
    b.booklet = 2;
    cc.booklet = 3;
    const auto ra = itemAnalysis(f.exam, f.sheets, a, f.map);
    const auto rb = itemAnalysis(f.exam, f.sheets, b, f.map);
    const auto rc = itemAnalysis(f.exam, f.sheets, cc, f.map);
    EXPECT_EQ(ra[0].konu, (QString::fromUtf8("Konu 1 ") + QString(50, u'x')).left(40)) << "cut to 40";
    EXPECT_EQ(ra[0].konu.size(), 40);
    EXPECT_EQ(ra[3].konu, "Konu 4");
    EXPECT_EQ(rc[3].konu, "Konu 4") << "booklet C takes booklet A's topics";
    // Booklet B: question 4 of B is record 1's question.
    EXPECT_EQ(rb[3].konu, ra[0].konu);
    EXPECT_EQ(rb[0].konu, "Konu 4");
    EXPECT_EQ(rb[4].konu, "Konu 6");
    EXPECT_EQ(rb[5].konu, "Konu 5");
    EXPECT_EQ(rb[6].konu, "") << "record 7 has booklet number 0";
    // A booklet number beyond its test places nothing (and never another test's row).
    f.map[1].akit = 9;
    const auto bad = itemAnalysis(f.exam, f.sheets, a, f.map);
    EXPECT_EQ(bad[1].konu, "");
    EXPECT_EQ(bad[4].konu, "Konu 5");
    // A shorter map leaves the rest without topic.
    f.map.resize(2);
    EXPECT_EQ(itemAnalysis(f.exam, f.sheets, a, f.map)[3].konu, "");
}

TEST(ItemAnalysis, SelectionByBookletSchoolAndClass) {
    for (auto [ca, booklet, want] : std::vector<std::tuple<const char*, int, bool>>{
             {"A", 1, true}, {"a", 1, true}, {" ", 1, true}, {"", 1, true}, {"B", 1, false}, {"b", 2, false},
             {"B", 2, true}, {"C", 3, true}, {"c", 3, false}, {"D", 4, true}, {"A", 4, false}})
        EXPECT_EQ(bookletMatches(ca, booklet), want) << ca << booklet;
    ItemFixture f;
    Selection s;
    s.booklet = 3;
    s.okul = "002 ";
    EXPECT_TRUE(selected(f.sheets[2], s));
    s.sinif = "9-B";
    EXPECT_FALSE(selected(f.sheets[2], s));
    Selection empty;
    empty.bolum = "";  // a chosen blank section takes the sheets without one
    EXPECT_TRUE(selected(f.sheets[0], empty));
    empty.bolum = "X";
    EXPECT_FALSE(selected(f.sheets[0], empty));
}

TEST(ItemAnalysis, StudentListsOfAQuestion) {
    ItemFixture f;
    // AYŞE marked a lower-case "d" for question 4 (key D): blank in the counts, right in the list.
    f.sheets.push_back({"DENİZ", "4", "001", "", "9-A", "a", {"BBCD", "E"}});
    Selection a;
    auto names = [&](int kind, int test, int q, QChar key) {
        QStringList out;
        for (const auto& s : listStudents(f.sheets, a, test, q, key, kind)) out << s.ogrenci + ":" + s.oc;
        return out;
    };
    EXPECT_EQ(names(1, 1, 4, u'D'), (QStringList{"AYŞE:d", "DENİZ:D"}));
    EXPECT_EQ(names(2, 1, 4, u'D'), (QStringList{"AYŞE:d", "DENİZ:D"}));
    EXPECT_EQ(names(3, 1, 4, u'D'), QStringList{});
    EXPECT_EQ(names(4, 1, 4, u'D'), QStringList{"AYŞE:d"});
    EXPECT_EQ(names(5, 1, 1, u'A'), QStringList{"AYŞE:A"});
    EXPECT_EQ(names(6, 1, 1, u'A'), QStringList{"DENİZ:B"});
    EXPECT_EQ(names(3, 1, 1, u'A'), QStringList{"DENİZ:B"});
    EXPECT_EQ(names(4, 2, 3, u'C'), (QStringList{"AYŞE: ", "DENİZ: "})) << "missing marks are blanks";
    EXPECT_EQ(names(1, 2, 3, u'Y'), QStringList{}) << "a cancelled question lists nobody";
    const auto l = listStudents(f.sheets, a, 1, 1, u'A', 1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1].no, 2);
    EXPECT_EQ(listHeading(4), QString::fromUtf8("Boş bırakan Öğrenciler"));
    EXPECT_EQ(listCaption(5), QString::fromUtf8("A   işaretleyen"));
    EXPECT_EQ(itemPrintHeading(false), QString::fromUtf8("      A       B       C       D       E      Boş"));
}

}  // namespace

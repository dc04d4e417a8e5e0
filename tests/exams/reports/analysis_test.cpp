// The rules of the exam analyses over small fixtures, without tables or windows.
#include <gtest/gtest.h>

#include "exams/reports/analysis.h"

namespace {

using namespace kc::analysis;

// The ratio is r * 100 / (r + w + b), rounded to two decimals. Blanks weigh as much as wrongs: 1
// right, 5 wrong and 2 blank give 100 / 8 = 12.5. With no sheets at all the result is 0 rather
// than a division by zero.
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
        // Each key runs through both tests without a gap, so test 2 starts at index 4. "Y" marks a
        // cancelled question and "-" one without a key.
        exam.keyA = "ABCD" "EAY";
        exam.keyB = "DCBA" "AE-";
        // Booklet numbers count within their own test, not through the exam; 0 means that booklet
        // B has no place for the question.
        const int bkit[] = {4, 3, 2, 1, 2, 1, 0};
        for (int x = 0; x < 7; ++x) {
            MapEntry m;
            m.testno = x < 4 ? 1 : 2;
            m.akit = x < 4 ? x + 1 : x - 3;
            m.bkit = bkit[x];
            // The trailing blank checks trimming, and the 50 extra letters of the first topic
            // check the cut to 40.
            m.konu = QString::fromUtf8("Konu %1 ").arg(x + 1) + (x == 0 ? QString(50, u'x') : QString());
            map.push_back(m);
        }
        // Marks are held as one string per test and may be shorter than the test, as CEM's single
        // mark for three questions shows.
        sheets = {{"AYŞE", "1", "001", "", "9-A", "A", {"ABCd", "EB "}},
                  {"BORA", "2", "001", "", "9-B", "B", {"DCBA", "AEC"}},
                  {"CEM", "3", "002", "", "9-A", "C", {"ABDD", "E"}}};
    }
};

TEST(ItemAnalysis, EachBookletCountedAgainstItsKeyAndBookletCAgainstA) {
    ItemFixture f;
    // First the marks counted per letter, then blanks, rights, wrongs and the success ratio. A
    // wrong mark counts both under its letter and in yan, as AYŞE's B on question 6 does.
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
        // Only the booklet is set, so school, class and section do not narrow the sheets.
        Selection sel;
        sel.booklet = c.booklet;
        const auto rows = itemAnalysis(f.exam, f.sheets, sel, f.map);
        ASSERT_EQ(rows.size(), 7u);
        for (size_t i = 0; i < 7; ++i) {
            const ItemRow& r = rows[i];
            const Want& w = c.rows[i];
            // The eight counts are compared as one vector, so a failure prints the whole row.
            EXPECT_EQ((std::vector<int>{r.a, r.b, r.c, r.d, r.e, r.bos, r.dog, r.yan}),
                      (std::vector<int>{w.a, w.b, w.c, w.d, w.e, w.bos, w.dog, w.yan}))
                << "booklet " << c.booklet << " position " << i + 1;
            EXPECT_DOUBLE_EQ(r.basari, w.basari) << "booklet " << c.booklet << " position " << i + 1;
        }
        // Index 4 is the fifth position of the exam but question 1 of test 2, as soru starts again
        // in each test.
        EXPECT_EQ(rows[4].soru, 1);
        EXPECT_EQ(rows[4].test, 2);
        EXPECT_EQ(rows[4].ders, QString::fromUtf8("MATEMATİK"));
        // Booklets C and D show key A's letter for the last question; booklet B alone shows its
        // own.
        EXPECT_EQ(rows[6].ca, c.booklet == 2 ? QChar(u'-') : QChar(u'Y'));
    }
}

TEST(ItemAnalysis, TopicsLandOnTheBookletsOwnPositions) {
    ItemFixture f;
    // A Selection left at its defaults takes booklet A, which is why no number is set for a.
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
    // Record 6 has number 1 in test 2 of booklet B. The four questions of test 1 come first, so
    // its topic lands at index 4, and that of record 5 with number 2 at index 5.
    EXPECT_EQ(rb[4].konu, "Konu 6");
    EXPECT_EQ(rb[5].konu, "Konu 5");
    EXPECT_EQ(rb[6].konu, "") << "record 7 has booklet number 0";
    // A booklet number beyond its test places nothing (and never another test's row).
    f.map[1].akit = 9;
    const auto bad = itemAnalysis(f.exam, f.sheets, a, f.map);
    // Record 2 was the one that filled this position, so its topic stays empty while the later
    // records still land in their places.
    EXPECT_EQ(bad[1].konu, "");
    EXPECT_EQ(bad[4].konu, "Konu 5");
    // A shorter map leaves the rest without topic.
    f.map.resize(2);
    EXPECT_EQ(itemAnalysis(f.exam, f.sheets, a, f.map)[3].konu, "");
}

TEST(ItemAnalysis, SelectionByBookletSchoolAndClass) {
    // A blank or empty booklet mark counts as A, and so does a lower-case "a". The other letters
    // must be upper case: "b" and "c" do not match their booklets.
    for (auto [ca, booklet, want] : std::vector<std::tuple<const char*, int, bool>>{
             {"A", 1, true}, {"a", 1, true}, {" ", 1, true}, {"", 1, true}, {"B", 1, false}, {"b", 2, false},
             {"B", 2, true}, {"C", 3, true}, {"c", 3, false}, {"D", 4, true}, {"A", 4, false}})
        EXPECT_EQ(bookletMatches(ca, booklet), want) << ca << booklet;
    ItemFixture f;
    Selection s;
    s.booklet = 3;
    // The trailing blank must not matter when schools are compared.
    s.okul = "002 ";
    EXPECT_TRUE(selected(f.sheets[2], s));
    // All set criteria must hold together: booklet and school still fit CEM, but his class is 9-A.
    s.sinif = "9-B";
    EXPECT_FALSE(selected(f.sheets[2], s));
    // An unset section filters nothing, whereas a section set to "" is a real choice. That is why
    // the field must keep the two states apart.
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
    // The lists are compared as "name:mark", so that the mark shown is checked together with the
    // choice of students.
    auto names = [&](int kind, int test, int q, QChar key) {
        QStringList out;
        for (const auto& s : listStudents(f.sheets, a, test, q, key, kind)) out << s.ogrenci + ":" + s.oc;
        return out;
    };
    // Kind 1 does not ask whether the mark is right: for question 1 below it lists both students,
    // although DENİZ marked B against key A. Kind 2 lists the rights, 3 the wrongs, 4 the blanks,
    // and 5 and 6 those who marked A and B.
    EXPECT_EQ(names(1, 1, 4, u'D'), (QStringList{"AYŞE:d", "DENİZ:D"}));
    EXPECT_EQ(names(2, 1, 4, u'D'), (QStringList{"AYŞE:d", "DENİZ:D"}));
    EXPECT_EQ(names(3, 1, 4, u'D'), QStringList{});
    // The same "d" is also listed as blank, so one student can stand in the lists of kinds 2 and 4
    // at once.
    EXPECT_EQ(names(4, 1, 4, u'D'), QStringList{"AYŞE:d"});
    EXPECT_EQ(names(5, 1, 1, u'A'), QStringList{"AYŞE:A"});
    EXPECT_EQ(names(6, 1, 1, u'A'), QStringList{"DENİZ:B"});
    EXPECT_EQ(names(3, 1, 1, u'A'), QStringList{"DENİZ:B"});
    // AYŞE has a blank as third mark and DENİZ's string ends after the first. The key is passed in
    // by the caller; C stands here because the exam's own Y would list nobody.
    EXPECT_EQ(names(4, 2, 3, u'C'), (QStringList{"AYŞE: ", "DENİZ: "})) << "missing marks are blanks";
    EXPECT_EQ(names(1, 2, 3, u'Y'), QStringList{}) << "a cancelled question lists nobody";
    const auto l = listStudents(f.sheets, a, 1, 1, u'A', 1);
    ASSERT_EQ(l.size(), 2u);
    // Listed students are numbered from 1.
    EXPECT_EQ(l[1].no, 2);
    EXPECT_EQ(listHeading(4), QString::fromUtf8("Boş bırakan Öğrenciler"));
    EXPECT_EQ(listCaption(5), QString::fromUtf8("A   işaretleyen"));
    EXPECT_EQ(itemPrintHeading(false), QString::fromUtf8("      A       B       C       D       E      Boş"));
}

// ---------------------------------------------------------------- group comparison

// Two score types, three tests, two named sub-tests in test 1.
CompareShape compareShape() {
    CompareShape s;
    s.scores = {"SAY", "EA"};
    s.tests = {QString::fromUtf8("TÜRKÇE"), "MATEMATİK", "FEN"};
    // One list of sub-test names per test. Empty names give no criterion, so just two sub-tests
    // count.
    s.subtests = {{"Dil bilgisi", "Paragraf", ""}, {"", "", ""}, {"", "", ""}};
    s.dogyan = 4;
    return s;
}

TEST(GroupComparison, EightCriteriaAllSevenTickedAndAtMostFourteenPrinted) {
    const auto k = comparisonCriteria(compareShape());
    // The school and class column, 2 scores, 3 tests and 2 named sub-tests make 8. The order
    // matters, since ticks and values refer to criteria by position.
    ASSERT_EQ(k.size(), 8u);
    QStringList captions, columns;
    for (const auto& c : k) captions << c.caption, columns << c.column;
    EXPECT_EQ(captions, (QStringList{"Okul-Sınıf", "SAY", "EA", "TÜRKÇE", "MATEMATİK", "FEN", "Dil bilgisi", "Paragraf"}));
    EXPECT_EQ(columns, (QStringList{"", "puan10", "puan20", "testnet1", "testnet2", "testnet3", "t1d1n", "t1d2n"}));
    // Scores are rounded to three decimals and nets to two.
    EXPECT_EQ(k[1].decimals(), 3);
    EXPECT_EQ(k[3].decimals(), 2);
    // The first column cannot be ticked, so there is one tick fewer than criteria.
    EXPECT_EQ(openingTicks(k.size()), std::vector<bool>(7, true));
    // 21 criteria: 20 after the first, 14 ticked at opening; ticking all still prints 14.
    CompareShape many = compareShape();
    many.tests.clear();
    many.subtests.clear();
    for (int i = 1; i <= 12; ++i) many.tests << QString("T%1").arg(i), many.subtests.push_back({QString("S%1").arg(i)});
    const auto k2 = comparisonCriteria(many);
    // 1 + 2 scores + 12 tests + 12 sub-tests = 27 criteria, which leaves 26 ticks.
    ASSERT_EQ(k2.size(), 27u);
    const auto ticks = openingTicks(k2.size());
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), true), 14);
    EXPECT_FALSE(ticks[14]);
    const PrintColumns all = printColumns(k2, std::vector<bool>(26, true));
    // sectoplam includes the first column: 1 + 14 = 15. The 14 places are used up by 2 scores and
    // 12 tests, so the last printed column is testnet12 and no sub-test gets in.
    EXPECT_EQ(all.sectoplam, 15);
    EXPECT_EQ(all.gecici.size(), 15);
    EXPECT_EQ(all.gecici[0], " ");
    EXPECT_EQ(all.gecici[14], "testnet12");
    EXPECT_EQ(all.bw.size(), 15);
    // Three ticked: entries 2..4, the headings beyond empty.
    std::vector<bool> three(26, false);
    // Tick i belongs to criterion i + 1. Tick 20 is therefore criterion 21: after the first
    // column, 2 scores and 12 tests it is the seventh sub-test, t7d1n.
    three[0] = three[2] = three[20] = true;
    const PrintColumns p = printColumns(k2, three);
    EXPECT_EQ(p.gecici, (QStringList{" ", "puan10", "testnet1", "t7d1n"}));
    EXPECT_EQ(p.bw.mid(0, 5), (QStringList{" ", "SAY", "T1", "S7", ""}));
    EXPECT_EQ(p.sectoplam, 4);
    // The last argument is a criterion's index, the result its printed column counted from 1.
    // Criterion 0 and a criterion that is not printed both give 1.
    EXPECT_EQ(sortPosition(p, k2, 0), 1) << "unsorted";
    EXPECT_EQ(sortPosition(p, k2, 3), 3) << "testnet1 is printed third";
    EXPECT_EQ(sortPosition(p, k2, 2), 1) << "EA is not printed";
}

TEST(GroupComparison, GeneralSchoolAndClassAveragesWithSubTestNets) {
    const auto k = comparisonCriteria(compareShape());
    // d and y are the rights and wrongs of the first sub-test of test 1; every other sub-test
    // stays at zero or empty.
    auto sheet = [](const char* okul, const char* sinif, const char* bolum, double say, double net1, int d, int y) {
        CompareSheet s;
        s.okul = okul, s.sinif = sinif, s.bolum = bolum;
        s.scores = {say, 0};
        s.nets = {net1, 0, 0};
        s.subs = {{{d, y}, {0, 0}}, {}, {}};
        return s;
    };
    // The sheets are deliberately out of order, as the rows must come sorted by school and class.
    // Class 9-B exists in both schools and must not be merged.
    const std::vector<CompareSheet> sheets = {sheet("002", "9-B", "FEN", 300.125, 10.25, 10, 6),
                                              sheet("001", "9-A", "FEN", 250.5, 5.5, 4, 1),
                                              sheet("001", "9-A", "TM", 251.0, 6.0, 3, 0),
                                              sheet("001", "9-B", "TM", 100.0, 0.0, 0, 3)};
    CompareChoice all;
    all.general = all.schools = all.groups = true;
    const auto rows = compareGroups(k, sheets, all, 4);
    QStringList names;
    // Each row is joined as school/class/number of sheets/renk; renk is 2 for the general row, 1
    // for a school and 0 for a class.
    for (const auto& r : rows) names << r.okul + "/" + r.sinif + "/" + QString::number(r.ogsayi) + "/" + QString::number(r.renk);
    EXPECT_EQ(names, (QStringList{"GENEL ORTALAMA/TÜMLİSTE/4/2", "001/TümSınıf/3/1", "002/TümSınıf/1/1", "001/9-A/2/0",
                                  "001/9-B/1/0", "002/9-B/1/0"}));
    // Values leave out the first column, so values[i] belongs to criterion i + 1: index 0 is SAY,
    // 2 the net of test 1 and 5 its first sub-test.
    EXPECT_DOUBLE_EQ(rows[0].values[0], 225.406) << "(300.125 + 250.5 + 251 + 100) / 4 = 225.40625";
    EXPECT_DOUBLE_EQ(rows[0].values[2], 5.44) << "21.75 / 4 = 5.4375";
    // Sub-test 1 net: sum of (d - y / 4) / 4 = (8.5 + 3.75 + 3 - 0.75) / 4 = 3.625.
    EXPECT_DOUBLE_EQ(rows[0].values[5], 3.63);
    // School 001, class 9-A: (250.5 + 251) / 2 = 250.75.
    EXPECT_DOUBLE_EQ(rows[3].values[0], 250.75);
    EXPECT_DOUBLE_EQ(rows[5].values[5], 8.5);
    // A dogyan of 0 must not be used as a divisor: (10 + 4 + 3 + 0) / 4 = 4.25.
    EXPECT_DOUBLE_EQ(compareGroups(k, sheets, all, 0)[0].values[5], 4.25) << "without penalty the rights alone";
    CompareChoice sections;
    sections.schools = sections.groups = sections.bySection = true;
    const auto byBolum = compareGroups(k, sheets, sections, 4);
    // Two school rows come first, then 001 FEN, 001 TM and 002 FEN. The section's name stands in
    // sinif, and 001 TM unites sheets of two classes.
    ASSERT_EQ(byBolum.size(), 5u);
    EXPECT_EQ(byBolum[0].sinif, "TümBölüm");
    EXPECT_EQ(byBolum[2].sinif, "FEN");
    EXPECT_EQ(byBolum[2].ogsayi, 1);
    // With no kind of row chosen the result is empty.
    EXPECT_TRUE(compareGroups(k, sheets, CompareChoice{}, 4).empty());
    // A long class name is cut to 8.
    std::vector<CompareSheet> longName = {sheet("001", "LİSE 12-FEN-A", "", 1, 1, 0, 0)};
    CompareChoice groups;
    groups.groups = true;
    EXPECT_EQ(compareGroups(k, longName, groups, 4)[0].sinif, "LİSE 12-");
}

TEST(GroupComparison, SortingDescendsAndEqualValuesComeInReverseBuildingOrder) {
    std::vector<GroupRow> rows(4);
    const double values[] = {5, 7, 5, 9};
    for (int i = 0; i < 4; ++i) rows[size_t(i)].values = {values[i], double(i)};
    // Column 0 keeps the building order; column n sorts by values[n - 1]. Rows 0 and 2 both hold 5
    // in column 1, so row 2 comes first.
    EXPECT_EQ(sortedRows(rows, 0), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(sortedRows(rows, 1), (std::vector<int>{3, 1, 2, 0}));
    EXPECT_EQ(sortedRows(rows, 2), (std::vector<int>{3, 2, 1, 0}));
}

// ---------------------------------------------------------------- class-subject analysis

TEST(ClassAnalysis, BookletBSheetsCountThroughTheirBookletNumbers) {
    // Test 2 of 8 questions; booklet B asks question q at number 9 - q, and question 8 not at all.
    std::vector<MapEntry> records(8);
    for (int q = 1; q <= 8; ++q) {
        records[size_t(q - 1)].testno = 2;
        // Question 1 has number 7 in booklet B and question 7 has number 1; 0 marks question 8 as
        // missing there.
        records[size_t(q - 1)].bkit = q == 8 ? 0 : 8 - q;
        records[size_t(q - 1)].konu = q <= 4 ? "Sayılar" : "Kümeler";
        records[size_t(q - 1)].ders = q % 2 ? "Cebir" : "Geometri";
    }
    // This takes question 1 out of "Sayılar", which keeps three questions, and gives it a topic of
    // its own that is too long.
    records[0].konu = QString(40, u'Z');
    const QString keyA = "ABCDEABY";
    const QString keyB = "BAEDCBAY";  // B's number n is A's question 8 - n
    auto sheet = [](const char* sinif, const char* ca, const char* marks2) {
        Sheet s;
        s.sinif = sinif, s.ca = ca;
        // The marks of test 1 are filled with letters that fit no key, so reading the wrong test
        // would show in the counts.
        s.marks = {"XXXX", marks2};
        return s;
    };
    const std::vector<Sheet> sheets = {sheet("9A ", "A", "ABCDEABB"),   // all right (q8 cancelled)
                                       sheet("9A", "B", "BAEDCBAA"),    // all right through b_kit
                                       sheet("9B", "B", "      C "),    // mark 7 of B is question 1: wrong
                                       sheet("9B", "C", "abCDEA  "),    // C against key A; lower case blank
                                       sheet("9C", "A", "ABCDEABB")};   // a class not ticked
    const QStringList classes = {"9A", "9B"};
    // Both keys hold test 2 alone, so they are indexed by the number within the test. The counts
    // of each row follow the order of the ticked classes: index 0 is 9A, 1 is 9B.
    const auto rows = classQuestions(records, 8, 2, keyA, keyB, sheets, classes);
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].map.konu.size(), 30) << "topic cut to 30";
    // Both 9A sheets count, although one class name ends in a blank and one sheet is booklet B,
    // read at number 7.
    EXPECT_EQ(rows[0].dog[0], 2);
    EXPECT_EQ(rows[0].basari[0], 100);
    EXPECT_EQ((std::array<int, 3>{rows[0].dog[1], rows[0].yan[1], rows[0].bos[1]}), (std::array<int, 3>{0, 1, 1}));
    EXPECT_EQ(rows[0].basari[1], 0) << "nobody right: 0 however many answered";
    // The B sheet is blank at number 5, where question 3 stands, and the C sheet has the right C:
    // one right of two gives 50.
    EXPECT_EQ((std::array<int, 3>{rows[2].dog[1], rows[2].yan[1], rows[2].bos[1]}), (std::array<int, 3>{1, 0, 1}));
    EXPECT_DOUBLE_EQ(rows[2].basari[1], 50);
    EXPECT_EQ(rows[7].dog[0] + rows[7].yan[0] + rows[7].bos[0], 0) << "key Y counts for no class";
    EXPECT_EQ(rows[6].dog[1] + rows[6].yan[1] + rows[6].bos[1], 2) << "the B sheet counts question 7 at its number 1";
    EXPECT_EQ(rows[0].dog[2], 0) << "no third class";
    // Topic averages: every question weighs the same, the uncounted question too.
    const auto topics = groupAverages(rows, true, 2);
    ASSERT_EQ(topics.size(), 3u);
    // Groups come sorted by name, not in the order of the questions, where "Sayılar" would precede
    // "Kümeler".
    EXPECT_EQ(topics[0].name, "Kümeler");
    EXPECT_EQ(topics[0].adet, 4);
    EXPECT_DOUBLE_EQ(topics[0].basari[0], 75) << "(100 + 100 + 100 + 0) / 4";
    EXPECT_EQ(topics[1].name, "Sayılar");
    // Grouping uses the topic as cut to 30 characters.
    EXPECT_EQ(topics[2].name, QString(30, u'Z'));
    const auto subjects = groupAverages(rows, false, 2);
    ASSERT_EQ(subjects.size(), 2u);
    EXPECT_EQ(subjects[0].name, "Cebir");
    EXPECT_EQ(subjects[0].adet, 4);
    EXPECT_EQ(subjects[1].name, "Geometri");
}

TEST(ClassAnalysis, ThirteenTickedCompareTwelveAndTheChartTextIsTabbed) {
    QStringList ticked;
    for (int i = 1; i <= 13; ++i) ticked << QString("S%1").arg(i);
    EXPECT_EQ(comparedClasses(ticked).size(), 12);
    // The first twelve are kept in their order and the thirteenth is dropped.
    EXPECT_EQ(comparedClasses(ticked).back(), "S12");
    GroupAverage g{"Sayılar", 3, {45.5, 100}};
    // The heading line starts with an empty cell above the row's label cell, which is itself
    // empty. Class names are trimmed, and values are padded to six characters with two decimals.
    EXPECT_EQ(chartText({"9A ", "9B"}, g), QString("\t9A\t9B\r\n\t 45.50\t100.00\r\n"));
    std::vector<Sheet> sheets(3);
    sheets[0].sinif = "9B  ", sheets[1].sinif = "10A", sheets[2].sinif = "9B";
    // Names are trimmed before doubles are dropped, so "9B  " and "9B" are one class. They sort as
    // text, which puts "10A" before "9B".
    EXPECT_EQ(classNames(sheets), (QStringList{"10A", "9B"}));
    // Upper-case answers give "+", lower-case ones "-", and anything else, such as "." or "x", a
    // blank. The line is padded or cut to exactly 50 characters.
    EXPECT_EQ(markLine("ABcd E.x"), QString("++-- +  ").leftJustified(50, u' '));
    EXPECT_EQ(markLine(QString(60, u'A')), QString(50, u'+'));
}

}  // namespace

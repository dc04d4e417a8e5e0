// Medical-faculty exams: course blocks, the question map written from them, practical marks and
// the course score table.
#include "exams/scoring/medical.h"

#include <gtest/gtest.h>

#include "exams/reading/examtables.h"
#include "common/fixture.h"
#include "platform/table.h"

namespace {

using kp::Value;
namespace md = kc::medical;

kp::TablePtr booklet(const std::vector<std::pair<QString, int>>& blocks) {
    auto t = kp::Table::cursor(kc::medicalBlocksSchema());
    for (const auto& [name, count] : blocks)
        EXPECT_TRUE(t->append({{"konuadi", Value(name)}, {"adet", Value(count)}, {"konukod", Value(name.left(3))}}));
    EXPECT_TRUE(md::renumber(*t));
    t->goTop();
    return t;
}

kp::TablePtr emptyMap() {
    auto map = kp::Table::cursor(kc::questionMapSchema());
    for (int q = 1; q <= md::kQuestions; ++q) EXPECT_TRUE(map->append({{"b_kit", Value(0)}}));
    map->goTop();
    return map;
}

std::vector<int> starts(kp::Table& t) {
    std::vector<int> r;
    for (const md::Block& b : md::readBlocks(t)) r.push_back(b.start);
    return r;
}

// A course list of one course of `questions` questions at positions 1..questions.
md::Courses oneCourse(int questions) {
    QStringList names;
    for (int q = 0; q < md::kQuestions; ++q) names.append(q < questions ? QStringLiteral("ANATOMİ") : QString());
    return md::courseList(names, std::vector<int>(md::kQuestions, 0));
}

// An answer string with `rights` right answers, `wrongs` wrong ones and blanks after them, against
// a key of "A"s.
QString answers(int rights, int wrongs) {
    return QString(rights, u'A') + QString(wrongs, u'B') + QString(md::kQuestions, u' ');
}

}  // namespace

TEST(MedicalBlocks, StartNumbersAndQuestionMap) {
    std::vector<md::Block> blocks{{"X", "", 10}, {"Y", "", 0}, {"Z", "", 15}};
    md::numberBlocks(blocks);
    EXPECT_EQ(blocks[0].start, 1);
    EXPECT_EQ(blocks[1].start, 0);
    EXPECT_EQ(blocks[2].start, 11);

    // A: X (20), Y (30); B: Y then X
    auto a = booklet({{"X", 20}, {"Y", 30}});
    auto b = booklet({{"Y", 30}, {"X", 20}});
    auto map = emptyMap();
    ASSERT_TRUE(md::writeQuestionMap(*a, *b, *map));
    for (int q = 1; q <= 50; ++q) {
        map->go(q);
        EXPECT_EQ(map->s("konu_ANA"), q <= 20 ? "X" : "Y") << q;
        EXPECT_EQ(map->n("a_kit"), q) << q;
        EXPECT_EQ(map->n("b_kit"), q <= 20 ? q + 30 : q - 20) << q;
    }
    map->go(51);
    EXPECT_EQ(map->s("konu_ANA"), "");  // rows in no block keep their values
    EXPECT_EQ(map->n("b_kit"), 0);
}

TEST(MedicalBlocks, EditingBooklets) {
    auto a = booklet({});
    auto b = booklet({});
    EXPECT_TRUE(md::addCourse(*a, *b, "KARDİYOLOJİ", "000001").value());
    EXPECT_FALSE(md::addCourse(*a, *b, "KARDİYOLOJİ", "000001").value());  // once per booklet
    EXPECT_FALSE(md::addCourse(*a, *b, "", "").value());
    EXPECT_TRUE(md::addCourse(*a, *b, "NÖROLOJİ", "000002").value());
    EXPECT_EQ(a->reccount(), 2);
    EXPECT_EQ(b->reccount(), 2);
    // a count typed in either booklet sets the course in both, and both renumber
    EXPECT_TRUE(md::setCount(*a, *b, "NÖROLOJİ  ", 12).value());
    EXPECT_TRUE(md::setCount(*b, *a, "KARDİYOLOJİ", 8).value());
    EXPECT_FALSE(md::setCount(*a, *b, "YOK", 5).value());
    EXPECT_EQ(starts(*a), (std::vector<int>{1, 9}));
    // moving in booklet B changes only booklet B
    b->go(2);
    ASSERT_TRUE(md::moveBlock(*b, true));
    EXPECT_EQ(b->recno(), 1);
    EXPECT_EQ(b->s("konuadi"), "NÖROLOJİ");
    EXPECT_EQ(starts(*b), (std::vector<int>{1, 13}));
    EXPECT_EQ(starts(*a), (std::vector<int>{1, 9}));
    ASSERT_TRUE(md::moveBlock(*b, true));  // the first one up: nothing changes
    EXPECT_EQ(b->s("konuadi"), "NÖROLOJİ");
    b->go(2);
    ASSERT_TRUE(md::moveBlock(*b, false));  // past the end
    EXPECT_EQ(b->s("konuadi"), "KARDİYOLOJİ");
    // blocks without a count go at the next opening
    EXPECT_TRUE(md::addCourse(*a, *b, "PEDİATRİ", "000003").value());
    ASSERT_TRUE(md::dropEmptyBlocks(*a));
    EXPECT_EQ(a->count(), 2);
}

TEST(MedicalScores, HalfRightRule) {
    struct Case { int questions, rights, wrongs, cancelled; double points; };
    const Case cases[] = {
        {10, 6, 4, 0, 6}, {10, 5, 5, 0, 5}, {10, 4, 0, 0, 3}, {10, 4, 6, 0, 3}, {10, 0, 10, 0, -5},
        {10, 5, 0, 2, 6.3},  // 5 >= 5, scaled 10 * 5 / 8 = 6.25
        {10, 0, 0, 10, 0},   // every question cancelled: 0, no division by zero
    };
    for (const Case& c : cases) {
        const md::Courses courses = oneCourse(c.questions);
        const QString key = QString(c.questions - c.cancelled, u'A') + QString(c.cancelled, u'I');
        const auto s = md::scoreSheets(courses, key, key, {{"ALİ", "A", answers(c.rights, c.wrongs)}}, {});
        ASSERT_EQ(s.size(), 1u);
        const md::CourseTally& t = s[0].courses.at(0);
        EXPECT_EQ(t.rights, c.rights);
        EXPECT_EQ(t.cancelled, c.cancelled);
        EXPECT_DOUBLE_EQ(t.points, c.points) << c.rights << " of " << c.questions;
    }
}

TEST(MedicalScores, HalvingAndPracticalMarks) {
    EXPECT_EQ(md::halvingCoefficient(QString(111, u'A')), 0.5);
    EXPECT_EQ(md::halvingCoefficient(QString(110, u'c')), 1.0);  // lower case counts too
    EXPECT_EQ(md::halvingCoefficient(QString(110, u'A') + QString(10, u'I')), 1.0);

    // 75.5 course points with halving: 37.75, stored 38
    QStringList names;
    for (int q = 0; q < md::kQuestions; ++q) names.append(q < 100 ? "A DERSİ" : q < 151 ? "B DERSİ" : "");
    const md::Courses courses = md::courseList(names, std::vector<int>(md::kQuestions, 0));
    ASSERT_EQ(courses.names, (QStringList{"A DERSİ", "B DERSİ"}));
    const QString key = QString(151, u'A');
    // A: 50 of 100 gives 50; B: 13 of 51 gives 26 - 25.5 = 0.5; a mark of 25 on A adds 25
    const QString sheet = QString(50, u'A') + QString(50, u' ') + QString(13, u'A') + QString(87, u' ');
    const std::vector<md::Mark> marks{{"ALİ  ", "A DERSİ    uzun", 20}, {"ALİ", "A DERSİ", 25}, {"VELİ", "A DERSİ", 9},
                                      {"ALİ", "C DERSİ", 40}};
    auto s = md::scoreSheets(courses, key, key, {{"ALİ", "A", sheet}}, marks);
    // both marks whose course starts with the same ten characters count for A
    EXPECT_DOUBLE_EQ(s[0].courses[0].points, 95);
    EXPECT_DOUBLE_EQ(s[0].courses[0].shown, 50);
    EXPECT_DOUBLE_EQ(s[0].courses[1].points, 0.5);
    EXPECT_DOUBLE_EQ(s[0].total, 48);  // (95 + 0.5) / 2 = 47.75
    s = md::scoreSheets(courses, key, key, {{"ALİ", "A", sheet}}, {{"ALİ", "A DERSİ", 25}});
    EXPECT_DOUBLE_EQ(s[0].total, 38);  // 75.5 / 2 = 37.75
}

TEST(MedicalScores, BookletBAndAnswerKinds) {
    // A: X at 1-2, Y at 3-4; B: Y at 1-2, X at 3-4
    QStringList names{"X", "X", "Y", "Y"};
    while (names.size() < md::kQuestions) names.append("");
    std::vector<int> bKit(md::kQuestions, 0);
    bKit[0] = 3; bKit[1] = 4; bKit[2] = 1; bKit[3] = 2; bKit[4] = 250;  // out of range: skipped
    const md::Courses c = md::courseList(names, bKit);
    EXPECT_EQ(c.bookletB[0], 2);
    EXPECT_EQ(c.bookletB[2], 1);
    const QString keyA = "ABCD", keyB = "CDAB";
    // booklet "b": read with the B key and courses; a lower-case answer is neither right nor wrong
    const auto s = md::scoreSheets(c, keyA, keyB, {{"X", "b", "CDAe"}, {"Y", "Q", "ABCd"}}, {});
    EXPECT_EQ(s[0].courses[1].rights, 2);  // Y in booklet B at 1-2
    EXPECT_EQ(s[0].courses[0].rights, 1);
    EXPECT_EQ(s[0].courses[0].wrongs, 0);
    EXPECT_EQ(s[1].courses[0].rights, 2);  // any other letter reads as booklet A
    EXPECT_EQ(s[1].courses[1].rights, 1);
    EXPECT_EQ(md::tallyText(s[0].courses[1]), " 2   0   2.0");
}

class MedicalTables : public kt::ProgramFolderTest {};

TEST_F(MedicalTables, PracticalMarkReplacesEarlierOne) {
    auto marks = kp::Table::cursor(kc::practicalMarksSchema());
    ASSERT_TRUE(md::savePracticalMark(*marks, "12", "AYŞE KAYA", "12-A", "KARDİYOLOJİ", 10));
    ASSERT_TRUE(md::savePracticalMark(*marks, "12", "AYŞE KAYA ", "12-A", "KARDİYOLOJİ", 15));
    ASSERT_TRUE(md::savePracticalMark(*marks, "12", "AYŞE KAYA", "12-A", "NÖROLOJİ", 7));
    ASSERT_TRUE(md::savePracticalMark(*marks, "12", "", "12-A", "NÖROLOJİ", 7));
    ASSERT_TRUE(md::savePracticalMark(*marks, "12", "AYŞE KAYA", "12-A", "", 7));
    ASSERT_EQ(marks->reccount(), 2);
    marks->go(1);
    EXPECT_EQ(marks->n("puan"), 15);
}

TEST_F(MedicalTables, ScoreTableAndExport) {
    auto results = kp::Table::cursor({{"ogno", 'C', 10, 0}, {"isim", 'C', 25, 0}, {"sinif", 'C', 12, 0},
                                      {"ca", 'C', 1, 0}, {"testcev1", 'C', 200, 0}});
    ASSERT_TRUE(results->append({{"ogno", Value("7")}, {"isim", Value("ZEYNEP")}, {"sinif", Value("TIP-1 ŞUBE A")},
                                 {"ca", Value("A")}, {"testcev1", Value(QString(20, u'A'))}}));
    ASSERT_TRUE(results->append({{"ogno", Value("3")}, {"isim", Value("ÇAĞLA")}, {"ca", Value("B")},
                                 {"testcev1", Value(QString(30, u'A') + QString(20, u'B'))}}));
    auto a = booklet({{"X", 20}, {"Y", 30}});
    auto b = booklet({{"Y", 30}, {"X", 20}});
    auto map = emptyMap();
    ASSERT_TRUE(md::writeQuestionMap(*a, *b, *map));
    const QString keyA = QString(20, u'A') + QString(30, u'A');
    const QString keyB = QString(30, u'A') + QString(20, u'B');
    auto marks = kp::Table::cursor(kc::practicalMarksSchema());
    ASSERT_TRUE(md::savePracticalMark(*marks, "3", "ÇAĞLA", "", "Y", 9));
    auto t = md::buildScoreTable(*results, *map, keyA, keyB, marks.get());
    ASSERT_TRUE(t) << t.message().toStdString();
    kp::Table& c = *t.value().cursor;
    ASSERT_EQ(c.reccount(), 2);
    c.go(1);
    EXPECT_EQ(c.s("sinif"), "TIP-1 ŞUBE");  // first ten characters
    EXPECT_EQ(c.n("dog1"), 20);
    EXPECT_EQ(c.n("sosa2"), 30);
    EXPECT_EQ(c.n("Dpuan2"), -15);
    EXPECT_EQ(c.n("puan"), 5);
    c.go(2);
    EXPECT_EQ(c.n("dog1"), 20);  // booklet B: X is at 31-50
    EXPECT_EQ(c.n("dog2"), 30);
    EXPECT_EQ(c.n("Dpuan2"), 39);
    EXPECT_EQ(c.s("durum2"), "30   0  30.0");
    EXPECT_EQ(c.n("puan"), 59);

    ASSERT_TRUE(md::exportScores(t.value(), path("tip.xls")));
    const QStringList lines = kt::runPython(
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "for r in ws.iter_rows(values_only=True): print('|'.join(str(v) for v in r))",
        {path("tip.xlsx")}, QStringLiteral("openpyxl"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "ogno|isim|puan|ders1|sosa1|dog1|yan1|Dpuan1|ders2|sosa2|dog2|yan2|Dpuan2|sinif");
    EXPECT_EQ(lines[1].toStdString(), "3|ÇAĞLA|59|X|20|20|0|20|Y|30|30|0|39|None");
    EXPECT_EQ(lines[2].toStdString(), "7|ZEYNEP|5|X|20|20|0|20|Y|30|0|0|-15|TIP-1 ŞUBE");
}

// The survey rules without windows: marks, topic list, percentages, matching by student number,
// school and class lists and conditions, the general list, the topic pool and the hand-overs.
#include <QDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/pool.h"
#include "exams/reading/exam_fixture.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"
#include "surveys/scoring.h"

namespace {

using kc::ctx;
using kp::Value;
namespace sv = kc::surveys;

// Topics of questions 1.. as given ("" = none), the rest none.
sv::QuestionTopics topicsOf(const std::vector<QString>& first) {
    // Questions count from 1 and the array from 0, so first[0] is the topic of question 1. The
    // second bound drops names beyond the array's end.
    sv::QuestionTopics q;
    for (size_t i = 0; i < first.size() && i < q.size(); ++i) q[i] = first[i];
    return q;
}

// An answer string with `marks` placed at the given questions, blanks elsewhere.
QString sheet(const std::vector<std::pair<int, QChar>>& marks) {
    // Starts from a full-length sheet of blanks, so a question that is not listed is unanswered.
    // Question numbers have to lie within 1 and kQuestions, because q - 1 is used as the index
    // unchecked.
    QString s(sv::kQuestions, u' ');
    for (const auto& [q, m] : marks) s[q - 1] = m;
    return s;
}

// The digits 1 to 5 and the capitals A to E are two spellings of the same values. Any other mark
// is worth 0, including lower-case letters and the digits on either side of the range.
TEST(SurveyMarks, ValuesOfEveryKindOfMark) {
    const struct {
        char16_t mark;
        int value;
    } cases[] = {{u'1', 1}, {u'2', 2}, {u'3', 3}, {u'4', 4}, {u'5', 5}, {u'A', 1}, {u'B', 2}, {u'C', 3},
                 {u'D', 4}, {u'E', 5}, {u'a', 0}, {u'e', 0}, {u'*', 0}, {u'F', 0}, {u'0', 0}, {u'6', 0}};
    for (const auto& c : cases) EXPECT_EQ(sv::markValue(QChar(c.mark)), c.value) << char(c.mark);
    // A blank and a double mark are both worth 0, but only the blank counts as unmarked.
    EXPECT_TRUE(sv::isBlankMark(u' '));
    EXPECT_FALSE(sv::isBlankMark(u'*'));
}

TEST(SurveyTopics, ListInOrderOfFirstQuestionCountingAllTwoHundred) {
    // A topic's place follows its first question, not its count or its spelling. OKUL starts at
    // question 1 and AİLE at 3. Index 120 is question 121, so YENİ comes third although AİLE
    // occurs again at question 200.
    sv::QuestionTopics q = topicsOf({"OKUL", "", "AİLE", "OKUL"});
    q[199] = "AİLE";
    q[120] = "YENİ";
    const sv::TopicList list = sv::buildTopicList(q);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.name(1), "OKUL");
    EXPECT_EQ(list.count(1), 2);
    EXPECT_EQ(list.name(2), "AİLE");
    EXPECT_EQ(list.count(2), 2);
    EXPECT_EQ(list.name(3), "YENİ");
    EXPECT_EQ(list.place("AİLE"), 2);
    // Places count from 1, which leaves 0 free to mean "not in the list".
    EXPECT_EQ(list.place("aile"), 0);  // exact names
    // The count is padded to two characters. A place past the end of the list gives an empty name
    // and a 0 instead of failing, so all 15 boxes can be filled by the same call.
    EXPECT_EQ(sv::topicBoxText(list, 1), "OKUL( 2)");
    EXPECT_EQ(sv::topicBoxText(list, 4), "( 0)");
    EXPECT_EQ(sv::topicBoxText(list, 15), "( 0)");
    // A topic on most of the 200 questions shows its whole count.
    sv::QuestionTopics most;
    // 120 needs three characters, so the two-character width is a minimum and does not cut the
    // number.
    for (int i = 0; i < 120; ++i) most[size_t(i)] = "GENEL";
    EXPECT_EQ(sv::topicBoxText(sv::buildTopicList(most), 1), "GENEL(120)");
}

// A percentage is the sum of the topic's mark values over 4 times the number of its questions,
// rounded to a whole number. A, C, E give (1 + 3 + 5) / 12 = 75. E is worth 5, so a topic full of
// E reaches 10 / 8 = 125, and results above 100 are expected.
TEST(SurveyTopics, PercentagesOfTheEdgeCases) {
    const struct {
        const char* what;
        std::vector<QString> topics;
        std::vector<std::pair<int, QChar>> marks;
        int expected;  // topic 1
    } cases[] = {
        {"A, C, E on questions 1-3", {"T", "T", "T"}, {{1, u'A'}, {2, u'C'}, {3, u'E'}}, 75},
        {"E everywhere", {"T", "T"}, {{1, u'E'}, {2, u'E'}}, 125},
        {"A everywhere", {"T", "T"}, {{1, u'A'}, {2, u'1'}}, 25},
        {"a lower-case mark counts 0", {"T", "T"}, {{1, u'a'}, {2, u'E'}}, 63},  // 5 / 8
        {"a double mark counts 0", {"T", "T"}, {{1, u'*'}, {2, u'E'}}, 63},
        {"a blank is no answer", {"T", "T"}, {{2, u'E'}}, 63},
        {"nothing but blanks", {"T", "T"}, {}, 0},
        {"nothing but zeros", {"T", "T"}, {{1, u'x'}, {2, u'a'}}, 0},
        {"marks of questions without a topic", {"T", ""}, {{1, u'B'}, {2, u'E'}}, 50},
    };
    // A blank stays in the divisor: with question 1 blank and E on question 2 the result is 5 / 8
    // = 62.5, rounded up to 63, the same as for a lower-case or double mark. In the last case the
    // E is on a question without a topic, so only B counts: 2 / 4 = 50.
    for (const auto& c : cases) {
        const sv::QuestionTopics q = topicsOf(c.topics);
        const auto p = sv::topicPercentages(sheet(c.marks), q, sv::buildTopicList(q));
        EXPECT_EQ(p[0], c.expected) << c.what;
        // Just one topic is in use, so every other place has to stay at 0.
        for (int k = 2; k <= sv::kTopics; ++k) EXPECT_EQ(p[size_t(k - 1)], 0) << c.what;
    }
}

TEST(SurveyTopics, QuestionsBeyondEightyAreScoredOverTheSameQuestions) {
    // A topic on questions 1 and 90, "D" on both: both are scored, 8 over 2 x 4.
    sv::QuestionTopics q;
    // Array positions are one less than question numbers: 89, 149 and 199 are questions 90, 150
    // and 200.
    q[0] = "T";
    q[89] = "T";
    // A topic that has only questions above 80.
    q[149] = "SON";
    q[199] = "SON";
    const sv::TopicList list = sv::buildTopicList(q);
    const auto p = sv::topicPercentages(sheet({{1, u'D'}, {90, u'D'}, {150, u'E'}, {200, u'C'}}), q, list);
    EXPECT_EQ(p[0], 100);
    EXPECT_EQ(p[1], 100);  // (5 + 3) / 8
    // An answer string shorter than 200 marks: the missing marks are blanks.
    EXPECT_EQ(sv::topicPercentages(QString("D"), q, list)[0], 50);
}

// The list holds 15 topics. K16, on questions 16 and 17, finds no room and gets place 0, so its
// marks must be left out and not added to some other topic.
TEST(SurveyTopics, ASixteenthTopicAndItsQuestionsAreIgnored) {
    std::vector<QString> names;
    for (int k = 1; k <= 16; ++k) names.push_back(QString("K%1").arg(k));
    names.push_back("K16");
    const sv::QuestionTopics q = topicsOf(names);
    const sv::TopicList list = sv::buildTopicList(q);
    ASSERT_EQ(list.size(), 15);
    EXPECT_EQ(list.name(15), "K15");
    EXPECT_EQ(list.place("K16"), 0);
    std::vector<std::pair<int, QChar>> marks;
    for (int i = 1; i <= 17; ++i) marks.push_back({i, u'E'});
    const auto p = sv::topicPercentages(sheet(marks), q, list);
    // Each remaining topic has one question marked E: 5 / 4 = 125. A different number would mean
    // that marks of K16 had leaked in.
    for (int k = 1; k <= 15; ++k) EXPECT_EQ(p[size_t(k - 1)], 125);
}

// The list is a snapshot of the topics, so it has to be built again after a topic changes. Here B
// is renamed to A and C is cleared, which leaves one topic with two questions.
TEST(SurveyTopics, FewerTopicsLeaveTheirPlacesEmpty) {
    sv::QuestionTopics q = topicsOf({"A", "B", "C"});
    EXPECT_EQ(sv::buildTopicList(q).size(), 3);
    q[1] = "A";
    q[2] = "";
    const sv::TopicList list = sv::buildTopicList(q);
    EXPECT_EQ(list.size(), 1);
    EXPECT_EQ(sv::topicBoxText(list, 2), "( 0)");
    // The E on question 2 now belongs to topic 1, so place 2 has nothing to score.
    EXPECT_EQ(sv::topicPercentages(sheet({{1, u'E'}, {2, u'E'}, {3, u'E'}}), q, list)[1], 0);
    // Topics that are all empty give an empty list, not one nameless topic.
    EXPECT_EQ(sv::buildTopicList({}).size(), 0);
}

// ---------------------------------------------------------------- tables

class SurveyTablesTest : public kt::ExamFolderTest {
protected:
    // The context holds the two aliases and the helpers look the tables up through it. The names
    // are therefore set before the tables are opened: sele1 for the answers, sele2 for the
    // questions.
    void SetUp() override {
        ExamFolderTest::SetUp();
        ctx().sele1 = "a1o_2112013";
        ctx().sele2 = "a1k_2112013";
        ASSERT_TRUE(kc::dosyaac(ctx().sele1, kc::YearFolder));
        ASSERT_TRUE(kc::dosyaac(ctx().sele2, kc::YearFolder));
    }
    kp::Table& answers() { return kp::ws()[ctx().sele1]; }
    kp::Table& questions() { return kp::ws()[ctx().sele2]; }
    // Finds the row by its question number, so it does not rely on record order, and leaves the
    // table on that row. A failed ASSERT or FAIL ends only this helper; the test is marked as
    // failed but runs on.
    void topic(int question, const QString& name) {
        kp::Table& q = questions();
        for (q.goTop(); !q.eof(); q.skip())
            if (int(q.n("soruno")) == question) {
                ASSERT_TRUE(q.replace("bolum1", Value(name)));
                return;
            }
        FAIL() << "question " << question;
    }
    // `more` is taken by value because the three standard fields are added to the caller's list
    // before the append. Fields in neither place keep the table's empty value.
    void respondent(const QString& name, const QString& no, const QString& marks = {},
                    std::vector<std::pair<QString, Value>> more = {}) {
        more.emplace_back("isim", Value(name));
        more.emplace_back("ogno", Value(no));
        more.emplace_back("testcev1", Value(marks));
        ASSERT_TRUE(answers().append(more));
    }
    // The defaults give values that the matching test later expects to find in the respondent's
    // row. Opening the table on each call lets a test add students without any setup of its own.
    void student(const QString& no, const QString& name, const QString& sinif = "9-A",
                 const QString& origin = "ATATÜRK LİSESİ") {
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", Value(no)}, {"adisoyadi", Value(name)}, {"okul", Value("002")},
                                                 {"sinif", Value(sinif)}, {"bolum", Value("SAY")},
                                                 {"ogkimno", Value("12345678901")}, {"ogrtel2", Value("5321112233")},
                                                 {"gelokul2", Value(origin)}, {"seviye", Value(9)}}));
    }
    // The matching test calls this after its students are added. EXPECT is used because a function
    // returning a reference cannot contain an ASSERT.
    kp::Table& pool() {
        EXPECT_TRUE(kc::OGRENCI2(0));
        return kp::ws()["ogrenci2"];
    }
    // On success the table stays on the row found, and the checks after the call read it there;
    // otherwise it ends past the last row. The number is compared trimmed because a sheet may hold
    // it with blanks. Rows hidden by a filter are not found.
    bool go(kp::Table& t, const QString& no) {
        for (t.goTop(); !t.eof(); t.skip())
            if (kp::trim(t.c("ogno")) == no) return true;
        return false;
    }
};

TEST_F(SurveyTablesTest, QuestionTableTopicsScoreEveryRespondentInView) {
    EXPECT_EQ(questions().reccount(), 200);
    topic(1, "OKUL");
    topic(2, "OKUL");
    topic(3, "OKUL");
    topic(150, "AİLE");
    // Reading the topics goes through the whole table, so a row is chosen here to show that the
    // position is put back afterwards.
    questions().go(7);
    const sv::QuestionTopics q = sv::readQuestionTopics(questions());
    EXPECT_EQ(questions().recno(), 7);
    EXPECT_EQ(q[0], "OKUL");
    EXPECT_EQ(q[149], "AİLE");
    EXPECT_EQ(q[3], QString());
    const sv::TopicList list = sv::buildTopicList(q);

    QString all(200, u' ');
    // OKUL gets A, C, E on questions 1 to 3: 9 / 12 = 75. AİLE has B on question 150: 2 / 4 = 50.
    all[0] = u'A', all[1] = u'C', all[2] = u'E', all[149] = u'B';
    respondent("AHMET", "11", all);
    respondent("BURCU", "12", QString(200, u'E'));
    // The 7 is a value no scoring of this sheet would give. If the row were scored despite the
    // filter, it would turn into 125.
    respondent("CEM", "13", QString(200, u'E'), {{"testp1", Value(7)}});
    // Only the respondents in view are scored.
    answers().setFilter([](const kp::Table& t) { return t.s("isim") != "CEM"; });
    answers().goTop();
    ASSERT_TRUE(sv::scoreRespondents(answers(), q, list));
    // The filter has to go before the checks, or go() could not reach the row of CEM.
    answers().setFilter({});
    ASSERT_TRUE(go(answers(), "11"));
    EXPECT_EQ(answers().n("testp1"), 75);
    EXPECT_EQ(answers().n("testp2"), 50);
    // There is no third topic, so its field is 0.
    EXPECT_EQ(answers().n("testp3"), 0);
    ASSERT_TRUE(go(answers(), "12"));
    EXPECT_EQ(answers().n("testp1"), 125);
    EXPECT_EQ(answers().n("testp2"), 125);
    ASSERT_TRUE(go(answers(), "13"));
    EXPECT_EQ(answers().n("testp1"), 7);
}

// The array has a row for each of the 15 places, name in column 1 and count in column 2, while
// maxkonu tells how many are in use. Unused rows hold an empty name and 0, so a layout can read
// any place.
TEST_F(SurveyTablesTest, TopicListGoesToTheGlobalsTheLayoutsRead) {
    sv::QuestionTopics q = topicsOf({"OKUL", "AİLE", "OKUL"});
    sv::publishTopicList(sv::buildTopicList(q));
    EXPECT_EQ(kp::vars().get("maxkonu")->toNumber(), 2);
    EXPECT_EQ(kp::vars().element("konuhavuz", 1, 1)->toText(), "OKUL");
    EXPECT_EQ(kp::vars().element("konuhavuz", 1, 2)->toNumber(), 2);
    EXPECT_EQ(kp::vars().element("konuhavuz", 15, 1)->toText(), QString());
    EXPECT_EQ(kp::vars().element("konuhavuz", 15, 2)->toNumber(), 0);
    // Makes ten elements, each of which can be read as empty text before anything is put in.
    sv::createCardArray();
    EXPECT_EQ(kp::vars().rows("xxx"), 10);
    EXPECT_EQ(kp::vars().element("xxx", 10)->toText(), QString());
}

// Five sheets meet five students. Sheets A, D and E find theirs; B differs by a leading zero and C
// has a number of one character.
TEST_F(SurveyTablesTest, MatchingByStudentNumberCopiesTheStudent) {
    student("123", "AYŞE YILMAZ", "10-FEN-BİLİMLERİ", "KADIKÖY ANADOLU LİSESİ VE ÇOK UZUN ADI");
    student("0456", "MEHMET KAYA");
    student("7", "TEK HANE");
    student("555", "İLK BEŞ");
    student("555", "İKİNCİ BEŞ");
    kp::Table& p = pool();
    // The old marks are set the wrong way round on purpose, "0" on a sheet that will match and "1"
    // on one that will not, so both have to be rewritten.
    respondent("SHEET A", " 123 ", {}, {{"secim", Value("0")}});
    respondent("SHEET B", "456", {}, {{"secim", Value("1")}, {"sinif", Value("ESKİ")}, {"resimyer", Value("eski.jpg")}});
    respondent("SHEET C", "7");
    respondent("SHEET D", "555");
    respondent("SHEET E", "0456");
    // Leaves one sheet in view. The result of 3 shows that matching works on the whole table and
    // not on the rows the user happens to see.
    answers().setFilter([](const kp::Table& t) { return t.s("isim") == "SHEET A"; });
    answers().goTop();

    auto n = sv::matchRespondents(answers(), p);
    ASSERT_TRUE(n) << n.message().toStdString();
    EXPECT_EQ(n.value(), 3);
    EXPECT_EQ(answers().count(), 5);  // the filter is gone

    ASSERT_TRUE(go(answers(), "123"));
    EXPECT_EQ(answers().s("isim"), "AYŞE YILMAZ");
    // Trimming is for the comparison only. The stored number keeps its leading blank and is padded
    // to the field's 10 characters.
    EXPECT_EQ(answers().c("ogno"), " 123      ");  // as read
    EXPECT_EQ(answers().s("sinif"), "10-FEN-BİL");  // cut to 10
    EXPECT_EQ(answers().s("okul"), "002");
    EXPECT_EQ(answers().s("bolum"), "SAY");
    EXPECT_EQ(answers().s("kimlikno"), "12345678901");
    EXPECT_EQ(answers().s("telefon"), "5321112233");
    // The photo's path is built from the longer school name of the student, not from this
    // shortened copy. Its 30 characters end in a blank after ÇOK, and that blank is dropped before
    // ".jpg".
    EXPECT_EQ(answers().s("okul2"), "KADIKÖY ANADOLU LİSESİ VE");  // 25 characters
    // The student's own school of origin holds 30 characters.
    EXPECT_EQ(answers().s("resimyer"), "fotograflar\\KADIKÖY ANADOLU LİSESİ VE ÇOK.jpg");
    EXPECT_EQ(answers().s("secim"), "1");

    // No student "456" (only "0456"): the row keeps its values and loses its old mark.
    ASSERT_TRUE(go(answers(), "456"));
    EXPECT_EQ(answers().s("isim"), "SHEET B");
    EXPECT_EQ(answers().s("sinif"), "ESKİ");
    EXPECT_EQ(answers().s("resimyer"), "eski.jpg");
    EXPECT_EQ(answers().s("secim"), "0");
    // One character is never matched, even when a student has it.
    ASSERT_TRUE(go(answers(), "7"));
    EXPECT_EQ(answers().s("isim"), "SHEET C");
    EXPECT_EQ(answers().s("secim"), "0");
    // Two students with one number: the first one.
    ASSERT_TRUE(go(answers(), "555"));
    EXPECT_EQ(answers().s("isim"), "İLK BEŞ");
    // The leading zero must be the same.
    ASSERT_TRUE(go(answers(), "0456"));
    EXPECT_EQ(answers().s("isim"), "MEHMET KAYA");

    // The matched students are marked in the pool, the others not.
    int matched = 0;
    // girmedi is true for a student without a sheet, so the rows where it is false are counted.
    // The second student with number 555 stays unmatched, which gives 3 of 5.
    for (p.goTop(); !p.eof(); p.skip()) matched += p.l("girmedi") ? 0 : 1;
    EXPECT_EQ(matched, 3);
    // A second run starts again from unmatched.
    ASSERT_TRUE(go(answers(), "0456"));
    // Takes the number away from a sheet that had matched. The second run has to clear the
    // student's earlier flag, or the count would stay at 3 and not drop to 2.
    ASSERT_TRUE(answers().replace("ogno", Value("9999")));
    ASSERT_TRUE(sv::matchRespondents(answers(), p));
    matched = 0;
    for (p.goTop(); !p.eof(); p.skip()) matched += p.l("girmedi") ? 0 : 1;
    EXPECT_EQ(matched, 2);
    ASSERT_TRUE(go(answers(), "9999"));
    // Losing the match resets the mark but does not bring back the name that was on the sheet
    // before the first run.
    EXPECT_EQ(answers().s("isim"), "MEHMET KAYA");  // kept from before
    EXPECT_EQ(answers().s("secim"), "0");
}

// The rows differ in what could upset the lists: leading blanks, a repeated school, an empty
// school and a deleted row.
TEST_F(SurveyTablesTest, SchoolsClassesAndTheirConditions) {
    respondent("A", "1", {}, {{"okul2", Value("  ZEYTİN LİSESİ")}, {"sinif", Value("9-A")}});
    respondent("B", "2", {}, {{"okul2", Value("ÇINAR LİSESİ")}, {"sinif", Value("9-B")}});
    respondent("C", "3", {}, {{"okul2", Value("ÇINAR LİSESİ")}, {"sinif", Value("9-A")}});
    respondent("D", "4", {}, {{"okul2", Value("")}, {"sinif", Value("10-A")}});
    respondent("E", "5", {}, {{"okul2", Value("ARI LİSESİ")}, {"sinif", Value("9-A")}});
    // E was appended fifth, so record 5 is the only row of ARI LİSESİ, which must be missing from
    // the list below.
    ASSERT_TRUE(answers().go(5));
    ASSERT_TRUE(answers().deleteRecord());  // deleted rows are left out
    answers().go(2);
    // The values come back trimmed, sorted, without repeats and without the empty one.
    EXPECT_EQ(sv::distinctValues(answers(), "okul2"), QStringList({"ÇINAR LİSESİ", "ZEYTİN LİSESİ"}));
    // Classes are sorted as text, so 10-A comes before 9-A.
    EXPECT_EQ(sv::distinctValues(answers(), "sinif"), QStringList({"10-A", "9-A", "9-B"}));
    // Collecting the values passes over all rows, and the current row has to be the same
    // afterwards.
    EXPECT_EQ(answers().recno(), 2);

    // Sets the filter, lists the names in view and clears the filter again, so each check starts
    // from the full table.
    auto names = [this](const QString& school, const QString& klass) {
        answers().setFilter(sv::respondentFilter(school, klass));
        QStringList out;
        for (answers().goTop(); !answers().eof(); answers().skip()) out << answers().s("isim");
        answers().setFilter({});
        return out.join(',');
    };
    // With nothing chosen the result is an empty function, which setFilter takes as no filter at
    // all.
    EXPECT_FALSE(sv::respondentFilter("", ""));
    EXPECT_EQ(names("", ""), "A,B,C,D");
    EXPECT_EQ(names("ÇINAR LİSESİ", ""), "B,C");
    // School and class both have to match. An empty choice puts no condition on its field, as the
    // next check shows.
    EXPECT_EQ(names("ÇINAR LİSESİ", "9-A"), "C");
    EXPECT_EQ(names("", "9-A"), "A,C");
    EXPECT_EQ(names("ZEYTİN LİSESİ", ""), "A");  // compared trimmed
    EXPECT_EQ(names("ÇINAR", ""), "");           // and exactly
}

// The names are sorted by the Turkish alphabet, in which Ç follows C. By character code ÇAĞLA
// would come after ZEKİ.
TEST_F(SurveyTablesTest, GeneralListOfTheChoiceByName) {
    respondent("ZEKİ", "1", {}, {{"okul2", Value("X")}, {"sinif", Value("9-A")}});
    respondent("ÇAĞLA", "2", {}, {{"okul2", Value("X")}, {"sinif", Value("9-A")}});
    respondent("CEREN", "3", {}, {{"okul2", Value("X")}, {"sinif", Value("9-B")}});
    respondent("AHMET", "4", {}, {{"okul2", Value("Y")}, {"sinif", Value("9-A")}});
    // Selects the answer table so that the later check can tell whether building the list gave the
    // selection back.
    kp::ws().select(ctx().sele1);
    auto list = sv::generalList(answers(), "X", "");
    ASSERT_TRUE(list) << list.message().toStdString();
    // The returned table is the same object that the workspace holds under the alias sil2, not a
    // second copy.
    EXPECT_EQ(kp::ws().get("sil2"), list.value().get());
    EXPECT_EQ(kp::ws().selectedAlias(), ctx().sele1);
    EXPECT_EQ(list.value()->fieldCount(), answers().fieldCount());
    QStringList names;
    for (list.value()->goTop(); !list.value()->eof(); list.value()->skip()) names << list.value()->s("isim");
    EXPECT_EQ(names, QStringList({"CEREN", "ÇAĞLA", "ZEKİ"}));
    auto one = sv::generalList(answers(), "X", "9-A");
    ASSERT_TRUE(one);
    // CEREN is in 9-B and AHMET is at school Y, so ZEKİ and ÇAĞLA remain.
    EXPECT_EQ(one.value()->count(), 2);
}

// The two blank rows are dropped and a single empty entry is added at the end: 4 - 2 + 1 = 3. The
// others keep their table order, with Motivasyon ahead of Aile ilişkileri.
TEST_F(SurveyTablesTest, TopicPoolCursorEndsWithTheEmptyEntry) {
    ASSERT_TRUE(kc::dosyaac("anket", kc::DataFolder));
    kp::Table& pool = kp::ws()["anket"];
    for (const char* name : {"Motivasyon", "", "Aile ilişkileri", "  "})
        ASSERT_TRUE(pool.append({{"anketdeger", Value(QString::fromUtf8(name))}}));
    kp::ws().select(ctx().sele1);
    auto entries = sv::topicPool();
    ASSERT_TRUE(entries) << entries.message().toStdString();
    EXPECT_EQ(entries.value(), QStringList({"Motivasyon", QString::fromUtf8("Aile ilişkileri"), ""}));
    // The same entries are also left as an open table, while the user's selected table stays
    // selected.
    kp::Table* cursor = kp::ws().get("tumkonu");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->count(), 3);
    EXPECT_EQ(kp::ws().selectedAlias(), ctx().sele1);
}

TEST_F(SurveyTablesTest, ImportHandOverAndTheRespondentWrites) {
    // The globals are first filled as if another exam had been in use, so the checks can tell
    // values that were set from values that happened to be right.
    ctx().aktiftar = QDate(2016, 5, 9);
    ctx().aktifsinav = "MOTİVASYON ANKETİ   ";
    ctx().ak_sinav = 3;
    ctx().maxtest = 4;
    ctx().r_dersler(2, 6) = "MATEMATİK";
    ctx().cevapanahtar = true;
    sv::setImportGlobals();
    EXPECT_EQ(ctx().ak_sinav, 51);
    EXPECT_EQ(ctx().maxtest, 1);
    EXPECT_FALSE(ctx().cevapanahtar);
    EXPECT_EQ(ctx().r_dersler(1, 6), "Cevaplar");
    EXPECT_EQ(ctx().r_ssdbf(1, 6), 200);
    // Subjects beyond the first are cleared, so nothing of the earlier exam is carried into the
    // import.
    EXPECT_EQ(ctx().r_dersler(2, 6), QString());
    // The title joins the date as day/month/year and the survey name without its trailing blanks.
    EXPECT_EQ(ctx().sinsinbaslik, QString::fromUtf8("09/05/2016 MOTİVASYON ANKETİ"));

    respondent("ESKİ AD", "1");
    respondent("İKİNCİ", "2");
    // The row is addressed by record number and becomes the current one. Only the name is changed;
    // the student number stays.
    ASSERT_TRUE(sv::changeRespondentName(answers(), 1, "YENİ AD"));
    EXPECT_EQ(answers().recno(), 1);
    EXPECT_EQ(answers().s("isim"), "YENİ AD");
    EXPECT_EQ(answers().s("ogno"), "1");
    ASSERT_TRUE(sv::deleteRespondent(answers(), 2));
    EXPECT_EQ(answers().count(), 1);
    // There is no record 9, and this comes back as a failed result.
    EXPECT_FALSE(sv::deleteRespondent(answers(), 9));
}

TEST_F(SurveyTablesTest, SearchLooksForTheTextInTheNameAsStored) {
    respondent("AYŞE YILMAZ", "1");
    // The search looks at the current row alone, so the table has to stand on a respondent first.
    answers().goTop();
    EXPECT_TRUE(sv::nameContains(answers(), "YILM"));
    EXPECT_TRUE(sv::nameContains(answers(), "AYŞE"));
    // Case counts: the text is looked up as typed, without being turned into capitals.
    EXPECT_FALSE(sv::nameContains(answers(), "yılm"));
}

}  // namespace

#pragma once
// The rules of the survey screen anket2: the topic list of a survey's question table, each
// respondent's percentage per topic, tying respondents to registered students by student number,
// the school and class choices, the name search, and the small writes of the respondent panel.
// No widgets: the screen (surveyscreen.h) shows and passes on.
//
// Tables: the answers table a1o_<code> (alias in sele1, one row per respondent) and the question
// table a1k_<code> (alias in sele2, row n = question n with its topic name in bolum1).
//
// Scoring: every question 1..200 carrying one of the first 15 topics adds its mark's value to its
// topic; topic k's percentage is 100 x sum / (questions of topic k x 4), rounded to a whole
// number, 0 when the sum is 0. The divisor counts every question of the topic, so every question
// counted in the divisor is scored as well: "E" everywhere gives 125, "A" everywhere 25.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::surveys {

inline constexpr int kQuestions = 200;  // questions of a survey sheet
inline constexpr int kTopics = 15;      // topics that are scored
inline constexpr int kCardArray = 10;   // elements of xxx, created empty for the cards

// ---- marks ----
// "1".."5" and "A".."E" count 1..5; any other mark (a lower-case letter, a double-mark sign) 0.
int markValue(QChar mark);
// A blank is no answer: not counted at all.
bool isBlankMark(QChar mark);

// ---- topics ----
// The topic name of every question, question q at [q - 1], trailing blanks off ("" = no topic).
using QuestionTopics = std::array<QString, kQuestions>;

struct Topic {
    QString name;
    int count = 0;  // questions carrying it, over all 200
};

// Up to 15 topics in the order of their first question.
struct TopicList {
    std::vector<Topic> topics;
    int size() const { return int(topics.size()); }
    // Place 1..15 of a topic name (exact), 0 when it is not in the list.
    int place(const QString& name) const;
    QString name(int k) const;  // "" for an empty place
    int count(int k) const;     // 0 for an empty place
};

// Walks questions 1..200: a topic not yet listed is added with count 1, a listed one counts one
// more; only the first 15 topics are kept (later ones and their questions count for nothing).
TopicList buildTopicList(const QuestionTopics& questions);

// The place 1..15 of every question's topic in the list (0: none, or not among the first 15).
using TopicPlaces = std::array<int, kQuestions>;
TopicPlaces topicPlaces(const QuestionTopics& questions, const TopicList& list);

// The percentages of topics 1..15 for one answer string (character n = mark of question n).
std::array<int, kTopics> topicPercentages(const QString& answers, const TopicPlaces& places, const TopicList& list);
std::array<int, kTopics> topicPercentages(const QString& answers, const QuestionTopics& questions,
                                          const TopicList& list);

// A topic box: the name, "(", the count in two characters (three for 100 and more) and ")"; an
// empty place "( 0)".
QString topicBoxText(const TopicList& list, int k);

// ---- tables ----
// The topics of the question table (rows by `soruno`; deleted rows and numbers outside 1..200
// ignored). The table's pointer is put back.
QuestionTopics readQuestionTopics(kp::Table& questions);

// The globals the cards and lists read: konuhavuz (15 rows: name, count) and maxkonu.
void publishTopicList(const TopicList& list);
// xxx: ten empty elements, created before the cards print.
void createCardArray();

// Writes testp1..testp15 of every respondent the table shows. The pointer is put back.
kp::Status scoreRespondents(kp::Table& answers, const QuestionTopics& questions, const TopicList& list);

// Ties respondents to the students of the pool (OGRENCI2) by student number. The answers table's
// filter is removed; every respondent gets secim "0" and every pool student girmedi true; then
// every respondent whose trimmed number has at least two characters and equals a student's
// trimmed number exactly (the first in number order) takes the student's name, class, branch,
// section, identity number, mobile, school of origin and picture path, secim "1"; the student's
// girmedi becomes false. The number read from the sheet stays; an unmatched respondent keeps its
// values. Returns the number of respondents matched. Both pointers are put back.
kp::Result<int> matchRespondents(kp::Table& answers, kp::Table& pool);
// The picture path a match writes: "fotograflar\" + the trimmed school of origin + ".jpg".
QString picturePath(const QString& schoolOfOrigin);

// The distinct trimmed, non-empty values of `field` over the rows the table shows, in Turkish
// order. The pointer is put back.
QStringList distinctValues(kp::Table& answers, const QString& field);
// The row condition of a school (`okul2`) and class (`sinif`) choice, each "" for all; compared
// trimmed and exactly. Empty for no choice.
std::function<bool(const kp::Table&)> respondentFilter(const QString& school, const QString& klass);

// The search: the name as stored contains the (upper-cased) text.
bool nameContains(const kp::Table& answers, const QString& text);
inline constexpr int kSearchMinimum = 3;

// Cursor `sil2` for the general list: every field of the respondents of the choice, by name.
// Put into the workspace under "sil2"; the answers table stays selected.
kp::Result<kp::TablePtr> generalList(kp::Table& answers, const QString& school, const QString& klass);

// The topic pool cursor `tumkonu`: the non-empty names of the pool `anket` (field anketdeger) in
// pool order and one empty entry. Opens the pool through the catalogue; the cursor is put into
// the workspace. Gives the entries as texts (trailing blanks off).
kp::Result<QStringList> topicPool();

// ---- hand-overs ----
// The import of answer sheets: ak_sinav 51, one test "Cevaplar" of 200 questions, maxtest 1,
// answer sheets (not keys) and the heading: the survey date as text and the survey name.
void setImportGlobals();
QString importHeading(const QDate& date, const QString& name);

// The respondent panel's writes on row `record` (pointer left on it).
kp::Status changeRespondentName(kp::Table& answers, int record, const QString& name);
kp::Status deleteRespondent(kp::Table& answers, int record);

}  // namespace kc::surveys

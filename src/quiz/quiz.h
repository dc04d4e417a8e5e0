#pragma once
// The quiz competition: the competition table (yarisma, free-form folder), one question table per
// competition (BY_<ddmmyyyy>_<NAME>, same folder), preparing a competition, the display attributes
// of a question, and the scoring of answers into points, totals and bars.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/result.h"

namespace kp { class Table; }

namespace kc::quiz {

constexpr int kTables = 8;
constexpr int kMinQuestions = 30;
constexpr int kMaxQuestions = 40;

kp::Status openCompetitions();  // yarisma through the catalogue, on its first row
kp::Table& competitions();

// "BY_" + ddmmyyyy + "_" + the trimmed name upper-cased (Turkish), Ç Ğ İ Ö Ş Ü made plain and
// every other character that is not A-Z or 0-9 made "_".
QString questionTableName(const QDate& date, const QString& name);

// The definition form's values.
struct CompetitionEntry {
    QDate date;
    QString name;
    int scoring = 1;      // puanturu
    int questions = 20;   // soruadet, 1 .. 60
    int tables = 4;       // masaadet, 1 .. 8
    int options = 4;      // cevapadet, 1 .. 5
    std::array<QString, kTables> groups;
};
CompetitionEntry currentCompetition();
// "Kaydet" of the definition form: refused with "Yarışma tarihini girmediniz !" or
// "Yarışma adını girmediniz !". A new competition is appended with its question-table name.
kp::Status saveCompetition(bool isNew, const CompetitionEntry& e);
kp::Status deleteCurrentCompetition();

// The counts a prepared competition runs with: questions into 30..40, tables raised to 8.
struct Counts { int questions, tables; };
Counts normalisedCounts(int questions, int tables);
// Prepares the current competition: stores the normalised counts, sets the context globals,
// opens its question table (created when missing) and appends the missing question rows
// (10 points, 30 seconds each). Existing rows are never changed.
kp::Status prepareCompetition();
kp::Table& questions();  // the prepared competition's question table
void closeQuestions();

// ---- display attributes ----
struct Display {
    QString font;
    int size = 14;
    bool bold = false, italic = false;
    int text = 0, back = 16777215;
};
// The effective attributes from stored ones: an empty font, a size below 6 and a colour 0 take
// the defaults of the context (d_font ...).
Display effectiveDisplay(const QString& font, int size, bool bold, bool italic, int text, int back);
// Of the current question: `prefix` "s" the question text, "c" the options.
Display questionDisplay(const kp::Table& row, const QString& prefix);

// ---- scoring ----
// The correct letter "A".."E" for 1..5; empty for anything else.
QString correctLetter(int dogrucevap);
struct Score {
    std::vector<double> share;  // per table
    std::vector<bool> correct;  // per table
};
// Scores one question: every table whose trimmed answer equals the correct letter gets the
// question's points (type 2: divided by the number of correct tables), the others 0.
Score scoreAnswers(int scoring, int points, int dogrucevap, const QStringList& answers);
// A share as stored: the nearest whole number, halves upwards.
int storedPoints(double share);
// Scores the current question row and stores every table's points and answer letter.
kp::Status confirmQuestion(const QStringList& answers);
// Every table's total over questions 1 .. `_soruadet`, written into g1puan .. of the current
// competition row.
std::vector<int> rebuildTotals();
// A bar: total * 300 / max(largest, 1) rounded; below 1 drawn 5 long.
int barLength(int total, int largest);
int largestTotal(const std::vector<int>& totals);  // at least 1

}  // namespace kc::quiz

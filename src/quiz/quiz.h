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
// d_font .. d_rz as the competition list sets them when it opens: the program's own sans-serif
// family, 14 points, plain, black on white.
void setDisplayDefaults();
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
// The stored results of questions 1 .. `_soruadet`: per table its total, and per question the
// answer letter it gave and the points it earned.
struct ScoreSheet {
    std::vector<int> totals;                      // [table]
    std::vector<std::vector<QString>> letters;    // [table][question]
    std::vector<std::vector<int>> points;         // [table][question]
};
// Reads the sheet back from the question rows (the current row stays) and writes the totals
// into g1puan .. of the current competition row.
ScoreSheet rebuildScores();
std::vector<int> rebuildTotals();  // rebuildScores().totals
// A bar: total * 300 / max(largest, 1) rounded; below 1 drawn 5 long.
int barLength(int total, int largest);
int largestTotal(const std::vector<int>& totals);  // at least 1

// ---- question editor ----
// Goes to question n (below 1: 1): a missing row n is appended blank (0 points, 0 seconds) when
// the table holds n - 1 rows, and a table shorter than that gets the rows up to n, each numbered
// by its position. A `soruno` below 1 is set to n and an empty creation stamp is set to today
// and the time of day.
kp::Status goToQuestion(int n);
// The font dialog's answer "name,size,style" into the `prefix` attributes of the current
// question; without two commas the defaults d_font, d_boyut, d_b, d_u are stored.
kp::Status storeFontAnswer(const QString& prefix, const QString& answer);
// The style the font dialog opens with: "N", "I", "B" or "BI".
QString fontStyle(bool bold, bool italic);
// The attributes "Tüm sorulara uygula" of a panel copies from the current question to every row.
struct AttributeMask { bool font = false, size = false, bold = false, italic = false, text = false, back = false; };
kp::Status applyToAllQuestions(const QString& prefix, const AttributeMask& mask);
// `sorupuan` or `sorusure` of every row set to `value`; the current row stays.
kp::Status setForAllQuestions(const QString& field, int value);
// Exchanges the current question with the row above (up) or below; false when there is none.
// The answer letters and id16 stay with the rows; both rows are renumbered by position and the
// moved question stays current.
kp::Result<bool> moveQuestion(bool up);

}  // namespace kc::quiz

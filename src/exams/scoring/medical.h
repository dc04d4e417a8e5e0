#pragma once
// Medical-faculty exams (type 21): one test of 200 questions grouped in course blocks. The rules
// of the course blocks of each booklet and the question map written from them, the practical
// marks, and the course score table (half-right rule, cancelled questions, halving). No widgets.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::medical {

inline constexpr int kQuestions = 200;
inline constexpr int kMaxCourses = 40;

// ---- course blocks ----
struct Block {
    QString name;   // course name (trimmed)
    QString code;   // topic code
    int count = 0;  // questions of the course
    int start = 0;  // the booklet's number of the block's first question; 0 without questions
};
// The start numbers: blocks with questions follow each other from question 1; 10, 0, 15 give
// 1, 0, 11.
void numberBlocks(std::vector<Block>& blocks);

// One row of the question map written from the blocks.
struct MapRow {
    QString name, code;
    int bKit = 0;        // booklet-B number, when booklet B has the course
    bool hasB = false;
};
// Rows 1..kQuestions (index 0 unused); rows in no block of booklet A stay empty. The k-th
// question of a course in booklet A is its k-th question in booklet B. Blocks reaching past the
// last question write only the rows that exist.
std::vector<std::optional<MapRow>> questionMap(const std::vector<Block>& a, const std::vector<Block>& b);

// ---- course score table ----
// Points of a course by the half-right rule: rights d of s questions give d when d >= s/2, else
// 2d - s/2.
double halfRightPoints(int questions, int rights);
// 1/2 when the booklet-A key holds more than 110 letters A-E (either case), otherwise 1.
double halvingCoefficient(const QString& keyA);

struct Courses {
    QStringList names;             // ordered by name, at most kMaxCourses
    std::vector<int> counts;       // question-map rows of each course
    std::vector<int> bookletA;     // course index (1-based, 0 none) of booklet-A question q (index q-1)
    std::vector<int> bookletB;     // of booklet-B question q
};
// From the question map's course names and booklet-B numbers, row q at index q-1.
Courses courseList(const QStringList& names, const std::vector<int>& bKit);

struct Sheet {
    QString name;     // isim
    QString booklet;  // ca
    QString answers;  // testcev1
};
struct Mark {
    QString name, course;
    double mark = 0;
};
struct CourseTally {
    int questions = 0, rights = 0, wrongs = 0, cancelled = 0;
    double shown = 0;   // points by the half-right rule, before practical marks and scaling
    double points = 0;  // stored course points (one decimal)
};
struct SheetScore {
    std::vector<CourseTally> courses;  // one per course of the list
    double total = 0;                  // whole number
};
std::vector<SheetScore> scoreSheets(const Courses& courses, const QString& keyA, const QString& keyB,
                                    const std::vector<Sheet>& sheets, const std::vector<Mark>& marks);
// The grid text of a course: rights (2), two blanks, wrongs (2), two blanks, points (4.1).
QString tallyText(const CourseTally& t);

// ---- on the exam's tables ----
// The blocks of a booklet table in record order (deleted rows left out).
std::vector<Block> readBlocks(kp::Table& booklet);
// Recomputes and stores the start numbers of a booklet table; the pointer stays where it was.
kp::Status renumber(kp::Table& booklet);
// Deletes the blocks whose count is below 1.
kp::Status dropEmptyBlocks(kp::Table& booklet);
// Appends the course to both booklets (count 0) unless booklet A has a block of that name.
// True when it was added.
kp::Result<bool> addCourse(kp::Table& a, kp::Table& b, const QString& name, const QString& code);
// The count of the course in both booklets, then both renumbered. False when no block has it.
kp::Result<bool> setCount(kp::Table& a, kp::Table& b, const QString& name, int count);
// Swaps the current block with the one before (up) or after it; the moved course stays current.
kp::Status moveBlock(kp::Table& booklet, bool up);
// Writes konu_ANA, konu_kod, a_kit and b_kit of the question map from the booklets.
kp::Status writeQuestionMap(kp::Table& a, kp::Table& b, kp::Table& map);

// Stores a practical mark: the row of the same trimmed name and course is overwritten, otherwise
// a row appended. Nothing happens with an empty name or course.
kp::Status savePracticalMark(kp::Table& marks, const QString& no, const QString& name, const QString& sinif,
                             const QString& course, int mark);

// The score cursor konuu over the results table: one row per answer sheet in stored order, with
// the course figures, from the question map, the exam-list row's keys test1a/test1b and the
// practical marks. Also gives the course list.
struct ScoreTable {
    std::shared_ptr<kp::Table> cursor;
    Courses courses;
};
kp::Result<ScoreTable> buildScoreTable(kp::Table& results, kp::Table& map, const QString& keyA,
                                       const QString& keyB, kp::Table* marks);
// The export of the score table: rows by name, columns ogno, isim, puan, then per course
// ders<k>, sosa<k>, dog<k>, yan<k>, Dpuan<k>, and last sinif.
kp::Status exportScores(const ScoreTable& t, const QString& path);

}  // namespace kc::medical

#pragma once
// Topic tallies of the report cards: the question-topic grid of the question lines (PKONU2), the
// question rows of a print run (karnekonuyap), each student's topic lines (karnekonu2) and the
// texts the layouts print of them. The rules are plain values; the registered layout functions
// keep the rows of the current run.
#include <QString>
#include <functional>
#include <vector>

#include "platform/expr/expr.h"

namespace kc::topics {

// One record of the question map (question position n = record n).
struct MapRow {
    QString konu;  // konu_ana
    QString ders;  // ders_ad
    QString kod;   // konu_kod
    int bkit = 0;  // number of the question within its test in booklet B (0 not set)
};

// What the topic rules read of the exam.
struct ExamShape {
    int type = 0;
    std::vector<int> positions;  // question positions of test t at [t - 1]
    std::vector<QString> names;  // test names at [t - 1]
    QString keyA, keyB;
};
// The shape of the current exam from kc::ctx().
ExamShape currentShape();
// The question map of the current exam (alias ctx().sele2), record by record.
std::vector<MapRow> readMap();

// ---- the question-topic grid (gecici) ----
struct GridCell {
    QChar a = u' ', b = u' ';  // booklet A and B key letters
    QString konuA, konuB;
};
using Grid = std::vector<std::vector<GridCell>>;  // [question - 1][test - 1]
Grid questionGrid(const ExamShape& exam, const std::vector<MapRow>& map);
// The line of question q of test t for a student of the booklet: number, answer, mark, key, topic.
QString questionLine(const Grid& grid, int q, int test, const QString& answers, bool bookletB);

// ---- question rows (gecici1) ----
struct QuestionRow {
    QChar wa = u' ', wb = u' ', wo = u' ';
    int w0 = 0, w1 = 0, w2 = 0;
    QString wkonua, wkonub, wkonukoda, wkonukodb;
    int wt = 0;
    QString wtest, wdersa, wdersb;
};
std::vector<QuestionRow> questionRows(const ExamShape& exam, const std::vector<MapRow>& map);

// ---- topic lines (gecici2) ----
struct TopicLine {
    int wt = 0;
    QString wtest, wders, konu;  // padded to 15, 15 and 180
    int bos = 0, dogru = 0, yanlis = 0;
    int questions() const { return bos + dogru + yanlis; }
    double success() const;  // rights x 100 / questions, two decimals; 0 with no question
};
// A restriction: test `test`, or (subtest not empty) the sub-test of that name within it.
struct Condition {
    int test = 0;
    QString subtest;
};
// The student's lines: `rows` tallied against the student's answers (all tests joined), each
// question in the booklet bookletB(test) says; restricted when `restrict` is set.
std::vector<TopicLine> topicLines(std::vector<QuestionRow>& rows, const QString& answers,
                                  const std::function<bool(int test)>& bookletB, bool restrict,
                                  const std::vector<Condition>& conditions);

// The printed line of a topic (variant 0 karnekonuyazeski, 1 karnekonuyaz, 2..4 karnekonuyaz2..4).
QString lineText(int variant, const TopicLine& line, int examType);

// ---- the run the layout functions read ----
// karnekonuyap: the question rows of the current exam from its question map (alias ctx().sele2).
void buildRun();
// The question-topic grid of the current exam, for PKONU2.
void buildGrid();
// karnekonu2 for the row `row`: the student's lines, restricted by mersin / kosullar.
void studentLines(const kp::ExprEnv& row);
// The lines karnekonu2 made for the last student, from the first.
const std::vector<TopicLine>& currentLines();
// The topic restriction of the topic chart (mersin and kosullar).
void setRestriction(bool on, const std::vector<Condition>& conditions);

void registerTopicFunctions();

}  // namespace kc::topics

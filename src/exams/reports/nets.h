#pragma once
// One student's nets and scores in the open exam (no widgets): the rows of the window puansira,
// one per test followed by its named sub-tests, the student line, and saving typed YGS scores.
#include <QString>
#include <vector>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::nets {

// One row of the list gpuan.
struct NetRow {
    QString ders;
    int soru = 0, dogru = 0, yanlis = 0;
    double net = 0;
    bool test = false;  // a test row (yellow), else a sub-test row
};

// The net of a sub-test: rights - wrongs / wrongsPerRight, the rights alone without a penalty
// (0), to two decimals.
double subTestNet(int rights, int wrongs, double wrongsPerRight);

// The rows of the results row the table stands on, for tests 1..maxtest of the model in kc::ctx():
// the test with its stored net, then each sub-test 1..maxders with a name, its net under the exam
// type's wrongs rule (_dogyan).
std::vector<NetRow> netRows(const kp::Table& results);

// The name without trailing blanks, three blanks, the class in 12 characters, four blanks and the
// student number.
QString studentLine(const kp::Table& results);

// Whether the window offers the first six scores for typing: the same exams whose typed scores
// the score calculation keeps.
bool typedScoresOffered(const QString& examName);

// Writes the six typed scores into puan10..puan60 of the current results row (the columns the
// table has); nothing else changes.
kp::Status saveTypedScores(kp::Table& results, const std::vector<double>& scores);

}  // namespace kc::nets

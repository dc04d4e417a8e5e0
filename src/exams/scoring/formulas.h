#pragma once
// The score formulas of the exam families, from the stored nets of one row. Nets and question
// counts are indexed by test number (index 0 unused). Scores are rounded half away from zero to
// three decimals, as the results table keeps them.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/result.h"

namespace kc::scoring {

using Nets = std::vector<double>;      // n_t at index t
using Questions = std::vector<int>;    // q_t at index t

// Old SBS (type 2), tests 1..5; 0 outside 0..999.
double sbsScore(const Nets& n, const Questions& q, bool sbs700);

// YGS-1 .. YGS-6 from the four components and their question counts.
std::array<double, 6> ygsScores(double t, double m, double s, double f, int qt, int qm, int qs, int qf);

// The YGS components of an exam type (3, 4: tests 1-4; 10: twelve tests grouped) and their scores.
std::array<double, 6> ygsScoresOf(int examType, const Nets& n, const Questions& q);

// TEOG (type 1), tests 1..6.
double teogScore(const Nets& n, const Questions& q);

// Screening exams (type 5): the net of test 1 scaled to `maximum` (100, or the institution's
// maximum score); 0 when the test has no question.
double scaledScore(double net, int questions, double maximum);

// KPSS types 20 (two scores), 9 (one) and 22/23 (three).
std::array<double, 2> kpss20Scores(const Nets& n);
double kpss9Score(const Nets& n);
std::array<double, 3> kpss22Scores(const Nets& n);

// Type 11: the percentage of all questions of the exam's tests; 0 when the total net is not above 0.
double percentScore(const Nets& n, const Questions& q, int tests);

// Law faculty (type 13): each group's net times its points per net.
double lawScore(const Nets& n, const std::vector<double>& pointsPerNet);

// A user formula ("100.000+3.500*ee[4,1]+0") with ee[4,t] the row's nets. Only the expression
// language is used.
kp::Result<double> userFormulaScore(const QString& formula, const Nets& n);

// The formula text of one score type: the base score, then "+<k>*ee[4,<t>]" for every test t
// whose coefficient k (at index t) is above 0, then "+0"; numbers rounded half away from zero to
// three decimals and written with a point ("100.000+3.500*ee[4,1]+0").
QString userFormula(double base, const std::vector<double>& coefficients);

double roundScore(double v);

}  // namespace kc::scoring

namespace kc::scoring {

// What the scoring of one row needs beside its nets.
struct ScoreSettings {
    int examType = 0;
    int method = 1;               // settings row 53: 2 the institution's coefficients
    bool customer = false;        // institution setting: screening exams by per-question points
    bool sbs700 = true;
    int maxpuan = 1;
    int maxtest = 1;
    Questions questions;          // r_ssgercek(t, 6)
    std::vector<QString> formulas;  // formul(k) at index k-1
    double maximum = 0;           // screening maximum score (degisken3)
    std::vector<double> lawPoints;  // points per net of law groups 1..10
};

// The scores written for one row, puan<k>0 at index k-1; an empty entry leaves the field as it
// is. A user formula that cannot be evaluated gives 0.
std::vector<std::optional<double>> rowScores(const ScoreSettings& s, const Nets& n, double points);

}  // namespace kc::scoring

#pragma once
// What the results grid prepares before it opens a report screen (no widgets): the hand-over
// cursor sinav1 in its three forms, the absentee list sill from the student pool, and the class
// success graph sill for the layout `dersgrafik`.
//
// Every builder works on the results table as the grid holds it (its filter set) and leaves the
// table's filter and current row as it found them.
#include <QString>
#include <vector>

#include "exams/reading/results.h"
#include "platform/decimal.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// The topic screen of an exam, for the results grid's "Soru sayıları ve konular" and the exam
// list's "Konular ve Soru sayıları" alike: the medical-faculty topic blocks for type 21, the
// per-question points for type 5 when the institution scores screening exams by points
// (`questionPoints`, institution settings row 95), the law-faculty groups for type 13, the
// question-topic map otherwise.
QString topicForm(int type, bool questionPoints);

// sinav1 for the report cards and the topic chart: every field of the rows the grid's filter
// lets through, in Turkish name order (isim).
kp::Status sinav1Filtered(kp::Table& results, const ResultsFilter& filter);
// sinav1 for the item analysis: every field of every row, in record order.
kp::Status sinav1All(kp::Table& results, const ResultsFilter& filter);
// sinav1 for the class and subject analyses: every row, every field plus the empty writable
// texts ders1, ders2, ders3 (C50), ordered by class, then student number.
kp::Status sinav1ByClass(kp::Table& results, const ResultsFilter& filter);

// The absentees: every pool student gets girmedi true, then each row the filter lets through
// marks as present the first pool student (in name order) whose name begins with the row's name
// (trailing blanks cut). A row without a name marks nobody. Then cursor sill (secim N1 = 1,
// adisoyadi C25, no C10, sinif C12, okul C3) holds the students still absent, in name order.
// The pool is left in name order without filter; the results table as it was.
kp::Status buildAbsentees(kp::Table& results, kp::Table& pool);

// One bar of the class graph.
struct GraphBar {
    QString sinifadi;  // class, cut to 10 characters
    QString puanders;  // test or score-type name, cut to 15
    int mevcut = 0;    // rows of the class
    kp::Decimal ortalama;  // class average, two decimals
    int basari = 1;    // bar value 1..50: the best class 50, a class at half the best 25
    QString kategori;  // " Net" or " Puan"
};
// The bars of one test or score type from each class's values (class -> values, in class
// order): ordered by average, highest first (equal averages keep class order). With A the best
// average, basari = average x 100 / A / 2 rounded half away from zero; when A is 0 or below the
// ratio is taken as 0. Every basari below 1 is 1.
struct ClassValues {
    QString sinif;
    std::vector<kp::Decimal> values;
};
std::vector<GraphBar> graphBars(const std::vector<ClassValues>& classes, const QString& name, const QString& kategori);

// The class-graph cursor sill over every row of the results table (its filter lifted): the bars
// of tests 1..maxtest (testnet<t>, names r_dersler t,6) and then of score types 1..maxpuan
// (puan<p>0, names r_puanlar), each group by descending average. The cursor is left selected on
// its first row.
kp::Status buildClassGraph(kp::Table& results, const ResultsFilter& filter);
kp::Schema classGraphSchema();

}  // namespace kc

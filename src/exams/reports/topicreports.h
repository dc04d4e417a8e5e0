#pragma once
// Topic, student and class reports over the ticked exams (no widgets): the right / wrong / blank
// tallies of every answer sheet per test, sub-test and topic (gecici0), the student, class and
// topic lists of the screen, and the report cursors A to F with the success range.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::topicreports {

// One row of gecici0.
struct Tally {
    QString isim;    // name on the sheet (30)
    QString wsinav;  // "dd/mm/yyyy name" (25)
    int wt = 0;
    QString wtest, wders, konu;  // 15, 15, 30
    int bos = 0, dogru = 0, yanlis = 0;
    QString sinif;  // class on the sheet (10)
};

// The tallies of every ticked exam of the exam list (ctx()._sinav), newest first; each exam's
// tables opened and its globals set as the walk passes it.
kp::Result<std::vector<Tally>> tallyTickedExams();

// The class and number of a sheet name: the first pool student (multiexam::kPool, by name) whose
// name begins with it; "?" and "?" when there is none.
struct Person {
    QString sinif, no;
};
Person lookUp(const QString& name);

// rights x 100 / (rights + wrongs + blanks), two decimals; 0 when nothing was counted.
double success(int dogru, int yanlis, int bos);

struct Range {
    double lower = 0, upper = 100;
    int mode = 2;  // 1 keep only the rows inside; 2 mark the rows outside
    bool inside(double basari) const { return lower <= basari && basari <= upper; }
};
enum class Order { Success, Name, Number };

// ---- the screen's lists ----
kp::TablePtr names(const std::vector<Tally>& t);    // isimler: sinif, no, isim (name order)
kp::TablePtr classes(kp::Table& names);             // siniflar: sinif
kp::TablePtr topics(const std::vector<Tally>& t);   // tumkonu1: wtest, wders, konu, wt

// ---- the reports ----
// A: the students of a test's topic (rapor_konuogrenci).
kp::Result<kp::TablePtr> topicStudents(const std::vector<Tally>& t, const QString& test, const QString& konu,
                                       const Range& range, Order order);
// B: the classes of a test's topic (rapor_konusinif).
kp::Result<kp::TablePtr> topicClasses(const std::vector<Tally>& t, const QString& test, const QString& konu,
                                      const Range& range, Order order);
// C / E: one line per exam and topic of a student / of a sheet class (rapor2a).
kp::Result<kp::TablePtr> studentDetail(const std::vector<Tally>& t, const QString& name, const Range& range);
kp::Result<kp::TablePtr> classDetail(const std::vector<Tally>& t, const QString& sinif, const Range& range);
// D / F: one line per topic over all the exams, of a student / of a sheet class (rapor2c).
kp::Result<kp::TablePtr> studentSummary(const std::vector<Tally>& t, const QString& name, const Range& range);
kp::Result<kp::TablePtr> classSummary(const std::vector<Tally>& t, const QString& sinif, const Range& range);

}  // namespace kc::topicreports

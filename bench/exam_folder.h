#pragma once
// A program folder in a temporary directory with the school year 2014 and one exam of `type` at
// `level` whose tables are open (the exam list positioned on it), for the exam benchmarks.
#include <functional>

#include "school_year.h"
#include "core/context.h"
#include "core/pool.h"
#include "core/startup.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "platform/workspace.h"

namespace kbench {

struct ExamFolder : SchoolYear {
    // `students` runs before the pool is built, with the year's student table open.
    ExamFolder(int type, int level, const QString& stem, const std::function<void()>& students = {})
        : SchoolYear(QDateTime(QDate(2014, 3, 5), QTime(9, 5))) {
        kp::Timer::setManual(true);
        kc::Context& c = kc::ctx();
        c.hyetki.fill(3);
        c.ak_sinav = type;
        c.ak_sinif = level;
        if (students) students();
        kc::OGRENCI2(1);
        kc::sinavdosyaac();
        kp::Table& list = kp::ws()[c._sinav];
        list.append({{"sinavadi", kp::Value("DENEME")}, {"dosya", kp::Value(stem)}, {"tarih", kp::Value(QDate(2014, 3, 5))}});
        kc::publishCurrentExam(list);
        kc::dosyalariac();
    }
};

}  // namespace kbench

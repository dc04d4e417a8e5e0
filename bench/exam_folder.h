#pragma once
// A program folder in a temporary directory with the school year 2014 and one exam of `type` at
// `level` whose tables are open (the exam list positioned on it), for the exam benchmarks.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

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

inline QApplication& app() {
    static int argc = 1;
    static char name[] = "exam_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication a(argc, argv);
    return a;
}

struct ExamFolder {
    QTemporaryDir dir;
    kp::ScriptedDialogs dialogs;
    kp::FixedClock clock{QDateTime(QDate(2014, 3, 5), QTime(9, 5))};
    // `students` runs before the pool is built, with the year's student table open.
    ExamFolder(int type, int level, const QString& stem, const std::function<void()>& students = {}) {
        app();
        kp::Timer::setManual(true);
        QDir::setCurrent(dir.path());
        kp::setDialogs(&dialogs);
        kp::setClock(&clock);
        kc::Context& c = kc::ctx();
        c.ak_yil = 2014;
        c.hyetki.fill(3);
        kc::makeProgramFolders();
        kc::makeYearFolders(2014);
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

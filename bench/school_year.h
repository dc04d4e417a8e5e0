#pragma once
// A program folder in a temporary directory with one school year made, the dialogs scripted and the
// clock fixed, for the benchmarks; the working folder, dialogs and clock are put back when it goes.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include "core/context.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/workspace.h"

namespace kbench {

// Made once and never destroyed: a static QApplication would go after Qt's own statics at exit
// and crash there.
inline QApplication& app() {
    static int argc = 1;
    static char name[] = "kurum_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

struct SchoolYear {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    kp::ScriptedDialogs dialogs;
    kp::FixedClock clock;
    explicit SchoolYear(const QDateTime& now, int year = 2014) : clock(now) {
        app();
        QDir::setCurrent(dir.path());
        kp::setDialogs(&dialogs);
        kp::setClock(&clock);
        kc::ctx().ak_yil = year;
        kc::makeProgramFolders();
        kc::makeYearFolders(year);
    }
    ~SchoolYear() {
        kp::ws().closeAll();
        kp::setDialogs(nullptr);
        kp::setClock(nullptr);
        QDir::setCurrent(oldCwd);
    }
    SchoolYear(const SchoolYear&) = delete;
    SchoolYear& operator=(const SchoolYear&) = delete;
};

}  // namespace kbench

#pragma once
// Start-up steps brought by the subsystems. The start-up sequence (startup.cpp) and the
// working-state re-initialisation aktif run the steps registered at each of their points, in
// the order they were registered. A subsystem adds its steps from its registration function
// (its plugin.cpp); core never names a subsystem.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/result.h"

namespace kc {

enum class StartPoint {
    SettingsOpened,  // the settings table has been opened and the SMS password store loaded,
                     // before the settings rows are read and repaired (the SMS account)
    SettingsRead,    // the settings rows are read and repaired, the year folder made and the
                     // shipped data installed (the lesson start times)
    WorkingState,    // inside aktif, after the settings table is open and before the caption is
                     // set; runs again at every re-initialisation (the pick lists)
    BellStart,       // a bell-only start, just before the bell screen opens
    BeforeMenu,      // a user has logged in (or a first start), just before the main menu opens
};

// A step: a failure stops the sequence; the start-up shows its message and ends the program,
// aktif comes back with it.
using StartStep = std::function<kp::Status()>;

// Registers `step` at `at` under `name`; registering the same name at the same point again
// replaces the step in its place, so a registration function may run more than once.
void addStartStep(StartPoint at, const QString& name, StartStep step);
void removeStartStep(StartPoint at, const QString& name);
// The names registered at `at`, in running order.
QStringList startSteps(StartPoint at);
// Runs the steps of `at` in order; stops at and returns the first failure.
kp::Status runStartSteps(StartPoint at);

}  // namespace kc

// Core linked alone: its own forms are there, no subsystem's form is, and no start-up step is
// registered at any point.
#include <cstdio>

#include "core/menuforms.h"
#include "core/starthooks.h"

int main() {
    using kc::StartPoint;
    bool ok = kc::formReady(QStringLiteral("kullanicisor")) && kc::formReady(QStringLiteral("yedekle")) &&
              !kc::formReady(QStringLiteral("zil0"));
    for (StartPoint p : {StartPoint::SettingsOpened, StartPoint::SettingsRead, StartPoint::WorkingState,
                         StartPoint::BellStart, StartPoint::BeforeMenu})
        ok = ok && kc::startSteps(p).isEmpty();
    std::puts(ok ? "core alone: ok" : "core alone: a subsystem reached core");
    return ok ? 0 : 1;
}

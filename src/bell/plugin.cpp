#include "bell/plugin.h"

#include "bell/bellscreen.h"
#include "bell/hourseditor.h"
#include "bell/lessonhours.h"
#include "core/catalogue.h"
#include "core/menuforms.h"
#include "core/starthooks.h"

namespace kc {

void registerBellPlugin() {
    registerForm(QStringLiteral("zil0"), [](QWidget* parent) { runBellScreen(parent); });
    registerForm(QStringLiteral("zil4"), [](QWidget* parent) { openLessonHoursEditor(parent); });
    // The lesson start times from the bell table, once the settings are read.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("ders saatleri"), [] {
        if (kp::Status s = dosyaac(QStringLiteral("zil"), DataFolder); !s) return s;
        return DERS_SAAT_ATA();
    });
}

}  // namespace kc

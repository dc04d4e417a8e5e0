#include "sessions/booking/plugin.h"

#include "core/menuforms.h"
#include "core/starthooks.h"
#include "sessions/booking/bookingform.h"
#include "sessions/booking/prints.h"

namespace kc {

void registerSessionBookingPlugin() {
    registerForm(QStringLiteral("birebir4"), [](QWidget* parent) { booking::openBookingGrid(parent); });
    // The week tables' cell functions, for the layout designer too.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("hafta tablosu yordamları"), [] {
        booking::registerWeekLayoutFunctions();
        return kp::Status();
    });
}

}  // namespace kc

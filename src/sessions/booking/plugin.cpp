#include "sessions/booking/plugin.h"

#include "core/menuforms.h"
#include "sessions/booking/bookingform.h"

namespace kc {

void registerSessionBookingPlugin() {
    registerForm(QStringLiteral("birebir4"), [](QWidget* parent) { booking::openBookingGrid(parent); });
}

}  // namespace kc

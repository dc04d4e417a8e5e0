#include "sessions/booking/plugin.h"

#include "core/menuforms.h"
#include "core/starthooks.h"
#include "sessions/booking/bookingform.h"
#include "sessions/booking/prints.h"
#include "sessions/booking/penaltyform.h"
#include "sessions/booking/sessiontoolsforms.h"
#include "sessions/booking/timetableform.h"

namespace kc {

void registerSessionBookingPlugin() {
    registerForm(QStringLiteral("birebir4"), [](QWidget* parent) { booking::openBookingGrid(parent); });
    registerForm(QStringLiteral("bb_musait"), [](QWidget* parent) { booking::openTimetableEditor(parent); });
    // The session list, the students without sessions and the daily sheet (menu 030402).
    booking::registerSessionToolForms();
    // The week tables' cell functions, for the layout designer too.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("hafta tablosu yordamları"), [] {
        booking::registerWeekLayoutFunctions();
        return kp::Status();
    });
    // The booking penalty of the grid's selected student ("CEZA").
    registerForm(QStringLiteral("ceza2"), [](QWidget* parent) { booking::openPenaltyForm(parent); });
}

}  // namespace kc

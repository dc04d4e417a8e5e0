/*
 * Turns the raw settings rows into the values the kiosk runs with. The small functions each bring
 * one kind of stored value into its allowed range or to a fallback, and readKioskSettings applies
 * them row by row, so its callers need not check the values again.
 */
#include "sessions/booking/bookingsettings.h"

#include "core/settings.h"
#include "platform/text.h"

namespace kc::booking {

QString yesNoShown(const QString& stored) {
    return kp::trim(stored).startsWith(QStringLiteral("HAYIR")) ? QStringLiteral("HAYIR") : QStringLiteral("EVET");
}

int bookingWindowInForce(int stored) {
    // The codes are tested as one range, which holds as long as WindowNextWeek stays the lowest
    // and WindowThisAndNextWeek the highest.
    if (stored >= WindowNextWeek && stored <= WindowThisAndNextWeek) return stored;
    return stored >= 1 && stored <= 99 ? stored : 99;
}

int kioskIdleInForce(int stored) { return stored >= 10 && stored <= 600 ? stored : kDefaultKioskIdle; }

bool validExitCode(int code) { return code >= 100000 && code <= 999999; }

QString exitCodeText(int stored) { return validExitCode(stored) ? kp::padLeft(QString::number(stored), 6) : QString(); }

KioskSettings readKioskSettings(const SettingsTable& s) {
    KioskSettings k;
    k.slipsButton = !kp::trim(s.d(RowSlipsButton)).startsWith(QStringLiteral("HAYIR"));
    k.cikiskod = exitCodeText(s.whole(RowExitCode));
    k.aygit = kp::trim(s.d(RowKioskPrinter)).startsWith(u'L') ? QStringLiteral("L") : QStringLiteral("T");
    k.etutsil = s.text(RowStudentDeletes);
    k.konusart = s.text(RowNoTopic);
    k.etutver = s.text(RowTeacherBooks);
    k.ogretmenmax = repairTeacherMax(s.whole(RowTeacherMax)).value;
    k.ensongun = bookingWindowInForce(s.whole(RowBookingWindow));
    // Cut to five characters, so "HAFTALIK" arrives as "HAFTA"; compare with the short form.
    k.haftalik = s.d(RowTeacherSlip).left(5);
    k.etutver2 = s.text(RowStudentBooks);
    k.idleSeconds = kioskIdleInForce(s.whole(RowKioskIdle));
    k.sameGradeExempt = s.text(RowSameGradeExempt);
    return k;
}

}  // namespace kc::booking

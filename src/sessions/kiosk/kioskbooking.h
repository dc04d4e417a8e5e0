#pragma once
// The kiosk's own booking rules (no widgets), on top of the shared week model and save rules of
// sessions/booking: the booking window of settings row 22 and the same-grade rule. They run as
// the `moreChecks` of `booking::writeSession`, so they see the table under the same lock as the
// weekly limits and the teacher's capacity.
//
//     const auto win = kiosk::bookingWindow(settings.ensongun, today);
//     kiosk::KioskChecks k{win, teacherLogin ? 0 : level, sameGradeOn};
//     booking::writeSession(birebir, week, d, h, fields, limits, kiosk::moreChecks(birebir, week, k, d, h));
#include <QDate>
#include <QString>
#include <functional>

namespace kp {
class Table;
}

#include "sessions/booking/rules.h"

namespace kc::kiosk {

// The day the week shown is taken from: today, or for the next-week-only code (-3) today + 7,
// today + 6 on a Sunday (a Sunday belongs to the week that begins the next day).
QDate referenceDay(int ensongun, const QDate& today);

// The dates the kiosk may book, both included.
struct BookingWindow {
    QDate first, last;
};
BookingWindow bookingWindow(int ensongun, const QDate& today);
// The refusal of a date outside the window ("" none): after the last date first.
QString windowRefusal(const QDate& date, const BookingWindow& w);

// The same-grade rule: the first row of `teacher`'s week (table order) at `date` and `hour` whose
// `seviye` differs from `level`, both above 0, refuses ("BU SAATTE 10.SINIF ÖĞRENCİSİ VAR"); the
// row of `exceptRecord` (the session being changed) is left out. "" none.
QString sameGradeRefusal(kp::Table& birebir, const QString& teacher, const QDate& date, int hour, int level,
                         int exceptRecord = 0);
// Whether the institution is exempt from the same-grade rule: only while the setting names a
// prefix (empty, the default, exempts nobody) and the institution name begins with it.
bool sameGradeExempt(const QString& institution, const QString& exemptPrefix);

// The fields the kiosk writes: a session (`derstur` 0), the start time of the hour, the topic
// code in 6 and the topic name in 30 characters; no room, note or fee.
booking::SessionFields kioskFields(const QDate& date, int hour, const QString& start, const QString& subjectCode,
                                   const QString& subjectName, const QString& topicCode, const QString& topicName,
                                   const QString& className, const QString& number, int level);

struct KioskChecks {
    BookingWindow window;
    int studentLevel = 0;  // aktif_sev for a student login; 0 (teacher logins) skips the same-grade rule
    bool sameGrade = true; // false when the institution is exempt
};
// The kiosk's checks of a save in cell (day, hour) of `w`, for writeSession's `moreChecks`:
// the window's last date, its first date, then the same-grade rule read from the table.
std::function<QString(const booking::BookingWeek&)> moreChecks(kp::Table& birebir, const booking::BookingWeek& w,
                                                               const KioskChecks& k, int day, int hour);

}  // namespace kc::kiosk

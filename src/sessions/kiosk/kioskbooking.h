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

#include "platform/decimal.h"
#include "platform/result.h"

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
// code in 6 and the topic name in 30 characters, the student's lesson-hour fee `bbucret1` as the
// office stores it; no room or note.
booking::SessionFields kioskFields(const QDate& date, int hour, const QString& start, const QString& subjectCode,
                                   const QString& subjectName, const QString& topicCode, const QString& topicName,
                                   const QString& className, const QString& number, int level,
                                   const kp::Decimal& fee);

// The refusals of a touched cell (secildi): `hata1` the student's side (a session with another
// teacher, a penalty day), `hata2` the teacher's and the timetable's side (class lessons and
// hours closed every week are blocked on either side, then the closed slots of this week); "."
// none. A cell holding the pair's session is a change and is refused nothing.
booking::CellCheck cellCheck(const booking::BookingWeek& w, int day, int hour);

struct KioskChecks {
    BookingWindow window;
    int studentLevel = 0;  // aktif_sev for a student login; 0 (teacher logins) skips the same-grade rule
    bool sameGrade = true; // false when the institution is exempt
};
// The kiosk's checks of a save in cell (day, hour) of `w`, for writeSession's `moreChecks`:
// for a new session the kiosk's refusals of the cell in the week as read under the lock, then
// the window's last date, its first date and the same-grade rule read from the table.
std::function<QString(const booking::BookingWeek&)> moreChecks(kp::Table& birebir, const booking::BookingWeek& w,
                                                               const KioskChecks& k, int day, int hour);

// What the save reads of the booking panel.
struct KioskRequest {
    QString hata1 = QStringLiteral("."), hata2 = QStringLiteral(".");  // of the touched cell
    int day = 0, hour = 0;  // the chosen cell (sec_gun, sec_saat); hour 0 none
    QDate date;             // the panel's date
    QString subjectName, topicName;
    bool topicRequired = false;  // konusart "HAYIR"
};
// The checks of "Kaydet" / "Değiştir" in their order ("" none): the cell's refusals, hour, date,
// topic, student, the weekly limits, teacher, the teacher's capacity (the session being changed
// is left out of every count), the window's last and first date, then the same-grade rule.
QString saveRefusal(kp::Table& birebir, const booking::BookingWeek& w, const KioskRequest& r,
                    const booking::Limits& l, const KioskChecks& k);

// "Bugün veya geçmiş tarihli etüt bilgisi silinemez!" for a session dated today or earlier, ""
// otherwise.
QString deleteRefusal(const QDate& date, const QDate& today);
struct DeleteResult {
    kp::Status status;  // the table could not be locked or written
    QString refusal;    // the session is not (any longer) the pair's to delete, or too late
    bool ok() const { return status.ok() && refusal.isEmpty(); }
};
// "Sil": deletes session `record` under the session table's lock, only while it is still the
// session of `teacher` with `student` and dated after `today`.
DeleteResult deleteBooking(kp::Table& birebir, int record, const QString& teacher, const QString& student,
                           const QDate& today);

}  // namespace kc::kiosk

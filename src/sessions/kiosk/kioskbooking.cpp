#include "sessions/kiosk/kioskbooking.h"

#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "sessions/booking/bookingsettings.h"
#include "sessions/booking/week.h"

namespace kc::kiosk {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
}  // namespace

QDate referenceDay(int ensongun, const QDate& today) {
    if (booking::bookingWindowInForce(ensongun) != booking::WindowNextWeek) return today;
    return today.addDays(kp::weekdayMon1(today) == 7 ? 6 : 7);
}

BookingWindow bookingWindow(int ensongun, const QDate& today) {
    const int code = booking::bookingWindowInForce(ensongun);
    const QDate monday = booking::mondayOf(referenceDay(code, today));
    switch (code) {
    case booking::WindowThisAndNextWeek: return {today.addDays(1), monday.addDays(13)};
    case booking::WindowThisWeek: return {today.addDays(1), monday.addDays(6)};
    case booking::WindowNextWeek: return {today, monday.addDays(6)};
    default: return {today.addDays(1), today.addDays(code)};
    }
}

QString windowRefusal(const QDate& date, const BookingWindow& w) {
    if (date > w.last) return u8("Etüt alabileceğiniz en son tarih : ") + kp::dmy(w.last);
    if (date < w.first) return u8("Etüt alabileceğiniz en ilk tarih : ") + kp::dmy(w.first);
    return {};
}

QString sameGradeRefusal(kp::Table& birebir, const QString& teacher, const QDate& date, int hour, int level,
                         int exceptRecord) {
    if (level <= 0) return {};
    const QString who = kp::trim(teacher);
    QString out;
    const QString order = birebir.order();
    birebir.setOrder(QString());
    kp::query::forEachRow(birebir, [&](kp::Table& t) {
        if (!out.isEmpty() || t.recno() == exceptRecord) return;
        if (t.d(QStringLiteral("derstar")) != date || int(t.n(QStringLiteral("saat1"))) != hour) return;
        if (kp::trim(t.c(QStringLiteral("ogretmen"))) != who) return;
        const int other = int(t.n(QStringLiteral("seviye")));
        if (other > 0 && other != level)
            out = u8("BU SAATTE ") + kp::padLeft(QString::number(other), 2) + u8(".SINIF ÖĞRENCİSİ VAR");
    });
    if (!order.isEmpty()) birebir.setOrder(order);
    return out;
}

bool sameGradeExempt(const QString& institution, const QString& exemptPrefix) {
    const QString prefix = kp::trim(exemptPrefix);
    return !prefix.isEmpty() && kp::trim(institution).startsWith(prefix);
}

booking::SessionFields kioskFields(const QDate& date, int hour, const QString& start, const QString& subjectCode,
                                   const QString& subjectName, const QString& topicCode, const QString& topicName,
                                   const QString& className, const QString& number, int level) {
    booking::SessionFields f;
    f.date = date;
    f.hour = hour;
    f.start = start.left(5);
    f.subjectCode = subjectCode.left(2);
    f.subjectName = subjectName;
    f.topicCode = topicCode.left(6);
    f.topicName = topicName.left(30);
    f.className = className;
    f.number = number;
    f.level = level;
    f.kind = 0;
    return f;
}

std::function<QString(const booking::BookingWeek&)> moreChecks(kp::Table& birebir, const booking::BookingWeek& w,
                                                               const KioskChecks& k, int day, int hour) {
    const QDate date = w.dateOf(day);
    const int changed = w.pairRecord(day, hour);
    const QString teacher = w.teacher();
    return [&birebir, k, date, hour, changed, teacher](const booking::BookingWeek&) {
        QString r = windowRefusal(date, k.window);
        if (r.isEmpty() && k.sameGrade) r = sameGradeRefusal(birebir, teacher, date, hour, k.studentLevel, changed);
        return r;
    };
}

}  // namespace kc::kiosk

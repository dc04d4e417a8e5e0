/*
 * Decides which dates and cells the kiosk may book and turns each rule that fails into a message
 * for the screen. The checks run twice for one save: saveRefusal judges the week as the form last
 * painted it, then the function made by moreChecks repeats the cell, window and grade rules on a
 * freshly read week. Inside the checks "." stands for no refusal, while the functions that return
 * a message give an empty string. Nothing is kept between calls; the state is in the session table
 * and the week model passed in.
 */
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

// Wednesday the 12th becomes Wednesday the 19th, and Sunday the 9th becomes Saturday the 15th.
// With the other codes the day stays as it is.
QDate referenceDay(int ensongun, const QDate& today) {
    if (booking::bookingWindowInForce(ensongun) != booking::WindowNextWeek) return today;
    return today.addDays(kp::weekdayMon1(today) == 7 ? 6 : 7);
}

// With today Wednesday the 12th the Monday is the 10th: this week gives 13 to 16, this and next
// week 13 to 23, and a plain code of 5 gives 13 to 17. Next week only moves the Monday to the 17th
// and gives 12 to 23, starting today and not tomorrow.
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

// If the window is empty (first after last), one of the two tests still catches every date.
QString windowRefusal(const QDate& date, const BookingWindow& w) {
    if (date > w.last) return u8("Etüt alabileceğiniz en son tarih : ") + kp::dmy(w.last);
    if (date < w.first) return u8("Etüt alabileceğiniz en ilk tarih : ") + kp::dmy(w.first);
    return {};
}

QString sameGradeRefusal(kp::Table& birebir, const QString& teacher, const QDate& date, int hour, int level,
                         int exceptRecord) {
    // Level 0 means the grade is unknown or the rule does not apply, so the table is not read at
    // all.
    if (level <= 0) return {};
    const QString who = kp::trim(teacher);
    QString out;
    const QString order = birebir.order();
    // Without an order the rows come in table order, which decides whose grade is named when
    // several differ. The caller's order is put back after the loop.
    birebir.setOrder(QString());
    kp::query::forEachRow(birebir, [&](kp::Table& t) {
        // The walk is not broken off at the first hit, so a filled message makes the remaining
        // rows fall through and keeps the first one.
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
    // The test for an empty prefix is needed because every string starts with the empty string,
    // which would exempt every institution.
    return !prefix.isEmpty() && kp::trim(institution).startsWith(prefix);
}

booking::SessionFields kioskFields(const QDate& date, int hour, const QString& start, const QString& subjectCode,
                                   const QString& subjectName, const QString& topicCode, const QString& topicName,
                                   const QString& className, const QString& number, int level,
                                   const kp::Decimal& fee) {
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
    f.fee = fee;
    f.kind = 0;
    return f;
}

namespace {
const QString kNone = QStringLiteral(".");
bool blocked(booking::CellState s) {
    return s == booking::CellState::ClassLesson || s == booking::CellState::ClosedForGood;
}
}  // namespace

// Later lines overwrite earlier ones, so their order is the priority: a penalty hides an existing
// session, and a slot closed this week hides a permanent block. If the student's hour has a class
// lesson and the teacher's is closed this week, hata2 carries the teacher's text.
booking::CellCheck cellCheck(const booking::BookingWeek& w, int day, int hour) {
    using booking::CellState;
    booking::CellCheck c;
    if (!booking::validCell(day, hour)) return c;
    if (w.pairRecord(day, hour) > 0) {
        c.change = true;
        return c;
    }
    const booking::Cell& s = w.studentGrid().at(day, hour);
    const booking::Cell& t = w.teacherGrid().at(day, hour);
    if (s.count > 0) c.hata1 = u8("Öğrencinin zaten dersi var, kayıt yapılamaz");
    if (s.state == CellState::Penalty) c.hata1 = u8("Öğrencinin cezası nedeniyle işlem yapılamaz");
    if (blocked(s.state)) c.hata2 = u8("Bu saatte sınıf dersiniz var, birebir için seçemezsiniz.");
    if (blocked(t.state)) c.hata2 = u8("Öğretmenin ders saati birebir için müsait değil");
    if (t.state == CellState::ClosedWeek) c.hata2 = u8("Öğretmenin ders saati bu hafta için müsait değil");
    if (s.state == CellState::ClosedWeek) c.hata2 = u8("Öğrencinin ders saati bu hafta için müsait değil");
    return c;
}

// Up to the topic test each failure replaces the one before, so a missing topic is reported even
// when the cell was refused too. From the student test on, the guard on "." keeps the first
// message found, except for the weekly limits.
QString saveRefusal(kp::Table& birebir, const booking::BookingWeek& w, const KioskRequest& r,
                    const booking::Limits& l, const KioskChecks& k) {
    QString m = kNone;
    if (r.hata1 != kNone) m = r.hata1;
    if (r.hata2 != kNone) m = r.hata2;
    if (r.hour <= 0 || r.hour > booking::kHours) m = u8("Saat seçimi yapılmadı");
    if (!r.date.isValid()) m = u8("Tarih seçimi yapılmadı");
    if (r.topicRequired && kp::trim(r.topicName).isEmpty()) m = u8("Konu seçimi yapmadınız!");
    if (m == kNone && w.student().isEmpty()) m = u8("Öğrenci Seçimi Yapılmadı");
    // The weekly limits and the teacher's capacity replace whatever stands before them.
    const QString limits = booking::limitRefusal(w, r.day, r.hour, r.subjectName, l);
    if (limits != kNone) m = limits;
    if (m == kNone && w.teacher().isEmpty()) m = u8("Öğretmen Seçimi Yapılmadı");
    if (m == kNone) {
        const QString out = windowRefusal(r.date, k.window);
        if (!out.isEmpty()) m = out;
    }
    if (m == kNone && k.sameGrade) {
        const QString grade =
            sameGradeRefusal(birebir, w.teacher(), r.date, r.hour, k.studentLevel, w.pairRecord(r.day, r.hour));
        if (!grade.isEmpty()) m = grade;
    }
    return m == kNone ? QString() : m;
}

// An invalid date is refused as well; KioskGridForm::remove passes one on purpose to get this text
// for a comparison.
QString deleteRefusal(const QDate& date, const QDate& today) {
    return date.isValid() && date > today ? QString() : u8("Bugün veya geçmiş tarihli etüt bilgisi silinemez!");
}

DeleteResult deleteBooking(kp::Table& birebir, int record, const QString& teacher, const QString& student,
                           const QDate& today) {
    DeleteResult out;
    if (record <= 0) return out;
    booking::TableLock lock(birebir);
    if (!lock.status()) {
        out.status = lock.status();
        return out;
    }
    // The row is checked again under the lock, since another PC may have deleted it or given it to
    // another pair after the grid was painted.
    if (!birebir.go(record) || birebir.deleted() ||
        kp::trim(birebir.c(QStringLiteral("ogretmen"))) != kp::trim(teacher) ||
        kp::trim(birebir.c(QStringLiteral("ogrenci"))) != kp::trim(student) ||
        birebir.n(QStringLiteral("derstur")) >= 9) {
        out.refusal = u8("Silinecek etüt bu arada başka bir bilgisayardan silinmiş veya değiştirilmiş.");
        return out;
    }
    out.refusal = deleteRefusal(birebir.d(QStringLiteral("derstar")), today);
    if (out.refusal.isEmpty()) out.status = birebir.deleteRecord();
    return out;
}

std::function<QString(const booking::BookingWeek&)> moreChecks(kp::Table& birebir, const booking::BookingWeek& w,
                                                               const KioskChecks& k, int day, int hour) {
    const QDate date = w.dateOf(day);
    const int changed = w.pairRecord(day, hour);
    const QString teacher = w.teacher();
    // The table is captured by reference and must outlive the returned function. Everything else
    // is copied, so the date, teacher and changed record are those of the moment before the lock,
    // while `fresh` is the week to judge. A change of an existing session skips the cell test,
    // because the cell is its own.
    return [&birebir, k, day, date, hour, changed, teacher](const booking::BookingWeek& fresh) {
        QString r;
        if (changed == 0) {
            const booking::CellCheck c = cellCheck(fresh, day, hour);
            if (c.hata1 != kNone) r = c.hata1;
            if (c.hata2 != kNone) r = c.hata2;
        }
        if (r.isEmpty()) r = windowRefusal(date, k.window);
        if (r.isEmpty() && k.sameGrade) r = sameGradeRefusal(birebir, teacher, date, hour, k.studentLevel, changed);
        return r;
    };
}

}  // namespace kc::kiosk

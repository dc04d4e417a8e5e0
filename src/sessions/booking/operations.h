#pragma once
// The operations of the booking grid's cells besides the single save (no widgets): which items
// of the cell menu a cell offers, closing a slot for the week and opening it again, deleting a
// session, and the class booking that books every listed student of a class into one slot.
//
//     CellMenu m = cellMenuFor(week.grid(g).at(d, h));
//     SlotResult r = closeSlot(birebir, week, g, d, h);        // "Kapalı"
//     ClassCheck cc = checkClassSave(request);                  // class "Kaydet"
//     ClassResult cr = bookClass(birebir, ogrenci, records, booking);
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "sessions/booking/rules.h"
#include "sessions/booking/week.h"

namespace kp {
class Table;
}

namespace kc::booking {

// ---- the cell menu ----

// true disables "Kapalı", "Açık", "Sil", and both "Birebir Fişi" and "SMS gönder".
struct CellMenu {
    bool kapanamaz = true, acilamaz = true, silinemez = true, fisyok = true;
};
// Free: "Kapalı"; booked or pair with exactly one session: "Sil"; closed this week: "Açık";
// closed for good, class lesson, penalty day: none of the three. Slip and SMS need a session.
CellMenu cellMenuFor(const Cell& c);

// ---- closing, opening, deleting ----

struct SlotResult {
    kp::Status status;
    QString hata;  // the refusal in force after closing a slot
    int record = 0;
};
// "Kapalı": a closed slot of this week in cell (day, hour) of grid `g`: on the teacher grid
// `ogrenci` "KAPALI" with the chosen teacher, on the student grid `ogretmen` "KAPALI" with the
// chosen student. The cell becomes closed this week with the new row as its record.
SlotResult closeSlot(kp::Table& birebir, BookingWeek& w, BookingWeek::Grid g, int day, int hour);
// "Açık": the cell's last drawn row is deleted and the cell becomes free.
kp::Status openSlot(kp::Table& birebir, BookingWeek& w, BookingWeek::Grid g, int day, int hour);
// "Sil": deletes session row `record` (the caller repaints both grids). A record of 0 does nothing.
kp::Status deleteSession(kp::Table& birebir, int record);

// ---- the slot's SMS ----

struct SlotSms {
    kp::Status status;
    QString kind;  // mesajkim: "ogretmen" on the teacher grid, "ogrenci" on the student grid
    int rows = 0;
};
// Cursor `sill` for the composer: the person's sessions at `date` and `hour` (`derstur` below 9,
// closed slots left out), each with `adisoyadi` = the kind, `ogrenci`, `ogretmen`, `derstar`,
// `ders` and `saat2`, so that all of them go to the one person in one message. `birebir` stays
// on its row.
SlotSms prepareSlotSms(kp::Table& birebir, const QDate& date, int hour, BookingWeek::Grid g, const QString& person);

// ---- copying a week ----

// sonra1..sonra4: the Monday and the Sunday of the week k weeks after `monday`, day/month/year,
// joined by " - ".
QStringList copyWeekCaptions(const QDate& monday);

struct WeekCopyPlan {
    int toDelete = 0;  // the person's rows of the target week with `derstur` below 9
    int toCopy = 0;    // the person's rows of the week shown with `derstur` below 9
};
// What copying the week of `monday` to week +k would delete and write.
WeekCopyPlan planWeekCopy(kp::Table& birebir, const QDate& monday, int k, BookingWeek::Grid g, const QString& person);
// The question (title "Birebir aktar"), with the two counts.
QString copyWeekQuestion(BookingWeek::Grid g, const QString& caption, const WeekCopyPlan& plan);
QString copyWeekTitle();

struct WeekCopyResult {
    kp::Status status;
    int deleted = 0, copied = 0;
    kp::Status logStatus;
};
// hafta_aktar(k): under one lock of `birebir`, deletes the person's rows of the target week with
// `derstur` below 9 (payment rows stay) and appends a copy of each of the person's rows of the
// week shown with `derstur` below 9 (sessions, class bookings, closed slots) dated 7k days on,
// with `sonuc` true and every other field as it was. One activity-log row tells the copy.
WeekCopyResult copyWeek(kp::Table& birebir, const QDate& monday, int k, BookingWeek::Grid g, const QString& person);

// ---- the day table of all teachers ----

// Cursor `silay` (ADSOYAD C25, ADSOYAD2 C25 blank, as1..as20 C40) for the day table of `date`:
// the timetable rows of that weekday (a class lesson as "<class> (Sınıf Dersi)", a closure "X";
// class closures stand under the teacher "X") and the sessions of that date with `derstur` below
// 9 whose teacher is not "KAPALI" ("<student> <class>"), by teacher; each entry goes into the
// first of its teacher's rows whose column for its hour is still blank, so parallel entries of one
// teacher at one hour stand in successive rows. Entries without a teacher or an hour are dropped.
kp::Status prepareDayTable(kp::Table& birebir, kp::Table& timetable, const QDate& date);
// The teacher the day table chose (`ts_o`, "." none) in the teacher list `teachers` (field
// `adisoyadi`, from its top in its order): the record of the first whose trimmed name begins with
// it, 0 none (the list is left where it was).
int dayTableTeacher(kp::Table& teachers, const QString& tsO);

// ---- the class booking ----

struct ClassRequest {
    QString hata1 = QStringLiteral("."), hata2 = QStringLiteral(".");
    int hour = 0;  // the panel's hour and date as read (0, an invalid date: blank)
    QDate date;
    QString className;           // aktifogr in class mode
    QString teacher;             // aktifogt
};
// The refusal of a class save ("." none), each check replacing the one before.
QString classRefusal(const ClassRequest& r);
// "<class> sınıfındaki <n>  adet öğrenciye ders ataması yapılacak,devam edilsin mi?"
QString classQuestion(const QString& className, int students);

struct ClassResult {
    kp::Status status;     // a table that could not be locked or written (rows before it stay)
    int written = 0;       // rows written
    QStringList skipped;   // students who hold a session with another teacher at that hour
    kp::Status logStatus;  // the activity-log row
};
// Books every student of `students` (records of `ogrenci`, in list order) into the slot of
// `fields.date` / `fields.hour` with `teacher`, `derstur` 2 and each student's own `bbucret2`,
// class, number and level. A student's row at that hour that is the student's closed slot or a
// session with the same teacher is reused; a student who has a session with another teacher
// there is skipped and named in `skipped`. Checked and written under one lock of `birebir`;
// `bbvar` becomes 1 for the booked students; one activity-log row tells the booking.
ClassResult bookClass(kp::Table& birebir, kp::Table& ogrenci, const std::vector<int>& students,
                      const QString& teacher, const QString& className, const SessionFields& fields);
// The message that lists the skipped students (empty when none).
QString skippedMessage(const QStringList& skipped);

}  // namespace kc::booking

#pragma once
// The office's session tools over the session list `silbirebir` and the session tables: the list's
// date bounds, the two list prints, the slips, the spreadsheet and text exports, the penalised
// students, the students without sessions, the teachers' day table and the daily sheet.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::booking {

// ---- the session list ----
// The bounds applied: a start before 2012 (or empty) and an end before 2000 (or empty) bound nothing.
struct ListBounds {
    QDate from, to;
    bool contains(const QDate& d) const;
};
ListBounds listBounds(const QDate& ilktar, const QDate& sontar);
// The range the list opens on: the oldest and newest dated rows; 01/01/2014 .. 31/12/2020 without any.
std::pair<QDate, QDate> openingRange(kp::Table& list);

struct ListFilter {
    ListBounds bounds;
    QString note;                 // "Açıklama": the note begins with it (trimmed; empty: any)
    bool held = true, notHeld = true;
    QString cls;                  // empty or "Tüm Liste": every class
};
// "Öğretmen - Öğrenci Etüt listesi": rows of `list` meeting every condition, ordered by `order`
// (1 date, hour, teacher; 2 teacher, date, hour; 3 student, date, hour).
kp::Result<kp::TablePtr> listPrintRows(kp::Table& list, const ListFilter& f, int order);
// "Öğretmenler için Etüt listesi": the bounds and held flags only, by teacher, date, hour.
kp::Result<kp::TablePtr> teacherListRows(kp::Table& list, const ListFilter& f);
// The rows within the bounds in record order (slips of all rows).
kp::Result<kp::TablePtr> boundedRows(kp::Table& list, const ListBounds& b);
// The columns of the spreadsheet and the text file.
const QStringList& exportFields();

// "Cezlı Öğrenciler Listesi": every student with a stored penalty; `byName` or by start date.
kp::Result<kp::TablePtr> penalisedStudents(kp::Table& students, bool byName);

// ---- students without sessions ----
enum class WithoutOrder { Name, Number, Class };
QString withoutOrderCaption(WithoutOrder o);  // "Sıralama kriteri : Adı soyadı" ...
// The end raised to the start when it lies before it (both given).
QDate raisedEnd(const QDate& from, const QDate& to);
kp::Result<kp::TablePtr> studentsWithoutSessions(kp::Table& students, kp::Table& sessions, const QDate& from,
                                                 const QDate& to, WithoutOrder order);

// ---- the daily sheet ----
// `silay` of `date` (adsoyad, adsoyad2, as1 .. as20): the timetable lessons of that weekday
// ("<class> (Sınıf Dersi)", "X") and the date's rows of every teacher but "KAPALI" ("<student>
// <class>"), teachers in name order, timetable entries first; an hour already taken in all of a
// teacher's rows adds a row; the name in adsoyad2 on the teacher's first row only. Rows without a
// lesson hour (payments) are not placed.
kp::Result<kp::TablePtr> dailySheet(kp::Table& sessions, kp::Table& timetable, const QDate& date);

}  // namespace kc::booking

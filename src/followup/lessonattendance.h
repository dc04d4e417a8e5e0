#pragma once
// Attendance by lesson hour (no widgets): one student's week of 7 days by 20 lesson hours, laid
// out from the class's standing timetable (birebir_s) and the student's one-to-one sessions
// (birebir), and the marks of that week kept in devam5, one row per student and date.
//
// devam5 cell format, read by every attendance list of the program:
//   dv<h>  C2   character 1 the code ("D" absent, "G" late, "I" excused, "H" unprepared, blank
//               none), character 2 the lesson type ("1" the hour showed a one-to-one session when
//               it was marked, "2" any other hour, blank when cleared)
//   da<h>  C22  the hour's note: its caption when first marked, or the text saved for it
//
// Marking an hour that shows a session also records whether the session was held (birebir.sonuc:
// true for a cleared hour, false for any mark).
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>

#include "platform/result.h"
#include "sessions/booking/week.h"

namespace kp {
class Table;
}

namespace kc::followup {

using booking::kDays;
using booking::kHours;

// The colour of a cell carrying `code` (white for a blank or unknown code).
QColor markColour(QChar code);
// Whether `code` is one of the four marks.
bool isMark(QChar code);

// The system's short date form the attendance form shows dates in ("21.12.2013"; "" when empty).
QString shortDate(const QDate& d);
// Reads a date typed in the short form or day/month/year; an empty text is the empty date and
// `ok` is false for anything else that is not a date.
QDate parseShortDate(const QString& text, bool* ok);
// A day header: day and month of the short form, a blank and the short day name ("23.12 Ptesi").
QString dayHeader(const QDate& d);

// The class condition of the student list: empty = every class, otherwise the student's trimmed
// class name begins with it.
bool classPasses(const QString& studentClass, const QString& chosen);
// The class condition of the range list: the row's trimmed class and the chosen class compared
// over the length of the shorter one (an empty class on either side passes).
bool rangeClassPasses(const QString& rowClass, const QString& chosen);

// bbvar of every student in the current view of `ogrenci` (its filter): 1 when the student has a
// birebir row that is not a payment (derstur below 9) dated monday .. monday + 6, else 0, as the
// booking grids write it. The table's pointer goes to its first row.
kp::Status rewriteSessionFlags(kp::Table& ogrenci, kp::Table& birebir, const QDate& monday);

struct Student {
    QString name;  // trimmed full name
    QString no;
    QString sinif;
    int record = 0;  // row in the student table
};

struct WeekCell {
    QString caption;
    QString tooltip;   // lines, each ending with a line break
    int session = 0;   // record number of the birebir session shown in the cell, 0 for none
    QChar code = u' '; // the stored mark
};

// The week grid of one student over the open tables birebir_s, birebir and devam5 (aliases).
class LessonWeek {
public:
    // Lays out the week beginning `monday` for `student`: timetable, sessions and stored marks.
    kp::Status build(const Student& student, const QDate& monday);
    void clear();  // no student

    bool hasStudent() const { return !student_.name.isEmpty(); }
    const Student& student() const { return student_; }
    QDate monday() const { return monday_; }
    QDate dateOf(int day) const { return monday_.addDays(day - 1); }
    const WeekCell& cell(int day, int hour) const { return cells_.at(index(day, hour)); }
    // The devam5 row of each weekday (0 while the day has none), as the last build found them.
    int dayRow(int day) const { return rows_.at(size_t(day - 1)); }

    // Marks hour `hour` of day `day` with `code` (blank clears it) and stores it: appends the
    // day's devam5 row at the first mark, writes dv<hour>, keeps a note already there or else takes
    // the cell's caption, and sets the session's sonuc. Returns the note the hour now holds.
    kp::Result<QString> mark(int day, int hour, QChar code);
    // The same for hours 1 .. lastHour of `day`, in hour order.
    kp::Status markDay(int day, int lastHour, QChar code);
    // The cell marked last (0, 0 before any mark since the last build).
    int markedDay() const { return markedDay_; }
    int markedHour() const { return markedHour_; }
    // Writes `note` as the note of the cell marked last; a note wider than the field is refused
    // with the shared message (kp::readTyped), not cut.
    kp::Status saveNote(const QString& note);

private:
    static size_t index(int day, int hour) { return size_t((day - 1) * kHours + (hour - 1)); }
    Student student_;
    QDate monday_;
    std::array<WeekCell, kDays * kHours> cells_{};
    std::array<int, kDays> rows_{};
    int markedDay_ = 0, markedHour_ = 0;
};

// ---- lists and the day's SMS ----

// `SILL`: every field of the devam5 rows dated from .. to (an empty bound is open) whose class
// passes rangeClassPasses with `chosenClass`, by date, each with `mazeret` C40, its summary under
// the attendance switches (three characters per hour, so hours 1 to 13 and the code of hour 14
// fit); rows where no hour counts are left out. Selected, on its first row.
kp::Status buildRangeList(kp::Table& devam5, const QDate& from, const QDate& to, const QString& chosenClass);

// The count text of one day's row: absent, late and unprepared hours, each part only when above
// 0 (" 3 DERS DEVAMSIZLIK  1 DERS GEÇ "); excused hours are not counted.
QString dayCountText(const kp::Table& devam5Row);
// `sill` for the SMS composer (kind "devam"): one row per devam5 row dated `day` whose answer
// smsid1 does not begin with "OK" in any case and which has something to tell, in table order:
// adisoyadi, sms C158 ("Ögrencimiz <name> in <day> tarihinde <counts>durumu vardır."), dbfyer
// (the devam5 record). Selected, on its first row. Returns the number of messages.
kp::Result<int> buildDaySms(kp::Table& devam5, const QDate& day);

}  // namespace kc::followup

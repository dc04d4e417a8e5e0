#pragma once
// The booking grid's prints (no widgets of their own): the weekly table of a teacher or a
// student, the monthly table and the session slip of one slot. Each prepares the cursor and the
// globals its layout of the `yazici` folder reads, then previews, prints or writes the layout.
// The kiosk prints a person's week through the same weekly table.
//
//     printWeek(birebir, week, BookingWeek::TeacherGrid, ctx().aygit);            // preview
//     printWeek(birebir, week, BookingWeek::StudentGrid, "T", {PrintOutput::Printer});
#include <QDate>
#include <QString>

#include "platform/result.h"
#include "sessions/booking/week.h"

class QWidget;

namespace kp {
class Table;
}
namespace kp::report {
class ReportRun;
}

namespace kc::booking {

// Where a print goes: the preview window, the current (or a named) printer, or a PDF file.
struct PrintOutput {
    enum Kind { Preview, Printer, Pdf };
    Kind kind = Preview;
    QString target;            // the printer's name (empty: the current one) or the PDF's path
    QWidget* parent = nullptr;  // of the preview
    // Printed where nobody from the office watches (the kiosk): nothing of the report writer is
    // shown; the layout's problems and a failed print go to the activity log.
    bool unattended = false;
};

// ---- the weekly table ----

// The layout of print style `aygit`: "T" bbtablooo (thermal printer), "S" bbtablo_3 (full page),
// "Y" bbtablo_2 (half page), anything else bbtablo_1 (the detailed table).
QString weeklyLayout(const QString& aygit);

// Sets what the weekly table of grid `g` reads: `kimgirdi`, `secogr`, `baslik` (the other
// party's column), `degisken5` (the student's class), `kutu` from the grid's cells as painted
// and `kutucuk` 0; and the cursor `sill` with every field of the person's rows of the week
// (`derstur` below 9, both names given and neither "KAPALI..."), by date and lesson hour.
kp::Status prepareWeeklyTable(kp::Table& birebir, const BookingWeek& w, BookingWeek::Grid g);
// prepareWeeklyTable, then the layout of `aygit` over `sill` (the thermal one with long dates).
kp::Status printWeek(kp::Table& birebir, const BookingWeek& w, BookingWeek::Grid g, const QString& aygit,
                     const PrintOutput& out = {});

// ---- the monthly table ----

// One entry into a cell of the monthly table: an empty cell (first five characters blank) takes
// the name; a filled one keeps its first 22 characters and counts the entries ("\r( 2) ",
// "\r( 3) ", ...); a topic given then follows the first 29 characters.
QString monthCellAdd(const QString& cell, const QString& name, const QString& topic);

// Sets `secogr`, `baslik` and `buay` and fills cursor `silay` (31 rows, `asaat1`..`asaat12`) with
// the person's rows of the month of `monday` (the month number alone, any year), closed slots
// included; lesson hours above 12 are left out.
kp::Status prepareMonthlyTable(kp::Table& birebir, const QDate& monday, BookingWeek::Grid g, const QString& person);
kp::Status printMonth(kp::Table& birebir, const QDate& monday, BookingWeek::Grid g, const QString& person,
                      const PrintOutput& out = {});

// ---- the session slip ----

// Cursor `silbbfis`: every field of the person's rows (teacher grid: the teacher's; student grid:
// the student's) at `date` and lesson `hour` with `derstur` below 9. `birebir` stays on its row.
kp::Status prepareSlip(kp::Table& birebir, const QDate& date, int hour, BookingWeek::Grid g, const QString& person);
// prepareSlip, then `bbfis` with long dates.
kp::Status printSlip(kp::Table& birebir, const QDate& date, int hour, BookingWeek::Grid g, const QString& person,
                     const PrintOutput& out = {});

// ---- the session lists ----

// yazliste: kind 1 the teacher's sessions, 2 the student's, 0 everybody's. Sets `secogr`,
// `baslik` and `degisken1` and fills the writable cursor `silbirebir`: every field of the rows
// of `birebir` whose names are both given and neither begins with "KAPALI" and whose `derstur`
// is below 9, in any date range, plus `resimyer` C40 (blank) and `bbsira` (the order key), with
// the tags `bbtarih` (newest date first, within a date by lesson hour), `bbogren` and `bbogret`
// (by student / teacher, then as `bbtarih`); it is left in the `bbtarih` order.
kp::Status prepareSessionList(kp::Table& birebir, int kind, const QString& person);
// The order key of a row: newest date first, then lesson hour, as a ten-character number text.
QString sessionOrderKey(const QDate& date, int hour);

// ---- what the week layouts call ----

// Line `line` (1-based) of a cell text of `kutu` (lines end with "\r"; blank lines do not count).
// A cell with more than `lines` lines gives "+N daha" as its line `lines` (N the lines not shown),
// so that a layout can show a crowded cell in a fixed number of lines.
QString cellLine(const QString& cellText, int line, int lines);
// What a week layout paints a cell as: "K" closed (this week or for good), "S" a standing class
// lesson, "D" sessions, "" nothing.
QString cellKind(const QString& cellText);
// Makes kutusatir(n, line, lines) and kutudurum(n) (over `kutu` [n]) callable from layouts.
void registerWeekLayoutFunctions();

// Runs `layout` of the `yazici` folder over cursor `alias` with the program's globals.
kp::Status runLayout(const QString& layout, const QString& alias, bool longDates, const PrintOutput& out);
// The activity-log row of an unattended print: the layout's problems (or why it did not print)
// under "RAPOR"; nothing when it printed without a problem.
void logUnattendedPrint(const kp::report::ReportRun& run, const kp::Status& printed);

}  // namespace kc::booking

#pragma once
// The week model of session booking (no widgets): two week grids of 7 weekdays by 20 lesson
// hours, the teacher's (`ogt_kutu`) and the student's (`ogr_kutu`), painted from the session
// table `birebir` and the weekly timetable `birebir_s`. The office booking grid and the kiosk
// both work on this one model.
//
//     booking::BookingWeek w;
//     w.setWeek(booking::mondayOf(today));
//     w.chooseTeacher(name, timetable);            // MUSAIT rows (teacherTimetable)
//     w.chooseStudent(name, cls, penalty, rows);   // MUSAITOGRENCI rows (classTimetable)
//     auto rows = booking::loadWeek(birebir, w.monday());
//     w.paint(rows, 1, 1);                         // kutucuklar(1, 1)
//
// Weekday d = 1 Monday .. 7 Sunday, lesson hour h = 1 .. 20, cell number N = (d - 1) * 20 + h.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace kp {
class Table;
}

namespace kc::booking {

constexpr int kDays = 7;
constexpr int kHours = 20;
constexpr int kCells = kDays * kHours;
inline int cellNumber(int day, int hour) { return (day - 1) * kHours + hour; }
inline bool validCell(int day, int hour) { return day >= 1 && day <= kDays && hour >= 1 && hour <= kHours; }

// The state of a cell, shown as its colour.
enum class CellState {
    Free,           // nothing
    Booked,         // rkirmizi: sessions there, none of them of the chosen pair
    Pair,           // ryesil: the chosen teacher with the chosen student
    ClosedWeek,     // rkapali1: a closed slot of this week
    ClosedForGood,  // rkapali9: a teacher closure of the timetable
    ClassLesson,    // RKAPALIDERS: a standing class lesson (or a class closure on the student side)
    Penalty,        // a weekday inside the student's penalty
};

struct Cell {
    CellState state = CellState::Free;
    int count = 0;    // session rows drawn into the cell (shown blank when 0)
    int record = 0;   // record number of the last row drawn, 0 none
    QString subject;  // student grid: `ders` of the last row drawn
    QString hover;    // one line per timetable row and row drawn, each ending with "\r"
};

class WeekGrid {
public:
    Cell& at(int day, int hour) { return cells_.at(size_t(cellNumber(day, hour) - 1)); }
    const Cell& at(int day, int hour) const { return cells_.at(size_t(cellNumber(day, hour) - 1)); }
    void clear() { cells_.fill(Cell{}); }
    // Cells of the week in any of `states`.
    int countStates(std::initializer_list<CellState> states) const;

private:
    std::array<Cell, kCells> cells_{};
};

// ---- the week ----

// aktifptesi: the Monday of the week `day` lies in; a Sunday gives the next day.
QDate mondayOf(const QDate& day);
// Short weekday names "Ptesi" .. "Pazar" (gunler).
QString shortDayName(int day);
// Day header of weekday d: day/month of its date, a blank and the short name ("14/03 Ptesi").
QString dayHeader(const QDate& monday, int day);

// The booking penalty of a student from `anne_id`: end date E in characters 1-10 (day/month/year)
// and days n in 11-15: E - n .. E. A blank or unreadable date: no penalty.
struct PenaltyWindow {
    QDate from, to;
    bool contains(const QDate& d) const { return from.isValid() && to.isValid() && d >= from && d <= to; }
};
PenaltyWindow penaltyWindow(const QString& anneId);

// ---- rows ----

// A row of `birebir` as the week grids use it.
struct SessionRow {
    int record = 0;
    QDate date;
    int hour = 0;  // saat1
    int kind = 0;  // derstur
    QString teacher, student;  // trimmed ogretmen, ogrenci
    QString className;         // sinif as stored
    QString subject;           // ders as stored
};
// The session table's tag on the lesson date (the catalogue gives it to `birebir`).
inline const QString kDateTag = QStringLiteral("derstarx");
// The rows of the week of `monday` (Monday .. Sunday) with `derstur` below 9, in record order:
// the week's rows read through the date tag (a table without it: one pass over every row). The
// table is left on the row it was on, in its order.
std::vector<SessionRow> loadWeek(kp::Table& birebir, const QDate& monday);
// The distinct students of those rows (sessions and closed slots alike).
QStringList studentsOf(const std::vector<SessionRow>& rows);

// A row of the weekly timetable `birebir_s` with its cell.
struct TimetableRow {
    int day = 0, hour = 0;
    QString teacher;    // ogretmen as stored
    QString className;  // sinif as stored
};
// The cell number in characters 8-10 of `rezerv1` ("Command" + N); 0 when there is none.
int timetableCell(const QString& rezerv1);
// MUSAIT: the rows whose `ogretmen` begins with the trimmed teacher name (so a teacher whose name
// begins with it contributes rows too), free rows (no cell) left out.
std::vector<TimetableRow> teacherTimetable(kp::Table& timetable, const QString& teacher);
// MUSAITOGRENCI: the rows whose trimmed `sinif` is the trimmed class exactly.
std::vector<TimetableRow> classTimetable(kp::Table& timetable, const QString& className);

// ---- the two grids ----

class BookingWeek {
public:
    enum Grid { TeacherGrid = 1, StudentGrid = 2 };

    void setWeek(const QDate& monday) { monday_ = monday; }
    const QDate& monday() const { return monday_; }
    QDate dateOf(int day) const { return monday_.addDays(day - 1); }
    bool inWeek(const QDate& d) const { return d.isValid() && d >= monday_ && d <= monday_.addDays(6); }

    // The chosen persons: a teacher (aktifogt, trimmed) with the timetable rows of MUSAIT; a
    // student (aktifogr) with class `secsinif`, penalty and the rows of MUSAITOGRENCI, or a whole
    // class (class mode: aktifogr is the class name, no sessions or penalty are drawn).
    void chooseTeacher(const QString& teacher, std::vector<TimetableRow> timetable);
    void chooseStudent(const QString& student, const QString& className, const PenaltyWindow& penalty,
                       std::vector<TimetableRow> timetable);
    void chooseClass(const QString& className, std::vector<TimetableRow> timetable);
    const QString& teacher() const { return teacher_; }
    const QString& student() const { return student_; }
    const QString& studentClass() const { return class_; }
    bool classMode() const { return classMode_; }
    const PenaltyWindow& penalty() const { return penalty_; }

    // kutucuklar: repaints the grids named by the flags (teacher 0/1, student 0/1/2) from the
    // week's rows; pairs are marked again when both grids are shown.
    void paint(const std::vector<SessionRow>& rows, int teacherFlag, int studentFlag);
    // sifirla: empties grid `g` and paints its timetable rows; pair cells of the other grid
    // become booked.
    void reset(Grid g);
    // ekle: draws one row into one cell of grid `g`.
    void draw(Grid g, const QString& person, const QDate& date, int hour, const QString& text, int record,
              const QString& subject);
    // yesil: the cell of that date and hour turns pair in both grids; dbfyer takes the record.
    void markPair(const QDate& date, int hour, int record);

    // The student week grid is hidden until a student or class is chosen again (after a class booking).
    void hideStudent() { studentShown_ = false; }
    bool teacherShown() const { return teacherShown_; }
    bool studentShown() const { return studentShown_; }
    const WeekGrid& teacherGrid() const { return teacherGrid_; }
    const WeekGrid& studentGrid() const { return studentGrid_; }
    const WeekGrid& grid(Grid g) const { return g == TeacherGrid ? teacherGrid_ : studentGrid_; }
    // One cell of grid `g` to change in place (closing and opening a slot change only that cell).
    Cell& cell(Grid g, int day, int hour) { return gridRef(g).at(day, hour); }
    // dbfyer(d, h): the record of the chosen pair's session in the cell, 0 none.
    int pairRecord(int day, int hour) const {
        return validCell(day, hour) ? pair_[size_t(cellNumber(day, hour) - 1)] : 0;
    }

private:
    WeekGrid& gridRef(Grid g) { return g == TeacherGrid ? teacherGrid_ : studentGrid_; }

    QDate monday_;
    QString teacher_, student_, class_;
    bool classMode_ = false;
    PenaltyWindow penalty_;
    std::vector<TimetableRow> teacherTimetable_, studentTimetable_;
    WeekGrid teacherGrid_, studentGrid_;
    bool teacherShown_ = false, studentShown_ = false;
    std::array<int, kCells> pair_{};
};

// The week of `monday` for a teacher and a student (either may be empty), painted from the session
// table and the timetable as the booking grid paints it (kutucuklar(1, 1)): a ready model for the
// kiosk, which has no lists to choose from.
BookingWeek weekFor(kp::Table& birebir, kp::Table& timetable, const QDate& monday, const QString& teacher,
                    const QString& student, const QString& studentClass, const PenaltyWindow& penalty = {});

}  // namespace kc::booking

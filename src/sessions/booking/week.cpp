/*
 * Reads the lesson rows of one week and the weekly timetable rows from their tables and paints
 * them into a teacher grid and a student grid. The table readers hand back plain rows, and
 * BookingWeek works on those alone, so a repaint needs no table. The choose calls only store names
 * and timetable rows; paint then lays down the timetable, draws the sessions over it, marks the
 * cells the two persons share and puts the penalty on top. Later passes overwrite a cell's state
 * while its hover text grows, so the order of the passes decides the colour. The week and the
 * persons must be set before paint.
 */
#include "sessions/booking/week.h"

#include <algorithm>
#include <set>

#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::booking {

namespace {

const char* const kShortDays[kDays] = {"Ptesi", "Salı", "Çarş", "Perş", "Cuma", "C.tsi", "Pazar"};

// Goes through every visible row of `t` in record order, leaving its order and row as they were.
void scan(kp::Table& t, const std::function<void(kp::Table&)>& f) {
    // The order is read before it is switched off, as setOrder replaces it; a table that had none
    // needs nothing put back.
    const QString order = t.order();
    t.setOrder(QString());
    kp::query::forEachRow(t, f);
    if (!order.isEmpty()) t.setOrder(order);
}

// Blanks off both ends, in place (no second text made, as kp::trim makes).
QString trimmed(QString s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    // The end is cut first, so n bounds the second loop too; a text of blanks only is already
    // empty here and comes back empty.
    s.truncate(n);
    qsizetype i = 0;
    while (i < n && s.at(i) == u' ') ++i;
    if (i > 0) s.remove(0, i);
    return s;
}

}  // namespace

int WeekGrid::countStates(std::initializer_list<CellState> states) const {
    int n = 0;
    for (const Cell& c : cells_)
        if (std::find(states.begin(), states.end(), c.state) != states.end()) ++n;
    return n;
}

QDate mondayOf(const QDate& day) {
    if (!day.isValid()) return {};
    const int dow = kp::weekdayMon1(day);
    // Sunday (7) moves on one day, so it opens the coming week; Wednesday (3) goes back two days.
    return dow == 7 ? day.addDays(1) : day.addDays(1 - dow);
}

QString shortDayName(int day) {
    return day >= 1 && day <= kDays ? QString::fromUtf8(kShortDays[day - 1]) : QString();
}

QString dayHeader(const QDate& monday, int day) {
    return kp::dmy(monday.addDays(day - 1)).left(5) + u' ' + shortDayName(day);
}

PenaltyWindow penaltyWindow(const QString& anneId) {
    const QDate end = kp::parseDmy(kp::trim(anneId.left(10)));
    if (!end.isValid()) return {};
    const int days = int(kp::val(anneId.mid(10, 5)));
    // Both ends count: an end on the 20th with 7 days gives the 13th to the 20th, eight days. With
    // 0 days the window is the end date alone.
    return {end.addDays(-days), end};
}

std::vector<SessionRow> loadWeek(kp::Table& birebir, const QDate& monday) {
    std::vector<SessionRow> rows;
    if (!monday.isValid()) return rows;
    const int iDate = birebir.fieldIndex(QStringLiteral("derstar"));
    const int iKind = birebir.fieldIndex(QStringLiteral("derstur"));
    if (iDate < 0 || iKind < 0) return rows;
    const QDate sunday = monday.addDays(6);
    const int iHour = birebir.fieldIndex(QStringLiteral("saat1"));
    const int iTeacher = birebir.fieldIndex(QStringLiteral("ogretmen"));
    const int iStudent = birebir.fieldIndex(QStringLiteral("ogrenci"));
    const int iClass = birebir.fieldIndex(QStringLiteral("sinif"));
    const int iSubject = birebir.fieldIndex(QStringLiteral("ders"));
    auto take = [&](const kp::Table& t, const QDate& d) {
        const int kind = int(t.value(iKind).toNumber());
        // Rows of kind 9 and above never reach the grids; paint applies the same limit again to
        // the rows it is given.
        if (kind >= 9) return;
        SessionRow r;
        r.record = t.recno();
        r.date = d;
        r.kind = kind;
        r.hour = int(t.value(iHour).toNumber());
        // Names are trimmed here because paint compares them by equality with the trimmed chosen
        // names; class and subject keep their stored blanks.
        r.teacher = trimmed(t.c(iTeacher));
        r.student = trimmed(t.c(iStudent));
        r.className = t.c(iClass);
        r.subject = t.c(iSubject);
        rows.push_back(std::move(r));
    };
    const auto& tags = birebir.tags();
    // The key range needs the date tag, so a table without it is read in full, with the same date
    // test deciding which rows are taken.
    if (std::none_of(tags.begin(), tags.end(), [](const kp::TagDef& t) { return t.name == kDateTag; })) {
        scan(birebir, [&](kp::Table& t) {
            const QDate d = t.value(iDate).toDate();
            if (d.isValid() && d >= monday && d <= sunday) take(t, d);
        });
        return rows;
    }
    // Through the date tag: only the week's rows are read (the same visible rows as the pass over
    // the table, in record order), in a few large reads; the table stays on its row and in its order.
    const std::vector<int> recs = birebir.keyRange(kDateTag, kp::dtos(monday), kp::dtos(sunday));
    rows.reserve(recs.size());
    birebir.readRows(recs, [&](const kp::Table& t) {
        const QDate d = t.value(iDate).toDate();
        if (d.isValid() && d >= monday && d <= sunday) take(t, d);
    });
    return rows;
}

QStringList studentsOf(const std::vector<SessionRow>& rows) {
    QStringList out;
    std::set<QString> seen;
    for (const SessionRow& r : rows)
        if (!r.student.isEmpty() && seen.insert(r.student).second) out << r.student;
    return out;
}

int timetableCell(const QString& rezerv1) {
    // Skips the seven characters of "Command": "Command27" gives 27. Numbers outside 1 to 140
    // count as no cell.
    const int n = int(kp::val(rezerv1.mid(7, 3)));
    return n >= 1 && n <= kCells ? n : 0;
}

namespace {

std::vector<TimetableRow> timetableRows(kp::Table& t, const std::function<bool(const kp::Table&)>& take) {
    std::vector<TimetableRow> out;
    scan(t, [&](kp::Table& row) {
        const int n = timetableCell(row.c(QStringLiteral("rezerv1")));
        if (n == 0 || !take(row)) return;
        // Hour 20 is the remainder 0 case: cell 20 is day 1 hour 20, and cell 21 is day 2 hour 1.
        // The range test in timetableCell keeps day and hour valid for the unchecked use in reset.
        out.push_back({(n - 1) / kHours + 1, n % kHours == 0 ? kHours : n % kHours, row.c(QStringLiteral("ogretmen")),
                       row.c(QStringLiteral("sinif"))});
    });
    return out;
}

}  // namespace

std::vector<TimetableRow> teacherTimetable(kp::Table& timetable, const QString& teacher) {
    const QString name = kp::trim(teacher);
    // An empty name is a prefix of any text and would bring in the rows of other teachers, which
    // is why weekFor does not call this for an empty teacher.
    return timetableRows(timetable, [&](const kp::Table& r) { return r.c(QStringLiteral("ogretmen")).startsWith(name); });
}

std::vector<TimetableRow> classTimetable(kp::Table& timetable, const QString& className) {
    const QString name = kp::trim(className);
    return timetableRows(timetable, [&](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("sinif"))) == name; });
}

// ---- BookingWeek ----

void BookingWeek::chooseTeacher(const QString& teacher, std::vector<TimetableRow> timetable) {
    // Stored trimmed, to match SessionRow's teacher; the grid itself changes only at the next
    // paint or reset.
    teacher_ = kp::trim(teacher);
    teacherTimetable_ = std::move(timetable);
}

void BookingWeek::chooseStudent(const QString& student, const QString& className, const PenaltyWindow& penalty,
                                std::vector<TimetableRow> timetable) {
    student_ = kp::trim(student);
    class_ = className;
    penalty_ = penalty;
    classMode_ = false;
    studentTimetable_ = std::move(timetable);
}

void BookingWeek::chooseClass(const QString& className, std::vector<TimetableRow> timetable) {
    // The class name takes the student's place, so paint finds the grid in use and draws its
    // timetable, while the class mode keeps out session drawing and penalties.
    student_ = kp::trim(className);
    class_ = className;
    penalty_ = {};
    classMode_ = true;
    studentTimetable_ = std::move(timetable);
}

void BookingWeek::reset(Grid g) {
    WeekGrid& grid = gridRef(g);
    grid.clear();
    if (g == TeacherGrid) {
        for (const TimetableRow& r : teacherTimetable_) {
            Cell& c = grid.at(r.day, r.hour);
            // A class name beginning with X stands for a closure, not a lesson. With several rows
            // in one cell the last one sets the state, and the hover text lists them all.
            if (kp::trim(r.className).startsWith(u'X')) {
                c.state = CellState::ClosedForGood;
                c.hover += kp::padRight(r.className, 12) + u'\r';
            } else {
                c.state = CellState::ClassLesson;
                c.hover += kp::padRight(r.className, 12) + QString::fromUtf8(" SınıfDersi") + u'\r';
            }
        }
    } else {
        for (const TimetableRow& r : studentTimetable_) {
            Cell& c = grid.at(r.day, r.hour);
            c.state = CellState::ClassLesson;
            c.hover += kp::trim(r.teacher) + QString::fromUtf8(" SınıfDersi") + u'\r';
        }
    }
    // A pair needs both grids, so emptying one takes the mark off the other. paint marks the pairs
    // again after its resets.
    WeekGrid& other = gridRef(g == TeacherGrid ? StudentGrid : TeacherGrid);
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h)
            if (other.at(d, h).state == CellState::Pair) other.at(d, h).state = CellState::Booked;
}

void BookingWeek::draw(Grid g, const QString& person, const QDate& date, int hour, const QString& text, int record,
                       const QString& subject) {
    // Only the weekday picks the cell, so a date of another week would land in this one; paint
    // checks inWeek before calling.
    const int day = kp::weekdayMon1(date);
    if (!validCell(day, hour)) return;
    Cell& c = gridRef(g).at(day, hour);
    c.record = record;
    c.subject = subject;
    const QString who = kp::trim(person);
    c.hover += who + u' ' + kp::trim(text) + u'\r';
    // A closed slot leaves the count alone but still sets record and subject. If a session row
    // follows in the same cell, the state ends as Booked.
    if (who.startsWith(QStringLiteral("KAPALI"))) {
        c.state = CellState::ClosedWeek;
    } else {
        ++c.count;
        c.state = CellState::Booked;
    }
}

void BookingWeek::markPair(const QDate& date, int hour, int record) {
    const int day = kp::weekdayMon1(date);
    if (!validCell(day, hour)) return;
    teacherGrid_.at(day, hour).state = CellState::Pair;
    studentGrid_.at(day, hour).state = CellState::Pair;
    // Keeps one record per cell, so the last matching row wins. Day 2 hour 3 is cell 23, stored at
    // index 22.
    pair_[size_t(cellNumber(day, hour) - 1)] = record;
}

void BookingWeek::paint(const std::vector<SessionRow>& rows, int teacherFlag, int studentFlag) {
    // Pair records are rebuilt on every paint, even when only one grid is repainted; without both
    // grids shown they all stay 0.
    pair_.fill(0);
    auto drawable = [&](const SessionRow& r) { return r.hour >= 1 && r.hour <= kHours && inWeek(r.date) && r.kind < 9; };
    if (teacherFlag == 1) {
        // The shown flag changes only when its grid is repainted, so a paint of one grid still
        // knows whether the other is in use.
        teacherShown_ = !teacher_.isEmpty();
        if (teacherShown_) reset(TeacherGrid);
        else teacherGrid_.clear();
    }
    if (studentFlag == 1 || studentFlag == 2) {
        studentShown_ = !student_.isEmpty();
        if (studentShown_) reset(StudentGrid);
        else studentGrid_.clear();
    }
    if (teacherFlag == 1 && teacherShown_)
        for (const SessionRow& r : rows)
            if (drawable(r) && r.teacher == teacher_) draw(TeacherGrid, r.student, r.date, r.hour, r.className, r.record, {});
    // Student flag 2 stops at the timetable: the grid is reset, but neither sessions nor penalty
    // are drawn.
    const bool students = studentFlag == 1 && studentShown_ && !classMode_;
    if (students)
        for (const SessionRow& r : rows)
            if (drawable(r) && r.student == student_) draw(StudentGrid, r.teacher, r.date, r.hour, {}, r.record, r.subject);
    // Runs after both drawing passes, since draw would turn a pair cell back to Booked. In class
    // mode the comparison is with the class name.
    if (teacherShown_ && studentShown_)
        for (const SessionRow& r : rows)
            if (drawable(r) && r.teacher == teacher_ && r.student == student_) markPair(r.date, r.hour, r.record);
    // Comes last so that the penalty covers whatever state the student's cells had on those days.
    // Counts, hover texts, pair records and the teacher grid are untouched.
    if (students)
        for (int d = 1; d <= kDays; ++d)
            if (penalty_.contains(dateOf(d)))
                for (int h = 1; h <= kHours; ++h) studentGrid_.at(d, h).state = CellState::Penalty;
}

BookingWeek weekFor(kp::Table& birebir, kp::Table& timetable, const QDate& monday, const QString& teacher,
                    const QString& student, const QString& studentClass, const PenaltyWindow& penalty) {
    BookingWeek w;
    w.setWeek(monday);
    w.chooseTeacher(teacher, kp::trim(teacher).isEmpty() ? std::vector<TimetableRow>{} : teacherTimetable(timetable, teacher));
    w.chooseStudent(student, studentClass, penalty, classTimetable(timetable, studentClass));
    // Flags 1 and 1 repaint both grids; a grid whose person is empty is cleared and counts as not
    // shown.
    w.paint(loadWeek(birebir, monday), 1, 1);
    return w;
}

}  // namespace kc::booking

// The week model: numbering of weeks and cells, painting the two grids from the tables, the
// penalty window and the week flags of the students.
#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "sessions/booking/rules.h"

using namespace kc::booking;
using kt::BookingTest;

namespace {

// Follows session and timetable rows from the tables to the painted cells. The fixture's helpers
// write rows, loadWeek picks those of one week, and BookingWeek turns them into a teacher grid and
// a student grid whose cells hold a state, a count, a record and a hover text. A week built by
// hand needs its date, teacher and class set before paint. Rows are drawn in table order, so the
// order in which a test adds them is part of what it checks.
QString u8(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(BookingWeekNumbers, WeeksCellsAndHeaders) {
    // A Sunday shows the week that begins the next day; every other day its own week.
    EXPECT_EQ(mondayOf(QDate(2016, 3, 13)), QDate(2016, 3, 14));
    // Monday to Saturday stay in their own week; only the Sundays checked around this loop move on
    // to the next one.
    for (int d = 14; d <= 19; ++d) EXPECT_EQ(mondayOf(QDate(2016, 3, d)), QDate(2016, 3, 14)) << d;
    EXPECT_EQ(mondayOf(QDate(2016, 3, 20)), QDate(2016, 3, 21));
    const QStringList headers = {"14/03 Ptesi", u8("15/03 Salı"), u8("16/03 Çarş"), u8("17/03 Perş"),
                                 "18/03 Cuma", "19/03 C.tsi", "20/03 Pazar"};
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(dayHeader(QDate(2016, 3, 14), d), headers[d - 1]);
    // A day has 20 cells, so the number is (day - 1) * 20 + hour: day 3, hour 7 gives 2 * 20 + 7 =
    // 47, and day 7, hour 20 gives the last cell, 140.
    EXPECT_EQ(cellNumber(1, 1), 1);
    EXPECT_EQ(cellNumber(3, 7), 47);
    EXPECT_EQ(cellNumber(7, 20), 140);
    struct Case {
        const char* rezerv1;
        int n;
    } cases[] = {{"Command1", 1}, {"Command20", 20}, {"Command21", 21}, {"Command140", 140},
                 {"Command0", 0}, {"", 0}, {"Command141", 0}, {"Commandxx", 0}};
    // Zero means no cell. A blank name, a number outside 1 to 140 and a name without a number all
    // give it, so callers need only one test.
    for (const Case& c : cases) EXPECT_EQ(timetableCell(u8(c.rezerv1)), c.n) << c.rezerv1;
}

TEST(BookingWeekNumbers, PenaltyWindowFromTheStudentsField) {
    // The field holds the last day and a length in days: 15 March less 5 gives 10 March. Both ends
    // belong to the window.
    const PenaltyWindow p = penaltyWindow(QStringLiteral("15/03/2016    5"));
    EXPECT_EQ(p.from, QDate(2016, 3, 10));
    EXPECT_EQ(p.to, QDate(2016, 3, 15));
    EXPECT_TRUE(p.contains(QDate(2016, 3, 10)));
    EXPECT_FALSE(p.contains(QDate(2016, 3, 16)));
    // A student without a penalty has an empty field, and its window must contain no date at all.
    EXPECT_FALSE(penaltyWindow(QString()).contains(QDate(2016, 3, 15)));
    // A length without a date must not yield a start day either.
    EXPECT_FALSE(penaltyWindow(QStringLiteral("  /  /        5")).from.isValid());
}

TEST_F(BookingTest, TeacherCellCountsItsStudentsAndKeepsTheLastRow) {
    session("Ali Kaya", "Can Ak", 1, 3, {{"sinif", kp::Value("10-A")}});
    session("Ali Kaya", "Ece Su", 1, 3);
    // Kept because the last drawn row gives the cell its record and state; here that row also
    // joins the chosen teacher and student, which makes the cell a Pair.
    const int last = session("Ali Kaya", "Ela Er", 1, 3);
    session("Ali Kaya", "Ela Er", 1, 4, {{"derstur", kp::Value(9)}});  // a payment row: never shown
    session("Ali Kayacan", "Ela Er", 2, 3);                            // another teacher
    const BookingWeek w = week("Ali Kaya", "Ela Er");
    const Cell& c = w.teacherGrid().at(1, 3);
    // Three students share the slot, one row each. The payment row and the row of Ali Kayacan,
    // whose name merely begins with the chosen one, add nothing to this grid.
    EXPECT_EQ(c.count, 3);
    EXPECT_EQ(c.record, last);
    EXPECT_EQ(c.state, CellState::Pair);
    // One entry per row in drawing order, each ended by \r; a row without a class still leaves the
    // space after the name.
    EXPECT_EQ(c.hover, u8("Can Ak 10-A\rEce Su \rEla Er \r"));
    EXPECT_EQ(w.pairRecord(1, 3), last);
    EXPECT_EQ(w.teacherGrid().at(1, 4).state, CellState::Free);
    EXPECT_EQ(w.teacherGrid().at(2, 3).state, CellState::Free);
    // The student's grid shows sessions with other teachers too, but as Booked, since Pair is kept
    // for the chosen teacher.
    EXPECT_EQ(w.studentGrid().at(2, 3).state, CellState::Booked);
    EXPECT_EQ(w.studentGrid().at(2, 3).count, 1);
    EXPECT_TRUE(w.teacherShown() && w.studentShown());
}

TEST_F(BookingTest, AClosedSlotDecidesTheCellOnlyWhenDrawnLast) {
    session("Ali Kaya", "Can Ak", 1, 1);
    // KAPALI in the student's place closes the teacher's slot; in the teacher's place, as in the
    // last row below, it closes the student's.
    session("Ali Kaya", "KAPALI", 1, 1, {{"derstur", kp::Value(0)}});
    session("Ali Kaya", "KAPALI", 1, 2, {{"derstur", kp::Value(0)}});
    session("Ali Kaya", "Can Ak", 1, 2);
    session("KAPALI", "Ela Er", 3, 5, {{"derstur", kp::Value(0)}});
    const BookingWeek w = week("Ali Kaya", "Ela Er");
    EXPECT_EQ(w.teacherGrid().at(1, 1).state, CellState::ClosedWeek);
    // The closure drawn second takes over the state but is not counted, so Can Ak remains the only
    // one. In hour 2 the order is reversed: the state is Booked and the count is again 1.
    EXPECT_EQ(w.teacherGrid().at(1, 1).count, 1);
    EXPECT_EQ(w.teacherGrid().at(1, 2).state, CellState::Booked);
    EXPECT_EQ(w.teacherGrid().at(1, 2).count, 1);
    EXPECT_EQ(w.studentGrid().at(3, 5).state, CellState::ClosedWeek);
    EXPECT_EQ(w.studentGrid().at(3, 5).count, 0);
}

TEST_F(BookingTest, TimetableRowsPaintClosuresAndClassLessons) {
    timetable("Ali Kaya", "X", cellNumber(1, 5));
    timetable("Ali Kaya", "9-B", cellNumber(2, 1));
    timetable("Ali Kayacan", "11-C", cellNumber(4, 2));  // the chosen name begins this one's name
    timetable("X", "10-A", cellNumber(1, 3));            // a class closure of the student's class
    timetable("Oya Can", "10-A", cellNumber(5, 6));      // a standing lesson of that class
    timetable("Oya Can", "10-AB", cellNumber(5, 7));     // another class
    timetable("Ali Kaya", "9-B", 0);                     // a free timetable row
    const BookingWeek w = week("Ali Kaya", "Ela Er");
    EXPECT_EQ(w.teacherGrid().at(1, 5).state, CellState::ClosedForGood);
    // The class keeps its padding in the teacher grid's hover text, so the spaces are part of the
    // expected value.
    EXPECT_EQ(w.teacherGrid().at(1, 5).hover, QStringLiteral("X           \r"));
    EXPECT_EQ(w.teacherGrid().at(2, 1).state, CellState::ClassLesson);
    EXPECT_EQ(w.teacherGrid().at(2, 1).hover, u8("9-B          SınıfDersi\r"));
    EXPECT_EQ(w.teacherGrid().at(4, 2).state, CellState::ClassLesson);
    EXPECT_EQ(w.teacherGrid().at(1, 3).state, CellState::Free);  // class closures stay off it
    // A class closed for good is painted on the student grid as ClassLesson, not as ClosedForGood;
    // the X in the hover text tells it from a real lesson.
    EXPECT_EQ(w.studentGrid().at(1, 3).state, CellState::ClassLesson);
    EXPECT_EQ(w.studentGrid().at(1, 3).hover, u8("X SınıfDersi\r"));
    EXPECT_EQ(w.studentGrid().at(5, 6).hover, u8("Oya Can SınıfDersi\r"));
    EXPECT_EQ(w.studentGrid().at(5, 7).state, CellState::Free);
}

TEST_F(BookingTest, PenaltyDaysGreyWholeColumnsOverEveryState) {
    session("Ali Kaya", "Ela Er", 1, 2);
    session("Oya Can", "Ela Er", 3, 2);
    const BookingWeek w = week("Ali Kaya", "Ela Er", penaltyWindow(QStringLiteral("15/03/2016    5")));
    // The window runs from 10 to 15 March and the week starts on the 14th, so days 1 and 2 are
    // grey in every hour and day 3 is the first one left.
    for (int h = 1; h <= kHours; ++h) {
        EXPECT_EQ(w.studentGrid().at(1, h).state, CellState::Penalty);
        EXPECT_EQ(w.studentGrid().at(2, h).state, CellState::Penalty);
        EXPECT_NE(w.studentGrid().at(3, h).state, CellState::Penalty);
    }
    EXPECT_EQ(w.studentGrid().at(1, 2).count, 1);  // counts and references stay
    EXPECT_EQ(w.teacherGrid().at(1, 2).state, CellState::Pair);
    // Two sessions were booked, but the one on day 1 now has the state Penalty, so only the one on
    // day 3 is found by state.
    EXPECT_EQ(w.studentGrid().countStates({CellState::Booked, CellState::Pair}), 1);
}

TEST_F(BookingTest, ChoosingAnotherTeacherRepaintsOnlyTheTeacherGrid) {
    session("Ali Kaya", "Ela Er", 1, 2);
    session("Oya Can", "Ela Er", 2, 2);
    BookingWeek w = week("Ali Kaya", "Ela Er");
    ASSERT_EQ(w.studentGrid().at(1, 2).state, CellState::Pair);
    // Choosing the teacher only replaces the name and timetable rows; the paint that follows
    // brings the cells into line.
    w.chooseTeacher("Oya Can", teacherTimetable(table("birebir_s"), "Oya Can"));
    w.paint(loadWeek(table("birebir"), monday()), 1, 0);
    // The student's sessions are unchanged, but Pair moves with the chosen teacher from day 1 to
    // day 2. A pair record of 0 means the cell has no such session.
    EXPECT_EQ(w.studentGrid().at(1, 2).state, CellState::Booked);
    EXPECT_EQ(w.studentGrid().at(2, 2).state, CellState::Pair);
    EXPECT_EQ(w.pairRecord(1, 2), 0);
    EXPECT_GT(w.pairRecord(2, 2), 0);
}

TEST_F(BookingTest, ClassModeShowsOnlyTheClassTimetable) {
    session("Ali Kaya", "Ela Er", 1, 2);
    timetable("Oya Can", "10-A", cellNumber(5, 6));
    BookingWeek w;
    w.setWeek(monday());
    w.chooseTeacher("Ali Kaya", {});
    w.chooseClass("10-A", classTimetable(table("birebir_s"), "10-A"));
    w.paint(loadWeek(table("birebir"), monday()), 1, 2);
    EXPECT_TRUE(w.classMode());
    // Ela Er has a session in this very week, so a zero here shows that class mode leaves
    // individual sessions off the grid.
    EXPECT_EQ(w.studentGrid().countStates({CellState::Booked, CellState::Pair}), 0);
    EXPECT_EQ(w.studentGrid().at(5, 6).state, CellState::ClassLesson);
}

TEST_F(BookingTest, WeekFlagsMarkStudentsWithAnyRowOfTheWeek) {
    const int a = student("Ela Er", {{"bbvar", kp::Value(1)}});
    const int b = student("Can Ak");
    const int c = student("Ece Su", {{"bbvar", kp::Value(1)}});
    session("KAPALI", "Can Ak", 2, 2, {{"derstur", kp::Value(0)}});  // a closed slot is a row too
    session("Ali Kaya", "Ece Su", 3, 3, {{"derstur", kp::Value(9)}});
    EXPECT_TRUE(table("birebir")
                    .append({{"derstar", kp::Value(monday().addDays(7))}, {"ogrenci", kp::Value("Ela Er")},
                             {"derstur", kp::Value(1)}})
                    .ok());
    const auto rows = loadWeek(table("birebir"), monday());
    // Ela Er's row lies seven days after Monday, outside the week, and Ece Su's is a payment row
    // that loadWeek drops, which leaves Can Ak alone.
    EXPECT_EQ(studentsOf(rows), QStringList({"Can Ak"}));
    kp::Table& o = table("ogrenci");
    ASSERT_TRUE(updateWeekFlags(o, rows).ok());
    // The update works both ways: it sets the flag for Can Ak and clears the old 1 of the two
    // students without a row.
    for (auto [rec, flag] : {std::pair{a, 0}, {b, 1}, {c, 0}}) {
        o.go(rec);
        EXPECT_EQ(o.n("bbvar"), flag) << rec;
    }
}

// The week read through the date tag gives the rows a pass over the whole table gives: the same
// rows in record order, deleted rows and payment rows left out, rows appended or moved to another
// date by another PC taken in; the table stays on its row and in its order.
TEST_F(BookingTest, WeekThroughTheDateTagIsTheWeekOfTheWholeTable) {
    kp::Table& b = table("birebir");
    ASSERT_FALSE(b.tags().empty());
    EXPECT_EQ(b.tags()[0].name, kDateTag);
    EXPECT_EQ(b.order(), "");  // the catalogue's lookup tag leaves record order current
    // Seven of these fourteen offsets, 0 to 6, fall in the week. The others lie before or after
    // it, with -1 and 7 just beyond its edges, and the mixed order keeps date order apart from
    // record order.
    const int offsets[] = {9, -1, 3, 0, 7, 6, -7, 2, 13, 5, 1, 4, 8, -3};
    for (int i = 0; i < 60; ++i) {
        const int off = offsets[i % 14];
        session(QStringLiteral("Öğretmen %1").arg(i % 5), QStringLiteral("Öğrenci %1").arg(i), 1, 1 + i % 12,
                {{"derstar", kp::Value(monday().addDays(off))}, {"derstur", kp::Value(i % 11 == 0 ? 9 : 1)}});
    }
    // A row without a date belongs to no week and must not turn up in either reading.
    ASSERT_TRUE(b.append({{"ogretmen", kp::Value("TARİHSİZ")}, {"derstur", kp::Value(1)}}).ok());
    b.go(4);  // a row of the week deleted
    ASSERT_TRUE(b.deleteRecord().ok());
    // Flattens rows to text so that two readings can be compared whole. The record number comes
    // first, so a different order or a different row shows up as well.
    auto summary = [](const std::vector<SessionRow>& rows) {
        QStringList out;
        for (const SessionRow& r : rows)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(r.record).arg(kp::dtos(r.date)).arg(r.kind).arg(r.hour)
                       .arg(r.teacher, r.student, r.className + r.subject);
        return out;
    };
    // This first reading has to come before the other handle writes; otherwise the tag would be
    // built with those changes already in the table.
    ASSERT_FALSE(loadWeek(b, monday()).empty());  // the tag is built

    // A second shared handle on the same file plays the other PC.
    auto other = kp::Table::open(kc::tablePath("birebir", kc::YearFolder), kp::OpenMode::Shared);
    ASSERT_TRUE(other.ok());
    ASSERT_TRUE(other.value()->append({{"derstar", kp::Value(day(3))}, {"ogretmen", kp::Value("BAŞKA PC")},
                                       {"ogrenci", kp::Value("Yeni")}, {"derstur", kp::Value(1)}}).ok());
    other.value()->go(1);  // next week's row moved into this week, this week's row 4 of the list out
    ASSERT_TRUE(other.value()->replace("derstar", kp::Value(day(7))).ok());
    other.value()->go(5);
    ASSERT_TRUE(other.value()->replace("derstar", kp::Value(monday().addDays(14))).ok());

    b.go(12);
    const auto viaTag = summary(loadWeek(b, monday()));
    EXPECT_EQ(b.recno(), 12);
    EXPECT_EQ(b.order(), "");
    // Repeats the check from the opposite starting point, with the date tag current and the table
    // past its last row; loadWeek must put back both.
    b.setOrder(kDateTag);
    b.goBottom();
    b.skip();
    ASSERT_TRUE(b.eof());
    (void)loadWeek(b, monday());
    EXPECT_TRUE(b.eof());
    EXPECT_EQ(b.order(), kDateTag);

    // The same file without its tag: the pass over every row.
    auto plain = kp::Table::open(kc::tablePath("birebir", kc::YearFolder), kp::OpenMode::Shared);
    ASSERT_TRUE(plain.ok());
    // With no tag on this handle, loadWeek has to go through the whole table, which gives the
    // result to compare with.
    plain.value()->dropTags();
    ASSERT_TRUE(plain.value()->tags().empty());
    const auto scanned = summary(loadWeek(*plain.value(), monday()));
    EXPECT_EQ(viaTag, scanned);
    EXPECT_TRUE(viaTag.join('\n').contains("BAŞKA PC"));
    EXPECT_FALSE(viaTag.join('\n').contains("TARİHSİZ"));
    // Keeps two nearly empty lists from passing as equal. Of the 60 rows, 30 are dated in the
    // week, and three of those are payment rows (i = 11, 33 and 44), so well over 20 remain.
    EXPECT_GT(viaTag.size(), 20);
}

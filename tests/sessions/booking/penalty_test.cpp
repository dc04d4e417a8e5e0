// The booking penalty: its stored text, what applying it marks or deletes, and lifting it.
#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "sessions/booking/penalty.h"

using namespace kc::booking;
using kt::BookingTest;

// Writes a penalty, reads it back from the text field and lifts it, so the format written by
// applyPenalty and the one read by penaltyWindow can't drift apart.
TEST_F(BookingTest, PenaltyRoundTripsThroughTheStudentsField) {
    const int rec = student("Ela Er");
    kp::Table& o = table("ogrenci");
    kp::Table& b = table("birebir");
    const QDate end(2016, 3, 12);
    ASSERT_TRUE(applyPenalty(o, rec, b, end.addDays(-7), end, PenaltySessions::MarkNotHeld).ok());
    o.go(rec);
    // Stored are the end date and the number of days, right-aligned in five places. The start is
    // worked out again as end minus days: 12/03 less 7 is 05/03.
    EXPECT_EQ(o.s("anne_id"), u"12/03/2016    7"_qs);
    const PenaltyWindow p = penaltyWindow(o.c("anne_id"));
    EXPECT_EQ(p.from, QDate(2016, 3, 5));
    EXPECT_EQ(p.to, end);
    ASSERT_TRUE(liftPenalty(o, rec).ok());
    o.go(rec);
    EXPECT_EQ(o.s("anne_id"), QString());
    // An emptied field gives a window with an invalid start date, which is how "no penalty" is
    // recognised.
    EXPECT_FALSE(penaltyWindow(o.c("anne_id")).from.isValid());
}

TEST_F(BookingTest, PenaltyTouchesOnlyTheStudentsSessionsOfThePeriod) {
    const int rec = student("Ela Er");
    kp::Table& o = table("ogrenci");
    kp::Table& b = table("birebir");
    // Week of 14/03: penalty Tuesday to Wednesday.
    struct Row {
        // One session and whether the penalty should reach it. It has to match the student, lie in
        // the period with both ends included, and have an hour other than 0.
        const char* teacher;
        const char* student;
        int day, hour, kind;
        bool touched;
    } const rows[] = {
        {"Ali Kaya", "Ela Er", 2, 3, 1, true},
        {"KAPALI", "Ela Er ", 3, 5, 1, true},   // the student's closed slot
        {"Ali Kaya", "Ela Er", 1, 3, 1, false}, // before the period
        {"Ali Kaya", "Ela Er", 4, 3, 1, false}, // after it
        {"Ali Kaya", "Can Ak", 2, 3, 1, false}, // another student
        {"Ali Kaya", "Ela Er", 2, 0, 1, false}, // a payment row (no hour)
        {"Ali Kaya", "Ela Er", 3, 0, 9, false}, // a payment row
    };
    // Runs the same rows through both options. Rows of the first pass stay in the table, so the
    // checks go by the record numbers gathered in this pass.
    for (const PenaltySessions what : {PenaltySessions::MarkNotHeld, PenaltySessions::Delete}) {
        std::vector<int> recs;
        for (const Row& r : rows) {
            session(r.teacher, r.student, r.day, r.hour, {{"derstur", kp::Value(r.kind)}, {"sonuc", kp::Value(true)}});
            recs.push_back(b.recno());
        }
        // An end before the start stores the negative count, blocks nothing and touches nothing.
        ASSERT_TRUE(applyPenalty(o, rec, b, day(3), day(2), what).ok());
        o.go(rec);
        // Day 3 to day 2 is 16/03 to 15/03, hence -1. Read back, the window starts after it ends
        // and so contains no day.
        EXPECT_EQ(o.s("anne_id"), u"15/03/2016   -1"_qs);
        const PenaltyWindow none = penaltyWindow(o.c("anne_id"));
        for (int dd = 1; dd <= 7; ++dd) EXPECT_FALSE(none.contains(day(dd)));
        for (int r : recs) {
            b.go(r);
            EXPECT_FALSE(b.deleted());
            EXPECT_TRUE(b.l("sonuc"));
        }

        ASSERT_TRUE(applyPenalty(o, rec, b, day(2), day(3), what).ok());
        // Deleted rows must be visible here, or go() could not be relied on to reach the ones the
        // Delete pass has just removed.
        b.setShowDeleted(true);
        for (size_t i = 0; i < recs.size(); ++i) {
            ASSERT_TRUE(b.go(recs[i]));
            const bool gone = b.deleted();
            // sonuc was set to true on every row, so false can come only from the marking;
            // deletion must leave it as it was.
            const bool marked = !b.l("sonuc");
            if (what == PenaltySessions::Delete) {
                EXPECT_EQ(gone, rows[i].touched) << i;
                EXPECT_FALSE(marked) << i;
            } else {
                EXPECT_EQ(marked, rows[i].touched) << i;
                EXPECT_FALSE(gone) << i;
            }
        }
        b.setShowDeleted(false);
        // The grids grey Tuesday and Wednesday only.
        o.go(rec);
        const BookingWeek w = week(QString(), "Ela Er", penaltyWindow(o.c("anne_id")));
        // Two full days turn to Penalty, including hours that still hold a session or a closed
        // slot in the marking pass.
        EXPECT_EQ(w.studentGrid().countStates({CellState::Penalty}), 2 * kHours);
    }
}

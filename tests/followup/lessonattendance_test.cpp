// The rules of attendance by lesson: the week grid, marks and notes, session flags, the range
// list and the day's SMS texts.
#include "followup/lessonattendance.h"
#include "platform/fieldinput.h"

#include "followup_fixture.h"
#include "students/printouts.h"

namespace kt {
namespace {

using kc::followup::LessonWeek;
using kc::followup::Student;

// The two students sit in classes 9-A and 9-AB, one name being the start of the other, so a test
// using this fixture notices when a class is compared by prefix where an exact match is meant.
class LessonWeekTest : public FollowupTest {
protected:
    void SetUp() override {
        FollowupTest::SetUp();
        record_ = addStudent("Ayşe Yılmaz", "1203", "9-A");
        addStudent("Can Demir", "1204", "9-AB");
    }
    // Carries the record number that SetUp got from addStudent, so it is usable only after SetUp
    // has run.
    Student ayse() const { return {"Ayşe Yılmaz", "1203", "9-A", record_}; }
    int record_ = 0;
};

TEST_F(LessonWeekTest, GridShowsTimetableAndSessionsOfTheWeek) {
    // The digits number the cells through the week, twenty hours to a day: (day - 1) * 20 + hour.
    // 23 is day 2, hour 3; 41 is day 3, hour 1; 20 is still day 1, its last hour. With seven days
    // the highest cell is 140, so 999 falls outside the grid.
    addLesson("9-A", "Ali Öz", "MATEMATİK", "Command023");   // Tuesday, hour 3
    addLesson("9-A", "X", "FİZİK", "Command041");            // Wednesday, hour 1: class hour closed
    addLesson("9-A", "Veli Kaya", "TARİH", "Command020");    // Monday, hour 20
    addLesson("9-A", "Veli Kaya", "KİMYA", "");              // a freed row
    addLesson("9-AB", "Veli Kaya", "BİYOLOJİ", "Command001"); // another class
    addLesson("9-A", "Veli Kaya", "COĞRAFYA", "Command999");  // no such cell
    const int s = addSession("Ayşe Yılmaz", "Zeki Hoca", QDate(2013, 12, 17), 3, "FİZİK");
    addSession("Ayşe Yılmaz", "Zeki Hoca", QDate(2013, 12, 18), 0, "FİZİK");      // no hour
    addSession("Ayşe Yılmaz", "Zeki Hoca", QDate(2013, 12, 23), 2, "FİZİK");      // next week
    addSession("Can Demir", "Zeki Hoca", QDate(2013, 12, 16), 2, "FİZİK");        // someone else

    LessonWeek w;
    ASSERT_TRUE(w.build(ayse(), monday()).ok());
    // A session takes over the caption of a cell that also has a timetable lesson. The tooltip
    // keeps both, the timetable teacher on the first line and the session on the second.
    EXPECT_EQ(w.cell(2, 3).caption, "Zeki Hoca FİZİK");
    EXPECT_EQ(w.cell(2, 3).tooltip, "Ali Öz\nZeki Hoca FİZİK\n");
    EXPECT_EQ(w.cell(2, 3).session, s);
    // Without a session the caption is the subject alone, and the teacher column, here the closing
    // mark X, shows up only in the tooltip. Session 0 means that there is no row to flip when the
    // hour is marked.
    EXPECT_EQ(w.cell(3, 1).caption, "FİZİK");
    EXPECT_EQ(w.cell(3, 1).tooltip, "X\n");
    EXPECT_EQ(w.cell(3, 1).session, 0);
    EXPECT_EQ(w.cell(1, 20).caption, "TARİH");
    int filled = 0;
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 20; ++h) filled += !w.cell(d, h).caption.isEmpty();
    // Counting the whole grid catches strays that the single checks above would miss. Only (2,3),
    // (3,1) and (1,20) may be filled; the freed row, the other class, the impossible cell and the
    // sessions without an hour, of next week or of another student leave nothing behind.
    EXPECT_EQ(filled, 3);
}

TEST_F(LessonWeekTest, MarksStoreCodeTypeAndNoteAndFlipTheSession) {
    addLesson("9-A", "Ali Öz", "MATEMATİK", "Command023");
    const int s = addSession("Ayşe Yılmaz", "Zekiye Karabulutoğlu", QDate(2013, 12, 17), 3, "MATEMATİK");
    LessonWeek w;
    ASSERT_TRUE(w.build(ayse(), monday()).ok());
    // Building the week only reads: the student's attendance row does not exist until the first
    // mark.
    EXPECT_TRUE(rowsOf("Ayşe Yılmaz").empty());

    // The session hour absent: a new row with number and class, type 1, the caption cut to 22.
    auto note = w.mark(2, 3, u'D');
    ASSERT_TRUE(note.ok());
    ASSERT_EQ(rowsOf("Ayşe Yılmaz").size(), 1u);
    const int row = rowsOf("Ayşe Yılmaz").front();
    EXPECT_EQ(kp::trim(cellOf(row, "no")), "1203");
    EXPECT_EQ(kp::trim(cellOf(row, "sinif")), "9-A");
    // d() names no row and reads the one the table's cursor stands on, unlike cellOf, which is
    // given the record number.
    EXPECT_EQ(table("devam5").d("derstar"), QDate(2013, 12, 17));
    // A mark is two characters, the code and then the type: 1 where the hour holds a one-to-one
    // session, 2 where it does not.
    EXPECT_EQ(cellOf(row, "dv3"), "D1");
    // The caption has 30 characters: 20 for the name, a blank and 9 for the subject. Cut to 22 it
    // ends in the M of the subject, so the rtrim in the next check takes off field padding and
    // nothing of the note.
    EXPECT_EQ(note.value(), QString("Zekiye Karabulutoğlu MATEMATİK").left(22));
    EXPECT_EQ(kp::rtrim(cellOf(row, "da3")), note.value());
    EXPECT_FALSE(held(s));

    // Cleared: two blanks, the session held again, the note stays.
    ASSERT_TRUE(w.mark(2, 3, u' ').ok());
    // Compared untrimmed, because a cleared mark has to be two blanks, with the type gone as well
    // as the code.
    EXPECT_EQ(cellOf(row, "dv3"), "  ");
    EXPECT_TRUE(held(s));
    EXPECT_EQ(kp::rtrim(cellOf(row, "da3")), note.value());

    // Late, excused and unprepared also mean not held.
    for (QChar code : {u'G', u'I', u'H'}) {
        ASSERT_TRUE(w.mark(2, 3, code).ok());
        EXPECT_EQ(cellOf(row, "dv3"), QString(code) + "1");
        EXPECT_FALSE(held(s));
        // Clearing after each code sets the session back to held; otherwise the next code's check
        // would pass on the flag left by the one before.
        ASSERT_TRUE(w.mark(2, 3, u' ').ok());
    }

    // An hour without a lesson: type 2 and an empty note; the day's row is reused.
    auto empty = w.mark(2, 7, u'D');
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty.value().isEmpty());
    EXPECT_EQ(cellOf(row, "dv7"), "D2");
    EXPECT_EQ(rowsOf("Ayşe Yılmaz").size(), 1u);

    // A note wider than the cell's 22 characters is refused with the shared message, not cut.
    const QString before = cellOf(row, "da7");
    // saveNote takes no day or hour: it writes to the cell marked last, here day 2, hour 7. This
    // text has 33 characters, while the shorter one saved below has exactly 22 and so tests the
    // widest note that fits.
    EXPECT_EQ(w.saveNote("Hastaneye gitti, raporu getirecek").message(),
              kp::textRefusal("Hastaneye gitti, raporu getirecek", 22));
    EXPECT_EQ(cellOf(row, "da7"), before);
    // A saved note stays when the hour is marked again.
    ASSERT_TRUE(w.saveNote("Hastaneye gitti, rapor").ok());
    EXPECT_EQ(kp::rtrim(cellOf(row, "da7")), "Hastaneye gitti, rapor");
    ASSERT_TRUE(w.mark(2, 7, u' ').ok());
    // This hour has no lesson, so a freshly made note would be empty. Getting the saved text back
    // shows that mark() fills the note only when none is stored.
    EXPECT_EQ(w.mark(2, 7, u'D').value(), "Hastaneye gitti, rapor");

    // Rebuilt, the marks come back from the table.
    LessonWeek again;
    ASSERT_TRUE(again.build(ayse(), monday()).ok());
    EXPECT_EQ(again.dayRow(2), row);
    EXPECT_EQ(again.cell(2, 7).code, u'D');
    // A cleared hour comes back as a blank code, the same value that mark() takes for clearing.
    EXPECT_EQ(again.cell(2, 3).code, u' ');
}

TEST_F(LessonWeekTest, WholeDayStopsAtTheLastLessonHour) {
    LessonWeek w;
    ASSERT_TRUE(w.build(ayse(), monday()).ok());
    ASSERT_TRUE(w.markDay(4, 8, u'D').ok());
    const int row = rowsOf("Ayşe Yılmaz").front();
    // All twenty hours are read, so the loop also proves that hours 9 to 20 were written as
    // blanks. The student has no sessions, hence type 2 throughout.
    for (int h = 1; h <= 20; ++h)
        EXPECT_EQ(cellOf(row, QStringLiteral("dv%1").arg(h)), h <= 8 ? QString("D2") : QString("  ")) << h;

    // "Tam gün geldi" on a day without a row appends one with blank marks.
    ASSERT_TRUE(w.markDay(5, 8, u' ').ok());
    ASSERT_EQ(rowsOf("Ayşe Yılmaz").size(), 2u);
    // The cursor must be put on the new row first, since d() and c() below read the current row.
    // Day 5 of the week that starts on 16 December is the 20th.
    ASSERT_TRUE(table("devam5").go(rowsOf("Ayşe Yılmaz").back()));
    EXPECT_EQ(table("devam5").d("derstar"), QDate(2013, 12, 20));
    EXPECT_EQ(table("devam5").c("dv1"), "  ");
}

TEST_F(LessonWeekTest, NoteNeedsAMarkedCellOfAPlausibleDate) {
    LessonWeek w;
    ASSERT_TRUE(w.build(ayse(), monday()).ok());
    // Nothing has been marked in this week yet, so there is no cell for the note to go to.
    EXPECT_EQ(w.saveNote("x").message(), "hatalı tarih");
    LessonWeek old;
    ASSERT_TRUE(old.build(ayse(), QDate(2011, 12, 19)).ok());
    // The mark itself is accepted for the old week; only saving a note checks the date, and it
    // answers with the same message as for a missing mark.
    ASSERT_TRUE(old.mark(1, 1, u'D').ok());
    EXPECT_EQ(old.saveNote("x").message(), "hatalı tarih");
}

// The week keeps the session's row number from build(), and the row may change hands before the
// hour is marked. mark() still stores the attendance but leaves the session flag alone once the
// row names another student.
TEST_F(LessonWeekTest, SessionRemovedElsewhereIsNotWrittenThrough) {
    const int s = addSession("Ayşe Yılmaz", "Zeki Hoca", QDate(2013, 12, 17), 3, "FİZİK");
    LessonWeek w;
    ASSERT_TRUE(w.build(ayse(), monday()).ok());
    // Another PC gives the row to another student meanwhile.
    kp::Table& b = table("birebir");
    ASSERT_TRUE(b.go(s));
    ASSERT_TRUE(b.replace("ogrenci", kp::Value("Can Demir")).ok());
    ASSERT_TRUE(w.mark(2, 3, u'D').ok());
    EXPECT_TRUE(held(s));
}

TEST_F(LessonWeekTest, SessionFlagsOfTheWeekForTheListedStudents) {
    // Starts with the flag already set and has no real session, so whether it turns to 0 shows
    // whether this student was visited at all.
    addStudent("Deniz Ak", "1300", "10-A", {{"bbvar", kp::Value(1)}});
    // 22 December is the Sunday, the last day that still belongs to the week of the 16th.
    addSession("Ayşe Yılmaz", "Zeki Hoca", QDate(2013, 12, 22), 3, "FİZİK");
    addSession("Can Demir", "KAPALI", QDate(2013, 12, 16), 2, "");     // a closed slot counts
    addSession("Deniz Ak", "*", QDate(2013, 12, 17), 0, "", 9);         // a payment does not
    kp::Table& o = table("ogrenci");
    // Drops the table's filter to read every student, so a filter needed by a later rewrite has to
    // be set after this call.
    auto flags = [&] {
        QStringList out;
        o.setFilter({});
        for (o.goTop(); !o.eof(); o.skip()) out << QString::number(int(o.n("bbvar")));
        return out.join(',');
    };
    // Only the students of the class in view are rewritten.
    o.setFilter([](const kp::Table& r) { return kc::followup::classPasses(r.c("sinif"), "9-A"); });
    ASSERT_TRUE(kc::followup::rewriteSessionFlags(o, table("birebir"), monday()).ok());
    // Deniz Ak of 10-A is outside the filter and keeps the old 1. The next rewrite, without a
    // filter, turns it to 0.
    EXPECT_EQ(flags(), "1,1,1");
    o.setFilter({});
    ASSERT_TRUE(kc::followup::rewriteSessionFlags(o, table("birebir"), monday()).ok());
    EXPECT_EQ(flags(), "1,1,0");
    ASSERT_TRUE(kc::followup::rewriteSessionFlags(o, table("birebir"), monday().addDays(7)).ok());
    EXPECT_EQ(flags(), "0,0,0");
}

// The list asks whether the student's class starts with the chosen one. The range compares only as
// many characters as the shorter of the two has, so "9" and an empty class pass for "9-A" there
// but not in the list.
TEST(LessonAttendanceText, ClassConditionsAndDates) {
    struct Case {
        const char *student, *chosen;
        bool list, range;
    } cases[] = {{"9-A", "", true, true},      {"9-A", "9-A", true, true},  {"9-AB", "9-A", true, true},
                 {"9-B", "9-A", false, false}, {"", "9-A", false, true},    {"9", "9-A", false, true},
                 {"10-A", "9-A", false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(kc::followup::classPasses(c.student, c.chosen), c.list) << c.student << "/" << c.chosen;
        EXPECT_EQ(kc::followup::rangeClassPasses(c.student, c.chosen), c.range) << c.student << "/" << c.chosen;
    }
    EXPECT_EQ(kc::followup::dayHeader(QDate(2013, 12, 16)), "16.12 Ptesi");
    EXPECT_EQ(kc::followup::dayHeader(QDate(2013, 12, 21)), "21.12 C.tsi");
    bool ok = false;
    EXPECT_EQ(kc::followup::parseShortDate("5.3.2014", &ok), QDate(2014, 3, 5));
    EXPECT_TRUE(ok);
    EXPECT_EQ(kc::followup::parseShortDate("05/03/2014", &ok), QDate(2014, 3, 5));
    EXPECT_FALSE(kc::followup::parseShortDate(" ", &ok).isValid());
    // An empty box is a valid answer meaning no date, so callers must look at ok, not at the
    // date's validity, to tell it from a typing mistake.
    EXPECT_TRUE(ok);
    for (const char* bad : {"31.02.2014", "bugün", "1.1.14"}) {
        kc::followup::parseShortDate(bad, &ok);
        EXPECT_FALSE(ok) << bad;
    }
}

class AttendanceListsTest : public FollowupTest {
protected:
    void TearDown() override {
        // The choice is kept outside the fixture and would carry over into the next test, so it is
        // put back to its default here.
        kc::students::applyAttendanceChoice({});
        FollowupTest::TearDown();
    }
    QStringList rangeRows() {
        QStringList out;
        kp::Table& s = table("sill");
        // Only the right side of the summary is trimmed, as its inner blanks are part of the
        // layout: a letter's position tells its hour.
        for (s.goTop(); !s.eof(); s.skip()) out << kp::trim(s.c("adisoyadi")) + "|" + kp::rtrim(s.c("mazeret"));
        return out;
    }
};

TEST_F(AttendanceListsTest, RangeListSummariesUnderTheSwitches) {
    // The expected summaries cover hours 1 to 14, one letter or dot each with two blanks between
    // them: 14 + 13 * 2 = 40, the width of the field. Hour 14 is marked here to test the last
    // place.
    addMarks("Ayşe Yılmaz", "9-A", QDate(2013, 12, 17), {{1, "D1"}, {2, "G2"}, {14, "I2"}});
    addMarks("Can Demir", "9-AB", QDate(2013, 12, 16), {{3, "H2"}});
    addMarks("Deniz Ak", "10-A", QDate(2013, 12, 18), {{16, "D2"}});    // only after hour 14
    addMarks("Ece Su", "", QDate(2013, 12, 10), {{1, "D2"}});           // before the range, no class
    addMarks("Efe Tan", "9-B", QDate(2013, 12, 19), {{1, "  "}});       // nothing marked

    kp::Table& d = table("devam5");
    // An invalid date leaves that end of the range open. The rows come out by date, not in the
    // order they were added.
    ASSERT_TRUE(kc::followup::buildRangeList(d, monday(), QDate(), "").ok());
    const QString dots13 = QString(".  ").repeated(13);
    EXPECT_EQ(table("sill").fieldCount(), d.fieldCount() + 1);
    EXPECT_EQ(table("sill").field(table("sill").fieldIndex("mazeret")).width, 40);
    // Deniz Ak is listed although all fourteen places are dots: the mark at hour 16 is enough to
    // select the row but has no place in the summary. Efe Tan, with nothing but blanks, is left
    // out.
    EXPECT_EQ(rangeRows(), QStringList({"Can Demir|.  .  H  " + QString(".  ").repeated(10) + ".",
                                        "Ayşe Yılmaz|D  G  " + QString(".  ").repeated(11) + "I",
                                        "Deniz Ak|" + dots13 + "."}));

    // A class: by prefix over the shorter length, so an empty class always passes.
    ASSERT_TRUE(kc::followup::buildRangeList(d, QDate(), QDate(2013, 12, 17), "9-A").ok());
    EXPECT_EQ(rangeRows().size(), 3);  // Ece Su, Can Demir, Ayşe Yılmaz
    EXPECT_TRUE(rangeRows().front().startsWith("Ece Su|"));

    // Only one-to-one hours; then only lessons without the late mark.
    kc::students::applyAttendanceChoice({true, true, true, true, 3});
    ASSERT_TRUE(kc::followup::buildRangeList(d, QDate(), QDate(), "").ok());
    // Of all the rows only D1 has type 1. The other two marks of the same day turn into dots, and
    // students without such an hour disappear.
    EXPECT_EQ(rangeRows(), QStringList({"Ayşe Yılmaz|D  " + QString(".  ").repeated(12) + "."}));
    kc::students::applyAttendanceChoice({true, true, false, true, 2});
    ASSERT_TRUE(kc::followup::buildRangeList(d, QDate(2013, 12, 17), QDate(2013, 12, 17), "").ok());
    // D1 falls out by its type and G2 as a late mark, which leaves I2 at hour 14. Both limits are
    // the same day, so each end of the range is included.
    EXPECT_EQ(rangeRows(), QStringList({"Ayşe Yılmaz|" + QString(".  ").repeated(13) + "I"}));

    // Every kind cleared: nothing.
    kc::students::applyAttendanceChoice({false, false, false, false, 1});
    ASSERT_TRUE(kc::followup::buildRangeList(d, QDate(), QDate(), "").ok());
    EXPECT_TRUE(rangeRows().isEmpty());
}

TEST_F(AttendanceListsTest, DaySmsTellsAbsentLateAndUnpreparedHours) {
    const QDate day(2013, 12, 17);
    // Absence adds up over both types, D1 + D2 + D2 = 3 lessons. The excused hour is not mentioned
    // in the text, and a day with only excused hours gets no message.
    const int a = addMarks("Ayşe Yılmaz", "9-A", day, {{1, "D1"}, {2, "D2"}, {3, "D2"}, {4, "G2"}, {5, "I2"}});
    addMarks("Can Demir", "9-AB", day, {{1, "I2"}, {2, "I1"}});                    // excused only
    addMarks("Deniz Ak", "10-A", day, {{1, "H2"}}, "OK 12345");                    // answered
    addMarks("Ece Su", "9-A", day, {{1, "H2"}}, "ok");                             // answered
    addMarks("Efe Tan", "9-A", day, {{1, "H2"}}, "Ok:1");                          // answered
    // Only a stored answer that begins with OK, in upper or lower case, holds a message back. An
    // error answer leaves the row open, so it is offered again.
    const int f = addMarks("Fatma Er", "9-B", day, {{2, "H2"}, {9, "G1"}}, "HATA: zaman aşımı");
    addMarks("Gül Ay", "9-A", day.addDays(1), {{1, "D2"}});                        // another day

    auto n = kc::followup::buildDaySms(table("devam5"), day);
    ASSERT_TRUE(n.ok());
    EXPECT_EQ(n.value(), 2);
    kp::Table& s = table("sill");
    s.goTop();
    EXPECT_EQ(kp::rtrim(s.c("adisoyadi")), "Ayşe Yılmaz");
    EXPECT_EQ(kp::rtrim(s.c("sms")),
              "Ögrencimiz Ayşe Yılmaz in 17.12.2013 tarihinde  3 DERS DEVAMSIZLIK  1 DERS GEÇ durumu vardır.");
    // The list row carries the record number of its attendance row, which ties the message to the
    // place it came from.
    EXPECT_EQ(int(s.n("dbfyer")), a);
    s.skip();
    // The parts follow a fixed order, late before unprepared, although the unprepared hour is the
    // earlier one. A kind with no hours is left out instead of being shown as 0.
    EXPECT_EQ(kp::rtrim(s.c("sms")),
              "Ögrencimiz Fatma Er in 17.12.2013 tarihinde  1 DERS GEÇ  1 DERS HAZIRLIKSIZ durumu vardır.");
    EXPECT_EQ(int(s.n("dbfyer")), f);
    EXPECT_EQ(s.field(s.fieldIndex("sms")).width, 158);

    // An empty day finds no message.
    EXPECT_EQ(kc::followup::buildDaySms(table("devam5"), QDate()).value(), 0);
}

}  // namespace
}  // namespace kt

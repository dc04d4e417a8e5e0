// The booking grid form, offscreen: choosing with the keyboard and the mouse, the week shown,
// the hour labels, the panel and the save with its refusals, and a picture at 1024x768.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include "bell/lessonhours.h"
#include "booking_fixture.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/report/report.h"
#include "platform/variables.h"
#include "sessions/booking/bookingform.h"
#include "sessions/booking/operations.h"
#include "sessions/booking/week.h"
#include "sessions/booking/weekgridview.h"

using namespace kc::booking;

namespace {

// Turns a narrow UTF-8 literal into a QString, so that Turkish letters such as those of FİZİK
// compare equal to the texts of the form. The parentheses matter: u8("x") is this call, while
// u8"x" would be the string prefix of the language.
QString u8(const char* s) { return QString::fromUtf8(s); }

// The scene shared by the tests: two teachers with different levels and subjects, three classes
// and three students. The rows are in the tables before a test builds its form; rows a test adds
// itself must also come before the form, unless it wants them to arrive late.
class BookingFormTest : public kt::BookingTest {
protected:
    void SetUp() override {
        // Comes first because it sets the clock and opens the session, timetable and student
        // tables; the rows below are appended to open tables only.
        BookingTest::SetUp();
        kc::ctx().ak_kurum = u8("KURUM DERSHANESİ");
        // Puts all the rights at level 2. One test lowers a single right to 1 to see the save
        // refused, another raises them all to 3 before it deletes.
        kc::ctx().hyetki.fill(2);
        // The number of sessions a teacher may have in one hour. With 20 the limit stays out of
        // the way of tests that put up to three sessions in a cell; the test of the last place
        // sets it to 1.
        kc::ctx().ogretmenmax = 20;
        ASSERT_TRUE(kc::dosyaac("zil", kc::DataFolder).ok());
        ASSERT_TRUE(kc::DERS_SAAT_ATA().ok());
        ASSERT_TRUE(kc::dosyaac("ogretmen", kc::YearFolder).ok());
        // The last text has one character per level, counted from 1: here the ninth is 1, so Ali
        // Kaya teaches level 9, and Oya Can below has it at the tenth. The 3 is the subject that
        // the panel later shows as code 03.
        teacher("Ali Kaya", "MATEMATİK", 3, "000000001000");
        teacher("Oya Can", "FİZİK", 4, "000000000100");
        ASSERT_TRUE(kc::dosyaac("sinif", kc::YearFolder).ok());
        // 10-AB is there because it begins with 10-A: choosing class 10-A lists the students of
        // both, while 9-B stays out.
        for (const char* c : {"10-A", "10-AB", "9-B"}) ASSERT_TRUE(table("sinif").append({{"sinifadi", kp::Value(c)}}).ok());
        // The fixture puts its defaults first in the field list and these pairs after them, and
        // the tests count on the later value: number 7 and not 101, level 9 and not 10. The 25 in
        // bbucret1 comes back as ucret1 of a saved session.
        ela_ = student("Ela Er", {{"no", kp::Value("7")}, {"bbucret1", kp::Value(25)}, {"seviye", kp::Value(9)}});
        can_ = student("Can Ak", {{"no", kp::Value("8")}, {"sinif", kp::Value("10-AB")}});
        ece_ = student("Ece Su", {{"no", kp::Value("9")}, {"sinif", kp::Value("9-B")}});
    }
    int ela_ = 0, can_ = 0, ece_ = 0;  // the students' records
    // Returns void because ASSERT_TRUE leaves the function with a plain return, which a function
    // with a result would not compile. A failure here ends this helper and not its caller.
    static void teacher(const char* name, const char* branch, int subject, const char* levels) {
        ASSERT_TRUE(table("ogretmen")
                        .append({{"adisoyadi", kp::Value(u8(name))}, {"brans", kp::Value(u8(branch))},
                                 {"BRANS1", kp::Value(subject)}, {"girsinif", kp::Value(levels)}})
                        .ok());
    }
    // Puts the list on the row whose column `col` reads `text` and presses Enter on it.
    static void enterRow(QTableView* list, int col, const QString& text) {
        // Compares the text as the list shows it and takes the first row that matches, so the
        // names in a test have to be unique in the column.
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, col).data().toString() == text) {
                list->setFocus();
                // The mouse goes to the viewport because visualRect answers in its coordinates.
                // The click only makes the row current; the Return after it is the choice.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(r, col)).center());
                QTest::keyClick(list, Qt::Key_Return);
                return;
            }
        // Records a failure without stopping the test, so the checks that follow run with nothing
        // chosen and may fail as well.
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    // Days count from 1 for Monday and hours from 1. The rectangle is in the coordinates of the
    // grid itself, so the click is sent to the widget and not to a viewport.
    static void clickCell(WeekGridView* g, int d, int h) {
        QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(d, h).center());
    }
    // The teacher's name stands in column 0 of its list, the student's in column 1.
    static void choose(BookingForm& f, const char* teacherName, const char* studentName) {
        enterRow(f.teacherList(), 0, u8(teacherName));
        enterRow(f.studentList(), 1, u8(studentName));
    }
};

}  // namespace

// Opened on a Sunday, the form shows the week that begins the next day and not the one that is
// ending.
TEST_F(BookingFormTest, OpensOnTheComingWeekWithTheLessonHoursOfTheBell) {
    BookingForm f;
    ASSERT_TRUE(f.opened());
    EXPECT_EQ(f.week().monday(), QDate(2016, 3, 14));  // opened on Sunday 13/03/2016
    EXPECT_FALSE(f.teacherGrid()->isVisible() && f.teacherGrid()->isVisibleTo(&f));
    EXPECT_EQ(f.teacherGrid()->visibleHours(), 12);
    EXPECT_EQ(f.hourLabel(1)->text(), u"08:00"_qs);
    EXPECT_EQ(f.hourLabel(12)->text(), u"19:00"_qs);
    // The form is never shown here, so isVisible would be false for every label. isVisibleTo tells
    // whether a label would appear if the form did, which separates the hidden hours 13 to 20 from
    // the 12 in use.
    for (int h = 13; h <= 20; ++h) EXPECT_FALSE(f.hourLabel(h)->isVisibleTo(&f)) << h;
    choose(f, "Ali Kaya", "Ela Er");
    // Day 6 is Monday the 14th plus five days, the 19th. Selecting it changes the hour labels too,
    // so hour 1 moves from 08:00 to 08:15 and the start box follows.
    clickCell(f.studentGrid(), 6, 1);  // Saturday: the weekend programme
    EXPECT_EQ(f.hourLabel(1)->text(), u"08:15"_qs);
    EXPECT_EQ(f.dateBox()->text(), u"19/03/2016"_qs);
    EXPECT_EQ(f.startBox()->text(), u"08:15"_qs);
    QTest::mouseClick(f.findChild<QPushButton*>("sonrakihafta"), Qt::LeftButton);
    EXPECT_EQ(f.week().monday(), QDate(2016, 3, 21));
    // Returns to the week the form opened on, Monday the 14th, although the clock still stands on
    // Sunday the 13th.
    QTest::mouseClick(f.findChild<QPushButton*>("buhafta"), Qt::LeftButton);
    EXPECT_EQ(f.week().monday(), QDate(2016, 3, 14));
}

// Follows one booking from the click to the row in the table and back into both grids. Two other
// students already have sessions in the same hour of the teacher, which does not prevent a third.
TEST_F(BookingFormTest, ABookingFromTheMouseWritesTheSessionAndPairsTheCell) {
    session("Ali Kaya", "Ece Su", 2, 3);
    // The row drawn last into the teacher's cell fills the panel.
    session("Ali Kaya", "Can Ak", 2, 3, {{"sinif", kp::Value("10-AB")}, {"ders", kp::Value(u8("MATEMATİK"))},
                                        {"mekan", kp::Value(u8("ETÜT 1"))}, {"aciklama", kp::Value("grup")}});
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    ASSERT_TRUE(f.teacherGrid()->isVisibleTo(&f));
    ASSERT_TRUE(f.studentGrid()->isVisibleTo(&f));
    EXPECT_EQ(f.findChild<QLineEdit*>("ogtbaslik")->text(), u8("Ali Kaya - MATEMATİK"));
    EXPECT_EQ(f.findChild<QLineEdit*>("ogrbaslik")->text(), u8("Ela Er - 10-A"));
    clickCell(f.teacherGrid(), 2, 3);
    // The teacher's session there gives the panel its subject, room and note.
    EXPECT_EQ(f.subjectNameBox()->text(), u8("MATEMATİK"));
    EXPECT_EQ(f.roomBox()->currentText(), u8("ETÜT 1"));
    EXPECT_EQ(f.noteBox()->text(), u"grup"_qs);
    // A lone dot is what the label reads when there is nothing to refuse; the save below goes
    // through.
    EXPECT_EQ(f.refusal1()->text(), u"."_qs);
    EXPECT_EQ(f.saveButton()->text(), u"Kaydet"_qs);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    kp::Table& b = table("birebir");
    ASSERT_EQ(b.reccount(), 3);
    // The two sessions set up above are records 1 and 2, so the saved one is appended as record 3.
    b.go(3);
    EXPECT_EQ(b.s("ogrenci"), u"Ela Er"_qs);
    EXPECT_EQ(b.s("ogretmen"), u"Ali Kaya"_qs);
    EXPECT_EQ(b.n("derstur"), 1);
    EXPECT_EQ(b.n("ucret1"), 25);
    EXPECT_TRUE(b.l("sonuc"));
    // saat1 holds the number of the hour and saat2 its clock time: with hour 1 at 08:00 and hour
    // 12 at 19:00, hour 3 is 10:00.
    EXPECT_EQ(b.s("saat2"), u"10:00"_qs);
    EXPECT_EQ(b.s("ogno"), u"7"_qs);
    // Counts the two earlier sessions and the new one without the cell being selected again, so
    // the save itself refreshes the week. The state is Pair because one of the three joins the
    // chosen teacher and the chosen student.
    EXPECT_EQ(f.week().teacherGrid().at(2, 3).count, 3);
    EXPECT_EQ(f.week().teacherGrid().at(2, 3).state, CellState::Pair);
    EXPECT_EQ(f.week().studentGrid().at(2, 3).state, CellState::Pair);
    kp::Table& o = table("ogrenci");
    o.go(ela_);
    // The save also writes to the student's record: bbvar is 1 once a session exists.
    EXPECT_EQ(o.n("bbvar"), 1);
    // Selected again the cell is a change.
    clickCell(f.studentGrid(), 2, 3);
    EXPECT_EQ(f.saveButton()->text(), u8("Değiştir"));
    // grab paints the form although it is not shown, so the picture has the form's own size.
    QPixmap shot = f.grab();
    EXPECT_EQ(shot.size(), QSize(1024, 768));
    kt::saveScreenshot(shot, "birebir4");
}

TEST_F(BookingFormTest, RefusalsAreShownForThreeSecondsAndWriteNothing) {
    // replace writes to the current record, so the table has to stand on Ela Er first.
    table("ogrenci").go(ela_);
    ASSERT_TRUE(table("ogrenci").replace("bbmax1", kp::Value(3)).ok());
    // Three sessions on Monday use up the weekly limit of 3. They are with the other teacher, so
    // the limit counts the student's sessions whoever gives them; the fourth, on Wednesday, is
    // refused.
    for (int h = 1; h <= 3; ++h) session("Oya Can", "Ela Er", 1, h);
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    clickCell(f.teacherGrid(), 3, 1);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    // Stops the test when no dialog came up, because last() must not be called on an empty list.
    ASSERT_FALSE(dialogs_.calls.isEmpty());
    EXPECT_EQ(dialogs_.calls.last().text, u8("Bir haftada alabileceğiniz en fazla ders sayısı :  3"));
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);
    EXPECT_EQ(table("birebir").reccount(), 3);
    // The student's own session: refused at the selection already.
    clickCell(f.teacherGrid(), 1, 1);
    // Ali Kaya is free on Monday at hour 1; the refusal comes from Ela Er's session with Oya Can.
    // The check covers both chosen people whichever grid was clicked, and refusal1 speaks for the
    // student.
    EXPECT_EQ(f.refusal1()->text(), u8("Öğrencinin zaten dersi var, kayıt yapılamaz"));
}

TEST_F(BookingFormTest, APastDateAsksOnceAndCancelKeepsRefusing) {
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    // Goes back to the week of 07/03/2016, whose Monday lies before the 13/03/2016 of the clock.
    QTest::mouseClick(f.findChild<QPushButton*>("oncekihafta"), Qt::LeftButton);
    clickCell(f.teacherGrid(), 1, 2);
    // The answer has to be queued before the click, because the question is asked and answered
    // while the click is being handled.
    dialogs_.answers << kp::Answer::Cancel;
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.texts("message"), QStringList({pastDateQuestion()}));
    EXPECT_EQ(dialogs_.lastText(), pastDateCancelled());
    // No answer is queued for this click: the cancel holds for the selected cell, and the save
    // refuses without a question.
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.texts("message").size(), 1);  // not asked again
    EXPECT_EQ(table("birebir").reccount(), 0);
    clickCell(f.teacherGrid(), 1, 2);  // a new selection asks again; OK saves
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    EXPECT_EQ(table("birebir").reccount(), 1);
}

// Every state needs its own row, all written before the form reads the week. The grids are then
// checked cell by cell before the picture is taken.
TEST_F(BookingFormTest, EveryStateHasItsColourInThePicture) {
    table("ogrenci").go(ela_);
    // The penalty is read from this field of the student. Its date is a Tuesday, and the cell
    // checked below is hour 1 of the day before, within the same week.
    ASSERT_TRUE(table("ogrenci").replace("anne_id", kp::Value("15/03/2016    5")).ok());
    // In the timetable the class X closes the teacher's hour for good, while the name of a real
    // class, as in the next row, makes it a class lesson.
    timetable("Ali Kaya", "X", cellNumber(3, 1));
    timetable("Ali Kaya", "9-B", cellNumber(3, 2));
    // A lesson of another teacher with class 10-A. It marks the student's grid because Ela Er
    // belongs to that class.
    timetable("Oya Can", "10-A", cellNumber(4, 4));
    // KAPALI in place of the student closes the teacher's hour for this week; in the row below it
    // stands in place of the teacher and closes the student's hour. The derstur of 0 replaces the
    // 1 that the fixture puts in first.
    session("Ali Kaya", "KAPALI", 3, 3, {{"derstur", kp::Value(0)}});
    session("KAPALI", "Ela Er", 5, 5, {{"derstur", kp::Value(0)}});
    session("Ali Kaya", "Can Ak", 4, 1);
    session("Oya Can", "Ela Er", 6, 2);
    session("Ali Kaya", "Ela Er", 3, 6);
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    const BookingWeek& w = f.week();
    EXPECT_EQ(w.studentGrid().at(1, 1).state, CellState::Penalty);
    EXPECT_EQ(w.teacherGrid().at(3, 1).state, CellState::ClosedForGood);
    EXPECT_EQ(w.teacherGrid().at(3, 2).state, CellState::ClassLesson);
    EXPECT_EQ(w.studentGrid().at(4, 4).state, CellState::ClassLesson);
    EXPECT_EQ(w.teacherGrid().at(3, 3).state, CellState::ClosedWeek);
    EXPECT_EQ(w.studentGrid().at(5, 5).state, CellState::ClosedWeek);
    EXPECT_EQ(w.teacherGrid().at(4, 1).state, CellState::Booked);
    EXPECT_EQ(w.studentGrid().at(6, 2).state, CellState::Booked);
    EXPECT_EQ(w.teacherGrid().at(3, 6).state, CellState::Pair);
    clickCell(f.teacherGrid(), 3, 2);  // a class lesson: not refused, the note takes the class
    EXPECT_EQ(f.noteBox()->text(), u8("9-B          SınıfDer"));
    clickCell(f.teacherGrid(), 3, 1);
    // The teacher's side of the refusal appears in the second label, apart from the student's side
    // in the first.
    EXPECT_EQ(f.refusal2()->text(), u8("Öğretmenin ders saati birebir için müsait değil"));
    kt::saveScreenshot(f.grab(), "birebir4_durumlar");
}

TEST_F(BookingFormTest, SavingNeedsTheBookingRightAtLevelTwo) {
    // Rights are numbered from 1 and the array from 0, hence the minus one. The cell chosen below
    // is free and in the future, so the missing right is the only thing that can stop the save.
    kc::ctx().hyetki[kc::RightSessions - 1] = 1;
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    clickCell(f.teacherGrid(), 3, 1);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    EXPECT_EQ(table("birebir").reccount(), 0);
}

TEST_F(BookingFormTest, StudentListByClassNumberAndTeacherLevels) {
    BookingForm f;
    QComboBox* classes = f.classBox();
    classes->setCurrentIndex(classes->findText("10-A"));
    // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the user,
    // so the test sends it itself.
    emit classes->activated(classes->currentIndex());
    EXPECT_TRUE(f.studentListed(ela_));
    EXPECT_TRUE(f.studentListed(can_));  // 10-AB begins with 10-A
    EXPECT_FALSE(f.studentListed(ece_));
    QTest::mouseClick(f.findChild<QPushButton*>("tumsiniflar"), Qt::LeftButton);
    EXPECT_TRUE(f.studentListed(ece_));
    // A typed number nobody has: nothing chosen, the list on its first row.
    f.numberBox()->setFocus();
    f.numberBox()->clear();
    QTest::keyClicks(f.numberBox(), "99");
    QTest::mouseClick(f.findChild<QPushButton*>("ogrencisec"), Qt::LeftButton);
    // The number 99 matches none of the students, and the button leaves the active student empty
    // instead of taking the row the list stands on.
    EXPECT_TRUE(kc::ctx().aktifogr.isEmpty());
    f.numberBox()->clear();
    QTest::keyClicks(f.numberBox(), "7");
    QTest::mouseClick(f.findChild<QPushButton*>("ogrencisec"), Qt::LeftButton);
    EXPECT_EQ(kc::ctx().aktifogr, u"Ela Er"_qs);
    // Ela Er is at level 9: Oya Can (level 10 only) is grey, Ali Kaya (level 9) black.
    QAbstractItemModel* m = f.teacherList()->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        // A missing foreground would give an invalid QColor, which is not equal to black, so the
        // model has to answer with a colour for both teachers.
        const QColor c = m->index(r, 0).data(Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(c, m->index(r, 0).data().toString() == u"Oya Can" ? QColor(174, 174, 174) : QColor(0, 0, 0));
    }
}

TEST_F(BookingFormTest, AnotherPcTakingTheLastPlaceMeanwhileIsToldAndShown) {
    // One session now fills an hour of a teacher.
    kc::ctx().ogretmenmax = 1;
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    clickCell(f.teacherGrid(), 4, 2);
    EXPECT_EQ(f.refusal2()->text(), u"."_qs);
    session("Ali Kaya", "Can Ak", 4, 2);  // written by another PC after the painting
    // The painted week still shows the hour as free, so only a new look at the table during the
    // save can find it taken. The save then writes nothing, and the grid shows the row that came
    // in between.
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs_.lastText().contains(u8("başka bir bilgisayardan")));
    EXPECT_EQ(table("birebir").reccount(), 1);
    EXPECT_EQ(f.week().teacherGrid().at(4, 2).count, 1);
    EXPECT_EQ(f.week().teacherGrid().at(4, 2).state, CellState::Booked);
}

TEST_F(BookingFormTest, TypedCodesAndStickyPanelValues) {
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    clickCell(f.teacherGrid(), 1, 1);
    EXPECT_EQ(f.subjectCodeBox()->text(), u"03"_qs);  // the teacher's first subject
    f.show();
    f.activateWindow();
    // The focus moves of this test need an active window: the code boxes act when they lose the
    // focus, and an inactive window would not deliver that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.subjectCodeBox()->setFocus();
    f.subjectCodeBox()->clear();
    QTest::keyClicks(f.subjectCodeBox(), "5");
    // Leaving the box is what completes the code: 5 becomes 05 and the name of the subject is
    // looked up.
    f.noteBox()->setFocus();
    EXPECT_EQ(f.subjectCodeBox()->text(), u"05"_qs);
    EXPECT_EQ(f.subjectNameBox()->text(), kc::ctx().adersler(5));
    f.subjectCodeBox()->setFocus();
    f.subjectCodeBox()->clear();
    QTest::keyClicks(f.subjectCodeBox(), "77");  // no such subject: the teacher's first
    f.noteBox()->setFocus();
    EXPECT_EQ(f.subjectCodeBox()->text(), u"03"_qs);
    // A note typed and a room chosen stay over the selection of another empty cell, until a save.
    ASSERT_TRUE(kc::dosyaac("calismayer", kc::DataFolder).ok());
    // The room is added after the form was built, so it can be found below only because opening
    // the list reads the table again.
    ASSERT_TRUE(table("calismayer").append({{"yeradi", kp::Value(u8("ETÜT 2"))}}).ok());
    QTest::keyClicks(f.noteBox(), "hazirlik");
    f.roomBox()->showPopup();  // read live
    f.roomBox()->hidePopup();
    f.roomBox()->setCurrentIndex(f.roomBox()->findText(u8("ETÜT 2")));
    emit f.roomBox()->activated(f.roomBox()->currentIndex());
    clickCell(f.studentGrid(), 2, 2);
    EXPECT_EQ(f.noteBox()->text(), u"hazirlik"_qs);
    EXPECT_EQ(f.roomBox()->currentText(), u8("ETÜT 2"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    ASSERT_EQ(table("birebir").reccount(), 1);
    table("birebir").go(1);
    EXPECT_EQ(table("birebir").s("mekan"), u8("ETÜT 2"));
    EXPECT_EQ(table("birebir").s("aciklama"), u"hazirlik"_qs);
    // After the save a selection starts with an empty note and room; before it, the move from
    // Monday to Tuesday kept both.
    clickCell(f.studentGrid(), 2, 4);
    EXPECT_EQ(f.noteBox()->text(), QString());
    EXPECT_EQ(f.roomBox()->currentText(), QString());
}

// The table file as it lies on the disk.
static QByteArray fileBytes(const kp::Table& t) {
    // Reads the file through a handle of its own, so the comparison sees what is on the disk and
    // would notice a changed header or record that reccount does not show. A file that cannot be
    // opened gives an empty array.
    QFile file(t.path());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A panel box whose session field cannot hold what it holds is refused with the shared message
// before anything is written, by the save and by the class save: the focus goes back to the box
// with its text, the session table stays byte for byte.
TEST_F(BookingFormTest, APanelBoxItsSessionFieldCannotHoldIsRefusedAndWritesNothing) {
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    clickCell(f.teacherGrid(), 2, 3);
    ASSERT_EQ(f.dateBox()->text(), u"15/03/2016"_qs);
    // The hour box takes no key its field could not hold.
    f.hourBox()->setFocus();
    f.hourBox()->clear();
    // The minus and the x are dropped as they are typed, and only the 4 arrives.
    QTest::keyClicks(f.hourBox(), "-4x");
    EXPECT_EQ(f.hourBox()->text(), u"4"_qs);
    // setText goes past the filter on the keys. The cases below use this to put 3x and -3 into the
    // box.
    f.hourBox()->setText(QStringLiteral("3"));
    kp::Table& b = table("birebir");
    const QByteArray stored = fileBytes(b);
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* message;
    };
    // A day that April does not have, a year of two digits, a number with a letter in it and a
    // number below 0: each has to be reported with the text exactly as it was entered.
    const Case cases[] = {
        {f.dateBox(), "31/04/2016", "Tarih hatalı: 31/04/2016 (gün/ay/yıl olarak giriniz)"},
        {f.dateBox(), "15/03/16", "Tarih hatalı: 15/03/16 (gün/ay/yıl olarak giriniz)"},
        {f.hourBox(), "3x", "Sayı hatalı: 3x (0 ile 99 arasında bir sayı giriniz)"},
        {f.hourBox(), "-3", "Sayı hatalı: -3 (0 ile 99 arasında bir sayı giriniz)"},
    };
    // Runs the cases against one save button. Each case puts the earlier text back at its end, so
    // the next one fails for its own box alone, and the boxes are valid again when the lambda
    // returns.
    auto refuses = [&](QPushButton* button) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " " + button->objectName().toStdString());
            const QString kept = c.box->text();
            c.box->setText(QString::fromUtf8(c.typed));
            const qsizetype asked = dialogs_.texts("message").size();
            // Moves the focus away first, so that finding it on the box afterwards proves that the
            // refusal put it there.
            f.noteBox()->setFocus();
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(dialogs_.lastText(), u8(c.message));
            EXPECT_EQ(dialogs_.texts("message").size(), asked);  // no question before the refusal
            EXPECT_EQ(c.box->text(), QString::fromUtf8(c.typed));
            EXPECT_TRUE(c.box->hasFocus());
            EXPECT_EQ(b.reccount(), 0);
            EXPECT_EQ(fileBytes(b), stored);
            c.box->setText(kept);
        }
    };
    refuses(f.saveButton());
    // The class save reads the same boxes.
    f.chooseClass(QStringLiteral("10-A"));
    QTest::mouseClick(f.findChild<QPushButton*>("sinifbuton"), Qt::LeftButton);
    ASSERT_TRUE(f.week().classMode());
    // The cell is selected again after the change to class mode, so the class save has a date and
    // an hour to read.
    clickCell(f.teacherGrid(), 2, 3);
    ASSERT_EQ(f.hourBox()->text(), u"3"_qs);
    refuses(f.findChild<QPushButton*>("sinifkaydet"));
    // With the boxes valid again the class save asks its question and writes two rows, for Ela Er
    // and Can Ak.
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(f.findChild<QPushButton*>("sinifkaydet"), Qt::LeftButton);
    ASSERT_EQ(b.reccount(), 2);
    // Python reads the file apart from the program's own table code, so the stored date and hour
    // are checked as another reader finds them.
    EXPECT_EQ(kt::runPython("t=dbf.Table(sys.argv[1]); t.open()\n"
                            "for r in t: print(r.derstar.strftime('%d/%m/%Y'), int(r.saat1))",
                            {b.path()}),
              QStringList({"15/03/2016 3", "15/03/2016 3"}));
}

// A session whose topic came from the picker keeps its six-character code when it is changed
// from the panel.
TEST_F(BookingFormTest, AChangeKeepsTheTopicCodeOfThePicker) {
    // The code is text with leading zeros: taken as a number, 000104 would come back as 104.
    const int rec = session("Ali Kaya", "Ela Er", 2, 3,
                            {{"derskod", kp::Value("03")}, {"konukod", kp::Value("000104")},
                             {"konu", kp::Value(u8("ÜSLÜ SAYILAR"))}});
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    clickCell(f.studentGrid(), 2, 3);
    EXPECT_EQ(f.topicCodeBox()->text(), u"000104"_qs);
    ASSERT_EQ(f.saveButton()->text(), u8("Değiştir"));
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);
    kp::Table& b = table("birebir");
    // The change rewrites the existing record and appends none.
    ASSERT_EQ(b.reccount(), 1);
    ASSERT_TRUE(b.go(rec));
    // repr prints the quotes as well, so a lost zero or a shortened code would show.
    EXPECT_EQ(kt::runPython("t=dbf.Table(sys.argv[1]); t.open()\nprint(repr(t[0].konukod))", {b.path()}),
              QStringList({"'000104'"}));
}

TEST_F(BookingFormTest, TopicSearchJumpsToTheOtherTeachersCell) {
    session("Oya Can", "Can Ak", 5, 4, {{"konu", kp::Value("Kuvvet")}});
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    clickCell(f.teacherGrid(), 1, 1);
    EXPECT_FALSE(f.topicSearchButton()->isVisibleTo(&f));
    f.topicNameBox()->setText("Kuvvet");
    // The first pass starts from Ali Kaya, the second from Oya Can's own cell. With a single match
    // the search has to land on the same cell again.
    for (int i = 0; i < 2; ++i) {
        f.findOtherTeachers();
        EXPECT_EQ(f.week().teacher(), u"Oya Can"_qs);
        EXPECT_EQ(f.teacherGrid()->selectedDay(), 5);
        EXPECT_EQ(f.teacherGrid()->selectedHour(), 4);
        EXPECT_EQ(f.week().student(), u"Ela Er"_qs);  // the student stays chosen
        // Entered again so that the next pass does not depend on what the jump left in the box.
        f.topicNameBox()->setText("Kuvvet");
    }
    f.topicNameBox()->setText("Yok");
    f.findOtherTeachers();
    EXPECT_EQ(dialogs_.lastText(), u8("Bu hafta bu konuyu anlatan öğretmen yok"));
}

TEST_F(BookingFormTest, TypeAheadOnTheTeacherListFollowsItsOrder) {
    BookingForm f;
    QTableView* list = f.teacherList();
    list->setFocus();
    QTest::keyClick(list, 'm');  // the list starts in branch order
    EXPECT_EQ(f.findChild<QLineEdit*>("ogretmenara")->text(), u"m"_qs);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(f.week().teacher(), u"Ali Kaya"_qs);
    QHeaderView* header = list->horizontalHeader();
    // A click on the header of the name column changes the order, and typing then searches the
    // names. The point lies 5 pixels inside the section, in the coordinates of the header's
    // viewport.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 5, 5));
    // Empties the typed letters first, so that the o starts a new search and is not added to the
    // earlier m.
    kc::ctx().ara.clear();
    QTest::keyClick(list, 'o');
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(f.week().teacher(), u"Oya Can"_qs);
    EXPECT_EQ(f.findChild<QLineEdit*>("ogtbaslik")->text(), u8("Oya Can - FİZİK"));
}

TEST_F(BookingFormTest, TheCellMenuClosesOpensAndDeletesByRightClick) {
    const int one = session("Ali Kaya", "Ece Su", 4, 2);
    session("Ali Kaya", "Can Ak", 5, 2);
    session("Ali Kaya", "Ece Su", 5, 2);
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    QMenu* menu = f.cellMenuWidget();
    auto action = [menu](const char* name) { return menu->findChild<QAction*>(QString::fromUtf8(name)); };
    auto offered = [&](const char* name) { return action(name)->isEnabled(); };
    // Selects the cell and brings the menu up for it. The menu is hidden at once so that the next
    // click reaches the grid; its actions keep their enabled state and can still be triggered.
    auto rightClick = [&](int d, int h) {
        QTest::mouseClick(f.teacherGrid(), Qt::RightButton, {}, f.teacherGrid()->cellRect(d, h).center());
        menu->hide();
    };
    rightClick(3, 4);  // free
    EXPECT_TRUE(offered("mkaydet"));
    EXPECT_TRUE(offered("mkapali"));
    EXPECT_FALSE(offered("macik") || offered("msil") || offered("mfis") || offered("msms"));
    action("mkapali")->trigger();
    kp::Table& b = table("birebir");
    // Three sessions were set up, so the row that closes the hour is record 4.
    ASSERT_EQ(b.reccount(), 4);
    b.go(4);
    EXPECT_EQ(b.s("ogrenci"), u"KAPALI"_qs);
    EXPECT_EQ(b.s("ogretmen"), u"Ali Kaya"_qs);
    EXPECT_EQ(f.week().teacherGrid().at(3, 4).state, CellState::ClosedWeek);
    QTest::mouseClick(f.saveButton(), Qt::LeftButton);  // without selecting the cell again
    EXPECT_EQ(dialogs_.lastText(), u8("Öğretmenin ders saati bu hafta için müsait değil"));
    EXPECT_EQ(b.reccount(), 4);

    rightClick(3, 4);  // closed this week
    EXPECT_TRUE(offered("macik"));
    EXPECT_FALSE(offered("mkapali") || offered("msil"));
    action("macik")->trigger();
    EXPECT_EQ(f.week().teacherGrid().at(3, 4).state, CellState::Free);
    // A deleted record is only marked: it keeps its number, and go(4) still reaches it.
    b.go(4);
    EXPECT_TRUE(b.deleted());

    rightClick(5, 2);  // two sessions: no "Sil"
    EXPECT_FALSE(offered("msil"));
    EXPECT_TRUE(offered("mfis") && offered("msms"));
    rightClick(4, 2);  // one session
    EXPECT_TRUE(offered("msil"));
    // Raised from the 2 of SetUp just before the delete; closing and opening the hour above worked
    // at level 2.
    kc::ctx().hyetki.fill(3);
    action("msil")->trigger();
    b.go(one);
    EXPECT_TRUE(b.deleted());
    EXPECT_EQ(f.week().teacherGrid().at(4, 2).state, CellState::Free);
}

TEST_F(BookingFormTest, ClassModeBooksTheListedStudentsAfterTheQuestion) {
    BookingForm f;
    enterRow(f.teacherList(), 0, u8("Ali Kaya"));
    f.chooseClass(QStringLiteral("10-A"));  // lists Ela Er and Can Ak (10-AB begins with it)
    QTest::mouseClick(f.findChild<QPushButton*>("sinifbuton"), Qt::LeftButton);
    ASSERT_TRUE(f.week().classMode());
    auto* classSave = f.findChild<QPushButton*>("sinifkaydet");
    ASSERT_TRUE(classSave->isVisibleTo(&f));
    // Class mode swaps the two save buttons, so a booking for one student cannot be started from
    // it.
    EXPECT_FALSE(f.saveButton()->isVisibleTo(&f));
    EXPECT_EQ(f.findChild<QLineEdit*>("ogrbaslik")->text(), u"10-A"_qs);
    QTest::mouseClick(classSave, Qt::LeftButton);  // no cell yet
    EXPECT_EQ(dialogs_.lastText(), u8("Tarih seçimi yapılmadı"));  // replaces the hour refusal
    clickCell(f.teacherGrid(), 2, 6);
    f.resize(1024, 768);
    kt::saveScreenshot(f.grab(), "booking_classmode");
    dialogs_.answers << kp::Answer::Cancel;
    QTest::mouseClick(classSave, Qt::LeftButton);
    // The question names the class and the number of students listed, 2 here because Ece Su is in
    // 9-B.
    EXPECT_EQ(dialogs_.texts("message").last(), classQuestion(QStringLiteral("10-A"), 2));
    EXPECT_EQ(table("birebir").reccount(), 0);
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(classSave, Qt::LeftButton);
    kp::Table& b = table("birebir");
    ASSERT_EQ(b.reccount(), 2);
    for (b.goTop(); !b.eof(); b.skip()) {
        // A session booked for a class has derstur 2, where one booked for a single student has 1.
        EXPECT_EQ(b.n("derstur"), 2);
        EXPECT_EQ(b.s("ogretmen"), u"Ali Kaya"_qs);
        // Can Ak is in 10-AB, yet his row holds 10-A: the class save writes the chosen class and
        // not that of each student.
        EXPECT_EQ(b.s("sinif"), u"10-A"_qs);
        EXPECT_EQ(b.d("derstar"), day(2));
    }
    EXPECT_FALSE(f.studentGrid()->isVisibleTo(&f));
    EXPECT_EQ(f.week().teacherGrid().at(2, 6).count, 2);
}

TEST_F(BookingFormTest, SlipSmsPrintsAndTheWeekCopyFromTheGrid) {
    // The layouts have to be installed before the first print below.
    ASSERT_TRUE(kc::installLayouts().ok());
    kp::report::setTestMode(true, path("pdf"));
    session("Ali Kaya", "Can Ak", 5, 2, {{"saat2", kp::Value("09:50")}});
    session("Ali Kaya", "Ece Su", 5, 2, {{"saat2", kp::Value("09:50")}});
    // The composer stands in: what it is handed.
    QString kind;
    int handed = 0;
    // Takes the place of the message form and notes what is ready when it opens. The lambda refers
    // to local variables, so it has to be unregistered before the test ends.
    kc::registerForm("sms4", [&](QWidget*) {
        kind = kc::ctx().mesajkim;
        handed = kp::ws()["sill"].count();
    });
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    QMenu* menu = f.cellMenuWidget();
    auto action = [menu](const char* name) { return menu->findChild<QAction*>(QString::fromUtf8(name)); };
    QTest::mouseClick(f.teacherGrid(), Qt::RightButton, {}, f.teacherGrid()->cellRect(5, 2).center());
    menu->hide();
    kp::Table& b = table("birebir");
    // Puts the session table on a known record, so the check after the slip can tell that printing
    // left the table where it stood.
    b.go(1);
    action("mfis")->trigger();
    ASSERT_FALSE(kp::report::testOutputs().empty());
    EXPECT_EQ(kp::report::testOutputs().back().layout, "bbfis");
    // One row for each of the two sessions in the cell.
    EXPECT_EQ(kp::ws()["silbbfis"].count(), 2);
    EXPECT_EQ(b.recno(), 1);
    action("msms")->trigger();
    EXPECT_EQ(kind, "ogretmen");
    EXPECT_EQ(handed, 2);
    kc::unregisterForm("sms4");

    QTest::mouseClick(f.findChild<QPushButton*>("ogthaftalik"), Qt::LeftButton);
    EXPECT_EQ(kp::report::testOutputs().back().layout, "bbtablo_1");
    QTest::mouseClick(f.findChild<QPushButton*>("ograylik"), Qt::LeftButton);
    EXPECT_EQ(kp::report::testOutputs().back().layout, "tabloaylik");
    EXPECT_EQ(kc::ctx().secogr, u8("Ela Er"));

    // The copy button pops the four weeks up; the second copies after the question.
    QTest::mouseClick(f.findChild<QPushButton*>("ogtaktar"), Qt::LeftButton);
    QMenu* copy = f.copyMenuWidget();
    ASSERT_TRUE(copy->isVisible());
    QStringList captions;
    for (QAction* a : copy->actions()) captions << a->text();
    // The captions are worked out from the Monday of the week shown, not from the date of the
    // clock.
    EXPECT_EQ(captions, copyWeekCaptions(QDate(2016, 3, 14)));
    kt::saveScreenshot(copy->grab(), "booking_copymenu");
    copy->hide();
    const int before = b.reccount();
    dialogs_.answers << kp::Answer::Cancel;
    copy->findChild<QAction*>("sonra2")->trigger();
    // After Cancel the number of records is unchanged, although the question had already counted
    // the two sessions to copy.
    EXPECT_EQ(b.reccount(), before);
    EXPECT_TRUE(dialogs_.texts("message").last().contains(u8("Kopyalanacak kayıt sayısı: 2")));
    dialogs_.answers << kp::Answer::Ok;
    copy->findChild<QAction*>("sonra2")->trigger();
    EXPECT_EQ(b.reccount(), before + 2);
    b.go(b.reccount());
    // The second entry copies two weeks ahead: the sessions of Friday 18/03/2016 come out on
    // 01/04/2016, with the weekday kept.
    EXPECT_EQ(b.d("derstar"), QDate(2016, 3, 18).addDays(14));
}

TEST_F(BookingFormTest, TheDayTableChoosesTheTeacherItReturns) {
    session("Oya Can", "Can Ak", 2, 3);
    // Stays at -1 as long as the day table has not opened, which a count of 0 could not tell apart
    // from an empty table.
    int rows = -1;
    kc::registerForm("birebirsec", [&](QWidget*) {
        rows = kp::ws()["silay"].count();
        kp::vars().set("ts_o", kp::Value("Oya"));
    });
    BookingForm f;
    choose(f, "Ali Kaya", "Ela Er");
    QPushButton* day = f.findChild<QPushButton*>("gunluktablo");
    QTest::mouseClick(day, Qt::LeftButton);  // no date in the panel: nothing
    EXPECT_EQ(rows, -1);
    clickCell(f.teacherGrid(), 2, 3);
    EXPECT_EQ(day->text(), QStringLiteral("15/03/2016 tarihli tablo"));
    QTest::mouseClick(day, Qt::LeftButton);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(f.week().teacher(), u8("Oya Can"));
    // The registered lambda refers to the local variable rows, so it must not outlive this test.
    kc::unregisterForm("birebirsec");
}

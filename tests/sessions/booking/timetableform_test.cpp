// The weekly timetable editor form, offscreen: the lists, the mouse in both modes, the cell menu,
// the hour column, the print, backup, restore and reset, and a picture at 1024x768.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "core/layouts.h"
#include "core/rights.h"
#include "platform/report/report.h"
#include "sessions/booking/timetableform.h"

using namespace kc::booking;
using kp::Value;

namespace {

// Drives the timetable form through its own widgets and checks the outcome in the rows of
// birebir_s, in the editor's cells and in the scripted dialogs. SetUp fills the rights, lesson
// hours, teachers and classes before a test builds its form, because the form takes them from the
// shared context and the year's tables. Mouse events go to the centre of a numbered cell, and
// dialog answers are queued before the click that asks for them.
QString u8(const char* s) { return QString::fromUtf8(s); }
using G = TimetableEditor;

class TimetableFormTest : public kt::BookingTest {
protected:
    void SetUp() override {
        BookingTest::SetUp();
        kc::Context& c = kc::ctx();
        c.hyetki.fill(3);
        c._maxsaat = 8;
        // Hour h of day d starts at 8 + h o'clock and d * 5 minutes, so Monday's first hour is
        // 09:05 and Wednesday's is 09:15. The minutes tell a test which day's times the labels
        // show.
        for (int d = 1; d <= 7; ++d)
            for (int h = 1; h <= 8; ++h) c._derssaat(h, d) = QStringLiteral("%1:%2").arg(8 + h, 2, 10, QChar(u'0')).arg(d * 5, 2, 10, QChar(u'0'));
        ASSERT_TRUE(kc::dosyaac("ogretmen", kc::YearFolder).ok());
        // Appended against the alphabet, so a list that merely followed the table would not start
        // with AYŞE KARA. Filling both brans and tutac gives the teacher two subjects to choose
        // from.
        for (const char* t : {"OYA CAN", "AYŞE KARA"})
            ASSERT_TRUE(table("ogretmen").append({{"adisoyadi", Value(u8(t))}, {"brans", Value(u8("MATEMATİK"))},
                                                  {"tutac", Value(u8("GEOMETRİ"))}}).ok());
        ASSERT_TRUE(kc::dosyaac("sinif", kc::YearFolder).ok());
        // The nameless class has to be left out, so the form offers two of these three rows,
        // sorted.
        for (const char* c2 : {"11-B", "10-A", ""}) ASSERT_TRUE(table("sinif").append({{"sinifadi", Value(c2)}}).ok());
    }
    // Compares the whole text and gives -1 when the entry is missing.
    static int indexOf(QComboBox* box, const QString& text) {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i) == text) return i;
        return -1;
    }
    static void click(TimetableForm& f, G::Grid g, int n, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(f.grid(g), b, {}, f.grid(g)->cellRect(n).center());
    }
    kp::Table& tt() { return table("birebir_s"); }
};

TEST_F(TimetableFormTest, ClicksAndTheCellMenuKeepTheTimetable) {
    TimetableForm f;
    ASSERT_TRUE(f.opened());
    EXPECT_TRUE(QDir(path("dersyedek")).exists());
    EXPECT_FALSE(f.grid(G::TeacherGrid)->isVisible());
    // Teachers by name, classes with a name by name.
    // The table's blank first row is no teacher: it is not offered.
    EXPECT_EQ(f.teacherList()->itemText(0), u8("AYŞE KARA"));
    for (int i = 0; i < f.teacherList()->count(); ++i) EXPECT_FALSE(f.teacherList()->itemText(i).isEmpty()) << i;
    EXPECT_EQ(f.classList()->count(), 2);
    EXPECT_EQ(f.classList()->itemText(0), "10-A");
    EXPECT_EQ(f.hourLabel(1)->text(), "09:05");  // Monday's start times
    EXPECT_FALSE(f.hourLabel(9)->isVisibleTo(&f));
    EXPECT_EQ(f.grid(G::TeacherGrid)->visibleHours(), 8);

    f.chooseTeacher(indexOf(f.teacherList(), u8("AYŞE KARA")));
    // isVisibleTo asks whether the grid would appear if the form were shown, so the check does not
    // depend on the form being on screen.
    EXPECT_TRUE(f.grid(G::TeacherGrid)->isVisibleTo(&f));
    EXPECT_EQ(f.subjectList()->count(), 2);
    f.chooseClass(indexOf(f.classList(), "10-A"));

    // Open/close mode: a click closes the empty cell, a second opens it.
    click(f, G::TeacherGrid, 43);  // Wednesday, hour 3
    // The table started empty, so the closure had no free row to take and appended one.
    ASSERT_EQ(tt().reccount(), 1);
    tt().go(1);
    EXPECT_EQ(kp::trim(tt().c("sinif")), "X");
    EXPECT_EQ(f.editor().cell(G::TeacherGrid, 43).text, "X");
    // The labels follow the day of the clicked cell: 43 lies in Wednesday's block, 41 to 60, so
    // the minutes become 3 * 5 = 15.
    EXPECT_EQ(f.hourLabel(1)->text(), "09:15");  // the Wednesday's times
    click(f, G::TeacherGrid, 43);
    tt().go(1);
    EXPECT_TRUE(kp::trim(tt().c("rezerv1")).isEmpty());

    // Right-click mode: the menu stores a lesson with the chosen subject.
    QTest::mouseClick(f.findChild<QRadioButton*>("mod2"), Qt::LeftButton);
    EXPECT_EQ(f.editor().mode(), G::RightClick);
    click(f, G::TeacherGrid, 2);  // selects only
    EXPECT_EQ(tt().reccount(), 1);
    click(f, G::ClassGrid, 2, Qt::RightButton);
    QMenu* m = f.menu();
    ASSERT_TRUE(m->isVisible());
    // These action pointers are used again after later right clicks, so the form must keep the
    // same three actions and only change their text and state. The first stores, the second
    // deletes, the third closes or opens the cell.
    const QList<QAction*> items = m->actions();
    EXPECT_EQ(items[0]->text(), u8("AYŞE KARA"));
    EXPECT_TRUE(items[0]->isEnabled());
    EXPECT_FALSE(items[1]->isEnabled());
    EXPECT_EQ(items[2]->text(), "KAPALI");
    kt::saveScreenshot(m->grab(), "timetable_menu");
    m->hide();
    // Triggering the action needs no menu geometry; the cell picked by the right click stays
    // current after the menu is hidden.
    items[0]->trigger();
    // The lesson lands in row 1, which the second click above had blanked, instead of in a new
    // row.
    tt().go(1);
    EXPECT_EQ(kp::trim(tt().c("ogretmen")) + "|" + kp::trim(tt().c("sinif")) + "|" + kp::trim(tt().c("rezerv1")) + "|" +
                  kp::trim(tt().c("ders")),
              u8("AYŞE KARA|10-A|Command2|MATEMATİK"));
    EXPECT_EQ(f.editor().cell(G::TeacherGrid, 2).colour, TimetableColour::Cyan);
    click(f, G::TeacherGrid, 5, Qt::RightButton);
    m->hide();
    items[2]->trigger();  // "KAPALI" on the teacher grid
    click(f, G::ClassGrid, 8, Qt::RightButton);
    m->hide();
    items[2]->trigger();  // a class closure
    // Row 1 holds the lesson, so no free row was left and the two closures, cells 5 and 8, each
    // appended one.
    EXPECT_EQ(tt().reccount(), 3);
    kt::saveScreenshot(f.grab(), "timetable_form");

    // The teacher grid's print.
    ASSERT_TRUE(kc::installLayouts().ok());
    // Test mode must be on before the button is clicked, so that the print is captured in
    // testOutputs.
    kp::report::setTestMode(true, path("pdf"));
    QTest::mouseClick(f.findChild<QPushButton*>("ogtyazdir"), Qt::LeftButton);
    ASSERT_FALSE(kp::report::testOutputs().empty());
    const kp::report::Output& o = kp::report::testOutputs().back();
    EXPECT_EQ(o.layout, "bbtabloh");
    EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join(u'\n').toStdString();
    QStringList texts;
    for (const auto& t : o.texts) texts << t.text;
    EXPECT_TRUE(texts.contains(u8("AYŞE KARA"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(u8("10-A MATEMATİK")));
    // Set this variable to a folder to keep the PDF. QFile::copy does not overwrite, so an earlier
    // bbtabloh.pdf there stays as it was.
    const QString keep = qEnvironmentVariable("BOOKING_PDF_OUT");
    if (!keep.isEmpty()) QFile::copy(o.pdfPath, keep + "/bbtabloh.pdf");
}

TEST_F(TimetableFormTest, BackupRestoreAndResetFromTheButtons) {
    for (int n : {3, 4})
        ASSERT_TRUE(tt().append({{"ogretmen", Value("OYA CAN")}, {"sinif", Value("X")},
                                 {"rezerv1", Value(timetableCellName(n))}}).ok());
    setNow(QDate(2016, 3, 5), QTime(9, 30));
    TimetableForm f;
    ASSERT_TRUE(f.opened());
    f.chooseTeacher(indexOf(f.teacherList(), "OYA CAN"));
    EXPECT_EQ(f.editor().cell(G::TeacherGrid, 4).text, "X");
    // An empty path stands for a cancelled file dialog.
    dialogs_.files << QString();  // cancelled: nothing written
    QTest::mouseClick(f.findChild<QPushButton*>("yedekle"), Qt::LeftButton);
    EXPECT_TRUE(QDir(path("dersyedek")).entryList(QDir::Files).isEmpty());
    // Given without an extension; the form adds .drs.
    dialogs_.files << path("dersyedek/hafta");
    QTest::mouseClick(f.findChild<QPushButton*>("yedekle"), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(path("dersyedek/hafta.drs")));

    dialogs_.answers << kp::Answer::Cancel;
    QTest::mouseClick(f.findChild<QPushButton*>("sifirla"), Qt::LeftButton);
    EXPECT_EQ(dialogs_.calls.last().kind, "message");
    EXPECT_EQ(tt().count(), 2);
    dialogs_.answers << kp::Answer::Ok;
    QTest::mouseClick(f.findChild<QPushButton*>("sifirla"), Qt::LeftButton);
    EXPECT_EQ(tt().count(), 0);
    // The teacher is not chosen again here, so the form itself has to refresh the editor after the
    // reset.
    EXPECT_TRUE(f.editor().cell(G::TeacherGrid, 4).text.isEmpty());

    dialogs_.files << path("dersyedek/hafta.drs");
    QTest::mouseClick(f.findChild<QPushButton*>("yedekcagir"), Qt::LeftButton);
    EXPECT_EQ(tt().count(), 2);
    EXPECT_EQ(f.editor().cell(G::TeacherGrid, 4).text, "X");
}

TEST_F(TimetableFormTest, OpensOnlyWithTheDefinitionsRightAtLevelThree) {
    // Lowers the level 3 that SetUp granted, and must do so before the form is built, since
    // opened() is already decided on the next line.
    kc::ctx().hyetki.fill(2);
    TimetableForm f;
    EXPECT_FALSE(f.opened());
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

}  // namespace

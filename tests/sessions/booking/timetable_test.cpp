// The weekly timetable editor's rules: painting the teacher and class grids, the open/close
// clicks, the cell menu, storing and deleting lessons, free-row reuse, and the backup, restore
// and reset of the whole timetable.
#include <QDir>
#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "core/procs.h"
#include "sessions/booking/timetable.h"

using namespace kc::booking;
using kp::Value;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class TimetableTest : public kt::BookingTest {
protected:
    kp::Table& tt() { return table("birebir_s"); }
    // Row `rec` as "teacher|class|cell|subject".
    QString row(int rec) {
        EXPECT_TRUE(tt().go(rec));
        return kp::trim(tt().c("ogretmen")) + "|" + kp::trim(tt().c("sinif")) + "|" + kp::trim(tt().c("rezerv1")) + "|" +
               kp::trim(tt().c("ders"));
    }
    void lesson(const char* teacher, const char* cls, int n, const char* subject) {
        ASSERT_TRUE(tt().append({{"ogretmen", Value(u8(teacher))}, {"sinif", Value(u8(cls))},
                                 {"rezerv1", Value(n ? timetableCellName(n) : QString())}, {"ders", Value(u8(subject))}})
                        .ok());
    }
};

TEST(TimetableNamesTest, CellsWeekdaysAndSubjects) {
    EXPECT_EQ(timetableCellName(23), "Command23");
    EXPECT_EQ(timetableCell(timetableCellName(140)), 140);
    EXPECT_EQ(weekdayOfCell(20), 1);
    EXPECT_EQ(weekdayOfCell(41), 3);  // a Wednesday cell
    EXPECT_EQ(weekdayOfCell(140), 7);
    EXPECT_EQ(teacherSubjects(" FİZİK ", "", "KİMYA"), (QStringList{u8("FİZİK"), u8("KİMYA")}));
    EXPECT_EQ(teacherSubjects("", " ", ""), QStringList{QString()});
}

TEST_F(TimetableTest, OpenCloseClicksWriteTheFirstFreeRowAndBlankItAgain) {
    // Ten rows, the fourth free.
    for (int i = 1; i <= 10; ++i) lesson(i == 4 ? "" : "OYA CAN", i == 4 ? "" : "9-B", i == 4 ? 0 : 100 + i, "FİZİK");
    TimetableEditor e(tt());
    e.chooseTeacher("AYŞE KARA ");
    ASSERT_TRUE(e.shown(TimetableEditor::TeacherGrid));
    ASSERT_TRUE(e.click(TimetableEditor::TeacherGrid, 23).ok());
    EXPECT_EQ(row(4), u8("AYŞE KARA|X|Command23|"));
    EXPECT_EQ(e.cell(TimetableEditor::TeacherGrid, 23).colour, TimetableColour::Red);
    EXPECT_EQ(e.cell(TimetableEditor::TeacherGrid, 23).text, "X");
    EXPECT_EQ(tt().reccount(), 10);
    // The next closure finds no free row and appends one.
    ASSERT_TRUE(e.click(TimetableEditor::TeacherGrid, 24).ok());
    EXPECT_EQ(tt().reccount(), 11);
    EXPECT_EQ(row(11), u8("AYŞE KARA|X|Command24|"));
    // A second click opens the cell again: the row is blanked, never deleted.
    ASSERT_TRUE(e.click(TimetableEditor::TeacherGrid, 23).ok());
    EXPECT_EQ(row(4), "|||");
    EXPECT_FALSE(tt().deleted());
    EXPECT_EQ(e.cell(TimetableEditor::TeacherGrid, 23).colour, TimetableColour::White);
    EXPECT_TRUE(e.cell(TimetableEditor::TeacherGrid, 23).text.isEmpty());
    // A cell with a lesson is left alone; the current cell still moves.
    lesson("AYŞE KARA", "10-A", 45, "MATEMATİK");
    e.chooseTeacher("AYŞE KARA");
    ASSERT_TRUE(e.click(TimetableEditor::TeacherGrid, 45).ok());
    EXPECT_EQ(e.current(), 45);
    EXPECT_EQ(tt().reccount(), 12);
    EXPECT_EQ(e.cell(TimetableEditor::TeacherGrid, 45).text, "10-A");
}

TEST_F(TimetableTest, AFreeRowTakenByAnotherPcMeanwhileIsNotWrittenOver) {
    lesson("", "", 0, "");
    auto other = kp::Table::open(tt().path());
    ASSERT_TRUE(other.ok());
    TimetableEditor e(tt());
    e.chooseTeacher("AYŞE KARA");
    // The editor's view still shows row 1 free; the other PC fills it first.
    ASSERT_TRUE(other.value()->go(1));
    ASSERT_TRUE(other.value()->replace({{"ogretmen", Value("OYA CAN")}, {"sinif", Value("X")},
                                        {"rezerv1", Value("Command7")}}).ok());
    ASSERT_TRUE(other.value()->flush().ok());
    ASSERT_TRUE(e.click(TimetableEditor::TeacherGrid, 23).ok());
    EXPECT_EQ(row(1), "OYA CAN|X|Command7|");
    EXPECT_EQ(row(2), u8("AYŞE KARA|X|Command23|"));
}

TEST_F(TimetableTest, GridsColoursAndTheCellMenu) {
    lesson("AYŞE KARA", "10-A", 2, "MATEMATİK");
    lesson("AYŞE KARA", "11-B", 3, "GEOMETRİ");
    lesson("AYŞE KARA", "X", 4, "");
    lesson("OYA CAN", "10-A", 5, "FİZİK");
    lesson("X", "10-A", 6, "");
    TimetableEditor e(tt());
    e.chooseTeacher("AYŞE KARA");
    e.chooseClass("10-A");
    using G = TimetableEditor;
    EXPECT_EQ(e.cell(G::TeacherGrid, 2).colour, TimetableColour::Cyan);
    EXPECT_EQ(e.cell(G::ClassGrid, 2).colour, TimetableColour::Cyan);
    EXPECT_EQ(e.cell(G::TeacherGrid, 3).colour, TimetableColour::Grey);
    EXPECT_EQ(e.cell(G::TeacherGrid, 4).colour, TimetableColour::Red);
    EXPECT_EQ(e.cell(G::ClassGrid, 5).colour, TimetableColour::Grey);
    EXPECT_EQ(e.cell(G::ClassGrid, 5).text, "OYA CAN");
    EXPECT_EQ(e.cell(G::ClassGrid, 5).hover, u8("OYA CAN FİZİK"));
    EXPECT_EQ(e.cell(G::ClassGrid, 6).colour, TimetableColour::Red);
    EXPECT_EQ(e.cell(G::TeacherGrid, 3).hover, u8("11-B GEOMETRİ"));
    // Another class chosen: the teacher's cyan cell turns grey.
    e.chooseClass("11-B");
    EXPECT_EQ(e.cell(G::TeacherGrid, 2).colour, TimetableColour::Grey);
    EXPECT_EQ(e.cell(G::TeacherGrid, 3).colour, TimetableColour::Cyan);
    e.chooseClass("10-A");

    // No menu in open/close mode.
    EXPECT_FALSE(e.rightClick(G::TeacherGrid, 2).popup);
    e.setMode(G::RightClick);
    MenuState m = e.rightClick(G::ClassGrid, 5);  // a class cell with a lesson
    EXPECT_TRUE(m.popup);
    EXPECT_FALSE(m.secmenu);
    EXPECT_TRUE(m.silmenu);
    EXPECT_EQ(m.ackapa, "");
    EXPECT_EQ(m.kaydedilen, u8("AYŞE KARA"));
    m = e.rightClick(G::TeacherGrid, 4);  // the teacher closed
    EXPECT_FALSE(m.secmenu);
    EXPECT_EQ(m.ackapa, u8("AÇIK"));
    m = e.rightClick(G::TeacherGrid, 3);  // teaches another class there: may teach this one too
    EXPECT_TRUE(m.secmenu);
    EXPECT_EQ(m.kaydedilen, "10-A");
    m = e.rightClick(G::TeacherGrid, 30);  // empty
    EXPECT_TRUE(m.secmenu);
    EXPECT_FALSE(m.silmenu);
    EXPECT_EQ(m.ackapa, "KAPALI");
    // The third item on a lesson cell does nothing.
    e.rightClick(G::ClassGrid, 5);
    const int rows = tt().reccount();
    EXPECT_TRUE(e.toggle(m.ackapa = QString()).ok());
    EXPECT_EQ(tt().reccount(), rows);
    EXPECT_EQ(e.cell(G::ClassGrid, 5).text, "OYA CAN");
}

TEST_F(TimetableTest, StoringAndDeletingStandingLessons) {
    using G = TimetableEditor;
    lesson("AYŞE KARA", "11-B", 3, "GEOMETRİ");
    TimetableEditor e(tt());
    e.setMode(G::RightClick);
    e.rightClick(G::ClassGrid, 3);  // not shown yet: nothing selected
    e.chooseTeacher("AYŞE KARA");
    e.rightClick(G::TeacherGrid, 3);
    EXPECT_EQ(e.store().message(), u8("Sınıf seçimi yapılmadı"));
    TimetableEditor none(tt());
    EXPECT_EQ(none.store().message(), u8("Sınıf seçimi yapılmadı"));  // both missing
    e.chooseClass("10-A");
    e.setSubject("");  // a teacher without subjects: a blank subject
    e.rightClick(G::TeacherGrid, 3);
    ASSERT_TRUE(e.store().ok());
    EXPECT_EQ(row(2), u8("AYŞE KARA|10-A|Command3|"));
    EXPECT_EQ(e.cell(G::TeacherGrid, 3).text, "11-B   10-A");
    EXPECT_EQ(e.cell(G::TeacherGrid, 3).colour, TimetableColour::Cyan);
    EXPECT_EQ(e.cell(G::ClassGrid, 3).text, u8("AYŞE KARA"));
    EXPECT_EQ(e.cell(G::ClassGrid, 3).colour, TimetableColour::Cyan);

    // Deleting on the class grid frees only the class's row.
    e.rightClick(G::ClassGrid, 3);
    ASSERT_TRUE(e.remove().ok());
    EXPECT_EQ(row(2), "|||");
    EXPECT_EQ(row(1), u8("AYŞE KARA|11-B|Command3|GEOMETRİ"));
    EXPECT_EQ(e.cell(G::TeacherGrid, 3).text, "11-B");
    EXPECT_TRUE(e.cell(G::ClassGrid, 3).text.isEmpty());

    // Storing again takes the freed row; deleting on the teacher grid frees every row there
    // (the subject stays in the rows).
    e.setSubject(u8("MATEMATİK"));
    ASSERT_TRUE(e.store().ok());
    EXPECT_EQ(row(2), u8("AYŞE KARA|10-A|Command3|MATEMATİK"));
    ASSERT_TRUE(e.click(G::TeacherGrid, 3).ok());  // right-click mode: selects only
    e.rightClick(G::TeacherGrid, 3);
    ASSERT_TRUE(e.remove().ok());
    EXPECT_EQ(row(1), u8("|||GEOMETRİ"));
    EXPECT_EQ(row(2), u8("|||MATEMATİK"));
    EXPECT_TRUE(e.cell(G::TeacherGrid, 3).text.isEmpty());
    EXPECT_TRUE(e.cell(G::ClassGrid, 3).text.isEmpty());
    EXPECT_EQ(tt().reccount(), 2);
    // Closing a class cell from the menu.
    e.rightClick(G::ClassGrid, 9);
    ASSERT_TRUE(e.toggle("KAPALI").ok());
    EXPECT_EQ(row(1), "X|10-A|Command9|");
    EXPECT_EQ(e.hovers(G::ClassGrid).at(8), "X");
}

TEST_F(TimetableTest, BackupRestoreAndReset) {
    setNow(QDate(2016, 3, 5), QTime(9, 30));
    EXPECT_EQ(defaultBackupName(), "dersyedek/5_3_2016_0930.drs");
    lesson("AYŞE KARA", "10-A", 2, "MATEMATİK");
    lesson("", "", 0, "");  // a free row goes into the backup too
    lesson("OYA CAN", "X", 7, "");
    ASSERT_TRUE(QDir().mkpath(path("dersyedek")));
    const QString file = path(defaultBackupName());
    ASSERT_TRUE(backupTimetable(tt(), file).ok());
    ASSERT_TRUE(backupTimetable(tt(), file).ok());  // an existing file is replaced
    const QStringList rows = kt::runPython(
        "import shutil\nshutil.copy(sys.argv[1], sys.argv[2])\nt=dbf.Table(sys.argv[2]);t.open()\n"
        "for r in t: print(r.ogretmen.strip()+'|'+r.rezerv1.strip())",
        {file, path("yedek.dbf")});
    EXPECT_EQ(rows, (QStringList{u8("AYŞE KARA|Command2"), "|", "OYA CAN|Command7"}));

    // Changes after the backup, then the restore replaces the whole timetable without asking.
    lesson("EMRE UZ", "9-B", 8, "");
    ASSERT_TRUE(tt().go(1));
    ASSERT_TRUE(tt().replace("ders", Value("FİZİK")).ok());
    ASSERT_TRUE(restoreTimetable(tt(), file).ok());
    EXPECT_EQ(tt().count(), 3);
    QStringList now;
    for (tt().goTop(); !tt().eof(); tt().skip()) now << kp::trim(tt().c("ogretmen")) + "|" + kp::trim(tt().c("ders"));
    EXPECT_EQ(now, (QStringList{u8("AYŞE KARA|MATEMATİK"), "|", "OYA CAN|"}));

    // A file that is not a timetable backup is refused and the timetable stays.
    QFile junk(path("dersyedek/bozuk.drs"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("bu bir tablo değil");
    junk.close();
    EXPECT_FALSE(restoreTimetable(tt(), junk.fileName()).ok());
    auto other = kp::Table::create(path("dersyedek/baska.drs"), {{"adi", 'C', 10}});
    ASSERT_TRUE(other.ok());
    other.value()->close();
    EXPECT_FALSE(restoreTimetable(tt(), path("dersyedek/baska.drs")).ok());
    EXPECT_EQ(tt().count(), 3);

    // The reset marks every row deleted; the editor shows nothing afterwards.
    TimetableEditor e(tt());
    e.chooseTeacher("AYŞE KARA");
    EXPECT_FALSE(e.cell(TimetableEditor::TeacherGrid, 2).text.isEmpty());
    ASSERT_TRUE(resetTimetable(tt()).ok());
    EXPECT_EQ(tt().count(), 0);
    e.refresh();
    EXPECT_TRUE(e.cell(TimetableEditor::TeacherGrid, 2).text.isEmpty());
    EXPECT_TRUE(resetQuestion().startsWith(u8("Bütün öğretmen ve sınıfların programı sıfırlanacak\n")));
}

}  // namespace

// The cell operations of the booking grid: the cell menu's items, closing and opening a slot,
// deleting a session and the class booking.
#include <gtest/gtest.h>

#include "booking_fixture.h"
#include "core/activitylog.h"
#include "sessions/booking/operations.h"

using namespace kc::booking;
using kt::BookingTest;

namespace {

// Decodes a UTF-8 literal so Turkish letters survive the comparison. A call such as u8("...") is
// an ordinary function call, because the u8 prefix counts as one only when it directly touches the
// quote.
QString u8(const char* s) { return QString::fromUtf8(s); }

// One row of the menu table: the cell state and number of entries given to cellMenuFor, then the
// four flags it must answer.
struct MenuCase {
    CellState state;
    int count;
    // In the rows below kapanamaz is false for Free alone, acilamaz for ClosedWeek alone and
    // silinemez for a Booked or Pair cell with exactly one entry. fisyok follows the count: true
    // at 0, false from 1 up, even in a Penalty cell.
    bool kapanamaz, acilamaz, silinemez, fisyok;
};

}  // namespace

// Runs cellMenuFor on bare cells with just state and count set, so the flags must follow from
// those two values; no table or week is involved.
TEST(CellMenuTest, ItemsFollowTheCellStateAndCount) {
    const MenuCase cases[] = {
        {CellState::Free, 0, false, true, true, true},
        {CellState::Booked, 1, true, true, false, false},
        {CellState::Pair, 1, true, true, false, false},
        {CellState::Booked, 2, true, true, true, false},
        {CellState::Pair, 3, true, true, true, false},
        {CellState::ClosedWeek, 0, true, false, true, true},
        {CellState::ClosedForGood, 0, true, true, true, true},
        {CellState::ClassLesson, 0, true, true, true, true},
        {CellState::Penalty, 0, true, true, true, true},
        {CellState::Penalty, 1, true, true, true, false},
    };
    for (const MenuCase& c : cases) {
        Cell cell;
        cell.state = c.state;
        cell.count = c.count;
        const CellMenu m = cellMenuFor(cell);
        // Packs state and count into one number to name the failing row. The last digit is the
        // count, which stays unambiguous while the counts in the table are below 10.
        SCOPED_TRACE(int(c.state) * 10 + c.count);
        EXPECT_EQ(m.kapanamaz, c.kapanamaz);
        EXPECT_EQ(m.acilamaz, c.acilamaz);
        EXPECT_EQ(m.silinemez, c.silinemez);
        EXPECT_EQ(m.fisyok, c.fisyok);
    }
}

// Follows one closed slot through its life: closeSlot writes the row and updates the week in
// memory, checkSave repeats the refusal, a fresh paint finds the slot again and openSlot removes
// it.
TEST_F(BookingTest, ClosingATeacherSlotRefusesTheSaveThatFollows) {
    BookingWeek w = week("AHMET YILMAZ", "ALİ VELİ");
    // Day 2 and hour 5 address the cell. The grid argument decides whose slot is closed: with
    // TeacherGrid the teacher's name is stored and the student's place takes "KAPALI".
    const SlotResult r = closeSlot(table("birebir"), w, BookingWeek::TeacherGrid, 2, 5);
    ASSERT_TRUE(r.status.ok()) << r.status.message().toStdString();
    EXPECT_EQ(r.hata, u8("Öğretmenin ders saati bu hafta için müsait değil"));
    // Read from the same w without painting it again, so closeSlot has to change the grid as well
    // as the table.
    EXPECT_EQ(w.teacherGrid().at(2, 5).state, CellState::ClosedWeek);
    kp::Table& b = table("birebir");
    // r.record is the record number of the row that holds the closed slot; the field checks below
    // read whatever row the table stands on.
    ASSERT_TRUE(b.go(r.record));
    EXPECT_EQ(kp::trim(b.c("ogretmen")), "AHMET YILMAZ");
    EXPECT_EQ(kp::trim(b.c("ogrenci")), "KAPALI");
    EXPECT_EQ(b.d("derstar"), day(2));
    EXPECT_EQ(b.n("saat1"), 5);

    // "Kaydet" without selecting the cell again keeps the refusal in force.
    SaveRequest q;
    // The text from closeSlot is carried into the request by hand. checkSave has to return it
    // unchanged although the day, hour and date of the request are filled in.
    q.hata = r.hata;
    q.day = 2;
    q.hour = 5;
    q.date = day(2);
    q.panelHour = 5;
    Limits l;
    // 13/03/2016 is the Sunday before the week of 14/03, so the requested Tuesday, 15/03, lies in
    // the future and the date gives no other reason to refuse.
    l.today = QDate(2016, 3, 13);
    EXPECT_EQ(checkSave(w, q, l).refusal, r.hata);

    // Painted again from the table, the closed slot stays; "Açık" deletes it.
    BookingWeek again = week("AHMET YILMAZ", "ALİ VELİ");
    EXPECT_EQ(again.teacherGrid().at(2, 5).state, CellState::ClosedWeek);
    // openSlot gets the freshly painted week, whose cell took its record number from the table and
    // not from the earlier SlotResult.
    ASSERT_TRUE(openSlot(b, again, BookingWeek::TeacherGrid, 2, 5).ok());
    EXPECT_EQ(again.teacherGrid().at(2, 5).state, CellState::Free);
    // The cell must forget its record together with its state; a leftover number would point later
    // operations at a deleted row.
    EXPECT_EQ(again.teacherGrid().at(2, 5).record, 0);
    // A third paint proves that the row is gone from the table, not just from the week in memory.
    EXPECT_EQ(week("AHMET YILMAZ", "ALİ VELİ").teacherGrid().at(2, 5).state, CellState::Free);
}

// The mirror case for StudentGrid: the student keeps the name and "KAPALI" goes into the teacher
// field. Deleting an ordinary session is checked afterwards on another cell, so the two parts
// don't disturb each other.
TEST_F(BookingTest, ClosingAStudentSlotAndDeletingASession) {
    BookingWeek w = week("AHMET YILMAZ", "ALİ VELİ");
    const SlotResult r = closeSlot(table("birebir"), w, BookingWeek::StudentGrid, 3, 2);
    ASSERT_TRUE(r.status.ok());
    EXPECT_EQ(r.hata, u8("Öğrencinin ders saati bu hafta için müsait değil"));
    kp::Table& b = table("birebir");
    ASSERT_TRUE(b.go(r.record));
    EXPECT_EQ(kp::trim(b.c("ogretmen")), "KAPALI");
    EXPECT_EQ(kp::trim(b.c("ogrenci")), u8("ALİ VELİ"));
    EXPECT_EQ(week("AHMET YILMAZ", "ALİ VELİ").studentGrid().at(3, 2).state, CellState::ClosedWeek);

    const int rec = session("AHMET YILMAZ", u8("ALİ VELİ"), 4, 6);
    // pairRecord answers the record of the session that the chosen teacher and student share in
    // that cell, here the row just added.
    EXPECT_EQ(week("AHMET YILMAZ", "ALİ VELİ").pairRecord(4, 6), rec);
    ASSERT_TRUE(deleteSession(b, rec).ok());
    EXPECT_EQ(week("AHMET YILMAZ", "ALİ VELİ").teacherGrid().at(4, 6).state, CellState::Free);
    // Record 0 is what a free cell carries. Deleting it answers ok, so a caller needn't test for
    // an empty cell first.
    EXPECT_TRUE(deleteSession(b, 0).ok());
}

// classRefusal keeps the last reason that applies, not the first. The order is the two texts
// handed in, then hour, date, class and teacher, so changing the order of the checks changes which
// message the user sees.
TEST(ClassSaveTest, RefusalsReplaceEachOtherInOrder) {
    const QDate d(2016, 3, 15);
    // "." stands for no refusal, both in the first two members handed in and in the answer. This
    // request passes every check and so yields ".".
    ClassRequest ok{QStringLiteral("."), QStringLiteral("."), 5, d, "10-A", "AHMET"};
    EXPECT_EQ(classRefusal(ok), ".");
    // Several rows break more than one rule to pin the order. With "X1", "X2" and hour 0 the hour
    // message wins over both texts; with hour, date, class and teacher all missing, the teacher
    // message wins because it comes last.
    struct {
        ClassRequest r;
        const char* refusal;
    } cases[] = {
        {{"X1", ".", 5, d, "10-A", "AHMET"}, "X1"},
        {{"X1", "X2", 5, d, "10-A", "AHMET"}, "X2"},
        {{"X1", "X2", 0, d, "10-A", "AHMET"}, "Saat seçimi yapılmadı"},
        {{".", ".", 21, d, "10-A", "AHMET"}, "Saat seçimi yapılmadı"},  // no hour of the week grid
        {{".", ".", 0, QDate(), "10-A", "AHMET"}, "Tarih seçimi yapılmadı"},
        {{".", ".", 5, d, "", "AHMET"}, "SINIF seçimi yapılmadı"},
        {{".", ".", 0, QDate(), "", ""}, "Öğretmen Seçimi Yapılmadı"},
    };
    for (const auto& c : cases) EXPECT_EQ(classRefusal(c.r), u8(c.refusal));
    // The class name arrives with a trailing blank, as a padded field would give it, and must be
    // trimmed in the question. The two blanks after 25 are part of the expected text.
    EXPECT_EQ(classQuestion(QStringLiteral("10-A "), 25),
              u8("10-A sınıfındaki 25  adet öğrenciye ders ataması yapılacak,devam edilsin mi?"));
}

// Books 25 students into one hour where three already have a row. Student 03 is skipped, the rows
// of 04 and 05 are reused and the other 22 get new ones, which makes 24 written.
TEST_F(BookingTest, ClassBookingWritesEveryStudentAndSkipsThoseWithAnotherTeacher) {
    std::vector<int> list;
    // The number is padded to two digits, 01 to 25, so the last two characters of a name give i
    // back later. Fee 150 + i and number 100 + i differ per student, which shows up values copied
    // from the wrong one.
    for (int i = 1; i <= 25; ++i)
        list.push_back(student(QStringLiteral("ÖĞRENCİ %1").arg(i, 2, 10, QChar(u'0')),
                               {{"bbucret2", kp::Value(150 + i)}, {"no", kp::Value(QString::number(100 + i))}}));
    // One has a session with another teacher there, one a closed slot, one a session with the
    // same teacher already.
    const int other = session("MEHMET KAYA", u8("ÖĞRENCİ 03"), 2, 4, {{"ders", kp::Value("FİZİK")}});
    // A student's closed slot does not count as another teacher: its row is taken over for the
    // class booking and "KAPALI" gives way to the teacher's name.
    const int closed = session("KAPALI", u8("ÖĞRENCİ 04"), 2, 4, {{"derstur", kp::Value(0)}});
    const int same = session("AHMET YILMAZ", u8("ÖĞRENCİ 05"), 2, 4);
    kp::Table& b = table("birebir");
    // Counted after the three prepared rows were added, so the later difference is made up of the
    // class booking's new rows alone.
    const int before = b.reccount();

    SessionFields f;
    f.date = day(2);
    f.hour = 4;
    f.start = "11:00";
    f.subjectName = u8("MATEMATİK");
    // The blanks around the note are deliberate; the rows are expected to hold "not" without them.
    f.note = "  not ";
    // The teacher is passed with a trailing blank. It must still match the row of student 05 and
    // be stored as the plain name, or that student would be skipped as having another teacher.
    const ClassResult r = bookClass(b, table("ogrenci"), list, "AHMET YILMAZ ", "10-A", f);
    ASSERT_TRUE(r.status.ok()) << r.status.message().toStdString();
    EXPECT_EQ(r.written, 24);
    EXPECT_EQ(r.skipped, QStringList{u8("ÖĞRENCİ 03")});
    // 24 written less the reused rows of students 04 and 05 leaves 22 added.
    EXPECT_EQ(b.reccount(), before + 22);  // two rows reused

    ASSERT_TRUE(b.go(other));
    EXPECT_EQ(kp::trim(b.c("ogretmen")), "MEHMET KAYA");
    EXPECT_EQ(kp::trim(b.c("ders")), u8("FİZİK"));
    // Both reused rows keep their record numbers while teacher and derstur are overwritten;
    // derstur 2 marks them as class bookings like the new ones.
    for (int rec : {closed, same}) {
        ASSERT_TRUE(b.go(rec));
        EXPECT_EQ(kp::trim(b.c("ogretmen")), "AHMET YILMAZ");
        EXPECT_EQ(b.n("derstur"), 2);
    }
    int rows = 0;
    for (b.goTop(); !b.eof(); b.skip()) {
        // Filters on the kind that bookClass writes. The skipped student's row has another kind,
        // so the final count of 24 also shows that it was left alone.
        if (b.n("derstur") != 2) continue;
        ++rows;
        // Recovers i from the name: "ÖĞRENCİ 07" gives 7, so ucret1 must be 157 and ogno "107".
        // The order of the rows therefore doesn't matter.
        const int i = kp::trim(b.c("ogrenci")).right(2).toInt();
        EXPECT_EQ(b.dec("ucret1"), kp::Decimal::fromInt(150 + i));
        EXPECT_EQ(kp::trim(b.c("ogno")), QString::number(100 + i));
        EXPECT_EQ(kp::trim(b.c("sinif")), "10-A");
        EXPECT_EQ(b.d("derstar"), day(2));
        EXPECT_EQ(b.n("saat1"), 4);
        EXPECT_TRUE(b.l("sonuc"));
        EXPECT_EQ(b.c("aciklama").trimmed(), "not");
    }
    EXPECT_EQ(rows, 24);
    kp::Table& o = table("ogrenci");
    // Goes through all 25 students, the skipped one included: bbvar has to read 1 for that student
    // too.
    for (int rec : list) {
        ASSERT_TRUE(o.go(rec));
        EXPECT_EQ(o.n("bbvar"), 1);
    }
    EXPECT_TRUE(r.logStatus.ok()) << r.logStatus.message().toStdString();
    // Painted for the teacher without a student, the cell counts the 24 rows that now share the
    // hour.
    EXPECT_EQ(week("AHMET YILMAZ", "").teacherGrid().at(2, 4).count, 24);
    EXPECT_TRUE(skippedMessage(r.skipped).contains(u8("ÖĞRENCİ 03")));
    // An empty list gives an empty text, which tells the caller that there is nothing to show.
    EXPECT_TRUE(skippedMessage({}).isEmpty());
}

// Of the six rows two belong in the teacher's message. The others drop out one reason at a time:
// closed slot, another hour, another teacher, and derstur 9.
TEST_F(BookingTest, SlotSmsHandsThePersonsSessionsOfTheSlot) {
    session("AHMET YILMAZ", u8("ALİ VELİ"), 1, 2, {{"ders", kp::Value("FİZİK")}, {"saat2", kp::Value("09:50")}});
    session("AHMET YILMAZ", "CAN SU", 1, 2, {{"saat2", kp::Value("09:50")}});
    session("AHMET YILMAZ", "KAPALI", 1, 2, {{"derstur", kp::Value(0)}});
    session("AHMET YILMAZ", "DENIZ AK", 1, 3);
    session("MEHMET KAYA", u8("ALİ VELİ"), 1, 2);
    session("AHMET YILMAZ", "CAN SU", 1, 2, {{"derstur", kp::Value(9)}});
    kp::Table& b = table("birebir");
    // Parks the table on record 3 to check that prepareSlotSms puts the record pointer back after
    // its search.
    ASSERT_TRUE(b.go(3));
    SlotSms s = prepareSlotSms(b, day(1), 2, BookingWeek::TeacherGrid, "AHMET YILMAZ");
    ASSERT_TRUE(s.status.ok());
    EXPECT_EQ(b.recno(), 3);
    EXPECT_EQ(s.kind, "ogretmen");
    EXPECT_EQ(s.rows, 2);
    // The rows to send are handed over in the work area "sill", so they have to be read before the
    // next prepareSlotSms call.
    kp::Table& sill = kp::ws()["sill"];
    QStringList students;
    for (sill.goTop(); !sill.eof(); sill.skip()) {
        EXPECT_EQ(kp::trim(sill.c("adisoyadi")), "ogretmen");  // one message for the teacher
        EXPECT_EQ(sill.d("derstar"), day(1));
        EXPECT_EQ(sill.c("saat2"), "09:50");
        students << kp::trim(sill.c("ogrenci"));
    }
    EXPECT_EQ(students, (QStringList{u8("ALİ VELİ"), "CAN SU"}));
    // The same slot from the student's side: ALİ VELİ has a row with AHMET YILMAZ and one with
    // MEHMET KAYA, and both count.
    s = prepareSlotSms(b, day(1), 2, BookingWeek::StudentGrid, u8("ALİ VELİ"));
    EXPECT_EQ(s.kind, "ogrenci");
    EXPECT_EQ(s.rows, 2);  // with both teachers
}

// The captions start with the week after the given Monday and cover four weeks: 14/03 gives 21/03
// first. Index 0 is thus one week ahead and index 1 two weeks ahead.
TEST(WeekCopyCaptionTest, CaptionsRunAcrossMonthAndYearEnds) {
    EXPECT_EQ(copyWeekCaptions(QDate(2016, 3, 14)),
              (QStringList{"21/03/2016 - 27/03/2016", "28/03/2016 - 03/04/2016", "04/04/2016 - 10/04/2016",
                           "11/04/2016 - 17/04/2016"}));
    // A Monday that is the last day of a month, and the weeks of the year end.
    EXPECT_EQ(copyWeekCaptions(QDate(2015, 11, 30)),
              (QStringList{"07/12/2015 - 13/12/2015", "14/12/2015 - 20/12/2015", "21/12/2015 - 27/12/2015",
                           "28/12/2015 - 03/01/2016"}));
    EXPECT_EQ(copyWeekCaptions(QDate(2015, 12, 28)).first(), "04/01/2016 - 10/01/2016");
}

// Copies a week two weeks ahead and checks the plan, the question, the result, the log and the
// rows themselves. Rows of kind 9 are neither copied nor deleted, and another teacher's rows stay
// untouched.
TEST_F(BookingTest, CopyingTheTeachersWeekReplacesTheTargetWeekButKeepsPayments) {
    kp::Table& b = table("birebir");
    // Appends a session on any date, since the copy needs rows outside the week shown. ASSERT_TRUE
    // inside a lambda leaves just the lambda, so a failed append is reported but the test runs on.
    auto on = [&](const QDate& d, int h, const char* teacher, const char* student, int kind, bool held = true) {
        ASSERT_TRUE(b.append({{"derstar", kp::Value(d)}, {"ogretmen", kp::Value(u8(teacher))},
                              {"ogrenci", kp::Value(u8(student))}, {"saat1", kp::Value(h)},
                              {"derstur", kp::Value(kind)}, {"sonuc", kp::Value(held)},
                              {"ders", kp::Value("FİZİK")}, {"ucret1", kp::Value(120)}})
                        .ok());
    };
    // The Monday of the target week: 14/03/2016 plus 14 days is 28/03/2016.
    const QDate plus2 = monday().addDays(14);
    // The one source row with sonuc false. Its copy must come out true while the row itself stays
    // false.
    on(day(1), 2, "AHMET YILMAZ", "ALİ VELİ", 1, false);
    on(day(3), 4, "AHMET YILMAZ", "KAPALI", 0);
    on(day(5), 1, "AHMET YILMAZ", "CAN SU", 2);
    on(day(2), 2, "MEHMET KAYA", "ALİ VELİ", 1);      // another teacher
    on(day(1), 5, "AHMET YILMAZ", "ALİ VELİ", 9);      // a payment row of the week shown
    on(plus2.addDays(1), 3, "AHMET YILMAZ", "DENİZ AK", 1);  // the target week: deleted
    on(plus2.addDays(2), 3, "AHMET YILMAZ", "KAPALI", 0);    // deleted
    on(plus2.addDays(2), 1, "AHMET YILMAZ", "DENİZ AK", 9);  // a payment: kept
    on(plus2.addDays(6), 6, "MEHMET KAYA", "DENİZ AK", 1);  // another teacher's: kept
    const int before = b.reccount();

    // Counts without writing. To delete are the target week's rows of kind 1 and 0 for this
    // teacher; to copy are the three of kinds 1, 0 and 2 in the week shown.
    const WeekCopyPlan plan = planWeekCopy(b, monday(), 2, BookingWeek::TeacherGrid, "AHMET YILMAZ");
    EXPECT_EQ(plan.toDelete, 2);
    EXPECT_EQ(plan.toCopy, 3);
    // Index 1 of the captions belongs to the week distance 2; a mismatch would ask the user about
    // another week than the one replaced.
    const QString q = copyWeekQuestion(BookingWeek::TeacherGrid, copyWeekCaptions(monday()).at(1), plan);
    EXPECT_TRUE(q.startsWith(u8("Öğretmenin bu haftaki programını 28/03/2016 - 03/04/2016 haftasına aynen "
                                "kopyalamak istiyor musunuz ?\n\n(Öğretmenin sonraki hafta programı silindikten "
                                "sonra işlem yapılacak)")))
        << q.toStdString();
    EXPECT_TRUE(q.contains(u8("Silinecek kayıt sayısı: 2")));
    EXPECT_TRUE(q.contains(u8("Kopyalanacak kayıt sayısı: 3")));

    const WeekCopyResult r = copyWeek(b, monday(), 2, BookingWeek::TeacherGrid, "AHMET YILMAZ ");
    ASSERT_TRUE(r.status.ok()) << r.status.message().toStdString();
    EXPECT_EQ(r.deleted, 2);
    EXPECT_EQ(r.copied, 3);
    // The two deletions don't lower reccount, because deleted rows are only marked and keep their
    // record numbers. 9 rows plus 3 copies make 12.
    EXPECT_EQ(b.reccount(), before + 3);
    EXPECT_TRUE(r.logStatus.ok());
    kp::Table& log = kp::ws()[kc::currentLogName()];
    // The log is appended to, so the entry of this copy is its last record.
    log.go(log.reccount());
    EXPECT_EQ(kp::trim(log.c("islem")), u8("HAFTA AKTARMA"));
    EXPECT_EQ(kp::trim(log.c("kayit")), u8("AHMET YILMAZ"));

    // The target week now holds the copies (date + 14, held) and the rows that were kept.
    QStringList target;
    for (b.goTop(); !b.eof(); b.skip()) {
        const QDate d = b.d("derstar");
        // Keeps the seven days from Monday to Sunday of the target week, both ends included.
        if (d < plus2 || d > plus2.addDays(6)) continue;
        target << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(kp::weekdayMon1(d))
                      .arg(int(b.n("saat1")))
                      .arg(kp::trim(b.c("ogrenci")))
                      .arg(int(b.n("derstur")))
                      .arg(b.l("sonuc") ? "T" : "F");
        // After the copy one row fits this condition, ALİ VELİ's on the Monday. Fee and subject
        // must travel with it, not just the key fields.
        if (int(b.n("derstur")) == 1 && kp::trim(b.c("ogretmen")) == u"AHMET YILMAZ") {
            EXPECT_EQ(b.dec("ucret1"), kp::Decimal::fromInt(120));
            EXPECT_EQ(kp::trim(b.c("ders")), u8("FİZİK"));
        }
    }
    // Copies stand at the end of the table after the kept rows; sorting the texts makes the
    // comparison independent of that order.
    target.sort();
    EXPECT_EQ(target, (QStringList{u8("1 2 ALİ VELİ 1 T"), "3 1 " + u8("DENİZ AK") + " 9 T", "3 4 KAPALI 0 T",
                                   "5 1 CAN SU 2 T", "7 6 " + u8("DENİZ AK") + " 1 T"}));
    // The week shown is as it was.
    ASSERT_TRUE(b.go(1));
    // Record 1 is the first row appended above. Its false sonuc and old date show that copyWeek
    // adds new rows and does not move the old ones.
    EXPECT_FALSE(b.l("sonuc"));
    EXPECT_EQ(b.d("derstar"), day(1));
}

// The day table has one row per teacher and one column per hour. When an hour has several entries
// the teacher gets further rows, so three students of MEHMET KAYA at hour 4 give three rows.
TEST_F(BookingTest, DayTableStacksParallelEntriesOfATeacher) {
    for (const char* s : {"ALİ VELİ", "CAN SU", "DENİZ AK"})
        session("MEHMET KAYA", u8(s), 2, 4, {{"sinif", kp::Value("10-A")}});
    session("AHMET YILMAZ", "KAPALI", 2, 6, {{"derstur", kp::Value(0)}});  // the teacher's closed slot
    session("KAPALI", u8("ALİ VELİ"), 2, 7, {{"derstur", kp::Value(0)}});  // a student's: left out
    session("MEHMET KAYA", "EMRE UZ", 3, 4);                                 // another day
    session("MEHMET KAYA", "FATMA GÜL", 2, 5, {{"derstur", kp::Value(9)}});  // a payment
    // The timetable numbers its slots through the week with 20 hours a day: (day - 1) * 20 + hour.
    // Tuesday hour 2 is 22, Tuesday hour 20 is 40, and 4 falls on Monday, so that lesson must not
    // appear.
    timetable("AHMET YILMAZ", "11-B", 20 + 2);  // Tuesday hour 2
    timetable("AHMET YILMAZ", "X", 20 + 3);
    timetable("X", "9-B", 40);                   // Tuesday hour 20: a class closure
    timetable("MEHMET KAYA", "12-C", 4);         // Monday
    ASSERT_TRUE(prepareDayTable(table("birebir"), table("birebir_s"), day(2)).ok());
    kp::Table& silay = kp::ws()["silay"];
    QStringList rows;
    for (silay.goTop(); !silay.eof(); silay.skip()) {
        QStringList cells;
        // Collects the filled columns as "hour=text" and passes over empty ones, so one string
        // describes a whole row.
        for (int h = 1; h <= 20; ++h)
            if (!kp::trim(silay.c(QStringLiteral("as%1").arg(h))).isEmpty())
                cells << QStringLiteral("%1=%2").arg(h).arg(kp::trim(silay.c(QStringLiteral("as%1").arg(h))));
        rows << kp::trim(silay.c("ADSOYAD")) + ": " + cells.join(", ");
        EXPECT_TRUE(kp::trim(silay.c("ADSOYAD2")).isEmpty());
    }
    // A class named "X" shows as a bare X, while a real class gets "(Sınıf Dersi)" added. The
    // closure stored under teacher "X" forms a row of its own at the end.
    EXPECT_EQ(rows, (QStringList{u8("AHMET YILMAZ: 2=11-B (Sınıf Dersi), 3=X, 6=KAPALI"),
                                 u8("MEHMET KAYA: 4=ALİ VELİ 10-A"), "MEHMET KAYA: 4=CAN SU 10-A",
                                 u8("MEHMET KAYA: 4=DENİZ AK 10-A"), u8("X: 20=9-B (Sınıf Dersi)")}));
    // The teacher chosen there is found in the teacher list by the start of the name; "X" is not.
    kp::TablePtr list = kp::Table::cursor({{"adisoyadi", 'C', 25}});
    for (const char* t : {"AHMET YILMAZ", "MEHMET KAYA"}) ASSERT_TRUE(list->append({{"adisoyadi", kp::Value(t)}}).ok());
    // The answer is the record number in the list, here 2; 0 means that nobody was found, as for
    // "X" and ".".
    EXPECT_EQ(dayTableTeacher(*list, "MEHMET"), 2);
    EXPECT_EQ(dayTableTeacher(*list, "X"), 0);
    EXPECT_EQ(dayTableTeacher(*list, "."), 0);
}

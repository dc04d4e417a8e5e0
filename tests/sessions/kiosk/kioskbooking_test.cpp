// The kiosk's booking rules: the window of settings row 22, the same-grade rule and the kiosk's
// checks run by the shared write under its lock.
#include <gtest/gtest.h>

#include "../booking/booking_fixture.h"
#include "platform/text.h"
#include "sessions/kiosk/kioskbooking.h"

using namespace kc::booking;
using namespace kc::kiosk;
using kt::BookingTest;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Day before month, as in the messages; the year is fixed at 2016, where 13 March is a Sunday.
QDate d(int day, int month) { return QDate(2016, month, day); }

// Wide enough that no limit stops a booking by accident: 20 students an hour and dates up to
// 20/06/2016. bbmax1 and bbmax2 keep the defaults of Limits.
Limits noLimits() {
    Limits l;
    l.ogretmenmax = 20;
    l.today = QDate(2016, 3, 13);
    l.lastDate = l.today.addDays(99);
    return l;
}

// Several values are too long on purpose, so that the written row shows the cutting: "10:00:00" is
// stored as "10:00", "03x" as "03", "0301234" as "030123" and the 40 letters as 30.
SessionFields fields(const QDate& date, int hour) {
    return kioskFields(date, hour, QStringLiteral("10:00:00"), QStringLiteral("03x"), u8("MATEMATİK"),
                       QStringLiteral("0301234"), QString(40, u'K'), QStringLiteral("10-A"), QStringLiteral("101"),
                       10, kp::Decimal::fromInt(150));
}

}  // namespace

// Codes -1 to -3 name weeks, and a small positive code counts days from today, so 5 on 16/03 ends
// on 21/03. The codes 0, 150 and -7 fit neither kind and fall back to 99 days, here 23/06/2016.
// Only -3 lets today itself be booked.
TEST(KioskBookingWindow, FirstAndLastDatesByCode) {
    struct Case {
        int code;
        QDate today, first, last;
    } const cases[] = {
        {-1, d(16, 3), d(17, 3), d(27, 3)},   // Wednesday: this week and next
        {-2, d(16, 3), d(17, 3), d(20, 3)},   // this week only: Thursday to Sunday
        {-3, d(16, 3), d(16, 3), d(27, 3)},   // next week only, today allowed
        {-3, d(13, 3), d(13, 3), d(20, 3)},   // on a Sunday the next week begins tomorrow
        {-2, d(13, 3), d(14, 3), d(20, 3)},   // a Sunday already belongs to the coming week
        {5, d(16, 3), d(17, 3), d(21, 3)},    // days ahead
        {0, d(16, 3), d(17, 3), d(16, 3).addDays(99)},
        {150, d(16, 3), d(17, 3), d(16, 3).addDays(99)},
        {-7, d(16, 3), d(17, 3), d(16, 3).addDays(99)},
    };
    for (const Case& c : cases) {
        const BookingWindow w = bookingWindow(c.code, c.today);
        EXPECT_EQ(w.first, c.first) << c.code << " " << kp::dmy(c.today).toStdString();
        EXPECT_EQ(w.last, c.last) << c.code << " " << kp::dmy(c.today).toStdString();
    }
    // For -3 the reference day lies in the following week, normally 7 days on. From a Sunday it is
    // 6 days: 13/03 gives Saturday 19/03, inside the week of 14/03, while 7 days would give Sunday
    // 20/03, which already counts to the week of 21/03.
    EXPECT_EQ(referenceDay(-3, d(16, 3)), d(23, 3));
    EXPECT_EQ(referenceDay(-3, d(13, 3)), d(19, 3));
    EXPECT_EQ(referenceDay(-1, d(13, 3)), d(13, 3));

    const BookingWindow thisWeek = bookingWindow(-2, d(16, 3));
    // Both ends of the window are inclusive, and an empty text means the date is accepted: 20/03
    // passes and 21/03 is refused.
    EXPECT_EQ(windowRefusal(d(21, 3), thisWeek), u8("Etüt alabileceğiniz en son tarih : 20/03/2016"));
    EXPECT_EQ(windowRefusal(d(20, 3), thisWeek), QString());
    const BookingWindow days = bookingWindow(5, d(16, 3));
    EXPECT_EQ(windowRefusal(d(16, 3), days), u8("Etüt alabileceğiniz en ilk tarih : 17/03/2016"));
    EXPECT_EQ(windowRefusal(d(17, 3), days), QString());
}

// The second argument is the setting, compared with a part of the institution's name and not the
// whole of it. A setting of blanks counts as not set, so the same-grade rule stays in force.
TEST(KioskSameGrade, ExemptionIsASettingOffByDefault) {
    EXPECT_FALSE(sameGradeExempt(u8("VUNE DERSHANESİ"), QString()));
    EXPECT_FALSE(sameGradeExempt(u8("VUNE DERSHANESİ"), QStringLiteral("   ")));
    EXPECT_TRUE(sameGradeExempt(u8("VUNE DERSHANESİ"), QStringLiteral("VUNE")));
    EXPECT_FALSE(sameGradeExempt(u8("ATA KURS"), QStringLiteral("VUNE")));
}

// Of these five rows only those of the same teacher, day and hour count, and among them only
// levels other than 0 and other than the asking student's own.
TEST_F(BookingTest, SameGradeRuleReadsTheTeachersHourFromTheTable) {
    session("Ali Kaya", "KAPALI", 2, 3);                                        // level 0: ignored
    session("Ali Kaya", "Can Ak", 2, 3, {{"seviye", kp::Value(10)}});           // same level
    const int nine = session("Ali Kaya", "Ece Su", 2, 3, {{"seviye", kp::Value(9)}});
    session("Oya Can", "Ela Er", 2, 3, {{"seviye", kp::Value(11)}});            // another teacher
    session("Ali Kaya", "Ela Er", 2, 4, {{"seviye", kp::Value(11)}});           // another hour
    kp::Table& b = table("birebir");
    // The blank after the teacher's name does not hinder the match. The level is padded to two
    // places, hence two blanks before 9 and one before 10.
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya ", day(2), 3, 10), u8("BU SAATTE  9.SINIF ÖĞRENCİSİ VAR"));
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya", day(2), 3, 9), u8("BU SAATTE 10.SINIF ÖĞRENCİSİ VAR"));
    // Leaving out the row nine leaves levels 0 and 10 in the hour, and neither objects to a
    // student of level 10. Without this a change would be refused because of the row it replaces.
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya", day(2), 3, 10, nine), QString());  // the row being changed
    // Level 0 switches the rule off, although levels 9 and 10 are both in this hour.
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya", day(2), 3, 0), QString());         // teacher logins
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya", day(2), 4, 11), QString());
}

TEST_F(BookingTest, KioskChecksRunUnderTheSharedWrite) {
    kp::Table& b = table("birebir");
    const BookingWindow win = bookingWindow(-1, QDate(2016, 3, 13));
    // Loaded before the other kiosk's row is added, so this week still shows hour 3 as free. A
    // refusal can therefore come only from reading the table during the write.
    BookingWeek w = week("Ali Kaya", "Ela Er");
    // Meanwhile another kiosk books a 9th-grade student into Tuesday hour 3.
    session("Ali Kaya", "Ece Su", 2, 3, {{"seviye", kp::Value(9)}});
    const int before = b.reccount();

    // The refused case comes first because before is the row count ahead of any successful write.
    struct Case {
        int level;
        bool sameGrade;
        bool ok;
        const char* refusal;
    } const cases[] = {
        {10, true, false, "BU SAATTE  9.SINIF ÖĞRENCİSİ VAR"},
        {0, true, true, ""},    // a teacher books: no same-grade rule
        {10, false, true, ""},  // an exempt institution
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that each starts from the same outdated week whatever the
        // write does to the one it gets.
        BookingWeek shown = w;
        const KioskChecks k{win, c.level, c.sameGrade};
        // moreChecks hands the kiosk's window and grade rule to writeSession, which runs them
        // together with its own checks.
        const BookResult r = writeSession(b, shown, 2, 3, fields(day(2), 3), noLimits(), moreChecks(b, shown, k, 2, 3));
        EXPECT_EQ(r.ok(), c.ok) << c.level;
        if (!c.ok) {
            // Only the end is compared, which leaves room for text put in front of the kiosk's
            // message.
            EXPECT_TRUE(r.refusal.endsWith(u8(c.refusal))) << r.refusal.toStdString();
            EXPECT_EQ(b.reccount(), before);
        } else {
            ASSERT_TRUE(b.go(r.record));
            // derstur and sonuc are not among the values given to kioskFields in this test; a
            // kiosk booking gets them by itself.
            EXPECT_EQ(b.n("derstur"), 0);
            EXPECT_TRUE(b.l("sonuc"));
            EXPECT_EQ(b.s("saat2"), u"10:00"_qs);
            EXPECT_EQ(b.s("konukod"), u"030123"_qs);
            EXPECT_EQ(b.s("konu"), QString(30, u'K'));
            EXPECT_EQ(b.s("derskod"), u"03"_qs);
            EXPECT_EQ(b.n("ucret1"), 150);  // the student's fee, as the office stores it
            EXPECT_EQ(b.s("mekan"), QString());
            // Frees the hour again; otherwise the next case would meet the pair's own session
            // there instead of a new booking.
            EXPECT_TRUE(b.deleteRecord().ok());
        }
    }

    // Outside the window: the next week's Monday of a this-week-only kiosk on Sunday 13/03 is
    // fine (Sunday belongs to it), a date two weeks on is not.
    BookingWeek later = w;
    later.setWeek(QDate(2016, 3, 28));
    later.paint(loadWeek(b, later.monday()), 1, 1);
    // The window is 14/03 to 20/03, so Monday 28/03 lies past its end.
    const KioskChecks k{bookingWindow(-2, QDate(2016, 3, 13)), 10, true};
    const BookResult r =
        writeSession(b, later, 1, 2, fields(QDate(2016, 3, 28), 2), noLimits(), moreChecks(b, later, k, 1, 2));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.refusal.endsWith(u8("Etüt alabileceğiniz en son tarih : 20/03/2016"))) << r.refusal.toStdString();
}

TEST_F(BookingTest, KioskCellRefusalsInTheirOrder) {
    // Tuesday (day 2) holds the cases, one hour each.
    timetable("Ali Kaya", "X", cellNumber(2, 1));     // teacher closed every week ...
    timetable("Veli Ok", "10-A", cellNumber(2, 1));   // ... and the class has a lesson: teacher wins
    timetable("Veli Ok", "10-A", cellNumber(2, 2));   // the class's lesson only
    timetable("Ali Kaya", "9-B", cellNumber(2, 3));   // the teacher's class lesson only
    session("Ali Kaya", "KAPALI", 2, 4);               // the teacher closed this week
    session("KAPALI", "Ela Er", 2, 5);                 // the student closed this week
    session("Oya Can", "Ela Er", 2, 6);                // the student with another teacher
    session("Ali Kaya", "Ela Er", 2, 7);               // the pair: a change
    // The same situation as hour 6 on Tuesday, but here the penalty's message must win over the
    // one about the other teacher.
    session("Oya Can", "Ela Er", 3, 1);                // Wednesday: penalty day with a session
    // The penalty begins and ends on 16/03, so it blocks the whole of day 3, free hours included,
    // and leaves day 4 open.
    const BookingWeek w = week("Ali Kaya", "Ela Er", {QDate(2016, 3, 16), QDate(2016, 3, 16)});
    // A line without objection holds "." and not an empty text. hata1 carries the student's
    // penalty or session elsewhere, hata2 the timetable and the closed hours. change is true only
    // where this pair already meets, and both lines are then clear.
    struct Case {
        int day, hour;
        const char* hata1;
        const char* hata2;
        bool change;
    } const cases[] = {
        {2, 1, ".", "Öğretmenin ders saati birebir için müsait değil", false},
        {2, 2, ".", "Bu saatte sınıf dersiniz var, birebir için seçemezsiniz.", false},
        {2, 3, ".", "Öğretmenin ders saati birebir için müsait değil", false},
        {2, 4, ".", "Öğretmenin ders saati bu hafta için müsait değil", false},
        {2, 5, ".", "Öğrencinin ders saati bu hafta için müsait değil", false},
        {2, 6, "Öğrencinin zaten dersi var, kayıt yapılamaz", ".", false},
        {2, 7, ".", ".", true},
        {3, 1, "Öğrencinin cezası nedeniyle işlem yapılamaz", ".", false},
        {3, 2, "Öğrencinin cezası nedeniyle işlem yapılamaz", ".", false},
        {4, 1, ".", ".", false},
    };
    for (const Case& c : cases) {
        const CellCheck cc = cellCheck(w, c.day, c.hour);
        EXPECT_EQ(cc.hata1, u8(c.hata1)) << c.day << "/" << c.hour;
        EXPECT_EQ(cc.hata2, u8(c.hata2)) << c.day << "/" << c.hour;
        EXPECT_EQ(cc.change, c.change) << c.day << "/" << c.hour;
    }
}

TEST_F(BookingTest, KioskSaveChecksInTheirOrder) {
    kp::Table& b = table("birebir");
    // Five sessions of Ela this week, two of them with Ali Kaya; Can (level 9) with Ali on Friday 2.
    for (int h = 1; h <= 3; ++h) session("Oya Can", "Ela Er", 4, h, {{"ders", kp::Value(u8("FİZİK"))}});
    // With this row and the next, Ela has five sessions in the week: three in FİZİK with Oya Can
    // and two in MATEMATİK with Ali Kaya. The limits in the cases are chosen around these counts.
    const int own = session("Ali Kaya", "Ela Er", 5, 1, {{"ders", kp::Value(u8("MATEMATİK"))}});
    session("Ali Kaya", "Ela Er", 5, 3, {{"ders", kp::Value(u8("MATEMATİK"))}});
    session("Ali Kaya", "Can Ak", 5, 2, {{"seviye", kp::Value(9)}});
    const BookingWeek w = week("Ali Kaya", "Ela Er");
    const KioskChecks student{bookingWindow(-1, QDate(2016, 3, 13)), 10, true};
    // sameGrade stays true here; level 0 alone turns the rule off for a teacher's login.
    const KioskChecks teacher{student.window, 0, true};
    // Fills a request from the week as shown, with the two lines of cellCheck. It passes no change
    // flag, so saveRefusal has to recognise the pair's own session itself.
    auto request = [&](int day, int hour, const char* subject = "MATEMATİK") {
        KioskRequest r;
        const CellCheck cc = cellCheck(w, day, hour);
        r.hata1 = cc.hata1;
        r.hata2 = cc.hata2;
        r.day = day;
        r.hour = hour;
        r.date = w.dateOf(day);
        r.subjectName = u8(subject);
        return r;
    };
    // max1 limits the student's week, max2 the sessions with one teacher and also those in one
    // subject, teacherMax the students a teacher has in one hour. A 0 for max1 means no limit.
    auto limits = [](int max1, int max2, int teacherMax) {
        Limits l = noLimits();
        l.bbmax1 = max1;
        l.bbmax2 = max2;
        l.ogretmenmax = teacherMax;
        return l;
    };
    KioskRequest none;  // after a change of week: nothing chosen
    KioskRequest noTopic = none;
    // This request has no cell either, yet the topic message is the one expected: the topic check
    // still runs after the missing date and its text replaces the earlier one.
    noTopic.topicRequired = true;
    KioskRequest change = request(5, 1);
    KioskRequest other = request(4, 1);  // Ela already has Oya Can there
    // The limit cases in numbers: a weekly limit of 5 is reached by five sessions. With 9 and 2,
    // KİMYA is new but two sessions with Ali use up the teacher limit. With 9 and 3, Ali's two
    // pass and the three in FİZİK do not. With 0 and 2 nothing is refused, so max2 counts only
    // when max1 is set. "teacher full" uses the teacher's login, so the grade rule cannot be what
    // refuses. Window code 1 on 13/03 ends on 14/03, and day 2 is 15/03.
    struct Case {
        const char* what;
        KioskRequest r;
        Limits l;
        KioskChecks k;
        const char* refusal;
    } const cases[] = {
        {"no cell", none, limits(0, 0, 20), student, "Tarih seçimi yapılmadı"},
        {"no topic", noTopic, limits(0, 0, 20), student, "Konu seçimi yapmadınız!"},
        {"busy student", other, limits(0, 0, 20), student, "Öğrencinin zaten dersi var, kayıt yapılamaz"},
        {"week full", request(2, 1), limits(5, 0, 20), student, "Bir haftada alabileceğiniz en fazla ders sayısı :  5"},
        {"change not counted", change, limits(5, 0, 20), student, ""},
        {"teacher limit", request(2, 1, "KİMYA"), limits(9, 2, 20), student,
         "Ali Kaya - Öğretmenden alabileceğiniz en fazla ders sayısı :  2"},
        {"subject limit", request(2, 1, "FİZİK"), limits(9, 3, 20), student,
         "FİZİK Dersinden alabileceğiniz en fazla etüt sayısı :  3"},
        {"no weekly limit: none", request(2, 1, "FİZİK"), limits(0, 2, 20), student, ""},
        {"teacher full", request(5, 2), limits(0, 0, 1), teacher,
         "Öğretmenin aynı anda çalışabileceği maksimum öğrenci sayısı :   1"},
        {"own change of a full hour", change, limits(0, 0, 1), student, ""},
        {"same grade", request(5, 2), limits(0, 0, 20), student, "BU SAATTE  9.SINIF ÖĞRENCİSİ VAR"},
        {"teacher login", request(5, 2), limits(0, 0, 20), teacher, ""},
        {"exempt", request(5, 2), limits(0, 0, 20), KioskChecks{student.window, 10, false}, ""},
        {"window", request(2, 1), limits(0, 0, 20), KioskChecks{bookingWindow(1, QDate(2016, 3, 13)), 10, true},
         "Etüt alabileceğiniz en son tarih : 14/03/2016"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(saveRefusal(b, w, c.r, c.l, c.k).toStdString(), c.refusal) << c.what;
    EXPECT_GT(own, 0);
}

// A row number alone is not enough to delete: the row must still belong to the given teacher and
// student, and its date must be after today.
TEST_F(BookingTest, KioskDeletesOnlyThePairsLaterSessions) {
    kp::Table& b = table("birebir");
    setNow(QDate(2016, 3, 15), QTime(9, 0));  // Tuesday
    const int today = session("Ali Kaya", "Ela Er", 2, 3);
    const int tomorrow = session("Ali Kaya", "Ela Er", 3, 3);
    const int taken = session("Ali Kaya", "Ela Er", 4, 3);
    // The row keeps its number but changes its student, so a kiosk that still holds this number
    // for Ela must not delete Can's session.
    ASSERT_TRUE(b.go(taken));
    ASSERT_TRUE(b.replace("ogrenci", kp::Value("Can Ak")).ok());  // another PC gave it to Can meanwhile
    const QDate now(2016, 3, 15);

    DeleteResult r = deleteBooking(b, today, "Ali Kaya", "Ela Er", now);
    EXPECT_EQ(r.refusal, u8("Bugün veya geçmiş tarihli etüt bilgisi silinemez!"));
    // Goes back to the row before asking, since deleted() speaks of the current record and the
    // call may have moved it.
    b.go(today);
    EXPECT_FALSE(b.deleted());
    r = deleteBooking(b, taken, "Ali Kaya", "Ela Er", now);
    EXPECT_FALSE(r.ok());
    b.go(taken);
    EXPECT_FALSE(b.deleted());
    // As in the grade rule, a trailing blank in the name still matches the stored teacher.
    r = deleteBooking(b, tomorrow, "Ali Kaya ", "Ela Er", now);
    EXPECT_TRUE(r.ok()) << r.refusal.toStdString();
    b.go(tomorrow);
    EXPECT_TRUE(b.deleted());
    // Yesterday's date is put to the date rule directly, as the rows above cover only today and
    // later.
    EXPECT_EQ(deleteRefusal(QDate(2016, 3, 14), now), u8("Bugün veya geçmiş tarihli etüt bilgisi silinemez!"));
}

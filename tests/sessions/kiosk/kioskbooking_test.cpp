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
QDate d(int day, int month) { return QDate(2016, month, day); }

Limits noLimits() {
    Limits l;
    l.ogretmenmax = 20;
    l.today = QDate(2016, 3, 13);
    l.lastDate = l.today.addDays(99);
    return l;
}

SessionFields fields(const QDate& date, int hour) {
    return kioskFields(date, hour, QStringLiteral("10:00:00"), QStringLiteral("03x"), u8("MATEMATİK"),
                       QStringLiteral("0301234"), QString(40, u'K'), QStringLiteral("10-A"), QStringLiteral("101"),
                       10);
}

}  // namespace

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
    EXPECT_EQ(referenceDay(-3, d(16, 3)), d(23, 3));
    EXPECT_EQ(referenceDay(-3, d(13, 3)), d(19, 3));
    EXPECT_EQ(referenceDay(-1, d(13, 3)), d(13, 3));

    const BookingWindow thisWeek = bookingWindow(-2, d(16, 3));
    EXPECT_EQ(windowRefusal(d(21, 3), thisWeek), u8("Etüt alabileceğiniz en son tarih : 20/03/2016"));
    EXPECT_EQ(windowRefusal(d(20, 3), thisWeek), QString());
    const BookingWindow days = bookingWindow(5, d(16, 3));
    EXPECT_EQ(windowRefusal(d(16, 3), days), u8("Etüt alabileceğiniz en ilk tarih : 17/03/2016"));
    EXPECT_EQ(windowRefusal(d(17, 3), days), QString());
}

TEST(KioskSameGrade, ExemptionIsASettingOffByDefault) {
    EXPECT_FALSE(sameGradeExempt(u8("VUNE DERSHANESİ"), QString()));
    EXPECT_FALSE(sameGradeExempt(u8("VUNE DERSHANESİ"), QStringLiteral("   ")));
    EXPECT_TRUE(sameGradeExempt(u8("VUNE DERSHANESİ"), QStringLiteral("VUNE")));
    EXPECT_FALSE(sameGradeExempt(u8("ATA KURS"), QStringLiteral("VUNE")));
}

TEST_F(BookingTest, SameGradeRuleReadsTheTeachersHourFromTheTable) {
    session("Ali Kaya", "KAPALI", 2, 3);                                        // level 0: ignored
    session("Ali Kaya", "Can Ak", 2, 3, {{"seviye", kp::Value(10)}});           // same level
    const int nine = session("Ali Kaya", "Ece Su", 2, 3, {{"seviye", kp::Value(9)}});
    session("Oya Can", "Ela Er", 2, 3, {{"seviye", kp::Value(11)}});            // another teacher
    session("Ali Kaya", "Ela Er", 2, 4, {{"seviye", kp::Value(11)}});           // another hour
    kp::Table& b = table("birebir");
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya ", day(2), 3, 10), u8("BU SAATTE  9.SINIF ÖĞRENCİSİ VAR"));
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya", day(2), 3, 9), u8("BU SAATTE 10.SINIF ÖĞRENCİSİ VAR"));
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya", day(2), 3, 10, nine), QString());  // the row being changed
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya", day(2), 3, 0), QString());         // teacher logins
    EXPECT_EQ(sameGradeRefusal(b, "Ali Kaya", day(2), 4, 11), QString());
}

TEST_F(BookingTest, KioskChecksRunUnderTheSharedWrite) {
    kp::Table& b = table("birebir");
    const BookingWindow win = bookingWindow(-1, QDate(2016, 3, 13));
    BookingWeek w = week("Ali Kaya", "Ela Er");
    // Meanwhile another kiosk books a 9th-grade student into Tuesday hour 3.
    session("Ali Kaya", "Ece Su", 2, 3, {{"seviye", kp::Value(9)}});
    const int before = b.reccount();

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
        BookingWeek shown = w;
        const KioskChecks k{win, c.level, c.sameGrade};
        const BookResult r = writeSession(b, shown, 2, 3, fields(day(2), 3), noLimits(), moreChecks(b, shown, k, 2, 3));
        EXPECT_EQ(r.ok(), c.ok) << c.level;
        if (!c.ok) {
            EXPECT_TRUE(r.refusal.endsWith(u8(c.refusal))) << r.refusal.toStdString();
            EXPECT_EQ(b.reccount(), before);
        } else {
            ASSERT_TRUE(b.go(r.record));
            EXPECT_EQ(b.n("derstur"), 0);
            EXPECT_TRUE(b.l("sonuc"));
            EXPECT_EQ(b.s("saat2"), u"10:00"_qs);
            EXPECT_EQ(b.s("konukod"), u"030123"_qs);
            EXPECT_EQ(b.s("konu"), QString(30, u'K'));
            EXPECT_EQ(b.s("derskod"), u"03"_qs);
            EXPECT_EQ(b.n("ucret1"), 0);
            EXPECT_EQ(b.s("mekan"), QString());
            EXPECT_TRUE(b.deleteRecord().ok());
        }
    }

    // Outside the window: the next week's Monday of a this-week-only kiosk on Sunday 13/03 is
    // fine (Sunday belongs to it), a date two weeks on is not.
    BookingWeek later = w;
    later.setWeek(QDate(2016, 3, 28));
    later.paint(loadWeek(b, later.monday()), 1, 1);
    const KioskChecks k{bookingWindow(-2, QDate(2016, 3, 13)), 10, true};
    const BookResult r =
        writeSession(b, later, 1, 2, fields(QDate(2016, 3, 28), 2), noLimits(), moreChecks(b, later, k, 1, 2));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.refusal.endsWith(u8("Etüt alabileceğiniz en son tarih : 20/03/2016"))) << r.refusal.toStdString();
}

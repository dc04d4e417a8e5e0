// Birthday greetings: the list built from the register, the day's rows (29 February too), the
// groups' greetings and the send queue.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "core/year_fixture.h"
#include "platform/workspace.h"
#include "sms/birthdays.h"

namespace {

using kc::birthdayOn;

// The key is month and day, each padded with a blank to two places. A blank sorts before a digit,
// so text order is calendar order: " 3 5" comes before "1225".
TEST(BirthdayRules, MonthDayKeyAndTheDayOfTheGreeting) {
    EXPECT_EQ(kc::monthDayKey(QDate(2001, 3, 5)), " 3 5");
    EXPECT_EQ(kc::monthDayKey(QDate(2001, 12, 25)), "1225");
    EXPECT_EQ(kc::monthDayKey(QDate(2000, 2, 29)), " 229");
    struct Case {
        QDate birth, day;
        bool greeted;
    };
    // Pairs of birth date and day of sending; the year of birth plays no part except through 29
    // February. The last case is a null birth date, which matches no day.
    const Case cases[] = {
        {{2001, 3, 5}, {2014, 3, 5}, true},
        {{2001, 3, 5}, {2014, 5, 3}, false},
        {{2000, 2, 29}, {2016, 2, 29}, true},   // a leap year: on the day itself
        {{2000, 2, 29}, {2016, 2, 28}, false},  // ... and not the day before
        {{2000, 2, 29}, {2015, 2, 28}, true},   // a common year: on 28 February
        {{2000, 2, 29}, {2015, 3, 1}, false},
        {{2000, 2, 29}, {2100, 2, 28}, true},   // 2100 is a common year
        {{2001, 2, 28}, {2016, 2, 28}, true},
        {{2001, 2, 28}, {2016, 2, 29}, false},
        {{}, {2014, 3, 5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(birthdayOn(c.birth, c.day), c.greeted) << c.birth.toString().toStdString() << " / "
                                                         << c.day.toString().toStdString();
}

// Puts three students into the register of the year folder. They carry three dates, one date and
// none, so the birthday list must have four rows.
class Birthdays : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        kp::Table& o = kp::ws()["ogrenci"];
        // In table order: the first has all three dates, the second only the mother's.
        ASSERT_TRUE(o.append({{"adisoyadi", "Ali Can"}, {"sinif", "12-A SAYISAL GRUP"}, {"no", "101"},
                              {"dogtar", QDate(2000, 2, 29)}, {"ogrtel2", "0532 123 45 67"},
                              {"anneadi", "Ayşe Can"}, {"annedt", QDate(1975, 3, 5)}, {"annetel2", "05051112233"},
                              {"babaadi", "Veli Can"}, {"babadt", QDate(1970, 2, 28)}, {"babatel2", ""}}));
        ASSERT_TRUE(o.append({{"adisoyadi", "Eda Su"}, {"sinif", "11-B"}, {"no", "7"},
                              {"anneadi", "Nur Su"}, {"annedt", QDate(1980, 3, 5)}, {"annetel2", "5331234567"}}));
        // No date at all: this student must not appear in the list.
        ASSERT_TRUE(o.append({{"adisoyadi", "Can Er"}, {"sinif", "9-C"}, {"no", "8"}}));
    }
    // Joins the fields of each visible row with "|". The walk honours the filter in force and
    // leaves the table at its end.
    QStringList rows(kp::Table& t) {
        QStringList out;
        for (t.goTop(); !t.eof(); t.skip())
            out << t.s("d_aygun") + "|" + t.s("adsoyad") + "|" + t.s("yakinlik") + "|" + t.s("ogrenci") + "|" +
                       t.s("sinif") + "|" + t.s("telefon");
        return out;
    }
};

TEST_F(Birthdays, ListHoldsEveryDateInMonthAndDayOrder) {
    kp::Result<kp::Table*> l = kc::buildBirthdayList();
    ASSERT_TRUE(l);
    // The list is the workspace table "sill" itself, not a copy handed to the caller.
    EXPECT_EQ(*l, kp::ws().get("sill"));
    // The class is cut to ten characters, "12-A SAYISAL GRUP" to "12-A SAYIS". Phones stay as
    // typed in the register, and a person without one is still listed.
    EXPECT_EQ(rows(**l), (QStringList{" 228|Veli Can|Baba|Ali Can|12-A SAYIS|",
                                      " 229|Ali Can|Öğrenci|Ali Can|12-A SAYIS|0532 123 45 67",
                                      " 3 5|Ayşe Can|Anne|Ali Can|12-A SAYIS|05051112233",
                                      " 3 5|Nur Su|Anne|Eda Su|11-B|5331234567"}));
}

TEST_F(Birthdays, TodaysRowsCountedPerGroup) {
    kp::Table& l = **kc::buildBirthdayList();
    struct Case {
        QDate day;
        // Counts for student, mother, father and teacher, the same order as the greetings and the
        // ticks of the queue.
        std::array<int, 4> counts;
    };
    const Case cases[] = {{{2014, 3, 5}, {0, 2, 0, 0}},
                          {{2015, 2, 28}, {1, 0, 1, 0}},  // the 29 February child with the father
                          {{2016, 2, 28}, {0, 0, 1, 0}},
                          {{2016, 2, 29}, {1, 0, 0, 0}},
                          {{2014, 6, 1}, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        // Each filter replaces the one before, so one list serves all the days without being
        // rebuilt.
        l.setFilter(kc::birthdayFilter(c.day));
        EXPECT_EQ(kc::countGroups(l), c.counts) << c.day.toString().toStdString();
    }
}

TEST_F(Birthdays, GreetingsAreSavedToTheirRowsAndQueuedPerGroup) {
    // Nothing has been saved yet, so these are the texts the program supplies by itself.
    kp::Result<std::array<QString, 4>> seeded = kc::storedGreetings();
    ASSERT_TRUE(seeded);
    EXPECT_TRUE((*seeded)[0].startsWith("DEGERLI ÖGRENCIMIZ"));
    ASSERT_TRUE(kc::saveGreetings({" Öğrenci kutlaması ", "Anne kutlaması", "Baba kutlaması", "Öğretmen kutlaması"}));
    // Closed so that the next read has to open the table again instead of using the one in memory.
    kp::ws().close("dogumgunu");
    const std::array<QString, 4> stored = *kc::storedGreetings();
    EXPECT_EQ(stored, (std::array<QString, 4>{"Öğrenci kutlaması", "Anne kutlaması", "Baba kutlaması", "Öğretmen kutlaması"}));
    kp::Table& d = kp::ws()["dogumgunu"];
    // Still four: saving overwrites the row of each group and appends nothing.
    EXPECT_EQ(d.reccount(), 4);
    d.go(2);
    EXPECT_EQ(d.s("dogkim"), "ANNE");

    // Every row (no filter): the father has no phone, the mothers' group is cleared.
    kp::Table& l = **kc::buildBirthdayList();
    l.setFilter({});
    kp::Table& q = **kc::buildBirthdayQueue(l, stored, {true, false, true, true});
    QStringList got;
    // Of four list rows one is left: the father falls out for want of a phone, the two mothers
    // through their cleared tick. The 2 at the end is the child's row in the birthday list; in the
    // register Ali Can is row 1.
    for (q.goTop(); !q.eof(); q.skip())
        got << q.s("m_telefon") + "|" + q.s("m_mesaj1") + "|" + q.s("gonderilen") + "|" + q.s("kime") + "|" +
                   q.s("mesajtur") + "|" + q.s("mmm1") + "|" + QString::number(q.n("DBFYER"));
    EXPECT_EQ(got, QStringList{"0532 123 45 67|Öğrenci kutlaması|Ali Can|KENDISI|DOGUMGUNU|Ali Can|2"});
    EXPECT_EQ(q.field(q.fieldIndex("websonuc")).width, 40);
    EXPECT_EQ(q.field(q.fieldIndex("DBFYER")).width, 4);
    kp::Table& all = **kc::buildBirthdayQueue(l, stored, {true, true, true, true});
    // With every group ticked only the father without a phone is missing: 4 - 1 = 3.
    EXPECT_EQ(all.count(), 3);
}

}  // namespace

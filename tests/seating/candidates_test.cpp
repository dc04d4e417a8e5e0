// The candidates of an exam event: counting them into the hall grid, the capacity check,
// exclusions, registration and seat numbers.
#include <gtest/gtest.h>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "seating/candidates.h"
#include "seating/seating.h"

using namespace kc;
using namespace kc::seating;

namespace {

class Candidates : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
        ASSERT_TRUE(openEvents());
        kp::Table& halls = kp::ws()["s_salon"];
        halls.goTop();
        ASSERT_TRUE(halls.replace({{"yeradi", "A"}, {"kapasite", 30}}));  // the table's first blank row
        ASSERT_TRUE(halls.append({{"yeradi", "B"}, {"kapasite", 2}}));
        EventEntry e;
        e.name = "Deneme";
        e.dates[0] = QDate(2016, 6, 4);
        e.times[0][0] = "09:30";
        e.times[0][1] = "13:00";
        ASSERT_TRUE(saveEvent(true, e));
        setEventContext();
        ASSERT_TRUE(openCandidates());
    }
    static void add(const char* name, const QDate& d, const char* time, const char* hall, int sira = 0) {
        ASSERT_TRUE(candidates().append({{"adisoyadi", name}, {"sinavtar", d}, {"saat", time}, {"salon", hall}, {"sira", sira}}));
    }
    const QDate day{2016, 6, 4};
};

TEST_F(Candidates, CountsAndTheCapacityCheck) {
    for (int i = 0; i < 30; ++i) add("Aday", day, "09:30", "A", i + 1);
    add("Kayip", QDate(2016, 6, 5), "09:30", "A", 31);  // matches no session
    add("Yok", day, "09:30", "C", 32);                  // a hall missing from the hall table
    add("B1", day, "13:00", " B ", 33);
    const std::vector<Session> s = sessions(events());
    std::vector<Hall> halls = readHalls(int(s.size()));
    ASSERT_EQ(halls.size(), 2u);
    countCandidates(halls, s);
    EXPECT_EQ(halls[0].counts, (std::vector<int>{30, 0}));
    EXPECT_EQ(halls[1].counts, (std::vector<int>{0, 1}));
    EXPECT_FALSE(hasRoom(halls[0], 0));  // the 31st in that session
    EXPECT_TRUE(hasRoom(halls[0], 1));   // another session
    EXPECT_TRUE(hasRoom(halls[0], -1));  // the hall without a session
    // A candidate changed within the session it already holds leaves its own seat out.
    std::vector<Hall> again = readHalls(int(s.size()));
    countCandidates(again, s, 1);
    EXPECT_TRUE(hasRoom(again[0], 0));
    EXPECT_FALSE(hasRoom(Hall{"Bos", 0, {0}, false}, -1));  // capacity 0
}

TEST_F(Candidates, Exclusions) {
    std::vector<Hall> halls = readHalls(2);
    ASSERT_TRUE(excludeHall("A"));
    ASSERT_TRUE(excludeHall("A "));
    markExclusions(halls);
    EXPECT_TRUE(halls[0].excluded);
    EXPECT_FALSE(halls[1].excluded);
    const QString own = ctx().aktifdosya;
    ctx().aktifdosya = "STS__11_0000";  // another event keeps the hall
    markExclusions(halls);
    EXPECT_FALSE(halls[0].excluded);
    ctx().aktifdosya = own;
    ASSERT_TRUE(includeHall("A"));  // one "GERİ AL" removes both rows
    markExclusions(halls);
    EXPECT_FALSE(halls[0].excluded);
}

TEST_F(Candidates, RegistrationNumbers) {
    EXPECT_EQ(proposedNumber(false), 1);
    EXPECT_EQ(proposedNumber(true), 1001);
    for (int i = 1; i <= 5; ++i) add("Aday", QDate(), "", "", i);
    EXPECT_EQ(proposedNumber(false), 6);
    EXPECT_EQ(proposedNumber(true), 1006);
    add("Musteri", QDate(), "", "", 1006);
    EXPECT_EQ(proposedNumber(true), 1007);
    ASSERT_TRUE(candidates().deleteRecord());  // a deleted last row still counts
    EXPECT_EQ(proposedNumber(false), 1007);
    // Numbers 0 get the record number when the list opens; renumbering closes the gaps.
    add("Sifir", QDate(), "", "", 0);
    kp::ws().close(ctx().aktifdosya);
    ASSERT_TRUE(openCandidates());
    ASSERT_TRUE(candidates().go(7));
    EXPECT_EQ(candidates().n("sira"), 7.0);
    ASSERT_TRUE(candidates().go(2));
    ASSERT_TRUE(candidates().deleteRecord());
    ASSERT_TRUE(renumber());
    std::vector<int> numbers;
    for (candidates().goTop(); !candidates().eof(); candidates().skip()) numbers.push_back(int(candidates().n("sira")));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(Candidates, SeatNumbers) {
    add("A1", day, "09:30", "A");
    add("B1", day, "09:30", "B");
    add("A2", day, "09:30", "A");
    add("Bos", QDate(), "", "");
    add("B2", day, "09:30", "B");
    add("A3", day, "09:30", " A");
    ASSERT_TRUE(numberSeats());
    EXPECT_EQ(candidates().recno(), 1);
    QStringList seats;
    for (candidates().goTop(); !candidates().eof(); candidates().skip()) seats << candidates().c("okulkod").left(4);
    EXPECT_EQ(seats, (QStringList{"   1", "   1", "   2", "   1", "   2", "   3"}));
}

}  // namespace

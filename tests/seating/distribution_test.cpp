// The automatic distribution of candidates into sessions and halls: the class level, the rule on
// its own, the figures, the writing on the candidate table (another PC holding it included) and
// the distribution screen driven by clicks.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "core/context.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/table_lock.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "seating/candidates.h"
#include "seating/distribution.h"
#include "seating/distributionform.h"
#include "seating/plugin.h"
#include "seating/seating.h"

using namespace kc;
using namespace kc::seating;

namespace {

const QDate kDay(2016, 6, 4);

Session session(const char* time) { return {kDay, time, sessionLabel(kDay, time)}; }
const std::vector<Session> kTwoSessions = {session("09:30"), session("13:00")};

Hall hall(const char* name, int capacity, std::vector<int> counts = {0, 0}, bool excluded = false) {
    return {name, capacity, std::move(counts), excluded};
}

Entrant entrant(int recno, const char* name, const char* className, int session = -1, int hall = -1, int seat = 0) {
    return {recno, QString::fromUtf8(name), className, session, hall, seat};
}

// The placements of a plan by name of the candidate: "session/hall/seat", "-" for cleared.
std::map<QString, QString> byName(const DistributionPlan& plan, const std::vector<Entrant>& entrants) {
    std::map<QString, QString> r;
    for (const Placement& p : plan.writes)
        for (const Entrant& e : entrants)
            if (e.recno == p.recno)
                r[e.name] = p.session < 0 ? QStringLiteral("-") : QStringLiteral("%1/%2/%3").arg(p.session).arg(p.hall).arg(p.seat);
    return r;
}

TEST(DistributionRule, ClassLevel) {
    struct Case { const char* sinif; int level; };
    for (const Case& c : {Case{"9-A", 9}, Case{" 12 FEN", 12}, Case{"10.A", 10}, Case{"8", 8}, Case{"MEZUN", 0},
                          Case{"", 0}, Case{"A-9", 0}, Case{"2016", 0}})
        EXPECT_EQ(classLevel(c.sinif), c.level) << c.sinif;
}

TEST(DistributionRule, ByLevelKeepsALevelTogetherWithinCapacity) {
    // Hall A seats 3, hall B 2; five in level 10, three in level 9 and one without a level.
    const std::vector<Hall> halls = {hall("A", 3), hall("B", 2)};
    const std::vector<Entrant> e = {
        entrant(1, "Zeynep", "10-B"), entrant(2, "Ali", "9-A"),     entrant(3, "Mert", "10-A"),
        entrant(4, "Can", "10-A"),    entrant(5, "Deniz", "MEZUN"), entrant(6, "Ece", "9-B"),
        entrant(7, "Çağla", "10-B"),  entrant(8, "Berk", "9-A"),    entrant(9, "Oya", "10-A")};
    const DistributionPlan plan = planDistribution(e, kTwoSessions, halls, DistributionScope::Undistributed,
                                                   DistributionGroup::ByLevel);
    EXPECT_EQ(plan.placed, 9);
    EXPECT_EQ(plan.unplaced, 0);
    // Level 9 by name fills hall A of the first session; level 10 (Can, Çağla, Mert, Oya, Zeynep)
    // no longer fits into the first session and takes the whole second; the candidate without a
    // level comes last, into the seats left in the first. Seats in record order.
    const std::map<QString, QString> expected = {
        {"Ali", "0/0/1"}, {"Berk", "0/0/3"}, {"Ece", "0/0/2"},     {"Mert", "1/0/1"},  {"Can", "1/0/2"},
        {QString::fromUtf8("Çağla"), "1/0/3"}, {"Zeynep", "1/1/1"}, {"Oya", "1/1/2"}, {"Deniz", "0/1/1"}};
    EXPECT_EQ(byName(plan, e), expected);
    for (size_t i = 1; i < plan.writes.size(); ++i) EXPECT_LT(plan.writes[i - 1].recno, plan.writes[i].recno);
}

TEST(DistributionRule, ByClass) {
    const std::vector<Hall> halls = {hall("A", 2), hall("B", 2)};
    const std::vector<Entrant> e = {entrant(1, "Ali", "9-B"), entrant(2, "Bora", "10-A"), entrant(3, "Cem", "9-A"),
                                    entrant(4, "Derya", "9-B"), entrant(5, "Ela", "9-A"), entrant(6, "Fuat", "")};
    const DistributionPlan plan = planDistribution(e, kTwoSessions, halls, DistributionScope::Undistributed,
                                                   DistributionGroup::ByClass);
    // 10-A, 9-A, 9-B in alphabetical order, the class-less candidate last; 9-B does not fit into
    // the seat left in the first session.
    const std::map<QString, QString> expected = {{"Bora", "0/0/1"}, {"Cem", "0/0/2"}, {"Ela", "0/1/1"},
                                                 {"Fuat", "0/1/2"}, {"Ali", "1/0/1"}, {"Derya", "1/0/2"}};
    EXPECT_EQ(byName(plan, e), expected);
}

TEST(DistributionRule, OnlyTheUndistributedKeepExistingPlacements) {
    // Two already sit in hall A of the first session with seats 1 and 4: two seats are left there.
    const std::vector<Hall> halls = {hall("A", 4, {2, 0}), hall("B", 1)};
    const std::vector<Entrant> e = {entrant(1, "Eski", "9-A", 0, 0, 1), entrant(2, "Yeni", "9-A"),
                                    entrant(3, "Diger", "9-A", 0, 0, 4), entrant(4, "Son", "9-A"),
                                    entrant(5, "Ara", "9-A")};
    const DistributionPlan plan = planDistribution(e, kTwoSessions, halls, DistributionScope::Undistributed,
                                                   DistributionGroup::ByLevel);
    EXPECT_EQ(plan.placed, 3);
    const std::map<QString, QString> expected = {{"Ara", "0/0/6"}, {"Son", "0/0/5"}, {"Yeni", "0/1/1"}};
    EXPECT_EQ(byName(plan, e), expected);  // the two placed are not written at all
}

TEST(DistributionRule, AllAreClearedAndPlacedAgain) {
    const std::vector<Hall> halls = {hall("A", 2, {2, 1}), hall("B", 0)};
    const std::vector<Entrant> e = {entrant(1, "Eski", "9-A", 0, 0, 1), entrant(2, "Yeni", "9-A"),
                                    entrant(3, "Diger", "10-A", 0, 0, 2), entrant(4, "Son", "9-A", 1, 0, 1),
                                    entrant(5, "Ara", "10-A"), entrant(6, "Fazla", "10-B")};
    const DistributionPlan plan = planDistribution(e, kTwoSessions, halls, DistributionScope::All, DistributionGroup::ByLevel);
    // The old counts do not matter: 4 seats in all (hall B has none); no session takes a level
    // whole, so the seats are filled in order, level 9 first.
    EXPECT_EQ(plan.placed, 4);
    EXPECT_EQ(plan.unplaced, 2);
    const std::map<QString, QString> expected = {{"Eski", "0/0/1"}, {"Son", "0/0/2"}, {"Yeni", "1/0/1"},
                                                 {"Ara", "1/0/2"},  {"Diger", "-"},    {"Fazla", "-"}};
    EXPECT_EQ(byName(plan, e), expected);
    EXPECT_EQ(plan.writes.size(), 6u);
}

TEST(DistributionRule, HallsThatAreNeverUsed) {
    // Excluded, without a name, a second hall of an existing name; the placeholder session.
    struct Case { const char* what; std::vector<Hall> halls; std::vector<Session> sessions; int placed; };
    const Session placeholder{QDate(), "00:00", sessionLabel(QDate(), "00:00")};
    const Case cases[] = {
        {"excluded", {hall("A", 5, {0, 0}, true), hall("B", 1)}, kTwoSessions, 2},
        {"unnamed", {hall("  ", 5), hall("B", 1)}, kTwoSessions, 2},
        {"same name", {hall("B", 1), hall(" B", 5)}, kTwoSessions, 2},
        {"no session", {hall("A", 5, {0})}, {placeholder}, 0},
    };
    const std::vector<Entrant> e = {entrant(1, "Ali", "9"), entrant(2, "Can", "9"), entrant(3, "Ece", "9")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DistributionPlan plan = planDistribution(e, c.sessions, c.halls, DistributionScope::Undistributed,
                                                       DistributionGroup::ByLevel);
        EXPECT_EQ(plan.placed, c.placed);
        EXPECT_EQ(plan.unplaced, 3 - c.placed);
        for (const Placement& p : plan.writes) EXPECT_EQ(p.hall, c.placed ? 1 - (c.halls[0].name == "B") : -1);
        const DistributionFigures f = distributionFigures(e, c.sessions, c.halls, DistributionScope::Undistributed);
        EXPECT_EQ(f.capacity, c.placed);  // only hall B's seat in each of the two sessions
    }
}

TEST(DistributionRule, Messages) {
    EXPECT_EQ(distributionMessage({5, 0}), QString::fromUtf8("5 öğrenci sınav salonlarına ve oturumlara dağıtıldı."));
    EXPECT_EQ(distributionMessage({4, 2}),
              QString::fromUtf8("4 öğrenci sınav salonlarına ve oturumlara dağıtıldı.\n"
                                "2 öğrenci için sınav salonlarında yer kalmadığından bu öğrenciler dağıtılamadı."));
    EXPECT_EQ(distributionMessage({0, 3}), QString::fromUtf8("Sınav salonlarında boş yer kalmadığından dağıtım yapılamadı; 3 öğrenci dağıtılmadı."));
}

// ---------------------------------------------------------------- on the tables

class Distribution : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
        ASSERT_TRUE(openEvents());
        kp::Table& halls = kp::ws()["s_salon"];
        halls.goTop();
        ASSERT_TRUE(halls.replace({{"yeradi", "A"}, {"kapasite", 3}}));  // the table's first blank row
        ASSERT_TRUE(halls.append({{"yeradi", "B"}, {"kapasite", 2}}));
        ASSERT_TRUE(halls.append({{"yeradi", "C"}, {"kapasite", 40}}));
        EventEntry e;
        e.name = "Deneme";
        e.note = "Genel";
        e.dates[0] = kDay;
        e.times[0][0] = "09:30";
        e.times[0][1] = "13:00";
        ASSERT_TRUE(saveEvent(true, e));
        setEventContext();
        ASSERT_TRUE(openCandidates());
        ASSERT_TRUE(excludeHall("C"));
    }
    static void add(const char* name, const char* sinif, const QDate& d = {}, const char* time = "", const char* hall = "",
                    const char* seat = "") {
        static int sira = 0;
        ASSERT_TRUE(candidates().append({{"adisoyadi", QString::fromUtf8(name)}, {"sinif", sinif}, {"sinavtar", d},
                                         {"saat", time}, {"salon", hall}, {"okulkod", seat}, {"sira", ++sira}}));
    }
    // Every candidate in record order as "name date time hall seat".
    static QStringList rows() {
        QStringList r;
        kp::Table& t = candidates();
        for (t.goTop(); !t.eof(); t.skip())
            r << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(t.s("adisoyadi"), t.d("sinavtar").isValid() ? t.d("sinavtar").toString("dd/MM") : "-",
                          t.s("saat"), t.s("salon"), kp::trim(t.c("okulkod")));
        return r;
    }
    DistributionFigures figures(DistributionScope scope = DistributionScope::Undistributed) {
        const std::vector<Session> s = sessions(events());
        const std::vector<Hall> h = countedHalls(s);
        return distributionFigures(readEntrants(s, h), s, h, scope);
    }
};

TEST_F(Distribution, Figures) {
    add("Ali", "9-A", kDay, "09:30", "A", "   1");
    add("Kayip", "9-A", QDate(2016, 6, 5), "09:30", "A");  // a date that is no session
    add("Yok", "9-A", kDay, "09:30", "Z");                  // a hall missing from the hall table
    add("Dis", "9-A", kDay, "13:00", "C");                  // an excluded hall still holds its candidate
    add("Bos", "9-B");
    const DistributionFigures f = figures();
    EXPECT_EQ(f.total, 5);
    EXPECT_EQ(f.distributed, 2);
    EXPECT_EQ(f.toDistribute, 3);
    EXPECT_EQ(f.capacity, 10);  // (3 + 2) x two sessions; C is excluded
    EXPECT_EQ(figures(DistributionScope::All).toDistribute, 5);
}

TEST_F(Distribution, OnlyTheUndistributedAreWrittenAndSeatsFollowOn) {
    add("Ali", "9-A", kDay, "09:30", "A", "   1");
    add("Veli", "10-A");
    add("Kayip", "9-A", QDate(2016, 6, 5), "09:30", "A", "   7");  // its stale session is replaced
    add("Ayse", "9-B");
    const auto r = distribute(DistributionScope::Undistributed, DistributionGroup::ByLevel);
    ASSERT_TRUE(r) << r.message().toStdString();
    EXPECT_EQ(r.value().placed, 3);
    EXPECT_EQ(r.value().unplaced, 0);
    EXPECT_EQ(rows(), (QStringList{"Ali 04/06 09:30 A 1", "Veli 04/06 09:30 B 1", "Kayip 04/06 09:30 A 2",
                                   "Ayse 04/06 09:30 A 3"}));
    // Nobody is left: refused without a change.
    const auto again = distribute(DistributionScope::Undistributed, DistributionGroup::ByLevel);
    EXPECT_FALSE(again);
    EXPECT_EQ(again.message(), QString::fromUtf8("Dağıtımı yapılacak öğrenci bulunmamaktadır."));
    // Seven more for the six seats left: no session takes them together, so they fill the seats
    // in order; the last by name keeps its row as it was.
    for (const char* n : {"Aday1", "Aday2", "Aday3", "Aday4", "Aday5", "Aday6"}) add(n, "12-A");
    add("Aday7", "12-A", QDate(2016, 6, 5), "09:30", "A", "   9");
    const auto full = distribute(DistributionScope::Undistributed, DistributionGroup::ByLevel);
    ASSERT_TRUE(full);
    EXPECT_EQ(full.value().placed, 6);
    EXPECT_EQ(full.value().unplaced, 1);
    EXPECT_EQ(rows().mid(4), (QStringList{"Aday1 04/06 09:30 B 2", "Aday2 04/06 13:00 A 1", "Aday3 04/06 13:00 A 2",
                                          "Aday4 04/06 13:00 A 3", "Aday5 04/06 13:00 B 1", "Aday6 04/06 13:00 B 2",
                                          "Aday7 05/06 09:30 A 9"}));
    // Every hall full: nobody is placed and nothing is written.
    const QStringList before = rows();
    const auto none = distribute(DistributionScope::Undistributed, DistributionGroup::ByClass);
    ASSERT_TRUE(none);
    EXPECT_EQ(none.value().placed, 0);
    EXPECT_EQ(distributionMessage(none.value()),
              QString::fromUtf8("Sınav salonlarında boş yer kalmadığından dağıtım yapılamadı; 1 öğrenci dağıtılmadı."));
    EXPECT_EQ(rows(), before);
}

TEST_F(Distribution, AllAreDistributedAgainAndTheOverflowIsCleared) {
    for (const char* n : {"Fatma", "Emre", "Deniz", "Cem"}) add(n, "9-A", kDay, "09:30", "B", "   9");
    for (const char* n : {"Burak", "Aylin", "Zafer", "Yusuf"}) add(n, "10-A");
    const auto r = distribute(DistributionScope::All, DistributionGroup::ByLevel);
    ASSERT_TRUE(r) << r.message().toStdString();
    EXPECT_EQ(r.value().placed, 8);
    // Level 9 (Cem, Deniz, Emre, Fatma) at 09:30, level 10 (Aylin, Burak, Yusuf, Zafer) at 13:00,
    // each by name from hall A on; seats in record order.
    EXPECT_EQ(rows(), (QStringList{"Fatma 04/06 09:30 B 1", "Emre 04/06 09:30 A 1", "Deniz 04/06 09:30 A 2",
                                   "Cem 04/06 09:30 A 3", "Burak 04/06 13:00 A 1", "Aylin 04/06 13:00 A 2",
                                   "Zafer 04/06 13:00 B 1", "Yusuf 04/06 13:00 A 3"}));
    // One more than the ten seats: level 11 takes the two seats left, the last one stays without
    // a session (his old one cleared), with the message.
    add("Kemal", "11-A", kDay, "09:30", "A", "   4");
    add("Leyla", "11-A");
    add("Mert", "11-A");
    const auto full = distribute(DistributionScope::All, DistributionGroup::ByLevel);
    ASSERT_TRUE(full);
    EXPECT_EQ(full.value().placed, 10);
    EXPECT_EQ(full.value().unplaced, 1);
    EXPECT_TRUE(distributionMessage(full.value()).contains(QString::fromUtf8("1 öğrenci için sınav salonlarında yer kalmadığından")));
    const QStringList after = rows();
    EXPECT_EQ(after.mid(0, 8), (QStringList{"Fatma 04/06 09:30 B 1", "Emre 04/06 09:30 A 1", "Deniz 04/06 09:30 A 2",
                                            "Cem 04/06 09:30 A 3", "Burak 04/06 13:00 A 1", "Aylin 04/06 13:00 A 2",
                                            "Zafer 04/06 13:00 B 1", "Yusuf 04/06 13:00 A 3"}));
    EXPECT_EQ(after.mid(8), (QStringList{"Kemal 04/06 09:30 B 2", "Leyla 04/06 13:00 B 2", "Mert -   "}));
    const DistributionFigures f = figures();
    EXPECT_EQ(f.distributed, 10);
    EXPECT_EQ(f.toDistribute, 1);
}

TEST_F(Distribution, RefusedWithoutAChange) {
    add("Ali", "9-A", kDay, "09:30", "A", "   1");
    add("Veli", "10-A");
    const QStringList before = rows();
    // Another PC holds the candidate table, or edits one of its rows.
    auto other = kp::Table::open(candidates().path());
    ASSERT_TRUE(other.ok()) << other.message().toStdString();
    kp::Table& o = *other.value();
    const int wait = kp::lock::waitMs();
    kp::lock::setWaitMs(50);
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        ASSERT_TRUE(o.go(1));
        ASSERT_TRUE(whole ? o.lockFile() : o.lockRecord());
        const auto r = distribute(DistributionScope::All, DistributionGroup::ByLevel);
        ASSERT_FALSE(r);
        EXPECT_TRUE(r.message().startsWith(QString::fromUtf8("Aday listesi başka bir bilgisayarda kullanılıyor; dağıtım yapılmadı.")))
            << r.message().toStdString();
        EXPECT_EQ(rows(), before);
        o.unlockAll();
    }
    kp::lock::setWaitMs(wait);
    // Every usable hall excluded, or no hall seats anybody.
    ASSERT_TRUE(excludeHall("A"));
    ASSERT_TRUE(excludeHall("B"));
    const auto noHall = distribute(DistributionScope::All, DistributionGroup::ByLevel);
    EXPECT_EQ(noHall.message(), QString::fromUtf8("Bu sınavda kullanılabilecek kapasitesi olan bir sınav salonu yok; dağıtım yapılamaz."));
    EXPECT_EQ(rows(), before);
    ASSERT_TRUE(includeHall("A"));
    // An event without dates: only the placeholder session, nobody is placed or cleared.
    ASSERT_TRUE(events().replace("tarih1", QDate()));
    const auto noSession = distribute(DistributionScope::All, DistributionGroup::ByLevel);
    EXPECT_EQ(noSession.message(), QString::fromUtf8("Bu sınavın tarih ve saati belirlenmiş bir oturumu yok; dağıtım yapılamaz."));
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(figures().capacity, 0);
    EXPECT_EQ(figures().distributed, 0);
}

// ---------------------------------------------------------------- the screen

TEST_F(Distribution, Screen) {
    add("Ali", "9-A", kDay, "09:30", "A", "   1");
    add("Veli", "10-A");
    add("Ayse", "9-B");
    add("Zeki", "10-B");
    ctx().hyetki[RightExams - 1] = LevelSave;
    DistributionForm f;
    f.show();
    EXPECT_EQ(f.findChild<QLabel*>("sinav")->text(), "Deneme Genel");
    EXPECT_TRUE(f.undistributedChoice()->isChecked());
    EXPECT_TRUE(f.byLevelChoice()->isChecked());
    const auto boxes = [&] {
        return QStringList{f.totalBox()->text(), f.distributedBox()->text(), f.toDistributeBox()->text(), f.capacityBox()->text()};
    };
    EXPECT_EQ(boxes(), (QStringList{"4", "1", "3", "10"}));
    ASSERT_EQ(f.candidateGrid()->rowCount(), 4);
    EXPECT_EQ(f.candidateGrid()->item(1, 1)->text(), "Veli");
    EXPECT_EQ(f.candidateGrid()->item(1, 3)->text(), "10");
    EXPECT_EQ(f.candidateGrid()->item(0, 4)->text(), "04/06/2016");
    ASSERT_EQ(f.sessionGrid()->rowCount(), 4);  // two sessions x halls A and B
    const auto sessionRow = [&](int r) {
        QStringList cells;
        for (int c = 0; c < 6; ++c) cells << f.sessionGrid()->item(r, c)->text();
        return cells.join(u'|');
    };
    EXPECT_EQ(sessionRow(0), "04/06/2016|09:30|A|3|1|2");
    EXPECT_EQ(sessionRow(3), "04/06/2016|13:00|B|2|0|2");

    // Only the undistributed: Ayse and then Veli, Zeki.
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("3 öğrenci sınav salonlarına ve oturumlara dağıtıldı."));
    EXPECT_EQ(boxes(), (QStringList{"4", "4", "0", "10"}));
    EXPECT_EQ(sessionRow(0), "04/06/2016|09:30|A|3|3|0");
    EXPECT_EQ(sessionRow(1), "04/06/2016|09:30|B|2|1|1");
    EXPECT_EQ(f.candidateGrid()->item(2, 6)->text(), "A");
    EXPECT_EQ(f.candidateGrid()->item(3, 6)->text(), "B");

    // All again: the box follows the choice; Cancel changes nothing, OK distributes by class.
    QTest::mouseClick(f.allChoice(), Qt::LeftButton);
    EXPECT_TRUE(f.allChoice()->isChecked());
    EXPECT_EQ(f.toDistributeBox()->text(), "4");
    QTest::mouseClick(f.byClassChoice(), Qt::LeftButton);
    const QStringList before = rows();
    dialogs_.answers = {kp::Answer::Cancel};
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), redistributeQuestion());
    EXPECT_EQ(rows(), before);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("4 öğrenci sınav salonlarına ve oturumlara dağıtıldı."));
    // 10-A, 10-B, 9-A, 9-B.
    EXPECT_EQ(rows(), (QStringList{"Ali 04/06 09:30 A 1", "Veli 04/06 09:30 A 2", "Ayse 04/06 09:30 B 1",
                                   "Zeki 04/06 09:30 A 3"}));
    kt::saveScreenshot(f.grab(), "seating_sts_dagit");

    // Without the right to save: refused before anything is asked.
    ctx().hyetki[RightExams - 1] = LevelLook;
    const int calls = int(dialogs_.calls.size());
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    ASSERT_EQ(int(dialogs_.calls.size()), calls + 1);
    EXPECT_EQ(dialogs_.lastText(), yetkiYokMesaji());
}

TEST_F(Distribution, OpenedByName) {
    registerSeatingPlugin();
    EXPECT_TRUE(formReady("sts_dagit"));
    // Opened on its own, it opens its tables and the event of the context.
    EventEntry other;
    other.name = "Diger";
    setNow(QDate(2016, 3, 6), QTime(10, 0, 1));
    ASSERT_TRUE(saveEvent(true, other));
    kp::ws().closeAll();
    ASSERT_TRUE(openDistribution());
    EXPECT_EQ(events().recno(), ctx().aktifsinyer);
    EXPECT_EQ(realSessions(sessions(events())).size(), 2u);
    EXPECT_TRUE(kp::ws().isOpen(ctx().aktifdosya));
    EXPECT_TRUE(kp::ws().isOpen("stssalon"));
    ctx().aktifdosya.clear();
    EXPECT_EQ(openDistribution().message(), QString::fromUtf8("Sınav seçili değil."));
}

}  // namespace

// The registration form's rules: the hall grid at opening, the capacity check of new and changed
// candidates, the report list and its conditions, the footers and the bulk work.
#include <gtest/gtest.h>

#include "core/context.h"
#include "core/settings.h"
#include "core/year_fixture.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "seating/candidates.h"
#include "seating/registration.h"
#include "seating/seating.h"

using namespace kc;
using namespace kc::seating;

namespace {

// Checks the rules behind the registration form without opening a window: counting the hall grid,
// turning a cell into a choice, saving against the capacity, filtering the report list and
// changing records in bulk. SetUp gives hall A 30 seats and hall B 2, with sessions at 09:30 and
// 13:00 on one day. The event is saved first, then made the context's event, and then its
// candidate table is opened. Most tests write candidates straight into that table and look at what
// the counting and saving functions make of them.
class Registration : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        ctx().superyetki = true;
        setNow(QDate(2016, 3, 5), QTime(14, 7, 9));
        ASSERT_TRUE(openEvents());
        kp::Table& halls = kp::ws()["s_salon"];
        halls.goTop();
        // The hall table comes with one record, so this one is overwritten and B appended;
        // appending both would leave three halls and shift the grid's row indexes.
        ASSERT_TRUE(halls.replace({{"yeradi", "A"}, {"kapasite", 30}}));
        ASSERT_TRUE(halls.append({{"yeradi", "B"}, {"kapasite", 2}}));
        EventEntry e;
        e.name = "Deneme";
        e.dates[0] = day;
        e.times[0][0] = "09:30";
        e.times[0][1] = "13:00";
        ASSERT_TRUE(saveEvent(true, e));
        setEventContext();
        ASSERT_TRUE(openCandidates());
    }
    // Appends directly, past saveCandidate and its capacity check, so a test can fill a hall as
    // far as it likes. The number is the record count before the append plus one: with 30 records
    // the next gets 31.
    static void add(const QString& name, const QDate& d, const char* time, const char* hall, const char* okul = "",
                    const char* sinif = "") {
        ASSERT_TRUE(candidates().append({{"adisoyadi", name}, {"sinavtar", d}, {"saat", time}, {"salon", hall},
                                         {"okul", okul}, {"sinif", sinif}, {"sira", candidates().reccount() + 1}}));
    }
    // The fixed number 99 lets a test tell a number passed in by the caller from one derived from
    // the record's position.
    static CandidateEntry entry(const char* name, const QDate& d, const char* time, const char* hall) {
        CandidateEntry e;
        e.sira = 99;
        e.adisoyadi = name;
        e.sinavtar = d;
        e.saat = time;
        e.salon = hall;
        return e;
    }
    // Started on an empty table, this makes record k hold "Aday k", which the tests use to pick a
    // candidate by record number.
    void fill(int n) {
        for (int i = 0; i < n; ++i) add(QStringLiteral("Aday %1").arg(i + 1), day, "09:30", "A");
    }
    const QDate day{2016, 6, 4};
};

TEST_F(Registration, PagesAndTitles) {
    EXPECT_EQ(pageFor("KAYIT"), Page::Registration);
    EXPECT_EQ(pageFor("RAPOR"), Page::Report);
    EXPECT_EQ(pageFor("SALON"), Page::Halls);
    EXPECT_EQ(pageFor("OZEL"), Page::Bulk);
    EXPECT_EQ(pageTitle(Page::Registration, true, "x"), QString::fromUtf8("Yeni Öğrenci Kaydı"));
    // Trailing blanks of the stored name are dropped before the suffix is added. A new
    // registration, above, ignores the name altogether.
    EXPECT_EQ(pageTitle(Page::Registration, false, "ALİ CAN   "), QString::fromUtf8("ALİ CAN Bilgi Değişikliği"));
    EXPECT_EQ(pageTitle(Page::Report, true, ""), QString::fromUtf8("Öğrenci Raporları"));
    EXPECT_EQ(pageTitle(Page::Halls, true, ""), QString::fromUtf8("SINAV SALONU SEÇİMİ"));
    EXPECT_EQ(pageTitle(Page::Bulk, true, ""), QString::fromUtf8("Toplu Bilgi Atama İşlemleri"));
}

TEST_F(Registration, GridCountsAndCells) {
    fill(3);
    add("B1", day, "13:00", "B");
    const HallGrid g = countHallGrid();
    ASSERT_EQ(g.sessions.size(), 2u);
    ASSERT_EQ(g.halls.size(), 2u);
    // One count per session, in session order: three candidates in A at 09:30 give {3, 0}, and the
    // one in B at 13:00 gives {0, 1} in the next row.
    EXPECT_EQ(g.halls[0].counts, (std::vector<int>{3, 0}));
    EXPECT_EQ(g.halls[1].counts, (std::vector<int>{0, 1}));
    // Row 1 is hall B and session 1 is 13:00, so one of the 2 seats is taken and 2 - 1 = 1 is
    // free.
    const CellChoice c = chooseCell(g, 1, 1);
    EXPECT_EQ(c.hall.trimmed(), "B");
    EXPECT_EQ(c.capacity, 2);
    EXPECT_EQ(c.taken, 1);
    EXPECT_EQ(c.free, 1);
    EXPECT_EQ(c.date, day);
    EXPECT_EQ(c.time, "13:00");
    const CellChoice name = chooseCell(g, 0, -1);  // the hall-name column: no session
    EXPECT_TRUE(name.chosen);
    EXPECT_EQ(name.capacity, 30);
    EXPECT_EQ(name.taken, 0);
    // Free is not the capacity of 30 here: without a session there is nothing to count, so taken
    // and free both stay 0.
    EXPECT_EQ(name.free, 0);
    EXPECT_FALSE(name.date.isValid());
    EXPECT_TRUE(name.time.isEmpty());
    // A row beyond the two halls gives a choice that is not chosen.
    EXPECT_FALSE(chooseCell(g, 5, 0).chosen);
}

TEST_F(Registration, HallOfThirtyRefusesTheThirtyFirst) {
    fill(30);
    struct Case {
        const char* what;
        QDate date;
        const char* time;
        const char* hall;
        SaveResult::Kind expected;
    };
    // The cases share one table and run in order, so a saved one stays for those after it.
    // Starting from 30 records, the 13:00 case becomes record 31 and the hall-name case record 32,
    // while the refused ones add nothing.
    const Case cases[] = {
        {"31st in the full session", day, "09:30", "A", SaveResult::NoRoom},
        {"another session", day, "13:00", "A", SaveResult::Saved},
        {"the hall-name column", QDate(), "", "A", SaveResult::Saved},
        {"no cell chosen", QDate(), "", "", SaveResult::NoRoom},
        {"a hall gone from the hall table", day, "09:30", "C", SaveResult::NoRoom},
    };
    for (const Case& c : cases) {
        const int before = candidates().reccount();
        const SaveResult r = saveCandidate(true, 0, entry("Yeni", c.date, c.time, c.hall));
        EXPECT_EQ(r.kind, c.expected) << c.what;
        EXPECT_EQ(candidates().reccount(), before + (c.expected == SaveResult::Saved ? 1 : 0)) << c.what;
    }
    ASSERT_TRUE(candidates().go(32));
    EXPECT_EQ(candidates().n("sira"), 99.0);  // the number typed at saving
    EXPECT_FALSE(candidates().d("sinavtar").isValid());
    EXPECT_EQ(candidates().s("salon"), "A");
    // The capacity comes first, then the name.
    EXPECT_EQ(saveCandidate(true, 0, entry("", day, "09:30", "A")).kind, SaveResult::NoRoom);
    // The 13:00 session has room, so the check gets as far as the name; two blanks count as no
    // name.
    EXPECT_EQ(saveCandidate(true, 0, entry("  ", day, "13:00", "A")).kind, SaveResult::NoName);
}

TEST_F(Registration, TheCountIsTakenAgainAtSaving) {
    fill(29);
    const HallGrid g = countHallGrid();
    EXPECT_EQ(chooseCell(g, 0, 0).free, 1);  // one seat when the form opened
    // Another PC takes it meanwhile, through its own opening of the file.
    ASSERT_EQ(candidates().mode(), kp::OpenMode::Shared);
    // A second handle on the same file, possible because the first was opened shared. Its append
    // has to show up in the next count without the first handle being opened again.
    auto other = kp::Table::open(candidates().path(), kp::OpenMode::Shared);
    ASSERT_TRUE(other);
    ASSERT_TRUE(other.value()->append({{"adisoyadi", "Baska PC"}, {"sinavtar", day}, {"saat", "09:30"}, {"salon", "A"}}));
    // Refused although g still says one seat is free: saveCandidate counts the records itself,
    // finds 30 of 30, and does not rely on the grid taken earlier.
    EXPECT_EQ(saveCandidate(true, 0, entry("Yeni", day, "09:30", "A")).kind, SaveResult::NoRoom);
    EXPECT_EQ(candidates().reccount(), 30);
}

TEST_F(Registration, AChangeIntoAFullHallIsRefusedButTheOwnSeatIsFree) {
    fill(30);
    add("Oglen", day, "13:00", "A");
    // Into the full session: refused, nothing written.
    CandidateEntry move = readCandidate(31);
    move.sinavtar = day;
    move.saat = "09:30";
    EXPECT_EQ(saveCandidate(false, 31, move).kind, SaveResult::NoRoom);
    ASSERT_TRUE(candidates().go(31));
    EXPECT_EQ(candidates().s("saat"), "13:00");
    // A candidate of the full session keeps (or chooses again) its own seat.
    const HallGrid g = countHallGrid(5);
    // The record number passed to countHallGrid is left out of the count: 30 candidates less
    // record 5 make 29, which leaves one seat.
    EXPECT_EQ(chooseCell(g, 0, 0).taken, 29);
    EXPECT_EQ(chooseCell(g, 0, 0).free, 1);
    CandidateEntry same = readCandidate(5);
    same.tel1 = "5551234567";
    // The session holds 30 of 30, yet the save passes because the record being changed is not
    // counted against itself. Without that, no detail of a candidate in a full session could be
    // changed.
    const SaveResult r = saveCandidate(false, 5, same);
    EXPECT_EQ(r.kind, SaveResult::Saved);
    ASSERT_TRUE(candidates().go(5));
    EXPECT_EQ(candidates().s("tel1"), "5551234567");
    EXPECT_EQ(candidates().n("sira"), 5.0);  // a change keeps its number
    EXPECT_EQ(candidates().reccount(), 31);
    // A seat that is free: moved, the name required as for a new candidate.
    move.salon = "B";
    EXPECT_EQ(saveCandidate(false, 31, move).kind, SaveResult::Saved);
    ASSERT_TRUE(candidates().go(31));
    EXPECT_EQ(candidates().s("salon"), "B");
    // Hall B still has room for this record, so the empty name is what stops the save.
    move.adisoyadi.clear();
    EXPECT_EQ(saveCandidate(false, 31, move).kind, SaveResult::NoName);
}

TEST_F(Registration, TheCandidateListsGridGetsTheCounts) {
    // Opened first because it provides the "tarsaat" cursor, which countHallGrid fills in addition
    // to the grid it returns. The other tests here count without that cursor.
    ASSERT_TRUE(openCandidateList());
    fill(3);
    add("B1", day, "13:00", "B");
    ASSERT_TRUE(excludeHall("B"));
    (void)countHallGrid();
    kp::Table& grid = kp::ws()["tarsaat"];
    grid.goTop();
    // One row per hall and one SNV column per session; YOK is 1 in the row of the excluded hall.
    // An excluded hall is still counted, as B's single candidate shows below.
    EXPECT_EQ(grid.n("SNV1"), 3.0);
    EXPECT_EQ(grid.n("SNV2"), 0.0);
    EXPECT_EQ(grid.n("YOK"), 0.0);
    grid.skip();
    EXPECT_EQ(grid.n("SNV1"), 0.0);
    EXPECT_EQ(grid.n("SNV2"), 1.0);
    EXPECT_EQ(grid.n("YOK"), 1.0);
    // Opened to change candidate 1: its own seat is free on the form, the list's grid keeps it.
    const HallGrid changing = countHallGrid(1);
    EXPECT_EQ(changing.halls[0].counts[0], 2);
    grid.goTop();
    EXPECT_EQ(grid.n("SNV1"), 3.0);
}

TEST_F(Registration, ExclusionsHideTheHallOnlyForThisEvent) {
    ASSERT_TRUE(excludeHall("A"));
    HallGrid g = countHallGrid();
    EXPECT_TRUE(g.halls[0].excluded);
    // shown returns indexes into halls, not names. With A excluded only index 1 is left, except on
    // the Halls page, which keeps both so that an exclusion can be taken back there.
    EXPECT_EQ(g.shown(Page::Registration), (std::vector<int>{1}));
    EXPECT_EQ(g.shown(Page::Report), (std::vector<int>{1}));
    EXPECT_EQ(g.shown(Page::Bulk), (std::vector<int>{1}));
    EXPECT_EQ(g.shown(Page::Halls), (std::vector<int>{0, 1}));
    const QString own = ctx().aktifdosya;
    // Exclusions belong to a pair of event and hall, so naming another event in the context is
    // enough to make A visible again.
    ctx().aktifdosya = "STS__11_0000";
    g = countHallGrid();
    EXPECT_EQ(g.shown(Page::Registration), (std::vector<int>{0, 1}));
    ctx().aktifdosya = own;
}

TEST_F(Registration, EventWithoutSessionsUsesThePlaceholder) {
    EventEntry e;
    e.name = "Tarihsiz";
    // The new event becomes the current one, so the calls below move the context to it and open
    // its own, still empty, candidate table.
    ASSERT_TRUE(saveEvent(true, e));
    setEventContext();
    ASSERT_TRUE(openCandidates());
    HallGrid g = countHallGrid();
    ASSERT_EQ(g.sessions.size(), 1u);
    EXPECT_EQ(g.sessions[0].label, "  /  /      00:00");
    const CellChoice c = chooseCell(g, 0, 0);
    EXPECT_FALSE(c.date.isValid());
    EXPECT_EQ(c.time, "00:00");
    // Records with no date and the time 00:00 are not matched by the count, so the hall never
    // fills up through them and the capacity check passes each time.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(saveCandidate(true, 0, entry("Aday", c.date, "00:00", "A")).kind, SaveResult::Saved);
    g = countHallGrid();
    EXPECT_EQ(g.halls[0].counts, (std::vector<int>{0}));  // never counted
}

TEST_F(Registration, TheHallTableIsOpenedWhenTheEventListDidNot) {
    kp::ws().close("s_salon");
    const HallGrid g = countHallGrid();
    ASSERT_EQ(g.halls.size(), 2u);
    // Closed a second time because the count has just opened it again; saving must be able to open
    // the table by itself as well.
    kp::ws().close("s_salon");
    EXPECT_EQ(saveCandidate(true, 0, entry("Aday", day, "09:30", "A")).kind, SaveResult::Saved);
}

TEST_F(Registration, EmptyHallTableRefusesEveryRegistration) {
    kp::Table& halls = kp::ws()["s_salon"];
    // Deleted records no longer count as halls. With no hall there is no capacity to register
    // against, so both an entry naming A and one without a hall are refused below.
    for (halls.goTop(); !halls.eof(); halls.skip()) ASSERT_TRUE(halls.deleteRecord());
    const HallGrid g = countHallGrid();
    EXPECT_TRUE(g.halls.empty());
    EXPECT_EQ(saveCandidate(true, 0, entry("Aday", day, "09:30", "A")).kind, SaveResult::NoRoom);
    EXPECT_EQ(saveCandidate(true, 0, entry("Aday", QDate(), "", "")).kind, SaveResult::NoRoom);
    EXPECT_EQ(candidates().reccount(), 0);
}

TEST_F(Registration, ReportListFiltersAndConditions) {
    add("ZEYNEP", day, "09:30", "A", "Fen", "8A");
    add("ÇAĞLA", day, "13:00", "B", "Fen", "8B");
    add("ALİ", day, "09:30", "A", "Kolej", "8A");
    add("İSMAİL", QDate(), "", "", "Kolej", "7C");
    ASSERT_TRUE(candidates().go(2));
    // Deleting ÇAĞLA empties hall B and removes class 8B, so the later expectations also show that
    // deleted candidates are passed over.
    ASSERT_TRUE(candidates().deleteRecord());
    // The blank before the hall name must not matter: CEM is expected under the filter "A" beside
    // ZEYNEP and ALİ.
    add("CEM", day, "09:30", " A ", "Fen", "8A");
    struct Case {
        ReportFilter f;
        QStringList names;
        QStringList conditions;
    };
    const QString all = QString::fromUtf8("Tümü");
    // The filter lists hall, time, school, class and date, whereas the conditions come as hall,
    // date, time, school and class. So {"A", "09:30", "", "", day} reads "A", "04/06/2016",
    // "09:30" and then twice "Tümü" for the fields left empty.
    const Case cases[] = {
        {{}, {"ALİ", "CEM", "İSMAİL", "ZEYNEP"}, {all, all, all, all, all}},
        {{"A", "09:30", "", "", day}, {"ALİ", "CEM", "ZEYNEP"}, {"A", "04/06/2016", "09:30", all, all}},
        {{"", "", "Fen", "8A", {}}, {"CEM", "ZEYNEP"}, {all, all, all, "Fen", "8A"}},
        {{"B", "", "", "", {}}, {}, {"B", all, all, all, all}},
    };
    for (const Case& c : cases) {
        auto sill = buildReportList(c.f);
        ASSERT_TRUE(sill);
        QStringList names;
        // Names are gathered in the order of the list, so the comparison checks the sorting by
        // name as well as the filter.
        for (sill.value()->goTop(); !sill.value()->eof(); sill.value()->skip()) names << sill.value()->s("adisoyadi");
        EXPECT_EQ(names, c.names);
        // The result is also registered in the workspace as "sill", where later steps look it up
        // by that name.
        EXPECT_EQ(kp::ws().get("sill"), sill.value());
        EXPECT_EQ(sill.value()->fieldCount(), candidates().fieldCount());  // every field
        setReportConditions(c.f);
        EXPECT_EQ((QStringList{ctx().kosul1, ctx().kosul2, ctx().kosul3, ctx().kosul4, ctx().kosul5}), c.conditions);
        EXPECT_EQ(ctx().baslik1, "......... ");
    }
    EXPECT_EQ(candidateSchools(), (QStringList{"Fen", "Kolej"}));
    EXPECT_EQ(candidateClasses(), (QStringList{"7C", "8A"}));
    // Kolej has ALİ in 8A and İSMAİL in 7C. Repeated classes appear once and the list is sorted,
    // not in record order.
    EXPECT_EQ(candidateClasses("Kolej"), (QStringList{"7C", "8A"}));
    EXPECT_EQ(candidateClasses("Fen"), (QStringList{"8A"}));
}

TEST_F(Registration, FootersQuestionsAndBulkWork) {
    ASSERT_TRUE(saveFooters({"Birinci satır", "İkinci", QString(60, u'x')}));
    auto f = readFooters();
    ASSERT_TRUE(f);
    EXPECT_EQ(f.value()[0], QString::fromUtf8("Birinci satır"));
    EXPECT_EQ(f.value()[1], QString::fromUtf8("İkinci"));
    // A footer line is cut to 50 characters, so the 60 given here lose their last ten.
    EXPECT_EQ(f.value()[2], QString(50, u'x'));
    // The hall name is padded to 20 characters in this question, one letter and 19 blanks, while
    // the question for including a hall trims it.
    EXPECT_EQ(excludeQuestion("A"), "A" + QString(19, u' ') +
                                        QString::fromUtf8("Sınav salonunu bu sınavdan kaldırmak istediğinize emin misiniz?"));
    EXPECT_EQ(includeQuestion(" A  "), QString::fromUtf8("A Sınav salonu bu sınava dahil edilecek"));
    EXPECT_EQ(schoolForAllQuestion("Fen"),
              QString::fromUtf8("Tüm Öğrencilerin okul isimleri Fen olarak değiştirilecek, Emin misiniz ?"));
    add("A1", day, "09:30", "A", "Eski");
    add("A2", day, "09:30", "A", "Eski");
    // An empty school is a valid value: it clears the field in the records instead of leaving them
    // as they were.
    ASSERT_TRUE(setSchoolForAll(""));
    for (candidates().goTop(); !candidates().eof(); candidates().skip()) EXPECT_EQ(candidates().s("okul"), "");
}

}  // namespace

// The collection reports' figures and lists, and the overdue list's ticks and hand-over, over a
// small year: three reported accounts (two branches), a duplicate, an account of no student and one
// with a stored total of 0. Today is 21/12/2013.
#include <tuple>

#include "accounting/collections.h"
#include "accounting/overdue.h"
#include "accounting/records.h"
#include "accounting_fixture.h"

using namespace kc::accounting;

namespace {

using Plan = std::vector<std::tuple<int, QDate, int, int>>;  // slot, due, amount, paid

// Fixture for the report tests. Record order matters, since tests address accounts by position: 1
// Ali Veli, 2 his duplicate, 3 Deniz Ay, 4 Ayşe Kaya, 5 Can Demir, 6 Ece Su. Ali Veli's register
// row comes from the base set-up, which is why no student is added for him here.
class CollectionsTest : public kt::AccountingTest {
protected:
    void SetUp() override {
        AccountingTest::SetUp();
        addStudent(QStringLiteral("Ayşe Kaya"), {{"okul", kp::Value("001")}, {"sinif", kp::Value("10-B")}});
        addStudent(QStringLiteral("Can Demir"), {{"okul", kp::Value("002")}, {"sinif", kp::Value("9-A")}});
        addStudent(QStringLiteral("Ece Su"), {{"okul", kp::Value("002")}, {"sinif", kp::Value("9-A")}});
        const QDate none;
        // Adds up to 1180 due, 600 paid and 580 left, with 100 overdue: slot 0 is settled, slot 1
        // falls due today and so is not late yet, slot 2 lies ahead, the undated slot 3 counts as
        // late, and the negative slot 4 lowers the total but not the overdue sum.
        account("Ali Veli", "001", "9-A", 1,
                {{0, {2013, 9, 1}, 500, 500}, {1, {2013, 12, 21}, 300, 100}, {2, {2014, 6, 30}, 300, 0},
                 {3, none, 100, 0}, {4, {2013, 11, 1}, -20, 0}});
        account("Ali Veli", "001", "9-A", 1, {{0, {2013, 9, 1}, 999, 0}});    // duplicate: not counted
        account("Deniz Ay", "001", "9-A", 1, {{0, {2013, 9, 1}, 700, 0}});    // no such student
        account("Ayşe Kaya", "001", "10-B", 1, {{0, {2013, 12, 14}, 200, 0}, {1, {2013, 12, 15}, 150, 50}});
        account("Can Demir", "002", "9-A", 1, {{1, {2013, 11, 20}, 250, 0}});
        // Its slot holds 100, so the stored zero alone keeps this account out of the reports.
        account("Ece Su", "002", "9-A", 0, {{0, {2013, 9, 1}, 100, 0}});      // stored total 0
    }
    // storedTotal is a mere 1 or 0 and never the sum of the plan; the totals the tests expect,
    // such as 1180, come from the slots.
    void account(const char* name, const char* okul, const char* sinif, int storedTotal, const Plan& plan) {
        ASSERT_TRUE(accounts()
                        .append({{"ogrenci", kp::Value(QString::fromUtf8(name))}, {"okul", kp::Value(okul)},
                                 {"sinif", kp::Value(sinif)}, {"toplam", kp::Value(storedTotal)},
                                 {"veliadi", kp::Value("Veli")}, {"velicep", kp::Value("5320000000")}})
                        .ok());
        // The slot number is given explicitly, so a plan may leave gaps: Can Demir has slot 1 and
        // no slot 0.
        for (const auto& [k, due, amount, paid] : plan) {
            Slot s;
            s.due = due;
            s.amount = amount;
            if (amount > 0) s.paid = paid;
            s.debtType = QStringLiteral("Senet");
            ASSERT_TRUE(accounts().replace(slotField(k), kp::Value(encodeSlot(s))).ok());
        }
    }
    // GoogleTest's ASSERT macros need a void function, so a failure is recorded with EXPECT and an
    // empty table is returned for the caller to go on with.
    ReportAccounts report() {
        auto r = reportAccounts(kp::ws()[QStringLiteral("ogrenci")], accounts(), false, QDate(2013, 12, 21));
        EXPECT_TRUE(r.ok()) << r.status().message().toStdString();
        return r.ok() ? r.value() : ReportAccounts{kp::Table::cursor({}), {}};
    }
    // Turns each record into one text such as "Can Demir|20/11/2013|1", with an empty date as an
    // empty part. The walk moves the table's own record pointer and leaves it past the end, so a
    // caller that needs a certain record has to go to it afterwards.
    static QStringList rows(kp::Table& t, const QStringList& fields) {
        QStringList out;
        for (t.goTop(); !t.eof(); t.skip()) {
            QStringList row;
            for (const QString& f : fields) {
                const kp::Value v = t.value(f);
                row << (v.isDate() ? (v.toDate().isValid() ? kp::dmy(v.toDate()) : QString()) : kp::trim(t.c(f)));
            }
            out << row.join(u'|');
        }
        return out;
    }
};

TEST_F(CollectionsTest, SummaryRowsWithTheOverdueColumn) {
    ReportAccounts r = report();
    EXPECT_EQ(rows(*r.ogrenciler, {"ogrenci", "toplam", "odenen", "kalan", "GECIKEN"}),
              QStringList({"Ali Veli|1180|600|580|100", "Ayşe Kaya|350|50|300|300", "Can Demir|250|0|250|250"}));
    EXPECT_EQ(r.latestDue, QDate(2014, 6, 30));
    auto s = summary(*r.ogrenciler);
    ASSERT_TRUE(s.ok());
    // One row for everything, then one per branch, then one per branch and class, told apart by
    // islemtur 0, 1 and 2. Each level adds up to the one above: overdue 400 + 250 = 650.
    EXPECT_EQ(rows(*s.value(), {"SUBE", "SINIF", "ADET", "toplam", "odenen", "kalan", "GECIKEN", "islemtur"}),
              QStringList({"Tümü|Tümü|3|1780|650|1130|650|0", "001|Tümü|2|1530|650|880|400|1",
                           "002|Tümü|1|250|0|250|250|1", "001|10-B|1|350|50|300|300|2",
                           "001|9-A|1|1180|600|580|100|2", "002|9-A|1|250|0|250|250|2"}));
}

TEST_F(CollectionsTest, EndDateIsTodayWhenNothingFallsDueLater) {
    // Set-up leaves the pointer on the last account appended, so go back to Ali Veli's first one.
    // Emptying slot 2 removes the one due date after today; the latest left is slot 1, on
    // 21/12/2013 itself.
    accounts().goTop();
    ASSERT_TRUE(accounts().replace(slotField(2), kp::Value(QString())).ok());
    EXPECT_EQ(report().latestDue, QDate(2013, 12, 21));
}

TEST_F(CollectionsTest, GroupsOfSummaryRows) {
    ReportAccounts r = report();
    auto s = summary(*r.ogrenciler);
    ASSERT_TRUE(s.ok());
    // A reference into the table that s holds, so s has to outlive it.
    kp::Table& c = *s.value();
    // Keys are record numbers in the summary, counted from 1: 1 is everything, 2 branch 001, 4
    // class 10-B of 001, 6 class 9-A of 002. Ali Veli is in a 9-A too, so case 6 fails if the
    // branch is not compared along with the class.
    const std::vector<std::pair<int, QStringList>> cases = {
        {1, {"Ali Veli", "Ayşe Kaya", "Can Demir"}},
        {2, {"Ali Veli", "Ayşe Kaya"}},
        {4, {"Ayşe Kaya"}},
        {6, {"Can Demir"}},
    };
    for (const auto& [row, names] : cases) {
        // fromSummaryRow() takes the group from the current record, so the pointer is set first.
        c.go(row);
        auto list = debtList(*r.ogrenciler, ReportGroup::fromSummaryRow(c));
        ASSERT_TRUE(list.ok());
        EXPECT_EQ(rows(*list.value(), {"ogrenci"}), names) << row;
        EXPECT_EQ(list.value()->field(0).name, QStringLiteral("TC"));
    }
}

TEST_F(CollectionsTest, DueAndOverdueSlots) {
    ReportAccounts r = report();
    const QStringList f{"ogrenci", "vadeTAR", "taksit", "KALAN", "odemetur", "okul"};
    // The overdue list: from the empty date to yesterday, largest remainder first.
    auto late = dueSlots(*r.ogrenciler, {}, QDate(), QDate(2013, 12, 20));
    ASSERT_TRUE(late.ok());
    auto sorted = sortedList(*late.value(), QStringLiteral("KALAN"), true);
    ASSERT_TRUE(sorted.ok());
    // Remainders are 250, 200, 100 and 100. Slot 0 is labelled "Peşinat" and slot k "k.taksit".
    // Ali Veli's settled slot 0 and his slot of -20 are within the dates but stay out, as nothing
    // is owed on them.
    EXPECT_EQ(rows(*sorted.value(), f),
              QStringList({"Can Demir|20/11/2013|1.taksit|250|Senet|002", "Ayşe Kaya|14/12/2013|Peşinat|200|Senet|001",
                           "Ali Veli||3.taksit|100|Senet|001", "Ayşe Kaya|15/12/2013|1.taksit|100|Senet|001"}));
    // A due list over a range: today's slot is in, the empty due date only without a start date.
    auto due = dueSlots(*r.ogrenciler, {}, QDate(2013, 12, 15), QDate(2013, 12, 31));
    ASSERT_TRUE(due.ok());
    // Ali Veli's slot 1 has 300 - 100 = 200 left. Without a sort the rows keep the order of the
    // accounts.
    EXPECT_EQ(rows(*due.value(), {"ogrenci", "taksit", "KALAN"}),
              QStringList({"Ali Veli|1.taksit|200", "Ayşe Kaya|1.taksit|100"}));
}

TEST_F(CollectionsTest, SortsAListCannotUseAreReplaced) {
    // Each entry is list, requested sort, sort used. A payments list falls back to the paid amount
    // or the payment date, a due list to the remainder or the due date, a debt list to the name.
    // Pairs with equal sorts show that a usable one is kept.
    const std::vector<std::tuple<ReportList, int, int>> cases = {
        {ReportList::Payments, SortTotal, SortPaid},     {ReportList::Payments, SortDue, SortPaymentDate},
        {ReportList::Payments, SortRemaining, SortPaid}, {ReportList::Payments, SortName, SortName},
        {ReportList::Due, SortTotal, SortRemaining},     {ReportList::Due, SortPaymentDate, SortDue},
        {ReportList::Due, SortOverdue, SortRemaining},   {ReportList::Debt, SortDue, SortName},
        {ReportList::Debt, SortRemaining, SortRemaining},
    };
    for (const auto& [list, from, to] : cases) EXPECT_EQ(sortFor(list, from), to) << int(list) << " " << from;
    // The sort constant doubles as an index into reportSorts(), so the captions have to stay in
    // the order of the constants.
    EXPECT_EQ(QString::fromUtf8(reportSorts()[SortPaid].caption), QStringLiteral("ÖDENEN sıralı liste"));
}

TEST_F(CollectionsTest, PaymentsBetweenTwoDates) {
    auto add = [&](const char* name, QDate d, double m, const char* type, const char* okul, const char* bank) {
        ASSERT_TRUE(payments()
                        .append({{"ogrenci", kp::Value(name)}, {"odemetar", kp::Value(d)}, {"miktar", kp::Value(m)},
                                 {"odemetur", kp::Value(QString::fromUtf8(type))}, {"okul", kp::Value(okul)},
                                 {"sinif", kp::Value("9-A")}, {"aciklama2", kp::Value(QString::fromUtf8(bank))}})
                        .ok());
    };
    add("Ali Veli", {2013, 10, 1}, 100, "Nakit", "001", "");
    add("Ali Veli", {2013, 10, 2}, 0, "Nakit", "001", "");               // cancelled
    add("Deniz Ay", {2013, 10, 3}, 75.5, "Kredi kart", "001", "AKBANK");  // not a student: still listed
    add("Can Demir", {2013, 10, 4}, 60, "Banka", "002", "ZİRAAT BANKASI");
    add("Can Demir", {2013, 12, 1}, 60, "Banka", "002", "");              // after the range
    kp::Table& p = payments();
    // Kind 1 is a whole branch, as with islemtur in the summary; the class is left empty.
    ReportGroup branch1{1, QStringLiteral("001"), {}};
    struct Case {
        PaymentFilter f;
        QStringList names;
    };
    // Filters are start, end, group, payment type and bank. An empty start date sets no lower
    // limit, and "TÜMÜ" lets any type through. "KREDİ KARTI" has to find the stored "Kredi kart",
    // and "NAKİT" the stored "Nakit", so neither letter case nor the longer ending may matter. "
    // ZİRAAT " finds "ZİRAAT BANKASI": outer blanks are dropped and part of the name is enough.
    const std::vector<Case> cases = {
        {{QDate(), QDate(2013, 11, 1), {}, QStringLiteral("TÜMÜ"), {}}, {"Ali Veli", "Deniz Ay", "Can Demir"}},
        {{QDate(2013, 10, 2), QDate(2013, 12, 31), {}, QStringLiteral("TÜMÜ"), {}}, {"Deniz Ay", "Can Demir", "Can Demir"}},
        {{QDate(), QDate(2013, 11, 1), branch1, QStringLiteral("TÜMÜ"), {}}, {"Ali Veli", "Deniz Ay"}},
        {{QDate(), QDate(2013, 11, 1), {}, QString::fromUtf8("KREDİ KARTI"), {}}, {"Deniz Ay"}},
        {{QDate(), QDate(2013, 11, 1), {}, QString::fromUtf8("NAKİT"), {}}, {"Ali Veli"}},
        {{QDate(), QDate(2013, 11, 1), {}, QStringLiteral("TÜMÜ"), QString::fromUtf8(" ZİRAAT ")}, {"Can Demir"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto l = paymentsList(p, cases[i].f);
        ASSERT_TRUE(l.ok());
        EXPECT_EQ(rows(*l.value(), {"ogrenci"}), cases[i].names) << i;
    }
    auto all = paymentsList(p, cases[0].f);
    // Amounts come out as text with two decimals, so 100 reads "100.00".
    EXPECT_EQ(rows(*all.value(), {"ODENEN"}), QStringList({"100.00", "75.50", "60.00"}));
}

TEST_F(CollectionsTest, DetailedDebtListTakesTheRegisterRow) {
    ReportAccounts r = report();
    auto l = detailedDebtList(*r.ogrenciler, {}, kp::ws()[QStringLiteral("ogrenci")]);
    ASSERT_TRUE(l.ok());
    // Ayşe and Can were registered with branch and class alone, so their identity, phone and
    // address columns stay blank; that does not drop them from the list.
    EXPECT_EQ(rows(*l.value(), {"ogrenci", "tc_ogrenci", "tc_veli", "tel1o", "tel2v", "adr1_v", "kalan"}),
              QStringList({"Ali Veli|98765432109|12345678901|3121112233|5321112233|Gül Sok. 3|580",
                           "Ayşe Kaya||||||300", "Can Demir||||||250"}));
}

TEST_F(CollectionsTest, FeeComponentList) {
    accounts().goTop();
    // The four amounts are packed into two field values that belong together, so both are stored
    // in one replace(). Their order is that of the columns egitim, yemek, SERVis and diger.
    const auto [veliId, carino] = encodeFees({1000, 0, 200, 0});
    ASSERT_TRUE(accounts().replace({{"veli_id", kp::Value(veliId)}, {"carino", kp::Value(carino)}}).ok());
    accounts().go(5);  // Can Demir
    const auto [v2, c2] = encodeFees({0, 300, 0, 0});
    ASSERT_TRUE(accounts().replace({{"veli_id", kp::Value(v2)}, {"carino", kp::Value(c2)}}).ok());
    struct Case {
        FeeChoice c;
        QStringList rows;
    };
    // The flags follow the same order as the amounts. With none set, accounts holding any fee are
    // listed, here two of the six. A flag no account matches gives an empty list, not an error.
    const std::vector<Case> cases = {
        {{}, {"Ali Veli|1000|0|200|0", "Can Demir|0|300|0|0"}},
        {{false, true, false, false}, {"Can Demir|0|300|0|0"}},
        {{false, false, false, true}, {}},
    };
    for (const auto& c : cases) {
        auto l = feeList(accounts(), c.c);
        ASSERT_TRUE(l.ok());
        EXPECT_EQ(rows(*l.value(), {"ogrenci", "egitim", "yemek", "SERVis", "diger"}), c.rows);
    }
}

// ---- the overdue list ----

class OverdueTest : public CollectionsTest {
protected:
    // Builds the list from the base fixture's accounts, so that set-up has to run first. The rows,
    // largest remainder first, are 1 Can Demir, 2 Ayşe 14/12, 3 Ali Veli without a date, 4 Ayşe
    // 15/12; the tests go to them by these numbers. sil2 stays in use after the tables it was made
    // from go out of scope.
    void SetUp() override {
        CollectionsTest::SetUp();
        ReportAccounts r = report();
        auto late = dueSlots(*r.ogrenciler, {}, QDate(), QDate(2013, 12, 20));
        ASSERT_TRUE(late.ok());
        sil2 = sortedList(*late.value(), QStringLiteral("KALAN"), true).value();
    }
    QStringList ticks() { return rows(*sil2, {"ogrenci", "vadeTAR", "secim"}); }
    std::shared_ptr<kp::Table> sil2;
};

TEST_F(OverdueTest, OpeningTicksAWeekLateAndApplyTicksByRange) {
    const QDate today(2013, 12, 21);
    // A tick needs seven full days: 14/12 is exactly seven before 21/12 and gets one, 15/12 is six
    // and does not. The undated row is left unticked but makes the returned earliest date empty.
    EXPECT_EQ(tickOverdueOnOpening(*sil2, today), QDate());  // a row without a due date
    EXPECT_EQ(ticks(), QStringList({"Can Demir|20/11/2013|1", "Ayşe Kaya|14/12/2013|1", "Ali Veli||0",
                                    "Ayşe Kaya|15/12/2013|0"}));
    // Tick the undated row by hand to show that applying a range leaves it alone.
    sil2->go(3);
    ASSERT_TRUE(sil2->replace(QStringLiteral("secim"), kp::Value(1)).ok());
    // A range replaces earlier ticks on dated rows: 20/11 and 14/12 lose theirs, 15/12 gains one.
    // Both ends count, as the next range shows by ending on 14/12 and ticking that row.
    ASSERT_TRUE(tickOverdueRange(*sil2, QDate(2013, 12, 15), QDate(2013, 12, 20)).ok());
    EXPECT_EQ(ticks(), QStringList({"Can Demir|20/11/2013|0", "Ayşe Kaya|14/12/2013|0", "Ali Veli||1",
                                    "Ayşe Kaya|15/12/2013|1"}));
    ASSERT_TRUE(tickOverdueRange(*sil2, QDate(), QDate(2013, 12, 14)).ok());
    EXPECT_EQ(ticks(), QStringList({"Can Demir|20/11/2013|1", "Ayşe Kaya|14/12/2013|1", "Ali Veli||1",
                                    "Ayşe Kaya|15/12/2013|0"}));
    // Unlike a range, this reaches the undated row as well.
    ASSERT_TRUE(tickAllOverdue(*sil2, false).ok());
    EXPECT_EQ(rows(*sil2, {"secim"}), QStringList({"0", "0", "0", "0"}));
}

TEST_F(OverdueTest, EarliestDueDateOfTheListAndEmptyList) {
    sil2->go(3);
    ASSERT_TRUE(sil2->deleteRecord().ok());
    // The deleted row has to be hidden too, so that its empty date no longer decides the result.
    sil2->setShowDeleted(false);
    EXPECT_EQ(tickOverdueOnOpening(*sil2, QDate(2013, 12, 21)), QDate(2013, 11, 20));
    // Same fields but no rows, so there is no earliest date and today is returned instead.
    auto empty = kp::Table::cursorLike(*sil2);
    EXPECT_EQ(tickOverdueOnOpening(*empty, QDate(2013, 12, 21)), QDate(2013, 12, 21));
}

TEST_F(OverdueTest, RangeBoxesNeverReachToday) {
    const QDate today(2013, 12, 21);
    // Each entry is the date in the box, the step in days and the expected date. The sum is capped
    // at yesterday: 20/12 plus one day would be today, so it stays at 20/12. A step of 0 applies
    // the cap to a typed date.
    const std::vector<std::tuple<QDate, int, QDate>> cases = {
        {{2013, 12, 20}, 1, {2013, 12, 20}},  // ">" on yesterday stays
        {{2013, 12, 10}, 1, {2013, 12, 11}},
        {{2013, 12, 10}, -1, {2013, 12, 9}},
        {{2013, 1, 1}, -400, {2011, 11, 28}},  // "<" has no limit
        {{2014, 2, 1}, 0, {2013, 12, 20}},    // typed in the future
        {{2013, 12, 21}, 0, {2013, 12, 20}},  // typed today
    };
    for (const auto& [from, days, to] : cases) EXPECT_EQ(overdueRangeDate(from, days, today), to) << days;
}

TEST_F(OverdueTest, HandOverSumsTheTickedRowsOfAStudent) {
    // Ticks Can Demir and Ayşe's 14/12 row; the tick added next gives Ayşe two.
    tickOverdueOnOpening(*sil2, QDate(2013, 12, 21));
    sil2->go(4);  // Ayşe's second instalment
    ASSERT_TRUE(sil2->replace(QStringLiteral("secim"), kp::Value(1)).ok());
    auto sill = reminderHandOver(*sil2);
    ASSERT_TRUE(sill.ok());
    // One row per student: taksit now holds the number of ticked rows, and kalan their sum, 200 +
    // 100 = 300 for Ayşe. Ali Veli has no tick and gets no row. Ayşe comes first although Can
    // leads the overdue list, so its order is not carried over.
    EXPECT_EQ(rows(*sill.value(), {"ogrenci", "taksit", "kalan"}),
              QStringList({"Ayşe Kaya|2|300", "Can Demir|1|250"}));
}

}  // namespace

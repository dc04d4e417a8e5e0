/*
 * Checks the instalment plan in two layers: first its arithmetic in memory, then its saving into
 * the account tables. A test sets the inputs of a plan (fees, discounts, down payment, count,
 * start date) and calls recompute, which derives the discount amounts, the net fee and the rows.
 * The saving tests run on the accounting fixture and call prepareAccount before they pay or save.
 * There saveCardPlan writes the plan and spreads the student's payments over its rows, and
 * fillPlan brings the stored totals back into the shared context, where the tests read them.
 */
#include <gtest/gtest.h>

#include "accounting/plan.h"
#include "accounting_fixture.h"
#include "platform/workspace.h"

using namespace kc::accounting;
using kp::Decimal;

namespace {

// Row 0 is the down payment and rows 1 onwards are the instalments, so a plan of 7 instalments
// needs rows = 8 to show them all. The index is not checked, so rows must not exceed the size of
// the plan's row array.
std::vector<int> amounts(const Plan& p, int rows) {
    std::vector<int> out;
    for (int r = 0; r < rows; ++r) out.push_back(p.rows[size_t(r)].amount);
    return out;
}

// The fixed day keeps results independent of the clock. It matters because load derives the start
// dates from today when there are no slots, and a test that sets no startField works with those.
Plan emptyPlan(QDate today = QDate(2013, 12, 21)) {
    Plan p;
    p.load(Slots(), Fees(), Discounts(), today);
    return p;
}

}  // namespace

TEST(PlanRules, RoundingOptions) {
    // The pairs sit on both sides of each turning point. Five and Ten go to the nearest multiple
    // with a half going up (85 gives 90), but Fifty turns between 68 and 69 and not at 75, so
    // ordinary rounding to the nearest would break the 69 case.
    struct Case {
        int a;
        Rounding r;
        int expected;
    } cases[] = {{83, Rounding::None, 83}, {83, Rounding::Ten, 80}, {85, Rounding::Ten, 90}, {68, Rounding::Fifty, 50},
                 {69, Rounding::Fifty, 100}, {72, Rounding::Five, 70}, {73, Rounding::Five, 75}, {75, Rounding::Five, 75}};
    for (const Case& c : cases) EXPECT_EQ(roundInstalment(Decimal::fromInt(c.a), c.r), c.expected) << c.a;
    EXPECT_EQ(roundInstalment(Decimal::parse("83.43"), Rounding::None), 83);  // fractions cut first
    EXPECT_EQ(roundInstalment(Decimal::parse("69.99"), Rounding::Fifty), 100);
}

// The second argument is the day the plan started on. Without it a plan begun on the 31st would
// stay on the 28th after February; with it 28 February is followed by 31 March. Short months use
// their last day, 29 February in the leap year 2016.
TEST(PlanRules, MonthLaterKeepsTheStartDay) {
    EXPECT_EQ(oneMonthLater(QDate(2014, 1, 31), 31), QDate(2014, 2, 28));
    EXPECT_EQ(oneMonthLater(QDate(2014, 2, 28), 31), QDate(2014, 3, 31));
    EXPECT_EQ(oneMonthLater(QDate(2014, 3, 31), 31), QDate(2014, 4, 30));
    EXPECT_EQ(oneMonthLater(QDate(2014, 4, 30), 31), QDate(2014, 5, 31));
    EXPECT_EQ(oneMonthLater(QDate(2016, 1, 30), 30), QDate(2016, 2, 29));
    EXPECT_EQ(oneMonthLater(QDate(2013, 12, 15), 15), QDate(2014, 1, 15));
}

TEST(PlanRules, DiscountChainAndInstalments) {
    Plan p = emptyPlan();
    p.fee.education = 800;
    p.percent[0] = 10;
    p.percent[1] = 5;
    p.downPayment = 100;
    p.count = 7;
    p.startField = QDate(2014, 1, 15);
    p.recompute();
    EXPECT_EQ(p.listPrice, Decimal::fromInt(800));
    EXPECT_EQ(p.discount[0], Decimal::fromInt(80));
    // Each percentage works on what the earlier discounts left: 10% of 800 is 80, then 5% of 720
    // is 36, so the net fee is 684 and 584 remains after the down payment of 100.
    EXPECT_EQ(p.discount[1], Decimal::fromInt(36));
    EXPECT_EQ(p.discountTotal, Decimal::fromInt(116));
    EXPECT_EQ(p.netFee, Decimal::fromInt(684));
    EXPECT_EQ(p.toSpread, Decimal::fromInt(584));
    // 584 / 7 is 83.43, cut to 83. Six instalments take 498 and the last takes the remaining 86,
    // so the rows add up to the net fee exactly.
    EXPECT_EQ(amounts(p, 9), (std::vector<int>{100, 83, 83, 83, 83, 83, 83, 86, 0}));
    EXPECT_EQ(p.rows[7].label, QStringLiteral("7.TAKSİT"));
    EXPECT_TRUE(p.rows[8].label.isEmpty());

    p.rounding = Rounding::Ten;
    p.recompute();
    // Six instalments of 80 take 480, which leaves 104 for the last; the rounding difference
    // always lands there.
    EXPECT_EQ(amounts(p, 8), (std::vector<int>{100, 80, 80, 80, 80, 80, 80, 104}));

    // A discount typed as an amount stays as typed, the later percentages work on the rest.
    p.discount[0] = Decimal::fromInt(100);
    // A percentage of 0 is what marks the amount as typed; left at 10, it would compete with the
    // 100. The second discount is now 5% of 700, which is 35.
    p.percent[0] = 0;
    p.recompute();
    EXPECT_EQ(p.discount[1], Decimal::fromInt(35));
    EXPECT_EQ(p.netFee, Decimal::fromInt(665));

    // Incentive comes off after the discounts.
    p.incentive = Decimal::fromInt(65);
    p.recompute();
    EXPECT_EQ(p.netFee, Decimal::fromInt(600));
}

TEST(PlanRules, DueDatesFromTheStartDate) {
    Plan p = emptyPlan();
    p.fee.education = 400;
    p.count = 4;
    p.startField = QDate(2014, 1, 31);
    p.recompute();
    EXPECT_EQ(p.rows[1].due, QDate(2014, 1, 31));
    EXPECT_EQ(p.rows[2].due, QDate(2014, 2, 28));
    EXPECT_EQ(p.rows[3].due, QDate(2014, 3, 31));
    EXPECT_EQ(p.rows[4].due, QDate(2014, 4, 30));

    p.count = 5;
    p.recompute();
    EXPECT_EQ(p.rows[5].due, QDate(2014, 5, 31));

    // A locked row keeps its date and amount; the months go on from where the unlocked rows left.
    p = emptyPlan();
    p.fee.education = 900;
    p.count = 3;
    p.startField = QDate(2014, 3, 15);
    p.recompute();
    p.rows[2].locked = true;
    p.rows[2].due = QDate(2014, 5, 1);
    p.rows[2].amount = 500;
    // The locked 500 comes off the 900 first and the other 400 is split over the two open rows.
    // The locked row uses up no month either, so row 3 falls on 15 April and not 15 May.
    p.recompute();
    EXPECT_EQ(p.rows[1].due, QDate(2014, 3, 15));
    EXPECT_EQ(p.rows[2].due, QDate(2014, 5, 1));
    EXPECT_EQ(p.rows[3].due, QDate(2014, 4, 15));
    EXPECT_EQ(amounts(p, 4), (std::vector<int>{0, 200, 500, 200}));

    // "Uygula" of the start date moves the unlocked rows only.
    p.startField = QDate(2014, 6, 10);
    p.applyStartDate();
    EXPECT_EQ(p.rows[1].due, QDate(2014, 6, 10));
    EXPECT_EQ(p.rows[2].due, QDate(2014, 5, 1));
    EXPECT_EQ(p.rows[3].due, QDate(2014, 7, 10));
}

TEST(PlanRules, LoweringTheCountClearsRows) {
    Plan p = emptyPlan();
    p.fee.education = 800;
    p.count = 8;
    p.startField = QDate(2014, 1, 10);
    p.recompute();
    // Row 7 gets a lock, a note and a debt type so that lowering the count has something to clear.
    p.rows[7].locked = true;
    p.rows[7].note = QStringLiteral("not");
    p.applyDebtType(QStringLiteral("Senet"));
    p.count = 6;
    p.recompute();
    for (int r : {7, 8}) {
        EXPECT_FALSE(p.rows[size_t(r)].locked) << r;
        EXPECT_TRUE(p.rows[size_t(r)].label.isEmpty()) << r;
        EXPECT_EQ(p.rows[size_t(r)].amount, 0) << r;
        EXPECT_FALSE(p.rows[size_t(r)].due.isValid()) << r;
        EXPECT_TRUE(p.rows[size_t(r)].debtType.isEmpty()) << r;
    }
    // The note is the one field of a dropped row that survives.
    EXPECT_EQ(p.rows[7].note, QStringLiteral("not"));
    EXPECT_EQ(amounts(p, 7), (std::vector<int>{0, 133, 133, 133, 133, 133, 135}));

    p.count = 0;
    p.recompute();
    // With no instalments left the whole net fee moves into the down payment.
    EXPECT_EQ(p.rows[0].amount, 800);
    EXPECT_EQ(p.downPayment, 800);
}

TEST(PlanRules, TypedAmountPutsTheRemainderIntoTheLast) {
    Plan p = emptyPlan();
    p.fee.education = 1000;
    p.count = 4;
    p.startField = QDate(2014, 1, 10);
    p.recompute();
    p.setAmount(0, 200);
    EXPECT_EQ(p.downPayment, 200);
    // Typing an amount does not spread the rest again: rows 1 to 3 stay at 250 and the last
    // becomes 1000 - 200 - 750 = 50.
    EXPECT_EQ(amounts(p, 5), (std::vector<int>{200, 250, 250, 250, 50}));
    p.setAmount(1, 900);  // nothing stops a negative last instalment
    EXPECT_EQ(p.rows[4].amount, -600);
}

TEST(PlanRules, LoadsTheCardsPlan) {
    Slots s;
    s[1] = {QDate(2014, 1, 5), QStringLiteral("Nakit"), 300, 300, {}, {}};
    s[2] = {QDate(2014, 2, 5), QStringLiteral("Nakit"), 300, 100, QStringLiteral("İŞ"), QStringLiteral("n")};
    Discounts d;
    d.items[0] = {Decimal::fromInt(60), 10};
    d.incentive = 40;
    Plan p;
    p.load(s, {600, 0, 0, 100}, d, QDate(2013, 12, 21));
    EXPECT_EQ(p.rows[0].label, QStringLiteral("PEŞİNAT"));
    EXPECT_TRUE(p.rows[0].locked);
    EXPECT_EQ(p.rows[0].due, QDate(2013, 12, 21));  // an empty down-payment date becomes today
    EXPECT_EQ(p.rows[1].amount, 300);
    EXPECT_EQ(p.rows[2].paid, 100);
    EXPECT_EQ(p.rows[2].label, QStringLiteral("2.TAKSİT"));
    EXPECT_EQ(p.count, 2);
    // The four fees add up to 700; less the discount of 60 and the incentive of 40 this gives 600,
    // which is also the sum of the two slots.
    EXPECT_EQ(p.netFee, Decimal::fromInt(600));
    EXPECT_EQ(p.startField, QDate(2014, 1, 5));
    EXPECT_EQ(p.percent[0], 10);
    EXPECT_EQ(p.incentive, Decimal::fromInt(40));
    // Comparing addresses picks out row 0: the down payment is the only row locked after loading.
    for (const PlanRow& r : p.rows) EXPECT_EQ(r.locked, &r == &p.rows[0]);

    const Plan none = emptyPlan(QDate(2014, 1, 31));
    EXPECT_EQ(none.startInUse, QDate(2014, 1, 31));
    // Without slots the plan in use starts today, while the field offers one month later, cut to
    // the end of February.
    EXPECT_EQ(none.startField, QDate(2014, 2, 28));
}

using PlanSaveTest = kt::AccountingTest;

TEST_F(PlanSaveTest, SaveSpreadsThePaymentsNotTheOldPaidColumns) {
    ASSERT_TRUE(prepareAccount().ok());
    // A plan of 800, paid 900: the old paid columns stop at 800.
    Plan p = emptyPlan();
    p.fee.education = 800;
    p.downPayment = 200;
    p.count = 2;
    p.startField = QDate(2014, 1, 10);
    p.recompute();
    pay(500);
    pay(400);
    ASSERT_TRUE(saveCardPlan(p).value());
    ASSERT_TRUE(fillPlan().ok());
    // The rows are 200, 300 and 300, so 100 of the 900 paid finds no place and the stored paid
    // total stops at 800.
    EXPECT_EQ(kc::ctx().a_odenen, Decimal::fromInt(800));
    EXPECT_EQ(kc::ctx().a_toplam, Decimal::fromInt(800));
    // Raised to 1000: all 900 are spread, 100 remain.
    p.fee.education = 1000;
    p.recompute();
    ASSERT_TRUE(saveCardPlan(p).value());
    ASSERT_TRUE(fillPlan().ok());
    EXPECT_EQ(kc::ctx().a_odenen, Decimal::fromInt(900));
    EXPECT_EQ(kc::ctx().a_toplam - kc::ctx().a_odenen, Decimal::fromInt(100));
    // The instalments are now 400 each, and the payments fill the rows in order: 200, 400, then
    // the remaining 300. Starting from the stored 800 would lose 100.
    EXPECT_EQ(paidParts(), (std::vector<int>{200, 400, 300, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
    EXPECT_TRUE(kc::ctx().degisiklik);
    accounts().go(kc::ctx().ogrenci_yer);
    EXPECT_EQ(accounts().n("toplam"), 1000);
    // The fees are stored as text in right-aligned fields five characters wide.
    EXPECT_EQ(accounts().s("veli_id"), QStringLiteral(" 1000    0    0"));
}

TEST_F(PlanSaveTest, PaidStudentCannotGetANetFeeOfZero) {
    ASSERT_TRUE(prepareAccount().ok());
    pay(100);
    Plan p = emptyPlan();
    p.recompute();
    auto saved = saveCardPlan(p);
    // A refusal by rule is a successful call with the value false, unlike the error result for a
    // plan that is too large, so both parts are checked.
    ASSERT_TRUE(saved.ok());
    EXPECT_FALSE(saved.value());
    EXPECT_FALSE(kc::ctx().degisiklik);
}

TEST_F(PlanSaveTest, TooLargeForTheColumnsIsRefused) {
    ASSERT_TRUE(prepareAccount().ok());
    Plan p = emptyPlan();
    // Each fee fits in five digits, but their sum of 100000 does not.
    p.fee.education = 99999;
    p.fee.meal = 1;
    p.recompute();
    EXPECT_FALSE(planTooLarge(p).isEmpty());
    auto saved = saveCardPlan(p);
    EXPECT_FALSE(saved.ok());
    accounts().go(kc::ctx().ogrenci_yer);
    EXPECT_EQ(accounts().n("toplam"), 0);  // nothing written
}

TEST_F(PlanSaveTest, FeeChangeLoggedOnlyWhenTheNetFeeChanged) {
    ASSERT_TRUE(prepareAccount().ok());
    Plan p = emptyPlan();
    p.fee.education = 800;
    p.percent[0] = 10;
    p.percent[1] = 5;
    p.count = 3;
    p.recompute();
    // a_toplam holds the total before the save, which is compared with the new net fee. From 0 to
    // 684 is logged; the second save finds 684 on both sides and adds no row.
    kc::ctx().a_toplam = Decimal();
    ASSERT_TRUE(saveCardPlan(p).value());
    kc::ctx().a_toplam = Decimal::fromInt(684);  // the card's plan total after rereading
    ASSERT_TRUE(saveCardPlan(p).value());
    kp::Table& log = kp::ws()[kc::ctx().logdosya];
    ASSERT_EQ(log.count(), 1);
    log.goTop();
    EXPECT_EQ(log.s("islem"), QStringLiteral("Ücret Değişikliği"));
    EXPECT_EQ(log.s("aciklama"), QStringLiteral("Toplam Ücret Değişikliği yapıldı >> Ali Veli"));
    EXPECT_EQ(log.s("kayit"), QStringLiteral("Ali Veli"));
    EXPECT_EQ(log.c("deger1").left(10), QStringLiteral("         0"));
    EXPECT_EQ(log.c("deger2").left(10), QStringLiteral("       684"));
}

TEST_F(PlanSaveTest, DiscountPercentagesSurvivePayments) {
    ASSERT_TRUE(prepareAccount().ok());
    Plan p = emptyPlan();
    p.fee.education = 800;
    p.percent[0] = 10;
    p.percent[1] = 5;
    p.count = 2;
    p.recompute();
    ASSERT_TRUE(saveCardPlan(p).value());
    pay(300);
    // Spreading the payments again rewrites the account row, and the discounts stored in info23
    // and info24 must come through it unchanged.
    ASSERT_TRUE(respread(accounts(), paymentsTotal(payments(), QStringLiteral("Ali Veli"))).ok());
    accounts().go(kc::ctx().ogrenci_yer);
    const Discounts d = decodeDiscounts(accounts().c("info23"), accounts().c("info24"));
    EXPECT_EQ(d.items[0].percent, 10);
    EXPECT_EQ(d.items[1].amount, Decimal::fromInt(36));
    Plan again;
    again.load(readSlots(accounts()), decodeFees(accounts().c("veli_id"), accounts().c("carino")), d, QDate(2013, 12, 21));
    EXPECT_EQ(again.percent[1], 5);
    // The net fee of 684 gives two instalments of 342 and no down payment, so the 300 paid goes
    // wholly into the first.
    EXPECT_EQ(again.rows[1].paid, 300);
}

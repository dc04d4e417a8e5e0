/*
 * Checks how a student's payment plan is packed into fixed-width text and how money received is
 * shared out over its slots. The codec and spread tests work on values in memory, with no table
 * open. The RecordsTableTest cases that touch the account row call prepareAccount() first: it
 * finds or adds the student's row and leaves its number in ctx().ogrenci_yer, and later writes go
 * to the current record. One case lets Python read the stored file, so the column layout is held
 * against a second reader.
 */
#include <gtest/gtest.h>

#include "accounting/records.h"
#include "accounting_fixture.h"
#include "core/catalogue.h"

using namespace kc::accounting;
using kp::Decimal;

namespace {

// Leaves paid unset, which differs from a paid of 0: unset is written as blanks, 0 as a digit.
Slot slot(int amount, QDate due = QDate(2013, 10, 5)) {
    Slot s;
    s.due = due;
    s.debtType = QStringLiteral("Nakit");
    s.amount = amount;
    return s;
}

}  // namespace

TEST(SlotCodec, WritesFixedColumnsAndReadsThemBack) {
    Slot s = slot(583);
    s.debtType = QStringLiteral("Kredi kart");
    s.paid = 250;
    s.bank = QStringLiteral("ZİRAAT BANKASI ANKARA ŞUBESİ");  // cut to 15
    s.note = QStringLiteral("ilk ödeme");
    const QString text = encodeSlot(s);
    // The columns are date 10, debt type 10, amount 5, paid 5, bank 15 and note 15, together 60.
    // Numbers are right-aligned and texts padded on the right, so a change of one width shifts all
    // columns after it.
    ASSERT_EQ(text.size(), 60);
    EXPECT_EQ(text.left(10), QStringLiteral("05/10/2013"));
    EXPECT_EQ(text.mid(10, 10), QStringLiteral("Kredi kart"));
    EXPECT_EQ(text.mid(20, 5), QStringLiteral("  583"));
    EXPECT_EQ(text.mid(25, 5), QStringLiteral("  250"));
    EXPECT_EQ(text.mid(30, 15), QStringLiteral("ZİRAAT BANKASI "));
    EXPECT_EQ(text.mid(45, 15), QStringLiteral("ilk ödeme      "));
    Slot back = decodeSlot(text);
    // The cut leaves "ZİRAAT BANKASI" plus one blank in the 15 columns, and decoding drops
    // trailing blanks, so the value read back has 14 letters.
    s.bank = QStringLiteral("ZİRAAT BANKASI");
    EXPECT_EQ(back, s);

    Slot empty;
    empty.note = QStringLiteral("not");
    const QString blank = encodeSlot(empty);
    // A null date keeps its two slashes, the amount is written as 0, and an unset paid becomes
    // five blanks, so decoding can tell "not set" from "0 paid".
    EXPECT_EQ(blank.left(30), QStringLiteral("  /  /                  0     "));
    EXPECT_EQ(decodeSlot(blank), empty);
    // A short or empty text reads as an empty slot.
    EXPECT_EQ(decodeSlot(QString()), Slot());
}

TEST(SlotCodec, DiscountsAndFees) {
    Discounts d;
    d.items[0] = {Decimal::fromInt(80), 10};
    d.items[1] = {Decimal::fromInt(36), 5};
    d.items[5] = {Decimal::parse("12.50"), 0};
    d.incentive = 150;
    const auto [a, b] = encodeDiscounts(d);
    // An item takes 15 columns, 10 for the amount with two decimals and 5 for the whole number
    // after it. Item 5 therefore starts at column 30 of the second text, with the incentive right
    // behind it.
    EXPECT_EQ(a.left(30), QStringLiteral("     80.00   10     36.00    5"));
    EXPECT_EQ(b.mid(30, 20), QStringLiteral("     12.50    0  150"));
    EXPECT_EQ(decodeDiscounts(a, b), d);

    const Fees f{800, 0, 1200, 45};
    const auto [veliId, carino] = encodeFees(f);
    // Four fees of five columns are split over two fields: three in the first, the last in the
    // second. Text that is no number reads as a default fee, not as an error.
    EXPECT_EQ(veliId, QStringLiteral("  800    0 1200"));
    EXPECT_EQ(carino, QStringLiteral("   45      "));
    EXPECT_EQ(decodeFees(veliId, carino), f);
    EXPECT_EQ(decodeFees(QStringLiteral("abc"), QString()), Fees());
}

TEST(Spread, FillsSlotsInOrder) {
    struct Case {
        const char* what;
        std::vector<int> amounts;
        Decimal paid;
        std::vector<int> expected;  // -1 blank
    };
    // Slots are filled in order until the money runs out: 750 over 500 and 400 gives 500, then
    // 250, then 0. A slot with a zero or negative amount stays unset instead of getting 0. A
    // partial share is rounded to whole lira, so 150.50 over 100 and 100 leaves 50.50, shown as
    // 51.
    const Case cases[] = {
        {"750 over 500 and 400s", {500, 400, 400, 400}, Decimal::fromInt(750), {500, 250, 0, 0}},
        {"900 against 800: all paid, the rest shown nowhere", {200, 300, 300}, Decimal::fromInt(900), {200, 300, 300}},
        {"no down payment", {0, 400, 400}, Decimal::fromInt(500), {-1, 400, 100}},
        {"partial rounded to whole lira", {100, 100}, Decimal::parse("150.50"), {100, 51}},
        {"a negative last instalment takes no share", {500, 600, -100}, Decimal::fromInt(1100), {500, 600, -1}},
        {"nothing paid", {300, 300}, Decimal(), {0, 0}},
    };
    for (const Case& c : cases) {
        Slots s;
        for (size_t i = 0; i < c.amounts.size(); ++i) s[i] = slot(c.amounts[i]);
        spread(s, c.paid);
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(s[i].paid.value_or(-1), c.expected[i]) << c.what << " " << i;
        // Slots the case did not fill must stay unset as well, or their blank paid columns would
        // turn into zeros.
        for (size_t i = c.amounts.size(); i < s.size(); ++i) EXPECT_FALSE(s[i].paid) << c.what;
    }
}

TEST(Spread, TotalsCountEveryAmount) {
    Slots s;
    s[0] = slot(500);
    s[1] = slot(600);
    s[2] = slot(-100);
    spread(s, Decimal::fromInt(750));
    const PlanTotals t = planTotals(s);
    // The negative slot takes no share in spread() but does lower the total: 500 + 600 - 100 =
    // 1000. Of the three filled slots one counts as an instalment.
    EXPECT_EQ(t.total, Decimal::fromInt(1000));
    EXPECT_EQ(t.paid, Decimal::fromInt(750));
    EXPECT_EQ(t.instalments, 1);
}

using RecordsTableTest = kt::AccountingTest;

// The slots as another xBase reader sees them in the year's muhogrenci2.
TEST_F(RecordsTableTest, SlotTextsReadBackByAnotherReader) {
    ASSERT_TRUE(prepareAccount().ok());
    Slots s;
    s[0] = slot(500, QDate(2013, 9, 2));
    s[1] = slot(400, QDate(2013, 10, 2));
    s[1].bank = QStringLiteral("İŞ BANKASI");
    s[1].note = QStringLiteral("çek");
    spread(s, Decimal::fromInt(750));
    std::vector<std::pair<QString, kp::Value>> values;
    for (int k = 0; k < kSlots; ++k) values.emplace_back(slotField(k), kp::Value(encodeSlot(s[size_t(k)])));
    ASSERT_TRUE(accounts().replace(values).ok());
    // Python opens the file in a process of its own, so the row has to be on disk first.
    ASSERT_TRUE(accounts().flush().ok());
    // In cp1254 the Turkish letters take one byte each, so columns counted in characters match
    // columns counted in bytes. repr() keeps the padding visible.
    const QStringList lines = python(
        "t = dbf.Table(sys.argv[1], codepage='cp1254'); t.open(dbf.READ_ONLY)\n"
        "r = t[0]\n"
        "for f in ('info0', 'info1', 'info2'): print(repr(r[f]))\n",
        {path(kc::tablePath("muhogrenci2", kc::YearFolder))});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("'02/09/2013Nakit       500  500                              '"));
    EXPECT_EQ(lines[1], QStringLiteral("'02/10/2013Nakit       400  250İŞ BANKASI     çek            '"));
    EXPECT_EQ(lines[2], QStringLiteral("'  /  /                  0                                   '"));
    // And our reader takes the same text back.
    accounts().go(kc::ctx().ogrenci_yer);
    EXPECT_EQ(readSlots(accounts())[1].paid, 250);
    EXPECT_EQ(readSlots(accounts())[1].bank, QStringLiteral("İŞ BANKASI"));
}

TEST_F(RecordsTableTest, RespreadTouchesOnlyThePaidColumns) {
    ASSERT_TRUE(prepareAccount().ok());
    // The date here cannot be parsed and would be lost if the slot were decoded and encoded again,
    // so this row shows that the paid columns are replaced in place. The text in info1 ends after
    // the amount and has to grow by five columns. Of the 600, 500 goes to the first slot and 100
    // to the second.
    ASSERT_TRUE(accounts().replace({{"info0", kp::Value(QStringLiteral("xx/yy/zzzzNakit       500  999banka          not"))},
                                    {"info1", kp::Value(QStringLiteral("02/10/2013Senet       400"))},
                                    {"info23", kp::Value(QStringLiteral("     80.00   10"))}})
                    .ok());
    ASSERT_TRUE(respread(accounts(), Decimal::fromInt(600)).ok());
    EXPECT_EQ(accounts().s("info0"), QStringLiteral("xx/yy/zzzzNakit       500  500banka          not"));
    EXPECT_EQ(accounts().s("info1"), QStringLiteral("02/10/2013Senet       400  100"));
    EXPECT_EQ(accounts().s("info23"), QStringLiteral("     80.00   10"));
}

TEST_F(RecordsTableTest, AccountRowMadeOnceAndKeptInStep) {
    ASSERT_TRUE(prepareAccount().ok());
    const int row = kc::ctx().ogrenci_yer;
    EXPECT_GT(row, 0);
    EXPECT_EQ(accounts().s("okul"), QStringLiteral("001"));
    // The second call has to find the same row and refresh it. With ogrdosya set to ogrenci_iptal,
    // okul becomes SIL, the mark that keeps an account out of the month's invoice table.
    kc::ctx().a_sinif = QStringLiteral("10-A");
    kc::ctx().ogrdosya = QStringLiteral("ogrenci_iptal");
    ASSERT_TRUE(prepareAccount().ok());
    EXPECT_EQ(kc::ctx().ogrenci_yer, row);
    EXPECT_EQ(accounts().s("okul"), QStringLiteral("SIL"));
    EXPECT_EQ(accounts().s("sinif"), QStringLiteral("10-A"));
    EXPECT_EQ(accounts().s("veliadi"), QStringLiteral("Hasan Veli"));
    // A longer name starting with this one is another student.
    kc::ctx().a_ogrenci = QStringLiteral("Ali Veli Kaya");
    ASSERT_TRUE(prepareAccount().ok());
    EXPECT_NE(kc::ctx().ogrenci_yer, row);
}

TEST_F(RecordsTableTest, PaymentsTotalSkipsCancelledAndOtherStudents) {
    pay(300);
    pay(0);  // cancelled
    pay(450.5);
    pay(1000, QStringLiteral("Ali Veli Kaya"));
    // 300 + 450.50; the payment under the longer name must not match by its beginning.
    EXPECT_EQ(paymentsTotal(payments(), QStringLiteral("Ali Veli")), Decimal::parse("750.50"));
    ASSERT_TRUE(fillPayments().ok());
    EXPECT_EQ(kp::ws()["odemeler"].reccount(), 2);
    EXPECT_EQ(payments().reccount(), 4);  // the cancelled row stays
}

TEST_F(RecordsTableTest, CollectionModeStoresRemaining) {
    ASSERT_TRUE(prepareAccount().ok());
    ASSERT_TRUE(accounts().replace({{"toplam", kp::Value(800)}, {"odenen", kp::Value(900)}}).ok());
    ASSERT_TRUE(prepareEntry(2).ok());
    accounts().go(kc::ctx().ogrenci_yer);
    // The remainder is 800 - 900 and is stored as it is, so an overpaid account shows a negative
    // figure instead of 0.
    EXPECT_EQ(accounts().n("kalan"), -100);
}

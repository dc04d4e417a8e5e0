/*
 * Checks the figures behind the monthly invoices, the support invoices and the debt list, first as
 * plain arithmetic and then through tables. A fee becomes a share of one ninth in monthShares(),
 * and vatSplit() turns share and count into net, VAT and gross amounts. The table tests follow the
 * same path: accounts carry encoded fees, openMonth() fills the month's table from register and
 * accounts, and applyCount() comes before computeVat(), which needs the count. Fields are read
 * from the table's current record, so the tests move to a row before they look at it.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "accounting/money.h"
#include "accounting/records.h"
#include "accounting/studentinvoices.h"
#include "accounting_fixture.h"

using namespace kc::accounting;
using kp::Decimal;

namespace {
// Parses decimal text, so expected values such as 92.59 are exact and do not pass through a
// double.
Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }
}  // namespace

TEST(InvoiceMoney, RatioRoundsOnceHalfAwayFromZero) {
    // The arguments are value, multiplier, divisor and decimals, with two decimals when the last
    // is left out: 100 × 100 / 108 = 92.5925…, so 92.59.
    EXPECT_EQ(ratio(D("100"), 100, 108), D("92.59"));
    EXPECT_EQ(ratio(D("-100"), 100, 108), D("-92.59"));
    EXPECT_EQ(ratio(D("0.125"), 1, 1), D("0.13"));   // a half goes up
    EXPECT_EQ(ratio(D("-0.125"), 1, 1), D("-0.13"));  // and away from zero below
    EXPECT_EQ(ratio(D("900"), 1, 9, 4), D("100"));
    EXPECT_EQ(ratio(D("10"), 1, 3, 4), D("3.3333"));
    // A zero divisor gives zero instead of failing.
    EXPECT_EQ(ratio(D("5"), 1, 0), Decimal());
}

// A printed line's quantity × unit price is its amount, for every quantity a row can hold.
TEST(MonthlyInvoiceRules, LineAmountIsQuantityTimesThePrintedUnitPrice) {
    for (const char* share : {"694.45", "100", "583.3333", "50", "0.05", "1111.1111"}) {
        for (int count = 0; count <= 12; ++count) {
            const VatSplit v = vatSplit(count, D(share), D(share), Decimal());
            const Decimal unit = count ? ratio(v.egitimk, 1, count) : Decimal();
            EXPECT_EQ(unit * count, v.egitimk) << share << " x " << count;
            EXPECT_EQ(v.egitimk, ratio(D(share), 100, 108) * count) << share;
            EXPECT_EQ(v.yemekk, v.egitimk);
        }
    }
    // 2 × 643,01 is 1.286,02, not 1.286,01.
    EXPECT_EQ(vatSplit(2, D("694.45"), Decimal(), Decimal()).egitimk, D("1286.02"));
}

TEST(MonthlyInvoiceRules, SharesAndVatSplit) {
    // Education 900, meal 450, no support.
    MonthShares s = monthShares(900, 450, Decimal());
    // Fees are divided by nine: 900 / 9 = 100 and 450 / 9 = 50.
    EXPECT_EQ(s.egitim, D("100"));
    EXPECT_EQ(s.yemek, D("50"));
    struct Case {
        int count;
        const char *clothing, *egitimk, *yemekk, *kiyafetk, *toplam8, *kdv8, *toplam9;
    } cases[] = {{1, "0", "92.59", "46.30", "0", "138.89", "11.11", "150"},
                 {2, "54", "185.18", "92.60", "50", "327.78", "26.22", "354"},
                 {0, "54", "0", "0", "50", "50", "4", "54"}};  // a new row still invoices its clothing
    // In the second case the nets are 2 × 92.59 = 185.18, 2 × 46.30 = 92.60 and 54 / 1.08 = 50,
    // together 327.78. VAT at 8 % is 26.22 and the gross 354.00, the same as 2 × 150 + 54.
    // Clothing is a sum for the row and is not multiplied by the count, which is why a count of 0
    // still gives 54.
    for (const Case& c : cases) {
        const VatSplit v = vatSplit(c.count, s.egitim, s.yemek, D(c.clothing));
        EXPECT_EQ(v.egitimk, D(c.egitimk)) << c.count;
        EXPECT_EQ(v.yemekk, D(c.yemekk)) << c.count;
        EXPECT_EQ(v.kiyafetk, D(c.kiyafetk)) << c.count;
        EXPECT_EQ(v.toplam8, D(c.toplam8)) << c.count;
        EXPECT_EQ(v.kdv8, D(c.kdv8)) << c.count;
        EXPECT_EQ(v.toplam9, D(c.toplam9)) << c.count;
    }
    // Support comes off the education fee only; more support than fee gives a negative share.
    s = monthShares(9000, 450, D("3750"));
    // (9000 - 3750) / 9, kept to four decimals; rounding to two happens later, in the net unit
    // price.
    EXPECT_EQ(s.egitim, D("583.3333"));
    EXPECT_EQ(s.yemek, D("50"));
    EXPECT_EQ(monthShares(3000, 0, D("3750")).egitim, D("-83.3333"));
    // A negative education fee invoices nothing.
    s = monthShares(-5, 450, Decimal());
    // A negative fee zeroes the meal share too, although the meal fee of 450 is valid. This
    // differs from support exceeding a valid fee, where the negative share is kept.
    EXPECT_EQ(s.egitim, Decimal());
    EXPECT_EQ(s.yemek, Decimal());
    // The levels sit at the edges of the bands: 0 stands alone, 1 and 4 share an amount, 5 and 12
    // share the next, and 13 gets nothing.
    for (auto [level, text] : {std::pair{0, "2680"}, {1, "3220"}, {4, "3220"}, {5, "3750"}, {12, "3750"}, {13, "0"}})
        EXPECT_EQ(supportAmountText(level), QString::fromLatin1(text)) << level;
}

TEST(SupportInvoiceRules, InstalmentsNetAndVat) {
    struct Case {
        int level, mik1, mik2, mik3;
    } cases[] = {{0, 875, 875, 750}, {3, 1050, 1050, 900}, {9, 1225, 1225, 1050}, {13, 0, 0, 0}};
    // The instalments are 35, 35 and 30 percent of 2500, 3000 or 3500: for level 3, 1050 + 1050 +
    // 900 = 3000. These totals differ from the amounts supportAmountText() gives for the same
    // levels, so the two scales cannot be merged.
    for (const Case& c : cases) {
        const SupportInstalments a = supportInstalments(c.level);
        EXPECT_EQ(a.mik1, c.mik1);
        EXPECT_EQ(a.mik2, c.mik2);
        EXPECT_EQ(a.mik3, c.mik3);
        EXPECT_EQ(a.total(), c.mik1 + c.mik2 + c.mik3);
    }
    // Net and VAT add up to the gross to the last digit, as in 810.19 + 64.81 = 875.
    for (auto [gross, net, vat] : {std::tuple{"1050", "972.22", "77.78"}, {"875", "810.19", "64.81"},
                                   {"750", "694.44", "55.56"}, {"900", "833.33", "66.67"}, {"1225", "1134.26", "90.74"}}) {
        EXPECT_EQ(supportNet(D(gross)), D(net)) << gross;
        EXPECT_EQ(supportVat(D(gross)), D(vat)) << gross;
    }
}

class StudentInvoicesTest : public kt::AccountingTest {
protected:
    kp::Table& reg() { return kp::ws()[QStringLiteral("ogrenci")]; }
    // Packs the fees the way the program stores them, with education and meal as the first two
    // columns of veli_id, so the month is filled through the real codec.
    void account(const QString& name, int education, int meal, const char* branch = "001") {
        const auto fees = encodeFees({education, meal, 0, 0});
        ASSERT_TRUE(accounts()
                        .append({{"ogrenci", kp::Value(name)}, {"okul", kp::Value(branch)}, {"veli_id", kp::Value(fees.first)},
                                 {"CARINO", kp::Value(fees.second)}})
                        .ok());
    }
    // Leaves the table on the row it finds, and several callers want just that move and ignore the
    // result. Without a match it returns 0 and the table stands at its end, so the result must be
    // checked before fields are read.
    int monthRow(kp::Table& m, const QString& name) {
        for (m.goTop(); !m.eof(); m.skip())
            if (kp::trim(m.c("ogrenci")) == name) return m.recno();
        return 0;
    }
};

TEST_F(StudentInvoicesTest, MonthTableIsMadeWithItsTagAndFilledFromTheAccounts) {
    // Ali Veli (level 9 after the fixture? set here) is supported; a withdrawn account gets no row.
    reg().goTop();
    // goster 1 marks the student as supported, and level 9 gives 3750. veliyakin decides whose
    // name and number become veli and velitc, here the mother's although the father's name is
    // filled in too.
    ASSERT_TRUE(reg().replace({{"goster", kp::Value(1)}, {"seviye", kp::Value(9)}, {"veliyakin", kp::Value("Anne")},
                               {"anneadi", kp::Value(QStringLiteral("Ayşe Veli"))}, {"annetc", kp::Value("11111111111")},
                               {"babaadi", kp::Value("Hasan Veli")}, {"ogradr1", kp::Value(QStringLiteral("Gül Sok. 3"))}})
                    .ok());
    // goster 2 means no support, so the share stays 900 / 9 = 100. The blanks after "Baba" check
    // that the relation is trimmed before it is compared.
    addStudent(QStringLiteral("Can Er"), {{"goster", kp::Value(2)}, {"seviye", kp::Value(3)}, {"sinif", kp::Value("9-B")},
                                          {"veliyakin", kp::Value("Baba  ")}, {"babaadi", kp::Value("Mert Er")},
                                          {"babatc", kp::Value("22222222222")}});
    account(QStringLiteral("Ali Veli"), 9000, 450);
    account(QStringLiteral("Can Er"), 900, 450);
    account(QStringLiteral("Eski Öğrenci"), 900, 450, "SIL");
    account(QStringLiteral("Eksi Ücret"), -5, 450);
    ASSERT_TRUE(writeSupportAmounts(reg(), accounts()).ok());
    auto opened = openMonth(3, reg(), accounts());
    ASSERT_TRUE(opened) << opened.message().toStdString();
    kp::Table& m = *opened.value();
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("2014/fat/f3.dbf"))));
    EXPECT_EQ(m.order(), QStringLiteral("fdx"));
    EXPECT_EQ(monthRow(m, QStringLiteral("Eski Öğrenci")), 0);
    ASSERT_NE(monthRow(m, QStringLiteral("Ali Veli")), 0);
    EXPECT_EQ(m.dec("egitim"), D("583.3333"));  // (9000 - 3750) / 9
    EXPECT_EQ(m.s("veli"), QStringLiteral("Ayşe Veli"));
    EXPECT_EQ(m.s("velitc"), QStringLiteral("11111111111"));
    EXPECT_EQ(m.n("adet"), 0);
    ASSERT_NE(monthRow(m, QStringLiteral("Can Er")), 0);
    EXPECT_EQ(m.dec("egitim"), D("100"));
    EXPECT_EQ(m.s("veli"), QStringLiteral("Mert Er"));
    EXPECT_EQ(m.s("sinif"), QStringLiteral("9-B"));
    ASSERT_NE(monthRow(m, QStringLiteral("Eksi Ücret")), 0);
    EXPECT_EQ(m.dec("egitim"), Decimal());
    EXPECT_EQ(m.dec("yemek"), Decimal());
    // Ticks, counts and clothing stay; a second choice adds no row.
    monthRow(m, QStringLiteral("Can Er"));
    ASSERT_TRUE(m.replace({{"secim", kp::Value(1)}, {"kiyafet", kp::Value(54)}}).ok());
    const int rows = m.reccount();
    ASSERT_TRUE(fillMonth(m, reg(), accounts()).ok());
    EXPECT_EQ(m.reccount(), rows);
    // The count must be set before the VAT is computed; with a count of 0 the row would come to
    // 54, its clothing alone, instead of 354.
    ASSERT_TRUE(applyCount(m, 2).ok());
    ASSERT_TRUE(computeVat(m).ok());
    monthRow(m, QStringLiteral("Can Er"));
    EXPECT_EQ(m.n("secim"), 1);
    EXPECT_EQ(m.dec("toplam9"), D("354"));
    EXPECT_EQ(m.dec("kdv8"), D("26.22"));
    // Another PC sees the complete table with its tag.
    const QStringList seen = kt::runPython(
        "t=dbf.Table(sys.argv[1]); t.open()\n"
        "print(len(t), t.field_names[0], t.field_names[16])\n",
        {path(QStringLiteral("2014/fat/f3.dbf"))});
    ASSERT_EQ(seen.size(), 1);
    // Three rows, as the SIL account is left out; the field positions fix the column order for
    // other readers of the file.
    EXPECT_EQ(seen[0], QStringLiteral("3 secim toplam9"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("2014/fat/f3.tag"))));
}

TEST_F(StudentInvoicesTest, SupportRowsStampAndTwoCopies) {
    reg().goTop();
    ASSERT_TRUE(reg().replace({{"goster", kp::Value(1)}, {"seviye", kp::Value(3)}}).ok());
    addStudent(QStringLiteral("Can Er"), {{"goster", kp::Value(1)}, {"seviye", kp::Value(9)}, {"sinif", kp::Value("9-B")}});
    addStudent(QStringLiteral("Ben Az"), {{"goster", kp::Value(2)}, {"seviye", kp::Value(9)}});
    ASSERT_TRUE(kc::dosyaac(QStringLiteral("tesvik"), kc::YearFolder).ok());
    kp::Table& t = kp::ws()[QStringLiteral("tesvik")];
    ASSERT_TRUE(refreshSupportRows(reg(), t).ok());
    // Ben Az has goster 2 and gets no row.
    ASSERT_EQ(t.count(), 2);
    // Tick Ali for February and Can for November; print February on 15/02.
    for (t.goTop(); !t.eof(); t.skip())
        ASSERT_TRUE(t.replace(t.s("adisoyadi") == QStringLiteral("Ali Veli") ? "secim2" : "secim1", kp::Value(1)).ok());
    // Picks the rows ticked for the given instalment and also stamps the print date on them in the
    // source table; an unticked row keeps an empty date.
    auto rows = supportPrintRows(t, 2, QDate(2014, 2, 15), false);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows.value()->count(), 1);
    rows.value()->goTop();
    EXPECT_EQ(rows.value()->s("adisoyadi"), QStringLiteral("Ali Veli"));
    EXPECT_EQ(rows.value()->n("mik2"), 1050);
    for (t.goTop(); !t.eof(); t.skip())
        EXPECT_EQ(t.d("tarih2"), t.s("adisoyadi") == QStringLiteral("Ali Veli") ? QDate(2014, 2, 15) : QDate()) << t.s("adisoyadi").toStdString();
    // Two copies, next to each other in name order.
    for (t.goTop(); !t.eof(); t.skip()) ASSERT_TRUE(t.replace("secim1", kp::Value(1)).ok());
    rows = supportPrintRows(t, 1, QDate(2014, 11, 3), true);
    ASSERT_TRUE(rows);
    QStringList names;
    for (rows.value()->goTop(); !rows.value()->eof(); rows.value()->skip()) names << rows.value()->s("adisoyadi");
    EXPECT_EQ(names, (QStringList{"Ali Veli", "Ali Veli", "Can Er", "Can Er"}));
    // Reopening clears the ticks and keeps the dates.
    ASSERT_TRUE(refreshSupportRows(reg(), t).ok());
    for (t.goTop(); !t.eof(); t.skip()) {
        EXPECT_EQ(t.n("secim1") + t.n("secim2") + t.n("secim3"), 0);
        EXPECT_EQ(t.d("tarih1"), QDate(2014, 11, 3));
    }
}

TEST_F(StudentInvoicesTest, DebtListRoundsTheInvoicedSumAfterEveryInvoice) {
    ASSERT_TRUE(accounts().append({{"ogrenci", kp::Value("Ali Veli")}, {"no", kp::Value("1234567890")},
                                   {"toplam", kp::Value(900)}, {"okul", kp::Value("001")}})
                    .ok());
    ASSERT_TRUE(accounts().append({{"ogrenci", kp::Value("Can Er")}, {"toplam", kp::Value(500)}}).ok());
    kp::Table& f = kp::ws()[QStringLiteral("fatura")];
    for (const char* name : {"Ali Veli", "Ali Veli", "Yok Kimse"})
        ASSERT_TRUE(f.append({{"ogrenci", kp::Value(name)}, {"toplam", kp::Value(100.60)}, {"f_okul", kp::Value("001")}}).ok());
    auto sill = invoiceDebtList(accounts(), f);
    ASSERT_TRUE(sill) << sill.message().toStdString();
    kp::Table& s = *sill.value();
    ASSERT_EQ(s.count(), 2);
    s.goTop();
    EXPECT_EQ(s.s("ogrenci"), QStringLiteral("Ali Veli"));
    EXPECT_EQ(s.s("no"), QStringLiteral("12345678"));
    // The running sum is rounded after each invoice: 100.60 becomes 101, then 201.60 becomes 202.
    // Rounding the plain sum of 201.20 once would give 201. The remainder follows as 900 - 202 =
    // 698.
    EXPECT_EQ(s.n("toplam_fat"), 202);
    EXPECT_EQ(s.n("kalan_fat"), 698);
    s.skip();
    EXPECT_EQ(s.n("toplam_fat"), 0);
    EXPECT_EQ(s.n("kalan_fat"), 500);
    // The branch code is trimmed and then compared whole, so "00" does not match "001".
    EXPECT_EQ(branchInvoices(f, QStringLiteral(" 001 ")).value()->count(), 3);
    EXPECT_EQ(branchInvoices(f, QStringLiteral("00")).value()->count(), 0);
}

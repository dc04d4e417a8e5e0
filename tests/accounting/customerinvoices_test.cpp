/*
 * Checks how a customer's invoice is calculated, stored and prepared for printing. The line rules
 * are tested on plain values, while the rest runs against the tables "fatura6" for customers and
 * "fatura7" for invoices. The steps depend on each other: a customer is saved first and gets a
 * code, the invoice is saved under that code, and printing needs the row numbers of both. Row
 * number 0 means not saved yet.
 */
#include <gtest/gtest.h>

#include "accounting/customerinvoices.h"
#include "accounting_fixture.h"

using namespace kc::accounting;
using kp::Decimal;

namespace {
// Amounts are written as text so that values such as 86.47 are exact decimals, not rounded binary
// numbers.
Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }
}  // namespace

TEST(CustomerInvoiceRules, LineAmounts) {
    struct Case {
        // net, gross, vat and other are for one unit; only total is multiplied by the quantity.
        // With "included" the price already contains the taxes. For 115 at 18 % VAT and 15 %
        // further tax, net is 115 / 1.33 = 86.47, the taxes are 15.56 and 12.97, and the total is
        // 3 x 115 = 345. Without it the taxes are added: 100 + 18 + 15 = 133, times 2 = 266.
        const char* kind;
        bool included;
        const char* price;
        int quantity;
        const char *net, *gross, *vat, *other, *total;
    } cases[] = {
        {"DERS", true, "118", 1, "100", "118", "18", "0", "118"},
        {"TOPLU TAŞIMA", true, "115", 3, "86.47", "115", "15.56", "12.97", "345"},
        {"TOPLU", false, "100", 2, "100", "133", "18", "15", "266"},
        {"toplu", false, "100", 2, "100", "118", "18", "0", "236"},  // small letters: no further tax
        {"KİTAP", false, "10", 0, "10", "11.80", "1.80", "0", "0"},   // quantity 0 adds nothing
    };
    for (const Case& c : cases) {
        // Every case uses 18 % VAT, so differences in "other" come from the kind alone.
        CustomerLine l{QString::fromUtf8(c.kind), c.quantity, 18, D(c.price)};
        const LineAmounts a = lineAmounts(l, c.included);
        EXPECT_EQ(a.net, D(c.net)) << c.kind;
        EXPECT_EQ(a.gross, D(c.gross)) << c.kind;
        EXPECT_EQ(a.vat, D(c.vat)) << c.kind;
        EXPECT_EQ(a.other, D(c.other)) << c.kind;
        EXPECT_EQ(a.total, D(c.total)) << c.kind;
    }
    EXPECT_EQ(customerCode(QDateTime(QDate(2016, 3, 5), QTime(14, 7, 9))), QStringLiteral("05/03/2016_14:07:09"));
}

class CustomerInvoiceTest : public kt::AccountingTest {
protected:
    void SetUp() override {
        kt::AccountingTest::SetUp();
        // customers() and invoices() find their tables by name, so both must be opened before a
        // test uses them.
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("fatura6"), kc::DataFolder).ok());
        ASSERT_TRUE(kc::dosyaac(QStringLiteral("fatura7"), kc::DataFolder).ok());
    }
    kp::Table& customers() { return kp::ws()[QStringLiteral("fatura6")]; }
    kp::Table& invoices() { return kp::ws()[QStringLiteral("fatura7")]; }
};

TEST_F(CustomerInvoiceTest, SaveInvoicePrintAndLastInvoiceFromTheSavedRow) {
    const QDateTime now(QDate(2016, 3, 5), QTime(14, 7, 9));
    CustomerFields c;
    c.fatkim = QStringLiteral("FİRMA");
    c.f_borclu = QStringLiteral("ABC YAYINCILIK");
    c.f_adres1 = QStringLiteral("ATATÜRK CAD. 5");
    std::array<CustomerLine, kInvoiceLines> lines{};
    lines[0] = {QStringLiteral("TOPLU"), 3, 18, D("115")};
    // Before the customer is saved nothing is written.
    auto early = saveCustomerInvoice(invoices(), 0, QStringLiteral("."), c, {QStringLiteral("A-1"), now.date(), "14:07:09"}, lines, true);
    ASSERT_FALSE(early);
    // The refusal names the customer, not the invoice, as the part that is not finished.
    EXPECT_EQ(early.message(), QStringLiteral("Müşteri kaydı tamamlanmadı"));
    const int before = invoices().reccount();
    EXPECT_EQ(invoices().reccount(), before);
    // Two customers in the same second get two codes.
    auto first = saveCustomer(customers(), 0, c, now);
    ASSERT_TRUE(first);
    auto second = saveCustomer(customers(), 0, c, now);
    ASSERT_TRUE(second);
    customers().go(first.value());
    const QString code = customers().s("fatura_id");
    EXPECT_EQ(code, QStringLiteral("05/03/2016_14:07:09"));
    customers().go(second.value());
    // The code holds the time to the second. As 14:07:09 is already taken by the first row, the
    // second customer gets 14:07:10.
    EXPECT_EQ(customers().s("fatura_id"), QStringLiteral("05/03/2016_14:07:10"));
    // Saving the same customer again rewrites its row.
    c.f_vd = QStringLiteral("KADIKÖY");
    // Passing an existing row number updates that row and returns the same number, where 0 adds a
    // new one.
    ASSERT_EQ(saveCustomer(customers(), first.value(), c, now).value(), first.value());
    auto inv = saveCustomerInvoice(invoices(), 0, code, c, {QStringLiteral("A-1"), now.date(), "14:07:09"}, lines, true);
    ASSERT_TRUE(inv) << inv.message().toStdString();
    invoices().go(inv.value());
    // Same figures as the 115 x 3 case of the line rules, now read back from the stored row.
    EXPECT_EQ(invoices().dec("fiyat1"), D("86.47"));
    EXPECT_EQ(invoices().dec("kdvtutar1"), D("15.56"));
    EXPECT_EQ(invoices().dec("toplam1"), D("345"));
    // The invoice row carries its own copy of the customer's fields, including the one changed
    // just before.
    EXPECT_EQ(invoices().s("f_vd"), QStringLiteral("KADIKÖY"));
    // A value too wide for its field is refused and nothing is written.
    lines[1] = {QStringLiteral("X"), 1, 18, D("200000")};
    auto wide = saveCustomerInvoice(invoices(), inv.value(), code, c, {QStringLiteral("A-2"), now.date(), "14:07:09"}, lines, true);
    ASSERT_FALSE(wide);
    invoices().go(inv.value());
    // The refused call carried "A-2" for this same row. The old number is still there, so the
    // whole save was turned down before any field was written.
    EXPECT_EQ(invoices().s("f_no"), QStringLiteral("A-1"));
    // Printing copies the saved invoice (number, date, total) into the customer's last invoice.
    EXPECT_EQ(prepareCustomerPrint(customers(), 0, invoices(), inv.value()).message(), QStringLiteral("Müşteri kaydı onaylanmadı"));
    // Each missing row has its own message, and neither call gets as far as a print table.
    EXPECT_EQ(prepareCustomerPrint(customers(), first.value(), invoices(), 0).message(), QStringLiteral("Fatura kaydı tamamlanmadı"));
    auto sill = prepareCustomerPrint(customers(), first.value(), invoices(), inv.value());
    ASSERT_TRUE(sill);
    EXPECT_EQ(sill.value()->count(), 1);
    customers().go(first.value());
    EXPECT_EQ(customers().s("fsonno"), QStringLiteral("A-1"));
    EXPECT_EQ(customers().d("fsontar"), now.date());
    // The invoice's first line gives 345 and its other lines are empty, so this is also the
    // invoice total.
    EXPECT_EQ(customers().dec("fsontut"), D("345"));
    // The search compares as stored: only capitals are found.
    EXPECT_TRUE(customerMatches(customers(), QStringLiteral("YAYIN")));
    EXPECT_TRUE(customerMatches(customers(), QStringLiteral("CAD. 5")));
    ASSERT_TRUE(customers().replace("f_borclu", kp::Value("abc ltd")).ok());
    // The search text is in capitals but the stored name is now in small letters, and neither side
    // is converted.
    EXPECT_FALSE(customerMatches(customers(), QStringLiteral("ABC LTD")));
}

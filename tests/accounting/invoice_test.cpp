/*
 * Checks the invoice arithmetic and the storing of invoices. Amounts include VAT and are split
 * into net and VAT, entries without a price or of 10.000 TL and more are refused, and the stored
 * rows are selected by student.
 */
#include <gtest/gtest.h>

#include "accounting/invoice.h"
#include "accounting_fixture.h"

using namespace kc::accounting;
using kp::Decimal;

TEST(InvoiceRules, AmountsAndRefusals) {
    struct Case {
        int qty;
        const char* price;
        int rate;
        const char *gross, *net, *vat;
    } cases[] = {{2, "59", 18, "118", "100", "18"},
                 {1, "100", 8, "100", "92.59", "7.41"},
                 {3, "33.33", 0, "99.99", "99.99", "0"},
                 {1, "0", 8, "0", "0", "0"}};
    for (const Case& c : cases) {
        const InvoiceAmounts a = invoiceAmounts(c.qty, Decimal::parse(c.price), c.rate);
        EXPECT_EQ(a.gross, Decimal::parse(c.gross)) << c.price;
        EXPECT_EQ(a.net, Decimal::parse(c.net)) << c.price;
        EXPECT_EQ(a.vat, Decimal::parse(c.vat)) << c.price;
    }
    // The unit price is worked back from the gross total: 118 / 2 = 59.
    EXPECT_EQ(storedUnitPrice(Decimal::fromInt(118), 2), Decimal::fromInt(59));
    InvoiceEntry e;
    EXPECT_EQ(invoiceRefusal(e), QStringLiteral("Fatura Miktarı girilmedi"));
    e.unitPrice = Decimal::parse("9999.99");
    EXPECT_TRUE(invoiceRefusal(e).isEmpty());
    e.quantity = 2;
    // 9999.99 passes for one piece, but two make 19999.98.
    EXPECT_EQ(invoiceRefusal(e), QStringLiteral("Fatura tutarı 10.000 TL'den küçük olmalıdır."));
}

// Every gross amount an invoice can hold, at every rate a user types: net and VAT are the exact split
// rounded once, half away from zero, in kuruş.
TEST(InvoiceRules, SplitIsExactForEveryAmountAndRate) {
    int wrong = 0;
    for (int rate = 0; rate <= 20; ++rate) {
        for (int64_t kurus = 1; kurus < 1000000; ++kurus) {
            // kurus × 100 / (100 + rate), half up (all positive)
            const int64_t net = (kurus * 200 + (100 + rate)) / ((100 + rate) * 2);
            // The expected value uses whole numbers: 5000 kuruş at 1 percent give (1000000 + 101)
            // / 202 = 4950.
            const InvoiceAmounts a = invoiceAmounts(1, Decimal::fromKurus(kurus), rate);
            if (a.net != Decimal::fromKurus(net) || a.vat != Decimal::fromKurus(kurus - net)) {
                // Reports the first five differences in detail and counts the rest.
                if (++wrong <= 5)
                    ADD_FAILURE() << "gross " << kurus << " kuruş at " << rate << " %: net "
                                  << a.net.toString().toStdString() << ", exact " << net;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // 50 / 1.01 is 49.50495. Rounding to three places first would give 49.505 and then 49.51.
    const InvoiceAmounts fifty = invoiceAmounts(1, Decimal::fromInt(50), 1);
    EXPECT_EQ(fifty.net, Decimal::parse("49.50"));
    EXPECT_EQ(fifty.vat, Decimal::parse("0.50"));
}

using InvoiceTableTest = kt::AccountingTest;

TEST_F(InvoiceTableTest, OnlyThisStudentsInvoicesCount) {
    kp::Table& f = kp::ws()["fatura"];
    // This other student's name begins with "Ali Veli", so a match by prefix would wrongly add the
    // 500.
    ASSERT_TRUE(f.append({{"ogrenci", kp::Value("Ali Veli Kaya")}, {"toplam", kp::Value(500)}}).ok());
    InvoiceEntry e;
    e.unitPrice = Decimal::fromInt(59);
    e.quantity = 2;
    e.toParent = false;
    e.date = QDate(2013, 12, 21);
    applyDebtor(table(), false);
    ASSERT_TRUE(saveInvoice(f, 0, e).ok());
    EXPECT_EQ(selectStudentInvoices(f), Decimal::fromInt(118));
    EXPECT_EQ(f.count(), 1);
    f.goTop();
    EXPECT_EQ(f.s("fatkim"), QStringLiteral("ÖĞRENCİ"));
    EXPECT_EQ(f.s("ogrenci"), QStringLiteral("Ali Veli"));
    // A refused entry writes nothing.
    e.unitPrice = Decimal::fromInt(6000);
    EXPECT_FALSE(saveInvoice(f, 0, e).ok());
    f.setFilter({});
    // With the filter cleared, the other student's row and the one saved invoice remain.
    EXPECT_EQ(f.count(), 2);
}

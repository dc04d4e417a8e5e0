#include <QProcess>
#include <memory>

#include "accounting/payment.h"
#include "accounting_fixture.h"
#include "platform/query.h"

using kp::Decimal;

using PaymentTest = kt::AccountingTest;

// Two PCs paying into one account at once, about 300 times each, one of them slow between the sum
// of the payments and its write (and slowest at the very end): every payment is in the total paid.
TEST_F(PaymentTest, TwoPcsPayingAtOnceLoseNoPaymentFromTheTotal) {
    ASSERT_TRUE(kc::accounting::prepareAccount().ok());
    const int row = kc::ctx().ogrenci_yer;
    std::vector<std::unique_ptr<QProcess>> pcs;
    for (int i = 0; i < 2; ++i) {
        pcs.push_back(std::make_unique<QProcess>());
        pcs.back()->start(kt::toolPath("payment_other_pc_tool"), {folder(), "Ali Veli", "600", i ? "5" : "0"});
        ASSERT_TRUE(pcs.back()->waitForReadyRead(20000));
        ASSERT_EQ(pcs.back()->readLine().trimmed(), "ready");
    }
    for (auto& p : pcs) {
        p->write("go\n");
        p->waitForBytesWritten(5000);
    }
    for (auto& p : pcs) {
        ASSERT_TRUE(p->waitForFinished(240000));
        const QByteArray out = p->readAllStandardOutput();
        EXPECT_TRUE(out.startsWith("ok ")) << out.toStdString() << p->readAllStandardError().toStdString();
    }
    kp::Table& p = payments();
    p.refresh();
    int rows = 0;
    for (p.goTop(); !p.eof(); p.skip()) ++rows;
    EXPECT_GE(rows, 600);
    EXPECT_EQ(kp::query::sum(p, QStringLiteral("miktar")), Decimal::fromInt(rows));
    accounts().refresh();
    ASSERT_TRUE(accounts().go(row));
    EXPECT_EQ(accounts().dec(QStringLiteral("odenen")), Decimal::fromInt(rows));
}

// A payment that would take the total paid past what the account row holds is refused before the
// payment row is written.
TEST_F(PaymentTest, TotalPastTheAccountFieldIsRefusedBeforeAnyWrite) {
    kc::Context& c = kc::ctx();
    ASSERT_TRUE(kc::accounting::prepareAccount().ok());
    pay(99990);
    c.gelyer = QStringLiteral("Y");
    kc::accounting::PaymentEntry e = kc::accounting::openPayment();
    e.amount = Decimal::fromInt(20);
    auto r = kc::accounting::savePayment(e);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.message().isEmpty());
    int rows = 0;
    for (payments().goTop(); !payments().eof(); payments().skip()) ++rows;
    EXPECT_EQ(rows, 1);
    // A change of the stored payment to a smaller amount still goes.
    c.gelyer = QStringLiteral("D");
    c.kesinyer = 1;
    e = kc::accounting::openPayment();
    e.amount = Decimal::fromInt(500);
    ASSERT_TRUE(kc::accounting::savePayment(e).ok());
    ASSERT_TRUE(accounts().go(c.ogrenci_yer));
    EXPECT_EQ(accounts().dec(QStringLiteral("odenen")), Decimal::fromInt(500));
}

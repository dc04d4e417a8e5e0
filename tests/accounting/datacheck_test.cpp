#include <gtest/gtest.h>

#include "accounting/datacheck.h"
#include "accounting/records.h"
#include "accounting_fixture.h"

using namespace kc::accounting;

class DataCheckTest : public kt::AccountingTest {
protected:
    kp::Table& reg() { return kp::ws()[QStringLiteral("ogrenci")]; }
    int account(const QString& name, const char* branch = "001") {
        EXPECT_TRUE(accounts().append({{"ogrenci", kp::Value(name)}, {"okul", kp::Value(branch)}, {"toplam", kp::Value(900)},
                                       {"info1", kp::Value(encodeSlot({QDate(2014, 1, 1), "EĞİTİM", 900, 0, {}, {}}))}})
                        .ok());
        return accounts().recno();
    }
    QStringList listedAccountNames(const std::vector<int>& rows) {
        QStringList out;
        for (int r : rows) {
            accounts().go(r);
            out << accounts().s("ogrenci") + u':' + kp::trim(accounts().c("tutac"));
        }
        return out;
    }
};

TEST_F(DataCheckTest, AccountMarksDoublesWithdrawnAndCase) {
    addStudent(QStringLiteral("Can Er"));
    addStudent(QStringLiteral("Deniz Ak"));
    addStudent(QStringLiteral("Ece Su"));
    account(QStringLiteral("Ali Veli"));           // one row: not listed
    account(QStringLiteral("Can Er"));             // doubled
    const int secondCan = account(QStringLiteral("Can Er"), "002");
    account(QStringLiteral("Deniz Ak"));           // a normal row with a withdrawn double
    account(QStringLiteral("Deniz Ak"), "SIL");
    account(QStringLiteral("ece su"));             // letter case differs: not a registered student
    account(QStringLiteral("  Ece Su"));           // leading blanks too
    const QStringList names = registeredNames(reg());
    auto listed = checkAccounts(accounts(), names);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listedAccountNames(listed.value()),
              (QStringList{"Can Er:2", "Can Er:2", "Deniz Ak:", "ece su:", "  Ece Su:"}));
    // Deleting one double and checking again leaves nothing of the name listed.
    ASSERT_TRUE(deleteRow(CheckMode::Accounts, accounts(), payments(), secondCan).ok());
    listed = checkAccounts(accounts(), names);
    EXPECT_EQ(listedAccountNames(listed.value()), (QStringList{"Deniz Ak:", "ece su:", "  Ece Su:"}));
    // Renaming to a name that already has an account shows both as doubled at the next check.
    auto renamed = renameRow(CheckMode::Accounts, accounts(), payments(), listed.value()[1], QStringLiteral("Ali Veli"));
    ASSERT_TRUE(renamed.value());
    EXPECT_EQ(kp::trim(accounts().c("tutac")), QStringLiteral("1"));
    EXPECT_FALSE(renameRow(CheckMode::Accounts, accounts(), payments(), listed.value()[2], QStringLiteral(" x ")).value());
    listed = checkAccounts(accounts(), names);
    EXPECT_EQ(listedAccountNames(listed.value()), (QStringList{"Ali Veli:2", "Deniz Ak:", "Ali Veli:2", "  Ece Su:"}));
}

TEST_F(DataCheckTest, PaymentRepairsRespreadKeepCancellationsAndAreLogged) {
    const int ali = account(QStringLiteral("Ali Veli"));
    pay(300, QStringLiteral("Ali Vel"));  // a name cut short
    const int wrong = payments().recno();
    pay(0, QStringLiteral("Gitti Kişi"));  // a cancelled payment of a student who left
    const int cancelled = payments().recno();
    pay(200, QStringLiteral("Gitti Kişi"));
    const int left = payments().recno();
    const QStringList names = registeredNames(reg());
    auto listed = checkPayments(payments(), names);
    ASSERT_TRUE(listed);
    EXPECT_EQ(listed.value(), (std::vector<int>{wrong, cancelled, left}));
    // "ÖĞRENCİ ARA" finds the longer registered name.
    EXPECT_EQ(names.value(likelyStudent(names, QStringLiteral("Ali Vel"))), QStringLiteral("Ali Veli"));
    ASSERT_TRUE(renameRow(CheckMode::Payments, accounts(), payments(), wrong, QStringLiteral("Ali Veli")).value());
    payments().go(wrong);
    EXPECT_EQ(paymentMark(payments()), 1);
    accounts().go(ali);
    EXPECT_EQ(accounts().n("odenen"), 300);
    EXPECT_EQ(readSlots(accounts())[1].paidOr0(), 300);
    // A cancellation stays; a payment can go.
    const kp::Status refused = deleteRow(CheckMode::Payments, accounts(), payments(), cancelled);
    EXPECT_FALSE(refused.ok());
    payments().go(cancelled);
    EXPECT_FALSE(payments().deleted());
    ASSERT_TRUE(deleteRow(CheckMode::Payments, accounts(), payments(), left).ok());
    listed = checkPayments(payments(), names);
    EXPECT_EQ(listed.value(), (std::vector<int>{cancelled}));
    // Each repair wrote one log row.
    kp::Table& log = kp::ws()[kc::currentLogName()];
    int rows = 0;
    for (log.goTop(); !log.eof(); log.skip())
        if (kp::trim(log.c("kart")) == QStringLiteral("MUHASEBE")) ++rows;
    EXPECT_EQ(rows, 2);
}

/*
 * Checks the cash book figures first through buildCashBook() and cashDetail(), then through the
 * form that shows them. The fixture's helpers fill the account, payment and movement tables, and
 * the tests read those same tables back as book rows, so every record has to be written before a
 * book or form is built. A sum can land in two rows: its due, paid and open figures go by due
 * date, its cash by the day money moved. The form test follows the same data through row
 * selection, detail table, closing and Excel export.
 */
#include <tuple>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "accounting/cashbook.h"
#include "accounting/cashbookform.h"
#include "accounting/plugin.h"
#include "accounting_fixture.h"
#include "core/catalogue.h"
#include "core/menuforms.h"

using namespace kc::accounting;
using kp::Decimal;

namespace {

class CashBookTest : public kt::AccountingTest {
protected:
    void SetUp() override {
        // The base set-up runs first, then the two movement tables are opened, because movement()
        // looks them up by name in the work area. A fatal failure here keeps GoogleTest from
        // running the test body.
        AccountingTest::SetUp();
        for (const char* t : {"ggider", "ggelir"})
            ASSERT_TRUE(kc::dosyaac(QString::fromLatin1(t), kc::YearFolder).ok());
    }
    // An account with plan given as (due, amount, paid); the discount plan carry an amount too.
    void account(const QString& name, const std::vector<std::tuple<QDate, int, int>>& plan) {
        // replace() writes to the current record, so the append has to come first; the slots then
        // land in this account as info0, info1 and so on.
        ASSERT_TRUE(accounts().append({{"ogrenci", kp::Value(name)}}).ok());
        for (size_t i = 0; i < plan.size(); ++i) {
            Slot s;
            s.due = std::get<0>(plan[i]);
            s.amount = std::get<1>(plan[i]);
            s.paid = std::get<2>(plan[i]);
            ASSERT_TRUE(accounts().replace(QStringLiteral("info%1").arg(i), kp::Value(encodeSlot(s))).ok());
        }
        // Dated 5 October so that counting it would show: October's StudentDue would be 1299, not
        // 300.
        Slot discount;
        discount.due = QDate(2013, 10, 5);
        discount.amount = 999;
        ASSERT_TRUE(accounts().replace(QStringLiteral("info20"), kp::Value(encodeSlot(discount))).ok());
    }
    void payment(const QDate& d, double amount) {
        ASSERT_TRUE(payments().append({{"ogrenci", kp::Value(QStringLiteral("Ali Veli"))}, {"miktar", kp::Value(amount)},
                                       {"odemetar", kp::Value(d)}, {"no", kp::Value(QStringLiteral("1234567890"))}})
                        .ok());
    }
    // A valid odemetar makes the full amount paid, and its month receives the cash. An empty one
    // leaves the amount open, in the row of vadetar or, failing that, tarih.
    void movement(const char* table, const QDate& tarih, const QDate& vade, const QDate& paid, double amount) {
        ASSERT_TRUE(kp::ws()[QString::fromLatin1(table)]
                        .append({{"tarih", kp::Value(tarih)}, {"vadetar", kp::Value(vade)}, {"odemetar", kp::Value(paid)},
                                 {"miktar", kp::Value(amount)}, {"gider1", kp::Value(QStringLiteral("Kira"))}})
                        .ok());
    }
    // Parsing text keeps expected values such as 40.5 exact, with no detour through double.
    static Decimal d(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }
};

TEST_F(CashBookTest, MonthlyBookWithRunningBalance) {
    account(QStringLiteral("Ali Veli"), {{QDate(2013, 10, 31), 300, 100}, {QDate(2013, 11, 30), -5, 0}});
    payment(QDate(2013, 10, 1), 100);
    payment(QDate(2013, 11, 3), 0);  // cancelled: adds nothing
    movement("ggider", QDate(2013, 9, 10), QDate(), QDate(2013, 11, 2), 40.5);  // no due date: tarih
    movement("ggider", QDate(2013, 10, 3), QDate(2013, 12, 1), QDate(), 20);
    movement("ggelir", QDate(), QDate(), QDate(), 7);  // no date at all
    movement("ggelir", QDate(2013, 10, 8), QDate(), QDate(2013, 10, 9), 15);

    // Five rows come out in date order: undated, September, October, November, December. The
    // undated row sorts first.
    const auto book = buildCashBook(true);
    ASSERT_EQ(book.size(), 5u);
    EXPECT_FALSE(book[0].date.isValid());
    EXPECT_EQ(book[0].name, kp::dmy(QDate()));
    EXPECT_EQ(book[0].figures[IncomeOpen], d("7"));
    EXPECT_EQ(book[1].date, QDate(2013, 9, 1));
    EXPECT_EQ(book[1].figures[ExpenseDue], d("40.5"));
    // The expense fell due in September and was paid on 2 November. Its paid figure stays with the
    // due month, while the cash leaves in November, so September's balance is still zero.
    EXPECT_EQ(book[1].figures[ExpensePaid], d("40.5"));
    EXPECT_EQ(book[1].balance, Decimal());
    const CashRow& oct = book[2];  // slot due on the 31st and payment on the 1st: one row
    EXPECT_EQ(oct.date, QDate(2013, 10, 1));
    EXPECT_EQ(oct.name, QString::fromUtf8("EKİM 2013"));
    EXPECT_EQ(oct.figures[StudentDue], d("300"));
    EXPECT_EQ(oct.figures[StudentPaid], d("100"));
    EXPECT_EQ(oct.figures[StudentOpen], d("200"));
    EXPECT_EQ(oct.figures[StudentCash], d("100"));
    EXPECT_EQ(oct.figures[IncomeCash], d("15"));
    // 100 from the student plus 15 of other income. November then takes off 40.5, which leaves
    // 74.5.
    EXPECT_EQ(oct.cash, d("115"));
    EXPECT_EQ(oct.balance, d("115"));
    const CashRow& nov = book[3];
    EXPECT_EQ(nov.figures[StudentDue], d("-5"));  // a negative last instalment lowers the due
    EXPECT_EQ(nov.figures[ExpenseCash], d("40.5"));
    EXPECT_EQ(nov.cash, d("-40.5"));
    EXPECT_EQ(nov.balance, d("74.5"));
    // Placed by its vadetar of 1 December, not by its tarih in October. Nothing was paid, so cash
    // is zero.
    EXPECT_EQ(book[4].figures[ExpenseOpen], d("20"));
    EXPECT_EQ(book[4].cash, Decimal());
    EXPECT_EQ(book[4].balance, d("74.5"));  // carried over

    // The nine are undated, 10/9, 1/10, 8/10, 9/10, 31/10, 2/11, 30/11 and 1/12. The zero payment
    // of 3/11 makes no row of its own.
    EXPECT_EQ(buildCashBook(false).size(), 9u);  // daily: 31/10 and 1/10 apart

    const CashDetail plan = cashDetail(StudentPaid, QDate(2013, 10, 1), true);
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(plan.rows[0][0], kp::Value(QStringLiteral("Ali Veli")));
    EXPECT_EQ(plan.rows[0][2], kp::Value(0));
    const CashDetail pays = cashDetail(StudentCash, QDate(2013, 11, 1), true);
    EXPECT_TRUE(pays.rows.empty());  // the cancelled payment is not listed
    const CashDetail paid = cashDetail(StudentCash, QDate(2013, 10, 1), true);
    ASSERT_EQ(paid.rows.size(), 1u);
    // The detail shows the first eight characters of the ten stored in "no".
    EXPECT_EQ(paid.rows[0][6], kp::Value(QStringLiteral("12345678")));
    // This expense is fully paid, yet it is listed: a detail can have rows although its open
    // figure is zero.
    EXPECT_EQ(cashDetail(ExpenseOpen, QDate(2013, 9, 1), true).rows.size(), 1u);
    EXPECT_EQ(cashDetail(ExpenseCash, QDate(2013, 11, 1), true).rows.size(), 1u);
}

TEST_F(CashBookTest, FormButtonsDetailAndExcel) {
    account(QStringLiteral("Ali Veli"), {{QDate(2013, 10, 31), 300, 100}});
    payment(QDate(2013, 10, 1), 100);
    movement("ggider", QDate(2013, 11, 10), QDate(), QDate(2013, 11, 12), 40.5);
    kc::registerAccountingPlugin();
    kc::ctx().islem = QStringLiteral("AY");
    CashBookForm f(true);
    // Qt reports a child widget as visible once its window is shown, so the isVisible() checks
    // below depend on this call.
    f.show();
    ASSERT_EQ(f.book()->rowCount(), 2);
    EXPECT_EQ(f.book()->item(0, 0)->text(), QString::fromUtf8("EKİM 2013"));
    EXPECT_EQ(f.figureButton(0)->text(), QStringLiteral("   300.00"));
    EXPECT_EQ(f.figureButton(13)->text(), QString::fromUtf8("EKİM 2013"));
    // Item views take mouse events on their viewport, hence the click at the cell's centre there.
    // Before it the buttons show the first row, after it November.
    QTest::mouseClick(f.book()->viewport(), Qt::LeftButton, {}, f.book()->visualItemRect(f.book()->item(1, 0)).center());
    EXPECT_EQ(f.figureButton(11)->text(), QStringLiteral("    40.50"));
    // October's 100 less 40.50. The buttons pad to nine characters; the table cell does not.
    EXPECT_EQ(f.book()->item(1, 14)->text(), QStringLiteral("59.50"));
    QTest::mouseClick(f.figureButton(8), Qt::LeftButton);
    ASSERT_TRUE(f.detail()->isVisible());
    EXPECT_EQ(f.detail()->rowCount(), 1);
    EXPECT_EQ(f.detail()->horizontalHeaderItem(0)->text(), QStringLiteral("vadetar"));
    f.resize(1024, 768);
    kt::saveScreenshot(f.grab(), "i48_cashbook");
    // The first click closes the open detail and leaves the form up; the same button closes the
    // form at the end.
    QTest::mouseClick(f.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(f.detail()->isVisible());
    EXPECT_TRUE(f.isVisible());

    // An empty name is what a dismissed file dialog returns. The next click gets a real one, and
    // although it says .xls the workbook is read back as .xlsx.
    dialogs_.files = {QString()};
    QTest::mouseClick(f.excelButton(), Qt::LeftButton);
    dialogs_.files = {path("kasa.xls")};
    QTest::mouseClick(f.excelButton(), Qt::LeftButton);
    const QStringList out = kt::runPython(
        "ws=openpyxl.load_workbook(sys.argv[1]).active\nfor r in ws.iter_rows(values_only=True): print(r[0],r[14])",
        {path("kasa.xlsx")}, QStringLiteral("openpyxl"));
    EXPECT_EQ(out, (QStringList{"donem devreden", QString::fromUtf8("EKİM 2013 100"), QStringLiteral("KASIM 2013 59.5")}));
    QTest::mouseClick(f.closeButton(), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
}

}  // namespace

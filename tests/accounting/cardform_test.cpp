/*
 * Drives the accounting card and the forms around it (plan editor, payment entry, receipts,
 * promissory notes, registration forms) through their widgets, then checks the tables, the logs
 * and the printed output. State passes between test and forms through kc::ctx(), so a test sets
 * those fields before opening a form and reads them afterwards. A modal form blocks its caller, so
 * its steps are queued with a zero timer before the call that opens it. Messages and questions
 * land in dialogs_, which also supplies the prepared answers. The later payment and receipt tests
 * build on a fixture that already holds a plan with its down payment paid.
 */
#include <functional>
#include <QApplication>
#include <QFile>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "accounting/cardform.h"
#include "accounting/plan.h"
#include "accounting/planform.h"
#include "accounting/documents.h"
#include "accounting/paymentform.h"
#include "core/layouts.h"
#include "core/settings.h"
#include "core/reportprocs.h"
#include "platform/report/report.h"
#include "accounting/plugin.h"
#include "accounting_fixture.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/fieldinput.h"
#include "students/registerform.h"

using namespace kc::accounting;
using kp::Decimal;

namespace {

// Adds to the accounting fixture the registered plugin, one bank and the helpers that save a plan
// and operate widgets as a user would.
class CardFormTest : public kt::AccountingTest {
protected:
    // The base set-up has to run first: it fills the rights and the chosen student and opens the
    // tables used here.
    void SetUp() override {
        AccountingTest::SetUp();
        kc::registerAccountingPlugin();
        kp::Table& b = kp::ws()["banka"];
        ASSERT_TRUE(b.append({{"bankaadi", kp::Value(QStringLiteral("İŞ BANKASI"))}}).ok());
    }
    // Saves a plan of `count` monthly instalments from 15/01/2014 on, after a down payment.
    // savePlan(1250, 250, 4) leaves 1000 to spread, so it gives a down payment of 250 and four
    // instalments of 250. A failed assertion in here ends just this helper, though the test is
    // still marked as failed.
    void savePlan(int education, int down, int count) {
        // The account row must exist before a plan can be stored in it.
        ASSERT_TRUE(prepareAccount().ok());
        Plan p;
        // Starts from blank slots, fees and discounts, with 21/12/2013 as the current day, the
        // same day the forms show in these tests.
        p.load(Slots(), Fees(), Discounts(), QDate(2013, 12, 21));
        p.fee.education = education;
        p.downPayment = down;
        p.count = count;
        p.startField = QDate(2014, 1, 15);
        // The rows are derived from the fee, down payment, count and start date, so the
        // recomputation comes after all four are set.
        p.recompute();
        ASSERT_TRUE(saveCardPlan(p).value());
    }
    // Saves a picture of the widget. It must be shown and its pending events handled first, so
    // that layout and painting are done before the grab.
    void shot(QWidget& w, const char* file) {
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(kt::keptFilePath(QString::fromLatin1(file))));
    }
    // Typed into the box as the office types, then left with Tab.
    static void type(QLineEdit* e, const QString& text) {
        // Keyboard focus is given only within the active window; without this the Tab would not
        // make the box lose focus, and the forms act on a box when it is left.
        QApplication::setActiveWindow(e->window());
        e->setFocus();
        // Selecting the old text makes the typed keys replace it instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    // The null check fails the test with a message instead of crashing on a button that was not
    // found.
    void click(QPushButton* b) {
        ASSERT_TRUE(b);
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

// Opening the card is enough to create the student's account row, even though no plan is entered
// and the card is left with Escape.
TEST_F(CardFormTest, StudentButtonOpensTheCardWithANewAccountRow) {
    EXPECT_TRUE(kc::formReady("muh0"));
    bool seen = false;
    // Queued before openForm, because that call returns only when the card is closed; the timer
    // fires inside the card's own event loop.
    QTimer::singleShot(0, [&] {
        auto* card = qobject_cast<AccountCard*>(QApplication::activeModalWidget());
        ASSERT_TRUE(card);
        seen = true;
        EXPECT_EQ(card->planGrid()->rowCount(), 0);
        EXPECT_EQ(card->totalBox()->text(), QStringLiteral("0"));
        // Escape closes the modal card, which lets openForm below return.
        QTest::keyClick(card, Qt::Key_Escape);
    });
    EXPECT_TRUE(kc::openForm("muh0", nullptr));
    // Proves that the queued steps ran; without it a card that never appeared could pass
    // unnoticed.
    EXPECT_TRUE(seen);
    EXPECT_GT(findAccount(accounts(), QStringLiteral("Ali Veli")), 0);
    // Closing the card must leave the student table selected again, since the card works in other
    // tables in between.
    EXPECT_EQ(kp::ws().selected(), kp::ws().get("ogrenci"));
}

TEST_F(CardFormTest, RegistersMuhasebeButtonOpensTheCardOnItsStudent) {
    kc::students::RegisterForm reg;
    ASSERT_TRUE(reg.opened());
    reg.show();
    kp::Table& o = table();
    // Moves the register's table to the student; the loop does its work in the header and stops at
    // the end of the table when the name is missing.
    for (o.goTop(); !o.eof() && kp::trim(o.c("adisoyadi")) != QStringLiteral("Ali Veli"); o.skip()) {
    }
    ASSERT_FALSE(o.eof());
    // The table was moved from outside the form, so the form is told to take over the new current
    // row.
    reg.rowChange();
    // Blanked so that the parent's name found later can only have come from the register's row,
    // not from the fixture.
    kc::ctx().a_veli.clear();
    QString line;
    QTimer::singleShot(0, [&] {
        auto* card = qobject_cast<AccountCard*>(QApplication::activeModalWidget());
        ASSERT_TRUE(card);
        line = card->findChild<QLineEdit*>("ogrenci")->text();
        // Page 4 is the invoice page; switching to it fills the debtor's name and identity number
        // in the context.
        card->pages()->setCurrentIndex(4);  // the debtor comes from the register's row
        EXPECT_EQ(kc::ctx().borclu, QStringLiteral("Hasan Veli"));
        EXPECT_EQ(kc::ctx().vkimlik, QStringLiteral("12345678901"));
        QTest::keyClick(card, Qt::Key_Escape);
    });
    QTest::mouseClick(reg.accountingButton(), Qt::LeftButton);
    EXPECT_EQ(line, QStringLiteral("1024   Ali Veli   001   9-A"));
    EXPECT_EQ(kc::ctx().a_veli.trimmed(), QStringLiteral("Hasan Veli"));
    accounts().go(findAccount(accounts(), QStringLiteral("Ali Veli")));
    EXPECT_EQ(accounts().s("veliadi"), QStringLiteral("Hasan Veli"));
    // The parent's mobile number in the account row is taken from velitel2 of the student, not
    // from ogrtel1.
    EXPECT_EQ(accounts().s("velicep"), QStringLiteral("5321112233"));
}

// Changing a payment needs a chosen row in the payments grid; with none chosen the card refuses
// with a message and opens no form.
TEST_F(CardFormTest, NoPaymentChosenToChange) {
    AccountCard card;
    card.show();
    card.pages()->setCurrentIndex(1);
    click(card.editPaymentButton());
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("DEĞİŞTİRİLECEK ÖDEME SEÇİMİ YAPILMADI"));
}

// With no plan saved there is no unpaid slot to hand over, so the pay button answers with a short
// message that carries a timeout of 3.
TEST_F(CardFormTest, EmptyPlanHasNothingToPay) {
    AccountCard card;
    ASSERT_TRUE(card.opened());
    click(card.payButton());
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Ödenecek taksit bulunamadı"));
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);
}

// Traces 400 paid on a plan of 1250: the down payment takes 250, the first instalment the other
// 150, which leaves 100 of that instalment and 850 of the whole plan open.
TEST_F(CardFormTest, PlanAndTotalsShown) {
    savePlan(1250, 250, 4);
    pay(400);
    // pay() only appends a payment row; the paid parts of the slots change when the payments'
    // total is spread over them, which has to happen before the card reads them.
    ASSERT_TRUE(respread(accounts(), paymentsTotal(payments(), QStringLiteral("Ali Veli"))).ok());
    AccountCard card;
    ASSERT_TRUE(card.opened());
    QTableWidget* g = card.planGrid();
    // One row for the down payment and four for the instalments, so the row index equals the
    // instalment number.
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("PEŞİNAT"));
    EXPECT_EQ(g->item(1, 0)->text(), QStringLiteral("1.TAKSİT"));
    EXPECT_EQ(g->item(1, 1)->text(), QStringLiteral("15/01/2014"));
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("250"));
    EXPECT_EQ(g->item(1, 3)->text(), QStringLiteral("150"));
    EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("100"));
    EXPECT_EQ(g->item(0, 0)->background().color(), QColor(204, 255, 204));  // paid off
    EXPECT_EQ(g->item(1, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(card.totalBox()->text(), QStringLiteral("1.250"));
    EXPECT_EQ(card.paidBox()->text(), QStringLiteral("400"));
    EXPECT_EQ(card.remainingBox()->text(), QStringLiteral("850"));
    EXPECT_EQ(card.paymentsGrid()->rowCount(), 1);
    // "ÖDEME AL" hands the first unpaid slot over to the payment entry.
    QString amount;
    // Queued before the click, because the payment entry is modal and blocks the click until it is
    // closed.
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<PaymentForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        amount = f->amountBox()->text();
        // Leaves without saving, so the context still holds exactly what the card handed over when
        // it is checked below.
        f->reject();
    });
    click(card.payButton());
    EXPECT_EQ(amount, QStringLiteral("100,00"));
    EXPECT_EQ(kc::ctx().a_taksit, QStringLiteral("1.TAKSİT"));
    // Only the open remainder of the slot is handed over, 250 - 150 = 100, not the full
    // instalment.
    EXPECT_EQ(kc::ctx().a_miktar, Decimal::fromInt(100));
    EXPECT_EQ(kc::ctx().a_vade, QDate(2014, 1, 15));
    // "Y" opens the payment entry for a new payment; the tests further down use "D" to change an
    // existing one.
    EXPECT_EQ(kc::ctx().gelyer, QStringLiteral("Y"));
    card.pages()->setCurrentIndex(1);
    shot(card, "kurum_muh2.png");
}

// Level 1 may only look, level 2 may also plan and take payments, and level 3 may change payments
// too.
TEST_F(CardFormTest, LookingUserSeesNoPlanOrPaymentButtons) {
    struct Case {
        int level;
        bool plan, edit;
    } cases[] = {{1, false, false}, {2, true, false}, {3, true, true}};
    for (const Case& c : cases) {
        // The rights constants count from 1 and the array from 0, hence the minus one. A new card
        // is built for each level, after the level is set.
        kc::ctx().hyetki[kc::RightAccounting - 1] = c.level;
        AccountCard card;
        card.show();
        EXPECT_EQ(card.planButton()->isVisible(), c.plan) << c.level;
        EXPECT_EQ(card.payButton()->isVisible(), c.plan) << c.level;
        // A widget on a tab page that is not current counts as invisible, so the payments page is
        // opened before its button is checked.
        card.pages()->setCurrentIndex(1);
        EXPECT_EQ(card.editPaymentButton()->isVisible(), c.edit) << c.level;
    }
}

// Follows one invoice through its life: two units at 59 with VAT included make 118, and at 18
// percent that is 118 / 1.18 = 100 net plus 18 VAT.
TEST_F(CardFormTest, InvoiceSavedReloadedAndDeleted) {
    savePlan(1000, 0, 2);
    AccountCard card;
    card.show();
    card.pages()->setCurrentIndex(4);
    EXPECT_EQ(card.vatRate()->value(), 8);
    // With no invoice yet, the whole plan of 1000 is still open for invoicing.
    EXPECT_EQ(card.invoiceLeftBox()->text(), QStringLiteral("1.000"));
    card.quantity()->setValue(2);
    card.vatRate()->setValue(18);
    // The new amounts show when the box is left, so the unit price is typed and left with Tab
    // rather than set directly.
    type(card.unitPrice(), QStringLiteral("59"));
    type(card.invoiceNumber(), QStringLiteral("A-17"));
    EXPECT_EQ(card.grossBox()->text(), QStringLiteral("118,00"));
    EXPECT_EQ(card.netBox()->text(), QStringLiteral("100,00"));
    EXPECT_EQ(card.vatBox()->text(), QStringLiteral("18,00"));
    click(card.saveInvoiceButton());
    kp::Table& f = kp::ws()["fatura"];
    f.goTop();
    ASSERT_FALSE(f.eof());
    EXPECT_EQ(f.dec("toplam"), Decimal::fromInt(118));
    EXPECT_EQ(f.dec("tutar"), Decimal::fromInt(100));
    EXPECT_EQ(f.dec("kdv"), Decimal::fromInt(18));
    EXPECT_EQ(f.s("fatkim"), QStringLiteral("VELİ"));
    EXPECT_EQ(f.s("f_borclu"), QStringLiteral("Hasan Veli"));
    EXPECT_EQ(f.s("f_no"), QStringLiteral("A-17"));
    EXPECT_EQ(card.invoicedBox()->text(), QStringLiteral("118"));
    // 1000 of the plan less the 118 invoiced.
    EXPECT_EQ(card.invoiceLeftBox()->text(), QStringLiteral("882"));
    // The button is disabled after a save, so a second click cannot store the same invoice twice.
    EXPECT_FALSE(card.saveInvoiceButton()->isEnabled());
    shot(card, "kurum_muh2_fatura.png");

    // Reload: unit price 59, quantity 2; "Değiştir" keeps 118.
    card.newInvoiceButton()->click();
    ASSERT_EQ(card.invoiceList()->rowCount(), 1);
    QTableWidget* list = card.invoiceList();
    // Item rectangles are in viewport coordinates, which is why the clicks go to the viewport and
    // not to the table widget.
    const QPoint at = list->visualItemRect(list->item(0, 0)).center();
    // A plain click comes before the double click, as with a real mouse, where the first press
    // selects the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(card.unitPrice()->text(), QStringLiteral("59,00"));
    EXPECT_EQ(card.quantity()->value(), 2);
    // The caption shows that the loaded invoice will be replaced; in this state saving must not
    // append a row, which the record count below confirms.
    EXPECT_EQ(card.saveInvoiceButton()->text(), QStringLiteral("Değiştir"));
    click(card.saveInvoiceButton());
    f.goTop();
    EXPECT_EQ(f.dec("toplam"), Decimal::fromInt(118));
    EXPECT_EQ(f.reccount(), 1);

    // Deleting at level 2 is refused; at level 3 it asks and the remaining invoice total rises.
    kc::ctx().hyetki[kc::RightAccounting - 1] = 2;
    // Makes the invoice the current row, so that the refusal below comes from the missing right
    // and not from a missing choice.
    list->setCurrentCell(0, 0);
    click(card.deleteInvoiceButton());
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    kc::ctx().hyetki[kc::RightAccounting - 1] = 3;
    dialogs_.answers = {kp::Answer::Ok};
    click(card.deleteInvoiceButton());
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Seçili faturayı silmek istediğinizden emin misiniz"));
    // The deleted invoice's 118 is open for invoicing again, which brings 882 back to 1000.
    EXPECT_EQ(card.invoiceLeftBox()->text(), QStringLiteral("1.000"));
    EXPECT_EQ(card.invoiceList()->rowCount(), 0);
}

// Goes through the refusals of the invoice page one after another and checks that none of them
// stores or prints an invoice.
TEST_F(CardFormTest, InvoiceRefusals) {
    AccountCard card;
    card.show();
    card.pages()->setCurrentIndex(4);
    click(card.saveInvoiceButton());
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Fatura Miktarı girilmedi"));
    // The limit is exclusive: an amount of exactly 10000 is already refused.
    type(card.unitPrice(), QStringLiteral("10000"));
    click(card.saveInvoiceButton());
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Fatura tutarı 10.000 TL'den küçük olmalıdır."));
    // A unit price that is no amount of two decimals is refused, not read as 123 or 12,35.
    kp::Table& f = kp::ws()["fatura"];
    // Reads the table's file from disk, so a change is noticed even if the record count stays the
    // same.
    const auto bytes = [&f] {
        QFile file(f.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = bytes();
    // Nor is it printed: the print reads it as the save does.
    kp::report::setTestMode(true);
    // Three ways to be no amount: points that do not group three digits, three decimals, and two
    // commas. Each is tried on saving and on printing, since both read the box.
    for (const char* bad : {"1.2.3", "12,345", "1,2,3"})
        for (QPushButton* button : {card.saveInvoiceButton(), card.invoicePrintButton(InvoicePrint::HalfPage)}) {
            SCOPED_TRACE(bad);
            type(card.unitPrice(), QString::fromLatin1(bad));
            click(button);
            // Only the beginning is compared, because the permitted form follows in the
            // parentheses.
            EXPECT_TRUE(dialogs_.lastText().startsWith(QStringLiteral("Sayı hatalı: %1 (").arg(bad))) << dialogs_.lastText().toStdString();
            EXPECT_EQ(card.unitPrice()->text(), QString::fromLatin1(bad));
            // The box keeps the typed text and gets the focus back, so the user can correct it in
            // place.
            EXPECT_TRUE(card.unitPrice()->hasFocus());
            EXPECT_EQ(bytes(), stored);
            EXPECT_TRUE(kp::report::testOutputs().empty());
        }
    // A valid price first, so that the next refusal can only come from the missing right.
    type(card.unitPrice(), QStringLiteral("50"));
    kc::ctx().hyetki[kc::RightAccounting - 1] = 1;
    click(card.saveInvoiceButton());
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    EXPECT_EQ(kp::ws()["fatura"].count(), 0);
    // No invoice to delete: without the delete right the user is told so all the same.
    kc::ctx().hyetki[kc::RightAccounting - 1] = 2;
    ASSERT_EQ(card.invoiceList()->rowCount(), 0);
    // The message before this one has the same text, so the record is emptied; otherwise the check
    // below would pass on the old message.
    dialogs_.calls.clear();
    click(card.deleteInvoiceButton());
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

// Works through the editor's arithmetic and dates. The percentages apply one after the other: 800
// less 10 percent is 720, less 5 percent is 684. After the down payment of 100, 584 remain for the
// instalments.
TEST_F(CardFormTest, PlanEditorDrivenByKeys) {
    ASSERT_TRUE(prepareAccount().ok());
    ASSERT_TRUE(fillPlan().ok());
    PlanEditor f;
    f.show();
    type(f.feeBox(0), QStringLiteral("800"));
    f.percentBox(0)->setValue(10);
    f.percentBox(1)->setValue(5);
    EXPECT_EQ(f.netBox()->text(), QStringLiteral("684,00"));
    type(f.downPaymentBox(), QStringLiteral("100"));
    f.startBox()->setText(QStringLiteral("15/03/2014"));
    // Changing the count recomputes the plan, and that is also when the start date set just above
    // is read.
    f.countBox()->setValue(7);
    QTableWidget* g = f.grid();
    // 584 / 7 is cut to 83 for the first six instalments; the last takes what is left, 584 - 6 *
    // 83 = 86, so the rows add up exactly.
    EXPECT_EQ(g->item(1, 3)->text(), QStringLiteral("83"));
    EXPECT_EQ(g->item(7, 3)->text(), QStringLiteral("86"));
    EXPECT_EQ(g->item(2, 2)->text(), QStringLiteral("15/04/2014"));
    // The down payment row has the same yellow that a locked instalment gets further down;
    // unlocked instalments are grey.
    EXPECT_EQ(g->item(0, 0)->background().color(), QColor(255, 255, 204));
    EXPECT_EQ(g->item(1, 0)->background().color(), QColor(235, 235, 235));
    shot(f, "kurum_muh_taksit.png");
    // A start date typed into the field counts at the next recomputation.
    f.startBox()->setText(QStringLiteral("31/01/2014"));
    type(f.feeBox(1), QStringLiteral("0"));  // unchanged: nothing recomputed
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("15/03/2014"));
    f.percentBox(2)->setValue(0);
    type(f.discountBox(5), QStringLiteral("0"));
    type(f.incentiveBox(), QStringLiteral("0,5"));  // rounds to whole lira: 1
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("31/01/2014"));
    // A month after 31/01 is the last day of February, because the 31st does not exist there.
    EXPECT_EQ(g->item(2, 2)->text(), QStringLiteral("28/02/2014"));
    // The incentive is deducted from the net fee: 684 - 1 = 683.
    EXPECT_EQ(f.netBox()->text(), QStringLiteral("683,00"));
    type(f.incentiveBox(), QStringLiteral("0"));
    // Lock instalment 2 by its box: a new start date leaves it where it is.
    const QRect lock = g->visualItemRect(g->item(2, 0));
    // The lock box is drawn inside the cell, so the click goes ten pixels in from its left edge,
    // in viewport coordinates.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(lock.left() + 10, lock.center().y()));
    EXPECT_TRUE(f.plan().rows[2].locked);
    EXPECT_EQ(g->item(2, 0)->background().color(), QColor(255, 255, 204));
    f.startBox()->setText(QStringLiteral("10/05/2014"));
    QTest::mouseClick(f.startApply(), Qt::LeftButton);
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("10/05/2014"));
    EXPECT_EQ(g->item(2, 2)->text(), QStringLiteral("28/02/2014"));
    // The locked row is passed over in the sequence of dates: row 3 gets the month after row 1,
    // not a date two months on.
    EXPECT_EQ(g->item(3, 2)->text(), QStringLiteral("10/06/2014"));
    // The second click unlocks the row, so it takes part again when the count is lowered.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(lock.left() + 10, lock.center().y()));
    EXPECT_FALSE(f.plan().rows[2].locked);
    // Lower the count: rows 7 and 8 cleared.
    f.countBox()->setValue(6);
    EXPECT_TRUE(g->item(7, 1)->text().isEmpty());
    EXPECT_EQ(g->item(5, 3)->text(), QStringLiteral("97"));  // 584 / 6
    EXPECT_EQ(g->item(6, 3)->text(), QStringLiteral("99"));  // the remainder
    click(f.saveButton());
    EXPECT_FALSE(f.isVisible());
    // Reads the plan back from the account table, so the checks below see what was stored and not
    // what the editor held.
    ASSERT_TRUE(fillPlan().ok());
    EXPECT_EQ(kc::ctx().a_toplam, Decimal::fromInt(684));
    EXPECT_EQ(kc::ctx().etaksit, 6);
}

// What the plan's boxes and cells cannot keep is refused with the shared message: an impossible
// due date, letters as an amount, a fee too wide for its five characters. The plan keeps its
// values, saving writes nothing (the account table byte for byte as it was).
TEST_F(CardFormTest, PlanEditorRefusesWhatItCannotKeep) {
    ASSERT_TRUE(prepareAccount().ok());
    ASSERT_TRUE(fillPlan().ok());
    PlanEditor f;
    f.show();
    type(f.feeBox(0), QStringLiteral("800"));
    type(f.downPaymentBox(), QStringLiteral("100"));
    f.startBox()->setText(QStringLiteral("15/03/2014"));
    f.countBox()->setValue(7);
    QTableWidget* g = f.grid();
    ASSERT_EQ(g->item(1, 3)->text(), QStringLiteral("100"));
    // The due date and the last amount are remembered so that the plan itself can be checked after
    // each refusal, apart from the text in the grid.
    const QDate due = f.plan().rows[1].due;
    const int last = f.plan().rows[7].amount;
    const QString path = kp::ws()["muhogrenci2"].path();
    const auto bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Taken before the first wrong entry; each refused save is compared with it.
    const QByteArray before = bytes();

    // Changing an item's text raises the same change signal as an edit in the cell, so the grid's
    // check runs at once.
    g->item(1, 2)->setText(QStringLiteral("31/02/2027"));
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/02/2027 (gün/ay/yıl olarak giriniz)"));
    EXPECT_EQ(f.plan().rows[1].due, due);
    EXPECT_EQ(g->item(1, 2)->text(), QStringLiteral("31/02/2027"));  // what was typed stays
    // The refused cell becomes the current one, which leads the user back to it.
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), 2);
    // The wrong text is still in the cell, so saving must check the grid again instead of storing
    // the plan's older, valid date.
    click(f.saveButton());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/02/2027 (gün/ay/yıl olarak giriniz)"));
    EXPECT_EQ(bytes(), before);
    // The date is put right before the next case, so that a later refusal to save is due to the
    // amount alone.
    g->item(1, 2)->setText(kp::dmy(due));

    g->item(2, 3)->setText(QStringLiteral("abc"));
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Sayı hatalı: abc (-9999 ile 99999 arasında bir sayı giriniz)"));
    EXPECT_EQ(f.plan().rows[2].amount, 100);
    EXPECT_EQ(f.plan().rows[7].amount, last);  // nothing moved to the last instalment
    click(f.saveButton());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(bytes(), before);
    g->item(2, 3)->setText(QStringLiteral("100"));

    // 4294967295 is 2^32 - 1 and would turn into -1 in a signed 32-bit number; 4295000000 would
    // wrap to 32704, which looks like a valid fee. 100000 is the first value too wide for five
    // digits.
    for (const char* wide : {"4295000000", "4294967295", "100000"}) {
        type(f.feeBox(1), QString::fromLatin1(wide));
        // The expected text comes from the shared function for a five-digit field without
        // decimals, so this check follows changes of its wording.
        EXPECT_EQ(dialogs_.lastText(), kp::numberRefusal(QString::fromLatin1(wide), {QStringLiteral("MIKTAR"), 'N', 5, 0})) << wide;
        EXPECT_EQ(f.plan().fee.meal, 0) << wide;
        EXPECT_EQ(f.feeBox(1)->text(), QString::fromLatin1(wide));
        EXPECT_TRUE(f.feeBox(1)->hasFocus());
        click(f.saveButton());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(bytes(), before);
    }
    f.feeBox(1)->setText(QStringLiteral("0"));
    // A discount that is no amount (thousands points that group no three digits, letters) is
    // refused at saving too, not read as 123 or 0.
    for (const char* bad : {"1.2.3", "abc", "123456789,00"}) {
        // Set without leaving the box, so the check made on saving is the one tested here.
        f.discountBox(0)->setText(QString::fromLatin1(bad));
        // Emptied so that the message found below must come from this save and not from an earlier
        // round.
        dialogs_.calls.clear();
        click(f.saveButton());
        EXPECT_TRUE(f.isVisible()) << bad;
        EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8("Sayı hatalı: ") + QString::fromLatin1(bad)))
            << bad << " " << dialogs_.lastText().toStdString();
        EXPECT_EQ(f.discountBox(0)->text(), QString::fromLatin1(bad));
        EXPECT_EQ(bytes(), before);
    }
    f.discountBox(0)->setText(QStringLiteral("0,00"));
    click(f.saveButton());
    EXPECT_FALSE(f.isVisible());
    ASSERT_TRUE(fillPlan().ok());
    // The refused meal fees and discounts left no trace: the total is the fee of 800 alone.
    EXPECT_EQ(kc::ctx().a_toplam, Decimal::fromInt(800));
}

// The payment of 900 exists before the plan. Saving 800 as 200 + 300 + 300 spreads it at once, the
// slots take no more than the 800 they hold, and the card shows all three as paid without being
// reopened.
TEST_F(CardFormTest, PlanSavedFromTheCardIsShownAtOnce) {
    pay(900);
    AccountCard card;
    card.show();
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<PlanEditor*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        type(f->feeBox(0), QStringLiteral("800"));
        type(f->downPaymentBox(), QStringLiteral("200"));
        f->countBox()->setValue(2);
        // Saving closes the editor, which ends its modal loop and returns control to the card's
        // plan button.
        QTest::mouseClick(f->saveButton(), Qt::LeftButton);
    });
    click(card.planButton());
    QTableWidget* g = card.planGrid();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("2.TAKSİT"));
    EXPECT_EQ(g->item(2, 1)->text(), QStringLiteral("21/02/2014"));  // a month after today, then monthly
    EXPECT_EQ(card.totalBox()->text(), QStringLiteral("800"));
    EXPECT_EQ(card.paidBox()->text(), QStringLiteral("800"));
    EXPECT_EQ(card.remainingBox()->text(), QStringLiteral("0"));
    for (int r = 0; r < 3; ++r) EXPECT_EQ(g->item(r, 0)->background().color(), QColor(204, 255, 204)) << r;
    kp::Table& log = kp::ws()[kc::ctx().logdosya];
    log.goTop();
    EXPECT_EQ(log.s("islem"), QStringLiteral("Ücret Değişikliği"));
    // The log keeps the new fee right-aligned in ten characters.
    EXPECT_EQ(log.c("deger2").left(10), QStringLiteral("       800"));
}

// Closing the editor asks about saving even though nothing was edited: Cancel keeps it open, No
// closes it.
TEST_F(CardFormTest, PlanEditorCloseAsks) {
    ASSERT_TRUE(prepareAccount().ok());
    PlanEditor f;
    f.show();
    dialogs_.answers = {kp::Answer::Cancel};
    f.reject();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Yaptığınız değişiklikleri kaydetmek ister misiniz ?"));
    dialogs_.answers = {kp::Answer::No};
    f.reject();
    EXPECT_FALSE(f.isVisible());
}

}  // namespace

// ---- payment entry ----

class PaymentEntryTest : public CardFormTest {
protected:
    // A down payment of 100, paid, and three instalments of 200.
    void SetUp() override {
        CardFormTest::SetUp();
        // 700 less the down payment of 100 leaves 600, which makes three instalments of 200.
        savePlan(700, 100, 3);
        pay(100);
        ASSERT_TRUE(prepareAccount().ok());
        // The context and the lists are filled from the tables here, because these tests open the
        // payment entry directly, without the card.
        ASSERT_TRUE(fillPlan().ok());
        ASSERT_TRUE(fillPayments().ok());
        // Spreading writes to the account's current row, so the table is placed on the student
        // first.
        ASSERT_TRUE(accounts().go(kc::ctx().ogrenci_yer));
        ASSERT_TRUE(respread(accounts(), Decimal::fromInt(100)).ok());
    }
    // Opens muhode2 as the card does and runs `act` on it.
    void entry(const QString& mode, const std::function<void(PaymentForm&)>& act) {
        // The mode decides what the form does: "Y" enters a new payment, "D" changes the payment
        // whose record number is in kesinyer.
        kc::ctx().gelyer = mode;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<PaymentForm*>(QApplication::activeModalWidget());
            ASSERT_TRUE(f);
            seen = true;
            act(*f);
            // Closes the form if `act` left it open, for instance after a refusal; otherwise its
            // loop would not end and openForm would not return.
            if (f->isVisible()) f->reject();
        });
        EXPECT_TRUE(kc::openForm("muhode2", nullptr));
        EXPECT_TRUE(seen);
    }
    kp::Table& lastLog() {
        kp::Table& log = kp::ws()[kc::ctx().logdosya];
        log.go(log.reccount());  // the newest row (the log's order is its own)
        return log;
    }
};

// The label on a payment does not decide where the money goes. With 100 + 300 = 400 paid in all,
// the down payment takes 100, instalment 1 takes 200 and instalment 2 the last 100.
TEST_F(PaymentEntryTest, PaymentAgainstALaterSlotPaysTheSlotsInOrder) {
    kc::Context& c = kc::ctx();
    // Instalment 1 still owes 200; 300 taken against instalment 2.
    c.a_taksit = QStringLiteral("2.TAKSİT");
    // These fields are what the card's pay button would hand over for instalment 2.
    c.a_miktar = Decimal::fromInt(200);
    c.a_belgeno = QStringLiteral("Senet");
    c.a_vade = QDate(2014, 2, 15);
    c.mf_adsoy = QStringLiteral("Ayşe Kasa");
    entry("Y", [&](PaymentForm& f) {
        shot(f, "kurum_muhode2.png");
        EXPECT_EQ(f.typeBox()->currentText(), QStringLiteral("Senet"));
        EXPECT_EQ(f.amountBox()->text(), QStringLiteral("200,00"));
        EXPECT_EQ(f.collectedBox()->text(), QStringLiteral("21/12/2013"));
        // This button copies the due date into the collection date, which had opened with the
        // current day.
        click(f.vtButton());
        EXPECT_EQ(f.collectedBox()->text(), QStringLiteral("15/02/2014"));
        type(f.amountBox(), QStringLiteral("300"));
        click(f.saveButton());
        EXPECT_FALSE(f.isVisible());
    });
    // Instalment 1 in full, 100 of instalment 2, nothing of 3.
    EXPECT_EQ(paidParts()[0], 100);
    EXPECT_EQ(paidParts()[1], 200);
    EXPECT_EQ(paidParts()[2], 100);
    EXPECT_EQ(paidParts()[3], 0);
    EXPECT_EQ(accounts().dec("odenen"), Decimal::fromInt(400));
    payments().goBottom();
    EXPECT_EQ(payments().s("odemetur"), QStringLiteral("Senet"));
    // The row keeps the chosen label even though most of the money went to instalment 1.
    EXPECT_EQ(payments().s("taksit"), QStringLiteral("2.TAKSİT"));
    EXPECT_EQ(payments().s("odemealan"), QStringLiteral("Ayşe Kasa"));
    // The date and the time stand in one field with no space between them.
    EXPECT_EQ(payments().c("tarsaat"), QStringLiteral("21/12/201309:05"));
    // The payment list is filled again after saving: the 100 from the set-up and the new 300.
    EXPECT_EQ(kp::ws()["odemeler"].reccount(), 2);
    EXPECT_EQ(lastLog().s("islem"), QStringLiteral("Yeni Tahsilat"));
    EXPECT_TRUE(c.degisiklik && c.degisiklikode);
}

// A collection date that does not exist, an amount that is no amount or one too wide for the
// payment row, is refused with the shared message before anything is written: both tables byte
// for byte as they were, the typed text in its box.
TEST_F(PaymentEntryTest, WhatTheRowCannotHoldIsRefusedBeforeAnythingIsWritten) {
    kc::ctx().a_miktar = Decimal::fromInt(100);
    const auto bytes = [](const QString& alias) {
        QFile f(kp::ws()[alias].path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray payBefore = bytes("muhodeme2"), accBefore = bytes("muhogrenci2");
    entry("Y", [&](PaymentForm& f) {
        // The check for keyboard focus below works only when the form is the active window.
        QApplication::setActiveWindow(&f);
        f.collectedBox()->setText(QStringLiteral("31/13/2026"));
        click(f.saveButton());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/13/2026 (gün/ay/yıl olarak giriniz)"));
        EXPECT_EQ(f.collectedBox()->text(), QStringLiteral("31/13/2026"));
        // 2014 is no leap year, so this date has a valid day and month number and still does not
        // exist.
        f.collectedBox()->setText(QStringLiteral("29/02/2014"));
        click(f.saveButton());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 29/02/2014 (gün/ay/yıl olarak giriniz)"));
        // A valid date here leaves the amount as the only reason for the next refusal.
        f.collectedBox()->setText(QStringLiteral("28/02/2014"));
        f.amountBox()->setText(QStringLiteral("1.2.3"));
        click(f.saveButton());
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8("Sayı hatalı: 1.2.3 ("))) << dialogs_.lastText().toStdString();
        EXPECT_TRUE(f.amountBox()->hasFocus());
    });
    // Compared after the form has closed, so a write made on closing would be found too.
    EXPECT_EQ(bytes("muhodeme2"), payBefore);
    EXPECT_EQ(bytes("muhogrenci2"), accBefore);
}

// A blank document type opens as cash. A new payment of zero is not stored: the form simply stays
// open, without a message.
TEST_F(PaymentEntryTest, BlankDebtTypeIsCashAndNewZeroIsNotSaved) {
    kc::ctx().a_belgeno = QString();
    kc::ctx().a_miktar = Decimal::fromInt(100);
    const int before = payments().reccount();
    entry("Y", [&](PaymentForm& f) {
        EXPECT_EQ(f.typeBox()->currentText(), QStringLiteral("Nakit"));
        type(f.amountBox(), QStringLiteral("0"));
        click(f.saveButton());
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_EQ(payments().reccount(), before);
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());
}

// Setting an existing payment to zero counts as deleting it. The record itself stays, unmarked and
// with amount 0, while the payment list and the paid parts no longer count it.
TEST_F(PaymentEntryTest, ChangeToZeroAsksKeepsTheRowAndCountsNowhere) {
    payments().goTop();
    const int row = payments().recno();
    // The form finds the payment to change by this record number.
    kc::ctx().kesinyer = row;
    // Cancel first: nothing saved, the form stays; then OK.
    dialogs_.answers = {kp::Answer::Cancel, kp::Answer::Ok};
    entry("D", [&](PaymentForm& f) {
        EXPECT_EQ(f.amountBox()->text(), QStringLiteral("100,00"));
        type(f.amountBox(), QStringLiteral("0"));
        click(f.saveButton());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(dialogs_.lastText(), QStringLiteral("Miktar 0 girildi ödeme silinecek, emin misiniz ?"));
        click(f.saveButton());
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_TRUE(payments().go(row));
    EXPECT_TRUE(payments().dec("miktar").isZero());
    EXPECT_FALSE(payments().deleted());
    // The list leaves out payments of zero, so it is empty although the table still holds the row.
    EXPECT_EQ(kp::ws()["odemeler"].reccount(), 0);
    EXPECT_TRUE(accounts().go(kc::ctx().ogrenci_yer));
    EXPECT_TRUE(accounts().dec("odenen").isZero());
    // The payments' total is now 0, so even the down payment, paid before, is open again.
    EXPECT_EQ(paidParts()[0], 0);
    EXPECT_EQ(paidParts()[1], 0);
    EXPECT_EQ(lastLog().s("islem"), QStringLiteral("Tahsilat Silme"));
    EXPECT_EQ(lastLog().c("deger1").left(10), QStringLiteral("         0"));
}

TEST_F(PaymentEntryTest, ChangeOfAmountLogsTheNewAmountAndKeepsTheLabel) {
    payments().goTop();
    // Label and due date are given values that differ from those the set-up left, to show that
    // changing the amount does not overwrite them.
    ASSERT_TRUE(payments().replace({{"taksit", kp::Value(QStringLiteral("1.TAKSİT"))},
                                    {"vadetar", kp::Value(QDate(2014, 1, 15))}}).ok());
    kc::ctx().kesinyer = payments().recno();
    entry("D", [&](PaymentForm& f) {
        type(f.amountBox(), QStringLiteral("250,75"));
        click(f.saveButton());
    });
    payments().go(kc::ctx().kesinyer);
    EXPECT_EQ(payments().dec("miktar"), Decimal::fromKurus(25075));  // kuruş kept
    EXPECT_EQ(payments().s("taksit"), QStringLiteral("1.TAKSİT"));
    EXPECT_EQ(payments().d("vadetar"), QDate(2014, 1, 15));
    EXPECT_EQ(paidParts()[0], 100);
    // 250,75 less the 100 of the down payment leaves 150,75; slots hold whole lira, so 151 is
    // stored while the payment row keeps the exact amount.
    EXPECT_EQ(paidParts()[1], 151);  // 150,75 of instalment 1, rounded to whole lira
    EXPECT_EQ(paidParts()[2], 0);
    EXPECT_EQ(lastLog().s("islem"), QStringLiteral("Tahsilat Değişiklik"));
    EXPECT_EQ(lastLog().c("deger1").left(10), QStringLiteral("       251"));
}

// ---- receipts ----

TEST_F(PaymentEntryTest, ReceiptsPrintTheChosenPaymentWithItsAmountInWords) {
    ASSERT_TRUE(kc::installLayouts().ok());
    kc::registerReportProcedures();
    // In test mode the printed pages are collected with their texts and errors, and the PDF files
    // go to the given folder.
    kp::report::setTestMode(true, path("pdf"));
    kc::ctx().ak_kurum = QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU");
    payments().goTop();
    ASSERT_TRUE(payments().replace({{"belgeno", kp::Value("A-0042")}, {"odemetur", kp::Value("Nakit")},
                                    {"taksit", kp::Value(QStringLiteral("PEŞİNAT"))}}).ok());
    // The amount is written straight into the row without spreading it again, so the account still
    // counts the 100 of the set-up as paid.
    ASSERT_TRUE(payments().replace("miktar", Decimal::fromKurus(125050)).ok());
    const int record = payments().recno();
    // Filled again after the changes above, so that the lists hold the new amount and document
    // number.
    ASSERT_TRUE(fillPayments().ok());
    ASSERT_TRUE(fillPlan().ok());
    // Without a chosen payment the single receipts refuse.
    for (Receipt r : {Receipt::Single, Receipt::SingleWide, Receipt::DotMatrix})
        EXPECT_EQ(printReceipt(r, 0).message(), QStringLiteral("ÖDEME SEÇİMİ YAPILMADI"));
    EXPECT_TRUE(kp::report::testOutputs().empty());
    const QString words = kc::TURKCE(1250.50);
    for (Receipt r : {Receipt::Detailed, Receipt::Single, Receipt::SingleWide, Receipt::DotMatrix}) {
        ASSERT_TRUE(printReceipt(r, record).ok());
        const kp::report::Output& o = kp::report::testOutputs().back();
        EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join('\n').toStdString();
        QStringList texts;
        for (const auto& t : o.texts) texts << t.text;
        if (r == Receipt::Detailed) {
            // The remaining debt comes from the plan's paid parts, 700 - 100 = 600, not from the
            // 1250,50 now in the payment row.
            EXPECT_TRUE(texts.contains(QStringLiteral("Kalan borç: ") + kc::TURKCE(600).trimmed())) << texts.join('|').toStdString();
            continue;
        }
        EXPECT_TRUE(texts.contains(QStringLiteral("Yalnız: ") + words)) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.join('|').contains(QStringLiteral("A-0042")));
        // The dot matrix receipt prints the amount without a thousands point; the other two print
        // it with one.
        if (r == Receipt::DotMatrix) EXPECT_TRUE(texts.contains(QStringLiteral(": 1250,50 TL")));  // kuruş kept
        else EXPECT_TRUE(texts.contains(QStringLiteral("1.250,50")));
        // When this environment variable names a folder, the PDFs are copied there to be looked
        // at; the checks do not depend on it.
        const QString keep = qEnvironmentVariable("RECEIPTS_OUT");
        if (!keep.isEmpty()) QFile::copy(o.pdfPath, keep + "/" + o.layout + ".pdf");
    }
}

// ---- promissory notes ----

TEST_F(CardFormTest, NotesFollowTheInstalmentRangeOrCarryTheWholeRemainder) {
    savePlan(900, 0, 6);  // six instalments of 150, the last due 15/06/2014
    pay(350);
    ASSERT_TRUE(accounts().go(kc::ctx().ogrenci_yer));
    ASSERT_TRUE(respread(accounts(), Decimal::fromInt(350)).ok());
    ASSERT_TRUE(fillPlan().ok());
    // Type 3 makes a single note for the open debt, 900 - 350 = 550, due on the date of the last
    // instalment.
    auto single = prepareNotes(3, 1, 6);
    ASSERT_TRUE(single.ok());
    kp::Table& one = kp::ws()[single.value()];
    EXPECT_EQ(one.count(), 1);
    one.goTop();
    EXPECT_EQ(one.dec("MIKTAR"), Decimal::fromInt(550));
    EXPECT_EQ(one.d("VADETAR"), QDate(2014, 6, 15));
    // Each case is a range of instalments and the notes expected. Paid instalments count as well:
    // 350 covers the first two, yet 1 to 6 gives six notes. Number 0 is the down payment and adds
    // none, and a range past the plan gives none.
    struct Case {
        int first, last, rows;
    } cases[] = {{3, 5, 3}, {1, 6, 6}, {0, 2, 2}, {7, 9, 0}};
    for (const Case& c : cases) {
        auto alias = prepareNotes(1, c.first, c.last);
        ASSERT_TRUE(alias.ok());
        EXPECT_EQ(kp::ws()[alias.value()].count(), c.rows) << c.first << "-" << c.last;
    }
    EXPECT_EQ(instalmentNumber(QStringLiteral("PEŞİNAT")), 0);
    EXPECT_EQ(instalmentNumber(QStringLiteral("12.TAKSİT")), 12);
    // A type of 0, meaning nothing chosen, falls back to type 1.
    EXPECT_EQ(noteType(0), 1);
    EXPECT_EQ(noteType(3), 3);

    // Printed: one note per instalment 3..5, amounts in words; the restriction is lifted after.
    ASSERT_TRUE(kc::installLayouts().ok());
    kc::registerReportProcedures();
    kp::report::setTestMode(true, path("pdf"));
    ASSERT_TRUE(printNotes(3, 5).ok());
    const kp::report::Output& o = kp::report::testOutputs().back();
    EXPECT_EQ(o.layout, QStringLiteral("senet10"));
    EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join('\n').toStdString();
    QStringList texts;
    for (const auto& t : o.texts) texts << t.text;
    // The amount in words may be printed with or without its outer spaces, so both spellings are
    // counted and must make three together. Instalment 3 has 50 paid already, but its note still
    // carries the full 150.
    EXPECT_EQ(texts.count(QStringLiteral("yazılı, yalnız ") + kc::TURKCE(150).trimmed() + QStringLiteral(" ödeyeceğim.")) +
                  texts.count(QStringLiteral("yazılı, yalnız ") + kc::TURKCE(150) + QStringLiteral(" ödeyeceğim.")),
              3) << texts.join('|').toStdString();
    // All six instalments are in the list again after printing, so later users of the table are
    // not left with the range 3 to 5.
    EXPECT_EQ(kp::ws()["muhborc"].count(), 6);
    const QString keep = qEnvironmentVariable("RECEIPTS_OUT");
    if (!keep.isEmpty()) QFile::copy(o.pdfPath, keep + "/senet10.pdf");
}

// ---- registration form types ----

TEST_F(CardFormTest, FormTypeIsStoredAndASpecialTypeMakesItsContractTable) {
    // Types up to 9 are not covered beyond the first; the special ones are numbered from 1 again,
    // so type 11 is caption 2 and type 20 is caption 11.
    EXPECT_EQ(formTypeCaption(1), QStringLiteral("Form Türü - 1"));
    EXPECT_EQ(formTypeCaption(11), QStringLiteral("Özel-2"));
    EXPECT_EQ(formTypeCaption(20), QStringLiteral("Özel-11"));
    // Checked beforehand, so that the table found below must have been made by choosing the type.
    EXPECT_FALSE(QFile::exists(path("mplan11.dbf")));
    auto shown = chooseFormType(11);
    ASSERT_TRUE(shown.ok());
    // The result tells whether the type has a contract text to edit: true for 11, false for the
    // ordinary type 4.
    EXPECT_TRUE(shown.value());
    kp::Table& plan = kp::ws()["mplan11"];
    // The new table starts with one blank row, ready to take the contract text.
    EXPECT_EQ(plan.reccount(), 1);
    plan.goTop();
    EXPECT_TRUE(plan.s("aciklama").isEmpty());
    EXPECT_FALSE(chooseFormType(4).value());
    ASSERT_TRUE(chooseFormType(18).ok());
    auto settings = kc::SettingsTable::open();
    ASSERT_TRUE(settings.ok());
    EXPECT_EQ(settings.value().whole(45), 18);
    // The stored 18 is kept as it is, but the form opens on type 1 instead. 17 is still accepted
    // on opening, and 0, nothing stored yet, also gives 1.
    EXPECT_EQ(formTypeCaption(openingFormType(settings.value().whole(45))), QStringLiteral("Form Türü - 1"));
    EXPECT_EQ(openingFormType(17), 17);
    EXPECT_EQ(openingFormType(0), 1);
}

TEST_F(CardFormTest, DocumentsPageShowsTheStoredFormType) {
    ASSERT_TRUE(chooseFormType(18).ok());
    {
        // The first card lives in its own block, so it is destroyed before the second one is built
        // and the choice can only come from the settings.
        AccountCard card;
        card.show();
        EXPECT_EQ(card.formTypeBox()->currentText(), QStringLiteral("Form Türü - 1"));
        EXPECT_FALSE(card.contractButton()->isVisible());
        // The box counts from 0 and the types from 1, so index 10 is type 11.
        card.formTypeBox()->setCurrentIndex(10);
        // Setting the index in code does not raise the signal for a user's choice, so it is
        // emitted by hand; that signal is what stores the type.
        emit card.formTypeBox()->activated(10);
        // The contract button is on this page and counts as visible only while the page is
        // current.
        card.pages()->setCurrentIndex(2);
        EXPECT_TRUE(card.contractButton()->isVisible());
        shot(card, "kurum_muh2_belgeler.png");
    }
    AccountCard again;
    EXPECT_EQ(again.formTypeBox()->currentText(), QStringLiteral("Özel-2"));
}

TEST_F(CardFormTest, RegistrationFormOnePrintsThePlanAndItsTotalInWords) {
    // 900 without a down payment in three instalments, so each one prints as 300,00.
    savePlan(900, 0, 3);
    ASSERT_TRUE(fillPlan().ok());
    ASSERT_TRUE(kc::installLayouts().ok());
    kc::registerReportProcedures();
    kp::report::setTestMode(true, path("pdf"));
    kc::ctx().ak_kurum = QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU");
    // The form is printed with and without fees. The second print drops the amounts and the total
    // in words but keeps the instalment labels.
    for (bool noFees : {false, true}) {
        ASSERT_TRUE(printRegistrationForm(1, noFees).ok());
        const kp::report::Output& o = kp::report::testOutputs().back();
        EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join('\n').toStdString();
        QStringList texts;
        for (const auto& t : o.texts) texts << t.text;
        EXPECT_EQ(texts.contains(QStringLiteral("Toplam ücret: 900,00 TL  (") + kc::TURKCE(900).trimmed() + ")"), !noFees)
            << texts.join('|').toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("300,00")), !noFees);
        EXPECT_TRUE(texts.contains(QStringLiteral("3.TAKSİT")));
        const QString keep = qEnvironmentVariable("RECEIPTS_OUT");
        if (!keep.isEmpty() && !noFees) QFile::copy(o.pdfPath, keep + "/muh_odeplan.pdf");
    }
}

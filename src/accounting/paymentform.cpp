/*
 * Builds the modal dialog that takes one payment and hands it to savePayment. The constructor
 * copies the entry from openPayment into the boxes and, when the payments table muhodeme2 is open,
 * binds the typed boxes to its fields. The confirm button calls confirm, which reads the boxes
 * back in the order date, amount, texts, and saves only after the last of them has passed. A
 * refusal, a cancelled question or a failed save leaves the dialog open; it is accepted only after
 * a save reported as Saved.
 */
#include "accounting/paymentform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "accounting/account.h"
#include "accounting/money.h"
#include "accounting/records.h"
#include "core/fieldbox.h"
#include "core/context.h"
#include "core/formkit.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

}  // namespace

PaymentForm::PaymentForm(QWidget* parent) : QDialog(parent) {
    entry_ = openPayment();
    setWindowTitle(u8("Ödeme"));
    setFixedSize(640, 520);
    QLineEdit* line = displayBox(this, "ogrsatir", 20, 14, 560);
    line->setText(studentLine());
    closePictureButton(this, 596, 10);

    int y = 56;
    const int cx = 20, cw = 130, bx = 156;
    // Each call puts a caption at the current y, returns that y for the boxes of the row and then
    // moves y down by `step`. The calls therefore have to stay in screen order: the rows stand at
    // 56, 88, 120 and so on, the thirteenth at 440.
    auto row = [&](const char* caption, int step = 32) {
        captionLabel(u8(caption), this, cx, y, cw);
        const int at = y;
        y += step;
        return at;
    };
    int at = row("Öğrenci Ad-Soy ");
    displayBox(this, "eogrenci2", bx, at, 300)->setText(kp::trim(ctx().a_ogrenci));
    at = row("Veli Ad-Soy");
    displayBox(this, "eveli", bx, at, 300)->setText(kp::trim(ctx().a_veli));
    at = row("Tahsil Tarihi");
    collected_ = textBox(this, "etahsil", bx, at, 110, 10);
    collected_->setText(dateText(entry_.collected));
    vt_ = formButton(u8("VT"), this, "vt", bx + 116, at - 2, 40);
    at = row("Vade tarihi");
    due_ = displayBox(this, "evade", bx, at, 110);
    due_->setText(dateText(entry_.due));
    at = row("Taksit No");
    displayBox(this, "etaksit", bx, at, 110)->setText(entry_.label);
    at = row("Borçlanma türü");
    displayBox(this, "eborctur", bx, at, 110)->setText(entry_.debtType);
    displayBox(this, "ebanka", bx + 116, at, 184)->setText(entry_.bank);
    at = row("Miktar (YTL.)");
    amount_ = textBox(this, "emiktar", bx, at, 110, 9);
    // At most five digits, then an optional comma or point with up to two decimals: 12345,67 can
    // be typed, 123456 cannot. An empty box passes the pattern too, so confirm still has to read
    // the text.
    amount_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}([,.]\\d{0,2})?")), amount_));
    amount_->setAlignment(Qt::AlignRight);
    amount_->setText(moneyText(entry_.amount));
    at = row("Ödeme Şekli");
    type_ = new QComboBox(this);
    type_->setObjectName("eotur");
    type_->setGeometry(bx, at, 150, 24);
    type_->addItems(paymentTypes());
    // On a list that cannot be edited, setCurrentText changes nothing when no entry matches; the
    // first payment type then stays chosen.
    type_->setCurrentText(entry_.type);
    at = row("Tahsil Eden");
    collector_ = textBox(this, "ealan", bx, at, 200, 20);
    collector_->setText(entry_.collector);
    at = row("Ödeme yapan");
    payer_ = textBox(this, "everen", bx, at, 200, 20);
    payer_->setText(entry_.payer);
    at = row("Açıklama ");
    note1_ = textBox(this, "eacik", bx, at, 300, 30);
    note1_->setText(entry_.note1);
    // A row without a caption: the second note line continues the first. The bank list stands
    // beside it, and its check box one row higher, hence at - 32.
    at = row("", 32);
    note2_ = textBox(this, "eacik2", bx, at, 300, 30);
    note2_->setText(entry_.note2);
    bankCheck_ = new QCheckBox(u8("Banka Seç"), this);
    bankCheck_->setObjectName("bankasec");
    bankCheck_->setGeometry(bx + 310, at - 32, 110, 24);
    bank_ = new QComboBox(this);
    bank_->setObjectName("bankalistesi");
    bank_->setGeometry(bx + 310, at, 150, 24);
    bank_->hide();
    if (kp::Table* b = kp::ws().get(QStringLiteral("banka")))
        for (b->goTop(); !b->eof(); b->skip())
            if (!kp::trim(b->c(QStringLiteral("bankaadi"))).isEmpty()) bank_->addItem(kp::trim(b->c(QStringLiteral("bankaadi"))));
    // No bank is preselected. The list only helps to fill the second note line; the entry's own
    // bank is not changed by it.
    bank_->setCurrentIndex(-1);
    at = row("Makbuz No");
    receipt_ = textBox(this, "Text1", bx, at, 110, 10);
    receipt_->setText(entry_.receiptNo);
    // The boxes take what the payment row's fields hold.
    if (kp::Table* p = kp::ws().get(QStringLiteral("muhodeme2"))) {
        // confirm gets this field definition back through boundField. When the table is not open
        // the box stays unbound and confirm falls back on its own definition.
        bindToField(amount_, *p, QStringLiteral("miktar"), {false, false});
        const std::pair<QLineEdit*, const char*> texts[] = {{collector_, "odemealan"}, {payer_, "odeyen"}, {note1_, "aciklama1"},
                                                            {note2_, "aciklama2"}, {receipt_, "belgeno"}};
        for (const auto& [box, field] : texts) bindToField(box, *p, QString::fromLatin1(field));
    }
    captionLabel(u8("Son İşlemTarihi"), this, 290, at, 110);
    displayBox(this, "Text3", 406, at, 170)->setText(entry_.stamp);
    save_ = formButton(u8("Ödemeyi Onayla"), this, "onay", 406, y + 4, 170, 34);

    connect(vt_, &QPushButton::clicked, this, [this] { collected_->setText(due_->text()); });
    connect(bankCheck_, &QCheckBox::toggled, bank_, &QWidget::setVisible);
    // activated comes from the user's choice only, also when the same bank is picked again, so a
    // note changed by hand can be filled anew. The name replaces the whole second note line.
    connect(bank_, &QComboBox::activated, this, [this](int i) { note2_->setText(bank_->itemText(i)); });
    connect(save_, &QPushButton::clicked, this, [this] { confirm(); });
    amount_->setFocus();
    amount_->selectAll();
}

bool PaymentForm::confirm() {
    // Every box is read before anything is written: a day that does not exist, an amount that is
    // no amount or does not fit, a text too long for its field is refused and stays in its box.
    const std::optional<QDate> collected = takeDate(collected_->text(), collected_);
    if (!collected) return false;
    const kp::FieldDef* amountField = boundField(amount_);
    const kp::Result<kp::Decimal> amount =
        readMoney(amount_->text(), amountField ? *amountField : kp::FieldDef{QStringLiteral("MIKTAR"), 'N', 8, 2}, {false, false});
    if (!amount) {
        refuseInput(amount_, amount.message());
        return false;
    }
    for (QLineEdit* box : {collector_, payer_, note1_, note2_, receipt_})
        if (!takeBox(box)) return false;
    // Starting from entry_ carries along what has no input box: the mode, the row number, the due
    // date and the slot's label, debt type and bank. Because `e` is a copy, entry_ stays as opened
    // when the save fails and is tried again.
    PaymentEntry e = entry_;
    e.collected = *collected;
    e.amount = amount.value();
    e.type = type_->currentText();
    e.collector = collector_->text();
    e.payer = payer_->text();
    e.note1 = note1_->text();
    e.note2 = note2_->text();
    e.receiptNo = receipt_->text();
    // A zero ends a new payment here without a message. In a change it means cancelling the stored
    // payment, so it goes on to the question below.
    if (!e.change && e.amount.isZero()) return false;
    if (e.change && e.amount.isZero() &&
        kp::dialogs().message(u8("Miktar 0 girildi ödeme silinecek, emin misiniz ?"), kp::Buttons::OkCancel,
                              u8("Ödeme silme işlemi"), kp::Icon::Question) != kp::Answer::Ok)
        return false;
    auto saved = savePayment(e);
    // An error carries a message for the user; NotSaved is no error and leaves the dialog open
    // without one.
    if (!saved) {
        kp::dialogs().message(saved.status().message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        return false;
    }
    if (saved.value() != SaveOutcome::Saved) return false;
    accept();
    return true;
}

// The form lives on the stack and is gone when exec returns. Its result is dropped, so the caller
// is not told here whether a payment was saved.
void runPaymentEntry(QWidget* parent) {
    PaymentForm f(parent);
    f.exec();
}

}  // namespace kc::accounting

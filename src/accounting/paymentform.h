#pragma once
// The payment entry muhode2: a modal form the account card opens for a new payment or a change.
#include <QDialog>

#include "accounting/payment.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace kc::accounting {

class PaymentForm : public QDialog {
    Q_OBJECT
public:
    explicit PaymentForm(QWidget* parent = nullptr);

    QLineEdit* amountBox() const { return amount_; }
    QLineEdit* collectedBox() const { return collected_; }
    QLineEdit* dueBox() const { return due_; }
    QComboBox* typeBox() const { return type_; }
    QPushButton* vtButton() const { return vt_; }
    QPushButton* saveButton() const { return save_; }
    QCheckBox* bankCheck() const { return bankCheck_; }
    QComboBox* bankBox() const { return bank_; }
    QLineEdit* note2Box() const { return note2_; }

    // Ödemeyi Onayla: true when the payment was saved (the form then closes).
    bool confirm();

private:
    PaymentEntry entry_;
    QLineEdit *collected_ = nullptr, *due_ = nullptr, *amount_ = nullptr, *collector_ = nullptr, *payer_ = nullptr,
              *note1_ = nullptr, *note2_ = nullptr, *receipt_ = nullptr;
    QComboBox *type_ = nullptr, *bank_ = nullptr;
    QCheckBox* bankCheck_ = nullptr;
    QPushButton *vt_ = nullptr, *save_ = nullptr;
};

void runPaymentEntry(QWidget* parent);

}  // namespace kc::accounting

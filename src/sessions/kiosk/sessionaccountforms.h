#pragma once
// The session fee account forms: the student picker `aogrencisec`, the teacher picker
// `aogretmensec`, the account `birebirmuh` and the payment editor `aaaa`.
#include <QDialog>
#include <vector>

#include "platform/table.h"
#include "sessions/kiosk/sessionaccounts.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace kc {
class TableGridModel;
}

namespace kc::kiosk {

class PersonPicker : public QDialog {
    Q_OBJECT
public:
    PersonPicker(AccountKind kind, QWidget* parent = nullptr);
    QTableView* people() const { return people_; }
    QTableWidget* classes() const { return classes_; }
    QPushButton* openButton() const { return open_; }
    QLineEdit* chosenName() const { return name_; }
    void choose(int row);       // moving onto a row of the person list
    void chooseClass(int row);  // moving onto a class ("Tüm Liste": -1)
    void openAccount();         // "Etüt Muhasebe İşlemleri" / Enter

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clearChoice();
    AccountKind kind_;
    kp::TablePtr sill_;
    TableGridModel* model_ = nullptr;
    QTableView* people_ = nullptr;
    QTableWidget* classes_ = nullptr;
    QPushButton* open_ = nullptr;
    QLineEdit *no_ = nullptr, *name_ = nullptr, *cls_ = nullptr;
};

class AccountForm : public QDialog {
    Q_OBJECT
public:
    explicit AccountForm(QWidget* parent = nullptr);
    QTableWidget* sessions() const { return sessions_; }
    QTableWidget* payments() const { return payments_; }
    QLineEdit* feeBox() const { return fee_; }
    QLineEdit* owedBox() const { return owed_; }
    QLineEdit* paidBox() const { return paid_; }
    QLineEdit* leftBox() const { return left_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* button(const QString& caption) const;
    void showSession(int row);
    void saveFee();              // "Kaydet"
    void editPayment(bool change);  // "Yeni Ödeme Ekle" / "Ödeme Bilgi Değişikliği"

private:
    void fillPayments();
    void showTotals();
    AccountKind kind_;
    QString name_;
    std::vector<AccountSession> list_;
    std::vector<AccountPayment> pays_;
    int owed_total_ = 0;
    QTableWidget *sessions_ = nullptr, *payments_ = nullptr;
    QLineEdit *date_ = nullptr, *time_ = nullptr, *teacher_ = nullptr, *student_ = nullptr, *subject_ = nullptr;
    QLineEdit *fee_ = nullptr, *current_ = nullptr, *owed_ = nullptr, *paid_ = nullptr, *left_ = nullptr;
    QPushButton* change_ = nullptr;
};

class PaymentEditor : public QDialog {
    Q_OBJECT
public:
    // `pay` is the payment to change (nullptr for a new one).
    PaymentEditor(AccountKind kind, const AccountPayment* pay, QWidget* parent = nullptr);
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* payerBox() const { return payer_; }
    QLineEdit* amountBox() const { return amount_; }
    QComboBox* methodBox() const { return method_; }
    QLineEdit* noteBox() const { return note_; }
    void save();  // "Kaydet"

private:
    AccountKind kind_;
    int recno_ = 0;
    QLineEdit *date_ = nullptr, *payer_ = nullptr, *amount_ = nullptr, *note_ = nullptr;
    QComboBox* method_ = nullptr;
};

void aogrencisec(QWidget* parent);
void aogretmensec(QWidget* parent);

}  // namespace kc::kiosk

/*
 * Declares a tabbed Qt dialog that handles one student's account, together with the entry function
 * muh0 that leads to it. The dialog is both view and working state: amounts, numbers and choices
 * sit in its widgets, and besides those it keeps only two flags and the record number of the
 * loaded invoice. Separate show methods cover the plan, the payments, the invoices and the totals,
 * and activate() is the public way to have the data read again. Read-only accessors hand out the
 * widgets, so code outside the class can read and drive the card without knowing its layout.
 */
#pragma once
// The student account card muh2: the plan with what is paid and what remains, the payments, the
// debtor of the documents, and the per-student invoices; the plan editor and the payment entry
// open from it.
#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "accounting/documents.h"
#include "platform/decimal.h"

// Forward declarations are enough because the header only handles pointers to these widgets. Code
// that calls a method on a returned pointer has to include the matching Qt header itself.
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace kc::accounting {

class AccountCard : public QDialog {
    Q_OBJECT
public:
    explicit AccountCard(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    // The accessors are const, yet the pointers they return are not, so a caller holding a const
    // card can still change its widgets. Ownership stays with the dialog side; callers must not
    // delete them.
    QTabWidget* pages() const { return pages_; }
    QTableWidget* planGrid() const { return plan_; }
    QTableWidget* paymentsGrid() const { return payments_; }
    QTableWidget* invoiceList() const { return invoices_; }
    QLineEdit* totalBox() const { return total_; }
    QLineEdit* paidBox() const { return paid_; }
    QLineEdit* remainingBox() const { return remaining_; }
    QPushButton* planButton() const { return planButton_; }
    QPushButton* payButton() const { return payButton_; }
    QPushButton* editPaymentButton() const { return editPayment_; }
    // The enumerator's numeric value is the index, so the buttons have to be stored in the order
    // of Receipt. Reordering the enum without the buttons would return the wrong one.
    QPushButton* receiptButton(Receipt r) const { return receiptButtons_[size_t(r)]; }
    QPushButton* notesButton() const { return notesButton_; }
    QPushButton* contractButton() const { return contractButton_; }
    QComboBox* formTypeBox() const { return formType_; }
    QComboBox* noteTypeBox() const { return noteType_; }
    QCheckBox* noFeesBox() const { return noFees_; }
    QPushButton* scholarshipButton() const { return scholarship_; }
    // Pages count from 1 while the array counts from 0: page 1 reads element 0 and page 3 reads
    // element 2. Only 1 to 3 are valid, as nothing checks the range.
    QRadioButton* ministryPage(int page) const { return ministryPage_[size_t(page - 1)]; }
    // settings page
    QLineEdit* payeeBox() const { return payee_; }
    QLineEdit* courtBox() const { return court_; }
    QLineEdit* heading1Box() const { return heading1_; }
    QLineEdit* heading2Box() const { return heading2_; }
    QRadioButton* continueNumberingOption() const { return numberContinue_; }
    QLineEdit* nextNoteBox() const { return nextNote_; }
    // invoice page
    QLineEdit* invoiceNumber() const { return invNo_; }
    QDateEdit* invoiceDate() const { return invDate_; }
    QComboBox* invoiceBank() const { return invBank_; }
    QComboBox* invoiceType() const { return invType_; }
    QSpinBox* vatRate() const { return vat_; }
    QSpinBox* quantity() const { return qty_; }
    QLineEdit* unitPrice() const { return price_; }
    QLineEdit* grossBox() const { return gross_; }
    QLineEdit* netBox() const { return net_; }
    QLineEdit* vatBox() const { return vatAmount_; }
    QLineEdit* invoicedBox() const { return invoiced_; }
    QLineEdit* invoiceLeftBox() const { return invoiceLeft_; }
    QPushButton* saveInvoiceButton() const { return saveInvoice_; }
    QPushButton* deleteInvoiceButton() const { return deleteInvoice_; }
    QPushButton* newInvoiceButton() const { return newInvoice_; }
    QRadioButton* invoiceParent() const { return invParent_; }

    // Reread the slots when something changed (the card's activation).
    void activate();
    // "ÖDEME AL", "Ödemeyi Düzenle", the plan editor button.
    void takePayment();
    void editPayment();
    void printReceipt(Receipt kind);
    void printInvoice(InvoicePrint kind);
    // Follows the same rule as receiptButton: the position in the vector must equal the value of
    // the InvoicePrint enumerator.
    QPushButton* invoicePrintButton(InvoicePrint p) const { return invoicePrints_[size_t(p)]; }
    void openPlanEditor();
    // Invoice page.
    void resetInvoice();
    void loadInvoice(int row);
    void storeInvoice();
    void removeInvoice();

protected:
    // Sees keys before QDialog does. The base class closes the dialog on Escape and presses the
    // default button on Enter, so keys not passed on to it lose that behaviour.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    QWidget* buildPlanPage();
    QWidget* buildPaymentsPage();
    QWidget* buildDocumentsPage();
    QWidget* buildSettingsPage();
    QWidget* buildInvoicePage();
    void showPlan();
    void showPayments();
    void showInvoices();
    void showTotals();
    void recomputeInvoice();
    void applyDebtorChoice(bool parent);
    void pageChanged(int index);
    void browsePlan();
    void closeCard();
    int currentPayment() const;  // ODEMEYER of the current payment, 0 for none
    // Takes the price as an already parsed number, which keeps the refusal of bad input in
    // takeUnitPrice and lets this method stay const.
    InvoiceSlip invoiceSlip(InvoicePrint kind, const kp::Decimal& unitPrice) const;
    // The typed unit price, read strictly; a refusal is shown and gives nothing.
    std::optional<kp::Decimal> takeUnitPrice();

    bool opened_ = false;
    bool loadingInvoice_ = false;
    int invoiceRow_ = 0;  // record number of the loaded invoice, 0 for a new one
    // The widget pointers start null and the class declares no destructor, so deleting the widgets
    // rests on Qt's parent ownership.
    QTabWidget* pages_ = nullptr;
    QTableWidget *plan_ = nullptr, *payments_ = nullptr, *invoices_ = nullptr;
    QLineEdit *student_ = nullptr, *total_ = nullptr, *paid_ = nullptr, *remaining_ = nullptr;
    QPushButton *planButton_ = nullptr, *payButton_ = nullptr, *editPayment_ = nullptr;
    // These vectors start empty, so their indexed accessors are valid only once the buttons have
    // been added.
    std::vector<QPushButton*> receiptButtons_, invoicePrints_;
    QPushButton *notesButton_ = nullptr, *contractButton_ = nullptr;
    QComboBox *formType_ = nullptr, *noteType_ = nullptr;
    QCheckBox* noFees_ = nullptr;
    QPushButton* scholarship_ = nullptr;
    // The braces set all three entries to null, unlike the vectors above, which have no entries at
    // first.
    std::array<QRadioButton*, 3> ministryPage_{};
    // settings page
    QLineEdit *payee_ = nullptr, *court_ = nullptr, *heading1_ = nullptr, *heading2_ = nullptr, *nextNote_ = nullptr;
    QRadioButton *numberFromOne_ = nullptr, *numberContinue_ = nullptr;
    QSpinBox* firstInstalment_ = nullptr;
    // documents page
    QRadioButton *docStudent_ = nullptr, *docParent_ = nullptr;
    QLineEdit *docName_ = nullptr, *docAdr1_ = nullptr, *docAdr2_ = nullptr, *docAdr3_ = nullptr,
              *docHome_ = nullptr, *docMobile_ = nullptr;
    QSpinBox* lastInstalment_ = nullptr;
    // invoice page
    QRadioButton *invStudent_ = nullptr, *invParent_ = nullptr;
    QLineEdit *invName_ = nullptr, *invAdr1_ = nullptr, *invAdr2_ = nullptr, *invAdr3_ = nullptr,
              *invHome_ = nullptr, *invMobile_ = nullptr;
    QLineEdit* invNo_ = nullptr;
    QDateEdit* invDate_ = nullptr;
    QComboBox *invBank_ = nullptr, *invType_ = nullptr;
    // Spin boxes hold whole numbers, so a rate such as 7.5 cannot be entered here.
    QSpinBox *vat_ = nullptr, *qty_ = nullptr;
    // Amounts are held as text and need parsing into a decimal before any arithmetic.
    QLineEdit *price_ = nullptr, *amount_ = nullptr, *net_ = nullptr, *vatAmount_ = nullptr, *gross_ = nullptr;
    QLineEdit *invTotal_ = nullptr, *invoiced_ = nullptr, *invoiceLeft_ = nullptr;
    QPushButton *saveInvoice_ = nullptr, *deleteInvoice_ = nullptr, *newInvoice_ = nullptr;
};

// The accounting entry program muh0 (mode muhislem): mode 1 opens the account card of the current
// student, mode 2 the collection reports.
void muh0(QWidget* parent);

}  // namespace kc::accounting

#pragma once
// The student invoice screens: the monthly invoices `fat2` and the state-support invoices
// `fattesvik` (both opened from the student register), and the invoice reports `fatrapor`.
#include <QDialog>
#include <memory>

#include "platform/table.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kc {
class EditGridModel;
class TableGridModel;
}

namespace kc::accounting {

// Shared parts of the two student invoice screens: the grid, the class list, the search box and
// the invoice date.
class StudentInvoiceScreen : public QDialog {
    Q_OBJECT
public:
    QTableView* grid() const { return grid_; }
    QComboBox* classBox() const { return classes_; }
    QLineEdit* searchBox() const { return search_; }
    QLineEdit* dateBox() const { return date_; }
    QPushButton* button(const QString& caption) const;
    bool opened() const { return opened_; }
    void findNext();  // "Sonrakini bul" / Enter in the search box

protected:
    explicit StudentInvoiceScreen(QWidget* parent);
    void placeCommon(int gridTop, int gridHeight);
    void chooseClass(int index);  // 0 "Tüm sınıflar"
    virtual kp::Table* listTable() const = 0;
    virtual QString nameField() const = 0;
    void rebind();
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

    QTableView* grid_ = nullptr;
    EditGridModel* model_ = nullptr;
    QComboBox* classes_ = nullptr;
    QLineEdit* search_ = nullptr;
    QLineEdit* date_ = nullptr;
    QString chosenClass_;
    bool opened_ = false;
};

class MonthlyInvoiceForm : public StudentInvoiceScreen {
    Q_OBJECT
public:
    explicit MonthlyInvoiceForm(QWidget* parent = nullptr);
    QRadioButton* monthOption(int month) const;  // 1..9
    QLineEdit* countBox() const { return count_; }
    int month() const { return month_; }
    void chooseMonth(int month);
    void print();       // "yazdır"
    void applyCount();  // "tüm kayıtlara uygula"
    void exportRows();  // "Excel e Gönder"

private:
    kp::Table* listTable() const override;
    QString nameField() const override { return QStringLiteral("ogrenci"); }
    QButtonGroup* months_ = nullptr;
    QLineEdit* count_ = nullptr;
    int month_ = 0;
};

class SupportInvoiceForm : public StudentInvoiceScreen {
    Q_OBJECT
public:
    explicit SupportInvoiceForm(QWidget* parent = nullptr);
    QRadioButton* twoCopies() const { return two_; }
    QRadioButton* toExcel() const { return excel_; }
    void printInstalment(int which);       // "Kasım Fatura" / "Şubat Fatura" / "Haziran Fatura"
    void tickAll(int which, bool on);      // "+" / "-" over a tick column

private:
    kp::Table* listTable() const override;
    QString nameField() const override { return QStringLiteral("adisoyadi"); }
    QRadioButton *one_ = nullptr, *two_ = nullptr, *printer_ = nullptr, *excel_ = nullptr;
};

class InvoiceReportForm : public QDialog {
    Q_OBJECT
public:
    explicit InvoiceReportForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }
    QTableView* grid() const { return grid_; }
    QRadioButton* debtOption() const { return debt_; }
    QLineEdit* branchBox() const { return branch_; }
    kp::Table& debtList() { return *sill_; }
    void showList(bool debt);
    void print();
    void exportList();

private:
    QTableView* grid_ = nullptr;
    TableGridModel* model_ = nullptr;
    QRadioButton *issued_ = nullptr, *debt_ = nullptr;
    QLineEdit* branch_ = nullptr;
    kp::TablePtr sill_;
    bool opened_ = false;
};

void fat2(QWidget* parent);
void fattesvik(QWidget* parent);
void fatrapor(QWidget* parent);

}  // namespace kc::accounting

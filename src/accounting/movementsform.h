#pragma once
// The movement list ggidh2 (filters, grid, detail panel, receipt and report) and the movement
// editor ggideryeni of one kind (expenses or other income).
#include <QDialog>
#include <vector>

#include "accounting/movements.h"

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kc::accounting {

// The report globals of the open list: the kind's title and the heading filters.
struct MovementGlobals {
    QString gifade, a_ana, a_alt;
};
MovementGlobals& movementGlobals();
void publishMovementGlobals();

class MovementEditor : public QDialog {
    Q_OBJECT
public:
    // mode 'Y', 'D' or 'O'; for 'D' and 'O' the kind's table stands on the movement.
    MovementEditor(QChar mode, QWidget* parent = nullptr);

    QComboBox* mainBox() const { return main_; }
    QComboBox* subBox() const { return sub_; }
    QLineEdit* amountBox() const { return amount_; }
    QLineEdit* firmaBox() const { return firma_; }
    QLineEdit* noteBox() const { return note_; }
    QLineEdit* invoiceBox() const { return invoice_; }
    QDateEdit* dateBox() const { return date_; }
    QRadioButton* paidOption() const { return paid_; }
    QRadioButton* toPayOption() const { return toPay_; }
    QDateEdit* paidDateBox() const { return paidDate_; }
    QDateEdit* dueDateBox() const { return dueDate_; }
    QPushButton* saveButton() const { return save_; }
    QFrame* fieldsPanel() const { return fields_; }

    void save();

private:
    void fillSubs();
    void choosePayment();
    MovementEntry entry() const;
    QChar mode_;
    QFrame* fields_ = nullptr;
    QComboBox *main_ = nullptr, *sub_ = nullptr;
    QLineEdit *amount_ = nullptr, *firma_ = nullptr, *note_ = nullptr, *invoice_ = nullptr;
    QDateEdit *date_ = nullptr, *paidDate_ = nullptr, *dueDate_ = nullptr;
    QRadioButton *paid_ = nullptr, *toPay_ = nullptr;
    QPushButton* save_ = nullptr;
};

class MovementList : public QDialog {
    Q_OBJECT
public:
    explicit MovementList(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QComboBox* mainFilter() const { return mainList_; }
    QComboBox* subFilter() const { return subList_; }
    QLineEdit* mainShown() const { return mainShown_; }
    QLineEdit* subShown() const { return subShown_; }
    QComboBox* orderBox() const { return order_; }
    QRadioButton* printerOption() const { return printer_; }
    QRadioButton* excelOption() const { return excel_; }
    QPushButton* button(const QString& caption) const;  // beside the grid / report panel
    QLabel* detail(int i) const { return details_.at(size_t(i)); }  // 0 .. 8 in panel order
    MovementFilter& filter() { return filter_; }

    // Refills the grid; `toFirst` moves to the first row, otherwise the current movement stays.
    void refresh(bool toFirst);
    void newMovement();
    void changeMovement();
    void takePayment();
    void removeMovement();
    void receipt();
    void wholeList();
    void send();
    void chooseDates();

private:
    bool onMovement();  // the table stands on the current row's movement with a main heading
    void showDetail();
    void openEditor(QChar mode);
    kp::Table& table() const;
    MovementFilter filter_;
    std::vector<int> recnos_;
    QTableWidget* grid_ = nullptr;
    QComboBox *mainList_ = nullptr, *subList_ = nullptr, *order_ = nullptr;
    QLineEdit *mainShown_ = nullptr, *subShown_ = nullptr;
    QLabel *fromShown_ = nullptr, *toShown_ = nullptr;
    QRadioButton *printer_ = nullptr, *excel_ = nullptr;
    std::vector<QLabel*> details_;
    std::vector<QPushButton*> buttons_;
};

// Opens the list on the kind fixed by the entry program.
void ggidh2(QWidget* parent);

}  // namespace kc::accounting

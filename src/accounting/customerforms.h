#pragma once
// The customer invoice program `a_fatura`: the customer list and the customer and invoice form it
// opens (both titled "Fatura İşlemleri").
#include <QDialog>
#include <array>
#include <optional>

#include "accounting/customerinvoices.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kc {
class TableGridModel;
}

namespace kc::accounting {

class CustomerListForm : public QDialog {
    Q_OBJECT
public:
    explicit CustomerListForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }
    QTableView* customers() const { return customers_; }
    QTableView* invoices() const { return invoices_; }
    QLineEdit* searchBox() const { return search_; }
    QLineEdit* detail(const char* field) const;
    QPushButton* button(const QString& caption) const;
    void openCustomer(bool existing);  // "Yeni Müşteri" / "Bilgi Değişikliği", "Fatura İşlemleri"
    void findNext();
    void showDetails();

protected:
    bool event(QEvent* e) override;

private:
    TableGridModel *customerModel_ = nullptr, *invoiceModel_ = nullptr;
    QTableView *customers_ = nullptr, *invoices_ = nullptr;
    QLineEdit* search_ = nullptr;
    bool opened_ = false;
};

class CustomerInvoiceForm : public QDialog {
    Q_OBJECT
public:
    explicit CustomerInvoiceForm(QWidget* parent = nullptr);
    struct LineBoxes {
        QLineEdit *kind, *quantity, *vatRate, *net, *gross, *vat, *other, *total;
    };
    QComboBox* kindBox() const { return kind_; }
    QLineEdit* field(const char* name) const;  // a customer box by its field name
    const LineBoxes& line(int i) const { return lines_[size_t(i)]; }  // 0..4
    QLineEdit* numberBox() const { return number_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* timeBox() const { return time_; }
    QLineEdit* grandTotalBox() const { return grand_; }
    QCheckBox* vatIncluded() const { return included_; }
    QTableView* invoices() const { return invoices_; }
    bool changed() const { return changed_; }

    void saveCustomer();  // "Müşteri bilgilerini kaydet"
    void calculate();     // the line calculation
    void saveInvoice();   // "Faturayı Kaydet"
    void loadInvoice(int row);  // double-click in the invoice grid
    void print();         // "Fatura Yazdır  (A4 Form)"

private:
    CustomerFields fields() const;
    std::array<CustomerLine, kInvoiceLines> typedLines() const;
    // The lines and the customer's boxes read strictly, as the invoice's fields take them; a
    // refusal is shown with the focus on its box, and nothing comes back.
    std::optional<std::array<CustomerLine, kInvoiceLines>> takeLines();
    bool takeParty();
    // The customer's boxes read by the customer table's fields, in the order the card shows them.
    std::optional<CustomerFields> takeCustomer();
    void paintPriceBoxes();
    void limitInvoices();

    QComboBox* kind_ = nullptr;
    std::vector<std::pair<QString, QLineEdit*>> customer_;
    std::array<LineBoxes, kInvoiceLines> lines_{};
    QLineEdit *number_ = nullptr, *date_ = nullptr, *time_ = nullptr, *grand_ = nullptr;
    QCheckBox* included_ = nullptr;
    TableGridModel* invoiceModel_ = nullptr;
    QTableView* invoices_ = nullptr;
    bool changed_ = false;
    bool filling_ = false;
};

void a_fatura(QWidget* parent);

}  // namespace kc::accounting

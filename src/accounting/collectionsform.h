#pragma once
// The collection reports form muhrapor (summary grid, sort, date range, payment type, bank text,
// the list buttons and the fee-component panel) and the overdue list form sms_muh1 (ticks, the
// reminder range, print / Excel and the hand-over to the SMS composer).
#include <QDate>
#include <QDialog>
#include <memory>

#include "accounting/collections.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QGroupBox;

namespace kc::accounting {

// The report globals the layouts read; they keep their values after the form closes.
struct CollectionGlobals {
    QString siralanan = QStringLiteral("OGRENCI");
    QString siralama = QStringLiteral("ÖĞRENCİ ADI SOYADI");
    QString sec_okul, sec_sinif, sec_odeme = QStringLiteral("TÜMÜ");
    QString kosulbanka;
    QDate enbuyuk;
};
CollectionGlobals& collectionGlobals();
void publishCollectionGlobals();

class CollectionReports : public QDialog {
    Q_OBJECT
public:
    explicit CollectionReports(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QComboBox* sortBox() const { return sort_; }
    QComboBox* typeBox() const { return type_; }
    QLineEdit* bankBox() const { return bank_; }
    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QRadioButton* excelChoice() const { return excel_; }
    QPushButton* button(const QString& caption) const;
    QCheckBox* feeBox(int i) const { return fees_[i]; }  // Eğitim, Yemek, Servis, Diğer, Excel
    kp::Table& accounts() { return *data_.ogrenciler; }
    kp::Table& summaryRows() { return *cizelge_; }

    void debtList(bool detailed);
    void dueList();
    void overdueList();
    void paymentsList();
    void printSummary();
    void feeList();

private:
    void selectGroup();
    void setDates(const QDate& from, const QDate& to);
    void takeDate(QLineEdit* box, QDate& into);
    int useSort(ReportList list);
    // Previews `layout` over `sill`, or asks for a file and writes it when `toExcel`.
    void output(const TablePtr& sill, const QString& alias, const QString& layout, bool toExcel);

    ReportAccounts data_;
    TablePtr odemeler_, cizelge_;
    ReportGroup group_;
    QTableWidget* grid_ = nullptr;
    QLineEdit *shownBranch_ = nullptr, *shownClass_ = nullptr;
    QComboBox *sort_ = nullptr, *type_ = nullptr;
    QLineEdit *from_ = nullptr, *to_ = nullptr, *bank_ = nullptr;
    QSpinBox *fromSpin_ = nullptr, *toSpin_ = nullptr;
    QRadioButton *printer_ = nullptr, *excel_ = nullptr;
    QCheckBox* fees_[5] = {};
    std::vector<QPushButton*> buttons_;
};

class OverdueList : public QDialog {
    Q_OBJECT
public:
    explicit OverdueList(QWidget* parent = nullptr);

    QTableWidget* list() const { return list_; }
    QLineEdit* fromBox() const { return from_; }
    QLineEdit* toBox() const { return to_; }
    QGroupBox* rangePanel() const { return range_; }
    QRadioButton* excelChoice() const { return excel_; }
    QPushButton* button(const QString& caption) const;

    void apply();
    void send();
    void sendSms();

private:
    void fill();
    void step(QLineEdit* box, int days);
    void typed(QLineEdit* box);
    void markRange(bool changed);
    kp::Table& sil2();
    QTableWidget* list_ = nullptr;
    QLineEdit *from_ = nullptr, *to_ = nullptr;
    QGroupBox* range_ = nullptr;
    QRadioButton *printer_ = nullptr, *excel_ = nullptr;
    std::vector<QPushButton*> buttons_;
    bool filling_ = false;
};

void muhrapor(QWidget* parent);
void smsMuh1(QWidget* parent);

}  // namespace kc::accounting

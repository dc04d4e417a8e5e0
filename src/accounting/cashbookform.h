#pragma once
// The cash book form muhrapor3: the book grid, the figure buttons of the current period, the
// detail panel behind a figure and the Excel export.
#include <QDialog>
#include <vector>

#include "accounting/cashbook.h"

class QPushButton;
class QTableWidget;
class QWidget;

namespace kc::accounting {

class CashBookForm : public QDialog {
    Q_OBJECT
public:
    explicit CashBookForm(bool monthly, QWidget* parent = nullptr);

    QTableWidget* book() const { return book_; }
    QTableWidget* detail() const { return detail_; }
    QPushButton* figureButton(int i) const { return figures_.at(size_t(i)); }  // 0 .. 13
    QPushButton* closeButton() const { return close_; }
    QPushButton* excelButton() const { return excel_; }
    const std::vector<CashRow>& rows() const { return rows_; }

    void openDetail(CashColumn column);
    void exportExcel();

private:
    void showFigures();
    bool monthly_;
    std::vector<CashRow> rows_;
    QTableWidget* book_ = nullptr;
    QTableWidget* detail_ = nullptr;
    std::vector<QPushButton*> figures_;
    QPushButton* close_ = nullptr;
    QPushButton* excel_ = nullptr;
};

void muhrapor3(QWidget* parent);

}  // namespace kc::accounting

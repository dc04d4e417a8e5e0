#pragma once
// The result lists screen liste123 ("SINAV RAPORLARI") of the open exam: its own branch, stream
// and class filters, the sort orders of the exam type, the number column, the layout choices of
// the type, the list, printing, the printer choice and the two spreadsheet exports.
#include <QDialog>
#include <vector>

#include "exams/reports/lists.h"

class QButtonGroup;
class QComboBox;
class QTableView;

namespace kc {

class TableGridModel;

class ListsForm : public QDialog {
    Q_OBJECT
public:
    explicit ListsForm(QWidget* parent = nullptr);
    QComboBox* filter(int which) const { return filters_[which]; }  // 0 branch, 1 stream, 2 class
    QComboBox* sortBox() const { return sort_; }
    QButtonGroup* numberChoice() const { return number_; }
    QButtonGroup* layoutChoice() const { return choice_; }  // null for types without one
    QTableView* grid() const { return grid_; }
    const std::vector<int>& records() const { return records_; }

    void suz();  // rebuilds the list from the filters and the sort
    void print();
    void exportNets();
    void exportAll();
    void openRow(int row);  // the one-student window for a list row

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseNumber(int option);
    ResultsFilter currentFilter() const;

    std::vector<lists::SortOrder> orders_;
    std::vector<int> records_;
    QComboBox* filters_[3] = {};
    QComboBox* sort_ = nullptr;
    QButtonGroup* number_ = nullptr;
    QButtonGroup* choice_ = nullptr;
    QTableView* grid_ = nullptr;
    TableGridModel* model_ = nullptr;
};

void liste123(QWidget* parent);

}  // namespace kc

#pragma once
// The entry/exit reports (parrapor): the movements of every day table, narrowed by ticked persons,
// dates and actions; the Excel export; the class day sheet (layout SINIFDEVAM); and the file check,
// which opens one day table for editing.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;
class QTableWidget;

namespace kp {
class Table;
}

namespace kc {
class TableGridModel;
}

namespace kc::entry {

class ReportForm : public QDialog {
    Q_OBJECT
public:
    explicit ReportForm(QWidget* parent = nullptr);

    QTableView* movements() const { return grid_; }
    QTableWidget* choices(int list) const { return choices_[list]; }  // 0 persons, 1 dates, 2 actions

private:
    void fillChoices(int list);
    void ticked(int list, int row, bool on);
    void tickAllOf(int list, bool on);
    void refreshMovements();
    void show_();
    void toExcel();
    void printMovements();
    void printSheet();
    void checkFile();

    kc::TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QTableWidget* choices_[3] = {};
    QLineEdit* sheetDate_ = nullptr;
    QComboBox* classes_ = nullptr;
    QLineEdit* fileDate_ = nullptr;
    bool filling_ = false;
};

}  // namespace kc::entry

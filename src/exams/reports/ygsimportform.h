#pragma once
// The YGS results import window excelygs: opens beside the results grid, reads workbooks into
// its list and transfers the list into the open exam's results table.
#include <QDialog>

#include "platform/table.h"

class QTableView;

namespace kc {

class TableGridModel;

class YgsImportForm : public QDialog {
    Q_OBJECT
public:
    explicit YgsImportForm(QWidget* parent = nullptr);
    kp::Table& list() const { return *list_; }
    QTableView* grid() const { return grid_; }
    void readFile();  // "    Excel dosyasından al"
    void transfer();  // "    Bilgileri programa aktar"

private:
    kp::TablePtr list_;
    QTableView* grid_ = nullptr;
    TableGridModel* model_ = nullptr;
};

// Opens the window beside its caller and returns at once.
void excelygs(QWidget* parent);

}  // namespace kc

#pragma once
// A day table shown whole for editing (the reports' file check): every field of every row in a
// grid whose cells are typed into; each change is written into the row at once.
#include <QDialog>

class QTableView;

namespace kp {
class Table;
}

namespace kc::entry {

class TableEditor : public QDialog {
    Q_OBJECT
public:
    TableEditor(kp::Table& table, const QString& title, QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }

private:
    QTableView* grid_ = nullptr;
};

}  // namespace kc::entry

#pragma once
// The remedial-lesson programme screens: the programme list `ekders0` of the current level and
// the programme editor `yeniprog`; each programme's "  Git" opens the remedial hub `ekders`.
#include <QDialog>

#include "core/tablegrid.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace kc {

class RemedialListForm : public QDialog {
    Q_OBJECT
public:
    explicit RemedialListForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }
    QTableView* grid() const { return grid_; }
    QPushButton* button(const char* name) const;
    kp::Table& table() const;

    void go(int row);
    void edit(bool change);
    void remove();

private:
    void refresh();

    bool opened_ = false;
    QTableView* grid_ = nullptr;
    TableGridModel* model_ = nullptr;
};

class RemedialEditor : public QDialog {
    Q_OBJECT
public:
    // gelen "Y" new, "D" change of the list's current row.
    explicit RemedialEditor(QWidget* parent = nullptr);
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* noteBox() const { return note_; }
    void save();

private:
    bool isNew_ = true;
    QLineEdit *name_ = nullptr, *date_ = nullptr, *note_ = nullptr;
};

void ekders0(QWidget* parent);
void yeniprog(QWidget* parent);

}  // namespace kc

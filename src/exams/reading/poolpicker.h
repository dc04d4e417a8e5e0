#pragma once
// The pool picker ogrencisec: one registered student chosen from the pool OGRENCI2 for a result
// row. In: degisen (the row's name), degisenno (its number). Out on a choice: istenen (the
// student's full name) and degisenno (the student's number); both untouched otherwise.
#include <QDialog>

#include "core/tablegrid.h"

class QLineEdit;
class QPushButton;
class QTableView;

namespace kp {
class Table;
}

namespace kc {

// The pool's columns; the name cell of a student still without a result pale cyan.
class PoolListModel : public TableGridModel {
    Q_OBJECT
public:
    explicit PoolListModel(QObject* parent = nullptr);

protected:
    QVariant background(int row, int column) const override;
};

class PoolPicker : public QDialog {
    Q_OBJECT
public:
    explicit PoolPicker(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    kp::Table& pool() const;
    QTableView* list() const { return list_; }
    PoolListModel* model() const { return model_; }
    QLineEdit* typeAheadBox() const { return ara_; }
    QLineEdit* searchBox() const { return search_; }
    QPushButton* searchButton() const { return searchButton_; }
    QPushButton* chooseButton() const { return choose_; }

    void search();
    void choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCurrent();

    bool opened_ = false;
    bool moving_ = false;
    PoolListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLineEdit *ara_ = nullptr, *search_ = nullptr;
    QPushButton *searchButton_ = nullptr, *choose_ = nullptr;
};

void ogrencisec(QWidget* parent);

}  // namespace kc

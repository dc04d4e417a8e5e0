/*
 * Declares three dialogs built to one pattern: the constructor takes just a parent, a flag tells
 * whether the dialog opened, and const accessors hand out its widgets. Actions such as choosing a
 * row, moving a block or saving are plain public methods, so code outside a dialog can drive it by
 * the same calls. One free function per dialog, taking the parent widget, closes the header.
 */
#pragma once
// The screens of medical-faculty exams (type 21), opened modally from the results grid: the
// course blocks of each booklet (vokkonu21), the practical marks (pratik2) and the course score
// table (karneanaliz3).
#include <QDialog>

#include "exams/scoring/medical.h"

// These types appear here as pointers, so forward declarations are enough. medical.h is included
// in full because CourseScoresForm holds a medical::ScoreTable by value.
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kp {
class Timer;
}

namespace kc {

class TableGridModel;

// Keeps tables_, grids_ and models_ in pairs under one shared index, while the edit panel and its
// boxes exist once. No destructor is declared, so what the raw pointers refer to has to be
// released elsewhere, for instance by Qt's parent ownership of widgets.
class CourseBlocksForm : public QDialog {
    Q_OBJECT
public:
    explicit CourseBlocksForm(QWidget* parent = nullptr);
    // Starts false. A constructor has no return value, so this flag carries the outcome to the
    // caller.
    bool opened() const { return opened_; }

    QTableWidget* courseList() const { return courses_; }
    QPushButton* addButton() const { return add_; }
    // b indexes a two-element array without a check: 0 and 1 are the valid values.
    QTableView* bookletGrid(int b) const { return grids_[b]; }
    QLineEdit* countBox() const { return count_; }
    QLineEdit* nameBox() const { return name_; }
    int inUse() const { return inUse_; }

    void useBooklet(int b);     // 0 A, 1 B: the panel moves under it
    void chooseBlock(int b, int row);
    void addCourse();           // the caption button / a double-click
    void confirm();             // "Onayla"
    void move(bool up);         // "Yukarı taşı" / "Aşağı taşı"
    void save();                // "Kaydet"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    kp::Table* booklet(int b) const { return tables_[b]; }
    void refresh();
    void showBlock();

    bool opened_ = false;
    kp::Table* tables_[2] = {nullptr, nullptr};
    kp::Table* map_ = nullptr;
    QTableWidget* courses_ = nullptr;
    QPushButton* add_ = nullptr;
    QTableView* grids_[2] = {nullptr, nullptr};
    TableGridModel* models_[2] = {nullptr, nullptr};
    QWidget* panel_ = nullptr;
    QLineEdit *start_ = nullptr, *name_ = nullptr, *count_ = nullptr;
    int inUse_ = 0;
};

class PracticalMarksForm : public QDialog {
    Q_OBJECT
public:
    explicit PracticalMarksForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    QTreeWidget* tree() const { return tree_; }
    QTableView* students() const { return studentGrid_; }
    QTableView* marks() const { return markGrid_; }
    QLineEdit* markBox() const { return mark_; }
    QLineEdit* nameBox() const { return name_; }
    QComboBox* courseBox() const { return course_; }
    QLineEdit* classBox() const { return classBox_; }

    void chooseNode(QTreeWidgetItem* item);
    void chooseStudent(int row);
    void save();  // "Kaydet"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool opened_ = false;
    kp::Table* students_ = nullptr;
    kp::Table* marksTable_ = nullptr;
    QLabel* clock_ = nullptr;
    kp::Timer* timer_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLineEdit* classBox_ = nullptr;
    QLineEdit* ara_ = nullptr;
    QTableView* studentGrid_ = nullptr;
    TableGridModel* studentModel_ = nullptr;
    QLineEdit *no_ = nullptr, *sinif_ = nullptr, *name_ = nullptr, *mark_ = nullptr;
    QComboBox* course_ = nullptr;
    QTableView* markGrid_ = nullptr;
    TableGridModel* markModel_ = nullptr;
};

class CourseScoresForm : public QDialog {
    Q_OBJECT
public:
    explicit CourseScoresForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    QTableView* grid() const { return grid_; }
    // Refers to the dialog's own member, so the reference dies with the dialog; copy the table to
    // keep it longer.
    const medical::ScoreTable& scores() const { return table_; }
    void print(int before);  // degisken4: the courses before the printed six
    void exportSheet();      // "EXCEL e gönder"

private:
    bool opened_ = false;
    medical::ScoreTable table_;
    QTableView* grid_ = nullptr;
    TableGridModel* model_ = nullptr;
};

void vokkonu21(QWidget* parent);
void pratik2(QWidget* parent);
void karneanaliz3(QWidget* parent);

}  // namespace kc

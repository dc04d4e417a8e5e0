#pragma once
// The exam list vok: the exams of one type and class level, newest first, with the level choice,
// the new exam and exam change dialog, deleting, and the ways to the exam's results grid, answer
// keys and question topics.
#include <QDialog>

#include "core/tablegrid.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kp {
class Table;
}

namespace kc {

// The list's model: a "  Git" button column, then date, name, note and participants, which can
// be typed over in place while the user may change exams.
class ExamListModel : public TableGridModel {
    Q_OBJECT
public:
    explicit ExamListModel(QObject* parent = nullptr);
    void setEditable(bool on) { editable_ = on; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    bool editable_ = false;
};

class ExamListForm : public QDialog {
    Q_OBJECT
public:
    explicit ExamListForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    QTableView* list() const { return list_; }
    ExamListModel* model() const { return model_; }
    QRadioButton* levelOption(int level) const;  // 1..12
    QLabel* levelHeading() const { return levelHeading_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* keysButton() const { return keys_; }
    QPushButton* topicsButton() const { return topics_; }
    QRadioButton* scale500() const { return s500_; }
    QRadioButton* scale700() const { return s700_; }

    kp::Table& table() const;  // the exam list (_sinav)
    // The "  Git" button of the row (0-based).
    void go(int row);
    void chooseLevel(int level);
    void activate();  // after a dialog: select the list, focus, row change

private:
    void build();
    void refresh();  // bind, first row
    void showCurrent();
    void rowChange();
    void newExam(bool change);
    void deleteExam();
    bool openPool();
    void setScale(bool s700);

    bool opened_ = false;
    bool moving_ = false;
    ExamListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QButtonGroup* levels_ = nullptr;
    QLabel* levelHeading_ = nullptr;
    QPushButton *new_ = nullptr, *change_ = nullptr, *delete_ = nullptr, *keys_ = nullptr, *topics_ = nullptr;
    QRadioButton *s500_ = nullptr, *s700_ = nullptr;
};

// The form of the menu's exam entries (ak_sinav set by the entry).
void vok(QWidget* parent);

}  // namespace kc

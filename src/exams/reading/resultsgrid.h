#pragma once
// The results grid optik of one exam: every field of the results table as a column, the current
// row's identity, nets and scores, the school, stream and class filters that renumber the rows
// they let through, type-ahead on the name order, edit mode, the matching criterion, and the
// buttons that lead to the exam's other screens.
#include <QDialog>

#include "exams/reading/results.h"
#include "core/tablegrid.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace kp {
class Status;
class Table;
class Timer;
}

namespace kc {

// Unmatched rows pale cyan, matched ones white; in edit mode every cell pale green and typed
// values go into the table.
class ResultsGridModel : public TableGridModel {
    Q_OBJECT
public:
    explicit ResultsGridModel(QObject* parent = nullptr);
    void setEditMode(bool on);
    bool editMode() const { return edit_; }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

protected:
    QVariant background(int row, int column) const override;

private:
    bool edit_ = false;
};

class ResultsGrid : public QDialog {
    Q_OBJECT
public:
    explicit ResultsGrid(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    kp::Table& table() const;  // the results table (sele1)
    QTableView* grid() const { return grid_; }
    ResultsGridModel* model() const { return model_; }
    QComboBox* schoolFilter() const { return filters_[0]; }
    QComboBox* streamFilter() const { return filters_[1]; }
    QComboBox* classFilter() const { return filters_[2]; }
    QLineEdit* typeAheadBox() const { return ara_; }
    QLineEdit* nameBox() const { return isim_; }
    QCheckBox* editSwitch() const { return edit_; }
    QRadioButton* criterion(int n) const;  // 1..3
    QTableWidget* testPanel() const { return tests_; }
    QTableWidget* scorePanel() const { return scores_; }
    QLabel* clock() const { return clock_; }
    QLineEdit* schoolCodeBox() const { return okulKod_; }
    QPushButton* button(const QString& caption) const;  // a button by its caption
    QMenu* shortcutMenu();                             // built for the current row

    void okulsinifadet();
    void chooseFilter(int which, int index);  // 0 school, 1 stream, 2 class
    void activated();  // what happens when the grid becomes active again
    void rowChange();  // current-row displays

    // Button actions (also reached from the shortcut menu).
    void poolChange();
    void manualEntry(bool newRow);
    void deleteRow();
    void deleteSchool();
    // The print buttons that hand the results over in sinav1 or sill first.
    void reportCards();
    void itemAnalysis();
    void topicChart();
    void classAnalysis();
    void absentees();
    void classGraphs();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool openTables();
    void build();
    void setEdit(bool on);
    void rebind();
    void showCurrent();
    bool hasRow() const;
    QPushButton* addButton(const QString& caption, const QString& tip, QWidget* parent, int x, int y, int w);
    void openChild(const QString& form, bool needsRow = false);
    bool handOver(kp::Status built);  // selects the results table again; a failure is shown

    bool opened_ = false;
    bool moving_ = false;
    ResultsFilterState filter_;
    ResultsGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* filters_[3] = {};
    QLineEdit *ara_ = nullptr, *isim_ = nullptr, *ogno_ = nullptr, *sinif_ = nullptr, *ca_ = nullptr,
              *kimlik_ = nullptr, *okulKod_ = nullptr;
    QCheckBox* edit_ = nullptr;
    QButtonGroup* criterion_ = nullptr;
    QTableWidget *tests_ = nullptr, *scores_ = nullptr;
    QLabel* clock_ = nullptr;
    kp::Timer* timer_ = nullptr;
    QMenu* menu_ = nullptr;
};

// Opens the grid of the current exam modally (the exam list's "  Git").
void optik(QWidget* parent);

}  // namespace kc

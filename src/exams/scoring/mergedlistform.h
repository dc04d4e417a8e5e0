#pragma once
// The merged exam list voklys (levels 9 to 12, newest first, with the sources of the current
// merged exam), the merged exam definition yenisnvlys and its source-exam picker lyssec.
#include <QDialog>
#include <array>

#include "core/tablegrid.h"
#include "exams/scoring/mergedrun.h"

class QButtonGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QTableWidget;

namespace kc {

class MergedListForm : public QDialog {
    Q_OBJECT
public:
    explicit MergedListForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    kp::Table& table() const;  // the merged exam list (_sinav)
    QTableView* list() const { return list_; }
    TableGridModel* model() const { return model_; }
    QRadioButton* levelOption(int level) const;  // 9..12
    QLabel* levelHeading() const { return levelHeading_; }
    QLineEdit* nameBox() const { return name_; }
    QTableWidget* sourcePanel() const { return sources_; }
    QPushButton* goButton() const { return go_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }

    void chooseLevel(int level);
    void define(bool change);
    void deleteExam();
    void go();

private:
    void build();
    void refresh(int record = 0);  // bind, the record (or the first row) current
    void rowChange();

    bool opened_ = false;
    bool moving_ = false;
    TableGridModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QButtonGroup* levels_ = nullptr;
    QLabel* levelHeading_ = nullptr;
    QLineEdit* name_ = nullptr;
    QTableWidget* sources_ = nullptr;
    QPushButton *go_ = nullptr, *new_ = nullptr, *change_ = nullptr, *delete_ = nullptr;
};

class MergedDefinition : public QDialog {
    Q_OBJECT
public:
    explicit MergedDefinition(QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    QLineEdit* nameBox() const { return name_; }
    QDateEdit* dateBox() const { return date_; }
    // Row 0 the YGS exam, 1..5 LYS-1..LYS-5; column 0 name, 1 date (d/m/yyyy), 2 file stem.
    QLineEdit* sourceBox(int row, int column) const { return boxes_[size_t(row)][size_t(column)]; }
    QSpinBox* netBox(int i) const { return nets_[size_t(i)]; }  // 0..3
    QPushButton* chooseButton(int type) const;                    // 3, 4, 14..18
    QPushButton* saveButton() const { return save_; }

    // sinavbul: the picker over the exams of `type` for source row `row`.
    void pick(int type, int row);
    void save();

private:
    bool change_ = false;
    merged::Sources counts_{};  // katilim of the picked exams
    QLabel* heading_ = nullptr;
    QLineEdit* name_ = nullptr;
    QDateEdit* date_ = nullptr;
    std::array<std::array<QLineEdit*, 3>, 6> boxes_{};
    std::array<QSpinBox*, 4> nets_{};
    std::vector<std::pair<int, QPushButton*>> choose_;
    QPushButton* save_ = nullptr;
};

// The picker over cursor sillys: " Seç" in a row, "kaydet" and the close icon.
class MergedPicker : public QDialog {
    Q_OBJECT
public:
    explicit MergedPicker(QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    QPushButton* saveButton() const { return save_; }
    void choose(int row);  // " Seç" of a row (0-based)

private:
    TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QPushButton* save_ = nullptr;
};

// Menu code 020207.
void voklys(QWidget* parent);

}  // namespace kc

#pragma once
// dershane: the classes of the school year, branch by branch. The user picks a branch; its
// classes are listed and the selected one is shown on the class card, where classes are added,
// changed and deleted. One button pushes every class's level and stream to the students of that
// class, another opens the branch cards.
#include <QDialog>
#include <array>

#include "definitions/classes.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace kp {
class Table;
}

namespace kc {

class ClassesForm : public QDialog {
    Q_OBJECT
public:
    explicit ClassesForm(QWidget* parent = nullptr);
    ~ClassesForm() override;
    bool ready() const { return sinif_ != nullptr; }  // its tables are open

    enum class Editing { None, Adding, Changing };
    Editing editing() const { return editing_; }

    void chooseBranch(int index);  // as the branch list does
    QString branchCode() const;    // aktifkod: the chosen branch's code without blanks

    QLineEdit* heading() const { return heading_; }
    QComboBox* branchList() const { return branch_; }
    QLineEdit* branchCodeBox() const { return branchCodeBox_; }
    QLineEdit* branchNameBox() const { return branchNameBox_; }
    QTableWidget* list() const { return list_; }
    QFrame* cardPanel() const { return panel_; }
    QLineEdit* nameBox() const { return name_; }
    QSpinBox* levelBox() const { return level_; }
    QComboBox* streamList() const { return stream_; }
    QLineEdit* startDateBox() const { return startDate_; }
    QLineEdit* endDateBox() const { return endDate_; }
    QLineEdit* startTimeBox() const { return startTime_; }
    QLineEdit* endTimeBox() const { return endTime_; }
    QCheckBox* dayBox(int d) const { return days_.at(size_t(d - 1)); }  // 1 Monday .. 7 Sunday
    QComboBox* teacherList() const { return teacher_; }
    QLineEdit* examDateBox() const { return examDate_; }
    QToolButton* datePickerButton(int i) const { return pickers_.at(size_t(i)); }  // 0 start, 1 end, 2 exam
    QLineEdit* totalBox() const { return total_; }
    QLineEdit* roomBox() const { return room_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* pushButton() const { return push_; }
    QPushButton* branchCardsButton() const { return cards_; }
    QToolButton* closeButton() const { return close_; }

private:
    void fillBranches();
    void refreshList(int selectRec);
    void rowChanged();
    void showClass();
    void setEditing(Editing e);
    void startAdding();
    void startChanging();
    void saveClass();
    void deleteClass();
    void pushToStudents();
    void openBranchCards();
    int selectedRec() const;
    static void selectText(QComboBox* list, const QString& text);

    kp::Table* sinif_ = nullptr;
    Editing editing_ = Editing::None;
    bool filling_ = false;
    QLineEdit* heading_ = nullptr;
    QComboBox* branch_ = nullptr;
    QLineEdit *branchCodeBox_ = nullptr, *branchNameBox_ = nullptr;
    QTableWidget* list_ = nullptr;
    QFrame* panel_ = nullptr;
    QLineEdit* name_ = nullptr;
    QSpinBox* level_ = nullptr;
    QComboBox* stream_ = nullptr;
    QLineEdit *startDate_ = nullptr, *endDate_ = nullptr, *startTime_ = nullptr, *endTime_ = nullptr;
    std::array<QCheckBox*, 7> days_{};
    QComboBox* teacher_ = nullptr;
    QLineEdit *examDate_ = nullptr, *total_ = nullptr, *room_ = nullptr;
    std::array<QToolButton*, 3> pickers_{};  // date picker buttons of the three date boxes
    QPushButton *save_ = nullptr, *add_ = nullptr, *change_ = nullptr, *delete_ = nullptr, *push_ = nullptr,
                *cards_ = nullptr;
    QToolButton* close_ = nullptr;
};

// Opens the form modally (menu 090200, 870000).
void dershaneFormu(QWidget* parent);

}  // namespace kc

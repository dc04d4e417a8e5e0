#pragma once
// The student selector birebirrapor: the class groups with their counts, the students of the
// chosen group (or all) with their ticks, and the action button that hands the ticked students of
// every group to the action form in `maden`. In mode "ETUT" also the teachers with their ticks.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kc::students {

class CursorListModel;
class TickListView;

class SelectorForm : public QDialog {
    Q_OBJECT
public:
    explicit SelectorForm(QWidget* parent = nullptr);
    ~SelectorForm() override;
    bool opened() const { return opened_; }

    TickListView* groupList() const { return groups_; }
    TickListView* studentList() const { return students_; }
    TickListView* teacherList() const { return teachers_; }
    CursorListModel* groupModel() const { return groupModel_; }
    CursorListModel* studentModel() const { return studentModel_; }
    CursorListModel* teacherModel() const { return teacherModel_; }
    QLineEdit* groupBox() const { return group_; }
    QPushButton* allButton() const { return all_; }
    QPushButton* tickAllButton() const { return tickAll_; }
    QPushButton* untickAllButton() const { return untickAll_; }
    QPushButton* actionButton() const { return action_; }
    QPushButton* teacherTickAllButton() const { return tTickAll_; }
    QPushButton* teacherUntickAllButton() const { return tUntickAll_; }
    QPushButton* teacherActionButton() const { return tAction_; }

    void chooseGroup(int row);  // what moving to a group in the class list does
    void showAll();
    void runAction();
    void runTeacherAction();

private:
    void build();
    void showStudents();
    void toggleStudent(int record);
    void toggleTeacher(int record);
    void tickShownStudents(bool on);

    bool opened_ = false;
    TickListView *groups_ = nullptr, *students_ = nullptr, *teachers_ = nullptr;
    CursorListModel *groupModel_ = nullptr, *studentModel_ = nullptr, *teacherModel_ = nullptr;
    QLineEdit* group_ = nullptr;
    QPushButton *all_ = nullptr, *tickAll_ = nullptr, *untickAll_ = nullptr, *action_ = nullptr;
    QPushButton *tTickAll_ = nullptr, *tUntickAll_ = nullptr, *tAction_ = nullptr;
};

// Opens the selector modally in the mode `rapor` names (menu form "birebirrapor").
void birebirrapor(QWidget* parent);

}  // namespace kc::students

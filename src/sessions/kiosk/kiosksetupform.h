#pragma once
// The kiosk and booking settings form "bb_sinirlama" (menu 030700): the student grid with the
// kiosk codes and limits, the limit, teacher, booking-window, exit-code and idle panels, the
// question panel of the yes/no and print rows, and the kiosk-code panel.
#include <QDialog>
#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kc {

class TableGridModel;

class KioskSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit KioskSetupForm(QWidget* parent = nullptr);

    // What the buttons do (also called by the tests).
    void applyWeekly();
    void applySubject();
    void applyTeacherMax();
    void chooseWindow(int option);
    void applyWindow();
    void applyExitCode();
    void applyIdle();
    void applySameGrade();
    void saveQuestions();
    void drawMissingCodes();
    void drawAllCodes();
    void printList();
    void printSlips();
    void exportCodes();

    QTableView* grid() const { return grid_; }
    TableGridModel* model() const { return model_; }
    QComboBox* question(int i) const { return questions_[size_t(i)]; }
    QFrame* questionPanel() const { return questionPanel_; }
    QPushButton* saveButton() const { return save_; }
    QLineEdit* dayBox() const { return days_; }
    QLineEdit* exitBox() const { return exit_; }
    QLineEdit* teacherBox() const { return teacher_; }
    QLineEdit* sameGradeBox() const { return sameGrade_; }

protected:
    bool event(QEvent* e) override;

private:
    void showQuestionsSaved(bool saved);
    void rebind();
    bool mayWrite();

    QTableView* grid_ = nullptr;
    TableGridModel* model_ = nullptr;
    QLineEdit* weekly_ = nullptr;
    QLineEdit* subject_ = nullptr;
    QLineEdit* teacher_ = nullptr;
    QButtonGroup* window_ = nullptr;
    QLineEdit* days_ = nullptr;
    QLineEdit* exit_ = nullptr;
    QCheckBox* showExit_ = nullptr;
    QLineEdit* idle_ = nullptr;
    QLineEdit* sameGrade_ = nullptr;
    QFrame* questionPanel_ = nullptr;
    std::array<QComboBox*, 8> questions_{};
    QPushButton* save_ = nullptr;
    QComboBox* sinif_ = nullptr;
    bool filling_ = false;
};

void openKioskSetup(QWidget* parent);

}  // namespace kc

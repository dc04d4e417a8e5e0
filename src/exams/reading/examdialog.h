#pragma once
// The exam dialog yenisnv: a new exam of the active type and level (gelen "Y"), or the name,
// date, note and wrongs-per-right rule of the current exam (gelen "D"); every save writes a row
// into the day's activity log.
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kc {

class ExamDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExamDialog(QWidget* parent = nullptr);

    QLabel* heading() const { return heading_; }
    QLineEdit* nameBox() const { return name_; }
    QDateEdit* dateBox() const { return date_; }
    QLineEdit* noteBox() const { return note_; }
    QRadioButton* option(int n) const;  // 1..5
    QComboBox* subjectBox() const { return subject_; }  // type 5 only, else nullptr
    QPushButton* saveButton() const { return save_; }

    void save();

private:
    bool change_ = false;
    QLabel* heading_ = nullptr;
    QLineEdit *name_ = nullptr, *note_ = nullptr;
    QDateEdit* date_ = nullptr;
    QButtonGroup* options_ = nullptr;
    QComboBox* subject_ = nullptr;
    QPushButton* save_ = nullptr;
};

// Opens the dialog modally on the exam list selected by the caller.
void yenisnv(QWidget* parent);

}  // namespace kc

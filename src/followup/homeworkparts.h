#pragma once
// Pieces the two homework forms share: the title, the list's column widths, the teacher and
// grade drop-downs, the grade buttons and a date box with its day buttons.
#include <QDate>
#include <QWidget>

class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kc::followup {

void homeworkTitleLook(QLabel* title);
// The frame of the two homework forms: 1024x740, the title and the close picture, after opening
// the teacher and homework tables (false, with the message shown, when one cannot be opened).
bool openHomeworkForm(QDialog* form, const QString& title);
// The widths of the twelve columns both homework lists share.
void homeworkColumnWidths(QTableView* list);

// The teacher list of the teacher table: each item shows the full name and the subjects (the
// three subjects with `allSubjects`, else the first), its data the trimmed name; an empty entry
// first.
QComboBox* teacherCombo(QWidget* parent, const char* name, int x, int y, int w, bool allSubjects);
// Shows `name` (trimmed) as the current teacher; a name not in the list shows as a placeholder.
void showTeacher(QComboBox* box, const QString& name);
// The chosen teacher's trimmed name ("" for none).
QString chosenTeacher(const QComboBox* box);

// The grade drop-down: an empty entry and the five grade names of odevderece, trimmed.
QComboBox* gradeCombo(QWidget* parent, const char* name, int x, int y, int w);
// Shows a stored grade: the entry that agrees with it over the ten characters of the field, or
// the stored text as a placeholder when none does.
void showGrade(QComboBox* box, const QString& stored);
// Grade button 1..5 (picture ozl3/<n>.png, the number while it is missing) or 6 "Gelmedi".
QPushButton* gradeButton(QWidget* parent, int grade, int x, int y);

// A date box with "+", "-", "Bugün" and "x": "+"/"-" move it by a day (from today when empty).
class DateBox : public QWidget {
    Q_OBJECT
public:
    DateBox(QWidget* parent, const char* name, int x, int y);
    QDate date() const { return date_; }
    void setDate(const QDate& d);
    QLineEdit* box() const { return box_; }

private:
    QDate date_;
    QLineEdit* box_ = nullptr;
};

}  // namespace kc::followup

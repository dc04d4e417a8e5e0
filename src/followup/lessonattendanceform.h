#pragma once
// "Ders Bazında Devamsızlık" (birebird): the student list, the chosen student's week of lesson
// hours with their marks and notes, the attendance lists of devam5 and the day's parent SMS.
#include <QDialog>
#include <array>

#include "core/tablegrid.h"
#include "followup/lessonattendance.h"
#include "students/printpage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;
class QWidget;

namespace kp {
class Table;
class Timer;
}

namespace kc::followup {

// The student list: number, name (on the session colour of the shown week) and class.
class AttendanceStudentModel : public TableGridModel {
    Q_OBJECT
public:
    explicit AttendanceStudentModel(QObject* parent = nullptr);

protected:
    QVariant background(int row, int column) const override;
};

class LessonAttendanceForm : public QDialog {
    Q_OBJECT
public:
    explicit LessonAttendanceForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    // ---- what the user does ----
    void chooseClass(const QString& sinif);  // "" = "Tüm Sınıflar"
    void chooseStudent();                    // "Öğrenci Seç", Enter or a double click in the list
    void showWeek(int step);                 // -1 " Önceki hafta", +1 "Sonraki hafta ", 0 "bu hafta"
    void clickCell(int day, int hour);       // a left click
    void menuOnCell(int day, int hour);      // a right click: keeps the cell, pops up the menu
    void saveNote();                         // "Kaydet"
    void printDetailed();                    // "Öğrenci Ayrıntılı Devamsızlık Listesi"
    void printRange();                       // "İki tarih arası devamsızlık listesi"
    void sendDaySms();                       // the SMS button
    void setStartDate(const QDate& d);
    void setEndDate(const QDate& d);

    // ---- what the form shows ----
    const LessonWeek& week() const { return week_; }
    QTableView* list() const { return list_; }
    AttendanceStudentModel* model() const { return model_; }
    QComboBox* classBox() const { return classes_; }
    QLineEdit* numberBox() const { return number_; }
    QLineEdit* typeAheadBox() const { return ara_; }
    QWidget* weekPanel() const { return panel_; }
    QPushButton* cellButton(int day, int hour) const { return cells_.at(size_t((day - 1) * kHours + hour - 1)); }
    QLabel* dayHeaderLabel(int day) const { return headers_.at(size_t(day - 1)); }
    QLabel* hourLabel(int hour) const { return hourLabels_.at(size_t(hour - 1)); }
    QLineEdit* nameBox() const { return nameBox_; }
    QLineEdit* noteDate() const { return noteDate_; }
    QLabel* noteLesson() const { return noteLesson_; }
    QLineEdit* noteBox() const { return note_; }
    QMenu* cellMenu() const { return menu_; }
    QCheckBox* kindBox(int n) const { return switches_.kinds.at(size_t(n - 1)); }          // 1..4
    QRadioButton* lessonOption(int n) const { return switches_.lessons.at(size_t(n - 1)); }  // 1..3
    QLineEdit* startBox() const { return startBox_; }
    QLineEdit* endBox() const { return endBox_; }
    QSpinBox* startSpinner() const { return startSpin_; }
    QPushButton* smsButton() const { return sms_; }
    kp::Timer* marqueeTimer() const { return marquee_; }
    QLabel* clockLabel() const { return clock_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int r) override;

private:
    kp::Table& students() const;
    void buildStudentSide();
    void buildWeekPanel();
    void buildReportSide();
    void refreshList();
    void showDates();       // headers, session flags and the grid
    void rebuildGrid();
    void paintCell(int day, int hour);
    void showHourLabels(int day);
    void showNote(int day, int hour, const QString& note);
    void markCell(int day, int hour, QChar code);
    void markWholeDay(QChar code);
    void startMarquee();
    void marqueeStep();
    void showDateBoxes();
    void numberTyped();

    bool opened_ = false;
    bool moving_ = false;
    bool typed_ = false;  // the number box was typed into (yellow)
    LessonWeek week_;
    QString chosenClass_;
    int menuDay_ = 1, menuHour_ = 1;
    QString marqueeText_;
    int marqueeStep_ = 0;

    AttendanceStudentModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QComboBox* classes_ = nullptr;
    QLineEdit *number_ = nullptr, *ara_ = nullptr;
    QWidget* panel_ = nullptr;
    QLineEdit* nameBox_ = nullptr;
    QLineEdit *tel1_ = nullptr, *tel2_ = nullptr, *parent_ = nullptr, *parentTel1_ = nullptr, *parentTel2_ = nullptr;
    std::array<QLabel*, kDays> headers_{};
    std::array<QLabel*, kHours> hourLabels_{};
    std::array<QPushButton*, kDays * kHours> cells_{};
    QLineEdit* noteDate_ = nullptr;
    QLabel* noteLesson_ = nullptr;
    QLineEdit* note_ = nullptr;
    QMenu* menu_ = nullptr;
    students::AttendanceSwitches switches_;
    QLineEdit *startBox_ = nullptr, *endBox_ = nullptr;
    QSpinBox *startSpin_ = nullptr, *endSpin_ = nullptr;
    QPushButton* sms_ = nullptr;
    QLabel* clock_ = nullptr;
    kp::Timer *marquee_ = nullptr, *clockTimer_ = nullptr;
};

// Opens the form modally (menu code 050200).
void openLessonAttendance(QWidget* parent);

}  // namespace kc::followup

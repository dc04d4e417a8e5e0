#pragma once
// bb_musait: the weekly timetable and closed-hours editor. The teacher, class and subject lists,
// the mode options, the teacher grid and the class grid side by side with the start times of the
// current cell's weekday, the cell menu `menu_musait` of the right-click mode, the two prints
// and the backup, restore and reset of the whole timetable. The rules are TimetableEditor's
// (timetable.h).
#include <QDialog>
#include <QPoint>
#include <array>
#include <memory>

#include "sessions/booking/timetable.h"

class QComboBox;
class QLabel;
class QMenu;
class QRadioButton;

namespace kc::booking {

// One grid of the editor: the weekday names over the cells, each cell in its colour with its
// text and its hover text as the tool tip, a frame around the current cell; rows above the last
// lesson hour in use are not shown.
class TimetableGridView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 68;
    static constexpr int kHeaderHeight = 22;
    static constexpr int kRowsHeight = 440;

    TimetableGridView(const TimetableEditor& editor, TimetableEditor::Grid grid, QWidget* parent = nullptr);
    void setVisibleHours(int hours);
    int visibleHours() const { return hours_; }
    int rowHeight() const { return rowHeight_; }
    QRect cellRect(int n) const;  // where cell N is drawn
    int cellAt(const QPoint& p) const;  // 0 outside

signals:
    void cellClicked(int n);
    void cellRightClicked(int n);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    const TimetableEditor& editor_;
    TimetableEditor::Grid grid_;
    int hours_ = kHours, rowHeight_ = 22;
};

QColor timetableColour(TimetableColour c);

class TimetableForm : public QDialog {
    Q_OBJECT
public:
    explicit TimetableForm(QWidget* parent = nullptr);
    ~TimetableForm() override;
    bool opened() const { return opened_; }

    // What a user does.
    void chooseTeacher(int index);  // the teacher list's row
    void chooseClass(int index);
    void chooseSubject(int index);
    void setMode(TimetableEditor::Mode m);
    void cellClicked(TimetableEditor::Grid g, int n);
    void cellMenu(TimetableEditor::Grid g, int n, const QPoint& at);  // sagtusbas
    void menuAction(int item);  // islemler: 1 "kaydet", 2 "sil", 3 "kapat"
    void print(TimetableEditor::Grid g);
    void backup();
    void restore();
    void reset();

    const TimetableEditor& editor() const { return *editor_; }
    TimetableGridView* grid(TimetableEditor::Grid g) const { return g == TimetableEditor::TeacherGrid ? teacherView_ : classView_; }
    QComboBox* teacherList() const { return teachers_; }
    QComboBox* classList() const { return classes_; }
    QComboBox* subjectList() const { return subjects_; }
    QMenu* menu() const { return menu_; }
    QLabel* hourLabel(int hour) const { return hourLabels_.at(size_t(hour - 1)); }

private:
    bool prepare();
    void build();
    void showHours(int weekday);  // saatyaz
    void refreshViews();
    void report(const kp::Status& s);

    bool opened_ = false;
    std::unique_ptr<TimetableEditor> editor_;
    QStringList teacherNames_;
    std::vector<QStringList> teacherSubjects_;
    QComboBox *teachers_ = nullptr, *classes_ = nullptr, *subjects_ = nullptr;
    QRadioButton *openClose_ = nullptr, *rightClick_ = nullptr;
    TimetableGridView *teacherView_ = nullptr, *classView_ = nullptr;
    QLabel *teacherTitle_ = nullptr, *classTitle_ = nullptr;
    std::array<QLabel*, kHours> hourLabels_{};
    QMenu* menu_ = nullptr;  // menu_musait
    QString ackapa_;
};

// Opens the editor modally (menu form "bb_musait").
void openTimetableEditor(QWidget* parent);

}  // namespace kc::booking

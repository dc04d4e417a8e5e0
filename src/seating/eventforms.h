/*
 * Declares the event list and the event editor, two dialogs that share the current record of the
 * events table. The list chooses that record and opens the editor through openChild; the editor
 * takes its mode on construction and reports a successful save by being accepted. Box accessors in
 * both count dates and slots from 1, while the arrays behind them start at 0.
 */
#pragma once
// The exam-event list "sts_0" with the summary of the current event, and the event editor
// "sts_y" (mode from `gelyer`: "Y" new, "D" the current row).
#include <QDialog>
#include <array>
#include <functional>

#include "seating/seating.h"

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

namespace kc::seating { class EventCellDelegate; }

namespace kc::seating {

class EventListForm : public QDialog {
    Q_OBJECT
public:
    explicit EventListForm(QWidget* parent = nullptr);
    ~EventListForm() override;
    // The widgets are handed out for access only; the dialog keeps ownership, and the pointers die
    // with it.
    QTableWidget* grid() const { return grid_; }
    // The row's buttons: 0 "Sınav Kayıt işlemleri", 1 "Seansları düzenle", 2 "Sınav Sil".
    QPushButton* rowButton(int row, int which) const;
    QPushButton* newButton() const { return new_; }
    // d must lie in 1 to kDates and s in 1 to kSlots, as the index is not checked: dateBox(1)
    // returns dates_[0], and 0 would wrap to a huge index.
    QLineEdit* dateBox(int d) const { return dates_[size_t(d - 1)]; }
    QLineEdit* timeBox(int d, int s) const { return times_[size_t(d - 1)][size_t(s - 1)]; }
    QLineEdit* totalBox() const { return total_; }
    QLineEdit* countBox(int d, int s) const { return counts_[size_t(d - 1)][size_t(s - 1)]; }
    QLineEdit* datedBox() const { return dated_; }
    QLineEdit* undatedBox() const { return undated_; }
    void refresh();
    // Opens "sts_y" or the candidate list; tests replace it.
    std::function<void(const QString& name, QWidget* parent)> openChild;

private:
    void fillGrid();
    void fillSummary();
    void cellEdited(int row, int column);
    void registration(int row);
    void editSessions(int row);
    void remove(int row);
    void select(int row);

    QTableWidget* grid_ = nullptr;
    // Child of grid_, which deletes it; kept here so that a refused cell can be reopened.
    EventCellDelegate* cells_ = nullptr;
    QPushButton* new_ = nullptr;
    std::array<QLineEdit*, kDates> dates_{};
    std::array<QLineEdit*, kDates> totals_{};
    std::array<std::array<QLineEdit*, kSlots>, kDates> times_{};
    std::array<std::array<QLineEdit*, kSlots>, kDates> counts_{};
    QLineEdit* total_ = nullptr;
    QLineEdit* dated_ = nullptr;
    QLineEdit* undated_ = nullptr;
    // True while the form itself changes the grid. Code that sets cells or the current cell must
    // raise it first, or the change is handled as a user's edit or selection.
    bool filling_ = false;
};

// Nothing is written to the event until save() has accepted every box, so closing the dialog early
// leaves the event as it was.
class EventEditorForm : public QDialog {
    Q_OBJECT
public:
    explicit EventEditorForm(QWidget* parent = nullptr);
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* levelBox() const { return level_; }
    QLineEdit* noteBox() const { return note_; }
    QLineEdit* dateBox(int d) const { return dates_[size_t(d - 1)]; }
    QLineEdit* totalBox(int d) const { return totals_[size_t(d - 1)]; }
    QLineEdit* timeBox(int d, int s) const { return times_[size_t(d - 1)][size_t(s - 1)]; }
    QSpinBox* stepper() const { return stepper_; }
    QPushButton* saveButton() const { return save_; }
    QToolButton* helpButton() const { return help_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void stepped(int value);
    void save();

    // Fixed on construction; decides whether saveEvent() is asked for a new event or a change to
    // the current one.
    bool isNew_ = true;
    QLineEdit* name_ = nullptr;
    QLineEdit* level_ = nullptr;
    QLineEdit* note_ = nullptr;
    std::array<QLineEdit*, kDates> dates_{};
    std::array<QLineEdit*, kDates> totals_{};
    std::array<std::array<QLineEdit*, kSlots>, kDates> times_{};
    QSpinBox* stepper_ = nullptr;
    QLineEdit* stepped_ = nullptr;  // the box the stepper acts on
    QPushButton* save_ = nullptr;
    QToolButton* help_ = nullptr;
};

void runEventList(QWidget* parent);

}  // namespace kc::seating

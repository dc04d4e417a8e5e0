/*
 * Declares the modal dialog for roll-call sheets, with accessors that let other code reach its
 * controls and date. The class ticks are not held here but in the workspace cursor, so the members
 * are only the view and the chosen date.
 */
#pragma once
// yoklamafis: the roll-call sheets of the ticked classes of branch "001" on a chosen date, with
// the teachers of lesson hours 1 to 8 from the weekly timetable.
#include <QDate>
#include <QDialog>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kc::students {

class CursorListModel;
class TickListView;

class RollCallForm : public QDialog {
    Q_OBJECT
public:
    explicit RollCallForm(QWidget* parent = nullptr);
    // False when the class cursor could not be built. The controls exist even then, but the list
    // is unbound, so ask this before exec.
    bool opened() const { return opened_; }

    TickListView* classList() const { return list_; }
    // Level 1 is index 0. A level outside the range makes `at` throw; 0 wraps to a huge index and
    // is caught as well.
    QCheckBox* levelBox(int level) const { return levels_.at(size_t(level - 1)); }  // 1..12
    QPushButton* allButton() const { return all_; }
    QPushButton* noneButton() const { return none_; }
    QLineEdit* dateBox() const { return dateBox_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* todayButton() const { return today_; }
    QPushButton* forwardButton() const { return forward_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* designButton() const { return design_; }
    QDate date() const { return date_; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void fillList();
    void setDate(const QDate& d);
    void run(bool design);

    bool opened_ = false;
    QDate date_;
    TickListView* list_ = nullptr;
    CursorListModel* model_ = nullptr;
    // Filled by the constructor in level order. The boxes act on whole levels and are not updated
    // when a single class is ticked in the list.
    std::array<QCheckBox*, 12> levels_{};
    QPushButton *all_ = nullptr, *none_ = nullptr;
    QLineEdit* dateBox_ = nullptr;
    QPushButton *back_ = nullptr, *today_ = nullptr, *forward_ = nullptr;
    QPushButton *print_ = nullptr, *design_ = nullptr;
    QToolButton *help_ = nullptr, *close_ = nullptr;
};

// Menu form "yoklamafis" (code 250000).
void yoklamafis(QWidget* parent);

}  // namespace kc::students

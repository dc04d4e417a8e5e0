#pragma once
// The reminders screen "hat": the grid of reminder rows, nine titled value boxes that store as they
// are left and offer the column's used values, and the editing of the nine titles.
#include <QDialog>
#include <array>

#include "reminders/reminders.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace kc {

class ReminderForm : public QDialog {
public:
    explicit ReminderForm(QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QLineEdit* titleBox(int column) const { return titles_[column - 1]; }
    QLineEdit* valueBox(int column) const { return values_[column - 1]; }
    QListWidget* listBox() const { return list_; }
    QPushButton* newButton() const { return new_; }
    QPushButton* titlesButton() const { return titlesBtn_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* deleteButton() const { return delete_; }
    QLineEdit* extraBox(int i) const { return extras_[i]; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void fillGrid();
    void fillValues();
    void showTitles(const ReminderTitles& t);
    void setTitleEditing(bool on);
    void enterValue(int column);
    void leaveValue(int column);
    void pick();
    void addRow();
    void toggleTitles();
    void cancelTitles();
    void deleteRow();

    QTableWidget* grid_ = nullptr;
    std::array<QLineEdit*, kReminderColumns> titles_{};
    std::array<QLineEdit*, kReminderColumns> values_{};
    std::array<QLineEdit*, 6> extras_{};
    QListWidget* list_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* change_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* archive_ = nullptr;
    QPushButton* titlesBtn_ = nullptr;
    QPushButton* cancel_ = nullptr;
    bool editingTitles_ = false;
    bool filling_ = false;
    int listFor_ = 0;         // the value box the list box serves
    QString remembered_;      // the value box's text on entering
    bool typed_ = false;      // the current input was typed, not picked
};

// Opens the tables and runs the screen; a table that cannot be opened gives its message.
void runReminders(QWidget* parent);

}  // namespace kc

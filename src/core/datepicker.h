#pragma once
// The shared date picker: one date or a date range, in and out through the globals ilktar and
// sontar. The caller says which it wants; a range keeps its end date whatever year it lies in.
#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;
class QToolButton;
class QGroupBox;

namespace kc {

enum class DateMode {
    Range,   // start and end date, with "Bu Hafta"
    Single,  // the start date only; sontar comes back as handed in
};

class DatePickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit DatePickerDialog(DateMode mode, QWidget* parent = nullptr);

    DateMode mode() const { return mode_; }
    // An empty box gives an invalid date (no bound).
    QDate startDate() const;
    QDate endDate() const;
    void setStartDate(const QDate& d);
    void setEndDate(const QDate& d);

    QDateEdit* startBox() const { return startBox_; }
    QDateEdit* endBox() const { return endBox_; }
    QGroupBox* endPanel() const { return endPanel_; }
    QGroupBox* weekPanel() const { return weekPanel_; }
    QPushButton* startPrevButton() const { return startPrev_; }
    QPushButton* startNextButton() const { return startNext_; }
    QPushButton* startTodayButton() const { return startToday_; }
    QPushButton* earliestButton() const { return earliest_; }
    QPushButton* endPrevButton() const { return endPrev_; }
    QPushButton* endNextButton() const { return endNext_; }
    QPushButton* endTodayButton() const { return endToday_; }
    QPushButton* latestButton() const { return latest_; }
    QPushButton* thisWeekButton() const { return thisWeek_; }
    QPushButton* confirmButton() const { return confirm_; }
    QToolButton* closeButton() const { return close_; }

    // The Monday "Bu Hafta" starts from: aktifptesi, or - when no week grid has set it - the
    // Monday of this week (the next Monday on a Sunday), as the week grids count.
    static QDate weekMonday();

private:
    void confirm();
    static void step(QDateEdit* box, int days);

    DateMode mode_;
    QDateEdit* startBox_ = nullptr;
    QDateEdit* endBox_ = nullptr;
    QGroupBox* endPanel_ = nullptr;
    QGroupBox* weekPanel_ = nullptr;
    QPushButton *startPrev_ = nullptr, *startNext_ = nullptr, *startToday_ = nullptr,
                *earliest_ = nullptr;
    QPushButton *endPrev_ = nullptr, *endNext_ = nullptr, *endToday_ = nullptr, *latest_ = nullptr;
    QPushButton* thisWeek_ = nullptr;
    QPushButton* confirm_ = nullptr;
    QToolButton* close_ = nullptr;
};

// Opens the picker on ilktar and sontar. "Onayla" writes the boxes back (in single-date mode
// sontar stays as handed in) and returns true; the close image leaves both globals untouched and
// returns false.
bool tarihdegistir(QWidget* parent, DateMode mode = DateMode::Range);

}  // namespace kc

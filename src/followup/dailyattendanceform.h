#pragma once
// "Günlük Devamsızlık İşlemleri" (dev16): the day's statuses typed by student number and code,
// the day's list with its detail panel, and the parents' SMS of the day.
#include <QDialog>

#include "followup/dailyattendance.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kc {
class TableGridModel;
}

namespace kc::followup {

class DailyAttendanceForm : public QDialog {
    Q_OBJECT
public:
    explicit DailyAttendanceForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    const AttendanceDay& day() const { return day_; }
    QLineEdit* numberBox() const { return number_; }
    QLineEdit* nameBox() const { return name_; }
    QLineEdit* classBox() const { return sinif_; }
    QLineEdit* codeBox() const { return code_; }
    QLineEdit* dateBox() const { return date_; }
    QTableView* list() const { return list_; }
    TableGridModel* model() const { return model_; }
    QComboBox* statusList() const { return status_; }
    QCheckBox* noMessageBox() const { return noMessage_; }
    QLineEdit* detailNumber() const { return detailNo_; }
    QLineEdit* detailName() const { return detailName_; }
    QLineEdit* detailClass() const { return detailClass_; }

    // Whenever the form becomes active: a changed ilktar shows that day.
    void activate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void numberLeft();
    void codeLeft();
    void resetEntry();
    void refreshList(int currentRecord = 0);
    void showDetail();
    int currentRow() const;
    void statusChosen(int index);
    void noMessageClicked(bool ticked);
    void changeDate();
    void browsePool();
    void sendSms();

    bool opened_ = false;
    bool moving_ = false;
    AttendanceDay day_;
    AttendanceDay::Student found_;  // the student the number box found (empty key: none)
    QLineEdit *number_ = nullptr, *name_ = nullptr, *sinif_ = nullptr, *code_ = nullptr, *date_ = nullptr;
    QLineEdit *detailNo_ = nullptr, *detailName_ = nullptr, *detailClass_ = nullptr;
    QComboBox* status_ = nullptr;
    QCheckBox* noMessage_ = nullptr;
    QTableView* list_ = nullptr;
    TableGridModel* model_ = nullptr;
};

// Opens the form modally (menu code 050100).
void openDailyAttendance(QWidget* parent);

}  // namespace kc::followup

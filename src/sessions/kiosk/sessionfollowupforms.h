#pragma once
// The session follow-up forms of the office: statistics `istatistik` with its result form
// `istatistik2`, the session SMS selection `birebirsms` and the session deletion `kayitsil`.
#include <QDialog>

#include "platform/table.h"
#include "sessions/kiosk/sessionstats.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace kc {
class EditGridModel;
class TableGridModel;
}

namespace kc::kiosk {

// Values the statistics layout reads.
struct StatGlobals {
    QString GENELbaslik, Sirabaslik, raporkim;
    int siratur = 1;
    bool ucretvar = false;
    MonthColumns columns;
};
StatGlobals& statGlobals();
void publishStatGlobals();

class StatsForm : public QDialog {
    Q_OBJECT
public:
    explicit StatsForm(QWidget* parent = nullptr);
    QTableWidget* criteria() const { return criteria_; }
    QPushButton* reportButton(StatReport r) const;
    // Builds report `r` into `istatistik` and shows the result form (`show` false: only builds).
    bool run(StatReport r, bool show = true);

private:
    QTableWidget* criteria_ = nullptr;
    QLabel* chosen_ = nullptr;
};

class StatsResultForm : public QDialog {
    Q_OBJECT
public:
    StatsResultForm(kp::TablePtr result, bool teacher, QWidget* parent = nullptr);
    QComboBox* classBox() const { return class_; }
    QRadioButton* excelOption() const { return excel_; }
    QTableView* grid() const { return grid_; }
    void send();  // "Gönder"

private:
    kp::TablePtr result_;
    TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* class_ = nullptr;
    QRadioButton* excel_ = nullptr;
};

class SessionSmsForm : public QDialog {
    Q_OBJECT
public:
    explicit SessionSmsForm(QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    kp::Table& list() { return *list_; }
    QRadioButton* teacherOption() const { return teachers_; }
    QRadioButton* notHeldOption() const { return notHeld_; }
    QRadioButton* classOption() const { return oneClass_; }
    QComboBox* classBox() const { return class_; }
    QPushButton* button(const QString& caption) const;
    void rebuild();     // the list of the range, every row ticked
    void changeRange(); // "Tarih değiştir"
    void send();        // "SMS gönder"
    void tickAll(bool on);

private:
    kp::TablePtr list_;
    EditGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QLineEdit *from_ = nullptr, *to_ = nullptr;
    QRadioButton *teachers_ = nullptr, *notHeld_ = nullptr, *oneClass_ = nullptr;
    QComboBox* class_ = nullptr;
};

class SessionDeleteForm : public QDialog {
    Q_OBJECT
public:
    explicit SessionDeleteForm(QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    QComboBox* teacherBox() const { return teacher_; }
    QPushButton* teacherButton() const { return teacherButton_; }
    QLineEdit* detail(const char* name) const;
    void deleteCurrent();   // "Kaydı sil"
    void deleteTeacher();   // the teacher-wide button
    void showDetails();

protected:
    bool event(QEvent* e) override;

private:
    TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    QComboBox* teacher_ = nullptr;
    QPushButton* teacherButton_ = nullptr;
};

void istatistik(QWidget* parent);
void birebirsms(QWidget* parent);
void kayitsil(QWidget* parent);

}  // namespace kc::kiosk

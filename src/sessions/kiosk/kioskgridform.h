#pragma once
// birebir7: the kiosk's booking grid. The identified student or teacher is fixed on their side;
// the other person is chosen from the list beside the grids. Both week grids of the shared week
// model, the hour column, the week buttons, the limits in force, the name marquees and the
// booking panel with its save, delete, subject chooser and slip print. The rules are the kiosk's
// (kioskbooking.h) on the shared save (booking::writeSession).
#include <QDate>
#include <QDialog>
#include <array>
#include <vector>

#include "sessions/booking/rules.h"
#include "sessions/booking/week.h"
#include "sessions/kiosk/kioskbooking.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace kp {
class Table;
class Timer;
}

namespace kc {
class TableGridModel;
}

namespace kc::booking {
class WeekGridView;
}

namespace kc::kiosk {

class KioskGridForm : public QDialog {
    Q_OBJECT
public:
    explicit KioskGridForm(QWidget* parent = nullptr);
    ~KioskGridForm() override;
    bool opened() const { return opened_; }
    bool studentLogin() const { return studentLogin_; }

    // What the person at the kiosk does.
    void choosePerson();           // "    Öğretmen Seç" / "    Öğrenci Seç" on the list's current row
    void moveWeek(int days);       // "Önceki hafta" -7, "Sonraki hafta" +7, "bu hafta" 0
    void selectCell(int grid, int day, int hour);  // secildi
    void pickSubject();            // "DERS  KONU"
    void save();                   // "Kaydet" / "Değiştir"
    void remove();                 // "Sil"
    void print();                  // "Yazdır"
    void tickMarquees();           // the 200 ms timer

    // What the screen shows.
    const booking::BookingWeek& week() const { return week_; }
    booking::WeekGridView* teacherGrid() const { return teacherView_; }
    booking::WeekGridView* studentGrid() const { return studentView_; }
    QTableView* personList() const { return list_; }
    QPushButton* chooseButton() const { return choose_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* deleteButton() const { return delete_; }
    QPushButton* subjectButton() const { return subject_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* weekButton(int which) const { return weekButtons_[size_t(which)]; }  // 0 back, 1 this, 2 on
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* hourBox() const { return hour_; }
    QLineEdit* startBox() const { return start_; }
    QLineEdit* studentBox() const { return studentBox_; }
    QLineEdit* teacherBox() const { return teacherBox_; }
    QLineEdit* subjectCodeBox() const { return subjectCode_; }
    QLineEdit* subjectNameBox() const { return subjectName_; }
    QLineEdit* topicCodeBox() const { return topicCode_; }
    QLineEdit* topicNameBox() const { return topicName_; }
    QPlainTextEdit* cellTextBox() const { return cellText_; }
    QLabel* refusal1() const { return ehata1_; }  // under the student grid
    QLabel* refusal2() const { return ehata2_; }  // under the teacher grid
    QLabel* hourLabel(int hour) const { return hourLabels_[size_t(hour - 1)]; }
    QLabel* limitValue(int i) const { return limits_[size_t(i)]; }  // 0 bbmax1, 1 bbmax2, 2 teacher, 3 last date
    QLabel* teacherMarquee() const { return eogt_; }
    QLabel* studentMarquee() const { return eogr_; }
    QLabel* clock() const { return clock_; }
    int kesinyer() const { return kesinyer_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void done(int r) override;

private:
    bool prepare();
    void build();
    void buildPanel();
    void weekHeaders();  // tarihler
    void repaint(int teacherFlag, int studentFlag);  // kutucuklar
    void clearPanel();
    void showGrids();
    void showHours(int day);  // saatyaz
    void chooseTeacher();
    void chooseStudent();
    void markTeachers(int level);
    void listMoved();
    booking::Limits limits() const;
    KioskChecks checks() const;
    kp::Table& students() const;
    kp::Table& teachers() const;
    kp::Table& birebir() const;

    struct Marquee {
        QString line, scroll;
        int pos = 0;
        bool running = false;
    };
    void restart(Marquee& m, const QString& line, QLabel* box);
    void step(Marquee& m, QLabel* box);

    bool opened_ = false;
    bool studentLogin_ = true;
    booking::BookingWeek week_;
    std::vector<booking::SessionRow> rows_;  // the week's rows as last painted (sillS)
    BookingWindow window_;
    bool sameGrade_ = true;
    QString secsinif_, secogno_;
    int selDay_ = 0, selHour_ = 0;  // sec_gun, sec_saat (hour 0: none chosen)
    QString hata1_ = QStringLiteral("."), hata2_ = QStringLiteral(".");
    int kesinyer_ = 0;
    bool keptSubject_ = false;  // secildi_k
    Marquee teacherMarquee_, studentMarquee_;

    QLabel* clock_ = nullptr;
    kp::Timer* clockTimer_ = nullptr;
    kp::Timer* marqueeTimer_ = nullptr;
    QTableView* list_ = nullptr;
    TableGridModel* listModel_ = nullptr;
    QPushButton* choose_ = nullptr;
    std::array<QPushButton*, 3> weekButtons_{};
    QLabel *eogt_ = nullptr, *eogr_ = nullptr;
    booking::WeekGridView* teacherView_ = nullptr;
    booking::WeekGridView* studentView_ = nullptr;
    QLabel *ehata1_ = nullptr, *ehata2_ = nullptr;
    std::array<QLabel*, booking::kHours> hourLabels_{};
    std::array<QLabel*, 4> limits_{};
    QLineEdit *date_ = nullptr, *hour_ = nullptr, *start_ = nullptr, *studentBox_ = nullptr, *teacherBox_ = nullptr;
    QLineEdit *subjectCode_ = nullptr, *subjectName_ = nullptr, *topicCode_ = nullptr, *topicName_ = nullptr;
    QPlainTextEdit* cellText_ = nullptr;
    QLabel* photo_ = nullptr;
    QPushButton *save_ = nullptr, *delete_ = nullptr, *subject_ = nullptr, *print_ = nullptr;
};

// Opens the kiosk's booking grid modally (form "birebir7").
void openKioskGrid(QWidget* parent);

}  // namespace kc::kiosk

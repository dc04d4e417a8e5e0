#pragma once
// birebir4: the office booking grid. The teacher list and the student list (narrowed to a class
// when one is chosen), the week shown with its navigation, the teacher's and the student's week
// grids side by side with the start times of the selected weekday, the booking panel with its
// save, and the information labels. The grids paint the week model (week.h); the save goes
// through the booking rules (rules.h).
#include <QDialog>
#include <QPoint>
#include <QSet>
#include <array>
#include <optional>

#include "sessions/booking/rules.h"
#include "sessions/booking/week.h"

class QComboBox;
class QMenu;
class QLabel;
class QLineEdit;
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

class BookingForm : public QDialog {
    Q_OBJECT
public:
    explicit BookingForm(QWidget* parent = nullptr);
    ~BookingForm() override;
    bool opened() const { return opened_; }

    // What a user does.
    void chooseTeacher();  // "Öğretmen Seç" on the teacher list's current row
    void chooseStudent();  // "Öğrenci Seç"
    void chooseClass(const QString& name);  // the "SINIFI" drop-down
    void allClasses();     // "Tüm Sınıflar"
    void moveWeek(int days);  // "Önceki hafta" -7, "Sonraki hafta" +7, "bu hafta" 0
    void selectCell(int grid, int day, int hour);  // secildi
    void save();           // "Kaydet" / "Değiştir"
    void classMode();      // the class button: the whole class in the student week grid
    void classSave();      // the class save button "Kaydet"
    // sagtusbas: selects the cell and pops the cell menu up at `at` (global position).
    void cellMenu(int grid, int day, int hour, const QPoint& at);
    QMenu* cellMenuWidget() const { return menu_; }
    void closeCell();      // "Kapalı" on the right-clicked cell
    void openCell();       // "Açık"
    void deleteCell();     // "Sil"
    void printCellSlip();  // "Birebir Fişi"
    void sendCellSms();    // "SMS gönder"
    void printWeekly(int grid);   // "Öğretmen haftalık tablo" 1 / "Öğrenci haftalık tablo" 2
    void printMonthly(int grid);  // "Öğretmen aylık tablo" / "Öğrenci aylık tablo"
    void sessionList(int kind);   // "Öğretmen tüm birebirler" 1, "Öğrenci ..." 2, "TÜM BİREBİR RAPORLARI" 0
    // The copy buttons: the copy menu `sonrakihafta` of the week of grid `grid` at `at`.
    void copyMenu(int grid, const QPoint& at);
    QMenu* copyMenuWidget() const { return copyMenu_; }
    void copyWeek(int k);  // hafta_aktar(k), k = 1..4
    // The day-table button: `silay` for the panel's date, then `birebirsec`; the teacher it
    // returns in `ts_o` is chosen.
    void dayTable();
    void findOtherTeachers();  // "Seçilen konuyu anlatacak diğer öğretmenleri bul"

    // What the form shows.
    const BookingWeek& week() const { return week_; }
    WeekGridView* teacherGrid() const { return teacherView_; }
    WeekGridView* studentGrid() const { return studentView_; }
    QTableView* teacherList() const { return teachers_; }
    QTableView* studentList() const { return students_; }
    QLineEdit* dateBox() const { return date_; }
    QLineEdit* hourBox() const { return hour_; }
    QLineEdit* startBox() const { return start_; }
    QLineEdit* subjectCodeBox() const { return subjectCode_; }
    QLineEdit* subjectNameBox() const { return subjectName_; }
    QLineEdit* topicCodeBox() const { return topicCode_; }
    QLineEdit* topicNameBox() const { return topicName_; }
    QLineEdit* noteBox() const { return note_; }
    QLineEdit* numberBox() const { return number_; }
    QComboBox* roomBox() const { return room_; }
    QComboBox* classBox() const { return classes_; }
    QPushButton* saveButton() const { return save_; }
    QString personOf(int grid) const;  // the chosen teacher (1) or student (2), trimmed
    QPushButton* topicSearchButton() const { return topicSearch_; }
    QLabel* hourLabel(int hour) const { return hourLabels_.at(size_t(hour - 1)); }
    QLabel* refusal1() const { return ehata1_; }
    QLabel* refusal2() const { return ehata2_; }
    QLabel* clock() const { return clock_; }
    const QString& refusalInForce() const { return hata_; }
    bool studentListed(int record) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* e) override;
    void done(int r) override;

private:
    bool prepare();
    void buildTeacherCursor();
    void build();
    // kutucuklar; `reload` false paints the rows just read for the week.
    void repaint(int teacherFlag, int studentFlag, bool reload = true);
    void clearPanel();
    void showGrids();
    void showHours();  // saatyaz
    void refreshStudents();
    void refreshWeekFlags();  // varsarenkli over rows_
    void markTeachers(int level);
    void bindTeachers();
    void fillRooms();
    void subjectTyped();
    void topicTyped();
    void pickSubject();
    void editRooms();
    void tick();
    Limits limits() const;
    // The booking panel's boxes, read by their fields; a refused box is shown and gives nothing.
    std::optional<SessionFields> takePanel();
    kp::Table& students() const;
    kp::Table& teachersCursor() const;

    bool opened_ = false;
    BookingWeek week_;
    std::vector<SessionRow> rows_;  // the week's rows as last painted
    TopicSearch topics_;
    QString hata_;
    QString hata1_ = QStringLiteral("."), hata2_ = QStringLiteral(".");
    bool secildiK_ = false, secildiM_ = false, secildiA_ = false;
    QString secsinif_, secogno_;
    QString enteredSubject_, enteredTopic_;
    QSet<int> withSessions_, greyTeachers_;

    QLabel* clock_ = nullptr;
    kp::Timer* timer_ = nullptr;
    QTableView* teachers_ = nullptr;
    QTableView* students_ = nullptr;
    TableGridModel* teacherModel_ = nullptr;
    TableGridModel* studentModel_ = nullptr;
    QLineEdit* teacherAra_ = nullptr;
    QLineEdit* studentAra_ = nullptr;
    QLineEdit* number_ = nullptr;
    QComboBox* classes_ = nullptr;
    QPushButton* classButton_ = nullptr;
    QLineEdit* teacherTitle_ = nullptr;
    QLineEdit* studentTitle_ = nullptr;
    WeekGridView* teacherView_ = nullptr;
    WeekGridView* studentView_ = nullptr;
    QList<QWidget*> teacherSide_, studentSide_;
    std::array<QLabel*, kHours> hourLabels_{};
    QLineEdit *date_ = nullptr, *hour_ = nullptr, *start_ = nullptr, *teacherBox_ = nullptr, *studentBox_ = nullptr;
    QLineEdit *subjectCode_ = nullptr, *subjectName_ = nullptr, *topicCode_ = nullptr, *topicName_ = nullptr;
    QLineEdit* note_ = nullptr;
    QComboBox* room_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* classSave_ = nullptr;
    QMenu* menu_ = nullptr;  // sagtus
    QMenu* copyMenu_ = nullptr;  // sonrakihafta
    int kimm_ = 0;  // whose week the copy menu copies (a grid)
    int kutukim_ = 0, menuDay_ = 0, menuHour_ = 0;  // the last right-clicked grid and cell
    QPushButton* topicSearch_ = nullptr;
    QPushButton* dayTable_ = nullptr;
    QLabel *ehata1_ = nullptr, *ehata2_ = nullptr;
    QLabel *infoMax1_ = nullptr, *infoMax2_ = nullptr, *infoTeacherMax_ = nullptr, *infoLast_ = nullptr;
};

// Opens the booking grid modally (menu form "birebir4").
void openBookingGrid(QWidget* parent);

}  // namespace kc::booking

#pragma once
// "Ödev Kontrol ve Düzenleme İşlemleri" (odev2): the homework rows of odev5 through the checking
// filter, the current row's details written at every change, grading, the check-date buttons,
// the next-match search and deleting.
#include <QDialog>
#include <array>

#include "core/tablegrid.h"
#include "followup/homework.h"
#include "platform/value.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

namespace kp {
class Table;
}

namespace kc::followup {

class HomeworkCheckForm : public QDialog {
    Q_OBJECT
public:
    explicit HomeworkCheckForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    // ---- what the user does ----
    void applyFilter();               // kontrol_suz: the ticks, the student box and the class
    void chooseClass(const QString& sinif);  // unticks "SÜZ" first; "Tümü" for the class "x"
    void grade(const QString& name);  // the grade drop-down, a grade button or "Gelmedi"
    void findNext();                  // "Sonrakini bul" / Enter in the search box
    void deleteCurrent();             // "Ödev kaydını Sil"

    // ---- what the form shows ----
    QTableView* list() const { return list_; }
    TableGridModel* model() const { return model_; }
    QCheckBox* checkedBox() const { return checked_; }
    QCheckBox* uncheckedBox() const { return unchecked_; }
    QCheckBox* studentFilterBox() const { return byStudent_; }
    QComboBox* classBox() const { return classes_; }
    QLineEdit* searchBox() const { return search_; }
    QPushButton* searchButton() const { return searchButton_; }
    QLineEdit* studentBox() const { return student_; }
    QLineEdit* topicBox() const { return topic_; }
    QLineEdit* noteBox() const { return note_; }
    QSpinBox* questionsBox() const { return questions_; }
    QSpinBox* daysBox() const { return days_; }
    QLineEdit* dueBox() const { return due_; }
    QLineEdit* checkDateBox() const { return checkDate_; }
    QComboBox* checkerBox() const { return checker_; }
    QComboBox* gradeBox() const { return grade_; }
    QLineEdit* remarkBox() const { return remark_; }
    QSpinBox* solvedBox() const { return solved_; }
    QPushButton* gradeButton(int n) const { return gradeButtons_.at(size_t(n - 1)); }  // 1..6 ("Gelmedi")
    QPushButton* dateButton(const char* name) const;  // "arti", "eksi", "bugun", "sil", "bitis"
    QPushButton* deleteButton() const { return delete_; }

protected:
    void done(int r) override;

private:
    kp::Table& homework() const;
    void buildFilters();
    void buildDetails();
    void showCurrent();          // the detail area from the current row (empty on an empty list)
    void rowChanged(int record);
    bool mayEdit();              // level 2 of the homework right, with the shared message
    void write(const QString& field, const kp::Value& v);
    void writeBox(QLineEdit* box);  // a bound text box, read by its field before the write
    void afterWrite();
    void stepDate(int days);
    void putDate(const QDate& d);
    void selectFirst();

    bool opened_ = false;
    bool loading_ = false;
    CheckFilter filter_;
    TableGridModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QCheckBox *checked_ = nullptr, *unchecked_ = nullptr, *byStudent_ = nullptr;
    QComboBox* classes_ = nullptr;
    QLineEdit *search_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QLineEdit *student_ = nullptr, *okul_ = nullptr, *sinif_ = nullptr, *no_ = nullptr, *given_ = nullptr,
              *teacher_ = nullptr, *subject_ = nullptr, *topic_ = nullptr, *note_ = nullptr, *due_ = nullptr,
              *checkDate_ = nullptr, *remark_ = nullptr;
    QSpinBox *questions_ = nullptr, *days_ = nullptr, *solved_ = nullptr;
    QComboBox *checker_ = nullptr, *grade_ = nullptr;
    std::array<QPushButton*, 6> gradeButtons_{};
    QPushButton* delete_ = nullptr;
};

// Opens the form modally (menu code 040200).
void openHomeworkCheck(QWidget* parent);

}  // namespace kc::followup

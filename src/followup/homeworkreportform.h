#pragma once
// "Ödev Rapor İşlemleri" (odev3): homework rows chosen by dates, teachers, subject, grade and
// class into the list sil2, printed with odevrapor1 and turned into the homework notices and the
// grade message for the composer.
#include <QDialog>

#include "core/tablegrid.h"
#include "followup/homework.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kc::followup {

class DateBox;

// The list sil2: cells can be overtyped (the changes stay in the list), the last column toggles
// the row's mark secim, and marked rows are drawn grey.
class HomeworkListModel : public TableGridModel {
    Q_OBJECT
public:
    explicit HomeworkListModel(QObject* parent = nullptr);
    static constexpr int kMarkColumn = 11;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    void toggleMark(int row);
};

class HomeworkReportForm : public QDialog {
    Q_OBJECT
public:
    explicit HomeworkReportForm(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    // ---- what the user does ----
    void showList();        // "Listeyi göster"
    void print();           // "Önizle ve Yazdır"
    void sendDetailed();    // "Ödev bildiri SMS (Ayrıntılı)"
    void sendGrouped();     // "Ödev bildiri SMS (Genel)"
    void sendGrades();      // "ÖdevSonuç SMS"
    void findNext();        // "Sonrakini bul" / Enter in the search box

    // ---- what the form shows ----
    ReportCriteria criteria() const;
    QTableView* list() const { return list_; }
    HomeworkListModel* model() const { return model_; }
    QComboBox* dateKindBox() const { return dateKind_; }
    DateBox* fromBox() const { return from_; }
    DateBox* toBox() const { return to_; }
    QComboBox* teacherBox() const { return teacher_; }
    QComboBox* subjectBox() const { return subject_; }
    QComboBox* checkerBox() const { return checker_; }
    QComboBox* gradeBox() const { return grade_; }
    QComboBox* classBox() const { return classes_; }
    QLineEdit* searchBox() const { return search_; }
    QPushButton* button(const char* name) const;

private:
    kp::Table& homework() const;
    void send(const QString& kind, const QString& field, kp::Result<Batch> (*build)(kp::Table&));

    bool opened_ = false;
    HomeworkListModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QComboBox *dateKind_ = nullptr, *teacher_ = nullptr, *subject_ = nullptr, *checker_ = nullptr,
              *grade_ = nullptr, *classes_ = nullptr;
    DateBox *from_ = nullptr, *to_ = nullptr;
    QLineEdit* search_ = nullptr;
    QString listChecker_;  // the checking teacher chosen when the list was built
};

// Opens the form modally (menu code 040300).
void openHomeworkReport(QWidget* parent);

}  // namespace kc::followup

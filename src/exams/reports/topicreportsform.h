#pragma once
// The topic-student-class report screen `vokrapor3`: the ticked exams, the topics, students and
// classes with their report buttons, the success range and the order of the topic reports.
#include <QDialog>

#include "core/tablegrid.h"
#include "exams/reports/topicreports.h"

class QComboBox;
class QRadioButton;
class QSpinBox;
class QTableView;

namespace kc {

class TopicReportsForm : public QDialog {
    Q_OBJECT
public:
    explicit TopicReportsForm(QWidget* parent = nullptr);
    ~TopicReportsForm() override;

    QTableView* topicGrid() const { return topicView_; }
    QTableView* studentGrid() const { return studentView_; }
    QTableView* classGrid() const { return classView_; }
    QComboBox* classList() const { return classList_; }
    QSpinBox* lower() const { return lower_; }
    QSpinBox* upper() const { return upper_; }
    QRadioButton* option(const char* name) const;
    const std::vector<topicreports::Tally>& tallies() const { return tallies_; }

    // The report buttons of row `row` of their grid: A "Öğrenciler", B "Sınıflar" (topics);
    // C / D of a student, E / F of a class.
    void report(char which, int row);
    void filterStudents(const QString& cls);

private:
    topicreports::Range range() const;
    void addRowButtons(QTableView* view, TableGridModel* model, const char* first, char a, const char* second, char b);

    std::vector<topicreports::Tally> tallies_;
    kp::TablePtr names_, classes_, topics_;
    TableGridModel *topicModel_ = nullptr, *studentModel_ = nullptr, *classModel_ = nullptr;
    QTableView *topicView_ = nullptr, *studentView_ = nullptr, *classView_ = nullptr;
    QComboBox* classList_ = nullptr;
    QSpinBox *lower_ = nullptr, *upper_ = nullptr;
};

void vokrapor3(QWidget* parent);

}  // namespace kc

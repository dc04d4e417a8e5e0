#pragma once
// The analysis screens the results grid opens: the item analysis `analizoz`, the group comparison
// `analizs` and the class-subject analysis `analiz2` with its charts. Each is modal, reads the
// cursors the grid handed over and writes only its own cursors and the globals its layouts read.
#include <QDialog>
#include <vector>

#include "exams/reports/analysis.h"
#include "platform/chart.h"
#include "platform/expr/expr.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kc {

// Shared reading of the hand-overs.
namespace analysis {
// The rows of cursor or table `alias` its filter shows, as sheets (marks of tests 1..`tests`); the
// record pointer is put back.
std::vector<Sheet> readSheets(const QString& alias, int tests);
// The question map of the current exam (alias ctx().sele2), in record order.
std::vector<MapEntry> readMap();
}  // namespace analysis

class ItemAnalysisForm : public QDialog {
    Q_OBJECT
public:
    explicit ItemAnalysisForm(QWidget* parent = nullptr);
    const std::vector<analysis::ItemRow>& rows() const { return rows_; }
    analysis::Selection selection() const;

private:
    void compute();
    void showTest(int test);
    void rowChanged();
    void students();
    void print();
    void writeCursor();
    int currentRow() const;  // index into rows_, -1 none

    std::vector<analysis::Sheet> sheets_;
    std::vector<analysis::ItemRow> rows_;
    std::vector<int> shown_;  // rows_ indexes of the grid's rows
    int test_ = 1;
    QComboBox* lists_[3] = {};
    QComboBox* booklet_ = nullptr;
    QButtonGroup* tests_ = nullptr;
    QTableWidget* grid_ = nullptr;
    std::vector<QLineEdit*> totals_;
    QLabel* question_ = nullptr;
    QComboBox* listKind_ = nullptr;
    QComboBox* printKind_ = nullptr;
};

void analizoz(QWidget* parent);

class ComparisonForm : public QDialog {
    Q_OBJECT
public:
    explicit ComparisonForm(QWidget* parent = nullptr);
    const std::vector<analysis::Criterion>& criteria() const { return criteria_; }
    const std::vector<analysis::GroupRow>& rows() const { return rows_; }
    // The table's rows in the chosen order.
    std::vector<int> order() const { return analysis::sortedRows(rows_, sort_); }

private:
    void build();
    void changed();
    void sortBy(int criterion);
    void showTable();
    void writeCursor();
    void print();
    void exportSheet();
    std::vector<bool> ticks() const;

    std::vector<analysis::Criterion> criteria_;
    std::vector<analysis::CompareSheet> sheets_;
    std::vector<analysis::GroupRow> rows_;
    int sort_ = 0;
    bool bySection_ = false;
    QWidget* group_ = nullptr;
    QCheckBox* general_ = nullptr;
    QCheckBox* groups_ = nullptr;
    QCheckBox* schools_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* sortList_ = nullptr;
    QTableWidget* table_ = nullptr;
    QTableWidget* printList_ = nullptr;
};

void analizs(QWidget* parent);

// kriteryaz(n): the value of the column named in entry n of gecici for n up to sectoplam, else "".
kp::Value kriteryaz(const kp::ExprEnv& row, int n);

class ClassAnalysisForm : public QDialog {
    Q_OBJECT
public:
    explicit ClassAnalysisForm(QWidget* parent = nullptr);
    const std::vector<analysis::ClassQuestion>& questions() const { return questions_; }
    const std::vector<analysis::GroupAverage>& groups() const { return groups_; }
    QStringList compared() const { return compared_; }
    int chartShown() const { return chart_; }

private:
    enum Mode { Questions, Topics, Subjects };
    void evaluate(Mode mode);
    void writeResults();
    void writeGroups();
    void browse(int step);
    void printCharts();
    void printTable();
    void studentTable();
    QStringList ticked() const;
    int test() const;

    std::vector<analysis::ClassQuestion> questions_;
    std::vector<analysis::GroupAverage> groups_;
    std::vector<QString> charts_;  // the data text of each chart
    QStringList compared_;
    int chart_ = 0;  // from 1; 0 none
    QTableWidget* classes_ = nullptr;
    QButtonGroup* tests_ = nullptr;
    QWidget* panel_ = nullptr;
    kp::chart::View* view_ = nullptr;
    QLabel* groupName_ = nullptr;
    QLabel* counter_ = nullptr;
    QRadioButton* toPrinter_ = nullptr;
};

void analiz2(QWidget* parent);

// Registers the analysis screens under their form names.
void registerAnalysisForms();

}  // namespace kc

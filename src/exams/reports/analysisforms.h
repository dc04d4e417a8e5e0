#pragma once
// The analysis screens the results grid opens: the item analysis `analizoz`, the group comparison
// `analizs` and the class-subject analysis `analiz2` with its charts. Each is modal, reads the
// cursors the grid handed over and writes only its own cursors and the globals its layouts read.
#include <QDialog>
#include <vector>

#include "exams/reports/analysis.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace kc {

// Shared reading of the hand-overs.
namespace analysis {
// The rows of cursor `alias` as sheets (marks of tests 1..maxtest), from its first row.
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

// Registers the analysis screens under their form names.
void registerAnalysisForms();

}  // namespace kc

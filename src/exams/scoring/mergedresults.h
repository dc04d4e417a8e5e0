#pragma once
// The merged YGS and LYS results screen: every field of the merged table lys_<stem>, the nets and
// scores of the current row, the branch, stream and class filters, type-ahead on the name order,
// the merge-and-score run, the lists, their Excel export, the report cards and the result SMS.
#include <QDialog>
#include <array>

#include "core/tablegrid.h"
#include "exams/reading/results.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace kp {
class Table;
}

namespace kc {

class MergedResults : public QDialog {
    Q_OBJECT
public:
    explicit MergedResults(QWidget* parent = nullptr);
    bool opened() const { return opened_; }

    kp::Table& table() const;  // the merged table (sele1)
    QTableView* grid() const { return grid_; }
    TableGridModel* model() const { return model_; }
    QComboBox* filter(int which) const { return filters_[size_t(which)]; }  // 0 branch, 1 stream, 2 class
    QLineEdit* typeAheadBox() const { return ara_; }
    QCheckBox* tick(int slot) const { return ticks_[size_t(slot)]; }        // 1..5 LYS-n, 6 YGS
    QLineEdit* counter(int slot) const { return counters_[size_t(slot)]; }
    QTableWidget* netPanel(int source) const { return nets_[size_t(source)]; }  // 0 YGS, 1..5 LYS-n
    QTableWidget* scorePanel(int i) const { return scores_[size_t(i)]; }        // 0 YGS, 1 MF, 2 TM, 3 TS-DİL
    QLineEdit* diplomaBox() const { return diploma_; }
    QLabel* netsCaption() const { return netsCaption_; }
    QLabel* scoresCaption() const { return scoresCaption_; }
    QComboBox* listOrder() const { return order_; }
    QCheckBox* excelTick() const { return excel_; }
    QRadioButton* smsChoice(int n) const;  // 1 all scores, 2 the stream's only
    QPushButton* button(const QString& caption) const;

    void okulsinifadet();
    void chooseFilter(int which, int index);
    void rowChange();
    void activated();

    void run();                 // "Öğrencileri bul ve puanları hesapla"
    void newRow();              // "Yeni kayıt ekle"
    void deleteRow();           // "Öğrenci Sil"
    void lists(int kind);       // 1 "Puan Raporları", 2 "Sıralama Raporları", 3 "Genel Raporlar"
    void reportCards();         // "Karneler"
    void smsgonder(int which);  // 1 every row, 2 the current row

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void build();
    void rebind(int record = 0);
    void showCurrent();
    bool empty() const;

    bool opened_ = false;
    bool moving_ = false;
    ResultsFilterState filter_;
    TableGridModel* model_ = nullptr;
    QTableView* grid_ = nullptr;
    std::array<QComboBox*, 3> filters_{};
    QLineEdit* ara_ = nullptr;
    std::array<QCheckBox*, 7> ticks_{};
    std::array<QLineEdit*, 7> counters_{};
    std::array<QTableWidget*, 6> nets_{};
    std::array<QTableWidget*, 4> scores_{};
    QLineEdit* diploma_ = nullptr;
    QLabel *netsCaption_ = nullptr, *scoresCaption_ = nullptr, *wait_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QComboBox* order_ = nullptr;
    QCheckBox* excel_ = nullptr;
    QButtonGroup* smsChoice_ = nullptr;
};

// ">> GİT" of the merged exam list: the screen modally; the merged table is closed afterwards.
void mergedResults(QWidget* parent);

}  // namespace kc

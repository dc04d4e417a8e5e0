#pragma once
// The multi-exam screens: the general exam reports hub `vokrapor0` (type, level, ticks and the
// outputs), its reduced copy `ekders` of the remedial programme (screening exams of the current
// level, the batch report cards only) and the student reports `vokrapor1`.
#include <QDialog>

#include "core/tablegrid.h"
#include "platform/table.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace kc {

// The exam list with its tick column "Seçim" (secim 1 / 0), written straight into the list.
class ExamTickModel : public TableGridModel {
    Q_OBJECT
public:
    explicit ExamTickModel(QObject* parent = nullptr);
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
};

class MultiExamHub : public QDialog {
    Q_OBJECT
public:
    // `remedial`: the remedial hub (type 5 and the current level fixed, batch cards only).
    explicit MultiExamHub(bool remedial, QWidget* parent = nullptr);

    QComboBox* typeBox() const { return types_; }
    QComboBox* levelBox() const { return levels_; }
    QTableView* grid() const { return grid_; }
    QWidget* outputs() const { return outputs_; }
    QPushButton* button(const char* name) const;
    // Ticks (1) or unticks (0) every exam of the list and returns to its first row.
    void tickAll(int value);
    // Merges, sets sin_islem and opens the student reports in `mode`.
    void openReports(const QString& mode);
    void openTopicReports();
    void exportAll();
    void exportSingleSubject();

private:
    void changeTypeOrLevel();
    void bindList();
    void rowChange();
    bool merge();

    bool remedial_;
    QComboBox* types_ = nullptr;
    QComboBox* levels_ = nullptr;
    QTableView* grid_ = nullptr;
    ExamTickModel* model_ = nullptr;
    QWidget* outputs_ = nullptr;
    QPushButton* single_ = nullptr;
};

class MultiExamReports : public QDialog {
    Q_OBJECT
public:
    explicit MultiExamReports(const QString& mode, QWidget* parent = nullptr);
    ~MultiExamReports() override;

    QComboBox* classBox() const { return classes_; }
    QTableView* poolList() const { return poolView_; }
    QTableView* chosenList() const { return chosenView_; }
    QPushButton* button(const char* name) const;
    QCheckBox* tick(const char* name) const;
    QComboBox* orderBox() const { return order_; }
    QTableView* testList() const { return tests_; }
    kp::Table& pool() const;
    kp::Table& chosen() const;

    void choose();
    void drop();
    void chooseAll();
    void clearAll();
    void chooseClass(int index);
    // The output of the form's mode.
    void cards();
    void averages();
    void charts();
    void testChart();
    void internetFile();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void rebind();
    void rebuildOrdering();

    QString mode_;
    QString ara_;
    QComboBox* classes_ = nullptr;
    QTableView* poolView_ = nullptr;
    QTableView* chosenView_ = nullptr;
    TableGridModel* poolModel_ = nullptr;
    TableGridModel* chosenModel_ = nullptr;
    QLineEdit* search_ = nullptr;
    QComboBox* order_ = nullptr;
    QTableView* tests_ = nullptr;
    TableGridModel* testModel_ = nullptr;
    kp::TablePtr chosenTable_;
    kp::TablePtr testTable_;
};

void vokrapor0(QWidget* parent);
void ekders(QWidget* parent);
void vokrapor1(QWidget* parent);

}  // namespace kc

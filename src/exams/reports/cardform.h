#pragma once
// The report-card screen `karne` (beside the results grid) and the topic chart `karneanaliz2`.
#include <QDialog>
#include <vector>

#include "exams/reports/cardrun.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace kc {

class ReportCardForm : public QDialog {
    Q_OBJECT
public:
    explicit ReportCardForm(QWidget* parent = nullptr);
    cards::CardChoice choice() const;

private:
    void chooseRange(bool currentOnly);
    void preview();

    QRadioButton* range_ = nullptr;
    QRadioButton* current_ = nullptr;
    QSpinBox* first_ = nullptr;
    QSpinBox* last_ = nullptr;
    QSpinBox* here_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QCheckBox* netsOnly_ = nullptr;
    std::vector<QLineEdit*> footers_;
    QSpinBox* design_ = nullptr;
};

class TopicChartForm : public QDialog {
    Q_OBJECT
public:
    explicit TopicChartForm(QWidget* parent = nullptr);
    std::vector<cards::ChartItem> items() const;

private:
    void preview();
    std::vector<cards::ChartItem> items_;
    QTableWidget* list_ = nullptr;
};

// The openers the results grid's buttons reach through the form registry.
void karne(QWidget* parent);
void karneanaliz2(QWidget* parent);

}  // namespace kc

#pragma once
// The fee and instalment plan editor muh_taksit, opened from the account card on its student.
#include <QDialog>
#include <optional>

#include "accounting/plan.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kc::accounting {

class PlanEditor : public QDialog {
    Q_OBJECT
public:
    explicit PlanEditor(QWidget* parent = nullptr);

    Plan& plan() { return plan_; }
    QLineEdit* feeBox(int i) const { return fees_[size_t(i)]; }  // 0 education .. 3 other
    QLineEdit* discountBox(int i) const { return disc_[size_t(i)]; }
    QSpinBox* percentBox(int i) const { return pct_[size_t(i)]; }
    QLineEdit* incentiveBox() const { return incentive_; }
    QLineEdit* downPaymentBox() const { return down_; }
    QLineEdit* netBox() const { return net_; }
    QLineEdit* listPriceBox() const { return list_; }
    QLineEdit* toSpreadBox() const { return spread_; }
    QSpinBox* countBox() const { return count_; }
    QComboBox* roundingBox() const { return rounding_; }
    QLineEdit* startBox() const { return start_; }
    QPushButton* startApply() const { return startApply_; }
    QTableWidget* grid() const { return grid_; }
    QPushButton* saveButton() const { return save_; }

    // kaydet: true when the plan was saved (the form then closes).
    bool save();

    void reject() override;  // the close button asks whether to save

private:
    void build();
    void showAll();
    void showRows();
    void recompute();
    void gridChanged(int row, int col);
    // A typed whole-lira amount of the plan; a refusal is shown with the focus back on the box.
    std::optional<int> takeAmount(QLineEdit* e);
    std::optional<kp::Decimal> takeDiscount(QLineEdit* e);
    // A due date or an amount typed into the grid, applied to the plan; false (after the shared
    // message, the cell current and its typed text kept) when it is refused.
    bool takeCell(int row, int col);

    Plan plan_;
    bool filling_ = false;
    std::array<QLineEdit*, 4> fees_{};
    std::array<QLineEdit*, 6> disc_{};
    std::array<QSpinBox*, 6> pct_{};
    QLineEdit *list_ = nullptr, *discTotal_ = nullptr, *incentive_ = nullptr, *net_ = nullptr, *down_ = nullptr,
              *spread_ = nullptr, *start_ = nullptr;
    QSpinBox* count_ = nullptr;
    QComboBox *rounding_ = nullptr, *debtType_ = nullptr, *bank_ = nullptr;
    QPushButton *startApply_ = nullptr, *save_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QStringList banks_;
};

// Opens the plan editor on the account card's student (modal).
void runPlanEditor(QWidget* parent);

}  // namespace kc::accounting

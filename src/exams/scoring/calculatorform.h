#pragma once
// The calculator's progress screen: eight step rows, the deduction rule, and after the run a
// close picture and a ten-second count-down after which it closes by itself.
#include <QDialog>
#include <array>

class QLabel;
class QToolButton;

namespace kp { class Timer; }

namespace kc {

class CalculatorForm : public QDialog {
    Q_OBJECT
public:
    explicit CalculatorForm(QWidget* parent = nullptr);

    // The deduction rule text for a wrongs-per-right divisor.
    static QString ruleText(double divisor);
    // Runs the eight steps (started by itself when the screen is shown).
    void run();

    int kalansure() const { return kalansure_; }
    bool finished() const { return finished_; }
    QToolButton* closeButton() const { return close_; }
    QLabel* stepBox(int step, int column) const { return boxes_[step - 1][column]; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setStep(int step, const QString& colour, const QString& status);
    std::array<std::array<QLabel*, 4>, 8> boxes_{};
    QLabel* done_ = nullptr;
    QToolButton* close_ = nullptr;
    kp::Timer* timer_ = nullptr;
    int kalansure_ = 10;
    bool started_ = false, finished_ = false;
};

// The form opener: only on a results table with rows.
void hesapla(QWidget* parent);

}  // namespace kc

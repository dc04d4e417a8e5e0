/*
 * Declares a QDialog that keeps its widgets, three kp::Timer pointers and one FlashRun as private
 * state. Const getters hand out plain pointers to much of that state, so a caller can set values
 * or press buttons from outside, while starting, ticking, ending and judging a run stay private
 * methods. runTrainer is the separate entry point for callers that need no handle on the dialog.
 */
#pragma once
// The trainer screen "mental", full screen: the run settings, the flashing number box driven by a
// timer, the answer panel with the judging and the result log.
#include <QDialog>
#include <memory>

#include "mental/trainer.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace kp { class Timer; }

namespace kc {

class TrainerForm : public QDialog {
public:
    explicit TrainerForm(QWidget* parent = nullptr);
    ~TrainerForm() override;

    // const covers the form, not the target: the returned widget can be changed. These pointers
    // start as nullptr and stay null until they are assigned.
    QComboBox* levelList() const { return level_; }
    QDoubleSpinBox* intervalBox() const { return interval_; }
    QSpinBox* countBox() const { return count_; }
    QSpinBox* digitsBox() const { return digits_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* stopButton() const { return stop_; }
    QPushButton* checkButton() const { return check_; }
    QLabel* numberBox() const { return number_; }
    QWidget* answerPanel() const { return panel_; }
    QLineEdit* answerBox() const { return answer_; }
    QLineEdit* resultBox() const { return result_; }
    QListWidget* runList() const { return runList_; }
    QTableWidget* logGrid() const { return log_; }
    QCheckBox* hideRight() const { return hideRight_; }
    kp::Timer* flashTimer() const { return flash_; }
    kp::Timer* holdTimer() const { return hold_; }
    // Borrowed from run_: null while no run is held, and dangling once run_ is reset or the form
    // is destroyed, so fetch it again instead of storing it.
    const FlashRun* run() const { return run_.get(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void startRun();
    void stopRun();
    void tick();
    void endRun();
    void checkAnswer();
    void fillLog();
    void settingChanged();

    QComboBox* level_ = nullptr;
    QDoubleSpinBox* interval_ = nullptr;
    QSpinBox* count_ = nullptr;
    QSpinBox* digits_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* clock_ = nullptr;
    QWidget* panel_ = nullptr;
    QLineEdit* answer_ = nullptr;
    QPushButton* check_ = nullptr;
    QLabel* right_ = nullptr;
    QLabel* wrong_ = nullptr;
    QLineEdit* result_ = nullptr;
    QListWidget* runList_ = nullptr;
    QTableWidget* log_ = nullptr;
    QCheckBox* hideRight_ = nullptr;
    kp::Timer* flash_ = nullptr;
    kp::Timer* hold_ = nullptr;
    kp::Timer* seconds_ = nullptr;
    std::unique_ptr<FlashRun> run_;
    bool yellow_ = false;
};

// Opens the log and runs the screen full screen.
void runTrainer(QWidget* parent);

}  // namespace kc

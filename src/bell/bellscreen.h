#pragma once
// The bell screen "zil0": today's bell programme, the next bell rung on time through the
// program's player, the three bell kinds, the lesson-hours editor and the start mode.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "bell/bellday.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QFrame;

namespace kp {
class Timer;
}

namespace kc {

class BellScreen : public QDialog {
    Q_OBJECT
public:
    explicit BellScreen(QWidget* parent = nullptr);
    ~BellScreen() override;

    void checkTick();
    void countdownTick();
    void manualRing(int row);
    void changeMelody(int row);
    void openHoursEditor();
    void chooseStartMode(int option);

    bell::BellDay& day() { return *day_; }
    QLineEdit* box(int b) const { return boxes_[b]; }
    QLabel* clockBox() const { return clock_; }
    QLabel* dayBox() const { return dayBox_; }
    QFrame* countdownPanel() const { return countPanel_; }
    QLabel* countdownLabel() const { return countLabel_; }
    QLabel* soundLabel(int row) const { return soundLabels_[row - 1]; }
    QSpinBox* durationSpin(int row) const { return spins_[row - 1]; }
    QPushButton* ringButton(int row) const { return ringButtons_[row - 1]; }
    QPushButton* hoursButton() const { return hoursButton_; }
    QRadioButton* startOption(int option) const { return option == 1 ? bellOnly_ : allMenus_; }
    kp::Timer* checkTimer() const { return check_; }
    kp::Timer* countdownTimer() const { return count_; }

    // The administrator login the bell-only start asks for (replaced in tests).
    static void setLoginRunner(std::function<bool(QWidget*)> runner);

private:
    void setUp();
    void showDay();
    void showBoxes();
    void syncTimers();
    bool administratorHere();

    std::unique_ptr<bell::BellDay> day_;
    std::array<QLineEdit*, bell::kBoxes> boxes_{};
    std::array<QLabel*, 3> soundLabels_{};
    std::array<QSpinBox*, 3> spins_{};
    std::array<QPushButton*, 3> ringButtons_{};
    QLabel* clock_ = nullptr;
    QLabel* dayBox_ = nullptr;
    QFrame* countPanel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QPushButton* hoursButton_ = nullptr;
    QRadioButton* bellOnly_ = nullptr;
    QRadioButton* allMenus_ = nullptr;
    kp::Timer* check_ = nullptr;
    kp::Timer* count_ = nullptr;
    bool filling_ = false;
};

// The bell screen: a modal form that returns when it is closed. Opened alone by a bell-only start
// (settings row 8 beginning with "zil") and from the main menu.
void runBellScreen(QWidget* parent);

}  // namespace kc

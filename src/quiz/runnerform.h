#pragma once
// The contest screen "bilgi", full screen and driven from the keyboard alone: the question page
// with its countdown and the sliding reveal marker, the score page with the bars and the answer
// grid, and the answer strip of the tables. The rules are in quiz/contest.h; this screen draws
// them and runs the two timers and the sounds.
#include <QDialog>
#include <array>
#include <functional>

#include "quiz/contest.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace kp { class Timer; }

namespace kc::quiz {

// "Cevap değiştir": the correct option of the current question.
class ChangeAnswerDialog : public QDialog {
    Q_OBJECT
public:
    ChangeAnswerDialog(int question, int stored, QWidget* parent = nullptr);
    int chosen() const;  // 1..5
    QRadioButton* option(int n) const { return options_[size_t(n - 1)]; }
    QCheckBox* previousBox() const { return previous_; }
    QLabel* previousLetter() const { return letter_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    std::array<QRadioButton*, 5> options_{};
    QCheckBox* previous_ = nullptr;
    QLabel* letter_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class RunnerForm : public QDialog {
    Q_OBJECT
public:
    explicit RunnerForm(QWidget* parent = nullptr);
    ~RunnerForm() override;

    const Contest& contest() const { return contest_; }
    QWidget* content() const { return content_; }
    bool scorePageShown() const;
    QLabel* secondsBox() const { return seconds_; }
    QLabel* questionBox() const { return text_; }
    QLabel* optionBox(int n) const { return options_[size_t(n - 1)]; }
    QLabel* numberLabel() const { return number_; }
    QLabel* pointsLabel() const { return points_; }
    QLabel* categoryLabel() const { return category_; }
    QLabel* marker() const { return marker_; }
    QLabel* answerBox(int k) const { return strip_[size_t(k - 1)].answer; }
    QLabel* stripPoints(int k) const { return strip_[size_t(k - 1)].points; }
    QFrame* stripGroup(int k) const { return strip_[size_t(k - 1)].frame; }
    QFrame* bar(int k) const { return bars_[size_t(k - 1)].bar; }
    QLabel* barTotal(int k) const { return bars_[size_t(k - 1)].total; }
    QLabel* barName(int k) const { return bars_[size_t(k - 1)].name; }
    QTableWidget* scoreGrid() const { return grid_; }
    kp::Timer* countdownTimer() const { return countdown_; }
    kp::Timer* revealTimer() const { return slide_; }
    kp::Timer* soundTimer() const { return sound_; }
    // Runs the change-answer dialog; tests replace it to act on the open dialog.
    std::function<int(QDialog&)> runDialog = [](QDialog& d) { return d.exec(); };

    static constexpr int kBarBase = 330;  // the bars' base line on the score page

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void handleKey(QKeyEvent* e);
    void move(Contest::Move m);
    void startCountdown();
    void countdownTick();
    void timeIsUp();
    void reveal();
    void slideTick();
    void changeAnswer();
    void confirm();
    void togglePage();
    // Plays a sound as the ring window does: about two seconds in which no key is handled, then
    // `then` runs.
    void playSound(const char* file, std::function<void()> then);
    void soundTick();
    void showQuestion();  // the texts and attributes of the question shown
    void showState();     // cursor, answers, seconds, marker, colours; timers follow the contest
    void showScores();    // bars, totals and the grid

    Contest contest_;
    QWidget* content_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLabel* category_ = nullptr;
    QLabel* number_ = nullptr;
    QLabel* points_ = nullptr;
    QLabel* seconds_ = nullptr;
    QLabel* text_ = nullptr;
    QLabel* marker_ = nullptr;
    std::array<QLabel*, 5> letters_{};
    std::array<QLabel*, 5> options_{};
    struct StripGroup { QFrame* frame; QLabel* name; QLabel* answer; QLabel* points; };
    std::array<StripGroup, kTables> strip_{};
    struct Bar { QFrame* bar; QLabel* total; QLabel* name; };
    std::array<Bar, kTables> bars_{};
    QTableWidget* grid_ = nullptr;
    kp::Timer* countdown_ = nullptr;
    kp::Timer* slide_ = nullptr;
    kp::Timer* sound_ = nullptr;
    int soundTicks_ = 0;
    std::function<void()> afterSound_;
    QString optionsStyle_;
};

// Opens the runner full screen on the prepared competition and returns when it has closed.
void runContest(QWidget* parent);

}  // namespace kc::quiz

#pragma once
// The running contest without its screen: the question shown, the answer cursor and the typed
// answers, the countdown, the sliding reveal and the scores. The runner screen draws this state
// and drives the two timers; every rule of the contest lives here.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "quiz/quiz.h"

namespace kc::quiz {

class Contest {
public:
    // On the prepared competition (its question table open, the context set): the totals are
    // rebuilt from the stored results. No question is shown until show(Move::Next).
    Contest();

    enum class Move { Next, Previous, Same };
    // Shows a question: the cursor goes to table 1 and typed answers are confirmed first. False
    // when no move is possible (next on the last, previous on the first question): then nothing
    // else changes, a running countdown goes on.
    bool show(Move m);
    int question() const { return question_; }  // row number of the question shown (0: none yet)
    int tables() const { return int(answers_.size()); }

    // ---- answers ----
    int cursor() const { return cursor_; }  // 1 .. tables()
    void left();
    void right();
    // A letter "A".."E" or "" (no answer) for the table at the cursor; the cursor moves on and
    // stays on the last table.
    void enter(const QString& letter);
    const QStringList& answers() const { return answers_; }
    bool typed() const { return typed_; }  // dosyakaydi

    // ---- countdown ----
    // The seconds box: the question's seconds after start(), counted down by tick(); 0 shows blank.
    int seconds() const { return seconds_; }
    bool counting() const { return counting_; }
    void startCountdown();
    // One second; true when time is up with this tick (the caller then calls timeUp()).
    bool tick();
    // Time is up: the box is emptied, the countdown stops, the cursor goes to table 1 and the
    // reveal is reset.
    void timeUp();

    // ---- reveal ----
    enum class Reveal { NoCorrectOption, Started, Hidden };
    // Insert: starts the slide, or (while one is under way or shown) shows the question again and
    // hides the marker.
    Reveal reveal();
    // One animation step; true when the marker has just reached the correct option.
    bool revealStep();
    bool revealing() const { return iniyor_; }
    bool markerVisible() const { return markerVisible_; }
    int markerY() const { return yer_; }  // distance from the top of the question page
    int target() const { return bitis_; }
    int correctOption() const;  // 1..5 of the question shown, 0 none
    // The change-answer dialog's "Kaydet": stores the option (1..5) when it differs; nothing is
    // rescored until the next reveal or confirmation.
    kp::Status changeCorrectOption(int option);
    // The correct option's box is green from the end of a slide until the question is shown again.
    bool optionGreen() const { return green_; }

    // ---- scores ----
    // The strip's points for the answers shown (a reveal or a confirmation fills them).
    const Score& stripScore() const { return strip_; }
    bool stripScored() const { return stripScored_; }
    kp::Status confirm();  // "O": scores, stores and rebuilds the totals
    const ScoreSheet& sheet() const { return sheet_; }

    static constexpr int kMarkerTop = 12;
    static int markerTarget(int option) { return 258 + 36 * option; }

private:
    void resetReveal();
    void loadAnswers();
    void scoreStrip();

    int question_ = 0;
    int cursor_ = 1;
    QStringList answers_;
    bool typed_ = false;
    int seconds_ = 0;
    bool counting_ = false;
    bool iniyor_ = false;
    bool markerVisible_ = false;
    int yer_ = kMarkerTop;
    int bitis_ = kMarkerTop;
    bool green_ = false;
    Score strip_;
    bool stripScored_ = false;
    ScoreSheet sheet_;
};

}  // namespace kc::quiz

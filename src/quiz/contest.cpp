/*
 * Holds the state of a running contest and moves the question table along with it. Every read uses
 * the table's current row, so question_ and that row must stay in step. Typed answers wait in
 * memory until confirm() stores them, which show() triggers before it moves. A reveal scores the
 * strip but stores nothing.
 */
#include "quiz/contest.h"

#include <algorithm>

#include "core/context.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::quiz {

Contest::Contest() {
    // At least one entry is made, so cursor 1 always has an answer to write to.
    for (int k = 0; k < std::clamp(ctx()._masaadet, 1, kTables); ++k) answers_ << QString();
    sheet_ = rebuildScores();
}

int Contest::correctOption() const {
    const kp::Table& q = questions();
    if (question_ < 1 || q.eof()) return 0;
    const int v = int(q.n("dogrucevap"));
    return v >= 1 && v <= 5 ? v : 0;
}

bool Contest::show(Move m) {
    markerVisible_ = false;
    cursor_ = 1;
    if (typed_) confirm();
    kp::Table& q = questions();
    int target = question_;
    if (m == Move::Next) {
        if (question_ == 0) target = 1;
        else if (question_ < ctx()._soruadet) target = question_ + 1;
        else return false;
    } else if (m == Move::Previous) {
        if (question_ <= 1) return false;
        target = question_ - 1;
    } else if (question_ == 0) {
        return false;
    }
    if (!q.go(target)) return false;
    question_ = target;
    counting_ = false;
    resetReveal();
    green_ = false;
    seconds_ = int(q.n("sorusure"));
    loadAnswers();
    stripScored_ = false;
    strip_ = Score{};
    return true;
}

void Contest::loadAnswers() {
    const kp::Table& q = questions();
    for (int k = 1; k <= tables(); ++k) answers_[k - 1] = kp::trim(q.c(QStringLiteral("masa%1cev").arg(k)));
}

void Contest::left() { cursor_ = cursor_ <= 1 ? tables() : cursor_ - 1; }
void Contest::right() { cursor_ = cursor_ >= tables() ? 1 : cursor_ + 1; }

void Contest::enter(const QString& letter) {
    answers_[cursor_ - 1] = letter;
    typed_ = true;
    if (cursor_ < tables()) ++cursor_;
}

void Contest::startCountdown() {
    seconds_ = question_ ? int(questions().n("sorusure")) : 0;
    counting_ = true;
}

bool Contest::tick() {
    // Only the step from 1 to 0 reports the end. The count stops at -1, so a question with 0
    // seconds goes straight there without reporting.
    if (!counting_ || seconds_ <= -1) return false;
    --seconds_;
    return seconds_ == 0;
}

void Contest::timeUp() {
    seconds_ = 0;
    counting_ = false;
    cursor_ = 1;
    resetReveal();
}

void Contest::resetReveal() {
    yer_ = kMarkerTop;
    iniyor_ = false;
}

Contest::Reveal Contest::reveal() {
    const int right = correctOption();
    if (right == 0) return Reveal::NoCorrectOption;
    bitis_ = markerTarget(right);
    cursor_ = 1;
    yer_ = kMarkerTop;
    // iniyor_ stays set after the marker has arrived, so this branch serves a finished slide as
    // well as a moving one.
    if (iniyor_) {
        show(Move::Same);
        resetReveal();
        markerVisible_ = false;
        return Reveal::Hidden;
    }
    markerVisible_ = true;
    iniyor_ = true;
    green_ = false;
    return Reveal::Started;
}

bool Contest::revealStep() {
    if (!iniyor_ || green_) return false;
    // Start and targets are even, so steps of 2 land exactly: option 3 lies at 258 + 108 = 366,
    // which is 177 steps from 12.
    if (yer_ < bitis_) yer_ += 2;
    if (yer_ < bitis_) return false;
    green_ = true;
    scoreStrip();
    return true;
}

void Contest::scoreStrip() {
    const kp::Table& q = questions();
    strip_ = scoreAnswers(ctx().y_tur, int(q.n("sorupuan")), int(q.n("dogrucevap")), answers_);
    stripScored_ = true;
}

kp::Status Contest::confirm() {
    if (question_ < 1) return {};
    scoreStrip();
    if (kp::Status s = confirmQuestion(answers_); !s) return s;
    typed_ = false;
    sheet_ = rebuildScores();
    return {};
}

kp::Status Contest::changeCorrectOption(int option) {
    kp::Table& q = questions();
    if (question_ < 1 || q.eof() || option < 1 || option > 5) return {};
    // An unchanged option costs no write.
    if (int(q.n("dogrucevap")) == option) return {};
    return q.replace("dogrucevap", option);
}

}  // namespace kc::quiz

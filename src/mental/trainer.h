#pragma once
// The flash-number trainer's rules: the twelve levels, the digit rules of the bead-abacus
// combinations, one run of flashed numbers and the judging of the answer into the log ment1.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"

namespace kc {

class RandomSource;

// The texts of the "Seviye" list, level n at position n-1.
const QStringList& seviyeler();

struct RunSettings {
    int seviye = 9;
    double saniye = 1.0;
    int adet = 5;
    int basamak = 2;
};
// Each setting set to the nearest limit of its range.
RunSettings clampSettings(RunSettings s);

// The digits a rule cell accepts, as a bit mask (bit k: digit k).
struct DigitChoice {
    unsigned mask = 0;
    bool fixed = false;  // one digit set without a draw
};
// The cell of the digit rules for a level, a direction and the total's digit d at the position,
// with the number's combination flag; `setsFlag` tells whether a digit taken here sets the flag.
DigitChoice digitRule(int seviye, bool subtract, int d, bool flag, bool* setsFlag);

class FlashRun {
public:
    FlashRun(const RunSettings& s, RandomSource& random);

    // Draws, applies and records the next number; false when the run already had all of them.
    bool next();
    bool finished() const { return sayac_ > settings_.adet; }

    const RunSettings& settings() const { return settings_; }
    int orta() const { return orta_; }
    double total() const { return total_; }   // degisken1 of the run
    long long shown() const { return shown_; }  // the last number, negative when subtracted
    int count() const { return int(numbers_.size()); }
    // The run list: the n-th number and the total after it, each right-aligned in 6 characters.
    const QStringList& entries() const { return entries_; }
    // The correct result as judged: the total rounded to the nearest whole number, halves upward.
    long long result() const;

private:
    long long draw(bool subtract);

    RunSettings settings_;
    RandomSource& random_;
    int orta_ = 5;
    int sayac_ = 1;
    double total_ = 0;
    long long shown_ = 0;
    std::vector<long long> numbers_;
    QStringList entries_;
};

// The typed answer as a whole number (an empty box is 0).
long long answerValue(const QString& typed);

// Appends the judged row to ment1 (open under its alias) and gives "Doğru" or "Yanlış".
kp::Result<QString> logAnswer(const FlashRun& run, const QString& typed);

}  // namespace kc

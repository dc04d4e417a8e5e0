/*
 * Produces the numbers of one mental-arithmetic run, keeps the running total and writes the judged
 * answer to the log. A FlashRun starts from clamped settings; its next() picks a direction from
 * the total, has draw() build a number digit by digit through digitRule() and the two rule tables,
 * then applies and records it. The low digits of the total thus steer the number that follows.
 * After the run, logAnswer() compares result() with the typed text and appends a row to ment1,
 * which must already be open.
 */
#include "mental/trainer.h"

#include <algorithm>
#include <cmath>

#include "core/procs.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {

// The form turns the chosen row back into a level by adding one, so the order here must agree with
// the rule table columns and with the level tests in FlashRun::next().
const QStringList& seviyeler() {
    static const QStringList list = {
        QStringLiteral("1.Seviye    +5 kombinasyonları"),
        QStringLiteral("2.Seviye    -5 kombinasyonları"),
        QStringLiteral("3.Seviye    +10 kombinasyonları (+5/+9)"),
        QStringLiteral("4.Seviye    +10 kombinasyonları (+1/+4)"),
        QStringLiteral("5.Seviye    +10 kombinasyonları (+6/+9)"),
        QStringLiteral("6.Seviye    -10 kombinasyonları (-5/-9)"),
        QStringLiteral("7.Seviye    -10 kombinasyonları (-1/-4)"),
        QStringLiteral("8.Seviye    -10 kombinasyonları (-6/-9)"),
        QStringLiteral("9.Seviye   Bütün kombinasyonlar toplama işlemleri"),
        QStringLiteral("10.Seviye   Bütün kombinasyonlar toplama-çıkarma işlemleri "),
        QStringLiteral("11.Seviye   Çarpma işlemleri "),
        QStringLiteral("12.Seviye   Bölme işlemleri"),
    };
    return list;
}

RunSettings clampSettings(RunSettings s) {
    s.seviye = std::clamp(s.seviye, 1, 12);
    // Rounded to a tenth before the limits apply: 1.26 becomes 1.3, while 0.04 becomes 0 and is
    // then raised to 0.1.
    s.saniye = std::clamp(std::round(s.saniye * 10) / 10, 0.1, 5.0);
    s.adet = std::clamp(s.adet, 2, 50);
    s.basamak = std::clamp(s.basamak, 1, 5);
    // Multiplication and division work on exactly two operands, whatever count was asked for.
    if (s.seviye >= 11) s.adet = 2;
    return s;
}

namespace {

// Cells of the digit rules, [d][level-1]. "a-b" and "a,b" sets, "=k" a digit set without a draw,
// "any" every digit, "0-d" every digit up to d, "B>A" the set B until a digit of it sets the
// combination flag and the set A after.
const char* const kSubtract[10][8] = {
    {"=0", "=0", "=0", "=0", "=0", "5-9>5-9", "1-4>1-9", "any"},
    {"=1", "=1", "=1", "=1", "=1", "5,7-9>1,5,7-9", "2-4>1-5,7-9", "=6>1-9"},
    {"1,2", "1,2", "0-d", "0-d", "0-d", "5,8,9>1,2,5,8,9", "3,4>1-5,8,9", "6,7>1-9"},
    {"1-3", "1-3", "0-d", "0-d", "0-d", "5,9>1-3,5,9", "=4>1-5,9", "6-8>1-9"},
    {"1-4", "1-4", "0-d", "0-d", "0-d", "=5>1-5", "1-5", "6-9>1-9"},
    {"=5", "1-4", "0-d", "0-d", "0-d", "6-9>any", "any", "any"},
    {"1,5,6", "2-4>1-6", "0-d", "0-d", "0-d", "7-9>any", "any", "any"},
    {"1,2,5-7", "3,4>1-7", "0-d", "0-d", "0-d", "8,9>any", "any", "any"},
    {"1-3,5-8", "=4>1-8", "0-d", "0-d", "0-d", "=9>any", "any", "any"},
    {"1-9", "1-9", "0-d", "0-d", "0-d", "any", "any", "any"},
};
// Example at level 1 with a total of 44: the ones digit 4 draws from 1-4 and sets the flag, so the
// tens digit 4 then draws from 1-5.
const char* const kAdd[10][8] = {
    {"1-9", "1-9", "1-9", "1-9", "any", "any", "any", "any"},
    {"=4>1-8", "1-8", "=9>1-9", "1-9", "any", "any", "any", "any"},
    {"3,4>1-7", "1-7", "8,9>1-9", "1-9", "any", "any", "any", "any"},
    {"2-4>1-6", "1-6", "7-9>1-9", "1-9", "any", "any", "any", "any"},
    {"1-4>1-5", "1-5", "6-9>1-9", "1-9", "any", "any", "any", "any"},
    {"1-4", "1-4", "=5>1-5", "1-5>1-5", "6-9>any", "any", "any", "any"},
    {"1-3", "1-3", "5,9>1-3,5,9", "=4>1-5,9", "6-8>any", "any", "any", "any"},
    {"1,2", "1,2", "5,8,9>1,2,5,8,9", "3,4>1-5,8,9", "6,7>any", "any", "any", "any"},
    {"=1", "=1", "5,7-9>1,5,7-9", "2-4>1-5,7-9", "=6>any", "any", "any", "any"},
    {"=0", "=0", "5-9>5-9", "1-4>1-9", "any", "any", "any", "any"},
};

// Reads one side of a cell, already cut at the arrow. "5,7-9" sets bits 5, 7, 8 and 9, which is
// 0x3A0; "0-d" with d = 3 sets bits 0 to 3, which is 0xF.
DigitChoice parseSet(const QString& text, int d) {
    DigitChoice c;
    if (text == QLatin1String("any")) {
        c.mask = 0x3FF;
        return c;
    }
    if (text.startsWith(u'=')) {
        c.mask = 1u << text.mid(1).toInt();
        c.fixed = true;
        return c;
    }
    for (const QString& part : text.split(u',')) {
        const QStringList ends = part.split(u'-');
        const int from = ends[0].toInt();
        const int to = ends.size() > 1 ? (ends[1] == QLatin1String("d") ? d : ends[1].toInt()) : from;
        for (int k = from; k <= to; ++k) c.mask |= 1u << k;
    }
    return c;
}

long long pow10(int n) {
    long long p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

QString entryText(long long v) { return kp::padLeft(QString::number(v), 6); }

}  // namespace

DigitChoice digitRule(int seviye, bool subtract, int d, bool flag, bool* setsFlag) {
    if (setsFlag) *setsFlag = false;
    // Levels 9 to 12 have no column in the tables, so they accept every digit before any look-up.
    // For the other levels d is used as a row index unchecked and must be 0 to 9.
    if (seviye < 1 || seviye > 8) return {0x3FF, false};
    const QString cell = QString::fromLatin1((subtract ? kSubtract : kAdd)[d][seviye - 1]);
    const int arrow = cell.indexOf(u'>');
    if (arrow < 0) return parseSet(cell, d);
    // Once the flag is set the right side applies and setsFlag stays false. Before that the left
    // side applies, and whichever digit is taken from it sets the flag.
    if (flag) return parseSet(cell.mid(arrow + 1), d);
    if (setsFlag) *setsFlag = true;
    return parseSet(cell.left(arrow), d);
}

// The random source is held by reference and must outlive the run. orta_ is half the number range:
// 5 for one digit, 50 for two, 50000 for five.
FlashRun::FlashRun(const RunSettings& s, RandomSource& random) : settings_(clampSettings(s)), random_(random) {
    orta_ = int(pow10(settings_.basamak) / 2);
}

// Works from the ones place upward, matching each new digit to the total's digit in the same
// place. With two digits and a total of 137, last is 37, so the ones rule sees 7 and the tens rule
// 3. The top digit may come out as 0, which makes the number shorter than basamak.
long long FlashRun::draw(bool subtract) {
    const long long span = pow10(settings_.basamak);
    const long long last = static_cast<long long>(std::llround(std::floor(total_))) % span;
    long long number = 0;
    // Starts afresh for each number and carries from the lower places to the higher ones.
    bool flag = false;
    long long place = 1;
    for (int pos = 0; pos < settings_.basamak; ++pos, place *= 10) {
        const int d = int((last / place) % 10);
        bool setsFlag = false;
        const DigitChoice c = digitRule(settings_.seviye, subtract, d, flag, &setsFlag);
        int digit = 0;
        if (c.fixed) {
            while (!(c.mask & (1u << digit))) ++digit;
        } else {
            // Repeats until the digit is in the mask. An empty mask would loop for ever, so a rule
            // cell must accept at least one digit.
            do digit = random_.below(10);
            while (!(c.mask & (1u << digit)));
        }
        if (setsFlag) flag = true;
        number += digit * place;
    }
    return number;
}

bool FlashRun::next() {
    if (finished()) return false;
    const int level = settings_.seviye;
    const long long span = pow10(settings_.basamak);
    const bool first = sayac_ == 1;
    // With two digits a total of 137 leaves 37, below 50, so the next number is added; 160 leaves
    // 60, so it is subtracted. The first number meets a total of 0 and is therefore added.
    const bool subtract = level != 9 && level <= 10 &&
                          static_cast<long long>(std::floor(total_)) % span >= orta_;
    long long n = draw(subtract);
    if (level <= 10) {
        if (subtract) {
            // Capped so that the total cannot fall below zero: 80 drawn against a total of 57
            // becomes 57 and is shown as -57.
            n = std::min<long long>(n, static_cast<long long>(total_));
            total_ -= double(n);
            shown_ = -n;
        } else {
            total_ += double(n);
            shown_ = n;
        }
    } else if (level == 11) {
        // The total starts at 0, so the first operand has to replace it; multiplying would leave
        // 0.
        total_ = first ? double(n) : total_ * double(n);
        shown_ = n;
    } else {
        if (first) {
            // Lifts the dividend into the upper half of the range: with two digits 23 becomes 73,
            // and 50 or more stays.
            if (n < orta_) n += orta_;
            total_ = double(n);
        } else {
            // A divisor of 0 is never used: it is drawn again.
            for (;;) {
                // Keeps the divisor at orta_ or below, so the quotient is at least 1: 73 becomes
                // 23, while 50 stays 50. A redrawn number goes through the same step.
                if (n > orta_) n -= orta_;
                if (n != 0) break;
                n = draw(false);
            }
            total_ /= double(n);
        }
        shown_ = n;
    }
    numbers_.push_back(shown_);
    // The listed total is rounded as in result(), so the last entry agrees with the judged result,
    // while total_ itself keeps its fraction.
    entries_.append(entryText(shown_) + entryText(static_cast<long long>(std::floor(total_ + 0.5))));
    ++sayac_;
    return true;
}

// For example, 7 divided by 2 gives 3.5 and is judged as 4.
long long FlashRun::result() const { return static_cast<long long>(std::floor(total_ + 0.5)); }

long long answerValue(const QString& typed) {
    const QString digits = kp::trim(typed);
    // Text that toLongLong() cannot read also counts as 0.
    return digits.isEmpty() ? 0 : digits.toLongLong();
}

kp::Result<QString> logAnswer(const FlashRun& run, const QString& typed) {
    kp::Table& t = kp::ws()[QStringLiteral("ment1")];
    const long long answer = answerValue(typed);
    const long long result = run.result();
    // The form recognises a right answer by comparing the returned text with this word, so both
    // places must change together.
    const QString durum = answer == result ? QStringLiteral("Doğru") : QStringLiteral("Yanlış");
    // Values wider than the log's fields are kept at the largest value the field holds; the
    // judging above used the full values.
    const auto fit = [](long long v, int digits) { return double(std::min(v, pow10(digits) - 1)); };
    const RunSettings& s = run.settings();
    const QDateTime now = kp::clock().now();
    // A result of 12345678 goes into sonuc as 9999999, and an answer of 1234567 into cevap as
    // 999999.
    kp::Status st = t.append({{QStringLiteral("seviye"), kp::padLeft(QString::number(s.seviye), 10)},
                              {QStringLiteral("basamak"), s.basamak},
                              {QStringLiteral("saniye"), s.saniye},
                              {QStringLiteral("adet"), run.count()},
                              {QStringLiteral("sonuc"), fit(result, 7)},
                              {QStringLiteral("cevap"), fit(answer, 6)},
                              {QStringLiteral("tarih"), now.date()},
                              {QStringLiteral("saat"), now.time().toString(QStringLiteral("HH:mm:ss"))},
                              {QStringLiteral("durum"), durum}});
    if (!st) return st;
    return durum;
}

}  // namespace kc

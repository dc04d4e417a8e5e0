#pragma once
// The working day of the bell screen without its window: today's programme from the bell table,
// the next bell, the ring countdown. The screen calls checkTick() every second while no ring
// counts down and countdownTick() every second while one does (ringing() tells which).
#include <QDate>
#include <QDateTime>
#include <QStringList>

#include "bell/bellrules.h"
#include "platform/result.h"

namespace kp {
class Player;
}

namespace kc::bell {

class BellDay {
public:
    explicit BellDay(kp::Player& player) : player_(player) {}

    // Set-up for the day of `now`: opens `zil`, gives blank bell kinds their default sound,
    // reads the weekday's programme into the boxes and chooses the next bell.
    kp::Status setUp(const QDateTime& now);
    // Chooses the next bell among the boxes at `now` (the seconds dropped).
    void chooseNext(const QDateTime& now);

    enum class Event { None, NewDay, Rang, Missing, Missed };
    // A bell-check tick: a new date sets up again; a pending bell that now has reached (less
    // than a minute late) rings; one later than that is logged as missed and passed over.
    Event checkTick(const QDateTime& now);
    // A countdown tick: true when the ring ended on it (the next bell is then chosen).
    bool countdownTick(const QDateTime& now);
    // "Manual çal" of bell kind `row` (1..3): false when its file is missing.
    bool manualRing(int row);

    // Sound and duration of bell kind `row` (1..3) in the bell table.
    QString sound(int row) const;
    int duration(int row) const;
    kp::Status setSound(int row, const QString& path);
    // Stores `seconds` when it is above 0; false when it was not stored.
    bool setDuration(int row, int seconds);

    // How long "dosya bulunamadı" stays up when a bell's sound file is missing: 0 (the bell
    // screen) until a key or click, the corridor screens give it 9 seconds.
    void setMissingFileSeconds(int seconds) { missingSeconds_ = seconds; }

    bool ringing() const { return ringing_; }
    int weekday() const { return weekday_; }
    int programme() const { return programme_; }
    QString dayName() const;
    QDate bugun() const { return bugun_; }
    const NextBell& next() const { return next_; }
    int toplamsaniye() const { return toplamsaniye_; }
    QString calanzil() const { return calanzil_; }
    int calacaksure() const { return calacaksure_; }

    // Box times; the screen may change them (a typed time counts for later choices, never stored).
    QStringList boxes;

private:
    bool ring(const QString& sound, int seconds);
    void endRing();

    kp::Player& player_;
    QDate bugun_;
    int weekday_ = 1;
    int programme_ = 1;
    NextBell next_;
    QSet<int> rung_;  // times of the bells rung today (seconds after midnight)
    QString calanzil_ = QStringLiteral(".");
    int calacaksure_ = 0;
    int toplamsaniye_ = 0;
    bool ringing_ = false;
    int missingSeconds_ = 0;
};

// The file a stored sound path names: relative to the program folder or absolute; "\" as "/".
QString soundFile(const QString& stored);

}  // namespace kc::bell

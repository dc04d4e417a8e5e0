#pragma once
// The corridor screens without their windows: today's sessions listed by lesson hour and stepped
// through once a second, the day, and (screens 1 and 2) the school bell of the day through the
// bell subsystem's own model, so the screens ring exactly as the bell PC does.
//
//     display::Board b(kp::player(), display::Board::WithBells);
//     b.open(kp::clock().now());
//     b.listTick();                     // every second: the list steps, the 121st re-queries
//     b.clockTick(kp::clock().now());   // every second: the bell, the ring, a new day
#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

#include "platform/result.h"

namespace kp {
class Player;
class Table;
}  // namespace kp

namespace kc::bell {
class BellDay;
}

namespace kc::display {

struct SessionLine {
    QString ogrenci, ogretmen, mekan, ders, konu, saat2;
    int saat1 = 0;
};

// A session of `birebir` (the current row): not a payment row (`derstur` below 9), student and
// teacher both named and neither a closed slot ("KAPALI").
bool isSessionRow(const kp::Table& birebir);
// The sessions of `day` from lesson hour `fromHour` on, by lesson hour (table order within an
// hour); one blank line when there are none.
std::vector<SessionLine> sessionsOf(kp::Table& birebir, const QDate& day, int fromHour);

// The lesson hour of bell box b: 0 for the assembly bell, else the hour of its row of three.
int lessonHourOfBox(int box);

enum class BoxState { NotYet, Passed, Pending };

class Board {
public:
    enum Bells { WithBells, WithoutBells };
    Board(kp::Player& player, Bells bells);
    ~Board();

    // Opens the session table (and the bell table), takes today from `now` and lists its sessions.
    kp::Status open(const QDateTime& now);

    // The list's second: true when this tick queried the table again (every 121st).
    bool listTick();

    enum class Event { None, NewDay, Rang, RingEnded, Missing, Missed };
    // The clock's second: a screen left on past midnight turns to the new day; a pending bell
    // that has been reached (less than a minute late) rings, then the next one is chosen.
    Event clockTick(const QDateTime& now);

    const std::vector<SessionLine>& sessions() const { return sessions_; }
    int current() const { return current_; }  // 0-based
    int dersno() const { return dersno_; }
    int listSeconds() const { return yenilesaniye_; }
    QDate bugun() const { return bugun_; }
    QString dayName() const { return dayName_; }

    bool hasBells() const { return bool(bells_); }
    BoxState boxState(int box) const;
    QString boxTime(int box) const;
    bool ringing() const;
    int secondsLeft() const;  // of the ring counting down
    bell::BellDay* bellDay() const { return bells_.get(); }

private:
    void query();
    void takeHour();

    std::unique_ptr<bell::BellDay> bells_;
    std::vector<SessionLine> sessions_;
    QDate bugun_;
    QString dayName_;
    int current_ = 0;
    int dersno_ = 0;
    int yenilesaniye_ = 0;
};

}  // namespace kc::display

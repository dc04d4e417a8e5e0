/*
 * Keeps each living timer in one process-wide list, which it joins on construction and leaves on
 * destruction, so that ticks can be given to all of them. Whether a timer is active is tracked
 * apart from its QTimer, so `fire` works when none runs. `start` reads the manual mode, so the
 * mode must be set before timers start.
 */
#include "platform/timer.h"

#include <algorithm>
#include <vector>

namespace kp {
namespace {
bool gManual = false;
std::vector<Timer*>& allTimers() {
    static std::vector<Timer*> v;
    return v;
}
}  // namespace

Timer::Timer(QObject* parent, int intervalMs) : QObject(parent), interval_(intervalMs) {
    real_.setInterval(intervalMs);
    connect(&real_, &QTimer::timeout, this, &Timer::timeout);
    allTimers().push_back(this);
}

Timer::~Timer() {
    auto& v = allTimers();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    real_.setInterval(ms);
}

void Timer::start() {
    active_ = true;
    if (!gManual) real_.start();
}

void Timer::stop() {
    active_ = false;
    real_.stop();
}

void Timer::fire() {
    if (active_) emit timeout();
}

void Timer::setManual(bool m) { gManual = m; }
bool Timer::manual() { return gManual; }

void Timer::fireAll(int times) {
    for (int i = 0; i < times; ++i) {
        // Handlers may create or destroy timers, so the loop runs over a copy, and each pointer is
        // looked up in the live list before use. A timer created by a handler first ticks in the
        // next round.
        std::vector<Timer*> snapshot = allTimers();
        for (Timer* t : snapshot) {
            auto& v = allTimers();
            if (std::find(v.begin(), v.end(), t) != v.end()) t->fire();
        }
    }
}

}  // namespace kp

#pragma once
// "Today" and "now" for the whole program. Tests install a fixed clock and move it by hand.
#include <QDateTime>
#include <memory>

namespace kp {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime t) : t_(std::move(t)) {}
    QDateTime now() const override { return t_; }
    void set(const QDateTime& t) { t_ = t; }
    void advanceSeconds(int s) { t_ = t_.addSecs(s); }

private:
    QDateTime t_;
};

// The clock in force; the system clock until a test installs another.
Clock& clock();
// Installs `c` (nullptr restores the system clock). The caller keeps ownership.
void setClock(Clock* c);

}  // namespace kp

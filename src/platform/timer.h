#pragma once
// Form timers. In the running program a Timer is a QTimer; in tests timers are put in manual
// mode, where start() arms nothing and the test calls fire() (or fireAll) tick by tick.
#include <QObject>
#include <QTimer>
#include <functional>

namespace kp {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 1000);
    ~Timer() override;

    void setInterval(int ms);
    int interval() const { return interval_; }
    void start();
    void stop();
    bool isActive() const { return active_; }

    // One tick, as if the interval had passed (only while active, as a real timer).
    void fire();

    // Manual mode for tests: no QTimer runs; ticks come from fire() / fireAll().
    static void setManual(bool manual);
    static bool manual();
    // Fires every active timer once (in creation order), `times` times.
    static void fireAll(int times = 1);

signals:
    void timeout();

private:
    QTimer real_;
    int interval_;
    bool active_ = false;
};

}  // namespace kp

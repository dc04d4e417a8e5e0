#pragma once
// The ring window "ZİL": plays ctx().calanzil for ctx().toplamsaniye seconds (counted down in
// place, -1 once closed) and closes. Modal; its caller waits.
#include <QDialog>

namespace kp {
class Timer;
}

namespace kc {

class RingWindow : public QDialog {
    Q_OBJECT
public:
    explicit RingWindow(QWidget* parent = nullptr);
    void tick();
    kp::Timer* timer() const { return timer_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    kp::Timer* timer_ = nullptr;
    bool started_ = false;
};

// Opens the ring window on the globals the caller set and returns when it has closed.
void runRingWindow(QWidget* parent);

}  // namespace kc

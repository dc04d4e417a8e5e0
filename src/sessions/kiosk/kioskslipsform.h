#pragma once
// The kiosk's slip form "izin": full screen, for the identified student: the lesson range with its
// arrows and markers, the six reasons, the two passes and the late-arrival slip "GEÇ".
#include <QDialog>
#include <array>

#include "sessions/kiosk/kioskslips.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace kp {
class Timer;
}

namespace kc {

class KioskSlipForm : public QDialog {
    Q_OBJECT
public:
    explicit KioskSlipForm(QWidget* parent = nullptr);
    ~KioskSlipForm() override;

    const kiosk::SlipVisit& visit() const { return visit_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* numberLabel() const { return number_; }
    QLabel* classLabel() const { return sinif_; }
    QLabel* startLabel() const { return start_; }
    QLabel* endLabel() const { return end_; }
    QLabel* marker(int lesson) const { return markers_[size_t(lesson - 1)]; }
    // The arrows: `start` the start number's, `forward` the one that adds 1.
    QPushButton* arrowButton(bool start, bool forward) const {
        return arrows_[size_t((start ? 0 : 2) + (forward ? 1 : 0))];
    }
    kp::Timer* closingTimer() const { return timer_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void done(int r) override;

private:
    void build();
    void showRange();
    void arrow(bool start, int step);
    void reason(const QString& caption);
    void pass(bool outside);
    void late();
    void tick();

    kiosk::SlipVisit visit_;
    QWidget* stage_ = nullptr;
    QLabel *name_ = nullptr, *number_ = nullptr, *sinif_ = nullptr;
    QLabel *start_ = nullptr, *end_ = nullptr;
    std::array<QLabel*, kiosk::kSlipLessons> markers_{};
    std::array<QPushButton*, 4> arrows_{};
    kp::Timer* timer_ = nullptr;
    bool busy_ = false;  // a slip is printing or the message is going out
};

// Opens the slip form modally, full screen (the identification screen opens it).
void openKioskSlips(QWidget* parent);

}  // namespace kc

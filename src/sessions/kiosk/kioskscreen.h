#pragma once
// The kiosk: the start program "giris" (menu 030300) and its full-screen identification screen
// "giriskod" with the keypad, the six code boxes, the card box of the keyboard-wedge reader and
// the person panel.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>

#include "sessions/kiosk/kioskdoor.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QFrame;

namespace kp {
class Timer;
}

namespace kc {

class KioskScreen : public QDialog {
    Q_OBJECT
public:
    explicit KioskScreen(QWidget* parent = nullptr);
    ~KioskScreen() override;

    kiosk::Door& door() { return *door_; }
    QLineEdit* cardBox() const { return card_; }
    QPushButton* codeBox(int box) const { return boxes_[size_t(box - 1)]; }
    QPushButton* digitButton(int d) const { return digits_[size_t(d)]; }
    QFrame* personPanel() const { return person_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* secondCaption() const { return secondCaption_; }
    QLabel* secondLabel() const { return second_; }
    QLabel* classLabel() const { return sinif_; }
    QLabel* photoLabel() const { return photo_; }
    QPushButton* bookingButton() const { return booking_; }
    QPushButton* slipsButton() const { return slips_; }
    kp::Timer* idleTimer() const { return idle_; }
    bool ended() const { return ended_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build();
    void digit(int d);
    void touchBox(int box);
    void studentEntry();
    void teacherEntry();
    void cardChanged(const QString& text);
    void after(kiosk::Door::Outcome o);
    void openBooking();
    void openSlips();
    void resetScreen();
    void show_();
    void focusCard();
    void tick();
    void closeOpenForms();
    void askLogin();
    void end();

    std::unique_ptr<kiosk::Door> door_;
    QWidget* stage_ = nullptr;
    std::array<QPushButton*, 6> boxes_{};
    std::array<QPushButton*, 10> digits_{};
    QLineEdit* card_ = nullptr;
    QFrame* person_ = nullptr;
    QLabel* photo_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* secondCaption_ = nullptr;
    QLabel* second_ = nullptr;
    QLabel* sinifCaption_ = nullptr;
    QLabel* sinif_ = nullptr;
    QPushButton* booking_ = nullptr;
    QPushButton* slips_ = nullptr;
    kp::Timer* idle_ = nullptr;
    QPixmap* background_ = nullptr;
    int idleSeconds_ = 0;
    bool busy_ = false;  // a form opened from the panel is up
    bool ended_ = false;
};

// The start program "giris": makes sure an exit code is set (asking whoever may set it), prepares
// the kiosk and runs the identification screen full screen until the kiosk ends.
void runKiosk(QWidget* parent);

}  // namespace kc

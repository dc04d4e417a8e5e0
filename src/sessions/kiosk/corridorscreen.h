#pragma once
// The corridor screens for 1024 x 768 monitors: "tamekran" (menu 030801) with the day's sessions,
// the bell boxes and the ticker; "tamekran2" (030802) with a video, subject and topic in the list
// and no assembly box; "tamekran3" (030803), the session board "ÖZEL DERS PROGRAMI" without bells
// whose ticker follows the editor's change flag. Esc, a click on an empty part, on the ticker or
// on the close picture closes them; they write nothing but the taken change flag.
#include <QDialog>
#include <QPixmap>
#include <array>
#include <memory>

#include "sessions/kiosk/board.h"
#include "sessions/kiosk/ticker.h"

class QFrame;
class QLabel;
class QTableWidget;

namespace kp {
class Timer;
}

namespace kc {

class CorridorScreen : public QDialog {
    Q_OBJECT
public:
    enum class Variant { Bells, Video, Board };
    explicit CorridorScreen(Variant v, QWidget* parent = nullptr);
    ~CorridorScreen() override;

    bool opened() const { return opened_; }
    display::Board& board() { return board_; }
    display::Ticker& ticker() { return *ticker_; }
    QTableWidget* list() const { return list_; }
    QLabel* tickerBox() const { return tickerBox_; }
    QLabel* dayBox() const { return day_; }
    QLabel* dateBox() const { return date_; }
    QLabel* clockBox() const { return clock_; }
    QLabel* bellBox(int b) const { return boxes_[size_t(b)]; }
    QFrame* ringPanel() const { return ring_; }
    QWidget* videoElement() const { return video_; }
    QWidget* stage() const { return stage_; }
    kp::Timer* listTimer() const { return listTimer_; }
    kp::Timer* tickerTimer() const { return tickerTimer_; }
    kp::Timer* clockTimer() const { return clockTimer_; }

    void listTick();
    void tickerTick();
    void clockTick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void build();
    void buildBells(int x, int y, bool assembly);
    void fillList();
    void showCurrent();
    void showDay();
    void showBoxes();
    void showRing();
    void showTicker();

    Variant variant_;
    display::Board board_;
    std::unique_ptr<display::Ticker> ticker_;
    bool opened_ = false;
    QPixmap background_;
    QWidget* stage_ = nullptr;
    QTableWidget* list_ = nullptr;
    QLabel* tickerBox_ = nullptr;
    QLabel* day_ = nullptr;
    QLabel* date_ = nullptr;
    QLabel* clock_ = nullptr;
    QFrame* ring_ = nullptr;
    QLabel* ringSeconds_ = nullptr;
    QWidget* video_ = nullptr;
    QWidget* close_ = nullptr;
    std::array<QLabel*, 61> boxes_{};
    kp::Timer* listTimer_ = nullptr;
    kp::Timer* tickerTimer_ = nullptr;
    kp::Timer* clockTimer_ = nullptr;
};

// Opens the screen full screen and returns when it has closed.
void runCorridorScreen(CorridorScreen::Variant v, QWidget* parent);

}  // namespace kc

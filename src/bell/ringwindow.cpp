/*
 * Plays one sound when first shown and lets a timer count the shared toplamsaniye down until the
 * window closes itself, which ends exec in runRingWindow.
 */
#include "bell/ringwindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "bell/bellday.h"
#include "core/context.h"
#include "platform/media/player.h"
#include "platform/timer.h"

namespace kc {

RingWindow::RingWindow(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("ZİL"));
    setWindowFlag(Qt::Window);
    setModal(true);
    resize(220, 60);
    timer_ = new kp::Timer(this, 1000);
    connect(timer_, &kp::Timer::timeout, this, &RingWindow::tick);
}

void RingWindow::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can be shown more than once; the sound and timer start only the first time.
    if (started_) return;
    started_ = true;
    if (auto* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The window does not check the file: one that cannot be found plays nothing.
    kp::player().play(bell::soundFile(ctx().calanzil));
    timer_->start();
}

void RingWindow::tick() {
    // Starting from 2, the ticks leave 1, 0 and -1, so the third one closes.
    if (--ctx().toplamsaniye >= 0) return;
    timer_->stop();
    kp::player().stop();
    accept();
}

void runRingWindow(QWidget* parent) {
    RingWindow w(parent);
    w.exec();
}

}  // namespace kc

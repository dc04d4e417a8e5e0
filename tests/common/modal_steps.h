#pragma once
// Drives a chain of modal forms: each step waits until a form of its kind is the active modal
// widget and then acts on it (its clicks may open the next form, which runs its own loop).
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace kt {

struct ModalStep {
    std::function<bool(QWidget*)> ready;
    std::function<void(QWidget*)> act;
};

template <class Form>
std::function<bool(QWidget*)> modalIs() {
    return [](QWidget* w) { return qobject_cast<Form*>(w) != nullptr; };
}

// The name of the watch's timer: a watch still running when its test ends (a step that never came)
// is ended by the fixture then, as it refers to the test's steps.
inline const char* const kModalWatch = "kt_driveModals";

// Starts the steps; `done` counts the steps taken. A step that failed leaves its form open: after
// ten seconds without the chain finishing every form still open is closed, so the test ends.
inline void driveModals(std::vector<ModalStep>& steps, size_t& done) {
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QString::fromLatin1(kModalWatch));
    QObject::connect(timer, &QTimer::timeout, [timer, &steps, &done, ticks = 0]() mutable {
        if (done >= steps.size()) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget* top = QApplication::activeModalWidget();
        if (++ticks > 500 && top) {
            if (auto* d = qobject_cast<QDialog*>(top)) d->reject();
            return;
        }
        if (!top || !steps[done].ready(top)) return;
        // Acted on from a call of its own: a form it opens runs its own loop, in which this timer
        // goes on ticking.
        QTimer::singleShot(0, top, [act = steps[done++].act, top] { act(top); });
        // The last step taken: the watch ends now, not on a tick that may come after the test has
        // ended and its steps are gone.
        if (done == steps.size()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

}  // namespace kt

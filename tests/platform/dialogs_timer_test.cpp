/*
 * Runs the real dialogs' wait window under a modal form, then the scripted dialogs and the
 * manually driven timer. In the two modal tests a zero timer starts the work once the form's event
 * loop runs, a 50 ms timer sends the input while wait() is blocking, and a later one frees a wait
 * window that is still open. The scripted dialogs take their replies from queues filled beforehand
 * and record the calls made to them. The last test ticks timers by hand, so it does not depend on
 * real time.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "platform/dialogs.h"
#include "platform/timer.h"

using namespace kp;

namespace {

QWidget* waitWindow() {
    // The wait window is recognised as a visible top-level label of the tool tip type. Qt::ToolTip
    // is made of several bits that other window types share, so the masked flags must equal it; a
    // non-zero result would also fit a popup.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QLabel*>(w) && w->isVisible() && (w->windowFlags() & Qt::ToolTip) == Qt::ToolTip) return w;
    return nullptr;
}

}  // namespace

TEST(QtDialogsTest, WaitWindowOverAModalFormTakesTheKey) {
    // A modal form is open (as the main menu always is) when a form shows a wait window: the key
    // must reach the wait window, which closes and lets the form go on.
    QtDialogs qt;
    Dialogs& real = qt;
    QDialog form;
    bool waited = false, sawWindow = false;
    QTimer::singleShot(0, &form, [&] {
        // Armed before wait(), which returns only when the window has closed; the event loop
        // inside wait() is what delivers this timer.
        QTimer::singleShot(50, [&] {
            QWidget* w = waitWindow();
            sawWindow = w != nullptr;
            // Sent to the native window handle and not to the widget, so the key takes Qt's normal
            // input path, where a modal form could hold it back.
            if (w && w->windowHandle()) QTest::keyClick(w->windowHandle(), Qt::Key_Space);
            else if (w) w->close();
        });
        real.wait(QStringLiteral("Bu bölüm henüz hazır değil."));
        waited = true;
        form.accept();
    });
    // a safety net so a failure cannot hang the test run: a key sent past Qt's input handling
    bool stuck = false;
    // The form is the timer's context object, so when the test ends early and the form is
    // destroyed this callback is dropped with it.
    QTimer::singleShot(2000, &form, [&] {
        if (QWidget* w = waitWindow()) {
            stuck = true;
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
            QApplication::sendEvent(w, &key);
        }
    });
    form.exec();
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(waited);
    EXPECT_FALSE(stuck) << "the key never reached the wait window";
    EXPECT_EQ(waitWindow(), nullptr);
}

TEST(QtDialogsTest, AClickOnTheFormBeneathDismissesTheWaitWindow) {
    QtDialogs qt;
    Dialogs& real = qt;
    QDialog form;
    form.resize(300, 200);
    bool waited = false, stuck = false;
    QTimer::singleShot(0, &form, [&] {
        QTimer::singleShot(50, [&] {
            // The point lies inside the 300 x 200 form, and the click goes to the form's window
            // and not to the wait window.
            if (form.windowHandle()) QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, QPoint(150, 150));
        });
        QTimer::singleShot(2000, &form, [&] {
            if (QWidget* w = waitWindow()) {
                stuck = true;
                QKeyEvent key(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
                QApplication::sendEvent(w, &key);
            }
        });
        real.wait(QStringLiteral("Kayıt bulunamadı"));
        waited = true;
        form.accept();
    });
    form.exec();
    EXPECT_TRUE(waited);
    EXPECT_FALSE(stuck) << "a click on the form did not dismiss the wait window";
}

TEST(QtDialogsTest, WaitWindowWithTimeoutClosesByItself) {
    QtDialogs qt;
    Dialogs& real = qt;
    // No input is sent here, so the call can return only through its timeout.
    real.wait(QStringLiteral("kısa"), 1);
    QApplication::processEvents();
    EXPECT_EQ(waitWindow(), nullptr);
}

TEST(ScriptedDialogsTest, AnswersFromQueuesAndRecordsCalls) {
    ScriptedDialogs d;
    d.answers = {Answer::No};
    d.files = {QStringLiteral("/tmp/a.xlsx")};
    d.inputs = {QStringLiteral("2014")};
    d.wait(QStringLiteral("bekle"), 3, false);
    // The queued No wins over the default Yes passed as the last argument. The queue is then
    // empty, and the next message gets its default.
    EXPECT_EQ(d.message(QStringLiteral("emin misiniz ?"), Buttons::YesNo, {}, Icon::Question, Answer::Yes), Answer::No);
    EXPECT_EQ(d.message(QStringLiteral("yine ?"), Buttons::YesNo, {}, Icon::Question, Answer::Yes), Answer::Yes);
    EXPECT_EQ(d.openFile({}, {}, {}), QStringLiteral("/tmp/a.xlsx"));
    EXPECT_EQ(d.saveFile({}, {}, {}), QString());  // empty queue: cancelled
    bool ok = false;
    EXPECT_EQ(d.input(QStringLiteral("Yıl"), {}, {}, &ok), QStringLiteral("2014"));
    EXPECT_TRUE(ok);
    d.input(QStringLiteral("Yıl"), {}, {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(d.texts(QStringLiteral("wait")), QStringList{QStringLiteral("bekle")});
    // The wait was the first call made, so its timeout of 3 is in the first record.
    EXPECT_EQ(d.calls.first().timeout, 3);
    EXPECT_EQ(d.texts(QStringLiteral("message")).size(), 2);
}

TEST(TimerTest, ManualTicksReachOnlyActiveLiveTimers) {
    Timer::setManual(true);
    int a = 0, b = 0;
    Timer ta(nullptr, 1000), tb(nullptr, 200);
    QObject::connect(&ta, &Timer::timeout, [&] { ++a; });
    QObject::connect(&tb, &Timer::timeout, [&] { ++b; });
    ta.fire();  // not started: nothing
    EXPECT_EQ(a, 0);
    ta.start();
    tb.start();
    // Ticks go by count and not by interval: both timers get three, although one is set to 1000
    // and the other to 200.
    Timer::fireAll(3);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    tb.stop();
    Timer::fireAll();
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 3);
    {
        int c = 0;
        auto* tc = new Timer(nullptr, 20);
        QObject::connect(tc, &Timer::timeout, [&] {
            ++c;
            // The timer dies inside its own signal, so the second round of fireAll(2) must find it
            // gone: c stays 1.
            delete tc;  // a timer that ends itself on its tick
        });
        tc->start();
        Timer::fireAll(2);
        EXPECT_EQ(c, 1);
    }
    // The two rounds above also reached ta, which is still active: 4 + 2 = 6.
    EXPECT_EQ(a, 6);
}

#pragma once
// Typing into a box as the keyboard does, Turkish letters included (QTest's key names know ASCII
// only): the box is emptied with Ctrl+A, Delete, then every character arrives as a key press.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace kt {

inline void typeKeys(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

inline void retype(QLineEdit* e, const QString& text) {
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClick(e, Qt::Key_Home);
    typeKeys(e, text);
}

}  // namespace kt

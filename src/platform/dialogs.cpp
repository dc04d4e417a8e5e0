/*
 * Puts wait windows, messages and file, font, colour and text prompts behind a replaceable Dialogs
 * pointer. QtDialogs opens real windows, while ScriptedDialogs records calls and answers from
 * queues, so the same calling code can run without a user. A wait either leaves up one progress
 * window, tracked in gProgress, or blocks in its own event loop until input or a timeout. Both
 * wait and message close the progress window first. Widgets registered through
 * keepClearOfWaitWindows make a new wait window move down below them.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kp {
namespace {
QtDialogs gQtDialogs;
// Borrowed pointer that is never null: setDialogs falls back to gQtDialogs.
Dialogs* gDialogs = &gQtDialogs;

// The frameless wait window: closes on a key or click, or by its timeout.
class WaitWindow : public QLabel {
public:
    explicit WaitWindow(const QString& text) : QLabel(text) {
        setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        setMargin(12);
        setWordWrap(true);
        setStyleSheet(QStringLiteral(
            "QLabel { background: #fffbe6; border: 1px solid #8a6d00; font-size: 11pt; }"));
        if (auto* s = QGuiApplication::primaryScreen()) {
            QRect g = s->availableGeometry();
            ensurePolished();  // the style sheet's font decides the width
            const int maxWidth = std::max(320, g.width() / 2);
            // Wraps the text at the maximum width to find the room it needs, then shrinks the
            // window to that. Text 200 wide gives 200 + 2 * 12 + 8 = 232.
            const QRect need = fontMetrics().boundingRect(QRect(0, 0, maxWidth, 4000),
                                                          Qt::TextWordWrap, text);
            setFixedWidth(std::min(maxWidth, need.width() + 2 * margin() + 8));
            adjustSize();
            move(g.right() - width() - 24, g.top() + 24);
        } else {
            adjustSize();
        }
    }
    // Set only for a blocking wait and points to a loop on that call's stack, so wait clears it
    // before the loop goes away.
    QEventLoop* loop = nullptr;

protected:
    void keyPressEvent(QKeyEvent*) override { finish(); }
    void mousePressEvent(QMouseEvent*) override { finish(); }

public:
    void finish() {
        if (loop) loop->quit();
        close();
    }
};

// A QPointer, because the window deletes itself on closing, by click, key or timeout; the pointer
// then turns null by itself.
QPointer<WaitWindow> gProgress;

QList<QPointer<QWidget>>& keptClear() {
    static QList<QPointer<QWidget>> l;
    return l;
}

// Moves the window down below every kept-clear widget it would cover.
void placeClear(QWidget* w) {
    // Drops entries whose widget has been destroyed, which the QPointers have already set to null.
    keptClear().removeAll(nullptr);
    // Moving below one widget can land on another, so passes repeat until one needs no move. The
    // limit of 8 guarantees an end, even if some overlap remains.
    for (int moved = 0; moved < 8; ++moved) {
        bool clear = true;
        for (const QPointer<QWidget>& k : keptClear()) {
            if (!k || !k->isVisible()) continue;
            const QRect r(k->mapToGlobal(QPoint(0, 0)), k->size());
            if (!w->frameGeometry().intersects(r)) continue;
            // A widget whose last row is 100 puts the window at y = 109, leaving a gap of 8
            // pixels.
            w->move(w->x(), r.bottom() + 9);
            clear = false;
        }
        if (clear) return;
    }
}
}  // namespace

void keepClearOfWaitWindows(QWidget* w) {
    if (w && !keptClear().contains(w)) keptClear() << w;
}

void fillScreen(QWidget* w) {
    if (!w) return;
    // Prefers the parent's screen, so that on a multi-monitor desk the window opens where the user
    // is working.
    QScreen* s = w->parentWidget() ? w->parentWidget()->screen() : nullptr;
    if (!s) s = QGuiApplication::primaryScreen();
    if (s) w->setGeometry(s->geometry());
    w->setWindowState(w->windowState() | Qt::WindowFullScreen);
}

Dialogs& dialogs() { return *gDialogs; }
// The caller keeps ownership and must restore the default with nullptr before destroying its
// object.
void setDialogs(Dialogs* d) { gDialogs = d ? d : &gQtDialogs; }

void QtDialogs::wait(const QString& text, int timeoutSeconds, bool noWait) {
    clearWait();
    QPointer<WaitWindow> w = new WaitWindow(text);
    w->setAttribute(Qt::WA_DeleteOnClose);
    placeClear(w);
    if (noWait) {
        w->show();
        gProgress = w;
        WaitWindow* raw = w;
        // Passing the window as context cancels the timer if the window is deleted earlier, so raw
        // is not used after that.
        if (timeoutSeconds > 0) QTimer::singleShot(timeoutSeconds * 1000, raw, [raw] { raw->finish(); });
        // The caller carries on working without returning to the event loop, so pending events are
        // run here to get the window shown.
        QApplication::processEvents();
        return;
    }
    // A wait window that waits ends at the next key or click anywhere in the program. While a
    // modal form is open (the main menu, a dialog) that form gets the input, and the window is
    // not blocked by it as its child; an application-wide filter sees the key or click first and
    // takes it, so it dismisses the window and does nothing else.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // setParent with flags replaces the window flags and resets the position, so both are
        // saved and put back.
        const Qt::WindowFlags flags = w->windowFlags();
        const QPoint at = w->pos();
        w->setParent(modal, flags);
        w->move(at);
    }
    struct DismissFilter : QObject {
        QPointer<WaitWindow> window;
        // Runs for every event sent in the application while the wait lasts. Returning true
        // swallows it; releases and shortcut overrides go too, so no half of a key press or click
        // reaches the form. Timers and painting pass through.
        bool eventFilter(QObject*, QEvent* e) override {
            switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (window) window->finish();
                return true;
            case QEvent::KeyRelease:
            case QEvent::MouseButtonRelease:
            case QEvent::ShortcutOverride:
                return true;
            default: return false;
            }
        }
    } filter;
    filter.window = w;
    w->show();
    QEventLoop loop;
    w->loop = &loop;
    // Must be paired with the removal after exec, since the filter is a local object.
    qApp->installEventFilter(&filter);
    // With a timeout of 0 or less no timer starts, and the wait ends only on input. Using the loop
    // as context drops a timer that is still pending when the loop is destroyed.
    if (timeoutSeconds > 0) QTimer::singleShot(timeoutSeconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    qApp->removeEventFilter(&filter);
    if (w) {  // still there after a timeout; gone when a key or click closed it
        w->loop = nullptr;
        w->close();
    }
}

void QtDialogs::clearWait() {
    if (gProgress) gProgress->close();
    gProgress = nullptr;
}

Answer QtDialogs::message(const QString& text, Buttons buttons, const QString& title, Icon icon,
                          Answer defaultAnswer) {
    // Wait windows stay on top of others and could cover the message box.
    clearWait();
    QMessageBox box;
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    box.setText(text);
    switch (icon) {
    case Icon::Info: box.setIcon(QMessageBox::Information); break;
    case Icon::Question: box.setIcon(QMessageBox::Question); break;
    case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
    case Icon::Error: box.setIcon(QMessageBox::Critical); break;
    case Icon::None: break;
    }
    struct B { Answer a; QString t; QMessageBox::ButtonRole r; };
    QList<B> bs;
    switch (buttons) {
    case Buttons::Ok: bs = {{Answer::Ok, QStringLiteral("Tamam"), QMessageBox::AcceptRole}}; break;
    case Buttons::OkCancel:
        bs = {{Answer::Ok, QStringLiteral("Tamam"), QMessageBox::AcceptRole},
              {Answer::Cancel, QStringLiteral("Vazgeç"), QMessageBox::RejectRole}};
        break;
    case Buttons::YesNo:
        bs = {{Answer::Yes, QStringLiteral("Evet"), QMessageBox::YesRole},
              {Answer::No, QStringLiteral("Hayır"), QMessageBox::NoRole}};
        break;
    case Buttons::YesNoCancel:
        bs = {{Answer::Yes, QStringLiteral("Evet"), QMessageBox::YesRole},
              {Answer::No, QStringLiteral("Hayır"), QMessageBox::NoRole},
              {Answer::Cancel, QStringLiteral("Vazgeç"), QMessageBox::RejectRole}};
        break;
    case Buttons::RetryCancel:
        bs = {{Answer::Retry, QStringLiteral("Yeniden dene"), QMessageBox::AcceptRole},
              {Answer::Cancel, QStringLiteral("Vazgeç"), QMessageBox::RejectRole}};
        break;
    }
    // Links buttons back to answers, as custom buttons are identified by pointer rather than by a
    // standard code.
    QMap<QAbstractButton*, Answer> map;
    for (const B& b : bs) {
        QPushButton* p = box.addButton(b.t, b.r);
        map[static_cast<QAbstractButton*>(p)] = b.a;
        if (b.a == defaultAnswer) box.setDefaultButton(p);
    }
    box.exec();
    auto it = map.find(box.clickedButton());
    if (it != map.end()) return it.value();
    // Reached when no listed button was recorded as clicked. A lone Ok counts as Ok; other sets
    // give Cancel, even YesNo, so callers should treat Cancel as a possible reply there.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

QString QtDialogs::openFile(const QString& caption, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter);
}

QString QtDialogs::saveFile(const QString& caption, const QString& suggested,
                            const QString& filter) {
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
}

QString QtDialogs::folder(const QString& caption, const QString& dir) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir);
}

QString QtDialogs::input(const QString& prompt, const QString& title, const QString& initial,
                         bool* ok) {
    bool accepted = false;
    QString r = QInputDialog::getText(QApplication::activeWindow(), title, prompt,
                                      QLineEdit::Normal, initial, &accepted);
    if (ok) *ok = accepted;
    // Cancelling and accepting an empty text both return an empty string; only ok tells them
    // apart.
    return accepted ? r : QString();
}

// Default for implementations without a font picker: the empty result means the same as a
// cancelled choice.
QString Dialogs::chooseFont(const QString&, int, const QString&) { return {}; }

bool Dialogs::openWebPage(const QString& address) { return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)); }

QString QtDialogs::chooseFont(const QString& name, int size, const QString& style) {
    QFont initial(name, size > 0 ? size : 10);
    // The style is "N", "B", "I" or "BI": testing the first letter for bold and the last for
    // italic covers "BI" with both.
    initial.setBold(style.startsWith(u'B'));
    initial.setItalic(style.endsWith(u'I'));
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
    if (!ok) return {};
    const QString chosen = f.bold() ? (f.italic() ? "BI" : "B") : (f.italic() ? "I" : "N");
    // The same name,size,style form that ScriptedDialogs records, for example "DejaVu Sans,10,BI".
    return QStringLiteral("%1,%2,%3").arg(f.family()).arg(f.pointSize()).arg(chosen);
}


// ---- scripted ----
void ScriptedDialogs::wait(const QString& text, int timeoutSeconds, bool noWait) {
    // Returns at once even when noWait is false, so scripted runs do not block.
    calls.append({QStringLiteral("wait"), text, timeoutSeconds, noWait});
}

Answer ScriptedDialogs::message(const QString& text, Buttons, const QString&, Icon,
                                Answer defaultAnswer) {
    calls.append({QStringLiteral("message"), text, 0});
    // Answers are used up in call order; once the queue is empty, the caller's default applies.
    if (!answers.isEmpty()) return answers.takeFirst();
    return defaultAnswer;
}

QString ScriptedDialogs::openFile(const QString& caption, const QString&, const QString&) {
    calls.append({QStringLiteral("openFile"), caption, 0});
    // openFile, saveFile and folder draw on the same files queue, so results must be queued in the
    // order the calls will come.
    return files.isEmpty() ? QString() : files.takeFirst();
}

QColor QtDialogs::colour(const QString& title, const QColor& initial) {
    return QColorDialog::getColor(initial, QApplication::activeWindow(), title);
}

QColor ScriptedDialogs::colour(const QString& title, const QColor& initial) {
    calls.append({QStringLiteral("colour"), title, 0});
    lastColourShown = initial;
    // An invalid QColor is also what QColorDialog returns on cancel, so an empty queue acts as a
    // cancelled choice.
    return colours.isEmpty() ? QColor() : colours.takeFirst();
}

QString ScriptedDialogs::saveFile(const QString& caption, const QString& suggested, const QString&) {
    calls.append({QStringLiteral("saveFile"), caption, 0, false, suggested});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogs::folder(const QString& caption, const QString&) {
    calls.append({QStringLiteral("folder"), caption, 0});
    return files.isEmpty() ? QString() : files.takeFirst();
}

QString ScriptedDialogs::input(const QString& prompt, const QString&, const QString&, bool* ok) {
    calls.append({QStringLiteral("input"), prompt, 0});
    // An empty queue plays a cancelled prompt; to play an accepted empty text, queue an empty
    // string.
    if (inputs.isEmpty()) {
        if (ok) *ok = false;
        return {};
    }
    if (ok) *ok = true;
    return inputs.takeFirst();
}

QString ScriptedDialogs::chooseFont(const QString& name, int size, const QString& style) {
    calls.append({QStringLiteral("font"), QStringLiteral("%1,%2,%3").arg(name).arg(size).arg(style), 0});
    return fonts.isEmpty() ? QString() : fonts.takeFirst();
}

bool ScriptedDialogs::openWebPage(const QString& address) {
    // Opens nothing and reports success, so the failure path is not reached through this class.
    calls.append({QStringLiteral("web"), address, 0});
    return true;
}

// Gives the recorded texts in call order; an empty kind selects the calls of every kind.
QStringList ScriptedDialogs::texts(const QString& kind) const {
    QStringList r;
    for (const Call& c : calls)
        if (kind.isEmpty() || c.kind == kind) r << c.text;
    return r;
}

}  // namespace kp

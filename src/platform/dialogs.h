#pragma once
// Dialog plumbing: wait windows, message boxes and file dialogs. Forms talk only to this
// interface; the program installs the Qt one, tests install a scripted one.
#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace kp {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };
enum class Icon { None, Info, Question, Warning, Error };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A wait window. timeoutSeconds 0: stays until a key or click (the program goes on when it is
    // dismissed); > 0: closes by itself after that many seconds. `noWait` shows it and returns at
    // once (progress texts), leaving it up until the next wait window or clearWait().
    virtual void wait(const QString& text, int timeoutSeconds = 0, bool noWait = false) = 0;
    virtual void clearWait() = 0;

    // A message box; `defaultAnswer` is the button that Enter presses.
    virtual Answer message(const QString& text, Buttons buttons = Buttons::Ok,
                           const QString& title = QString(), Icon icon = Icon::None,
                           Answer defaultAnswer = Answer::Ok) = 0;

    // File dialogs; an empty result means the user cancelled. `filter` in Qt's form
    // ("Excel (*.xlsx *.xls)").
    virtual QString openFile(const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& suggested,
                             const QString& filter) = 0;
    virtual QString folder(const QString& caption, const QString& dir) = 0;

    // A line of text typed by the user (INPUTBOX); `ok` false when cancelled.
    virtual QString input(const QString& prompt, const QString& title, const QString& initial,
                          bool* ok) = 0;

    // The colour dialog preset to `initial`; an invalid colour means the user cancelled.
    virtual QColor colour(const QString& title, const QColor& initial) {
        (void)title;
        (void)initial;
        return {};
    }
    // The font dialog opened on font `name`, `size` points and `style` ("N", "B", "I" or "BI"):
    // the chosen font as "name,size,style", or "" when cancelled.
    virtual QString chooseFont(const QString& name, int size, const QString& style);
    // Opens a web page in the default browser (the shell's open command); false when the
    // system could not hand it over.
    virtual bool openWebPage(const QString& address);
};

// The dialogs in force; the Qt dialogs until something else is installed.
Dialogs& dialogs();
void setDialogs(Dialogs* d);  // caller keeps ownership; nullptr restores the Qt dialogs

// Widgets that wait windows must leave visible (a form's clock and close button): a wait window
// that would cover one of them, while it is shown, is placed below it. A widget leaves the list
// when it is destroyed.
void keepClearOfWaitWindows(QWidget* w);

// Makes `w` (not yet shown) cover its whole screen when it is shown: its geometry is the screen's,
// then it asks to be full screen. A PC without a window manager (a kiosk, a corridor monitor)
// grants no full-screen state; the geometry alone covers the screen there.
void fillScreen(QWidget* w);

// The Qt implementation (QMessageBox, QFileDialog and a small frameless wait window).
class QtDialogs final : public Dialogs {
public:
    void wait(const QString& text, int timeoutSeconds, bool noWait) override;
    void clearWait() override;
    Answer message(const QString& text, Buttons buttons, const QString& title, Icon icon,
                   Answer defaultAnswer) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& suggested,
                     const QString& filter) override;
    QString folder(const QString& caption, const QString& dir) override;
    QString input(const QString& prompt, const QString& title, const QString& initial,
                  bool* ok) override;
    QColor colour(const QString& title, const QColor& initial) override;
    QString chooseFont(const QString& name, int size, const QString& style) override;
};

// Scripted dialogs for tests: records every call; message boxes, file dialogs and inputs take
// their answers from queues (an empty queue answers with the default button / "" / cancel).
class ScriptedDialogs final : public Dialogs {
public:
    struct Call {
        QString kind;  // "wait", "message", "openFile", "saveFile", "folder", "input", "colour", "web"
        QString text;
        int timeout = 0;
        bool noWait = false;  // a wait window shown without waiting for its answer
        QString suggested;    // the name a save dialog offered
    };

    void wait(const QString& text, int timeoutSeconds, bool noWait) override;
    void clearWait() override {}
    Answer message(const QString& text, Buttons buttons, const QString& title, Icon icon,
                   Answer defaultAnswer) override;
    QString openFile(const QString& caption, const QString& dir, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& suggested,
                     const QString& filter) override;
    QString folder(const QString& caption, const QString& dir) override;
    QString input(const QString& prompt, const QString& title, const QString& initial,
                  bool* ok) override;
    // Recorded as "font" with the text "name,size,style" it opened on.
    QString chooseFont(const QString& name, int size, const QString& style) override;

    QColor colour(const QString& title, const QColor& initial) override;
    // Recorded as "web" with the address; nothing is opened.
    bool openWebPage(const QString& address) override;

    QList<Answer> answers;     // next message-box answers
    QStringList files;         // next file / folder dialog results
    QStringList inputs;        // next input results
    QList<QColor> colours;     // next colour-dialog results (an empty queue cancels)
    QColor lastColourShown;    // the colour the last colour dialog was preset to
    QStringList fonts;         // next font-dialog answers (empty queue: cancelled)
    QList<Call> calls;         // everything shown, in order

    QStringList texts(const QString& kind = QString()) const;  // texts shown, optionally by kind
    QString lastText() const { return calls.isEmpty() ? QString() : calls.last().text; }
};

}  // namespace kp

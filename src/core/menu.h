#pragma once
// The menu code table: for every six-digit menu code GGSSTT (GG tile or icon, SS second-level row,
// TT third-level row) its caption, rights test, the hand-over globals it sets and its action.
// The table itself is in menutable.cpp (one line per code); the forms it opens are reached by name
// through the form registry of menuforms.h. See docs/menu.md.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace kc {

struct Context;

// Who may see and run an entry. An entry whose show test fails is absent from its panel (the row
// stays empty); run all the same (a row left from the user before, a tile) it refuses, as does an
// entry that is shown but whose open test fails: "İşlem yetkiniz dahilinde değildir".
struct MenuGuard {
    int right = 0;        // 0: shown to everybody
    int showLevel = 0;    // shown when right `right` (or `orRight`) is at this level or higher
    int openRight = 0;    // 0: opens whenever it is shown
    int openLevel = 0;
    bool adminOnly = false;
    int orRight = 0;      // a second right that shows the entry as well
};

enum class MenuAction {
    None,            // caption only (or nothing)
    Group,           // its sub-entries fill the third-level panel
    Form,            // open form `target`
    SelectorLoop,    // open the student selector again while it comes back with sinifdegisti
    TablesThenForm,  // open `tables` (year folder), then form `target`
    DailySheet,      // date picker for one date, then the daily sheet of that date
    BookExport,      // the book table to an Excel file
    Printer,         // choose the current printer
    WebLink,         // open web address `target` (a key of the installation file)
    Help,            // help viewer with `topics`
};

struct MenuEntry {
    QString code;
    QString caption;  // null: no caption (the row stays empty and baslik keeps its value)
    MenuGuard guard;
    std::function<void(Context&)> sets;  // hand-over globals, set just before the action
    MenuAction action = MenuAction::None;
    QString target;
    QList<int> topics;
    QStringList tables;
};

// The whole table, in code order.
const std::vector<MenuEntry>& menuTable();
const MenuEntry* findMenuEntry(const QString& code);

// The code GGSSTT of three numbers ("0" put in front, last two characters of each).
QString menuCode(int gg, int ss, int tt);

bool menuShown(const MenuEntry& e);    // the entry passes its show test
bool menuOpens(const MenuEntry& e);    // ... and its open test
// `code` has an entry with a caption that the user's rights hide.
bool menuHidden(const QString& code);

// Caption lookup (menuler with enter false): when `code` has an entry with a caption that passes
// its show test, baslik takes the caption and true comes back; otherwise baslik keeps its value.
bool menuCaption(const QString& code);

enum class MenuRun {
    NoEntry,   // no entry: nothing happened
    Refused,   // hidden or not allowed by the user's rights: the refusal was shown
    Nothing,   // an entry without action (or a group)
    NotReady,  // its form is not built yet: "Bu bölüm henüz hazır değil." was shown
    Ran,       // the action ran (a modal form has closed again)
};
// Run mode (menuler with enter true): baslik, the entry's globals, then its action.
MenuRun menuRun(const QString& code, QWidget* parent);

// The printer choice (code 820000): a dialog that returns the chosen printer's name or "" when
// cancelled. The default one is Qt's printer dialog; tests install their own.
void setPrinterChooser(std::function<QString(QWidget*)> chooser);
// The printer choice of forms: the chooser above; a chosen printer goes into akprinter.
void choosePrinter(QWidget* parent);

// The web addresses of codes 100400 and 830000..860000: keys "urun", "sms", "bayi", "firma" of
// installation values web_<name> (core/settings.h), trimmed; empty when not set (none shipped).
// The menu opens only an address webAddressOk (core/procs.h) accepts.
QString webAddress(const QString& key);

}  // namespace kc

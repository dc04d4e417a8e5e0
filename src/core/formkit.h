#pragma once
// Small pieces the program's forms share: placed labels and display-only boxes, the close picture
// button, list grids, and the start of work that needs the tables to itself.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/dialogs.h"
#include "platform/result.h"

class QDateEdit;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;
class QWidget;
namespace kp { class Table; }

namespace kc {

QLabel* placeLabel(const QString& text, QWidget* parent, int x, int y, int w, int h = 22);
// A caption, right-aligned, beside the box it names (24 points high).
QLabel* captionLabel(const QString& text, QWidget* parent, int x, int y, int w);
// A text box named `name`, 24 points high, taking at most `maxLength` characters.
QLineEdit* textBox(QWidget* parent, const char* name, int x, int y, int w, int maxLength);
// A push button named `name` that Enter does not press.
QPushButton* formButton(const QString& text, QWidget* parent, const char* name, int x, int y, int w, int h = 28);
// A date box in dd/mm/yyyy, 24 points high. Read it with kc::takeDate (core/fieldbox.h): a blank
// box is the empty date, a half-typed one or a day that does not exist is refused.
QLineEdit* dateEntryBox(QWidget* parent, const char* name, int x, int y, int w);
// Gives a date box Turkish month and day names and, when it has a drop-down calendar, a calendar
// whose week starts on Monday, whatever the PC's language; every date box goes through it (after
// its calendar is switched on).
void turkishCalendar(QDateEdit* box);
// A colour number as the program keeps its colours (red + 256 * green + 65536 * blue) and back.
inline QColor colourFromNumber(int n) { return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF); }
inline int colourNumber(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }
// A display-only text box (headings, counts, names the form shows without taking input).
QLineEdit* displayBox(QWidget* parent, const char* name, int x, int y, int w);
// The close picture at (x, y): closes `form` with accept().
QToolButton* closePictureButton(QDialog* form, int x, int y);
// The help picture at (x, y): ozl/help_book_3d.png (a "?" while it is missing), tooltip "Yardım";
// opens the help topics `topics` over `form`.
QToolButton* helpPictureButton(QWidget* form, int x, int y, const std::vector<int>& topics);
// The close button of laid-out dialogs: the picture ozl/kapat.bmp (an "X" while it is missing),
// tooltip "Kapat"; closes `form` with reject().
QToolButton* kapatButton(QDialog* form);
// The look of a list grid: read-only, whole rows selected one at a time, no row numbers, compact
// rows, a fixed header height.
void listGridLook(QTableView* grid, int rowHeight = 17);
// A read-only, row-selecting list grid with compact rows and fixed headers.
QTableWidget* listGrid(QWidget* parent, const char* name, int columns, const QStringList& headers);
// Refills `grid` with one row per visible row of `t`, each filled by `fillRow(row)` while `t`
// stands on its record; then puts `t` back where it stood and makes that record's grid row
// current at `column` (the first row when the record is no longer listed). Returns the current
// grid row, -1 for an empty list.
int fillGridFromTable(QTableWidget* grid, kp::Table& t, int column, const std::function<void(int row)>& fillRow);
// A refusal or failure in a message box titled with the form's work.
void showWarning(const QString& title, const QString& text);
// Forms that copy or rebuild table files: close every table and open whatever opens meanwhile
// exclusively (the form runs aktif when it closes, which returns to shared opening).
void beginExclusiveWork();
// Shows the modal form once the tables it works on are open (`opened`); a failure to open them is
// shown in a wait window and the form is not shown.
template <class Form>
void execWhenOpened(const kp::Status& opened, QWidget* parent) {
    if (!opened) {
        kp::dialogs().wait(opened.message());
        return;
    }
    Form f(parent);
    f.exec();
}

}  // namespace kc

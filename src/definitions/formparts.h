#pragma once
// Pieces the definition forms share: the help button, the heading box and the coloured panels.
#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QFrame;
class QLineEdit;
class QTableWidget;
class QToolButton;
class QWidget;

namespace kp {
class Table;
}

namespace kc {

// The help picture button at (x, y): opens the help viewer on `topic`.
QToolButton* helpButton(QDialog* form, int x, int y, int topic);
// The display-only heading box of a form without a title bar.
QLineEdit* headingBox(QWidget* parent, const QString& text, int x, int y, int w);
// A framed panel named `name`; its own background (not its boxes') takes the colour.
QFrame* colourPanel(QWidget* parent, const char* name, int x, int y, int w, int h);
void setPanelColour(QFrame* panel, const QColor& c);

// A list grid over a table: one grid row per visible row of `t` in the order it is open, its
// cells from `cells`, every item carrying the row's record number. Selects the grid row of
// `selectRec` (the first row when it is not listed) without signalling; leaves `t` at its end.
void fillRecordGrid(QTableWidget* grid, kp::Table& t, const std::function<QStringList(const kp::Table&)>& cells,
                    int selectRec);
// The record number of the grid's current row (0: none).
int gridRecord(const QTableWidget* grid);
// The record to show after the current row is deleted: the next row's, else the previous row's.
int recordAfterDelete(const QTableWidget* grid);
// Moves `t` to the grid's current record, or past its end when the grid has none.
void goGridRecord(const QTableWidget* grid, kp::Table& t);

// The panel colours of the definition forms.
inline QColor paleBlue() { return QColor(196, 214, 255); }
inline QColor changedRed() { return QColor(255, 106, 106); }

}  // namespace kc

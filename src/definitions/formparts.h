#pragma once
// Pieces the definition forms share: the help button, the heading box and the coloured panels.
#include <QColor>
#include <QString>

class QDialog;
class QFrame;
class QLineEdit;
class QToolButton;
class QWidget;

namespace kc {

// The help picture button at (x, y): opens the help viewer on `topic`.
QToolButton* helpButton(QDialog* form, int x, int y, int topic);
// The display-only heading box of a form without a title bar.
QLineEdit* headingBox(QWidget* parent, const QString& text, int x, int y, int w);
// A framed panel named `name`; its own background (not its boxes') takes the colour.
QFrame* colourPanel(QWidget* parent, const char* name, int x, int y, int w, int h);
void setPanelColour(QFrame* panel, const QColor& c);

// The panel colours of the definition forms.
inline QColor paleBlue() { return QColor(196, 214, 255); }
inline QColor changedRed() { return QColor(255, 106, 106); }

}  // namespace kc

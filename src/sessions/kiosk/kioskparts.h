#pragma once
// The look the kiosk's full-screen forms share: touch buttons, the texts of the 1024x768 stage,
// the institution logo and the stage's background.
#include <QString>

class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

namespace kc::kiosk {

// A touch button at (x, y): it takes no focus (the form keeps it where it wants it) and Enter does
// not press it.
QPushButton* touchButton(const QString& text, QWidget* parent, const QString& name, const char* style, int x, int y,
                         int w, int h);
// A dark blue text of `px` pixels.
QLabel* stageText(const QString& t, QWidget* parent, int x, int y, int w, int h, int px, bool bold);
// The institution logo (aklogoyer) at the stage's top left, tool tip "ideal bolyut : 75 X 130";
// empty while the picture is missing.
QLabel* institutionLogo(QWidget* stage);
// Paints `w` with `background` stretched over it, or without one a blue gradient: pale, or dark
// for the corridor screens.
void paintStage(QWidget* w, const QPixmap* background, bool dark = false);

}  // namespace kc::kiosk

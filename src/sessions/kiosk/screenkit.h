#pragma once
// Pieces the corridor screens and the ticker editor share: their background picture and the
// fixed-width font the ticker scrolls in.
#include <QFont>
#include <QPixmap>
#include <QString>

class QPainter;
class QWidget;

namespace kc::display {

// The picture at `relative` (program folder, any case), or a null pixmap when it is missing.
QPixmap picture(const QString& relative);
// Fills `w` with `background`, or while the picture is missing with a quiet blue gradient (dark for
// the corridor screens, light for the editor).
void paintBackground(QPainter& p, const QWidget& w, const QPixmap& background, bool dark = true);
// A fixed-width bold font of `pixels`: the ticker moves one character at a time.
QFont tickerFont(int pixels);

}  // namespace kc::display

#pragma once
// Pieces the corridor screens and the ticker editor share: their background picture and the
// fixed-width font the ticker scrolls in (the stage itself is painted by kiosk::paintStage).
#include <QFont>
#include <QPixmap>
#include <QString>

namespace kc::display {

// The picture at `relative` (program folder, any case), or a null pixmap when it is missing.
QPixmap picture(const QString& relative);
// A fixed-width bold font of `pixels`: the ticker moves one character at a time.
QFont tickerFont(int pixels);

}  // namespace kc::display

/*
 * Loads a picture by its relative path and builds the ticker's fixed-width font.
 */
#include "sessions/kiosk/screenkit.h"

#include <QFileInfo>
#include <QFontDatabase>

#include "platform/filecase.h"
#include "platform/fonts.h"

namespace kc::display {

QPixmap picture(const QString& relative) {
    const QString p = kp::existingCase(relative);
    return QFileInfo::exists(p) ? QPixmap(p) : QPixmap();
}

QFont tickerFont(int pixels) {
    // Must come first: the family check below can find only fonts that are already loaded, and
    // otherwise takes the system's fixed font.
    kp::loadProgramFonts();
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    if (!QFontDatabase::families().contains(f.family())) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

}  // namespace kc::display

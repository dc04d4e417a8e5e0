#include "sessions/kiosk/screenkit.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>

#include "platform/filecase.h"
#include "platform/fonts.h"

namespace kc::display {

QPixmap picture(const QString& relative) {
    const QString p = kp::existingCase(relative);
    return QFileInfo::exists(p) ? QPixmap(p) : QPixmap();
}

void paintBackground(QPainter& p, const QWidget& w, const QPixmap& background, bool dark) {
    if (!background.isNull()) {
        p.drawPixmap(w.rect(), background);
        return;
    }
    QLinearGradient g(0, 0, 0, w.height());
    g.setColorAt(0, dark ? QColor(18, 44, 96) : QColor(236, 242, 250));
    g.setColorAt(1, dark ? QColor(8, 20, 52) : QColor(196, 214, 236));
    p.fillRect(w.rect(), g);
}

QFont tickerFont(int pixels) {
    kp::loadProgramFonts();
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    if (!QFontDatabase::families().contains(f.family())) f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setStyleHint(QFont::Monospace);
    f.setPixelSize(pixels);
    f.setBold(true);
    return f;
}

}  // namespace kc::display

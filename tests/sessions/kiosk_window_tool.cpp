// A kiosk window on a real display: in program folder argv[1] (school year 2014) it opens the
// window argv[2] ("giriskod", "izin" or "tamekran") through the program's own opener, and once it
// is up prints "<window x y w h> <screen x y w h>", saves a picture of the whole screen to argv[3]
// and exits. Run under an X server without a window manager, it shows whether the window covers
// the screen by itself.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "core/context.h"
#include "sessions/kiosk/corridorscreen.h"
#include "sessions/kiosk/kioskdoor.h"
#include "sessions/kiosk/kioskscreen.h"
#include "sessions/kiosk/kioskslipsform.h"

namespace {

QString rect(const QRect& r) { return QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    kc::ctx().ak_yil = 2014;
    const QString form = QString::fromLatin1(argv[2]);
    const QString shot = QString::fromLocal8Bit(argv[3]);
    QTimer::singleShot(1500, [shot] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            std::puts("no window");
            std::fflush(stdout);
            _exit(4);
        }
        QScreen* s = w->screen();
        const QString line = rect(w->frameGeometry()) + QStringLiteral(" | ") + rect(s->geometry());
        s->grabWindow(0).save(shot);
        std::puts(line.toLatin1().constData());
        std::fflush(stdout);
        _exit(0);
    });
    if (form == QLatin1String("giriskod")) {
        kc::runKiosk(nullptr);
    } else if (form == QLatin1String("izin")) {
        kc::openKioskSlips(nullptr);
    } else if (form == QLatin1String("tamekran")) {
        kc::runCorridorScreen(kc::CorridorScreen::Variant::Bells, nullptr);
    } else {
        return 2;
    }
    std::puts("closed before it was measured");
    return 3;
}

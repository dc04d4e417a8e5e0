#include "sessions/kiosk/plugin.h"

#include "core/menuforms.h"
#include "sessions/kiosk/kioskscreen.h"
#include "sessions/kiosk/kiosksetupform.h"

namespace kc {

void registerKioskPlugin() {
    // Menu 030700 "Etüt Tanımları ve Öğrenci Şifreleri".
    registerForm(QStringLiteral("bb_sinirlama"), [](QWidget* parent) { openKioskSetup(parent); });
    // Menu 030300 "Dokunmatik Ekran (Kiosk)": the start program and its identification screen.
    registerForm(QStringLiteral("giris"), [](QWidget* parent) { runKiosk(parent); });
}

}  // namespace kc

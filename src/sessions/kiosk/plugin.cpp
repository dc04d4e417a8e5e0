#include "sessions/kiosk/plugin.h"

#include "core/menuforms.h"
#include "sessions/kiosk/kioskscreen.h"
#include "sessions/kiosk/kiosksetupform.h"
#include "sessions/kiosk/kioskslipsform.h"

namespace kc {

void registerKioskPlugin() {
    // Menu 030700 "Etüt Tanımları ve Öğrenci Şifreleri".
    registerForm(QStringLiteral("bb_sinirlama"), [](QWidget* parent) { openKioskSetup(parent); });
    // Menu 030300 "Dokunmatik Ekran (Kiosk)": the start program and its identification screen.
    registerForm(QStringLiteral("giris"), [](QWidget* parent) { runKiosk(parent); });
    // The slip form of an identified student ("İZİN BELGELERİ" on the identification screen).
    registerForm(QStringLiteral("izin"), [](QWidget* parent) { openKioskSlips(parent); });
}

}  // namespace kc

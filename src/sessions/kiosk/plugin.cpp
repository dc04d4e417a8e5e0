#include "sessions/kiosk/plugin.h"

#include "core/menuforms.h"
#include "sessions/kiosk/corridorscreen.h"
#include "sessions/kiosk/kioskgridform.h"
#include "sessions/kiosk/kioskscreen.h"
#include "sessions/kiosk/sessionaccountforms.h"
#include "sessions/kiosk/sessionfollowupforms.h"
#include "sessions/kiosk/kiosksetupform.h"
#include "sessions/kiosk/kioskslipsform.h"
#include "sessions/kiosk/tickereditorform.h"

namespace kc {

void registerKioskPlugin() {
    kiosk::publishStatGlobals();
    // Menu 030500 / 030600 / 030900 / 031001 / 031002: statistics, session SMS, deletion, fee accounts.
    registerForm(QStringLiteral("istatistik"), [](QWidget* parent) { kiosk::istatistik(parent); });
    registerForm(QStringLiteral("birebirsms"), [](QWidget* parent) { kiosk::birebirsms(parent); });
    registerForm(QStringLiteral("kayitsil"), [](QWidget* parent) { kiosk::kayitsil(parent); });
    registerForm(QStringLiteral("aogrencisec"), [](QWidget* parent) { kiosk::aogrencisec(parent); });
    registerForm(QStringLiteral("aogretmensec"), [](QWidget* parent) { kiosk::aogretmensec(parent); });
    // Menu 030700 "Etüt Tanımları ve Öğrenci Şifreleri".
    registerForm(QStringLiteral("bb_sinirlama"), [](QWidget* parent) { openKioskSetup(parent); });
    // Menu 030300 "Dokunmatik Ekran (Kiosk)": the start program and its identification screen.
    registerForm(QStringLiteral("giris"), [](QWidget* parent) { runKiosk(parent); });
    // The slip form of an identified student ("İZİN BELGELERİ" on the identification screen).
    registerForm(QStringLiteral("izin"), [](QWidget* parent) { openKioskSlips(parent); });
    // Menus 030801 .. 030803: the corridor screens; 030804 "Altyazı girişleri": their ticker.
    registerForm(QStringLiteral("tamekran"),
                 [](QWidget* parent) { runCorridorScreen(CorridorScreen::Variant::Bells, parent); });
    registerForm(QStringLiteral("tamekran2"),
                 [](QWidget* parent) { runCorridorScreen(CorridorScreen::Variant::Video, parent); });
    registerForm(QStringLiteral("tamekran3"),
                 [](QWidget* parent) { runCorridorScreen(CorridorScreen::Variant::Board, parent); });
    registerForm(QStringLiteral("altyazi"), [](QWidget* parent) { openTickerEditor(parent); });
    // The booking grid of the identified student or teacher ("BİREBİR ETÜT").
    registerForm(QStringLiteral("birebir7"), [](QWidget* parent) { kiosk::openKioskGrid(parent); });
}

}  // namespace kc

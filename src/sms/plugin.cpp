#include "sms/plugin.h"

#include "core/menuforms.h"
#include "core/starthooks.h"
#include "sms/account.h"
#include "sms/accountform.h"
#include "sms/composerform.h"
#include "sms/gateway.h"
#include "sms/queuewindow.h"

namespace kc {

void registerSmsPlugin() {
    // The SMS account, as soon as the settings table and the SMS password store are loaded.
    addStartStep(StartPoint::SettingsOpened, QStringLiteral("sms hesabı"), [] { return smsvok(); });
    setQueueViewer(showQueueWindow);
    registerForm(QStringLiteral("sms_ayar"), [](QWidget* parent) {
        SmsAyarForm f(parent);
        f.exec();
    });
    // The composer: every caller builds `sill`, sets mesajkim and opens "sms4".
    registerForm(QStringLiteral("sms4"), smsComposer);
    // The test send by hand (no menu entry; also the "Deneme Mesajı" button of "SMS Ayarları").
    registerForm(QStringLiteral("api"), [](QWidget*) { api(); });
}

}  // namespace kc

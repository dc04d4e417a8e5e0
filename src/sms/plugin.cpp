#include "sms/plugin.h"

#include "core/starthooks.h"
#include "sms/account.h"

namespace kc {

void registerSmsPlugin() {
    // The SMS account, as soon as the settings table and the SMS password store are loaded.
    addStartStep(StartPoint::SettingsOpened, QStringLiteral("sms hesabı"), [] { return smsvok(); });
}

}  // namespace kc

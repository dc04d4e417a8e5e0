#pragma once

namespace kc {

// Registers the SMS subsystem: the SMS account loaded at start-up, "SMS Ayarları" (sms_ayar), the
// composer (sms4) and the test send (api).
void registerSmsPlugin();

}  // namespace kc

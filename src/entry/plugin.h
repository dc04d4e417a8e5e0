#pragma once

namespace kc {

// Registers the entry control: the entry/exit panel (parmakizi), its SMS template editor
// (pi_mesaj), the entry/exit reports (parrapor) and the card test panel (usbkart).
void registerEntryPlugin();

}  // namespace kc

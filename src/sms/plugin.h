#pragma once

namespace kc {

// Registers the SMS subsystem: the SMS account loaded at start-up.
void registerSmsPlugin();

}  // namespace kc

#pragma once

namespace kc {

// Registers the bell subsystem: the bell screen "zil0" and the lesson start times read at start-up.
void registerBellPlugin();

}  // namespace kc

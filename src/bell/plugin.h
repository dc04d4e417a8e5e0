#pragma once

namespace kc {

// Registers the bell subsystem: the bell screen "zil0", the lesson-hours editor "zil4" and the lesson start times read at start-up.
void registerBellPlugin();

}  // namespace kc

#pragma once
// The program's entry above the subsystems.

namespace kc {

// Calls the registration function of every subsystem folder (its plugin.h), so that their forms
// open from the menu and their start-up steps run. Safe to call more than once.
void registerPlugins();

}  // namespace kc

#pragma once

namespace kc {

// Registers the reminders screen "hat".
void registerRemindersPlugin();

}  // namespace kc

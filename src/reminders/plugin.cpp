/*
 * Binds the form name to a lambda that runs runReminders() under the given parent.
 */
#include "reminders/plugin.h"

#include "core/menuforms.h"
#include "reminders/reminderform.h"

namespace kc {

void registerRemindersPlugin() {
    registerForm(QStringLiteral("hat"), [](QWidget* parent) { runReminders(parent); });
}

}  // namespace kc

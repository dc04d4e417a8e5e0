/*
 * Binds the form name mental to runTrainer(), which opens the answer log before showing the form.
 */
#include "mental/plugin.h"

#include "core/menuforms.h"
#include "mental/trainerform.h"

namespace kc {

void registerMentalPlugin() {
    registerForm(QStringLiteral("mental"), [](QWidget* parent) { runTrainer(parent); });
}

}  // namespace kc

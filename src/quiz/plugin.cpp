/*
 * Registers a handler under the form name "bilgi0" that runs the competition list.
 */
#include "quiz/plugin.h"

#include "core/menuforms.h"
#include "quiz/competitionforms.h"

namespace kc {

void registerQuizPlugin() {
    registerForm(QStringLiteral("bilgi0"), [](QWidget* parent) { quiz::runCompetitionList(parent); });
}

}  // namespace kc

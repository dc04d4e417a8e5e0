#include "exams/scoring/plugin.h"

#include "core/starthooks.h"
#include "exams/scoring/procedures.h"

namespace kc {

void registerExamScoringPlugin() {
    // With the other procedures report layouts call by name.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("puan yordamları"), [] {
        registerScoringProcedures();
        return kp::Status();
    });
}

}  // namespace kc

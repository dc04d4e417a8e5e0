#include "exams/scoring/plugin.h"

#include "core/menuforms.h"
#include "core/starthooks.h"
#include "exams/reading/examforms.h"
#include "exams/scoring/calculatorform.h"
#include "exams/scoring/procedures.h"

namespace kc {

void registerExamScoringPlugin() {
    registerForm(examforms::kScoring, hesapla);
    // With the other procedures report layouts call by name.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("puan yordamları"), [] {
        registerScoringProcedures();
        return kp::Status();
    });
}

}  // namespace kc

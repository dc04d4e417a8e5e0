#include "exams/scoring/plugin.h"

#include "core/menuforms.h"
#include "core/starthooks.h"
#include "exams/reading/examforms.h"
#include "exams/scoring/calculatorform.h"
#include "exams/scoring/medicalforms.h"
#include "exams/scoring/mergedlistform.h"
#include "exams/scoring/procedures.h"
#include "exams/scoring/topicforms.h"
#include "exams/scoring/topicmapform.h"

namespace kc {

void registerExamScoringPlugin() {
    registerForm(examforms::kScoring, hesapla);
    // Menu code 020207: the merged YGS-LYS exams.
    registerForm(QStringLiteral("voklys"), voklys);
    // The question-map editors, opened beside the results grid or the exam list.
    registerForm(examforms::kTopicMap, vok_konu);
    registerForm(examforms::kTopicPoints, vok_konu2);
    registerForm(examforms::kTopicLaw, vok_konu13);
    // The medical-faculty screens.
    registerForm(examforms::kTopic21, vokkonu21);
    registerForm(examforms::kPracticalMarks, pratik2);
    registerForm(examforms::kTopicScores21, karneanaliz3);
    // With the other procedures report layouts call by name.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("puan yordamları"), [] {
        registerScoringProcedures();
        return kp::Status();
    });
}

}  // namespace kc

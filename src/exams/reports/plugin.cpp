/*
 * Connects the exam report screens to the rest of the program in one call. Screens are registered
 * under the names that open them, while work that needs the running state is handed over as start
 * steps: the pick lists for WorkingState, the functions called by card layouts for SettingsRead.
 */
#include "exams/reports/plugin.h"

#include "core/menuforms.h"
#include "core/starthooks.h"
#include "exams/reports/analysisforms.h"
#include "exams/reports/cardform.h"
#include "exams/reports/cardfuncs.h"
#include "exams/reports/listsform.h"
#include "exams/reports/netsform.h"
#include "exams/reports/multiexamforms.h"
#include "exams/reports/multireports.h"
#include "exams/reports/picklists.h"
#include "exams/reports/remedialforms.h"
#include "exams/reports/resultsmsform.h"
#include "exams/reports/statefuncs.h"
#include "exams/reports/topicreportsform.h"
#include "exams/reports/topics.h"
#include "exams/reports/ygsimportform.h"

namespace kc {

void registerExamReportsPlugin() {
    // The pick lists, rebuilt at every re-initialisation of the working state.
    addStartStep(StartPoint::WorkingState, QStringLiteral("seçim listeleri"), [] {
        // The first list that fails ends the step with its status; if OKUL fails, the class and
        // stream lists stay as they were.
        for (const char* list : {"OKUL", "SINIF", "BOLUM"})
            if (kp::Status s = _osb(QString::fromLatin1(list)); !s) return s;
        return kp::Status();
    });
    registerForm(QStringLiteral("karne"), karne);
    registerForm(QStringLiteral("karneanaliz2"), karneanaliz2);
    // Only the first entry spells out its type and the others take it over, so an opener added
    // here needs the same signature as vokrapor0.
    for (const auto& [name, opener] : {std::pair{"vokrapor0", &vokrapor0}, {"vokrapor1", &vokrapor1}, {"vokrapor3", &vokrapor3},
                                       {"ekders0", &ekders0}, {"yeniprog", &yeniprog}, {"ekders", &ekders}})
        registerForm(QString::fromLatin1(name), opener);
    registerForm(QStringLiteral("puansira"), puansira);
    registerForm(QStringLiteral("liste123"), liste123);
    registerForm(QStringLiteral("sms2"), sms2);
    registerForm(QStringLiteral("excelygs"), excelygs);
    // The analysis screens and the functions their layouts call.
    registerAnalysisForms();
    // The functions report-card layouts call by name.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("karne işlevleri"), [] {
        // No status is taken from these calls, so the step itself reports success.
        cards::registerCardFunctions();
        topics::registerTopicFunctions();
        multiexam::registerMultiExamFunctions();
        statefuncs::registerStateFunctions();
        return kp::Status();
    });
}

}  // namespace kc

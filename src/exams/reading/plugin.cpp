#include "exams/reading/plugin.h"

#include "core/menuforms.h"
#include "core/starthooks.h"
#include "exams/reading/examdialog.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examlistform.h"
#include "exams/reading/manualentry.h"
#include "exams/reading/pdfkeyform.h"
#include "exams/reading/poolpicker.h"
#include "exams/reading/resultsgrid.h"
#include "exams/reading/examtypes.h"
#include "exams/reading/layoutfuncs.h"
#include "exams/reading/readerforms.h"
#include "exams/reading/typedefforms.h"
#include "platform/dialogs.h"

namespace kc {

void registerExamReadingPlugin() {
    // The reader-file import and the answer-key editors.
    registerReaderForms();
    registerForm(examforms::kExamList, vok);
    registerForm(examforms::kExamDialog, yenisnv);
    registerForm(examforms::kResultsGrid, optik);
    registerForm(examforms::kManualEntry, manuald2);
    registerForm(examforms::kPoolPicker, ogrencisec);
    registerForm(QStringLiteral("pdf_anahtar"), pdf_anahtar);
    // The exam-type definitions screen and its editors.
    registerTypeDefinitionForms();
    // The shipped exam-type table, built when missing. A failure is told and the start goes on:
    // the model builds it again the first time it is needed.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("sınav türleri"), [] {
        if (kp::Status s = shipSnvtur(); !s) kp::dialogs().wait(s.message());
        return kp::Status();
    });
    // The functions exam layouts call by name.
    addStartStep(StartPoint::SettingsRead, QStringLiteral("sınav rapor işlevleri"), [] {
        registerExamLayoutFunctions();
        return kp::Status();
    });
}

}  // namespace kc

#include "surveys/plugin.h"

#include "core/menuforms.h"
#include "surveys/surveylist.h"

namespace kc {

void registerSurveysPlugin() {
    registerForm(QStringLiteral("anket0"), [](QWidget* parent) { surveys::runSurveyList(parent); });
    registerForm(QStringLiteral("yenianket"), [](QWidget* parent) { surveys::runSurveyEditor(parent); });
}

}  // namespace kc

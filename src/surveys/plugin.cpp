/*
 * Hands registerForm three form names, each with a small lambda that passes the parent widget on
 * to the matching survey window's run function.
 */
#include "surveys/plugin.h"

#include "core/menuforms.h"
#include "surveys/surveylist.h"
#include "surveys/surveyscreen.h"

namespace kc {

void registerSurveysPlugin() {
    registerForm(QStringLiteral("anket0"), [](QWidget* parent) { surveys::runSurveyList(parent); });
    registerForm(QStringLiteral("yenianket"), [](QWidget* parent) { surveys::runSurveyEditor(parent); });
    registerForm(QStringLiteral("anket2"), [](QWidget* parent) { surveys::runSurveyScreen(parent); });
}

}  // namespace kc

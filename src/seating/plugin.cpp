/*
 * Ties four form names to the functions that run the seating dialogs, so that a form can be opened
 * by its name alone; it has to run before one of these names is requested.
 */
#include "seating/plugin.h"

#include "core/menuforms.h"
#include "seating/candidatelist.h"
#include "seating/distributionform.h"
#include "seating/eventforms.h"
#include "seating/registrationform.h"

namespace kc {

void registerSeatingPlugin() {
    registerForm(QStringLiteral("sts_0"), [](QWidget* parent) { seating::runEventList(parent); });
    registerForm(QStringLiteral("sts_dagit"), [](QWidget* parent) { seating::runDistribution(parent); });
    registerForm(QStringLiteral("sts_ogr"), [](QWidget* parent) { seating::runRegistration(parent); });
    registerForm(QStringLiteral("sts_1"), [](QWidget* parent) { seating::runCandidateList(parent); });
}

}  // namespace kc

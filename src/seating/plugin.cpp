#include "seating/plugin.h"

#include "core/menuforms.h"
#include "seating/distributionform.h"
#include "seating/eventforms.h"

namespace kc {

void registerSeatingPlugin() {
    registerForm(QStringLiteral("sts_0"), [](QWidget* parent) { seating::runEventList(parent); });
    registerForm(QStringLiteral("sts_dagit"), [](QWidget* parent) { seating::runDistribution(parent); });
}

}  // namespace kc

#include "seating/plugin.h"

#include "core/menuforms.h"
#include "seating/eventforms.h"

namespace kc {

void registerSeatingPlugin() {
    registerForm(QStringLiteral("sts_0"), [](QWidget* parent) { seating::runEventList(parent); });
}

}  // namespace kc

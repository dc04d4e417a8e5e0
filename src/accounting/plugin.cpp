#include "accounting/plugin.h"

#include "accounting/cardform.h"
#include "accounting/expensecatsform.h"
#include "core/menuforms.h"

namespace kc {

void registerAccountingPlugin() {
    registerForm(QStringLiteral("muh0"), [](QWidget* parent) { accounting::muh0(parent); });
    registerForm(QStringLiteral("gider"), [](QWidget* parent) { accounting::gider(parent); });
}

}  // namespace kc

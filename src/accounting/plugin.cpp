#include "accounting/plugin.h"

#include "accounting/cardform.h"
#include "accounting/cashbookform.h"
#include "accounting/collectionsform.h"
#include "accounting/expensecatsform.h"
#include "accounting/movementsform.h"
#include "accounting/paymentform.h"
#include "core/menuforms.h"

namespace kc {

void registerAccountingPlugin() {
    accounting::publishMovementGlobals();
    accounting::publishCollectionGlobals();
    registerForm(QStringLiteral("muhrapor"), [](QWidget* parent) { accounting::muhrapor(parent); });
    registerForm(QStringLiteral("sms_muh1"), [](QWidget* parent) { accounting::smsMuh1(parent); });
    registerForm(QStringLiteral("muh0"), [](QWidget* parent) { accounting::muh0(parent); });
    registerForm(QStringLiteral("muhrapor3"), [](QWidget* parent) { accounting::muhrapor3(parent); });
    registerForm(QStringLiteral("gider"), [](QWidget* parent) { accounting::gider(parent); });
    registerForm(QStringLiteral("muhode2"), [](QWidget* parent) { accounting::runPaymentEntry(parent); });
}

}  // namespace kc

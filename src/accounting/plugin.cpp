/*
 * Connects the accounting screens to the program's form registry. One call publishes two sets of
 * globals and then registers eleven form names, each with a small function that passes the parent
 * widget on to the matching accounting entry point.
 */
#include "accounting/plugin.h"

#include "accounting/cardform.h"
#include "accounting/cashbookform.h"
#include "accounting/collectionsform.h"
#include "accounting/customerforms.h"
#include "accounting/datacheckform.h"
#include "accounting/expensecatsform.h"
#include "accounting/invoiceforms.h"
#include "accounting/movementsform.h"
#include "accounting/paymentform.h"
#include "core/menuforms.h"

namespace kc {

// Each name is the key a form is registered under, so renaming one here also means changing
// whatever opens it by that text. The lambdas capture nothing, so they stay valid after this
// function returns. "muhode2" leads to runPaymentEntry, not to a function of its own name.
void registerAccountingPlugin() {
    accounting::publishMovementGlobals();
    accounting::publishCollectionGlobals();
    registerForm(QStringLiteral("muhrapor"), [](QWidget* parent) { accounting::muhrapor(parent); });
    registerForm(QStringLiteral("sms_muh1"), [](QWidget* parent) { accounting::smsMuh1(parent); });
    registerForm(QStringLiteral("muh0"), [](QWidget* parent) { accounting::muh0(parent); });
    registerForm(QStringLiteral("muhrapor3"), [](QWidget* parent) { accounting::muhrapor3(parent); });
    registerForm(QStringLiteral("gider"), [](QWidget* parent) { accounting::gider(parent); });
    registerForm(QStringLiteral("muhode2"), [](QWidget* parent) { accounting::runPaymentEntry(parent); });
    registerForm(QStringLiteral("fat2"), [](QWidget* parent) { accounting::fat2(parent); });
    registerForm(QStringLiteral("fattesvik"), [](QWidget* parent) { accounting::fattesvik(parent); });
    registerForm(QStringLiteral("fatrapor"), [](QWidget* parent) { accounting::fatrapor(parent); });
    registerForm(QStringLiteral("bakim3"), [](QWidget* parent) { accounting::bakim3(parent); });
    registerForm(QStringLiteral("a_fatura"), [](QWidget* parent) { accounting::a_fatura(parent); });
}

}  // namespace kc

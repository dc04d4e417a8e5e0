#include "entry/plugin.h"

#include "core/menuforms.h"
#include "entry/cardtestform.h"
#include "entry/panelform.h"
#include "entry/reportform.h"
#include "entry/templateform.h"

namespace kc {

void registerEntryPlugin() {
    // Menu codes 080100 (kartparmak "PARMAK") and 080200 ("KART").
    registerForm(QStringLiteral("parmakizi"), [](QWidget* parent) {
        entry::PanelForm f(parent);
        f.exec();
    });
    // Menu code 080300.
    registerForm(QStringLiteral("parrapor"), [](QWidget* parent) {
        entry::ReportForm f(parent);
        f.exec();
    });
    // No menu entry opens the card test panel; it is reached by name.
    registerForm(QStringLiteral("usbkart"), [](QWidget* parent) {
        entry::CardTestForm f(parent);
        f.exec();
    });
    registerForm(QStringLiteral("pi_mesaj"), [](QWidget* parent) {
        entry::TemplateForm f(parent);
        f.exec();
    });
}

}  // namespace kc

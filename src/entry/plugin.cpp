#include "entry/plugin.h"

#include "core/menuforms.h"
#include "entry/templateform.h"

namespace kc {

void registerEntryPlugin() {
    registerForm(QStringLiteral("pi_mesaj"), [](QWidget* parent) {
        entry::TemplateForm f(parent);
        f.exec();
    });
}

}  // namespace kc

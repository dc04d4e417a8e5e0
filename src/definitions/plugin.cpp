#include "definitions/plugin.h"

#include "core/menuforms.h"
#include "definitions/cardeditor.h"

namespace kc {

void registerDefinitionsPlugin() {
    // The card editor of the small lookup tables (kart_dosya names the table).
    registerForm("hazir_kart", [](QWidget* parent) { hazirKart(parent); });
}

}  // namespace kc

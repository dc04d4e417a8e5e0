#include "definitions/plugin.h"

#include "core/menuforms.h"
#include "definitions/cardeditor.h"
#include "definitions/classesform.h"
#include "definitions/institutionform.h"
#include "definitions/teacherforms.h"

namespace kc {

void registerDefinitionsPlugin() {
    // The card editor of the small lookup tables (kart_dosya names the table).
    registerForm("hazir_kart", [](QWidget* parent) { hazirKart(parent); });
    // The institution's general settings (menu 090100).
    registerForm("tanimlar", [](QWidget* parent) { tanimlar(parent); });
    // Branches and classes (menu 090200 and 870000).
    registerForm("dershane", [](QWidget* parent) { dershaneFormu(parent); });
    // Teachers, subjects and topics (menu 090400, 090500 and the forms they open).
    registerTeacherForms();
}

}  // namespace kc

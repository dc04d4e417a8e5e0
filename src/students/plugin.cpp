#include "students/plugin.h"

#include "core/menuforms.h"
#include "students/actionform.h"
#include "students/bulkassignform.h"
#include "students/busform.h"
#include "students/cardform.h"
#include "students/excelimportform.h"
#include "students/noteform.h"
#include "students/registerform.h"
#include "students/regstatsform.h"
#include "students/rollcallform.h"
#include "students/selectorform.h"

namespace kc {

void registerStudentsPlugin() {
    // The register, opened by the menu on the table its entry names in ogrdosya.
    registerForm(QStringLiteral("ogrenci1"), [](QWidget* parent) { students::ogrenci1(parent); });
    // The student card, in the mode gelen names, on the table of the open register.
    registerForm(QStringLiteral("tekog"), [](QWidget* parent) { students::tekog(parent); });
    // The note and interview editor of the register's current student (gelyer, gelen).
    registerForm(QStringLiteral("yenigorus"), [](QWidget* parent) { students::yenigorus(parent); });
    // The student selector in the mode rapor names, and its action form (the Excel field report
    // opens the action form directly).
    registerForm(QStringLiteral("birebirrapor"), [](QWidget* parent) { students::birebirrapor(parent); });
    registerForm(QStringLiteral("arapor"), [](QWidget* parent) { students::arapor(parent); });
    // The roll-call sheets of menu code 250000.
    // The student import of menu code 010600.
    registerForm(QStringLiteral("excel2"), [](QWidget* parent) { students::excel2(parent); });
    // The bulk assignment of sex, club or adviser (k_a_r_t), menu codes 010402, 010801, 010900.
    registerForm(QStringLiteral("danisman"), [](QWidget* parent) { students::danisman(parent); });
    // The school bus: vehicles and their students (010701), the vehicle card, the picker of the
    // student card.
    registerForm(QStringLiteral("servis"), [](QWidget* parent) { students::servis(parent); });
    registerForm(QStringLiteral("servisyeni"), [](QWidget* parent) { students::servisyeni(parent); });
    registerForm(QStringLiteral("sersec"), [](QWidget* parent) { students::sersec(parent); });
    // The registration-date list (010502) and the registration statistics (011000).
    registerForm(QStringLiteral("orapor"), [](QWidget* parent) { students::orapor(parent); });
    registerForm(QStringLiteral("akayit"), [](QWidget* parent) { students::akayit(parent); });
    registerForm(QStringLiteral("yoklamafis"), [](QWidget* parent) { students::yoklamafis(parent); });
}

}  // namespace kc

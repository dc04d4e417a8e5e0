#pragma once
// The report layouts and the small tables shipped in the `yazici` folder of the program folder:
// the layouts (data/yazici/*.kly, compiled in as resources) and two tables built from text files
// compiled in beside them:
//   yazici/yaztumu    the field catalogue of the Excel student report and the Excel import: one
//                     row per student field (`secim` N1 tick, `alanbaslik` C20 caption, `alanadi`
//                     C11 field name); row 53 names the notes, row 54 the fee columns (no field),
//                     row 58 the registration type.
//   yazici/muhsayfa1  the lines of the payment-plan contract printed by `muh_odeplanovra2`
//                     (`yazno` N2 line number, `cumle` C100 text, `ozel1` C60 extra text).
// Nothing already there is replaced: a layout the office has edited stays as it is.
#include <QString>
#include <QStringList>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// The plain names of the shipped layouts ("liste_21", "muh_odeplanovra2"), sorted.
QStringList shippedLayouts();
// The shipped text of a layout (empty for a name that is not shipped).
QString shippedLayoutText(const QString& name);

// Copies every shipped layout missing from `yazici/` of the working folder and creates the two
// shipped tables where missing. A layout or table that cannot be written is skipped (the report
// then says its file is missing); the first failure is returned, after trying the rest.
kp::Status installLayouts();

// The schemas of the shipped tables.
kp::Schema yaztumuSchema();
kp::Schema muhsayfa1Schema();
// Paths relative to the program folder.
QString yaztumuPath();    // "yazici/yaztumu.dbf"
QString muhsayfa1Path();  // "yazici/muhsayfa1.dbf"
// Build one shipped table when it is missing. The table is filled under a temporary name and
// moved into place, so another PC never opens it half written.
kp::Status shipYaztumu();
kp::Status shipMuhsayfa1();

// The lines of the payment-plan contract for the plan in cursor `muhborc`, to print
// `muh_odeplanovra2` over: a cursor under the alias "muhsayfa1", selected, holding the rows of the
// shipped table in order plus the field `taksitno` (the instalment an instalment line prints).
// The shipped table has fifteen instalment lines (12 to 26); a longer plan gets one more line per
// instalment after line 26 (numbered 26 as well), so every instalment prints and the table's
// total agrees with the contract's amount. The shipped table is created when missing.
kp::Status paymentPlanLines();

}  // namespace kc

#pragma once
// Program folders copied from Windows keep the names the files had there ("SABITLER.DBF",
// "VARLODATA", "2014/SIN3"): a name is looked up whatever its case, and the file that is there is
// the one used.
#include <QString>

namespace kp {

// `path` ('/'-separated, relative or absolute) with every part that exists spelled as on disk,
// found case-insensitively where the exact spelling is missing; the parts from the first one that
// is missing are kept as given. An exact match always wins.
QString existingCase(const QString& path);

}  // namespace kp

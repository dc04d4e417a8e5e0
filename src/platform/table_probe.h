#pragma once
// Whether another opener has a table file open, without opening it as a table: a table that does
// not open may be damaged, or only in use elsewhere, and the two are handled differently.
#include <QString>

namespace kp {

// True when some opener (another PC, or another table object of this program) holds the table
// file open, shared or exclusively. A missing file is not held.
bool tableHeldElsewhere(const QString& path);

}  // namespace kp

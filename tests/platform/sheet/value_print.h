/*
 * Gives Google Test a PrintTo for Value and for QString, each in its type's own namespace, where
 * lookup by argument finds it.
 */
#pragma once
// Readable values in test failures.
#include <ostream>

#include "platform/value.h"

namespace kp {
inline void PrintTo(const Value& v, std::ostream* os) {
    // Indexed by the number behind type(), so the names must stay in the order of that enum.
    static const char* names[] = {"Null", "Text", "Number", "Date", "Logical"};
    *os << names[int(v.type())] << "(" << v.toText().toStdString() << ")";
}
}  // namespace kp

#include <QString>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

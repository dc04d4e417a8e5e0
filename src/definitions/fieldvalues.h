#pragma once
// Writing several fields of a row to a table that may be of an older layout: fields the open
// table lacks are skipped (file maintenance rebuilds such tables to the current layout).
#include <QString>
#include <utility>
#include <vector>

#include "platform/table.h"

namespace kc {

using FieldValues = std::vector<std::pair<QString, kp::Value>>;

inline FieldValues presentFields(const kp::Table& t, FieldValues values) {
    std::erase_if(values, [&t](const auto& fv) { return !t.hasField(fv.first); });
    return values;
}

}  // namespace kc

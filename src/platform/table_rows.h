#pragma once
// Many rows of a table written at once.
#include <utility>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"
#include "platform/value.h"

namespace kp {

// Rewrites many rows at once (a calculation writing back every row of a table): row k's values
// (field index, value) go into record recs[k] as Table::replace() puts them, under every record's
// lock, with neighbouring records written together and one change note for other processes
// instead of one per row. Every value is checked before anything is written: a refused one (or a
// record named twice, or one that is not there) changes no row. The current row stays, read again.
Status replaceRows(Table& t, const std::vector<int>& recs, const std::vector<std::vector<std::pair<int, Value>>>& rows);

}  // namespace kp

#pragma once
// Rules of the student pool picker (no widgets): where the list opens for a result row's name,
// and the wrapping substring search of its "Ara" button. Both work on the pool cursor in its
// name order (tag adisoyadix).
#include <QString>

namespace kp {
class Table;
}

namespace kc {

// Makes current the first pool row, in name order, that begins with the first 8 characters of
// `name` (blanks included), else with its first 7, ... 1; the first row when none does. Returns
// the prefix length that found a row (0: none).
int poolOpeningRow(kp::Table& pool, const QString& name);

enum class PoolSearch {
    Skipped,       // an empty search text, or a pool of one row or none: nothing moves
    Found,         // another row holds the text: it is current
    OnlyThisOne,   // only the row the search started on holds it ("başka kayıt bulunamadı")
    NotFound,      // no row holds it: the first row is current ("kayıt bulunamadı")
};
// "Ara": the text trimmed and in upper case (L characters), looked for in each row's adisoyadi at
// positions 1 to 22 - L, from the row after the current one on, wrapping past the last row.
PoolSearch poolSearch(kp::Table& pool, const QString& text);
QString poolNoOtherText();  // "başka kayıt bulunamadı"
QString poolNotFoundText();  // "kayıt bulunamadı"

}  // namespace kc

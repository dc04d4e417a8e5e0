#pragma once
// Small helpers that turn "SELECT ... INTO CURSOR" work into C++ over tables and cursors: filter
// rows into a new cursor, order (Turkish collation), group with sums and counts, join, append from
// one table into another. Not a SQL engine: the caller writes the predicate and the keys.
//
// Every helper reads the visible rows of its source (deleted rows hidden unless the source shows
// them, its filter applied) in the source's current order, and leaves the source's record
// pointer where it was. A helper that makes a cursor returns the first refused row (a computed
// value that does not fit its column, say) as its failure, never a cursor with the row missing.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/table.h"

namespace kp::query {

using Pred = std::function<bool(const Table&)>;
using KeyFn = std::function<QString(const Table&)>;

// A column of a result cursor: its field and how its value is taken from the source row.
struct Column {
    FieldDef def;
    std::function<Value(const Table&)> value;
};
// The source's field `name` under the same definition (or under `as`).
Column col(const Table& src, const QString& name, const QString& as = {});
// A computed column.
Column computed(const FieldDef& def, std::function<Value(const Table&)> value);

// Calls fn for every visible row of `src` (the pointer on that row); restores the pointer.
void forEachRow(Table& src, const std::function<void(Table&)>& fn);

// The rows of `src` for which `pred` holds (all when empty), with the named fields (all when
// empty), into a new cursor.
Result<TablePtr> select(Table& src, const Pred& pred = {}, const QStringList& fields = {});
Result<TablePtr> select(Table& src, const Pred& pred, const std::vector<Column>& columns);

// The number of visible rows for which `pred` holds (COUNT FOR) and the exact sum of an N field
// over them (SUM ... FOR).
int count(Table& src, const Pred& pred = {});
Decimal sum(Table& src, const QString& field, const Pred& pred = {});

// The rows of `src` into a new cursor ordered by `key`: text keys compare by Turkish collation
// (case-insensitive first, then case); equal keys keep the source order. For numbers give their
// right-aligned text (kp::str(v, 12, 2)) so that they compare by value.
Result<TablePtr> orderBy(Table& src, const KeyFn& key, bool descending = false);
// Ordered by a key expression as tags take it ("sinif + STR(puan,6,2)", "DTOS(tarih)").
Result<TablePtr> orderBy(Table& src, const QString& keyExpression, bool descending = false);

// One row per distinct value of `groupFields` (in Turkish order of the group key), with the sum of
// each of `sumFields` (N fields, exact) and, when `countField` is given, the number of rows in an
// N10 field of that name.
Result<TablePtr> groupSum(Table& src, const QStringList& groupFields, const QStringList& sumFields,
                  const QString& countField = {}, const Pred& pred = {});

// Rows of `left` joined with the rows of `right` whose key equals theirs (keys compared as given,
// after trimming trailing blanks). Columns take their values from the left or the right row; with
// `keepUnmatched` a left row without a partner appears once with blank right columns.
struct JoinColumn {
    FieldDef def;
    std::function<Value(const Table& left, const Table& right)> value;
};
JoinColumn leftCol(const Table& left, const QString& name, const QString& as = {});
JoinColumn rightCol(const Table& right, const QString& name, const QString& as = {});
Result<TablePtr> join(Table& left, Table& right, const KeyFn& leftKey, const KeyFn& rightKey,
              const std::vector<JoinColumn>& columns, bool keepUnmatched = false);

// Appends the visible rows of `from` for which `pred` holds to `to`, field by field by name
// (APPEND FROM). Stops at the first refused value.
Status appendFrom(Table& to, Table& from, const Pred& pred = {});

// Creates the table file `path` with the structure of `src` (optionally only the named fields)
// and copies into it the visible rows for which `pred` holds (COPY TO). Fails when the file
// exists. The new table is returned open in `mode`.
Result<TablePtr> copyTo(Table& src, const QString& path, const Pred& pred = {},
                        const QStringList& fields = {}, OpenMode mode = OpenMode::Exclusive);

// The value of a field as a copy into another table should take it (N fields exactly).
Value copyValue(const Table& src, int field);
// Every field of the current row, ready for Table::append or Table::replace (SCATTER).
std::vector<std::pair<QString, Value>> rowValues(const Table& src);

}  // namespace kp::query

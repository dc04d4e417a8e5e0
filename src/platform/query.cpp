/*
 * Runs query-like work by walking a source table through forEachRow, which lends the record
 * pointer to a callback and puts it back afterwards. Results are built by appending name and value
 * pairs to a fresh cursor, whose schema comes from the same columns that supply the values. The
 * first refused append is remembered in a Status and returned instead of the cursor. Sorting by a
 * key function and joining note record numbers in a first pass and go back to those rows later, so
 * the source must not change in between.
 */
#include "platform/query.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "platform/table_create.h"
#include "platform/text.h"

namespace kp::query {

namespace {

// Puts the record pointer back where it was when the scope ends.
class KeepPosition {
public:
    // At the end of the table there is no row to return to, so that state is remembered apart from
    // the record number.
    explicit KeepPosition(Table& t) : t_(t), rec_(t.recno()), eof_(t.eof()) {}
    ~KeepPosition() {
        if (eof_ || !t_.go(rec_)) {
            // Steps past the last visible row to reach the end again; also the fallback when the
            // old row cannot be reached. If eof already holds after goBottom, the skip is left
            // out.
            t_.goBottom();
            if (!t_.eof()) t_.skip();
        }
    }

private:
    Table& t_;
    int rec_;
    bool eof_;
};

Schema schemaOf(const std::vector<Column>& cols) {
    Schema s;
    for (auto& c : cols) s.push_back(c.def);
    return s;
}

std::vector<std::pair<QString, Value>> rowOf(const std::vector<Column>& cols, const Table& src) {
    std::vector<std::pair<QString, Value>> row;
    row.reserve(cols.size());
    for (auto& c : cols) row.emplace_back(c.def.name, c.value(src));
    return row;
}

}  // namespace

Value copyValue(const Table& src, int field) {
    const FieldDef& f = src.field(field);
    if (f.type == 'N') return Value(src.c(field));  // the stored text, read exactly
    return src.value(field);
}

std::vector<std::pair<QString, Value>> rowValues(const Table& src) {
    std::vector<std::pair<QString, Value>> row;
    row.reserve(size_t(src.fieldCount()));
    for (int i = 0; i < src.fieldCount(); ++i) row.emplace_back(src.field(i).name, copyValue(src, i));
    return row;
}

Result<TablePtr> copyTo(Table& src, const QString& path, const Pred& pred, const QStringList& fields,
                        OpenMode mode) {
    Schema schema;
    if (fields.isEmpty()) schema = src.fields();
    else
        for (const QString& n : fields)
            if (int i = src.fieldIndex(n); i >= 0) schema.push_back(src.field(i));
    // Filled under a work name and put in place whole: a refused row or a full disk leaves no
    // half-filled table under `path`.
    bool existed = false;
    auto fill = [&](Table& out) {
        const Status s = appendFrom(out, src, pred);
        return s ? s : Status::error(QString(s.message()).replace(out.path(), path));  // the name it gets
    };
    if (Status s = createComplete(path, schema, fill, &existed); !s) return s;
    // An existing file is told through the flag while the status is fine. Without this test the
    // table already there would be opened and returned as if it were the copy.
    if (existed) return Status::error(QStringLiteral("%1 zaten var.").arg(path));
    return Table::open(path, mode);
}

Column col(const Table& src, const QString& name, const QString& as) {
    const int i = src.fieldIndex(name);
    Column c;
    // An unknown name still gives a column, one character wide and without a value, so the result
    // keeps the shape the caller asked for.
    if (i < 0) {
        c.def = FieldDef{as.isEmpty() ? name : as, 'C', 1};
        c.value = [](const Table&) { return Value(); };
        return c;
    }
    c.def = src.field(i);
    if (!as.isEmpty()) c.def.name = as;
    const QString fname = src.field(i).name;
    // The field is looked up by name on each call, not by the index found above, so the column
    // also works on another table with that field, such as the blank row's cursor in join.
    c.value = [fname](const Table& t) {
        const int k = t.fieldIndex(fname);
        return k < 0 ? Value() : copyValue(t, k);
    };
    return c;
}

Column computed(const FieldDef& def, std::function<Value(const Table&)> value) {
    return Column{def, std::move(value)};
}

void forEachRow(Table& src, const std::function<void(Table&)>& fn) {
    KeepPosition keep(src);
    // fn must leave the pointer on the row it was given, since skip goes on from there.
    for (src.goTop(); !src.eof(); src.skip()) fn(src);
}

int count(Table& src, const Pred& pred) {
    int n = 0;
    forEachRow(src, [&](Table& t) { n += !pred || pred(t); });
    return n;
}

Decimal sum(Table& src, const QString& field, const Pred& pred) {
    Decimal total;
    forEachRow(src, [&](Table& t) {
        if (!pred || pred(t)) total += t.dec(field);
    });
    return total;
}

Result<TablePtr> select(Table& src, const Pred& pred, const QStringList& fields) {
    // Names the source lacks are dropped here, whereas col alone would give an empty column for
    // them.
    std::vector<Column> cols;
    if (fields.isEmpty())
        for (const FieldDef& f : src.fields()) cols.push_back(col(src, f.name));
    else
        for (const QString& n : fields)
            if (src.hasField(n)) cols.push_back(col(src, n));
    return select(src, pred, cols);
}

Result<TablePtr> select(Table& src, const Pred& pred, const std::vector<Column>& columns) {
    TablePtr out = Table::cursor(schemaOf(columns));
    Status failed;
    forEachRow(src, [&](Table& t) {
        if (failed.ok() && (!pred || pred(t))) failed = out->append(rowOf(columns, t));
    });
    if (!failed) return failed;
    out->goTop();
    return out;
}

Result<TablePtr> orderBy(Table& src, const KeyFn& key, bool descending) {
    struct Row {
        QByteArray key;
        int seq;
        int rec;
    };
    std::vector<Row> rows;
    forEachRow(src, [&](Table& t) { rows.push_back({collationKey(key(t)), int(rows.size()), t.recno()}); });
    // Descending turns the comparison round instead of reversing the list, so rows with equal keys
    // stay in source order both ways.
    std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
        const int c = a.key.compare(b.key);
        return descending ? c > 0 : c < 0;
    });
    std::vector<Column> cols;
    for (const FieldDef& f : src.fields()) cols.push_back(col(src, f.name));
    TablePtr out = Table::cursor(src.fields());
    {
        KeepPosition keep(src);
        for (const Row& r : rows)
            if (src.go(r.rec))
                if (Status s = out->append(rowOf(cols, src)); !s) return s;
    }
    out->goTop();
    return out;
}

Result<TablePtr> orderBy(Table& src, const QString& keyExpression, bool descending) {
    // The tag goes on a temporary cursor holding the rows, and the second select reads that cursor
    // in tag order. The source itself gets no tag.
    auto tmp = select(src);
    if (!tmp) return tmp;
    if (Status s = tmp.value()->addTag({QStringLiteral("_sira"), keyExpression, descending}); !s) return s;
    tmp.value()->setOrder(QStringLiteral("_sira"));
    return select(*tmp.value());
}

Result<TablePtr> groupSum(Table& src, const QStringList& groupFields, const QStringList& sumFields,
                  const QString& countField, const Pred& pred) {
    Schema schema;
    std::vector<int> gIdx, sIdx;
    for (const QString& g : groupFields)
        if (int i = src.fieldIndex(g); i >= 0) {
            gIdx.push_back(i);
            schema.push_back(src.field(i));
        }
    for (const QString& s : sumFields)
        if (int i = src.fieldIndex(s); i >= 0 && src.field(i).type == 'N') {
            sIdx.push_back(i);
            FieldDef f = src.field(i);
            // A width of 6 becomes 11; 18 becomes 20, the cap.
            f.width = std::min(20, f.width + 5);  // room for the sum, as a SQL SUM() widens
            schema.push_back(f);
        }
    if (!countField.isEmpty()) schema.push_back(FieldDef{countField, 'N', 10, 0});

    struct Group {
        std::vector<Value> keys;
        std::vector<Decimal> sums;
        int count = 0;
    };
    std::map<QByteArray, Group> groups;
    forEachRow(src, [&](Table& t) {
        if (pred && !pred(t)) return;
        QString keyText;
        // The separator keeps field borders in the key: "AB" with "C" would otherwise fall into
        // one group with "A" and "BC".
        for (int i : gIdx) keyText += t.c(t.field(i).name) + QChar(0x01);
        // The map sorts by collation key, which gives the output order. Without group fields the
        // key is empty and all rows share one group; without matching rows there is no group and
        // no result row.
        Group& g = groups[collationKey(keyText)];
        // A count of 0 marks a group just created; its key values come from this first row.
        if (g.count == 0) {
            for (int i : gIdx) g.keys.push_back(copyValue(t, i));
            g.sums.assign(sIdx.size(), Decimal());
        }
        for (size_t k = 0; k < sIdx.size(); ++k) g.sums[k] += t.dec(t.field(sIdx[k]).name);
        ++g.count;
    });
    TablePtr out = Table::cursor(schema);
    for (auto& [k, g] : groups) {
        std::vector<std::pair<QString, Value>> row;
        size_t c = 0;
        for (size_t i = 0; i < gIdx.size(); ++i) row.emplace_back(schema[c++].name, g.keys[i]);
        for (size_t i = 0; i < sIdx.size(); ++i)
            row.emplace_back(schema[c++].name, Value(g.sums[i].toString(Decimal::kScale)));
        if (!countField.isEmpty()) row.emplace_back(countField, Value(g.count));
        if (Status s = out->append(row); !s) return s;
    }
    out->goTop();
    return out;
}

JoinColumn leftCol(const Table& left, const QString& name, const QString& as) {
    Column c = col(left, name, as);
    return JoinColumn{c.def, [v = c.value](const Table& l, const Table&) { return v(l); }};
}

JoinColumn rightCol(const Table& right, const QString& name, const QString& as) {
    Column c = col(right, name, as);
    return JoinColumn{c.def, [v = c.value](const Table&, const Table& r) { return v(r); }};
}

Result<TablePtr> join(Table& left, Table& right, const KeyFn& leftKey, const KeyFn& rightKey,
              const std::vector<JoinColumn>& columns, bool keepUnmatched) {
    Schema schema;
    for (auto& c : columns) schema.push_back(c.def);
    TablePtr out = Table::cursor(schema);
    QHash<QString, std::vector<int>> byKey;
    // A key repeated on the right collects several record numbers, so a left row matching two of
    // them gives two result rows.
    forEachRow(right, [&](Table& r) { byKey[rtrim(rightKey(r))].push_back(r.recno()); });
    // The right side's blank row, for unmatched left rows.
    TablePtr blank = Table::cursor(right.fields());
    blank->append();
    // addRow reads the row the right table stands on, so right.go moves its pointer during the
    // left scan. left and right must therefore be separate Table objects.
    KeepPosition keepRight(right);
    Status failed;
    forEachRow(left, [&](Table& l) {
        // A Status tests true while it is ok, so this leaves once an append has been refused.
        if (!failed) return;
        auto it = byKey.constFind(rtrim(leftKey(l)));
        auto addRow = [&](const Table& r) {
            if (!failed) return;
            std::vector<std::pair<QString, Value>> row;
            for (auto& c : columns) row.emplace_back(c.def.name, c.value(l, r));
            failed = out->append(row);
        };
        if (it == byKey.constEnd()) {
            if (keepUnmatched) addRow(*blank);
            return;
        }
        for (int rec : *it)
            if (right.go(rec)) addRow(right);
    });
    if (!failed) return failed;
    out->goTop();
    return out;
}

Status appendFrom(Table& to, Table& from, const Pred& pred) {
    Status result;
    std::vector<std::pair<int, QString>> common;
    for (int i = 0; i < from.fieldCount(); ++i)
        if (to.hasField(from.field(i).name)) common.emplace_back(i, from.field(i).name);
    forEachRow(from, [&](Table& t) {
        if (!result.ok() || (pred && !pred(t))) return;
        std::vector<std::pair<QString, Value>> row;
        for (auto& [i, name] : common) row.emplace_back(name, copyValue(t, i));
        // Rows appended before a refusal are not taken back here. copyTo avoids a partial table by
        // filling through createComplete.
        result = to.append(row);
    });
    return result;
}

}  // namespace kp::query

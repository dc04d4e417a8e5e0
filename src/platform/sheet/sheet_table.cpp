// Between sheets and tables: exports of a table or cursor to a sheet or to semicolon-separated
// text, and cursors made from imported sheets.
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <cmath>

#include "platform/sheet/sheet_p.h"
#include "platform/text.h"

namespace kp {
namespace {

// Runs `each` over the rows the table shows, in its order, and puts the record pointer back.
template <class F>
void forEachRow(Table& table, F each) {
    const int saved = table.recno();
    const bool wasEof = table.eof();
    table.goTop();
    while (!table.eof()) {
        each();
        table.skip(1);
    }
    // A table that stood at end of file, or whose old record can't be reached again, is left at
    // end of file: to the last row, then one step past it. The skip is left out when goBottom
    // already reports end of file.
    if (wasEof || !table.go(saved)) {
        table.goBottom();
        if (!table.eof()) table.skip(1);
    }
}

// Trailing blanks of C and M fields are cut and an invalid date becomes Null, so the padding of a
// field doesn't reach the sheet. Other types pass unchanged; numbers are not rounded here, their
// places go to writeXlsx through the options.
Value exportValue(const Table& table, int index) {
    const FieldDef& f = table.field(index);
    Value v = table.value(index);
    switch (f.type) {
    case 'C':
    case 'M': return Value(rtrim(v.toText()));
    case 'D': return v.toDate().isValid() ? v : Value();
    default: return v;
    }
}

// A number as the text of a field with `decimals` places, no padding, "." as the point.
QString numberText(double n, int decimals) {
    // NaN and infinity have no digits to write, so they go out as zero.
    if (!std::isfinite(n)) n = 0;
    const double r = roundHalfAway(n, decimals);
    QString s = QString::number(r, 'f', std::max(0, decimals));
    // A small negative such as -0.004 at two places can round to negative zero, which would print
    // as "-0.00". The comparison with 0 holds for negative zero too, so the sign is dropped.
    if (r == 0 && s.startsWith(u'-')) s.remove(0, 1);
    return s;
}

// Quotes inside the text are doubled, so a"b becomes "a""b"; readDelimited turns the pair back
// into one.
QString quoted(const QString& s) {
    QString q = s;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

std::vector<int> fieldIndexes(const Table& table, const QStringList& fields) {
    std::vector<int> idx;
    if (fields.isEmpty()) {
        for (int i = 0; i < table.fieldCount(); ++i) idx.push_back(i);
    } else {
        // An unknown name keeps its negative index rather than being dropped, so the later columns
        // don't shift. delimitedText leaves that place empty.
        for (const QString& f : fields) idx.push_back(table.fieldIndex(f));
    }
    return idx;
}

// ---- import ----

bool blankRow(const std::vector<Value>& row) {
    for (const Value& v : row) {
        if (v.isNull()) continue;
        // Text of blanks counts as nothing, but a zero or a false logical makes the row a filled
        // one. A row without cells is blank.
        if (v.isText() && trim(v.toText()).isEmpty()) continue;
        return false;
    }
    return true;
}

// inferField measures column widths with this text and convertTo stores the same text, so a change
// of format here changes both together.
QString textOf(const Value& v) {
    switch (v.type()) {
    case Value::Type::Number: return numText(v.toNumber());
    case Value::Type::Date: return v.toDate().isValid() ? dmy(v.toDate()) : QString();
    case Value::Type::Logical: return v.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case Value::Type::Text: return v.toText();
    default: return {};
    }
}

// The value converted to the type of field `f`; Null leaves the field blank.
Value convertTo(const Value& v, const FieldDef& f) {
    if (v.isNull()) return {};
    switch (f.type) {
    case 'N': {
        if (v.isNumber()) return v;
        if (v.isLogical()) return Value(v.toBool() ? 1 : 0);
        if (v.isText()) {
            QString t = trim(v.toText());
            if (t.isEmpty()) return {};
            // "12,5" as a Turkish sheet writes it; "1.250,50" with thousands.
            if (t.contains(u',')) {
                t.remove(u'.');
                t.replace(u',', u'.');
            }
            // Dots are dropped as thousands marks just when a comma is present. "1.250,50" arrives
            // here as "1250.50", while "1.250" arrives unchanged.
            return Value(val(t));
        }
        return {};
    }
    case 'D': {
        if (v.isDate()) return v;
        if (v.isNumber()) {
            // A plain number is taken as a day number of the 1900 system, the default of
            // serialToDate. Cells that a reader has already turned into dates left through the
            // branch above.
            const QDate d = sheetdetail::serialToDate(v.toNumber());
            return d.isValid() ? Value(d) : Value();
        }
        if (v.isText()) {
            const QString t = trim(v.toText());
            QDate d = parseDmy(t);
            // Ten characters are the length of yyyy-MM-dd, so a time after the date, as in
            // "2024-03-15 10:20", doesn't spoil the reading.
            if (!d.isValid()) d = QDate::fromString(t.left(10), Qt::ISODate);
            return d.isValid() ? Value(d) : Value();
        }
        return {};
    }
    case 'L': {
        if (v.isLogical()) return v;
        if (v.isNumber()) return Value(v.toNumber() != 0);
        if (v.isText()) {
            static const QSet<QString> yes = {u"T"_qs, u".T."_qs, u"E"_qs, u"EVET"_qs,
                                              u"Y"_qs, u"YES"_qs, u"TRUE"_qs, u"DOĞRU"_qs,
                                              u"1"_qs, u"X"_qs};
            // Text outside the list, empty text included, gives false and not Null. Upper-casing
            // first lets "evet" match as well.
            return Value(yes.contains(trUpper(trim(v.toText()))));
        }
        return {};
    }
    default: return Value(textOf(v));
    }
}

// Makes a field name of at most 10 characters, unique within `used`. "Net Tutar (TL)" becomes
// NET_TUTAR_TL_ and is cut to NET_TUTAR_; a second column with that title gets NET_TUTAR2. Nothing
// usable in the title gives the column letters, and a leading digit gets them as a prefix.
QString fieldNameFor(const QString& title, int column, QSet<QString>& used) {
    QString name;
    for (QChar c : asciiFold(trUpper(trim(title)))) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_') name += c;
        else name += u'_';
    }
    while (name.contains(QStringLiteral("__"))) name.replace(QStringLiteral("__"), QStringLiteral("_"));
    if (name.startsWith(u'_')) name.remove(0, 1);
    if (name.isEmpty() || name == u"_") name = columnLetters(column);
    else if (!name[0].isLetter()) name = columnLetters(column) + u'_' + name;
    name = name.left(10);
    QString candidate = name;
    for (int n = 2; used.contains(candidate); ++n) {
        const QString tail = QString::number(n);
        // The base is shortened by the length of the number, so the name stays within 10
        // characters when the counter reaches two digits.
        candidate = name.left(10 - tail.size()) + tail;
    }
    used.insert(candidate);
    return candidate;
}

// The field type that holds every value of one column.
FieldDef inferField(const Sheet& sheet, int column, int firstRow) {
    FieldDef f;
    // The three flags start true and are cleared by the first value that doesn't fit. On a column
    // without values they stay true, so they count only together with `any`.
    bool any = false, allNum = true, allDate = true, allBool = true;
    int longest = 1, intDigits = 1, decimals = 0;
    bool negative = false;
    for (int r = firstRow; r < sheet.rowCount(); ++r) {
        const Value v = sheet.cell(r, column);
        if (v.isNull() || (v.isText() && v.toText().isEmpty())) continue;
        any = true;
        allNum = allNum && v.isNumber();
        allDate = allDate && v.isDate();
        allBool = allBool && v.isLogical();
        // Measured for numbers and dates too, because a mixed column ends up as text and must hold
        // their text form.
        longest = std::max(longest, int(textOf(v).size()));
        if (v.isNumber()) {
            const QString t = numText(v.toNumber());
            negative = negative || t.startsWith(u'-');
            const QString digits = t.section(u'.', 0, 0).remove(u'-');
            intDigits = std::max(intDigits, int(digits.size()));
            if (t.contains(u'.')) decimals = std::max(decimals, int(t.section(u'.', 1).size()));
        }
    }
    if (any && allNum) {
        decimals = std::min(decimals, 8);
        // Whole digits and decimals are the largest of the column, perhaps from different cells.
        // With -12.5 and 3.25 that is sign 1, digits 2, and point plus decimals 3: width 6, enough
        // for "-12.50".
        const int width = (negative ? 1 : 0) + intDigits + (decimals ? decimals + 1 : 0);
        // Wider numbers fall through. The date and logical tests below then fail as well, so the
        // column becomes text with its digits kept.
        if (width <= 20) {
            f.type = 'N';
            f.width = std::max(width, 1);
            f.decimals = decimals;
            return f;
        }
    }
    if (any && allDate) {
        f.type = 'D';
        f.width = 8;
        return f;
    }
    if (any && allBool) {
        f.type = 'L';
        f.width = 1;
        return f;
    }
    if (longest > 254) {
        f.type = 'M';
        f.width = 4;
        return f;
    }
    f.type = 'C';
    // A column without values still gets a field, ten characters wide.
    f.width = any ? longest : 10;
    return f;
}

Result<TablePtr> fillCursor(const Sheet& sheet, const Schema& schema, int firstRow,
                            bool keepEmptyRows) {
    TablePtr cursor = Table::cursor(schema);
    for (int r = std::max(0, firstRow); r < sheet.rowCount(); ++r) {
        const auto& row = sheet.rows[size_t(r)];
        if (!keepEmptyRows && blankRow(row)) continue;
        std::vector<std::pair<QString, Value>> values;
        // Cells match fields by position, not by name. Cells beyond the schema are ignored, and
        // fields beyond the end of a short row are not passed to append.
        for (size_t c = 0; c < schema.size() && c < row.size(); ++c) {
            const Value v = convertTo(row[c], schema[c]);
            if (!v.isNull()) values.emplace_back(schema[c].name, v);
        }
        const Status st = cursor->append(values);
        // The first row that append refuses ends the import with an error, and no partly filled
        // cursor is returned. The message counts sheet rows from 1, hence r + 1.
        if (!st.ok())
            return Status::error(
                QStringLiteral("Satır %1 alınamadı: %2").arg(r + 1).arg(st.message()));
    }
    cursor->goTop();
    return cursor;
}

}  // namespace

Sheet tableToSheet(Table& table, const std::vector<SheetColumn>& columns, bool header) {
    std::vector<SheetColumn> cols = columns;
    if (cols.empty())
        for (const FieldDef& f : table.fields()) cols.push_back({f.name, {}});
    std::vector<int> idx;
    Sheet sheet;
    std::vector<Value> titles;
    for (const SheetColumn& c : cols) {
        idx.push_back(table.fieldIndex(c.field));
        titles.emplace_back(c.title.isEmpty() ? c.field : c.title);
    }
    if (header) sheet.rows.push_back(std::move(titles));
    forEachRow(table, [&] {
        std::vector<Value> row;
        row.reserve(idx.size());
        // An unknown field gives a column of empty cells here; writeTableXlsx refuses such a field
        // before it calls this.
        for (int i : idx) row.push_back(i < 0 ? Value() : exportValue(table, i));
        sheet.rows.push_back(std::move(row));
    });
    return sheet;
}

Status writeTableXlsx(const QString& path, Table& table, const std::vector<SheetColumn>& columns,
                      bool header, const QString& sheetName) {
    SheetWriteOptions options;
    options.headerRows = header ? 1 : 0;
    std::vector<SheetColumn> cols = columns;
    if (cols.empty())
        for (const FieldDef& f : table.fields()) cols.push_back({f.name, {}});
    for (const SheetColumn& c : cols) {
        const int i = table.fieldIndex(c.field);
        if (i < 0) return Status::error(QStringLiteral("Alan bulunamadı: %1").arg(c.field));
        const FieldDef& f = table.field(i);
        // One entry per column, in the order of `cols`. The same list goes to tableToSheet below,
        // which keeps the decimals lined up with the cells; -1 marks a column that is not type N.
        options.decimals.push_back(f.type == 'N' ? f.decimals : -1);
    }
    Sheet sheet = tableToSheet(table, cols, header);
    sheet.name = sheetName;
    return writeXlsx(path, sheet, options);
}

Result<TablePtr> sheetToCursor(const Sheet& sheet) {
    if (sheet.rowCount() == 0)
        return Status::error(QStringLiteral("Sayfa boş: başlık satırı yok"));
    Schema schema;
    QSet<QString> used;
    const int columns = sheet.columnCount();
    for (int c = 0; c < columns; ++c) {
        // Row 0 holds the titles, so types are judged from row 1 on. A title counted as a value
        // would turn a number column into text.
        FieldDef f = inferField(sheet, c, 1);
        f.name = fieldNameFor(sheet.cell(0, c).isNull() ? QString() : textOf(sheet.cell(0, c)), c, used);
        schema.push_back(f);
    }
    return fillCursor(sheet, schema, 1, false);
}

Result<TablePtr> sheetToCursor(const Sheet& sheet, const Schema& schema, int firstRow,
                               bool keepEmptyRows) {
    return fillCursor(sheet, schema, firstRow, keepEmptyRows);
}

QByteArray delimitedText(Table& table, const QStringList& fields) {
    const std::vector<int> idx = fieldIndexes(table, fields);
    QByteArray out;
    forEachRow(table, [&] {
        QString line;
        for (size_t k = 0; k < idx.size(); ++k) {
            // The separator is written before the check for an unknown field, so a skipped field
            // still takes its place in the line.
            if (k) line += u';';
            const int i = idx[k];
            if (i < 0) continue;
            const FieldDef& f = table.field(i);
            const Value v = table.value(i);
            switch (f.type) {
            case 'N': line += numberText(v.toNumber(), f.decimals); break;
            case 'D': line += v.toDate().isValid() ? dtos(v.toDate()) : QString(); break;
            case 'L': line += v.toBool() ? u'T' : u'F'; break;
            // Texts are quoted even when empty, while numbers, dates and logicals go out bare. A
            // row of a"b, 2.5 with two decimals and true reads "a""b";2.50;T.
            default: line += quoted(rtrim(v.toText())); break;
            }
        }
        out += toCp1254(line);
        out += "\r\n";
    });
    return out;
}

Status writeDelimited(const QString& path, Table& table, const QStringList& fields) {
    for (const QString& f : fields)
        if (table.fieldIndex(f) < 0) return Status::error(QStringLiteral("Alan bulunamadı: %1").arg(f));
    const QByteArray bytes = delimitedText(table, fields);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed or short
    // write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Status::error(QStringLiteral("Dosya yazılamadı: %1").arg(QFileInfo(path).fileName()));
    return {};
}

std::vector<QStringList> readDelimited(const QByteArray& bytes, QChar separator) {
    const QString text = fromCp1254(bytes);
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    // `any` records that the current row has begun even if its fields are empty, which the test
    // after the loop needs.
    bool inQuotes = false, any = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else {
                field += c;
            }
            // Inside quotes, separators and line breaks are plain content. A quote that isn't
            // closed therefore takes the rest of the text into one field.
            continue;
        }
        if (c == u'"') {
            inQuotes = true;
            any = true;
        } else if (c == separator) {
            row << field;
            field.clear();
            any = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one line end; otherwise each pair would add an extra row. An empty
            // line still gives a row with one empty field.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            row << field;
            rows.push_back(row);
            row.clear();
            field.clear();
            any = false;
        } else {
            field += c;
            any = true;
        }
    }
    // Keeps a last row without a line end: "a;" gives two fields, the second empty. Text that ends
    // with a line break adds no further row.
    if (any || !field.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace kp

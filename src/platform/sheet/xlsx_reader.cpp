// The .xlsx reader: the zip through ZipReader, the parts through QXmlStreamReader. Only what a data
// import needs is read: sheet names and order, shared and inline strings, numbers, booleans,
// formula results, and dates (number cells whose style has a date format, or date cells).
#include <QHash>
#include <QXmlStreamReader>

#include "platform/sheet/sheet_p.h"
#include "platform/sheet/zip_reader.h"

namespace kp::sheetdetail {
namespace {

constexpr qint64 kMaxCells = 5'000'000;
// A sheet taking more than a million cells must fill at least one in 32 of them.
constexpr qint64 kSparseCells = 1'000'000;
constexpr qint64 kSparseFactor = 32;
// Shared strings a workbook may hold beyond twice its string cells (strings no cell uses any more).
constexpr qint64 kSpareStrings = 10'000;

// "_x000D_" style escapes that Excel writes for control characters; "_x005F_" is "_".
QString unescapeOoxml(const QString& s) {
    if (!s.contains(u"_x")) return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            const uint code = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                out.append(QChar(char16_t(code)));
                i += 6;
                continue;
            }
        }
        out.append(s[i]);
    }
    return out;
}

// The text of an <si> or <is> element: its <t> parts, phonetic runs (<rPh>) left out. The reader
// stands on the start element and ends on its end element.
QString readRichText(QXmlStreamReader& x) {
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++depth;
            if (x.name() == u"rPh") ++phonetic;
            else if (x.name() == u"t" && phonetic == 0) {
                text += x.readElementText(QXmlStreamReader::IncludeChildElements);
                --depth;
            }
        } else if (x.isEndElement()) {
            --depth;
            if (x.name() == u"rPh") --phonetic;
        }
    }
    return unescapeOoxml(text);
}

// The shared-string table, read as it unpacks. Only the strings the sheets' cells name are kept
// (the first `needed`); the table may hold a few more than the sheets have string cells (writers
// keep some unused ones), but one holding more than `limit` is not a table these sheets need:
// reading stops there.
class SharedStrings {
public:
    SharedStrings(qint64 needed, qint64 limit) : needed_(needed), limit_(limit) {}

    bool feed(const char* data, qsizetype size) {
        x_.addData(QByteArray::fromRawData(data, size));
        return drain();
    }
    bool tooMany() const { return tooMany_; }
    // After the whole part arrived: well-formed and holding every string the cells name.
    bool complete() const { return !broken_ && ended_ && qint64(strings_.size()) >= needed_; }
    QStringList& strings() { return strings_; }

private:
    bool drain() {
        while (true) {
            const auto t = x_.readNext();
            if (x_.hasError()) {
                if (x_.error() == QXmlStreamReader::PrematureEndOfDocumentError) return true;  // more to come
                broken_ = true;
                return false;
            }
            switch (t) {
            case QXmlStreamReader::EndDocument: ended_ = true; return true;
            case QXmlStreamReader::StartElement:
                if (x_.name() == u"sst") {
                    // the counts the writer declares: a table far larger than the sheets is refused at once
                    const qint64 unique = x_.attributes().value(QLatin1String("uniqueCount")).toLongLong();
                    if (unique > limit_) return stop();
                } else if (x_.name() == u"si") {
                    inSi_ = true;
                    phonetic_ = 0;
                    current_.clear();
                } else if (inSi_ && x_.name() == u"rPh") {
                    ++phonetic_;
                } else if (inSi_ && x_.name() == u"t" && phonetic_ == 0) {
                    inT_ = true;
                }
                break;
            case QXmlStreamReader::Characters:
                if (inT_ && count_ < needed_) current_ += x_.text();
                break;
            case QXmlStreamReader::EndElement:
                if (x_.name() == u"t") {
                    inT_ = false;
                } else if (x_.name() == u"rPh") {
                    --phonetic_;
                } else if (x_.name() == u"si" && inSi_) {
                    inSi_ = false;
                    if (count_ < needed_) strings_ << unescapeOoxml(current_);
                    if (++count_ > limit_) return stop();
                }
                break;
            default: break;
            }
        }
    }
    bool stop() {
        tooMany_ = true;
        return false;
    }

    QXmlStreamReader x_;
    qint64 needed_, limit_;
    qint64 count_ = 0;
    QStringList strings_;
    QString current_;
    bool inSi_ = false, inT_ = false, ended_ = false, broken_ = false, tooMany_ = false;
    int phonetic_ = 0;
};

bool parseStyles(const QByteArray& xml, std::vector<bool>& dateStyle) {
    QHash<int, bool> custom;
    QXmlStreamReader x(xml);
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt") {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                custom.insert(id, isDateFormatCode(x.attributes().value(QLatin1String("formatCode")).toString()));
            } else if (x.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (inCellXfs && x.name() == u"xf") {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                dateStyle.push_back(custom.contains(id) ? custom.value(id) : isBuiltinDateFormat(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return !x.hasError();
}

struct SheetRef {
    QString name;
    QString target;  // part name inside the zip
};

// Relationship targets are relative to the folder of the part that names them.
QString resolveTarget(const QString& baseFolder, const QString& target) {
    if (target.startsWith(u'/')) return target.mid(1);
    QStringList parts = baseFolder.isEmpty() ? QStringList() : baseFolder.split(u'/');
    for (const QString& p : target.split(u'/')) {
        if (p == u"..") {
            if (!parts.isEmpty()) parts.removeLast();
        } else if (p != u"." && !p.isEmpty()) {
            parts << p;
        }
    }
    return parts.join(u'/');
}

bool parseRels(const QByteArray& xml, const QString& baseFolder, QHash<QString, QString>& byId,
               QHash<QString, QString>* byTypeEnd = nullptr) {
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"Relationship") {
            const auto a = x.attributes();
            if (a.value(QLatin1String("TargetMode")) == u"External") continue;
            const QString target = resolveTarget(baseFolder, a.value(QLatin1String("Target")).toString());
            byId.insert(a.value(QLatin1String("Id")).toString(), target);
            if (byTypeEnd)
                byTypeEnd->insert(a.value(QLatin1String("Type")).toString().section(u'/', -1), target);
        }
    }
    return !x.hasError();
}

bool parseWorkbook(const QByteArray& xml, std::vector<std::pair<QString, QString>>& sheets,
                   bool& date1904) {
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"workbookPr") {
            const auto v = x.attributes().value(QLatin1String("date1904"));
            date1904 = (v == u"1" || v == u"true");
        } else if (x.name() == u"sheet") {
            QString rid;
            for (const auto& attr : x.attributes())
                if (attr.name() == u"id") rid = attr.value().toString();  // r:id
            sheets.emplace_back(x.attributes().value(QLatin1String("name")).toString(), rid);
        }
    }
    return !x.hasError();
}

// "B12" -> row 11, column 1. False for anything else.
bool parseCellRef(QStringView ref, int& row, int& column) {
    qsizetype i = 0;
    long long col = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        col = col * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (col > kMaxColumns) return false;
        ++i;
    }
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const long long r = ref.mid(i).toLongLong(&ok);
    if (!ok || r < 1 || r > kMaxRows) return false;
    row = int(r - 1);
    column = int(col - 1);
    return true;
}

// A cell holding a shared string: filled in once the strings are read.
struct StringCell {
    int sheet, row, column;
    qint64 index;
};

struct Context {
    std::vector<bool> dateStyle;
    bool date1904 = false;
    std::vector<StringCell> stringCells;
    qint64 cells = 0;   // cells the sheets take, gaps in a row included
    qint64 filled = 0;  // cells with a value
};

enum class Parsed { Ok, Damaged, TooBig };

// Reads one worksheet part.
Parsed parseWorksheet(const QByteArray& xml, Context& ctx, int sheetIndex, Sheet& sheet) {
    QXmlStreamReader x(xml);
    int nextRow = 0;
    int currentRow = -1;
    int nextColumn = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"row") {
            const auto r = x.attributes().value(QLatin1String("r"));
            if (!r.isEmpty()) {
                bool ok = false;
                const long long n = r.toLongLong(&ok);
                if (!ok || n < 1 || n > kMaxRows) return Parsed::Damaged;
                currentRow = int(n - 1);
            } else {
                currentRow = nextRow;
            }
            if (currentRow >= kMaxRows) return Parsed::Damaged;
            nextRow = currentRow + 1;
            nextColumn = 0;
            continue;
        }
        if (x.name() != u"c") continue;
        const auto attrs = x.attributes();
        int row = currentRow < 0 ? 0 : currentRow;
        int column = nextColumn;
        const auto ref = attrs.value(QLatin1String("r"));
        if (!ref.isEmpty()) {
            int rr = 0, cc = 0;
            if (!parseCellRef(ref, rr, cc)) return Parsed::Damaged;
            row = rr;
            column = cc;
        }
        if (column >= kMaxColumns) return Parsed::Damaged;
        nextColumn = column + 1;
        const QString type = attrs.value(QLatin1String("t")).toString();
        const int style = attrs.value(QLatin1String("s")).toInt();

        QString raw;
        bool haveValue = false;
        QString inlineText;
        bool haveInline = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == u"c") break;
            if (!x.isStartElement()) continue;
            if (x.name() == u"v") {
                raw = x.readElementText();
                haveValue = true;
            } else if (x.name() == u"is") {
                inlineText = readRichText(x);
                haveInline = true;
            } else {
                x.skipCurrentElement();  // <f> formulas and extensions
            }
        }
        if (x.hasError()) return Parsed::Damaged;

        Value v;
        if (type == u"inlineStr") {
            if (haveInline) v = inlineText;
        } else if (type == u"s") {
            bool ok = false;
            const qint64 idx = raw.trimmed().toLongLong(&ok);
            if (!haveValue) {
            } else if (!ok || idx < 0) {
                return Parsed::Damaged;
            } else {
                ctx.stringCells.push_back({sheetIndex, row, column, idx});
                v = QString();  // the string comes from the table, read after the sheets
            }
        } else if (type == u"str") {
            if (haveValue) v = unescapeOoxml(raw);
        } else if (type == u"b") {
            if (haveValue) v = (raw.trimmed() == u"1" || raw.trimmed() == u"true");
        } else if (type == u"e") {
            // an error value (#N/A, #DIV/0!) imports as an empty cell
        } else if (type == u"d") {
            if (haveValue) {
                const QDate d = QDate::fromString(raw.trimmed().left(10), Qt::ISODate);
                if (d.isValid()) v = d;
            }
        } else if (haveValue && !raw.trimmed().isEmpty()) {
            bool ok = false;
            const double n = raw.trimmed().toDouble(&ok);
            if (!ok) return Parsed::Damaged;
            v = n;
            if (style >= 0 && size_t(style) < ctx.dateStyle.size() && ctx.dateStyle[size_t(style)]) {
                const QDate d = serialToDate(n, ctx.date1904);
                if (d.isValid()) v = d;
            }
        }
        if (v.isNull()) continue;
        if (row >= sheet.rowCount() || column >= int(sheet.rows[size_t(row)].size())) {
            const qint64 before = row < sheet.rowCount() ? qint64(sheet.rows[size_t(row)].size()) : 0;
            ctx.cells += column + 1 - before;
            if (ctx.cells > kMaxCells) return Parsed::TooBig;
            // rows are kept whole: a few cells far apart must not take the room of millions
            if (ctx.cells > kSparseCells && ctx.cells > kSparseFactor * (ctx.filled + 1)) return Parsed::TooBig;
        }
        sheet.set(row, column, v);
        ++ctx.filled;
    }
    return x.hasError() ? Parsed::Damaged : Parsed::Ok;
}

}  // namespace

Result<Workbook> readXlsx(const QString& path) {
    ZipReader zip;
    if (!zip.open(path)) return damaged(path);

    // The workbook part: named by the package relationships, "xl/workbook.xml" as a rule.
    QByteArray xml;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    if (zip.read(QStringLiteral("_rels/.rels"), xml) == PartResult::Ok) {
        QHash<QString, QString> ids, types;
        if (parseRels(xml, QString(), ids, &types) && types.contains(QStringLiteral("officeDocument")))
            workbookPart = types.value(QStringLiteral("officeDocument"));
    }
    switch (zip.read(workbookPart, xml)) {
    case PartResult::Ok: break;
    case PartResult::Missing: return unreadable(path, QStringLiteral("Excel dosyası değil"));
    default: return damaged(path);
    }
    std::vector<std::pair<QString, QString>> sheetIds;
    Context ctx;
    if (!parseWorkbook(xml, sheetIds, ctx.date1904)) return damaged(path);

    const QString folder = workbookPart.section(u'/', 0, -2);
    const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                             workbookPart.section(u'/', -1) + QStringLiteral(".rels");
    QHash<QString, QString> targets, byType;
    if (zip.read(relsPart, xml) != PartResult::Ok || !parseRels(xml, folder, targets, &byType))
        return damaged(path);

    const QString stylesPart =
        byType.value(QStringLiteral("styles"), folder + QStringLiteral("/styles.xml"));
    switch (zip.read(stylesPart, xml)) {
    case PartResult::Ok:
        if (!parseStyles(xml, ctx.dateStyle)) return damaged(path);
        break;
    case PartResult::Missing: break;
    default: return damaged(path);
    }

    // The sheets first: they say how many shared strings there can be a use for.
    Workbook wb;
    for (const auto& [name, rid] : sheetIds) {
        Sheet sheet;
        sheet.name = name;
        const QString part = targets.value(rid);
        if (part.isEmpty()) return damaged(path);
        if (part.contains(QStringLiteral("chartsheets/"))) {  // a chart alone: no cells
            wb.sheets.push_back(std::move(sheet));
            continue;
        }
        if (zip.read(part, xml) != PartResult::Ok) return damaged(path);
        switch (parseWorksheet(xml, ctx, int(wb.sheets.size()), sheet)) {
        case Parsed::Ok: break;
        case Parsed::Damaged: return damaged(path);
        case Parsed::TooBig: return tooBig(path, QStringLiteral("en çok %L1 hücre okunur").arg(kMaxCells));
        }
        wb.sheets.push_back(std::move(sheet));
    }
    xml.clear();

    // The shared strings, as many as the cells name; a table far larger than the sheets' string
    // cells is refused without being read (a small file can unpack to millions of strings).
    if (!ctx.stringCells.empty()) {
        qint64 needed = 0;
        for (const StringCell& c : ctx.stringCells) needed = std::max(needed, c.index + 1);
        const qint64 limit = 2 * qint64(ctx.stringCells.size()) + kSpareStrings;
        const Status big = tooBig(path, QStringLiteral("paylaşılan metin tablosu sayfalardaki hücrelerden büyük"));
        if (needed > limit) return big;
        const QString sharedPart =
            byType.value(QStringLiteral("sharedStrings"), folder + QStringLiteral("/sharedStrings.xml"));
        SharedStrings shared(needed, limit);
        const PartResult r = zip.stream(sharedPart, [&shared](const char* d, qsizetype n) { return shared.feed(d, n); });
        if (shared.tooMany()) return big;
        if (r != PartResult::Ok || !shared.complete()) return damaged(path);
        const QStringList& strings = shared.strings();
        for (const StringCell& c : ctx.stringCells)
            wb.sheets[size_t(c.sheet)].rows[size_t(c.row)][size_t(c.column)] = Value(strings[c.index]);
    }
    if (wb.sheets.empty()) return unreadable(path, QStringLiteral("sayfa yok"));
    return wb;
}

}  // namespace kp::sheetdetail

// The .xls reader: Excel 5.0/95 (BIFF5) and Excel 97-2003 (BIFF8) workbooks, read from their
// compound file with every length checked against the data it claims to cover. (libfreexl was the
// first choice, but it copies by lengths read from the file into fixed buffers, and damaged files
// overran them; it still serves the tests as a second opinion on good files.)
//
// Read: sheet names and order, the shared strings, text, number, RK, logical cells, the stored
// results of formula cells, dates (numbers whose cell format shows a date, 1900 or 1904 system),
// the workbook's code page for the 8-bit texts of BIFF5, and the FILEPASS record of an encrypted
// workbook.
#include <QFile>
#include <QHash>
#include <QSet>
#include <cstring>

#include "platform/sheet/sheet_p.h"
#include "platform/text.h"

namespace kp::sheetdetail {
namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kMaxSector = 0xFFFFFFFA;
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
constexpr qint64 kMaxCells = 5'000'000;

quint32 u32(const QByteArray& b, qint64 at) {
    if (at < 0 || at + 4 > b.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray& b, qint64 at) {
    if (at < 0 || at + 2 > b.size()) return 0;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}
uchar byteAt(const QByteArray& b, qint64 at) { return at >= 0 && at < b.size() ? uchar(b[at]) : 0; }
double f64(const QByteArray& b, qint64 at) {
    double d = 0;
    if (at >= 0 && at + 8 <= b.size()) memcpy(&d, b.constData() + at, 8);
    return d;
}

class CompoundFile {
public:
    bool open(const QByteArray& data) {
        data_ = data;
        if (data_.size() < 512 || u32(data_, 0) != 0xE011CFD0u || u32(data_, 4) != 0xE11AB1A1u)
            return false;
        const int shift = u16(data_, 0x1E);
        const int miniShift = u16(data_, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6) return false;
        sectorSize_ = 1 << shift;
        miniCutoff_ = u32(data_, 0x38);

        // The FAT sectors: 109 in the header, the rest in the DIFAT chain.
        std::vector<quint32> fatSectors;
        const quint32 fatCount = u32(data_, 0x2C);
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) fatSectors.push_back(u32(data_, 0x4C + 4 * i));
        quint32 difat = u32(data_, 0x44);
        QSet<quint32> seen;
        while (fatSectors.size() < fatCount && difat <= kMaxSector) {
            if (seen.contains(difat)) return false;
            seen.insert(difat);
            const qint64 at = offset(difat);
            if (at + sectorSize_ > data_.size()) return false;
            for (int i = 0; i < sectorSize_ / 4 - 1 && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32(data_, at + 4 * i));
            difat = u32(data_, at + sectorSize_ - 4);
        }
        for (quint32 s : fatSectors) {
            const qint64 at = offset(s);
            if (s > kMaxSector || at + sectorSize_ > data_.size()) return false;
            for (int i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(u32(data_, at + 4 * i));
        }

        QByteArray dir;
        if (!chain(fat_, u32(data_, 0x30), -1, sectorSize_, data_, true, dir)) return false;
        for (qint64 at = 0; at + 128 <= dir.size(); at += 128) {
            const int nameLen = u16(dir, at + 0x40);
            const int type = uchar(dir[at + 0x42]);
            if (type == 0) continue;  // unused entry
            // libfreexl copies the name by this length into a fixed buffer: a damaged length
            // must never reach it.
            if (type > 5 || nameLen < 2 || nameLen > 64 || nameLen % 2) return false;
            const QString name = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(dir.constData() + at), nameLen / 2 - 1);
            Entry e{u32(dir, at + 0x74), u32(dir, at + 0x78), type};
            if (type == 5) root_ = e;
            else if (type == 2) entries_.insert(name, e);
        }
        QByteArray miniFat;
        if (u32(data_, 0x3C) <= kMaxSector &&
            !chain(fat_, u32(data_, 0x3C), -1, sectorSize_, data_, true, miniFat))
            return false;
        for (qint64 at = 0; at + 4 <= miniFat.size(); at += 4) miniFat_.push_back(u32(miniFat, at));
        return true;
    }

    bool hasStream(const QString& name) const { return entries_.contains(name); }

    bool stream(const QString& name, QByteArray& out) {
        const auto it = entries_.constFind(name);
        if (it == entries_.constEnd()) return false;
        if (it->size < miniCutoff_) {
            if (miniStream_.isEmpty() &&
                !chain(fat_, root_.start, root_.size, sectorSize_, data_, true, miniStream_))
                return false;
            return chain(miniFat_, it->start, it->size, 64, miniStream_, false, out);
        }
        return chain(fat_, it->start, it->size, sectorSize_, data_, true, out);
    }

private:
    struct Entry {
        quint32 start = 0;
        quint32 size = 0;
        int type = 0;
    };

    qint64 offset(quint32 sector) const { return (qint64(sector) + 1) * sectorSize_; }

    // Follows a sector chain; `big` sectors sit after the header, mini sectors from the start of
    // the mini stream. A size of -1 takes the whole chain.
    bool chain(const std::vector<quint32>& table, quint32 start, qint64 size, int unit,
               const QByteArray& from, bool big, QByteArray& out) const {
        out.clear();
        quint32 s = start;
        size_t steps = 0;
        while (s != kEndOfChain) {
            if (s >= table.size() || ++steps > table.size()) return false;
            const qint64 at = big ? offset(s) : qint64(s) * unit;
            if (at + unit > from.size()) {
                // Some writers leave the last sector short.
                if (at >= from.size()) return false;
                out.append(from.constData() + at, from.size() - at);
                break;
            } else {
                out.append(from.constData() + at, unit);
            }
            if (size >= 0 && out.size() >= size) break;
            s = table[s];
        }
        if (size >= 0) {
            if (out.size() < size) return false;
            out.truncate(size);
        }
        return true;
    }

    QByteArray data_;
    int sectorSize_ = 512;
    quint32 miniCutoff_ = 4096;
    std::vector<quint32> fat_;
    std::vector<quint32> miniFat_;
    QByteArray miniStream_;
    Entry root_;
    QHash<QString, Entry> entries_;
};

// 8-bit texts of BIFF5 in the workbook's code page: 1254 (Turkish) or, for anything else, 1252.
QString byteText(const QByteArray& b, qint64 at, qint64 count, int codePage) {
    if (at < 0 || count <= 0 || at >= b.size()) return {};
    count = std::min<qint64>(count, b.size() - at);
    QString s = fromCp1254(b.constData() + at, int(count));
    if (codePage != 1254) {
        // Where 1252 differs from 1254.
        for (qsizetype i = 0; i < s.size(); ++i) {
            switch (uchar(b[at + i])) {
            case 0xD0: s[i] = QChar(0x00D0); break;
            case 0xDD: s[i] = QChar(0x00DD); break;
            case 0xDE: s[i] = QChar(0x00DE); break;
            case 0xF0: s[i] = QChar(0x00F0); break;
            case 0xFD: s[i] = QChar(0x00FD); break;
            case 0xFE: s[i] = QChar(0x00FE); break;
            case 0x8E: s[i] = QChar(0x017D); break;
            case 0x9E: s[i] = QChar(0x017E); break;
            default: break;
            }
        }
    }
    return s;
}

// Characters of a BIFF8 string: one byte each (the low half of UTF-16) or two.
QString unicodeChars(const QByteArray& b, qint64 at, qint64 count, bool wide) {
    if (at < 0 || count <= 0) return {};
    count = std::min<qint64>(count, (b.size() - at) / (wide ? 2 : 1));
    if (count <= 0) return {};
    QString s(count, Qt::Uninitialized);
    for (qint64 i = 0; i < count; ++i) s[i] = QChar(wide ? u16(b, at + 2 * i) : byteAt(b, at + i));
    return s;
}

// The shared-string table: the SST record and its CONTINUE records. A string's characters may
// run over into the next record, which then begins with a new flag byte for them.
class SstReader {
public:
    explicit SstReader(std::vector<QByteArray> parts) : parts_(std::move(parts)) {}

    bool read(QStringList& out) {
        if (parts_.empty()) return true;
        pos_ = 8;  // total and unique counts
        const quint32 unique = u32(parts_[0], 4);
        for (quint32 i = 0; i < unique; ++i) {
            if (!more()) break;  // some writers count more than they store
            QString s;
            if (!readString(s)) return false;
            out << s;
        }
        return true;
    }

private:
    bool more() {
        while (part_ < parts_.size() && pos_ >= parts_[part_].size()) {
            ++part_;
            pos_ = 0;
        }
        return part_ < parts_.size();
    }
    bool bytes(int n, QByteArray& out) {
        out.clear();
        while (n > 0) {
            if (!more()) return false;
            const QByteArray& p = parts_[part_];
            const int take = int(std::min<qint64>(n, p.size() - pos_));
            out.append(p.constData() + pos_, take);
            pos_ += take;
            n -= take;
        }
        return true;
    }
    bool readString(QString& s) {
        QByteArray head;
        if (!bytes(3, head)) return false;
        qint64 cch = u16(head, 0);
        const uchar flags = byteAt(head, 2);
        bool wide = flags & 1;
        int runs = 0;
        qint64 ext = 0;
        QByteArray tmp;
        if (flags & 8) {
            if (!bytes(2, tmp)) return false;
            runs = u16(tmp, 0);
        }
        if (flags & 4) {
            if (!bytes(4, tmp)) return false;
            ext = u32(tmp, 0);
        }
        while (cch > 0) {
            if (!more()) return false;
            const QByteArray& p = parts_[part_];
            const qint64 avail = (p.size() - pos_) / (wide ? 2 : 1);
            if (avail <= 0) return false;
            const qint64 take = std::min(cch, avail);
            s += unicodeChars(p, pos_, take, wide);
            pos_ += take * (wide ? 2 : 1);
            cch -= take;
            if (cch > 0) {  // continued: the next record starts with the flag byte
                ++part_;
                pos_ = 0;
                if (part_ >= parts_.size() || parts_[part_].isEmpty()) return false;
                wide = byteAt(parts_[part_], 0) & 1;
                pos_ = 1;
            }
        }
        const qint64 skip = qint64(runs) * 4 + ext;
        if (skip > 0x7fffffff) return false;
        return bytes(int(skip), tmp);
    }

    std::vector<QByteArray> parts_;
    size_t part_ = 0;
    qint64 pos_ = 0;
};

double rkValue(quint32 rk) {
    double v;
    if (rk & 2) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFCu) << 32;
        memcpy(&v, &bits, 8);
    }
    return (rk & 1) ? v / 100 : v;
}

struct Record {
    quint16 type = 0;
    QByteArray data;
};

class Stream {
public:
    explicit Stream(const QByteArray& data) : data_(data) {}
    // The record at `at`; false past the end or when its length runs past the end.
    bool at(qint64 pos, Record& r) const {
        if (pos < 0 || pos + 4 > data_.size()) return false;
        r.type = u16(data_, pos);
        const int len = u16(data_, pos + 2);
        if (pos + 4 + len > data_.size()) return false;
        r.data = data_.mid(pos + 4, len);
        return true;
    }

private:
    const QByteArray& data_;
};

struct Globals {
    bool biff8 = true;
    int codePage = 1252;
    bool date1904 = false;
    std::vector<bool> xfDate;
    QStringList sst;
    struct SheetEntry {
        QString name;
        quint32 pos = 0;
        int type = 0;
    };
    std::vector<SheetEntry> sheets;
};

QString cellText(const Globals& g, const QByteArray& d, qint64 at) {
    // LABEL and RSTRING texts: cch(2), then BIFF8 a flag byte and characters, BIFF5 bytes.
    const qint64 cch = u16(d, at);
    if (g.biff8) return unicodeChars(d, at + 3, cch, byteAt(d, at + 2) & 1);
    return byteText(d, at + 2, cch, g.codePage);
}

Value numberCell(const Globals& g, int xf, double n) {
    if (!std::isfinite(n)) return {};
    if (xf >= 0 && size_t(xf) < g.xfDate.size() && g.xfDate[size_t(xf)]) {
        const QDate d = serialToDate(n, g.date1904);
        if (d.isValid()) return Value(d);
    }
    return Value(n);
}

class CellSink {
public:
    explicit CellSink(Sheet& s, qint64& budget) : sheet_(s), budget_(budget) {}
    bool put(int row, int column, const Value& v) {
        if (v.isNull() || row >= kMaxRows || column >= kMaxColumns) return true;
        const qint64 before = row < sheet_.rowCount() ? qint64(sheet_.rows[size_t(row)].size()) : 0;
        if (column + 1 > before) {
            budget_ -= column + 1 - before;
            if (budget_ < 0) return false;
        }
        sheet_.set(row, column, v);
        return true;
    }

private:
    Sheet& sheet_;
    qint64& budget_;
};

bool readSheetStream(const Stream& st, const Globals& g, qint64 pos, Sheet& sheet, qint64& budget) {
    Record r;
    if (!st.at(pos, r) || (r.type != 0x0809 && r.type != 0x0409 && r.type != 0x0209)) return false;
    pos += 4 + r.data.size();
    CellSink sink(sheet, budget);
    int pendingRow = -1, pendingColumn = -1;
    int depth = 0;  // embedded substreams (charts on a sheet) have their own BOF .. EOF
    while (st.at(pos, r)) {
        pos += 4 + r.data.size();
        const QByteArray& d = r.data;
        if (r.type == 0x0809) {
            ++depth;
            continue;
        }
        if (r.type == 0x000A) {
            if (depth == 0) return true;
            --depth;
            continue;
        }
        if (depth > 0) continue;
        const int row = u16(d, 0), column = u16(d, 2), xf = u16(d, 4);
        bool ok = true;
        switch (r.type) {
        case 0x00FD:  // LABELSST
            if (d.size() >= 10) {
                const quint32 i = u32(d, 6);
                if (i >= quint32(g.sst.size())) return false;
                ok = sink.put(row, column, Value(g.sst[int(i)]));
            }
            break;
        case 0x0204:  // LABEL
        case 0x00D6:  // RSTRING
            if (d.size() >= 8) ok = sink.put(row, column, Value(cellText(g, d, 6)));
            break;
        case 0x0203:  // NUMBER
            if (d.size() >= 14) ok = sink.put(row, column, numberCell(g, xf, f64(d, 6)));
            break;
        case 0x027E:  // RK
            if (d.size() >= 10) ok = sink.put(row, column, numberCell(g, xf, rkValue(u32(d, 6))));
            break;
        case 0x00BD: {  // MULRK: row, first column, (xf, rk) pairs, last column
            if (d.size() < 6) break;
            const int n = int((d.size() - 6) / 6);
            for (int i = 0; i < n && ok; ++i)
                ok = sink.put(row, column + i,
                              numberCell(g, u16(d, 4 + 6 * i), rkValue(u32(d, 6 + 6 * i))));
            break;
        }
        case 0x0205:  // BOOLERR: a logical, or an error value (read as empty)
            if (d.size() >= 8 && byteAt(d, 7) == 0) ok = sink.put(row, column, Value(byteAt(d, 6) != 0));
            break;
        case 0x0006:  // FORMULA with its stored result
            pendingRow = -1;
            if (d.size() < 20) break;
            if (u16(d, 12) == 0xFFFF) {
                switch (byteAt(d, 6)) {
                case 0: pendingRow = row, pendingColumn = column; break;  // the text follows
                case 1: ok = sink.put(row, column, Value(byteAt(d, 8) != 0)); break;
                default: break;  // an error value, or an empty text
                }
            } else {
                ok = sink.put(row, column, numberCell(g, xf, f64(d, 6)));
            }
            break;
        case 0x0207:  // STRING: the text result of the formula before it
            if (pendingRow >= 0) {
                const qint64 cch = u16(d, 0);
                const QString text = g.biff8 ? unicodeChars(d, 3, cch, byteAt(d, 2) & 1)
                                             : byteText(d, 2, cch, g.codePage);
                if (!text.isEmpty()) ok = sink.put(pendingRow, pendingColumn, Value(text));
                pendingRow = -1;
            }
            break;
        default: break;
        }
        if (!ok) return false;
    }
    return false;  // no EOF: the stream is cut off
}

}  // namespace

Result<Workbook> readXls(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return unreadable(path, QStringLiteral("dosya açılamadı"));
    if (f.size() > kMaxFileBytes) return unreadable(path, QStringLiteral("dosya çok büyük"));
    CompoundFile cf;
    if (!cf.open(f.readAll())) return damaged(path);
    f.close();
    QByteArray book;
    if (!cf.stream(QStringLiteral("Workbook"), book) && !cf.stream(QStringLiteral("Book"), book))
        return cf.hasStream(QStringLiteral("EncryptedPackage"))
                   ? unreadable(path, QStringLiteral("şifreli"))
                   : unreadable(path, QStringLiteral("Excel dosyası değil"));

    const Stream st(book);
    Record r;
    if (!st.at(0, r) || r.type != 0x0809) {
        if (st.at(0, r) && (r.type == 0x0009 || r.type == 0x0209 || r.type == 0x0409))
            return unreadable(path, QStringLiteral("eski Excel biçimi"));
        return damaged(path);
    }
    Globals g;
    const int version = u16(r.data, 0);
    if (version != 0x0600 && version != 0x0500) return unreadable(path, QStringLiteral("eski Excel biçimi"));
    g.biff8 = version == 0x0600;
    QHash<int, bool> dateFormats;
    qint64 pos = 4 + r.data.size();
    bool end = false;
    while (!end && st.at(pos, r)) {
        pos += 4 + r.data.size();
        const QByteArray& d = r.data;
        switch (r.type) {
        case 0x000A: end = true; break;
        case 0x002F: return unreadable(path, QStringLiteral("şifreli"));  // FILEPASS
        case 0x0042: g.codePage = u16(d, 0); break;
        case 0x0022: g.date1904 = u16(d, 0) == 1; break;
        case 0x041E: {  // FORMAT
            QString code;
            if (g.biff8) code = unicodeChars(d, 5, u16(d, 2), byteAt(d, 4) & 1);
            else code = byteText(d, 3, byteAt(d, 2), g.codePage);
            dateFormats.insert(u16(d, 0), isDateFormatCode(code));
            break;
        }
        case 0x00E0: {  // XF
            const int fmt = u16(d, 2);
            g.xfDate.push_back(dateFormats.contains(fmt) ? dateFormats.value(fmt) : isBuiltinDateFormat(fmt));
            break;
        }
        case 0x0085: {  // BOUNDSHEET
            Globals::SheetEntry e;
            e.pos = u32(d, 0);
            e.type = byteAt(d, 5);
            const int n = byteAt(d, 6);
            e.name = g.biff8 ? unicodeChars(d, 8, n, byteAt(d, 7) & 1) : byteText(d, 7, n, g.codePage);
            g.sheets.push_back(e);
            break;
        }
        case 0x00FC: {  // SST and its CONTINUE records
            std::vector<QByteArray> parts{d};
            Record c;
            while (st.at(pos, c) && c.type == 0x003C) {
                parts.push_back(c.data);
                pos += 4 + c.data.size();
            }
            if (!SstReader(std::move(parts)).read(g.sst)) return damaged(path);
            break;
        }
        default: break;
        }
    }
    if (!end) return damaged(path);

    Workbook wb;
    qint64 budget = kMaxCells;
    for (const auto& e : g.sheets) {
        if (e.type == 6) continue;  // a Visual Basic module, no tab of its own
        Sheet sheet;
        sheet.name = e.name;
        if (e.type == 0 && !readSheetStream(st, g, e.pos, sheet, budget)) return damaged(path);
        wb.sheets.push_back(std::move(sheet));
    }
    if (wb.sheets.empty()) return unreadable(path, QStringLiteral("sayfa yok"));
    return wb;
}

}  // namespace kp::sheetdetail

// A compound-file reader and a scan of the BIFF5/BIFF8 workbook stream for the FILEPASS record
// (the workbook is encrypted) and for FORMULA records with their cached results, which libfreexl
// does not report: a sheet with formula cells would otherwise import them empty.
#include "platform/sheet/biff_scan.h"

#include <QFile>
#include <QHash>
#include <QSet>

#include "platform/sheet/sheet_p.h"
#include "platform/text.h"

namespace kp::sheetdetail {
namespace {

constexpr quint32 kEndOfChain = 0xFFFFFFFE;
// The largest value taken as a sector number. Those above it are markers (end of chain, free,
// FAT), so a start sector above it means that there is no such chain.
constexpr quint32 kMaxSector = 0xFFFFFFFA;
// The file is read into memory whole, so its size is checked against this before readAll().
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

// Reads past the end give 0 instead of failing, here and in the helpers below, so a short record
// can be parsed without a check at each field. Where 0 has a meaning of its own, the caller has to
// check the length first.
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
// memcpy, because a number inside a record need not be aligned. The bytes are taken in the host's
// order, which has to be little-endian like the file.
double f64(const QByteArray& b, qint64 at) {
    double d = 0;
    if (at >= 0 && at + 8 <= b.size()) memcpy(&d, b.constData() + at, 8);
    return d;
}

// Gives the named streams of a compound file. open() must have succeeded before stream() is
// called, since it loads the tables that stream() follows.
class CompoundFile {
public:
    bool open(const QByteArray& data) {
        data_ = data;
        if (data_.size() < 512 || u32(data_, 0) != 0xE011CFD0u || u32(data_, 4) != 0xE11AB1A1u)
            return false;
        // Sizes are stored as powers of two: 9 gives sectors of 512 bytes, 12 gives 4096. Mini
        // sectors must be 2^6 = 64 bytes, the unit stream() passes as a constant.
        const int shift = u16(data_, 0x1E);
        const int miniShift = u16(data_, 0x20);
        if ((shift != 9 && shift != 12) || miniShift != 6) return false;
        sectorSize_ = 1 << shift;
        miniCutoff_ = u32(data_, 0x38);

        // The FAT sectors: 109 in the header, the rest in the DIFAT chain.
        std::vector<quint32> fatSectors;
        const quint32 fatCount = u32(data_, 0x2C);
        // The 109 slots start at byte 76 and fill the header exactly (76 + 4 * 109 = 512).
        // Stopping at fatCount keeps unused slots out of the list.
        for (int i = 0; i < 109 && fatSectors.size() < fatCount; ++i) fatSectors.push_back(u32(data_, 0x4C + 4 * i));
        quint32 difat = u32(data_, 0x44);
        QSet<quint32> seen;
        while (fatSectors.size() < fatCount && difat <= kMaxSector) {
            // A DIFAT chain that returns to an earlier sector would otherwise go on until fatCount
            // entries were collected, and that count comes from the file.
            if (seen.contains(difat)) return false;
            seen.insert(difat);
            const qint64 at = offset(difat);
            if (at + sectorSize_ > data_.size()) return false;
            // The last four bytes of a DIFAT sector hold the number of the next one, so a sector
            // of 512 bytes lists 127 FAT sectors, not 128.
            for (int i = 0; i < sectorSize_ / 4 - 1 && fatSectors.size() < fatCount; ++i)
                fatSectors.push_back(u32(data_, at + 4 * i));
            difat = u32(data_, at + sectorSize_ - 4);
        }
        for (quint32 s : fatSectors) {
            const qint64 at = offset(s);
            if (s > kMaxSector || at + sectorSize_ > data_.size()) return false;
            // The position in fat_ is the sector number, so the FAT sectors must be appended in
            // their listed order and none may be skipped.
            for (int i = 0; i < sectorSize_ / 4; ++i) fat_.push_back(u32(data_, at + 4 * i));
        }

        QByteArray dir;
        if (!chain(fat_, u32(data_, 0x30), -1, sectorSize_, data_, true, dir)) return false;
        for (qint64 at = 0; at + 128 <= dir.size(); at += 128) {
            // The length is in bytes and includes the closing zero: "Workbook" has 18, and 18 / 2
            // - 1 = 8 characters. Unused entries have length 0 and are passed over.
            const int nameLen = u16(dir, at + 0x40);
            const int type = uchar(dir[at + 0x42]);
            if (nameLen < 2 || nameLen > 64) continue;
            const QString name = QString::fromUtf16(
                reinterpret_cast<const char16_t*>(dir.constData() + at), nameLen / 2 - 1);
            Entry e{u32(dir, at + 0x74), u32(dir, at + 0x78), type};
            // The root entry's chain is the mini stream, which holds the contents of all small
            // streams. Other streams are kept by name alone, without the storage they lie in.
            if (type == 5) root_ = e;
            else if (type == 2) entries_.insert(name, e);
        }
        QByteArray miniFat;
        // A file without small streams has a marker here instead of a sector number, and miniFat_
        // then stays empty.
        if (u32(data_, 0x3C) <= kMaxSector &&
            !chain(fat_, u32(data_, 0x3C), -1, sectorSize_, data_, true, miniFat))
            return false;
        for (qint64 at = 0; at + 4 <= miniFat.size(); at += 4) miniFat_.push_back(u32(miniFat, at));
        return true;
    }

    bool hasStream(const QString& name) const { return entries_.contains(name); }

    // Streams smaller than the cutoff lie in the mini stream and are chained through miniFat_.
    // With a cutoff of 4096, one of 3000 bytes takes 47 mini sectors, while one of 4096 bytes is
    // read from ordinary sectors.
    bool stream(const QString& name, QByteArray& out) {
        const auto it = entries_.constFind(name);
        if (it == entries_.constEnd()) return false;
        if (it->size < miniCutoff_) {
            // The mini stream is itself an ordinary chain. It is loaded at the first small stream
            // and kept for later calls.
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

    // The header takes the place of one sector, so sector 0 begins at sectorSize_. The sum is done
    // in 64 bits because a sector number from the file can exceed what 32 bits hold once
    // multiplied.
    qint64 offset(quint32 sector) const { return (qint64(sector) + 1) * sectorSize_; }

    // Follows a sector chain; `big` sectors sit after the header, mini sectors from the start of
    // the mini stream. A size of -1 takes the whole chain.
    bool chain(const std::vector<quint32>& table, quint32 start, qint64 size, int unit,
               const QByteArray& from, bool big, QByteArray& out) const {
        out.clear();
        quint32 s = start;
        size_t steps = 0;
        while (s != kEndOfChain) {
            // The table bound also stops markers other than the end of the chain. No chain without
            // a loop has more steps than the table has entries, so the step count ends a circular
            // one.
            if (s >= table.size() || ++steps > table.size()) return false;
            const qint64 at = big ? offset(s) : qint64(s) * unit;
            if (at + unit > from.size()) {
                // A file may end inside its last sector. That is accepted only if the bytes left
                // complete the stream: with 512 of 700 bytes read, a remainder of 276 is enough,
                // one of 100 is not.
                if (size >= 0 && at < from.size() && out.size() + (from.size() - at) >= size)
                    out.append(from.constData() + at, from.size() - at);
                else
                    return false;
            } else {
                out.append(from.constData() + at, unit);
            }
            if (size >= 0 && out.size() >= size) break;
            s = table[s];
        }
        if (size >= 0) {
            // Ending before the stated size is a failure; bytes beyond it are padding of the last
            // sector and are cut off.
            if (out.size() < size) return false;
            out.truncate(size);
        }
        return true;
    }

    QByteArray data_;
    int sectorSize_ = 512;
    quint32 miniCutoff_ = 4096;
    // Indexed by sector number; the value is the next sector of the chain. miniFat_ does the same
    // for mini sectors.
    std::vector<quint32> fat_;
    std::vector<quint32> miniFat_;
    QByteArray miniStream_;
    Entry root_;
    QHash<QString, Entry> entries_;
};

// Texts of BIFF8 are Unicode strings with a flag byte; those of BIFF5 are bytes in the workbook's
// code page.
QString byteText(const QByteArray& b, qint64 at, int count, int codePage) {
    if (at < 0 || at >= b.size()) return {};
    // A count reaching past the record is cut to the bytes present, giving a shorter text. Code
    // pages other than 1254 are read as Latin-1.
    count = int(std::min<qint64>(count, b.size() - at));
    if (codePage == 1254) return fromCp1254(b.constData() + at, count);
    return QString::fromLatin1(b.constData() + at, count);
}

// `count` is in characters, not bytes. Narrow texts store just the low byte of each UTF-16 unit,
// which is what Latin-1 decoding restores.
QString unicodeText(const QByteArray& b, qint64 at, int count, bool wide) {
    if (wide) {
        count = int(std::min<qint64>(count, (b.size() - at) / 2));
        if (count <= 0) return {};
        QString s(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i) s[i] = QChar(u16(b, at + 2 * i));
        return s;
    }
    count = int(std::min<qint64>(count, b.size() - at));
    if (count <= 0) return {};
    return QString::fromLatin1(b.constData() + at, count);
}

struct Record {
    quint16 type = 0;
    QByteArray data;
};

}  // namespace

// Works in two passes: the globals give the cell formats and the position of each sheet, then each
// sheet is scanned from its position. An encrypted workbook is a success with `encrypted` set and
// no formulas.
bool scanBiff(const QString& path, BiffExtras& out) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxFileBytes) return false;
    CompoundFile cf;
    if (!cf.open(f.readAll())) return false;
    QByteArray wb;
    // BIFF8 names its stream "Workbook", BIFF5 "Book"; a file holding both is read from the first.
    if (!cf.stream(QStringLiteral("Workbook"), wb) && !cf.stream(QStringLiteral("Book"), wb))
        return false;

    // A record is a type and a length of two bytes each, then the data. False at the end of the
    // stream or for a record reaching past it, which ends the loops below; cells found until then
    // are kept.
    auto recordAt = [&](qint64 at, Record& r) {
        if (at + 4 > wb.size()) return false;
        r.type = u16(wb, at);
        const int len = u16(wb, at + 2);
        if (at + 4 + len > wb.size()) return false;
        r.data = wb.mid(at + 4, len);
        return true;
    };

    // The globals: version, encryption, code page, date system, formats, cell formats, sheets.
    Record r;
    if (!recordAt(0, r) || (r.type != 0x0809 && r.type != 0x0409 && r.type != 0x0209)) return false;
    const bool biff8 = u16(r.data, 0) == 0x0600;
    int codePage = 1252;
    bool date1904 = false;
    QHash<int, bool> dateFormats;
    std::vector<bool> xfDate;
    std::vector<std::pair<QString, quint32>> sheets;
    qint64 at = 4 + r.data.size();
    while (recordAt(at, r)) {
        at += 4 + r.data.size();
        if (r.type == 0x000A) break;  // EOF of the globals
        switch (r.type) {
        // What follows this record is encrypted, so nothing more can be read.
        case 0x002F: out.encrypted = true; return true;
        case 0x0042: codePage = u16(r.data, 0); break;
        case 0x0022: date1904 = u16(r.data, 0) == 1; break;
        // BIFF8 has a two-byte length and a flag byte before the text, BIFF5 a one-byte length.
        case 0x041E: {
            const int id = u16(r.data, 0);
            QString code;
            if (biff8) {
                const int n = u16(r.data, 2);
                code = unicodeText(r.data, 5, n, byteAt(r.data, 4) & 1);
            } else {
                code = byteText(r.data, 3, byteAt(r.data, 2), codePage);
            }
            dateFormats.insert(id, isDateFormatCode(code));
            break;
        }
        case 0x00E0: {
            const int fmt = u16(r.data, 2);
            // A format defined in the file wins over the built-in meaning of its number. The
            // lookup happens at once, so FORMAT records have to come before the XF records using
            // them. Cells refer to xfDate by the order of these records.
            xfDate.push_back(dateFormats.contains(fmt) ? dateFormats.value(fmt) : isBuiltinDateFormat(fmt));
            break;
        }
        case 0x0085: {
            // The offset of the sheet's BOF record, counted from the start of the workbook stream.
            const quint32 pos = u32(r.data, 0);
            const int n = byteAt(r.data, 6);
            const QString name = biff8 ? unicodeText(r.data, 8, n, byteAt(r.data, 7) & 1)
                                       : byteText(r.data, 7, n, codePage);
            sheets.emplace_back(name, pos);
            break;
        }
        default: break;
        }
    }

    for (const auto& [name, pos] : sheets) {
        std::vector<FormulaCell> cells;
        qint64 p = pos;
        if (!recordAt(p, r) || r.type != 0x0809) continue;
        p += 4 + r.data.size();
        int pendingRow = -1, pendingColumn = -1;
        while (recordAt(p, r)) {
            p += 4 + r.data.size();
            if (r.type == 0x000A) break;
            if (r.type == 0x0006 && r.data.size() >= 20) {
                pendingRow = -1;
                const int row = u16(r.data, 0), column = u16(r.data, 2), xf = u16(r.data, 4);
                // The eight result bytes are a double unless the top two are FFFF. As a double
                // that would be a NaN, so no ordinary number is mistaken for a marker. Byte 6 then
                // tells the kind of result.
                if (u16(r.data, 12) == 0xFFFF) {
                    switch (byteAt(r.data, 6)) {
                    case 0: pendingRow = row, pendingColumn = column; break;  // text in STRING
                    case 1: cells.push_back({row, column, Value(byteAt(r.data, 8) != 0)}); break;
                    default: break;  // error or empty text
                    }
                } else {
                    const double n = f64(r.data, 6);
                    Value v(n);
                    if (xf >= 0 && size_t(xf) < xfDate.size() && xfDate[size_t(xf)]) {
                        const QDate d = serialToDate(n, date1904);
                        // A value outside the date range stays a number: 0.5 in a date format, for
                        // instance, has day 0 in the 1900 system.
                        if (d.isValid()) v = Value(d);
                    }
                    cells.push_back({row, column, v});
                }
            } else if (r.type == 0x0205 && r.data.size() >= 8) {
                if (byteAt(r.data, 7) == 0)  // a logical, not an error value
                    cells.push_back({u16(r.data, 0), u16(r.data, 2), Value(byteAt(r.data, 6) != 0), true});
            } else if (r.type == 0x0207 && pendingRow >= 0) {
                // The text belongs to the last formula that announced one. Other records may stand
                // between the two without clearing pendingRow.
                const int n = u16(r.data, 0);
                const QString text = biff8 ? unicodeText(r.data, 3, n, byteAt(r.data, 2) & 1)
                                           : byteText(r.data, 2, n, codePage);
                if (!text.isEmpty()) cells.push_back({pendingRow, pendingColumn, Value(text)});
                pendingRow = -1;
            }
        }
        // Sheets without such cells get no entry.
        if (!cells.empty()) out.formulas.insert(name, std::move(cells));
    }
    return true;
}

}  // namespace kp::sheetdetail

// A small reader of zip archives for the .xlsx reader: stored and deflated members, checked
// against their CRC. (QuaZip cannot be used in a program that also links libxlsxwriter: both
// export minizip's zip* functions with different meanings, and the writer ends up in QuaZip's.)
#include "platform/sheet/zip_reader.h"

#include <QFile>
#include <algorithm>
#include <zlib.h>

#include "platform/sheet/sheet_p.h"

namespace kp::sheetdetail {
namespace {

constexpr qint64 kMaxArchiveBytes = 512LL * 1024 * 1024;

quint32 u32(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 u16(const QByteArray& b, qint64 at) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint16(p[0] | p[1] << 8);
}

}  // namespace

bool ZipReader::open(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxArchiveBytes) return false;
    data_ = f.readAll();
    const qint64 size = data_.size();
    if (size < 22) return false;

    // The end-of-central-directory record, within the last 64 KiB (its comment).
    qint64 eocd = -1;
    for (qint64 at = size - 22; at >= 0 && at >= size - 22 - 65535; --at) {
        if (u32(data_, at) == 0x06054b50 && at + 22 + u16(data_, at + 20) <= size) {
            eocd = at;
            break;
        }
    }
    if (eocd < 0) return false;
    const quint16 count = u16(data_, eocd + 10);
    const quint32 dirSize = u32(data_, eocd + 12);
    const quint32 dirOffset = u32(data_, eocd + 16);
    if (qint64(dirOffset) + dirSize > eocd) return false;  // also refuses zip64 markers

    qint64 at = dirOffset;
    for (int i = 0; i < count; ++i) {
        if (at + 46 > eocd || u32(data_, at) != 0x02014b50) return false;
        Entry e;
        e.flags = u16(data_, at + 8);
        e.method = u16(data_, at + 10);
        e.crc = u32(data_, at + 16);
        e.compressedSize = u32(data_, at + 20);
        e.size = u32(data_, at + 24);
        const quint16 nameLen = u16(data_, at + 28);
        const quint16 extraLen = u16(data_, at + 30);
        const quint16 commentLen = u16(data_, at + 32);
        e.localOffset = u32(data_, at + 42);
        if (at + 46 + nameLen > eocd) return false;
        const QString name = QString::fromUtf8(data_.constData() + at + 46, nameLen);
        entries_.insert(name.toLower(), e);
        at += 46 + nameLen + extraLen + commentLen;
    }
    return true;
}

PartResult ZipReader::read(const QString& name, QByteArray& out) const {
    out.clear();
    const auto it = entries_.constFind(name.toLower());
    if (it != entries_.constEnd() && qint64(it->size) <= kMaxPartBytes) out.reserve(qsizetype(it->size));
    const PartResult r = stream(name, [&out](const char* data, qsizetype size) {
        out.append(data, size);
        return true;
    });
    if (r != PartResult::Ok) out.clear();
    return r;
}

PartResult ZipReader::stream(const QString& name, const Sink& sink) const {
    const auto it = entries_.constFind(name.toLower());
    if (it == entries_.constEnd()) return PartResult::Missing;
    const Entry& e = *it;
    if (e.flags & 1) return PartResult::Broken;  // encrypted member
    if (qint64(e.size) > kMaxPartBytes) return PartResult::Broken;
    const qint64 local = e.localOffset;
    if (local + 30 > data_.size() || u32(data_, local) != 0x04034b50) return PartResult::Broken;
    const qint64 start = local + 30 + u16(data_, local + 26) + u16(data_, local + 28);
    if (start + qint64(e.compressedSize) > data_.size()) return PartResult::Broken;
    const auto* src = reinterpret_cast<const Bytef*>(data_.constData() + start);

    uLong crc = crc32(0L, Z_NULL, 0);
    if (e.method == 0) {
        if (e.compressedSize != e.size) return PartResult::Broken;
        constexpr qsizetype kPiece = 1 << 20;
        for (qsizetype at = 0; at < qsizetype(e.size); at += kPiece) {
            const qsizetype n = std::min<qsizetype>(kPiece, qsizetype(e.size) - at);
            crc = crc32(crc, src + at, uInt(n));
            if (!sink(reinterpret_cast<const char*>(src + at), n)) return PartResult::Stopped;
        }
    } else if (e.method == 8) {
        z_stream z = {};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return PartResult::Broken;
        struct End {
            z_stream* z;
            ~End() { inflateEnd(z); }
        } end{&z};
        z.next_in = const_cast<Bytef*>(src);
        z.avail_in = uInt(e.compressedSize);
        QByteArray piece(1 << 16, Qt::Uninitialized);
        int rc = Z_OK;
        while (rc != Z_STREAM_END) {
            z.next_out = reinterpret_cast<Bytef*>(piece.data());
            z.avail_out = uInt(piece.size());
            rc = inflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_STREAM_END) return PartResult::Broken;
            const qsizetype n = piece.size() - qsizetype(z.avail_out);
            if (z.total_out > e.size) return PartResult::Broken;  // more than the directory says
            if (n == 0 && rc != Z_STREAM_END && z.avail_in == 0) return PartResult::Broken;  // cut short
            crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), uInt(n));
            if (n > 0 && !sink(piece.constData(), n)) return PartResult::Stopped;
        }
        if (z.total_out != e.size) return PartResult::Broken;
    } else {
        return PartResult::Broken;
    }
    return crc == e.crc ? PartResult::Ok : PartResult::Broken;
}

}  // namespace kp::sheetdetail

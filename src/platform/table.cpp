// xBase tables: the .dbf file (Visual FoxPro layout), its .fpt memo file, the in-memory tags and
// the tag list file, and cursors (the same records kept in memory).
//
// File layout written here (what Visual FoxPro and python3-dbf's 'vfp' tables use):
//   header     32 bytes: 0x30, last update YY MM DD (two-digit year, as FoxPro writes it), record
//              count (uint32 LE), header length, record length (uint16 LE), reserved, table flags
//              (byte 28: 0x02 when there are memo fields), code page mark (byte 29: 0xCA = 1254)
//   fields     32 bytes each: name (11, NUL-padded), type, offset in the record (uint32 LE),
//              length, decimals, flags, ...; then 0x0D and the 263-byte backlink area (zeros)
//   records    deleted flag (' ' or '*') and the fields; then the end-of-file mark 0x1A
//   memo file  512-byte header (next free block, uint32 BE; block size at 6, uint16 BE; 64 here),
//              blocks: type (1 = text, BE), length (BE), the text; a memo field holds its first
//              block number as uint32 LE (0 = empty)
// Tables of other tools are read too: dBase III (0x03) and FoxPro 2 (0xF5, memo pointers as ten
// digits), any memo block size, and Visual FoxPro's hidden _NullFlags field (kept, never shown).
//
// Memos are never rewritten in place: a changed memo goes to new blocks at the end of the memo
// file (allocated under the memo file's lock) and the record then points there, so a crash leaves
// either the old or the new text. Pack does not compact the memo file.
//
// Bytes 16..23 of the header (reserved for multi-user use in the dBase header, ignored by FoxPro
// and python3-dbf) hold a change counter that every record write bumps and the number of the
// record written, so that other processes sharing the table know when their tags and read-ahead
// buffer are out of date (one record changed: just that one is read again).
//
// No writes are buffered in user space: every change is a pwrite() into the file when the call
// returns. Appends write the record and the end mark first and the header (count, date) last, so
// a process killed at any moment leaves the header counting only whole records; at open the count
// is min(header count, whole records in the file).
#include "platform/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <set>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/table_lock.h"
#include "platform/text.h"

namespace kp {

namespace {

constexpr int kBacklink = 263;
constexpr uint8_t kCodePage1254 = 0xCA;
constexpr int kMemoHeader = 512;
constexpr int kMemoBlock = 64;

uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}
uint16_t le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] | u[1] << 8);
}
uint32_t be32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(u[0]) << 24 | uint32_t(u[1]) << 16 | uint32_t(u[2]) << 8 | uint32_t(u[3]);
}
uint16_t be16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return uint16_t(u[0] << 8 | u[1]);
}
void putLe32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}
void putLe16(char* p, uint16_t v) {
    p[0] = char(v & 0xFF);
    p[1] = char(v >> 8);
}
void putBe32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * (3 - i))) & 0xFF);
}
void putBe16(char* p, uint16_t v) {
    p[0] = char(v >> 8);
    p[1] = char(v & 0xFF);
}

// Today for the header's last-update date. Asking the system clock costs a time-zone lookup, too
// much for every append, so the answer is kept for a second (and dropped when a clock is installed).
QDate headerDate() {
    static const Clock* from = nullptr;
    static QDate date;
    static std::chrono::steady_clock::time_point at;
    const auto now = std::chrono::steady_clock::now();
    if (&clock() != from || !date.isValid() || now - at > std::chrono::seconds(1)) {
        from = &clock();
        date = clock().today();
        at = now;
    }
    return date;
}

// A decimal without trailing zeros ("12345678.9", "1000"), for messages.
QString shortText(const Decimal& d) {
    QString t = d.toString(Decimal::kScale);
    while (t.endsWith(u'0')) t.chop(1);
    if (t.endsWith(u'.')) t.chop(1);
    return t;
}

bool preadAll(int fd, char* buf, int64_t len, int64_t off) {
    while (len > 0) {
        ssize_t n = ::pread(fd, buf, size_t(len), off_t(off));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buf += n;
        len -= n;
        off += n;
    }
    return true;
}

bool pwriteAll(int fd, const char* buf, int64_t len, int64_t off) {
    while (len > 0) {
        ssize_t n = ::pwrite(fd, buf, size_t(len), off_t(off));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buf += n;
        len -= n;
        off += n;
    }
    return true;
}

int64_t fileSize(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    return int64_t(st.st_size);
}

QString sysError() { return QString::fromLocal8Bit(std::strerror(errno)); }

QString sideFile(const QString& path, const char* ext) {
    QFileInfo fi(path);
    QString base = fi.path() + u'/' + fi.completeBaseName();
    QString lower = base + QLatin1String(ext);
    if (QFile::exists(lower)) return lower;
    QString upper = base + QString::fromLatin1(ext).toUpper();
    if (QFile::exists(upper)) return upper;
    return lower;
}

// Field names: 10 characters in a table file; cursors, like Visual FoxPro's, take longer ones.
bool validName(const QString& n, int maxLen = 10) {
    if (n.isEmpty() || n.size() > maxLen) return false;
    for (int i = 0; i < n.size(); ++i) {
        const char16_t c = n[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
        const bool digit = c >= u'0' && c <= u'9';
        if (!(letter || (i > 0 && digit))) return false;
    }
    return true;
}

// ---- index keys ----
struct KeyPart {
    enum Kind { Raw, Upper, Dtos, Str } kind = Raw;
    int field = -1;
    int width = 0, decimals = 0;  // Str
};

struct Entry {
    QByteArray key;  // collation key of the key text
    int rec;
};

bool entryLess(const Entry& a, const Entry& b) {
    const int c = a.key.compare(b.key);
    return c != 0 ? c < 0 : a.rec < b.rec;
}

struct Tag {
    TagDef def;
    std::vector<KeyPart> parts;
    int keyLen = 0;                 // characters in the key text
    std::vector<Entry> entries;     // ascending by (key, record)
    std::vector<QByteArray> keyOf;  // by record - 1
    std::vector<Entry> pending;     // new rows not yet merged into entries
    bool dirty = false;             // entries to be re-sorted from keyOf
};

}  // namespace

struct Table::Impl {
    QString path;
    QString name;  // for messages
    bool isCursor = false;
    bool closed = false;
    bool readOnly = false;  // the file could only be opened for reading
    OpenMode mode = OpenMode::Exclusive;

    Schema fields;
    std::vector<int> offsets;
    // Visual FoxPro's hidden system fields (_NullFlags): kept as they are, zero in new rows.
    std::vector<std::pair<int, int>> systemSpans;
    QHash<QString, int> index;  // upper-case name -> field
    int recLen = 1;
    int hdrLen = 0;
    bool hasMemo = false;
    int memoPtrWidth = 4;  // 4 binary (VFP), 10 text (older FoxPro)

    int fd = -1;
    int memoFd = -1;
    QString memoPath;
    int memoBlock = kMemoBlock;

    int count = 0;
    uint32_t counter = 0;  // last change counter seen (file tables)

    // cursor storage
    std::vector<QByteArray> rows;
    std::vector<QByteArray> memos;

    // position
    int recno = 1;
    bool atEof = true;  // kept apart from recno: rows appended elsewhere do not end an EOF
    bool bof = false;
    QByteArray buf;  // the current record (blank at EOF)
    bool showDeleted = false;
    std::function<bool(const Table&)> filter;

    // read-ahead for file tables
    QByteArray cache;
    int cacheFirst = 0, cacheCount = 0;
    int lastRead = 0;

    // tags
    std::vector<TagDef> tagDefs;
    std::vector<Tag> tags;
    int order = -1;
    bool found = false;

    ~Impl() { closeFiles(); }

    void closeFiles() {
        if (fd >= 0) ::close(fd);
        if (memoFd >= 0) ::close(memoFd);
        fd = memoFd = -1;
    }

    bool shared() const { return !isCursor && mode == OpenMode::Shared; }
    int lockFd() const { return shared() ? fd : -1; }
    std::set<int> held;  // records locked by lockRecord()
    // The descriptor for a write's own lock of record `rec`: none when lockRecord() holds it.
    int recordLockFd(int rec) const { return held.count(rec) ? -1 : lockFd(); }
    int memoLockFd() const { return shared() ? memoFd : -1; }

    QString err(const QString& what) const { return name + QStringLiteral(": ") + what; }
    // Writes are refused on a closed table and on a read-only file.
    Status writable() const {
        if (closed) return Status::error(err(QStringLiteral("tablo kapalı.")));
        if (readOnly) return Status::error(err(QStringLiteral("dosya salt okunur; değiştirilemez.")));
        return {};
    }

    // DELETE / RECALL: the flag byte of the current row, under its record lock.
    Status setDeletedFlag(const Table& t, char flag) {
        if (Status s = writable(); !s) return s;
        if (t.eof()) return Status::error(err(QStringLiteral("geçerli bir kayıt yok (dosya sonu).")));
        lock::Guard g(recordLockFd(recno), lock::recordOffset(recno));
        if (!g.ok()) return recordLocked(recno);
        if (Status s = writeRecordBytes(recno, 0, &flag, 1); !s) return s;
        buf[0] = flag;
        bumpCounter(recno);
        return {};
    }

    Status recordLocked(int rec) const {
        return Status::error(err(QStringLiteral("%1. kayıt başka bir kullanıcı tarafından kilitli tutuluyor.").arg(rec)));
    }

    QByteArray blankRecord() const {
        QByteArray r(recLen, ' ');
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].type == 'M' && memoPtrWidth == 4)
                std::memset(r.data() + offsets[i], 0, 4);
        for (auto [off, len] : systemSpans) std::memset(r.data() + off, 0, size_t(len));
        return r;
    }

    // ---- raw record access ----
    bool readRecord(int rec, QByteArray& out) {
        if (rec < 1 || rec > count) return false;
        if (isCursor) {
            out = rows[size_t(rec - 1)];
            return true;
        }
        if (rec >= cacheFirst && rec < cacheFirst + cacheCount) {
            out = cache.mid(qsizetype(rec - cacheFirst) * recLen, recLen);
            lastRead = rec;
            return true;
        }
        const bool forward = rec == lastRead + 1, backward = rec == lastRead - 1;
        lastRead = rec;
        int n = 1, first = rec;
        if (forward || backward) {
            n = std::max(1, 65536 / recLen);
            if (backward) first = std::max(1, rec - n + 1);
            if (first + n - 1 > count) n = count - first + 1;
        }
        cache.resize(qsizetype(n) * recLen);
        if (!preadAll(fd, cache.data(), int64_t(n) * recLen, hdrLen + int64_t(first - 1) * recLen)) {
            cacheCount = 0;
            out = blankRecord();
            return false;
        }
        cacheFirst = first;
        cacheCount = n;
        out = cache.mid(qsizetype(rec - first) * recLen, recLen);
        return true;
    }

    void invalidateCache() { cacheCount = 0; }

    // Writes `bytes` at `off` inside record `rec` (the caller holds the record lock).
    Status writeRecordBytes(int rec, int off, const char* bytes, int len) {
        if (isCursor) {
            std::memcpy(rows[size_t(rec - 1)].data() + off, bytes, size_t(len));
            return {};
        }
        if (!pwriteAll(fd, bytes, len, hdrLen + int64_t(rec - 1) * recLen + off))
            return Status::error(err(QStringLiteral("dosyaya yazılamadı (%1).").arg(sysError())));
        if (rec >= cacheFirst && rec < cacheFirst + cacheCount)
            std::memcpy(cache.data() + qsizetype(rec - cacheFirst) * recLen + off, bytes, size_t(len));
        return {};
    }

    // Bumps the change counter (and notes the record changed) so other processes refresh what
    // they hold.
    void bumpCounter(int rec) {
        if (isCursor) return;
        lock::Guard g(lockFd(), lock::kLockPos);  // if refused, bumped all the same (best effort)
        char c[8];
        if (!preadAll(fd, c, 8, 16)) return;
        const uint32_t old = le32(c);
        putLe32(c, old + 1);
        putLe32(c + 4, uint32_t(rec));
        pwriteAll(fd, c, 8, 16);
        if (old == counter) counter = old + 1;  // nobody else wrote in between
    }

    void writeHeaderCount(int n) {
        char h[7];
        const QDate d = headerDate();
        h[0] = char(d.year() % 100);
        h[1] = char(d.month());
        h[2] = char(d.day());
        putLe32(h + 3, uint32_t(n));
        pwriteAll(fd, h, 7, 1);
    }

    // ---- memo file ----
    QString readMemo(uint32_t block) {
        if (block == 0) return {};
        if (isCursor) {
            if (block > memos.size()) return {};
            return fromCp1254(memos[block - 1]);
        }
        if (memoFd < 0) return {};
        const int64_t off = int64_t(block) * memoBlock;
        const int64_t size = fileSize(memoFd);
        char h[8];
        if (off + 8 > size || !preadAll(memoFd, h, 8, off)) return {};
        const int64_t len = be32(h + 4);
        if (len <= 0 || off + 8 + len > size) return {};
        QByteArray data(qsizetype(len), Qt::Uninitialized);
        if (!preadAll(memoFd, data.data(), len, off + 8)) return {};
        return fromCp1254(data);
    }

    Result<uint32_t> writeMemo(const QString& text) {
        if (text.isEmpty()) return uint32_t(0);
        const QByteArray data = toCp1254(text);
        if (isCursor) {
            memos.push_back(data);
            return uint32_t(memos.size());
        }
        if (memoFd < 0) return Status::error(err(QStringLiteral("memo dosyası açık değil.")));
        lock::Guard g(memoLockFd(), lock::kLockPos);
        if (!g.ok())
            return Status::error(QStringLiteral("%1 başka bir kullanıcı tarafından kilitli tutuluyor; memo yazılamadı.")
                                     .arg(memoPath));
        char h[4];
        if (!preadAll(memoFd, h, 4, 0))
            return Status::error(err(QStringLiteral("memo dosyası okunamadı.")));
        uint32_t next = be32(h);
        const uint32_t first = (kMemoHeader + memoBlock - 1) / memoBlock;
        if (next < first) next = first;
        const int64_t total = 8 + data.size();
        const uint32_t blocks = uint32_t((total + memoBlock - 1) / memoBlock);
        QByteArray blk(qsizetype(blocks) * memoBlock, '\0');
        putBe32(blk.data(), 1);
        putBe32(blk.data() + 4, uint32_t(data.size()));
        std::memcpy(blk.data() + 8, data.constData(), size_t(data.size()));
        if (!pwriteAll(memoFd, blk.constData(), blk.size(), int64_t(next) * memoBlock))
            return Status::error(err(QStringLiteral("memo dosyasına yazılamadı (%1).").arg(sysError())));
        putBe32(h, next + blocks);
        if (!pwriteAll(memoFd, h, 4, 0))
            return Status::error(err(QStringLiteral("memo dosyasına yazılamadı (%1).").arg(sysError())));
        return next;
    }

    uint32_t memoPointer(const char* rec, int f) const {
        const char* p = rec + offsets[size_t(f)];
        if (memoPtrWidth == 4) return le32(p);
        bool ok = false;
        const uint32_t v = QByteArray(p, memoPtrWidth).trimmed().toUInt(&ok);
        return ok ? v : 0;
    }
    void setMemoPointer(char* rec, int f, uint32_t block) const {
        char* p = rec + offsets[size_t(f)];
        if (memoPtrWidth == 4) putLe32(p, block);
        else {
            QByteArray t = block ? QByteArray::number(block).rightJustified(memoPtrWidth, ' ')
                                 : QByteArray(memoPtrWidth, ' ');
            std::memcpy(p, t.constData(), size_t(memoPtrWidth));
        }
    }

    // ---- field encoding ----
    QByteArray rawField(const QByteArray& rec, int f) const {
        return rec.mid(offsets[size_t(f)], fields[size_t(f)].width);
    }

    static QString valueText(const Value& v) {
        if (v.isDate()) return dtos(v.toDate());
        return v.toText();
    }

    Status numberText(int f, const Decimal& dv, QByteArray& out) const {
        const FieldDef& fd_ = fields[size_t(f)];
        const QString t = dv.toString(fd_.decimals);
        if (t.size() > fd_.width)
            return Status::error(err(QStringLiteral("%1 alanına %2 değeri sığmıyor (N%3.%4).")
                                         .arg(fd_.name, shortText(dv))
                                         .arg(fd_.width)
                                         .arg(fd_.decimals)));
        out = t.rightJustified(fd_.width, u' ').toLatin1();
        return {};
    }

    Status numberFromDouble(int f, double v, QByteArray& out) const {
        const FieldDef& fd_ = fields[size_t(f)];
        if (!std::isfinite(v))
            return Status::error(err(QStringLiteral("%1 alanına geçersiz bir sayı yazılamaz.").arg(fd_.name)));
        if (fd_.decimals <= Decimal::kScale && std::fabs(v) < 9.0e14)
            return numberText(f, Decimal::fromDouble(v), out);
        const QString t = str(v, fd_.width, fd_.decimals);
        if (t.contains(u'*'))
            return Status::error(err(QStringLiteral("%1 alanına %2 değeri sığmıyor (N%3.%4).")
                                         .arg(fd_.name, numText(v))
                                         .arg(fd_.width)
                                         .arg(fd_.decimals)));
        out = t.toLatin1();
        return {};
    }

    // Encodes `v` into field f of `rec` (memos are written to the memo file here).
    Status encode(int f, const Value& v, QByteArray& rec) {
        const FieldDef& fd_ = fields[size_t(f)];
        QByteArray out;
        switch (fd_.type) {
        case 'C': {
            QByteArray b = toCp1254(v.isDate() ? dmy(v.toDate()) : v.toText());
            if (b.size() > fd_.width) b.truncate(fd_.width);
            out = b + QByteArray(fd_.width - b.size(), ' ');
            break;
        }
        case 'N': {
            if (v.isNull()) {
                out = QByteArray(fd_.width, ' ');
            } else if (v.isNumber()) {
                if (Status s = numberFromDouble(f, v.toNumber(), out); !s) return s;
            } else if (v.isLogical()) {
                if (Status s = numberText(f, Decimal::fromInt(v.toBool() ? 1 : 0), out); !s) return s;
            } else if (v.isText()) {
                bool ok = false;
                const Decimal d = Decimal::parse(v.toText(), &ok);
                if (!ok)
                    return Status::error(err(QStringLiteral("%1 alanına sayı olmayan \"%2\" değeri yazılamaz.")
                                                 .arg(fd_.name, v.toText().trimmed())));
                if (Status s = numberText(f, d, out); !s) return s;
            } else {
                return Status::error(err(QStringLiteral("%1 alanına tarih yazılamaz.").arg(fd_.name)));
            }
            break;
        }
        case 'D': {
            QDate d;
            if (v.isDate()) d = v.toDate();
            else if (v.isText()) {
                const QString t = v.toText().trimmed();
                d = (t.size() == 8 && !t.contains(u'/') && !t.contains(u'.')) ? stod(t) : parseDmy(t);
            }
            out = d.isValid() ? dtos(d).toLatin1() : QByteArray(8, ' ');
            break;
        }
        case 'L':
            out = QByteArray(1, v.toBool() ? 'T' : 'F');
            break;
        case 'M': {
            if (const uint32_t old = memoPointer(rec.constData(), f); old != 0 && readMemo(old) == v.toText())
                return {};  // unchanged: keep the block rather than growing the memo file
            auto r = writeMemo(v.toText());
            if (!r) return r.status();
            out = QByteArray(fd_.width, '\0');
            std::memcpy(rec.data() + offsets[size_t(f)], out.constData(), size_t(fd_.width));
            setMemoPointer(rec.data(), f, r.value());
            return {};
        }
        default:
            return Status::error(err(QStringLiteral("%1 alanının türü yazılamıyor.").arg(fd_.name)));
        }
        std::memcpy(rec.data() + offsets[size_t(f)], out.constData(), size_t(fd_.width));
        return {};
    }

    Value decode(const QByteArray& rec, int f) {
        const FieldDef& fd_ = fields[size_t(f)];
        const char* p = rec.constData() + offsets[size_t(f)];
        switch (fd_.type) {
        case 'C': return Value(fromCp1254(p, fd_.width));
        case 'N':
        case 'F': return Value(val(QString::fromLatin1(p, fd_.width)));
        case 'D': return Value(stod(QString::fromLatin1(p, 8)));
        case 'L': return Value(*p == 'T' || *p == 't' || *p == 'Y' || *p == 'y');
        case 'M': return Value(readMemo(memoPointer(rec.constData(), f)));
        default: return Value();
        }
    }

    // ---- tags ----
    Status parseKey(Tag& t) {
        t.parts.clear();
        t.keyLen = 0;
        const QStringList parts = t.def.key.split(u'+');
        for (QString p : parts) {
            p = p.trimmed();
            KeyPart kp_;
            QString inner = p;
            QStringList args;
            const int open = p.indexOf(u'(');
            if (open > 0 && p.endsWith(u')')) {
                const QString fn = p.left(open).trimmed().toUpper();
                args = p.mid(open + 1, p.size() - open - 2).split(u',');
                inner = args.value(0).trimmed();
                if (fn == u"UPPER") kp_.kind = KeyPart::Upper;
                else if (fn == u"DTOS") kp_.kind = KeyPart::Dtos;
                else if (fn == u"STR") kp_.kind = KeyPart::Str;
                else return Status::error(err(QStringLiteral("dizin anahtarı anlaşılamadı: %1").arg(t.def.key)));
            }
            kp_.field = index.value(inner.toUpper(), -1);
            if (kp_.field < 0)
                return Status::error(err(QStringLiteral("dizin anahtarında bilinmeyen alan: %1").arg(inner)));
            const FieldDef& f = fields[size_t(kp_.field)];
            if (f.type == 'M')
                return Status::error(err(QStringLiteral("memo alanı dizin anahtarı olamaz: %1").arg(inner)));
            if (kp_.kind == KeyPart::Str) {
                kp_.width = args.size() > 1 ? args[1].trimmed().toInt() : (f.type == 'N' ? f.width : 10);
                kp_.decimals = args.size() > 2 ? args[2].trimmed().toInt() : (args.size() > 1 ? 0 : f.decimals);
                if (kp_.width <= 0 || kp_.width > 40)
                    return Status::error(err(QStringLiteral("dizin anahtarı anlaşılamadı: %1").arg(t.def.key)));
                t.keyLen += kp_.width;
            } else if (kp_.kind == KeyPart::Dtos || f.type == 'D') {
                kp_.kind = KeyPart::Dtos;
                t.keyLen += 8;
            } else {
                t.keyLen += f.width;
            }
            t.parts.push_back(kp_);
        }
        return {};
    }

    // The key of a number field orders by value: a value of zero or more keeps its stored
    // right-aligned text (so seeks with STR() text find it); a negative one starts with a mark
    // below every other character followed by the nines' complement of its magnitude, so -10
    // comes before -5 and both before 0.
    static QString numberKey(const QString& stored, int width, int decimals) {
        const double v = val(stored);
        if (v >= 0) return stored;
        QString t = str(-v, width - 1, decimals);
        for (QChar& c : t) {
            if (c == u' ') c = u'9';
            else if (c >= u'0' && c <= u'9') c = QChar(u'9' - (c.unicode() - u'0'));
        }
        return QChar(kLowestKeyChar) + t;
    }

    QString keyText(const Tag& t, const QByteArray& rec) const {
        QString k;
        k.reserve(t.keyLen);
        for (const KeyPart& p : t.parts) {
            const FieldDef& f = fields[size_t(p.field)];
            const char* raw = rec.constData() + offsets[size_t(p.field)];
            switch (p.kind) {
            case KeyPart::Raw:
                if (f.type == 'C') k += fromCp1254(raw, f.width);
                else if (f.type == 'L') k += QChar((*raw == 'T' || *raw == 't' || *raw == 'Y' || *raw == 'y') ? u'T' : u'F');
                else if (f.type == 'N' || f.type == 'F') k += numberKey(QString::fromLatin1(raw, f.width), f.width, f.decimals);
                else k += QString::fromLatin1(raw, f.width);
                break;
            case KeyPart::Upper:
                k += trUpper(fromCp1254(raw, f.width));
                break;
            case KeyPart::Dtos: {
                const QString d = QString::fromLatin1(raw, 8);
                k += stod(d).isValid() ? d : QString(8, u' ');
                break;
            }
            case KeyPart::Str: {
                const double v = f.type == 'N' || f.type == 'F' ? val(QString::fromLatin1(raw, f.width)) : 0;
                k += str(v, p.width, p.decimals);
                break;
            }
            }
        }
        return k;
    }

    QByteArray keyBytes(const Tag& t, const QByteArray& rec) const { return collationKey(keyText(t, rec)); }

    void sortTag(Tag& t) {
        t.pending.clear();
        t.entries.clear();
        t.entries.reserve(t.keyOf.size());
        for (size_t i = 0; i < t.keyOf.size(); ++i) t.entries.push_back(Entry{t.keyOf[i], int(i + 1)});
        std::sort(t.entries.begin(), t.entries.end(), entryLess);
        t.dirty = false;
    }

    // Reads every record once and (re)builds all tags.
    void rebuildTags() {
        if (tags.empty()) return;
        for (Tag& t : tags) t.keyOf.assign(size_t(count), QByteArray());
        forEachRecord(1, count, [&](int rec, const QByteArray& r) {
            for (Tag& t : tags) t.keyOf[size_t(rec - 1)] = keyBytes(t, r);
        });
        for (Tag& t : tags) sortTag(t);
    }

    // Calls fn(rec, bytes) for records [first, last], reading the file in large pieces. The bytes
    // are only valid during the call.
    template <class Fn>
    void forEachRecord(int first, int last, Fn fn) {
        if (isCursor) {
            for (int r = first; r <= last; ++r) fn(r, rows[size_t(r - 1)]);
            return;
        }
        const int per = std::max(1, (1 << 20) / recLen);
        QByteArray chunk;
        QByteArray one;
        for (int r = first; r <= last; r += per) {
            const int n = std::min(per, last - r + 1);
            chunk.resize(qsizetype(n) * recLen);
            if (!preadAll(fd, chunk.data(), int64_t(n) * recLen, hdrLen + int64_t(r - 1) * recLen))
                chunk.fill(' ');
            for (int i = 0; i < n; ++i) {
                // A view into the chunk, valid for the call only (fn copies what it keeps).
                one = QByteArray::fromRawData(chunk.constData() + qsizetype(i) * recLen, recLen);
                fn(r + i, one);
            }
        }
    }

    // Brings tags up to date with record `rec`, whose bytes are now `r`.
    void updateTags(int rec, const QByteArray& r) {
        for (Tag& t : tags) {
            const bool isNew = size_t(rec) > t.keyOf.size();
            if (size_t(rec) > t.keyOf.size() + 1) t.dirty = true;  // a gap: sort again
            if (isNew) t.keyOf.resize(size_t(rec));
            QByteArray nk = keyBytes(t, r);
            QByteArray& ok = t.keyOf[size_t(rec - 1)];
            if (!isNew && ok == nk) continue;
            const Entry e{nk, rec};
            if (t.dirty) {
                ok = nk;
                continue;
            }
            // A new row whose key is not last in a large tag waits to be merged in when the tag is
            // next used, rather than shifting the entries once per appended row.
            const bool atEnd = t.entries.empty() || !entryLess(e, t.entries.back());
            if (isNew && (!t.pending.empty() || (!atEnd && t.entries.size() > 20000))) {
                ok = nk;
                t.pending.push_back(e);
                continue;
            }
            if (!isNew) {
                mergePending(t);
                auto it = std::lower_bound(t.entries.begin(), t.entries.end(), Entry{ok, rec}, entryLess);
                if (it != t.entries.end() && it->rec == rec) t.entries.erase(it);
            }
            ok = nk;
            t.entries.insert(std::upper_bound(t.entries.begin(), t.entries.end(), e, entryLess), e);
        }
    }

    static void mergePending(Tag& t) {
        if (t.pending.empty()) return;
        std::sort(t.pending.begin(), t.pending.end(), entryLess);
        const auto mid = t.entries.size();
        t.entries.insert(t.entries.end(), t.pending.begin(), t.pending.end());
        std::inplace_merge(t.entries.begin(), t.entries.begin() + qsizetype(mid), t.entries.end(), entryLess);
        t.pending.clear();
    }

    Tag* currentTag() {
        if (order < 0) return nullptr;
        Tag& t = tags[size_t(order)];
        if (t.dirty) sortTag(t);
        mergePending(t);
        return &t;
    }

    // ---- other processes ----
    // Reads the header; takes in rows appended and changes made elsewhere.
    void sync() {
        if (!shared() || closed) return;
        char h[24];
        if (!preadAll(fd, h, 24, 0)) return;
        int hc = int(std::min<uint32_t>(le32(h + 4), 0x7FFFFFFF));
        const uint32_t ctr = le32(h + 16);
        const uint32_t changed = le32(h + 20);
        if (hc > count) {
            const int64_t size = fileSize(fd);
            hc = int(std::min<int64_t>(hc, std::max<int64_t>(0, (size - hdrLen) / recLen)));
        }
        if (ctr == counter + 1 && hc >= count && changed >= 1 && changed <= uint32_t(count)) {
            // One record changed elsewhere since we last looked: take in just that one.
            counter = ctr;
            invalidateCache();
            QByteArray r;
            if (readRecord(int(changed), r)) updateTags(int(changed), r);
            absorb(hc);
            reloadCurrent();
        } else if (ctr != counter || hc < count) {
            counter = ctr;
            count = std::max(hc, 0);
            invalidateCache();
            rebuildTags();
            reloadCurrent();
        } else if (hc > count) {
            absorb(hc);
        }
    }

    // Takes rows count+1 .. n (appended here or elsewhere) into the count and the tags.
    void absorb(int n) {
        if (n <= count) return;
        const int first = count + 1;
        count = n;
        if (!tags.empty())
            forEachRecord(first, n, [&](int rec, const QByteArray& r) { updateTags(rec, r); });
    }

    void reloadCurrent() {
        if (!atEof && recno >= 1 && recno <= count) {
            readRecord(recno, buf);
        } else {
            toEof();
        }
    }

    // ---- movement ----
    bool load(int rec) {
        recno = rec;
        atEof = false;
        if (!readRecord(rec, buf)) {
            buf = blankRecord();
            return false;
        }
        return true;
    }

    bool isDeleted() const { return !atEof && !buf.isEmpty() && buf[0] == '*'; }

    int ordCount() { return order < 0 ? count : int(currentTag()->entries.size()); }
    int recAt(int p) {
        if (order < 0) return p + 1;
        Tag* t = currentTag();
        const int n = int(t->entries.size());
        return t->def.descending ? t->entries[size_t(n - 1 - p)].rec : t->entries[size_t(p)].rec;
    }
    int posOf(int rec) {
        if (rec < 1 || rec > count) return -1;
        if (order < 0) return rec - 1;
        Tag* t = currentTag();
        if (size_t(rec) > t->keyOf.size()) return -1;
        auto it = std::lower_bound(t->entries.begin(), t->entries.end(),
                                   Entry{t->keyOf[size_t(rec - 1)], rec}, entryLess);
        if (it == t->entries.end() || it->rec != rec) return -1;
        const int idx = int(it - t->entries.begin());
        return t->def.descending ? int(t->entries.size()) - 1 - idx : idx;
    }

    void toEof() {
        atEof = true;
        recno = count + 1;
        buf = blankRecord();
    }
};

// Gives the visible-row test access to the Table for the filter.
struct TableAccess {
    static bool visible(Table& t) {
        auto& d = *t.d_;
        if (!d.showDeleted && d.isDeleted()) return false;
        if (d.filter && !d.filter(t)) return false;
        return true;
    }
    // From order position p, the first visible row going in `dir`; -1 when none.
    static int scan(Table& t, int p, int dir) {
        auto& d = *t.d_;
        const int n = d.ordCount();
        for (; p >= 0 && p < n; p += dir) {
            d.load(d.recAt(p));
            if (visible(t)) return p;
        }
        return -1;
    }
    // Offsets and record length from a file's header, or (empty) fields one after another.
    static void setupStructure(Table::Impl& d, const std::vector<int>& offsets = {}, int recLen = 0);
    static Status writeTagFile(Table::Impl& d);
};

// ============================================================================================

Table::Table() : d_(std::make_unique<Impl>()) {}
Table::~Table() = default;

QString Table::rtrim_(const QString& s) { return rtrim(s); }

static Status validateSchema(const QString& name, Schema& schema, int maxNameLen = 10) {
    if (schema.empty()) return Status::error(name + QStringLiteral(": tabloda hiç alan yok."));
    QSet<QString> seen;
    int len = 1;
    for (FieldDef& f : schema) {
        f.name = f.name.trimmed().toUpper();
        if (!validName(f.name, maxNameLen))
            return Status::error(name + QStringLiteral(": alan adı geçersiz: \"%1\"").arg(f.name));
        if (seen.contains(f.name))
            return Status::error(name + QStringLiteral(": alan adı iki kez var: %1").arg(f.name));
        seen.insert(f.name);
        f.type = char(QChar(f.type).toUpper().toLatin1());
        switch (f.type) {
        case 'C':
            if (f.width < 1 || f.width > 254)
                return Status::error(name + QStringLiteral(": %1 alanının genişliği 1 ile 254 arasında olmalı.").arg(f.name));
            f.decimals = 0;
            break;
        case 'N':
            if (f.width < 1 || f.width > 20 || f.decimals < 0 || (f.decimals > 0 && f.decimals > f.width - 2))
                return Status::error(name + QStringLiteral(": %1 alanının genişliği veya ondalığı geçersiz.").arg(f.name));
            break;
        case 'D': f.width = 8; f.decimals = 0; break;
        case 'L': f.width = 1; f.decimals = 0; break;
        case 'M': f.width = 4; f.decimals = 0; break;
        default:
            return Status::error(name + QStringLiteral(": %1 alanının türü desteklenmiyor (%2).").arg(f.name).arg(QChar(f.type)));
        }
        len += f.width;
    }
    if (len > 65500) return Status::error(name + QStringLiteral(": kayıt uzunluğu çok büyük."));
    return {};
}

void TableAccess::setupStructure(Table::Impl& d, const std::vector<int>& offsets, int recLen) {
    d.offsets.clear();
    d.index.clear();
    d.hasMemo = false;
    int off = 1;
    for (size_t i = 0; i < d.fields.size(); ++i) {
        d.offsets.push_back(offsets.empty() ? off : offsets[i]);
        off += d.fields[i].width;
        d.index.insert(d.fields[i].name.toUpper(), int(i));
        if (d.fields[i].type == 'M') d.hasMemo = true;
    }
    d.recLen = offsets.empty() ? off : recLen;
}

static QByteArray headerBytes(const Schema& fields, int recLen, bool hasMemo) {
    const int hdrLen = 32 + 32 * int(fields.size()) + 1 + kBacklink;
    QByteArray h(hdrLen, '\0');
    h[0] = char(0x30);
    const QDate d = clock().today();
    h[1] = char(d.year() % 100);
    h[2] = char(d.month());
    h[3] = char(d.day());
    putLe32(h.data() + 4, 0);
    putLe16(h.data() + 8, uint16_t(hdrLen));
    putLe16(h.data() + 10, uint16_t(recLen));
    h[28] = char(hasMemo ? 0x02 : 0x00);
    h[29] = char(kCodePage1254);
    int off = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
        char* p = h.data() + 32 + 32 * int(i);
        const QByteArray n = fields[i].name.toLatin1();
        std::memcpy(p, n.constData(), size_t(std::min<qsizetype>(n.size(), 10)));
        p[11] = fields[i].type;
        putLe32(p + 12, uint32_t(off));
        p[16] = char(fields[i].width);
        p[17] = char(fields[i].decimals);
        off += fields[i].width;
    }
    h[32 + 32 * int(fields.size())] = char(0x0D);
    return h;
}

static QByteArray memoHeaderBytes() {
    QByteArray m(kMemoHeader, '\0');
    putBe32(m.data(), uint32_t(kMemoHeader / kMemoBlock));
    putBe16(m.data() + 6, uint16_t(kMemoBlock));
    return m;
}

Result<std::shared_ptr<Table>> Table::create(const QString& path, const Schema& schemaIn, OpenMode mode) {
    Schema schema = schemaIn;
    if (Status s = validateSchema(path, schema); !s) return s;
    if (QFile::exists(path)) return Status::error(QStringLiteral("%1 zaten var.").arg(path));
    bool memo = std::any_of(schema.begin(), schema.end(), [](const FieldDef& f) { return f.type == 'M'; });
    int recLen = 1;
    for (auto& f : schema) recLen += f.width;
    QByteArray h = headerBytes(schema, recLen, memo);
    h += char(0x1A);
    // The files are written under temporary names and the table is linked into place in one
    // step: another process never sees a half-written header, and of two processes creating the
    // same table at once exactly one succeeds.
    const QString tmp = path + QStringLiteral(".%1.yeni").arg(::getpid());
    const QString memoPath = sideFile(path, ".fpt");
    const QString memoTmp = memoPath + QStringLiteral(".%1.yeni").arg(::getpid());
    auto writeFile = [](const QString& file, const QByteArray& bytes) {
        const QByteArray fp = QFile::encodeName(file);
        int fd = ::open(fp.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) return false;
        const bool ok = pwriteAll(fd, bytes.constData(), bytes.size(), 0);
        ::close(fd);
        return ok;
    };
    auto failed = [&](const QString& file) {
        const QString why = sysError();
        QFile::remove(tmp);
        QFile::remove(memoTmp);
        return Status::error(QStringLiteral("%1 oluşturulamadı (%2).").arg(file, why));
    };
    if (!writeFile(tmp, h)) return failed(path);
    if (memo && !writeFile(memoTmp, memoHeaderBytes())) return failed(memoPath);
    if (::link(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        if (errno == EEXIST) {
            failed(path);
            return Status::error(QStringLiteral("%1 zaten var.").arg(path));
        }
        // A file system without hard links (FAT, some network shares): create the file itself,
        // still only when it does not exist.
        const QByteArray fp = QFile::encodeName(path);
        int fd = ::open(fp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            const bool exists = errno == EEXIST;
            Status s = failed(path);
            return exists ? Status::error(QStringLiteral("%1 zaten var.").arg(path)) : s;
        }
        const bool ok = pwriteAll(fd, h.constData(), h.size(), 0);
        ::close(fd);
        if (!ok) {
            QFile::remove(path);
            return failed(path);
        }
    }
    QFile::remove(tmp);
    // A memo or tag list left from an earlier table of this name does not belong to the new one.
    if (memo) {
        if (::rename(QFile::encodeName(memoTmp).constData(), QFile::encodeName(memoPath).constData()) != 0) {
            const Status s = failed(memoPath);
            QFile::remove(path);
            return s;
        }
    } else {
        QFile::remove(memoPath);
    }
    QFile::remove(sideFile(path, ".tag"));
    return open(path, mode);
}

Result<std::shared_ptr<Table>> Table::open(const QString& path, OpenMode mode) {
    std::shared_ptr<Table> t(new Table());
    Impl& d = *t->d_;
    d.path = path;
    d.name = path;
    d.mode = mode;
    auto bad = [&](const QString& why) {
        return Status::error(QStringLiteral("%1 dosyası bozuk: %2").arg(path, why));
    };
    if (!QFileInfo(path).isFile()) return Status::error(QStringLiteral("%1 bulunamadı.").arg(path));
    const QByteArray p = QFile::encodeName(path);
    d.fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
    if (d.fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        d.fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);  // a read-only file or folder: readable
        d.readOnly = d.fd >= 0;
    }
    if (d.fd < 0) return Status::error(QStringLiteral("%1 açılamadı (%2).").arg(path, sysError()));
    // (A read-only descriptor can only take read locks: exclusive use is then a read lock too.)
    const bool excl = mode == OpenMode::Exclusive && !d.readOnly;
    if (!lock::take(d.fd, excl ? 0 : lock::kOpenByte, excl ? lock::kOpenByte + 1 : 1, excl, false)) {
        if (errno == EAGAIN || errno == EACCES)
            return Status::error(QStringLiteral("%1 başka bir kullanıcı tarafından kullanılıyor.").arg(path));
        return Status::error(QStringLiteral("%1 kilitlenemedi (%2).").arg(path, sysError()));
    }

    const int64_t size = fileSize(d.fd);
    char h[32];
    if (size < 32 || !preadAll(d.fd, h, 32, 0)) return bad(QStringLiteral("başlık eksik."));
    const uint8_t ver = uint8_t(h[0]);
    const bool vfp = ver == 0x30 || ver == 0x31 || ver == 0x32;
    if (!(vfp || ver == 0x03 || ver == 0xF5))
        return bad(QStringLiteral("tanınmayan tablo türü (%1).").arg(int(ver), 2, 16, QLatin1Char('0')));
    d.hdrLen = le16(h + 8);
    d.recLen = le16(h + 10);
    const uint32_t hc = le32(h + 4);
    d.counter = le32(h + 16);
    if (d.hdrLen < 33 || d.hdrLen > size) return bad(QStringLiteral("başlık uzunluğu hatalı."));
    if (d.recLen < 2) return bad(QStringLiteral("kayıt uzunluğu hatalı."));
    QByteArray hdr(d.hdrLen, '\0');
    if (!preadAll(d.fd, hdr.data(), d.hdrLen, 0)) return bad(QStringLiteral("başlık eksik."));
    int off = 1;
    std::vector<int> offsets;
    for (int pos = 32; pos + 32 <= d.hdrLen && hdr[pos] != char(0x0D); pos += 32) {
        const char* f = hdr.constData() + pos;
        FieldDef fd_;
        int nl = 0;
        while (nl < 11 && f[nl] != '\0') ++nl;
        fd_.name = QString::fromLatin1(f, nl).trimmed().toUpper();
        fd_.type = f[11];
        fd_.width = uint8_t(f[16]);
        fd_.decimals = uint8_t(f[17]);
        const int fieldOff = int(le32(f + 12));
        if (vfp && fieldOff != 0 && fieldOff != off) return bad(QStringLiteral("alan tanımları hatalı."));
        if (vfp && (uint8_t(f[18]) & 0x01) && fd_.type == '0') {  // a system field: not a column
            if (fd_.width < 1) return bad(QStringLiteral("alan tanımları hatalı."));
            d.systemSpans.emplace_back(off, fd_.width);
            off += fd_.width;
            continue;
        }
        if (!validName(fd_.name) || d.index.contains(fd_.name))
            return bad(QStringLiteral("alan tanımları hatalı."));
        switch (fd_.type) {
        case 'C':
            fd_.decimals = 0;
            break;
        case 'N':
        case 'F':
            if (fd_.width < 1 || fd_.width > 20 || fd_.decimals > fd_.width)
                return bad(QStringLiteral("%1 alanının genişliği hatalı.").arg(fd_.name));
            fd_.type = 'N';
            break;
        case 'D': if (fd_.width != 8) return bad(QStringLiteral("%1 alanının genişliği hatalı.").arg(fd_.name)); break;
        case 'L': if (fd_.width != 1) return bad(QStringLiteral("%1 alanının genişliği hatalı.").arg(fd_.name)); break;
        case 'M':
            if (fd_.width != 4 && fd_.width != 10) return bad(QStringLiteral("%1 alanının genişliği hatalı.").arg(fd_.name));
            d.memoPtrWidth = fd_.width;
            break;
        default:
            return bad(QStringLiteral("%1 alanının türü desteklenmiyor (%2).")
                           .arg(fd_.name, QString::fromLatin1(&f[11], 1)));
        }
        if (fd_.width < 1) return bad(QStringLiteral("%1 alanının genişliği hatalı.").arg(fd_.name));
        offsets.push_back(off);
        off += fd_.width;
        d.index.insert(fd_.name, int(d.fields.size()));
        d.fields.push_back(fd_);
    }
    if (d.fields.empty()) return bad(QStringLiteral("alan tanımı yok."));
    if (32 + 32 * int(d.fields.size()) + 1 > d.hdrLen) return bad(QStringLiteral("başlık uzunluğu hatalı."));
    if (off != d.recLen) return bad(QStringLiteral("kayıt uzunluğu alanlarla uyuşmuyor."));
    TableAccess::setupStructure(d, offsets, d.recLen);
    d.count = int(std::min<int64_t>(hc, (size - d.hdrLen) / d.recLen));

    if (d.hasMemo) {
        d.memoPath = sideFile(path, ".fpt");
        if (!QFile::exists(d.memoPath))
            return Status::error(QStringLiteral("%1 açılamadı: memo dosyası %2 bulunamadı.").arg(path, d.memoPath));
        const QByteArray mp = QFile::encodeName(d.memoPath);
        d.memoFd = ::open(mp.constData(), (d.readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
        if (d.memoFd < 0)
            return Status::error(QStringLiteral("%1 açılamadı (%2).").arg(d.memoPath, sysError()));
        const int64_t msize = fileSize(d.memoFd);
        char mh[8];
        if (msize < kMemoHeader || !preadAll(d.memoFd, mh, 8, 0))
            return Status::error(QStringLiteral("%1 dosyası bozuk: başlık eksik.").arg(d.memoPath));
        d.memoBlock = be16(mh + 6);
        if (d.memoBlock < 1)
            return Status::error(QStringLiteral("%1 dosyası bozuk: blok uzunluğu hatalı.").arg(d.memoPath));
        // Every memo pointer, and the text its block header announces, must lie inside the memo file.
        int badRec = 0, longRec = 0;
        d.forEachRecord(1, d.count, [&](int rec, const QByteArray& r) {
            if (badRec || longRec) return;
            for (size_t f = 0; f < d.fields.size(); ++f) {
                if (d.fields[f].type != 'M') continue;
                const uint32_t b = d.memoPointer(r.constData(), int(f));
                if (b == 0) continue;
                const int64_t boff = int64_t(b) * d.memoBlock;
                if (boff < kMemoHeader || boff + 8 > msize) {
                    badRec = rec;
                    return;
                }
                char bh[8];
                if (!preadAll(d.memoFd, bh, 8, boff) || boff + 8 + int64_t(be32(bh + 4)) > msize) {
                    longRec = rec;
                    return;
                }
            }
        });
        if (badRec)
            return Status::error(QStringLiteral("%1 dosyası bozuk: %2. kaydın memo bloğu %3 dosyasının dışında.")
                                     .arg(path)
                                     .arg(badRec)
                                     .arg(d.memoPath));
        if (longRec)
            return Status::error(QStringLiteral("%1 dosyası bozuk: %2. kaydın memo metni %3 dosyasının sonunu aşıyor.")
                                     .arg(path)
                                     .arg(longRec)
                                     .arg(d.memoPath));
    }

    // Tags listed beside the table are rebuilt now.
    const QString tagPath = sideFile(path, ".tag");
    QFile tf(tagPath);
    if (tf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&tf);
        in.setEncoding(QStringConverter::Utf8);
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (line.startsWith(u'#') || line.trimmed().isEmpty()) continue;
            const QStringList cols = line.split(u'\t');
            if (cols.size() < 2) continue;
            Tag tg;
            tg.def.name = cols[0].trimmed().toLower();
            tg.def.key = cols[1].trimmed();
            tg.def.descending = cols.value(2).trimmed().compare(u"desc", Qt::CaseInsensitive) == 0;
            if (tg.def.name.isEmpty() || !d.parseKey(tg)) continue;
            d.tagDefs.push_back(tg.def);
            d.tags.push_back(std::move(tg));
        }
        d.rebuildTags();
    }
    t->goTop();
    return t;
}

std::shared_ptr<Table> Table::cursor(const Schema& schemaIn) {
    std::shared_ptr<Table> t(new Table());
    Impl& d = *t->d_;
    Schema schema = schemaIn;
    validateSchema(QStringLiteral("imleç"), schema, 128);
    d.isCursor = true;
    d.name = QStringLiteral("imleç");
    d.mode = OpenMode::Exclusive;
    d.fields = schema;
    TableAccess::setupStructure(d);
    d.toEof();
    return t;
}

std::shared_ptr<Table> Table::cursorLike(const Table& source, const QStringList& names) {
    Schema s;
    if (names.isEmpty()) s = source.fields();
    else
        for (const QString& n : names) {
            const int i = source.fieldIndex(n);
            if (i >= 0) s.push_back(source.field(i));
        }
    return cursor(s);
}

bool Table::exists(const QString& path) { return QFileInfo(path).isFile(); }

QString Table::path() const { return d_->path; }
bool Table::isCursor() const { return d_->isCursor; }
OpenMode Table::mode() const { return d_->mode; }
bool Table::isOpen() const { return !d_->closed; }

void Table::close() {
    if (d_->isCursor) return;
    d_->held.clear();  // closing the descriptor releases its locks
    d_->closeFiles();
    d_->closed = true;
    d_->count = 0;
    d_->tags.clear();
    d_->tagDefs.clear();
    d_->order = -1;
    d_->toEof();
}

const Schema& Table::fields() const { return d_->fields; }
int Table::fieldCount() const { return int(d_->fields.size()); }
int Table::fieldIndex(const QString& name) const { return d_->index.value(name.trimmed().toUpper(), -1); }
const FieldDef& Table::field(int i) const { return d_->fields.at(size_t(i)); }

// ---- navigation ----
int Table::reccount() const {
    d_->sync();
    return d_->count;
}
int Table::recno() const { return d_->atEof ? d_->count + 1 : d_->recno; }
bool Table::eof() const { return d_->atEof; }
bool Table::bof() const { return d_->bof; }

void Table::goTop() {
    d_->sync();
    d_->bof = false;
    if (TableAccess::scan(*this, 0, 1) < 0) {
        d_->toEof();
        d_->bof = true;
    }
}

void Table::goBottom() {
    d_->sync();
    d_->bof = false;
    if (TableAccess::scan(*this, d_->ordCount() - 1, -1) < 0) {
        d_->toEof();
        d_->bof = true;
    }
}

bool Table::go(int rec) {
    d_->sync();
    if (rec < 1 || rec > d_->count) return false;
    d_->bof = false;
    d_->load(rec);
    return true;
}

void Table::skip(int n) {
    d_->sync();
    Impl& d = *d_;
    if (n == 0) {
        d.reloadCurrent();
        return;
    }
    const int total = d.ordCount();
    int p = eof() ? total : d.posOf(d.recno);
    if (p < 0) p = eof() ? total : 0;
    d.bof = false;
    const int dir = n > 0 ? 1 : -1;
    for (int k = 0; k < std::abs(n); ++k) {
        const int q = TableAccess::scan(*this, p + dir, dir);
        if (q < 0) {
            if (dir > 0) {
                d.toEof();
            } else {
                d.bof = true;
                if (TableAccess::scan(*this, 0, 1) < 0) d.toEof();
            }
            return;
        }
        p = q;
    }
}

bool Table::deleted() const { return d_->isDeleted(); }

int Table::count() {
    d_->sync();
    Impl& d = *d_;
    const int saveRec = d.atEof ? 0 : d.recno;
    const bool saveBof = d.bof;
    int c = 0;
    if (!d.filter) {
        d.forEachRecord(1, d.count, [&](int, const QByteArray& r) {
            if (d.showDeleted || r[0] != '*') ++c;
        });
    } else {
        for (int r = 1; r <= d.count; ++r) {
            d.load(r);
            if (TableAccess::visible(*this)) ++c;
        }
    }
    d.bof = saveBof;
    if (saveRec >= 1 && saveRec <= d.count) d.load(saveRec);
    else d.toEof();
    return c;
}

void Table::setShowDeleted(bool show) { d_->showDeleted = show; }
void Table::setFilter(std::function<bool(const Table&)> filter) { d_->filter = std::move(filter); }

// ---- reading ----
Value Table::value(const QString& field) const {
    const int i = fieldIndex(field);
    return i < 0 ? Value() : value(i);
}

Value Table::value(int i) const {
    if (i < 0 || i >= fieldCount()) return Value();
    if (d_->buf.size() != d_->recLen) d_->buf = d_->blankRecord();
    return d_->decode(d_->buf, i);
}

QString Table::c(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) return {};
    const FieldDef& f = d_->fields[size_t(i)];
    if (d_->buf.size() != d_->recLen) d_->buf = d_->blankRecord();
    switch (f.type) {
    case 'C': return fromCp1254(d_->buf.constData() + d_->offsets[size_t(i)], f.width);
    case 'N': return QString::fromLatin1(d_->buf.constData() + d_->offsets[size_t(i)], f.width);
    default: return value(i).toText();
    }
}

double Table::n(const QString& field) const { return value(field).toNumber(); }

Decimal Table::dec(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) return {};
    if (d_->fields[size_t(i)].type == 'N') {
        bool ok = false;
        Decimal v = Decimal::parse(c(field), &ok);
        return ok ? v : Decimal::fromDouble(val(c(field)));
    }
    return Decimal::fromDouble(value(i).toNumber());
}

QDate Table::d(const QString& field) const { return value(field).toDate(); }
bool Table::l(const QString& field) const { return value(field).toBool(); }
QString Table::memo(const QString& field) const { return value(field).toText(); }

// ---- writing ----
Status Table::replace(const QString& field, const Value& v) { return replace({{field, v}}); }

Status Table::replace(const QString& field, const Decimal& v) {
    const int i = fieldIndex(field);
    if (i >= 0 && d_->fields[size_t(i)].type == 'N') {
        QByteArray out;
        if (Status s = d_->numberText(i, v, out); !s) return s;
        return replace({{field, Value(QString::fromLatin1(out))}});
    }
    return replace({{field, Value(v.toDouble())}});
}

Status Table::replace(const std::vector<std::pair<QString, Value>>& values) {
    Impl& d = *d_;
    if (Status s = d.writable(); !s) return s;
    if (eof()) return Status::error(d.err(QStringLiteral("geçerli bir kayıt yok (dosya sonu).")));
    std::vector<int> idx;
    for (auto& [name, v] : values) {
        const int i = fieldIndex(name);
        if (i < 0) return Status::error(d.err(QStringLiteral("%1 adında bir alan yok.").arg(name)));
        idx.push_back(i);
    }
    const int rec = d.recno;
    lock::Guard g(d.recordLockFd(rec), lock::recordOffset(rec));
    if (!g.ok()) return d.recordLocked(rec);
    QByteArray r;
    if (d.shared()) d.invalidateCache();
    if (!d.readRecord(rec, r)) return Status::error(d.err(QStringLiteral("%1. kayıt okunamadı.").arg(rec)));
    // Check every value before writing anything (memos are written last so a refused number
    // leaves no orphaned memo block behind).
    QByteArray trial = r;
    for (size_t k = 0; k < values.size(); ++k) {
        if (d.fields[size_t(idx[k])].type == 'M') continue;
        if (Status s = d.encode(idx[k], values[k].second, trial); !s) return s;
    }
    for (size_t k = 0; k < values.size(); ++k) {
        if (d.fields[size_t(idx[k])].type != 'M') continue;
        if (Status s = d.encode(idx[k], values[k].second, trial); !s) return s;
    }
    if (Status s = d.writeRecordBytes(rec, 1, trial.constData() + 1, d.recLen - 1); !s) return s;
    d.buf = trial;
    d.bumpCounter(rec);
    d.updateTags(rec, trial);
    return {};
}

Status Table::append(const std::vector<std::pair<QString, Value>>& values) {
    Impl& d = *d_;
    if (Status s = d.writable(); !s) return s;
    QByteArray r = d.blankRecord();
    for (auto& [name, v] : values) {
        const int i = fieldIndex(name);
        if (i < 0) return Status::error(d.err(QStringLiteral("%1 adında bir alan yok.").arg(name)));
        if (d.fields[size_t(i)].type == 'M') continue;
        if (Status s = d.encode(i, v, r); !s) return s;
    }
    for (auto& [name, v] : values) {
        const int i = fieldIndex(name);
        if (d.fields[size_t(i)].type != 'M') continue;
        if (Status s = d.encode(i, v, r); !s) return s;
    }
    int rec;
    if (d.isCursor) {
        d.rows.push_back(r);
        rec = int(d.rows.size());
        d.count = rec - 1;
    } else {
        lock::Guard g(d.lockFd(), lock::kLockPos);
        if (!g.ok())
            return Status::error(d.err(QStringLiteral("tablo başka bir kullanıcı tarafından kilitli tutuluyor; kayıt eklenemedi.")));
        // Count the whole records in the file: another process may have appended since.
        const int64_t size = fileSize(d.fd);
        if (size < d.hdrLen) return Status::error(d.err(QStringLiteral("dosya kısalmış.")));
        const int n = int((size - d.hdrLen) / d.recLen);
        QByteArray out = r;
        out += char(0x1A);
        if (!pwriteAll(d.fd, out.constData(), out.size(), d.hdrLen + int64_t(n) * d.recLen))
            return Status::error(d.err(QStringLiteral("dosyaya yazılamadı (%1).").arg(sysError())));
        d.writeHeaderCount(n + 1);
        rec = n + 1;
        if (d.count > n) d.count = n;  // cannot happen unless the file shrank
        // Rows other processes appended in between join first.
        d.absorb(n);
        d.count = n;
    }
    d.absorb(rec);
    d.bof = false;
    d.recno = rec;
    d.atEof = false;
    d.buf = r;
    return {};
}

Status Table::deleteRecord() { return d_->setDeletedFlag(*this, '*'); }

Status Table::recall() { return d_->setDeletedFlag(*this, ' '); }

Status Table::pack() {
    Impl& d = *d_;
    if (Status s = d.writable(); !s) return s;
    if (d.isCursor) {
        std::vector<QByteArray> kept;
        for (auto& r : d.rows)
            if (r[0] != '*') kept.push_back(r);
        d.rows = std::move(kept);
        d.count = int(d.rows.size());
    } else {
        if (d.mode != OpenMode::Exclusive)
            return Status::error(d.err(QStringLiteral("paketlemek için tablo özel kullanımda açılmalı.")));
        // The packed table is written to a new file, which is locked and then renamed over the old
        // one: a process killed half way leaves the old table as it was.
        const QString tmp = d.path + QStringLiteral(".pack");
        const QByteArray tp = QFile::encodeName(tmp);
        int nfd = ::open(tp.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (nfd < 0) return Status::error(d.err(QStringLiteral("paketlenemedi (%1).").arg(sysError())));
        lock::take(nfd, 0, lock::kOpenByte + 1, true, false);
        QByteArray hdr(d.hdrLen, '\0');
        bool ok = preadAll(d.fd, hdr.data(), d.hdrLen, 0);
        QByteArray body;
        int kept = 0;
        d.forEachRecord(1, d.count, [&](int, const QByteArray& r) {
            if (r[0] == '*') return;
            body += r;
            ++kept;
        });
        body += char(0x1A);
        const QDate today = clock().today();
        hdr[1] = char(today.year() % 100);
        hdr[2] = char(today.month());
        hdr[3] = char(today.day());
        putLe32(hdr.data() + 4, uint32_t(kept));
        ok = ok && pwriteAll(nfd, hdr.constData(), hdr.size(), 0) &&
             pwriteAll(nfd, body.constData(), body.size(), d.hdrLen) && ::fsync(nfd) == 0;
        if (!ok || ::rename(tp.constData(), QFile::encodeName(d.path).constData()) != 0) {
            ::close(nfd);
            QFile::remove(tmp);
            return Status::error(d.err(QStringLiteral("paketlenemedi (%1).").arg(sysError())));
        }
        ::close(d.fd);
        d.fd = nfd;
        d.count = kept;
        d.invalidateCache();
    }
    d.rebuildTags();
    goTop();
    return {};
}

Status Table::zap() {
    Impl& d = *d_;
    if (Status s = d.writable(); !s) return s;
    if (d.isCursor) {
        d.rows.clear();
        d.memos.clear();
    } else {
        if (d.mode != OpenMode::Exclusive)
            return Status::error(d.err(QStringLiteral("boşaltmak için tablo özel kullanımda açılmalı.")));
        char eofMark = 0x1A;
        d.writeHeaderCount(0);
        if (::ftruncate(d.fd, d.hdrLen) != 0 || !pwriteAll(d.fd, &eofMark, 1, d.hdrLen))
            return Status::error(d.err(QStringLiteral("boşaltılamadı (%1).").arg(sysError())));
        if (d.memoFd >= 0) {
            const QByteArray m = memoHeaderBytes();
            if (::ftruncate(d.memoFd, 0) == 0) pwriteAll(d.memoFd, m.constData(), m.size(), 0);
            d.memoBlock = kMemoBlock;
        }
        d.invalidateCache();
    }
    d.count = 0;
    d.rebuildTags();
    for (Tag& t : d.tags) {
        t.keyOf.clear();
        t.entries.clear();
        t.dirty = false;
    }
    d.toEof();
    d.bof = true;
    return {};
}

Status Table::gatherFrom(const Table& from) {
    std::vector<std::pair<QString, Value>> vals;
    for (const FieldDef& f : d_->fields)
        if (from.hasField(f.name)) {
            const int i = from.fieldIndex(f.name);
            const FieldDef& sf = from.field(i);
            if (sf.type == 'N' && f.type == 'N')
                vals.emplace_back(f.name, Value(from.c(f.name)));
            else
                vals.emplace_back(f.name, from.value(i));
        }
    return replace(vals);
}

Status Table::flush() {
    if (d_->fd >= 0 && ::fsync(d_->fd) != 0)
        return Status::error(d_->err(QStringLiteral("diske yazılamadı (%1).").arg(sysError())));
    if (d_->memoFd >= 0) ::fsync(d_->memoFd);
    return {};
}

// ---- tags ----
Status TableAccess::writeTagFile(Table::Impl& d) {
    if (d.isCursor) return {};
    QSaveFile f(sideFile(d.path, ".tag"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return Status::error(d.err(QStringLiteral("dizin listesi yazılamadı.")));
    QByteArray out = "# index tags of this table: name, key, order (kept by the program, not an index file)\n";
    for (const TagDef& t : d.tagDefs)
        out += (t.name + u'\t' + t.key + u'\t' + (t.descending ? QStringLiteral("desc") : QStringLiteral("asc")) + u'\n').toUtf8();
    f.write(out);
    if (!f.commit()) return Status::error(d.err(QStringLiteral("dizin listesi yazılamadı.")));
    return {};
}

Status Table::addTag(const TagDef& def) {
    Impl& d = *d_;
    if (d.closed) return Status::error(d.err(QStringLiteral("tablo kapalı.")));
    Tag t;
    t.def = def;
    t.def.name = def.name.trimmed().toLower();
    if (t.def.name.isEmpty()) return Status::error(d.err(QStringLiteral("dizin adı boş.")));
    if (Status s = d.parseKey(t); !s) return s;
    d.sync();
    t.keyOf.assign(size_t(d.count), QByteArray());
    d.forEachRecord(1, d.count, [&](int rec, const QByteArray& r) { t.keyOf[size_t(rec - 1)] = d.keyBytes(t, r); });
    d.sortTag(t);
    int at = -1;
    for (size_t i = 0; i < d.tags.size(); ++i)
        if (d.tags[i].def.name == t.def.name) at = int(i);
    if (at < 0) {
        d.tags.push_back(std::move(t));
        d.tagDefs.push_back(d.tags.back().def);
        at = int(d.tags.size()) - 1;
    } else {
        d.tagDefs[size_t(at)] = t.def;
        d.tags[size_t(at)] = std::move(t);
    }
    d.order = at;  // as INDEX ON does, the new tag becomes the current order
    return TableAccess::writeTagFile(d);
}

const std::vector<TagDef>& Table::tags() const { return d_->tagDefs; }

bool Table::hasTagFile() const {
    if (d_->isCursor) return !d_->tags.empty();
    return QFile::exists(sideFile(d_->path, ".tag"));
}

void Table::dropTags() {
    d_->tags.clear();
    d_->tagDefs.clear();
    d_->order = -1;
    if (!d_->isCursor && !d_->path.isEmpty()) QFile::remove(sideFile(d_->path, ".tag"));
}

bool Table::setOrder(const QString& tag) {
    const QString n = tag.trimmed().toLower();
    if (n.isEmpty()) {
        d_->order = -1;
        return true;
    }
    for (size_t i = 0; i < d_->tags.size(); ++i)
        if (d_->tags[i].def.name == n) {
            d_->sync();
            d_->order = int(i);
            return true;
        }
    return false;
}

QString Table::order() const { return d_->order < 0 ? QString() : d_->tags[size_t(d_->order)].def.name; }

bool Table::seek(const QString& keyIn, bool exact, bool near) {
    Impl& d = *d_;
    d.sync();
    d.found = false;
    d.bof = false;
    Tag* t = d.currentTag();
    if (!t) {
        d.toEof();
        return false;
    }
    QString key = keyIn;
    if (key.size() > t->keyLen) {
        if (!rtrim(key.mid(t->keyLen)).isEmpty()) {
            d.toEof();
            return false;
        }
        key.truncate(t->keyLen);
    }
    if (exact) key = padRight(key, t->keyLen);
    const QByteArray sp = primaryKey(key);
    const int plen = 2 * t->keyLen;
    auto primaryCmp = [&](const Entry& e, const QByteArray& k) {
        const int n = std::min<int>(plen, int(e.key.size()));
        return QByteArrayView(e.key.constData(), n).compare(QByteArrayView(k)) < 0;
    };
    auto matches = [&](const Entry& e) {
        return e.key.size() >= sp.size() && std::memcmp(e.key.constData(), sp.constData(), size_t(sp.size())) == 0;
    };
    auto& es = t->entries;
    const int n = int(es.size());
    const int lb = int(std::lower_bound(es.begin(), es.end(), sp, primaryCmp) - es.begin());
    const int ub = int(std::partition_point(es.begin() + lb, es.end(), matches) - es.begin());
    // In order positions: ascending p = index, descending p = n-1-index.
    int startPos, endPos;  // matching range [startPos, endPos) in order positions
    if (!t->def.descending) {
        startPos = lb;
        endPos = ub;
    } else {
        startPos = n - ub;
        endPos = n - lb;
    }
    int p = TableAccess::scan(*this, startPos, 1);
    if (p >= 0 && p < endPos) {
        d.found = true;
        return true;
    }
    if (near && p >= 0) return false;  // the next row in order
    d.toEof();
    return false;
}

bool Table::found() const { return d_->found; }

void Table::refresh() {
    d_->sync();
    d_->reloadCurrent();
}

Status Table::lockRecord() {
    Impl& d = *d_;
    if (Status s = d.writable(); !s) return s;
    if (eof()) return Status::error(d.err(QStringLiteral("geçerli bir kayıt yok (dosya sonu).")));
    if (!d.shared() || d.held.count(d.recno)) return {};
    if (!lock::takeWithin(d.fd, lock::recordOffset(d.recno), 1, true, lock::waitMs())) return d.recordLocked(d.recno);
    d.held.insert(d.recno);
    d.sync();
    d.invalidateCache();
    d.reloadCurrent();
    return {};
}

void Table::unlockRecord() {
    Impl& d = *d_;
    if (d.atEof || !d.held.count(d.recno)) return;
    lock::release(d.fd, lock::recordOffset(d.recno), 1);
    d.held.erase(d.recno);
}

void Table::unlockAll() {
    Impl& d = *d_;
    if (d.fd >= 0)
        for (int rec : d.held) lock::release(d.fd, lock::recordOffset(rec), 1);
    d.held.clear();
}

}  // namespace kp

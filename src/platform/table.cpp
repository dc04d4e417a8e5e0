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
// digits), any memo block size, Visual FoxPro's I, Y, B and T fields and its hidden _NullFlags
// field (kept, never shown; a field's flag is cleared when a value is written into it). Text is
// in the code page byte 29 declares (0xCA 1254; 0x03, 0x57 and none 1252).
//
// Memos are never rewritten in place: a changed memo goes to new blocks at the end of the memo
// file (allocated under the memo file's lock) and the record then points there, so a crash leaves
// either the old or the new text. Pack writes a new memo file with the live memos only.
//
// Bytes 16..23 of the header (reserved for multi-user use in the dBase header, ignored by FoxPro
// and python3-dbf) hold a change counter that every record write bumps and the number of the
// record written; the change journal beside the table (<name>.jrn, see docs/tables.md) keeps the
// records of the last changes, so that other processes sharing the table bring their tags and
// read-ahead buffer up to date by just the changed records.
//
// No writes are buffered in user space: every change is a pwrite() into the file when the call
// returns. Appends write the record and the end mark first and the header (count, date) last, so
// a process killed at any moment leaves the header counting only whole records; the header count
// decides which rows exist (bytes past them are cut by the next append), and a count beyond the
// file is damage (see Table::openToRepair).
#include "platform/table.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <set>
#include <QTextStream>
#include <QVarLengthArray>
#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>
#include <type_traits>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/clock.h"
#include "platform/table_lock.h"
#include "platform/table_rows.h"
#include "platform/text.h"

namespace kp {

namespace {

constexpr int kBacklink = 263;
constexpr uint8_t kCodePage1254 = 0xCA;
constexpr uint8_t kCodePage1252 = 0x03;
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

// Decimal::fromDouble(v) without its detour through a QString (numbers are written by the
// hundred thousand when a table is rewritten): the shortest fixed text of v, read as parse()
// reads it (four decimals, the fifth rounding half away from zero).
Decimal decimalOfDouble(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e14) return Decimal();
    if (v == std::trunc(v)) return Decimal::fromInt(int64_t(v));  // a whole number's text has no decimals
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) return Decimal();
    const char* p = buf;
    const bool neg = *p == '-';
    if (neg) ++p;
    int64_t units = 0;
    int fracDigits = 0;
    bool point = false, roundUp = false;
    for (; p < r.ptr; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        const int dgt = *p - '0';
        if (!point) {
            units = units * 10 + dgt;
        } else if (fracDigits < Decimal::kScale) {
            units = units * 10 + dgt;
            ++fracDigits;
        } else {
            if (fracDigits == Decimal::kScale) roundUp = dgt >= 5;
            break;
        }
    }
    for (int k = fracDigits; k < Decimal::kScale; ++k) units *= 10;
    if (roundUp) units += 1;
    return Decimal::fromUnits(neg ? -units : units);
}

// Decimal::toString(decimals) written into `out` (room for 64 characters); its length.
int decimalText(const Decimal& dv, int decimals, char* out) {
    if (decimals < 0) decimals = 0;
    int64_t u = dv.units();
    if (decimals < Decimal::kScale) {
        // Decimal::rounded without its 128-bit division where 64 bits hold the result.
        static constexpr int64_t kStep[Decimal::kScale] = {10000, 1000, 100, 10};
        constexpr int64_t kSafe = 9000000000000000000LL;
        if (u > -kSafe && u < kSafe) {
            const int64_t f = kStep[decimals];
            int64_t q = u / f;
            const int64_t r = u % f;
            if (2 * (r < 0 ? -r : r) >= f) q += u < 0 ? -1 : 1;  // half away from zero
            u = q * f;
        } else {
            u = dv.rounded(decimals).units();
        }
    }
    const uint64_t a = u < 0 ? uint64_t(-(u + 1)) + 1 : uint64_t(u);
    char* p = out;
    if (u < 0) *p++ = '-';
    p = std::to_chars(p, out + 40, a / uint64_t(Decimal::kOne)).ptr;
    if (decimals > 0) {
        *p++ = '.';
        uint64_t fp = a % uint64_t(Decimal::kOne);
        char f[Decimal::kScale];
        for (int k = Decimal::kScale - 1; k >= 0; --k, fp /= 10) f[k] = char('0' + fp % 10);
        for (int k = 0; k < decimals; ++k) *p++ = k < Decimal::kScale ? f[k] : '0';
    }
    return int(p - out);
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

bool truncateFile(int fd, int64_t size) { return ::ftruncate(fd, off_t(size)) == 0; }

int64_t fileSize(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return -1;
    return int64_t(st.st_size);
}

QString sysError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// fsync of the folder holding `path`, so that a file renamed or linked into place stays there
// after a power cut.
bool syncFolder(const QString& path) {
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
    ::close(fd);
    return ok;
}

// Code page 1252 (Western European): Latin-1 with its own 0x80..0x9F.
constexpr char16_t kCp1252High80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString fromCp1252(const char* data, int len) {
    QString out(qsizetype(std::max(len, 0)), Qt::Uninitialized);  // made at its size at once
    QChar* p = out.data();
    for (int i = 0; i < len; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        p[i] = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High80[b - 0x80] : char16_t(b));
    }
    return out;
}

// False when a character has no place in the page.
bool toCp1252(const QString& s, QByteArray& out) {
    out.clear();
    out.reserve(s.size());
    for (QChar qc : s) {
        const char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        const auto* at = std::find(std::begin(kCp1252High80), std::end(kCp1252High80), c);
        if (at == std::end(kCp1252High80)) return false;
        out += char(0x80 + (at - std::begin(kCp1252High80)));
    }
    return true;
}

// A number's text rounded half away from zero to `decimals` places, exactly, whatever its length
// ("  -12,345" with 2 -> "-12.35"; blank -> 0). False when the text is not a number.
bool fixedText(const QString& in, int decimals, QString& out) {
    const QChar* p = in.constData();
    const QChar* e = p + in.size();
    while (p < e && p->isSpace()) ++p;
    while (e > p && e[-1].isSpace()) --e;
    const bool blank = p == e;
    bool neg = false;
    if (p < e && (*p == u'-' || *p == u'+')) neg = *p++ == u'-';
    // The whole digits, then the decimals kept; `up` when the first one cut is 5 or more.
    QVarLengthArray<char, 48> digits;
    qsizetype wholeLen = 0, fracLen = 0;
    bool point = false, up = false;
    for (; p < e; ++p) {
        const char16_t c = p->unicode();
        if (c == u'.' || c == u',') {
            if (point) return false;
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            if (!point) {
                digits.append(char(c));
                ++wholeLen;
            } else {
                if (fracLen < decimals) digits.append(char(c));
                else if (fracLen == decimals) up = c >= u'5';
                ++fracLen;
            }
        } else {
            return false;
        }
    }
    if (wholeLen == 0 && fracLen == 0 && (point || neg || !blank)) return false;
    for (qsizetype k = std::min<qsizetype>(fracLen, decimals); k < decimals; ++k) digits.append('0');
    if (up) {
        qsizetype k = digits.size() - 1;
        for (; k >= 0 && digits[k] == '9'; --k) digits[k] = '0';
        if (k < 0) digits.insert(digits.begin(), '1');
        else ++digits[k];
    }
    if (digits.isEmpty()) digits.append('0');
    qsizetype lead = 0;  // leading zeros dropped, down to one whole digit
    while (digits.size() - lead > decimals + 1 && digits[lead] == '0') ++lead;
    const qsizetype kept = digits.size() - lead, pad = std::max<qsizetype>(0, decimals + 1 - kept);
    const bool zero = std::all_of(digits.begin() + lead, digits.end(), [](char c) { return c == '0'; });
    const bool minus = neg && !zero;
    const qsizetype whole = pad + kept - decimals;
    out.resize((minus ? 1 : 0) + whole + (decimals > 0 ? 1 + decimals : 0));
    QChar* o = out.data();
    if (minus) *o++ = u'-';
    for (qsizetype k = 0; k < pad + kept; ++k) {
        if (k == whole) *o++ = u'.';
        *o++ = QChar(k < pad ? u'0' : char16_t(digits[lead + k - pad]));
    }
    return true;
}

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

// One row in a tag's order. The key's bytes belong to the tag's keyOf[rec - 1] (a QByteArray
// whose data stays where it is until that row's key is assigned again, when its entry is moved
// too), so that an entry is a small plain value.
struct Entry {
    const char* key;  // collation key of the key text
    int len;
    int rec;
    QByteArrayView view() const { return {key, len}; }
};
static_assert(std::is_trivially_copyable_v<Entry>);

Entry entryOf(const QByteArray& key, int rec) { return Entry{key.constData(), int(key.size()), rec}; }

bool entryLess(const Entry& a, const Entry& b) {
    const int c = std::memcmp(a.key, b.key, size_t(std::min(a.len, b.len)));
    if (c != 0) return c < 0;
    if (a.len != b.len) return a.len < b.len;
    return a.rec < b.rec;
}

// A tag's entries in ascending order, held in blocks of at most kMax entries: a row that comes
// in or leaves moves the entries of one block, never the whole order (the order of 100,000 rows
// is some 200 blocks). Positions are found through the running counts of the blocks.
class TagOrder {
public:
    static constexpr size_t kMax = 1024;

    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    void clear() {
        std::vector<std::vector<Entry>>().swap(blocks_);
        std::vector<size_t>().swap(ends_);
        n_ = 0;
    }
    // Takes entries already in order.
    void assign(const std::vector<Entry>& sorted) {
        clear();
        const size_t per = kMax / 2;
        for (size_t i = 0; i < sorted.size(); i += per) {
            const size_t m = std::min(per, sorted.size() - i);
            blocks_.emplace_back(sorted.begin() + qsizetype(i), sorted.begin() + qsizetype(i + m));
            n_ += m;
            ends_.push_back(n_);
        }
    }
    std::vector<Entry> flat() const {
        std::vector<Entry> out;
        out.reserve(n_);
        for (const auto& b : blocks_) out.insert(out.end(), b.begin(), b.end());
        return out;
    }
    const Entry& at(size_t i) const {
        const size_t b = blockOf(i);
        return blocks_[b][i - start(b)];
    }
    const Entry& back() const { return blocks_.back().back(); }
    // The first position whose entry fails `pred` (true for a leading run of the order).
    template <class Pred>
    size_t partitionPoint(Pred pred) const {
        const auto bi = std::partition_point(blocks_.begin(), blocks_.end(),
                                             [&](const std::vector<Entry>& b) { return pred(b.back()); });
        if (bi == blocks_.end()) return n_;
        const size_t b = size_t(bi - blocks_.begin());
        return start(b) + size_t(std::partition_point(bi->begin(), bi->end(), pred) - bi->begin());
    }
    size_t lowerBound(const Entry& e) const {
        return partitionPoint([&](const Entry& x) { return entryLess(x, e); });
    }
    void insert(const Entry& e) {
        if (blocks_.empty()) {
            blocks_.push_back({e});
            ends_.push_back(1);
            n_ = 1;
            return;
        }
        // The first block whose last entry is not below e, or the last block.
        auto bi = std::partition_point(blocks_.begin(), blocks_.end(),
                                       [&](const std::vector<Entry>& b) { return entryLess(b.back(), e); });
        if (bi == blocks_.end()) --bi;
        const size_t b = size_t(bi - blocks_.begin());
        bi->insert(std::upper_bound(bi->begin(), bi->end(), e, entryLess), e);
        for (size_t k = b; k < ends_.size(); ++k) ++ends_[k];
        ++n_;
        if (bi->size() > kMax) {  // split in two halves
            std::vector<Entry> upper(bi->begin() + qsizetype(bi->size() / 2), bi->end());
            bi->resize(bi->size() / 2);
            blocks_.insert(blocks_.begin() + qsizetype(b + 1), std::move(upper));
            ends_.insert(ends_.begin() + qsizetype(b), start(b) + blocks_[b].size());
        }
    }
    void eraseAt(size_t i) {
        const size_t b = blockOf(i);
        auto& block = blocks_[b];
        block.erase(block.begin() + qsizetype(i - start(b)));
        for (size_t k = b; k < ends_.size(); ++k) --ends_[k];
        --n_;
        if (block.empty()) {
            blocks_.erase(blocks_.begin() + qsizetype(b));
            ends_.erase(ends_.begin() + qsizetype(b));
        }
    }
    void pushBack(const Entry& e) {
        if (blocks_.empty() || blocks_.back().size() >= kMax) {
            blocks_.emplace_back();
            ends_.push_back(n_);
        }
        blocks_.back().push_back(e);
        ++n_;
        ++ends_.back();
    }

private:
    std::vector<std::vector<Entry>> blocks_;
    std::vector<size_t> ends_;  // ends_[b]: the entries in blocks 0 .. b
    size_t n_ = 0;
    size_t start(size_t b) const { return b ? ends_[b - 1] : 0; }
    size_t blockOf(size_t i) const { return size_t(std::upper_bound(ends_.begin(), ends_.end(), i) - ends_.begin()); }
};

// Table writes made in this process (header counts and change counters), so that its other
// openers of a table see them at their next movement whatever the time since their last look.
std::atomic<uint64_t> g_writes{0};

struct Tag {
    TagDef def;
    std::vector<KeyPart> parts;
    int keyLen = 0;                 // characters in the key text
    TagOrder entries;               // ascending by (key, record)
    std::vector<QByteArray> keyOf;  // by record - 1
    std::vector<Entry> pending;     // new rows not yet merged into entries
    bool dirty = false;             // entries to be re-sorted from keyOf
    bool built = false;             // keyOf and entries made (a tag is built when first used)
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
    // Visual FoxPro's null flags: the _NullFlags field's offset, and each field's bit in it (-1
    // for fields that cannot be null). A value written into a field clears its flag.
    int nullFlagsOff = -1, nullFlagsLen = 0;
    std::vector<int> nullBit;
    int codePage = 1254;  // the code page the table's text is in (1254 or 1252)
    QHash<QString, int> index;  // upper-case name -> field
    QHash<QString, int> asWritten;  // the upper- and lower-case names, found without case mapping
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

    // The rows of the last readRows (ascending record numbers, their bytes one after another), so
    // that reading them again reads from the file only rows changed since. Kept up to date as the
    // read-ahead buffer is (this opener's writes; other openers' changes, found at each look at the
    // header through the change journal) and dropped whenever everything is read again.
    static constexpr qsizetype kKeptMax = 16 << 20;
    std::vector<int> keptRecs;
    QByteArray kept, keptSpare;  // the spare: the buffer kept before, to be filled the next time
    QByteArray runBuf;           // runs of records read at once
    char* keptRow(int rec) {
        const auto it = std::lower_bound(keptRecs.begin(), keptRecs.end(), rec);
        if (it == keptRecs.end() || *it != rec) return nullptr;
        return kept.data() + qsizetype(it - keptRecs.begin()) * recLen;
    }
    void dropKept() {
        std::vector<int>().swap(keptRecs);
        kept = keptSpare = runBuf = QByteArray();
    }

    // tags
    std::vector<TagDef> tagDefs;
    std::vector<Tag> tags;
    int order = -1;
    bool found = false;

    ~Impl() { closeFiles(); }

    void closeFiles() {
        if (fd >= 0) ::close(fd);
        if (memoFd >= 0) ::close(memoFd);
        if (journal >= 0) ::close(journal);
        fd = memoFd = journal = -1;
    }

    bool shared() const { return !isCursor && mode == OpenMode::Shared; }
    // The descriptor for a write's own header lock: none while lockFile() holds the whole table
    // (taking and releasing a byte inside the held range would release that byte of it).
    int lockFd() const { return shared() && !fileHeld ? fd : -1; }
    std::set<int> held;  // records locked by lockRecord()
    bool fileHeld = false;  // lockFile() holds the whole-file lock
    // The descriptor for a write's own lock of record `rec`: none when lockRecord() holds it.
    int recordLockFd(int rec) const { return held.count(rec) ? -1 : lockFd(); }
    int memoLockFd() const { return shared() ? memoFd : -1; }

    QString err(const QString& what) const { return name + QStringLiteral(": ") + what; }
    Status damaged(const QString& what) const {
        return Status::error(QStringLiteral("%1 dosyası bozuk: %2").arg(name, what));
    }

    QString decodeText(const char* p, int len) const {
        return codePage == 1252 ? fromCp1252(p, len) : fromCp1254(p, len);
    }
    QString decodeText(const QByteArray& b) const { return decodeText(b.constData(), int(b.size())); }
    // Text in the table's code page; a table in 1252 refuses the letters that page has not got
    // (Turkish ones among them) rather than storing '?' for them.
    Status encodeText(const QString& field, const QString& t, QByteArray& out) const {
        if (codePage != 1252) {
            out = toCp1254(t);
            return {};
        }
        if (toCp1252(t, out)) return {};
        return Status::error(err(QStringLiteral("%1 alanına yazılan metinde tablonun kod sayfasında (1252) olmayan harfler var.")
                                     .arg(field)));
    }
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
        if (Status s = writeChange(recno, 0, &flag, 1); !s) return s;
        buf[0] = flag;
        return {};
    }

    Status recordLocked(int rec) const {
        return Status::error(err(QStringLiteral("%1. kayıt başka bir kullanıcı tarafından kilitli tutuluyor.").arg(rec)));
    }
    Status headerLocked() const {
        return Status::error(err(QStringLiteral("tablo başka bir kullanıcı tarafından kilitli tutuluyor; yazılamadı.")));
    }
    Status writeFailed() const {
        return Status::error(err(QStringLiteral("dosyaya yazılamadı (%1).").arg(sysError())));
    }

    // Writes `len` bytes at `off` of record `rec` (the caller holds the record lock) and, under the
    // header lock, tells other processes which record changed: the record first, the change
    // counter after it, so a process that sees the new counter finds the new bytes.
    Status writeChange(int rec, int off, const char* bytes, int len) {
        if (isCursor) return writeRecordBytes(rec, off, bytes, len);
        lock::Guard g(lockFd(), lock::kLockPos);
        if (!g.ok()) return headerLocked();
        if (Status s = writeRecordBytes(rec, off, bytes, len); !s) return s;
        return bumpCounter(rec);
    }

    QByteArray blankRecord() const {
        QByteArray r(recLen, ' ');
        for (size_t i = 0; i < fields.size(); ++i) {
            const char t = fields[i].type;
            if ((t == 'M' && memoPtrWidth == 4) || t == 'I' || t == 'Y' || t == 'B' || t == 'T')
                std::memset(r.data() + offsets[i], 0, size_t(fields[i].width));
        }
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
        if (!pwriteAll(fd, bytes, len, hdrLen + int64_t(rec - 1) * recLen + off)) return writeFailed();
        if (rec >= cacheFirst && rec < cacheFirst + cacheCount)
            std::memcpy(cache.data() + qsizetype(rec - cacheFirst) * recLen + off, bytes, size_t(len));
        if (char* k = keptRow(rec)) std::memcpy(k + off, bytes, size_t(len));
        return {};
    }

    // Bumps the change counter and notes the record changed, so other processes refresh what
    // they hold (the caller holds the header lock).
    Status bumpCounter(int rec) { return bumpCounter(&rec, 1); }
    // The same for `n` records changed at once: the counter goes up by n, one change each. More
    // changes than the journal holds are not journalled; readers then read everything again.
    Status bumpCounter(const int* recs, int n) {
        char c[8];
        if (!preadAll(fd, c, 8, 16)) return Status::error(err(QStringLiteral("tablo başlığı okunamadı (%1).").arg(sysError())));
        const uint32_t old = le32(c);
        putLe32(c, old + uint32_t(n));
        putLe32(c + 4, uint32_t(recs[n - 1]));
        g_writes.fetch_add(1, std::memory_order_relaxed);
        // Before the counter: a reader that sees it finds the slots.
        if (shared() && n <= kJournalSlots)
            for (int k = 0; k < n; ++k) journalWrite(old + 1 + uint32_t(k), recs[k]);
        if (!pwriteAll(fd, c, 8, 16)) return writeFailed();
        if (old == counter) counter = old + uint32_t(n);  // nobody else wrote in between
        return {};
    }

    Status writeHeaderCount(int n) {
        g_writes.fetch_add(1, std::memory_order_relaxed);
        char h[7];
        const QDate d = headerDate();
        h[0] = char(d.year() % 100);
        h[1] = char(d.month());
        h[2] = char(d.day());
        putLe32(h + 3, uint32_t(n));
        if (!pwriteAll(fd, h, 7, 1)) return writeFailed();
        return {};
    }

    // Writes `n` encoded records (`recs`, n * recLen bytes) after the last row under one append
    // lock and one header update, takes them into the count and the tags and makes the last one
    // current.
    Status appendRecords(const QByteArray& recs, int n) {
        int rec;
        if (isCursor) {
            for (int k = 0; k < n; ++k) rows.emplace_back(recs.constData() + qsizetype(k) * recLen, recLen);
            rec = int(rows.size());
            count = rec - n;
        } else {
            lock::Guard g(lockFd(), lock::kLockPos);
            if (!g.ok())
                return Status::error(err(QStringLiteral("tablo başka bir kullanıcı tarafından kilitli tutuluyor; kayıt eklenemedi.")));
            // The header counts the rows (another process may have appended since we looked).
            // Bytes past them - a record whose writer was killed before counting it, junk after
            // the end mark - are not rows: the new records go where they start and they are cut
            // away.
            char hc[4];
            if (!preadAll(fd, hc, 4, 4)) return Status::error(err(QStringLiteral("tablo başlığı okunamadı (%1).").arg(sysError())));
            const int64_t size = fileSize(fd);
            const int64_t have = le32(hc);
            if (size < hdrLen || have > (size - hdrLen) / recLen)
                return damaged(QStringLiteral("başlıktaki kayıt sayısı dosyadaki kayıtlardan fazla (kayıtlar eksik); kayıt eklenmedi. Dosya bakımı ile onarılmalı."));
            const int64_t at = hdrLen + have * recLen;
            const int64_t end = at + int64_t(n) * recLen + 1;
            // The lock bytes live at 2 GB, going down one a record: the data stays below them.
            if (end > lock::recordOffset(have + n))
                return Status::error(err(QStringLiteral("tablo en büyük boyuta (2 GB) ulaştı; kayıt eklenemedi.")));
            QByteArray out;
            out.reserve(recs.size() + 1);
            out.append(recs.constData(), qsizetype(n) * recLen);
            out += char(0x1A);
            auto failed = [&] {
                // Disk full or another write error: the file ends where it did, with its end mark.
                const QString why = sysError();
                const char mark = 0x1A;
                (void)truncateFile(fd, at);
                (void)pwriteAll(fd, &mark, 1, at);
                return Status::error(err(QStringLiteral("dosyaya yazılamadı (%1); kayıt eklenmedi.").arg(why)));
            };
            if (!pwriteAll(fd, out.constData(), out.size(), at)) return failed();
            if (size > end && !truncateFile(fd, end)) return failed();
            if (!writeHeaderCount(int(have + n))) return failed();
            rec = int(have + n);
            // Rows other processes appended in between join first.
            if (count > have) count = int(have);  // cannot happen unless the file shrank
            absorb(int(have));
            count = int(have);
        }
        absorb(rec);
        bof = false;
        recno = rec;
        atEof = false;
        buf = QByteArray(recs.constData() + qsizetype(n - 1) * recLen, recLen);
        return {};
    }

    // ---- memo file ----
    // The whole block run of a memo (its 8-byte header and the text), bounded by the memo file;
    // empty when the block holds nothing readable.
    QByteArray readMemoBlock(uint32_t block) {
        if (block == 0 || memoFd < 0) return {};
        const int64_t off = int64_t(block) * memoBlock;
        const int64_t size = fileSize(memoFd);
        char h[8];
        if (off < kMemoHeader || off + 8 > size || !preadAll(memoFd, h, 8, off)) return {};
        const int64_t len = be32(h + 4);
        if (len <= 0 || off + 8 + len > size) return {};
        QByteArray data(qsizetype(8 + len), Qt::Uninitialized);
        if (!preadAll(memoFd, data.data(), 8 + len, off)) return {};
        return data;
    }

    QString readMemo(uint32_t block) {
        if (block == 0) return {};
        if (isCursor) {
            if (block > memos.size()) return {};
            return decodeText(memos[block - 1]);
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
        return decodeText(data);
    }

    Result<uint32_t> writeMemo(const QString& field, const QString& text) {
        if (text.isEmpty()) return uint32_t(0);
        QByteArray data;
        if (Status s = encodeText(field, text, data); !s) return s;
        if (isCursor) {
            memos.push_back(data);
            return uint32_t(memos.size());
        }
        if (memoFd < 0) return Status::error(err(QStringLiteral("memo dosyası açık değil.")));
        lock::Guard g(memoLockFd(), lock::kLockPos);
        if (!g.ok())
            return Status::error(QStringLiteral("%1 başka bir kullanıcı tarafından kilitli tutuluyor; memo yazılamadı.")
                                     .arg(memoPath));
        // The next free block is where the memo file ends. The header's own number is not trusted:
        // one below the blocks in use would write over another row's memo, one past the end would
        // leave a hole of any size (and wrap past the 32-bit block numbers).
        const int64_t size = fileSize(memoFd);
        if (size < kMemoHeader) return Status::error(QStringLiteral("%1 dosyası bozuk: başlık eksik.").arg(memoPath));
        const int64_t first = (kMemoHeader + memoBlock - 1) / memoBlock;
        const int64_t next = std::max(first, (size + memoBlock - 1) / memoBlock);
        const int64_t total = 8 + data.size();
        const int64_t blocks = (total + memoBlock - 1) / memoBlock;
        // The memo file's lock byte lies at 2 GB; no text may reach it.
        if ((next + blocks) * memoBlock > lock::kLockPos)
            return Status::error(QStringLiteral("%1 dosyası en büyük boyuta (2 GB) ulaştı; memo yazılamadı.").arg(memoPath));
        QByteArray blk(qsizetype(blocks * memoBlock), '\0');
        putBe32(blk.data(), 1);
        putBe32(blk.data() + 4, uint32_t(data.size()));
        std::memcpy(blk.data() + 8, data.constData(), size_t(data.size()));
        auto failed = [&] {
            const QString why = sysError();
            (void)truncateFile(memoFd, size);  // leave no half-written block behind
            return Status::error(QStringLiteral("%1 dosyasına yazılamadı (%2).").arg(memoPath, why));
        };
        if (!pwriteAll(memoFd, blk.constData(), blk.size(), next * memoBlock)) return failed();
        char h[4];
        putBe32(h, uint32_t(next + blocks));
        if (!pwriteAll(memoFd, h, 4, 0)) return failed();
        return uint32_t(next);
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

    // The text of a number for field f, right-aligned in its width, written into `dst` (the
    // field's bytes); a refused number leaves them as they were.
    Status numberText(int f, const Decimal& dv, char* dst) const {
        const FieldDef& fd_ = fields[size_t(f)];
        char t[64];
        const int n = fd_.decimals < 40 ? decimalText(dv, fd_.decimals, t) : fd_.width + 1;
        if (n > fd_.width)
            return Status::error(err(QStringLiteral("%1 alanına %2 değeri sığmıyor (N%3.%4).")
                                         .arg(fd_.name, shortText(dv))
                                         .arg(fd_.width)
                                         .arg(fd_.decimals)));
        std::memset(dst, ' ', size_t(fd_.width - n));
        std::memcpy(dst + fd_.width - n, t, size_t(n));
        return {};
    }

    Status numberFromDouble(int f, double v, char* dst) const {
        const FieldDef& fd_ = fields[size_t(f)];
        if (!std::isfinite(v))
            return Status::error(err(QStringLiteral("%1 alanına geçersiz bir sayı yazılamaz.").arg(fd_.name)));
        if (fd_.decimals <= Decimal::kScale && std::fabs(v) < 9.0e14)
            return numberText(f, decimalOfDouble(v), dst);
        const QByteArray t = str(v, fd_.width, fd_.decimals).toLatin1();
        if (t.contains('*') || t.size() != fd_.width)
            return Status::error(err(QStringLiteral("%1 alanına %2 değeri sığmıyor (N%3.%4).")
                                         .arg(fd_.name, numText(v))
                                         .arg(fd_.width)
                                         .arg(fd_.decimals)));
        std::memcpy(dst, t.constData(), size_t(fd_.width));
        return {};
    }

    // A value for a number field as a Decimal (I and Y fields); refuses what is not a number.
    Status decimalOf(int f, const Value& v, Decimal& out) const {
        const FieldDef& fd_ = fields[size_t(f)];
        if (v.isNull()) {
            out = Decimal();
        } else if (v.isNumber()) {
            const double x = v.toNumber();
            if (!std::isfinite(x) || std::fabs(x) >= 9.0e14)
                return Status::error(err(QStringLiteral("%1 alanına %2 değeri sığmıyor.").arg(fd_.name, numText(x))));
            out = Decimal::fromDouble(x);
        } else if (v.isLogical()) {
            out = Decimal::fromInt(v.toBool() ? 1 : 0);
        } else if (v.isText()) {
            bool ok = false;
            out = Decimal::parse(v.toText(), &ok);
            if (!ok) {
                QString exact;
                if (fixedText(v.toText(), 0, exact))
                    return Status::error(err(QStringLiteral("%1 alanına %2 değeri sığmıyor.").arg(fd_.name, v.toText().trimmed())));
                return Status::error(err(QStringLiteral("%1 alanına sayı olmayan \"%2\" değeri yazılamaz.")
                                             .arg(fd_.name, v.toText().trimmed())));
            }
        } else {
            return Status::error(err(QStringLiteral("%1 alanına tarih yazılamaz.").arg(fd_.name)));
        }
        return {};
    }

    Status notOfType(int f, const Value& v, const QString& what) const {
        return Status::error(err(QStringLiteral("%1 alanına %2 olmayan \"%3\" değeri yazılamaz.")
                                     .arg(fields[size_t(f)].name, what, v.toText().trimmed())));
    }

    // A date from a value: a date, "dd/mm/yyyy" or "yyyymmdd" text, blank or null for the empty
    // date. False for anything else (including a day that does not exist).
    static bool dateOf(const Value& v, QDate& d) {
        d = QDate();
        if (v.isNull()) return true;
        if (v.isDate()) {
            d = v.toDate();
            return true;
        }
        if (!v.isText()) return false;
        const QString t = v.toText().trimmed();
        if (std::none_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
            return std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'/' || c == u'.' || c == u'-' || c.isSpace(); });
        d = (t.size() == 8 && std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); })) ? stod(t) : parseDmy(t);
        return d.isValid();
    }

    // A logical from a value: a logical, 0 or 1, or T/F, Y/N, E/H (also with dots, and Evet,
    // Hayır, true, false); blank or null is false.
    static bool logicalOf(const Value& v, bool& b) {
        b = false;
        if (v.isNull()) return true;
        if (v.isLogical()) {
            b = v.toBool();
            return true;
        }
        if (v.isNumber()) {
            b = v.toNumber() != 0;
            return v.toNumber() == 0 || v.toNumber() == 1;
        }
        if (!v.isText()) return false;
        QString t = trUpper(v.toText().trimmed());
        if (t.size() == 3 && t.startsWith(u'.') && t.endsWith(u'.')) t = t.mid(1, 1);
        static const QStringList yes = {QStringLiteral("T"), QStringLiteral("Y"), QStringLiteral("E"), QStringLiteral("EVET"), QStringLiteral("TRUE")};
        static const QStringList no = {QString(), QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("H"), QStringLiteral("HAYIR"), QStringLiteral("FALSE")};
        if (yes.contains(t)) b = true;
        else if (!no.contains(t)) return false;
        return true;
    }

    // Encodes `v` into field f of `rec` (memos are written to the memo file here). What is not a
    // value of the field's type, or does not fit it, is refused and leaves `rec` as it was.
    Status encode(int f, const Value& v, QByteArray& rec) {
        const FieldDef& fd_ = fields[size_t(f)];
        QByteArray out;
        switch (fd_.type) {
        case 'C': {
            QByteArray b;
            if (Status s = encodeText(fd_.name, v.isDate() ? dmy(v.toDate()) : v.toText(), b); !s) return s;
            // Cut or blank-filled, straight into the record.
            const qsizetype n = std::min<qsizetype>(b.size(), fd_.width);
            char* p = rec.data() + offsets[size_t(f)];
            std::memcpy(p, b.constData(), size_t(n));
            std::memset(p + n, ' ', size_t(fd_.width - n));
            setNull(rec, f, v.isNull());
            return {};
        }
        case 'N': {
            if (v.isNull()) {
                out = QByteArray(fd_.width, ' ');
            } else if (v.isNumber() || v.isLogical()) {
                // Straight into the record.
                char* p = rec.data() + offsets[size_t(f)];
                if (Status s = v.isNumber() ? numberFromDouble(f, v.toNumber(), p)
                                            : numberText(f, Decimal::fromInt(v.toBool() ? 1 : 0), p);
                    !s)
                    return s;
                setNull(rec, f, false);
                return {};
            } else if (v.isText()) {
                // Exactly as written, whatever its length (a Decimal holds 15 digits at most).
                QString t;
                if (!fixedText(v.toText(), fd_.decimals, t))
                    return Status::error(err(QStringLiteral("%1 alanına sayı olmayan \"%2\" değeri yazılamaz.")
                                                 .arg(fd_.name, v.toText().trimmed())));
                if (t.size() > fd_.width)
                    return Status::error(err(QStringLiteral("%1 alanına %2 değeri sığmıyor (N%3.%4).")
                                                 .arg(fd_.name, v.toText().trimmed())
                                                 .arg(fd_.width)
                                                 .arg(fd_.decimals)));
                // Right-aligned, straight into the record (the text is digits, sign and point).
                char* p = rec.data() + offsets[size_t(f)];
                const qsizetype blanks = fd_.width - t.size();
                std::memset(p, ' ', size_t(blanks));
                for (qsizetype k = 0; k < t.size(); ++k) p[blanks + k] = char(t[k].unicode());
                setNull(rec, f, v.isNull());
                return {};
            } else {
                return Status::error(err(QStringLiteral("%1 alanına tarih yazılamaz.").arg(fd_.name)));
            }
            break;
        }
        case 'I': {
            Decimal dv;
            if (Status s = decimalOf(f, v, dv); !s) return s;
            const int64_t i = dv.rounded(0).units() / Decimal::kOne;
            if (i < INT32_MIN || i > INT32_MAX)
                return Status::error(err(QStringLiteral("%1 alanına %2 değeri sığmıyor.").arg(fd_.name, shortText(dv))));
            out = QByteArray(4, '\0');
            putLe32(out.data(), uint32_t(int32_t(i)));
            break;
        }
        case 'Y': {
            Decimal dv;
            if (Status s = decimalOf(f, v, dv); !s) return s;
            out = QByteArray(8, '\0');
            const uint64_t u = uint64_t(dv.units());
            putLe32(out.data(), uint32_t(u));
            putLe32(out.data() + 4, uint32_t(u >> 32));
            break;
        }
        case 'B': {
            double x = 0;
            if (v.isText()) {
                QString t;
                if (!fixedText(v.toText(), 15, t)) return notOfType(f, v, QStringLiteral("sayı"));
                x = t.toDouble();
            } else if (v.isNumber() || v.isLogical() || v.isNull()) {
                x = v.toNumber();
            } else {
                return Status::error(err(QStringLiteral("%1 alanına tarih yazılamaz.").arg(fd_.name)));
            }
            if (!std::isfinite(x))
                return Status::error(err(QStringLiteral("%1 alanına geçersiz bir sayı yazılamaz.").arg(fd_.name)));
            out = QByteArray(8, '\0');
            std::memcpy(out.data(), &x, 8);  // little-endian machines only, as the file is
            break;
        }
        case 'D': {
            QDate d;
            if (!dateOf(v, d)) return notOfType(f, v, QStringLiteral("tarih"));
            out = d.isValid() ? dtos(d).toLatin1() : QByteArray(8, ' ');
            break;
        }
        case 'T': {
            QDate d;
            QTime tm(0, 0);
            Value dv = v;
            if (v.isText()) {  // "dd/mm/yyyy hh:mm[:ss]"
                const QStringList parts = v.toText().trimmed().split(u' ', Qt::SkipEmptyParts);
                if (parts.size() == 2) {
                    tm = QTime::fromString(parts[1], parts[1].size() > 5 ? QStringLiteral("hh:mm:ss") : QStringLiteral("hh:mm"));
                    if (!tm.isValid()) return notOfType(f, v, QStringLiteral("tarih-saat"));
                    dv = Value(parts[0]);
                } else if (parts.size() > 2) {
                    return notOfType(f, v, QStringLiteral("tarih-saat"));
                }
            }
            if (!dateOf(dv, d)) return notOfType(f, v, QStringLiteral("tarih-saat"));
            out = QByteArray(8, '\0');
            if (d.isValid()) {
                putLe32(out.data(), uint32_t(d.toJulianDay()));
                putLe32(out.data() + 4, uint32_t(tm.msecsSinceStartOfDay()));
            }
            break;
        }
        case 'L': {
            bool b = false;
            if (!logicalOf(v, b)) return notOfType(f, v, QStringLiteral("mantıksal"));
            out = QByteArray(1, b ? 'T' : 'F');
            break;
        }
        case 'M': {
            if (const uint32_t old = memoPointer(rec.constData(), f); old != 0 && readMemo(old) == v.toText()) {
                setNull(rec, f, v.isNull());
                return {};  // unchanged: keep the block rather than growing the memo file
            }
            auto r = writeMemo(fd_.name, v.toText());
            if (!r) return r.status();
            out = QByteArray(fd_.width, '\0');
            std::memcpy(rec.data() + offsets[size_t(f)], out.constData(), size_t(fd_.width));
            setMemoPointer(rec.data(), f, r.value());
            setNull(rec, f, v.isNull());
            return {};
        }
        default:
            return Status::error(err(QStringLiteral("%1 alanının türü yazılamıyor.").arg(fd_.name)));
        }
        std::memcpy(rec.data() + offsets[size_t(f)], out.constData(), size_t(fd_.width));
        setNull(rec, f, v.isNull());
        return {};
    }

    // Sets or clears field f's null flag (fields that can be null, in Visual FoxPro tables).
    void setNull(QByteArray& rec, int f, bool null) const {
        if (nullFlagsOff < 0 || size_t(f) >= nullBit.size() || nullBit[size_t(f)] < 0) return;
        const int bit = nullBit[size_t(f)];
        if (bit / 8 >= nullFlagsLen) return;
        char& b = rec[nullFlagsOff + bit / 8];
        b = null ? char(b | (1 << (bit % 8))) : char(b & ~(1 << (bit % 8)));
    }

    static int64_t le64(const char* p) { return int64_t(uint64_t(le32(p)) | uint64_t(le32(p + 4)) << 32); }
    static QDateTime dateTimeOf(const char* p) {
        const uint32_t day = le32(p), ms = le32(p + 4);
        if (day == 0) return {};
        const QDate d = QDate::fromJulianDay(day);
        return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms % 86400000u)));
    }
    static double doubleOf(const char* p) {
        double x;
        std::memcpy(&x, p, 8);
        return std::isfinite(x) ? x : 0;
    }

    // Visual FoxPro's binary fields as text: I and Y as their numbers, B with its decimals, T as
    // "dd/mm/yyyy hh:mm:ss" (blank when empty).
    QString binaryText(const char* p, const FieldDef& f) const {
        switch (f.type) {
        case 'I': return QString::number(int32_t(le32(p)));
        case 'Y': return Decimal::fromUnits(le64(p)).toString(4);
        case 'B': return f.decimals > 0 ? QString::number(doubleOf(p), 'f', f.decimals) : numText(doubleOf(p));
        case 'T': {
            const QDateTime dt = dateTimeOf(p);
            return dt.isValid() ? dmy(dt.date()) + u' ' + dt.time().toString(QStringLiteral("hh:mm:ss")) : QString();
        }
        default: return {};
        }
    }

    // A number field's text when it is a whole number of at most 15 digits, as nearly every one
    // is: the value val() reads from it, found without making a text. False for anything else.
    static bool wholeNumberOf(const char* p, int len, double& out) {
        int i = 0;
        while (i < len && (p[i] == ' ' || p[i] == '\t')) ++i;
        bool negative = false;
        if (i < len && (p[i] == '-' || p[i] == '+')) negative = p[i++] == '-';
        int64_t v = 0;
        int digits = 0;
        for (; i < len && p[i] >= '0' && p[i] <= '9'; ++i) {
            if (++digits > 15) return false;
            v = v * 10 + (p[i] - '0');
        }
        if (i < len && p[i] == '.') return false;
        out = digits == 0 ? 0.0 : negative ? -double(v) : double(v);
        return true;
    }
    // A date field of eight digits (or blank), as stod() reads it; false for anything else.
    static bool plainDateOf(const char* p, QDate& out) {
        if (std::all_of(p, p + 8, [](char c) { return c == ' '; })) {
            out = QDate();
            return true;
        }
        if (!std::all_of(p, p + 8, [](char c) { return c >= '0' && c <= '9'; })) return false;
        auto num = [&](int from, int n) {
            int v = 0;
            for (int k = from; k < from + n; ++k) v = v * 10 + (p[k] - '0');
            return v;
        };
        const QDate d(num(0, 4), num(4, 2), num(6, 2));
        out = d.isValid() ? d : QDate();
        return true;
    }

    Value decode(const QByteArray& rec, int f) {
        const FieldDef& fd_ = fields[size_t(f)];
        const char* p = rec.constData() + offsets[size_t(f)];
        switch (fd_.type) {
        case 'C': return Value(decodeText(p, fd_.width));
        case 'N':
        case 'F': {
            double x;
            if (wholeNumberOf(p, fd_.width, x)) return Value(x);
            return Value(val(QString::fromLatin1(p, fd_.width)));
        }
        case 'I': return Value(double(int32_t(le32(p))));
        case 'Y': return Value(Decimal::fromUnits(le64(p)).toDouble());
        case 'B': return Value(doubleOf(p));
        case 'T': return Value(dateTimeOf(p).date());
        case 'D': {
            QDate d;
            if (plainDateOf(p, d)) return Value(d);
            return Value(stod(QString::fromLatin1(p, 8)));
        }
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
            } else if (f.type == 'T') {
                t.keyLen += 14;  // yyyymmddhhmmss
            } else if (isBinaryNumber(f.type)) {
                t.keyLen += kBinaryKeyWidth;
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

    static bool isBinaryNumber(char type) { return type == 'I' || type == 'Y' || type == 'B'; }
    static constexpr int kBinaryKeyWidth = 20;
    // A number field's value as the text its key is made from.
    double numberValue(const FieldDef& f, const char* raw) const {
        switch (f.type) {
        case 'I': return double(int32_t(le32(raw)));
        case 'Y': return Decimal::fromUnits(le64(raw)).toDouble();
        case 'B': return doubleOf(raw);
        default: return val(QString::fromLatin1(raw, f.width));
        }
    }

    QString keyText(const Tag& t, const QByteArray& rec) const {
        QString k;
        k.reserve(t.keyLen);
        for (const KeyPart& p : t.parts) {
            const FieldDef& f = fields[size_t(p.field)];
            const char* raw = rec.constData() + offsets[size_t(p.field)];
            switch (p.kind) {
            case KeyPart::Raw:
                if (f.type == 'C') k += decodeText(raw, f.width);
                else if (f.type == 'L') k += QChar((*raw == 'T' || *raw == 't' || *raw == 'Y' || *raw == 'y') ? u'T' : u'F');
                else if (f.type == 'N' || f.type == 'F') k += numberKey(QString::fromLatin1(raw, f.width), f.width, f.decimals);
                else if (isBinaryNumber(f.type)) {
                    const int dec = f.type == 'I' ? 0 : 4;
                    k += numberKey(str(numberValue(f, raw), kBinaryKeyWidth, dec), kBinaryKeyWidth, dec);
                }
                else if (f.type == 'T') {
                    const QDateTime dt = dateTimeOf(raw);
                    k += dt.isValid() ? dt.toString(QStringLiteral("yyyyMMddhhmmss")) : QString(14, u' ');
                } else k += QString::fromLatin1(raw, f.width);
                break;
            case KeyPart::Upper:
                k += trUpper(decodeText(raw, f.width));
                break;
            case KeyPart::Dtos: {
                if (f.type == 'T') {
                    const QDateTime dt = dateTimeOf(raw);
                    k += dt.isValid() ? dtos(dt.date()) : QString(8, u' ');
                    break;
                }
                const QString d = QString::fromLatin1(raw, 8);
                k += stod(d).isValid() ? d : QString(8, u' ');
                break;
            }
            case KeyPart::Str: {
                const double v = f.type == 'N' || f.type == 'F' || isBinaryNumber(f.type) ? numberValue(f, raw) : 0;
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
        std::vector<Entry> es;
        es.reserve(t.keyOf.size());
        for (size_t i = 0; i < t.keyOf.size(); ++i) es.push_back(entryOf(t.keyOf[i], int(i + 1)));
        std::sort(es.begin(), es.end(), entryLess);
        t.entries.assign(es);
        t.dirty = false;
    }

    // Every tag made again from the records, each when it is next used: opening a table, or
    // reading it again, costs nothing for the tags that the program does not use.
    void rebuildTags() {
        for (Tag& t : tags) {
            t.built = false;
            t.dirty = false;
            t.entries.clear();
            std::vector<Entry>().swap(t.pending);
            std::vector<QByteArray>().swap(t.keyOf);
        }
    }

    bool anyTagBuilt() const {
        return std::any_of(tags.begin(), tags.end(), [](const Tag& t) { return t.built; });
    }

    // Reads every record once and builds the tag. A large table is read and keyed in a few parts
    // at once (each its own reads into its own rows of keyOf); all done before this returns.
    void buildTag(Tag& t) {
        t.keyOf.assign(size_t(count), QByteArray());
        const int parts = count >= 20000 ? int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) : 1;
        auto key = [&](int first, int last) {
            forEachRecord(first, last, [&](int rec, const QByteArray& r) { t.keyOf[size_t(rec - 1)] = keyBytes(t, r); });
        };
        if (parts == 1) {
            key(1, count);
        } else {
            std::vector<std::thread> workers;
            const int per = (count + parts - 1) / parts;
            for (int first = 1; first <= count; first += per)
                workers.emplace_back(key, first, std::min(count, first + per - 1));
            for (auto& w : workers) w.join();
        }
        sortTag(t);
        t.built = true;
    }

    void ensureBuilt(Tag& t) {
        if (!t.built) buildTag(t);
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
            if (!t.built) continue;  // made from the file when first used
            const bool isNew = size_t(rec) > t.keyOf.size();
            if (size_t(rec) > t.keyOf.size() + 1) t.dirty = true;  // a gap: sort again
            if (isNew) t.keyOf.resize(size_t(rec));
            QByteArray nk = keyBytes(t, r);
            QByteArray& ok = t.keyOf[size_t(rec - 1)];
            if (!isNew && ok == nk) continue;
            const Entry e = entryOf(nk, rec);  // its bytes stay with ok once ok = nk
            if (t.dirty) {
                ok = nk;
                continue;
            }
            if (isNew) {
                // A new row goes last when its key is; otherwise it waits to be merged in when
                // the tag is next used (one pass for all the rows that came in meanwhile).
                ok = nk;
                const bool atEnd = t.entries.empty() || !entryLess(e, t.entries.back());
                if (t.pending.empty() && atEnd) t.entries.pushBack(e);
                else t.pending.push_back(e);
                continue;
            }
            // A changed key: the entry leaves its old place (found while the old key is still
            // held) and goes to its new one.
            mergePending(t);
            const size_t from = t.entries.lowerBound(entryOf(ok, rec));
            if (from < t.entries.size() && t.entries.at(from).rec == rec) t.entries.eraseAt(from);
            ok = nk;
            t.entries.insert(e);
        }
    }

    // The rows waiting in `pending` put into their places: one by one when they are few beside
    // the order, otherwise the two merged and the blocks made again.
    static void mergePending(Tag& t) {
        if (t.pending.empty()) return;
        std::sort(t.pending.begin(), t.pending.end(), entryLess);
        if (t.pending.size() * 16 < t.entries.size()) {
            for (const Entry& p : t.pending) t.entries.insert(p);
        } else {
            const std::vector<Entry> es = t.entries.flat();
            std::vector<Entry> all(es.size() + t.pending.size());
            std::merge(es.begin(), es.end(), t.pending.begin(), t.pending.end(), all.begin(), entryLess);
            t.entries.assign(all);
        }
        t.pending.clear();
    }

    Tag* currentTag() {
        if (order < 0) return nullptr;
        Tag& t = tags[size_t(order)];
        ensureBuilt(t);
        if (t.dirty) sortTag(t);
        mergePending(t);
        return &t;
    }

    // ---- other processes ----
    // Every movement looks at the header for other processes' changes. The look (a read of the
    // file, a round trip on a network share) is skipped when the last one was less than
    // kSyncWindow ago and nothing in this process has written a table since: a change made more
    // than that before a movement is seen by it, a change made here always.
    static constexpr std::chrono::microseconds kSyncWindow{20};
    std::chrono::steady_clock::time_point lastSync{};
    uint64_t lastWrites = 0;

    void sync() {
        if (!shared() || closed) return;
        const auto now = std::chrono::steady_clock::now();
        const uint64_t writes = g_writes.load(std::memory_order_relaxed);
        if (now - lastSync < kSyncWindow && writes == lastWrites) return;
        lastSync = now;
        lastWrites = writes;
        syncNow();
    }

    // Reads the header; takes in rows appended and changes made elsewhere.
    void syncNow() {
        if (!shared() || closed) return;
        char h[24];
        if (!preadAll(fd, h, 24, 0)) return;
        int hc = int(std::min<uint32_t>(le32(h + 4), 0x7FFFFFFF));
        const uint32_t ctr = le32(h + 16);
        if (hc > count) {
            const int64_t size = fileSize(fd);
            hc = int(std::min<int64_t>(hc, std::max<int64_t>(0, (size - hdrLen) / recLen)));
        }
        if (ctr == counter) {
            if (hc > count) absorb(hc);
            else if (hc < count) resync(hc);  // emptied or packed elsewhere (cannot happen while shared)
            return;
        }
        // Records changed elsewhere. The tags are brought up to date by just those records, found
        // in the header (one change) or the change journal (several); when the journal cannot say
        // (too many changes since we looked, no journal), everything is read again.
        const uint32_t delta = ctr - counter;
        std::vector<int> recs;
        bool known = hc >= count;
        if (known && anyTagBuilt()) {
            if (delta == 1) recs.push_back(int(std::min<uint32_t>(le32(h + 20), 0x7FFFFFFF)));
            else known = readJournal(counter + 1, delta, recs);
        }
        counter = ctr;
        if (!known) {
            resync(hc);
            return;
        }
        if (!anyTagBuilt()) {  // the changed rows are not looked up: every row is read again
            invalidateCache();
            dropKept();
            count = std::max(count, hc);
        } else {
            absorb(hc);
            std::sort(recs.begin(), recs.end());
            recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
            QByteArray r(recLen, Qt::Uninitialized);
            for (int rec : recs) {
                if (rec < 1 || rec > count) continue;
                if (!preadAll(fd, r.data(), recLen, hdrLen + int64_t(rec - 1) * recLen)) {
                    resync(hc);
                    return;
                }
                if (rec >= cacheFirst && rec < cacheFirst + cacheCount)
                    std::memcpy(cache.data() + qsizetype(rec - cacheFirst) * recLen, r.constData(), size_t(recLen));
                if (char* k = keptRow(rec)) std::memcpy(k, r.constData(), size_t(recLen));
                updateTags(rec, r);
            }
        }
        reloadCurrent();
    }

    // Everything read again: the count from the header, every tag rebuilt.
    void resync(int hc) {
        count = std::max(hc, 0);
        invalidateCache();
        dropKept();
        rebuildTags();
        reloadCurrent();
    }

    // ---- the change journal ----
    // <name>.jrn beside the table: a ring of the last kJournalSlots changes, slot (c mod slots)
    // holding change counter c and the record it changed, written under the header lock just
    // before the header's counter. A slot whose counter is not the one looked for has been
    // written over (or never written): the reader then reads everything again.
    static constexpr int kJournalSlots = 1024;
    static constexpr int kJournalHeader = 16;
    int journal = -1;

    int journalFd(bool create) {
        if (journal >= 0 || isCursor) return journal;
        const QByteArray p = QFile::encodeName(sideFile(path, ".jrn"));
        journal = ::open(p.constData(), (readOnly ? O_RDONLY : O_RDWR) | (create && !readOnly ? O_CREAT : 0) | O_CLOEXEC, 0666);
        return journal;
    }

    // Notes change `ctr` of record `rec` (the caller holds the header lock). A journal that cannot
    // be written only costs other processes a full re-read.
    void journalWrite(uint32_t ctr, int rec) {
        const int j = journalFd(true);
        if (j < 0) return;
        constexpr int64_t size = kJournalHeader + int64_t(kJournalSlots) * 8;
        if (fileSize(j) < size) {
            QByteArray head(kJournalHeader, '\0');
            std::memcpy(head.data(), "KJRN", 4);
            putLe32(head.data() + 4, 1);
            putLe32(head.data() + 8, uint32_t(kJournalSlots));
            if (!pwriteAll(j, head.constData(), head.size(), 0) || !truncateFile(j, size)) return;
        }
        char slot[8];
        putLe32(slot, ctr);
        putLe32(slot + 4, uint32_t(rec));
        (void)pwriteAll(j, slot, 8, kJournalHeader + int64_t(ctr % kJournalSlots) * 8);
    }

    // The records of changes first .. first+n-1; false when the journal does not hold them all.
    bool readJournal(uint32_t first, uint32_t n, std::vector<int>& recs) {
        if (n > uint32_t(kJournalSlots)) return false;
        const int j = journalFd(false);
        if (j < 0) return false;
        QByteArray ring(kJournalSlots * 8, Qt::Uninitialized);
        if (!preadAll(j, ring.data(), ring.size(), kJournalHeader)) return false;
        for (uint32_t k = 0; k < n; ++k) {
            const uint32_t c = first + k;
            const char* slot = ring.constData() + (c % kJournalSlots) * 8;
            if (le32(slot) != c) return false;
            recs.push_back(int(std::min<uint32_t>(le32(slot + 4), 0x7FFFFFFF)));
        }
        return true;
    }

    // Takes rows count+1 .. n (appended here or elsewhere) into the count and the tags.
    void absorb(int n) {
        if (n <= count) return;
        const int first = count + 1;
        count = n;
        if (anyTagBuilt())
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
        return t->def.descending ? t->entries.at(size_t(n - 1 - p)).rec : t->entries.at(size_t(p)).rec;
    }
    int posOf(int rec) {
        if (rec < 1 || rec > count) return -1;
        if (order < 0) return rec - 1;
        Tag* t = currentTag();
        if (size_t(rec) > t->keyOf.size()) return -1;
        const size_t at = t->entries.lowerBound(entryOf(t->keyOf[size_t(rec - 1)], rec));
        if (at >= t->entries.size() || t->entries.at(at).rec != rec) return -1;
        const int idx = int(at);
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
    static Status replaceRows(Table& t, const std::vector<int>& recs,
                              const std::vector<std::vector<std::pair<int, Value>>>& rows);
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
        case 'I': f.width = 4; f.decimals = 0; break;
        case 'Y': f.width = 8; f.decimals = 4; break;
        case 'T': f.width = 8; f.decimals = 0; break;
        case 'B':
            f.width = 8;
            if (f.decimals < 0 || f.decimals > 18)
                return Status::error(name + QStringLiteral(": %1 alanının ondalığı geçersiz.").arg(f.name));
            break;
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
    d.asWritten.clear();
    d.hasMemo = false;
    int off = 1;
    for (size_t i = 0; i < d.fields.size(); ++i) {
        d.offsets.push_back(offsets.empty() ? off : offsets[i]);
        off += d.fields[i].width;
        d.index.insert(d.fields[i].name.toUpper(), int(i));
        d.asWritten.insert(d.fields[i].name.toUpper(), int(i));
        d.asWritten.insert(d.fields[i].name.toLower(), int(i));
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

static QByteArray memoHeaderBytes(int block = kMemoBlock) {
    QByteArray m(kMemoHeader, '\0');
    putBe32(m.data(), uint32_t((kMemoHeader + block - 1) / block));
    putBe16(m.data() + 6, uint16_t(block));
    return m;
}

// Puts a pack's new files in place: the memo file (when there is one) and the table, then the
// folder is synced and the mark removed. Also finishes a pack whose process was killed after its
// mark (see Table::pack): every open calls it first. A file another opener has already moved in
// is no error.
static Status finishPack(const QString& path, const QString& memoPath) {
    const QString mark = path + QStringLiteral(".packed");
    const bool marked = QFile::exists(mark);
    auto moveIn = [](const QString& from, const QString& to) {
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 || errno == ENOENT)
            return Status();
        return Status::error(QStringLiteral("%1 yerine konamadı (%2).").arg(to, sysError()));
    };
    if (marked)
        if (Status s = moveIn(memoPath + QStringLiteral(".pack"), memoPath); !s) return s;
    if (Status s = moveIn(path + QStringLiteral(".pack"), path); !s) return s;
    if (!syncFolder(path)) return Status::error(QStringLiteral("%1 diske yazılamadı (%2).").arg(path, sysError()));
    if (marked) {
        QFile::remove(mark);
        syncFolder(mark);
    }
    return {};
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
        const bool ok = pwriteAll(fd, bytes.constData(), bytes.size(), 0) && ::fsync(fd) == 0;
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
        const bool ok = pwriteAll(fd, h.constData(), h.size(), 0) && ::fsync(fd) == 0;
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
    QFile::remove(sideFile(path, ".jrn"));
    if (!syncFolder(path)) {
        const Status s = Status::error(QStringLiteral("%1 oluşturulamadı (%2).").arg(path, sysError()));
        QFile::remove(path);
        QFile::remove(memoPath);
        return s;
    }
    return open(path, mode);
}

Result<std::shared_ptr<Table>> Table::open(const QString& path, OpenMode mode) { return openImpl(path, mode, false); }

Result<std::shared_ptr<Table>> Table::openToRepair(const QString& path) {
    return openImpl(path, OpenMode::Exclusive, true);
}

Result<std::shared_ptr<Table>> Table::openImpl(const QString& path, OpenMode mode, bool repair) {
    std::shared_ptr<Table> t(new Table());
    Impl& d = *t->d_;
    d.path = path;
    d.name = path;
    d.mode = mode;
    auto bad = [&](const QString& why) {
        return Status::error(QStringLiteral("%1 dosyası bozuk: %2").arg(path, why));
    };
    if (QFile::exists(path + QStringLiteral(".packed")))
        if (Status s = finishPack(path, sideFile(path, ".fpt")); !s) return s;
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
    uint32_t hc = le32(h + 4);
    d.counter = le32(h + 16);
    switch (uint8_t(h[29])) {
    case kCodePage1254: d.codePage = 1254; break;
    case 0x00:  // no mark: Western European, as the tools that leave it out write
    case kCodePage1252:
    case 0x57: d.codePage = 1252; break;  // "ANSI"
    default:
        return Status::error(QStringLiteral("%1 açılamadı: tablonun kod sayfası (%2) desteklenmiyor.")
                                 .arg(path)
                                 .arg(int(uint8_t(h[29])), 2, 16, QLatin1Char('0')));
    }
    if (d.hdrLen < 33 || d.hdrLen > size) return bad(QStringLiteral("başlık uzunluğu hatalı."));
    if (d.recLen < 2) return bad(QStringLiteral("kayıt uzunluğu hatalı."));
    QByteArray hdr(d.hdrLen, '\0');
    if (!preadAll(d.fd, hdr.data(), d.hdrLen, 0)) return bad(QStringLiteral("başlık eksik."));
    int off = 1;
    int nullBits = 0;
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
            if (fd_.name == u"_NULLFLAGS") {
                d.nullFlagsOff = off;
                d.nullFlagsLen = fd_.width;
            }
            d.systemSpans.emplace_back(off, fd_.width);
            off += fd_.width;
            continue;
        }
        const bool nullable = vfp && (uint8_t(f[18]) & 0x02);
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
        case 'I':
            if (fd_.width != 4) return bad(QStringLiteral("%1 alanının genişliği hatalı.").arg(fd_.name));
            fd_.decimals = 0;
            break;
        case 'Y':
        case 'T':
        case 'B':
            if (fd_.width != 8 || !vfp) return bad(QStringLiteral("%1 alanının genişliği hatalı.").arg(fd_.name));
            if (fd_.type == 'Y') fd_.decimals = 4;
            if (fd_.type == 'T') fd_.decimals = 0;
            if (fd_.decimals > 18) fd_.decimals = 18;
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
        d.nullBit.push_back(nullable ? nullBits++ : -1);
    }
    if (d.fields.empty()) return bad(QStringLiteral("alan tanımı yok."));
    if (32 + 32 * int(d.fields.size()) + 1 > d.hdrLen) return bad(QStringLiteral("başlık uzunluğu hatalı."));
    if (off != d.recLen) return bad(QStringLiteral("kayıt uzunluğu alanlarla uyuşmuyor."));
    TableAccess::setupStructure(d, offsets, d.recLen);
    // The header's count says which rows exist; whole records past it were never confirmed to
    // their writer (a process killed between the record and the header) and are cut away at the
    // next append. A count beyond the records in the file means rows are missing: damage, which
    // file maintenance repairs (openToRepair) and nothing else writes into.
    // (The size is taken after the header: appends write the record before the count.)
    int64_t whole = (fileSize(d.fd) - d.hdrLen) / d.recLen;
    if (int64_t(hc) > whole && d.shared()) {
        // Looked at again under the append lock, with no append half done.
        lock::Guard g(d.fd, lock::kLockPos);
        char c[4];
        if (g.ok() && preadAll(d.fd, c, 4, 4)) {
            hc = le32(c);
            whole = (fileSize(d.fd) - d.hdrLen) / d.recLen;
        }
    }
    if (int64_t(hc) > whole) {
        if (!repair || d.readOnly)
            return bad(QStringLiteral("başlıkta %1 kayıt yazıyor, dosyada %2 kayıt var (kayıtlar eksik). Dosya bakımı ile onarılmalı.")
                           .arg(hc)
                           .arg(whole));
        d.count = int(whole);
        const char mark = 0x1A;
        if (Status s = d.writeHeaderCount(d.count); !s) return s;
        if (!truncateFile(d.fd, d.hdrLen + whole * d.recLen) || !pwriteAll(d.fd, &mark, 1, d.hdrLen + whole * d.recLen) ||
            ::fsync(d.fd) != 0)
            return Status::error(QStringLiteral("%1 onarılamadı (%2).").arg(path, sysError()));
    } else {
        d.count = int(hc);
    }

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

std::shared_ptr<Table> Table::notOpen(const QString& name) {
    std::shared_ptr<Table> t(new Table());
    t->d_->name = name;
    t->d_->closed = true;
    t->d_->toEof();
    t->d_->bof = true;
    return t;
}

bool Table::exists(const QString& path) { return QFileInfo(path).isFile(); }

QString Table::path() const { return d_->path; }
bool Table::isCursor() const { return d_->isCursor; }
OpenMode Table::mode() const { return d_->mode; }
bool Table::isOpen() const { return !d_->closed; }

void Table::close() {
    if (d_->isCursor) return;
    d_->held.clear();  // closing the descriptor releases its locks
    d_->fileHeld = false;
    d_->closeFiles();
    d_->dropKept();
    d_->closed = true;
    d_->count = 0;
    d_->tags.clear();
    d_->tagDefs.clear();
    d_->order = -1;
    d_->toEof();
}

const Schema& Table::fields() const { return d_->fields; }
int Table::fieldCount() const { return int(d_->fields.size()); }
int Table::fieldIndex(const QString& name) const {
    if (const auto it = d_->asWritten.constFind(name); it != d_->asWritten.constEnd()) return it.value();
    return d_->index.value(name.trimmed().toUpper(), -1);
}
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

QString Table::c(const QString& field) const { return c(fieldIndex(field)); }

QString Table::c(int i) const {
    if (i < 0 || i >= fieldCount()) return {};
    const FieldDef& f = d_->fields[size_t(i)];
    if (d_->buf.size() != d_->recLen) d_->buf = d_->blankRecord();
    const char* p = d_->buf.constData() + d_->offsets[size_t(i)];
    switch (f.type) {
    case 'C': return d_->decodeText(p, f.width);
    case 'N': return QString::fromLatin1(p, f.width);
    case 'I':
    case 'Y':
    case 'B':
    case 'T': return d_->binaryText(p, f);
    default: return value(i).toText();
    }
}

double Table::n(const QString& field) const { return value(field).toNumber(); }

Decimal Table::dec(const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0) return {};
    if (const char t = d_->fields[size_t(i)].type; t == 'N' || t == 'Y' || t == 'I') {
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
        QByteArray out(d_->fields[size_t(i)].width, ' ');
        if (Status s = d_->numberText(i, v, out.data()); !s) return s;
        return replace({{field, Value(QString::fromLatin1(out))}});
    }
    if (i >= 0 && (d_->fields[size_t(i)].type == 'Y' || d_->fields[size_t(i)].type == 'I'))
        return replace({{field, Value(v.toString(Decimal::kScale))}});  // exactly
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
    if (Status s = d.writeChange(rec, 1, trial.constData() + 1, d.recLen - 1); !s) return s;
    d.buf = trial;
    d.updateTags(rec, trial);
    return {};
}

Status replaceRows(Table& t, const std::vector<int>& recs, const std::vector<std::vector<std::pair<int, Value>>>& rows) {
    return TableAccess::replaceRows(t, recs, rows);
}

Status TableAccess::replaceRows(Table& t, const std::vector<int>& recs,
                                const std::vector<std::vector<std::pair<int, Value>>>& rows) {
    Table::Impl& d = *t.d_;
    if (Status s = d.writable(); !s) return s;
    if (recs.size() != rows.size())
        return Status::error(d.err(QStringLiteral("%1 kayıt için %2 satır değer var.").arg(recs.size()).arg(rows.size())));
    if (recs.empty()) return {};
    d.sync();
    QSet<int> named;
    for (int rec : recs) {
        if (rec < 1 || rec > d.count) return Status::error(d.err(QStringLiteral("%1. kayıt yok.").arg(rec)));
        if (named.contains(rec)) return Status::error(d.err(QStringLiteral("%1. kayıt iki kez verildi.").arg(rec)));
        named.insert(rec);
    }
    for (const auto& row : rows)
        for (const auto& [i, v] : row)
            if (i < 0 || i >= t.fieldCount()) return Status::error(d.err(QStringLiteral("%1. alan yok.").arg(i + 1)));
    // Every record's lock for the whole write (none while lockFile() holds the table).
    std::deque<lock::Guard> guards;
    for (int rec : recs) {
        if (d.recordLockFd(rec) < 0) continue;
        guards.emplace_back(d.recordLockFd(rec), lock::recordOffset(rec));
        if (!guards.back().ok()) return d.recordLocked(rec);
    }
    // The records as they are now, each changed as replace() changes it; every value is checked
    // before anything is written (memos last, so a refused number leaves no memo block behind).
    if (d.shared()) d.invalidateCache();
    const int recLen = d.recLen;
    std::vector<QByteArray> changed(recs.size());
    for (size_t k = 0; k < recs.size(); ++k)
        if (!d.readRecord(recs[k], changed[k]))
            return Status::error(d.err(QStringLiteral("%1. kayıt okunamadı.").arg(recs[k])));
    for (bool memo : {false, true})
        for (size_t k = 0; k < recs.size(); ++k)
            for (const auto& [i, v] : rows[k])
                if ((d.fields[size_t(i)].type == 'M') == memo)
                    if (Status s = d.encode(i, v, changed[k]); !s) return s;
    // Written in runs of neighbouring records (the deletion flag of a run's first record is
    // left as it is, as replace() leaves it; the others are the bytes just read under their
    // locks), then one change note for all of them.
    {
        lock::Guard g(d.lockFd(), lock::kLockPos);
        if (!g.ok()) return d.headerLocked();
        QByteArray run;
        for (size_t k = 0; k < recs.size();) {
            size_t end = k + 1;
            while (end < recs.size() && recs[end] == recs[end - 1] + 1) ++end;
            run.resize(qsizetype(end - k) * recLen);
            for (size_t j = k; j < end; ++j)
                std::memcpy(run.data() + qsizetype(j - k) * recLen, changed[j].constData(), size_t(recLen));
            if (d.isCursor) {
                for (size_t j = k; j < end; ++j)
                    if (Status s = d.writeRecordBytes(recs[j], 1, changed[j].constData() + 1, recLen - 1); !s) return s;
            } else if (!pwriteAll(d.fd, run.constData() + 1, run.size() - 1, d.hdrLen + int64_t(recs[k] - 1) * recLen + 1)) {
                d.invalidateCache();
                d.dropKept();
                return d.writeFailed();
            }
            k = end;
        }
        d.invalidateCache();
        for (size_t k = 0; k < recs.size(); ++k)  // rows kept by readRows() as they now are
            if (char* kept = d.keptRow(recs[k])) std::memcpy(kept + 1, changed[k].constData() + 1, size_t(recLen - 1));
        if (!d.isCursor)
            if (Status s = d.bumpCounter(recs.data(), int(recs.size())); !s) return s;
    }
    for (size_t k = 0; k < recs.size(); ++k) d.updateTags(recs[k], changed[k]);
    d.reloadCurrent();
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
    return d.appendRecords(r, 1);
}

Status Table::appendRows(const std::vector<int>& fields, const std::vector<std::vector<Value>>& rows,
                         const std::vector<std::pair<int, Value>>& same) {
    Impl& d = *d_;
    if (Status s = d.writable(); !s) return s;
    if (rows.empty()) return {};
    const auto noField = [&](int i) { return Status::error(d.err(QStringLiteral("%1. alan yok.").arg(i + 1))); };
    for (int i : fields)
        if (i < 0 || i >= fieldCount()) return noField(i);
    // The shared values once into the blank record; memos are written per row (a row owns its
    // memo blocks).
    QByteArray blank = d.blankRecord();
    std::vector<std::pair<int, const Value*>> memos;
    for (auto& [i, v] : same) {
        if (i < 0 || i >= fieldCount()) return noField(i);
        if (d.fields[size_t(i)].type == 'M') memos.emplace_back(i, &v);
        else if (Status s = d.encode(i, v, blank); !s) return s;
    }
    std::vector<size_t> memoAt;  // positions in `fields` of memo fields
    for (size_t k = 0; k < fields.size(); ++k)
        if (d.fields[size_t(fields[k])].type == 'M') memoAt.push_back(k);
    const int recLen = d.recLen;
    QByteArray all(qsizetype(rows.size()) * recLen, Qt::Uninitialized);
    QByteArray r = blank;
    for (size_t row = 0; row < rows.size(); ++row) {
        const std::vector<Value>& values = rows[row];
        if (values.size() != fields.size())
            return Status::error(d.err(QStringLiteral("%1. satırda %2 değer var, %3 alan için.")
                                           .arg(row + 1)
                                           .arg(values.size())
                                           .arg(fields.size())));
        std::memcpy(r.data(), blank.constData(), size_t(recLen));
        for (size_t k = 0; k < fields.size(); ++k) {
            if (d.fields[size_t(fields[k])].type == 'M') continue;
            if (Status s = d.encode(fields[k], values[k], r); !s) return s;
        }
        std::memcpy(all.data() + qsizetype(row) * recLen, r.constData(), size_t(recLen));
    }
    // Memos last, so that a refused number leaves no memo block behind.
    if (!memos.empty() || !memoAt.empty()) {
        for (size_t row = 0; row < rows.size(); ++row) {
            r = QByteArray(all.constData() + qsizetype(row) * recLen, recLen);
            for (auto [i, v] : memos)
                if (Status s = d.encode(i, *v, r); !s) return s;
            for (size_t k : memoAt)
                if (Status s = d.encode(fields[k], rows[row][k], r); !s) return s;
            std::memcpy(all.data() + qsizetype(row) * recLen, r.constData(), size_t(recLen));
        }
    }
    return d.appendRecords(all, int(rows.size()));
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
        // The packed table (and, with memo fields, a memo file holding only the live rows' memos)
        // is written to new files, synced, and renamed over the old ones. With two files a mark
        // that both are complete is made first: a process killed before the mark leaves the old
        // table as it was, one killed after it has the renames finished by the next open.
        const QString tmp = d.path + QStringLiteral(".pack");
        const QString memoTmp = d.memoPath + QStringLiteral(".pack");
        const QString mark = d.path + QStringLiteral(".packed");
        const QByteArray tp = QFile::encodeName(tmp);
        int nfd = ::open(tp.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (nfd < 0) return Status::error(d.err(QStringLiteral("paketlenemedi (%1).").arg(sysError())));
        lock::take(nfd, 0, lock::kOpenByte + 1, true, false);
        int nmfd = -1;
        auto failed = [&](const QString& why) {
            ::close(nfd);
            if (nmfd >= 0) ::close(nmfd);
            QFile::remove(tmp);
            QFile::remove(memoTmp);
            QFile::remove(mark);
            return Status::error(d.err(QStringLiteral("paketlenemedi (%1); tablo olduğu gibi kaldı.").arg(why)));
        };
        // The new memo file: the same block size, the live memos one after another.
        QByteArray memoOut;
        int64_t memoAt = 0, memoNext = 0;
        auto flushMemo = [&] {
            const bool ok = pwriteAll(nmfd, memoOut.constData(), memoOut.size(), memoAt);
            memoAt += memoOut.size();
            memoOut.clear();
            return ok;
        };
        if (d.hasMemo) {
            nmfd = ::open(QFile::encodeName(memoTmp).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
            if (nmfd < 0) return failed(sysError());
            memoOut = memoHeaderBytes(d.memoBlock);
            memoNext = (std::max<int64_t>(memoOut.size(), kMemoHeader) + d.memoBlock - 1) / d.memoBlock;
            memoOut = memoOut.leftJustified(qsizetype(memoNext * d.memoBlock), '\0');
        }
        QByteArray hdr(d.hdrLen, '\0');
        bool ok = preadAll(d.fd, hdr.data(), d.hdrLen, 0);
        QByteArray body;
        int kept = 0;
        d.forEachRecord(1, d.count, [&](int, const QByteArray& r) {
            if (r[0] == '*' || !ok) return;
            QByteArray row = r;
            for (size_t f = 0; d.hasMemo && f < d.fields.size(); ++f) {
                if (d.fields[f].type != 'M') continue;
                const QByteArray blk = d.readMemoBlock(d.memoPointer(row.constData(), int(f)));
                if (blk.isEmpty()) {
                    d.setMemoPointer(row.data(), int(f), 0);
                    continue;
                }
                const int64_t blocks = (blk.size() + d.memoBlock - 1) / d.memoBlock;
                if ((memoNext + blocks) * d.memoBlock > lock::kLockPos) {
                    ok = false;
                    return;
                }
                d.setMemoPointer(row.data(), int(f), uint32_t(memoNext));
                memoOut += blk;
                memoOut += QByteArray(qsizetype(blocks * d.memoBlock - blk.size()), '\0');
                memoNext += blocks;
                if (memoOut.size() > (1 << 20)) ok = flushMemo();
            }
            body += row;
            ++kept;
        });
        if (!ok) return failed(sysError());
        if (d.hasMemo) {
            char next[4];
            putBe32(next, uint32_t(memoNext));
            if (!flushMemo() || !pwriteAll(nmfd, next, 4, 0) || ::fsync(nmfd) != 0) return failed(sysError());
        }
        body += char(0x1A);
        const QDate today = clock().today();
        hdr[1] = char(today.year() % 100);
        hdr[2] = char(today.month());
        hdr[3] = char(today.day());
        putLe32(hdr.data() + 4, uint32_t(kept));
        if (!pwriteAll(nfd, hdr.constData(), hdr.size(), 0) || !pwriteAll(nfd, body.constData(), body.size(), d.hdrLen) ||
            ::fsync(nfd) != 0)
            return failed(sysError());
        if (d.hasMemo) {
            QFile m(mark);
            if (!m.open(QIODevice::WriteOnly) || !m.flush() || ::fsync(m.handle()) != 0 || !syncFolder(mark))
                return failed(sysError());
        }
        if (Status s = finishPack(d.path, d.memoPath); !s) {
            if (!d.hasMemo) return failed(s.message());
            return s;  // the mark stays: the next open finishes the pack
        }
        ::close(d.fd);
        d.fd = nfd;
        if (d.hasMemo) {
            ::close(d.memoFd);
            d.memoFd = nmfd;
        }
        d.count = kept;
        d.invalidateCache();
    }
    d.dropKept();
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
        d.invalidateCache();
        d.dropKept();
        // The header first: a failure after it leaves an empty table, never a count past the file.
        if (!d.writeHeaderCount(0) || !truncateFile(d.fd, d.hdrLen) || !pwriteAll(d.fd, &eofMark, 1, d.hdrLen))
            return Status::error(d.err(QStringLiteral("boşaltılamadı (%1).").arg(sysError())));
        d.count = 0;
        if (d.memoFd >= 0) {
            const QByteArray m = memoHeaderBytes();
            if (!truncateFile(d.memoFd, 0) || !pwriteAll(d.memoFd, m.constData(), m.size(), 0))
                return Status::error(QStringLiteral("%1 boşaltılamadı (%2).").arg(d.memoPath, sysError()));
            d.memoBlock = kMemoBlock;
        }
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
    if (d_->memoFd >= 0 && ::fsync(d_->memoFd) != 0)
        return Status::error(QStringLiteral("%1 diske yazılamadı (%2).").arg(d_->memoPath, sysError()));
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
    if (!f.commit() || !syncFolder(f.fileName())) return Status::error(d.err(QStringLiteral("dizin listesi yazılamadı.")));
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
    d.buildTag(t);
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
        const int n = std::min<int>(plen, e.len);
        return QByteArrayView(e.key, n).compare(QByteArrayView(k)) < 0;
    };
    auto matches = [&](const Entry& e) {
        return e.len >= sp.size() && std::memcmp(e.key, sp.constData(), size_t(sp.size())) == 0;
    };
    auto& es = t->entries;
    const int n = int(es.size());
    const int lb = int(es.partitionPoint([&](const Entry& e) { return primaryCmp(e, sp); }));
    // the entries below the key and those that begin with it come first
    const int ub = int(es.partitionPoint([&](const Entry& e) { return primaryCmp(e, sp) || matches(e); }));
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

std::vector<int> Table::keyRange(const QString& tagName, const QString& low, const QString& high) {
    Impl& d = *d_;
    std::vector<int> out;
    const QString n = tagName.trimmed().toLower();
    const auto it = std::find_if(d.tags.begin(), d.tags.end(), [&](const Tag& t) { return t.def.name == n; });
    if (it == d.tags.end()) return out;
    d.sync();
    Tag& t = *it;
    d.ensureBuilt(t);
    if (t.dirty) d.sortTag(t);
    d.mergePending(t);
    // The bounds as seek() takes a key: the primary part of its collation key, compared with as
    // much of each entry's.
    const int plen = 2 * t.keyLen;
    const QByteArray from = primaryKey(low.left(t.keyLen)), to = primaryKey(high.left(t.keyLen));
    auto below = [&](const Entry& e, const QByteArray& k) {
        return QByteArrayView(e.key, std::min<int>(plen, e.len)).compare(QByteArrayView(k)) < 0;
    };
    auto beginsWith = [&](const Entry& e, const QByteArray& k) {
        return e.len >= k.size() && std::memcmp(e.key, k.constData(), size_t(k.size())) == 0;
    };
    const size_t first = t.entries.partitionPoint([&](const Entry& e) { return below(e, from); });
    const size_t last = t.entries.partitionPoint([&](const Entry& e) { return below(e, to) || beginsWith(e, to); });
    for (size_t i = first; i < last; ++i) out.push_back(t.entries.at(i).rec);
    std::sort(out.begin(), out.end());
    return out;
}

void Table::readRows(const std::vector<int>& recsIn, const std::function<void(const Table&)>& fn) {
    Impl& d = *d_;
    d.sync();
    std::vector<int> recs;
    recs.reserve(recsIn.size());
    for (int r : recsIn)
        if (r >= 1 && r <= d.count) recs.push_back(r);
    if (!std::is_sorted(recs.begin(), recs.end())) std::sort(recs.begin(), recs.end());
    recs.erase(std::unique(recs.begin(), recs.end()), recs.end());
    const int savedRec = d.recno;
    const bool savedEof = d.atEof, savedBof = d.bof;
    const QByteArray savedBuf = d.buf;
    auto visit = [&](int rec, const char* bytes) {
        d.buf = QByteArray::fromRawData(bytes, d.recLen);  // a view, valid for the call
        d.recno = rec;
        d.atEof = false;
        d.bof = false;
        if (TableAccess::visible(*this)) fn(*this);
    };
    if (d.isCursor) {
        for (int rec : recs) visit(rec, d.rows[size_t(rec - 1)].constData());
    } else {
        // Rows kept from the last such read (up to date) are not read again; the others are read in
        // runs, and the rows of this read are kept for the next one.
        std::vector<const char*> at(recs.size(), nullptr);
        std::vector<size_t> missing;
        for (size_t i = 0; i < recs.size(); ++i)
            if (!(at[i] = d.keptRow(recs[i]))) missing.push_back(i);
        // The rows go into the buffer that is kept next (the one given up the time before, so that
        // no new memory is touched), or, too many to keep, into one of their own.
        const bool keepThem = !missing.empty() && qsizetype(recs.size()) * d.recLen <= Impl::kKeptMax;
        QByteArray into = keepThem ? std::move(d.keptSpare) : QByteArray();
        into.resize(qsizetype(keepThem ? recs.size() : missing.size()) * d.recLen);
        auto slot = [&](size_t k) {  // where the k-th missing row goes
            return into.data() + qsizetype(keepThem ? missing[k] : k) * d.recLen;
        };
        // The runs: records whose gaps come to no more than a page (reading those costs less than
        // another read) in one read, up to 1 MB a read.
        const int gap = std::max(1, 4096 / d.recLen);
        const int most = std::max(1, (1 << 20) / d.recLen);
        std::vector<std::pair<size_t, size_t>> runs;  // [i, j) of `missing`
        for (size_t i = 0; i < missing.size();) {
            size_t j = i + 1;
            while (j < missing.size() && recs[missing[j]] - recs[missing[j - 1]] <= gap && recs[missing[j]] - recs[missing[i]] < most) ++j;
            runs.emplace_back(i, j);
            i = j;
        }
        // Each run read into its rows' places (a run of several through runBuf).
        bool failed = false;  // a row that cannot be read is passed over, and nothing is kept
        for (const auto& [i, j] : runs) {
            const int first = recs[missing[i]];
            const int n = recs[missing[j - 1]] - first + 1;
            const int64_t off = d.hdrLen + int64_t(first - 1) * d.recLen;
            if (n == 1) {
                if (preadAll(d.fd, slot(i), d.recLen, off)) at[missing[i]] = slot(i);
                else failed = true;
                continue;
            }
            d.runBuf.resize(qsizetype(n) * d.recLen);
            if (!preadAll(d.fd, d.runBuf.data(), int64_t(n) * d.recLen, off)) {
                failed = true;
                continue;
            }
            for (size_t k = i; k < j; ++k) {
                std::memcpy(slot(k), d.runBuf.constData() + qsizetype(recs[missing[k]] - first) * d.recLen, size_t(d.recLen));
                at[missing[k]] = slot(k);
            }
        }
        if (keepThem)  // the rows kept already go beside them
            for (size_t i = 0; i < recs.size(); ++i)
                if (at[i] && at[i] != into.constData() + qsizetype(i) * d.recLen) {
                    std::memcpy(into.data() + qsizetype(i) * d.recLen, at[i], size_t(d.recLen));
                    at[i] = into.constData() + qsizetype(i) * d.recLen;
                }
        for (size_t i = 0; i < recs.size(); ++i)
            if (at[i]) visit(recs[i], at[i]);
        if (keepThem && !failed) {
            d.keptSpare = std::move(d.kept);
            d.kept = std::move(into);
            d.keptRecs = std::move(recs);
        } else if (!missing.empty()) {
            d.dropKept();
        }
    }
    d.recno = savedRec;
    d.atEof = savedEof;
    d.bof = savedBof;
    d.buf = savedBuf;
}

void Table::refresh() {
    d_->syncNow();
    d_->reloadCurrent();
}

Status Table::lockRecord() {
    Impl& d = *d_;
    if (Status s = d.writable(); !s) return s;
    if (eof()) return Status::error(d.err(QStringLiteral("geçerli bir kayıt yok (dosya sonu).")));
    if (!d.shared() || d.held.count(d.recno)) return {};
    if (d.fileHeld) {  // the whole table is held already: only read the row again
        d.syncNow();
        d.invalidateCache();
        d.reloadCurrent();
        return {};
    }
    if (!lock::takeWithin(d.fd, lock::recordOffset(d.recno), 1, true, lock::waitMs())) return d.recordLocked(d.recno);
    d.held.insert(d.recno);
    d.syncNow();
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

namespace {
// The whole-file lock: the pool of record locks with the header lock at its top.
constexpr int64_t kFileLockStart = lock::kLockPos - lock::kFileLockSize + 1;
}  // namespace

Status Table::lockFile() {
    Impl& d = *d_;
    if (Status s = d.writable(); !s) return s;
    if (!d.shared() || d.fileHeld) return {};
    if (!lock::takeWithin(d.fd, kFileLockStart, lock::kFileLockSize, true, lock::waitMs()))
        return Status::error(d.err(QStringLiteral("tablo başka bir kullanıcı tarafından kullanılıyor; kilitlenemedi.")));
    d.fileHeld = true;
    d.syncNow();
    d.invalidateCache();
    d.reloadCurrent();
    return {};
}

void Table::unlockFile() {
    Impl& d = *d_;
    if (!d.fileHeld) return;
    d.fileHeld = false;
    if (d.fd < 0) return;
    lock::release(d.fd, kFileLockStart, lock::kFileLockSize);
    // Records this opener had locked before lie inside the range just released: take them again.
    for (int rec : d.held) (void)lock::take(d.fd, lock::recordOffset(rec), 1, true, false);
}

bool Table::fileLocked() const { return d_->fileHeld; }

void Table::unlockAll() {
    Impl& d = *d_;
    unlockFile();
    if (d.fd >= 0)
        for (int rec : d.held) lock::release(d.fd, lock::recordOffset(rec), 1);
    d.held.clear();
}

}  // namespace kp

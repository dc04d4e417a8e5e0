/*
 * Turns text, numbers and dates into one another and into sortable bytes, with results that do not
 * depend on the PC's language. Number output rests on one pair of private helpers: the shortest
 * decimal digits of a double are extracted first, then rounded and laid out as text, so
 * `roundHalfAway` and `str` round alike. The code page functions share one table for both
 * directions. Sort keys are built from a weight per character, and the comparison at the end works
 * on those keys alone. The functions keep no state between calls beyond constants and tables made
 * once.
 */
#include "platform/text.h"

#include <QLocale>

#include <array>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kp {

// The two i pairs are tested before the general mapping, since QChar::toUpper() would turn i into
// a dotless I. Each character gives exactly one, so the length stays the same.
QString trUpper(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == u'i') r += QChar(0x0130);
        else if (c == QChar(0x0131)) r += u'I';
        else r += c.toUpper();
    }
    return r;
}

QString trLower(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (QChar c : s) {
        if (c == u'I') r += QChar(0x0131);
        else if (c == QChar(0x0130)) r += u'i';
        else r += c.toLower();
    }
    return r;
}

// Works on a copy, replacing in place, so length and positions stay. Letters outside the switch,
// such as â, pass through unchanged: the result is not guaranteed to be ASCII.
QString asciiFold(const QString& s) {
    QString r = s;
    for (QChar& c : r) {
        switch (c.unicode()) {
        case 0x015F: c = u's'; break;
        case 0x015E: c = u'S'; break;
        case 0x011F: c = u'g'; break;
        case 0x011E: c = u'G'; break;
        case 0x0131: c = u'i'; break;
        case 0x0130: c = u'I'; break;
        case 0x00F6: c = u'o'; break;
        case 0x00D6: c = u'O'; break;
        case 0x00FC: c = u'u'; break;
        case 0x00DC: c = u'U'; break;
        case 0x00E7: c = u'c'; break;
        case 0x00C7: c = u'C'; break;
        default: break;
        }
    }
    return r;
}

// Only U+0020 counts as a blank here and in `ltrim`; tabs and line ends stay.
QString rtrim(const QString& s) {
    int n = s.size();
    while (n > 0 && s.at(n - 1) == u' ') --n;
    return s.left(n);
}

QString ltrim(const QString& s) {
    int i = 0;
    while (i < s.size() && s.at(i) == u' ') ++i;
    return s.mid(i);
}

QString trim(const QString& s) { return ltrim(rtrim(s)); }

QString padRight(const QString& s, int width, QChar fill) {
    if (width <= 0) return {};
    if (s.size() >= width) return s.left(width);
    return s + QString(width - s.size(), fill);
}

// A text that is too long keeps its left end here too: "12345" in width 3 gives "123", not "345".
// `str` therefore checks the length before it calls this, or a number would lose its last digits.
QString padLeft(const QString& s, int width, QChar fill) {
    if (width <= 0) return {};
    if (s.size() >= width) return s.left(width);
    return QString(width - s.size(), fill) + s;
}

QString padCenter(const QString& s, int width, QChar fill) {
    if (width <= 0) return {};
    if (s.size() >= width) return s.left(width);
    // An odd blank goes to the right: "abc" in width 6 gets 1 on the left and 2 on the right.
    int left = (width - s.size()) / 2;
    return QString(left, fill) + s + QString(width - s.size() - left, fill);
}

double val(const QString& s) {
    int i = 0;
    const int n = s.size();
    while (i < n && (s.at(i) == u' ' || s.at(i) == u'\t')) ++i;
    // The number is copied out by hand so that strtod sees only sign, digits and one point. Its
    // wider syntax (exponents, hex, "inf") is kept out: "1e5" reads as 1 and "12,5" as 12.
    std::string buf;
    if (i < n && (s.at(i) == u'-' || s.at(i) == u'+')) {
        if (s.at(i) == u'-') buf += '-';
        ++i;
    }
    bool dot = false, digits = false;
    for (; i < n; ++i) {
        QChar c = s.at(i);
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            buf += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !dot) {
            buf += '.';
            dot = true;
        } else {
            break;
        }
    }
    // `buf` may hold just a sign or a point here, as for "-" or ".x".
    if (!digits) return 0.0;
    return std::strtod(buf.c_str(), nullptr);
}

namespace {

// The shortest decimal digits that read back as |v| (v finite, not 0), and where the decimal
// point goes: |v| = 0.<digits> x 10^point. From the scientific form, which is short for every
// magnitude, so no fixed buffer can be too small for 1e300 or 1e-300.
void shortestDigits(double v, std::string& digits, int& point) {
    // The shortest scientific form of a double needs at most 17 digits, a point and an exponent
    // such as e-308, so 40 characters hold it.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    // to_chars writes no terminating zero, so the end comes from `res.ptr`.
    const std::string s(buf, res.ec == std::errc() ? res.ptr : buf);
    const size_t e = s.find('e');
    digits.clear();
    for (size_t i = 0; i < e && i < s.size(); ++i)
        if (s[i] != '.') digits += s[i];
    // Scientific form has one digit before the point, while `point` counts from in front of the
    // first digit, hence the + 1. 12.5 is "1.25e+01": digits "125", point 2, that is 0.125 x 10^2.
    point = (e == std::string::npos ? 0 : std::atoi(s.c_str() + e + 1)) + 1;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// Decimal rounding on the shortest text that reads back as v, so that 2.675 rounds to 2.68.
// Any finite magnitude: the text grows with the number.
std::string roundedDigits(double v, int decimals) {
    if (decimals < 0) decimals = 0;
    std::string all;  // the integer digits followed by `decimals` digits
    bool up = false;
    if (v != 0) {
        std::string d;
        int point = 0;
        shortestDigits(v, d, point);
        // For 2.675 at 2 decimals the digits are "2675" and point is 1, so keep is 3: "267" stays,
        // the next digit 5 rounds up, and the result is 2.68.
        const long keep = long(point) + decimals;  // digits of `d` before the cut
        if (keep > 0) {
            all = d.substr(0, size_t(std::min<long>(keep, long(d.size()))));
            // The number has fewer digits than asked for: 12.5 at 3 decimals keeps 5 digits, so
            // "125" becomes "12500", later 12.500.
            if (long(all.size()) < keep) all.append(size_t(keep - long(all.size())), '0');
            up = keep < long(d.size()) && d[size_t(keep)] >= '5';
        } else {
            // Nothing is kept, but the first digit can still round up into the last place: 0.5 at
            // 0 decimals has keep 0 and gives 1. With keep below 0, as for 0.05, the value is
            // under a tenth of that place and gives 0.
            up = keep == 0 && d[0] >= '5';
        }
    }
    // at least one integer digit and the decimals
    if (long(all.size()) < long(decimals) + 1) all.insert(0, size_t(decimals + 1 - long(all.size())), '0');
    // Adds one in the last place and carries through nines. 9.99 at 1 decimal keeps "99", which
    // turns to "00", and the 1 put in front makes "100", read as 10.0. The decimals are counted
    // from the right, so the extra digit falls to the integer part.
    if (up) {
        long k = long(all.size()) - 1;
        while (k >= 0) {
            if (all[size_t(k)] == '9') {
                all[size_t(k)] = '0';
                --k;
            } else {
                ++all[size_t(k)];
                break;
            }
        }
        if (k < 0) all.insert(all.begin(), '1');
    }
    // the integer part without leading zeros ("0" when nothing is left), then the decimals
    const size_t intLen = all.size() - size_t(decimals);
    size_t nz = 0;
    while (nz < intLen && all[nz] == '0') ++nz;
    std::string out;
    out.reserve(all.size() + 2);
    if (nz == intLen) out.push_back('0');
    else out.append(all, nz, intLen - nz);
    if (decimals > 0) {
        out.push_back('.');
        out.append(all, intLen, std::string::npos);
    }
    // Tested on the rounded text, not on `v`, so that -0.004 at 2 decimals gives "0.00" without a
    // minus sign.
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    if (v < 0 && !zero) out.insert(out.begin(), '-');
    return out;
}

}  // namespace

// Goes through decimal text and back, so the result is the double nearest to the rounded decimal.
// Infinities and NaN come back unchanged; a negative `decimals` rounds to a whole number.
double roundHalfAway(double v, int decimals) {
    if (!std::isfinite(v)) return v;
    // from 2^53 on every double is a whole number: nothing to round
    if (decimals >= 0 && std::fabs(v) >= 9007199254740992.0) return v;
    return std::strtod(roundedDigits(v, decimals).c_str(), nullptr);
}

QString str(double v, int width, int decimals) {
    if (width <= 0) return {};
    if (!std::isfinite(v)) return QString(width, u'*');
    QString t = QString::fromStdString(roundedDigits(v, decimals));
    // The minus sign and the point count towards the width as well.
    if (t.size() > width) {
        // xBase drops decimals one at a time, rounding the value anew, before giving up
        for (int d = decimals - 1; d >= 0; --d) {
            // Rounding starts from `v` each time, because rounding an already rounded text could
            // go wrong: 1.446 in width 3 must give 1.4, while going by way of 1.45 would give 1.5.
            const QString td = QString::fromStdString(roundedDigits(v, d));
            if (td.size() <= width) return padLeft(td, width);
        }
        return QString(width, u'*');
    }
    return padLeft(t, width);
}

// Infinities, NaN and negative zero all read as "0". This check must come first, since
// `shortestDigits` expects a finite value other than 0.
QString numText(double v) {
    if (!std::isfinite(v) || v == 0) return QStringLiteral("0");
    // the shortest digits, written out in full: 1e64 as 1 and 64 zeros, 1e-70 as 0.000...1
    std::string d;
    int point = 0;
    shortestDigits(v, d, point);
    std::string s = v < 0 ? "-" : "";
    // Three cases by where the point falls: before the digits (0.05 is "5" with point -1, so one
    // zero goes between), after them (1200 is "12" with point 4, so two zeros follow), or among
    // them (12.5 is "125" with point 2).
    if (point <= 0) {
        s += "0.";
        s.append(size_t(-point), '0');
        s += d;
    } else if (size_t(point) >= d.size()) {
        s += d;
        s.append(size_t(point) - d.size(), '0');
    } else {
        s += d.substr(0, size_t(point));
        s += '.';
        s += d.substr(size_t(point));
    }
    return QString::fromStdString(s);
}

QString dmy(const QDate& d) {
    // The blank form is ten characters wide, like a full date, so columns stay aligned.
    if (!d.isValid()) return QStringLiteral("  /  /    ");
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.year(), 4, 10, QChar(u'0'));
}

QDate parseDmy(const QString& in) {
    QString s = trim(in);
    if (s.isEmpty()) return {};
    int d = 0, m = 0, y = 0;
    static const QString seps = QStringLiteral("/.-");
    bool hasSep = false;
    for (QChar c : s)
        if (seps.contains(c)) hasSep = true;
    // With separators the parts may have any length and blanks around them, and separators may be
    // mixed. An empty part fails toInt(), so the blank form of `dmy` reads as an invalid date.
    if (hasSep) {
        QStringList parts;
        QString cur;
        for (QChar c : s) {
            if (seps.contains(c)) {
                parts << cur;
                cur.clear();
            } else {
                cur += c;
            }
        }
        parts << cur;
        if (parts.size() != 3) return {};
        bool ok1, ok2, ok3;
        d = trim(parts[0]).toInt(&ok1);
        m = trim(parts[1]).toInt(&ok2);
        y = trim(parts[2]).toInt(&ok3);
        if (!ok1 || !ok2 || !ok3) return {};
        // Goes by the length of the year's text, not its value: "49" is 2049 and "50" is 1950, but
        // "0050" stays the year 50.
        if (trim(parts[2]).size() <= 2) y += (y < 50 ? 2000 : 1900);
    } else {
        // Without separators only the position tells the parts apart, so exactly eight characters
        // are needed: "05032016" is 5 March 2016.
        if (s.size() != 8) return {};
        bool ok;
        s.toInt(&ok);
        if (!ok) return {};
        d = s.left(2).toInt();
        m = s.mid(2, 2).toInt();
        y = s.mid(4).toInt();
    }
    QDate r(y, m, d);
    return r.isValid() ? r : QDate();
}

// Year first and zero-padded, so for four-digit years text order is date order; the blanks of an
// empty date sort before them.
QString dtos(const QDate& d) {
    if (!d.isValid()) return QStringLiteral("        ");
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QChar(u'0'))
        .arg(d.month(), 2, 10, QChar(u'0'))
        .arg(d.day(), 2, 10, QChar(u'0'));
}

// The blanks `dtos` writes for an empty date trim to nothing and come back as an invalid date.
QDate stod(const QString& s) {
    QString t = trim(s);
    if (t.size() != 8) return {};
    bool ok;
    t.toInt(&ok);
    if (!ok) return {};
    QDate d(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    return d.isValid() ? d : QDate();
}

int weekdayMon1(const QDate& d) { return d.isValid() ? d.dayOfWeek() : 0; }

namespace {
// Shared by writing and reading: changing it changes which stored long dates `parseLongDate` can
// read back.
const QString kLongDate = QStringLiteral("d MMMM yyyy dddd");
}  // namespace

const QLocale& turkishLocale() {
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr;
}

QString longDate(const QDate& d) { return d.isValid() ? turkishLocale().toString(d, kLongDate) : QString(); }

QDate parseLongDate(const QString& s) {
    // Runs of white space become one blank, as the patterns below expect. The numeric forms are
    // tried first, then the long form, then the long form without its day name.
    const QString t = s.simplified();
    if (const QDate d = parseDmy(t); d.isValid()) return d;
    const QLocale& tr = turkishLocale();
    if (const QDate d = tr.toDate(t, kLongDate); d.isValid()) return d;
    return tr.toDate(t, QStringLiteral("d MMMM yyyy"));
}

QString dayNameUpper(int w) {
    static const char16_t* names[] = {u"PAZARTESİ", u"SALI", u"ÇARŞAMBA", u"PERŞEMBE",
                                      u"CUMA",      u"CUMARTESİ", u"PAZAR"};
    if (w < 1 || w > 7) return {};
    return QString::fromUtf16(names[w - 1]);
}

QString monthName(int m) {
    static const char16_t* names[] = {u"Ocak",   u"Şubat",   u"Mart",  u"Nisan",
                                      u"Mayıs",  u"Haziran", u"Temmuz", u"Ağustos",
                                      u"Eylül",  u"Ekim",    u"Kasım", u"Aralık"};
    if (m < 1 || m > 12) return {};
    return QString::fromUtf16(names[m - 1]);
}

// ---- code page 1254 ----
namespace {
// Bytes 0x80 to 0x9F in order. Positions with no character of their own hold the control code of
// the same number, so such bytes survive decoding and encoding again.
const std::array<char16_t, 32> kCp1254High80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x008E, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x009E, 0x0178};

char16_t cp1254ToUnicode(unsigned char b) {
    if (b < 0x80) return b;
    if (b < 0xA0) return kCp1254High80[b - 0x80];
    // From 0xA0 on the page equals Latin-1 except for six Turkish letters. `unicodeToCp1254` lists
    // the same six in reverse; the two must be changed together.
    switch (b) {
    case 0xD0: return 0x011E;
    case 0xDD: return 0x0130;
    case 0xDE: return 0x015E;
    case 0xF0: return 0x011F;
    case 0xFD: return 0x0131;
    case 0xFE: return 0x015F;
    default: return b;
    }
}

int unicodeToCp1254(char16_t c) {
    if (c < 0x80) return c;
    switch (c) {
    case 0x011E: return 0xD0;
    case 0x0130: return 0xDD;
    case 0x015E: return 0xDE;
    case 0x011F: return 0xF0;
    case 0x0131: return 0xFD;
    case 0x015F: return 0xFE;
    // These Latin-1 characters lost their places to the Turkish letters. Without this line the
    // range test below would pass them through, and U+00D0 would be read back as Ğ.
    case 0xD0: case 0xDD: case 0xDE: case 0xF0: case 0xFD: case 0xFE: return -1;
    default: break;
    }
    if (c >= 0xA0 && c <= 0xFF) return c;
    for (int i = 0; i < 32; ++i)
        if (kCp1254High80[i] == c) return 0x80 + i;
    return -1;
}
}  // namespace

QByteArray toCp1254(const QString& s) {
    // One byte for each UTF-16 unit, so a character outside the basic plane becomes two question
    // marks.
    QByteArray out(s.size(), Qt::Uninitialized);
    char* p = out.data();
    for (QChar c : s) {
        const int b = unicodeToCp1254(c.unicode());
        *p++ = char(b < 0 ? '?' : b);
    }
    return out;
}

QString fromCp1254(const char* data, int len) {
    // A negative `len` gives an empty string, and the loop does not run.
    QString out(qsizetype(std::max(len, 0)), Qt::Uninitialized);  // made at its size at once
    QChar* p = out.data();
    for (int i = 0; i < len; ++i) p[i] = QChar(cp1254ToUnicode(static_cast<unsigned char>(data[i])));
    return out;
}

QString fromCp1254(const QByteArray& b) { return fromCp1254(b.constData(), int(b.size())); }

// ---- collation ----
namespace {
// Letters of the Turkish alphabet with the three Latin letters it lacks slotted in.
const char16_t kAlphabetUpper[] = u"ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ";

// Maps a letter to the capital it is ranked under. Accented letters share the weight of their
// plain letter, so â and a differ only in the second part of `collationKey`.
char16_t baseLetter(char16_t c) {
    switch (c) {
    case 0x00E2: case 0x00E0: case 0x00E1: case 0x00E4: return u'A';  // â à á ä
    case 0x00C2: case 0x00C0: case 0x00C1: case 0x00C4: return u'A';
    case 0x00EE: case 0x00EC: case 0x00ED: case 0x00EF: return 0x0130;  // î -> İ
    case 0x00CE: case 0x00CC: case 0x00CD: case 0x00CF: return 0x0130;
    case 0x00FB: case 0x00F9: case 0x00FA: return u'U';
    case 0x00DB: case 0x00D9: case 0x00DA: return u'U';
    case 0x00E9: case 0x00E8: case 0x00EA: case 0x00EB: return u'E';
    case 0x00C9: case 0x00C8: case 0x00CA: case 0x00CB: return u'E';
    case 0x00F4: case 0x00F2: case 0x00F3: return u'O';
    case 0x00D4: case 0x00D2: case 0x00D3: return u'O';
    default: break;
    }
    if (c == u'i') return 0x0130;
    if (c == 0x0131) return u'I';
    return QChar(c).toUpper().unicode();
}

// The weights lie in separate bands: lowest key character, blank, other ASCII from 0x0100, digits
// from 0x0200, letters from 0x1000, the rest from 0x4000. Letters go by their place in the
// alphabet string, so C is 0x1020 and Ç 0x1030. No weight is 0, which `collationKey` needs for its
// separator. Keys stored anywhere must be rebuilt if a weight changes.
uint16_t computedWeight(char16_t c) {
    if (c == kLowestKeyChar) return 0x0001;
    if (c == u' ') return 0x0010;
    if (c >= u'0' && c <= u'9') return uint16_t(0x0200 + (c - u'0'));
    char16_t u = baseLetter(c);
    for (int i = 0; kAlphabetUpper[i]; ++i)
        if (kAlphabetUpper[i] == u) return uint16_t(0x1000 + 16 * i);
    if (c < 0x80) return uint16_t(0x0100 + c);  // punctuation before digits
    // The remainder keeps the sum within 16 bits, at most 0xEFFF; characters from 0xB000 on
    // therefore share weights with lower ones.
    return uint16_t(0x4000 + (c % 0xB000));
}

// The weights of the Latin letters (Turkish ones among them) looked up, made once: keys are
// made for every row of a table.
constexpr char16_t kWeightTableSize = 0x180;
uint16_t primaryWeight(char16_t c) {
    static const auto table = [] {
        std::array<uint16_t, kWeightTableSize> t{};
        for (char16_t u = 0; u < kWeightTableSize; ++u) t[u] = computedWeight(u);
        return t;
    }();
    return c < kWeightTableSize ? table[c] : computedWeight(c);
}
}  // namespace

namespace {
// The primary weights of `s`, two bytes a character, from `out` on.
char* putPrimary(const QString& s, char* out) {
    // High byte first, so that comparing bytes ranks the weights as numbers. The caller provides
    // two bytes for each character.
    for (QChar c : s) {
        const uint16_t w = primaryWeight(c.unicode());
        *out++ = char(w >> 8);
        *out++ = char(w & 0xFF);
    }
    return out;
}
}  // namespace

QByteArray primaryKey(const QString& s) {
    QByteArray k(s.size() * 2, Qt::Uninitialized);
    putPrimary(s, k.data());
    return k;
}

QByteArray collationKey(const QString& s) {
    // (Written in place: keys are made for every row of a table when its tags are built.)
    QByteArray k(s.size() * 4 + 2, Qt::Uninitialized);
    // Layout: the primary weights, two zero bytes, then two bytes a character for case and code
    // point, 4n + 2 in all; "ab" takes 10. The zeros lie below every weight, so a text sorts
    // before any longer one it begins.
    char* out = putPrimary(s, k.data());
    *out++ = 0;
    *out++ = 0;
    for (QChar c : s) {
        // lower case before upper case at the second level, then code point
        char16_t u = c.unicode();
        bool upper = QChar(u).isUpper();
        // The top bit carries the case: a is 0x0061 and A is 0x8041, so "a" comes before "A".
        // These bytes matter only when all primary weights are equal.
        uint16_t w = uint16_t((upper ? 0x8000 : 0) | (u & 0x7FFF));
        *out++ = char(w >> 8);
        *out++ = char(w & 0xFF);
    }
    return k;
}

int trCompare(const QString& a, const QString& b) {
    QByteArray ka = collationKey(a), kb = collationKey(b);
    // memcmp compares bytes as unsigned, which the high bytes of the second part rely on.
    int c = std::memcmp(ka.constData(), kb.constData(), size_t(std::min(ka.size(), kb.size())));
    if (c != 0) return c;
    return ka.size() < kb.size() ? -1 : (ka.size() > kb.size() ? 1 : 0);
}

}  // namespace kp

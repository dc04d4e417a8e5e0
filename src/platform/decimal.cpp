/*
 * Implements fixed-point arithmetic on an int64 count of 1/10000, without binary floating point in
 * parsing, rounding, multiplying or dividing. Rounding, products and quotients pass through
 * divRound, which works on 128-bit operands. fromDouble goes by way of text and parse, so both
 * kinds of input follow the same digit and range rules.
 */
#include "platform/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kp {

namespace {

constexpr int64_t kPow10[] = {1,          10,          100,          1000,         10000,
                              100000,     1000000,     10000000,     100000000,    1000000000,
                              10000000000LL, 100000000000LL, 1000000000000LL};

// q = n / d rounded half away from zero (d != 0).
int64_t divRound(__int128 n, __int128 d) {
    if (d < 0) { n = -n; d = -d; }
    __int128 q = n / d, r = n % d;
    if (r < 0) r = -r;
    // Division truncates toward zero, so the remainder decides: -25 / 10 gives q = -2 and r = 5,
    // and 2 * 5 >= 10 moves q to -3. The sign comes from n because q may be 0. Results beyond
    // int64 are then held at its limits.
    if (2 * r >= d) q += (n < 0 ? -1 : 1);
    if (q > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (q < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return int64_t(q);
}

}  // namespace

Decimal Decimal::parse(const QString& text, bool* ok) {
    auto fail = [&] {
        if (ok) *ok = false;
        return Decimal();
    };
    const QString t = text.trimmed();
    if (ok) *ok = true;
    if (t.isEmpty()) return Decimal();
    int i = 0;
    bool neg = false;
    if (t[i] == u'-' || t[i] == u'+') {
        neg = t[i] == u'-';
        ++i;
    }
    __int128 units = 0;
    int digits = 0, fracDigits = 0;
    bool point = false, roundUp = false, any = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'.' || c == u',') {
            if (point) return fail();
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') return fail();
        any = true;
        const int dgt = c.unicode() - u'0';
        if (!point) {
            units = units * 10 + dgt;
            // Caps the integer part at 15 digits, leading zeros included, which also keeps units
            // far from overflowing 128 bits.
            if (++digits > 15) return fail();
        } else if (fracDigits < kScale) {
            units = units * 10 + dgt;
            ++fracDigits;
        } else if (fracDigits == kScale) {
            roundUp = dgt >= 5;  // the first dropped digit decides: half away from zero
            ++fracDigits;
        }
    }
    if (!any) return fail();
    // Scales up to four decimals: "12,5" has units 125 and one fraction digit, so three more
    // factors of ten give 125000. fracDigits can be 5 after a dropped digit, hence the min.
    for (int k = std::min(fracDigits, int(kScale)); k < kScale; ++k) units *= 10;
    if (roundUp) units += 1;
    if (neg) units = -units;
    // What an int64 of 1/10000 cannot hold (from 922337203685477.5808 on) is not a Decimal.
    if (units > std::numeric_limits<int64_t>::max() || units < std::numeric_limits<int64_t>::min()) return fail();
    return fromUnits(int64_t(units));
}

Decimal Decimal::fromDouble(double v) {
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e14) return Decimal();
    char buf[64];
    // A tiny value whose fixed notation needs more than 64 characters makes to_chars fail, and the
    // result is 0.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    if (r.ec != std::errc()) return Decimal();
    return parse(QString::fromLatin1(buf, int(r.ptr - buf)));
}

// 12.345 is 123450 units; rounding to two decimals makes 123500, and dividing by 100 gives 1235.
int64_t Decimal::kurus() const { return rounded(2).u_ / 100; }

Decimal Decimal::rounded(int decimals) const {
    if (decimals >= kScale) return *this;
    if (decimals < 0) decimals = 0;
    const int64_t f = kPow10[kScale - decimals];
    return fromUnits(divRound(u_, f) * f);
}

QString Decimal::toString(int decimals) const {
    if (decimals < 0) decimals = 0;
    const Decimal r = rounded(decimals);
    int64_t u = r.u_;
    const bool neg = u < 0;
    // Adding 1 before negating avoids overflow for the lowest int64, whose positive counterpart
    // does not fit.
    uint64_t a = neg ? uint64_t(-(u + 1)) + 1 : uint64_t(u);
    const uint64_t ip = a / uint64_t(kOne);
    const uint64_t fp = a % uint64_t(kOne);
    QString s;
    if (neg && a != 0) s += u'-';
    s += QString::number(ip);
    if (decimals > 0) {
        // Padding restores leading zeros: 0.05 has fp 500, which becomes "0500" and is cut to
        // "05".
        QString f = QString::number(fp).rightJustified(kScale, u'0');
        if (decimals < kScale) f.truncate(decimals);
        else f += QString(decimals - kScale, u'0');
        s += u'.';
        s += f;
    }
    return s;
}

QString Decimal::str(int width, int decimals) const {
    const QString t = toString(decimals);
    if (width <= 0) return {};
    if (t.size() > width) return QString(width, u'*');
    return t.rightJustified(width, u' ');
}

Decimal Decimal::mul(Decimal o) const {
    return fromUnits(divRound(__int128(u_) * o.u_, kOne));
}

Decimal Decimal::div(Decimal o) const {
    if (o.u_ == 0) return Decimal();
    // The dividend is scaled up before dividing, so the quotient keeps its four decimals: 1 / 4 is
    // 10000 * 10000 / 40000 = 2500 units.
    return fromUnits(divRound(__int128(u_) * kOne, o.u_));
}

Decimal Decimal::div(int64_t k) const {
    if (k == 0) return Decimal();
    return fromUnits(divRound(u_, k));
}

}  // namespace kp

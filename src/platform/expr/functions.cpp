// The built-in functions of the expression language, and the value comparisons they share with
// the operators.
#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/expr/expr_internal.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kp {
namespace exprimpl {

// ---------------------------------------------------------------------------------------------
// Shared helpers

QString typeName(const Value& v) {
    // Every enumerator has a case, so the empty string at the end is reached just for a value
    // outside the enum. The Turkish words go straight into the type mismatch messages of
    // looseEqual, compareOrdered and Call::typeError.
    switch (v.type()) {
    case Value::Type::Null: return QStringLiteral(".NULL.");
    case Value::Type::Text: return QStringLiteral("metin");
    case Value::Type::Number: return QStringLiteral("sayı");
    case Value::Type::Date: return QStringLiteral("tarih");
    case Value::Type::Logical: return QStringLiteral("mantıksal");
    }
    return QString();
}

// The exact test comes first, so identical numbers pass whatever the flag says. The scale has a
// floor of 1, so below magnitude 1 the tolerance is an absolute 1e-12; at 1e6 it is 1e-6.
bool numbersEqual(double a, double b, bool tolerant) {
    if (a == b) return true;
    if (!tolerant) return false;
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-12 * scale;
}

namespace {

// v as a count of 1/10000 when it is such a decimal exactly, within the range where every count
// is a double of its own (|v| < 9e11).
bool exactUnits(double v, int64_t& units) {
    // Written as a negated "less than" so that NaN, for which every comparison is false, is
    // refused too. The limit keeps the count below 9e15, just under 2^53.
    if (!(std::fabs(v) < 9e11)) return false;
    const double u = std::nearbyint(v * Decimal::kOne);
    // Dividing back must give the very same double. 0.1 becomes 1000 units and 1000/10000 is 0.1
    // again, so it passes; 0.12345 lies between two counts, comes back different and is left to
    // floating arithmetic.
    if (u / Decimal::kOne != v) return false;
    units = int64_t(u);
    return true;
}

bool finiteResult(double v, double& out, Ctx& cx) {
    // An overflow such as 1e308 * 10 ends as an error here, so infinity does not travel on into
    // later steps. out is left untouched on failure.
    if (!std::isfinite(v)) return cx.fail(QStringLiteral("Sayı hesaplanamıyor (çok büyük ya da tanımsız)"));
    out = v;
    return true;
}

}  // namespace

bool arithmetic(Op o, double a, double b, double& out, Ctx& cx) {
    // Tested before either path: the integer path would divide by a zero count, which is
    // undefined, and fmod would give NaN.
    if (o == Op::Mod && b == 0) return cx.fail(QStringLiteral("Sıfıra bölme"));
    int64_t ua = 0, ub = 0;
    // The exact path needs both operands to be four-place decimals. If one is not, or the product
    // below has too many places, control falls to the floating switch further down.
    if (exactUnits(a, ua) && exactUnits(b, ub)) {
        const Decimal x = Decimal::fromUnits(ua), y = Decimal::fromUnits(ub);
        switch (o) {
        // Sums are taken on integer counts, so 0.1 + 0.2 is 1000 + 2000 = 3000 units and comes out
        // as 0.3. Each count is below 9e15, so the sum cannot overflow 64 bits.
        case Op::Add: out = (x + y).toDouble(); return true;
        case Op::Sub: out = (x - y).toDouble(); return true;
        case Op::Mul: {
            // The product of two counts is in units of 1/10^8 and can reach about 8e31, hence the
            // 128-bit type.
            const __int128 p = __int128(ua) * ub;
            // A remainder of 0 means the product fits four places: 19.99 * 3 is 199900 * 30000 =
            // 5997000000, which divides to 599700 units, or 59.97. 0.0001 * 0.5 gives 5000, is not
            // divisible and goes to floating arithmetic. The 2^53 bounds keep the resulting count
            // exactly representable as a double.
            if (p % Decimal::kOne == 0 && p / Decimal::kOne < (__int128(1) << 53) &&
                p / Decimal::kOne > -(__int128(1) << 53)) {
                out = x.mul(y).toDouble();
                return true;
            }
            break;  // more than four places: floating
        }
        case Op::Mod: {
            // C++ gives the remainder the sign of the dividend, so it is moved by one divisor when
            // the signs differ. For -7 % 3 the counts give -10000, then -10000 + 30000 = 20000,
            // which is 2; 7 % -3 gives -2 the same way.
            int64_t r = ua % ub;  // xBase: the sign of the divisor
            if (r != 0 && ((r < 0) != (ub < 0))) r += ub;
            out = Decimal::fromUnits(r).toDouble();
            return true;
        }
        default: break;
        }
    }
    switch (o) {
    case Op::Add: return finiteResult(a + b, out, cx);
    case Op::Sub: return finiteResult(a - b, out, cx);
    case Op::Mul: return finiteResult(a * b, out, cx);
    case Op::Mod: {
        // fmod is exact for any magnitude (1e300 % 1e-300 included)
        double r = std::fmod(a, b);
        // The same sign correction as on the exact path, so that the result's sign does not depend
        // on which path was taken.
        if (r != 0 && ((r < 0) != (b < 0))) r += b;
        return finiteResult(r, out, cx);
    }
    default: break;
    }
    // Reached when the operator is none of + - * and %; division and power, for example, are not
    // computed here.
    return cx.fail(QStringLiteral("İfade hesaplanamıyor"));
}

// The return value tells whether the comparison could be made; the answer itself is in result. On
// false, cx.error holds the message and result must not be read.
bool looseEqual(const Value& a, const Value& b, bool& result, Ctx& cx, bool tolerant) {
    // Two nulls count as equal and a null differs from everything else. INLIST depends on this for
    // a .NULL. first argument, since its table entry lets nulls through.
    if (a.isNull() || b.isNull()) {
        result = a.isNull() && b.isNull();
        return true;
    }
    // Different types are an error and not simply unequal, so comparing a text field with a number
    // is reported to the user.
    if (a.type() != b.type())
        return cx.fail(QStringLiteral("Tür uyuşmazlığı: %1 = %2").arg(typeName(a), typeName(b)));
    switch (a.type()) {
    case Value::Type::Text: {
        const QString l = a.toText(), r = b.toText();
        // SET EXACT OFF: compared to the length of the right side, the left padded with blanks
        if (l.size() >= r.size()) result = l.startsWith(r);
        else result = (l + QString(r.size() - l.size(), u' ')) == r;
        return true;
    }
    case Value::Type::Number: result = numbersEqual(a.toNumber(), b.toNumber(), tolerant); return true;
    case Value::Type::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        // Two empty dates are equal to each other, and an empty date differs from any real one.
        result = (!x.isValid() && !y.isValid()) || x == y;
        return true;
    }
    case Value::Type::Logical: result = a.toBool() == b.toBool(); return true;
    case Value::Type::Null: break;
    }
    result = false;
    return true;
}

// A return of 0 can mean equal, a null operand or a type mismatch. ok tells the mismatch apart,
// but nulls leave ok true, so callers have to deal with them beforehand, as MAX, MIN and BETWEEN
// do through their table entries.
int compareOrdered(const Value& a, const Value& b, bool& ok, Ctx& cx, bool tolerant) {
    ok = true;
    if (a.isNull() || b.isNull()) return 0;
    if (a.type() != b.type()) {
        // fail returns false, so this one assignment both stores the message and marks the
        // comparison as failed.
        ok = cx.fail(QStringLiteral("Tür uyuşmazlığı: %1 ile %2 karşılaştırılamaz").arg(typeName(a), typeName(b)));
        return 0;
    }
    switch (a.type()) {
    case Value::Type::Text: return trCompare(rtrim(a.toText()), rtrim(b.toText()));
    case Value::Type::Number: {
        const double x = a.toNumber(), y = b.toNumber();
        return numbersEqual(x, y, tolerant) ? 0 : x < y ? -1 : 1;
    }
    case Value::Type::Date: {
        const QDate x = a.toDate(), y = b.toDate();
        // An empty date takes the smallest possible day number and therefore sorts before every
        // valid date; two empty dates tie.
        const qint64 jx = x.isValid() ? x.toJulianDay() : std::numeric_limits<qint64>::min();
        const qint64 jy = y.isValid() ? y.toJulianDay() : std::numeric_limits<qint64>::min();
        return jx == jy ? 0 : jx < jy ? -1 : 1;
    }
    // .F. sorts before .T.: the difference is -1, 0 or 1.
    case Value::Type::Logical: return int(a.toBool()) - int(b.toBool());
    case Value::Type::Null: break;
    }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Call

namespace {
// Arguments are indexed from 0 in the code but counted from 1 in messages.
QString argNo(int i) { return QString::number(i + 1); }
}  // namespace

// Returns false like fail, so a typed reader can return it directly. wanted is decoded as UTF-8
// because words such as "sayı" are not plain ASCII.
bool Call::typeError(int i, const char* wanted) {
    return fail(QStringLiteral("%1 fonksiyonunun %2. bağımsız değişkeni %3 olmalı, %4 verildi")
                    .arg(QLatin1String(fname), argNo(i), QString::fromUtf8(wanted), typeName(a[i])));
}

// There is no conversion between types: LEFT(123, 2) is an error, not "12". The readers index a[i]
// without checking n, so an optional argument needs has(i) first.
bool Call::text(int i, QString& s) {
    if (!a[i].isText()) return typeError(i, "metin");
    s = a[i].toText();
    return true;
}

bool Call::num(int i, double& d) {
    if (!a[i].isNumber()) return typeError(i, "sayı");
    d = a[i].toNumber();
    return true;
}

bool Call::integer(int i, int& v) {
    double d = 0;
    if (!num(i, d)) return false;
    // NaN and large values are dealt with before the cast, because converting a double outside the
    // int range is undefined. 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2000000000.
    if (std::isnan(d)) d = 0;
    d = std::trunc(d);
    v = d > 2e9 ? 2000000000 : d < -2e9 ? -2000000000 : int(d);
    return true;
}

bool Call::date(int i, QDate& d) {
    if (!a[i].isDate()) return typeError(i, "tarih");
    d = a[i].toDate();
    return true;
}

bool Call::logical(int i, bool& b) {
    if (!a[i].isLogical()) return typeError(i, "mantıksal");
    b = a[i].toBool();
    return true;
}

// Checks a text that is already built. Functions whose result size comes from an argument call
// lengthOk first, so that a huge text is not allocated just to be refused. out keeps its former
// value on failure.
bool Call::setText(QString s) {
    if (s.size() > kExprMaxText)
        return fail(QStringLiteral("%1: metin çok uzun (en çok %2 karakter)").arg(QLatin1String(fname)).arg(kExprMaxText));
    out = Value(std::move(s));
    return true;
}

namespace {

// n is 64-bit so that a product of length and count arrives unwrapped. Zero and negative lengths
// pass, and the callers handle them.
bool lengthOk(Call& c, qint64 n) {
    if (n > kExprMaxText)
        return c.fail(QStringLiteral("%1: metin çok uzun (en çok %2 karakter)").arg(QLatin1String(c.fname)).arg(kExprMaxText));
    return true;
}

// Any value as text, as PADL and TRANSFORM show it.
QString shown(const Value& v) { return v.toText(); }

// ---------------------------------------------------------------------------------------------
// Text

bool fAlltrim(Call& c) {
    QString s;
    // The && chain stops at a wrong argument type, so setText does not overwrite anything once an
    // error has been stored.
    return c.text(0, s) && c.setText(trim(s));
}
bool fRtrim(Call& c) {
    QString s;
    return c.text(0, s) && c.setText(rtrim(s));
}
bool fLtrim(Call& c) {
    QString s;
    return c.text(0, s) && c.setText(ltrim(s));
}
bool fLeft(Call& c) {
    QString s;
    int n = 0;
    if (!c.text(0, s) || !c.integer(1, n)) return false;
    // Counts of zero or less are handled here because QString::left returns the whole text for a
    // negative count.
    return c.setText(n <= 0 ? QString() : s.left(n));
}
bool fRight(Call& c) {
    QString s;
    int n = 0;
    if (!c.text(0, s) || !c.integer(1, n)) return false;
    return c.setText(n <= 0 ? QString() : s.right(n));
}
bool fSubstr(Call& c) {
    QString s;
    // Without a third argument the length is the largest int, and mid clips it to the rest of the
    // text.
    int start = 0, len = std::numeric_limits<int>::max();
    if (!c.text(0, s) || !c.integer(1, start)) return false;
    if (c.has(2) && !c.integer(2, len)) return false;
    // A start outside the text gives an empty text; a start below 1 is not moved up to 1.
    // SUBSTR("ABCDE", 2, 3) becomes mid(1, 3), which is "BCD".
    if (start < 1 || start > s.size() || len <= 0) return c.setText(QString());
    return c.setText(s.mid(start - 1, len));
}
// The first argument may be of any type and is padded in its text form; the fill, if given, must
// be text.
bool padWith(Call& c, QString (*pad)(const QString&, int, QChar)) {
    int n = 0;
    if (!c.integer(1, n)) return false;
    QString fill = QStringLiteral(" ");
    if (c.has(2) && !c.text(2, fill)) return false;
    if (!lengthOk(c, n)) return false;
    // Just the first character of the fill is used. An empty fill falls back to a blank, since
    // at(0) needs at least one character.
    return c.setText(pad(shown(c.a[0]), n, fill.isEmpty() ? QChar(u' ') : fill.at(0)));
}
bool fPadl(Call& c) { return padWith(c, &padLeft); }
bool fPadr(Call& c) { return padWith(c, &padRight); }
bool fPadc(Call& c) { return padWith(c, &padCenter); }
bool fUpper(Call& c) {
    QString s;
    return c.text(0, s) && c.setText(trUpper(s));
}
bool fLower(Call& c) {
    QString s;
    return c.text(0, s) && c.setText(trLower(s));
}
bool fProper(Call& c) {
    QString s;
    if (!c.text(0, s)) return false;
    // Everything is lowered first, so capitals inside a word do not survive.
    QString r = trLower(s);
    bool start = true;
    for (int i = 0; i < r.size(); ++i) {
        if (r[i].isLetter()) {
            if (start) r.replace(i, 1, trUpper(QString(r[i])));
            start = false;
        } else {
            // Only a blank starts a new word. After a digit, hyphen or apostrophe the next letter
            // stays small: "o'neil" gives "O'neil" and "3a b" gives "3a B".
            start = r[i] == u' ';
        }
    }
    return c.setText(r);
}
bool fLen(Call& c) {
    QString s;
    if (!c.text(0, s)) return false;
    // Counts UTF-16 units, the same units that LEFT, SUBSTR and AT use for positions.
    c.out = Value(int(s.size()));
    return true;
}
// AT(search, text[, occurrence]) and RAT: 1-based position, 0 when not found.
bool atImpl(Call& c, bool fromRight) {
    QString what, s;
    int occ = 1;
    if (!c.text(0, what) || !c.text(1, s)) return false;
    if (c.has(2) && !c.integer(2, occ)) return false;
    int pos = -1;
    // An empty search text or an occurrence below 1 gives 0, without searching.
    if (!what.isEmpty() && occ >= 1) {
        // From the right, the search begins at the last place where the search text can still fit.
        // This is negative when it is longer than the text.
        int from = fromRight ? int(s.size() - what.size()) : 0;
        for (int k = 0; k < occ; ++k) {
            // The guard is needed because lastIndexOf reads a negative start as counted from the
            // end, which would find the same matches again.
            if (fromRight) pos = from < 0 ? -1 : int(s.lastIndexOf(what, from));
            else pos = int(s.indexOf(what, from));
            if (pos < 0) break;
            // The next search moves by one character, so occurrences may overlap: AT("aa", "aaaa",
            // 2) finds index 0, then index 1, and returns 2.
            from = fromRight ? pos - 1 : pos + 1;
        }
    }
    c.out = Value(pos < 0 ? 0 : pos + 1);
    return true;
}
bool fAt(Call& c) { return atImpl(c, false); }
bool fRat(Call& c) { return atImpl(c, true); }
bool fOccurs(Call& c) {
    QString what, s;
    if (!c.text(0, what) || !c.text(1, s)) return false;
    int n = 0;
    // An empty search text would match at every position, so it is kept at 0. Each step moves one
    // character on, so overlapping matches are counted too: OCCURS("aa", "aaa") is 2.
    if (!what.isEmpty())
        for (int p = int(s.indexOf(what)); p >= 0; p = int(s.indexOf(what, p + 1))) ++n;
    c.out = Value(n);
    return true;
}
// STRTRAN(text, find[, replacement[, first occurrence[, how many]]]), case-sensitive.
bool fStrtran(Call& c) {
    QString s, find, repl;
    // A negative count means no limit, and a count of 0 replaces nothing. Without a third argument
    // the replacement is empty, so matches are removed.
    int first = 1, count = -1;
    if (!c.text(0, s) || !c.text(1, find)) return false;
    if (c.has(2) && !c.text(2, repl)) return false;
    if (c.has(3) && !c.integer(3, first)) return false;
    if (c.has(4) && !c.integer(4, count)) return false;
    // An empty search text would match at once and move from by nothing, so the loop below would
    // not end.
    if (find.isEmpty()) return c.setText(s);
    if (first < 1) first = 1;
    QString r;
    int occ = 0, done = 0, from = 0;
    while (true) {
        const int p = int(s.indexOf(find, from));
        if (p < 0) break;
        ++occ;
        // Matches before first, or after the count is used up, are copied unchanged.
        // STRTRAN("a-b-c", "-", "+", 2, 1) copies "a-", then adds "b" and "+", then the tail "c",
        // giving "a-b+c".
        if (occ >= first && (count < 0 || done < count)) {
            r += QStringView(s).mid(from, p - from);
            r += repl;
            ++done;
            // Checked after each replacement, so a long replacement stops the work as soon as the
            // limit is passed.
            if (!lengthOk(c, qint64(r.size()))) return false;
        } else {
            r += QStringView(s).mid(from, p - from + find.size());
        }
        // Continues behind the whole match, so matches do not overlap here, and inserted text is
        // not searched because the search runs on s and not on r.
        from = p + int(find.size());
    }
    r += QStringView(s).mid(from);
    return c.setText(r);
}
bool fReplicate(Call& c) {
    QString s;
    int n = 0;
    if (!c.text(0, s) || !c.integer(1, n)) return false;
    if (n <= 0 || s.isEmpty()) return c.setText(QString());
    // The multiplication is done in 64 bits; in int, a long text with a large count could wrap
    // round to a small number and pass the check.
    if (!lengthOk(c, qint64(s.size()) * n)) return false;
    return c.setText(s.repeated(n));
}
bool fSpace(Call& c) {
    int n = 0;
    if (!c.integer(0, n)) return false;
    if (!lengthOk(c, n)) return false;
    return c.setText(n <= 0 ? QString() : QString(n, u' '));
}
// CHRTRAN(text, from, to): each character of `from` becomes the character at the same place in
// `to`, or is removed when `to` is shorter.
bool fChrtran(Call& c) {
    QString s, from, to;
    if (!c.text(0, s) || !c.text(1, from) || !c.text(2, to)) return false;
    QString r;
    r.reserve(s.size());
    for (QChar ch : s) {
        // The first place in from decides when a character is listed twice. CHRTRAN("abc", "abc",
        // "xy") gives "xy": c has no partner and is dropped.
        const int k = int(from.indexOf(ch));
        if (k < 0) r += ch;
        else if (k < to.size()) r += to[k];
    }
    return c.setText(r);
}
// STUFF(text, start, how many to remove, replacement)
bool fStuff(Call& c) {
    QString s, repl;
    int start = 0, len = 0;
    if (!c.text(0, s) || !c.integer(1, start) || !c.integer(2, len) || !c.text(3, repl)) return false;
    if (start < 1) start = 1;
    // One past the end is allowed and means appending. STUFF("ABCDE", 2, 3, "x") joins "A", "x"
    // and "E" into "AxE"; a length running past the end removes the rest.
    if (start > s.size() + 1) start = int(s.size()) + 1;
    if (len < 0) len = 0;
    return c.setText(s.left(start - 1) + repl + s.mid(start - 1 + len));
}
// CHR and ASC work in code page 1254, as the program's tables do.
bool fChr(Call& c) {
    int n = 0;
    if (!c.integer(0, n)) return false;
    // Checked before the cast to char, which would otherwise reduce 256 to 0 without a message.
    if (n < 0 || n > 255) return c.fail(QStringLiteral("CHR fonksiyonu 0 ile 255 arası bir sayı ister"));
    const char b = char(n);
    return c.setText(fromCp1254(&b, 1));
}
bool fAsc(Call& c) {
    QString s;
    if (!c.text(0, s)) return false;
    if (s.isEmpty()) {
        c.out = Value(0);
        return true;
    }
    const QByteArray b = toCp1254(s.left(1));
    // The cast to unsigned char keeps codes above 127 positive where char is signed.
    c.out = Value(b.isEmpty() ? 0 : int(static_cast<unsigned char>(b[0])));
    return true;
}

bool fEmpty(Call& c) {
    const Value& v = c.a[0];
    bool e = true;
    switch (v.type()) {
    case Value::Type::Null: e = true; break;
    case Value::Type::Text: {
        // blanks, tabs and line ends count as empty, as in xBase
        const QString t = v.toText();
        // all_of is true for a text without characters, so an empty text needs no test of its own.
        e = std::all_of(t.begin(), t.end(), [](QChar ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; });
        break;
    }
    case Value::Type::Number: e = v.toNumber() == 0; break;
    case Value::Type::Date: e = !v.toDate().isValid(); break;
    case Value::Type::Logical: e = !v.toBool(); break;
    }
    c.out = Value(e);
    return true;
}
bool fIsnull(Call& c) {
    c.out = Value(c.a[0].isNull());
    return true;
}
bool fNvl(Call& c) {
    // Both arguments are already evaluated, unlike IIF's branches, so an error in the replacement
    // shows even when it is not needed. The result is .NULL. when both are.
    c.out = c.a[0].isNull() ? c.a[1] : c.a[0];
    return true;
}
bool fTransform(Call& c) {
    QString pic;
    // The value itself may be of any type. Without a second argument the picture stays empty.
    if (c.has(1) && !c.text(1, pic)) return false;
    return c.setText(transform(c.a[0], pic));
}

// ---------------------------------------------------------------------------------------------
// Numbers

bool fStr(Call& c) {
    double v = 0;
    int width = 10, dec = 0;
    if (!c.num(0, v)) return false;
    if (c.has(1) && !c.integer(1, width)) return false;
    if (c.has(2) && !c.integer(2, dec)) return false;
    // Width is tested from both sides before formatting: zero or less gives an empty text, and
    // more than the limit fails without building it.
    if (width <= 0) return c.setText(QString());
    if (!lengthOk(c, width)) return false;
    dec = std::clamp(dec, 0, 18);
    return c.setText(str(v, width, dec));
}
// TRSTR(n, width, decimals): STR with the decimal comma, as numbers are printed on pages.
bool fTrstr(Call& c) {
    // fStr leaves its text in c.out, which is then read back and rewritten, so the defaults and
    // limits of STR hold here unchanged.
    if (!fStr(c)) return false;
    return c.setText(c.out.toText().replace(u'.', u','));
}
// YUZDE(n, decimals = 1): a percentage as Turkish writes it, the sign before the number ("%26,5");
// a negative one with its minus in front ("-%6,3").
bool fYuzde(Call& c) {
    double v = 0;
    int dec = 1;
    if (!c.num(0, v)) return false;
    if (c.has(1) && !c.integer(1, dec)) return false;
    dec = std::clamp(dec, 0, 6);
    // The absolute value is formatted so that the minus can be placed before the percent sign;
    // trim removes the padding of the 20-character field.
    QString digits = trim(str(std::abs(v), 20, dec)).replace(u'.', u',');
    // The minus is kept only if a digit other than 0 is left after rounding. A value of -0.01 with
    // one decimal shows as "%0,0", not "-%0,0".
    const bool negative = v < 0 && std::any_of(digits.begin(), digits.end(), [](QChar ch) { return ch.isDigit() && ch != u'0'; });
    return c.setText((negative ? QStringLiteral("-%") : QStringLiteral("%")) + digits);
}
bool fVal(Call& c) {
    QString s;
    if (!c.text(0, s)) return false;
    c.out = Value(val(s));
    return true;
}
bool fInt(Call& c) {
    double v = 0;
    if (!c.num(0, v)) return false;
    // Cuts toward zero, which differs from FLOOR below zero: INT(-2.7) is -2, FLOOR(-2.7) is -3.
    c.out = Value(std::trunc(v));
    return true;
}
bool fRound(Call& c) {
    double v = 0;
    int d = 0;
    if (!c.num(0, v) || !c.integer(1, d)) return false;
    d = std::clamp(d, -15, 15);
    if (d >= 0) {
        c.out = Value(roundHalfAway(v, d));
    } else {
        // Negative places round to tens, hundreds and so on. ROUND(1250, -2) has p = 100, rounds
        // 12.5 away from zero to 13 and gives 1300.
        const double p = std::pow(10.0, -d);
        c.out = Value(roundHalfAway(v / p, 0) * p);
    }
    return true;
}
bool fAbs(Call& c) {
    double v = 0;
    if (!c.num(0, v)) return false;
    c.out = Value(std::fabs(v));
    return true;
}
// MOD(a, b) is a % b, with the operator's checks.
bool fMod(Call& c) {
    double a = 0, b = 0, r = 0;
    if (!c.num(0, a) || !c.num(1, b)) return false;
    // The helper has already stored its message, for instance for a zero divisor, so returning
    // false is enough.
    if (!arithmetic(Op::Mod, a, b, r, c.cx)) return false;
    c.out = Value(r);
    return true;
}
bool minMax(Call& c, bool max) {
    // The best value so far is compared with each later argument, so a type mismatch with it fails
    // the call. Any comparable type works, including text and dates. Ties keep the earlier
    // argument, which matters for texts that differ just in trailing blanks.
    Value best = c.a[0];
    for (int i = 1; i < c.n; ++i) {
        bool ok = true;
        const int k = compareOrdered(c.a[i], best, ok, c.cx);
        if (!ok) return false;
        if (max ? k > 0 : k < 0) best = c.a[i];
    }
    c.out = best;
    return true;
}
bool fMax(Call& c) { return minMax(c, true); }
bool fMin(Call& c) { return minMax(c, false); }
bool fFloor(Call& c) {
    double v = 0;
    if (!c.num(0, v)) return false;
    c.out = Value(std::floor(v));
    return true;
}
bool fCeiling(Call& c) {
    double v = 0;
    if (!c.num(0, v)) return false;
    c.out = Value(std::ceil(v));
    return true;
}
bool fSqrt(Call& c) {
    double v = 0;
    if (!c.num(0, v)) return false;
    // Without this test sqrt would return NaN, which would then spread as an ordinary number.
    if (v < 0) return c.fail(QStringLiteral("SQRT fonksiyonu eksi sayının karekökünü alamaz"));
    c.out = Value(std::sqrt(v));
    return true;
}
bool fSign(Call& c) {
    double v = 0;
    if (!c.num(0, v)) return false;
    c.out = Value(v > 0 ? 1 : v < 0 ? -1 : 0);
    return true;
}
// RGB(r, g, b): a colour number as xBase gives it (r + g*256 + b*65536).
bool fRgb(Call& c) {
    int r = 0, g = 0, b = 0;
    if (!c.integer(0, r) || !c.integer(1, g) || !c.integer(2, b)) return false;
    // Each part is clamped so that it cannot spill into the next one. RGB(1, 2, 3) is 1 + 512 +
    // 196608 = 197121, and 300 counts as 255.
    c.out = Value(std::clamp(r, 0, 255) + std::clamp(g, 0, 255) * 256 + std::clamp(b, 0, 255) * 65536);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Dates

bool fDate(Call& c) {
    if (c.n == 0) {
        c.out = Value(clock().today());
        return true;
    }
    // The table can state only a range of 0 to 3 arguments, so counts of 1 and 2 are refused here,
    // during evaluation.
    if (c.n != 3) return c.fail(QStringLiteral("DATE fonksiyonu 0 ya da 3 bağımsız değişken ister, %1 verildi").arg(c.n));
    int y = 0, m = 0, d = 0;
    if (!c.integer(0, y) || !c.integer(1, m) || !c.integer(2, d)) return false;
    c.out = Value(QDate(y, m, d));  // an impossible day gives an empty date
    return true;
}
bool fTime(Call& c) {
    return c.setText(clock().time().toString(QStringLiteral("HH:mm:ss")));
}
bool datePart(Call& c, int which) {
    QDate d;
    if (!c.date(0, d)) return false;
    // An empty date gives 0 for every part, a value no real day, month, year or weekday number
    // here has to share.
    int v = 0;
    if (d.isValid()) {
        switch (which) {
        case 0: v = d.day(); break;
        case 1: v = d.month(); break;
        case 2: v = d.year(); break;
        // Monday is 1 and Sunday 7 before the shift: Sunday becomes 7 % 7 + 1 = 1, Monday 2 and
        // Saturday 7.
        default: v = weekdayMon1(d) % 7 + 1; break;  // xBase DOW: Sunday 1 .. Saturday 7
        }
    }
    c.out = Value(v);
    return true;
}
bool fDay(Call& c) { return datePart(c, 0); }
bool fMonth(Call& c) { return datePart(c, 1); }
bool fYear(Call& c) { return datePart(c, 2); }
bool fDow(Call& c) { return datePart(c, 3); }
QString capitalised(const QString& upper) {
    if (upper.isEmpty()) return upper;
    // The first letter stays as it is and the rest is lowered by Turkish rules, so "SALI" becomes
    // "Salı" with a dotless ı.
    return upper.left(1) + trLower(upper.mid(1));
}
bool fCdow(Call& c) {
    QDate d;
    if (!c.date(0, d)) return false;
    return c.setText(d.isValid() ? capitalised(dayNameUpper(weekdayMon1(d))) : QString());
}
bool fCmonth(Call& c) {
    QDate d;
    if (!c.date(0, d)) return false;
    return c.setText(d.isValid() ? monthName(d.month()) : QString());
}
// DTOC(d) "dd/mm/yyyy"; DTOC(d, 1) "yyyymmdd" as DTOS.
bool fDtoc(Call& c) {
    QDate d;
    if (!c.date(0, d)) return false;
    if (c.has(1)) {
        int k = 0;
        if (!c.integer(1, k)) return false;
        // Any second argument other than 1 falls through to the dd/mm/yyyy form.
        if (k == 1) return c.setText(dtos(d));
    }
    return c.setText(dmy(d));
}
bool fDtos(Call& c) {
    QDate d;
    return c.date(0, d) && c.setText(dtos(d));
}
bool fCtod(Call& c) {
    QString s;
    if (!c.text(0, s)) return false;
    c.out = Value(parseDmy(s));
    return true;
}
bool fStod(Call& c) {
    QString s;
    if (!c.text(0, s)) return false;
    c.out = Value(stod(s));
    return true;
}
bool fGomonth(Call& c) {
    QDate d;
    int n = 0;
    if (!c.date(0, d) || !c.integer(1, n)) return false;
    // The limit is 10000 years either way. It is tested before the date is looked at, so a count
    // beyond it fails for an empty date as well; otherwise an empty date stays empty.
    if (n > 120000 || n < -120000) return c.fail(QStringLiteral("Tarih sınırların dışına çıkıyor"));
    c.out = Value(d.isValid() ? d.addMonths(n) : d);  // the 31st becomes the month's last day
    return true;
}

// ---------------------------------------------------------------------------------------------
// Conditions

bool fBetween(Call& c) {
    bool ok = true;
    const int lo = compareOrdered(c.a[0], c.a[1], ok, c.cx);
    if (!ok) return false;
    // The upper bound is compared even when the lower one already decides, so a wrong type in
    // either bound is reported.
    const int hi = compareOrdered(c.a[0], c.a[2], ok, c.cx);
    if (!ok) return false;
    // Both ends are included, and bounds given in reverse order are not swapped: BETWEEN(5, 10, 1)
    // is .F.
    c.out = Value(lo >= 0 && hi <= 0);
    return true;
}
bool fInlist(Call& c) {
    for (int i = 1; i < c.n; ++i) {
        // .NULL. entries in the list are skipped, so even a .NULL. first argument does not match
        // them and the result is .F.
        if (c.a[i].isNull()) continue;
        bool eq = false;
        // Uses the = comparison, so INLIST("ABC", "AB") is .T. The search stops at the first
        // match: INLIST(1, 1, "a") is .T., while INLIST(1, "a", 1) fails on the type.
        if (!looseEqual(c.a[0], c.a[i], eq, c.cx)) return false;
        if (eq) {
            c.out = Value(true);
            return true;
        }
    }
    c.out = Value(false);
    return true;
}

// ---------------------------------------------------------------------------------------------
// The current row (reading only): RECNO, RECCOUNT, EOF, BOF, DELETED with an optional alias.

bool tableOf(Call& c, Table*& t) {
    QString alias;
    if (c.has(0) && !c.text(0, alias)) return false;
    alias = trim(alias);
    // A blank alias means the environment's table, or the selected one if that is null. t may
    // still be null after a true return, and each caller tests it.
    t = alias.isEmpty() ? (c.cx.env.table ? c.cx.env.table : ws().selected()) : ws().get(alias);
    return true;
}
bool fRecno(Call& c) {
    Table* t = nullptr;
    if (!tableOf(c, t)) return false;
    // With no table the row functions answer 0 or .F. instead of failing.
    c.out = Value(t ? t->recno() : 0);
    return true;
}
bool fReccount(Call& c) {
    Table* t = nullptr;
    if (!tableOf(c, t)) return false;
    c.out = Value(t ? t->reccount() : 0);
    return true;
}
bool fEof(Call& c) {
    Table* t = nullptr;
    if (!tableOf(c, t)) return false;
    c.out = Value(t ? t->eof() : false);
    return true;
}
bool fBof(Call& c) {
    Table* t = nullptr;
    if (!tableOf(c, t)) return false;
    c.out = Value(t ? t->bof() : false);
    return true;
}
bool fDeleted(Call& c) {
    Table* t = nullptr;
    if (!tableOf(c, t)) return false;
    c.out = Value(t ? t->deleted() : false);
    return true;
}

}  // namespace

// IIF is not here: its branches are evaluated lazily by the evaluator.
const std::vector<Builtin>& builtins() {
    // An entry's position is its identity: builtinIndex and findAbbreviation return it and
    // Node::builtin stores it. Names must be in upper case, as look-ups compare exactly. The last
    // flag is false where the function has to see .NULL. itself; functions that use compareOrdered
    // rely on true.
    static const std::vector<Builtin> list = {
        {"ALLTRIM", 1, 1, fAlltrim, true},   {"TRIM", 1, 1, fRtrim, true},
        {"RTRIM", 1, 1, fRtrim, true},       {"LTRIM", 1, 1, fLtrim, true},
        {"LEFT", 2, 2, fLeft, true},         {"RIGHT", 2, 2, fRight, true},
        {"SUBSTR", 2, 3, fSubstr, true},     {"PADL", 2, 3, fPadl, true},
        {"PADR", 2, 3, fPadr, true},         {"PADC", 2, 3, fPadc, true},
        {"UPPER", 1, 1, fUpper, true},       {"LOWER", 1, 1, fLower, true},
        {"PROPER", 1, 1, fProper, true},     {"LEN", 1, 1, fLen, true},
        {"AT", 2, 3, fAt, true},             {"RAT", 2, 3, fRat, true},
        {"OCCURS", 2, 2, fOccurs, true},     {"STRTRAN", 2, 5, fStrtran, true},
        {"REPLICATE", 2, 2, fReplicate, true}, {"SPACE", 1, 1, fSpace, true},
        {"CHRTRAN", 3, 3, fChrtran, true},   {"STUFF", 4, 4, fStuff, true},
        {"CHR", 1, 1, fChr, true},           {"ASC", 1, 1, fAsc, true},
        {"EMPTY", 1, 1, fEmpty, false},      {"ISNULL", 1, 1, fIsnull, false},
        {"NVL", 2, 2, fNvl, false},          {"TRANSFORM", 1, 2, fTransform, false},
        {"STR", 1, 3, fStr, true},           {"VAL", 1, 1, fVal, true},
        {"TRSTR", 1, 3, fTrstr, true},       {"YUZDE", 1, 2, fYuzde, true},
        {"INT", 1, 1, fInt, true},           {"ROUND", 2, 2, fRound, true},
        {"ABS", 1, 1, fAbs, true},           {"MOD", 2, 2, fMod, true},
        {"MAX", 2, -1, fMax, true},          {"MIN", 2, -1, fMin, true},
        {"FLOOR", 1, 1, fFloor, true},       {"CEILING", 1, 1, fCeiling, true},
        {"SQRT", 1, 1, fSqrt, true},         {"SIGN", 1, 1, fSign, true},
        {"RGB", 3, 3, fRgb, true},
        {"DATE", 0, 3, fDate, true},         {"TIME", 0, 0, fTime, true},
        {"DAY", 1, 1, fDay, true},           {"MONTH", 1, 1, fMonth, true},
        {"YEAR", 1, 1, fYear, true},         {"DOW", 1, 1, fDow, true},
        {"CDOW", 1, 1, fCdow, true},         {"CMONTH", 1, 1, fCmonth, true},
        {"DTOC", 1, 2, fDtoc, true},         {"DTOS", 1, 1, fDtos, true},
        {"CTOD", 1, 1, fCtod, true},         {"STOD", 1, 1, fStod, true},
        {"GOMONTH", 2, 2, fGomonth, true},
        {"BETWEEN", 3, 3, fBetween, true},   {"INLIST", 2, -1, fInlist, false},
        {"RECNO", 0, 1, fRecno, true},       {"RECCOUNT", 0, 1, fReccount, true},
        {"EOF", 0, 1, fEof, true},           {"BOF", 0, 1, fBof, true},
        {"DELETED", 0, 1, fDeleted, true},
    };
    return list;
}

namespace {
const QHash<QString, int>& builtinIndex() {
    // Built once, on first use, from the same list, so a new table entry is found without further
    // registration.
    static const QHash<QString, int> h = [] {
        QHash<QString, int> m;
        const auto& l = builtins();
        for (int i = 0; i < int(l.size()); ++i) m.insert(QString::fromLatin1(l[size_t(i)].name), i);
        return m;
    }();
    return h;
}
}  // namespace

int findBuiltin(const QString& upperName) {
    // -2 means the name exists but has no table entry. A caller must test for an index of 0 or
    // more before using it on builtins(), and for -1 to learn that a name is unknown.
    if (upperName == QLatin1String("IIF")) return -2;  // built-in, handled by the evaluator
    return builtinIndex().value(upperName, -1);
}

int findAbbreviation(const QString& upperName) {
    if (upperName.size() < 4) return -1;
    int found = -1;
    const auto& l = builtins();
    for (int i = 0; i < int(l.size()); ++i) {
        if (QLatin1String(l[size_t(i)].name).startsWith(upperName)) {
            // A second match cancels the first, so adding a built-in that shares its first four
            // letters with another ends that abbreviation for both. "SUBS" matches SUBSTR alone. A
            // full name of four or more letters also matches itself.
            if (found >= 0) return -1;  // ambiguous
            found = i;
        }
    }
    return found;
}

}  // namespace exprimpl
}  // namespace kp

// TRANSFORM(value, picture): xBase pictures.
//
// A picture is an optional function part "@..." (up to a blank) and a template:
//   @Z  blanks for zero          @B  left-aligned          @L  leading zeros
//   @R  template literals are inserted into a text rather than replacing its characters
//   @!  upper case (Turkish)     @E  decimal comma and thousands point     @T  trimmed
// Number templates: 9 and # are digit places, * a digit place that fills unused places with
// asterisks, "." the decimal point, "," a thousands separator shown only between digits; a value
// that does not fit gives asterisks. Text templates: X 9 A N # take one character, ! one character
// in upper case; other characters are shown as they are. Dates are shown as dd/mm/yyyy and then
// take a text template ("99/99/9999"). Logicals: "Y" gives Y/N, "L" T/F, otherwise .T./.F.
#include <cmath>

#include "platform/expr/expr_internal.h"
#include "platform/text.h"

namespace kp {
namespace exprimpl {
namespace {

struct Flags {
    bool zero = false, left = false, lead = false, insert = false, upper = false, euro = false, trimmed = false;
};

bool isDigitPlace(QChar c) { return c == u'9' || c == u'#' || c == u'*'; }

QString numberPicture(double v, const QString& tpl, const Flags& f) {
    const int dot = int(tpl.indexOf(u'.'));
    const QString intTpl = dot < 0 ? tpl : tpl.left(dot);
    const QString fracTpl = dot < 0 ? QString() : tpl.mid(dot + 1);
    int fracPlaces = 0;
    for (QChar c : fracTpl)
        if (isDigitPlace(c)) ++fracPlaces;
    const QChar fill = tpl.contains(u'*') ? QChar(u'*') : QChar(u' ');

    const double r = roundHalfAway(std::fabs(v), fracPlaces);
    QString digits = QString::number(r, 'f', fracPlaces);
    QString intDigits = fracPlaces > 0 ? digits.left(digits.size() - fracPlaces - 1) : digits;
    const QString fracDigits = fracPlaces > 0 ? digits.right(fracPlaces) : QString();
    const bool neg = v < 0 && r != 0;
    int intPlaces = 0;
    for (QChar c : intTpl)
        if (isDigitPlace(c)) ++intPlaces;
    if (intDigits == u'0' && (intPlaces == 0 || fracPlaces > 0 || r == 0)) {
        // "0.50" keeps its zero where there is room; ".50" drops it
        if (intPlaces == 0) intDigits.clear();
    }

    auto overflow = [&] {
        QString o = tpl;
        for (QChar& c : o)
            if (isDigitPlace(c) || c == u',') c = u'*';
        return o;
    };

    QString out = intTpl;
    int k = int(intDigits.size()) - 1;
    bool signPlaced = !neg;
    int firstDigitPlace = -1;
    for (int i = int(intTpl.size()) - 1; i >= 0; --i) {
        const QChar c = intTpl[i];
        if (isDigitPlace(c)) {
            firstDigitPlace = i;
            if (k >= 0) out[i] = intDigits[k--];
            else if (f.lead) out[i] = u'0';
            else if (!signPlaced) out[i] = u'-', signPlaced = true;
            else out[i] = fill;
        } else if (c == u',') {
            if (k >= 0) out[i] = u',';
            else out[i] = f.lead ? u'0' : fill;
        }
    }
    if (k >= 0) return overflow();
    if (!signPlaced) {
        // with leading zeros the sign takes the first place, if that place holds a zero
        if (f.lead && firstDigitPlace >= 0 && out[firstDigitPlace] == u'0') out[firstDigitPlace] = u'-';
        else return overflow();
    }
    if (dot >= 0) {
        QString frac = fracTpl;
        int j = 0;
        for (QChar& c : frac)
            if (isDigitPlace(c)) c = fracDigits[j++];
        out += u'.' + frac;
    }
    if (f.euro) {
        for (QChar& c : out) {
            if (c == u'.') c = u',';
            else if (c == u',') c = u'.';
        }
    }
    return out;
}

QString textPicture(const QString& s, const QString& tpl, bool insert) {
    QString out;
    out.reserve(tpl.size());
    int i = 0;
    for (QChar c : tpl) {
        switch (c.unicode()) {
        case 'X': case 'x': case '9': case 'A': case 'a': case 'N': case 'n': case '#': case '!':
            if (i < s.size()) {
                out += c == u'!' ? trUpper(QString(s[i])) : QString(s[i]);
                ++i;
            } else {
                out += u' ';
            }
            break;
        default:
            out += c;
            if (!insert) ++i;
            break;
        }
    }
    return out;
}

}  // namespace

QString transform(const Value& v, const QString& picture) {
    Flags f;
    QString tpl = picture;
    if (tpl.startsWith(u'@')) {
        const int sp = int(tpl.indexOf(u' '));
        const QString codes = (sp < 0 ? tpl.mid(1) : tpl.mid(1, sp - 1)).toUpper();
        tpl = sp < 0 ? QString() : tpl.mid(sp + 1);
        for (QChar c : codes) {
            switch (c.unicode()) {
            case 'Z': f.zero = true; break;
            case 'B': f.left = true; break;
            case 'L': f.lead = true; break;
            case 'R': f.insert = true; break;
            case '!': f.upper = true; break;
            case 'E': f.euro = true; break;
            case 'T': f.trimmed = true; break;
            default: break;
            }
        }
    }

    QString out;
    switch (v.type()) {
    case Value::Type::Null: return QString();
    case Value::Type::Number: {
        const double n = v.toNumber();
        if (tpl.isEmpty()) {
            out = f.zero && n == 0 ? QString() : numText(n);
            if (f.euro) out.replace(u'.', u',');
        } else {
            out = numberPicture(n, tpl, f);
            if (f.zero && roundHalfAway(n, 10) == 0) out = QString(out.size(), u' ');
            else if (f.zero) {
                // zero after rounding to the picture's decimals also blanks (asterisks do not)
                bool anyDigit = false, allZero = true;
                for (QChar c : out)
                    if (c.isDigit()) {
                        anyDigit = true;
                        if (c != u'0') allZero = false;
                    }
                if (anyDigit && allZero) out = QString(out.size(), u' ');
            }
        }
        if (f.left) out = padRight(ltrim(out), int(out.size()));
        break;
    }
    case Value::Type::Text:
        out = tpl.isEmpty() ? v.toText() : textPicture(v.toText(), tpl, f.insert);
        break;
    case Value::Type::Date: {
        const QDate d = v.toDate();
        out = dmy(d);
        if (f.zero && !d.isValid()) out = QString(out.size(), u' ');
        else if (!tpl.isEmpty()) out = textPicture(out, tpl, f.insert);
        break;
    }
    case Value::Type::Logical: {
        const bool b = v.toBool();
        const QString t = tpl.toUpper();
        if (t.startsWith(u'Y')) out = b ? QStringLiteral("Y") : QStringLiteral("N");
        else if (t.startsWith(u'L')) out = b ? QStringLiteral("T") : QStringLiteral("F");
        else out = b ? QStringLiteral(".T.") : QStringLiteral(".F.");
        break;
    }
    }
    if (f.upper) out = trUpper(out);
    if (f.trimmed) out = trim(out);
    return out;
}

}  // namespace exprimpl
}  // namespace kp

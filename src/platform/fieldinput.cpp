#include "platform/fieldinput.h"

#include <algorithm>

#include "platform/text.h"

namespace kp {

namespace {

bool isSeparator(QChar c) { return c == u'/' || c == u'.' || c == u'-'; }

bool allDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits of the whole part a field holds and the digits of its fraction.
int wholeDigits(const FieldDef& f) {
    switch (f.type) {
    case 'I': return 10;
    case 'Y': return 14;
    case 'B': return 14;
    default: break;
    }
    const int w = f.width - (f.decimals > 0 ? f.decimals + 1 : 0);
    return std::clamp(w, 0, 14);  // what Decimal holds
}

int fractionDigits(const FieldDef& f) {
    if (f.type == 'I') return 0;
    if (f.type == 'Y') return 4;
    if (f.type == 'B') return Decimal::kScale;
    return std::clamp(f.decimals, 0, Decimal::kScale);
}

bool isNumberType(char t) { return t == 'N' || t == 'F' || t == 'I' || t == 'Y' || t == 'B'; }

Decimal powerOfTen(int digits) {
    int64_t v = 1;
    for (int k = 0; k < digits; ++k) v *= 10;
    return Decimal::fromInt(v);
}

// The smallest step the field holds (1 for whole numbers, 0.01 for two decimals).
Decimal step(const FieldDef& f) {
    int64_t u = Decimal::kOne;
    for (int k = 0; k < fractionDigits(f); ++k) u /= 10;
    return Decimal::fromUnits(u);
}

bool signAllowed(const FieldDef& f, const InputRules& r) {
    if (!r.negative) return false;
    if (f.type == 'I' || f.type == 'Y' || f.type == 'B') return true;
    return wholeDigits(f) >= 2;  // "-" and at least one digit before the point
}

QString shortened(const QString& s) { return s.size() > 20 ? s.left(20) + QStringLiteral("...") : s; }

}  // namespace

QString dateRefusal(const QString& typed) {
    return QString::fromUtf8("Tarih hatalı: %1 (gün/ay/yıl olarak giriniz)").arg(trim(typed));
}

QString numberRefusal(const QString& typed, const FieldDef& field, const InputRules& rules) {
    const int d = fractionDigits(field);
    return QString::fromUtf8("Sayı hatalı: %1 (%2 ile %3 arasında bir sayı giriniz)")
        .arg(shortened(trim(typed)), numberLowest(field, rules).toString(d), numberHighest(field).toString(d));
}

QString textRefusal(const QString& typed, int width) {
    return QString::fromUtf8("Metin çok uzun: %1 (en çok %2 harf yazılabilir)").arg(shortened(rtrim(typed))).arg(width);
}

QString blankRefusal() { return QString::fromUtf8("Bu alan boş bırakılamaz."); }

bool parseTypedDate(const QString& text, QDate* date, bool* blank) {
    *date = QDate();
    if (blank) *blank = false;
    const QString t = text.trimmed();
    if (std::all_of(t.begin(), t.end(), [](QChar c) { return c.isSpace() || isSeparator(c); })) {
        if (blank) *blank = true;
        return true;
    }
    QString day, month, year;
    if (allDigits(t) && t.size() == 8) {
        day = t.left(2);
        month = t.mid(2, 2);
        year = t.mid(4);
    } else {
        QStringList parts;
        QString cur;
        QChar sep;
        for (QChar c : t) {
            if (isSeparator(c)) {
                if (!sep.isNull() && c != sep) return false;  // "12/03.2026"
                sep = c;
                parts << cur.trimmed();
                cur.clear();
            } else {
                cur += c;
            }
        }
        parts << cur.trimmed();
        if (parts.size() != 3) return false;
        day = parts[0];
        month = parts[1];
        year = parts[2];
    }
    if (!allDigits(day) || !allDigits(month) || !allDigits(year)) return false;
    if (day.size() > 2 || month.size() > 2 || year.size() != 4) return false;
    const int y = year.toInt();
    if (y < 1000) return false;
    const QDate d(y, month.toInt(), day.toInt());
    if (!d.isValid()) return false;
    *date = d;
    return true;
}

Result<QDate> readTypedDate(const QString& text) {
    QDate d;
    if (!parseTypedDate(text, &d)) return Status::error(dateRefusal(text));
    return d;
}

int inputMaxLength(const FieldDef& f) {
    switch (f.type) {
    case 'C': return f.width;
    case 'D': return 10;
    case 'L': return 5;
    case 'M': return 0;
    default: break;
    }
    if (!isNumberType(f.type)) return f.width;
    const int d = fractionDigits(f);
    return wholeDigits(f) + (d > 0 ? d + 1 : 0) + 1;  // the sign (or a leading blank)
}

QString numberPattern(const FieldDef& f, const InputRules& rules) {
    if (!isNumberType(f.type)) return {};
    const int w = std::max(1, wholeDigits(f));
    const int d = fractionDigits(f);
    QString p = signAllowed(f, rules) ? QStringLiteral("-?") : QString();
    p += QStringLiteral("[0-9]{0,%1}").arg(w);
    if (d > 0) p += QStringLiteral("([.,][0-9]{0,%1})?").arg(d);
    return p;
}

Decimal numberHighest(const FieldDef& f) {
    if (f.type == 'I') return Decimal::fromInt(2147483647);
    return powerOfTen(wholeDigits(f)) - step(f);
}

Decimal numberLowest(const FieldDef& f, const InputRules& rules) {
    if (!signAllowed(f, rules)) return Decimal();
    if (f.type == 'I') return Decimal::fromInt(-2147483647 - 1LL);
    const int w = (f.type == 'Y' || f.type == 'B') ? wholeDigits(f) : wholeDigits(f) - 1;
    return -(powerOfTen(w) - step(f));
}

bool numberFits(const Decimal& n, const FieldDef& f, const InputRules& rules) {
    if (n.rounded(fractionDigits(f)) != n) return false;
    return n >= numberLowest(f, rules) && n <= numberHighest(f);
}

Result<TypedValue> readTyped(const FieldDef& f, const QString& text, const InputRules& rules) {
    TypedValue out;
    switch (f.type) {
    case 'D':
    case 'T': {
        QDate d;
        if (!parseTypedDate(text, &d, &out.blank)) return Status::error(dateRefusal(text));
        if (out.blank && rules.required) return Status::error(blankRefusal());
        out.value = Value(d);
        return out;
    }
    case 'L': {
        const QString t = trUpper(text.trimmed()).remove(u'.');
        out.blank = t.isEmpty();
        if (out.blank && rules.required) return Status::error(blankRefusal());
        static const QStringList yes = {QStringLiteral("T"), QStringLiteral("Y"), QStringLiteral("E"), QStringLiteral("EVET")};
        static const QStringList no = {QString(), QStringLiteral("F"), QStringLiteral("N"), QStringLiteral("H"),
                                       QString::fromUtf8("HAYIR")};
        if (yes.contains(t)) out.value = Value(true);
        else if (no.contains(t)) out.value = Value(false);
        else return Status::error(QString::fromUtf8("Hatalı değer: %1 (E veya H giriniz)").arg(shortened(trim(text))));
        return out;
    }
    case 'C':
    case 'M': {
        const QString t = rtrim(text);
        out.blank = trim(t).isEmpty();
        if (out.blank && rules.required) return Status::error(blankRefusal());
        if (f.type == 'C' && t.size() > f.width) return Status::error(textRefusal(t, f.width));
        out.value = Value(t);
        return out;
    }
    default: break;
    }
    if (!isNumberType(f.type)) {
        out.value = Value(rtrim(text));
        return out;
    }
    // A number: an optional '-', digits, and one '.' or ',' with the decimals the field holds.
    const QString t = text.trimmed();
    out.blank = t.isEmpty();
    if (out.blank) {
        if (rules.required) return Status::error(blankRefusal());
        out.value = Value(0);
        return out;
    }
    qsizetype i = 0;
    const bool neg = t.startsWith(u'-');
    if (neg || t.startsWith(u'+')) ++i;
    int whole = 0, frac = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == u'.' || c == u',') {
            if (point) return Status::error(numberRefusal(text, f, rules));
            point = true;
        } else if (c >= u'0' && c <= u'9') {
            (point ? frac : whole) += 1;
        } else {
            return Status::error(numberRefusal(text, f, rules));
        }
    }
    if (whole + frac == 0 || frac > fractionDigits(f) || whole > 18) return Status::error(numberRefusal(text, f, rules));
    bool ok = false;
    const Decimal n = Decimal::parse(t, &ok);
    if (!ok || !numberFits(n, f, rules)) return Status::error(numberRefusal(text, f, rules));
    out.number = n;
    out.value = Value(n.toDouble());
    return out;
}

QString inputText(const FieldDef& f, const Value& v) {
    switch (f.type) {
    case 'D':
    case 'T': {
        const QDate d = v.toDate();
        return d.isValid() ? dmy(d) : QString();
    }
    case 'L': return v.toBool() ? QStringLiteral("E") : QStringLiteral("H");
    default: break;
    }
    if (isNumberType(f.type)) {
        if (v.isNull()) return {};
        return Decimal::fromDouble(v.toNumber()).toString(fractionDigits(f));
    }
    return rtrim(v.toText());
}

}  // namespace kp

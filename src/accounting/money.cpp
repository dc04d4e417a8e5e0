#include "accounting/money.h"

namespace kc::accounting {

QString moneyText(const kp::Decimal& v) {
    QString t = v.toString(2);
    t.replace(u'.', u',');
    return t;
}

kp::Decimal parseMoney(const QString& s) {
    QString t = s.trimmed();
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else if (t.count(u'.') > 1 || (t.contains(u'.') && t.size() - t.lastIndexOf(u'.') == 4)) {
        t.remove(u'.');  // "1.250" or "1.250.000": thousands points
    }
    return kp::Decimal::parse(t).rounded(2);
}

int parseWholeLira(const QString& s) { return int(parseMoney(s).rounded(0).units() / kp::Decimal::kOne); }

QString liraText(const kp::Decimal& v) {
    const qint64 n = qint64(v.rounded(0).units() / kp::Decimal::kOne);
    QString digits = QString::number(n < 0 ? -n : n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, u'.');
    return n < 0 ? u'-' + digits : digits;
}

kp::Decimal ratio(const kp::Decimal& v, int64_t num, int64_t den, int decimals) {
    if (den == 0) return {};
    if (den < 0) num = -num, den = -den;
    int64_t step = 1;  // units of the last kept decimal
    for (int i = decimals; i < kp::Decimal::kScale; ++i) step *= 10;
    const __int128 n = __int128(v.units()) * num;
    const __int128 d = __int128(den) * step;
    __int128 q = n / d, r = n % d;
    if (r < 0) r = -r;
    if (2 * r >= d) q += n < 0 ? -1 : 1;
    return kp::Decimal::fromUnits(int64_t(q * step));
}

}  // namespace kc::accounting

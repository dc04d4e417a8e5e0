/*
 * Turns amounts typed with a decimal comma into decimals, and decimals back into text. The lenient
 * route and the strict one, which refuses with a message, pass the text through the same
 * normalising step, so an accepted text reads alike in both. The strict route looks at the placing
 * of the points first, because that step takes them out. The functions share no changing state.
 */
#include "accounting/money.h"

#include <algorithm>
#include <limits>

#include <QRegularExpression>

namespace kc::accounting {

QString moneyText(const kp::Decimal& v) {
    QString t = v.toString(2);
    t.replace(u'.', u',');
    return t;
}

namespace {
// The typed text with its thousands points taken out and the decimal comma as a point.
QString plainNumber(const QString& s) {
    QString t = s.trimmed();
    if (t.contains(u',')) {
        t.remove(u'.');
        // "1.250,75" becomes "1250.75"; without a comma, "12.50" keeps its lone point as the
        // decimal one.
        t.replace(u',', u'.');
    } else if (t.count(u'.') > 1 || (t.contains(u'.') && t.size() - t.lastIndexOf(u'.') == 4)) {
        t.remove(u'.');  // "1.250" or "1.250.000": thousands points
    }
    return t;
}
}  // namespace

kp::Decimal parseMoney(const QString& s) { return kp::Decimal::parse(plainNumber(s)).rounded(2); }

int parseWholeLira(const QString& s) {
    const int64_t whole = parseMoney(s).rounded(0).units() / kp::Decimal::kOne;
    return int(std::clamp<int64_t>(whole, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Thousands points, where the text has them, stand between groups of three digits ("1.250.000").
static bool pointsGroupThousands(const QString& s) {
    const QString t = s.trimmed();
    const QString plain = plainNumber(t);
    // Only text whose points were all dropped needs the pattern: "12.34.56" would otherwise pass
    // as 123456.
    if (!t.contains(u'.') || plain.contains(u'.')) return true;
    static const QRegularExpression grouped(QStringLiteral("^[-+]?[0-9]{1,3}(\\.[0-9]{3})+(,[0-9]*)?$"));
    return grouped.match(t).hasMatch();
}

kp::Result<kp::Decimal> readMoney(const QString& s, const kp::FieldDef& field, const kp::InputRules& rules) {
    if (!pointsGroupThousands(s)) return kp::Status::error(kp::numberRefusal(s, field, rules));
    const kp::Result<kp::TypedValue> r = kp::readTyped(field, plainNumber(s), rules);
    if (!r) return kp::Status::error(kp::numberRefusal(s, field, rules));
    return r.value().number;
}

kp::Result<int> readWholeLira(const QString& s, const kp::FieldDef& field, const kp::InputRules& rules) {
    kp::FieldDef withKurus = field;  // kuruş are read, then rounded to whole lira
    // Room for the separator and two decimals, so that kuruş do not use up the digits of the whole
    // part.
    withKurus.width += 3;
    withKurus.decimals = 2;
    withKurus.type = 'N';
    if (!pointsGroupThousands(s)) return kp::Status::error(kp::numberRefusal(s, field, rules));
    const kp::Result<kp::TypedValue> r = kp::readTyped(withKurus, plainNumber(s), rules);
    if (!r) return kp::Status::error(kp::numberRefusal(s, field, rules));
    const kp::Decimal whole = r.value().number.rounded(0);
    // Checked again because rounding can add a digit: 999,50 becomes 1000, too wide for three
    // digits.
    if (!kp::numberFits(whole, field, rules)) return kp::Status::error(kp::numberRefusal(s, field, rules));
    return int(whole.units() / kp::Decimal::kOne);
}

QString liraText(const kp::Decimal& v) {
    const qint64 n = qint64(v.rounded(0).units() / kp::Decimal::kOne);
    QString digits = QString::number(n < 0 ? -n : n);
    // Goes from the right so that earlier inserts do not shift later positions: 1250000, 1250.000,
    // 1.250.000.
    for (int i = int(digits.size()) - 3; i > 0; i -= 3) digits.insert(i, u'.');
    return n < 0 ? u'-' + digits : digits;
}

kp::Decimal ratio(const kp::Decimal& v, int64_t num, int64_t den, int decimals) {
    if (den == 0) return {};
    if (den < 0) num = -num, den = -den;
    int64_t step = 1;  // units of the last kept decimal
    for (int i = decimals; i < kp::Decimal::kScale; ++i) step *= 10;
    // 128 bits, as the product can exceed 64. 100 × 18 / 118 with four stored decimals: 18000000 /
    // 11800 gives 1525, remainder 5000, below half, so 15.25.
    const __int128 n = __int128(v.units()) * num;
    const __int128 d = __int128(den) * step;
    __int128 q = n / d, r = n % d;
    if (r < 0) r = -r;
    // The sign comes from n, since q is 0 for a small negative result.
    if (2 * r >= d) q += n < 0 ? -1 : 1;
    return kp::Decimal::fromUnits(int64_t(q * step));
}

}  // namespace kc::accounting

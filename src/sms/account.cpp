/*
 * Keeps the SMS account in step between its store and the fields of ctx(). smsvok fills the
 * context from settings rows 54 to 57, and a save writes the store first and sets the context only
 * after that write succeeded, so a failed write leaves the values in use alone. User name and
 * titles pass through encodeCharCodes on the way in and decodeCharCodes on the way out; the
 * password takes its own path through saveSmsPassword.
 */
#include "sms/account.h"

#include <QRegularExpression>

#include "core/context.h"
#include "core/settings.h"
#include "core/smspassword.h"
#include "platform/text.h"

namespace kc {

QString decodeCharCodes(const QString& stored) {
    QString out;
    // Group g starts at character 3 * g: " 65 66" gives 65, then 66, so "AB". A text that is no
    // number converts to 0 and is dropped like a blank group.
    for (int g = 0; g < 11 && g * 3 < stored.size(); ++g) {
        const int code = kp::trim(stored.mid(g * 3, 3)).toInt();
        if (code > 31 && code < 256) out += kp::fromCp1254(QByteArray(1, char(code)));
    }
    return out;
}

QString encodeCharCodes(const QString& text) {
    QString out;
    for (QChar ch : text) {
        const QByteArray b = kp::toCp1254(QString(ch));
        // quint8 keeps codes above 127 positive: "ş" is 254 in code page 1254 and would come out
        // as -2 from a signed char. A character that converts to nothing is stored as "?", so the
        // groups stay aligned.
        out += kp::padLeft(QString::number(quint8(b.isEmpty() ? '?' : b[0])), 3);
    }
    return out;
}

int activeTitleRow(int stored) { return stored >= 55 && stored <= 57 ? stored : 55; }

kp::Status smsvok() {
    auto s = SettingsTable::open();
    if (!s) return s.status();
    SettingsTable& t = s.value();
    const QString user = t.d(54);
    const int titleRow = activeTitleRow(t.whole(54));
    Context& c = ctx();
    c.smspanel = t.whole(55);
    c.mskullan = kp::trim(decodeCharCodes(user));
    c.mssifre = unscrambleSmsPassword(c.msifre);
    const QString title = kp::trim(decodeCharCodes(t.d(titleRow)));
    c.msbaslik = title.size() < 3 ? QString() : title;
    return {};
}

namespace {

// Compares with '0' to '9' directly, since QChar::isDigit would also accept the digits of other
// scripts, which the number conversion does not expect.
QString digitsOf(const QString& text) {
    QString digits;
    for (QChar ch : text)
        if (ch >= u'0' && ch <= u'9') digits.append(ch);
    return digits;
}

}  // namespace

QString mobileDigits(const QString& text, qulonglong lowest, qulonglong highest) {
    // "0505 000 00 00" becomes 05050000000, then 5050000000: ten digits, and exactly TELNOYAP's
    // lower limit. With a country code, "90 505 000 00 00" leaves twelve digits and gives "".
    const QString significant = digitsOf(text).remove(QRegularExpression(QStringLiteral("^0+")));
    // Anything longer than ten significant digits is out of range anyway (and never overflows).
    if (significant.size() != 10) return {};
    const qulonglong v = significant.toULongLong();
    return v >= lowest && v <= highest ? significant : QString();
}

QString TELNOYAP(const QString& phone) {
    const QString digits = digitsOf(phone);
    if (QString(digits).remove(u'0').isEmpty()) return digits;  // no digit, or only zeros
    const QString m = mobileDigits(digits, 5050000000ULL, 5590000000ULL);
    return m.isEmpty() ? QStringLiteral("hatalı tel") : m;
}

namespace {

kp::Result<SettingsTable> settingsTable() { return SettingsTable::open(); }

QString shownTitle(const QString& stored) {
    const QString t = kp::trim(decodeCharCodes(stored));
    return t.size() < 3 ? QString() : t;
}

}  // namespace

QString saveSmsUser(const QString& text) {
    const QString t = kp::trim(text);
    if (t.size() < 4 || t.size() > 11) return QStringLiteral("Hatalı Kullanıcı adı");
    auto s = settingsTable();
    if (!s) return s.status().message();
    if (kp::Status st = s.value().setD(54, encodeCharCodes(t)); !st) return st.message();
    ctx().mskullan = t;
    return {};
}

QString saveSmsAccountPassword(const QString& text) {
    const QString t = kp::trim(text);
    if (t.size() < 3 || t.size() > 11) return QStringLiteral("Hatalı Şifre");
    if (kp::Status st = saveSmsPassword(t); !st) return st.message();
    return {};
}

kp::Result<QString> saveSmsTitle(int n, const QString& text) {
    if (n < 1 || n > 3) return kp::Status::error(QStringLiteral("Başlık numarası 1..3 olmalı"));
    QString t = kp::trim(text);
    if (t.size() < 3 || t.size() > 11) t.clear();
    auto s = settingsTable();
    if (!s) return s.status();
    // Titles 1 to 3 live in rows 55 to 57, hence 54 + n; the range check above keeps n off the
    // user name's row 54.
    if (kp::Status st = s.value().setD(54 + n, encodeCharCodes(t)); !st) return st;
    ctx().msbaslik = t;
    return t;
}

kp::Result<SmsTitles> readSmsTitles() {
    auto s = settingsTable();
    if (!s) return s.status();
    SettingsTable& t = s.value();
    SmsTitles out;
    out.active = activeTitleRow(t.whole(54)) - 54;
    for (int i = 0; i < 3; ++i) out.title[i] = shownTitle(t.d(55 + i));
    return out;
}

kp::Status chooseSmsTitle(int n) {
    if (n < 1 || n > 3) return kp::Status::error(QStringLiteral("Başlık numarası 1..3 olmalı"));
    auto s = settingsTable();
    if (!s) return s.status();
    if (kp::Status st = s.value().setN(54, 54 + n); !st) return st;
    // The titles are read back so that msbaslik gets the decoded, trimmed text under the same
    // three-character rule that the form shows.
    auto titles = readSmsTitles();
    if (!titles) return titles.status();
    ctx().msbaslik = titles.value().title[n - 1];
    return {};
}

kp::Status chooseSmsProvider(int entry) {
    if (entry < 1 || entry > 7) return kp::Status::error(QStringLiteral("SMS paneli 1..7 olmalı"));
    // Entries 6 and 7 are both stored as 6, so the two cannot be told apart once saved.
    const int stored = entry == 7 ? 6 : entry;
    auto s = settingsTable();
    if (!s) return s.status();
    if (kp::Status st = s.value().setN(55, stored); !st) return st;
    ctx().smspanel = stored;
    return {};
}

}  // namespace kc

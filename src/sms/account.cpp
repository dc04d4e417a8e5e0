#include "sms/account.h"

#include "core/context.h"
#include "core/settings.h"
#include "core/smspassword.h"
#include "platform/text.h"

namespace kc {

QString decodeCharCodes(const QString& stored) {
    QString out;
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

}  // namespace kc

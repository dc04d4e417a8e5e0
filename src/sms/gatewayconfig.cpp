/*
 * Keeps the gateway addresses, the time limit and the test account as installation values, and the
 * test password apart from them in a sealed file of its own. smsPostEntry turns a provider number
 * into the list entry that smsProviderAddress takes. No copy is held here: the getters ask for the
 * stored value on each call.
 */
#include "sms/gatewayconfig.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUrl>

#include "core/settings.h"
#include "core/smspassword.h"
#include "platform/text.h"

namespace kc {

namespace {

const QString kTestStore = QStringLiteral("varlodata/smstest.dat");

QString addressKey(int entry) { return QStringLiteral("sms_adres_%1").arg(entry); }

}  // namespace

QString smsProviderAddress(int entry) {
    if (entry < 1 || entry > 7) return {};
    return installationValue(addressKey(entry));
}

kp::Status setSmsProviderAddress(int entry, const QString& address) {
    if (entry < 1 || entry > 7) return kp::Status::error(QStringLiteral("SMS paneli 1..7 olmalı"));
    const QString a = kp::trim(address);
    const QUrl u(a);
    // An empty address passes, which is how an entry is cleared. Anything else needs a host and
    // the scheme http or https, so a bare host name is refused: it parses as a path without a
    // host.
    if (!a.isEmpty() && (!u.isValid() || u.host().isEmpty() || (u.scheme() != u"http" && u.scheme() != u"https")))
        return kp::Status::error(QStringLiteral("Adres http:// ya da https:// ile başlayan bir web adresi olmalı."));
    return setInstallationValue(addressKey(entry), a);
}

int smsPostEntry(int provider) {
    if (provider < 2) return 1;
    if (provider == 2) return 2;
    if (provider == 6 || provider == 7) return 7;
    return 3;
}

int smsTimeLimitMs() {
    bool ok = false;
    const double s = installationValue(QStringLiteral("sms_zaman_siniri")).toDouble(&ok);
    // 2.5 gives 2500 ms; text that is no number, 0 and negative values give 30000.
    return ok && s > 0 ? int(s * 1000) : 30000;
}

SmsTestAccount smsTestAccount() {
    SmsTestAccount a;
    a.user = installationValue(QStringLiteral("sms_test_kullanici"));
    a.number = installationValue(QStringLiteral("sms_test_numara"));
    a.title = installationValue(QStringLiteral("sms_test_baslik"), QStringLiteral("BHZMDTCMSF"));
    QFile f(kTestStore);
    if (f.open(QIODevice::ReadOnly)) a.password = unscrambleSmsPassword(QString::fromLatin1(f.readLine().trimmed()));
    return a;
}

kp::Status saveSmsTestAccount(const SmsTestAccount& a) {
    // Stops at the first value that cannot be stored; those before it stay written and the
    // password file is not touched.
    for (const auto& [key, value] : {std::pair{QStringLiteral("sms_test_kullanici"), a.user},
                                     std::pair{QStringLiteral("sms_test_numara"), a.number},
                                     std::pair{QStringLiteral("sms_test_baslik"), a.title}})
        if (kp::Status st = setInstallationValue(key, kp::trim(value)); !st) return st;
    auto sealed = sealSmsPassword(kp::trim(a.password));
    if (!sealed) return sealed.status();
    QDir().mkpath(QStringLiteral("varlodata"));
    QSaveFile f(kTestStore);
    // QSaveFile replaces the old file only at commit, so a failed write leaves the previous
    // password in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(sealed.value().toLatin1() + "\n") < 0 || !f.commit())
        return kp::Status::error(QStringLiteral("Deneme hesabının şifresi %1 dosyasına yazılamadı.").arg(kTestStore));
    return {};
}

bool smsAddressUnsafe(const QString& address) {
    return !kp::trim(address).toLower().startsWith(u"https://");
}

}  // namespace kc

#include "core/smspassword.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>

#include "core/context.h"
#include "core/settings.h"

namespace kc {
namespace {

const QString kKeyName = QStringLiteral("sms_anahtar");
constexpr int kNonce = 8;
constexpr int kTag = 8;

QByteArray randomBytes(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(QRandomGenerator::system()->bounded(256));
    return b;
}

// The installation's key; made and stored when `create` and there is none.
QByteArray key(bool create) {
    QByteArray k = QByteArray::fromHex(installationValue(kKeyName).toLatin1());
    if (k.size() == 32 || !create) return k.size() == 32 ? k : QByteArray();
    k = randomBytes(32);
    setInstallationValue(kKeyName, QString::fromLatin1(k.toHex()));
    return k;
}

QByteArray hmac(const QByteArray& k, const QByteArray& data) {
    return QMessageAuthenticationCode::hash(data, k, QCryptographicHash::Sha256);
}

QByteArray keyStream(const QByteArray& k, const QByteArray& nonce, int length) {
    QByteArray out;
    for (quint32 block = 0; out.size() < length; ++block) {
        QByteArray in = "sms-ks" + nonce;
        for (int s = 24; s >= 0; s -= 8) in.append(char((block >> s) & 0xff));
        out += hmac(k, in);
    }
    return out.left(length);
}

QByteArray xorWith(QByteArray data, const QByteArray& stream) {
    for (int i = 0; i < data.size(); ++i) data[i] = char(data[i] ^ stream[i]);
    return data;
}

QByteArray tagOf(const QByteArray& k, const QByteArray& nonce, const QByteArray& ct) {
    return hmac(k, "sms-tag" + nonce + ct).left(kTag);
}

constexpr auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

}  // namespace

QString smsPasswordStorePath() { return QStringLiteral("varlodata/smsparola.dat"); }

kp::Result<QString> loadSmsPasswordStore() {
    const QString path = smsPasswordStorePath();
    QString entry;
    if (!QFile::exists(path)) {
        QSaveFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write("\n") != 1 || !f.commit())
            return kp::Status::error(QString::fromUtf8("%1 oluşturulamadı.").arg(path));
    } else {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return kp::Status::error(QString::fromUtf8("%1 okunamadı.").arg(path));
        entry = QString::fromLatin1(f.readLine(256)).trimmed();
    }
    ctx().msifre = entry;
    return entry;
}

kp::Status saveSmsPassword(const QString& password) {
    const QString entry = scrambleSmsPassword(password);
    QSaveFile f(smsPasswordStorePath());
    const QByteArray line = entry.toLatin1() + '\n';
    if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size() || !f.commit())
        return kp::Status::error(
            QString::fromUtf8("%1 yazılamadı.").arg(smsPasswordStorePath()));
    ctx().msifre = entry;
    ctx().mssifre = password;
    return {};
}

QString scrambleSmsPassword(const QString& password) {
    if (password.isEmpty()) return QString();
    const QByteArray k = key(true);
    const QByteArray nonce = randomBytes(kNonce);
    const QByteArray plain = password.toUtf8();
    const QByteArray ct = xorWith(plain, keyStream(k, nonce, int(plain.size())));
    return QStringLiteral("1") + QString::fromLatin1((nonce + ct + tagOf(k, nonce, ct)).toBase64(kB64));
}

QString unscrambleSmsPassword(const QString& entry) {
    if (!entry.startsWith(u'1')) return QString();
    const QByteArray k = key(false);
    if (k.isEmpty()) return QString();
    auto decoded = QByteArray::fromBase64Encoding(entry.mid(1).toLatin1(), kB64);
    if (!decoded) return QString();
    const QByteArray raw = *decoded;
    if (raw.size() < kNonce + kTag) return QString();
    const QByteArray nonce = raw.left(kNonce);
    const QByteArray ct = raw.mid(kNonce, raw.size() - kNonce - kTag);
    const QByteArray tag = raw.right(kTag);
    if (tagOf(k, nonce, ct) != tag) return QString();
    const QString plain = QString::fromUtf8(xorWith(ct, keyStream(k, nonce, int(ct.size()))));
    QString out;
    for (QChar ch : plain)
        if (ch.isPrint()) out.append(ch);
    return out;
}

}  // namespace kc

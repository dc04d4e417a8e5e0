/*
 * Turns the SMS password into a one-line text entry and back, and keeps that entry both on disk
 * and in ctx().msifre. Saving runs through sealSmsPassword, which fetches or makes the key, and
 * then writeEntry; the context changes only after the file is committed. Reading runs from
 * loadSmsPasswordStore, which fetches the text without opening it, to openSmsPassword, which picks
 * the opener by the first character. loadSmsPasswordStore has to run before resealOldSmsPassword
 * and smsPasswordProblem, because both work on ctx().msifre and not on the file.
 */
#include "core/smspassword.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSaveFile>
#include <sodium.h>

#include "core/context.h"
#include "core/secretkit.h"
#include "platform/filecase.h"
#include "core/settings.h"

namespace kc {
namespace {

const QString kKeyName = QStringLiteral("sms_kutu_anahtari");
const QString kOldKeyName = QStringLiteral("sms_anahtar");
constexpr QChar kSealMark = u'2';
constexpr QChar kOldMark = u'1';
constexpr auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// A value that does not decode to exactly 32 bytes (64 hex digits) comes back empty, so callers
// need one isEmpty() test for every key they cannot use.
QByteArray storedKey(const QString& name) {
    const QByteArray k = QByteArray::fromHex(installationValue(name).toLatin1());
    return k.size() == 32 ? k : QByteArray();
}

// The key of the current seal, made and stored when there is none.
kp::Result<QByteArray> sealKey() {
    QByteArray k = storedKey(kKeyName);
    if (!k.isEmpty()) return k;
    k.resize(crypto_secretbox_KEYBYTES);
    // The key comes from libsodium's random generator, so sodiumReady() must have succeeded
    // before; sealSmsPassword checks it ahead of this call.
    crypto_secretbox_keygen(reinterpret_cast<unsigned char*>(k.data()));
    if (kp::Status st = setInstallationValue(kKeyName, QString::fromLatin1(k.toHex())); !st)
        return kp::Status::error(QString::fromUtf8("SMS şifresinin anahtarı saklanamadı: ") + st.message());
    // Read back: only a key that the installation file really holds can open the seal later.
    if (storedKey(kKeyName) != k)
        return kp::Status::error(QString::fromUtf8("SMS şifresinin anahtarı kurulum dosyasına yazılamadı."));
    return k;
}

// Spaces count as printable and stay; tabs, line breaks and other control characters go.
QString printable(const QString& plain) {
    QString out;
    for (QChar ch : plain)
        if (ch.isPrint()) out.append(ch);
    return out;
}

// ---- the older seal, read only ----

QByteArray hmac(const QByteArray& k, const QByteArray& data) {
    // Qt takes the message first and the key second, the reverse of this helper.
    return QMessageAuthenticationCode::hash(data, k, QCryptographicHash::Sha256);
}

// Layout of `raw`: 8 bytes nonce, ciphertext, 8 bytes tag. With 26 bytes the ciphertext is the 10
// in the middle.
std::optional<QString> openOld(const QByteArray& raw) {
    constexpr int kNonce = 8, kTag = 8;
    const QByteArray k = storedKey(kOldKeyName);
    if (k.isEmpty() || raw.size() < kNonce + kTag) return std::nullopt;
    const QByteArray nonce = raw.left(kNonce);
    QByteArray ct = raw.mid(kNonce, raw.size() - kNonce - kTag);
    // The tag covers nonce and ciphertext and is compared before decrypting, so a wrong key or a
    // changed entry gives nullopt instead of garbled text.
    if (hmac(k, "sms-tag" + nonce + ct).left(kTag) != raw.right(kTag)) return std::nullopt;
    QByteArray stream;
    for (quint32 block = 0; stream.size() < ct.size(); ++block) {
        QByteArray in = "sms-ks" + nonce;
        // The block number goes in as four bytes, highest first: block 258 appends 00 00 01 02.
        // Each block yields 32 stream bytes, so a 40-byte ciphertext takes blocks 0 and 1 and
        // leaves 24 bytes unused.
        for (int s = 24; s >= 0; s -= 8) in.append(char((block >> s) & 0xff));
        stream += hmac(k, in);
    }
    for (int i = 0; i < ct.size(); ++i) ct[i] = char(ct[i] ^ stream[i]);
    return QString::fromUtf8(ct);
}

std::optional<QString> openSealed(const QByteArray& raw) {
    constexpr int kNonce = crypto_secretbox_NONCEBYTES, kMac = crypto_secretbox_MACBYTES;
    const QByteArray k = storedKey(kKeyName);
    // The length test also keeps the size of `plain` below from going negative.
    if (k.isEmpty() || raw.size() < kNonce + kMac || !sodiumReady()) return std::nullopt;
    QByteArray plain(raw.size() - kNonce - kMac, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(raw.constData());
    // Checks the authenticator and decrypts in one call; a wrong key or altered bytes give a
    // non-zero result, and `plain` is then dropped.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), in + kNonce,
                                   quint64(raw.size() - kNonce), in,
                                   reinterpret_cast<const unsigned char*>(k.constData())) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

kp::Status writeEntry(const QString& entry) {
    QSaveFile f(smsPasswordStorePath());
    const QByteArray line = entry.toLatin1() + '\n';
    // QSaveFile replaces the target only in commit(), so a failed open or write leaves the
    // previous entry in place.
    if (!f.open(QIODevice::WriteOnly) || f.write(line) != line.size() || !f.commit())
        return kp::Status::error(QString::fromUtf8("%1 yazılamadı; SMS şifresi kaydedilmedi.")
                                     .arg(smsPasswordStorePath()));
    return {};
}

}  // namespace

QString smsPasswordStorePath() { return kp::existingCase(QStringLiteral("varlodata/smsparola.dat")); }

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
        // Only the first line counts, up to 4096 bytes; trimming removes its newline, so a store
        // holding just "\n" reads as no password.
        entry = QString::fromLatin1(f.readLine(4096)).trimmed();
    }
    ctx().msifre = entry;
    return entry;
}

kp::Result<QString> sealSmsPassword(const QString& password) {
    // No password needs no seal: the entry is empty and no key is made.
    if (password.isEmpty()) return QString();
    if (!sodiumReady()) return kp::Status::error(QString::fromUtf8("Şifreleme kitaplığı başlatılamadı."));
    auto k = sealKey();
    if (!k) return k.status();
    const QByteArray plain = password.toUtf8();
    // Nonce, authenticator and ciphertext share one buffer. A 5-byte password takes 24 + 16 + 5 =
    // 45 bytes, which become 60 base64 characters, 61 with the mark.
    QByteArray out(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(o, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(o + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()), quint64(plain.size()),
                          o, reinterpret_cast<const unsigned char*>(k->constData()));
    return QString(kSealMark) + QString::fromLatin1(out.toBase64(kB64));
}

kp::Status saveSmsPassword(const QString& password) {
    auto entry = sealSmsPassword(password);
    if (!entry) return entry.status();
    if (kp::Status st = writeEntry(entry.value()); !st) return st;
    // Set after the write, so a failed save leaves both context values as they were.
    ctx().msifre = entry.value();
    ctx().mssifre = password;
    return {};
}

OpenedSmsPassword openSmsPassword(const QString& entry) {
    OpenedSmsPassword out;
    if (entry.isEmpty()) return out;
    std::optional<QString> plain;
    if (entry.size() > 1 && (entry.at(0) == kSealMark || entry.at(0) == kOldMark)) {
        auto decoded = QByteArray::fromBase64Encoding(entry.mid(1).toLatin1(), kB64);
        if (decoded) {
            out.oldForm = entry.at(0) == kOldMark;
            plain = out.oldForm ? openOld(*decoded) : openSealed(*decoded);
        }
    }
    if (!plain) {
        out.unreadable = true;
        // Cleared because resealOldSmsPassword acts on this flag alone: left set, an old entry
        // that failed to open would be overwritten by the entry of an empty password.
        out.oldForm = false;
        return out;
    }
    out.password = printable(*plain);
    return out;
}

QString unscrambleSmsPassword(const QString& entry) { return openSmsPassword(entry).password; }

kp::Status resealOldSmsPassword() {
    const OpenedSmsPassword opened = openSmsPassword(ctx().msifre);
    if (!opened.oldForm) return {};
    auto entry = sealSmsPassword(opened.password);
    if (!entry) return entry.status();
    if (kp::Status st = writeEntry(entry.value()); !st) return st;
    // Reached only after the write; on any earlier failure the file and msifre both still hold the
    // old entry.
    ctx().msifre = entry.value();
    return {};
}

QString smsPasswordProblem() {
    if (!openSmsPassword(ctx().msifre).unreadable) return {};
    return QString::fromUtf8("Kayıtlı SMS şifresi açılamadı (kurulum dosyasındaki anahtar yok ya da "
                             "kayıt bozuk). Şifreyi yeniden girip kaydedin.");
}

}  // namespace kc

#pragma once
// The SMS password store as installations written before the secret box hold it.
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QString>

#include "core/settings.h"

namespace kt {

// The older seal of `password` (up to 32 bytes): "1", an 8-byte nonce, the password XOR-ed with an
// HMAC-SHA256 key stream and an 8-byte HMAC tag, base64url; its key "sms_anahtar" is written into
// the installation file of the current folder.
inline QString oldSmsSeal(const QString& password) {
    const QByteArray k = QByteArray::fromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    (void)kc::setInstallationValue("sms_anahtar", QString::fromLatin1(k.toHex()));
    auto mac = [&](const QByteArray& d) { return QMessageAuthenticationCode::hash(d, k, QCryptographicHash::Sha256); };
    const QByteArray nonce = QByteArray::fromHex("0102030405060708");
    const QByteArray stream = mac("sms-ks" + nonce + QByteArray::fromHex("00000000"));
    QByteArray ct = password.toUtf8();
    for (int i = 0; i < ct.size(); ++i) ct[i] = char(ct[i] ^ stream[i]);
    constexpr auto b64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    return "1" + QString::fromLatin1((nonce + ct + mac("sms-tag" + nonce + ct).left(8)).toBase64(b64));
}

}  // namespace kt

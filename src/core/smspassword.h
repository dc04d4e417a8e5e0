#pragma once
// The SMS password store: the SMS gateway password, kept out of the clear.
//
// The store is the file varlodata/smsparola.dat holding one entry (one line). An entry is empty
// (no password) or "1" followed by base64url(nonce 8 bytes | ciphertext | tag 8 bytes): the
// password's UTF-8 bytes XOR-ed with an HMAC-SHA256 key stream (key, nonce, block counter) and
// authenticated with HMAC-SHA256 over the nonce and the ciphertext. The 32-byte key is made at
// random the first time a password is stored and kept apart from the data: in the installation
// file kurulum.ini of the program folder (key "sms_anahtar"), so a copy of the data folder (a
// backup) does not carry what is needed to read the password. Without the key, or with a changed
// entry, the password reads as empty and has to be typed again in the SMS settings.
//
// The password is never logged, shown or published as a global by name.
#include <QString>

#include "platform/result.h"

namespace kc {

QString smsPasswordStorePath();  // "varlodata/smsparola.dat"

// Loads the store's entry into msifre; a missing store is created with one empty entry.
kp::Result<QString> loadSmsPasswordStore();

// Scrambles `password` and writes it as the store's entry; sets msifre and mssifre.
kp::Status saveSmsPassword(const QString& password);

// The entry for `password` ("" for an empty password); makes the key when there is none.
QString scrambleSmsPassword(const QString& password);
// The password of an entry; "" for an empty, changed or unreadable entry. Characters that are
// not printable are dropped.
QString unscrambleSmsPassword(const QString& entry);

}  // namespace kc

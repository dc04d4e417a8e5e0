#pragma once
// The SMS password store: the SMS gateway password, kept out of the clear.
//
// The store is the file varlodata/smsparola.dat holding one entry (one line). An entry is
//   ""   no password;
//   "2"  followed by base64url(nonce 24 bytes | libsodium secret box of the password's UTF-8
//        bytes): XSalsa20-Poly1305 under a 32-byte key, a fresh random nonce for every seal;
//   "1"  the older seal (an HMAC-SHA256 key stream with an 8-byte tag under the key
//        "sms_anahtar"), still opened so that the start-up can rewrite it once as a "2" entry.
// The key is made at random the first time a password is sealed and kept apart from the data: in
// the installation file kurulum.ini of the program folder (key "sms_kutu_anahtari"), so a copy of
// the data folder (a backup) does not carry what is needed to open the password. A key or an entry
// that cannot be written is reported; an entry that cannot be opened (no key, a changed entry)
// reads as no password and the SMS account form says so.
//
// The password is never logged, shown or published as a global by name.
#include <QString>

#include "platform/result.h"

namespace kc {

QString smsPasswordStorePath();  // "varlodata/smsparola.dat"

// Loads the store's entry into msifre; a missing store is created with one empty entry.
kp::Result<QString> loadSmsPasswordStore();

// Seals `password` and writes it as the store's entry; sets msifre and mssifre. A key that cannot
// be stored or an entry that cannot be written leaves the store as it was and is reported.
kp::Status saveSmsPassword(const QString& password);

// The entry for `password` ("" for an empty password); makes and stores the key when there is
// none, and fails when the key cannot be stored.
kp::Result<QString> sealSmsPassword(const QString& password);

struct OpenedSmsPassword {
    QString password;       // characters that are not printable dropped
    bool unreadable = false;  // a stored entry that could not be opened
    bool oldForm = false;     // opened from the older "1" seal
};
OpenedSmsPassword openSmsPassword(const QString& entry);
// The password of an entry; "" for an empty, changed or unreadable entry.
QString unscrambleSmsPassword(const QString& entry);

// Start-up, once after loading the store: an entry in the older seal is sealed again in the
// current form and written back (msifre follows). Nothing to do for any other entry.
kp::Status resealOldSmsPassword();

// For the SMS account form: the message to show when the stored password (msifre) cannot be
// opened, "" otherwise.
QString smsPasswordProblem();

}  // namespace kc

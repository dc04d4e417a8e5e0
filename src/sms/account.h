#pragma once
// The SMS gateway account: provider, user name, password and sender title, loaded once at
// start-up into smspanel, mskullan, mssifre and msbaslik.
//
// Settings rows: 54 sabit_d the user name in character-code form, sabit_n the active title row
// (55..57, anything else counts as 55); 55 sabit_d title 1, sabit_n the provider number; 56, 57
// titles 2 and 3. The password lives in the SMS password store (core/smspassword.h).
#include <QString>

#include "platform/result.h"

namespace kc {

// Character-code form: each character as its code page 1254 code, a three-character number
// aligned right. Reading takes at most 11 groups; a group below 32 (blanks, zero) gives nothing.
QString decodeCharCodes(const QString& stored);
QString encodeCharCodes(const QString& text);

// The active title row named by row 54's sabit_n: 55, 56 or 57 (anything else: 55).
int activeTitleRow(int stored);

// smsvok: opens the settings table (it stays selected) and loads the account. The stored
// password msifre (loaded by start-up from the password store) is unscrambled into mssifre.
kp::Status smsvok();

// TELNOYAP: a phone text of the register as a ten-digit mobile number. The digits are collected
// (everything else dropped); a value from 5050000000 to 5590000000 gives its ten digits (a leading
// zero falls away), any other non-zero value "hatalı tel", and digits worth zero (or none) come
// back as they are ("" when there are none).
QString TELNOYAP(const QString& phone);
// The digits 0-9 of `text` with leading zeros off, when they are ten with a value from `lowest`
// to `highest`; "" otherwise (TELNOYAP's test, and free SMS's with its own range).
QString mobileDigits(const QString& text, qulonglong lowest, qulonglong highest);

// ---- the "SMS Ayarları" form's saves: each writes its settings row at once and sets the
// global in use; a refusal comes back as the message to show ("" when saved) ----

// The user name, trimmed, 4 to 11 characters: row 54 sabit_d and mskullan ("Hatalı Kullanıcı adı").
QString saveSmsUser(const QString& text);
// The password, trimmed, 3 to 11 characters: the password store and mssifre ("Hatalı Şifre").
QString saveSmsAccountPassword(const QString& text);
// Sender title n (1..3), trimmed: stored in row 54 + n when it has 3 to 11 characters, stored empty
// otherwise; either way the stored value becomes msbaslik. Returns what was stored.
kp::Result<QString> saveSmsTitle(int n, const QString& text);
// The active title option n (1..3): row 54 sabit_n = 54 + n; msbaslik is read again.
kp::Status chooseSmsTitle(int n);
// Provider list entry n (1..7; 7 is stored as 6): row 55 sabit_n and smspanel.
kp::Status chooseSmsProvider(int entry);
// The titles as the form shows them: the three decoded titles (empty when shorter than three
// characters) and the active option 1..3.
struct SmsTitles {
    QString title[3];
    int active = 1;
};
kp::Result<SmsTitles> readSmsTitles();

}  // namespace kc

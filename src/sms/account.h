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

}  // namespace kc

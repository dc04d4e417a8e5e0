#pragma once
// Where the SMS gateways are and how long a request may take: values of the installation file
// kurulum.ini (core/settings.h), so every PC working on the program folder uses the same ones.
//
//   sms_adres_1 .. sms_adres_7   the provider addresses of the "SMS paneli" list (scheme and host,
//                                 optionally a port: "https://sms.saglayici.com.tr")
//   sms_zaman_siniri             the time limit of one request in seconds (default 30)
//   sms_test_kullanici, sms_test_numara, sms_test_baslik
//                                 the test account of the test gateway (provider 2 and the
//                                 "Deneme Mesajı" button); the title defaults to "BHZMDTCMSF"
// The test account's password is sealed like the account password (core/smspassword.h) in
// varlodata/smstest.dat.
#include <QString>

#include "platform/result.h"

namespace kc {

// The address shown for provider list entry n (1..7); "" when none is set.
QString smsProviderAddress(int entry);
kp::Status setSmsProviderAddress(int entry, const QString& address);

// The list entry whose address a provider number sends to: 0 and 1 entry 1; 2 entry 2 (the test
// gateway); 6 and 7 entry 7; 3, 4 and 5 entry 3. The GET client (provider 4) uses entry 4.
int smsPostEntry(int provider);
constexpr int kSmsGetEntry = 4;

// The time limit of one request in milliseconds (sms_zaman_siniri seconds; 30 s when unset or
// not a positive number).
int smsTimeLimitMs();

struct SmsTestAccount {
    QString user;
    QString password;
    QString number;
    QString title;
};
SmsTestAccount smsTestAccount();
kp::Status saveSmsTestAccount(const SmsTestAccount& a);

// True for an address that is not https (the form warns: the password travels readable).
bool smsAddressUnsafe(const QString& address);

}  // namespace kc

#pragma once
// User accounts: the ten account rows 61..70 of the settings table, the account reader MATFEN,
// the login and account-editor checks, and the first-start test.
//
// Account row layout (settings row 61..70):
//   sabit_a  1..20  full name in clear, blank-padded
//   sabit_a 21..30  user name, scrambled: one length character then up to 9 name characters
//   sabit_a 31..40  the ten rights levels, scrambled
//   sabit_a 41..50  blank
//   sabit_d  1..47  password, never reversible; blank = no password:
//                   "A" + salt + hash of libsodium's Argon2id at its interactive limits (47);
//                   older rows: "H" + salt + PBKDF2-SHA256 digest (45), still verified and
//                   rewritten as "A" at the next successful login
//   sabit_d 48..60  blank
// Each of the three parts (user name, password, levels) is rewritten without touching the others.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <future>
#include <optional>

#include "platform/result.h"

namespace kc {

constexpr int kFirstAccountRow = 61;  // the administrator
constexpr int kLastAccountRow = 70;

// One account as read from its row. The password itself is never available: only whether one is
// stored and whether a typed one matches it.
struct Account {
    int row = 0;            // settings row 61..70
    QString fullName;       // 20 characters as stored
    QString userName = "?";  // decoded; "?" when the area is empty or broken
    QString levels = "0000000000";  // ten digits "0".."3"
    QString passwordField;  // the stored salted digest (empty: no password)

    bool hasPassword() const { return !passwordField.isEmpty(); }
    // The password is stored in the older PBKDF2 form.
    bool passwordIsOldForm() const;
    // True when `password` (already trimmed, upper-cased and folded) is the stored password.
    bool passwordMatches(const QString& password) const;
    // The 50-character account record: full name 20, user name 10, password 10, levels 10. The
    // password positions never hold the password: "?" when none is stored, "*" otherwise.
    QString record() const;
    int level(int right) const;  // right 1..10
};

// Decodes one account from the two fields of its row.
Account decodeAccount(int row, const QString& sabitA, const QString& sabitD);

// Rewrite one part of an account row (the strings are the row's sabit_a / sabit_d, changed in
// place and returned at their full widths 50 / 60).
void encodeFullName(QString& sabitA, const QString& fullName);
void encodeUserName(QString& sabitA, const QString& userName);  // up to 9 of A-Z, 0-9
void encodeLevels(QString& sabitA, const QString& levels);      // ten digits 0..3
// Fresh random salt each time; fails (and leaves sabitD as it was) when the hash cannot be made.
[[nodiscard]] kp::Status encodePassword(QString& sabitD, const QString& password);

// The installation's factory-default credential (shipped as "QZ"): installation value
// "ilk_kimlik" (core/settings.h), "QZ" while the installation file has none.
QString fabrikaKimlik();

// The seed of the administrator's row for a new settings table: `namePart` as full name, the
// factory-default credential as user name and as password, every level 0. Returns {sabit_a, sabit_d}.
// The shipped credential's password is one fixed Argon2id hash (see users.cpp), which the
// first-start test knows without hashing.
kp::Result<std::pair<QString, QString>> adminSeedRow(const QString& namePart);

// Upper-cases with the Turkish rules and folds Ğ İ Ş Ö Ü Ç (and ğ ı ş) to G I S O U C.
QString foldCredential(const QString& text);
// True when every character is A-Z or 0-9.
bool isCredentialText(const QString& folded);

// ---- reading the settings table ----

// MATFEN: opens the settings table when needed, selects it, moves to row `row` (61..70) and reads
// the account there.
kp::Result<Account> MATFEN(int row);
// All ten accounts, rows 61..70 in order.
kp::Result<QList<Account>> readAccounts();
// First start: the administrator's stored user name and password are exactly the factory-default
// credential (not merely beginning with it).
bool isFirstStartAccount(const Account& admin);
bool ilkBaslangic();  // reads row 61; false when the settings table cannot be read
// isFirstStartAccount() when it needs no hash (another user name, or the untouched seed of the
// shipped credential) or the same stored password has been hashed for it since the start;
// nullopt when only the hash can tell. What is kept of a hash made is the stored
// salted digest, a digest of the credential and the answer, never a password: a password written
// since (here or by another PC) is another salted digest and is hashed again.
std::optional<bool> knownFirstStartAccount(const Account& admin);
// Forgets those answers: each start makes its own check.
void forgetFirstStartAnswers();
// Row 61 found by this start's hash to hold the shipped credential salted afresh (a seed written
// by an earlier version, or the credential typed in again) gets the seed's form of it: the same
// password, which later starts know without a hash. Only the password part is written, under the
// record's lock and only while the row still holds the field that was verified.
kp::Status keepShippedCredentialAsSeed();

// ilkBaslangic() with its password check (a deliberately slow hash) made on another thread while
// the start-up goes on: begun on row 61 as it is when made; answer() reads the row again and
// gives the thread's answer when the row is unchanged, otherwise checks it there and then. The
// answer is always that of ilkBaslangic() at the moment answer() is called.
class FirstStartCheck {
public:
    FirstStartCheck();
    ~FirstStartCheck();
    FirstStartCheck(const FirstStartCheck&) = delete;
    FirstStartCheck& operator=(const FirstStartCheck&) = delete;
    bool answer();

private:
    struct State;
    State* d_;
};

// isFirstStartAccount(admin) made on a thread of its own for a screen that shows the answer when
// it comes: `done(answer)` runs on the GUI thread through its event loop, and not at all when
// `receiver` is gone by then. Destroying the check waits for its hash.
class FirstStartCheckLater {
public:
    FirstStartCheckLater(const Account& admin, QObject* receiver, std::function<void(bool)> done);
    ~FirstStartCheckLater();
    FirstStartCheckLater(const FirstStartCheckLater&) = delete;
    FirstStartCheckLater& operator=(const FirstStartCheckLater&) = delete;
    const QString& passwordField() const { return field_; }  // of the account being checked
    // Until the hash is made; its answer is then on its way to `receiver`.
    void wait();

private:
    QString field_;
    std::future<void> hash_;
};
// Sets the globals of a first start: gelyer "ok", the administrator with every right at 3 and
// no name.
void applyFirstStart();

// Writes parts of account row `row` (each call touches only its own part).
kp::Status writeFullNameAndUser(int row, const QString& fullName, const QString& userName);
kp::Status writePassword(int row, const QString& fullName, const QString& password);
kp::Status writeLevels(int row, const QString& fullName, const QString& levels);

// ---- login ----

struct LoginOutcome {
    QString message;         // refusal for the message line; empty on success
    int index = -1;          // matching account (0 = administrator) or -1
    bool closeForm = false;  // a user name beginning with "ZIL": the form closes whatever happens
    bool ok() const { return index >= 0; }
};

// The login check over `accounts` (rows 61..70 in order) for the typed user name and password.
LoginOutcome checkLogin(const QList<Account>& accounts, const QString& user, const QString& password);
// After a successful login: an account whose password is still in the older form gets it
// rewritten in the current form (only the password part of the row changes). `typedPassword` is
// the login box's text; it is checked again here, so a wrong password never rewrites anything.
// Returns whether the row was rewritten.
kp::Result<bool> upgradePasswordAtLogin(const Account& account, const QString& typedPassword);
// Makes `account` the logged-in user: the mf_ globals, superyetki and hyetki (3 everywhere for
// the administrator).
void applyLogin(const Account& account);
// The login form's pre-fill flag: the administrator still has the factory-default credential and
// no later account has both a user name and a password.
bool loginPrefill(const QList<Account>& accounts);

// The administrator still has the factory-default credential while another account has been
// given a user name: every start opens as administrator without a login, and the main menu warns.
bool adminCredentialWarning(const QList<Account>& accounts);
// adminCredentialWarning() as far as it is known without a hash (knownFirstStartAccount()).
std::optional<bool> knownAdminCredentialWarning(const QList<Account>& accounts);
QString adminCredentialWarningText();

// ---- account editor checks (empty result: accepted; `folded` gets the accepted value) ----
QString checkNewUserName(const QString& a, const QString& b, const QString& fullName, QString* folded);
QString checkNewPassword(const QString& a, const QString& b, QString* folded);
// Account names are unique: the refusal when `fullName` (compared with Turkish case folding,
// blanks trimmed and runs of blanks counted as one) or `userName` is already held by an account
// other than row `ownRow`; empty when both are free.
QString checkNamesFree(const QList<Account>& accounts, int ownRow, const QString& fullName,
                       const QString& userName);

}  // namespace kc

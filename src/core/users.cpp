/*
 * Keeps the user accounts in rows of the settings table, each packed into two texts: sabit_a holds
 * the full name, the scrambled user name and the levels, sabit_d the password hash. Rows are read
 * through MATFEN and decodeAccount, and account edits go through rewriteRow, where the encode
 * functions replace their own slice. Login and the editor's checks fold typed text to A-Z and 0-9
 * in the same way and must stay alike. The first-start test hashes the factory credential against
 * the first account; its answers are cached under a mutex, because worker threads ask too.
 */
#include "core/users.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QPointer>
#include <sodium.h>

#include <future>
#include <mutex>
#include <optional>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/secretkit.h"
#include "core/settings.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

// The index of a character is the number that scramble shifts, and encodeUserName also writes a
// name's length through it (index 5 is '5'), so the order must not change.
const QString kAlphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
// The scrambled alphabet the user name and the levels are written in.
const QString kScrambled = QStringLiteral("K7QX2MZ0R5VBJ9DW1HT4YC8NF3LSG6PEAUIO");

constexpr int kAreaA = 20;      // sabit_a: the scrambled area starts after the full name
constexpr int kUserPos = 20;    // sabit_a 21..30
constexpr int kLevelPos = 30;   // sabit_a 31..40
constexpr int kPassPos = 0;     // sabit_d 1..45
// Wide enough for the Argon2id form, 1 + 22 + 24 = 47 characters; the older form takes 1 + 12 + 32
// = 45.
constexpr int kPassLen = 47;
// The password as libsodium's Argon2id hash at its interactive limits, kept short enough for the
// row: "A" stands for the fixed head of the hash text, then the salt (16 bytes) and an 18-byte
// hash, each in base64 without padding. The limits are pinned here, not taken from the library's
// current defaults, so that a stored hash keeps verifying whatever a later libsodium prefers.
constexpr char kArgonMark = 'A';
constexpr unsigned long long kArgonOps = 2;
constexpr size_t kArgonMem = 67108864;  // 64 MiB
static_assert(kArgonOps == crypto_pwhash_OPSLIMIT_INTERACTIVE);
static_assert(kArgonMem == crypto_pwhash_MEMLIMIT_INTERACTIVE);
constexpr int kArgonHashBytes = 18;
// 16 salt bytes give 22 base64 characters without padding and 18 hash bytes give exactly 24, so
// the two can be cut apart by position.
constexpr int kArgonFieldLen = 1 + 22 + 24;
// Here m counts KiB: 65536 KiB is kArgonMem, and t is kArgonOps. A stored field carries no limits
// of its own, so changing any of the three would stop existing fields from verifying.
const char kArgonHead[] = "$argon2id$v=19$m=65536,t=2,p=1$";

// The seed of the administrator's row holds the shipped credential as its password in one fixed
// form: its Argon2id hash at the same limits with the fixed salt "kurum-seed-row61". That password
// is no secret (shipped with every copy, and to be changed at once), so a fixed salt hides nothing
// of it; in return a row still holding the seed is known to hold the credential by comparing the
// field, without a hash at every start. Every password written by the account editor or a login
// gets a fresh salt; a seed made for another installation credential too.
const QString kShippedCredential = QStringLiteral("QZ");
const QString kShippedSeedPassword = QStringLiteral("Aa8HgyJ3tm7BiNT8aa0r7DYjBQoRSk96Br+f2eRyzXVMAge");

// The older form, still read until the next successful login rewrites it: "H", a 12-character
// salt and a 32-character PBKDF2-SHA256 digest (20000 rounds), base64url.
constexpr char kPbkdfMark = 'H';
constexpr int kRounds = 20000;
constexpr int kDigestBytes = 24;  // 32 characters

// Shifts the index by an amount that depends on the place: 'B' (11) at place 1 gives 11 + 5 + 13 =
// 29, stored as '6'. A character outside the alphabet becomes a blank, which unscramble reports as
// null.
QChar scramble(QChar c, int pos) {
    const int k = kAlphabet.indexOf(c);
    if (k < 0) return u' ';
    return kScrambled.at((k + 5 * pos + 13) % 36);
}
// The plain character, or a null QChar when `c` is not a scrambled character.
QChar unscramble(QChar c, int pos) {
    const int j = kScrambled.indexOf(c);
    if (j < 0) return QChar();
    // The C++ remainder keeps the sign of a negative number, so a multiple of 36 is added before
    // the second one. '6' at place 1 gives 29 - 5 - 13 = 11, again 'B'.
    return kAlphabet.at(((j - 5 * pos - 13) % 36 + 36 * 4) % 36);
}

QString fit(const QString& s, int width) { return kp::padRight(s, width); }

QByteArray digest(const QString& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kRounds, kDigestBytes);
}
QByteArray b64(const QByteArray& b) {
    return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// Opens the table on first use and leaves it selected in the workspace; a caller that must not
// disturb the selection has to restore it, as FirstStartCheck does.
kp::Result<kp::Table*> settingsTable() {
    if (!kp::ws().isOpen("sabitler")) {
        kp::Status st = dosyaac("sabitler", DataFolder);
        if (!st) return st;
    }
    kp::ws().select("sabitler");
    kp::Table* t = kp::ws().get("sabitler");
    if (!t) return kp::Status::error("Ayarlar tablosu açılamadı.");
    return t;
}

// Later reads, locks and replaces act on the record this moves to, so it has to come before them.
kp::Status goRow(kp::Table* t, int row) {
    if (!t->go(row)) return kp::Status::error(QString("Ayarlar tablosunda %1. satır yok.").arg(row));
    return {};
}

}  // namespace

// ---- the account area ----

bool Account::passwordMatches(const QString& password) const {
    // The mark and the exact length together choose the form; a field that fits neither, an empty
    // one included, matches no password.
    if (passwordField.size() == kArgonFieldLen && passwordField.at(0) == QChar(kArgonMark)) {
        if (!sodiumReady()) return false;
        // Rebuilds the full hash text that libsodium verifies: the fixed head, the 22-character
        // salt, '$' and the hash. The verifier takes salt and limits from this text.
        const QByteArray text = kArgonHead + passwordField.mid(1, 22).toLatin1() + '$' +
                                passwordField.mid(23).toLatin1();
        const QByteArray pw = password.toUtf8();
        return crypto_pwhash_str_verify(text.constData(), pw.constData(), quint64(pw.size())) == 0;
    }
    if (passwordField.size() != 1 + 12 + 32 || passwordField.at(0) != QChar(kPbkdfMark)) return false;
    // The 12 characters decode to 9 salt bytes, and those bytes, not the text, go into the digest.
    // The stored digest stays text and is compared with the new one in base64.
    const QByteArray salt = QByteArray::fromBase64(passwordField.mid(1, 12).toLatin1(),
                                                   QByteArray::Base64UrlEncoding);
    const QByteArray want = passwordField.mid(13).toLatin1();
    const QByteArray got = b64(digest(password, salt));
    // Compare without stopping at the first difference.
    if (got.size() != want.size()) return false;
    int diff = 0;
    for (int i = 0; i < got.size(); ++i) diff |= got[i] ^ want[i];
    return diff == 0;
}

// The password column shows ten asterisks or a '?', so the field itself does not reach this text.
QString Account::record() const {
    return fit(fullName, 20) + fit(userName, 10) + fit(hasPassword() ? QString(10, u'*') : "?", 10) +
           fit(levels, 10);
}

// `right` counts from 1, and a number outside 1..10 gives level 0. `levels` must hold ten digits,
// as decodeAccount makes it, because the index is not checked against its length.
int Account::level(int right) const {
    if (right < 1 || right > 10) return 0;
    return levels.at(right - 1).digitValue();
}

// Accepts whatever the fields contain: a part that cannot be decoded becomes '?', level 0 or an
// empty password instead of an error. The places passed to unscramble (0 to 9 for the user name,
// 20 to 29 for the levels) must equal those of the encode functions, or stored rows become
// unreadable.
Account decodeAccount(int row, const QString& sabitA, const QString& sabitD) {
    Account a;
    a.row = row;
    const QString A = fit(sabitA, 50);
    const QString D = fit(sabitD, 60);
    a.fullName = A.left(20);

    // User name: a length character, then the name.
    const QChar lenChar = unscramble(A.at(kUserPos), 0);
    const int len = lenChar.isNull() ? -1 : kAlphabet.indexOf(lenChar);
    // '0' has index 0 and a letter 10 or more; both are refused as a length and give the user name
    // "?", which the checks further down take as a row without a user name.
    if (len >= 1 && len <= 9) {
        QString name;
        for (int i = 0; i < len; ++i) {
            const QChar c = unscramble(A.at(kUserPos + 1 + i), i + 1);
            name += c.isNull() ? QChar(u'?') : c;
        }
        a.userName = name;
    } else {
        a.userName = "?";
    }

    QString levels;
    for (int i = 0; i < 10; ++i) {
        // A blank or damaged cell reads as '0', the lowest level, so unreadable data raises no
        // right.
        const QChar c = unscramble(A.at(kLevelPos + i), 20 + i);
        levels += (c == u'1' || c == u'2' || c == u'3') ? c : QChar(u'0');
    }
    a.levels = levels;

    // Trimming takes off the padding, so that the 45-character older form passes the exact length
    // test in passwordMatches. Text with neither mark counts as no password.
    const QString p = D.mid(kPassPos, kPassLen).trimmed();
    a.passwordField = p.startsWith(QChar(kArgonMark)) || p.startsWith(QChar(kPbkdfMark)) ? p : QString();
    return a;
}

// Everything from kAreaA on is carried over, so the user name and levels survive a change of the
// full name.
void encodeFullName(QString& sabitA, const QString& fullName) {
    sabitA = fit(fit(fullName, 20) + fit(sabitA, 50).mid(kAreaA), 50);
}

// Writes the length at place 0, then nine characters, filled up with '0'. For a five-letter name
// the length is '5', 5 + 13 = 18, stored as 'T'; decodeAccount then reads five characters and
// ignores the fill. The name is cut at nine and should be folded already, since a character
// outside the alphabet reads back as '?'.
void encodeUserName(QString& sabitA, const QString& userName) {
    QString A = fit(sabitA, 50);
    const QString name = userName.left(9);
    QString part = scramble(kAlphabet.at(name.size()), 0);
    for (int i = 0; i < 9; ++i)
        part += scramble(i < name.size() ? name.at(i) : QChar(u'0'), i + 1);
    A.replace(kUserPos, 10, part);
    sabitA = A;
}

// Writes ten cells whatever the length of `levels`: missing ones and those outside '0' to '3'
// become '0'.
void encodeLevels(QString& sabitA, const QString& levels) {
    QString A = fit(sabitA, 50);
    QString part;
    for (int i = 0; i < 10; ++i) {
        QChar c = i < levels.size() ? levels.at(i) : QChar(u'0');
        if (c < u'0' || c > u'3') c = u'0';
        part += scramble(c, 20 + i);
    }
    A.replace(kLevelPos, 10, part);
    sabitA = A;
}

bool Account::passwordIsOldForm() const { return passwordField.startsWith(QChar(kPbkdfMark)); }

// `sabitD` is assigned only after the hash has succeeded, so on an error the caller's text is
// unchanged. The call blocks while the hash is computed over its 64 MiB.
kp::Status encodePassword(QString& sabitD, const QString& password) {
    if (!sodiumReady()) return kp::Status::error(QString::fromUtf8("Şifreleme kitaplığı başlatılamadı."));
    unsigned char salt[crypto_pwhash_SALTBYTES];
    unsigned char hash[kArgonHashBytes];
    randombytes_buf(salt, sizeof salt);
    const QByteArray pw = password.toUtf8();
    if (crypto_pwhash(hash, sizeof hash, pw.constData(), quint64(pw.size()), salt, kArgonOps, kArgonMem,
                      crypto_pwhash_ALG_ARGON2ID13) != 0)
        return kp::Status::error(QString::fromUtf8("Şifre için yeterli bellek yok; şifre kaydedilmedi."));
    // The standard base64 alphabet, not the URL one that b64 uses, because passwordMatches pastes
    // these characters straight into libsodium's hash text.
    constexpr auto kPlain = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    const QString field = QChar(kArgonMark) +
                          QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(salt), sizeof salt).toBase64(kPlain)) +
                          QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toBase64(kPlain));
    sodium_memzero(hash, sizeof hash);
    QString D = fit(sabitD, 60);
    D.replace(kPassPos, kPassLen, fit(field, kPassLen));
    sabitD = D;
    return {};
}

// A configured value shorter than two characters is ignored, as checkLogin refuses names and
// passwords that short.
QString fabrikaKimlik() {
    const QString v = kp::trim(installationValue("ilk_kimlik", "QZ"));
    return v.size() >= 2 ? v : QStringLiteral("QZ");
}

kp::Result<std::pair<QString, QString>> adminSeedRow(const QString& namePart) {
    QString a = fit(namePart, 50), d = fit(QString(), 60);
    encodeFullName(a, namePart);
    encodeUserName(a, fabrikaKimlik());
    // Zero levels take nothing from the administrator: applyLogin gives the first account row
    // level 3 for all ten rights.
    encodeLevels(a, "0000000000");
    if (fabrikaKimlik() == kShippedCredential)
        d.replace(kPassPos, kPassLen, fit(kShippedSeedPassword, kPassLen));
    else if (kp::Status st = encodePassword(d, fabrikaKimlik()); !st)
        return st;
    return std::pair{a, d};
}

// Lets a name typed with or without Turkish letters reach the same account: ŞÜKRÜ becomes SUKRU.
// Login, password upgrade and the editor must all pass through it, because stored names and hashes
// are made from the folded text.
QString foldCredential(const QString& text) {
    QString s = kp::trUpper(text);
    for (QChar& c : s) {
        switch (c.unicode()) {
        case 0x011E: case 0x011F: c = u'G'; break;  // Ğ ğ
        case 0x0130: case 0x0131: c = u'I'; break;  // İ ı
        case 0x015E: case 0x015F: c = u'S'; break;  // Ş ş
        case 0x00D6: c = u'O'; break;               // Ö
        case 0x00DC: c = u'U'; break;               // Ü
        case 0x00C7: c = u'C'; break;               // Ç
        default: break;
        }
    }
    return s;
}

// An empty text passes; checkLogin and checkPair have tested the length before they ask.
bool isCredentialText(const QString& folded) {
    for (QChar c : folded)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
    return true;
}

// ---- the settings table ----

kp::Result<Account> MATFEN(int row) {
    // Leaves the settings table selected and standing on `row`.
    auto t = settingsTable();
    if (!t) return t.status();
    if (kp::Status st = goRow(*t, row); !st) return st;
    return decodeAccount(row, (*t)->c("sabit_a"), (*t)->c("sabit_d"));
}

// The index in the list is the row minus kFirstAccountRow, so index 0 is the administrator; the
// functions below rely on this when they use first() and start their loops at 1. One unreadable
// row fails the whole list.
kp::Result<QList<Account>> readAccounts() {
    QList<Account> list;
    for (int r = kFirstAccountRow; r <= kLastAccountRow; ++r) {
        auto a = MATFEN(r);
        if (!a) return a.status();
        list << a.value();
    }
    return list;
}

namespace {
// The first-start hashes made since the start: a stored password field, the digest of the
// credential it was tested with and whether it matched. The answer depends on nothing else, and
// a password written anew is another field (a fresh salt every time).
struct FirstStartAnswer {
    QString field;
    QByteArray credential;
    bool matches = false;
};
// Guards gAnswers, which workers fill while other threads may read it. It is not held during a
// password hash, so a lookup does not wait for one.
std::mutex gAnswersMutex;
QList<FirstStartAnswer> gAnswers;  // a few: one per stored password met since the start
constexpr int kKeptAnswers = 8;

QByteArray credentialDigest(const QString& credential) {
    return QCryptographicHash::hash(credential.toUtf8(), QCryptographicHash::Sha256);
}

// Answers without a password hash, and nullopt means that only one could tell. The shipped seed is
// recognised by comparing the field, so it needs no cached answer.
std::optional<bool> knownFactoryPassword(const QString& field, const QString& credential) {
    if (field == kShippedSeedPassword && credential == kShippedCredential) return true;
    const QByteArray cred = credentialDigest(credential);
    std::lock_guard lock(gAnswersMutex);
    for (const FirstStartAnswer& a : gAnswers)
        if (a.field == field && a.credential == cred) return a.matches;
    return std::nullopt;
}

// Whether `admin`'s stored password is `credential`: hashed once for each stored password.
bool factoryPasswordMatches(const Account& admin, const QString& credential) {
    if (auto known = knownFactoryPassword(admin.passwordField, credential)) return *known;
    // Runs outside the lock, so two threads asking at once may both compute and append the answer;
    // the entries are equal and the lookup takes the first.
    const bool matches = admin.passwordMatches(credential);
    std::lock_guard lock(gAnswersMutex);
    // The oldest answer drops out at the limit; if it is asked for again, it is computed again.
    if (gAnswers.size() >= kKeptAnswers) gAnswers.removeFirst();
    gAnswers.append({admin.passwordField, credentialDigest(credential), matches});
    return matches;
}
}  // namespace

bool isFirstStartAccount(const Account& admin) {
    const QString cred = fabrikaKimlik();
    // The name is compared first, so a renamed administrator costs no hash.
    return admin.userName == cred && factoryPasswordMatches(admin, cred);
}

std::optional<bool> knownFirstStartAccount(const Account& admin) {
    const QString cred = fabrikaKimlik();
    if (admin.userName != cred) return false;
    return knownFactoryPassword(admin.passwordField, cred);
}

// Replaces a freshly salted hash of the shipped credential with the fixed seed text, which later
// starts recognise by comparison. It acts only on a match already in the cache, so a first-start
// check must have finished before it, with no forgetFirstStartAnswers in between.
kp::Status keepShippedCredentialAsSeed() {
    const QString cred = fabrikaKimlik();
    if (cred != kShippedCredential) return {};
    auto t = settingsTable();
    if (!t) return t.status();
    if (kp::Status st = goRow(*t, kFirstAccountRow); !st) return st;
    // Only a field this start has verified to hold the credential, and only while the row still
    // holds it: another PC's change meanwhile stays as it was written.
    const auto verified = [&] {
        const Account a = decodeAccount(kFirstAccountRow, (*t)->c("sabit_a"), (*t)->c("sabit_d"));
        return a.userName == cred && a.passwordField != kShippedSeedPassword &&
               knownFactoryPassword(a.passwordField, cred).value_or(false);
    };
    if (!verified()) return {};
    if (kp::Status st = (*t)->lockRecord(); !st) return st;  // and the row read again
    // The row may have changed between the first test and the lock, so verified() is asked again
    // under it. The status is kept rather than returned at once, so that unlockRecord is reached
    // in each case.
    kp::Status st;
    if (verified()) {
        QString d = fit((*t)->c("sabit_d"), 60);
        d.replace(kPassPos, kPassLen, fit(kShippedSeedPassword, kPassLen));
        st = (*t)->replace("sabit_d", kp::Value(d));
    }
    (*t)->unlockRecord();
    return st;
}

void forgetFirstStartAnswers() {
    std::lock_guard lock(gAnswersMutex);
    gAnswers.clear();
}

// A row that cannot be read counts as no first start.
bool ilkBaslangic() {
    auto a = MATFEN(kFirstAccountRow);
    return a && isFirstStartAccount(a.value());
}

// `admin` is the row as the worker got it. `matches` is valid until its result is fetched, and
// stays invalid when no worker was started.
struct FirstStartCheck::State {
    std::optional<Account> admin;
    std::future<bool> matches;
};

// Reads the row and the credential on the calling thread and leaves only the hash to the worker,
// so the workspace is not used from two threads. MATFEN changes the selected table, hence the
// saved alias.
FirstStartCheck::FirstStartCheck() : d_(new State) {
    const QString selected = kp::ws().selectedAlias();
    auto a = MATFEN(kFirstAccountRow);
    if (!selected.isEmpty()) kp::ws().select(selected);
    if (!a || a.value().userName != fabrikaKimlik() || !sodiumReady()) return;
    d_->admin = a.value();
    const Account admin = a.value();
    const QString cred = fabrikaKimlik();
    d_->matches = std::async(std::launch::async, [admin, cred] { return factoryPasswordMatches(admin, cred); });
}

FirstStartCheck::~FirstStartCheck() {
    if (d_->matches.valid()) d_->matches.wait();
    delete d_;
}

// Reads the row again, since it may have been written while the hash ran; the worker's result
// counts only if user name, password field and credential are still the same. A second call finds
// the future used up and goes through isFirstStartAccount, where the cache normally answers.
bool FirstStartCheck::answer() {
    auto now = MATFEN(kFirstAccountRow);
    if (!now) return false;
    const Account& a = now.value();
    if (d_->admin && d_->matches.valid() && a.userName == d_->admin->userName &&
        a.passwordField == d_->admin->passwordField && a.userName == fabrikaKimlik())
        return d_->matches.get();
    return isFirstStartAccount(a);
}

// The worker gets copies of the account and the credential, so it depends on neither the caller's
// objects nor the table.
FirstStartCheckLater::FirstStartCheckLater(const Account& admin, QObject* receiver, std::function<void(bool)> done)
    : field_(admin.passwordField) {
    const QString cred = fabrikaKimlik();
    QPointer<QObject> to(receiver);
    hash_ = std::async(std::launch::async, [admin, cred, to, done = std::move(done)] {
        const bool answer = admin.userName == cred && factoryPasswordMatches(admin, cred);
        // The call is queued to the application object, not the receiver, which may be gone by
        // then; the QPointer is tested when the call runs, and a deleted receiver gets no answer.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [to, done, answer] {
                if (to) done(answer);
            }, Qt::QueuedConnection);
    });
}

FirstStartCheckLater::~FirstStartCheckLater() { wait(); }

// Waits for the worker only: the queued call to `done` may still be pending when this returns.
void FirstStartCheckLater::wait() {
    if (hash_.valid()) hash_.wait();
}

// Gives level 3 for every right without a login. Unlike applyLogin, it leaves mf_kullan, mf_yer
// and mf_yetki as they are.
void applyFirstStart() {
    Context& c = ctx();
    c.gelyer = "ok";
    c.superyetki = true;
    c.hyetki.fill(3);
    c.mf_adsoy.clear();
}

namespace {
// `change` edits the row's two fields and returns a Status; nothing is written when it fails.
template <class F>
kp::Status rewriteRow(int row, F change) {
    // Keeps an edit from reaching a row of the settings table outside the account range.
    if (row < kFirstAccountRow || row > kLastAccountRow)
        return kp::Status::error("Geçersiz kullanıcı satırı.");
    auto t = settingsTable();
    if (!t) return t.status();
    if (kp::Status st = goRow(*t, row); !st) return st;
    QString a = (*t)->c("sabit_a"), d = (*t)->c("sabit_d");
    if (kp::Status st = change(a, d); !st) return st;
    // Both fields are written in one replace even when `change` edits only one; the other gets
    // back the value read above.
    return (*t)->replace({{"sabit_a", kp::Value(a)}, {"sabit_d", kp::Value(d)}});
}
}  // namespace

kp::Status writeFullNameAndUser(int row, const QString& fullName, const QString& userName) {
    return rewriteRow(row, [&](QString& a, QString&) {
        encodeFullName(a, fullName);
        encodeUserName(a, userName);
        return kp::Status();
    });
}

// The name is edited before the password but stands or falls with it: if the hash fails,
// rewriteRow writes neither.
kp::Status writePassword(int row, const QString& fullName, const QString& password) {
    return rewriteRow(row, [&](QString& a, QString& d) {
        encodeFullName(a, fullName);
        return encodePassword(d, password);
    });
}

kp::Status writeLevels(int row, const QString& fullName, const QString& levels) {
    return rewriteRow(row, [&](QString& a, QString&) {
        encodeFullName(a, fullName);
        encodeLevels(a, levels);
        return kp::Status();
    });
}

// ---- login ----

LoginOutcome checkLogin(const QList<Account>& accounts, const QString& userIn, const QString& passIn) {
    LoginOutcome out;
    const QString user = kp::trUpper(kp::trim(userIn));
    const QString pass = kp::trUpper(kp::trim(passIn));
    // Depends on the user name alone and is set before the checks, so it is reported with a
    // refused login as well as an accepted one.
    out.closeForm = user.startsWith(QStringLiteral("ZIL")) || user.startsWith(QString::fromUtf8("ZİL"));

    if (user.size() < 2 || user.size() > 10)
        out.message = QString::fromUtf8("Kullanıcı adı en az 2, en fazla 10 karakterden oluşabilir !");
    // When both lengths are wrong, this message replaces the one about the user name; the
    // character tests below work the same way.
    if (pass.size() < 2 || pass.size() > 10)
        out.message = QString::fromUtf8("Kullanıcı şifresi en az 2, en fazla 10 karakterden oluşabilir !");
    if (!out.message.isEmpty()) return out;

    const QString u = foldCredential(user);
    const QString p = foldCredential(pass);
    if (!isCredentialText(u))
        out.message = QString::fromUtf8("Kullanıcı adında A-Z  veya 0-9 karakterlerini kullanmalısınız !");
    if (!isCredentialText(p))
        out.message = QString::fromUtf8("Şifrenizde yalnızca A-Z veya 0-9 karakterlerini kullanmalısınız !");
    if (!out.message.isEmpty()) return out;

    for (int i = 0; i < accounts.size(); ++i) {
        const Account& a = accounts.at(i);
        // The name is compared before the password, so only accounts of that name cost a hash. A
        // row without a user name holds "?", which the character test has already kept out of `u`.
        if (kp::trim(a.userName) == u && a.passwordMatches(p)) {
            out.index = i;
            return out;
        }
    }
    out.message = QString::fromUtf8("Hatalı Kullanıcı veya şifre !");
    return out;
}

// True only when the row was rewritten; false means that the field is not in the older form or the
// password does not match. The text is folded as in checkLogin, so the new hash is made from the
// same string that later logins compare.
kp::Result<bool> upgradePasswordAtLogin(const Account& account, const QString& typedPassword) {
    if (!account.passwordIsOldForm()) return false;
    const QString password = foldCredential(kp::trUpper(kp::trim(typedPassword)));
    if (!account.passwordMatches(password)) return false;
    kp::Status st = rewriteRow(account.row, [&](QString&, QString& d) { return encodePassword(d, password); });
    if (!st) return st;
    return true;
}

void applyLogin(const Account& account) {
    Context& c = ctx();
    c.superyetki = account.row == kFirstAccountRow;
    c.mf_adsoy = account.fullName;
    c.mf_kullan = account.userName;
    c.mf_yer = account.row;
    c.mf_yetki = account.levels;
    // Rights count from 1 and hyetki from 0: right 1 goes to hyetki[0]. The administrator's own
    // levels are kept in mf_yetki but do not count here.
    for (int n = 1; n <= 10; ++n) c.hyetki[n - 1] = c.superyetki ? 3 : account.level(n);
}

bool loginPrefill(const QList<Account>& accounts) {
    if (accounts.isEmpty() || !isFirstStartAccount(accounts.first())) return false;
    for (int i = 1; i < accounts.size(); ++i) {
        const Account& a = accounts.at(i);
        // Another account counts only if it could log in, with a readable user name of two or more
        // characters and a password.
        if (a.userName != "?" && a.userName.size() >= 2 && a.hasPassword()) return false;
    }
    return true;
}

namespace {
// Looser than the test in loginPrefill: a readable user name is enough, with or without a
// password.
bool otherAccounts(const QList<Account>& accounts) {
    for (int i = 1; i < accounts.size(); ++i)
        if (accounts.at(i).userName != "?") return true;
    return false;
}
}  // namespace

bool adminCredentialWarning(const QList<Account>& accounts) {
    // The hash is checked only when it matters: other accounts exist.
    return !accounts.isEmpty() && otherAccounts(accounts) && isFirstStartAccount(accounts.first());
}

// Gives the answer of adminCredentialWarning without its password hash, or nullopt when only the
// hash could tell.
std::optional<bool> knownAdminCredentialWarning(const QList<Account>& accounts) {
    if (accounts.isEmpty() || !otherAccounts(accounts)) return false;
    return knownFirstStartAccount(accounts.first());
}

QString adminCredentialWarningText() {
    return QString::fromUtf8("DİKKAT: Yönetici hâlâ ilk kurulum şifresiyle; program her açılışta şifre "
                             "sormadan yönetici olarak açılıyor. Kullanıcılar ve Yetkilendirme "
                             "bölümünden yöneticiye bir şifre verin.");
}

// ---- account editor ----

namespace {
// Returns "" for an accepted pair and sets `folded` only then. A length error replaces the
// mismatch message, and the characters are tested only when both checks passed, so one value then
// speaks for both. The limit of 9 is what encodeUserName can store.
QString checkPair(const QString& a0, const QString& b0, const QString& lengthMessage, QString* folded) {
    const QString a = kp::trUpper(kp::trim(a0));
    const QString b = kp::trUpper(kp::trim(b0));
    QString msg;
    bool pass12 = true;
    if (a != b) {
        msg = QString::fromUtf8("Girilen değerler aynı değil");
        pass12 = false;
    }
    if (a.size() < 2 || a.size() > 9 || b.size() < 2 || b.size() > 9) {
        msg = lengthMessage;
        pass12 = false;
    }
    if (pass12) {
        const QString f = foldCredential(a);
        if (!isCredentialText(f))
            msg = QString::fromUtf8("Girişinizde A-Z  veya 0-9 karakterlerini kullanmalısınız");
        else if (folded)
            *folded = f;
    }
    return msg;
}
}  // namespace

QString checkNewUserName(const QString& a, const QString& b, const QString& fullName, QString* folded) {
    QString f;
    QString msg = checkPair(a, b, QString::fromUtf8("Kullanıcı adı en az 2, en fazla 9 karakterden oluşabilir"), &f);
    // Tested last, so a full name under five characters hides any message about the user name and
    // leaves `folded` untouched.
    if (kp::trim(fullName).size() < 5) msg = QString::fromUtf8("Adı Soyadı Hanesini doldurmanız gerekmektedir.");
    if (msg.isEmpty() && folded) *folded = f;
    return msg;
}

QString checkNewPassword(const QString& a, const QString& b, QString* folded) {
    QString f;
    QString msg = checkPair(a, b, QString::fromUtf8("Şifreniz en az 2, en fazla 9 karakterden oluşabilir"), &f);
    if (msg.isEmpty() && folded) *folded = f;
    return msg;
}

namespace {
// A full name as account names are compared: trimmed, runs of blanks as one, Turkish upper case.
QString nameKey(const QString& fullName) { return kp::trUpper(fullName.left(20).simplified()); }
}  // namespace

// Compares with each row but the one being edited. Empty full names collide with nothing, and "?"
// is skipped because rows without a user name share it. `userName` should be folded already, as
// stored names are.
QString checkNamesFree(const QList<Account>& accounts, int ownRow, const QString& fullName,
                       const QString& userName) {
    const QString key = nameKey(fullName);
    for (const Account& a : accounts) {
        if (a.row == ownRow) continue;
        if (!key.isEmpty() && nameKey(a.fullName) == key)
            return QString::fromUtf8("Bu Adı Soyadı başka bir kullanıcıya ait; başka bir ad girin.");
        if (a.userName != "?" && kp::trim(a.userName) == kp::trim(userName))
            return QString::fromUtf8("Bu kullanıcı adı başka bir kullanıcıya ait; başka bir kullanıcı adı girin.");
    }
    return {};
}

}  // namespace kc

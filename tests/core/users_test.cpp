// Account rows: the scrambled area, the salted password, MATFEN, the first-start test, the login
// rules and the account editor's checks.
#include "core/users.h"

#include <QCoreApplication>
#include <sodium.h>

#include "core/settings.h"
#include "platform/text.h"
#include "core/users_fixture.h"

namespace {

using kc::Account;
using kt::AccountsTest;

TEST(AccountArea, EachPartIsRewrittenWithoutTouchingTheOthers) {
    QString a(50, u' '), d(60, u' ');
    kc::encodeFullName(a, QString::fromUtf8("Ayşe Yılmaz"));
    kc::encodeUserName(a, "AYSE1");
    ASSERT_TRUE(kc::encodePassword(d, "GIZLI9"));
    kc::encodeLevels(a, "0123012301");
    Account acc = kc::decodeAccount(62, a, d);
    EXPECT_EQ(acc.fullName, kp::padRight(QString::fromUtf8("Ayşe Yılmaz"), 20));
    EXPECT_EQ(acc.userName, "AYSE1");
    EXPECT_EQ(acc.levels, "0123012301");
    EXPECT_TRUE(acc.passwordMatches("GIZLI9"));

    const QString dBefore = d;
    kc::encodeUserName(a, "YENI");
    acc = kc::decodeAccount(62, a, d);
    EXPECT_EQ(acc.userName, "YENI");
    EXPECT_EQ(acc.levels, "0123012301");
    EXPECT_EQ(d, dBefore);

    kc::encodeLevels(a, "3333333333");
    ASSERT_TRUE(kc::encodePassword(d, "BASKA"));
    acc = kc::decodeAccount(62, a, d);
    EXPECT_EQ(acc.userName, "YENI");
    EXPECT_EQ(acc.levels, "3333333333");
    EXPECT_FALSE(acc.passwordMatches("GIZLI9"));
    EXPECT_TRUE(acc.passwordMatches("BASKA"));
    EXPECT_EQ(a.size(), 50);
    EXPECT_EQ(d.size(), 60);
    EXPECT_EQ(d.mid(50), QString(10, u' '));  // the last ten characters of the area stay blank
}

TEST(AccountArea, PasswordIsASaltedDigestNeverThePasswordItself) {
    QString a1(50, u' '), d1(60, u' '), d2(60, u' ');
    kc::encodeUserName(a1, "ALI");
    ASSERT_TRUE(kc::encodePassword(d1, "ALI123"));
    ASSERT_TRUE(kc::encodePassword(d2, "ALI123"));
    EXPECT_NE(d1, d2);  // a fresh salt every time
    EXPECT_FALSE((a1 + d1).contains("ALI123"));
    EXPECT_FALSE((a1 + d1).contains("ALI"));  // the user name is scrambled too
    const Account acc = kc::decodeAccount(63, a1, d1);
    EXPECT_TRUE(acc.passwordMatches("ALI123"));
    EXPECT_FALSE(acc.passwordMatches("ALI12"));
    EXPECT_FALSE(acc.passwordMatches("ali123"));
    // The record shows no password, only that one is stored.
    EXPECT_EQ(acc.record().size(), 50);
    EXPECT_EQ(acc.record().mid(30, 10), QString(10, u'*'));
}

TEST(AccountArea, EmptyOrBrokenAreaReadsAsNoAccount) {
    const Account empty = kc::decodeAccount(65, QString(50, u' '), QString(60, u' '));
    EXPECT_EQ(empty.userName, "?");
    EXPECT_FALSE(empty.hasPassword());
    EXPECT_EQ(empty.levels, "0000000000");
    EXPECT_EQ(empty.record(), QString(20, u' ') + kp::padRight("?", 10) + kp::padRight("?", 10) +
                                  "0000000000");
    // Level characters that do not decode read as 0; a name character that does not decode as "?".
    QString a(50, u' '), d(60, u' ');
    kc::encodeUserName(a, "ABC");
    kc::encodeLevels(a, "1231231231");
    a[22] = u'#';
    a[31] = u'#';
    const Account broken = kc::decodeAccount(65, a, d);
    EXPECT_EQ(broken.userName, "A?C");
    EXPECT_EQ(broken.levels, "1031231231");
}

TEST(Credentials, FoldingAndCharacters) {
    EXPECT_EQ(kc::foldCredential(QString::fromUtf8("çağrı")), "CAGRI");
    EXPECT_EQ(kc::foldCredential(QString::fromUtf8("şöüİı")), "SOUII");
    EXPECT_TRUE(kc::isCredentialText("AB12"));
    EXPECT_FALSE(kc::isCredentialText("AB-12"));
    EXPECT_FALSE(kc::isCredentialText("AB 12"));
}

TEST_F(AccountsTest, NewSettingsTableStartsFirstAndOnlyTheExactCredentialDoes) {
    // The seed of row 61 holds the factory-default credential.
    EXPECT_TRUE(kc::ilkBaslangic());
    const Account admin = account(61);
    EXPECT_EQ(admin.userName, "QZ");
    EXPECT_FALSE(rawA(61).contains("QZ"));

    struct Case {
        const char* user;
        const char* password;
        bool first;
    };
    for (const Case& c : {Case{"QZ", "QZ", true}, Case{"QZA", "QZ", false}, Case{"QZ", "QZ1", false},
                          Case{"QZADMIN", "QZ123", false}, Case{"AB", "QZ", false}}) {
        setAccount(61, "Kurucu", c.user, c.password);
        EXPECT_EQ(kc::ilkBaslangic(), c.first) << c.user << "/" << c.password;
    }
    // The credential is an installation value.
    kc::setInstallationValue("ilk_kimlik", "XY");
    setAccount(61, "Kurucu", "XY", "XY");
    EXPECT_TRUE(kc::ilkBaslangic());
    setAccount(61, "Kurucu", "QZ", "QZ");
    EXPECT_FALSE(kc::ilkBaslangic());
}

// The check begun early in the start-up answers for row 61 as it is when asked: the same as
// ilkBaslangic() whether the row stayed as it was or changed meanwhile.
TEST_F(AccountsTest, FirstStartCheckBegunEarlyAnswersForTheRowAsItIsAtTheEnd) {
    struct Case {
        const char *user, *password;  // row 61 when the check begins
        const char *thenUser, *thenPassword;  // and when it answers (nullptr: unchanged)
        bool first;
    };
    for (const Case& c : {Case{"QZ", "QZ", nullptr, nullptr, true}, Case{"QZ", "QZ", "QZ", "GIZLI1", false},
                          Case{"QZ", "GIZLI1", nullptr, nullptr, false}, Case{"QZ", "GIZLI1", "QZ", "QZ", true},
                          Case{"YONETICI", "QZ", "QZ", "QZ", true}, Case{"QZ", "QZ", "YONETICI", "QZ", false}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        setAccount(61, "Kurucu", c.user, c.password);
        kc::FirstStartCheck check;
        if (c.thenUser) setAccount(61, "Kurucu", c.thenUser, c.thenPassword);
        EXPECT_EQ(kc::ilkBaslangic(), c.first);
        EXPECT_EQ(check.answer(), c.first);
    }
}

// The seed of the shipped credential is its Argon2id hash at the pinned limits with one fixed
// salt: known for the credential by its field alone, and still a hash that verifies as any other.
// Any password written later, the credential itself among them, gets a fresh salt.
TEST_F(AccountsTest, SeedOfTheShippedCredentialIsKnownWithoutAHash) {
    const Account seed = account(61);
    EXPECT_EQ(seed.userName, "QZ");
    EXPECT_EQ(kc::knownFirstStartAccount(seed), true);
    const QByteArray salt("kurum-seed-row61");
    ASSERT_EQ(salt.size(), int(crypto_pwhash_SALTBYTES));
    unsigned char hash[18];
    ASSERT_EQ(crypto_pwhash(hash, sizeof hash, "QZ", 2, reinterpret_cast<const unsigned char*>(salt.constData()),
                            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13),
              0);
    constexpr auto b64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;
    EXPECT_EQ(seed.passwordField, "A" + QString::fromLatin1(salt.toBase64(b64)) +
                                      QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toBase64(b64)));
    EXPECT_TRUE(seed.passwordMatches("QZ"));
    EXPECT_FALSE(seed.passwordMatches("QZ1"));
    EXPECT_TRUE(kc::isFirstStartAccount(seed));
    // The fixed form for the seed alone: the credential typed in the account editor is salted anew.
    setAccount(61, "Kurucu", "QZ", "QZ");
    EXPECT_NE(account(61).passwordField, seed.passwordField);
    EXPECT_EQ(kc::knownFirstStartAccount(account(61)), std::nullopt);
    EXPECT_TRUE(kc::ilkBaslangic());
    // Under another installation credential the seed field is no answer: the user name differs,
    // and a seed made for that credential is salted afresh.
    kc::setInstallationValue("ilk_kimlik", "XY");
    EXPECT_EQ(kc::knownFirstStartAccount(seed), false);
    Account renamed = seed;
    renamed.userName = "XY";
    EXPECT_EQ(kc::knownFirstStartAccount(renamed), std::nullopt);
    EXPECT_FALSE(kc::isFirstStartAccount(renamed));
    auto other = kc::adminSeedRow("Kurucu");
    ASSERT_TRUE(other);
    const Account xy = kc::decodeAccount(61, other.value().first, other.value().second);
    EXPECT_NE(xy.passwordField, seed.passwordField);
    EXPECT_TRUE(kc::isFirstStartAccount(xy));
}

// The shipped credential salted afresh in row 61 is written in the seed's form once a start has
// verified it, the rest of the row as it was; nothing is written for a field this start has not
// verified, for another password or user name, or for a row another PC has changed meanwhile.
TEST_F(AccountsTest, VerifiedShippedCredentialIsWrittenInTheSeedsForm) {
    const QString seedField = account(61).passwordField;
    struct Case {
        const char *user, *password;
        bool check;              // this start's hash made for the row
        const char* thenPassword;  // written by another PC after the check (nullptr: none)
        bool reseeded;
    };
    for (const Case& c : {Case{"QZ", "QZ", true, nullptr, true}, Case{"QZ", "QZ", false, nullptr, false},
                          Case{"QZ", "GIZLI1", true, nullptr, false}, Case{"YONETICI", "QZ", true, nullptr, false},
                          Case{"QZ", "QZ", true, "QZ", false}, Case{"QZ", "QZ", true, "GIZLI1", false}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password + (c.thenPassword ? " then " : "") +
                     (c.thenPassword ? c.thenPassword : ""));
        setAccount(61, "Kurucu", c.user, c.password, "0120000000");
        kc::forgetFirstStartAnswers();
        if (c.check) (void)kc::ilkBaslangic();
        if (c.thenPassword) {
            ASSERT_TRUE(kc::writePassword(61, "Kurucu", c.thenPassword));
        }
        const QString a = rawA(61), d = rawD(61);
        ASSERT_TRUE(kc::keepShippedCredentialAsSeed());
        EXPECT_EQ(rawA(61), a);
        EXPECT_EQ(rawD(61).mid(47), d.mid(47));
        EXPECT_EQ(account(61).passwordField == seedField, c.reseeded);
        if (!c.reseeded) {
            EXPECT_EQ(rawD(61), d);
        }
    }
    // Under another installation credential nothing is written.
    kc::setInstallationValue("ilk_kimlik", "XY");
    setAccount(61, "Kurucu", "XY", "XY");
    ASSERT_TRUE(kc::ilkBaslangic());
    const QString d = rawD(61);
    ASSERT_TRUE(kc::keepShippedCredentialAsSeed());
    EXPECT_EQ(rawD(61), d);
}

// A first-start answer is known without a hash only for the stored password it was hashed for:
// the same password written again (here or by another PC) is another salted digest.
TEST_F(AccountsTest, FirstStartAnswerIsKnownOnlyForThePasswordItWasHashedFor) {
    struct Case {
        const char *user, *password;
        bool first;
    };
    for (const Case& c : {Case{"QZ", "QZ", true}, Case{"QZ", "GIZLI1", false}}) {
        SCOPED_TRACE(std::string(c.user) + "/" + c.password);
        setAccount(61, "Kurucu", c.user, c.password);
        EXPECT_EQ(kc::knownFirstStartAccount(account(61)), std::nullopt);
        EXPECT_EQ(kc::ilkBaslangic(), c.first);
        EXPECT_EQ(kc::knownFirstStartAccount(account(61)), c.first);
        setAccount(61, "Kurucu", c.user, c.password);  // the same password stored anew
        EXPECT_EQ(kc::knownFirstStartAccount(account(61)), std::nullopt);
        EXPECT_EQ(kc::ilkBaslangic(), c.first);
        // Another credential for the installation: the user name tells at once.
        kc::setInstallationValue("ilk_kimlik", "XY");
        EXPECT_EQ(kc::knownFirstStartAccount(account(61)), false);
        kc::setInstallationValue("ilk_kimlik", "QZ");
        EXPECT_EQ(kc::knownFirstStartAccount(account(61)), c.first);
        kc::forgetFirstStartAnswers();
        EXPECT_EQ(kc::knownFirstStartAccount(account(61)), std::nullopt);
    }
    // A user name other than the credential needs no hash.
    setAccount(61, "Kurucu", "YONETICI", "QZ");
    EXPECT_EQ(kc::knownFirstStartAccount(account(61)), false);
}

// The check for a screen hands its answer over through the event loop, to a receiver still there.
TEST_F(AccountsTest, FirstStartCheckLaterAnswersThroughTheEventLoop) {
    for (const char* password : {"QZ", "GIZLI1"}) {
        setAccount(61, "Kurucu", "QZ", password);
        std::vector<bool> answers;
        auto receiver = std::make_unique<QObject>();
        {
            kc::FirstStartCheckLater check(account(61), receiver.get(), [&](bool a) { answers.push_back(a); });
            EXPECT_EQ(check.passwordField(), account(61).passwordField);
            check.wait();
            EXPECT_TRUE(answers.empty());  // not before the event loop runs
            QCoreApplication::processEvents();
            EXPECT_EQ(answers, std::vector<bool>{QString(password) == "QZ"});
        }
        kc::forgetFirstStartAnswers();
        {
            kc::FirstStartCheckLater check(account(61), receiver.get(), [&](bool a) { answers.push_back(a); });
            check.wait();
            receiver.reset();  // the screen closed before the answer came
            QCoreApplication::processEvents();
            EXPECT_EQ(answers.size(), 1u);
        }
    }
}

TEST_F(AccountsTest, FirstStartGivesTheAdministratorEveryRight) {
    kc::applyFirstStart();
    EXPECT_EQ(kc::ctx().gelyer, "ok");
    EXPECT_TRUE(kc::ctx().superyetki);
    for (int v : kc::ctx().hyetki) EXPECT_EQ(v, 3);
    EXPECT_TRUE(kc::ctx().mf_adsoy.isEmpty());
}

TEST_F(AccountsTest, LoginCases) {
    setAccount(61, "Kurucu Bey", "ADMIN", "KOK1", "0120000000");
    setAccount(62, "Cagri Hanim", "CAGRI", "SIFRE", "1230123012");
    setAccount(63, "Ikiz Bir", "IKIZ", "AYNI");
    setAccount(64, "Ikiz Iki", "IKIZ", "AYNI");
    setAccount(65, "Zil Kullanici", "ZILCI", "ZIL1");
    auto accounts = kc::readAccounts();
    ASSERT_TRUE(accounts);

    const QString userLen = QString::fromUtf8("Kullanıcı adı en az 2, en fazla 10 karakterden oluşabilir !");
    const QString passLen = QString::fromUtf8("Kullanıcı şifresi en az 2, en fazla 10 karakterden oluşabilir !");
    const QString userChars = QString::fromUtf8("Kullanıcı adında A-Z  veya 0-9 karakterlerini kullanmalısınız !");
    const QString passChars = QString::fromUtf8("Şifrenizde yalnızca A-Z veya 0-9 karakterlerini kullanmalısınız !");
    const QString wrong = QString::fromUtf8("Hatalı Kullanıcı veya şifre !");
    struct Case {
        const char* user;
        const char* password;
        int index;           // matching account, -1 none
        QString message;
        bool close;
    };
    const Case cases[] = {
        {"admin", "kok1", 0, {}, false},                  // lower case matches capitals
        {"  ADMIN ", " KOK1  ", 0, {}, false},            // trimmed
        {"çağrı", "şifre", 1, {}, false},                 // Turkish letters folded
        {"CAGRI", "sifre", 1, {}, false},
        {"ca-gri", "SIFRE", -1, userChars, false},        // a hyphen
        {"CAGRI", "SIF RE", -1, passChars, false},
        {"A", "B", -1, passLen, false},                   // both too short: the password message
        {"A", "SIFRE", -1, userLen, false},
        {"CAGRI", "X", -1, passLen, false},
        {"ABCDEFGHIJK", "SIFRE", -1, userLen, false},     // 11 characters
        {"ABCDEFGHIJ", "SIFRE", -1, wrong, false},        // 10 pass the length check, never match
        {"CAGRI", "YANLIS", -1, wrong, false},
        {"IKIZ", "AYNI", 2, {}, false},                   // the lower row wins
        {"zilci", "zil1", 4, {}, true},                   // ZIL...: logs in and closes
        {"ZILCI", "YANLIS", -1, wrong, true},             // closes without a login
        {"zİlci", "zil1", 4, {}, true},
    };
    for (const Case& c : cases) {
        const kc::LoginOutcome out = kc::checkLogin(accounts.value(), QString::fromUtf8(c.user),
                                                    QString::fromUtf8(c.password));
        EXPECT_EQ(out.index, c.index) << c.user;
        EXPECT_EQ(out.message, c.message) << c.user;
        EXPECT_EQ(out.closeForm, c.close) << c.user;
    }
}

TEST_F(AccountsTest, LoginSetsTheUserAndHisRights) {
    setAccount(61, "Kurucu Bey", "ADMIN", "KOK1", "0120000000");
    setAccount(62, "Cagri Hanim", "CAGRI", "SIFRE", "1230123012");
    auto accounts = kc::readAccounts();
    ASSERT_TRUE(accounts);

    kc::applyLogin(accounts.value().at(0));
    EXPECT_TRUE(kc::ctx().superyetki);
    EXPECT_EQ(kc::ctx().mf_yer, 61);
    for (int v : kc::ctx().hyetki) EXPECT_EQ(v, 3);  // the administrator at 3 whatever is stored
    EXPECT_EQ(kc::ctx().mf_yetki, "0120000000");

    kc::applyLogin(accounts.value().at(1));
    EXPECT_FALSE(kc::ctx().superyetki);
    EXPECT_EQ(kc::ctx().mf_adsoy, kp::padRight("Cagri Hanim", 20));
    EXPECT_EQ(kc::ctx().mf_kullan, "CAGRI");
    EXPECT_EQ(kc::ctx().mf_yer, 62);
    const std::array<int, 10> want{1, 2, 3, 0, 1, 2, 3, 0, 1, 2};
    EXPECT_EQ(kc::ctx().hyetki, want);
}

TEST_F(AccountsTest, EmptyAccountsCannotLogIn) {
    auto accounts = kc::readAccounts();
    ASSERT_TRUE(accounts);
    EXPECT_EQ(accounts.value().size(), 10);
    EXPECT_EQ(accounts.value().at(5).userName, "?");
    const auto out = kc::checkLogin(accounts.value(), "??", "??");
    EXPECT_FALSE(out.ok());
}

TEST_F(AccountsTest, PrefillOnlyWhileTheFactoryCredentialIsTheOnlyAccount) {
    auto accounts = kc::readAccounts();
    ASSERT_TRUE(accounts);
    EXPECT_TRUE(kc::loginPrefill(accounts.value()));
    setAccount(63, "Bir Kullanici", "AB", "CD");
    EXPECT_FALSE(kc::loginPrefill(kc::readAccounts().value()));
    setAccount(63, "Bir Kullanici", "AB", "CD");
    setAccount(61, "Kurucu", "BOSS", "QZ");
    EXPECT_FALSE(kc::loginPrefill(kc::readAccounts().value()));
}

// What a login does to the stored password: an old-form hash verifies and is rewritten in the
// current form after the right password; a wrong one never rewrites anything.
TEST_F(AccountsTest, PasswordFormsAtLogin) {
    setAccount(61, "Kurucu Bey", "ADMIN", "KOK1");
    struct Case {
        const char* what;
        bool oldForm;       // the row holds the older PBKDF2 form
        const char* typed;  // as typed in the login box
        bool logsIn;
        bool rewritten;
    };
    const Case cases[] = {
        {"old form, right password", true, "sifre", true, true},
        {"old form, wrong password", true, "YANLIS", false, false},
        {"old form, a prefix of the password", true, "SIFR", false, false},
        {"new form, right password", false, "SIFRE", true, false},
        {"new form, wrong password", false, "SIFRE1", false, false},
    };
    for (const Case& c : cases) {
        setAccount(62, "Cagri Hanim", "CAGRI", "SIFRE", "1230123012");
        if (c.oldForm) setOldPassword(62, "SIFRE");
        const QString aBefore = rawA(62), dBefore = rawD(62);
        auto accounts = kc::readAccounts();
        ASSERT_TRUE(accounts);
        EXPECT_EQ(accounts.value().at(1).passwordIsOldForm(), c.oldForm) << c.what;
        const kc::LoginOutcome out = kc::checkLogin(accounts.value(), "cagri", c.typed);
        EXPECT_EQ(out.ok(), c.logsIn) << c.what;
        // Asked even after a refused login, to show that a wrong password cannot rewrite the row.
        auto up = kc::upgradePasswordAtLogin(accounts.value().at(1), c.typed);
        ASSERT_TRUE(up) << c.what;
        EXPECT_EQ(up.value(), c.rewritten) << c.what;
        EXPECT_EQ(rawA(62), aBefore) << c.what;  // user name and levels untouched
        if (!c.rewritten) {
            EXPECT_EQ(rawD(62), dBefore) << c.what;
            continue;
        }
        const Account now = account(62);
        EXPECT_FALSE(now.passwordIsOldForm()) << c.what;
        EXPECT_TRUE(rawD(62).startsWith(u'A')) << c.what;
        EXPECT_TRUE(now.passwordMatches("SIFRE")) << c.what;
        EXPECT_FALSE(now.passwordMatches("SIFRE1")) << c.what;
        EXPECT_EQ(kc::checkLogin(kc::readAccounts().value(), "CAGRI", "SIFRE").index, 1) << c.what;
        // Once rewritten there is nothing more to do.
        auto again = kc::upgradePasswordAtLogin(now, "SIFRE");
        ASSERT_TRUE(again);
        EXPECT_FALSE(again.value());
    }
}

// A stored password is libsodium's own Argon2id hash at the interactive limits: libsodium's
// verifier takes it once the fixed head of the hash text is put back.
TEST_F(AccountsTest, StoredHashIsLibsodiumsArgon2id) {
    ASSERT_GE(sodium_init(), 0);
    setAccount(63, "Yeni Kisi", "YENI", "PAROLA7");
    auto hashText = [&](int row) {
        const QString f = rawD(row).left(47);
        return QByteArray("$argon2id$v=19$m=65536,t=2,p=1$") + f.mid(1, 22).toLatin1() + '$' +
               f.mid(23).toLatin1();
    };
    for (int row : {61, 63}) {  // the seed of a new settings table and a new account
        const QByteArray pw = row == 61 ? kc::fabrikaKimlik().toLatin1() : QByteArray("PAROLA7");
        const QByteArray text = hashText(row);
        EXPECT_TRUE(rawD(row).startsWith(u'A')) << row;
        EXPECT_EQ(crypto_pwhash_str_verify(text.constData(), pw.constData(), quint64(pw.size())), 0) << row;
        EXPECT_NE(crypto_pwhash_str_verify(text.constData(), "PAROLA8", 7), 0) << row;
        EXPECT_EQ(crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                 crypto_pwhash_MEMLIMIT_INTERACTIVE),
                  0)
            << row;
    }
}

TEST_F(AccountsTest, AccountNamesAreUniqueUnderTurkishCase) {
    setAccount(61, "Kurucu Bey", "ADMIN", "KOK1");
    setAccount(62, QString::fromUtf8("Işık Çelik"), "ISIK", "SIFRE");
    auto accounts = kc::readAccounts();
    ASSERT_TRUE(accounts);
    const QString nameTaken = QString::fromUtf8("Bu Adı Soyadı başka bir kullanıcıya ait; başka bir ad girin.");
    const QString userTaken =
        QString::fromUtf8("Bu kullanıcı adı başka bir kullanıcıya ait; başka bir kullanıcı adı girin.");
    struct Case {
        int row;
        const char* fullName;
        const char* user;
        QString message;
    };
    const Case cases[] = {
        {63, "Kurucu Bey", "YENI", nameTaken},
        {63, "kurucu bey", "YENI", nameTaken},
        {63, "  KURUCU   BEY ", "YENI", nameTaken},
        {63, "IŞIK ÇELİK", "YENI", nameTaken},  // ı and i keep their own capitals
        {63, "ışık çelik", "YENI", nameTaken},
        {63, "Isik Celik", "YENI", {}},          // other letters, another name
        {63, "Yeni Kisi", "ADMIN", userTaken},
        {62, "Kurucu Bey", "ISIK", nameTaken},   // a limited user onto the administrator's name
        {62, "Işık Çelik", "ISIK", {}},          // an account keeps its own names
        {61, "Kurucu Bey", "ADMIN", {}},
        {63, "Yeni Kisi", "YENI", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kc::checkNamesFree(accounts.value(), c.row, QString::fromUtf8(c.fullName), c.user), c.message)
            << c.row << " " << c.fullName << " " << c.user;
}

TEST_F(AccountsTest, WarningWhileTheAdministratorKeepsTheFactoryCredential) {
    EXPECT_FALSE(kc::adminCredentialWarning(kc::readAccounts().value()));  // no other account yet
    ASSERT_TRUE(kc::writeFullNameAndUser(64, "Bir Kullanici", "AB"));
    EXPECT_TRUE(kc::adminCredentialWarning(kc::readAccounts().value()));
    const QString cred = kc::fabrikaKimlik();
    setAccount(61, "Kurucu", cred, "YENI1");
    EXPECT_FALSE(kc::adminCredentialWarning(kc::readAccounts().value()));
}

TEST(AccountEditorChecks, MessagesInTheirPrecedence) {
    const QString mismatch = QString::fromUtf8("Girilen değerler aynı değil");
    const QString length = QString::fromUtf8("Kullanıcı adı en az 2, en fazla 9 karakterden oluşabilir");
    const QString chars = QString::fromUtf8("Girişinizde A-Z  veya 0-9 karakterlerini kullanmalısınız");
    const QString name = QString::fromUtf8("Adı Soyadı Hanesini doldurmanız gerekmektedir.");
    struct Case {
        const char* a;
        const char* b;
        const char* fullName;
        QString message;
        const char* folded;
    };
    const Case cases[] = {
        {"A", "B", "Ali Veli", length, ""},             // length wins over the mismatch
        {"ABC", "ABD", "Ali Veli", mismatch, ""},
        {"AB-C", "AB-C", "Ali Veli", chars, ""},
        {"ABC", "ABC", "Ali", name, ""},                // full name of 4 characters
        {"ABCDEFGHIJ", "ABCDEFGHIJ", "Ali Veli", length, ""},
        {"çağ", "ÇAĞ", "Ali Veli", {}, "CAG"},
        {" ab1 ", "AB1", "Ali Veli", {}, "AB1"},
    };
    for (const Case& c : cases) {
        QString folded;
        EXPECT_EQ(kc::checkNewUserName(QString::fromUtf8(c.a), QString::fromUtf8(c.b),
                                       QString::fromUtf8(c.fullName), &folded),
                  c.message)
            << c.a;
        if (c.message.isEmpty()) {
            EXPECT_EQ(folded, c.folded);
        }
    }
    QString f;
    EXPECT_EQ(kc::checkNewPassword("A", "A", &f),
              QString::fromUtf8("Şifreniz en az 2, en fazla 9 karakterden oluşabilir"));
    EXPECT_EQ(kc::checkNewPassword("ŞİFRE", "şifre", &f), QString());
    EXPECT_EQ(f, "SIFRE");
}

}  // namespace

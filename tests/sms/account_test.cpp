// The SMS account loaded at start-up and the SMS password store.
#include <QDir>
#include <QFile>

#include "common/fixture.h"
#include "core/sms_store_fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/settings.h"
#include "core/smspassword.h"
#include "platform/workspace.h"
#include "sms/account.h"

namespace {

using kc::ctx;
constexpr auto kB64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

class SmsAccountTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        ASSERT_TRUE(QDir().mkpath(path("varlodata")));
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s);
        t_ = &s.value().table();
    }
    kc::SettingsTable settings() { return kc::SettingsTable(*t_); }
    QByteArray storeBytes() {
        QFile f(path("varlodata/smsparola.dat"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    kp::Table* t_ = nullptr;
};

TEST_F(SmsAccountTest, CharacterCodeForm) {
    EXPECT_EQ(kc::encodeCharCodes("A"), " 65");
    EXPECT_EQ(kc::encodeCharCodes("Ab1"), " 65 98 49");
    EXPECT_EQ(kc::decodeCharCodes(" 65 98 49"), "Ab1");
    // Turkish letters keep their code page 1254 codes.
    EXPECT_EQ(kc::encodeCharCodes("Ş"), "222");
    EXPECT_EQ(kc::decodeCharCodes(kc::encodeCharCodes("ÇAĞRIŞÖĞÜİ")), "ÇAĞRIŞÖĞÜİ");
    // Groups of 31 or less give nothing; at most eleven groups are read.
    EXPECT_EQ(kc::decodeCharCodes(" 65 31  0   66"), "AB");
    EXPECT_EQ(kc::decodeCharCodes(kc::encodeCharCodes("ABCDEFGHIJKLMN")), "ABCDEFGHIJK");
    EXPECT_EQ(kc::activeTitleRow(56), 56);
    EXPECT_EQ(kc::activeTitleRow(0), 55);
    EXPECT_EQ(kc::activeTitleRow(58), 55);
}

TEST_F(SmsAccountTest, SmsvokLoadsTheAccount) {
    kc::SettingsTable s = settings();
    ASSERT_TRUE(s.setD(54, kc::encodeCharCodes("kurumsms")));
    ASSERT_TRUE(s.setN(54, 56));
    ASSERT_TRUE(s.setN(55, 3));
    ASSERT_TRUE(s.setD(55, kc::encodeCharCodes("BIRINCI")));
    ASSERT_TRUE(s.setD(56, kc::encodeCharCodes("İKİNCİ")));
    ASSERT_TRUE(kc::saveSmsPassword("Gizli123"));
    ctx().mssifre.clear();
    ASSERT_TRUE(kc::loadSmsPasswordStore());

    ASSERT_TRUE(kc::smsvok());
    EXPECT_EQ(ctx().smspanel, 3);
    EXPECT_EQ(ctx().mskullan, "kurumsms");
    EXPECT_EQ(ctx().msbaslik, "İKİNCİ");
    EXPECT_EQ(ctx().mssifre, "Gizli123");
    EXPECT_EQ(kp::ws().selectedAlias(), "sabitler");

    // A title shorter than three characters is no title; another row number means title 1.
    ASSERT_TRUE(s.setD(56, kc::encodeCharCodes("AB")));
    ASSERT_TRUE(kc::smsvok());
    EXPECT_EQ(ctx().msbaslik, "");
    ASSERT_TRUE(s.setN(54, 0));
    ASSERT_TRUE(kc::smsvok());
    EXPECT_EQ(ctx().msbaslik, "BIRINCI");
}

TEST_F(SmsAccountTest, PasswordStoreKeepsThePasswordOutOfTheClear) {
    // A missing store is created with one empty entry.
    auto entry = kc::loadSmsPasswordStore();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry.value(), "");
    EXPECT_EQ(storeBytes(), "\n");
    EXPECT_EQ(kc::unscrambleSmsPassword(""), "");
    EXPECT_EQ(kc::smsPasswordProblem(), "");  // no password is no problem

    ASSERT_TRUE(kc::saveSmsPassword("Parola99"));
    const QByteArray stored = storeBytes();
    EXPECT_FALSE(stored.contains("Parola99"));
    EXPECT_FALSE(stored.toLower().contains("parola"));
    // A secret box: the mark, then a 24-byte nonce, the 16-byte tag and the 8 bytes of the password.
    const QString e = QString::fromLatin1(stored.trimmed());
    ASSERT_TRUE(e.startsWith(u'2'));
    auto raw = QByteArray::fromBase64Encoding(e.mid(1).toLatin1(), kB64);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw.decoded.size(), 24 + 16 + 8);
    // The key lives apart from the data folder.
    EXPECT_TRUE(QFile::exists(path("kurulum.ini")));
    QFile ini(path("kurulum.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("Parola99"));

    EXPECT_EQ(kc::unscrambleSmsPassword(e), "Parola99");
    ASSERT_TRUE(kc::loadSmsPasswordStore());
    EXPECT_EQ(ctx().msifre, e);
    EXPECT_EQ(kc::smsPasswordProblem(), "");
    // The same password twice gives different entries (a fresh nonce each time).
    auto second = kc::sealSmsPassword("Parola99");
    ASSERT_TRUE(second);
    EXPECT_NE(second.value(), e);
    EXPECT_EQ(kc::unscrambleSmsPassword(second.value()), "Parola99");
    // Turkish letters come back as they went in.
    ASSERT_TRUE(kc::saveSmsPassword(QString::fromUtf8("Şifre-İğü1")));
    ASSERT_TRUE(kc::loadSmsPasswordStore());
    EXPECT_EQ(kc::unscrambleSmsPassword(ctx().msifre), QString::fromUtf8("Şifre-İğü1"));
}

// An entry that cannot be opened reads as no password, and the SMS account form has the words.
TEST_F(SmsAccountTest, DamagedEntryGivesTheClearMessage) {
    ASSERT_TRUE(kc::saveSmsPassword("Parola99"));
    const QString e = ctx().msifre;
    const QString message = QString::fromUtf8(
        "Kayıtlı SMS şifresi açılamadı (kurulum dosyasındaki anahtar yok ya da kayıt bozuk). "
        "Şifreyi yeniden girip kaydedin.");
    QString changed = e;
    changed[5] = changed[5] == u'A' ? u'B' : u'A';
    for (const QString& bad : {changed, e.left(e.size() - 3), QStringLiteral("2@@@"), QStringLiteral("9abc"),
                               QStringLiteral("2")}) {
        ctx().msifre = bad;
        EXPECT_EQ(kc::unscrambleSmsPassword(bad), "") << bad.toStdString();
        EXPECT_TRUE(kc::openSmsPassword(bad).unreadable) << bad.toStdString();
        EXPECT_EQ(kc::smsPasswordProblem(), message) << bad.toStdString();
        ASSERT_TRUE(kc::smsvok());
        EXPECT_EQ(ctx().mssifre, "");
    }
    // Without its key the sound entry cannot be opened either.
    ctx().msifre = e;
    ASSERT_TRUE(QFile::remove(path("kurulum.ini")));
    EXPECT_EQ(kc::unscrambleSmsPassword(e), "");
    EXPECT_EQ(kc::smsPasswordProblem(), message);
}

TEST_F(SmsAccountTest, OldSealIsReadOnceAndRewritten) {
    const QString old = kt::oldSmsSeal("Eski77");
    QFile f(path("varlodata/smsparola.dat"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(old.toLatin1() + "\n");
    f.close();

    ASSERT_TRUE(kc::loadSmsPasswordStore());
    EXPECT_EQ(ctx().msifre, old);
    EXPECT_TRUE(kc::openSmsPassword(old).oldForm);
    EXPECT_EQ(kc::unscrambleSmsPassword(old), "Eski77");
    ASSERT_TRUE(kc::resealOldSmsPassword());
    const QString now = QString::fromLatin1(storeBytes().trimmed());
    EXPECT_TRUE(now.startsWith(u'2'));
    EXPECT_EQ(ctx().msifre, now);
    ASSERT_TRUE(kc::smsvok());
    EXPECT_EQ(ctx().mssifre, "Eski77");
    // Once rewritten, a second start leaves the store alone.
    ASSERT_TRUE(kc::loadSmsPasswordStore());
    ASSERT_TRUE(kc::resealOldSmsPassword());
    EXPECT_EQ(QString::fromLatin1(storeBytes().trimmed()), now);
}

TEST_F(SmsAccountTest, UnwritableKeyOrStoreIsReported) {
    // A read-only installation file: no key can be made, the store stays as it was.
    ASSERT_TRUE(kc::setInstallationValue("ilk_kimlik", "QZ"));
    ASSERT_TRUE(QFile::setPermissions(path("kurulum.ini"), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    ASSERT_TRUE(kc::loadSmsPasswordStore());
    kp::Status st = kc::saveSmsPassword("Parola99");
    ASSERT_FALSE(st);
    EXPECT_TRUE(st.message().contains("kurulum.ini")) << st.message().toStdString();
    EXPECT_EQ(storeBytes(), "\n");
    EXPECT_EQ(ctx().msifre, "");
    EXPECT_FALSE(kc::setInstallationValue("baska", "1"));

    // An old entry whose rewrite cannot store the new key stays as it was, and still opens.
    ASSERT_TRUE(QFile::setPermissions(path("kurulum.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QString old = kt::oldSmsSeal("Eski77");
    ctx().msifre = old;
    ASSERT_TRUE(QFile::setPermissions(path("kurulum.ini"), QFileDevice::ReadOwner));
    EXPECT_FALSE(kc::resealOldSmsPassword());
    EXPECT_EQ(ctx().msifre, old);
    EXPECT_EQ(kc::unscrambleSmsPassword(old), "Eski77");

    // A store that cannot be written: reported, and the password in memory stays the old one.
    ASSERT_TRUE(QFile::setPermissions(path("kurulum.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::remove(path("varlodata/smsparola.dat")));
    ASSERT_TRUE(QDir().mkpath(path("varlodata/smsparola.dat")));  // a folder in its place
    ctx().msifre.clear();
    st = kc::saveSmsPassword("Parola99");
    ASSERT_FALSE(st);
    EXPECT_TRUE(st.message().contains("smsparola.dat")) << st.message().toStdString();
    EXPECT_EQ(ctx().msifre, "");
}

}  // namespace

namespace {

TEST(Telnoyap, MobileNumbersOfTheRegister) {
    const std::pair<const char*, const char*> cases[] = {
        {"0532 123 45 67", "5321234567"},
        {"  (0532) 123-45-67", "5321234567"},
        {"5050000000", "5050000000"},
        {"5590000000", "5590000000"},
        {"5049999999", "hatalı tel"},
        {"5590000001", "hatalı tel"},
        {"905321234567", "hatalı tel"},  // the country code in front
        {"+90 532 123 45 67", "hatalı tel"},
        {"0312 444 55 66", "hatalı tel"},
        {"12345678901234567890123", "hatalı tel"},
        {"yok", ""},
        {"", ""},
        {"000", "000"},
        {" 0 0", "00"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(kc::TELNOYAP(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

class SmsAccountSaveTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        ASSERT_TRUE(QDir().mkpath(path("varlodata")));
    }
    kc::SettingsTable settings() {
        auto s = kc::SettingsTable::open();
        EXPECT_TRUE(s);
        return s.value();
    }
};

TEST_F(SmsAccountSaveTest, LengthsAreCheckedAndTheStoredFormReadsBack) {
    // User name: 4 to 11 characters.
    EXPECT_EQ(kc::saveSmsUser("abc"), QString::fromUtf8("Hatalı Kullanıcı adı"));
    EXPECT_EQ(kc::saveSmsUser("abcdefghijkl"), QString::fromUtf8("Hatalı Kullanıcı adı"));
    EXPECT_EQ(ctx().mskullan, "");
    EXPECT_EQ(kc::saveSmsUser(QString::fromUtf8("  Şükrüçağı11 ")), "");
    EXPECT_EQ(ctx().mskullan, QString::fromUtf8("Şükrüçağı11"));
    EXPECT_EQ(settings().d(54).trimmed(), kc::encodeCharCodes(QString::fromUtf8("Şükrüçağı11")));
    // Password: 3 to 11 characters, into the store.
    EXPECT_EQ(kc::saveSmsAccountPassword("ab"), QString::fromUtf8("Hatalı Şifre"));
    EXPECT_EQ(kc::saveSmsAccountPassword("abcdefghijkl"), QString::fromUtf8("Hatalı Şifre"));
    EXPECT_EQ(ctx().mssifre, "");
    EXPECT_EQ(kc::saveSmsAccountPassword(" abc "), "");
    EXPECT_EQ(ctx().mssifre, "abc");
    // Titles: a short one is stored empty and no title is in use.
    auto t = kc::saveSmsTitle(2, "AB");
    ASSERT_TRUE(t);
    EXPECT_EQ(t.value(), "");
    EXPECT_EQ(ctx().msbaslik, "");
    ASSERT_TRUE(kc::saveSmsTitle(1, QString::fromUtf8("KURUM ŞUBE")));
    EXPECT_EQ(ctx().msbaslik, QString::fromUtf8("KURUM ŞUBE"));
    ASSERT_TRUE(kc::saveSmsTitle(3, "UCUNCU"));
    EXPECT_EQ(ctx().msbaslik, "UCUNCU");  // the last saved, whichever row is active
    ASSERT_TRUE(kc::chooseSmsTitle(1));
    EXPECT_EQ(ctx().msbaslik, QString::fromUtf8("KURUM ŞUBE"));
    EXPECT_EQ(settings().whole(54), 55);
    auto titles = kc::readSmsTitles();
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles.value().title[1], "");
    EXPECT_EQ(titles.value().title[2], "UCUNCU");
    // Provider entry 7 is stored as 6.
    ASSERT_TRUE(kc::chooseSmsProvider(7));
    EXPECT_EQ(ctx().smspanel, 6);
    EXPECT_EQ(settings().whole(55), 6);
    // What the form stored is what start-up loads.
    ctx().mskullan.clear();
    ASSERT_TRUE(kc::smsvok());
    EXPECT_EQ(ctx().mskullan, QString::fromUtf8("Şükrüçağı11"));
    EXPECT_EQ(ctx().mssifre, "abc");
    EXPECT_EQ(ctx().smspanel, 6);
}

}  // namespace

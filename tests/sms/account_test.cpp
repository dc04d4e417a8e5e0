// The SMS account loaded at start-up and the SMS password store.
#include <QDir>
#include <QFile>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/settings.h"
#include "core/smspassword.h"
#include "platform/workspace.h"
#include "sms/account.h"

namespace {

using kc::ctx;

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

    ASSERT_TRUE(kc::saveSmsPassword("Parola99"));
    const QByteArray stored = storeBytes();
    EXPECT_FALSE(stored.contains("Parola99"));
    EXPECT_FALSE(stored.toLower().contains("parola"));
    EXPECT_LE(stored.trimmed().size(), 40);
    // The key lives apart from the data folder.
    EXPECT_TRUE(QFile::exists(path("kurulum.ini")));
    QFile ini(path("kurulum.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("Parola99"));

    const QString e = QString::fromLatin1(stored.trimmed());
    EXPECT_EQ(kc::unscrambleSmsPassword(e), "Parola99");
    // The same password twice gives different entries.
    EXPECT_NE(kc::scrambleSmsPassword("Parola99"), e);

    // A changed entry, or an entry without its key, reads as no password.
    QString changed = e;
    changed[5] = changed[5] == u'A' ? u'B' : u'A';
    EXPECT_EQ(kc::unscrambleSmsPassword(changed), "");
    EXPECT_EQ(kc::unscrambleSmsPassword("1@@@"), "");
    ASSERT_TRUE(QFile::remove(path("kurulum.ini")));
    EXPECT_EQ(kc::unscrambleSmsPassword(e), "");
}

}  // namespace

// "SMS Ayarları" offscreen: saves through the buttons, the warnings, a picture.
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/rights.h"
#include "core/settings.h"
#include "core/smspassword.h"
#include "sms/account.h"
#include "sms/accountform.h"
#include "sms/gatewayconfig.h"
#include "sms_fixture.h"

namespace {

using kc::ctx;

// Tests work the form as a user does, finding widgets by object name, and then look for the result
// in three places: the ctx() globals, the stored settings and the texts caught in dialogs_.
class SmsAyarFormTest : public kt::SmsGatewayTest {
protected:
    void SetUp() override {
        kt::SmsGatewayTest::SetUp();
        // Set after the base set-up, so nothing done there to the context can undo it. The save
        // buttons refuse without it.
        ctx().superyetki = true;  // the institution's account is the administrator's to change
    }
    // Types by key events, because setText() would not emit textEdited. The old text goes first:
    // "kurum1" typed over "abc" must give "kurum1", not "abckurum1".
    void type(QWidget& f, const char* name, const QString& text) {
        QLineEdit* e = child<QLineEdit>(f, name);
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, text);
    }
    // Searches the style sheet as plain text, so the colour must be spelled without blanks; "255,
    // 255, 0" would not be found.
    bool yellow(QWidget& f, const char* name) { return child<QLineEdit>(f, name)->styleSheet().contains("255,255,0"); }
};

TEST_F(SmsAyarFormTest, SavesThroughTheButtonsAndReopensAsStored) {
    ctx().smspanel = 0;
    ctx().mskullan.clear();
    ctx().mssifre.clear();
    ctx().msbaslik.clear();
    {
        kc::SmsAyarForm f;
        f.show();
        EXPECT_EQ(child<QComboBox>(f, "smspaneli")->currentIndex(), 0);
        // Opening the form with provider 0 has already set provider 1. Providers count from 1 and
        // the box from 0, so provider 1 is index 0.
        EXPECT_EQ(ctx().smspanel, 1);
        EXPECT_EQ(child<QLineEdit>(f, "sifre")->echoMode(), QLineEdit::Password);

        type(f, "kullanici", "abc");
        // Typing alone turns the box yellow; the colour goes once a save is accepted, as checked
        // after "kurum1".
        EXPECT_TRUE(yellow(f, "kullanici"));
        click(f, "kullanicikaydet");
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Hatalı Kullanıcı adı"));
        // A refused name must not reach the global: "abc" is one character short of the minimum of
        // four.
        EXPECT_EQ(ctx().mskullan, "");
        type(f, "kullanici", "kurum1");
        click(f, "kullanicikaydet");
        EXPECT_EQ(ctx().mskullan, "kurum1");
        EXPECT_FALSE(yellow(f, "kullanici"));

        type(f, "sifre", "ab");
        click(f, "sifrekaydet");
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Hatalı Şifre"));
        type(f, "sifre", "abc123");
        click(f, "sifrekaydet");
        EXPECT_EQ(ctx().mssifre, "abc123");

        type(f, "baslik1", "KURUM");
        click(f, "baslik1kaydet");
        // Saving a title also puts it in use, even an empty one. That is why msbaslik is empty
        // after this save although "KURUM" was saved just before, and why row 1 has to be chosen
        // again below.
        type(f, "baslik2", "AB");
        click(f, "baslik2kaydet");
        EXPECT_EQ(child<QLineEdit>(f, "baslik2")->text(), "");  // a two-letter title is saved empty
        EXPECT_EQ(ctx().msbaslik, "");
        // Aimed at the round mark at the left edge. The default click goes to the middle of the
        // widget, which in a wide radio button can lie outside the part that reacts.
        QTest::mouseClick(child<QRadioButton>(f, "baslik1secim"), Qt::LeftButton, {}, QPoint(8, 12));
        EXPECT_EQ(ctx().msbaslik, "KURUM");
        EXPECT_EQ(child<QLineEdit>(f, "aktifbaslik")->text(), "KURUM");

        QComboBox* panel = child<QComboBox>(f, "smspaneli");
        panel->setCurrentIndex(6);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so
        // the test sends it itself. Index 6 is entry 7, which is stored as 6.
        emit panel->activated(6);
        EXPECT_EQ(ctx().smspanel, 6);
    }
    // Reopened: entry 7 came back as entry 6; the stored account is what start-up loads.
    kc::SmsAyarForm again;
    EXPECT_EQ(child<QComboBox>(again, "smspaneli")->currentIndex(), 5);
    EXPECT_EQ(child<QLineEdit>(again, "kullanici")->text(), "kurum1");
    EXPECT_EQ(child<QLineEdit>(again, "baslik1")->text(), "KURUM");
    EXPECT_EQ(child<QLineEdit>(again, "sifre")->text(), "");  // a stored password is never shown
    EXPECT_FALSE(yellow(again, "sifre"));
    // Emptied first, so the values checked below can only come from what smsvok() loads.
    ctx().mskullan.clear();
    ctx().mssifre.clear();
    ASSERT_TRUE(kc::smsvok());
    EXPECT_EQ(ctx().mskullan, "kurum1");
    EXPECT_EQ(ctx().mssifre, "abc123");
    EXPECT_EQ(ctx().msbaslik, "KURUM");
    for (const QString& t : dialogs_.texts()) EXPECT_FALSE(t.contains("abc123"));
}

TEST_F(SmsAyarFormTest, WarnsAboutAddressesAndAnUnreadablePassword) {
    ctx().smspanel = 3;
    // The key ends in the provider number: with smspanel 3 the form shows the value of
    // sms_adres_3.
    ASSERT_TRUE(kc::setInstallationValue("sms_adres_3", "https://sms.saglayici.example"));
    {
        kc::SmsAyarForm f;
        EXPECT_EQ(child<QLineEdit>(f, "adres")->text(), "https://sms.saglayici.example");
        EXPECT_EQ(child<QLabel>(f, "adresuyari")->text(), "");
    }
    ctx().smspanel = 1;  // the stand-in: plain http
    {
        kc::SmsAyarForm f;
        EXPECT_TRUE(child<QLabel>(f, "adresuyari")->text().contains("https değil"));
    }
    ASSERT_TRUE(kc::setInstallationValue("sms_adres_1", ""));
    {
        kc::SmsAyarForm f;
        // With no address the warning names the missing key, so the user can tell which entry to
        // fill in.
        EXPECT_TRUE(child<QLabel>(f, "adresuyari")->text().contains("sms_adres_1"));
    }
    // A stored password that cannot be opened: the form says so until a new one is saved.
    ctx().msifre = QStringLiteral("2bozukkayit");
    kc::SmsAyarForm f;
    // A child of a window that is not shown counts as invisible, so without show() the last check
    // of this test would pass whatever the form did.
    f.show();
    QLabel* problem = child<QLabel>(f, "sifresorunu");
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), kc::smsPasswordProblem());
    // Needed beside the comparison above, since two empty texts would be equal as well.
    EXPECT_FALSE(problem->text().isEmpty());
    type(f, "sifre", "yeni12");
    click(f, "sifrekaydet");
    EXPECT_FALSE(problem->isVisible());
}

TEST_F(SmsAyarFormTest, TestAccountAndTheTestSend) {
    kc::SmsAyarForm f;
    f.show();
    // Read before anything is typed: this is the title the form offers by itself.
    EXPECT_EQ(child<QLineEdit>(f, "testbaslik")->text(), "BHZMDTCMSF");
    type(f, "testkullanici", "deneme");
    type(f, "testsifre", "112233");
    type(f, "testnumara", "5059998877");
    click(f, "testkaydet");
    // The button stores all the test fields together; the password is read back through
    // smsTestAccount(), not from the box.
    EXPECT_EQ(kc::smsTestAccount().password, "112233");
    {
        // Reopened: the password box is empty, and saving with it empty keeps the password.
        kc::SmsAyarForm again;
        EXPECT_EQ(child<QLineEdit>(again, "testsifre")->text(), "");
        type(again, "testnumara", "5059998866");
        click(again, "testkaydet");
        EXPECT_EQ(kc::smsTestAccount().password, "112233");
        EXPECT_EQ(kc::smsTestAccount().number, "5059998866");
    }
    // The answer has to be waiting before the click, because the request is sent and answered
    // while the click is handled.
    server_.queue(kp::net::ScriptedAnswer::text("OK 7"));
    click(f, "denememesaji");
    // ASSERT and not EXPECT, as requests()[0] below must not be read from an empty list.
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(server_.requests()[0].path, "/e2/sms/");
    EXPECT_EQ(dialogs_.lastText(), "OK 7");
    for (const QString& t : dialogs_.texts()) EXPECT_FALSE(t.contains("112233"));
}

// Rows 54 to 57 of the settings table as python3-dbf reads them (text and number of each).
QStringList accountRows(const QString& folder) {
    // Python counts records from 0, so range(53, 57) gives rows 54 to 57, one line each. repr()
    // keeps trailing blanks visible, so a change in padding alone would show too.
    return kt::runPython("t=dbf.Table(sys.argv[1]); t.open()\n"
                         "for r in range(53, 57): print(repr(t[r].sabit_d), t[r].sabit_n)",
                         {folder + "/varlodata/sabitler.dbf"});
}

TEST_F(SmsAyarFormTest, EverybodySeesTheAccountOnlyTheAdministratorChangesIt) {
    // saveSmsUser() returns the error text, so empty means saved; the two calls below return a
    // result that tests true on success.
    ASSERT_TRUE(kc::saveSmsUser("kurum1").isEmpty());
    ASSERT_TRUE(kc::saveSmsTitle(1, "KURUM"));
    ASSERT_TRUE(kc::chooseSmsProvider(3));
    const QStringList before = accountRows(folder());
    ASSERT_EQ(before.size(), 4);
    // The test account is compared with its own earlier state, whatever the set-up put there.
    const kc::SmsTestAccount test = kc::smsTestAccount();

    ctx().superyetki = false;
    ctx().hyetki = {};  // a user without any right
    kc::SmsAyarForm f;
    f.show();
    EXPECT_EQ(child<QLineEdit>(f, "kullanici")->text(), "kurum1");
    EXPECT_EQ(child<QComboBox>(f, "smspaneli")->currentIndex(), 2);
    // Typing stays possible without the right; the refusal comes when a save is tried.
    type(f, "kullanici", "baskasi");
    type(f, "sifre", "yeni999");
    type(f, "baslik1", "BASKA");
    type(f, "testsifre", "445566");
    // Forgets earlier dialogs so that the count below is exact: four save buttons, one provider
    // choice and one title choice make six refusals.
    dialogs_.calls.clear();
    for (const char* b : {"kullanicikaydet", "sifrekaydet", "baslik1kaydet", "testkaydet"}) click(f, b);
    QComboBox* panel = child<QComboBox>(f, "smspaneli");
    // This really moves the box to index 0. The refusal has to put it back to index 2, provider 3,
    // which is checked below.
    panel->setCurrentIndex(0);
    emit panel->activated(0);
    QTest::mouseClick(child<QRadioButton>(f, "baslik2secim"), Qt::LeftButton, {}, QPoint(8, 12));
    EXPECT_EQ(dialogs_.texts("wait"), QStringList(6, kc::yetkiYokMesaji()));
    // Nothing changed: the globals, the form's choices and the rows as another reader sees them.
    EXPECT_EQ(ctx().mskullan, "kurum1");
    // This test never sets the password; the value is the one left by the gateway set-up.
    EXPECT_EQ(ctx().mssifre, "abc123");
    EXPECT_EQ(ctx().msbaslik, "KURUM");
    EXPECT_EQ(ctx().smspanel, 3);
    EXPECT_EQ(panel->currentIndex(), 2);
    EXPECT_TRUE(child<QRadioButton>(f, "baslik1secim")->isChecked());
    EXPECT_EQ(kc::smsTestAccount().password, test.password);
    EXPECT_EQ(accountRows(folder()), before);
}

// The settings as the office sees them: the account and titles as stored, the password hidden,
// the provider's address, every save button beside its box, none cut or covered by another.
TEST_F(SmsAyarFormTest, Picture) {
    ASSERT_TRUE(kc::saveSmsTitle(1, "KURUM"));
    ctx().mskullan = "kurum1";
    kc::SmsAyarForm f;
    // Comes before the isVisible() checks, which need a form that has been shown; this test does
    // not call show() itself.
    picture(f, "sms_ayar");
    EXPECT_EQ(child<QComboBox>(f, "smspaneli")->currentIndex(), ctx().smspanel - 1);
    EXPECT_FALSE(child<QLineEdit>(f, "adres")->text().isEmpty());
    EXPECT_EQ(child<QLineEdit>(f, "kullanici")->text(), "kurum1");
    EXPECT_EQ(child<QLineEdit>(f, "sifre")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>(f, "testsifre")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>(f, "baslik1")->text(), "KURUM");
    EXPECT_TRUE(child<QRadioButton>(f, "baslik1secim")->isChecked());
    EXPECT_EQ(child<QLineEdit>(f, "aktifbaslik")->text(), "KURUM");
    for (const char* name : {"kullanicikaydet", "sifrekaydet", "baslik1kaydet", "baslik2kaydet", "baslik3kaydet", "testkaydet",
                             "denememesaji"}) {
        QPushButton* b = child<QPushButton>(f, name);
        // Stops here if the name is not found, because the next lines use the pointer.
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->isVisible()) << name;
        EXPECT_TRUE(b->isEnabled()) << name;
    }
}

}  // namespace

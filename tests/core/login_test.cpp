// The login form and the account editor, driven through their controls.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "core/activitylog.h"
#include "core/login.h"
#include "core/users_fixture.h"
#include "core/usersform.h"
#include "platform/text.h"

namespace {

// Account 61 is the administrator and 62 an ordinary user. In these tests the account number is
// also the row number in sabitler, while lists count from 0: index 0 is account 61 and index 1 is
// account 62.
class LoginTest : public kt::AccountsTest {
protected:
    void SetUp() override {
        kt::AccountsTest::SetUp();
        setAccount(61, "Kurucu Bey", "ADMIN", "KOK1");
        // The last argument holds one digit for each of the ten rights. For "1230123012" the third
        // digit is 3, which a login turns into hyetki[2] == 3.
        setAccount(62, "Cagri Hanim", "CAGRI", "SIFRE", "1230123012");
        // gelyer tells the login form where it was called from. "basla" is the start-up path; a
        // test that needs the menu path sets "menu" before it builds its form.
        kc::ctx().gelyer = "basla";
    }
    void TearDown() override {
        // The runner is static and outlives the test. Some tests install lambdas that capture
        // their own locals by reference, so the one that runs the real editor has to be put back
        // before the next test.
        kc::LoginForm::setEditorRunner([](QWidget* p) {
            kc::AccountEditor e(p);
            e.exec();
        });
        kt::AccountsTest::TearDown();
    }
    // click() runs the form's handler before it returns, so the outcome can be checked on the next
    // line. If that handler opened the real editor, exec() would block here, which is why the menu
    // tests that reach the editor replace the runner first.
    void type(kc::LoginForm& f, const QString& user, const QString& pass) {
        f.userEdit()->setText(user);
        f.passwordEdit()->setText(pass);
        f.okButton()->click();
    }
};

TEST_F(LoginTest, StartUpLoginSetsTheUserAndCloses) {
    kc::LoginForm f;
    f.show();
    EXPECT_TRUE(f.userEdit()->text().isEmpty());
    EXPECT_TRUE(f.passwordEdit()->text().isEmpty());  // nothing stored is ever shown
    EXPECT_EQ(f.passwordEdit()->echoMode(), QLineEdit::Password);
    // The user exists and the password is wrong: the form stays open with its message and gelyer
    // keeps its old value, so the user can try again.
    type(f, "cagri", "yanlis");
    EXPECT_EQ(f.messageLine()->text(), QString::fromUtf8("Hatalı Kullanıcı veya şifre !"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(kc::ctx().gelyer, "basla");
    // One character in each field is below the minimum of 2, so the length message appears instead
    // of the one for a wrong user or password.
    type(f, "A", "B");
    EXPECT_EQ(f.messageLine()->text(),
              QString::fromUtf8("Kullanıcı şifresi en az 2, en fazla 10 karakterden oluşabilir !"));
    // Typed text is folded before it is compared: ç, ğ and ı become C, G and I, so "çağrı" finds
    // CAGRI and "sifre" matches SIFRE.
    type(f, QString::fromUtf8("çağrı"), "sifre");
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.loggedIn());
    EXPECT_EQ(kc::ctx().gelyer, "ok");
    EXPECT_EQ(kc::ctx().mf_yer, 62);
    // Full names are stored padded with blanks to 20 characters, so they are trimmed before they
    // are compared.
    EXPECT_EQ(kp::trim(kc::ctx().mf_adsoy), "Cagri Hanim");
    EXPECT_FALSE(kc::ctx().superyetki);
    EXPECT_EQ(kc::ctx().hyetki[2], 3);
    // The account cursor never holds a password.
    kp::Table& cur = kp::ws()["kullanicilar"];
    EXPECT_EQ(cur.reccount(), 10);
    for (cur.goTop(); !cur.eof(); cur.skip()) EXPECT_TRUE(cur.s("parola").isEmpty());
}

TEST_F(LoginTest, EscAndTheCloseImageLeaveWithoutLogin) {
    kc::LoginForm f;
    f.show();
    // Esc ends a QDialog through reject(), so calling it directly takes the same way out. gelyer
    // must keep its value, because "ok" there means a login took place.
    f.reject();
    EXPECT_FALSE(f.loggedIn());
    EXPECT_EQ(kc::ctx().gelyer, "basla");
}

// For this user a wrong password closes the form as well, whereas for CAGRI the form stays open
// for another try. loggedIn() is then what tells the two endings apart.
TEST_F(LoginTest, ZilUserClosesTheFormWhateverHappens) {
    setAccount(63, "Zil Kullanici", "ZILCI", "ZIL1");
    {
        kc::LoginForm f;
        f.show();
        type(f, "zilci", "bos");
        EXPECT_FALSE(f.isVisible());
        EXPECT_FALSE(f.loggedIn());
    }
    // The second form takes the menu path. No editor runner is replaced in this test, so an editor
    // opened after this login would block in exec(); the form has to close without one.
    kc::ctx().gelyer = "menu";
    kc::LoginForm f;
    f.show();
    type(f, "zilci", "zil1");
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.loggedIn());
    EXPECT_EQ(kc::ctx().mf_yer, 63);
}

// Nothing is ever typed in for the user, not even the factory credential while it is the only
// account: an empty "Onayla" is refused and the administrator types the credential himself.
TEST_F(LoginTest, FactoryCredentialIsNeverPrefilled) {
    setAccount(61, "Kurucu", "QZ", "QZ");
    setAccount(62, "Cagri Hanim", "CAGRI", "", "0000000000");
    ASSERT_TRUE(kc::dosyaac("sabitler", kc::DataFolder));
    kp::Table& t = kp::ws()["sabitler"];
    // The row number equals the account number, so this stands on the row of account 62.
    t.go(62);
    t.replace("sabit_d", kp::Value(QString()));  // no password any more: the factory account alone
    // This must hold first: loginPrefill() still recognises the state in which the factory account
    // stands alone. Without it the empty fields below would prove nothing.
    ASSERT_TRUE(kc::loginPrefill(kc::readAccounts().value()));
    kc::LoginForm f;
    f.show();
    EXPECT_TRUE(f.userEdit()->text().isEmpty());
    EXPECT_TRUE(f.passwordEdit()->text().isEmpty());
    EXPECT_EQ(kc::ctx().hata1, "1");  // the flag itself is kept
    // Both fields are still empty, so their length of 0 is under the minimum of 2 and the form
    // answers with the length message.
    QTest::mouseClick(f.okButton(), Qt::LeftButton);
    EXPECT_FALSE(f.loggedIn());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.messageLine()->text(),
              QString::fromUtf8("Kullanıcı şifresi en az 2, en fazla 10 karakterden oluşabilir !"));
    type(f, "qz", "qz");
    EXPECT_TRUE(f.loggedIn());
    EXPECT_TRUE(kc::ctx().superyetki);
}

TEST_F(LoginTest, AdministratorFromTheMenuGetsTheAccountList) {
    kc::ctx().gelyer = "menu";
    int edits = 0;
    int seenRow = 0;
    QString seenName;
    // The lambda notes the globals at the moment the editor would run. They have to be read there,
    // because the form puts the administrator's values back before the click on the row's button
    // returns.
    kc::LoginForm::setEditorRunner([&](QWidget*) {
        ++edits;
        seenRow = kc::ctx().mf_yer;
        seenName = kc::ctx().mf_adsoy;
    });
    kc::LoginForm f;
    f.show();
    type(f, "admin", "kok1");
    EXPECT_TRUE(f.isVisible());
    // The list takes the place of the login panel inside the same window, so the form stays
    // visible after a successful login.
    EXPECT_FALSE(f.loginPanel()->isVisible());
    ASSERT_TRUE(f.accountList()->isVisible());
    EXPECT_EQ(f.accountList()->rowCount(), 10);
    EXPECT_EQ(f.accountList()->columnCount(), 3);
    // Rows count from 0, so row 1 is account 62. Column 1 holds the user name and column 2 the
    // button, which is a cell widget and not an item.
    EXPECT_EQ(f.accountList()->item(1, 1)->text(), "CAGRI");
    EXPECT_TRUE(kc::ctx().superyetki);
    EXPECT_EQ(kc::ctx().gelyer, "ok");
    // "Değiştir" on the second row edits that account, then the administrator's globals return.
    qobject_cast<QPushButton*>(f.accountList()->cellWidget(1, 2))->click();
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(seenRow, 62);
    EXPECT_EQ(kp::trim(seenName), "Cagri Hanim");
    // The runner saw 62, and now 61 is back. If the edited account's values stayed in the globals,
    // later work would run under the wrong user.
    EXPECT_EQ(kc::ctx().mf_yer, 61);
    EXPECT_EQ(kp::trim(kc::ctx().mf_adsoy), "Kurucu Bey");
}

// A user without administrator rights gets no list: the runner is called during the login click
// with his own row in mf_yer, and the form closes once the runner returns.
TEST_F(LoginTest, OtherUserFromTheMenuEditsHisOwnAccount) {
    kc::ctx().gelyer = "menu";
    int seenRow = 0;
    kc::LoginForm::setEditorRunner([&](QWidget*) { seenRow = kc::ctx().mf_yer; });
    kc::LoginForm f;
    f.show();
    type(f, "cagri", "sifre");
    EXPECT_EQ(seenRow, 62);
    EXPECT_FALSE(f.isVisible());
}

// An account whose password is still in the older form: the right password, typed into the form,
// logs in and leaves the row in the current form; a wrong one leaves the row as it was.
TEST_F(LoginTest, OldPasswordIsRewrittenByTheLoginForm) {
    setOldPassword(62, "SIFRE");
    // The raw field text is kept so that the failed login can be shown to leave the stored value
    // exactly as it was.
    const QString before = rawD(62);
    kc::LoginForm f;
    f.show();
    // Real key events are sent here and Return submits the form, so this test covers the keyboard
    // path instead of the button.
    QTest::keyClicks(f.userEdit(), "cagri");
    QTest::keyClicks(f.passwordEdit(), "yanlis");
    QTest::keyClick(f.passwordEdit(), Qt::Key_Return);
    EXPECT_FALSE(f.loggedIn());
    EXPECT_EQ(rawD(62), before);
    // keyClicks() adds to the text already in the field. Without clearing, a remaining "yanlis"
    // would be joined to "sifre".
    f.passwordEdit()->clear();
    QTest::keyClicks(f.passwordEdit(), "sifre");
    QTest::keyClick(f.passwordEdit(), Qt::Key_Return);
    EXPECT_TRUE(f.loggedIn());
    EXPECT_EQ(kc::ctx().mf_yer, 62);
    EXPECT_FALSE(account(62).passwordIsOldForm());
    EXPECT_TRUE(account(62).passwordMatches("SIFRE"));
    // Rewriting the password must leave the rest of the account alone, the rights included.
    EXPECT_EQ(account(62).levels, "1230123012");
}

// Two sets of values meet in the globals here: superyetki comes from the administrator's login,
// while the mf_ values name account 62, the one being edited. AccountEditor works from them.
class EditorTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        kc::LoginForm f;  // builds the account cursor
        auto a = kc::readAccounts().value();
        // applyLogin() fills the same mf_ globals that are set next, so it has to come first. In
        // the other order the editor would open on account 61.
        kc::applyLogin(a.at(0));  // the administrator is logged in
        // ... and edits account 62.
        kc::ctx().mf_adsoy = a.at(1).fullName;
        kc::ctx().mf_kullan = a.at(1).userName;
        kc::ctx().mf_yetki = a.at(1).levels;
        kc::ctx().mf_yer = 62;
    }
};

TEST_F(EditorTest, UserNamePanel) {
    kc::AccountEditor e;
    EXPECT_EQ(e.heading()->text(), kp::padRight("Cagri Hanim", 20) + QString::fromUtf8(" KULLANICI TANIMLAMALARI"));
    EXPECT_EQ(e.currentUser()->text(), "CAGRI");
    // The two entries are different as well as too short, yet the message shown last is the one
    // about length.
    e.newUser()->setText("A");
    e.newUserAgain()->setText("B");
    e.confirmUserName();
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Kullanıcı adı en az 2, en fazla 9 karakterden oluşabilir"));
    EXPECT_EQ(account(62).userName, "CAGRI");
    // The entries differ in case and are equal after folding: both become CAGLA, which is also
    // what the field shows afterwards.
    e.newUser()->setText(QString::fromUtf8("çağla"));
    e.newUserAgain()->setText(QString::fromUtf8("ÇAĞLA"));
    e.fullName()->setText(QString::fromUtf8("Çağla Öz"));
    e.confirmUserName();
    EXPECT_EQ(e.newUser()->text(), "CAGLA");
    const kc::Account a = account(62);
    EXPECT_EQ(a.userName, "CAGLA");
    // The full name keeps its Turkish letters and is padded to 20, unlike the user name, which is
    // folded to plain capitals.
    EXPECT_EQ(a.fullName, kp::padRight(QString::fromUtf8("Çağla Öz"), 20));
    EXPECT_TRUE(a.passwordMatches("SIFRE"));  // untouched
    EXPECT_EQ(a.levels, "1230123012");
    EXPECT_EQ(kc::ctx().mf_kullan, "CAGLA");
    EXPECT_EQ(e.currentUser()->text(), "CAGLA");
    kp::Table& cur = kp::ws()["kullanicilar"];
    // Row 2 of the account cursor is account 62. The cursor is a separate copy, so the editor has
    // to update it along with the stored row.
    cur.go(2);
    EXPECT_EQ(cur.s("kullanici"), "CAGLA");
    EXPECT_EQ(e.userPanel()->palette().color(QPalette::Window), kc::AccountEditor::confirmedColour());
}

TEST_F(EditorTest, PasswordPanel) {
    kc::AccountEditor e;
    EXPECT_TRUE(e.newPassword()->text().isEmpty());
    e.showCharacters()->setChecked(true);
    EXPECT_EQ(e.newPassword()->echoMode(), QLineEdit::Normal);
    e.showCharacters()->setChecked(false);
    EXPECT_EQ(e.newPassword()->echoMode(), QLineEdit::Password);
    // Both entries have a valid length, so the difference between them is the sole reason for the
    // refusal.
    e.newPassword()->setText("YENI1");
    e.newPasswordAgain()->setText("YENI2");
    e.confirmPassword();
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Girilen değerler aynı değil"));
    // Ş and İ fold to S and I, so both spellings become SIFRE9 and count as equal.
    e.newPassword()->setText(QString::fromUtf8("şifre9"));
    e.newPasswordAgain()->setText(QString::fromUtf8("ŞİFRE9"));
    e.confirmPassword();
    const kc::Account a = account(62);
    EXPECT_TRUE(a.passwordMatches("SIFRE9"));
    EXPECT_EQ(a.userName, "CAGRI");
    // The password must not be readable in either raw field of the row.
    EXPECT_FALSE((rawA(62) + rawD(62)).contains("SIFRE9"));
}

// A limited user edits his own account: the administrator's names are refused, and the log row of
// his next action carries the name his account has.
TEST_F(EditorTest, LimitedUserCannotTakeAnotherAccountsName) {
    // This replaces the administrator's globals from SetUp() with those of account 62 and turns
    // superyetki off.
    kc::applyLogin(kc::readAccounts().value().at(1));
    ASSERT_FALSE(kc::ctx().superyetki);
    // The log is reached by the name in logdosya, both when an action is logged and when
    // lastLogUser() reads it back.
    kc::ctx().logdosya = kc::todayLogName();
    auto lastLogUser = [] {
        EXPECT_TRUE(kc::dosyaac(kc::ctx().logdosya, kc::LogFolder));
        kp::Table& t = kp::ws()[kc::ctx().logdosya];
        // With an index order active, goBottom() would stand on the last row of that order, which
        // need not be the newest one.
        t.setOrder("");  // the order of writing
        t.goBottom();
        return kp::trim(t.c("kullanici"));
    };
    kc::AccountEditor e;
    struct Case {
        const char* fullName;
        const char* user;
        const char* message;
    };
    // Names are compared without regard to case or doubled blanks, so the first two cases both
    // match "Kurucu Bey". In the third the full name is free and the user name belongs to account
    // 61; the whole change is refused, so neither part may be stored.
    const Case refused[] = {
        {"kurucu bey", "CAGRI", "Bu Adı Soyadı başka bir kullanıcıya ait; başka bir ad girin."},
        {"KURUCU  BEY", "YENI", "Bu Adı Soyadı başka bir kullanıcıya ait; başka bir ad girin."},
        {"Cagri Yildiz", "admin", "Bu kullanıcı adı başka bir kullanıcıya ait; başka bir kullanıcı adı girin."},
    };
    for (const Case& c : refused) {
        e.fullName()->setText(QString::fromUtf8(c.fullName));
        e.newUser()->setText(c.user);
        e.newUserAgain()->setText(c.user);
        e.confirmUserName();
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8(c.message)) << c.fullName;
        EXPECT_EQ(kp::trim(account(62).fullName), "Cagri Hanim") << c.fullName;
        EXPECT_EQ(account(62).userName, "CAGRI") << c.fullName;
        // The global is checked along with the row, because the log row written next takes its
        // name from the logged-in user.
        EXPECT_EQ(kp::trim(kc::ctx().mf_adsoy), "Cagri Hanim") << c.fullName;
    }
    ASSERT_TRUE(kc::logOgrenciYeniKayit("Ali", "Veli"));
    EXPECT_EQ(lastLogUser(), "Cagri Hanim");

    // A name of its own is taken, and from then on the log carries it.
    e.fullName()->setText("Cagri Yildiz");
    // The user name stays the same. A user's own name must not count as taken, or he could not
    // change his full name alone.
    e.newUser()->setText("CAGRI");
    e.newUserAgain()->setText("CAGRI");
    e.confirmUserName();
    EXPECT_EQ(kp::trim(account(62).fullName), "Cagri Yildiz");
    ASSERT_TRUE(kc::logOgrenciYeniKayit("Ali", "Veli"));
    EXPECT_EQ(lastLogUser(), "Cagri Yildiz");
}

// Pictures of the two forms for the eye.
TEST_F(EditorTest, Screenshots) {
    kc::AccountEditor e;
    // This leaves the rights panel in its changed state for the picture.
    e.pressLevel(4, 2);
    EXPECT_TRUE(e.grab().save(QStringLiteral(KURUM_BINARY_DIR) + "/account_editor.png"));
    kc::LoginForm f;
    f.userEdit()->setText("ali");
    f.passwordEdit()->setText("x");
    f.okButton()->click();
    EXPECT_TRUE(f.grab().save(QStringLiteral(KURUM_BINARY_DIR) + "/login_form.png"));
}

TEST_F(EditorTest, RightsPanelOnlyForTheAdministrator) {
    {
        kc::AccountEditor e;
        EXPECT_TRUE(e.levelsOk()->isEnabled());
        // Grid row r shows digit r of the levels, and columns 1 to 4 stand for levels 0 to 3. Row
        // 0 has digit 1, so its level 0 cell is grey; row 3 has digit 0 and shows red there. Row 1
        // has digit 2, so column 3 is green and column 4 grey.
        EXPECT_EQ(e.rightsGrid()->item(0, 1)->background().color(), QColor(242, 242, 242));
        EXPECT_EQ(e.rightsGrid()->item(3, 1)->background().color(), QColor(255, 0, 0));  // level 0
        EXPECT_EQ(e.rightsGrid()->item(2, 4)->background().color(), QColor(143, 221, 1));  // level 3
        EXPECT_EQ(e.rightsGrid()->item(1, 3)->background().color(), QColor(143, 221, 1));  // level 2
        EXPECT_EQ(e.rightsGrid()->item(1, 4)->background().color(), QColor(242, 242, 242));
        // pressLevel() counts rights from 1. Starting from "1230123012", (4, 2) sets the fourth
        // digit to 2 and (1, 0) the first to 0, which gives "0232123012".
        e.pressLevel(4, 2);
        e.pressLevel(1, 0);
        EXPECT_EQ(e.rightsPanel()->palette().color(QPalette::Window), kc::AccountEditor::changedColour());
        e.confirmLevels();
        EXPECT_EQ(account(62).levels, "0232123012");
        EXPECT_EQ(kc::ctx().mf_yetki, "0232123012");
        EXPECT_TRUE(account(62).passwordMatches("SIFRE"));
    }
    // The flag is cleared before the second editor is built. Its OK button is then disabled and
    // pressLevel() has no effect, so the levels saved above remain.
    kc::ctx().superyetki = false;
    kc::AccountEditor e;
    EXPECT_FALSE(e.levelsOk()->isEnabled());
    e.pressLevel(1, 3);
    EXPECT_EQ(e.levels(), "0232123012");
}

// The account list shows all ten accounts at once, under a heading that names it.
TEST_F(LoginTest, AccountListShowsEveryAccountWithoutScrolling) {
    kc::ctx().gelyer = "menu";
    kc::LoginForm::setEditorRunner([](QWidget*) {});
    kc::LoginForm f;
    f.show();
    EXPECT_EQ(f.title()->text(), QString::fromUtf8("Kullanıcı Girişi"));
    type(f, "admin", "kok1");
    ASSERT_TRUE(f.accountList()->isVisible());
    EXPECT_EQ(f.title()->text(), QString::fromUtf8("Kullanıcı Listesi"));
    QTableWidget* list = f.accountList();
    // A maximum of 0 means there is no scroll range: the ten rows fit the height of the list.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    // The cell with the button in the last column must lie fully inside the viewport for each row,
    // which also rules out columns cut off at the side.
    for (int r = 0; r < 10; ++r)
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(r, 2)))) << r;
    EXPECT_TRUE(f.rect().contains(list->geometry()));
    EXPECT_LE(f.width(), 1024);
    EXPECT_LE(f.height(), 768);
    EXPECT_TRUE(f.grab().save(QStringLiteral(KURUM_BINARY_DIR) + "/account_list.png"));
}

// The administrator works with every right at 3, whatever his row stores: his own grid shows
// them held and cannot be changed.
TEST_F(EditorTest, AdministratorsOwnGridShowsEveryRightHeld) {
    auto a = kc::readAccounts().value();
    // SetUp() left account 62 in the globals; logging in again makes the administrator edit
    // himself.
    kc::applyLogin(a.at(0));
    ASSERT_EQ(kc::ctx().mf_yer, 61);
    // The stored digits are all 0, so the "3333333333" expected below cannot have come from the
    // row.
    ASSERT_EQ(account(61).levels, "0000000000");
    kc::AccountEditor e;
    EXPECT_EQ(e.levels(), "3333333333");
    EXPECT_TRUE(e.grab().save(QStringLiteral(KURUM_BINARY_DIR) + "/account_editor_admin.png"));
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(e.rightsGrid()->item(r, 1)->background().color(), QColor(242, 242, 242)) << r;
        for (int col = 2; col <= 4; ++col)
            EXPECT_EQ(e.rightsGrid()->item(r, col)->background().color(), QColor(143, 221, 1)) << r;
    }
    e.pressLevel(1, 0);
    EXPECT_EQ(e.levels(), "3333333333");
    EXPECT_FALSE(e.levelsOk()->isEnabled());
    // The method is called directly, past the disabled button. It must still not write the shown
    // 3s into the row.
    e.confirmLevels();
    EXPECT_EQ(account(61).levels, "0000000000");
}

}  // namespace

/*
 * Lays out the SMS account dialog at fixed positions in its constructor and wires each button to a
 * save. Each save and each provider or title choice passes yoneticiKontrol first, then writes
 * through the functions of sms/account.h or the test account's own store. The display is then
 * brought back in line with what is in use: showTitles reads the titles again, showAddress looks
 * up the provider's address, and colourBoxes compares the boxes with ctx(). The context is
 * therefore the shared state, and it has to be updated before the boxes are coloured.
 */
#include "sms/accountform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/smspassword.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "sms/account.h"
#include "sms/formparts.h"
#include "sms/gateway.h"
#include "sms/gatewayconfig.h"

namespace kc {

namespace {

// Yellow while the text differs from the value in use.
void paint(QLineEdit* e, bool differs) {
    e->setStyleSheet(differs ? QStringLiteral("background: rgb(255,255,0);") : QStringLiteral("background: rgb(255,255,255);"));
}

}  // namespace

SmsAyarForm::SmsAyarForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    frameSmsForm(this, "sms_ayar", QStringLiteral("SMS Ayarları"), 700, 560);
    Context& c = ctx();

    QLabel* head = placeLabel(QStringLiteral("SMS Ayarları"), this, 16, 10, 500, 30);
    head->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    closePictureButton(this, 656, 8);

    const int lx = 10, lw = 150, x = 170;
    // ---- provider ----
    captionLabel(QStringLiteral("SMS paneli"), this, lx, 54, lw);
    panel_ = new QComboBox(this);
    panel_->setObjectName("smspaneli");
    panel_->setGeometry(x, 54, 500, 24);
    // The item index is the entry number less one; the preselection below and the activated
    // handler both count on it.
    for (int e = 1; e <= 7; ++e) {
        const QString a = smsProviderAddress(e);
        panel_->addItem(QStringLiteral("%1 - %2").arg(e).arg(a.isEmpty() ? QStringLiteral("(adres girilmemiş)") : a));
    }
    // A number outside 2 to 7 shows entry 1 and sets smspanel to 1 in memory; the settings row
    // changes only when an entry is chosen.
    int entry = c.smspanel >= 2 && c.smspanel <= 7 ? c.smspanel : 1;
    if (entry == 1) c.smspanel = 1;
    panel_->setCurrentIndex(entry - 1);
    captionLabel(QStringLiteral("Gönderim adresi"), this, lx, 84, lw);
    address_ = displayBox(this, "adres", x, 85, 500);
    warning_ = placeLabel(QString(), this, x, 110, 500, 20);
    warning_->setObjectName("adresuyari");
    warning_->setStyleSheet(QStringLiteral("color: rgb(190,0,0); font-weight: bold;"));

    // ---- account ----
    captionLabel(QStringLiteral("KULLANICI ADI"), this, lx, 140, lw);
    user_ = textBox(this, "kullanici", x, 140, 200, 11);
    user_->setText(c.mskullan);
    connect(smsButton(QStringLiteral("Kaydet"), this, "kullanicikaydet", x + 210, 139), &QPushButton::clicked, this,
            &SmsAyarForm::saveUser);
    captionLabel(QStringLiteral("ŞİFRE"), this, lx, 172, lw);
    password_ = textBox(this, "sifre", x, 172, 200, 11);
    password_->setEchoMode(QLineEdit::Password);
    // A stored password is never put back into a box: the box takes a new one.
    if (!c.mssifre.isEmpty()) password_->setPlaceholderText(QString::fromUtf8("(kayıtlı; değiştirmek için yazın)"));
    connect(smsButton(QStringLiteral("Kaydet"), this, "sifrekaydet", x + 210, 171), &QPushButton::clicked, this,
            &SmsAyarForm::savePassword);
    passwordProblem_ = placeLabel(smsPasswordProblem(), this, x, 198, 510, 34);
    passwordProblem_->setObjectName("sifresorunu");
    passwordProblem_->setWordWrap(true);
    passwordProblem_->setStyleSheet(QStringLiteral("color: rgb(190,0,0);"));
    // The label takes part in the form only while there is a problem to show; savePassword hides
    // it after a successful save.
    passwordProblem_->setVisible(!passwordProblem_->text().isEmpty());

    // ---- titles ----
    titleChoice_ = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        const int y = 240 + i * 32;
        auto* r = new QRadioButton(QStringLiteral("Başlık - %1").arg(i + 1), this);
        r->setObjectName(QStringLiteral("baslik%1secim").arg(i + 1));
        r->setGeometry(lx + 40, y, 110, 24);
        // Button ids run from 1 to 3 like the title options of chooseSmsTitle and
        // SmsTitles::active, while titles_ is indexed from 0.
        titleChoice_->addButton(r, i + 1);
        titles_[i] = textBox(this, QStringLiteral("baslik%1").arg(i + 1).toLatin1().constData(), x, y, 200, 11);
        auto* b = smsButton(QStringLiteral("Kaydet"), this, QStringLiteral("baslik%1kaydet").arg(i + 1).toLatin1().constData(),
                         x + 210, y - 1);
        // i is captured by value because the click comes long after the loop has ended.
        connect(b, &QPushButton::clicked, this, [this, i] { saveTitle(i + 1); });
        // No title text is set before showTitles runs at the end of the constructor, so
        // colourBoxes cannot be called while some of the boxes do not exist yet.
        connect(titles_[i], &QLineEdit::textChanged, this, &SmsAyarForm::colourBoxes);
    }
    captionLabel(QStringLiteral("AKTİF BAŞLIK"), this, lx, 338, lw);
    active_ = displayBox(this, "aktifbaslik", x, 339, 200);

    // ---- test account ----
    QLabel* testHead = placeLabel(QStringLiteral("Deneme hesabı (SMS paneli 2 ve Deneme Mesajı)"), this, lx + 20, 378, 500, 22);
    testHead->setStyleSheet(QStringLiteral("font-weight: bold;"));
    const SmsTestAccount t = smsTestAccount();
    captionLabel(QStringLiteral("Kullanıcı adı"), this, lx, 404, lw);
    testUser_ = textBox(this, "testkullanici", x, 404, 160, 20);
    testUser_->setText(t.user);
    captionLabel(QStringLiteral("Şifre"), this, 330, 404, 80);
    testPassword_ = textBox(this, "testsifre", 420, 404, 120, 20);
    testPassword_->setEchoMode(QLineEdit::Password);
    // The placeholder only tells that a password is stored; saveTestAccount reads an empty box as
    // "keep it".
    if (!t.password.isEmpty()) testPassword_->setPlaceholderText(QString::fromUtf8("(kayıtlı)"));
    captionLabel(QStringLiteral("Alıcı numarası"), this, lx, 436, lw);
    testNumber_ = textBox(this, "testnumara", x, 436, 160, 15);
    testNumber_->setText(t.number);
    captionLabel(QStringLiteral("Başlık"), this, 330, 436, 80);
    testTitle_ = textBox(this, "testbaslik", 420, 436, 120, 11);
    testTitle_->setText(t.title);
    connect(smsButton(QStringLiteral("Kaydet"), this, "testkaydet", 560, 435), &QPushButton::clicked, this,
            &SmsAyarForm::saveTestAccount);
    connect(smsButton(QStringLiteral("Deneme Mesajı"), this, "denememesaji", x, 476, 160), &QPushButton::clicked, this,
            [] { api(); });

    // The account is the whole institution's (every PC sends through it): like the institution
    // panel, everybody sees it and only the administrator changes it.
    connect(panel_, &QComboBox::activated, this, [this](int index) {
        // The combo box already shows the new entry when this runs, so a refusal has to put the
        // old one back: smspanel 4 selects index 3. The same fallback to entry 1 applies as when
        // the form opens.
        if (!yoneticiKontrol()) {
            QSignalBlocker b(panel_);
            const int stored = ctx().smspanel;
            panel_->setCurrentIndex((stored >= 2 && stored <= 7 ? stored : 1) - 1);
            return;
        }
        if (kp::Status st = chooseSmsProvider(index + 1); !st) kp::dialogs().wait(st.message(), 0);
        // chooseSmsProvider changes smspanel only after a successful write, so after a failure
        // this still shows the address of the provider in use.
        showAddress();
    });
    // idClicked comes from the user's click and not from setChecked, so showTitles can move the
    // mark without calling this handler again. The clicked option is already marked here; on a
    // refusal showTitles returns the mark to the stored one.
    connect(titleChoice_, &QButtonGroup::idClicked, this, [this](int n) {
        if (!yoneticiKontrol()) {
            showTitles();
            return;
        }
        if (kp::Status st = chooseSmsTitle(n); !st) kp::dialogs().wait(st.message(), 0);
        showTitles();
    });
    // Connected after the user name was filled in, so loading the form does not trigger the
    // colouring; showTitles does it once for all boxes.
    connect(user_, &QLineEdit::textChanged, this, &SmsAyarForm::colourBoxes);
    connect(password_, &QLineEdit::textChanged, this, &SmsAyarForm::colourBoxes);

    showTitles();
    showAddress();
}

// Reads the three titles from the settings and takes the active one into msbaslik. When the read
// fails, the boxes, the mark and msbaslik stay as they are.
void SmsAyarForm::showTitles() {
    auto titles = readSmsTitles();
    if (!titles) {
        kp::dialogs().wait(titles.status().message(), 0);
        return;
    }
    const SmsTitles& t = titles.value();
    for (int i = 0; i < 3; ++i) {
        // Without the blocker each setText would colour the boxes against the previous msbaslik;
        // colourBoxes runs once at the end instead, when the new one is set.
        QSignalBlocker b(titles_[i]);
        titles_[i]->setText(t.title[i]);
    }
    // button() finds a match because readSmsTitles yields an active option from 1 to 3 only.
    titleChoice_->button(t.active)->setChecked(true);
    ctx().msbaslik = t.title[t.active - 1];
    active_->setText(ctx().msbaslik);
    colourBoxes();
}

void SmsAyarForm::showAddress() {
    const int provider = ctx().smspanel;
    // Provider 4 looks its address up under kSmsGetEntry and the others under what smsPostEntry
    // returns, so the entry can differ from the provider number. The warning for a missing address
    // names this entry, since that is the key to fill in: for entry 3, sms_adres_3.
    const int entry = provider == 4 ? kSmsGetEntry : smsPostEntry(provider);
    const QString a = smsProviderAddress(entry);
    address_->setText(a);
    if (a.isEmpty())
        warning_->setText(QStringLiteral("Adres girilmemiş: kurulum.ini, sms_adres_%1").arg(entry));
    else if (smsAddressUnsafe(a))
        warning_->setText(QStringLiteral("Uyarı: adres https değil, şifre ve mesajlar açık gider."));
    else
        warning_->clear();
}

void SmsAyarForm::colourBoxes() {
    const Context& c = ctx();
    // Boxes are compared trimmed because the saves trim too; a blank at either end does not count
    // as a change.
    paint(user_, kp::trim(user_->text()) != c.mskullan);
    // An empty password box means nothing new was typed, so it stays white even though a password
    // is in use.
    paint(password_, !kp::trim(password_->text()).isEmpty() && kp::trim(password_->text()) != c.mssifre);
    // All three boxes are measured against the one title in use, so an inactive title with another
    // text is yellow without having been edited.
    for (QLineEdit* e : titles_) paint(e, kp::trim(e->text()) != c.msbaslik);
}

void SmsAyarForm::saveUser() {
    if (!yoneticiKontrol()) return;
    // An empty string means saved. After a refusal the typed text stays in the box, and
    // colourBoxes keeps it yellow while it differs from mskullan.
    const QString refusal = saveSmsUser(user_->text());
    if (!refusal.isEmpty()) kp::dialogs().wait(refusal, 0);
    colourBoxes();
}

void SmsAyarForm::savePassword() {
    if (!yoneticiKontrol()) return;
    const QString refusal = saveSmsAccountPassword(password_->text());
    if (!refusal.isEmpty()) {
        kp::dialogs().wait(refusal, 0);
    } else {
        passwordProblem_->clear();
        passwordProblem_->hide();
        // The typed password is removed from the box once it is stored, and the placeholder takes
        // over, as when the form opens with a password present.
        password_->clear();
        password_->setPlaceholderText(QString::fromUtf8("(kayıtlı; değiştirmek için yazın)"));
    }
    colourBoxes();
}

void SmsAyarForm::saveTitle(int n) {
    if (!yoneticiKontrol()) return;
    auto stored = saveSmsTitle(n, titles_[n - 1]->text());
    if (!stored) {
        kp::dialogs().wait(stored.status().message(), 0);
        return;
    }
    {
        QSignalBlocker b(titles_[n - 1]);
        // What was stored can differ from what was typed: blanks at the ends are gone, and a
        // two-character title comes back empty. The box has to show the stored form.
        titles_[n - 1]->setText(stored.value());
    }
    active_->setText(ctx().msbaslik);
    colourBoxes();
    paint(titles_[n - 1], false);
}

void SmsAyarForm::saveTestAccount() {
    if (!yoneticiKontrol()) return;
    // An empty password box keeps the stored password.
    const QString typed = kp::trim(testPassword_->text());
    // The whole account is written in one go, so the stored password is fetched again and passed
    // along when none was typed; otherwise saving a new number would erase it.
    const SmsTestAccount a{testUser_->text(), typed.isEmpty() ? smsTestAccount().password : typed, testNumber_->text(),
                           testTitle_->text()};
    if (kp::Status st = saveSmsTestAccount(a); !st) {
        kp::dialogs().wait(st.message(), 0);
        return;
    }
    // Cleared only after a successful save; on failure the form returns above with everything
    // typed still there.
    testPassword_->clear();
    if (!a.password.isEmpty()) testPassword_->setPlaceholderText(QString::fromUtf8("(kayıtlı)"));
    kp::dialogs().wait(QStringLiteral("Deneme hesabı kaydedildi."), 3);
}

}  // namespace kc

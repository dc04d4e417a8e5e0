/*
 * Asks for a user name and password, checks them against the stored accounts and puts the user who
 * logs in into the shared context. loadAccounts fills two copies that must stay in step:
 * `accounts_`, which confirm checks the password against, and the workspace cursor `kullanicilar`,
 * which the account list and the editor work from. After a good login confirm applies the user,
 * calls the listener and then goes by `gelyer`: a start-up login closes the form, while one from
 * the menu goes on to the account list or to the user's own account.
 */
#include "core/login.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/menupictures.h"
#include "core/usersform.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

constexpr int kListRowH = 26;  // rows and heading of the account list

// Held in a function-local static and returned by reference, so setEditorRunner can overwrite it;
// the default blocks in the modal AccountEditor.
std::function<void(QWidget*)>& editorRunner() {
    static std::function<void(QWidget*)> f = [](QWidget* parent) {
        AccountEditor e(parent);
        e.exec();
    };
    return f;
}

// Empty until a listener is set, which is why confirm tests it before the call.
std::function<void()>& loginListener() {
    static std::function<void()> f;
    return f;
}

kp::Schema kullanicilarSchema() {
    return {{"sira", 'N', 2, 0},      {"adsoyad", 'C', 20, 0}, {"kullanici", 'C', 10, 0},
            {"parola", 'C', 10, 0},   {"duzenle", 'C', 10, 0}, {"yetki", 'C', 10, 0},
            {"sabityer", 'N', 2, 0}};
}

}  // namespace

void LoginForm::setEditorRunner(std::function<void(QWidget*)> runner) { editorRunner() = std::move(runner); }
void LoginForm::setLoginListener(std::function<void()> listener) { loginListener() = std::move(listener); }

// Answers from loggedIn() and not from exec(): an administrator who closes the account list with
// the close picture ends in reject, yet his login holds.
bool runLogin(QWidget* parent) {
    LoginForm f(parent);
    f.exec();
    return f.loggedIn();
}

LoginForm::LoginForm(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName("kullanicisor");
    setFixedSize(460, 330);
    // The selectors match the object names set below, so renaming a widget also drops its styling.
    setStyleSheet("QDialog#kullanicisor { background: #1f4e79; }"
                  "QFrame#panel { background: #eceae0; border-radius: 8px; }"
                  "QLabel#baslik { color: white; font-size: 15px; font-weight: bold; }"
                  "QLabel#mesaj { color: #b00000; font-weight: bold; }");

    auto* title = new QLabel(QString::fromUtf8("Kullanıcı Girişi"), this);
    title_ = title;
    title->setObjectName("baslik");
    title->setGeometry(16, 10, 380, 26);

    auto* close = new QToolButton(this);
    close->setObjectName("kapat");
    close->setIcon(QIcon(closePicture(28)));
    close->setIconSize(QSize(28, 28));
    close->setAutoRaise(true);
    close->setGeometry(420, 6, 32, 32);
    close->setToolTip(QString::fromUtf8("Kapat"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    loginPanel_ = new QFrame(this);
    loginPanel_->setObjectName("panel");
    loginPanel_->setGeometry(16, 46, 428, 268);
    auto* l1 = new QLabel(QString::fromUtf8("Kullanıcı Adı"), loginPanel_);
    l1->setGeometry(24, 34, 120, 24);
    user_ = new QLineEdit(loginPanel_);
    user_->setObjectName("kullanici");
    user_->setGeometry(150, 32, 240, 28);
    auto* l2 = new QLabel(QString::fromUtf8("Şifresi"), loginPanel_);
    l2->setGeometry(24, 80, 120, 24);
    pass_ = new QLineEdit(loginPanel_);
    pass_->setObjectName("sifre");
    pass_->setEchoMode(QLineEdit::Password);
    pass_->setGeometry(150, 78, 240, 28);
    message_ = new QLabel(loginPanel_);
    message_->setObjectName("mesaj");
    message_->setWordWrap(true);
    message_->setGeometry(24, 120, 380, 54);
    ok_ = new QPushButton(QString::fromUtf8("Onayla"), loginPanel_);
    ok_->setObjectName("onayla");
    ok_->setGeometry(270, 190, 120, 34);
    // Makes Enter in either input field work like a click on "Onayla".
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &LoginForm::confirm);

    list_ = new QTableWidget(this);
    list_->setObjectName("kullanicilar");
    // The same rectangle as the login panel: one of the two is hidden while the other shows.
    list_->setGeometry(16, 46, 428, 268);
    list_->setColumnCount(3);
    list_->setHorizontalHeaderLabels({QString::fromUtf8("Adı Soyadı"), QString::fromUtf8("Kullanıcı Adı"), ""});
    list_->verticalHeader()->hide();
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setColumnWidth(0, 190);
    list_->setColumnWidth(1, 120);
    list_->setColumnWidth(2, 90);
    // All ten accounts show at once, without scrolling.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list_->verticalHeader()->setDefaultSectionSize(kListRowH);
    list_->horizontalHeader()->setFixedHeight(kListRowH);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->horizontalHeader()->setStretchLastSection(true);
    // Rows plus the heading: with ten accounts last - first is 9, so 11 bands of 26 make 286
    // pixels, and the frame is added above and below.
    list_->resize(428, (kLastAccountRow - kFirstAccountRow + 2) * kListRowH + 2 * list_->frameWidth());
    list_->hide();

    // Runs after `message_` exists, because a failed read writes its reason there.
    loadAccounts();
    // The flag is kept for whoever reads it; the boxes stay empty all the same. Filled in, one
    // touch of "Onayla" would give anyone at this PC (a student at the kiosk) every right.
    ctx().hata1 = loginPrefill(accounts_) ? QStringLiteral("1") : QString();
    user_->setFocus();
}

// A failed read leaves `accounts_` empty and the cursor without rows, but the cursor is still put
// in the workspace.
void LoginForm::loadAccounts() {
    auto r = readAccounts();
    accounts_ = r ? r.value() : QList<Account>();
    if (!r) message_->setText(r.message());
    // The account cursor the account editor reads and updates. It never holds a password.
    auto cur = kp::Table::cursor(kullanicilarSchema());
    // Appended in the order of `accounts_`, one record per account; fillList and editAccount rely
    // on list row i being record i + 1.
    for (const Account& a : accounts_)
        cur->append({{"adsoyad", kp::Value(a.fullName)},
                     {"kullanici", kp::Value(a.userName)},
                     {"yetki", kp::Value(a.levels)},
                     {"sabityer", kp::Value(a.row)}});
    cur->goTop();
    kp::ws().put("kullanicilar", cur);
}

void LoginForm::confirm() {
    // After a failed read the next press of "Onayla" tries again, without reopening the form.
    if (accounts_.isEmpty()) loadAccounts();
    const LoginOutcome out = checkLogin(accounts_, user_->text(), pass_->text());
    if (!out.ok()) {
        message_->setText(out.message);
        user_->setFocus();
        if (out.closeForm) reject();
        return;
    }
    message_->clear();
    // A password still in the older form is rewritten now that it has been typed right. When the
    // row cannot be written the login still holds; the old form keeps working until next time.
    auto upgraded = upgradePasswordAtLogin(accounts_.at(out.index), pass_->text());
    if (!upgraded) kp::dialogs().wait(upgraded.message());
    else if (upgraded.value())
        if (auto fresh = MATFEN(accounts_.at(out.index).row)) accounts_[out.index] = fresh.value();
    // Bound only now, since the upgrade above may have replaced this element with the freshly read
    // row.
    const Account& a = accounts_.at(out.index);
    // Comes before the listener call, which looks at the new user's globals.
    applyLogin(a);
    loggedIn_ = true;
    if (loginListener()) loginListener()();
    Context& c = ctx();
    // Read before the next line overwrites `gelyer` with "ok".
    const bool fromMenu = c.gelyer == "menu";
    c.gelyer = "ok";
    if (!fromMenu || out.closeForm) {
        accept();
        return;
    }
    if (c.superyetki) {
        showAccountList();
        return;
    }
    // Any other user edits his own account, then the form closes.
    editorRunner()(this);
    accept();
}

void LoginForm::showAccountList() {
    loginPanel_->hide();
    title_->setText(QString::fromUtf8("Kullanıcı Listesi"));
    // QRect::bottom() is the last pixel inside, so + 17 leaves a margin of 16 like the one at the
    // sides: a list 288 high at y 46 ends at 333 and the form becomes 350 high.
    setFixedSize(width(), list_->geometry().bottom() + 17);
    fillList();
    list_->show();
    list_->setFocus();
}

// Rebuilds the list from the cursor and puts the cursor back on the record it stood on.
void LoginForm::fillList() {
    kp::Table* cur = kp::ws().get("kullanicilar");
    list_->setRowCount(0);
    if (!cur) return;
    const int keep = cur->recno();
    int i = 0;
    for (cur->goTop(); !cur->eof(); cur->skip(), ++i) {
        list_->insertRow(i);
        list_->setItem(i, 0, new QTableWidgetItem(kp::trim(cur->c("adsoyad"))));
        list_->setItem(i, 1, new QTableWidgetItem(kp::trim(cur->c("kullanici"))));
        auto* b = new QPushButton(QString::fromUtf8("Değiştir"), list_);
        b->setObjectName(QString("degistir%1").arg(i + 1));
        // `i` is captured by value; the button keeps its row number, which stays right because the
        // list is rebuilt whole.
        connect(b, &QPushButton::clicked, this, [this, i] { editAccount(i); });
        list_->setCellWidget(i, 2, b);
    }
    cur->go(keep);
}

// `index` counts from 0 and cursor records from 1. Without the cursor or the record nothing opens.
void LoginForm::editAccount(int index) {
    kp::Table* cur = kp::ws().get("kullanicilar");
    if (!cur || !cur->go(index + 1)) return;
    Context& c = ctx();
    auto setFromCursor = [&] {
        c.mf_adsoy = cur->c("adsoyad");
        c.mf_kullan = kp::trim(cur->c("kullanici"));
        c.mf_yetki = cur->c("yetki");
        c.mf_yer = int(cur->n("sabityer"));
    };
    // The editor finds its account through these globals, so they are set before it runs.
    setFromCursor();
    editorRunner()(this);
    // Back to the administrator's account (the list's first row), then to the row we came from.
    if (cur->go(1)) setFromCursor();
    // The editor may have changed the cursor, so the list is read from it again.
    fillList();
    cur->go(index + 1);
    list_->selectRow(index);
}

}  // namespace kc

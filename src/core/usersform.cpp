/*
 * Builds the account editor dialog and carries its changes to the settings table. The account
 * comes from the mf_ globals when the dialog opens, and each of the three panels is edited and
 * confirmed separately. A confirm step checks the input where needed, writes its own part of the
 * account row and recolours its panel only after the write succeeded. User name and levels are
 * then also copied into the globals and the open cursor kullanicilar, so that the screens reading
 * those follow the table.
 */
#include "core/usersform.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/context.h"
#include "core/menupictures.h"
#include "core/rights.h"
#include "core/users.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

// The text is decoded as UTF-8 because the captions hold Turkish letters. The parent owns the
// label; the pointer is returned only for further styling.
QLabel* label(const char* text, QWidget* parent, int x, int y, int w, int h = 22) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(x, y, w, h);
    return l;
}

// `max` stops typing at the width the stored field can take, so later steps need not cut the text.
QLineEdit* edit(QWidget* parent, const char* name, int max, int x, int y, int w) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(max);
    e->setGeometry(x, y, w, 26);
    return e;
}

const QColor kRed(255, 0, 0), kGreen(143, 221, 1), kGrey(242, 242, 242);

}  // namespace

// A panel takes this colour at its first edit and keeps it until its part of the row has been
// written.
QColor AccountEditor::changedColour() { return QColor(248, 198, 253); }
QColor AccountEditor::confirmedColour() { return QColor(236, 233, 216); }

// Works on a snapshot: row and levels are copied from the globals here, so the editor keeps
// writing to the same row while it is open.
AccountEditor::AccountEditor(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName("kullanicilar2");
    setFixedSize(900, 500);
    setStyleSheet("QDialog#kullanicilar2 { background: #1f4e79; }"
                  "QLabel#baslik { color: white; font-size: 15px; font-weight: bold; }"
                  "QLabel#mevcutl { color: white; }");
    const Context& c = ctx();
    mfYer_ = c.mf_yer;
    // The administrator holds every right whatever his row stores: his grid shows them held.
    levels_ = mfYer_ == kFirstAccountRow ? QString(10, u'3') : kp::padRight(c.mf_yetki, 10, u'0').left(10);

    heading_ = new QLabel(this);
    heading_->setObjectName("baslik");
    heading_->setGeometry(16, 10, 600, 26);
    auto* close = new QToolButton(this);
    close->setObjectName("kapat");
    close->setIcon(QIcon(closePicture(28)));
    close->setIconSize(QSize(28, 28));
    close->setAutoRaise(true);
    close->setGeometry(860, 6, 32, 32);
    // Closing saves nothing. Edits that were not confirmed with a panel's own button are dropped.
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    auto* ml = label("Mevcut kullanıcı adı", this, 16, 44, 150);
    ml->setObjectName("mevcutl");
    current_ = edit(this, "mevcut", 10, 170, 42, 140);
    current_->setReadOnly(true);

    // ---- user name ----
    userPanel_ = new QFrame(this);
    userPanel_->setObjectName("kullanicipanel");
    userPanel_->setGeometry(16, 80, 420, 200);
    label("Kullanıcı Adı değişikliği", userPanel_, 10, 6, 300)->setStyleSheet("font-weight: bold;");
    label("Adı Soyadı", userPanel_, 10, 36, 160);
    fullName_ = edit(userPanel_, "adsoyad", 20, 180, 34, 220);
    label("Yeni kullanıcı adı", userPanel_, 10, 68, 160);
    // Nine characters, because the row's user name area holds one length character and up to nine
    // of the name.
    user1_ = edit(userPanel_, "yenikullanici", 9, 180, 66, 140);
    label("Yeni kullanıcı adı (tekrar)", userPanel_, 10, 100, 170);
    user2_ = edit(userPanel_, "yenikullanici2", 9, 180, 98, 140);
    auto* n1 = label("Onay sonrası, girmiş olduğunuz kullanıcı adı büyük harfe dönüştürülerek Türkçe "
                     "karakterler otomatik olarak düzeltilecektir.", userPanel_, 10, 128, 290, 64);
    n1->setWordWrap(true);
    n1->setStyleSheet("font-size: 10px;");
    auto* ok1 = new QPushButton(QString::fromUtf8("Onayla"), userPanel_);
    ok1->setObjectName("onay1");
    ok1->setGeometry(320, 150, 86, 30);
    connect(ok1, &QPushButton::clicked, this, &AccountEditor::confirmUserName);

    // ---- password ----
    passPanel_ = new QFrame(this);
    passPanel_->setObjectName("sifrepanel");
    passPanel_->setGeometry(16, 290, 420, 196);
    label("Şifre değişikliği", passPanel_, 10, 6, 300)->setStyleSheet("font-weight: bold;");
    label("Yeni şifre", passPanel_, 10, 36, 160);
    pass1_ = edit(passPanel_, "yenisifre", 9, 180, 34, 140);
    pass1_->setEchoMode(QLineEdit::Password);
    label("Yeni şifre (tekrar)", passPanel_, 10, 68, 160);
    pass2_ = edit(passPanel_, "yenisifre2", 9, 180, 66, 140);
    pass2_->setEchoMode(QLineEdit::Password);
    show_ = new QCheckBox(QString::fromUtf8("Karakterleri göster"), passPanel_);
    show_->setGeometry(180, 96, 200, 22);
    // Only the display changes; text() returns the typed characters in both echo modes.
    connect(show_, &QCheckBox::toggled, this, [this](bool on) {
        const auto mode = on ? QLineEdit::Normal : QLineEdit::Password;
        pass1_->setEchoMode(mode);
        pass2_->setEchoMode(mode);
    });
    auto* n2 = label("Onay sonrası, girmiş olduğunuz Şifre büyük harfe dönüştürülerek Türkçe "
                     "karakterler otomatik olarak düzeltilecektir.", passPanel_, 10, 122, 290, 64);
    n2->setWordWrap(true);
    n2->setStyleSheet("font-size: 10px;");
    auto* ok2 = new QPushButton(QString::fromUtf8("Onayla"), passPanel_);
    ok2->setObjectName("onay2");
    ok2->setGeometry(320, 150, 86, 30);
    connect(ok2, &QPushButton::clicked, this, &AccountEditor::confirmPassword);

    // ---- rights ----
    rightsPanel_ = new QFrame(this);
    rightsPanel_->setObjectName("yetkipanel");
    rightsPanel_->setGeometry(446, 80, 440, 406);
    label("Yetkilendirmeler", rightsPanel_, 10, 6, 300)->setStyleSheet("font-weight: bold;");
    // One row per right. Column 0 is its name and columns 1..4 stand for levels 0..3, so a level
    // is its column minus one.
    grid_ = new QTableWidget(10, 5, rightsPanel_);
    grid_->setObjectName("yetkiler");
    grid_->setGeometry(8, 32, 424, 322);
    grid_->setHorizontalHeaderLabels({"Aciklama", "Yetkisiz", "Gorme", "Yazma", "Silme"});
    grid_->verticalHeader()->hide();
    // Cells are neither editable nor selectable: a click only reaches cellClicked, and no
    // selection highlight covers the colours that show the level.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setStyleSheet("QTableWidget { font-size: 11px; }");
    grid_->setColumnWidth(0, 136);
    for (int col = 1; col <= 4; ++col) grid_->setColumnWidth(col, 71);
    for (int r = 0; r < 10; ++r) grid_->setRowHeight(r, 29);
    static const char* buttons[4] = {"Yetkisi Yok", "Görme", "Düzenleme", "Kayıt Silme"};
    for (int r = 0; r < 10; ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(rightName(r + 1)));
        for (int col = 1; col <= 4; ++col) {
            auto* it = new QTableWidgetItem(QString::fromUtf8(buttons[col - 1]));
            it->setTextAlignment(Qt::AlignCenter);
            grid_->setItem(r, col, it);
        }
    }
    // A click on the name column is ignored. Example: grid row 4, column 3 becomes right 5, level
    // 2.
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col >= 1) pressLevel(row + 1, col - 1);
    });
    levelsOk_ = new QPushButton(QString::fromUtf8("Onayla"), rightsPanel_);
    levelsOk_->setObjectName("onay3");
    levelsOk_->setGeometry(340, 364, 86, 30);
    // pressLevel() and confirmLevels() repeat this test, since both are public and can be called
    // without the button.
    levelsOk_->setEnabled(c.superyetki && mfYer_ != kFirstAccountRow);
    connect(levelsOk_, &QPushButton::clicked, this, &AccountEditor::confirmLevels);

    for (QFrame* p : {userPanel_, passPanel_, rightsPanel_}) setPanelColour(p, confirmedColour());
    // textEdited is emitted for typing but not for setText(), so filling the boxes from code does
    // not mark a panel as changed.
    for (QLineEdit* e : {fullName_, user1_, user2_})
        connect(e, &QLineEdit::textEdited, this, [this] { setPanelColour(userPanel_, changedColour()); });
    for (QLineEdit* e : {pass1_, pass2_})
        connect(e, &QLineEdit::textEdited, this, [this] { setPanelColour(passPanel_, changedColour()); });

    // The name is kept blank-padded to 20 characters. Untrimmed it would fill the box to its limit
    // and leave no room to type.
    fullName_->setText(kp::rtrim(c.mf_adsoy));
    refreshHeading();
    paintGrid();
}

// A plain child frame paints its palette's Window colour only with autoFillBackground set; without
// it the colour would not show.
void AccountEditor::setPanelColour(QFrame* panel, const QColor& c) {
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, c);
    panel->setPalette(p);
}

// Reads the globals, so it must run after they have been updated.
void AccountEditor::refreshHeading() {
    heading_->setText(ctx().mf_adsoy + QString::fromUtf8(" KULLANICI TANIMLAMALARI"));
    current_->setText(ctx().mf_kullan);
}

// A level includes those below it. Level 2 gives column 1 grey, columns 2 and 3 green and column 4
// grey; level 0 gives column 1 red and the rest grey. Needs levels_ to be ten characters long.
void AccountEditor::paintGrid() {
    for (int r = 0; r < 10; ++r) {
        // digitValue() is -1 for a character that is not a digit, which is then shown like level
        // 0.
        const int level = levels_.at(r).digitValue();
        const bool valid = level >= 1 && level <= 3;
        grid_->item(r, 1)->setBackground(valid ? kGrey : kRed);
        for (int col = 2; col <= 4; ++col)
            grid_->item(r, col)->setBackground(valid && level >= col - 1 ? kGreen : kGrey);
    }
}

// The range tests protect the index into levels_ and keep each digit within 0..3.
void AccountEditor::pressLevel(int right, int level) {
    if (!ctx().superyetki || mfYer_ == kFirstAccountRow || right < 1 || right > 10 || level < 0 || level > 3) return;
    // Changes only the copy in memory; confirmLevels() stores it. Right 5 at level 2 puts "2" at
    // index 4.
    levels_[right - 1] = QChar(u'0' + level);
    paintGrid();
    setPanelColour(rightsPanel_, changedColour());
}

// The order matters: input check, uniqueness check, write, and only then globals and cursor, so a
// refusal or failed write leaves both as they were.
void AccountEditor::confirmUserName() {
    QString folded;
    const QString msg = checkNewUserName(user1_->text(), user2_->text(), fullName_->text(), &folded);
    if (!msg.isEmpty()) {
        kp::dialogs().wait(msg);
        return;
    }
    // Names stay unique: the rows are read again, another PC may have changed them.
    auto accounts = readAccounts();
    // The account's own row is passed so that keeping its present name is no clash. If the rows
    // cannot be read, the error text takes the place of the refusal.
    const QString taken = accounts ? checkNamesFree(accounts.value(), mfYer_, fullName_->text(), folded)
                                   : accounts.message();
    if (!taken.isEmpty()) {
        kp::dialogs().wait(taken);
        return;
    }
    // Shows the user the upper-cased, folded form that is about to be stored.
    user1_->setText(folded);
    user2_->setText(folded);
    const QString name = kp::padRight(fullName_->text(), 20);
    kp::Status st = writeFullNameAndUser(mfYer_, name, folded);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    Context& c = ctx();
    c.mf_kullan = folded;
    c.mf_adsoy = name;
    // Row 63 of the settings table is record 3 of the cursor. Without an open cursor, or when the
    // record is not reached, this step is skipped.
    if (kp::Table* cur = kp::ws().get("kullanicilar"); cur && cur->go(cursorRow())) {
        cur->replace("adsoyad", kp::Value(name));
        cur->replace("kullanici", kp::Value(folded));
    }
    refreshHeading();
    setPanelColour(userPanel_, confirmedColour());
}

// Unlike the other two panels nothing is copied to globals or cursor afterwards: the password goes
// only to the account row.
void AccountEditor::confirmPassword() {
    QString folded;
    const QString msg = checkNewPassword(pass1_->text(), pass2_->text(), &folded);
    if (!msg.isEmpty()) {
        kp::dialogs().wait(msg);
        return;
    }
    pass1_->setText(folded);
    pass2_->setText(folded);
    // Passes the confirmed name from the globals, not the text of the name box, which may hold an
    // edit not yet confirmed.
    kp::Status st = writePassword(mfYer_, ctx().mf_adsoy, folded);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    setPanelColour(passPanel_, confirmedColour());
}

void AccountEditor::confirmLevels() {
    if (!ctx().superyetki || mfYer_ == kFirstAccountRow) return;
    // All ten digits are written together, including those that were not touched.
    kp::Status st = writeLevels(mfYer_, ctx().mf_adsoy, levels_);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    // The constructor starts from this global, so an editor opened again for the same account
    // shows the new levels.
    ctx().mf_yetki = levels_;
    if (kp::Table* cur = kp::ws().get("kullanicilar"); cur && cur->go(cursorRow()))
        cur->replace("yetki", kp::Value(levels_));
    setPanelColour(rightsPanel_, confirmedColour());
}

}  // namespace kc

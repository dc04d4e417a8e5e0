/*
 * Shows the main menu window and turns clicks on its tiles, carousel, quick icons and panel rows
 * into menu codes that it runs. A click ends in clickTile or clickPanelRow, which fills the next
 * panel with the captions the current user may see and passes the code to runCode. The open path
 * is kept in `aktif1_`, `aktif2_` and `aktif3_`, while the user and the last caption live in the
 * shared context. activate is the common reset: it closes the open tables, refreshes the user and
 * reads the day's log again. `running_` holds it back while an entry is at work.
 */
#include "core/mainmenu.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/login.h"
#include "core/menu.h"
#include "core/menupictures.h"
#include "core/rights.h"
#include "core/settings.h"
#include "core/startup.h"
#include "core/users.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/workspace.h"

namespace kc {

namespace {

constexpr int kFormW = 1024, kFormH = 768;
// The pitch is 90 across and 100 down, so tile 8 starts the second row at (14, 234) and the
// seventh column ends at x 636, left of the dividing line at 642.
constexpr int kTileX = 14, kTileY = 134, kTileW = 82, kTileH = 92, kTileGap = 8, kColumns = 7;
constexpr int kPanelW = 270, kRowH = 24, kPanelPad = 4;
// The tile rows start at y 134, 234, 334 and 434: the first two count as upper, the other two and
// the quick icons as lower.
constexpr int kPanelLine = 330;  // panels of upper tiles hang from it, of lower tiles end at it
constexpr int kRightLimit = kFormW - 8;

// The position is the tile number less one, so reordering the texts renames the tiles without
// moving what they run.
const char* kCaptions[26] = {"Öğrenci İşlemleri",
                             "Deneme Sınavları",
                             "Birebir Etüt İşlemleri",
                             "Ödev Takip İşlemleri",
                             "Devamsızlık İşlemleri",
                             "Muhasebe İşlemleri",
                             "SMS Programı",
                             "Parmak izi ve Kartlı geçiş",
                             "Genel Tanımlamalar",
                             "Servis İşlemleri",
                             "Okul Zil Programı",
                             "Bilgi Yarışması Programı",
                             "Kütüphane Programı",
                             "Mental Aritmatik",
                             "Sınav Organizasyonu",
                             "Anket Değerlendirme",
                             "Klasik Sınav Analiz Programı",
                             "Fatura Programı",
                             "Hatırlatmalar",
                             "Kimlik Kartı (Kart Yazıcı)",
                             "Etiket Programı",
                             "Sınav Kağıdı İsim Yazdır",
                             "Yıllık Plan Hazırlama Programı",
                             "Çalışma Takvimi programı",
                             "Yoklama Fişi Yazdır",
                             "PDF cevap anahtarı dönüştür"};

// The year spinner: any four-digit number may be typed, the arrows step only within 2004 and the
// last year the year rule accepts.
class YearSpin : public QSpinBox {
public:
    explicit YearSpin(QWidget* parent) : QSpinBox(parent) {
        setRange(1000, 9999);
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        setAlignment(Qt::AlignCenter);
    }
    // buildYear replaces this default with the limit for the current date.
    int arrowMax = 2020;
    // A typed year outside the arrow range is pulled to its nearer end: from 1990 one step up
    // gives 2004, not 1991.
    void stepBy(int steps) override {
        const int v = qBound(2004, value() + steps, qMax(2004, arrowMax));
        setValue(v);
    }

protected:
    // Beyond the upper limit only the down arrow works; with a limit of 2027, a typed 2500 steps
    // down to 2027.
    StepEnabled stepEnabled() const override {
        StepEnabled e = StepNone;
        if (value() > 2004) e |= StepDownEnabled;
        if (value() < arrowMax) e |= StepUpEnabled;
        return e;
    }
};

// A click as a button takes it: the left button pressed on the widget and released over it. The
// entry runs on the release, so no window it opens can swallow the release; a press whose release
// went to another window (a wait window) runs nothing.
class ClickTracker {
public:
    // A press of another button clears the mark, so a left release after it is no click.
    void press(QMouseEvent* e) { pressed_ = e->button() == Qt::LeftButton; }
    // Qt sends the release to the widget that was pressed even when the pointer has moved off it,
    // hence the test of the position. The mark is cleared whatever the result.
    bool release(QMouseEvent* e, const QWidget* w) {
        const bool click = pressed_ && e->button() == Qt::LeftButton && w->rect().contains(e->position().toPoint());
        pressed_ = false;
        return click;
    }
    // Called when the pointer leaves, which drops a press whose release never arrived.
    void reset() { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace

// ---- tiles, icons, slots, panel rows ----

class MenuTile : public QWidget {
public:
    // Used for the large tiles and for the quick icons; what a click or the pointer does is set
    // from outside through the three callbacks.
    explicit MenuTile(QWidget* parent) : QWidget(parent) {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }
    // `hover` may be a null pixmap, as it is for the quick icons; the normal picture is then drawn
    // under the pointer too.
    void setPicture(const QPixmap& normal, const QPixmap& hover) {
        normal_ = normal;
        hoverPic_ = hover;
        update();
    }
    void setHover(bool on) {
        hover_ = on;
        update();
    }
    void setActive(bool on) {
        active_ = on;
        update();
    }
    bool hovered() const { return hover_; }
    bool active() const { return active_; }
    std::function<void()> onClick, onEnter, onLeave;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPixmap(0, 0, hover_ && !hoverPic_.isNull() ? hoverPic_ : normal_);
        QColor border;
        // Hover wins over active: the open tile has a white border under the pointer and a green
        // one otherwise.
        if (hover_) border = Qt::white;
        else if (active_) border = QColor(40, 220, 60);
        if (border.isValid()) {
            p.setPen(QPen(border, 3));
            p.setBrush(Qt::NoBrush);
            // Half the pen width inside the edge, so the whole 3-pixel line falls within the
            // widget and is not clipped.
            p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 9, 9);
        }
    }
    void mousePressEvent(QMouseEvent* e) override { click_.press(e); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (click_.release(e, this) && onClick) onClick();
    }
    void enterEvent(QEnterEvent*) override {
        if (onEnter) onEnter();
    }
    void leaveEvent(QEvent*) override {
        click_.reset();
        if (onLeave) onLeave();
    }

private:
    ClickTracker click_;
    QPixmap normal_, hoverPic_;
    bool hover_ = false, active_ = false;
};

// One place of the carousel. It keeps the tile number only for its colour; which tile a click
// opens is worked out by MainMenu at that moment.
class CarouselSlot : public QWidget {
public:
    explicit CarouselSlot(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }
    // Changes what the slot displays, not its visibility. It hides QWidget::show() for calls made
    // through this type.
    void show(int tile, const QString& text) {
        tile_ = tile;
        text_ = text;
        setToolTip(text);
        update();
    }
    QString text() const { return text_; }
    std::function<void()> onClick, onEnter, onLeave;
    std::function<void(int)> onWheel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = tileColour(tile_);
        p.setPen(QPen(c.darker(150), 1));
        p.setBrush(c.lighter(150));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setBrush(c);
        p.drawRoundedRect(QRectF(3, 3, width() - 6, 7), 3, 3);
        QFont f = font();
        f.setPixelSize(9);
        p.setFont(f);
        p.setPen(QColor(20, 20, 40));
        p.drawText(rect().adjusted(2, 10, -2, -1), Qt::AlignCenter | Qt::TextWordWrap, text_);
    }
    void mousePressEvent(QMouseEvent* e) override { click_.press(e); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (click_.release(e, this) && onClick) onClick();
    }
    void enterEvent(QEnterEvent*) override {
        if (onEnter) onEnter();
    }
    void leaveEvent(QEvent*) override {
        click_.reset();
        if (onLeave) onLeave();
    }
    void wheelEvent(QWheelEvent* e) override {
        const int dy = e->angleDelta().y();
        // A wheel event counts as one step however large its delta; a purely sideways one moves
        // nothing.
        if (dy != 0 && onWheel) onWheel(dy < 0 ? 1 : -1);  // toward the user: the next tile
        // Accepted in both cases, so the event does not travel on to the menu window.
        e->accept();
    }

private:
    ClickTracker click_;
    int tile_ = 1;
    QString text_;
};

// A line of a panel. It passes its own 1-based number to the callbacks, so the same handlers serve
// all the rows.
class PanelRow : public QLabel {
public:
    PanelRow(int row, QWidget* parent) : QLabel(parent), row_(row) {
        setCursor(Qt::PointingHandCursor);
        setStyleSheet("color: black; background: transparent; padding-left: 8px;");
    }
    std::function<void(int)> onClick, onEnter, onLeave;
    // The x position at rest: the hover mark shifts the row from here, and plain brings it back.
    int home = 0;
    int row() const { return row_; }

protected:
    void mousePressEvent(QMouseEvent* e) override { click_.press(e); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (click_.release(e, this) && onClick) onClick(row_);
    }
    void enterEvent(QEnterEvent*) override {
        if (onEnter) onEnter(row_);
    }
    void leaveEvent(QEvent*) override {
        click_.reset();
        if (onLeave) onLeave(row_);
    }

private:
    ClickTracker click_;
    int row_;
};

// A panel of ten rows made once and reused for each tile or group. fillPanel writes the captions
// and shrinks the height to the last filled row, so the rows below it are cut off. Row numbers
// count from 1, the arrays from 0.
class MenuPanel : public QFrame {
public:
    explicit MenuPanel(QWidget* parent) : QFrame(parent) {
        setObjectName("menupanel");
        setStyleSheet("QFrame#menupanel { border: 1px solid #5a6f8a; border-radius: 6px;"
                      " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #fdfdf8,"
                      " stop:1 #dfe8f3); }");
        bar = new QFrame(this);
        bar->setObjectName("secim");
        bar->setStyleSheet("QFrame#secim { border-radius: 4px; background: qlineargradient(x1:0,"
                           " y1:0, x2:0, y2:1, stop:0 #f7b44a, stop:1 #e07a10); }");
        bar->hide();
        for (int i = 0; i < 10; ++i) {
            rows[i] = new PanelRow(i + 1, this);
            rows[i]->setGeometry(kPanelPad, kPanelPad + i * kRowH, kPanelW - 2 * kPanelPad, kRowH);
            rows[i]->home = kPanelPad;
        }
        resize(kPanelW, 10 * kRowH + 2 * kPanelPad);
        hide();
    }
    // Puts the orange bar behind a row; a number below 1 takes it away. Row 3 gets its bar at y 4
    // + 2 * 24 = 52.
    void select(int row) {
        selected = row;
        if (row < 1) {
            bar->hide();
            return;
        }
        bar->setGeometry(kPanelPad - 1, kPanelPad + (row - 1) * kRowH, kPanelW - 2 * kPanelPad + 2, kRowH);
        bar->show();
        // The rows have a transparent background, so a bar beneath them colours the row and leaves
        // the text readable.
        bar->lower();
    }
    // Row `row` written as the pointer leaves it, or all rows.
    void plain(int row) {
        // `row` must be 1 to 10, as there is no check here.
        PanelRow* pr = rows[row - 1];
        pr->move(pr->home, pr->y());
        pr->setStyleSheet("color: black; background: transparent; padding-left: 8px;");
    }
    void plainAll() {
        for (int r = 1; r <= 10; ++r) plain(r);
    }
    std::array<PanelRow*, 10> rows{};
    // Which rows carry an entry. An empty row may lie between filled ones, so clicks and
    // selections test this and not `lastFilled`.
    std::array<bool, 10> filled{};
    QFrame* bar = nullptr;
    int selected = 0;
    int lastFilled = 0;
};

// ---- the form ----

QString MainMenu::tileCaption(int tile) {
    // The icon codes 81 to 88 have no caption here either and give an empty string.
    if (tile < 1 || tile > kTiles) return {};
    return QString::fromUtf8(kCaptions[tile - 1]);
}

// The widgets are built before the first activate, which writes into the log grid, the detail
// fields, the user line and the warning.
MainMenu::MainMenu(QWidget* parent) : QDialog(parent) {
    setObjectName("aaa");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kFormW, kFormH);
    today_ = kp::dmy(kp::clock().today());

    buildHeader();
    buildTiles();
    buildCarousel();
    buildIcons();
    buildYear();
    buildLog();
    // Made after the other widgets and therefore stacked above them.
    panel2_ = new MenuPanel(this);
    panel3_ = new MenuPanel(this);
    for (int level = 2; level <= 3; ++level) {
        MenuPanel* p = level == 2 ? panel2_ : panel3_;
        for (PanelRow* r : p->rows) {
            r->setObjectName(QString("panel%1_%2").arg(level).arg(r->row()));
            r->onEnter = [this, level](int row) { enterPanelRow(level, row); };
            r->onLeave = [p](int row) { p->plain(row); };
            // The row clicked, whatever the pointer entered before (a window opened meanwhile may
            // have kept the enter and leave events from the rows).
            r->onClick = [this, level](int row) { clickPanelRow(level, row); };
        }
    }

    timer_ = new kp::Timer(this, 1000);
    connect(timer_, &kp::Timer::timeout, this, [this] { tick(); });
    // Fills the clock at once; the timer's first signal comes a second later.
    tick();
    timer_->start();

    activate();
    // A login through 100100 names the new user here at once, while the account list or the
    // user's own account editor is still open over the menu.
    LoginForm::setLoginListener([this] {
        // The context already holds the new user when the listener runs, so this reads his name
        // and rights.
        showUser();
        if (!ctx().superyetki) {
            adminWarning_->hide();
            // Forgets the answer still awaited, so a check that ends later cannot show the warning
            // to this user.
            adminCheckAwaited_.clear();
        }
    });
}

// The listener captured `this`; left in place, the next login would call into a destroyed menu.
MainMenu::~MainMenu() { LoginForm::setLoginListener({}); }

// Runs before the first activate, so the name and logo come from the context as it stands when the
// menu is made.
void MainMenu::buildHeader() {
    logo_ = new QLabel(this);
    logo_->setObjectName("logo");
    logo_->setGeometry(12, 8, 130, 75);
    logo_->setScaledContents(true);
    logo_->setToolTip("ideal bolyut : 75 X 130");
    logo_->setStyleSheet("border: 1px solid #9fb3c8; background: white;");
    loadLogo(ctx().aklogoyer);
    logoButton_ = new QPushButton(QString::fromUtf8("Logo değiştir "), this);
    logoButton_->setObjectName("logodegistir");
    logoButton_->setGeometry(12, 85, 130, 20);
    logoButton_->setStyleSheet("font-size: 10px;");
    // The menu has no default button: Enter presses nothing.
    logoButton_->setAutoDefault(false);
    logoButton_->setFocusPolicy(Qt::NoFocus);
    connect(logoButton_, &QPushButton::clicked, this, &MainMenu::changeLogo);

    kurum_ = new QLabel(kp::rtrim(ctx().ak_kurum), this);
    kurum_->setObjectName("kurum");
    kurum_->setGeometry(156, 10, 520, 34);
    kurum_->setStyleSheet("color: white; font-size: 21px; font-weight: bold;");
    title_ = new QLabel(QString::fromUtf8("Dershane ve Okul Yönetim Programı"), this);
    title_->setObjectName("urun");
    title_->setGeometry(156, 46, 520, 22);
    title_->setStyleSheet("color: #cfe3ff; font-size: 14px; font-style: italic;");

    date_ = new QLabel(this);
    date_->setObjectName("tarih");
    date_->setGeometry(640, 12, 330, 22);
    date_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    date_->setStyleSheet("color: white; font-size: 14px;");
    // The system's long date format, in Turkish.
    date_->setText(kp::turkishLocale().toString(kp::clock().today(), QLocale::LongFormat));
    clock_ = new QLabel(this);
    clock_->setObjectName("saat");
    clock_->setGeometry(760, 36, 210, 36);
    clock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    clock_->setStyleSheet("color: #ffe680; font-size: 26px; font-weight: bold;");

    close_ = new QToolButton(this);
    close_->setObjectName("kapat");
    close_->setIcon(QIcon(closePicture(32)));
    close_->setIconSize(QSize(32, 32));
    close_->setAutoRaise(true);
    close_->setGeometry(980, 8, 36, 36);
    close_->setToolTip(QString::fromUtf8("Programdan çıkış"));
    // Closes through accept, because reject is overridden below to hide the panels only.
    connect(close_, &QToolButton::clicked, this, &QDialog::accept);
    // Wait windows open at the top right: they leave the date, the clock and the close picture
    // visible.
    for (QWidget* w : {static_cast<QWidget*>(date_), static_cast<QWidget*>(clock_), static_cast<QWidget*>(close_)})
        kp::keepClearOfWaitWindows(w);

    anaMenu_ = new QLabel(QString::fromUtf8("ANA MENÜ"), this);
    anaMenu_->setObjectName("anamenu");
    anaMenu_->setGeometry(14, 108, 200, 22);
    anaMenu_->setStyleSheet("color: #1f3c66; font-size: 15px; font-weight: bold;");
    // A plain label has no click signal; eventFilter catches the press and hides the panels.
    anaMenu_->installEventFilter(this);
}

// Takes a tile number or an icon code. Tile 10 is column 2 of row 1, counted from 0: x 14 + 2 * 90
// = 194, y 234. An icon answers with its widget's own place, an unknown code with an empty
// rectangle.
QRect MainMenu::tileGeometry(int tile) const {
    if (tile >= 81 && tile <= 88) return icons_[tile - 81] ? icons_[tile - 81]->geometry() : QRect();
    if (tile < 1 || tile > kTiles) return {};
    const int col = (tile - 1) % kColumns, row = (tile - 1) / kColumns;
    return QRect(kTileX + col * (kTileW + kTileGap), kTileY + row * (kTileH + kTileGap), kTileW, kTileH);
}

// A null result means no such tile; 0 is among those codes, so callers may pass an `aktif1_` of 0.
MenuTile* MainMenu::tile(int t) const {
    if (t >= 1 && t <= kTiles) return tiles_[t];
    if (t >= 81 && t <= 88) return icons_[t - 81];
    return nullptr;
}

bool MainMenu::tileActive(int t) const {
    MenuTile* w = tile(t);
    return w && w->active();
}

// `tiles_` is indexed by the tile number itself, while `icons_` and `slots_` start at 0.
void MainMenu::buildTiles() {
    for (int t = 1; t <= kTiles; ++t) {
        auto* w = new MenuTile(this);
        w->setObjectName(QString("menu%1").arg(t));
        w->setGeometry(tileGeometry(t));
        // Both pictures are drawn at the widget's size, so the geometry has to be set first.
        w->setPicture(tilePicture(t, tileCaption(t), w->size()), tilePicture(t, tileCaption(t), w->size(), true));
        w->setToolTip(tileCaption(t));
        w->onClick = [this, t] { clickTile(t); };
        w->onEnter = [this, t] { markTile(t, true); };
        w->onLeave = [this, t] { markTile(t, false); };
        tiles_[t] = w;
    }
}

// Builds the row of slots between its two arrows. The handlers keep the slot number and ask
// slotTile for the tile when they run, because turning the carousel changes what a slot shows.
void MainMenu::buildCarousel() {
    auto* back = new QToolButton(this);
    back->setObjectName("geri");
    back->setArrowType(Qt::LeftArrow);
    back->setGeometry(14, 541, 22, 40);
    connect(back, &QToolButton::clicked, this, &MainMenu::carouselBack);
    auto* fwd = new QToolButton(this);
    fwd->setObjectName("ileri");
    fwd->setArrowType(Qt::RightArrow);
    fwd->setGeometry(40 + kSlots * 82, 541, 22, 40);
    connect(fwd, &QToolButton::clicked, this, &MainMenu::carouselForward);
    for (int a = 1; a <= kSlots; ++a) {
        auto* s = new CarouselSlot(this);
        s->setObjectName(QString("kaydir%1").arg(a));
        s->setGeometry(40 + (a - 1) * 82, 536, 78, 50);
        s->onClick = [this, a] { clickSlot(a); };
        s->onEnter = [this, a] {
            // Remembered so that moveCarousel can pass the mark on while the pointer rests on the
            // slot.
            hoverSlot_ = a;
            markTile(slotTile(a), true);
        };
        s->onLeave = [this, a] {
            hoverSlot_ = 0;
            markTile(slotTile(a), false);
        };
        s->onWheel = [this, a](int steps) { wheelSlot(a, steps); };
        slots_[a - 1] = s;
    }
    // Needs all the slots in place, as it writes to each of them.
    refreshCarousel();
}

void MainMenu::buildIcons() {
    auto* l = new QLabel(QString::fromUtf8("Hızlı erişim"), this);
    l->setGeometry(14, 596, 200, 18);
    l->setStyleSheet("color: #1f3c66; font-weight: bold;");
    for (int i = 0; i < 8; ++i) {
        const int code = 81 + i;
        auto* w = new MenuTile(this);
        w->setObjectName(QString("ikon%1").arg(code));
        w->setGeometry(14 + i * 76, 616, 50, 50);
        // No hover picture: an icon under the pointer gets only the white border.
        w->setPicture(iconPicture(code, QSize(50, 50)), QPixmap());
        if (code == 88) w->setToolTip(QString::fromUtf8("Öğrenci"));
        // Icons take the same path as tiles, with codes 81 to 88 in place of the tile number.
        w->onClick = [this, code] { clickTile(code); };
        w->onEnter = [this, code] { markTile(code, true); };
        w->onLeave = [this, code] { markTile(code, false); };
        icons_[i] = w;
    }
    user_ = new QLabel(this);
    user_->setObjectName("kullanici");
    user_->setGeometry(14, 684, 620, 20);
    user_->setStyleSheet("color: #33475f;");
    adminWarning_ = new QLabel(this);
    adminWarning_->setObjectName("yoneticiuyari");
    adminWarning_->setGeometry(14, 703, 620, 36);
    adminWarning_->setWordWrap(true);
    adminWarning_->setStyleSheet("color: white; background: #b00000; font-size: 11px; font-weight: bold;"
                                 " padding: 1px 6px;");
    // Stays hidden until showAdminWarning decides.
    adminWarning_->hide();
}

void MainMenu::buildYear() {
    auto* frame = new QFrame(this);
    frame->setObjectName("yilpanel");
    frame->setGeometry(652, 104, 362, 66);
    frame->setStyleSheet("QFrame#yilpanel { background: #e9eef5; border: 1px solid #9fb3c8; border-radius: 6px; }");
    auto* l = new QLabel(QString::fromUtf8("Aktif Sezon"), frame);
    l->setGeometry(10, 4, 200, 20);
    l->setStyleSheet("font-weight: bold; color: #1f3c66;");
    season_ = new QLineEdit(frame);
    season_->setObjectName("sezon");
    season_->setReadOnly(true);
    season_->setAlignment(Qt::AlignCenter);
    season_->setGeometry(10, 28, 70, 28);
    auto* dash = new QLabel("-", frame);
    dash->setGeometry(84, 28, 10, 28);
    auto* spin = new YearSpin(frame);
    spin->setObjectName("kyil");
    spin->setGeometry(96, 28, 84, 28);
    // In 2026 the arrows reach 2027; the limit is not below 2020 even when the PC's clock is set
    // earlier.
    spin->arrowMax = qMax(2020, kp::clock().today().year() + 1);
    kyil_ = spin;
    onay_ = new QPushButton(QString::fromUtf8("Onayla"), frame);
    onay_->setObjectName("onay");
    onay_->setGeometry(192, 27, 100, 30);
    onay_->setAutoDefault(false);
    const int year = ctx().ak_yil;
    // Set before the signal is connected, so showing the current year does not count as a change.
    kyil_->setValue(year);
    season_->setText(QString::number(year - 1));
    onay_->setEnabled(false);
    // The season runs from the year before: 2026 in the spinner shows 2025 beside it. A change
    // only unlocks "Onayla"; nothing is stored before confirmYear.
    connect(kyil_, &QSpinBox::valueChanged, this, [this](int v) {
        season_->setText(QString::number(v - 1));
        onay_->setEnabled(true);
    });
    connect(onay_, &QPushButton::clicked, this, &MainMenu::confirmYear);
}

void MainMenu::buildLog() {
    auto* l = new QLabel(QString::fromUtf8("Bugünkü İşlemler"), this);
    l->setGeometry(652, 176, 362, 20);
    l->setStyleSheet("font-weight: bold; color: #1f3c66;");
    // The four columns are the first four fields that activate reads from the log.
    grid_ = new QTableWidget(0, 4, this);
    grid_->setObjectName("loggrid");
    grid_->setGeometry(652, 198, 362, 322);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setShowGrid(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setFocusPolicy(Qt::StrongFocus);
    grid_->setColumnWidth(0, 30);
    grid_->setColumnWidth(1, 62);
    grid_->setColumnWidth(2, 110);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setStyleSheet("QTableWidget { background: white; border: 1px solid #9fb3c8; font-size: 11px; }"
                         "QTableWidget::item:selected { background: #3a6ea5; color: white; }");
    // In a scroll area the mouse and wheel events reach the viewport, not the grid itself.
    grid_->viewport()->installEventFilter(this);
    // Only the new row matters; it is -1 when the grid loses its current cell, and showDetail then
    // blanks the fields.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { showDetail(row); });

    detailPanel_ = new QFrame(this);
    detailPanel_->setObjectName("detay");
    detailPanel_->setGeometry(652, 528, 362, 232);
    detailPanel_->setStyleSheet("QFrame#detay { background: #e9eef5; border: 1px solid #9fb3c8; border-radius: 6px; }");
    const char* captions[8] = {"Tarih /Saat", "İşlem",     "Kayıt",        "Değer - 1",
                               "Değer - 2",   "Kullanıcı", "Kurucu Telno", "SMS Gönderim Sonucu"};
    // The caption is also the key by which detail() finds a field. showDetail uses the result
    // without a null test, so a caption changed here must be changed there as well.
    for (int i = 0; i < 8; ++i) {
        auto* cl = new QLabel(QString::fromUtf8(captions[i]), detailPanel_);
        cl->setGeometry(8, 6 + i * 28, 128, 24);
        cl->setStyleSheet("font-size: 11px;");
        auto* e = new QLineEdit(detailPanel_);
        e->setReadOnly(true);
        e->setGeometry(138, 6 + i * 28, 216, 24);
        e->setStyleSheet("font-size: 11px; background: #fbfbf6;");
        details_ << qMakePair(QString::fromUtf8(captions[i]), e);
    }
}

// Compares the whole caption exactly and gives null when there is none.
QLineEdit* MainMenu::detail(const QString& caption) const {
    for (const auto& d : details_)
        if (d.first == caption) return d.second;
    return nullptr;
}

void MainMenu::paintEvent(QPaintEvent*) {
    // The menu's background artwork.
    QPainter p(this);
    QLinearGradient bg(0, 0, 0, height());
    bg.setColorAt(0, QColor(214, 226, 240));
    bg.setColorAt(1, QColor(240, 244, 250));
    p.fillRect(rect(), bg);
    QLinearGradient head(0, 0, width(), 0);
    head.setColorAt(0, QColor(20, 55, 100));
    head.setColorAt(1, QColor(45, 100, 160));
    p.fillRect(QRect(0, 0, width(), 100), head);
    p.setPen(QPen(QColor(255, 200, 60), 3));
    p.drawLine(0, 100, width(), 100);
    p.setPen(QPen(QColor(160, 180, 205), 1));
    // Separates the tiles on the left from the year, log and detail panels, which start at x 652.
    p.drawLine(642, 104, 642, height() - 8);
    p.setPen(QColor(80, 100, 130));
    QFont f = font();
    f.setPixelSize(10);
    p.setFont(f);
    p.drawText(QRect(14, 740, 620, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8("Ver Mayıs-c"));
}

// ---- the logo ----

void MainMenu::loadLogo(const QString& path) {
    // A path that is empty, missing or not readable as a picture leaves the pixmap null, and the
    // placeholder is shown.
    QPixmap pm;
    if (!path.isEmpty() && QFile::exists(path)) pm.load(path);
    logo_->setPixmap(pm.isNull() ? logoPlaceholder(logo_->size()) : pm);
}

// Shows the picked picture first and then copies it over the institution's logo file. The picture
// stays on the menu even when the copy fails; the message then names the target.
void MainMenu::changeLogo() {
    // The logo is the institution's, shown on the display screens and slips: the administrator's.
    if (!yoneticiKontrol()) return;
    const QString chosen = kp::dialogs().openFile(QString::fromUtf8("Kurum Logosu"), QString(),
                                                  "JPEG (*.jpg *.jpeg)");
    // A cancelled dialog gives an empty string, which ends here as well.
    if (chosen.size() <= 3) return;
    loadLogo(chosen);
    const QString target = ctx().aklogoyer.isEmpty() ? QStringLiteral("ozl/varlo.jpg") : ctx().aklogoyer;
    // When the logo file itself is picked there is nothing to copy, and the remove below would
    // delete it before the copy could read it.
    if (QFileInfo(chosen).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) return;
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy does not overwrite, so the old file has to go first.
    QFile::remove(target);
    if (!QFile::copy(chosen, target))
        kp::dialogs().wait(QString::fromUtf8("Logo dosyası kopyalanamadı: ") + target);
}

// ---- clock ----

void MainMenu::tick() { clock_->setText(kp::clock().time().toString("HH:mm:ss")); }

// ---- activation ----

bool MainMenu::event(QEvent* e) {
    // Coming back to the menu from another window refreshes it. While an entry runs this must not
    // happen, because activate would close the tables the entry is using.
    if (e->type() == QEvent::WindowActivate && !running_) activate();
    return QDialog::event(e);
}

bool MainMenu::eventFilter(QObject* o, QEvent* e) {
    // The base class still gets the event afterwards, so the press keeps its normal effect.
    if (o == anaMenu_ && e->type() == QEvent::MouseButtonPress) hidePanels();
    // The filter sits on the label from buildHeader on, before buildLog has made the grid, hence
    // the test for null.
    if (grid_ && o == grid_->viewport() &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::Wheel))
        hidePanels();
    return QDialog::eventFilter(o, e);
}

// Who is logged in, as far as the panels depend on it.
static QString userKey() {
    // Joins account row, administrator flag and rights levels: row 12, no administrator, levels 1,
    // 0, 2 give "12N102". A change of rights under the same account therefore counts as a new user
    // too.
    const Context& c = ctx();
    QString k = QString::number(c.mf_yer) + (c.superyetki ? "Y" : "N");
    for (int level : c.hyetki) k += QString::number(level);
    return k;
}

void MainMenu::showUser() {
    // Rebuilding happens only when the key differs, so an ordinary activate leaves open panels
    // alone.
    if (const QString who = userKey(); who != userKey_) {
        // Another user logged in (100100): the panels show what he may use.
        userKey_ = who;
        rebuildPanels();
    }
    // The logged-in user (a login through 100100 may have replaced him).
    const QString who = kp::trim(ctx().mf_adsoy);
    // An empty name is shown as "Yönetici".
    user_->setText(QString::fromUtf8("Kullanıcı: ") + (who.isEmpty() ? QString::fromUtf8("Yönetici") : who));
}

// Until the administrator has a password of his own, every start skips the login: say so to him
// alone (told to any other user it says how to take every right).
void MainMenu::showAdminWarning() {
    // Sets text and visibility together, so a hidden warning keeps no old text.
    const auto show = [this](bool warn) {
        adminWarning_->setText(warn ? adminCredentialWarningText() : QString());
        adminWarning_->setVisible(warn);
    };
    // From here the answer of an earlier check is ignored unless the field is set again below.
    adminCheckAwaited_.clear();
    if (!ctx().superyetki) return show(false);
    auto accounts = readAccounts();
    kp::ws().close("sabitler");
    // If the accounts cannot be read there is no warning.
    if (!accounts) return show(false);
    if (const std::optional<bool> known = knownAdminCredentialWarning(accounts.value())) return show(*known);
    // Only the hash can tell: shown when it has answered, if the menu still waits for that answer.
    show(false);
    const Account& admin = accounts.value().first();
    // Marks which stored password the menu is waiting for; the callback compares it with its own
    // copy.
    adminCheckAwaited_ = admin.passwordField;
    // A check made for the same stored password is kept; starting a second one would only repeat
    // the work.
    if (adminCheck_ && adminCheck_->passwordField() == admin.passwordField) return;
    adminCheck_ = std::make_unique<FirstStartCheckLater>(admin, this, [this, field = admin.passwordField, show](bool factory) {
        // By the time the answer comes the password may have been changed or another user logged
        // in; either makes it void.
        if (adminCheckAwaited_ != field || !ctx().superyetki) return;
        adminCheckAwaited_.clear();
        show(factory);
    });
}

void MainMenu::waitForAdminWarningCheck() {
    // Waits for a check that was started; with none it returns at once.
    if (adminCheck_) adminCheck_->wait();
}

// Brings the menu back to its resting state: after the constructor, after an entry has run, after
// a new year and when the window is activated. Open panels stay unless the user changed.
void MainMenu::activate() {
    // Comes first, since the steps below open what they need themselves. Table pointers taken
    // before this call must not be used after it.
    kp::ws().closeAll();
    showUser();
    Context& c = ctx();
    showAdminWarning();
    // Worked out on each call, so the log follows the current date.
    c.logdosya = todayLogName();
    // Emptied before the grid: removing rows can change the current cell and call showDetail,
    // which checks its row against this list.
    logRows_.clear();
    grid_->setRowCount(0);
    kp::Status st = dosyaac(c.logdosya, LogFolder);
    // When the log cannot be opened the grid stays empty and no message appears.
    kp::Table* t = st ? kp::ws().get(c.logdosya) : nullptr;
    if (t) {
        // No index order, so the rows come in the order of the records.
        t->setOrder("");
        // The order is fixed: the grid shows the first four, and showDetail picks the others by
        // position, for example 5 for `kayit` and 12 to 14 for the SMS results.
        static const char* fields[] = {"sira", "saat", "islem", "aciklama", "kart", "kayit", "kullanici",
                                       "deger1", "deger2", "telno1", "telno2", "telno3", "websonuc1",
                                       "websonuc2", "websonuc3"};
        for (t->goTop(); !t->eof(); t->skip()) {
            QStringList row;
            // A field the log table lacks gives an empty string, which keeps the later positions
            // in place.
            for (const char* f : fields) row << (t->hasField(f) ? kp::trim(t->c(f)) : QString());
            // A number of zero is shown as blank.
            if (t->hasField("sira") && t->n("sira") == 0) row[0].clear();
            logRows_ << row;
        }
        t->goTop();
    }
    grid_->setRowCount(logRows_.size());
    for (int r = 0; r < logRows_.size(); ++r)
        for (int col = 0; col < 4; ++col) grid_->setItem(r, col, new QTableWidgetItem(logRows_[r][col]));
    grid_->setFocus();
    if (!logRows_.isEmpty()) grid_->setCurrentCell(0, 0);
    // Called directly as well, because the grid sends no signal when it is empty or the current
    // cell did not change.
    showDetail(logRows_.isEmpty() ? -1 : 0);
}

// A row outside the log, such as -1, blanks all eight fields.
void MainMenu::showDetail(int row) {
    const bool ok = row >= 0 && row < logRows_.size();
    auto f = [&](int i) { return ok ? logRows_[row][i] : QString(); };
    detail("Tarih /Saat")->setText(ok ? today_ + " " + f(1) : QString());
    detail(QString::fromUtf8("İşlem"))->setText(f(2));
    detail(QString::fromUtf8("Kayıt"))->setText(f(5));
    detail(QString::fromUtf8("Değer - 1"))->setText(f(7));
    detail(QString::fromUtf8("Değer - 2"))->setText(f(8));
    detail(QString::fromUtf8("Kullanıcı"))->setText(f(6));
    // Up to three numbers joined by blanks; trimmed so that an empty first or last one leaves no
    // blank at the ends.
    detail("Kurucu Telno")->setText(ok ? (f(9) + " " + f(10) + " " + f(11)).trimmed() : QString());
    detail(QString::fromUtf8("SMS Gönderim Sonucu"))
        ->setText(ok ? (f(12) + " " + f(13) + " " + f(14)).trimmed() : QString());
}

// ---- tiles and panels ----

void MainMenu::markTile(int t, bool hover) {
    // Codes without a widget are ignored.
    if (MenuTile* w = tile(t)) w->setHover(hover);
}

// The one place where entries are started. After Ran, NotReady or Refused the menu is reset
// through activate; after NoEntry or Nothing, as when a tile merely opens its panel, tables and
// log stay as they are.
MenuRun MainMenu::runCode(const QString& code) {
    xmenu_ = code;
    enter_ = true;
    // Set around the call so that windows the entry opens and closes do not set off activate
    // through event().
    running_ = true;
    const MenuRun r = menuRun(code, this);
    running_ = false;
    enter_ = false;
    // Back from whatever the entry opened: the table reset.
    if (r == MenuRun::Ran || r == MenuRun::NotReady || r == MenuRun::Refused) activate();
    return r;
}

void MainMenu::refuse() { kp::dialogs().wait(yetkiYokMesaji()); }

// Refills the open panels after a change of user, keeping the selected path as far as the new
// rights still show it. Each level is checked in turn, and a selection whose row has gone is
// dropped together with the panel that hung from it.
void MainMenu::rebuildPanels() {
    // With no panel open there is nothing to redo; the next click fills it for the new user
    // anyway.
    if (!panel2_ || panel2_->isHidden()) return;
    const QString keep = ctx().baslik;  // the caption of the entry that ran stays
    fillPanel(2, aktif1_, 0);
    if (panel2_->lastFilled == 0) {
        hidePanels();
        panel2_->select(0);
        aktif2_ = aktif3_ = 0;
    } else {
        // The number of rows may have changed, and the place of a lower tile's panel depends on
        // its height.
        placePanel2(aktif1_);
        if (aktif2_ < 1 || !panel2_->filled[aktif2_ - 1]) {
            panel2_->select(0);
            panel3_->select(0);
            panel3_->hide();
            aktif2_ = aktif3_ = 0;
        } else if (!panel3_->isHidden()) {
            // Row `aktif2_` is still there, but its own entries may differ for the new user.
            fillPanel(3, aktif1_, aktif2_);
            if (panel3_->lastFilled == 0) {
                panel3_->hide();
                aktif3_ = 0;
            } else {
                placePanel3();
                if (aktif3_ >= 1 && !panel3_->filled[aktif3_ - 1]) {
                    panel3_->select(0);
                    aktif3_ = 0;
                }
            }
        }
    }
    // fillPanel uses `baslik` as its scratch field, so the caption is put back.
    ctx().baslik = keep;
}

// Writes the captions of one level into its panel and returns how many entries the user's rights
// hide. `gg` is the tile; `ss` is the row of the second panel and is used only for level 3.
int MainMenu::fillPanel(int level, int gg, int ss) {
    MenuPanel* p = level == 2 ? panel2_ : panel3_;
    p->lastFilled = 0;
    int hidden = 0;
    for (int n = 1; n <= 10; ++n) {
        // Row 3 of tile 5 asks for menuCode(5, 3, 0); row 2 of the group below it asks for
        // menuCode(5, 3, 2).
        const QString code = level == 2 ? menuCode(gg, n, 0) : menuCode(gg, ss, n);
        // menuCaption leaves its text in `baslik`. The "." is a marker: if it is still there
        // afterwards, the row counts as empty even when the call returned true.
        ctx().baslik = ".";
        const bool has = menuCaption(code) && ctx().baslik != ".";
        PanelRow* r = p->rows[n - 1];
        r->setText(has ? ctx().baslik : QString());
        // Takes away a hover mark left from the panel's last use.
        r->move(r->home, r->y());
        r->setStyleSheet("color: black; background: transparent; padding-left: 8px;");
        p->filled[n - 1] = has;
        // The highest filled row, not a count: entries in rows 1, 2 and 5 give 5, and rows 3 and 4
        // stay as gaps.
        if (has) p->lastFilled = n;
        // Lets the callers tell a tile without entries from one whose entries are all withheld.
        if (!has && menuHidden(code)) ++hidden;
    }
    // Five rows make 5 * 24 + 8 = 128 pixels.
    p->resize(kPanelW, p->lastFilled * kRowH + 2 * kPanelPad);
    return hidden;
}

// Opens the panel at the tile's left edge, moved left if it would pass kRightLimit. Under an upper
// tile it starts at y 330; for a lower one it ends there, so four rows (104 high) start at 226.
// fillPanel must have set the height before.
void MainMenu::placePanel2(int t) {
    const QRect g = tileGeometry(t);
    int x = g.left();
    if (x + kPanelW > kRightLimit) x = kRightLimit - kPanelW;
    const int h = panel2_->height();
    const bool upper = g.top() < kPanelLine;
    panel2_->move(x, upper ? kPanelLine : kPanelLine - h);
}

// Puts the third panel to the right of the second, moving both left when they do not fit. For tile
// 7 the second starts at 554 and the pair would end at 1094, so it moves to 476 and the third goes
// to 746.
void MainMenu::placePanel3() {
    int x2 = panel2_->x();
    if (x2 + 2 * kPanelW > kRightLimit) {
        x2 = qMax(0, kRightLimit - 2 * kPanelW);
        panel2_->move(x2, panel2_->y());
    }
    // Read from where the second panel stands, so both hang from the line or both end at it.
    const bool upper = panel2_->y() >= kPanelLine;
    panel3_->move(x2 + kPanelW, upper ? kPanelLine : kPanelLine - panel3_->height());
}

// Opens the panel of a tile or icon and then runs the code of the tile itself, which may have an
// entry of its own.
void MainMenu::clickTile(int t) {
    if (!tile(t)) return;
    // The green border moves: at most one tile is marked as open.
    if (MenuTile* old = tile(aktif1_)) old->setActive(false);
    tile(t)->setActive(true);
    aktif1_ = t;

    // Filled before the entry runs, because the message at the end needs the count of hidden
    // entries.
    const int hidden = fillPanel(2, t, 0);
    panel2_->select(0);
    panel3_->select(0);
    panel3_->hide();
    if (panel2_->lastFilled == 0) {
        panel2_->hide();
    } else {
        placePanel2(t);
        panel2_->show();
        // Already on screen when the entry starts, since runCode returns only when the entry has
        // ended.
        panel2_->raise();
    }
    // The deeper path is cleared before runCode, which may refill the panels for a new user and
    // would otherwise look for the old row.
    aktif2_ = 0;
    aktif3_ = 0;
    const MenuRun r = runCode(menuCode(t, 0, 0));
    // A tile whose entries the user's rights hide all says so.
    if (panel2_->lastFilled == 0 && hidden > 0 && (r == MenuRun::NoEntry || r == MenuRun::Nothing)) refuse();
}

// Marks the row under the pointer; this is separate from the orange bar, which marks the row
// clicked.
void MainMenu::enterPanelRow(int level, int row) {
    MenuPanel* p = level == 2 ? panel2_ : panel3_;
    if (row < 1 || row > 10) return;
    pasif_[level - 2] = row;
    p->plainAll();  // one row is marked, even when a leave never came
    PanelRow* r = p->rows[row - 1];
    // Counted from `home`, so repeated enter events do not push the row further.
    r->move(r->home + 6, r->y());
    r->setStyleSheet("color: white; background: rgba(40, 80, 140, 210); border-radius: 3px;"
                     " padding-left: 8px; font-weight: bold;");
}

// A row of the second panel opens its group, if it has one, and runs its own code; a row of the
// third only runs its code. In both cases the path is stored before runCode, for rebuildPanels to
// find.
void MainMenu::clickPanelRow(int level, int row) {
    MenuPanel* p = level == 2 ? panel2_ : panel3_;
    if (p->isHidden() || row < 1 || row > 10 || !p->filled[row - 1]) return;  // an empty row runs nothing
    // Marks the row again, since the enter event may have been missed.
    enterPanelRow(level, row);
    if (level == 2) {
        panel2_->select(row);
        // The third panel is about to be refilled, so its old selection no longer applies.
        panel3_->select(0);
        aktif2_ = row;
        aktif3_ = 0;
        const int hidden = fillPanel(3, aktif1_, row);
        if (panel3_->lastFilled == 0) {
            panel3_->hide();
        } else {
            placePanel3();
            panel3_->show();
            panel3_->raise();
        }
        const MenuRun r = runCode(menuCode(aktif1_, row, 0));
        // A group whose entries the user's rights hide all says so.
        if (panel3_->lastFilled == 0 && hidden > 0 && (r == MenuRun::NoEntry || r == MenuRun::Nothing)) refuse();
    } else {
        panel3_->select(row);
        aktif3_ = row;
        runCode(menuCode(aktif1_, aktif2_, row));
    }
}

// QDialog calls this on Esc: the key closes the panels and leaves the menu running.
void MainMenu::reject() { hidePanels(); }

// Hides only; the path and the selected rows are kept until the next click.
void MainMenu::hidePanels() {
    panel2_->hide();
    panel3_->hide();
}

bool MainMenu::panelVisible(int level) const {
    // isHidden looks at the panel's own state, so the answer is also right while the menu window
    // itself is not on screen.
    return level == 2 ? !panel2_->isHidden() : !panel3_->isHidden();
}

// Gives ten strings in any case, empty ones for the unfilled rows.
QStringList MainMenu::panelRows(int level) const {
    const MenuPanel* p = level == 2 ? panel2_ : panel3_;
    QStringList out;
    for (int i = 0; i < 10; ++i) out << (p->filled[i] ? p->rows[i]->text() : QString());
    return out;
}

QRect MainMenu::panelGeometry(int level) const { return level == 2 ? panel2_->geometry() : panel3_->geometry(); }

int MainMenu::selectionRow(int level) const {
    const MenuPanel* p = level == 2 ? panel2_ : panel3_;
    // 0 stands for no selection.
    return p->bar->isHidden() ? 0 : p->selected;
}

// ---- carousel ----

int MainMenu::slotTile(int slot) const {
    // The tiles form a ring: with 26 tiles and `baslanokta_` 25, slot 4 gives 28 and so tile 2.
    // One subtraction is enough as long as there are no more slots than tiles.
    int t = baslanokta_ - 1 + slot;
    if (t > kTiles) t -= kTiles;
    return t;
}

void MainMenu::refreshCarousel() {
    for (int a = 1; a <= kSlots; ++a) slots_[a - 1]->show(slotTile(a), tileCaption(slotTile(a)));
}

// Turns the ring by one step. The wrap jumps to the first or last tile and does not carry a
// remainder, so `by` has to be 1 or -1.
void MainMenu::moveCarousel(int by) {
    // Taken before the start moves; afterwards slotTile would already name the new tile.
    const int before = hoverSlot_ ? slotTile(hoverSlot_) : 0;
    baslanokta_ += by;
    if (baslanokta_ > kTiles) baslanokta_ = 1;
    if (baslanokta_ < 1) baslanokta_ = kTiles;
    refreshCarousel();
    if (hoverSlot_) {  // the mark passes to the tile the slot under the pointer shows now
        markTile(before, false);
        markTile(slotTile(hoverSlot_), true);
    }
}

void MainMenu::clickSlot(int slot) {
    // A slot number out of range is ignored.
    if (slot >= 1 && slot <= kSlots) clickTile(slotTile(slot));
}

// The slot number is not needed: the wheel turns the whole carousel wherever the pointer is.
void MainMenu::wheelSlot(int, int steps) {
    const int dir = steps > 0 ? 1 : -1;
    // Larger turns are made of single steps, as moveCarousel expects.
    for (int i = 0; i < qAbs(steps); ++i) moveCarousel(dir);
}

void MainMenu::carouselForward() { moveCarousel(1); }
void MainMenu::carouselBack() { moveCarousel(-1); }

// ---- the school year ----

void MainMenu::confirmYear() {
    // The active year is the whole institution's (settings row 5, read by every PC): like the
    // institution panel, only the administrator changes it; the spinner keeps what was typed.
    if (!yoneticiKontrol()) return;
    auto s = SettingsTable::open();
    if (!s) {
        kp::dialogs().wait(s.message());
        return;
    }
    const int year = kyil_->value();
    if (!validSchoolYear(year, kp::clock().today())) {
        kp::dialogs().wait(QString::fromUtf8("Hatalı yıl girişi!"));
        return;
    }
    // Stored first: if this fails, the context and the folders keep the old year.
    kp::Status st = s->setN(5, year);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    ctx().ak_yil = year;
    QDir dir;
    // Makes the year's folders, such as 2026/sin1 to 2026/sin14, relative to the working folder;
    // those already there are left alone.
    for (int n = 1; n <= 14; ++n) dir.mkpath(QString("%1/sin%2").arg(year).arg(n));
    // Holds off activate in case aktif() opens a window.
    running_ = true;
    const kp::Status re = aktif();
    running_ = false;
    // The year is stored by now, so a failure here is reported and the display is still brought up
    // to date.
    if (!re) kp::dialogs().wait(re.message());
    // Read again from the context, because aktif() may have loaded another name.
    kurum_->setText(kp::rtrim(ctx().ak_kurum));
    season_->setText(QString::number(year - 1));
    activate();
    // Locked again until the spinner changes next.
    onay_->setEnabled(false);
}

// Blocks until the menu is closed; the destructor then detaches the login listener.
void runMainMenu(QWidget* parent) {
    MainMenu m(parent);
    m.exec();
}

}  // namespace kc

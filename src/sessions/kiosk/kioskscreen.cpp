/*
 * Runs the identification screen, a frameless modal dialog that passes touches and card text to a
 * kiosk::Door and redraws itself from the door's state. Digits and box touches change the door
 * directly; the entry buttons and the card box yield an Outcome, which after() turns into a
 * message, a redraw or the end of the kiosk. Focus returns to the card box after each of these
 * steps, because the reader types like a keyboard. A timer counts idle seconds and clears the
 * screen or closes the forms opened from it. runKiosk checks the exit code and prepares the kiosk
 * before the screen is shown.
 */
#include "sessions/kiosk/kioskscreen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>

#include "core/context.h"
#include "core/login.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/table.h"
#include "platform/timer.h"
#include "platform/workspace.h"
#include "sessions/kiosk/kioskparts.h"

namespace kc {
namespace {

// All positions in build() are laid out for this fixed size; on a larger screen resizeEvent
// centres the stage and does not scale it.
constexpr int kStageW = 1024;
constexpr int kStageH = 768;

const char* const kBoxOff = "QPushButton { background: white; color: #1a2a4a; border: 2px solid #7a8aa8;"
                            " border-radius: 8px; font-size: 40px; font-weight: bold; }";
const char* const kBoxOn = "QPushButton { background: #fff8e0; color: #1a2a4a; border: 5px solid #f08c00;"
                           " border-radius: 8px; font-size: 40px; font-weight: bold; }";
const char* const kKey = "QPushButton { background: #2f5d9e; color: white; border: 1px solid #1d3c6c;"
                         " border-radius: 10px; font-size: 34px; font-weight: bold; }"
                         "QPushButton:pressed { background: #1d3c6c; }";
const char* const kEntry = "QPushButton { background: #1f8a4c; color: white; border: 1px solid #13633a;"
                           " border-radius: 10px; font-size: 17px; font-weight: bold; }"
                           "QPushButton:pressed { background: #13633a; }";
const char* const kAction = "QPushButton { background: #e0701a; color: white; border: 1px solid #a84f0e;"
                            " border-radius: 12px; font-size: 26px; font-weight: bold; }"
                            "QPushButton:pressed { background: #a84f0e; }"
                            "QPushButton:disabled { background: #c8c8c8; color: #8a8a8a; border-color: #a0a0a0; }";

// The card box takes the reader's keystrokes without showing a caret.
class NoCaretStyle final : public QProxyStyle {
public:
    // A caret of width 0 is not visible, while the box still has focus and accepts input. Other
    // metrics go to the base style.
    int pixelMetric(PixelMetric m, const QStyleOption* o = nullptr, const QWidget* w = nullptr) const override {
        return m == PM_TextCursorWidth ? 0 : QProxyStyle::pixelMetric(m, o, w);
    }
};

using kiosk::touchButton;  // the buttons take no focus: the card box keeps it
QLabel* text(const QString& t, QWidget* parent, int x, int y, int w, int h, int px, bool bold) {
    return kiosk::stageText(t, parent, x, y, w, h, px, bold);
}

}  // namespace

// The order matters: the door exists before build() and resetScreen() use it, and the widgets
// exist before the timer and the application-wide event filter can reach them.
KioskScreen::KioskScreen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), door_(std::make_unique<kiosk::Door>()) {
    setObjectName(QStringLiteral("giriskod"));
    setWindowTitle(QStringLiteral("Dokunmatik Ekran"));
    setModal(true);
    resize(kStageW, kStageH);
    // A missing or unreadable picture leaves background_ null, which makes paintStage draw its
    // gradient instead.
    if (const QString bg = kp::existingCase(QStringLiteral("ozl/a7.png")); QFileInfo::exists(bg)) {
        background_ = new QPixmap(bg);
        if (background_->isNull()) {
            delete background_;
            background_ = nullptr;
        }
    }
    build();
    // tick() counts its calls as seconds, so this interval must stay at 1000 ms or the idle
    // setting changes its meaning.
    idle_ = new kp::Timer(this, 1000);
    connect(idle_, &kp::Timer::timeout, this, &KioskScreen::tick);
    idle_->start();
    resetScreen();
    // Whatever window the kiosk opens, the screen sees its input first (see eventFilter).
    qApp->installEventFilter(this);
}

KioskScreen::~KioskScreen() {
    // The filter comes off first, so that no event of the application reaches eventFilter while
    // the members are being torn down.
    qApp->removeEventFilter(this);
    delete background_;
}

void KioskScreen::build() {
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("sahne"));
    stage_->setGeometry(0, 0, kStageW, kStageH);

    kiosk::institutionLogo(stage_);

    QLabel* prompt = text(QStringLiteral("G İ R İ Ş  K O D U N U Z . . ."), stage_, 170, 22, 684, 50, 30, true);
    prompt->setObjectName(QStringLiteral("istem"));
    prompt->setAlignment(Qt::AlignCenter);
    QLabel* esc = text(QStringLiteral("ESC  çıkış"), stage_, 880, 30, 124, 30, 15, false);
    esc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Centres the row of boxes: six of 80 and five gaps of 14 make 550, so x0 is (1024 - 550) / 2
    // = 237 and the sixth box ends at 787, again 237 from the edge.
    const int boxW = 80, gap = 14, x0 = (kStageW - (6 * boxW + 5 * gap)) / 2;
    for (int b = 1; b <= 6; ++b) {
        QPushButton* box = touchButton(QString(), stage_, QStringLiteral("kutu%1").arg(b), kBoxOff,
                                       x0 + (b - 1) * (boxW + gap), 88, boxW, boxW);
        connect(box, &QPushButton::clicked, this, [this, b] { touchBox(b); });
        // Boxes are numbered from 1 towards the door and in the object names, but from 0 in the
        // array.
        boxes_[size_t(b - 1)] = box;
    }

    // The keypad: 1-9 in three rows, then 0 (two keys wide) and "temizle".
    const int kx = 40, ky = 196, kw = 116, kh = 90, kg = 12;
    for (int d = 1; d <= 9; ++d) {
        // Digit 5 gives column 1 and row 1, so its key stands at x = 40 + 128 = 168 and y = 196 +
        // 102 = 298.
        const int col = (d - 1) % 3, row = (d - 1) / 3;
        digits_[size_t(d)] = touchButton(QString::number(d), stage_, QStringLiteral("rakam%1").arg(d), kKey,
                                         kx + col * (kw + kg), ky + row * (kh + kg), kw, kh);
    }
    digits_[0] = touchButton(QStringLiteral("0"), stage_, QStringLiteral("rakam0"), kKey, kx, ky + 3 * (kh + kg),
                             2 * kw + kg, kh);
    // The digit is captured by value; a reference to the loop variable would dangle by the time a
    // key is touched.
    for (int d = 0; d <= 9; ++d) connect(digits_[size_t(d)], &QPushButton::clicked, this, [this, d] { digit(d); });
    QPushButton* clear = touchButton(QStringLiteral("temizle"), stage_, QStringLiteral("temizle"), kKey,
                                     kx + 2 * (kw + kg), ky + 3 * (kh + kg), kw, kh);
    // The added rule wins over the equal one before it, but the more specific ":pressed" rule
    // still sets the colour while the key is held down.
    clear->setStyleSheet(clear->styleSheet() + QStringLiteral("QPushButton { font-size: 20px; background: #7a869a; }"));
    connect(clear, &QPushButton::clicked, this, [this] {
        door_->clear();
        show_();
        focusCard();
    });

    const int ey = ky + 4 * (kh + kg) + 6;
    // Two buttons of 180 and the gap of 12 span 372, the same width as the three keys above, so
    // both blocks end at x = 412.
    const int entryW = (3 * kw + kg) / 2;
    QPushButton* student = touchButton(QStringLiteral("ÖĞRENCİ GİRİŞ"), stage_, QStringLiteral("ogrencigiris"), kEntry,
                                       kx, ey, entryW, 84);
    connect(student, &QPushButton::clicked, this, &KioskScreen::studentEntry);
    QPushButton* teacher = touchButton(QStringLiteral("ÖĞRETMEN GİRİŞ"), stage_, QStringLiteral("ogretmengiris"),
                                       kEntry, kx + entryW + kg, ey, entryW, 84);
    connect(teacher, &QPushButton::clicked, this, &KioskScreen::teacherEntry);

    card_ = new QLineEdit(stage_);
    card_->setObjectName(QStringLiteral("kart"));
    card_->setGeometry(kx, ey + 94, 3 * kw + 2 * kg, 30);
    card_->setMaxLength(40);
    auto* noCaret = new NoCaretStyle;
    // setStyle does not take ownership, so the parent link is what deletes the style together with
    // the card box.
    noCaret->setParent(card_);
    card_->setStyle(noCaret);
    card_->setStyleSheet(QStringLiteral("QLineEdit { background: rgba(255,255,255,150); border: 1px solid #a0b0c8;"
                                        " color: #606a7a; font-size: 14px; }"));
    connect(card_, &QLineEdit::textChanged, this, &KioskScreen::cardChanged);
    card_->installEventFilter(this);

    // The person panel.
    person_ = new QFrame(stage_);
    person_->setObjectName(QStringLiteral("kisi"));
    person_->setGeometry(448, 196, 540, 520);
    person_->setStyleSheet(QStringLiteral("QFrame#kisi { background: rgba(255,255,255,215); border: 2px solid #7a8aa8;"
                                          " border-radius: 14px; }"));
    photo_ = new QLabel(person_);
    photo_->setObjectName(QStringLiteral("resim"));
    photo_->setGeometry(20, 20, 150, 190);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setStyleSheet(QStringLiteral("border: 1px solid #b0b8c8; background: #f4f6fa;"));
    text(QStringLiteral("ADI SOYADI"), person_, 190, 22, 330, 22, 14, false);
    name_ = text(QString(), person_, 190, 44, 336, 40, 24, true);
    name_->setObjectName(QStringLiteral("adisoyadi"));
    // This caption and the value below it serve both kinds of person: show_() switches the caption
    // between number and lesson.
    secondCaption_ = text(QStringLiteral("NUMARASI"), person_, 190, 92, 330, 22, 14, false);
    second_ = text(QString(), person_, 190, 114, 336, 34, 20, true);
    second_->setObjectName(QStringLiteral("numara"));
    sinifCaption_ = text(QStringLiteral("SINIFI"), person_, 190, 156, 330, 22, 14, false);
    sinif_ = text(QString(), person_, 190, 178, 336, 34, 20, true);
    sinif_->setObjectName(QStringLiteral("sinif"));
    booking_ = touchButton(QStringLiteral("BİREBİR ETÜT"), person_, QStringLiteral("birebir"), kAction, 20, 240, 500, 110);
    connect(booking_, &QPushButton::clicked, this, &KioskScreen::openBooking);
    slips_ = touchButton(QStringLiteral("İZİN BELGELERİ"), person_, QStringLiteral("izin"), kAction, 20, 380, 500, 110);
    connect(slips_, &QPushButton::clicked, this, &KioskScreen::openSlips);
}

void KioskScreen::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // On a 1920 x 1080 window the stage moves to (448, 156). In a window smaller than the stage
    // the offset stops at 0, so the top left corner stays visible and the overhang is cut off at
    // the right or bottom.
    if (stage_) stage_->move(std::max(0, (width() - kStageW) / 2), std::max(0, (height() - kStageH) / 2));
}

void KioskScreen::paintEvent(QPaintEvent*) { kiosk::paintStage(this, background_); }

// ---- what the screen shows ----

void KioskScreen::show_() {
    for (int b = 1; b <= 6; ++b) {
        QPushButton* box = boxes_[size_t(b - 1)];
        // A filled box shows a star and never the digit, so that bystanders cannot read the code.
        // The highlighted box is the one the door names as current.
        box->setText(door_->filled(b) ? QStringLiteral("*") : QString());
        box->setStyleSheet(QString::fromLatin1(b == door_->kodsira() ? kBoxOn : kBoxOff));
    }
    const kiosk::Door::Shown who = door_->shown();
    person_->setVisible(who != kiosk::Door::Shown::Nobody);
    // The hidden panel keeps its old texts; they are all set again below before another person is
    // seen.
    if (who == kiosk::Door::Shown::Nobody) return;
    const bool student = who == kiosk::Door::Shown::Student;
    name_->setText(door_->name());
    secondCaption_->setText(student ? QStringLiteral("NUMARASI") : QStringLiteral("DERS ADI"));
    second_->setText(door_->second());
    sinifCaption_->setVisible(student);
    sinif_->setVisible(student);
    sinif_->setText(door_->sinif());
    QPixmap pic;
    if (!door_->photo().isEmpty()) pic.load(door_->photo());
    // Without a loadable photo an empty pixmap is set, otherwise the previous person's picture
    // would stay beside the new name.
    photo_->setPixmap(pic.isNull() ? QPixmap() : pic.scaled(photo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The setting decides whether the slip button is seen at all; for a teacher it is seen but
    // disabled, and openSlips() checks for a student once more.
    slips_->setVisible(door_->settings().slipsButton);
    slips_->setEnabled(student);
}

void KioskScreen::focusCard() {
    // Signals are blocked because clearing would otherwise run cardChanged(), which restarts the
    // idle count and can lead through after() back to here. The door is told of the empty text
    // directly, so it does not go on from characters that are no longer in the box.
    const QSignalBlocker quiet(card_);
    card_->clear();
    door_->cardTyped(QString());
    card_->setFocus();
}

void KioskScreen::resetScreen() {
    // The door has to be reset before show_(), which draws only what the door reports.
    door_->reset();
    show_();
    focusCard();
}

// ---- actions ----

void KioskScreen::digit(int d) {
    idleSeconds_ = 0;
    door_->digit(d);
    show_();
    // This also drops card text that was only partly typed, so a touched digit and a card reading
    // do not mix.
    focusCard();
}

void KioskScreen::touchBox(int box) {
    idleSeconds_ = 0;
    door_->touchBox(box);
    show_();
    focusCard();
}

void KioskScreen::studentEntry() {
    idleSeconds_ = 0;
    // The door judges the code and says who is shown; this class only acts on the outcome.
    after(door_->studentAttempt());
}

void KioskScreen::teacherEntry() {
    idleSeconds_ = 0;
    after(door_->teacherAttempt());
}

void KioskScreen::cardChanged(const QString& t) {
    idleSeconds_ = 0;
    // This runs on each change of the text, thus for single characters as the reader types them.
    // Nothing leaves the text in place so that the rest can follow; other outcomes go to after(),
    // which empties the box.
    const kiosk::Door::Outcome o = door_->cardTyped(t);
    if (o != kiosk::Door::Outcome::Nothing) after(o);
}

void KioskScreen::after(kiosk::Door::Outcome o) {
    using O = kiosk::Door::Outcome;
    // The exit code ends the kiosk at once, without the staff login that ESC asks for, and before
    // anything is redrawn.
    if (o == O::Exit) {
        end();
        return;
    }
    // The redraw comes before the message, so the boxes and the panel behind it already match the
    // door's new state.
    show_();
    focusCard();
    switch (o) {
    case O::Incomplete: kp::dialogs().wait(kiosk::Door::invalidCodeText(), kiosk::Door::kMessageSeconds); break;
    case O::NoStudent: kp::dialogs().wait(kiosk::Door::noStudentText(), kiosk::Door::kMessageSeconds); break;
    case O::NoTeacher: kp::dialogs().wait(kiosk::Door::noTeacherText(), kiosk::Door::kMessageSeconds); break;
    default: break;
    }
    // A message may have taken the focus, so it is fetched back; otherwise the next card would be
    // typed into nothing.
    focusCard();
}

void KioskScreen::openBooking() {
    if (door_->shown() == kiosk::Door::Shown::Nobody) return;
    // The person has to be handed over before the form opens, while the door still holds them;
    // resetScreen() clears the door afterwards.
    door_->handOver(false);
    // busy_ must be true exactly while openForm runs: it makes tick() close the forms when idle
    // and lets eventFilter restart the count on input.
    busy_ = true;
    idleSeconds_ = 0;
    openForm(QStringLiteral("birebir7"), this);
    busy_ = false;
    idleSeconds_ = 0;
    resetScreen();
}

void KioskScreen::openSlips() {
    // Only students have slips, so a teacher or an empty panel ends here even if the call does not
    // come from the button.
    if (door_->shown() != kiosk::Door::Shown::Student) return;
    door_->handOver(true);
    busy_ = true;
    idleSeconds_ = 0;
    openForm(QStringLiteral("izin"), this);
    busy_ = false;
    idleSeconds_ = 0;
    resetScreen();
}

void KioskScreen::tick() {
    // Whoever was shown has gone: after the idle period the next person starts afresh, so that
    // nobody can act in another's name. That holds for the booking grid and the slip form too:
    // left alone, they close and the screen is cleared as when they are closed by hand.
    if (busy_) {
        // The count rises before the comparison: with a setting of 60 the sixtieth tick without
        // input closes the forms. It is set to 0 first, so a form that stays open gets another
        // full period.
        if (++idleSeconds_ >= door_->settings().idleSeconds) {
            idleSeconds_ = 0;
            closeOpenForms();
        }
        return;
    }
    // With nobody shown, no digit entered and the first box current there is nothing to clear, so
    // the count is held at 0 and the next person gets the whole period.
    if (door_->shown() == kiosk::Door::Shown::Nobody && door_->code().isEmpty() && door_->kodsira() == 1) {
        idleSeconds_ = 0;
        return;
    }
    if (++idleSeconds_ >= door_->settings().idleSeconds) {
        idleSeconds_ = 0;
        resetScreen();
    }
}

void KioskScreen::closeOpenForms() {
    // Every form above the screen (the chooser over the grid included), the innermost first.
    QList<std::pair<int, QPointer<QDialog>>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || d == this || !d->isVisible()) continue;
        int depth = 0;
        QWidget* p = d->parentWidget();
        // Counts the widgets between the dialog and this screen: a form opened on the screen has
        // depth 0, a chooser on that form depth 1. Dialogs whose parent chain does not lead here
        // are left alone.
        for (; p && p != this; p = p->parentWidget()) ++depth;
        if (p == this) open.append({depth, d});
    }
    // Deepest first, so that a chooser is rejected before the form it stands on. The QPointer
    // turns null if closing one dialog deletes another, and that entry is then skipped.
    std::sort(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [depth, d] : open)
        if (d) d->reject();
}

// ---- leaving ----

bool KioskScreen::eventFilter(QObject* watched, QEvent* e) {
    // No box of the kiosk or of its forms offers the desktop's (English) edit menu to a long press.
    if (e->type() == QEvent::ContextMenu) return true;
    // While a form of the panel is up, a touch or key anywhere on it starts the idle period again.
    if (busy_) {
        // The input is only noted here and still reaches its widget, because nothing in this
        // switch returns.
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::TouchBegin:
        case QEvent::Wheel: idleSeconds_ = 0; break;
        default: break;
        }
    }
    // ESC typed into the card box leaves through the login, like ESC anywhere else.
    if (watched == card_ && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        askLogin();
        // The key counts as handled; passed on, it could reach keyPressEvent() and ask for the
        // login a second time.
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void KioskScreen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        askLogin();
        return;
    }
    QDialog::keyPressEvent(e);
}

// QDialog's own ways of cancelling call reject(), so the override sends them through the login as
// well.
void KioskScreen::reject() { askLogin(); }

void KioskScreen::closeEvent(QCloseEvent* e) {
    // Only end() sets ended_, so any close request before that is ignored.
    if (ended_) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();  // only the exit code or a staff login ends the kiosk
}

void KioskScreen::askLogin() {
    // ESC alone never leaves the kiosk: a member of the staff logs in (or the exit code is used).
    idleSeconds_ = 0;
    if (runLogin(this)) {
        end();
        return;
    }
    // A login that fails or is given up clears the person and the digits, so the kiosk goes on as
    // for a new visitor.
    resetScreen();
}

void KioskScreen::end() {
    // Set before accept(), so that a close event arising from it is let through.
    ended_ = true;
    accept();
}

// ---- the start program ----

void runKiosk(QWidget* parent) {
    // An exit code has to be set before the kiosk opens: whoever may change the kiosk settings
    // sets it now; the kiosk never makes one up.
    if (kiosk::storedExitCode() == 0) {
        // Somebody without this right cannot set the code, so the kiosk does not open and only the
        // notice appears.
        if (!yetkiVar(RightSessionSetup, LevelSave)) {
            kp::dialogs().wait(kiosk::exitCodeMissingNoRightText(), 0);
            return;
        }
        kp::dialogs().message(kiosk::exitCodeMissingText(), kp::Buttons::Ok, QStringLiteral("Dokunmatik Ekran (Kiosk)"),
                              kp::Icon::Warning);
        openForm(QStringLiteral("bb_sinirlama"), parent);
        // The form may have been closed without storing a code, so it is looked up again before
        // going on.
        if (kiosk::storedExitCode() == 0) return;
    }
    if (kp::Status st = kiosk::prepareKiosk(); !st) {
        kp::dialogs().wait(st.message(), 0);
        return;
    }
    KioskScreen screen(parent);
    // The screen is sized before exec(), which then blocks until end() accepts the dialog.
    kp::fillScreen(&screen);
    screen.exec();
}

}  // namespace kc

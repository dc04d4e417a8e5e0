/*
 * Shows the bell day in a modal window and drives it with two one-second timers. checkTick() asks
 * BellDay whether a bell is due, countdownTick() counts a ring down, and syncTimers() lets one of
 * the two timers run according to ringing(). The constructor builds the widgets first; then
 * setUp() loads the day, and showDay() and showBoxes() copy it into them. Typed times go to
 * BellDay's boxes, durations and melodies through BellDay into the bell table. The hours editor
 * and the start mode are reached through administratorHere().
 */
#include "bell/bellscreen.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "bell/hourseditor.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/login.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/media/player.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace kc {

namespace {

const QColor kPassed(0, 234, 0);
const QColor kNext(0, 128, 255);

// One shared runner, returned by reference so that setLoginRunner() can replace it; until then it
// calls runLogin().
std::function<bool(QWidget*)>& loginRunner() {
    static std::function<bool(QWidget*)> r = [](QWidget* parent) { return runLogin(parent); };
    return r;
}

// Box 0 has the top line to itself and each lesson hour takes the next one, 30 pixels lower: boxes
// 4, 5 and 6 belong to hour 2 and lie at 70 + 2 * 30 = 130.
int boxY(int b) { return 70 + (b == 0 ? 0 : (b - 1) / 3 + 1) * 30; }

}  // namespace

// An empty function brings runLogin() back.
void BellScreen::setLoginRunner(std::function<bool(QWidget*)> runner) {
    loginRunner() = runner ? std::move(runner) : [](QWidget* parent) { return runLogin(parent); };
}

BellScreen::BellScreen(QWidget* parent) : QDialog(parent), day_(std::make_unique<bell::BellDay>(kp::player())) {
    setObjectName(QStringLiteral("zil0"));
    setWindowTitle(QString::fromUtf8("Zil Programı"));
    setFixedSize(1010, 740);
    setModal(true);

    boldLabel(QString::fromUtf8("OKUL ZİL PROGRAMI"), this, 10, 6, 990, 34, 16);

    const int x0 = 100;
    for (int c = 0; c < 3; ++c) {
        auto* cap = placeLabel(bell::boxCaption(c + 1), this, x0 + c * 76, 48, 70, 18);
        cap->setAlignment(Qt::AlignCenter);
    }
    placeLabel(bell::boxCaption(0), this, 10, boxY(0), 88);
    for (int b = 0; b < bell::kBoxes; ++b) {
        // Entry, teacher and exit bells fall into columns 0, 1 and 2 (boxes 1, 2, 3); box 0 shares
        // the entry column.
        const int col = b == 0 ? 0 : (b - 1) % 3;
        const QByteArray name = QStringLiteral("saat%1").arg(b).toLatin1();
        auto* e = textBox(this, name.constData(), x0 + col * 76, boxY(b), 70, 5);
        e->setAlignment(Qt::AlignCenter);
        e->setAutoFillBackground(true);
        // A typed time counts for the following choices of the next bell; it is never stored.
        connect(e, &QLineEdit::textEdited, this, [this, b](const QString& t) { day_->boxes[b] = t; });
        boxes_[b] = e;
        // The entry box is the first of its hour, so the hour's label is placed once, with it: box
        // 4 gives "2. ders".
        if (b % 3 == 1) placeLabel(QStringLiteral("%1. ders").arg((b - 1) / 3 + 1), this, 10, boxY(b), 88);
    }

    clock_ = new QLabel(this);
    clock_->setObjectName(QStringLiteral("saat"));
    clock_->setAlignment(Qt::AlignCenter);
    clock_->setFrameShape(QFrame::Box);
    QFont cf = clock_->font();
    cf.setBold(true);
    clock_->setFont(cf);
    // Starts on the line of box 0, to the right of the three columns; showBoxes() later moves it
    // down to the line of the next bell.
    clock_->setGeometry(x0 + 3 * 76 + 6, boxY(0), 90, 24);

    const int rx = 450;
    dayBox_ = boldLabel(QString(), this, rx, 48, 540, 30, 14);
    dayBox_->setObjectName(QStringLiteral("gun"));

    const QStringList melodyCaptions = {QString::fromUtf8("Giriş zili melodisini değiştir"),
                                        QString::fromUtf8("Öğretmen zili melodisini değiştir"),
                                        QString::fromUtf8("Ders çıkış zili melodisini değiştir")};
    for (int row = 1; row <= 3; ++row) {
        auto* panel = new QFrame(this);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setGeometry(rx, 88 + (row - 1) * 108, 540, 100);
        soundLabels_[row - 1] = placeLabel(QString(), panel, 8, 6, 524);
        soundLabels_[row - 1]->setObjectName(QStringLiteral("sesdosya%1").arg(row));
        auto* change = formButton(melodyCaptions[row - 1], panel, "melodi", 8, 34, 260, 28);
        connect(change, &QPushButton::clicked, this, [this, row] { changeMelody(row); });
        ringButtons_[row - 1] = formButton(QStringLiteral("Manual çal"), panel, "calbutton", 276, 34, 110, 28);
        connect(ringButtons_[row - 1], &QPushButton::clicked, this, [this, row] { manualRing(row); });
        auto* spin = new QSpinBox(panel);
        spin->setObjectName(QStringLiteral("sure%1").arg(row));
        spin->setRange(0, 999);
        spin->setGeometry(396, 34, 70, 28);
        placeLabel(QStringLiteral("saniye"), panel, 472, 36, 60);
        // valueChanged also fires when showDay() fills the box, so filling_ keeps a value just
        // read from being written back. A 0 can be set here, but setDuration() does not store it.
        connect(spin, &QSpinBox::valueChanged, this, [this, row](int v) {
            if (!filling_) day_->setDuration(row, v);
        });
        spins_[row - 1] = spin;
        placeLabel(row == 1 ? QString::fromUtf8("Giriş zili") : row == 2 ? QString::fromUtf8("Öğretmen zili")
                                                                           : QString::fromUtf8("Çıkış zili"),
                   panel, 8, 68, 200);
    }

    countPanel_ = new QFrame(this);
    countPanel_->setObjectName(QStringLiteral("kalan"));
    countPanel_->setFrameShape(QFrame::Box);
    countPanel_->setGeometry(rx, 416, 540, 50);
    placeLabel(QString::fromUtf8("Kalan süre"), countPanel_, 10, 12, 120, 26);
    countLabel_ = boldLabel(QString(), countPanel_, 140, 8, 80, 34, 16);
    placeLabel(QStringLiteral("saniye"), countPanel_, 230, 12, 80, 26);
    countPanel_->hide();

    hoursButton_ = formButton(QString::fromUtf8("Saat ayarları"), this, "saatayar", rx, 480, 200, 32);
    connect(hoursButton_, &QPushButton::clicked, this, &BellScreen::openHoursEditor);

    bellOnly_ = new QRadioButton(QString::fromUtf8("Program bir sonraki çalıştırmada YALNIZCA ZİL olarak açılsın"), this);
    allMenus_ = new QRadioButton(QString::fromUtf8("Program bir sonraki çalıştırmada TÜM MENÜLERLE açılsın"), this);
    bellOnly_->setGeometry(rx, 526, 540, 26);
    allMenus_->setGeometry(rx, 554, 540, 26);
    // The ids given here arrive as `option` in chooseStartMode(): 1 for bell only, 2 for all
    // menus.
    auto* group = new QButtonGroup(this);
    group->addButton(bellOnly_, 1);
    group->addButton(allMenus_, 2);
    // idClicked answers to a click, not to setChecked(), so showing the stored choice asks for no
    // login and writes nothing.
    connect(group, &QButtonGroup::idClicked, this, &BellScreen::chooseStartMode);

    auto* help = formButton(QStringLiteral("?"), this, "yardim", 900, 700, 40, 30);
    connect(help, &QPushButton::clicked, this, [this] { yargit({125}, this); });
    closePictureButton(this, 950, 700);

    check_ = new kp::Timer(this, 1000);
    count_ = new kp::Timer(this, 1000);
    connect(check_, &kp::Timer::timeout, this, &BellScreen::checkTick);
    connect(count_, &kp::Timer::timeout, this, &BellScreen::countdownTick);
    // Comes after all widgets exist, because showDay() writes into the boxes, labels and spin
    // boxes.
    setUp();
    // Only the check timer starts here, as no ring is under way yet; syncTimers() switches between
    // the two from then on.
    check_->start();
}

// The player is not owned by the window, so a ring still sounding has to be stopped here, when no
// timer is left to end it.
BellScreen::~BellScreen() {
    if (day_->ringing()) kp::player().stop();
}

// Runs at the start and again on a new day. BellDay::checkTick() drops the status of its own
// set-up, so a lasting failure is reported from here; the day is drawn even then, with whatever
// BellDay holds.
void BellScreen::setUp() {
    if (kp::Status s = day_->setUp(kp::clock().now()); !s) kp::dialogs().wait(s.message(), 0, true);
    // When the settings cannot be opened, the two start options keep the mark they had.
    if (auto settings = SettingsTable::open()) (isBellStart(settings->d(8)) ? bellOnly_ : allMenus_)->setChecked(true);
    showDay();
}

void BellScreen::showDay() {
    // Held during the filling so that setValue() on the spin boxes stores nothing.
    filling_ = true;
    dayBox_->setText(day_->dayName());
    for (int row = 1; row <= 3; ++row) {
        soundLabels_[row - 1]->setText(day_->sound(row));
        spins_[row - 1]->setValue(day_->duration(row));
    }
    // setText() does not emit textEdited, so filling the boxes does not write back into
    // day_->boxes. value() gives blank text when the list is shorter, as after a failed set-up.
    for (int b = 0; b < bell::kBoxes; ++b) boxes_[b]->setText(day_->boxes.value(b));
    filling_ = false;
    showBoxes();
    clock_->setText(kp::clock().time().toString(QStringLiteral("HH:mm:ss")));
}

void BellScreen::showBoxes() {
    const bell::NextBell& next = day_->next();
    for (int b = 0; b < bell::kBoxes; ++b) {
        QPalette p = boxes_[b]->palette();
        // The next bell's colour is tested first, so a bell that is ringing stays marked as the
        // next one although its time has come; it turns to the passed colour once the ring ends
        // and a new choice is made.
        const QColor c = b == next.box ? kNext : next.passed.value(b) ? kPassed : QColor(Qt::white);
        p.setColor(QPalette::Base, c);
        boxes_[b]->setPalette(p);
    }
    // With no bell left today, the clock stays on the line where it last stood.
    if (next.box >= 0) clock_->move(clock_->x(), boxY(next.box));
}

// Called after every tick and every manual ring. The isActive() tests leave a timer that already
// runs alone, so these repeated calls do not start it anew.
void BellScreen::syncTimers() {
    countPanel_->setVisible(day_->ringing());
    if (day_->ringing()) {
        check_->stop();
        if (!count_->isActive()) count_->start();
    } else {
        count_->stop();
        if (!check_->isActive()) check_->start();
    }
}

void BellScreen::checkTick() {
    const QDateTime now = kp::clock().now();
    clock_->setText(now.toString(QStringLiteral("HH:mm:ss")));
    const bell::BellDay::Event e = day_->checkTick(now);
    // A new date changes every box, sound and duration, so the whole day is loaded and drawn
    // again; for the other events the colours are enough.
    if (e == bell::BellDay::Event::NewDay) {
        setUp();
    } else if (e != bell::BellDay::Event::None) {
        showBoxes();
    }
    // Shows the full duration at once, as the first countdown tick comes only a second later.
    if (e == bell::BellDay::Event::Rang) countLabel_->setText(QString::number(day_->toplamsaniye()));
    syncTimers();
}

void BellScreen::countdownTick() {
    const QDateTime now = kp::clock().now();
    // Written before BellDay lowers the count, so the label ends on 0 in the tick that ends the
    // ring; written afterwards it would show -1.
    countLabel_->setText(QString::number(day_->toplamsaniye()));
    clock_->setText(now.toString(QStringLiteral("HH:mm:ss")));
    if (day_->countdownTick(now)) showBoxes();
    syncTimers();
}

// On a missing file BellDay has already told the user, and the timers stay as they are. Pressed
// during a ring, it sets the count back to the full duration of that row.
void BellScreen::manualRing(int row) {
    if (!day_->manualRing(row)) return;
    countLabel_->setText(QString::number(day_->toplamsaniye()));
    syncTimers();
}

void BellScreen::changeMelody(int row) {
    const QString caption = row == 1 ? QString::fromUtf8("Giriş zili melodisini değiştir")
                            : row == 2 ? QString::fromUtf8("Öğretmen zili melodisini değiştir")
                                       : QString::fromUtf8("Ders çıkış zili melodisini değiştir");
    const QString path = kp::dialogs().openFile(caption + QString::fromUtf8(" dosyası"), QString(),
                                                QString::fromUtf8("Ses dosyaları (*.mp3 *.wav *.mid)"));
    // An empty path means that no file was chosen; the stored melody stays.
    if (path.isEmpty()) return;
    if (kp::Status s = day_->setSound(row, path); !s) {
        kp::dialogs().wait(s.message(), 0, true);
        return;
    }
    // Reached only after the path was stored, so the label does not show a melody the table has
    // not taken.
    soundLabels_[row - 1]->setText(path);
}

bool BellScreen::administratorHere() {
    // From the menu someone is logged in already; a bell-only start has nobody: the bell
    // times and the start mode are the administrator's.
    if (ctx().mf_yer != 0) return true;
    // Kept and put back around the login, whether it succeeds or not, so the login leaves no
    // change in this value.
    const QString gelyer = ctx().gelyer;
    const bool in = loginRunner()(this);
    ctx().gelyer = gelyer;
    if (!in) return false;
    // A successful login is not enough; the user who logged in must also pass the administrator
    // check.
    return yoneticiKontrol();
}

void BellScreen::openHoursEditor() {
    if (!administratorHere()) return;
    openLessonHoursEditor(this);
}

// Stores the start mode in settings entry 8, the one setUp() reads through isBellStart(): "zil"
// for option 1, "basla" for option 2.
void BellScreen::chooseStartMode(int option) {
    const bool wasBell = option != 1;
    if (!administratorHere()) {
        // Not allowed: show the stored choice again.
        (wasBell ? bellOnly_ : allMenus_)->setChecked(true);
        return;
    }
    auto settings = SettingsTable::open();
    // When the settings did not open, their own status is carried on, so both failures end in the
    // same message.
    kp::Status s = settings ? settings->setD(8, option == 1 ? QStringLiteral("zil") : QStringLiteral("basla"))
                            : settings.status();
    if (!s) kp::dialogs().wait(s.message(), 0, true);
}

// exec() returns when the window is closed; the screen then leaves scope and its destructor
// silences a ring still playing.
void runBellScreen(QWidget* parent) {
    BellScreen screen(parent);
    screen.exec();
}

}  // namespace kc

/*
 * Shows the corridor board in three variants, laid out on a fixed stage that is centred in the
 * window. The constructor builds the widgets, opens the ticker table and the board, fills the
 * screen once and then starts three timers. After that the timers drive everything: one steps or
 * reloads the list, one moves the ticker, and one advances the clock, the bells and the ring
 * frame. The board and the ticker hold the state, and the show and fill methods copy it into the
 * widgets. Escape or a click that no child widget takes ends the dialog.
 */
#include "sessions/kiosk/corridorscreen.h"

#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolButton>

#include "bell/bellrules.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/media/player.h"
#include "platform/media/video.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/workspace.h"
#include "sessions/kiosk/kioskparts.h"
#include "sessions/kiosk/screenkit.h"
#include "sessions/kiosk/tickereditor.h"

namespace kc {

namespace {

// The coordinates in build() and buildBells() are pixels on this stage; it is never scaled,
// resizeEvent() merely moves it.
constexpr int kStageW = 1024;
constexpr int kStageH = 768;

const QColor kPassed(0, 234, 0);
const QColor kPending(255, 255, 0);
const QColor kOddRow(0, 0, 155);
const QColor kEvenRow(0, 0, 105);

// A box that shows something: a click on it is not a click on an empty part of the screen.
class Inert : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // An ignored press would travel up the parents to CorridorScreen::mousePressEvent(), which
    // closes the screen.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
};

// The text colour of the boxes straight on the background: dark on screen 1's light picture,
// white on the dark blue of screens 2 and 3.
QString inkFor(CorridorScreen::Variant v) {
    return v == CorridorScreen::Variant::Bells ? QStringLiteral("#14284e") : QStringLiteral("white");
}

QLabel* box(QWidget* parent, const QString& name, int x, int y, int w, int h, int px, bool bold = true,
            Qt::Alignment align = Qt::AlignCenter, const QString& ink = QStringLiteral("white")) {
    auto* l = new Inert(parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    l->setAlignment(align);
    // arg() fills the lowest-numbered marker left, so the calls supply %1 size, %2 weight and %3
    // ink in that order although %3 stands first in the text. The bold part may be empty.
    l->setStyleSheet(
        QStringLiteral("color: %3; font-size: %1px; %2").arg(px).arg(bold ? "font-weight: bold;" : "").arg(ink));
    return l;
}

display::TickerLine institutionLine() { return {ctx().ak_kurum, 16777215, 255}; }

// Screen 3 takes the editor's change flag from row 1 of the open ticker table.
bool takeChangeFlag() {
    kp::Table& t = kp::ws()[QStringLiteral("altyazi2")];
    if (!t.isOpen() || !t.go(1)) return false;
    t.refresh();
    if (int(t.n(QStringLiteral("aydegisti"))) != 1) return false;
    // The flag is cleared as it is read, so one change is reported once. If the write fails the
    // result is false and the flag stays set for a later call.
    return bool(t.replace(QStringLiteral("aydegisti"), kp::Value(0)));
}

// Picks where the ticker text comes from: screens 1 and 2 pass a reader of the ticker file, screen
// 3 one that looks up the open table in the workspace at each call. That is why the constructor
// closes altyazi2 for the first two and leaves it open for the third.
std::unique_ptr<display::Ticker> tickerFor(CorridorScreen::Variant v) {
    using K = display::Ticker::Kind;
    switch (v) {
    case CorridorScreen::Variant::Bells:
        return std::make_unique<display::Ticker>(K::Corridor, [] { return display::readTickerFile(); });
    case CorridorScreen::Variant::Video:
        return std::make_unique<display::Ticker>(K::Video, [] { return display::readTickerFile(); }, institutionLine());
    case CorridorScreen::Variant::Board:
        break;
    }
    return std::make_unique<display::Ticker>(
        K::Board, [] { return display::readTickerRows(kp::ws()[QStringLiteral("altyazi2")]); }, display::blankBand(),
        takeChangeFlag);
}

}  // namespace

// opened_ becomes true only after both the ticker table and the board have opened. On either
// failure a message is shown and the constructor returns with the timers not started; callers must
// check opened() before running the dialog.
CorridorScreen::CorridorScreen(Variant v, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      variant_(v),
      board_(kp::player(), v == Variant::Board ? display::Board::WithoutBells : display::Board::WithBells),
      ticker_(tickerFor(v)) {
    setObjectName(v == Variant::Bells ? QStringLiteral("tamekran")
                  : v == Variant::Video ? QStringLiteral("tamekran2")
                                        : QStringLiteral("tamekran3"));
    setWindowTitle(QString::fromUtf8("Monitör Görüntüsü"));
    setModal(true);
    resize(kStageW, kStageH);
    background_ = display::picture(v == Variant::Bells ? QStringLiteral("ozl/a7.png") : QStringLiteral("ozl/zeminmavi3.gif"));
    // Comes before the show and fill calls below, which write straight into the widgets made here.
    build();

    listTimer_ = new kp::Timer(this, 1000);
    tickerTimer_ = new kp::Timer(this, 200);
    clockTimer_ = new kp::Timer(this, 1000);
    connect(listTimer_, &kp::Timer::timeout, this, &CorridorScreen::listTick);
    connect(tickerTimer_, &kp::Timer::timeout, this, &CorridorScreen::tickerTick);
    connect(clockTimer_, &kp::Timer::timeout, this, &CorridorScreen::clockTick);

    // The ticker table is made (with its 100 rows) when it is missing; screens 1 and 2 then read
    // it by its file, screen 3 keeps it open for the change flag.
    if (kp::Status s = dosyaac(QStringLiteral("altyazi2"), DataFolder); !s) {
        kp::dialogs().wait(s.message(), 0);
        return;
    }
    if (v != Variant::Board) kp::ws().close(QStringLiteral("altyazi2"));
    QString film;
    if (v == Variant::Video) {
        // If the settings table cannot be opened, film stays empty and the screen runs without a
        // video.
        if (auto settings = SettingsTable::open()) film = settings->text(display::kVideoRow);
    }
    ticker_->open();
    // Besides opening the table this fills the session list with at least one line, which the list
    // timer's first step needs.
    if (kp::Status s = board_.open(kp::clock().now()); !s) {
        kp::dialogs().wait(s.message(), 0);
        return;
    }
    opened_ = true;
    if (v == Variant::Video) {
        // A path that names no file leaves the element empty, without a word.
        const QString file = kp::existingCase(QString(film).replace(u'\\', u'/'));
        if (!film.isEmpty() && QFileInfo(file).isFile()) kp::videoPlayer().openPlayer(video_, file);
    }
    showDay();
    fillList();
    showBoxes();
    clock_->setText(kp::clock().now().toString(QStringLiteral("HH:mm:ss")));
    showTicker();
    // Started last, when the board, the ticker and the first picture are complete. List and clock
    // tick every second, the ticker five times a second.
    listTimer_->start();
    tickerTimer_->start();
    clockTimer_->start();
}

CorridorScreen::~CorridorScreen() {
    // The player is shared and not part of the screen, so closing during a ring has to stop the
    // sound here.
    if (board_.ringing()) kp::player().stop();
}

// Lays out the stage for the variant. The order of creation matters, as later children of the
// stage lie over earlier ones: the ring frame is made last so that it covers the list.
void CorridorScreen::build() {
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("sahne"));
    stage_->setGeometry(0, 0, kStageW, kStageH);
    const bool board = variant_ == Variant::Board;

    kiosk::institutionLogo(stage_);

    if (board) {
        box(stage_, QStringLiteral("baslik"), 150, 4, 560, 46, 32)->setText(QString::fromUtf8("ÖZEL DERS PROGRAMI"));
        box(stage_, QStringLiteral("kurum"), 150, 52, 560, 32, 20)->setText(kp::trim(ctx().ak_kurum));
        day_ = box(stage_, QStringLiteral("gun"), 720, 6, 294, 34, 24);
        date_ = box(stage_, QStringLiteral("tarih"), 712, 46, 150, 38, 20);
        clock_ = box(stage_, QStringLiteral("saat"), 866, 44, 148, 40, 28);
    } else {
        const QString ink = inkFor(variant_);
        day_ = box(stage_, QStringLiteral("gun"), 150, 6, 330, 38, 28, true, Qt::AlignCenter, ink);
        date_ = box(stage_, QStringLiteral("tarih"), 150, 46, 330, 36, 24, true, Qt::AlignCenter, ink);
        clock_ = box(stage_, QStringLiteral("saat"), 490, 8, 260, 76, 52, true, Qt::AlignCenter, ink);
        // Both screens with bells get the boxes, but the assembly bell's box is visible on screen
        // 1 alone.
        buildBells(10, 92, variant_ == Variant::Bells);
    }
    clock_->setFont(display::tickerFont(board ? 28 : 52));

    // The columns must agree with the cells that fillList() writes. Saat1 and Saat2 are columns 3
    // and 4 in each variant, because fillList() centres those two by number.
    QStringList heads = {QStringLiteral("Ogrenci"), QStringLiteral("Ogretmen")};
    QList<int> widths;
    QRect at;
    int rowH = 25, headH = 32;
    switch (variant_) {
    case Variant::Bells:
        heads << QString::fromUtf8("Çalışma yeri") << QStringLiteral("Saat1") << QStringLiteral("Saat2");
        widths = {214, 214, 150, 58, 66};
        at = QRect(300, 92, 714, 606);
        break;
    case Variant::Video:
        heads << QStringLiteral("Ders") << QStringLiteral("Saat1") << QStringLiteral("Saat2") << QStringLiteral("Konu");
        widths = {168, 160, 118, 50, 58, 148};
        at = QRect(300, 426, 714, 276);
        headH = 25;
        break;
    case Variant::Board:
        heads << QString::fromUtf8("Çalışma yeri") << QStringLiteral("Saat1") << QStringLiteral("Saat2");
        widths = {320, 320, 190, 80, 92};
        at = QRect(10, 92, 1004, 608);
        rowH = 30;
        headH = 38;
        break;
    }
    list_ = listGrid(stage_, "saatsirali", int(heads.size()), heads);
    list_->setGeometry(at);
    for (int c = 0; c < widths.size(); ++c) list_->setColumnWidth(c, widths[c]);
    list_->verticalHeader()->setDefaultSectionSize(rowH);
    list_->horizontalHeader()->setFixedHeight(headH);
    // The widths add up to slightly less than the list, for example 702 of 714 on screen 1, and
    // the last column takes the rest.
    list_->horizontalHeader()->setStretchLastSection(true);
    // With the bars off and no focus, the view follows the row that showCurrent() selects, not the
    // keyboard.
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setShowGrid(false);
    list_->setStyleSheet(QStringLiteral(
        "QTableWidget { background: rgba(0,0,60,160); color: white; font-size: %1px; font-weight: bold;"
        " border: 1px solid #7080c0; }"
        "QTableWidget::item:selected { background: #ffd200; color: #101030; }"
        "QHeaderView::section { background: #101850; color: #ffe060; font-size: %2px; font-weight: bold;"
        " border: 0px; border-right: 1px solid #303a80; padding-left: 4px; }")
                             .arg(board ? 19 : 15)
                             .arg(board ? 18 : 14));

    if (variant_ == Variant::Video) {
        video_ = kp::videoPlayer().element(stage_);
        // The film ends at y = 92 + 326 = 418, 8 pixels above the list at 426.
        video_->setGeometry(300, 92, 714, 326);
    }

    // A plain QLabel and not a box(): it leaves the click to the dialog, so clicking the ticker
    // closes the screen.
    tickerBox_ = new QLabel(stage_);
    tickerBox_->setObjectName(QStringLiteral("altyazi"));
    tickerBox_->setGeometry(8, 710, 1008, 50);
    tickerBox_->setFont(display::tickerFont(board ? 25 : 26));
    // Needed for the palette's Window colour, which showTicker() sets, to be painted behind the
    // text.
    tickerBox_->setAutoFillBackground(true);
    tickerBox_->setTextFormat(Qt::PlainText);
    tickerBox_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    ring_ = new QFrame(stage_);
    ring_->setObjectName(QStringLiteral("zil"));
    // Centred across the stage: (1024 - 300) / 2 = 362.
    ring_->setGeometry(362, 300, 300, 140);
    // The rule names #zil because QLabel is itself a QFrame; a bare QFrame rule would also draw
    // the border and background on the two labels inside.
    ring_->setStyleSheet(QStringLiteral("QFrame#zil { background: #fff25a; border: 4px solid #c03000; border-radius: 12px; }"));
    auto* ringTitle = new QLabel(QString::fromUtf8("ZİL"), ring_);
    ringTitle->setGeometry(0, 10, 300, 60);
    ringTitle->setAlignment(Qt::AlignCenter);
    ringTitle->setStyleSheet(QStringLiteral("color: #c03000; font-size: 48px; font-weight: bold;"));
    ringSeconds_ = new QLabel(ring_);
    ringSeconds_->setGeometry(0, 76, 300, 44);
    ringSeconds_->setAlignment(Qt::AlignCenter);
    ringSeconds_->setStyleSheet(QStringLiteral("color: #301000; font-size: 26px; font-weight: bold;"));
    if (video_) {
        // The video is a window of its own inside the screen; only a window stacked above it
        // shows over it. (Square corners: a window has no see-through ones.)
        ring_->setStyleSheet(QStringLiteral("QFrame#zil { background: #fff25a; border: 4px solid #c03000; }"));
        ring_->setAttribute(Qt::WA_NativeWindow);
    }
    // Hidden explicitly, otherwise the frame would appear together with the screen; showRing()
    // reveals it.
    ring_->hide();

    // A child of the dialog and not of the stage, so resizeEvent() has to move it along and keep
    // it on top.
    if (variant_ == Variant::Bells) close_ = closePictureButton(this, kStageW - 40, 8);
}

// Places boxes 1 and up in rows of three, one row per lesson hour, and box 0 below them. The
// pointers go into boxes_ by box number, which is how showBoxes() finds them again.
void CorridorScreen::buildBells(int x0, int y0, bool assembly) {
    const int colW = 78, gap = 4, numW = 34, rowH = 24, step = 26;
    QFont boxFont = font();
    boxFont.setPixelSize(15);
    boxFont.setBold(true);
    const QString ink = inkFor(variant_);
    for (int c = 0; c < 3; ++c) {
        QLabel* l = box(stage_, QString(), x0 + numW + c * (colW + gap), y0, colW, 22, 13, true, Qt::AlignCenter, ink);
        l->setText(bell::boxCaption(c + 1));
    }
    for (int b = 1; b < bell::kBoxes; ++b) {
        // Box 5 gives row 4 / 3 = 1 and column 4 % 3 = 1; from (10, 92) that is x = 10 + 34 + 82 =
        // 126 and y = 92 + 24 + 26 = 142, in the row labelled 2. This is the same hour that
        // lessonHourOfBox(5) returns.
        const int hour = (b - 1) / 3, col = (b - 1) % 3;
        const int y = y0 + 24 + hour * step;
        if (col == 0)
            box(stage_, QString(), x0, y, numW - 4, rowH, 14, true, Qt::AlignCenter, ink)->setText(QString::number(hour + 1));
        QLabel* l = box(stage_, QStringLiteral("zil%1").arg(b), x0 + numW + col * (colW + gap), y, colW, rowH, 15);
        // The style sheet from box() fixes a text colour that would win over the palette. It is
        // removed, and the font set directly, because showBoxes() colours the boxes through their
        // palette.
        l->setStyleSheet(QString());
        l->setFont(boxFont);
        l->setAutoFillBackground(true);
        l->setFrameShape(QFrame::Box);
        boxes_[size_t(b)] = l;
    }
    // The assembly bell counts on screen 2 as well; there its box is only not shown.
    QLabel* a = box(stage_, QStringLiteral("zil0"), x0 + numW + 2 * (colW + gap), y0 + 24 + 20 * step + 8, colW, rowH, 15);
    a->setStyleSheet(QString());
    a->setFont(boxFont);
    a->setAutoFillBackground(true);
    a->setFrameShape(QFrame::Box);
    boxes_[0] = a;
    // Ends 6 pixels to the left of the box, with its text aligned right against it.
    QLabel* caption = box(stage_, QString(), x0, a->y(), numW + 2 * (colW + gap) - 6, rowH, 14, true,
                          Qt::AlignRight | Qt::AlignVCenter, ink);
    caption->setText(bell::boxCaption(0));
    a->setVisible(assembly);
    caption->setVisible(assembly);
}

void CorridorScreen::showDay() {
    day_->setText(board_.dayName());
    date_->setText(board_.bugun().toString(QStringLiteral("dd/MM/yyyy")));
}

void CorridorScreen::fillList() {
    const auto& rows = board_.sessions();
    // Deletes the old items; the new ones belong to the table once setItem() has taken them.
    list_->clearContents();
    list_->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const display::SessionLine& s = rows[size_t(r)];
        // Hour 0 is shown as nothing, so the blank line that stands for an empty day gives a row
        // without text.
        const QString hour = s.saat1 > 0 ? QString::number(s.saat1) : QString();
        QStringList cells = {s.ogrenci, s.ogretmen};
        if (variant_ == Variant::Video)
            cells << s.ders << hour << s.saat2 << s.konu;
        else
            cells << s.mekan << hour << s.saat2;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Rows are coloured by their place in the list: first, third, ... lighter.
            item->setBackground(r % 2 == 0 ? kOddRow : kEvenRow);
            item->setForeground(Qt::white);
            if (c == 3 || c == 4) item->setTextAlignment(Qt::AlignCenter);
            list_->setItem(r, c, item);
        }
    }
    // The rows have been replaced, so the board's current row has to be selected and scrolled to
    // again.
    showCurrent();
}

// The row exists because fillList() gives the table as many rows as the board has sessions, and
// the board keeps its index within them.
void CorridorScreen::showCurrent() {
    const int r = board_.current();
    list_->selectRow(r);
    // When the stepping wraps round to the first row, the list jumps back to its top; otherwise it
    // scrolls no further than needed to show the row.
    if (r == 0)
        list_->scrollToTop();
    else
        list_->scrollTo(list_->model()->index(r, 0), QAbstractItemView::EnsureVisible);
}

void CorridorScreen::showBoxes() {
    if (!board_.hasBells()) return;
    for (int b = 0; b < bell::kBoxes; ++b) {
        QLabel* l = boxes_[size_t(b)];
        if (!l) continue;
        l->setText(board_.boxTime(b));
        const display::BoxState st = board_.boxState(b);
        QPalette p = l->palette();
        // The colour follows the board's state on every call, so a box that is no longer pending
        // loses its yellow here.
        p.setColor(QPalette::Window, st == display::BoxState::Pending  ? kPending
                                     : st == display::BoxState::Passed ? kPassed
                                                                       : QColor(Qt::white));
        p.setColor(QPalette::WindowText, QColor(20, 20, 40));
        l->setPalette(p);
    }
}

void CorridorScreen::showRing() {
    ring_->setVisible(board_.ringing());
    if (board_.ringing()) {
        // A count below zero is shown as 0.
        ringSeconds_->setText(QString::number(std::max(0, board_.secondsLeft())));
        ring_->raise();
    }
}

void CorridorScreen::listTick() {
    // After a new query the rows may differ, so the table is filled again; otherwise moving the
    // selection is enough.
    if (board_.listTick())
        fillList();
    else
        showCurrent();
}

void CorridorScreen::tickerTick() {
    ticker_->tick();
    showTicker();
}

void CorridorScreen::showTicker() {
    tickerBox_->setText(ticker_->shown());
    QPalette p = tickerBox_->palette();
    p.setColor(QPalette::Window, ticker_->backColour());
    p.setColor(QPalette::WindowText, ticker_->textColour());
    tickerBox_->setPalette(p);
}

void CorridorScreen::clockTick() {
    // One reading serves both the label and the board, so the time shown and the time the bells
    // are checked against cannot differ.
    const QDateTime now = kp::clock().now();
    clock_->setText(now.toString(QStringLiteral("HH:mm:ss")));
    switch (board_.clockTick(now)) {
    case display::Board::Event::None:
        break;
    // A new day changes the date, the sessions and the bell times; the other events leave the list
    // as it is, since the board does not query on them.
    case display::Board::Event::NewDay:
        showDay();
        fillList();
        showBoxes();
        break;
    case display::Board::Event::Rang:
    case display::Board::Event::RingEnded:
    case display::Board::Event::Missing:
    case display::Board::Event::Missed:
        showBoxes();
        break;
    }
    // Outside the switch because the remaining seconds also change on ticks that report None. It
    // hides the frame on the tick that ends the ring.
    showRing();
}

void CorridorScreen::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Ends exec() the same way as a click does; QDialog's own handling of Escape would reject
        // instead.
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CorridorScreen::mousePressEvent(QMouseEvent* e) {
    // An empty part of the screen or the ticker (whatever does not take the click itself).
    e->accept();
    accept();
}

void CorridorScreen::paintEvent(QPaintEvent*) {
    // Without its picture a screen keeps its kind of background, so its texts still read.
    kiosk::paintStage(this, background_.isNull() ? nullptr : &background_, variant_ != Variant::Bells);
}

void CorridorScreen::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // There is nothing to move until build() has made the stage.
    if (!stage_) return;
    // In a 1920 x 1080 window the stage goes to (448, 156), and the close button to (1432, 164).
    // In a smaller window it stays at 0, so the right and bottom edges are cut off and not the
    // left and top.
    stage_->move(std::max(0, (width() - kStageW) / 2), std::max(0, (height() - kStageH) / 2));
    if (close_) {
        close_->move(stage_->x() + kStageW - 40, stage_->y() + 8);
        close_->raise();
    }
}

// Runs the screen modally and returns once it is closed. If opening failed, the constructor has
// already shown the message, so it returns quietly. The screen lives on the stack, so its
// destructor stops a running ring on the way out.
void runCorridorScreen(CorridorScreen::Variant v, QWidget* parent) {
    CorridorScreen screen(v, parent);
    if (!screen.opened()) return;
    kp::fillScreen(&screen);
    screen.exec();
}

}  // namespace kc

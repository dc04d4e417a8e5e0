/*
 * Draws the contest on a fixed stage and turns key presses and timer ticks into calls on contest_,
 * which holds the state of play. The usual path is that a key or tick changes contest_, and then
 * showQuestion(), showState() and showScores() copy it into the widgets. One timer counts the
 * seconds, one slides the marker, and one times the sounds and blocks the keys meanwhile.
 * showState() also stops the first two when contest_ no longer needs them, so contest_ has to be
 * updated before it is called. It also needs the option style that showQuestion() stores, so a new
 * question is drawn in that order.
 */
#include "quiz/runnerform.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

#include "core/context.h"
#include "core/formkit.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/fonts.h"
#include "platform/media/player.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"

namespace kc::quiz {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
// Counts from 1: 1 gives A and 5 gives E. There is no range check, so callers keep n within the
// options.
QString letter(int n) { return QString(QChar(u'A' + n - 1)); }
QString rgb(const QColor& c) { return QStringLiteral("rgb(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()); }
QString rgbOf(int number) { return rgb(colourFromNumber(number)); }

const QColor kPaleGreen(150, 255, 150);  // a table with the correct answer in the strip
const QColor kGridGreen(10, 255, 28);    // a grid cell that earned points
constexpr int kOptionGreen = 12450921;   // the revealed option
constexpr int kLeaderGreen = 6400527;    // name box of a leading table
// Name box of a table that does not have the largest total.
constexpr int kOtherRed = 255;

QLabel* label(QWidget* parent, int x, int y, int w, int h, const QString& style, Qt::Alignment a = Qt::AlignCenter) {
    auto* l = new QLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setAlignment(a);
    l->setStyleSheet(style);
    return l;
}

QFont displayFont(const Display& d) {
    QFont f(d.font, d.size);
    f.setBold(d.bold);
    f.setItalic(d.italic);
    return f;
}

// Option rows and the marker share the question page's coordinates.
constexpr int kOptionX = 150;
// Taking the rows from markerTarget() puts option n exactly where the marker stops for it. A
// separate layout here could let the two drift apart.
int optionY(int n) { return Contest::markerTarget(n); }
}  // namespace

// ---------------------------------------------------------------- change-answer dialog

ChangeAnswerDialog::ChangeAnswerDialog(int question, int stored, QWidget* parent) : QDialog(parent) {
    setObjectName("cevapdegis");
    setWindowTitle(u8("Cevap değiştir"));
    setModal(true);
    setFixedSize(300, 190);
    QLabel* n = placeLabel(QStringLiteral("%1. soru").arg(question), this, 16, 10, 200, 26);
    n->setStyleSheet("font-size: 13pt; font-weight: bold;");
    const char* const captions[5] = {"  A", "  B", "  C", "  D", "  E "};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(captions[i]), this);
        r->setGeometry(16 + i * 54, 46, 52, 24);
        options_[size_t(i)] = r;
    }
    // Option A is preselected whatever the stored option is, so accepting without a choice yields
    // 1. The stored letter is shown only through the check box below.
    options_[0]->setChecked(true);
    previous_ = new QCheckBox(u8("Önceki cevap :"), this);
    previous_->setGeometry(16, 84, 130, 24);
    // A stored value outside 1 to 5, such as 0, leaves the letter blank instead of showing a
    // character that is no option.
    letter_ = placeLabel(stored >= 1 && stored <= 5 ? letter(stored) : QString(), this, 150, 84, 40, 24);
    letter_->setStyleSheet("font-weight: bold;");
    letter_->hide();
    connect(previous_, &QCheckBox::toggled, letter_, &QLabel::setVisible);
    save_ = formButton(u8("Kaydet"), this, "kaydet", 40, 130, 100, 32);
    cancel_ = formButton(u8("Vazgeç"), this, "vazgec", 160, 130, 100, 32);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

// The radio buttons share one parent and so exclude each other; the checked one at index 2 gives
// 3, option C. The final return only covers the case that none is checked.
int ChangeAnswerDialog::chosen() const {
    for (int i = 0; i < 5; ++i)
        if (options_[size_t(i)]->isChecked()) return i + 1;
    return 1;
}

// ---------------------------------------------------------------- runner

RunnerForm::RunnerForm(QWidget* parent) : QDialog(parent) {
    setObjectName("bilgi");
    setWindowTitle(u8("Bilgi Yarışması"));
    setStyleSheet("QDialog#bilgi { background-color: rgb(20, 36, 66); }");
    setFocusPolicy(Qt::StrongFocus);
    kp::loadProgramFonts();
    const Context& x = ctx();

    // The stage keeps its 1024 by 768 size and is centred by the layout. On a larger screen the
    // dialog's dark background fills the margin, and the fixed coordinates below stay valid.
    content_ = new QWidget(this);
    content_->setObjectName("sahne");
    content_->setFixedSize(1024, 768);
    content_->setStyleSheet("QWidget#sahne { background-color: rgb(232, 240, 250); }");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content_, 0, 0, Qt::AlignCenter);

    label(content_, 0, 4, 1024, 36, "font-size: 20pt; font-weight: bold; color: rgb(31, 58, 104);")
        ->setText(kp::trim(x.ak_kurum));
    const QString info = QStringLiteral("font-size: 18pt; font-weight: bold; color: rgb(31, 58, 104);");
    category_ = label(content_, 20, 44, 420, 34, info, Qt::AlignLeft | Qt::AlignVCenter);
    number_ = label(content_, 460, 44, 200, 34, info);
    points_ = label(content_, 700, 44, 300, 34, info, Qt::AlignRight | Qt::AlignVCenter);

    pages_ = new QStackedWidget(content_);
    pages_->setGeometry(0, 82, 1024, 522);

    // The question page.
    auto* page = new QWidget;
    seconds_ = label(page, 880, 12, 124, 100,
                     "font-size: 48pt; font-weight: bold; color: rgb(200, 0, 0); background-color: white;"
                     " border: 2px solid rgb(31, 58, 104);");
    // The text starts at 150 - 60 = 90 and ends at 90 + 776 = 866, the same right edge as the
    // options (150 + 716), which leaves 14 pixels before the seconds box at 880.
    text_ = label(page, kOptionX - 60, 12, 776, 270, QString(), Qt::AlignLeft | Qt::AlignTop);
    text_->setWordWrap(true);
    text_->setMargin(8);
    for (int n = 1; n <= 5; ++n) {
        letters_[size_t(n - 1)] = label(page, kOptionX - 60, optionY(n), 50, 32, QString(), Qt::AlignRight | Qt::AlignVCenter);
        letters_[size_t(n - 1)]->setText(letter(n) + u'.');
        options_[size_t(n - 1)] = label(page, kOptionX, optionY(n), 716, 32, QString(), Qt::AlignLeft | Qt::AlignVCenter);
        options_[size_t(n - 1)]->setIndent(6);
    }
    marker_ = new QLabel(page);
    // The program folder's picture; the shipped one while the folder has none.
    QPixmap flag(kp::existingCase(QStringLiteral("ozl/turkey2.gif")));
    if (flag.isNull()) flag.load(QStringLiteral(":/pictures/ozl/turkey2.gif"));
    marker_->setPixmap(flag);
    marker_->setGeometry(20, Contest::kMarkerTop, 60, 40);
    marker_->hide();
    // The question page must be added first and the score page second: scorePageShown() and
    // togglePage() rely on the indexes 0 and 1.
    pages_->addWidget(page);

    // The score page.
    auto* scores = new QWidget;
    for (int k = 1; k <= kTables; ++k) {
        // Bars stand 120 pixels apart, so table 1 is at 60 and table 2 at 180. showScores()
        // repeats this formula when it sizes the bars, and the two must agree.
        const int bx = 60 + (k - 1) * 120;
        Bar& b = bars_[size_t(k - 1)];
        b.bar = new QFrame(scores);
        b.bar->setObjectName(QStringLiteral("cubuk%1").arg(k));
        b.bar->setStyleSheet("background-color: rgb(52, 101, 164);");
        b.total = label(scores, bx - 20, 0, 100, 22, "font-size: 13pt; font-weight: bold;");
        b.name = label(scores, bx - 26, kBarBase + 4, 112, 26, "color: white; font-weight: bold;");
        b.name->setText(x.masa[size_t(k - 1)]);
    }
    auto* base = new QFrame(scores);
    base->setGeometry(30, kBarBase, 964, 2);
    base->setStyleSheet("background-color: rgb(31, 58, 104);");
    grid_ = new QTableWidget(scores);
    grid_->setObjectName("puanlar");
    grid_->setGeometry(10, 368, 1004, 150);
    grid_->setFocusPolicy(Qt::NoFocus);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    // The minimum is lowered below 16 so that it cannot force the rows higher than the size set
    // next.
    grid_->verticalHeader()->setMinimumSectionSize(12);
    grid_->verticalHeader()->setDefaultSectionSize(16);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With both scroll bars off, whatever does not fit is out of sight. A header of 18 and eight
    // rows of 16 take 146 of the 150 pixels.
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->horizontalHeader()->setFixedHeight(18);
    grid_->setStyleSheet("font-size: 8pt;");
    grid_->setRowCount(contest_.tables());
    // A negative question count becomes an empty grid. showScores() later uses columnCount() as
    // its limit, so it writes no cells in that case.
    grid_->setColumnCount(std::max(x._soruadet, 0));
    QStringList names, numbers;
    for (int k = 1; k <= contest_.tables(); ++k) names << x.masa[size_t(k - 1)];
    for (int n = 1; n <= x._soruadet; ++n) numbers << QString::number(n);
    grid_->setVerticalHeaderLabels(names);
    grid_->setHorizontalHeaderLabels(numbers);
    grid_->verticalHeader()->setFixedWidth(110);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    pages_->addWidget(scores);

    // The answer strip.
    for (int k = 1; k <= kTables; ++k) {
        // Groups are built for all kTables places and the ones past contest_.tables() are hidden,
        // together with their bars. The accessors therefore return a widget for every k from 1 to
        // kTables.
        StripGroup& g = strip_[size_t(k - 1)];
        g.frame = new QFrame(content_);
        g.frame->setObjectName(QStringLiteral("masa%1").arg(k));
        g.frame->setGeometry(8 + (k - 1) * 126, 612, 122, 148);
        g.name = label(g.frame, 4, 4, 114, 26, "font-size: 11pt; font-weight: bold; color: rgb(31, 58, 104);");
        g.name->setText(x.masa[size_t(k - 1)]);
        g.answer = label(g.frame, 21, 32, 80, 70, QString());
        g.points = label(g.frame, 21, 106, 80, 36, QString());
        g.frame->setVisible(k <= contest_.tables());
        bars_[size_t(k - 1)].bar->setVisible(k <= contest_.tables());
        bars_[size_t(k - 1)].total->setVisible(k <= contest_.tables());
        bars_[size_t(k - 1)].name->setVisible(k <= contest_.tables());
    }
    // No child may take the focus, or it could receive the keys before the form does. This has to
    // run after the stage is complete, because widgets added later would not be covered.
    for (QWidget* w : content_->findChildren<QWidget*>()) w->setFocusPolicy(Qt::NoFocus);

    countdown_ = new kp::Timer(this, 1000);
    connect(countdown_, &kp::Timer::timeout, this, [this] { countdownTick(); });
    slide_ = new kp::Timer(this, 20);
    connect(slide_, &kp::Timer::timeout, this, [this] { slideTick(); });
    sound_ = new kp::Timer(this, 1000);
    connect(sound_, &kp::Timer::timeout, this, [this] { soundTick(); });

    // The scores are drawn before the first move. Then show() picks the question, showQuestion()
    // stores the option style and showState() applies it.
    showScores();
    contest_.show(Contest::Move::Next);
    showQuestion();
    showState();
}

// Closing the form during a sound would otherwise leave the player running, since soundTick()
// would not come to stop it. The timer is a child of the form and still exists at this point.
RunnerForm::~RunnerForm() {
    if (sound_->isActive()) kp::player().stop();
}

bool RunnerForm::scorePageShown() const { return pages_->currentIndex() == 1; }

// The event does not go on to QDialog, whose own Escape handling would close the form without the
// question asked in handleKey(). The focus is taken back at the end because a key may have opened
// a dialog.
void RunnerForm::keyPressEvent(QKeyEvent* e) {
    e->accept();
    if (sound_->isActive()) return;  // the ring window holds the keys while a sound plays
    handleKey(e);
    setFocus();
}

// Special keys are matched by key code, the rest by the text they produce, so that the main
// keyboard and the number pad work alike.
void RunnerForm::handleKey(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Left: contest_.left(); showState(); return;
    case Qt::Key_Right: contest_.right(); showState(); return;
    case Qt::Key_Insert: reveal(); return;
    case Qt::Key_F2: changeAnswer(); return;
    case Qt::Key_Escape:
        if (kp::dialogs().message(u8("Yarışmadan çıkılsın mı ?"), kp::Buttons::OkCancel) == kp::Answer::Ok) {
            countdown_->stop();
            slide_->stop();
            reject();  // without confirming: answers typed since the last confirmation are lost
        }
        return;
    default: break;
    }
    const QString t = e->text();
    // Keys such as Shift alone produce no text and end here.
    if (t.size() != 1) return;
    const QChar c = t[0];
    static const QString kLetters = QStringLiteral("ABCDE");
    // Lower case counts too: c becomes C at index 2, and letter(3) enters C. The digit branch
    // below reaches the same letter from 3.
    if (const int i = kLetters.indexOf(c.toUpper()); i >= 0 && c.isLetter()) {
        contest_.enter(letter(i + 1));
    } else if (c >= u'1' && c <= u'5') {
        contest_.enter(letter(c.unicode() - u'0'));
    } else if (c == u'X' || c == u'x' || c == u'0') {
        // An empty string clears the answer at the cursor.
        contest_.enter(QString());
    } else if (c == u'/') {
        startCountdown();
        return;
    } else if (c == u'*') {
        timeIsUp();
        return;
    } else if (c == u'+') {
        move(Contest::Move::Next);
        return;
    } else if (c == u'-') {
        move(Contest::Move::Previous);
        return;
    } else if (c == u'O' || c == u'o') {
        confirm();
        return;
    } else if (c == u'P' || c == u'p') {
        togglePage();
        return;
    } else {
        return;
    }
    // Reached only after an answer was entered or cleared; the other branches have returned by
    // now.
    showState();
}

// typed() is read before show(), so the scores are redrawn for answers that were pending when the
// move began, whatever show() does to that flag. The question texts are reloaded only if show()
// reports true.
void RunnerForm::move(Contest::Move m) {
    const bool typed = contest_.typed();
    if (contest_.show(m)) showQuestion();
    if (typed) showScores();
    showState();
}

// A failure is reported, but both redraws still run, so the screen matches whatever state contest_
// is in afterwards.
void RunnerForm::confirm() {
    if (kp::Status s = contest_.confirm(); !s) kp::dialogs().wait(s.message());
    showScores();
    showState();
}

// Pending answers are confirmed on the way to the score page so that the bars can include them.
// The page is shown even if that fails, after the message. Going back to the question confirms
// nothing.
void RunnerForm::togglePage() {
    if (scorePageShown()) {
        pages_->setCurrentIndex(0);
        return;
    }
    if (contest_.typed()) confirm();
    pages_->setCurrentIndex(1);
}

// ---- sounds

void RunnerForm::playSound(const char* file, std::function<void()> then) {
    // A later call replaces a callback that is still waiting and starts the tick count again.
    // While sound_ is active, keyPressEvent() drops every key, Escape included.
    kp::player().play(kp::existingCase(QStringLiteral("ozl/") + QString::fromLatin1(file)));
    afterSound_ = std::move(then);
    soundTicks_ = 0;
    sound_->start();
}

void RunnerForm::soundTick() {
    if (++soundTicks_ < 2) return;  // the ring window closes on its second tick
    // The timer is stopped before the callback runs, so the callback may start another sound. For
    // the same reason the member is emptied first: a callback stored by a nested playSound() is
    // then kept.
    sound_->stop();
    kp::player().stop();
    if (auto then = std::exchange(afterSound_, nullptr)) then();
}

// ---- countdown

void RunnerForm::startCountdown() {
    // The seconds begin to run only after the start sound, in the callback. There the contest is
    // set counting before showState(), which would otherwise stop countdown_ again.
    countdown_->stop();
    playSound("surebasla.wav", [this] {
        contest_.startCountdown();
        countdown_->start();
        showState();
    });
}

// tick() returns true on the tick that ends the time; every other tick only redraws the seconds.
void RunnerForm::countdownTick() {
    if (contest_.tick()) {
        timeIsUp();
        return;
    }
    showState();
}

// Shared by the last countdown tick and the * key. The closing sound has no callback, but it still
// holds the keys until soundTick() ends it.
void RunnerForm::timeIsUp() {
    contest_.timeUp();
    countdown_->stop();
    showState();
    playSound("surebitti.mp3", nullptr);
}

// ---- reveal

void RunnerForm::reveal() {
    // Read before reveal() for the same reason as in move(): the call may change the flag that
    // decides whether the scores are redrawn.
    const bool typed = contest_.typed();
    switch (contest_.reveal()) {
    case Contest::Reveal::NoCorrectOption:
        kp::dialogs().wait(u8("Doğru cevap girilmemiş"));
        return;
    case Contest::Reveal::Started:
        // Only the timer is started here. showState() below leaves it running as long as the
        // contest is revealing and the option is not yet green.
        slide_->start();
        break;
    case Contest::Reveal::Hidden:
        showQuestion();
        if (typed) showScores();
        break;
    }
    showState();
}

// Runs every 20 ms, up to 50 steps a second. The slide ends through showState(), which stops the
// timer once the option has turned green.
void RunnerForm::slideTick() {
    contest_.revealStep();
    showState();
}

// The dialog goes through runDialog, so a replacement decides the result as exec() would. Anything
// but Accepted leaves the stored option as it was.
void RunnerForm::changeAnswer() {
    ChangeAnswerDialog d(contest_.question(), contest_.correctOption(), this);
    if (runDialog(d) != QDialog::Accepted) return;
    if (kp::Status s = contest_.changeCorrectOption(d.chosen()); !s) kp::dialogs().wait(s.message());
}

// ---- drawing

void RunnerForm::showQuestion() {
    // Texts are read from the current record of the question table, so contest_ must have moved to
    // its question before this runs.
    const kp::Table& q = questions();
    const int n = contest_.question();
    category_->setText(kp::trim(q.c("kategori")));
    number_->setText(QStringLiteral("%1. soru").arg(n));
    // The cast drops any fraction: 12.5 is shown as 12.
    points_->setText(QString::number(int(q.n("sorupuan"))) + QStringLiteral(" puan"));
    const Display ds = questionDisplay(q, QStringLiteral("s"));
    text_->setFont(displayFont(ds));
    text_->setStyleSheet(QStringLiteral("color: %1; background-color: %2;").arg(rgbOf(ds.text), rgbOf(ds.back)));
    text_->setText(q.memo(QStringLiteral("soru")));
    const Display dc = questionDisplay(q, QStringLiteral("c"));
    // Only stored here. showState() puts it on the options, because it alone knows which one has
    // to be green instead.
    optionsStyle_ = QStringLiteral("color: %1; background-color: %2;").arg(rgbOf(dc.text), rgbOf(dc.back));
    // A count outside the five rows is pulled in: 0 shows one option and 7 shows five. All five
    // labels are filled in any case, and the surplus ones are just hidden.
    const int shown = std::clamp(ctx()._cevapadet, 1, 5);
    const char* const fields[5] = {"ceva", "cevb", "cevc", "cevd", "ceve"};
    for (int i = 1; i <= 5; ++i) {
        QLabel* o = options_[size_t(i - 1)];
        o->setFont(displayFont(dc));
        o->setText(kp::trim(q.c(QString::fromLatin1(fields[i - 1]))));
        o->setVisible(i <= shown);
        letters_[size_t(i - 1)]->setFont(displayFont(dc));
        letters_[size_t(i - 1)]->setVisible(i <= shown);
    }
}

// Called after every change of state and safe to repeat, since it only copies contest_ into the
// widgets. It stops timers but never starts one; that is left to startCountdown() and reveal().
void RunnerForm::showState() {
    if (!contest_.counting()) countdown_->stop();
    if (!contest_.revealing() || contest_.optionGreen()) slide_->stop();

    // Zero seconds are shown as an empty box, not as 0.
    seconds_->setText(contest_.seconds() > 0 ? QString::number(contest_.seconds()) : QString());
    marker_->setVisible(contest_.markerVisible());
    marker_->move(marker_->x(), contest_.markerY());
    const int right = contest_.correctOption();
    for (int i = 1; i <= 5; ++i) {
        // If the correct option is outside 1 to 5, no row matches and all keep the normal style.
        const bool green = contest_.optionGreen() && i == right;
        options_[size_t(i - 1)]->setStyleSheet(
            green ? QStringLiteral("color: black; background-color: %1;").arg(rgbOf(kOptionGreen)) : optionsStyle_);
    }
    const Score& s = contest_.stripScore();
    for (int k = 1; k <= contest_.tables(); ++k) {
        StripGroup& g = strip_[size_t(k - 1)];
        // Until the strip is scored, the boxes stay white with 0 points. The size checks let a
        // score with fewer entries than tables count as not correct and 0 for the rest.
        const bool correct = contest_.stripScored() && size_t(k) <= s.correct.size() && s.correct[size_t(k - 1)];
        const QString back = correct ? rgb(kPaleGreen) : QStringLiteral("white");
        g.answer->setText(contest_.answers()[k - 1]);
        g.answer->setStyleSheet(QStringLiteral("font-size: 36pt; font-weight: bold; border: 1px solid gray; background-color: %1;").arg(back));
        const int points = contest_.stripScored() && size_t(k) <= s.share.size() ? storedPoints(s.share[size_t(k - 1)]) : 0;
        g.points->setText(QString::number(points));
        g.points->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; border: 1px solid gray; background-color: %1;").arg(back));
        const bool here = k == contest_.cursor();
        // The selector names the frame because QLabel is itself a QFrame, and a plain QFrame rule
        // would also reach the labels inside. Groups without the cursor get a border in their own
        // background colour, which makes it invisible.
        g.frame->setStyleSheet(QStringLiteral("QFrame#masa%1 { border: 3px solid %2; background-color: rgb(214, 226, 242); }")
                                   .arg(k)
                                   .arg(here ? QStringLiteral("rgb(220, 0, 0)") : QStringLiteral("rgb(214, 226, 242)")));
    }
}

void RunnerForm::showScores() {
    const ScoreSheet& sheet = contest_.sheet();
    // Bar lengths are relative to the largest total. Tables that tie for it all get the leader's
    // colour below.
    const int m = largestTotal(sheet.totals);
    for (int k = 1; k <= contest_.tables() && size_t(k) <= sheet.totals.size(); ++k) {
        Bar& b = bars_[size_t(k - 1)];
        const int total = sheet.totals[size_t(k - 1)];
        const int len = barLength(total, m);
        const int bx = 60 + (k - 1) * 120;
        // Bars grow upwards from the base line: a length of 100 puts the top at 330 - 100 = 230
        // and the total at 206, just above it.
        b.bar->setGeometry(bx, kBarBase - len, 60, len);
        b.total->setText(QString::number(total));
        b.total->move(b.total->x(), kBarBase - len - 24);
        b.name->setStyleSheet(QStringLiteral("color: white; font-weight: bold; background-color: %1;")
                                  .arg(rgbOf(total == m ? kLeaderGreen : kOtherRed)));
        // Cells stop at the shorter of the grid and the letters row. points is read with the same
        // indexes and no check of its own, so its rows must be at least as long.
        for (int n = 1; n <= grid_->columnCount() && size_t(n) <= sheet.letters[size_t(k - 1)].size(); ++n) {
            auto* item = new QTableWidgetItem(sheet.letters[size_t(k - 1)][size_t(n - 1)]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(sheet.points[size_t(k - 1)][size_t(n - 1)] > 0 ? kGridGreen : QColor(Qt::white));
            // The grid takes ownership of the new item and deletes the one it replaces, so
            // repeated redraws do not pile up items.
            grid_->setItem(k - 1, n - 1, item);
        }
    }
}

// The constructor already draws the first question, so the questions and the context must be ready
// before this call. The form lives on the stack, and its contest state ends with it.
void runContest(QWidget* parent) {
    RunnerForm f(parent);
    kp::fillScreen(&f);
    f.exec();
}

}  // namespace kc::quiz

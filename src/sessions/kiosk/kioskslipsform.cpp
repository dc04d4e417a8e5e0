/*
 * Runs the kiosk's slip dialog, in which a student sets a lesson range by touch and then asks for
 * a slip. build() lays out fixed-position widgets once, and each button leads to a handler that
 * passes the request to visit_, which holds the range. The handlers for slips turn its Reply into
 * a message, a closing form or a started timer, whose ticks can close the form later. busy_ ties
 * them together: while it is set, new touches are dropped and done() refuses to close, so it must
 * be cleared before accept() is called.
 */
#include "sessions/kiosk/kioskslipsform.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QFrame>

#include "core/context.h"
#include "core/formkit.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/workspace.h"
#include "sessions/kiosk/kioskparts.h"

namespace kc {
namespace {

constexpr int kStageW = 1024;
constexpr int kStageH = 768;
constexpr int kLateErrorSeconds = 5;
constexpr int kPrintFailedSeconds = 5;

const char* const kReason = "QPushButton { background: #2f5d9e; color: white; border: 1px solid #1d3c6c;"
                            " border-radius: 12px; font-size: 22px; font-weight: bold; }"
                            "QPushButton:pressed { background: #1d3c6c; }";
const char* const kPass = "QPushButton { background: #1f8a4c; color: white; border: 1px solid #13633a;"
                          " border-radius: 12px; font-size: 20px; font-weight: bold; }"
                          "QPushButton:pressed { background: #13633a; }";
const char* const kLate = "QPushButton { background: #c0392b; color: white; border: 1px solid #8e2a1f;"
                          " border-radius: 12px; font-size: 34px; font-weight: bold; }"
                          "QPushButton:pressed { background: #8e2a1f; }";
const char* const kArrow = "QPushButton { background: #e0701a; color: white; border: 1px solid #a84f0e;"
                           " border-radius: 10px; font-size: 30px; font-weight: bold; }"
                           "QPushButton:pressed { background: #a84f0e; }";
const char* const kNumber = "QLabel { background: white; color: #1a2a4a; border: 2px solid #7a8aa8;"
                            " border-radius: 8px; font-size: 36px; font-weight: bold; }";

QPushButton* touchButton(const QString& text, QWidget* parent, const char* name, const char* style, int x, int y, int w,
                         int h) {
    return kiosk::touchButton(text, parent, QString::fromLatin1(name), style, x, y, w, h);
}

QString markerStyle(bool inside) {
    return QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #7a8aa8; border-radius: 6px;"
                          " font-size: 24px; font-weight: bold; }")
        .arg(inside ? QStringLiteral("red") : QStringLiteral("white"),
             inside ? QStringLiteral("white") : QStringLiteral("#1a2a4a"));
}

}  // namespace

// build() runs first because the labels filled below, and those showRange() writes to, exist only
// after it. The timer is created but not started here: reason() starts it once a slip has been
// printed. With no student table, or one at its end, the three student labels stay blank and the
// form still opens.
KioskSlipForm::KioskSlipForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("izin"));
    setWindowTitle(QStringLiteral("ÖĞRENCİ İZİN BELGELERİ"));
    setModal(true);
    resize(kStageW, kStageH);
    build();
    timer_ = new kp::Timer(this, 1000);
    connect(timer_, &kp::Timer::timeout, this, &KioskSlipForm::tick);

    // The identified student: the current row of the student table, limited to it.
    if (kp::Table* og = kp::ws().get(QStringLiteral("ogrenci")); og && !og->eof()) {
        name_->setText(kp::trim(og->c(QStringLiteral("adisoyadi"))));
        number_->setText(kp::trim(og->c(QStringLiteral("no"))));
        sinif_->setText(kp::trim(og->c(QStringLiteral("sinif"))));
    }
    showRange();
}

KioskSlipForm::~KioskSlipForm() = default;

void KioskSlipForm::build() {
    stage_ = new QWidget(this);
    stage_->setObjectName(QStringLiteral("sahne"));
    stage_->setGeometry(0, 0, kStageW, kStageH);

    kiosk::institutionLogo(stage_);
    QLabel* title = kiosk::stageText(QStringLiteral("ÖĞRENCİ İZİN BELGELERİ"), stage_, 170, 22, 684, 50, 32, true);
    title->setObjectName(QStringLiteral("baslik"));
    title->setAlignment(Qt::AlignCenter);
    QToolButton* close = closePictureButton(this, 0, 0);
    // The button moves from the dialog to the stage so that it travels with the layout.
    // setParent() hides a widget, hence the show() at the end.
    close->setParent(stage_);
    close->setGeometry(972, 16, 36, 36);
    close->setIconSize(QSize(32, 32));
    close->show();

    // The student.
    auto* person = new QFrame(stage_);
    person->setObjectName(QStringLiteral("ogrenci"));
    person->setGeometry(20, 100, 984, 96);
    // The #ogrenci selector keeps the frame's border off the labels inside it: QLabel derives from
    // QFrame, so a plain QFrame rule would draw a border round each of them. It has to match the
    // object name set above.
    person->setStyleSheet(QStringLiteral("QFrame#ogrenci { background: rgba(255,255,255,215); border: 2px solid #7a8aa8;"
                                         " border-radius: 14px; }"));
    kiosk::stageText(QStringLiteral("ADI SOYADI"), person, 20, 10, 420, 22, 14, false);
    name_ = kiosk::stageText(QString(), person, 20, 34, 460, 44, 26, true);
    name_->setObjectName(QStringLiteral("adisoyadi"));
    kiosk::stageText(QStringLiteral("ÖĞRENCİ NO"), person, 500, 10, 200, 22, 14, false);
    number_ = kiosk::stageText(QString(), person, 500, 34, 220, 44, 26, true);
    number_->setObjectName(QStringLiteral("numara"));
    kiosk::stageText(QStringLiteral("SINIFI"), person, 740, 10, 220, 22, 14, false);
    sinif_ = kiosk::stageText(QString(), person, 740, 34, 230, 44, 26, true);
    sinif_->setObjectName(QStringLiteral("sinif"));

    // The lesson range: two numbers with their arrows, the eight markers under them.
    const struct {
        const char* caption;
        bool start;
        int x;
    } numbers[] = {{"İzin başlangıç dersi", true, 60}, {"İzin bitiş dersi", false, 560}};
    for (const auto& n : numbers) {
        QLabel* cap = kiosk::stageText(QString::fromUtf8(n.caption), stage_, n.x, 214, 404, 30, 20, true);
        cap->setAlignment(Qt::AlignCenter);
        QPushButton* back = touchButton(QStringLiteral("◀"), stage_, n.start ? "basla_geri" : "bitis_geri", kArrow,
                                        n.x, 250, 110, 80);
        QLabel* value = kiosk::stageText(QString(), stage_, n.x + 130, 250, 144, 80, 36, true);
        value->setObjectName(QString::fromLatin1(n.start ? "izinbasla" : "izinbitis"));
        value->setAlignment(Qt::AlignCenter);
        value->setStyleSheet(QString::fromLatin1(kNumber));
        QPushButton* fwd = touchButton(QStringLiteral("▶"), stage_, n.start ? "basla_ileri" : "bitis_ileri", kArrow,
                                       n.x + 294, 250, 110, 80);
        // Copied so that the lambdas hold their own value; n refers to a local array that is gone
        // by the time a button is clicked.
        const bool start = n.start;
        connect(back, &QPushButton::clicked, this, [this, start] { arrow(start, -1); });
        connect(fwd, &QPushButton::clicked, this, [this, start] { arrow(start, +1); });
        // Slots 0 and 1 are back and forward of the start number, 2 and 3 those of the end number;
        // arrowButton() in the header counts the same way.
        arrows_[size_t(start ? 0 : 2)] = back;
        arrows_[size_t(start ? 1 : 3)] = fwd;
        (start ? start_ : end_) = value;
    }
    // Centres the row: with eight lessons it is 8 * 96 + 7 * 16 = 880 wide, so mx is (1024 - 880)
    // / 2 = 72 and the last marker starts at 72 + 7 * 112 = 856.
    const int mw = 96, mg = 16, mx = (kStageW - (kiosk::kSlipLessons * mw + (kiosk::kSlipLessons - 1) * mg)) / 2;
    for (int l = 1; l <= kiosk::kSlipLessons; ++l) {
        QLabel* m = kiosk::stageText(QString::number(l), stage_, mx + (l - 1) * (mw + mg), 346, mw, 50, 24, true);
        m->setObjectName(QStringLiteral("ders%1").arg(l));
        m->setAlignment(Qt::AlignCenter);
        markers_[size_t(l - 1)] = m;
    }

    // The reasons (three by two), then the passes and the late-arrival slip.
    const char* reasonNames[] = {"idari", "faaliyet", "rehberlik", "rahatsizlik", "veliistegi", "diger"};
    const QStringList reasons = kiosk::slipReasons();
    const int rw = 312, rh = 84, rg = 24, rx = (kStageW - (3 * rw + 2 * rg)) / 2;
    // reasonNames is indexed along with the captions, so a seventh reason would need a seventh
    // name. Button i sits in column i % 3 and row i / 3: with rx = 20, i = 4 gives x = 20 + 336 =
    // 356 and y = 420 + 102 = 522.
    for (int i = 0; i < reasons.size(); ++i) {
        const QString caption = reasons.at(i);
        QPushButton* b = touchButton(caption, stage_, reasonNames[i], kReason, rx + (i % 3) * (rw + rg),
                                     420 + (i / 3) * (rh + 18), rw, rh);
        connect(b, &QPushButton::clicked, this, [this, caption] { reason(caption); });
    }
    QPushButton* out = touchButton(kiosk::outsidePass(), stage_, "disari", kPass, rx, 636, rw, 100);
    connect(out, &QPushButton::clicked, this, [this] { pass(true); });
    QPushButton* dining = touchButton(kiosk::diningPass(), stage_, "yemekhane", kPass, rx + rw + rg, 636, rw, 100);
    connect(dining, &QPushButton::clicked, this, [this] { pass(false); });
    QPushButton* late = touchButton(QStringLiteral("GEÇ"), stage_, "gec", kLate, rx + 2 * (rw + rg), 636, rw, 100);
    connect(late, &QPushButton::clicked, this, &KioskSlipForm::late);
}

void KioskSlipForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // stage_ is null until build() has set it. A 1920 x 1080 window puts the stage at 448, 156; in
    // a window smaller than the stage max() holds it at 0, so its top left corner stays in view.
    if (stage_) stage_->move(std::max(0, (width() - kStageW) / 2), std::max(0, (height() - kStageH) / 2));
}

void KioskSlipForm::paintEvent(QPaintEvent*) { kiosk::paintStage(this, nullptr); }

void KioskSlipForm::showRange() {
    start_->setText(QString::number(visit_.izinbasla()));
    end_->setText(QString::number(visit_.izinbitis()));
    for (int l = 1; l <= kiosk::kSlipLessons; ++l) markers_[size_t(l - 1)]->setStyleSheet(markerStyle(visit_.inRange(l)));
}

void KioskSlipForm::arrow(bool start, int step) {
    if (busy_) return;
    visit_.arrow(start, step);
    showRange();
}

// busy_ covers just the call into visit_, and a message comes after it is cleared. The form stays
// open after a printed slip: the timer starts, and tick() closes the form when visit_ says so.
void KioskSlipForm::reason(const QString& caption) {
    if (busy_) return;
    busy_ = true;
    const kiosk::SlipVisit::Reply r = visit_.reason(caption);
    busy_ = false;
    if (r == kiosk::SlipVisit::Reply::NeedRange) kp::dialogs().wait(kiosk::noRangeText(), 0);
    if (r == kiosk::SlipVisit::Reply::NotPrinted) kp::dialogs().wait(kiosk::printFailedText(), kPrintFailedSeconds);
    if (r == kiosk::SlipVisit::Reply::Printed) timer_->start();
}

// Unlike reason(), this closes the form at once on Close. busy_ has to be false by then, because
// accept() ends in done(), which returns early while it is set.
void KioskSlipForm::pass(bool outside) {
    if (busy_) return;
    busy_ = true;
    const kiosk::SlipVisit::Reply r = visit_.pass(outside);
    busy_ = false;
    if (r == kiosk::SlipVisit::Reply::NotPrinted) kp::dialogs().wait(kiosk::printFailedText(), kPrintFailedSeconds);
    if (r == kiosk::SlipVisit::Reply::Close) accept();
}

void KioskSlipForm::late() {
    if (busy_) return;
    // Nothing on the screen takes a touch while the slip prints and the message goes out (the
    // request has its time limit).
    busy_ = true;
    setEnabled(false);
    const kiosk::SlipVisit::Reply r = visit_.late();
    // Input comes back before the messages are shown, and the messages come before the form
    // closes. The two errors are tested separately, so both can appear, one after the other.
    setEnabled(true);
    busy_ = false;
    // The student has the slip; the office learns from the message why the day's row is missing.
    if (!visit_.lateError().isEmpty()) kp::dialogs().wait(visit_.lateError(), kLateErrorSeconds);
    // The lateness is recorded (and the parent told) all the same: the office gives the slip.
    if (!visit_.printError().isEmpty()) kp::dialogs().wait(kiosk::printFailedText(), kPrintFailedSeconds);
    if (r == kiosk::SlipVisit::Reply::Close) accept();
}

void KioskSlipForm::tick() {
    if (visit_.tick()) accept();
}

// QDialog's own handler would reject the dialog on Escape, so the key is dropped before it gets
// there.
void KioskSlipForm::keyPressEvent(QKeyEvent* e) {
    // No key closes the form (ESC included): the close picture does.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// accept() and reject() both end here, so this one check keeps the form open during a print.
// Stopping the timer means no tick follows the closing.
void KioskSlipForm::done(int r) {
    if (busy_) return;
    timer_->stop();
    QDialog::done(r);
}

// The form lives on the stack, so each opening starts with a new visit_, and exec() returns only
// after the form has closed.
void openKioskSlips(QWidget* parent) {
    KioskSlipForm form(parent);
    kp::fillScreen(&form);
    form.exec();
}

}  // namespace kc

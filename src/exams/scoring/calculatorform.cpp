/*
 * Runs the exam calculation behind a modal, frameless dialog and shows its progress in eight rows
 * of labels. hesapla checks the user's right and the table's rows before it opens the form. The
 * first showEvent queues run, which hands scoring::calculateExam a callback that recolours a row
 * at each report. When the calculation returns, with or without success, run reveals the close
 * button and starts the timer that counts kalansure_ down to accept.
 */
#include "exams/scoring/calculatorform.h"

#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/rights.h"
#include "exams/scoring/calculator.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "platform/workspace.h"

namespace kc {

namespace {
const char* const kSteps[8] = {"Ana listeden kontrol", "Netler ve puanlar",  "Genel Ortalamalar",
                               "Okul ortalamaları",    "Bölüm ortalamaları", "sınıf ortalamaları",
                               "Sıralamalar",          "Son düzenlemeler"};
}  // namespace

// The test comes before the rounding: 0.7 gives the no-deduction text, while 3.6 is shown as 4.
QString CalculatorForm::ruleText(double divisor) {
    if (divisor < 1) return QStringLiteral("Yanlış Doğruyu götürmez");
    return QString::number(qRound(divisor)) + QStringLiteral(" Yanlış 1 doğruyu götürür");
}

CalculatorForm::CalculatorForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Hesaplamalar"));
    setModal(true);
    auto* v = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Hesaplamalar"), this);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    title->setFont(f);
    v->addWidget(title);
    auto* rule = new QLabel(ruleText(ctx()._dogyandbf), this);
    rule->setObjectName(QStringLiteral("kural"));
    v->addWidget(rule);
    auto* grid = new QGridLayout;
    const int rows = kp::ws().get(ctx().sele1) ? kp::ws()[ctx().sele1].reccount() : 0;
    for (int s = 0; s < 8; ++s) {
        for (int c = 0; c < 4; ++c) {
            auto* l = new QLabel(this);
            l->setAutoFillBackground(true);
            l->setMargin(4);
            l->setMinimumWidth(c == 0 ? 220 : c == 3 ? 160 : 70);
            grid->addWidget(l, s, c);
            boxes_[s][c] = l;
        }
        boxes_[s][0]->setText(QString::fromUtf8(kSteps[s]));
        if (s == 0) boxes_[s][2]->setText(QString::number(rows));
        if (s == 6) boxes_[s][2]->setText(QString::number(ctx().maxpuan));
        // setStep counts steps from 1 and touches all four labels of the row, so it can run only
        // once the inner loop has filled them.
        setStep(s + 1, ctx().renkgri, QString());
    }
    v->addLayout(grid);
    auto* bottom = new QHBoxLayout;
    done_ = new QLabel(QStringLiteral("Hesaplama işlemi sona erdi"), this);
    done_->hide();
    close_ = new QToolButton(this);
    close_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    close_->setIconSize(QSize(32, 32));
    close_->hide();
    connect(close_, &QToolButton::clicked, this, &QDialog::accept);
    bottom->addWidget(done_);
    bottom->addStretch();
    bottom->addWidget(close_);
    v->addLayout(bottom);
    timer_ = new kp::Timer(this, 1000);
    connect(timer_, &kp::Timer::timeout, this, [this] {
        // Counting starts at 10, so the tenth tick leaves 0 and the eleventh reaches -1 and closes
        // the form.
        if (--kalansure_ < 0) {
            timer_->stop();
            accept();
        }
    });
}

void CalculatorForm::setStep(int step, const QString& colour, const QString& status) {
    for (QLabel* l : boxes_[step - 1]) l->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(colour));
    boxes_[step - 1][3]->setText(status);
}

void CalculatorForm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (started_) return;
    started_ = true;
    // The zero delay lets the show event finish first; run then starts from the event loop.
    QTimer::singleShot(0, this, &CalculatorForm::run);
}

void CalculatorForm::run() {
    // Set here too, so that a direct call of run before the form is shown does not lead to a
    // second calculation.
    started_ = true;
    int running = 1;
    setStep(1, ctx().renkkirmizi, QString());
    const kp::Status st = scoring::calculateExam([&](int step, int done, int total) {
        // A step reported without a total keeps its texts, such as the row count and maxpuan set
        // by the constructor.
        if (total > 0) {
            boxes_[step - 1][1]->setText(QString::number(done));
            boxes_[step - 1][2]->setText(QString::number(total));
        }
        setStep(step, ctx().renkbeyaz, QStringLiteral("tamamlandı ..."));
        // After step 8 this becomes 9, which has no row in boxes_; hence the tests against 8 here
        // and after a failure.
        running = step + 1;
        if (running <= 8) setStep(running, ctx().renkkirmizi, QString());
    });
    if (!st) {
        // Only the row in progress goes back to grey; steps already reported keep their finished
        // look.
        if (running <= 8) setStep(running, ctx().renkgri, QString());
        kp::dialogs().message(st.message());
    }
    finished_ = true;
    done_->setText(st ? QStringLiteral("Hesaplama işlemi sona erdi") : QStringLiteral("Hesaplama yapılmadı"));
    done_->show();
    close_->show();
    timer_->start();
}

void hesapla(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelSave)) return;
    if (!kp::ws().get(ctx().sele1) || kp::ws()[ctx().sele1].reccount() < 1) return;
    CalculatorForm f(parent);
    f.exec();
}

}  // namespace kc

/*
 * Lets the user choose what goes into the result messages, showing a length estimate and a sample
 * that follow the choices. Captions, letter counts and wordings are kept in c_, while ticks,
 * estimates and sample texts are read from the widgets; choices() joins the two. A changed tick or
 * estimate leads straight to mesajyap, a changed letter count or wording goes through captions
 * first. building_ holds mesajyap back while widgets are created or filled in bulk. send hands the
 * messages to the screen sms4 through the cursor sill.
 */
#include "exams/reports/resultsmsform.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "exams/reports/netsform.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QSpinBox* spin(QWidget* parent, const QString& name, int low, int high, int value, int x, int y, int w = 56) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    // The range comes before the value, because a spin box starts with 0 to 99 and would cut 120
    // down to 99.
    s->setRange(low, high);
    s->setValue(value);
    s->setGeometry(x, y, w, 24);
    return s;
}

QCheckBox* tick(QWidget* parent, const QString& name, const QString& caption, int x, int y, int w) {
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 24);
    b->setChecked(true);
    return b;
}

}  // namespace

// c_ is filled before the body runs, since the body takes the texts, estimates and number of
// visible boxes from it.
ResultSmsForm::ResultSmsForm(QWidget* parent) : QDialog(parent), c_(resultsms::openingChoices()) {
    setObjectName("sms2");
    setWindowTitle(u8("SMS işlemleri"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(1000, 680);
    // mesajyap writes to estimate_ and sample_, which are created near the end of this
    // constructor; until then the flag makes it return at once.
    building_ = true;

    screenTitle(u8("SMS işlemleri"), this, 12, 8, 400);
    examLine(this, 12, 40, 700);
    closePictureButton(this, 964, 8);

    // The exam pieces.
    auto* info = new QGroupBox(u8("SINAV BİLGİSİ"), this);
    info->setGeometry(12, 68, 320, 130);
    const char* infoCaptions[] = {"ADI SOYADI", "SINAV TARİHİ", "SINAV ADI"};
    // Same order as the captions above and as the list in choices(); the index ties the three
    // together.
    resultsms::Piece* infoPieces[] = {&c_.name, &c_.date, &c_.exam};
    for (int i = 0; i < 3; ++i) {
        infoTicks_[i] = tick(info, QStringLiteral("bilgi%1").arg(i + 1), u8(infoCaptions[i]), 10, 26 + i * 32, 120);
        infoEst_[i] = spin(info, QStringLiteral("bilgitah%1").arg(i + 1), 0, 250, infoPieces[i]->estimate, 256, 26 + i * 32);
        connect(infoTicks_[i], &QCheckBox::toggled, this, &ResultSmsForm::mesajyap);
        connect(infoEst_[i], &QSpinBox::valueChanged, this, &ResultSmsForm::mesajyap);
    }
    dateBox_ = textBox(info, "tarih", 132, 58, 118, 20);
    dateBox_->setText(c_.sampleDate);
    examBox_ = textBox(info, "sinavadi", 132, 90, 118, 40);
    examBox_->setText(c_.sampleExam);
    for (QLineEdit* e : {dateBox_, examBox_}) connect(e, &QLineEdit::textChanged, this, &ResultSmsForm::mesajyap);

    // Tests and score types.
    struct Panel {
        const char* title;
        const char* letters;
        const char* word;
        bool scores;
        // rows is the number of boxes the panel has room for, not the number of tests or score
        // types in the exam.
        int x, rows;
    };
    const Panel panels[] = {{"NETLER", "Ders harf sayısı", "Net ifadesi", false, 344, 12},
                            {"PUANLAR", "Puan harf sayısı", "Puan/Sıra  ifadesi", true, 672, 8}};
    for (const Panel& p : panels) {
        auto* box = new QGroupBox(u8(p.title), this);
        box->setGeometry(p.x, 68, 316, 470);
        placeLabel(u8(p.letters), box, 10, 24, 130);
        QSpinBox* letters = spin(box, p.scores ? u8("puanharf") : u8("dersharf"), 1, 12, p.scores ? c_.scoreLetters : c_.testLetters, 144, 24);
        placeLabel(u8(p.word), box, 10, 54, 130);
        QLineEdit* word = textBox(box, p.scores ? "puanifade" : "netifade", 144, 54, 160, 20);
        word->setText(p.scores ? c_.scoreWord : c_.netWord);
        (p.scores ? scoreLetters_ : testLetters_) = letters;
        (p.scores ? scoreWord_ : netWord_) = word;
        const std::vector<resultsms::Piece>& pieces = p.scores ? c_.scores : c_.tests;
        auto& ticks = p.scores ? scoreTicks_ : testTicks_;
        auto& ests = p.scores ? scoreEst_ : testEst_;
        // All boxes are created and the surplus ones hidden: with 5 tests, boxes 6 to 12 stay
        // invisible. They are still ticked, but choices() stops at the number of pieces, so they
        // do not count.
        for (int r = 0; r < p.rows; ++r) {
            auto* t = tick(box, QStringLiteral("%1%2").arg(p.scores ? u8("puan") : u8("test")).arg(r + 1), QString(), 10,
                           88 + r * 31, 230);
            auto* e = spin(box, QStringLiteral("%1tah%2").arg(p.scores ? u8("puan") : u8("test")).arg(r + 1), 0, 250, 0, 248, 88 + r * 31);
            const bool shown = r < int(pieces.size());
            t->setVisible(shown);
            e->setVisible(shown);
            ticks.push_back(t);
            ests.push_back(e);
            connect(t, &QCheckBox::toggled, this, &ResultSmsForm::mesajyap);
            connect(e, &QSpinBox::valueChanged, this, &ResultSmsForm::mesajyap);
        }
        // Copied to a local because the lambdas below outlive the loop and its p.
        const bool scores = p.scores;
        connect(letters, &QSpinBox::valueChanged, this, [this, scores] { captions(scores); });
        // editingFinished also comes when the box merely loses focus. Without the isModified test,
        // passing through the box would reset the estimates set by hand; clearing the flag makes
        // the next visit count afresh.
        connect(word, &QLineEdit::editingFinished, this, [this, word, scores] {
            if (!word->isModified()) return;
            word->setModified(false);
            captions(scores);
        });
    }

    placeLabel(u8("Mesaj karakter sayısı :"), this, 12, 210, 170);
    estimate_ = new QLabel(this);
    estimate_->setObjectName("tahmin");
    estimate_->setGeometry(186, 210, 80, 22);
    QFont ef = estimate_->font();
    ef.setBold(true);
    estimate_->setFont(ef);
    sample_ = new QPlainTextEdit(this);
    sample_->setObjectName("ornek");
    sample_->setReadOnly(true);
    sample_->setGeometry(12, 238, 320, 300);
    auto* send = formButton(u8("SMS"), this, "sms", 12, 560, 320, 40);
    QFont sf = send->font();
    sf.setBold(true);
    send->setFont(sf);
    connect(send, &QPushButton::clicked, this, &ResultSmsForm::send);
    // The labels and boxes now exist, so the two calls below can fill in the captions and show the
    // first estimate and sample.
    building_ = false;
    captions(false);
    captions(true);
}

// Reads the letter count and wording of one panel into c_, has the captions worked out again and
// writes them back to the boxes. Estimates typed by hand in that panel are replaced; its ticks
// stay.
void ResultSmsForm::captions(bool scores) {
    if (scores) {
        c_.scoreLetters = scoreLetters_->value();
        c_.scoreWord = scoreWord_->text();
    } else {
        c_.testLetters = testLetters_->value();
        c_.netWord = netWord_->text();
    }
    resultsms::recaption(c_, scores);
    const std::vector<resultsms::Piece>& pieces = scores ? c_.scores : c_.tests;
    auto& ticks = scores ? scoreTicks_ : testTicks_;
    auto& ests = scores ? scoreEst_ : testEst_;
    // Without the flag, each estimate that changes would run mesajyap on a half-updated panel; it
    // runs once after the loop instead.
    building_ = true;
    // Both limits are needed: with 10 score types there are only 8 boxes, and the last two keep
    // their caption and estimate in c_ alone.
    for (size_t i = 0; i < pieces.size() && i < ticks.size(); ++i) {
        ticks[i]->setText(pieces[i].caption);
        ests[i]->setValue(pieces[i].estimate);
    }
    building_ = false;
    mesajyap();
}

// Works on a copy, so ticks and estimates read from the widgets do not flow back into c_.
resultsms::Choices ResultSmsForm::choices() const {
    resultsms::Choices c = c_;
    // These point into the copy c, not into c_ as the similar array in the constructor does.
    resultsms::Piece* info[] = {&c.name, &c.date, &c.exam};
    for (int i = 0; i < 3; ++i) {
        info[i]->ticked = infoTicks_[i]->isChecked();
        info[i]->estimate = infoEst_[i]->value();
    }
    for (size_t i = 0; i < c.tests.size() && i < testTicks_.size(); ++i) {
        c.tests[i].ticked = testTicks_[i]->isChecked();
        c.tests[i].estimate = testEst_[i]->value();
    }
    for (size_t i = 0; i < c.scores.size() && i < scoreTicks_.size(); ++i) {
        c.scores[i].ticked = scoreTicks_[i]->isChecked();
        c.scores[i].estimate = scoreEst_[i]->value();
    }
    // Score types past the panel's eight boxes go in as long as they have no box to untick.
    c.sampleDate = dateBox_->text();
    c.sampleExam = examBox_->text();
    return c;
}

// Collects the choices anew at each call, so the estimate and the sample come from the same state
// of the widgets.
void ResultSmsForm::mesajyap() {
    if (building_) return;
    const resultsms::Choices c = choices();
    estimate_->setText(QString::number(resultsms::estimate(c)));
    sample_->setPlainText(resultsms::sample(c));
}

void ResultSmsForm::send() {
    // Without an open results table there is nothing to send, and the button does nothing.
    kp::Table* results = kp::ws().get(ctx().sele1);
    if (!results) return;
    // The choices are read at this moment, so the messages follow the ticks now on the screen. If
    // sill could not be filled, the message is shown and sms4 is not opened.
    if (kp::Status s = resultsms::buildSill(*results, choices(), ctx().ak_sinav); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    // Tells sms4 which kind of message sill holds, so it has to be set before the form opens.
    ctx().mesajkim = u8("sinav");
    openForm(u8("sms4"), this);
    // Makes the results table the selected one again, whatever was selected while sms4 was open.
    kp::ws().select(ctx().sele1);
}

void sms2(QWidget* parent) {
    // Asked before the form is built, because its constructor already reads the open exam from the
    // context.
    if (!resultScreenMayOpen()) return;
    ResultSmsForm f(parent);
    f.exec();
}

}  // namespace kc

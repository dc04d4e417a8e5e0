/*
 * Shows the trainer screen, flashes the numbers of a run at the chosen pace, then takes, judges
 * and lists the answer. startRun() creates a FlashRun and starts flash_; tick() shows one number
 * at a time until the run is finished, when hold_ keeps the last one up until endRun() opens the
 * answer panel. The run stays in run_ after the flashing because checkAnswer() still needs it;
 * stopRun() discards it and a new start replaces it. The log grid is filled from ment1, which
 * runTrainer() opens before the form exists.
 */
#include "mental/trainerform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QUrl>

#include "core/catalogue.h"
#include "core/formkit.h"
#include "core/procs.h"
#include "core/settings.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/media/player.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/workspace.h"

namespace kc {

namespace {

QString son(const char* file) { return kp::existingCase(QStringLiteral("son/") + QString::fromUtf8(file)); }

// The image is fitted inside w by h with its proportions kept, then centred. A file that does not
// load gives a null pixmap, so the label stays empty.
QLabel* picture(QWidget* parent, const char* file, int x, int y, int w, int h) {
    auto* l = new QLabel(parent);
    l->setGeometry(x, y, w, h);
    l->setPixmap(QPixmap(son(file)).scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

kp::Table& ment1() { return kp::ws()[QStringLiteral("ment1")]; }

QString longDate(const QDate& d) {
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(kp::monthName(d.month())).arg(d.year());
}

// Must stay in step with the captions and widths in the constructor and with the cells array in
// fillLog(), which all rely on these positions.
enum LogColumn { ColStart, ColLevel, ColDigits, ColInterval, ColCount, ColResult, ColAnswer, ColDate, ColTime, ColDelete, ColState };

}  // namespace

TrainerForm::TrainerForm(QWidget* parent) : QDialog(parent) {
    setObjectName("mental");
    setWindowTitle(QStringLiteral("Zihinden Hesap"));
    resize(1024, 768);
    setStyleSheet("QDialog#mental { background-color: rgb(232, 240, 250); }");

    QLabel* heading = placeLabel(QStringLiteral("Zihinden Hesap"), this, 24, 14, 420, 44);
    heading->setStyleSheet("font-size: 26pt; font-weight: bold; color: rgb(31, 58, 104);");
    clock_ = placeLabel(QString(), this, 620, 14, 180, 30);
    clock_->setObjectName("saat");
    clock_->setStyleSheet("font-size: 16pt; font-weight: bold;");
    QLabel* date = placeLabel(longDate(kp::clock().today()), this, 620, 46, 300, 22);
    date->setObjectName("tarih");
    // Set once here so that the clock is not blank until seconds_ first fires.
    clock_->setText(kp::clock().time().toString(QStringLiteral("HH:mm:ss")));
    closePictureButton(this, 980, 10);
    picture(this, "zihinden_hesap.png", 24, 70, 260, 180);

    // The run settings.
    const int sx = 310;
    captionLabel(QStringLiteral("Seviye"), this, sx, 80, 120);
    level_ = new QComboBox(this);
    level_->setObjectName("seviye");
    level_->addItems(seviyeler());
    // Row 8 is level 9. Together with the values set below this gives the same start as the
    // defaults of RunSettings.
    level_->setCurrentIndex(8);
    level_->setGeometry(sx + 126, 80, 400, 26);
    captionLabel(QStringLiteral("Saniye Aralığı"), this, sx, 114, 120);
    interval_ = new QDoubleSpinBox(this);
    interval_->setObjectName("saniye");
    interval_->setRange(0.1, 5.0);
    interval_->setSingleStep(0.1);
    interval_->setDecimals(1);
    interval_->setValue(1.0);
    interval_->setGeometry(sx + 126, 114, 80, 26);
    captionLabel(QStringLiteral("Sayı Adedi"), this, sx, 148, 120);
    count_ = new QSpinBox(this);
    count_->setObjectName("adet");
    // The same limits as in clampSettings(). At levels 11 and 12 the box keeps its value, but the
    // run still uses two numbers.
    count_->setRange(2, 50);
    count_->setValue(5);
    count_->setGeometry(sx + 126, 148, 80, 26);
    captionLabel(QStringLiteral("Basamak Sayısı"), this, sx, 182, 120);
    digits_ = new QSpinBox(this);
    digits_->setObjectName("basamak");
    digits_->setRange(1, 5);
    digits_->setValue(2);
    digits_->setGeometry(sx + 126, 182, 80, 26);
    // Connected after the starting values are set: settingChanged() uses panel_, which is created
    // further down, so an earlier signal would reach it too soon.
    connect(level_, &QComboBox::currentIndexChanged, this, [this] { settingChanged(); });
    connect(interval_, &QDoubleSpinBox::valueChanged, this, [this] { settingChanged(); });
    connect(count_, &QSpinBox::valueChanged, this, [this] { settingChanged(); });
    connect(digits_, &QSpinBox::valueChanged, this, [this] { settingChanged(); });

    start_ = formButton(QStringLiteral("Başlat"), this, "baslat", sx + 230, 148, 140, 60);
    start_->setStyleSheet("font-size: 14pt; font-weight: bold;");
    stop_ = formButton(QStringLiteral("  Durdur"), this, "durdur", sx + 386, 148, 140, 60);
    stop_->hide();
    connect(start_, &QPushButton::clicked, this, [this] { startRun(); });
    connect(stop_, &QPushButton::clicked, this, [this] { stopRun(); });

    number_ = new QLabel(this);
    number_->setObjectName("sayi");
    number_->setGeometry(24, 270, 976, 300);
    number_->setAlignment(Qt::AlignCenter);
    number_->setStyleSheet("background-color: white; font-size: 150pt; font-weight: bold;");
    number_->hide();

    // The answer panel.
    panel_ = new QWidget(this);
    // Covers the same area as number_, so the two are shown in turn.
    panel_->setObjectName("cevappaneli");
    panel_->setGeometry(0, 262, 1024, 506);
    panel_->hide();
    captionLabel(QStringLiteral("Cevap"), panel_, 24, 10, 60);
    answer_ = textBox(panel_, "cevap", 90, 4, 180, 8);
    // Up to eight digits and no sign. An empty box is accepted too and is judged as 0.
    answer_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,8}"), answer_));
    answer_->setStyleSheet("font-size: 16pt;");
    answer_->setFixedHeight(36);
    check_ = formButton(QStringLiteral("Kontrol"), panel_, "kontrol", 284, 4, 120, 36);
    connect(check_, &QPushButton::clicked, this, [this] { checkAnswer(); });
    // The Enter key works while the check button is showing; after a successful check the button
    // is hidden, so Enter does not log the same run twice.
    connect(answer_, &QLineEdit::returnPressed, this, [this] { if (check_->isVisible()) checkAnswer(); });
    // Both marks share one place, and checkAnswer() shows one and hides the other.
    right_ = picture(panel_, "m1.png", 420, 0, 60, 60);
    wrong_ = picture(panel_, "m2.png", 420, 0, 60, 60);
    right_->hide();
    wrong_->hide();
    captionLabel(QStringLiteral("Doğru Sonuç"), panel_, 490, 10, 100);
    result_ = displayBox(panel_, "sonuc", 596, 8, 120);
    result_->hide();
    runList_ = new QListWidget(panel_);
    runList_->setObjectName("liste");
    runList_->setGeometry(24, 70, 200, 420);
    runList_->setStyleSheet("font-family: monospace;");
    runList_->hide();
    log_ = listGrid(panel_, "kayitlar", 11,
                    {QStringLiteral(""), QStringLiteral("Seviye"), QStringLiteral("Basamak"), QStringLiteral("Saniye"),
                     QStringLiteral("Sayı Adedi"), QStringLiteral("Doğru Sonuç"), QStringLiteral("Cevap"),
                     QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral(""), QStringLiteral("Durum")});
    log_->setGeometry(236, 70, 764, 390);
    const int widths[] = {60, 56, 62, 56, 74, 86, 70, 84, 70, 50, 70};
    for (int i = 0; i < 11; ++i) log_->setColumnWidth(i, widths[i]);
    hideRight_ = new QCheckBox(QStringLiteral("Doğru sonuçları gizle"), panel_);
    hideRight_->setObjectName("gizle");
    hideRight_->setGeometry(236, 466, 240, 24);
    // The grid is rebuilt because the result texts are chosen while the rows are filled.
    connect(hideRight_, &QCheckBox::toggled, this, [this] { fillLog(); });

    // The partner links: addresses from the installation file, buttons hidden while empty.
    int lx = 24;
    for (const char* key : {"zihin_baglanti1", "zihin_baglanti2"}) {
        const QString address = kp::trim(installationValue(QString::fromLatin1(key)));
        const QUrl url(address);
        // An address without a scheme, or with one other than http or https, gets no button.
        if (address.isEmpty() || !(url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            continue;
        QPushButton* b = formButton(address, this, key, lx, 230, 250, 26);
        b->setFlat(true);
        b->setStyleSheet("color: blue; text-decoration: underline;");
        // The address is captured by value, since the loop variable is gone by the time the button
        // is clicked.
        connect(b, &QPushButton::clicked, this, [address] { (void)kp::dialogs().openWebPage(address); });
        // Advances just for a button that was made, so when the first address is skipped the
        // second takes its place at the left.
        lx += 260;
    }

    // The intervals of flash_ and hold_ given here are placeholders; startRun() sets both from the
    // run's settings before they are started.
    flash_ = new kp::Timer(this, 1000);
    connect(flash_, &kp::Timer::timeout, this, [this] { tick(); });
    hold_ = new kp::Timer(this, 1000);
    connect(hold_, &kp::Timer::timeout, this, [this] { endRun(); });
    seconds_ = new kp::Timer(this, 1000);
    connect(seconds_, &kp::Timer::timeout, this,
            [this] { clock_->setText(kp::clock().time().toString(QStringLiteral("HH:mm:ss"))); });
    seconds_->start();
}

// Defined here, where FlashRun is a complete type, as destroying the run held by run_ requires.
TrainerForm::~TrainerForm() = default;

// Hiding the panel also makes check_ invisible, so checkAnswer() refuses the old run until
// endRun() opens the panel again. A run under way is unaffected, because FlashRun works on its own
// copy of the settings.
void TrainerForm::settingChanged() { panel_->hide(); }

void TrainerForm::startRun() {
    // Both timers stop first, since Start can be pressed in the middle of a run; a hold_ left over
    // from the old run would open the answer panel over the new one.
    flash_->stop();
    hold_->stop();
    right_->hide();
    wrong_->hide();
    result_->hide();
    runList_->hide();
    panel_->hide();
    // Hidden by the last successful check, so it has to come back for the new run.
    check_->show();
    number_->setStyleSheet("background-color: white; font-size: 150pt; font-weight: bold;");
    number_->clear();
    number_->show();
    // number_ was created before panel_ and so lies below it in the stacking order until raised.
    number_->raise();
    stop_->show();
    // Filled by position: level, seconds, count, digits, in the member order of RunSettings.
    RunSettings s{level_->currentIndex() + 1, interval_->value(), count_->value(), digits_->value()};
    run_ = std::make_unique<FlashRun>(s, randomSource());
    yellow_ = false;
    // Takes the clamped seconds and rounds to whole milliseconds. Adding 0.5 matters because a
    // tenth is not exact in a double: a product just under 300 would otherwise be cut to 299.
    flash_->setInterval(int(run_->settings().saniye * 1000 + 0.5));
    hold_->setInterval(flash_->interval());
    flash_->start();
}

// Abandons the run at any stage, the last wait included. Nothing is logged and the answer panel
// stays closed.
void TrainerForm::stopRun() {
    flash_->stop();
    hold_->stop();
    number_->hide();
    stop_->hide();
    run_.reset();
}

void TrainerForm::tick() {
    // A late tick after stopRun() finds no run, and next() refuses once all numbers have been
    // drawn.
    if (!run_ || !run_->next()) return;
    kp::player().play(son("beep-8.wav"));
    // The background changes with each number, so two equal numbers in a row can still be told
    // apart. startRun() resets the flag, so a run begins with yellow.
    yellow_ = !yellow_;
    number_->setStyleSheet(QStringLiteral("background-color: %1; font-size: 150pt; font-weight: bold;")
                               .arg(yellow_ ? "rgb(255, 255, 128)" : "rgb(223, 223, 223)"));
    number_->setText(QString::number(run_->shown()));
    if (run_->finished()) {
        flash_->stop();
        hold_->start();  // the last number stays one more interval; a key ends the wait
    }
}

// Reached from hold_ running out or from a key press, so it stops the timer itself; otherwise
// hold_ could fire again and clear an answer being typed.
void TrainerForm::endRun() {
    hold_->stop();
    number_->hide();
    answer_->clear();
    fillLog();
    panel_->show();
    answer_->setFocus();
    stop_->hide();
}

void TrainerForm::keyPressEvent(QKeyEvent* e) {
    // While the last number is held, a key that reaches the dialog just ends the wait. This
    // includes Escape, which QDialog would otherwise take as closing the form.
    if (hold_->isActive()) {
        endRun();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TrainerForm::checkAnswer() {
    if (!run_ || !check_->isVisible()) return;
    kp::Result<QString> judged = logAnswer(*run_, answer_->text());
    // On failure the check button and the typed answer stay as they are, so the user can try
    // again.
    if (!judged) {
        kp::dialogs().wait(judged.message());
        return;
    }
    const bool right = *judged == QStringLiteral("Doğru");
    // Refilled after the append, so the new row is included.
    fillLog();
    right_->setVisible(right);
    wrong_->setVisible(!right);
    kp::player().play(son(right ? "alkis.wav" : "yanlis.wav"));
    // Taken from the run and not from the log, whose fields may hold a capped value.
    result_->setText(QString::number(run_->result()));
    result_->show();
    runList_->clear();
    runList_->addItems(run_->entries());
    runList_->show();
    // Marks the run as judged: with the button hidden, the guard at the top turns away a second
    // check.
    check_->hide();
}

// Rebuilds the whole grid in the table's current order. The walk moves ment1's current record and
// leaves it past the end, so callers must not count on its position afterwards.
void TrainerForm::fillLog() {
    kp::Table& t = ment1();
    log_->setRowCount(0);
    const bool hide = hideRight_->isChecked();
    for (t.goTop(); !t.eof(); t.skip()) {
        const int r = log_->rowCount();
        log_->insertRow(r);
        // Kept for the delete button, as the table will stand on another record when the button is
        // clicked.
        const int recno = t.recno();
        const QString cells[] = {QString(), kp::trim(t.c("seviye")), kp::trim(t.c("basamak")),
                                 kp::str(t.n("saniye"), 4, 1).trimmed(), kp::trim(t.c("adet")),
                                 hide ? QString() : kp::trim(t.c("sonuc")), kp::trim(t.c("cevap")),
                                 kp::dmy(t.d("tarih")), t.s("saat"), QString(), t.s("durum")};
        // Compares the stored numbers, not the cell texts, so the shading remains when the result
        // is hidden: 57 against 54 turns the row grey either way.
        const bool wrong = t.n("sonuc") != t.n("cevap");
        for (int c = 0; c < 11; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (wrong) item->setBackground(QColor(192, 192, 200));
            // The grid takes ownership of the item, and of the buttons placed with
            // setCellWidget(); setRowCount(0) removes them at the next fill.
            log_->setItem(r, c, item);
        }
        auto* start = new QPushButton(QStringLiteral("Başlat"));  // has no action
        // Without a focus policy, clicking the button leaves the keyboard focus where it was.
        start->setFocusPolicy(Qt::NoFocus);
        log_->setCellWidget(r, ColStart, start);
        auto* del = new QPushButton(QStringLiteral("Sil"));
        del->setFocusPolicy(Qt::NoFocus);
        log_->setCellWidget(r, ColDelete, del);
        connect(del, &QPushButton::clicked, this, [this, recno] {
            kp::Table& log = ment1();
            // Moves to the row's own record first; if that fails, nothing is deleted and the grid
            // is simply refilled.
            if (log.go(recno)) {
                if (kp::Status s = log.deleteRecord(); !s) kp::dialogs().wait(s.message());
            }
            // Queued because fillLog() removes the very button whose click is being handled;
            // running it directly could destroy the sender during its own signal.
            QMetaObject::invokeMethod(this, [this] { fillLog(); }, Qt::QueuedConnection);
        });
    }
    log_->scrollToBottom();
}

// Both fillLog() and logAnswer() look ment1 up by its alias, so a failed opening is reported and
// no form is shown. exec() blocks until the form closes, and the form is destroyed on return.
void runTrainer(QWidget* parent) {
    if (kp::Status s = dosyaac(QStringLiteral("ment1"), DataFolder); !s) {
        kp::dialogs().wait(s.message());
        return;
    }
    TrainerForm f(parent);
    kp::fillScreen(&f);
    f.exec();
}

}  // namespace kc

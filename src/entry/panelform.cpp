#include "entry/panelform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTime>

#include "core/context.h"
#include "core/formkit.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "entry/templates.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/workspace.h"
#include "sms/gateway.h"

namespace kc::entry {

namespace {

const QColor kPendingColour(128, 255, 255);
const char* const kActiveTemplate = "background-color: rgb(255,255,200); color: black;";
const char* const kIdleTemplate = "background-color: rgb(180,180,180); color: rgb(130,130,130);";
const char* const kReadyFrame = "QFrame#okuyucu { background-color: rgb(22,165,94); border: 3px solid cyan; }";
const char* const kNotReadyFrame = "QFrame#okuyucu { background-color: rgb(255,0,0); border: 3px solid pink; }";
constexpr int kMaxNotes = 200;

}  // namespace

PanelForm::PanelForm(QWidget* parent) : QDialog(parent) {
    setObjectName("parmakizi");
    setWindowTitle(QStringLiteral("ÖĞRENCİ GİRİŞ / ÇIKIŞ KONTROL"));
    setFixedSize(1000, 730);
    Context& c = ctx();
    device_ = deviceOf(c.kartparmak);
    c.mesajkim = QStringLiteral("PARMAK");
    buildScreen();

    // The person pool, the templates and today's table.
    if (kp::Result<std::vector<PoolStudent>> pool = buildPool(device_); pool)
        pool_ = std::move(pool.value());
    else
        note(pool.message());
    showTemplates();
    if (kp::Result<EntryTemplate> in = readTemplate(kEntryTemplateRow); in) templates_.entry = in->text;
    if (kp::Result<EntryTemplate> out = readTemplate(kExitTemplateRow); out) templates_.exit = out->text;
    openDay(kp::clock().today());

    timer_ = new kp::Timer(this, 1000);
    connect(timer_, &kp::Timer::timeout, this, &PanelForm::tick);
    timer_->start();
    clock_->setText(kp::clock().time().toString(QStringLiteral("HH:mm:ss")));
    if (device_ == Device::Card) makeReady();
}

void PanelForm::buildScreen() {
    QLabel* head = placeLabel(windowTitle(), this, 12, 8, 600, 30);
    head->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    clock_ = displayBox(this, "saat_kutu", 800, 10, 140);
    clock_->setAlignment(Qt::AlignCenter);
    clock_->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    clock_->setFixedHeight(28);
    closePictureButton(this, 956, 6);

    // The day list.
    list_ = new QTableView(this);
    list_->setObjectName("liste");
    listGridLook(list_);
    list_->setGeometry(12, 44, 976, 280);
    model_ = new TableGridModel(list_);
    model_->setRowColour([](const kp::Table& t) {
        return kp::trim(t.c(QStringLiteral("mesajbilgi"))).isEmpty() ? kPendingColour : QColor(Qt::white);
    });
    list_->setModel(model_);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (filling_ || !table_ || !i.isValid()) return;
        table_->go(model_->recordAt(i.row()));
        showRow();
    });

    // The current row.
    const int y0 = 336, step = 30;
    captionLabel(QStringLiteral("SIRA NO"), this, 12, y0, 80);
    sirano_ = displayBox(this, "sirano", 98, y0 + 1, 70);
    captionLabel(QStringLiteral("TARİH"), this, 176, y0, 60);
    tarih_ = displayBox(this, "tarih", 242, y0 + 1, 110);
    captionLabel(QStringLiteral("SAAT"), this, 12, y0 + step, 80);
    saat_ = textBox(this, "saat", 98, y0 + step, 90, 10);
    connect(saat_, &QLineEdit::textEdited, this,
            [this] { saat_->setStyleSheet(QStringLiteral("background-color: rgb(255,255,0);")); });
    QPushButton* k = formButton(QStringLiteral("K"), this, "k", 192, y0 + step - 2, 34);
    captionLabel(QStringLiteral("ID / NO"), this, 232, y0 + step, 60);
    no_ = displayBox(this, "no", 298, y0 + step + 1, 180);
    captionLabel(QStringLiteral("ADI SOYADI"), this, 12, y0 + 2 * step, 80);
    ad_ = displayBox(this, "adisoyadi", 98, y0 + 2 * step + 1, 380);
    captionLabel(QStringLiteral("SIIFI"), this, 12, y0 + 3 * step, 80);
    sinif_ = displayBox(this, "sinif", 98, y0 + 3 * step + 1, 130);
    captionLabel(QStringLiteral("EYLEM"), this, 232, y0 + 3 * step, 60);
    eylem_ = new QComboBox(this);
    eylem_->setObjectName("eylem");
    eylem_->addItems({QStringLiteral("GIRIS"), QStringLiteral("CIKIS")});
    eylem_->setGeometry(298, y0 + 3 * step, 120, 24);
    mesaj_ = new QPlainTextEdit(this);
    mesaj_->setObjectName("mesaj");
    mesaj_->setReadOnly(true);
    mesaj_->setGeometry(12, y0 + 4 * step + 2, 466, 76);
    withhold_ = new QCheckBox(QStringLiteral("Mesaj gönderilmesin"), this);
    withhold_->setObjectName("gonderilmesin");
    withhold_->setGeometry(12, y0 + 4 * step + 86, 200, 24);
    QPushButton* again = formButton(QStringLiteral("Mesaj tekrar gönderilsin"), this, "tekrar", 258, y0 + 4 * step + 84, 220);

    // Templates, modes and sending.
    const int x = 500;
    QPushButton* inSms = formButton(QStringLiteral("GİRİŞ SMS"), this, "girissms", x, y0, 100, 60);
    entryText_ = new QPlainTextEdit(this);
    entryText_->setObjectName("girismetin");
    entryText_->setReadOnly(true);
    entryText_->setGeometry(x + 108, y0, 380, 60);
    QPushButton* outSms = formButton(QStringLiteral("ÇIKIŞ SMS"), this, "cikissms", x, y0 + 68, 100, 60);
    exitText_ = new QPlainTextEdit(this);
    exitText_->setObjectName("cikismetin");
    exitText_->setReadOnly(true);
    exitText_->setGeometry(x + 108, y0 + 68, 380, 60);
    const int y1 = y0 + 140;
    captionLabel(QStringLiteral("AKTİF DURUM"), this, x, y1, 100);
    mode_ = new QComboBox(this);
    mode_->setObjectName("durum");
    mode_->addItems(entryModeNames());
    mode_->setGeometry(x + 108, y1, 130, 24);
    sending_ = new QCheckBox(QStringLiteral("SMS gönderimi Açık"), this);
    sending_->setObjectName("smsacik");
    sending_->setGeometry(x + 256, y1, 200, 24);
    leftCaption_ = placeLabel(QStringLiteral("Gönderim için kalan süre"), this, x + 108, y1 + 30, 170, 24);
    left_ = displayBox(this, "kalan", x + 282, y1 + 31, 50);
    left_->setAlignment(Qt::AlignCenter);
    leftUnit_ = placeLabel(QStringLiteral("Saniye"), this, x + 338, y1 + 30, 60, 24);
    for (QWidget* w : {static_cast<QWidget*>(leftCaption_), static_cast<QWidget*>(left_), static_cast<QWidget*>(leftUnit_)})
        w->hide();
    QPushButton* absent =
        formButton(QStringLiteral("Gelmeyen Öğrencilere SMS Gönder"), this, "gelmeyen", x + 108, y1 + 62, 290, 32);

    // The card reader's box (card mode only).
    reader_ = new QFrame(this);
    reader_->setObjectName("okuyucu");
    reader_->setGeometry(x, y1 + 102, 488, 64);
    QLabel* readerTitle = placeLabel(QStringLiteral("Kart Okuma Durumu"), reader_, 10, 6, 200, 22);
    readerTitle->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    cardBox_ = textBox(reader_, "kartgiris", 10, 32, 200, 20);
    readerState_ = placeLabel(QString(), reader_, 224, 6, 254, 22);
    readerState_->setStyleSheet(QStringLiteral("color: white; font-size: 13pt; font-weight: bold;"));
    lastCard_ = placeLabel(QString(), reader_, 224, 34, 254, 22);
    lastCard_->setObjectName("sonkart");
    lastCard_->setStyleSheet(QStringLiteral("color: white;"));
    reader_->setVisible(device_ == Device::Card);
    cardBox_->installEventFilter(this);
    for (QWidget* w : {static_cast<QWidget*>(reader_), static_cast<QWidget*>(readerTitle),
                       static_cast<QWidget*>(readerState_), static_cast<QWidget*>(lastCard_)})
        w->installEventFilter(this);
    connect(cardBox_, &QLineEdit::returnPressed, this, &PanelForm::readCard);

    // Notes about the terminal file and the sends.
    placeLabel(QStringLiteral("Notlar"), this, 12, 648, 80, 20);
    notes_ = new QListWidget(this);
    notes_->setObjectName("notlar");
    notes_->setGeometry(12, 668, 976, 54);

    // Controls.
    connect(k, &QPushButton::clicked, this, [this] {
        if (!canEdit() || !table_ || table_->eof()) return;
        const QString typed = kp::trim(saat_->text());
        if (!QTime::fromString(typed, QStringLiteral("HH:mm:ss")).isValid()) {
            kp::dialogs().wait(QStringLiteral("Saat 08:15:02 biçiminde girilmelidir"), 3);
            return;
        }
        if (kp::Status st = table_->replace(QStringLiteral("saat"), typed); !st) kp::dialogs().wait(st.message(), 0);
        saat_->setStyleSheet(QString());
        refreshList(table_->recno());
    });
    connect(eylem_, &QComboBox::activated, this, [this](int i) {
        if (canEdit() && table_ && !table_->eof())
            if (kp::Status st = setRowAction(*table_, eylem_->itemText(i), templates_); !st)
                kp::dialogs().wait(st.message(), 0);
        if (table_) refreshList(table_->recno());
        if (device_ == Device::Card) makeReady();
    });
    connect(withhold_, &QCheckBox::clicked, this, [this](bool on) {
        if (canEdit() && table_ && !table_->eof())
            if (kp::Status st = setWithheld(*table_, on); !st) kp::dialogs().wait(st.message(), 0);
        if (table_) refreshList(table_->recno());
        if (device_ == Device::Card) makeReady();
    });
    connect(again, &QPushButton::clicked, this, [this] {
        if (!canEdit() || !table_ || table_->eof()) return;
        if (kp::Status st = sendAgain(*table_); !st) kp::dialogs().wait(st.message(), 0);
        refreshList(table_->recno());
    });
    connect(mode_, &QComboBox::activated, this, [this] {
        if (device_ == Device::Card) makeReady();
    });
    connect(sending_, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(leftCaption_), static_cast<QWidget*>(left_), static_cast<QWidget*>(leftUnit_)})
            w->setVisible(on);
        left_->setText(QString::number(60 - kp::clock().time().second()));
        if (device_ == Device::Card) makeReady();
    });
    connect(inSms, &QPushButton::clicked, this, [this] { editTemplate(kEntryTemplateRow); });
    connect(outSms, &QPushButton::clicked, this, [this] { editTemplate(kExitTemplateRow); });
    connect(absent, &QPushButton::clicked, this, &PanelForm::absentees);
}

// ---- the day ----

void PanelForm::openDay(const QDate& date) {
    if (table_) kp::ws().close(day_.alias);
    table_ = nullptr;
    day_ = entryDay(date);
    judged_ = judgedLines(day_.filePath);
    lastProblem_.clear();
    kp::Result<kp::Table*> t = openDayTable(day_);
    if (!t) {
        note(t.message());
        model_->bind(nullptr);
        showRow();
        return;
    }
    table_ = *t;
    table_->goBottom();
    refreshList(table_->eof() ? 0 : table_->recno());
}

void PanelForm::refreshList(int recno) {
    filling_ = true;
    model_->bind(table_);
    const int widths[] = {50, 70, 170, 55, 80, 100, 170, 100, 110, 70, 90, 700};
    for (int i = 0; i < int(std::size(widths)) && i < model_->columnCount(); ++i) list_->setColumnWidth(i, widths[i]);
    if (table_ && recno > 0) table_->go(recno);
    showCurrentRecord(list_, *model_, 0);
    filling_ = false;
    showRow();
}

void PanelForm::showRow() {
    const bool row = table_ && !table_->eof() && table_->reccount() > 0;
    auto text = [&](const char* f) { return row ? kp::trim(table_->c(QString::fromLatin1(f))) : QString(); };
    sirano_->setText(row ? QString::number(int(table_->n(QStringLiteral("sirano")))) : QString());
    tarih_->setText(text("tarih"));
    saat_->setText(text("saat"));
    saat_->setStyleSheet(QString());
    no_->setText(text("no"));
    ad_->setText(text("adisoyadi"));
    sinif_->setText(text("sinif"));
    eylem_->setCurrentIndex(row ? eylem_->findText(text("eylem")) : -1);
    mesaj_->setPlainText(text("mesaj"));
    const QString state = text("mesajbilgi");
    withhold_->setVisible(row && (state.isEmpty() || state.startsWith(u"IPTAL")));
    withhold_->setChecked(state.startsWith(u"IPTAL"));
}

void PanelForm::showTemplates() {
    auto show = [](QPlainTextEdit* box, int row) {
        kp::Result<EntryTemplate> t = readTemplate(row);
        box->setPlainText(t ? t->text : t.message());
        box->setStyleSheet(QString::fromLatin1(t && t->active ? kActiveTemplate : kIdleTemplate));
    };
    show(entryText_, kEntryTemplateRow);
    show(exitText_, kExitTemplateRow);
}

// ---- the tick ----

void PanelForm::tick() {
    const QDateTime now = kp::clock().now();
    clock_->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    if (busy_) return;  // a send under way: its tick is not made up
    if (now.date() != day_.date) {
        note(QStringLiteral("Gün değişti: %1 günü %2 tablosuna yazılıyor")
                 .arg(kp::dmy(now.date()), entryDay(now.date()).tablePath));
        openDay(now.date());
    }
    const int second = now.time().second();
    if (sending_->isChecked()) {
        left_->setText(QString::number(60 - second));
        // A send of a form opened from the panel still waiting for its gateway: this minute's
        // rows stay pending and go with the next minute's.
        if (second == 0 && !smsSendUnderWay()) sendNow();
    }
    if (device_ == Device::Fingerprint && second == 30) {
        const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
        if (minute != lastImportMinute_) {
            lastImportMinute_ = minute;
            importNow();
        }
    }
}

void PanelForm::importNow() {
    if (!table_) return;
    const ImportResult r = importTerminal(*table_, day_, pool_, templates_, EntryMode(mode_->currentIndex() + 1), judged_);
    judged_ = r.judged;
    keepJudgedLines(day_.filePath, judged_);
    if (r.problem != lastProblem_ && !r.problem.isEmpty()) note(r.problem);
    lastProblem_ = r.problem;
    note(r.notes);
    if (r.added == 0) return;
    table_->goBottom();
    refreshList(table_->recno());
    list_->setFocus();
}

void PanelForm::sendNow() {
    if (!table_) return;
    const int keep = table_->eof() ? 0 : table_->recno();
    // The panel's batch goes with its own queue and kind: the SMS kind a form opened from the
    // panel works with (mesajkim) is left alone.
    busy_ = true;
    setEnabled(false);
    kp::Result<SendTickResult> r = sendTick(*table_, day_, kp::clock().today(), [](kp::Table& q, const QString& kind) {
        return sendQueue(q, kind);
    });
    setEnabled(true);
    busy_ = false;
    if (!r) note(r.message());
    else if (!r->queued.isEmpty() && !r->outcome.error.isEmpty())
        note(QStringLiteral("SMS gönderilemedi (%1 mesaj): %2").arg(r->queued.size()).arg(r->outcome.error));
    refreshList(keep);
    if (device_ == Device::Card) makeReady();
}

void PanelForm::note(const QString& text) { note(QStringList{text}); }

void PanelForm::note(const QStringList& texts) {
    if (texts.isEmpty()) return;
    // One batch, of which only the last kMaxNotes can stay.
    const QString at = kp::clock().time().toString(QStringLiteral("HH:mm:ss")) + u' ';
    QStringList items;
    for (qsizetype i = std::max<qsizetype>(0, texts.size() - kMaxNotes); i < texts.size(); ++i) items << at + texts[i];
    notes_->setUpdatesEnabled(false);
    notes_->addItems(items);
    while (notes_->count() > kMaxNotes) delete notes_->takeItem(0);
    notes_->setUpdatesEnabled(true);
    notes_->scrollToBottom();
}

QStringList PanelForm::notes() const {
    QStringList out;
    for (int i = 0; i < notes_->count(); ++i) out << notes_->item(i)->text().mid(9);
    return out;
}

bool PanelForm::canEdit() const { return yetkiKontrol(RightStudents, LevelSave); }

void PanelForm::done(int result) {
    if (busy_) return;  // the send in hand needs the panel's table and queue
    QDialog::done(result);
}

// ---- the card reader ----

void PanelForm::makeReady() {
    if (device_ != Device::Card) return;
    cardBox_->setFocus();
    setReady(true);
}

void PanelForm::setReady(bool ready) {
    ready_ = ready;
    readerState_->setText(ready ? QStringLiteral("HAZIR ") : QStringLiteral("DEVRE DIŞI"));
    reader_->setStyleSheet(QString::fromLatin1(ready ? kReadyFrame : kNotReadyFrame));
    if (ready) cardBox_->clear();
}

void PanelForm::readCard() {
    const QString text = kp::trim(cardBox_->text());
    if (table_) {
        kp::Result<int> r = recordCard(*table_, pool_, templates_, EntryMode(mode_->currentIndex() + 1), text,
                                       kp::clock().now());
        if (!r) {
            note(r.message());
        } else if (r.value() > 0) {
            lastCard_->setText(text);
            refreshList(r.value());
        }
    }
    makeReady();
}

bool PanelForm::eventFilter(QObject* watched, QEvent* e) {
    if (device_ == Device::Card) {
        if (watched == cardBox_ && e->type() == QEvent::FocusIn) setReady(true);
        else if (watched == cardBox_ && e->type() == QEvent::FocusOut) setReady(false);
        else if (watched != cardBox_ && e->type() == QEvent::MouseButtonPress) makeReady();
    }
    return QDialog::eventFilter(watched, e);
}

void PanelForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) makeReady();
}

// ---- forms opened from the panel ----

void PanelForm::editTemplate(int row) {
    ctx().islem = QString::number(row);
    openForm(QStringLiteral("pi_mesaj"), this);
    // The panel composes with the texts it read when it opened; the box shows what is stored.
    showTemplates();
    makeReady();
}

void PanelForm::absentees() {
    if (!table_) return;
    const int keep = table_->eof() ? 0 : table_->recno();
    if (kp::Status st = buildAbsentees(*table_, pool_, kp::clock().today()); !st) {
        kp::dialogs().wait(st.message(), 0);
        return;
    }
    Context& c = ctx();
    c.aktiftar = kp::clock().today();
    c.aktifsinav.clear();
    c.aktifacik.clear();
    c.mesajkim = QStringLiteral("parmak");
    openForm(QStringLiteral("sms_girmedi"), this);
    c.mesajkim = QStringLiteral("PARMAK");
    refreshList(keep);
    makeReady();
}

}  // namespace kc::entry

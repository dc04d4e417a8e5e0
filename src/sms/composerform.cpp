/*
 * Shows the messages built from the cursor `sill` in a grid, previews the selected one with its
 * prefix and suffix, and sends the batch or writes it to Excel. The constructor reads the kind
 * from the context once and prepares the whole list before the grid is filled. rows_ links each
 * grid row to its record in list_, and both the preview and the send move list_ through it. Each
 * click on send builds a fresh queue from the current ticks and box texts. While busy_ is set,
 * only the cancel button can be used and the dialog cannot be closed.
 */
#include "sms/composerform.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/sheet/sheet.h"
#include "platform/workspace.h"
#include "sms/composer.h"
#include "sms/formparts.h"
#include "sms/gateway.h"

namespace kc {

namespace {

// The providers served by the POST queue; 4 is the GET client. For other numbers the send button
// stays hidden, which matters because send() treats everything but 4 as POST.
bool postProvider(int p) { return p == 1 || p == 2 || p == 3 || p == 6 || p == 7; }

QCheckBox* tick(const QString& text, QWidget* parent, const char* name, int x, int y, bool on) {
    auto* b = new QCheckBox(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, 90, 24);
    b->setChecked(on);
    return b;
}

// Must keep the order of the grid's headings, mother before father. sms has to stay at index 7,
// where fillGrid adds sms2 to it.
const char* const kColumns[] = {"adisoyadi", "kendi_gsm", "veli_gsm", "anne_gsm", "baba_gsm", "sinif", "no", "sms"};

}  // namespace

SmsComposerForm::SmsComposerForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    frameSmsForm(this, "sms4", QStringLiteral("SMS"), 1000, 690);
    Context& c = ctx();
    kind_ = c.mesajkim;

    // 1.-2. Provider 0 is 1; the history and the settings table.
    if (c.smspanel == 0) c.smspanel = 1;
    // A table that does not open is reported, but the form still comes up.
    for (const auto& [name, mode] : {std::pair{QStringLiteral("mesaj34"), int(YearFolder)},
                                     std::pair{QStringLiteral("sabitler"), int(DataFolder)}})
        if (kp::Status st = dosyaac(name, mode); !st) kp::dialogs().wait(st.message(), 0);

    // 3.-5. The messages of `sill` and their numbers.
    kp::Table* sill = kp::ws().get(QStringLiteral("sill"));
    // Created even when there is no `sill`, because the grid, the preview and the send all use
    // list_ without a null test.
    list_ = newMessageList();
    if (sill) {
        const int keep = sill->recno();
        kp::Status st = buildMessages(*sill, kind_, *list_);
        // Numbers are looked up only when all messages were built. After a failure the form shows
        // the rows made so far.
        if (st) st = fillPhones(*list_, kind_);
        if (!st) kp::dialogs().wait(st.message(), 0);
        sill->go(keep);
    }
    sabityer_ = prefixRow(kind_);
    c.sabityer = sabityer_;

    // ---- screen ----
    heading_ = displayBox(this, "baslik", 14, 12, 900);
    heading_->setGeometry(14, 10, 920, 30);
    heading_->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold;"));
    // A single dot means that no heading was handed over; smsComposer sets it again after each
    // run.
    heading_->setText(kp::trim(c.baslik) == u"." ? QString() : kp::trim(c.baslik));
    closePictureButton(this, 956, 8);

    grid_ = listGrid(this, "mesajlar", 8,
                     {QStringLiteral("Adı Soyadı"), QStringLiteral("Kendi GSM"), QStringLiteral("Veli GSM"),
                      QStringLiteral("Anne GSM"), QStringLiteral("Baba GSM"), QStringLiteral("Sınıf"),
                      QStringLiteral("No"), QStringLiteral("Mesaj")});
    grid_->setGeometry(14, 50, 972, 300);
    grid_->horizontalHeader()->setStretchLastSection(true);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { showPreview(); });

    placeLabel(QStringLiteral("Önizleme"), this, 14, 358, 200, 20);
    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName("onizleme");
    preview_->setReadOnly(true);
    preview_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    preview_->setGeometry(14, 380, 860, 70);
    placeLabel(QStringLiteral("Uzunluk"), this, 886, 380, 90, 20);
    length_ = displayBox(this, "uzunluk", 886, 402, 80);

    placeLabel(QStringLiteral("SMS başına ekle"), this, 14, 460, 200, 20);
    prefix_ = new QLineEdit(this);
    prefix_->setObjectName("onek");
    prefix_->setGeometry(14, 482, 860, 26);
    prefix_->setMaxLength(100);
    connect(smsButton(QStringLiteral("Kaydet"), this, "onekkaydet", 886, 481, 90), &QPushButton::clicked, this,
            [this] { saveAffixBox(false); });
    placeLabel(QStringLiteral("SMS sonuna ekle"), this, 14, 514, 200, 20);
    suffix_ = new QLineEdit(this);
    suffix_->setObjectName("sonek");
    suffix_->setGeometry(14, 536, 860, 26);
    suffix_->setMaxLength(100);
    connect(smsButton(QStringLiteral("Kaydet"), this, "sonekkaydet", 886, 535, 90), &QPushButton::clicked, this,
            [this] { saveAffixBox(true); });
    if (sabityer_ > 0) {
        prefix_->setText(storedAffix(sabityer_));
        suffix_->setText(storedAffix(sabityer_ + 1));
    }
    // Connected only after the stored texts are in the boxes, so loading them does not trigger the
    // preview; fillGrid shows it at the end.
    connect(prefix_, &QLineEdit::textChanged, this, [this] { showPreview(); });
    connect(suffix_, &QLineEdit::textChanged, this, [this] { showPreview(); });

    placeLabel(QStringLiteral("Gönderen başlığı"), this, 14, 578, 120, 24);
    title_ = displayBox(this, "gonderenbaslik", 134, 579, 140);
    title_->setText(c.msbaslik);
    own_ = tick(QStringLiteral("Öğrenci"), this, "ogrenci", 300, 578, true);
    parent_ = tick(QStringLiteral("Veli"), this, "veli", 390, 578, true);
    mother_ = tick(QStringLiteral("Anne"), this, "anne", 460, 578, false);
    father_ = tick(QStringLiteral("Baba"), this, "baba", 530, 578, false);
    excel_ = tick(QStringLiteral("Excel"), this, "excel", 600, 578, false);
    all_ = new QRadioButton(QStringLiteral("Tüm Kayıtlar"), this);
    all_->setObjectName("tumkayitlar");
    all_->setGeometry(680, 570, 160, 22);
    all_->setChecked(true);
    current_ = new QRadioButton(QStringLiteral("Yalnızca seçili kayıt"), this);
    current_->setObjectName("seciliKayit");
    current_->setGeometry(680, 592, 170, 22);
    // Only providers 1 and 3 offer the choice of a single message; for the others the hidden "Tüm
    // Kayıtlar" stays in force.
    const bool scope = c.smspanel == 1 || c.smspanel == 3;
    all_->setVisible(scope);
    current_->setVisible(scope);

    send_ = smsButton(QStringLiteral("SMS gönder"), this, "smsgonder", 856, 576, 130);
    send_->setVisible(postProvider(c.smspanel) || c.smspanel == 4);
    connect(send_, &QPushButton::clicked, this, &SmsComposerForm::send);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("ilerleme");
    progress_->setGeometry(14, 640, 820, 24);
    progress_->hide();
    cancelButton_ = smsButton(QStringLiteral("İptal"), this, "iptal", 856, 638, 130);
    cancelButton_->hide();
    // Only raises a flag. The running send learns of it through progress.cancelled.
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel_ = true; });

    fillGrid();
}

void SmsComposerForm::fillGrid() {
    // Emptied before the grid: removing rows can change the current cell and call showPreview,
    // which must not find old record numbers.
    rows_.clear();
    grid_->setRowCount(0);
    for (list_->goTop(); !list_->eof(); list_->skip()) {
        const int r = grid_->rowCount();
        grid_->insertRow(r);
        // Added in step with the grid rows, so that rows_[r] is the record behind row r.
        rows_.append(list_->recno());
        for (int col = 0; col < 8; ++col) {
            QString text = kp::rtrim(list_->c(QString::fromLatin1(kColumns[col])));
            if (col == 7) text += kp::rtrim(list_->c(QStringLiteral("sms2")));
            grid_->setItem(r, col, new QTableWidgetItem(text));
        }
    }
    grid_->resizeColumnsToContents();
    // Long contents are capped at 180 pixels. The message column is left out because it stretches
    // over the remaining width.
    for (int col = 0; col < 7; ++col) grid_->setColumnWidth(col, std::min(grid_->columnWidth(col), 180));
    if (!rows_.isEmpty()) grid_->setCurrentCell(0, 0);
    // Needed for an empty list, where no cell change calls the preview.
    showPreview();
}

void SmsComposerForm::showPreview() {
    const int r = grid_->currentRow();
    QString sms, sms2;
    // Moves list_ to the selected record as a side effect. Without a selection the preview
    // consists of the affixes alone.
    if (r >= 0 && r < rows_.size() && list_->go(rows_[r])) {
        sms = list_->c(QStringLiteral("sms"));
        sms2 = list_->c(QStringLiteral("sms2"));
    }
    const QString text = previewText(prefix_->text(), sms, sms2, suffix_->text());
    preview_->setPlainText(text);
    // Counts the text before any cut, so it can exceed the 250 characters that the POST queue
    // keeps.
    length_->setText(QString::number(text.size()));
}

void SmsComposerForm::saveAffixBox(bool suffix) {
    // Kinds without a settings row can use the boxes for this batch but cannot store them.
    if (sabityer_ <= 0) return;
    QLineEdit* box = suffix ? suffix_ : prefix_;
    if (kp::Status st = saveAffix(sabityer_ + (suffix ? 1 : 0), box->text()); !st) kp::dialogs().wait(st.message(), 0);
    showPreview();
}

bool SmsComposerForm::confirmed() { return confirmSmsSend(); }

void SmsComposerForm::send() {
    if (busy_) return;
    const int provider = ctx().smspanel;
    const Recipients ticks{own_->isChecked(), parent_->isChecked(), mother_->isChecked(), father_->isChecked()};
    const bool get = provider == 4;
    // The message under the cursor for "Yalnızca seçili kayıt".
    const int r = grid_->currentRow();
    if (r >= 0 && r < rows_.size()) list_->go(rows_[r]);
    // The single-message choice counts only while its button is visible. The texts come from the
    // boxes as they stand, saved or not.
    auto queue = get ? buildGetQueue(*list_, ticks)
                     : buildPostQueue(*list_, kind_, ticks, prefix_->text(), suffix_->text(),
                                      current_->isVisible() && current_->isChecked());
    if (!queue) {
        kp::dialogs().wait(queue.status().message(), 0);
        return;
    }
    // The Excel branch ends here in every case: it asks for no confirmation and sends nothing.
    if (excel_->isChecked()) {
        const QString name = kp::askXlsxFile(QStringLiteral("Excel Dosya Adı"), QString());
        if (name.isEmpty()) return;
        auto written = writeQueueFile(*queue.value(), name);
        if (!written) kp::dialogs().wait(written.status().message(), 0);
        else (void)kp::tellXlsxWritten({}, written.value());
        return;
    }
    if (!confirmed()) return;
    setBusy(true);
    SendProgress progress;
    // The callbacks use the form itself, so it must outlive the send; reject() holds it open until
    // then.
    progress.cancelled = [this] { return cancel_; };
    progress.step = [this](int done, int total) {
        // The upper end is at least 1, because a range of 0 to 0 would show the endless busy bar.
        progress_->setRange(0, std::max(total, 1));
        progress_->setValue(done);
    };
    if (get) {
        progress_->setRange(0, std::max(queue.value()->count(), 1));
        if (kp::Status st = sendGetQueue(kind_, prefix_->text(), suffix_->text(), progress); !st)
            kp::dialogs().wait(st.message(), 0);
    } else {
        // The batch goes with the kind this composer was opened for, whatever a panel behind it
        // set meanwhile.
        sendQueue(*queue.value(), kind_, progress);
        kp::ws().select(QStringLiteral("_mesaj34"));
    }
    setBusy(false);
    // Fills the grid anew, which puts the selection back on the first message.
    fillGrid();
}

void SmsComposerForm::setBusy(bool busy) {
    busy_ = busy;
    // Cleared on both changes, so a cancel from one batch cannot stop the next.
    cancel_ = false;
    // Direct children are enough, since disabling a widget disables what it contains. Leaving the
    // busy state enables all of them again, whatever their state was before.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != progress_ && w != cancelButton_) w->setEnabled(!busy);
    progress_->setVisible(busy);
    cancelButton_->setVisible(busy);
    if (busy) {
        progress_->setRange(0, 0);  // busy until the first answer
        cancelButton_->setFocus();
    }
}

// Escape ends up here as well, so this one test keeps the dialog open during a send.
void SmsComposerForm::reject() {
    if (busy_) return;
    QDialog::reject();
}

void smsComposer(QWidget* parent) {
    {
        // The inner block destroys the form before the heading is reset.
        SmsComposerForm f(parent);
        f.exec();
    }
    // The heading was handed over for this batch only: a list printed or a composer opened later
    // must not carry it. (Every opener sets the kind, mesajkim, anew.)
    ctx().baslik = QStringLiteral(".");
}

}  // namespace kc

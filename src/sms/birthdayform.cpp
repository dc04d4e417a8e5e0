/*
 * Shows the birthday list, keeps a greeting for each of four groups and sends the greetings to the
 * ticked ones. The constructor builds the list once into list_; showRows then only changes its
 * filter and binds it to the grid again. Greetings are edited in place but read from their store
 * for sending, which turns list, greetings and ticks into a queue, asks for confirmation and hands
 * over to smsGonder. A failed build leaves list_ null, so code that uses it checks first, and
 * busy_ keeps a running send from being restarted or its form closed.
 */
#include "sms/birthdayform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sms/birthdays.h"
#include "sms/formparts.h"
#include "sms/gateway.h"
#include "core/tablegrid.h"

namespace kc {

BirthdayForm::BirthdayForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    frameSmsForm(this, "sms_ozel", QStringLiteral("Doğum Günleri SMS"), 1000, 700);
    Context& c = ctx();
    c.mesajkim = QStringLiteral("DOGUMGUNU");
    // Provider 0 means none was set; 1 is taken in memory, before the provider is tested for the
    // send button further down.
    if (c.smspanel == 0) c.smspanel = 1;

    kp::Result<kp::Table*> list = buildBirthdayList();
    if (list) list_ = *list;
    else kp::dialogs().wait(list.message(), 0);

    const QDate today = kp::clock().today();
    // When ctx().aylar gives no name for the month, kp::monthName supplies it in the heading.
    const QString month = kp::trim(c.aylar.value(today.month()));
    QLabel* head = placeLabel(QStringLiteral("%1 %2 Doğum Günü SMS işlemleri")
                                  .arg(today.day(), 2)
                                  .arg(month.isEmpty() ? kp::monthName(today.month()) : month),
                              this, 16, 10, 800, 30);
    head->setObjectName("baslik");
    head->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: bold;"));
    closePictureButton(this, 956, 8);

    model_ = new TableGridModel(
        this, {{"dogtar", QStringLiteral("Doğum Tarihi")},
               {"adsoyad", QStringLiteral("Adı Soyadı")},
               {"telefon", QStringLiteral("Telefon No")},
               {"yakinlik", QStringLiteral("Yakınlık")},
               {"ogrenci", QStringLiteral("Öğrenci Adı Soyadı")},
               {"sinif", QStringLiteral("Sınıfı")},
               {"no", QStringLiteral("No")},
               {"smsid1", QStringLiteral("SMS Sonuç")}});
    grid_ = new QTableView(this);
    grid_->setObjectName("liste");
    grid_->setModel(model_);
    listGridLook(grid_, 19);
    grid_->setGeometry(16, 50, 968, 330);
    grid_->horizontalHeader()->setStretchLastSection(true);

    today_ = new QRadioButton(QStringLiteral("Bu Gün Doğanlar"), this);
    today_->setObjectName("bugun");
    today_->setGeometry(16, 388, 160, 24);
    today_->setChecked(true);
    auto* all = new QRadioButton(QStringLiteral("Tüm Liste"), this);
    all->setObjectName("tumliste");
    all->setGeometry(180, 388, 120, 24);
    auto* options = new QButtonGroup(this);
    options->addButton(today_);
    options->addButton(all);
    // The two options exclude each other, so choosing either one toggles today_; a single
    // connection covers both directions.
    connect(today_, &QRadioButton::toggled, this, [this] { showRows(); });

    // The four groups: tick, counter of today's rows, greeting.
    if (list_) list_->setFilter(birthdayFilter(today));
    const std::array<int, 4> counts = list_ ? countGroups(*list_) : std::array<int, 4>{0, 0, 0, 0};
    static const char* tickNames[] = {"ogrenci", "anne", "baba", "ogretmen"};
    static const char* boxNames[] = {"mesaj_ogrenci", "mesaj_anne", "mesaj_baba", "mesaj_ogretmen"};
    static const char* counterNames[] = {"sayi_ogrenci", "sayi_anne", "sayi_baba", "sayi_ogretmen"};
    // g is the group number throughout: names, relationOf, counts, ticks and greetings have to
    // keep the same order. Columns are 244 wide, so group 3 starts at 748 and its 226 wide box
    // ends at 974, inside the 1000 of the form.
    for (int g = 0; g < 4; ++g) {
        const int x = 16 + g * 244;
        ticks_[size_t(g)] = new QCheckBox(relationOf(g), this);
        ticks_[size_t(g)]->setObjectName(tickNames[g]);
        ticks_[size_t(g)]->setGeometry(x, 424, 150, 24);
        ticks_[size_t(g)]->setChecked(true);
        counters_[size_t(g)] = displayBox(this, counterNames[g], x + 170, 424, 56);
        counters_[size_t(g)]->setAlignment(Qt::AlignRight);
        counters_[size_t(g)]->setText(QString::number(counts[size_t(g)]));
        greetings_[size_t(g)] = new QPlainTextEdit(this);
        greetings_[size_t(g)]->setObjectName(boxNames[g]);
        greetings_[size_t(g)]->setGeometry(x, 452, 226, 150);
        greetings_[size_t(g)]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        greetings_[size_t(g)]->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        connect(ticks_[size_t(g)], &QCheckBox::toggled, this, [this, g] { groupShown(g); });
    }

    edit_ = smsButton(QStringLiteral("SMS metnini düzenle"), this, "duzenle", 16, 620, 170);
    connect(edit_, &QPushButton::clicked, this, &BirthdayForm::editOrSave);
    cancel_ = smsButton(QStringLiteral("İptal"), this, "iptal", 196, 620, 90);
    connect(cancel_, &QPushButton::clicked, this, &BirthdayForm::cancelEdit);
    // The POST client's providers (2 is its test path); the GET gateway and provider 5 send no
    // greetings.
    const int p = c.smspanel;
    if (p == 1 || p == 2 || p == 3 || p == 6 || p == 7)
        connect(smsButton(QStringLiteral("SMS GÖNDER"), this, "smsgonder", 834, 620, 150), &QPushButton::clicked,
                this, &BirthdayForm::send);

    // Comes after the buttons are made, because loadGreetings sets the text of edit_ and hides
    // cancel_.
    loadGreetings();
    showRows();
    const int widths[] = {100, 166, 110, 70, 166, 86, 60};
    // Seven widths for eight columns: the last one, the SMS result, takes the remaining space
    // through setStretchLastSection.
    for (int i = 0; i < 7; ++i) grid_->setColumnWidth(i, widths[i]);
    grid_->setFocus();
}

// Applies the option chosen in the radio buttons; an empty function stands for no filter, hence
// the whole list. The cursor is put on the first row under the new filter before the model is
// bound to it.
void BirthdayForm::showRows() {
    if (!list_) return;
    list_->setFilter(today_->isChecked() ? birthdayFilter(kp::clock().today()) : std::function<bool(const kp::Table&)>{});
    list_->goTop();
    model_->bind(list_);
    if (model_->rowCount() > 0) grid_->selectRow(0);
}

// Puts the form into its reading state with the stored texts, read-only boxes and the edit
// button's first caption. Opening, cancelling and a successful save all end here, so the state is
// reset in one place. If the read fails, the message is shown and the boxes are left empty.
void BirthdayForm::loadGreetings() {
    kp::Result<std::array<QString, 4>> g = storedGreetings();
    if (!g) kp::dialogs().wait(g.message(), 0);
    for (int i = 0; i < 4; ++i) {
        greetings_[size_t(i)]->setPlainText(g ? (*g)[size_t(i)] : QString());
        greetings_[size_t(i)]->setReadOnly(true);
    }
    editing_ = false;
    edit_->setText(QStringLiteral("SMS metnini düzenle"));
    cancel_->hide();
}

// One button with two roles, told apart by editing_: the first press opens the boxes and reveals
// cancel_, the next one saves.
void BirthdayForm::editOrSave() {
    if (!editing_) {
        for (QPlainTextEdit* b : greetings_) b->setReadOnly(false);
        editing_ = true;
        edit_->setText(QStringLiteral("Kaydet"));
        cancel_->show();
        return;
    }
    std::array<QString, 4> texts;
    for (int i = 0; i < 4; ++i) texts[size_t(i)] = greetings_[size_t(i)]->toPlainText();
    if (kp::Status st = saveGreetings(texts); !st) {
        kp::dialogs().wait(st.message(), 0);  // the boxes stay open: nothing typed is lost
        return;
    }
    // Reading back after the save shows the greetings as stored and leaves the editing state.
    loadGreetings();
}

void BirthdayForm::cancelEdit() { loadGreetings(); }

// Only hides the group's box and counter. Its text stays in the box, and editOrSave still saves
// all four, so unticking a group does not lose its greeting.
void BirthdayForm::groupShown(int group) {
    const bool on = ticks_[size_t(group)]->isChecked();
    greetings_[size_t(group)]->setVisible(on);
    counters_[size_t(group)]->setVisible(on);
}

void BirthdayForm::send() {
    // A second click during a running send is ignored, and without a list there is nothing to
    // queue.
    if (busy_ || !list_) return;
    // The greetings come from the store and not from the boxes, so edits that were not saved yet
    // do not go out.
    kp::Result<std::array<QString, 4>> g = storedGreetings();
    if (!g) {
        kp::dialogs().wait(g.message(), 0);
        return;
    }
    std::array<bool, 4> ticked{};
    for (int i = 0; i < 4; ++i) ticked[size_t(i)] = ticks_[size_t(i)]->isChecked();
    // The list goes in with the filter last set by showRows. The queue is built before the
    // question is asked, so an error in building it is reported without asking for confirmation
    // first.
    kp::Result<kp::Table*> q = buildBirthdayQueue(*list_, *g, ticked);
    if (!q) {
        kp::dialogs().wait(q.message(), 0);
        return;
    }
    if (!confirmSmsSend()) return;
    sendFromForm(this, busy_, QStringLiteral("DOGUMGUNU"), [] { smsGonder(); });
    // Binds the list again so that the grid reads the rows afresh after the send.
    showRows();
}

// Escape in a QDialog ends up here, so returning early keeps the form open while the send still
// uses it.
void BirthdayForm::reject() {
    if (busy_) return;
    QDialog::reject();
}

}  // namespace kc

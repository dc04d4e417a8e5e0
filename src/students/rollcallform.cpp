/*
 * Lets the user tick classes, choose a date and print or design the roll-call sheets. The ticks
 * are stored in the `sil` cursor, not in the widgets: clicks change the cursor through the
 * roll-call rules, and the list is then redrawn from it. Printing filters that same cursor for a
 * while, so the list is bound again afterwards. The controls are built first and the cursor last;
 * the dialog is usable only if opening the cursor succeeded.
 */
#include "students/rollcallform.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "students/rollcall.h"
#include "students/ticklist.h"

namespace kc::students {

namespace {
// The long form the sheets print: "9 Mart 2014 Pazar".
QString longDate(const QDate& d) { return kp::longDate(d); }
}  // namespace

RollCallForm::RollCallForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("yoklamafis"));
    setWindowTitle(QStringLiteral("Yoklama Fişi Yazdır"));
    setFixedSize(800, 600);
    auto* heading = new QLabel(QStringLiteral("Yoklama Fişi Yazdırma Sayfası"), this);
    heading->setGeometry(16, 10, 600, 30);
    QFont f = heading->font();
    f.setPointSize(15);
    f.setBold(true);
    heading->setFont(f);
    auto* hint = new QLabel(QStringLiteral("Yoklama fişlerinde öğretmen isimlerinin görünebilmesi için \"Birebir Etüt\" "
                                           "Menüsünden \"Öğretmen-Sınıf sabit ders programı\" bilgilerini giriş "
                                           "yapmalısınız."),
                            this);
    hint->setWordWrap(true);
    hint->setGeometry(16, 44, 700, 40);
    hint->setStyleSheet(QStringLiteral("color: rgb(160, 0, 0);"));

    model_ = new CursorListModel({{QStringLiteral("Seçim"), QStringLiteral("secim"), 60},
                                  {QStringLiteral("Sınıf Adı"), QStringLiteral("sinifadi"), 200}},
                                 QStringLiteral("secim"), this);
    list_ = new TickListView(this);
    list_->setObjectName(QStringLiteral("siniflar"));
    list_->setGeometry(16, 96, 300, 480);
    list_->setListModel(model_);
    // The list passes a record number. The cursor is moved there to read the present tick, and
    // tickClass writes the opposite; a record that can't be reached changes nothing.
    connect(list_, &TickListView::toggled, this, [this](int rec) {
        kp::Table* t = kp::ws().get(QStringLiteral("sil"));
        if (!t || !t->go(rec)) return;
        tickClass(rec, t->n(QStringLiteral("secim")) != 1);
        model_->refresh();
    });

    auto* levelsLabel = new QLabel(QStringLiteral("Sınıf seviyeleri"), this);
    levelsLabel->setGeometry(340, 96, 200, 22);
    for (int n = 1; n <= 12; ++n) {
        auto* b = new QCheckBox(QStringLiteral("%1. SINIFLAR").arg(n), this);
        b->setObjectName(QStringLiteral("seviye%1").arg(n));
        // Two columns of six: box 6 is at x 340, y 262, and box 7 starts the second column at x
        // 490, y 122.
        b->setGeometry(340 + ((n - 1) / 6) * 150, 122 + ((n - 1) % 6) * 28, 140, 24);
        // Uses clicked, which Qt emits for user clicks but not for setChecked, so the select-all
        // buttons can set these boxes without starting twelve tickLevel walks.
        connect(b, &QCheckBox::clicked, this, [this, n](bool on) {
            tickLevel(n, on);
            fillList();
        });
        levels_[size_t(n - 1)] = b;
    }
    all_ = new QPushButton(QStringLiteral("Tümünü seç"), this);
    all_->setGeometry(340, 300, 140, 30);
    none_ = new QPushButton(QStringLiteral("Tümü işaretsiz"), this);
    none_->setGeometry(490, 300, 140, 30);
    // One handler serves both buttons. `on = on` makes a real copy, since a structured binding
    // can't be captured directly before C++20.
    for (auto [button, on] : {std::pair{all_, true}, std::pair{none_, false}})
        connect(button, &QPushButton::clicked, this, [this, on = on] {
            for (QCheckBox* b : levels_) b->setChecked(on);
            // Needed besides setting the boxes: it writes the ticks themselves, and it also
            // reaches classes whose level has no box, such as a name without a leading digit.
            tickAll(on);
            fillList();
        });

    auto* dateLabel = new QLabel(QStringLiteral("Yoklama tarihi"), this);
    dateLabel->setGeometry(340, 356, 200, 22);
    dateBox_ = displayBox(this, "tarih", 340, 380, 290);
    back_ = new QPushButton(QStringLiteral("<"), this);
    back_->setGeometry(340, 412, 60, 30);
    today_ = new QPushButton(QStringLiteral("bugün"), this);
    today_->setGeometry(410, 412, 150, 30);
    forward_ = new QPushButton(QStringLiteral(">"), this);
    forward_->setGeometry(570, 412, 60, 30);
    connect(back_, &QPushButton::clicked, this, [this] { setDate(date_.addDays(-1)); });
    connect(forward_, &QPushButton::clicked, this, [this] { setDate(date_.addDays(1)); });
    connect(today_, &QPushButton::clicked, this, [this] { setDate(kp::clock().today()); });

    print_ = new QPushButton(QStringLiteral("Yoklama Fişi Yazdır"), this);
    print_->setGeometry(340, 470, 290, 40);
    QFont pf = print_->font();
    pf.setBold(true);
    print_->setFont(pf);
    design_ = new QPushButton(QStringLiteral("Yazıcı ayarları"), this);
    design_->setGeometry(340, 520, 290, 30);
    connect(print_, &QPushButton::clicked, this, [this] { run(false); });
    connect(design_, &QPushButton::clicked, this, [this] { run(true); });

    help_ = new QToolButton(this);
    help_->setObjectName(QStringLiteral("yardim"));
    help_->setText(QStringLiteral("?"));
    help_->setToolTip(QStringLiteral("Yardım"));
    help_->setGeometry(714, 10, 32, 32);
    connect(help_, &QToolButton::clicked, this, [this] { yargit({122}, this); });
    close_ = kapatButton(this);
    close_->setGeometry(754, 10, 32, 32);

    // The date does not depend on the cursor, so it is set even when opening fails below.
    setDate(kp::clock().today());
    kp::Status st = openRollCall();
    // Until this is set, changeEvent leaves the list alone; fillList has its first cursor only
    // from here on.
    opened_ = bool(st);
    if (!st) {
        kp::dialogs().wait(st.message());
        return;
    }
    fillList();
}

// Fetches the cursor by alias each time, so the model follows the table now in the workspace, then
// returns to the first class.
void RollCallForm::fillList() {
    kp::Table* t = kp::ws().get(QStringLiteral("sil"));
    model_->bind(t);
    if (t) t->goTop();
}

// The single writer of `date_`, so the box and the date used for printing stay the same.
void RollCallForm::setDate(const QDate& d) {
    date_ = d;
    dateBox_->setText(longDate(d));
}

// Checks the right again on each click, apart from the check made when the form was opened. Both
// branches filter `sil` and widen it again, moving its record, hence the fresh fillList.
void RollCallForm::run(bool design) {
    if (!yetkiKontrol(RightStudentReports, LevelLook)) return;
    if (design) (void)designRollCall(date_);
    else (void)printRollCall(date_);
    fillList();
}

// Coming back to this window shows all classes again and rebinds the list, in case the cursor was
// filtered or moved meanwhile. The base class handles the event first, and `opened_` holds this
// back while the constructor is still working.
void RollCallForm::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && opened_) {
        showAllClasses();
        fillList();
    }
}

void yoklamafis(QWidget* parent) {
    // Checked before the form exists, because its constructor already opens tables and replaces
    // `sil`.
    if (!yetkiKontrol(RightStudentReports, LevelLook)) return;
    RollCallForm f(parent);
    if (f.opened()) f.exec();
}

}  // namespace kc::students

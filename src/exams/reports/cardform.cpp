/*
 * Two dialogs collect what to print and hand it to the card-printing functions, which do the work
 * and return a status. The report-card form turns its widgets into a CardChoice; the topic chart
 * form copies its item list and adds the ticks from its table. In both, a failed status is shown
 * as a message and the form stays open. The openers check the user's right first; the card form is
 * then shown without blocking, while the chart runs modally.
 */
#include "exams/reports/cardform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/context.h"
#include "core/formkit.h"
#include "core/helpviewer.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/settings.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Trimmed text of a global variable; an unset one gives an empty string, so the filter line simply
// shows nothing after its caption.
QString globalText(const char* name) {
    auto v = getGlobal(QString::fromLatin1(name));
    return v ? kp::trim(v->toText()) : QString();
}

// The exam line, the heading and the filter values both screens show at their top.
QWidget* examHeader(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    const Context& c = ctx();
    auto* exam = new QLabel(kp::dmy(c.aktiftar) + u8("  ") + kp::rtrim(c.aktifsinav) + u8("  ") + kp::rtrim(c.aktifacik), box);
    exam->setObjectName("sinav");
    auto* heading = new QLabel(c.sinsinbaslik, box);
    heading->setObjectName("sinsinbaslik");
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    heading->setFont(f);
    // The three values go in with a single arg() call, which replaces all markers in one pass.
    // With chained calls, a value that itself contains "%2" would be altered by the next one.
    auto* filters = new QLabel(u8("Şube: %1    Bölüm: %2    Sınıf: %3")
                                   .arg(globalText("hangiokul"), globalText("hangibolum"), globalText("hangisinif")),
                               box);
    filters->setObjectName("suzgec");
    l->addWidget(heading);
    l->addWidget(exam);
    l->addWidget(filters);
    return box;
}

// The range has to be set before the value: a new QSpinBox allows 0 to 99 and would cut a value
// such as 250 down to 99.
QSpinBox* numberBox(QWidget* parent, const char* name, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, 99999);
    s->setValue(value);
    s->setMinimumWidth(90);
    return s;
}

struct Kind {
    const char* caption;
    int enabled;  // 1 yes, 0 no, 2 only for exam type 1
};
// The position decides the kind number: entry k becomes button k + 1, which choice() passes on as
// `kind`. The eighth entry is thus kind 8, the one offered only for exam type 1. Reordering the
// table would change what gets printed.
const Kind kKinds[9] = {
    {"Yarım sayfa  konusuz  (A4 - çizim)", 1},   {"Yarım sayfa konusuz (matbu - 1) ", 0},
    {"Yarım sayfa konusuz (matbu - 2) ", 0},     {"Tam sayfa konulu - 1    (A4 - çizim)", 1},
    {"Tam sayfa konulu - 1    (matbu - 1)", 0},  {"Tam sayfa konulu - 1    (matbu - 2)", 0},
    {"Tam sayfa konulu - 2    (A4 - çizim)", 1}, {"Tam sayfa konulu - 2    (matbu - 1)", 2},
    {"Tam sayfa konulu - 2    (matbu - 2)", 0},
};

}  // namespace

// ---------------------------------------------------------------- report cards

ReportCardForm::ReportCardForm(QWidget* parent) : QDialog(parent) {
    setObjectName("karne");
    setWindowTitle(u8("Sınav karneleri"));
    const Context& c = ctx();
    // The results table may not be open; the row count and the current number are then 0 and the
    // form still opens.
    kp::Table* results = kp::ws().get(c.sele1);
    const int rows = results ? results->reccount() : 0;
    // The current student's number in the sira column, rounded because it is read as a floating
    // value. Past the end of the table there is no current student, hence 0.
    const int here = results && !results->eof() ? int(std::lround(results->n(u8("sira")))) : 0;

    auto* main = new QVBoxLayout(this);
    main->addWidget(examHeader(this));

    auto* rangeBox = new QGroupBox(u8("Öğrenciler (alfabetik sıra numarası)"), this);
    auto* rl = new QGridLayout(rangeBox);
    range_ = new QRadioButton(u8("Kayıt aralığı"), rangeBox);
    range_->setObjectName("aralik");
    current_ = new QRadioButton(u8("Geçerli kayıt"), rangeBox);
    current_->setObjectName("gecerli");
    first_ = numberBox(rangeBox, "ilkp", 0);
    last_ = numberBox(rangeBox, "sonp", rows);
    here_ = numberBox(rangeBox, "gecp", here);
    rl->addWidget(range_, 0, 0);
    rl->addWidget(first_, 0, 1);
    rl->addWidget(new QLabel(u8("-"), rangeBox), 0, 2);
    rl->addWidget(last_, 0, 3);
    rl->addWidget(current_, 1, 0);
    rl->addWidget(here_, 1, 1);
    rl->setColumnStretch(4, 1);
    main->addWidget(rangeBox);
    // One connection serves both buttons: they share a parent and exclude each other, so choosing
    // "Geçerli kayıt" unchecks range_ and sends on = false here, which becomes chooseRange(true).
    connect(range_, &QRadioButton::toggled, this, [this](bool on) { chooseRange(!on); });
    range_->setChecked(true);
    // Sets the boxes' starting state explicitly instead of leaning on the signal from setChecked.
    chooseRange(false);

    auto* kindBox = new QGroupBox(u8("Karne türü"), this);
    auto* kl = new QVBoxLayout(kindBox);
    kinds_ = new QButtonGroup(this);
    for (int k = 0; k < 9; ++k) {
        auto* b = new QRadioButton(u8(kKinds[k].caption), kindBox);
        b->setObjectName(QStringLiteral("tur%1").arg(k + 1));
        // Disabled kinds stay visible but can't be chosen; value 2 depends on the exam type in the
        // context.
        b->setEnabled(kKinds[k].enabled == 1 || (kKinds[k].enabled == 2 && c.ak_sinav == 1));
        kinds_->addButton(b, k + 1);
        kl->addWidget(b);
    }
    // Kind 1 is always enabled, so there is a valid choice from the start, and the exclusive group
    // then keeps one button checked.
    kinds_->button(1)->setChecked(true);
    netsOnly_ = new QCheckBox(u8("Yalnızca netler"), kindBox);
    netsOnly_->setObjectName("netler");
    kl->addWidget(netsOnly_);
    main->addWidget(kindBox);

    auto* footBox = new QGroupBox(u8("Karne altbilgi"), this);
    auto* fl = new QVBoxLayout(footBox);
    auto settings = SettingsTable::open();
    for (int i = 0; i < 4; ++i) {
        auto* e = new QLineEdit(footBox);
        e->setObjectName(QStringLiteral("altbilgi%1").arg(i + 1));
        e->setMaxLength(60);
        // The four footer lines come from settings entries 30 to 33. If the settings can't be
        // opened the lines start empty. This form doesn't write edits back; they only travel in
        // the CardChoice.
        if (settings) e->setText(kp::rtrim(settings.value().d(30 + i)));
        footers_.push_back(e);
        fl->addWidget(e);
    }
    main->addWidget(footBox);

    auto* buttons = new QHBoxLayout;
    design_ = numberBox(this, "tasarim", 0);
    // Narrows the wide range numberBox() gives. choice() looks only at whether the value is 1.
    design_->setRange(0, 9);
    design_->setMinimumWidth(50);
    auto* go = new QPushButton(u8("Karne Önizleme ve Yazıcı"), this);
    go->setObjectName("onizle");
    go->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &ReportCardForm::preview);
    buttons->addWidget(design_);
    buttons->addWidget(go, 1);
    // The layout editor is offered for exam types 1 and 2 only.
    if (c.ak_sinav == 1 || c.ak_sinav == 2) {
        auto* edit = new QPushButton(u8("Karne Düzenle"), this);
        edit->setObjectName("duzenle");
        edit->setAutoDefault(false);
        connect(edit, &QPushButton::clicked, this, [this] {
            // The screen itself opens with the look level, but changing a layout needs the save
            // level, so the right is checked again on the click.
            if (!yetkiKontrol(RightExams, LevelSave)) return;
            // The layout is fixed: it is opened for design whichever card kind is selected.
            kp::report::ReportRun run(u8("yazici\\karne2konu2eb"));
            const cards::CardEnv globals;
            run.setTable(u8("sinav1")).setGlobals(&globals);
            (void)run.design(this);
        });
        buttons->addWidget(edit);
    }
    auto* close = new QPushButton(u8("Kapat"), this);
    close->setObjectName("kapat");
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    main->addLayout(buttons);
    resize(560, 700);
}

// Enables either the two range boxes or the single-record box, never both. Values in the disabled
// ones are kept.
void ReportCardForm::chooseRange(bool currentOnly) {
    first_->setEnabled(!currentOnly);
    last_->setEnabled(!currentOnly);
    here_->setEnabled(currentOnly);
}

// Snapshot of the widgets. The range and the single number are both filled in, even from disabled
// boxes, so the reader must go by currentOnly to know which one counts.
cards::CardChoice ReportCardForm::choice() const {
    cards::CardChoice c;
    c.kind = kinds_->checkedId();
    c.netsOnly = netsOnly_->isChecked();
    for (QLineEdit* e : footers_) c.footers << e->text();
    c.currentOnly = current_->isChecked();
    c.first = first_->value();
    c.last = last_->value();
    c.current = here_->value();
    // Only the value 1 turns this on; 0 and 2 to 9 all give false.
    c.design = design_->value() == 1;
    return c;
}

void ReportCardForm::preview() {
    if (kp::Status s = cards::printCards(choice(), cards::CardOutput::Preview, this); !s) kp::dialogs().wait(s.message());
}

// ---------------------------------------------------------------- topic chart

TopicChartForm::TopicChartForm(QWidget* parent) : QDialog(parent), items_(cards::chartItems()) {
    setObjectName("karneanaliz2");
    setWindowTitle(u8("Konu başarı çizelgesi"));
    // Without a frame there is no title bar to close the window by, so the close button in the top
    // row is needed.
    setWindowFlag(Qt::FramelessWindowHint);
    auto* main = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(examHeader(this), 1);
    auto* help = new QPushButton(u8("?"), this);
    help->setObjectName("yardim");
    help->setToolTip(u8("Yardım"));
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [this] { yargit({74}, this); });
    top->addWidget(help, 0, Qt::AlignTop);
    top->addWidget(kapatButton(this), 0, Qt::AlignTop);
    main->addLayout(top);

    list_ = new QTableWidget(int(items_.size()), 3, this);
    list_->setObjectName("gpuan");
    list_->setHorizontalHeaderLabels({u8("Seçim"), u8("Test"), u8("Soru")});
    list_->verticalHeader()->hide();
    // Stops typing over names and counts. The tick boxes still work, because a checkable item
    // reacts to the mouse without an editor.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Table row r stands for items_[r], and items() relies on that, so the table must not be
    // sorted or have rows removed.
    for (int r = 0; r < int(items_.size()); ++r) {
        const cards::ChartItem& it = items_[size_t(r)];
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(Qt::Unchecked);
        // An item with sub 0 stands at the left on yellow; the others are indented by four blanks
        // on white, which makes them read as parts of the one above.
        auto* name = new QTableWidgetItem(it.sub == 0 ? kp::trim(it.ders) : u8("    ") + kp::trim(it.ders));
        auto* count = new QTableWidgetItem(QString::number(it.soru));
        count->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QColor back = it.sub == 0 ? QColor(255, 255, 160) : QColor(Qt::white);
        for (QTableWidgetItem* cell : {tick, name, count}) cell->setBackground(back);
        list_->setItem(r, 0, tick);
        list_->setItem(r, 1, name);
        list_->setItem(r, 2, count);
    }
    list_->setColumnWidth(0, 60);
    list_->setColumnWidth(1, 260);
    list_->setColumnWidth(2, 60);
    main->addWidget(list_, 1);
    auto* go = new QPushButton(u8("     Önizleme"), this);
    go->setObjectName("onizle");
    go->setAutoDefault(false);
    connect(go, &QPushButton::clicked, this, &TopicChartForm::preview);
    main->addWidget(go);
    resize(460, 560);
}

// Ticks live only in the table. They are merged into a copy here, so items_ stays as it was
// loaded.
std::vector<cards::ChartItem> TopicChartForm::items() const {
    std::vector<cards::ChartItem> out = items_;
    for (int r = 0; r < int(out.size()); ++r) out[size_t(r)].ticked = list_->item(r, 0)->checkState() == Qt::Checked;
    return out;
}

void TopicChartForm::preview() {
    if (kp::Status s = cards::printChart(items(), cards::CardOutput::Preview, this); !s) kp::dialogs().wait(s.message());
}

// ---------------------------------------------------------------- openers

void karne(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    // Shown without blocking, so the screen behind stays usable. The form therefore lives on the
    // heap and deletes itself when closed, and each call creates another one with freshly read
    // values.
    auto* f = new ReportCardForm(parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
    f->raise();
    f->activateWindow();
}

void karneanaliz2(QWidget* parent) {
    if (!yetkiKontrol(RightExams, LevelLook)) return;
    // Modal, so the form can live on the stack until exec() returns.
    TopicChartForm f(parent);
    f.exec();
}

}  // namespace kc

/*
 * Builds the movement list window and its editor dialog for one kind, chosen by ctx().gislem,
 * which picks both the window title and the table. The list keeps the record numbers of the
 * movements that pass its filter, and a grid row is only an index into them. Before an action
 * works on a movement, the table is moved to that record, because the editor, the deletion and the
 * receipt all read the table's current row. The chosen headings are kept both in the filter and in
 * the shared globals, from which a new entry takes its first headings. When the editor closes, the
 * list is read again.
 */
#include "accounting/movementsform.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "accounting/expensecats.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/controls.h"
#include "core/datepicker.h"
#include "core/formkit.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

const QDate kNoDate(1800, 1, 1);  // the lowest date of a box stands for the empty date

// A QDateEdit cannot be blank, so the lowest date plays that part: Qt shows the special text in
// place of the minimum date, and the box starts there.
QDateEdit* makeDateBox(QWidget* parent) {
    auto* b = new QDateEdit(parent);
    b->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    b->setCalendarPopup(true);
    turkishCalendar(b);
    b->setMinimumDate(kNoDate);
    b->setSpecialValueText(QStringLiteral("  /  /    "));
    b->setDate(kNoDate);
    return b;
}
QDate boxDate(const QDateEdit* b) { return b->date() == kNoDate ? QDate() : b->date(); }
// The counterpart of boxDate(): an invalid date, or one not later than kNoDate, shows as blank and
// is read back as the empty date.
void setBoxDate(QDateEdit* b, const QDate& d) { b->setDate(d.isValid() && d > kNoDate ? d : kNoDate); }

// The kind is looked up on each call, so both helpers follow ctx().gislem as it stands at that
// moment.
QString title() { return movementKind(ctx().gislem).title; }
kp::Table& kindTable() { return kp::ws()[movementKind(ctx().gislem).table]; }

QString money(const kp::Decimal& d) { return d.toString(2); }

}  // namespace

// One instance for the whole program, created on the first call. It is given out by reference, so
// what the list writes is what the editor and the published globals read.
MovementGlobals& movementGlobals() {
    static MovementGlobals g;
    return g;
}

// The lambdas read the struct when they are called, not when they are registered, so a heading
// chosen later is still the one they return.
void publishMovementGlobals() {
    publishGlobal(QStringLiteral("gifade"), [] { return kp::Value(movementGlobals().gifade); });
    publishGlobal(QStringLiteral("a_ana"), [] { return kp::Value(movementGlobals().a_ana); });
    publishGlobal(QStringLiteral("a_alt"), [] { return kp::Value(movementGlobals().a_alt); });
}

// ---- editor ----

MovementEditor::MovementEditor(QChar mode, QWidget* parent) : QDialog(parent), mode_(mode) {
    const QString t = title();
    setWindowTitle(mode == u'Y'   ? QStringLiteral("Yeni ") + t + QString::fromUtf8("Kaydı")
                   : mode == u'D' ? t + QString::fromUtf8("Kaydı Bilgi Değişikliği")
                                  : t + QString::fromUtf8("Ödeme Onayı"));
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    bar->addWidget(new vok::kapat(this));
    top->addLayout(bar);
    fields_ = new QFrame(this);
    fields_->setFrameShape(QFrame::StyledPanel);
    // Without its own background fill the panel would not show the mode colour set further down.
    fields_->setAutoFillBackground(true);
    auto* f = new QFormLayout(fields_);
    main_ = new QComboBox(fields_);
    main_->addItems(mainHeadings(ctx().gislem));
    // Adding items to an empty combo box selects the first one; -1 takes that back, so that no
    // heading counts as chosen by default.
    main_->setCurrentIndex(-1);
    sub_ = new QComboBox(fields_);
    amount_ = new QLineEdit(fields_);
    amount_->setAlignment(Qt::AlignRight);
    firma_ = new QLineEdit(fields_);
    note_ = new QLineEdit(fields_);
    invoice_ = new QLineEdit(fields_);
    // The typed boxes take what their fields of the movement row hold.
    const kp::Table& row = kindTable();
    bindToField(amount_, row, QStringLiteral("miktar"));
    bindToField(firma_, row, QStringLiteral("firma"));
    bindToField(note_, row, QStringLiteral("aciklama"));
    bindToField(invoice_, row, QStringLiteral("fatura"));
    date_ = makeDateBox(fields_);
    f->addRow(QString::fromUtf8("ANA BAŞLIK"), main_);
    f->addRow(QString::fromUtf8("ALT TÜR"), sub_);
    f->addRow(QString::fromUtf8("TOPLAM MİKTAR"), amount_);
    f->addRow(QString::fromUtf8("KİME / KİMDEN"), firma_);
    f->addRow(QString::fromUtf8("AÇIKLAMA"), note_);
    f->addRow(QString::fromUtf8("FATURA / BELGE NO"), invoice_);
    f->addRow(QString::fromUtf8("İŞLEM TARİHİ"), date_);
    top->addWidget(fields_);
    auto* pay = new QGridLayout;
    paid_ = new QRadioButton(QString::fromUtf8("Ödemesi yapıldı"), this);
    toPay_ = new QRadioButton(QString::fromUtf8("Ödemesi yapılacak"), this);
    // The group lets only one of the two be checked. At first neither is, which entry() reports as
    // NoChoice.
    auto* group = new QButtonGroup(this);
    group->addButton(paid_);
    group->addButton(toPay_);
    paidDate_ = makeDateBox(this);
    dueDate_ = makeDateBox(this);
    pay->addWidget(paid_, 0, 0);
    pay->addWidget(paidDate_, 0, 1);
    pay->addWidget(toPay_, 1, 0);
    pay->addWidget(dueDate_, 1, 1);
    top->addLayout(pay);
    save_ = new QPushButton(QString::fromUtf8("Bilgileri Kaydet"), this);
    // Keeps Enter in a text box from pressing this button as the dialog's default and storing a
    // half-typed entry.
    save_->setAutoDefault(false);
    top->addWidget(save_);
    connect(save_, &QPushButton::clicked, this, &MovementEditor::save);
    // Connected before the boxes are filled below: choosing a main heading there must already run
    // fillSubs(), or the sub-heading would be searched in an empty box.
    connect(main_, &QComboBox::currentIndexChanged, this, [this] { fillSubs(); });
    connect(paid_, &QRadioButton::toggled, this, [this] { choosePayment(); });
    connect(toPay_, &QRadioButton::toggled, this, [this] { choosePayment(); });

    const MovementGlobals& g = movementGlobals();
    // The main heading goes first, since its change refills the sub-headings. A heading that is
    // not found gives -1, which means none chosen.
    main_->setCurrentIndex(main_->findText(g.a_ana));
    // findText() gives -1 for an unknown sub-heading; max() turns that into 0, the empty entry at
    // the top of the choices. If no main heading is chosen the box has no items and stays without
    // a selection.
    sub_->setCurrentIndex(std::max(0, sub_->findText(g.a_alt)));
    const QDate today = kp::clock().today();
    setBoxDate(date_, today);
    setBoxDate(paidDate_, today);
    paidDate_->setEnabled(false);
    dueDate_->setEnabled(false);
    // A change or a payment starts from the stored movement, so the values of the current row
    // replace the defaults set above.
    if (mode != u'Y') {
        const MovementEntry e = readMovement(kindTable());
        setBoxDate(date_, e.tarih);
        // If the row has the same main heading as the list's filter, the index does not change and
        // no signal comes, but the sub-headings were already filled for it above.
        main_->setCurrentIndex(main_->findText(e.main));
        sub_->setCurrentIndex(std::max(0, sub_->findText(e.sub)));
        amount_->setText(money(e.amount));
        firma_->setText(e.firma);
        note_->setText(e.aciklama);
        invoice_->setText(e.fatura);
        setBoxDate(dueDate_, e.dueDate);
        (e.payment == MovementEntry::Paid ? paid_ : toPay_)->setChecked(true);
        QPalette p = fields_->palette();
        // Green marks a change, red a payment. The colour is set for all colour groups, so the
        // panel keeps it when it is disabled.
        p.setColor(QPalette::Window, mode == u'D' ? QColor(128, 255, 128) : QColor(255, 170, 170));
        fields_->setPalette(p);
        // When a payment is recorded the movement's own fields are locked. The payment options and
        // their dates are children of the dialog, not of this panel, and stay usable.
        fields_->setEnabled(mode == u'D');
    }
    resize(520, 420);
}

// Leaves the box without a selection; whoever changes the main heading picks the sub-heading
// afterwards. With no main heading the box stays empty.
void MovementEditor::fillSubs() {
    sub_->clear();
    if (main_->currentIndex() >= 0) sub_->addItems(subHeadingChoices(ctx().gislem, main_->currentText()));
    sub_->setCurrentIndex(-1);
}

// Switching from one option to the other toggles both buttons and so runs this twice. It derives
// both states from the buttons, so the order of the calls does not matter.
void MovementEditor::choosePayment() {
    paidDate_->setEnabled(paid_->isChecked());
    dueDate_->setEnabled(toPay_->isChecked());
}

// Collects the boxes as they stand, without checks. A combo box without a selection gives an empty
// text and a blank date box the empty date, so checkMovement() can tell what was left out.
MovementEntry MovementEditor::entry() const {
    MovementEntry e;
    e.main = main_->currentIndex() >= 0 ? main_->currentText() : QString();
    e.sub = sub_->currentIndex() >= 0 ? sub_->currentText() : QString();
    e.amount = kp::Decimal::parse(amount_->text());
    e.firma = firma_->text();
    e.aciklama = note_->text();
    e.fatura = invoice_->text();
    e.tarih = boxDate(date_);
    e.payment = paid_->isChecked() ? MovementEntry::Paid : toPay_->isChecked() ? MovementEntry::ToPay : MovementEntry::NoChoice;
    e.paidDate = boxDate(paidDate_);
    e.dueDate = boxDate(dueDate_);
    return e;
}

void MovementEditor::save() {
    // Every typed box is read by its field before anything is checked or written.
    const std::optional<kp::TypedValue> amount = takeBox(amount_);
    // One box that cannot be read stops the save, with the dialog still open and nothing stored.
    if (!amount || !gatherBoxes({firma_, note_, invoice_})) return;
    MovementEntry e = entry();
    // The number read through the field's own box replaces the one entry() parsed from the plain
    // text.
    e.amount = amount->number;
    if (const QString m = checkMovement(e); !m.isEmpty()) {
        kp::dialogs().wait(m);
        return;
    }
    // The dialog closes only after a successful store; after a failure it stays open with
    // everything the user typed.
    if (kp::Status s = storeMovement(kindTable(), e, mode_); !s) {
        kp::dialogs().message(s.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        return;
    }
    accept();
}

// ---- list ----

MovementList::MovementList(QWidget* parent) : QDialog(parent) {
    const QString t = title();
    // Starts each list without heading filters or date range, so that nothing chosen in an earlier
    // list reaches this one, its editor or its report.
    movementGlobals() = {t, {}, {}};
    ctx().ilktar = QDate();
    ctx().sontar = QDate();
    setWindowTitle(t + QString::fromUtf8(" Hareketleri"));
    resize(1024, 740);
    auto* top = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    mainList_ = new QComboBox(this);
    mainList_->addItems(mainHeadings(ctx().gislem));
    mainList_->setCurrentIndex(-1);
    mainList_->setMinimumWidth(220);
    subList_ = new QComboBox(this);
    subList_->setMinimumWidth(220);
    bar->addWidget(new QLabel(QString::fromUtf8("Ana başlık"), this));
    bar->addWidget(mainList_);
    bar->addWidget(new QLabel(QString::fromUtf8("Alt Tür"), this));
    bar->addWidget(subList_);
    bar->addStretch();
    bar->addWidget(new vok::kapat(this));
    top->addLayout(bar);

    auto* middle = new QHBoxLayout;
    grid_ = new QTableWidget(0, 9, this);
    // The nine headers stand in the same order as the cells that refresh() builds; a change to one
    // needs the same change in the other.
    grid_->setHorizontalHeaderLabels({QStringLiteral("Tarih"), t, t + QString::fromUtf8("alt türü"),
                                      QStringLiteral("Miktar"), QStringLiteral("Odemetar"), QStringLiteral("Vadetar"),
                                      QStringLiteral("Fatura"), QStringLiteral("Firma"), QStringLiteral("Aciklama")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    middle->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    // Creates a button, connects it and records it in buttons_, where button() finds it. With a
    // null layout the caller places the button itself.
    auto add = [this](const QString& caption, QBoxLayout* l, void (MovementList::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        if (l) l->addWidget(b);
        buttons_.push_back(b);
        return b;
    };
    add(QStringLiteral("Yeni"), side, &MovementList::newMovement);
    add(QString::fromUtf8("Değiştir"), side, &MovementList::changeMovement);
    add(QString::fromUtf8("Ödeme Al"), side, &MovementList::takePayment);
    add(QStringLiteral("Sil"), side, &MovementList::removeMovement);
    add(QString::fromUtf8("Tüm Liste"), side, &MovementList::wholeList);
    side->addStretch();
    middle->addLayout(side);
    top->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    auto* panel = new QGroupBox(this);
    auto* pl = new QGridLayout(panel);
    // The captions are matched by position with the values in showDetail(), which counts on
    // exactly nine labels.
    const QStringList captions{QString::fromUtf8("İşlem Tarihi"), QString::fromUtf8("Ana Başlık"), QString::fromUtf8("Alt Tür"),
                               QString::fromUtf8("Toplam Miktar"), QString::fromUtf8("Kime / Kimden"), QString::fromUtf8("AÇIKLAMA"),
                               QString::fromUtf8("Fatura / Belge No"), QString::fromUtf8("Ödeme tarihi"), QString::fromUtf8("Vade tarihi")};
    for (int i = 0; i < captions.size(); ++i) {
        pl->addWidget(new QLabel(captions[i], panel), i, 0);
        auto* v = new QLabel(panel);
        v->setFrameShape(QFrame::StyledPanel);
        v->setMinimumWidth(260);
        pl->addWidget(v, i, 1);
        details_.push_back(v);
    }
    auto* pb = new QHBoxLayout;
    // These buttons call the same handlers as the ones beside the grid, so the rules for each
    // action stay in one place.
    for (const auto& [caption, slot] : std::vector<std::pair<QString, void (MovementList::*)()>>{
             {QStringLiteral("Sil"), &MovementList::removeMovement},
             {QString::fromUtf8("Değiştir"), &MovementList::changeMovement},
             {QString::fromUtf8("Ödeme Al"), &MovementList::takePayment},
             {QStringLiteral("Makbuz"), &MovementList::receipt}}) {
        auto* b = new QPushButton(caption, panel);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        pb->addWidget(b);
        // The other three captions are already recorded by the buttons beside the grid, and
        // button() returns the first match. Only the receipt button is new to the list.
        if (caption == QStringLiteral("Makbuz")) buttons_.push_back(b);
    }
    // The nine captions take rows 0 to 8, so the button row goes into row 9 across both columns.
    pl->addLayout(pb, int(captions.size()), 0, 1, 2);
    bottom->addWidget(panel, 1);

    auto* report = new QGroupBox(QStringLiteral("Raporlar"), this);
    auto* rl = new QGridLayout(report);
    // Both buttons open the same range dialog, which sets the two dates together.
    auto* fromB = add(QString::fromUtf8("Başlama tarihi"), nullptr, &MovementList::chooseDates);
    auto* toB = add(QString::fromUtf8("Bitiş tarihi"), nullptr, &MovementList::chooseDates);
    fromShown_ = new QLabel(report);
    toShown_ = new QLabel(report);
    for (QLabel* l : {fromShown_, toShown_}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setText(kp::dmy(QDate()));
    }
    mainShown_ = new QLineEdit(report);
    subShown_ = new QLineEdit(report);
    mainShown_->setReadOnly(true);
    subShown_->setReadOnly(true);
    order_ = new QComboBox(report);
    order_->addItems(movementReportOrders());
    printer_ = new QRadioButton(QString::fromUtf8("Yazıcı"), report);
    excel_ = new QRadioButton(QStringLiteral("Excel"), report);
    printer_->setChecked(true);
    rl->addWidget(fromB, 0, 0);
    rl->addWidget(fromShown_, 0, 1);
    rl->addWidget(toB, 1, 0);
    rl->addWidget(toShown_, 1, 1);
    rl->addWidget(new QLabel(QString::fromUtf8("Ana başlık"), report), 2, 0);
    rl->addWidget(mainShown_, 2, 1);
    rl->addWidget(new QLabel(QString::fromUtf8("Alt Tür"), report), 3, 0);
    rl->addWidget(subShown_, 3, 1);
    rl->addWidget(new QLabel(QString::fromUtf8("Sıralama kriteri"), report), 4, 0);
    rl->addWidget(order_, 4, 1);
    rl->addWidget(printer_, 5, 0);
    rl->addWidget(excel_, 5, 1);
    add(QString::fromUtf8("Gönder"), nullptr, &MovementList::send);
    // back() is the button that the line above has just added; another add() between the two would
    // put the wrong button here.
    rl->addWidget(buttons_.back(), 6, 0, 1, 2);
    bottom->addWidget(report);
    top->addLayout(bottom);

    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { showDetail(); });
    // activated comes only from a choice by the user, so setting the box from code, as wholeList()
    // does, starts no extra refresh.
    connect(mainList_, &QComboBox::activated, this, [this](int i) {
        MovementGlobals& g = movementGlobals();
        g.a_ana = mainList_->itemText(i).trimmed();
        g.a_alt.clear();
        mainShown_->setText(g.a_ana);
        subShown_->clear();
        filter_.main = g.a_ana;
        // The old sub-heading belongs to the previous main heading; if it stayed in force, the new
        // one could show no movements at all.
        filter_.sub.clear();
        subList_->clear();
        subList_->addItems(subHeadingChoices(ctx().gislem, g.a_ana));
        subList_->setCurrentIndex(-1);
        refresh(true);
    });
    connect(subList_, &QComboBox::activated, this, [this](int i) {
        MovementGlobals& g = movementGlobals();
        g.a_alt = subList_->itemText(i).trimmed();
        subShown_->setText(g.a_alt);
        // Choosing the empty entry at the top of the box sets an empty text here, which takes the
        // sub-heading condition out of force.
        filter_.sub = g.a_alt;
        refresh(true);
    });
    // Set before the first refresh, because the grid shows the movements in the order in which the
    // table is walked.
    table().setOrder(QStringLiteral("giderx"));
    refresh(true);
}

kp::Table& MovementList::table() const { return kindTable(); }

// Compares the full caption, case included, and gives null when no recorded button has it.
QPushButton* MovementList::button(const QString& caption) const {
    for (QPushButton* b : buttons_)
        if (b->text() == caption) return b;
    return nullptr;
}

// Works in two passes: the first collects the record numbers that pass the filter, the second goes
// to each of them and fills its grid row. The record to keep is noted first, because both passes
// move the table.
void MovementList::refresh(bool toFirst) {
    kp::Table& t = table();
    const int keep = !toFirst && !t.eof() ? t.recno() : 0;
    recnos_.clear();
    for (t.goTop(); !t.eof(); t.skip())
        if (filter_.accepts(t)) recnos_.push_back(t.recno());
    // A change of the current cell runs showDetail(), which moves the table. With signals blocked
    // this cannot happen in the middle of the fill.
    grid_->blockSignals(true);
    grid_->setRowCount(int(recnos_.size()));
    // Falls back to the first row when the kept record is no longer in the list, and to -1 when
    // the list is empty. With records 4, 9 and 12 and record 9 to keep, current becomes 1.
    int current = recnos_.empty() ? -1 : 0;
    for (int r = 0; r < int(recnos_.size()); ++r) {
        t.go(recnos_[size_t(r)]);
        if (recnos_[size_t(r)] == keep) current = r;
        // A movement without a payment date counts as open and gets a cyan row; the others are
        // white.
        const bool open = !t.d(QStringLiteral("odemetar")).isValid();
        const QStringList cells{kp::dmy(t.d(QStringLiteral("tarih"))), t.s(QStringLiteral("gider1")), t.s(QStringLiteral("gider2")),
                                money(t.dec(QStringLiteral("miktar"))), kp::dmy(t.d(QStringLiteral("odemetar"))),
                                kp::dmy(t.d(QStringLiteral("vadetar"))), t.s(QStringLiteral("fatura")), t.s(QStringLiteral("firma")),
                                t.s(QStringLiteral("aciklama"))};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(open ? QColor(128, 255, 255) : QColor(Qt::white));
            grid_->setItem(r, c, item);
        }
    }
    grid_->blockSignals(false);
    if (current >= 0) grid_->selectRow(current);
    // For an empty list this sets row -1, which leaves the grid without a current cell.
    grid_->setCurrentCell(current, 0);
    // Called directly because no signal comes when the current cell stays the same, while the
    // record behind it may be another one. It also brings the table back from the last listed
    // record to the current row.
    showDetail();
}

// More than a test: it moves the table to the movement, and the callers rely on that, since the
// editor and deleteMovement() work on the table's current row.
bool MovementList::onMovement() {
    const int r = grid_->currentRow();
    if (r < 0 || r >= int(recnos_.size())) return false;
    kp::Table& t = table();
    if (!t.go(recnos_[size_t(r)])) return false;
    return !t.s(QStringLiteral("gider1")).trimmed().isEmpty();
}

// Also moves the table to the shown movement. Without a current row, or when the record cannot be
// reached, all nine labels are emptied.
void MovementList::showDetail() {
    const int r = grid_->currentRow();
    kp::Table& t = table();
    const bool on = r >= 0 && r < int(recnos_.size()) && t.go(recnos_[size_t(r)]);
    const QStringList v = on ? QStringList{kp::dmy(t.d(QStringLiteral("tarih"))), t.s(QStringLiteral("gider1")),
                                           t.s(QStringLiteral("gider2")), money(t.dec(QStringLiteral("miktar"))),
                                           t.s(QStringLiteral("firma")), t.s(QStringLiteral("aciklama")),
                                           t.s(QStringLiteral("fatura")), kp::dmy(t.d(QStringLiteral("odemetar"))),
                                           kp::dmy(t.d(QStringLiteral("vadetar")))}
                             : QStringList(9, QString());
    for (int i = 0; i < 9; ++i) details_[size_t(i)]->setText(v[i]);
}

// The list is read again whether the editor saved or was cancelled, and the grid stays on the
// record where the table then stands.
void MovementList::openEditor(QChar mode) {
    ctx().islem = QString(mode);
    MovementEditor e(mode, this);
    e.exec();
    refresh(false);
}

// The movements are accounting records (right 3, as the menu that opens them); only the report
// ("Gönder") asks for the accounting-reports right.
void MovementList::newMovement() {
    if (!yetkiKontrol(RightAccounting, LevelSave)) return;
    openEditor(u'Y');
}

void MovementList::changeMovement() {
    if (!onMovement() || !yetkiKontrol(RightAccounting, LevelSave)) return;
    openEditor(u'D');
}

void MovementList::takePayment() {
    // The payment date may be read only after onMovement() has moved the table to the row, so the
    // order of the two conditions matters. A movement that already has the date is not offered for
    // payment again.
    if (!onMovement() || table().d(QStringLiteral("odemetar")).isValid()) return;
    if (!yetkiKontrol(RightAccounting, LevelSave)) return;
    openEditor(u'O');
}

void MovementList::removeMovement() {
    if (!onMovement() || !yetkiKontrol(RightAccounting, LevelDelete)) return;
    // Any answer other than OK leaves the movement in place.
    if (kp::dialogs().message(QString::fromUtf8("Kayıt silinecek, emin misiniz ?"), kp::Buttons::OkCancel, windowTitle(),
                              kp::Icon::Question) != kp::Answer::Ok)
        return;
    if (kp::Status s = deleteMovement(table(), title()); !s)
        kp::dialogs().message(s.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
    // Runs after a failed deletion too, so the grid shows what the table really holds.
    refresh(false);
}

void MovementList::receipt() {
    kp::Table& t = table();
    // The receipt prints from a cursor with the same fields as the movement table, holding at most
    // the one current movement. Without a current row it stays empty and the preview still opens.
    auto sill = kp::Table::cursor(t.fields());
    const int r = grid_->currentRow();
    if (r >= 0 && r < int(recnos_.size()) && t.go(recnos_[size_t(r)])) {
        if (kp::Status s = sill->append(); s) sill->gatherFrom(t);
        sill->goTop();
    }
    // Must come before the run, which finds the cursor by this name.
    kp::ws().put(QStringLiteral("sill"), sill);
    kp::ws().select(movementKind(ctx().gislem).table);
    ProgramEnv env;
    kp::report::ReportRun run(QStringLiteral("yazici\\gidermakbuz"));
    run.setTable(QStringLiteral("sill")).setGlobals(&env);
    if (kp::Status s = run.preview(); !s) kp::dialogs().message(s.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
}

// Lifts the two heading conditions only; a chosen date range stays in force. The current movement
// is kept if it is still listed.
void MovementList::wholeList() {
    MovementGlobals& g = movementGlobals();
    g.a_ana.clear();
    g.a_alt.clear();
    filter_.main.clear();
    filter_.sub.clear();
    mainList_->setCurrentIndex(-1);
    subList_->clear();
    mainShown_->clear();
    subShown_->clear();
    refresh(false);
}

void MovementList::chooseDates() {
    // A dialog that was not confirmed leaves the filter and the grid untouched. Otherwise the
    // chosen range is taken from the context.
    if (!tarihdegistir(this, DateMode::Range)) return;
    filter_.from = ctx().ilktar;
    filter_.to = ctx().sontar;
    fromShown_->setText(kp::dmy(filter_.from));
    toShown_->setText(kp::dmy(filter_.to));
    refresh(true);
}

void MovementList::send() {
    if (!yetkiVar(RightAccountReports, LevelLook)) {
        kp::dialogs().wait(yetkiYokMesaji(), 3);
        return;
    }
    // The context is shared, so the list's own range is put there again before the report is built
    // and run.
    ctx().ilktar = filter_.from;
    ctx().sontar = filter_.to;
    // The combo box was filled from movementReportOrders(), so its index is the order entry that
    // the builder expects.
    if (kp::Status s = buildMovementReport(table(), filter_, order_->currentIndex()); !s) {
        kp::dialogs().message(s.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        return;
    }
    kp::ws().select(movementKind(ctx().gislem).table);
    kp::Status s;
    if (excel_->isChecked()) {
        const QString name = kp::askXlsxFile(QString::fromUtf8("Excel dosya adı"), QStringLiteral("gider"));
        // No file name means the user gave up, so the list ends here without a message.
        if (name.isEmpty()) return;
        s = kp::tellXlsxWritten(kp::writeTableXlsx(name, kp::ws()[QStringLiteral("giderler")]), name);
    } else {
        ProgramEnv env;
        kp::report::ReportRun run(QStringLiteral("yazici\\giderrapor"));
        run.setTable(QStringLiteral("giderler")).setGlobals(&env);
        s = run.preview();
    }
    // A successful status can carry a message as well, and it is shown like an error; only success
    // without a message stays silent.
    if (!s || !s.message().isEmpty()) kp::dialogs().message(s.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
}

// Runs modally: the list lives on the stack and is gone when the call returns.
void ggidh2(QWidget* parent) {
    MovementList l(parent);
    l.exec();
}

}  // namespace kc::accounting

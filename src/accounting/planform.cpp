/*
 * Shows one student's fee plan in a modal dialog and keeps it in a Plan object until it is saved.
 * The constructor loads the plan from the account row, builds the widgets and fills them; from
 * then on handlers read a box, change plan_ and draw it again through showAll or showRows.
 * filling_ is set while the widgets are filled, so that their change signals are not taken for
 * user input. save checks every box and cell again before saveCardPlan writes, and reject asks
 * about saving before the dialog is left.
 */
#include "accounting/planform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "accounting/account.h"
#include "accounting/money.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// The validator only limits the characters and the length, so 1,2,3 can be typed. Whether the text
// is a number that fits is decided when the box is read.
QLineEdit* numberBox(QWidget* parent, const char* name, int x, int y, int w = 90) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setGeometry(x, y, w, 22);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,10}")), e));
    return e;
}


// The order is the column order of the grid: the header texts, the widths and the column count of
// 8 in build have to follow it.
enum Col { ColLock, ColLabel, ColDue, ColAmount, ColPaid, ColDebt, ColBank, ColNote };

// The plan's amounts are kept in five characters of the account row: whole lira up to 99,999.
const kp::FieldDef& amountField() {
    static const kp::FieldDef f{QStringLiteral("MIKTAR"), 'N', 5, 0};
    return f;
}

// A discount amount is kept in ten places with two decimals (info23 / info24).
const kp::FieldDef& discountField() {
    static const kp::FieldDef f{QStringLiteral("INDIRIM"), 'N', 10, 2};
    return f;
}

}  // namespace

PlanEditor::PlanEditor(QWidget* parent) : QDialog(parent) {
    setObjectName("muh_taksit");
    setWindowTitle(u8("Ücret ve Taksit Düzenleme"));
    setFixedSize(1000, 700);
    const Context& c = ctx();
    Slots sl;
    Fees fees;
    Discounts discounts;
    // When the table is not open or the row cannot be reached, the editor opens on default slots,
    // fees and discounts; savePlan then reports the missing account row.
    if (kp::Table* t = kp::ws().get(QStringLiteral("muhogrenci2")); t && c.ogrenci_yer > 0 && t->go(c.ogrenci_yer)) {
        sl = readSlots(*t);
        fees = decodeFees(t->c(QStringLiteral("veli_id")), t->c(QStringLiteral("carino")));
        discounts = decodeDiscounts(t->c(QStringLiteral("info23")), t->c(QStringLiteral("info24")));
    }
    if (kp::Table* b = kp::ws().get(QStringLiteral("banka")))
        for (b->goTop(); !b->eof(); b->skip())
            if (!kp::trim(b->c(QStringLiteral("bankaadi"))).isEmpty()) banks_ << kp::trim(b->c(QStringLiteral("bankaadi")));
    // The order matters: build puts banks_ into its lists, and showAll writes into widgets that
    // build has created. The plan is shown as stored, since nothing is recomputed on opening.
    plan_.load(sl, fees, discounts, kp::clock().today());
    build();
    showAll();
}

void PlanEditor::build() {
    const Context& c = ctx();
    displayBox(this, "ogrenci", 12, 10, 480)
        ->setText(studentLine());
    // These are the account card's totals. They are written once and stay as they were while the
    // plan is edited.
    const kp::Decimal totals[] = {c.a_toplam, c.a_odenen, c.a_toplam - c.a_odenen};
    const char* names[] = {"Text1", "Text2", "Text3"};
    const char* captions[] = {"Toplam", "Ödenen", "Kalan"};
    for (int i = 0; i < 3; ++i) {
        placeLabel(u8(captions[i]), this, 510 + i * 160, 10, 56);
        QLineEdit* e = displayBox(this, names[i], 566 + i * 160, 10, 90);
        e->setAlignment(Qt::AlignRight);
        e->setText(moneyText(totals[i]));
    }

    // Fee components, discounts, incentive and the net fee.
    const char* feeNames[] = {"Eegitim", "eyemek", "eservis", "ediger"};
    const char* feeCaptions[] = {"EĞİTİM ÜCRETİ", "YEMEK ÜCRETİ", "SERVİS ÜCRETİ", "DİĞER"};
    int y = 44;
    for (int i = 0; i < 4; ++i, y += 26) {
        placeLabel(u8(feeCaptions[i]), this, 12, y, 150);
        fees_[size_t(i)] = numberBox(this, feeNames[i], 166, y);
        connect(fees_[size_t(i)], &QLineEdit::editingFinished, this, [this, i] {
            // The order has to match feeNames and feeCaptions above and the array in showAll,
            // because the index i is all that ties a box to its fee.
            int* f[] = {&plan_.fee.education, &plan_.fee.meal, &plan_.fee.bus, &plan_.fee.other};
            const std::optional<int> v = takeAmount(fees_[size_t(i)]);
            // editingFinished also comes when a box is merely left. Recomputing then would replace
            // amounts typed into unlocked rows by the equal split, so only a changed value counts.
            if (v && *v != *f[i]) {
                *f[i] = *v;
                recompute();
            }
        });
    }
    placeLabel(u8("LİSTE FİYATI"), this, 12, y, 150);
    list_ = displayBox(this, "ETOPLAM1", 166, y, 90);
    list_->setAlignment(Qt::AlignRight);

    y = 44;
    for (int i = 0; i < 6; ++i, y += 26) {
        placeLabel(discountNames()[i], this, 290, y, 140);
        disc_[size_t(i)] = numberBox(this, qPrintable(QStringLiteral("ei%1").arg(i + 1)), 434, y);
        pct_[size_t(i)] = new QSpinBox(this);
        pct_[size_t(i)]->setObjectName(QStringLiteral("ei%1y").arg(i + 1));
        pct_[size_t(i)]->setRange(0, 100);
        pct_[size_t(i)]->setSuffix(QStringLiteral(" %"));
        pct_[size_t(i)]->setGeometry(530, y, 64, 22);
        connect(disc_[size_t(i)], &QLineEdit::editingFinished, this, [this, i] {
            const std::optional<kp::Decimal> typed = takeDiscount(disc_[size_t(i)]);
            if (!typed) return;
            const kp::Decimal v = *typed;
            // Leaving the box untouched must not go on, or a discount given as a percentage would
            // be turned into a fixed amount.
            if (v == plan_.discount[size_t(i)]) return;
            plan_.discount[size_t(i)] = v;
            plan_.percent[size_t(i)] = 0;  // typed as an amount: it stays as typed
            recompute();
        });
        connect(pct_[size_t(i)], &QSpinBox::valueChanged, this, [this, i](int v) {
            // showAll sets this box too. Without the guard a changed percentage would start
            // another recompute in the middle of the fill.
            if (filling_) return;
            plan_.percent[size_t(i)] = v;
            recompute();
        });
    }
    placeLabel(u8("İndirimler Toplamı"), this, 290, y, 140);
    discTotal_ = numberBox(this, "eit", 434, y);
    connect(discTotal_, &QLineEdit::editingFinished, this, [this] {
        // A typed total is not taken into the plan. When it differs, the recompute puts the sum of
        // the six discounts back into the box.
        if (parseMoney(discTotal_->text()) != plan_.discountTotal) recompute();
    });

    int x = 640;
    y = 44;
    placeLabel(u8("DEVLET TEŞVİĞİ"), this, x, y, 170);
    incentive_ = numberBox(this, "e_tesvik", x + 176, y);
    connect(incentive_, &QLineEdit::editingFinished, this, [this] {
        const std::optional<int> typed = takeAmount(incentive_);
        if (!typed) return;
        const kp::Decimal v = kp::Decimal::fromInt(*typed);
        if (v == plan_.incentive) return;
        plan_.incentive = v;
        recompute();
    });
    y += 26;
    placeLabel(u8("NET ÖĞRENCİ ÜCRETİ"), this, x, y, 170);
    net_ = displayBox(this, "E_TOPLAM", x + 176, y, 90);
    net_->setAlignment(Qt::AlignRight);
    y += 26;
    placeLabel(u8("Peşianat"), this, x, y, 170);
    down_ = numberBox(this, "epesin", x + 176, y);
    connect(down_, &QLineEdit::editingFinished, this, [this] {
        if (const std::optional<int> v = takeAmount(down_)) plan_.downPayment = *v;
    });
    y += 26;
    placeLabel(u8("Taksitlendirilecek Miktar"), this, x, y, 170);
    spread_ = displayBox(this, "etm", x + 176, y, 90);
    spread_->setAlignment(Qt::AlignRight);
    y += 26;
    placeLabel(u8("Taksit Sayısı"), this, x, y, 170);
    count_ = new QSpinBox(this);
    count_->setObjectName("e_taksit");
    count_->setRange(0, kMaxInstalments);
    count_->setGeometry(x + 176, y, 60, 22);
    connect(count_, &QSpinBox::valueChanged, this, [this](int v) {
        if (filling_) return;
        // Only a blank start takes the first due date; a typed one stays for the save to read.
        QDate typed;
        // The input mask keeps its slashes in the text even when no digit is typed, so an isEmpty
        // test would not find a blank date. Only `blank` is used here; the parse result is
        // ignored.
        bool blank = false;
        (void)kp::parseTypedDate(start_->text(), &typed, &blank);
        // The first instalment falls one month after today, for example 28/02 when today is 31/01
        // in a common year. The text has to be set before recompute, which reads the start date
        // from this box.
        if (v > 0 && blank)
            start_->setText(kp::dmy(oneMonthLater(plan_.today, plan_.today.day())));
        recompute();
    });
    y += 26;
    placeLabel(u8("Taksit miktarlarında yuvarlama"), this, x, y, 200);
    rounding_ = new QComboBox(this);
    rounding_->setObjectName("yuvarlama");
    rounding_->addItems({u8("Yuvarlama yok"), u8("5 TL"), u8("10 TL"), u8("50 TL")});
    rounding_->setGeometry(x + 204, y, 130, 22);
    // The list order is the order of the Rounding values, and the clamp turns the index -1 of an
    // empty choice into None. The choice alone moves no amount; the next recompute applies it.
    connect(rounding_, &QComboBox::currentIndexChanged, this,
            [this](int i) { plan_.rounding = Rounding(std::clamp(i, 0, 3)); });

    // The "Uygula" row.
    y = 232;
    placeLabel(u8("Taksit başlama tarihi"), this, 12, y, 150);
    start_ = new QLineEdit(this);
    start_->setObjectName("ilktar");
    start_->setInputMask(QStringLiteral("99/99/9999"));
    start_->setGeometry(166, y, 90, 22);
    startApply_ = formButton(u8("Uygula"), this, "tarihuygula", 260, y - 2, 70, 26);
    connect(startApply_, &QPushButton::clicked, this, [this] {
        const std::optional<QDate> start = takeDate(start_->text(), start_);
        if (!start) return;
        plan_.startField = *start;
        // Only the due dates of unlocked rows move; amounts typed by hand stay, which a full
        // recompute would not grant.
        plan_.applyStartDate();
        showRows();
    });
    placeLabel(u8("Tüm taksitlerin borç türü"), this, 346, y, 160);
    debtType_ = new QComboBox(this);
    debtType_->setObjectName("borcturu");
    debtType_->addItems(paymentTypes());
    debtType_->setGeometry(508, y, 110, 22);
    auto* debtApply = formButton(u8("Uygula"), this, "borcuygula", 622, y - 2, 70, 26);
    connect(debtApply, &QPushButton::clicked, this, [this] {
        plan_.applyDebtType(debtType_->currentText());
        showRows();
    });
    placeLabel(u8("Tüm taksitler için banka"), this, 706, y, 150);
    bank_ = new QComboBox(this);
    bank_->setObjectName("bankasec");
    bank_->addItems(banks_);
    bank_->setGeometry(706, y + 24, 200, 22);
    auto* bankApply = formButton(u8("Uygula"), this, "bankauygula", 910, y + 22, 70, 26);
    connect(bankApply, &QPushButton::clicked, this, [this] {
        plan_.applyBank(bank_->currentText());
        showRows();
    });

    grid_ = new QTableWidget(kSlots, 8, this);
    grid_->setObjectName("krkart");
    grid_->setHorizontalHeaderLabels({u8("KİLİT"), u8("TAKSİT"), u8("VADE TAR."), u8("MİKTAR"), u8("ÖDENEN"),
                                      u8("BORÇ TÜRÜ"), u8("BANKA"), u8("AÇIKLAMA")});
    grid_->verticalHeader()->setVisible(false);
    grid_->verticalHeader()->setDefaultSectionSize(18);
    grid_->setGeometry(12, 286, 976, 364);
    const int widths[] = {50, 90, 100, 80, 80, 140, 200, 210};
    for (int i = 0; i < 8; ++i) grid_->setColumnWidth(i, widths[i]);
    for (int r = 0; r < kSlots; ++r) {
        // setCellWidget gives the table ownership of the list. The handler can keep r because the
        // rows are never sorted or moved, and the blank first entry stands for a row without a
        // debt type.
        auto* debt = new QComboBox;
        debt->addItem(QString());
        debt->addItems(paymentTypes());
        grid_->setCellWidget(r, ColDebt, debt);
        connect(debt, &QComboBox::currentTextChanged, this, [this, r](const QString& t) {
            if (!filling_) plan_.rows[size_t(r)].debtType = t;
        });
        auto* bank = new QComboBox;
        bank->addItem(QString());
        bank->addItems(banks_);
        grid_->setCellWidget(r, ColBank, bank);
        connect(bank, &QComboBox::currentTextChanged, this, [this, r](const QString& t) {
            // Cut to 15 characters like the name set for all rows by applyBank, so both ways store
            // the same text.
            if (!filling_) plan_.rows[size_t(r)].bank = t.left(15);
        });
    }
    connect(grid_, &QTableWidget::cellChanged, this, &PlanEditor::gridChanged);

    save_ = formButton(u8("kaydet"), this, "kaydet", 868, 658, 120, 32);
    connect(save_, &QPushButton::clicked, this, [this] {
        if (save()) accept();
    });
    QToolButton* close = closePictureButton(this, 950, 40);
    // Drops the connections the button came with, so that a click reaches only reject and its
    // question about saving.
    close->disconnect();
    connect(close, &QToolButton::clicked, this, &PlanEditor::reject);
}

// An empty result means that the refusal has already been shown at the box, so callers just stop
// and add no message of their own.
std::optional<int> PlanEditor::takeAmount(QLineEdit* e) {
    const kp::Result<int> r = readWholeLira(e->text(), amountField());
    if (!r) {
        refuseInput(e, r.message());
        return std::nullopt;
    }
    return r.value();
}

// Works like takeAmount, but keeps two decimals, since discounts are not limited to whole lira.
std::optional<kp::Decimal> PlanEditor::takeDiscount(QLineEdit* e) {
    const kp::Result<kp::Decimal> r = readMoney(e->text(), discountField());
    if (!r) {
        refuseInput(e, r.message());
        return std::nullopt;
    }
    return r.value();
}

bool PlanEditor::takeCell(int r, int col) {
    QTableWidgetItem* i = grid_->item(r, col);
    // Cells of other columns, and cells without an item, have nothing to read and count as
    // accepted.
    if (!i || (col != ColDue && col != ColAmount)) return true;
    PlanRow& row = plan_.rows[size_t(r)];
    QString refusal;
    if (col == ColDue) {
        const kp::Result<QDate> d = kp::readTypedDate(i->text());
        if (d) row.due = d.value();
        else refusal = d.message();
    } else {
        const kp::Result<int> v = readWholeLira(i->text(), amountField());
        if (!v) {
            refusal = v.message();
        } else if (v.value() != row.amount) {
            // setAmount moves the difference into the last row: with 200 down and two rows of 400,
            // typing 500 into row 1 leaves 300 in row 2. That is why the whole grid is drawn
            // again. showRows replaces the items, so `i` must not be used after it.
            plan_.setAmount(r, v.value());
            showRows();
        }
    }
    if (refusal.isEmpty()) return true;
    // The plan keeps its old value. The cell is made current so that the user sees which one the
    // message is about.
    grid_->setCurrentCell(r, col);
    refuseInput(grid_, refusal);
    return false;
}

// Copies the whole plan into the widgets. The rounding list is left out, as it changes only by the
// user's choice.
void PlanEditor::showAll() {
    filling_ = true;
    const int f[] = {plan_.fee.education, plan_.fee.meal, plan_.fee.bus, plan_.fee.other};
    for (int i = 0; i < 4; ++i) fees_[size_t(i)]->setText(QString::number(f[i]));
    for (int i = 0; i < 6; ++i) {
        disc_[size_t(i)]->setText(moneyText(plan_.discount[size_t(i)]));
        pct_[size_t(i)]->setValue(plan_.percent[size_t(i)]);
    }
    list_->setText(moneyText(plan_.listPrice));
    discTotal_->setText(moneyText(plan_.discountTotal));
    incentive_->setText(moneyText(plan_.incentive));
    net_->setText(moneyText(plan_.netFee));
    down_->setText(QString::number(plan_.downPayment));
    spread_->setText(moneyText(plan_.toSpread));
    count_->setValue(plan_.count);
    start_->setText(plan_.startField.isValid() ? kp::dmy(plan_.startField) : QString());
    // filling_ is a plain flag, not a counter, and showRows clears it at its end. The call
    // therefore has to come last; anything filled after it would run unguarded.
    filling_ = false;
    showRows();
}

void PlanEditor::showRows() {
    filling_ = true;
    for (int r = 0; r < kSlots; ++r) {
        const PlanRow& row = plan_.rows[size_t(r)];
        // Locked rows are pale yellow, rows with an amount grey and the others white; the lock
        // colour wins over the amount.
        const QColor colour = row.locked ? QColor(255, 255, 204) : row.amount > 0 ? QColor(235, 235, 235) : QColor(Qt::white);
        auto put = [&](int col, const QString& text, bool editable, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
            auto* i = new QTableWidgetItem(text);
            i->setTextAlignment(a);
            if (!editable) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            i->setBackground(colour);
            // The table takes ownership of the new item and deletes the one it replaces, so item
            // pointers from before this call are no longer valid.
            grid_->setItem(r, col, i);
            return i;
        };
        QTableWidgetItem* lock = put(ColLock, QString(), false);
        lock->setFlags((lock->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        lock->setCheckState(row.locked ? Qt::Checked : Qt::Unchecked);
        put(ColLabel, row.label, false);
        put(ColDue, row.due.isValid() ? kp::dmy(row.due) : QString(), true);
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        put(ColAmount, row.amount ? QString::number(row.amount) : QString(), true, right);
        put(ColPaid, row.paid ? QString::number(row.paid) : QString(), false, right);
        put(ColNote, row.note, true);
        auto* debt = static_cast<QComboBox*>(grid_->cellWidget(r, ColDebt));
        // A debt type that is not in the list shows as the blank entry. The plan still keeps the
        // stored text, because the list's handler does nothing while filling_ is set.
        debt->setCurrentIndex(std::max(0, debt->findText(row.debtType)));
        auto* bank = static_cast<QComboBox*>(grid_->cellWidget(r, ColBank));
        // A bank cut to 15 characters, or one no longer in the bank table, is missing from the
        // list. It is added to this row's list so that the stored name can be shown.
        if (bank->findText(row.bank) < 0) bank->addItem(row.bank);
        bank->setCurrentIndex(bank->findText(row.bank));
    }
    net_->setText(moneyText(plan_.netFee));
    down_->setText(QString::number(plan_.downPayment));
    filling_ = false;
}

// Brings down payment, count and start date from their boxes into the plan before calculating,
// because showAll afterwards overwrites those boxes with the plan's values. Fees, discounts and
// incentive are already in the plan, put there by their own handlers.
void PlanEditor::recompute() {
    filling_ = true;
    // A box that does not read keeps the plan's value; saving refuses it with its message.
    if (const kp::Result<int> down = readWholeLira(down_->text(), amountField())) plan_.downPayment = down.value();
    plan_.count = count_->value();
    if (const kp::Result<QDate> start = kp::readTypedDate(start_->text())) plan_.startField = start.value();
    filling_ = false;
    plan_.recompute();
    showAll();
}

void PlanEditor::gridChanged(int r, int col) {
    // cellChanged also comes for the items showRows sets, so without filling_ each redraw would be
    // read back as typing.
    if (filling_ || r < 0 || r >= kSlots) return;
    PlanRow& row = plan_.rows[size_t(r)];
    QTableWidgetItem* i = grid_->item(r, col);
    if (!i) return;
    switch (col) {
    case ColLock:
        row.locked = r == 0 || i->checkState() == Qt::Checked;  // the down payment is always locked
        // The redraw gives the row its new colour, and ticks row 0 again when the user has cleared
        // it.
        showRows();
        break;
    case ColDue:
    case ColAmount: takeCell(r, col); break;
    // The plan keeps the first 15 characters; the cell shows the full text until the next redraw.
    case ColNote: row.note = i->text().left(15); break;
    default: break;
    }
}

// Returns true only when the plan has been written; the callers then close the dialog. The boxes
// are read again because a refusal on leaving a box does not stop the user from going on to the
// save button. Their values are only checked here, since the handlers have already stored them.
bool PlanEditor::save() {
    // Every box and cell is read before anything is written.
    for (QLineEdit* e : {fees_[0], fees_[1], fees_[2], fees_[3], incentive_, down_})
        if (!takeAmount(e)) return false;
    for (QLineEdit* e : disc_)
        if (!takeDiscount(e)) return false;
    // Checks that the date can be read; it does not move the due dates, which is left to recompute
    // and the apply button.
    if (!takeDate(start_->text(), start_)) return false;
    // All rows are read, also those beyond the count. A cell whose amount differs from the plan
    // goes through setAmount, so this pass can still shift the remainder.
    for (int r = 0; r < kSlots; ++r)
        for (int col : {int(ColDue), int(ColAmount)})
            if (!takeCell(r, col)) return false;
    // Comes after the cells, because they can still change the amounts. Each number may fit its
    // own box while the net fee, a sum of several, does not.
    if (const QString refusal = planTooLarge(plan_); !refusal.isEmpty()) {
        kp::dialogs().message(refusal, kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        return false;
    }
    auto saved = saveCardPlan(plan_);
    if (!saved) {
        kp::dialogs().message(saved.status().message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        return false;
    }
    // False without a message when the student has paid something and the net fee is 0; the dialog
    // then stays open.
    return saved.value();
}

// Overrides the QDialog slot, so Escape and the window's close button lead to the same question as
// the picture button. Yes closes only if the save succeeds, No drops the edits, and any other
// answer keeps the dialog open.
void PlanEditor::reject() {
    switch (kp::dialogs().message(u8("Yaptığınız değişiklikleri kaydetmek ister misiniz ?"), kp::Buttons::YesNoCancel,
                                  u8("Kayıt uyarısı"), kp::Icon::Question, kp::Answer::Yes)) {
    case kp::Answer::Yes:
        if (save()) accept();
        return;
    // The base class has to be named here: a plain reject() would call this method again and
    // repeat the question.
    case kp::Answer::No: QDialog::reject(); return;
    default: return;
    }
}

// The dialog's result is not passed on. A caller can tell that a plan was written from degisiklik
// in the shared context, which saveCardPlan sets.
void runPlanEditor(QWidget* parent) {
    PlanEditor f(parent);
    f.exec();
}

}  // namespace kc::accounting

/*
 * Lets the user pick a student or teacher and then view and edit that person's session fees and
 * payments. PersonPicker copies the people into a cursor and writes the chosen one into the shared
 * Context; AccountForm reads that choice when it is built, lists sessions and payments with their
 * totals, and opens PaymentEditor to add or change a payment. The editor reports back through the
 * Context as well: degisken6 says that something was saved and degisken7 which record it was.
 * Because of this hand-over, the values must be set before the next form is constructed.
 */
#include "sessions/kiosk/sessionaccountforms.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <set>

#include "core/fieldbox.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/formkit.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "core/typeahead.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::kiosk {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QColor kSlot(128, 255, 255);
kp::Table& sessionTable() { return kp::ws()[QStringLiteral("birebir")]; }
QString dateText(const QDate& d) { return d.isValid() ? kp::dmy(d) : QString(); }

// The row must already exist in the grid. The grid owns the items and deletes the ones they
// replace, so a row can be refilled in place. An invalid colour, the default, leaves the
// background as it is.
void setRow(QTableWidget* g, int row, const QStringList& cells, const QColor& colour = {}) {
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        if (colour.isValid()) item->setBackground(colour);
        g->setItem(row, c, item);
    }
}

void heading(QDialog* f, const QString& text, int w) {
    QLabel* l = placeLabel(text, f, 12, 8, w, 28);
    l->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
}

}  // namespace

// ---------------------------------------------------------------- pickers

PersonPicker::PersonPicker(AccountKind kind, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), kind_(kind) {
    const bool student = kind == AccountKind::Student;
    setObjectName(student ? QStringLiteral("aogrencisec") : QStringLiteral("aogretmensec"));
    setWindowTitle(student ? u8("Öğrenci Etüt Muhasebe") : u8("Öğretmen Etüt Muhasebe"));
    setFixedSize(820, 600);
    heading(this, windowTitle(), 500);
    closePictureButton(this, 776, 6);
    const QString table = student ? QStringLiteral("ogrenci") : QStringLiteral("ogretmen");
    if (kp::Status s = dosyaac(table, YearFolder); !s) kp::dialogs().message(s.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
    kp::Table& src = kp::ws()[table];
    src.setFilter({});
    using kp::query::col;
    using kp::query::computed;
    std::vector<kp::query::Column> cols;
    if (student) cols.push_back(col(src, QStringLiteral("no")));
    cols.push_back(col(src, QStringLiteral("adisoyadi")));
    cols.push_back(col(src, student ? QStringLiteral("sinif") : QStringLiteral("brans")));
    // A person's record number in the cursor can differ from that in the source table, so the
    // source number is carried along in dbfyer for choose() to hand on.
    cols.push_back(computed({QStringLiteral("dbfyer"), 'N', 10, 0}, [](const kp::Table& t) { return kp::Value(t.recno()); }));
    cols.push_back(col(src, student ? QStringLiteral("bbucret1") : QStringLiteral("ucret1")));
    // The blank row a new student or teacher table starts with is nobody.
    auto rows = kp::query::select(src, [](const kp::Table& t) { return namedRow(t); }, cols);
    // If the select fails, a cursor with just the name column takes its place, so the form still
    // has a table to order and bind.
    sill_ = rows ? rows.value() : kp::Table::cursor({{QStringLiteral("adisoyadi"), 'C', 25, 0}});
    sill_->addTag({QStringLiteral("sillx"), QStringLiteral("adisoyadi")});
    kp::ws().put(QStringLiteral("sill"), sill_);

    int x = 12;
    if (student) {
        classes_ = listGrid(this, "siniflar", 1, {u8("Sınıflar")});
        classes_->setGeometry(12, 44, 150, 440);
        // Sorts in Turkish letter order and drops repeats: thirty students of one class give one
        // line. Students without a class share one empty line, which filters like the others. The
        // comparison function is passed in because a default function pointer would be null.
        std::set<QString, decltype(&kp::trLess)> names(&kp::trLess);
        for (sill_->goTop(); !sill_->eof(); sill_->skip()) names.insert(kp::trim(sill_->c(QStringLiteral("sinif"))));
        classes_->setRowCount(int(names.size()));
        int r = 0;
        for (const QString& n : names) classes_->setItem(r++, 0, new QTableWidgetItem(n));
        connect(classes_, &QTableWidget::currentCellChanged, this, [this](int row) { chooseClass(row); });
        x = 170;
    }
    model_ = new TableGridModel(this, student ? std::vector<TableGridModel::Column>{{QStringLiteral("no"), QStringLiteral("No")},
                                                                                   {QStringLiteral("adisoyadi"), u8("Öğrenci Adı Soyadı")},
                                                                                   {QStringLiteral("sinif"), QStringLiteral("Sinif")}}
                                              : std::vector<TableGridModel::Column>{{QStringLiteral("adisoyadi"), u8("Öğretmen Adı Soyadı")},
                                                                                   {QStringLiteral("brans"), QStringLiteral("Ders")}});
    people_ = new QTableView(this);
    people_->setObjectName(QStringLiteral("kisiler"));
    people_->setGeometry(x, 44, 810 - x - 8, 440);
    people_->setModel(model_);
    listGridLook(people_);
    people_->installEventFilter(this);
    sill_->setOrder(QStringLiteral("sillx"));
    sill_->goTop();
    model_->bind(sill_.get());
    people_->setColumnWidth(student ? 1 : 0, 260);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(people_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { choose(i.row()); });
    const int y = 496;
    if (student) {
        connect(formButton(u8("Tüm Liste"), this, "tumliste", 12, y, 150), &QPushButton::clicked, this, [this] { chooseClass(-1); });
        captionLabel(QStringLiteral("No"), this, 170, y, 60);
        no_ = displayBox(this, "no", 236, y, 100);
    }
    captionLabel(u8("Adı Soyadı"), this, 340, y, 90);
    name_ = displayBox(this, "adisoyadi", 436, y, 250);
    if (student) {
        captionLabel(u8("Sınıfı"), this, 340, y + 30, 90);
        cls_ = displayBox(this, "sinif", 436, y + 30, 120);
    }
    open_ = formButton(u8("Etüt Muhasebe İşlemleri"), this, "muhasebe", 560, y + 56, 240, 32);
    connect(open_, &QPushButton::clicked, this, &PersonPicker::openAccount);
    // Starts with nobody chosen, so a person left in the Context by an earlier form is not opened
    // by mistake.
    clearChoice();
}

// Puts '*' in the text fields and 0 in degisken2, the value openAccount() tests. The teacher form
// has no number or class box, so those pointers may be null.
void PersonPicker::clearChoice() {
    Context& c = ctx();
    c.aktifsinif = c.aktifogr = c.aktifno = QStringLiteral("*");
    c.degisken2 = kp::Value(0);
    for (QLineEdit* b : {no_, name_, cls_})
        if (b) b->clear();
}

// Leaves the Context untouched when the row has no record, which shows as 0. For a teacher,
// aktifno and aktifsinif keep the '*' from clearChoice(), and the fee comes from ucret1 instead of
// bbucret1.
void PersonPicker::choose(int row) {
    const int record = model_->recordAt(row);
    if (record == 0 || !sill_->go(record)) return;
    Context& c = ctx();
    const bool student = kind_ == AccountKind::Student;
    c.aktifogr = kp::trim(sill_->c(QStringLiteral("adisoyadi")));
    if (student) {
        c.aktifno = kp::trim(sill_->c(QStringLiteral("no")));
        c.aktifsinif = kp::trim(sill_->c(QStringLiteral("sinif")));
    }
    c.degisken2 = kp::Value(int(sill_->n(QStringLiteral("dbfyer"))));
    c._bbucret1 = sill_->dec(student ? QStringLiteral("bbucret1") : QStringLiteral("ucret1"));
    name_->setText(c.aktifogr);
    if (no_) no_->setText(c.aktifno);
    if (cls_) cls_->setText(c.aktifsinif);
}

// Row -1, which the full-list button passes, removes the filter; otherwise only the records whose
// trimmed class equals the chosen text remain. The choice is cleared first, since the person may
// not be in the new list.
void PersonPicker::chooseClass(int row) {
    clearChoice();
    if (row < 0 || !classes_ || !classes_->item(row, 0)) {
        sill_->setFilter({});
    } else {
        const QString cls = classes_->item(row, 0)->text();
        ctx().degisken1 = kp::Value(cls);
        sill_->setFilter([cls](const kp::Table& t) { return kp::trim(t.c(QStringLiteral("sinif"))) == cls; });
    }
    sill_->goTop();
    // Rebinding the model can change the current row; with the signals blocked that does not reach
    // choose(), and nobody is chosen until the user picks a row.
    const QSignalBlocker block(people_->selectionModel());
    model_->bind(sill_.get());
}

void PersonPicker::openAccount() {
    if (ctx().degisken2.toNumber() < 1) {
        kp::dialogs().wait(kind_ == AccountKind::Student ? u8("Öğrenci Seçimi Yapılmadı") : u8("Öğretmen Seçimi Yapılmadı"));
        return;
    }
    AccountForm f(this);
    f.exec();
}

// Enter opens the account, and other keys go to the type-ahead. Keys that are not its own return
// false and reach the table view, and ignored ones are swallowed. After the rest, the view is
// moved to the current record of sill_. Returning true also keeps the view's own keyboard search
// from acting on the same key.
bool PersonPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == people_ && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            openAccount();
            return true;
        }
        const TypeAhead r = typeAheadPress(k, ctx().ara, *sill_);
        if (r == TypeAhead::NotMine) return false;
        if (r == TypeAhead::Ignored) return true;
        showCurrentRecord(people_, *model_, 1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- account

AccountForm::AccountForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), kind_(accountKindOf(ctx().islem)), name_(ctx().aktifogr) {
    // The initialiser list has taken name_ from aktifogr and kind_ from islem, not from the
    // picker's own kind. Both must be set in the Context before this form is constructed.
    setObjectName(QStringLiteral("birebirmuh"));
    setWindowTitle(kp::trim(name_) + u8(" ETÜT MUHASEBE İŞLEMLERİ"));
    setFixedSize(1010, 700);
    heading(this, windowTitle(), 900);
    closePictureButton(this, 966, 6);
    Context& c = ctx();
    if (kp::Status s = dosyaac(QStringLiteral("birebir"), YearFolder); !s) showWarning(windowTitle(), s.message());
    sessionTable().setFilter({});
    // 0 means no payment is wanted, so fillPayments() starts on the first row.
    c.degisken7 = kp::Value(0);
    // A Decimal counts in units of 1 / kOne, so the fee is rounded before the division drops the
    // rest: 12.75 becomes 13, where the division alone would give 12.
    const int currentFee = int(c._bbucret1.rounded(0).units() / kp::Decimal::kOne);
    auto opened = kiosk::openAccount(sessionTable(), kind_, name_, currentFee);
    if (!opened) showWarning(windowTitle(), opened.message());
    else list_ = opened.value();

    sessions_ = listGrid(this, "etutler", 8,
                         {u8("Ders Tarihi"), QStringLiteral("Saat"), QStringLiteral("Saat"), u8("Öğretmen"), u8("Öğrenci"),
                          QStringLiteral("Ders"), u8("Ücreti"), u8("Sırano")});
    sessions_->setGeometry(12, 44, 640, 330);
    sessions_->setRowCount(int(list_.size()));
    for (int i = 0; i < int(list_.size()); ++i) {
        const AccountSession& s = list_[size_t(i)];
        // On a teacher's account the coloured rows are the ones whose fee can be edited:
        // showSession() tests the same slotFirst.
        const QColor colour = kind_ == AccountKind::Teacher && s.slotFirst ? kSlot : QColor(Qt::white);
        setRow(sessions_, i,
               {dateText(s.date), QString::number(s.hour), s.start, s.teacher, s.student, s.subject, QString::number(s.fee),
                QString::number(s.sirano)},
               colour);
    }
    const int widths[8] = {80, 40, 50, 130, 130, 90, 55, 50};
    for (int i = 0; i < 8; ++i) sessions_->setColumnWidth(i, widths[i]);
    connect(sessions_, &QTableWidget::currentCellChanged, this, [this](int row) { showSession(row); });

    const char* captions[] = {"Tarih", "Saat", "Öğretmen", "Öğrenci", "Ders", "Ders Ücreti"};
    QLineEdit** boxes[] = {&date_, &time_, &teacher_, &student_, &subject_, &fee_};
    for (int i = 0; i < 6; ++i) {
        captionLabel(u8(captions[i]), this, 660, 44 + i * 30, 100);
        *boxes[i] = i < 5 ? displayBox(this, "detay", 766, 44 + i * 30, 230) : textBox(this, "ucret", 766, 44 + i * 30, 80, 4);
    }
    // The session's fee of this account, as its field holds it (no sign).
    bindToField(fee_, sessionTable(), kind_ == AccountKind::Student ? QStringLiteral("ucret1") : QStringLiteral("ucret2"),
                {false, false});
    // Stays off until showSession() decides for the selected row; with no sessions it is not
    // turned on.
    fee_->setEnabled(false);
    connect(formButton(QStringLiteral("Kaydet"), this, "kaydet", 852, 194, 100), &QPushButton::clicked, this, &AccountForm::saveFee);

    payments_ = listGrid(this, "odemeler", 6,
                         {u8("Ödeme Tarihi"), u8("Ödeme Yapan"), QStringLiteral("Miktar"), u8("Açıklama"), u8("Ödeme Şekli"),
                          u8("Sırano")});
    payments_->setGeometry(12, 390, 640, 296);
    payments_->setColumnWidth(1, 160);
    payments_->setColumnWidth(3, 160);

    const char* totals[] = {"Birebir Ders saat ücreti (güncel)", "Toplam Borç", "Toplam Alınan Miktar", "Kalan Miktar"};
    QLineEdit** tboxes[] = {&current_, &owed_, &paid_, &left_};
    for (int i = 0; i < 4; ++i) {
        captionLabel(u8(totals[i]), this, 660, 390 + i * 30, 220);
        *tboxes[i] = displayBox(this, "toplam", 886, 390 + i * 30, 110);
        (*tboxes[i])->setAlignment(Qt::AlignRight);
    }
    connect(formButton(u8("Yeni Ödeme Ekle"), this, "yeniodeme", 660, 520, 336, 32), &QPushButton::clicked, this,
            [this] { editPayment(false); });
    change_ = formButton(u8("Ödeme Bilgi Değişikliği"), this, "odemedegis", 660, 558, 336, 32);
    connect(change_, &QPushButton::clicked, this, [this] { editPayment(true); });
    current_->setText(QString::number(currentFee));
    // Has to come before fillPayments(), whose showTotals() subtracts the payments from it.
    owed_total_ = totalOwed(list_);
    owed_->setText(QString::number(owed_total_));
    fillPayments();
    // Selecting the first cell fires currentCellChanged and so fills the detail boxes, which is
    // why it waits until they exist.
    if (!list_.empty()) sessions_->setCurrentCell(0, 0);
}

QPushButton* AccountForm::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

// The row is -1 when the grid has no current cell. Grid rows and list_ share their index, so the
// grid must not be sorted on its own.
void AccountForm::showSession(int row) {
    if (row < 0 || row >= int(list_.size())) return;
    const AccountSession& s = list_[size_t(row)];
    date_->setText(dateText(s.date));
    time_->setText(s.start);
    teacher_->setText(s.teacher);
    student_->setText(s.student);
    subject_->setText(s.subject);
    fee_->setText(QString::number(s.fee));
    fee_->setEnabled(kind_ == AccountKind::Student || s.slotFirst);
}

// Writes the table first and changes the form only when that succeeds. Without a selected session,
// an enabled fee box, the right to save or an accepted fee, it changes nothing.
void AccountForm::saveFee() {
    const int row = sessions_->currentRow();
    if ((teacher_->text() + student_->text()).trimmed().size() <= 2 || row < 0 || row >= int(list_.size())) return;
    AccountSession& s = list_[size_t(row)];
    if (!fee_->isEnabled() || !yetkiKontrol(RightSessions, LevelSave)) return;
    const std::optional<kp::TypedValue> typed = takeBox(fee_);
    if (!typed) return;
    const int fee = typed->whole();
    if (kp::Status st = setSessionFee(sessionTable(), kind_, s.recno, fee); !st) return showWarning(windowTitle(), st.message());
    // Adjusts the total by the difference, which needs the old s.fee: with 500 owed, changing a
    // fee from 100 to 120 gives 520. Saving the same fee again adds 0.
    owed_total_ += fee - s.fee;
    s.fee = fee;
    sessions_->item(row, 6)->setText(QString::number(fee));
    owed_->setText(QString::number(owed_total_));
    showTotals();
}

// Reads the payments afresh and puts the cursor on the record named by degisken7, which the editor
// sets to the payment just saved. If that is 0 or not in the list, the first row is taken.
void AccountForm::fillPayments() {
    pays_ = accountPayments(sessionTable(), kind_, name_);
    payments_->setRowCount(int(pays_.size()));
    int current = 0;
    const int wanted = int(ctx().degisken7.toNumber());
    for (int i = 0; i < int(pays_.size()); ++i) {
        const AccountPayment& p = pays_[size_t(i)];
        setRow(payments_, i, {dateText(p.date), p.payer, QString::number(p.amount), p.note, p.method, QString::number(p.sirano)});
        if (wanted > 0 && p.recno == wanted) current = i;
    }
    if (!pays_.empty()) payments_->setCurrentCell(current, 0);
    // A change needs a payment to change.
    change_->setEnabled(!pays_.empty());
    showTotals();
    payments_->setFocus();
}

void AccountForm::showTotals() {
    const int paid = totalPaid(pays_);
    paid_->setText(QString::number(paid));
    // Goes below zero when more was paid than owed: 500 owed and 600 paid shows -100.
    left_->setText(QString::number(owed_total_ - paid));
}

void AccountForm::editPayment(bool change) {
    if (!yetkiKontrol(RightSessions, LevelSave)) return;
    if (change && (pays_.empty() || payments_->currentRow() < 0)) return;
    Context& c = ctx();
    // Points into pays_, which fillPayments() replaces, so it may be used only until the editor
    // has closed.
    const AccountPayment* pay = change ? &pays_[size_t(payments_->currentRow())] : nullptr;
    c.degisken7 = kp::Value(pay ? pay->recno : 0);
    c.baslik = name_;
    c.gelyer = change ? QStringLiteral("D") : QStringLiteral("Y");
    // Cleared before each run, so that an editor closed without saving does not trigger a reload.
    c.degisken6 = kp::Value(false);
    PaymentEditor editor(kind_, pay, this);
    editor.exec();
    if (c.degisken6.toBool()) fillPayments();
}

// ---------------------------------------------------------------- payment editor

PaymentEditor::PaymentEditor(AccountKind kind, const AccountPayment* pay, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), kind_(kind), recno_(pay ? pay->recno : 0) {
    setObjectName(QStringLiteral("aaaa"));
    setWindowTitle(ctx().baslik + (pay ? u8(" ETÜT ÖDEME DEĞİŞİKLİĞİ") : u8(" YENİ ETÜT ÖDEME İŞLEMİ")));
    setFixedSize(520, 270);
    QLabel* title = placeLabel(windowTitle(), this, 12, 8, 460, 24);
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    closePictureButton(this, 476, 4);
    const char* captions[] = {"Tarih", "Ödeme Yapan", "Ödenen Miktar", "Ödeme Şekli", "Açıklama"};
    for (int i = 0; i < 5; ++i) captionLabel(u8(captions[i]), this, 12, 44 + i * 32, 130);
    date_ = dateEntryBox(this, "tarih", 148, 44, 110);
    // One character over the limit leaves room for a trailing '*', which save() does not count.
    payer_ = textBox(this, "odeyen", 148, 76, 300, kPayerLength + 1);
    amount_ = textBox(this, "miktar", 148, 108, 80, 4);
    // The amount box takes what the payment's field holds (a fifth digit is refused, not cut).
    if (!bindToField(amount_, sessionTable(), QStringLiteral("ucret2")))
        bindToField(amount_, kp::FieldDef{QStringLiteral("UCRET2"), 'N', 4, 0});
    method_ = new QComboBox(this);
    method_->setObjectName(QStringLiteral("sekil"));
    method_->setGeometry(148, 140, 160, 24);
    method_->addItems(paymentMethods());
    note_ = textBox(this, "aciklama", 148, 172, 300, 25);
    bindToField(note_, sessionTable(), QStringLiteral("aciklama"));
    connect(formButton(QStringLiteral("Kaydet"), this, "kaydet", 148, 214, 120, 32), &QPushButton::clicked, this, &PaymentEditor::save);
    // Changed inputs are marked as the other editors mark them.
    for (QLineEdit* e : {date_, payer_, amount_, note_})
        connect(e, &QLineEdit::textEdited, e, [e] { e->setStyleSheet(QStringLiteral("background: rgb(0,255,128);")); });
    // textEdited fires for typing, not for setText(), so the values loaded here are not marked as
    // changed.
    if (pay) {
        date_->setText(dateText(pay->date));
        payer_->setText(pay->payer);
        amount_->setText(QString::number(pay->amount));
        // A stored method that is not in the list gives -1 and falls back to the first entry.
        method_->setCurrentIndex(std::max(0, method_->findText(pay->method)));
        note_->setText(pay->note);
    } else {
        date_->setText(kp::dmy(kp::clock().today()));
        amount_->setText(QStringLiteral("0"));
    }
    date_->setFocus();
}

void PaymentEditor::save() {
    Context& c = ctx();
    // Every box is read before anything is written.
    const std::optional<QDate> date = takeDate(date_->text(), date_);
    if (!date) return;
    QString payer = kp::trim(payer_->text());
    while (payer.endsWith(u'*')) payer.chop(1);
    // Trailing stars are left out of the length check, but the entry below gets the text as typed.
    if (kp::trim(payer).size() > kPayerLength) return refuseInput(payer_, kp::textRefusal(kp::trim(payer), kPayerLength));
    const std::optional<kp::TypedValue> amount = takeBox(amount_);
    if (!amount) return;
    if (!takeBox(note_)) return;
    PaymentEntry e;
    e.date = *date;
    e.payer = payer_->text();
    e.amount = int(amount->number.units() / kp::Decimal::kOne);
    e.method = method_->currentText();
    e.note = note_->text();
    // The owner is the person chosen in the picker; for a teacher, choose() has left the number
    // and class at '*'.
    const AccountOwner owner{kind_, c.aktifogr, c.aktifno, c.aktifsinif};
    auto saved = savePayment(sessionTable(), recno_, owner, e);
    if (!saved) return showWarning(windowTitle(), saved.message());
    // Set only after a successful save: AccountForm reads them once exec() returns and selects
    // this record again.
    c.degisken7 = kp::Value(saved.value());
    c.degisken6 = kp::Value(true);
    accept();
}

// exec() blocks until the picker closes, and the account forms opened from it run inside that
// call.
void aogrencisec(QWidget* parent) {
    PersonPicker f(AccountKind::Student, parent);
    f.exec();
}

void aogretmensec(QWidget* parent) {
    PersonPicker f(AccountKind::Teacher, parent);
    f.exec();
}

}  // namespace kc::kiosk

/*
 * Builds the monthly invoice, support invoice and invoice report screens. The two invoice screens
 * share a base that places the grid, the class filter, the name search and the date; each supplies
 * its own model_ and the table that listTable() returns. Constructors open and prepare the tables
 * and set opened_ as their last step, and the entry functions at the end run a dialog only if it
 * is set. Printing writes its choices to the shared context first, because the report layouts read
 * the program's globals through ProgramEnv.
 */
#include "accounting/invoiceforms.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <set>

#include "accounting/studentinvoices.h"
#include "core/fieldbox.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/editgrid.h"
#include "core/findnext.h"
#include "core/formkit.h"
#include "core/programenv.h"
#include "core/tablegrid.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/query.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QString searchTip() {
    return u8("Bulmak istediğiniz değeri en az 3 harf yazarak \"Sonrakini bul\" butonuna tıklayınız.");
}

// An empty ogrdosya means the table ogrenci. The name is looked up at each call, so a change of
// ogrdosya takes effect at once.
kp::Table& reg() { return kp::ws()[ctx().ogrdosya.isEmpty() ? QStringLiteral("ogrenci") : ctx().ogrdosya]; }

// Silent for a successful status without text, so callers can pass on any result unchecked. A
// successful status that carries a message is shown too.
void warn(const QWidget* w, const kp::Status& s) {
    if (!s.ok() || !s.message().isEmpty())
        kp::dialogs().message(s.message(), kp::Buttons::Ok, w->windowTitle(), kp::Icon::Warning);
}

// Previews `layout` over `table` with the program's globals.
kp::Status preview(const QString& layout, kp::Table* table, QWidget* parent) {
    // env must outlive the preview, as run only gets a pointer to it. A layout name such as
    // fatura3c becomes yazici\fatura3c.
    ProgramEnv env;
    kp::report::ReportRun run(QStringLiteral("yazici\\") + layout);
    run.setTable(table).setGlobals(&env);
    return run.preview(parent);
}

// Same set-up as preview(), so the layout is designed against the same table and globals it is
// printed with. The monthly screen passes a null table while no month is chosen.
kp::Status design(const QString& layout, kp::Table* table, QWidget* parent) {
    ProgramEnv env;
    kp::report::ReportRun run(QStringLiteral("yazici\\") + layout);
    run.setTable(table).setGlobals(&env);
    return run.design(parent);
}

// Writes `t`, every field, after the save dialog; nothing when it is cancelled.
kp::Status exportTable(kp::Table& t, const QString& proposed) {
    const QString name = kp::askXlsxFile(u8("Excel dosya adı"), proposed);
    // Cancelling counts as success with no text, so warn() stays quiet.
    if (name.isEmpty()) return {};
    return kp::tellXlsxWritten(kp::writeTableXlsx(name, t), name);
}


}  // namespace

// ---------------------------------------------------------------- shared parts

StudentInvoiceScreen::StudentInvoiceScreen(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("FATURALAR"));
    // The controls are placed at absolute coordinates, so the size is fixed to match them.
    setFixedSize(1010, 700);
}

// Only the button's text is trimmed, so caption must come without outer blanks. If several buttons
// share a caption, such as "+", the first one found is returned; null if there is none.
QPushButton* StudentInvoiceScreen::button(const QString& caption) const {
    for (QPushButton* b : findChildren<QPushButton*>())
        if (b->text().trimmed() == caption) return b;
    return nullptr;
}

// model_ must exist before this call. The class and search row starts 10 below the grid: 72 + 520
// + 10 = 602 on the monthly screen and 600 on the support screen, which leaves room for the
// buttons the derived forms place at 640.
void StudentInvoiceScreen::placeCommon(int gridTop, int gridHeight) {
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("liste"));
    grid_->setGeometry(10, gridTop, 990, gridHeight);
    grid_->setModel(model_);
    useFieldEditors(grid_);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    connect(model_, &EditGridModel::refused, this, [this](const QString& m) { warn(this, kp::Status::error(m)); });

    const int y = gridTop + gridHeight + 10;
    placeLabel(u8("Sınıf"), this, 10, y, 40);
    classes_ = new QComboBox(this);
    classes_->setObjectName(QStringLiteral("siniflar"));
    classes_->setGeometry(52, y, 160, 24);
    // The set drops repeated classes and sorts them by kp::trLess. Its comparator is a plain
    // function pointer, so it has to be passed in; a default-constructed set would hold a null
    // one.
    std::set<QString, decltype(&kp::trLess)> names(&kp::trLess);
    kp::query::forEachRow(reg(), [&](kp::Table& s) {
        const QString c = kp::trim(s.c(QStringLiteral("sinif")));
        if (!c.isEmpty()) names.insert(c);
    });
    // Has to stay the first entry, since chooseClass() takes index 0 as "no class filter".
    classes_->addItem(u8("Tüm sınıflar"));
    for (const QString& c : names) classes_->addItem(c);
    // activated is emitted for a choice by the user only, not when code changes the index;
    // chooseMonth() therefore calls chooseClass() itself.
    connect(classes_, &QComboBox::activated, this, &StudentInvoiceScreen::chooseClass);

    search_ = textBox(this, "ara", 230, y, 200, 30);
    search_->setToolTip(searchTip());
    QPushButton* find = formButton(u8("Sonrakini bul"), this, "sonrakini", 436, y - 2, 120);
    find->setToolTip(u8("Sonrakini bul"));
    connect(find, &QPushButton::clicked, this, &StudentInvoiceScreen::findNext);
    connect(search_, &QLineEdit::returnPressed, this, &StudentInvoiceScreen::findNext);

    placeLabel(u8("Fatura tarihi"), this, 580, y, 90);
    date_ = textBox(this, "fattar", 672, y, 100, 10);
    date_->setInputMask(QStringLiteral("99/99/9999"));
    date_->setText(kp::dmy(kp::clock().today()));
    closePictureButton(this, 960, 6);
}

// Binds whatever table listTable() returns now, which can be null. Filters have to be set before
// this call, so that goTop() lands on the first row that is to be shown.
void StudentInvoiceScreen::rebind() {
    model_->bind(listTable());
    if (kp::Table* t = listTable()) {
        t->goTop();
        showCurrentRecord(grid_, *model_, 1);
    }
}

// Does nothing until there is a list. An index of 0, or -1 for a combo box without a selection,
// clears the filter.
void StudentInvoiceScreen::chooseClass(int index) {
    kp::Table* t = listTable();
    if (!t) return;
    chosenClass_ = index <= 0 ? QString() : classes_->itemText(index);
    if (chosenClass_.isEmpty()) {
        t->setFilter({});
    } else {
        ctx().degisken1 = kp::Value(chosenClass_);
        // The filter outlives this call and stays on the table, so it captures a copy of the class
        // name and not the member.
        const QString c = chosenClass_;
        t->setFilter([c](const kp::Table& r) { return kp::trim(r.c(QStringLiteral("sinif"))) == c; });
    }
    // The same condition as text for the globals: class 5-A gives ALLTRIM(sinif) == "5-A", all
    // classes give .t. as a condition that is true for each row. Both forms must be changed
    // together.
    ctx().kosuls = chosenClass_.isEmpty() ? QStringLiteral(".t.")
                                          : QStringLiteral("ALLTRIM(sinif) == \"%1\"").arg(chosenClass_);
    rebind();
    grid_->setFocus();
}

// The search starts from the current grid row and tests whether the name contains the text.
// nameField() supplies the column, so one routine serves both lists. If nothing is found, the
// selection is left as it is.
void StudentInvoiceScreen::findNext() {
    if (!listTable()) return;
    const QString field = nameField();
    const int row = findNextRow(*model_, grid_->currentIndex().row(), search_->text(), 2,
                                [field](const kp::Table& t, const QString& text) {
                                    return kp::trUpper(kp::trim(t.c(field))).contains(text);
                                });
    if (row >= 0) showCurrentRecord(grid_, *model_, 1);
    grid_->setFocus();
}

void StudentInvoiceScreen::closeEvent(QCloseEvent* e) {
    reg().goTop();  // the register stands on its first student again
    QDialog::closeEvent(e);
}

// Accepting, rejecting and closing a visible dialog all end here. The class filter is taken off
// because the table stays in the workspace, where other users of it would otherwise see one class
// only.
void StudentInvoiceScreen::done(int r) {
    reg().goTop();
    if (kp::Table* t = listTable()) t->setFilter({});
    QDialog::done(r);
}

// ---------------------------------------------------------------- monthly invoices

MonthlyInvoiceForm::MonthlyInvoiceForm(QWidget* parent) : StudentInvoiceScreen(parent) {
    setObjectName(QStringLiteral("fat2"));
    Context& c = ctx();
    // Default values of the globals; print() replaces them with what the boxes hold.
    c.fattar = kp::clock().today();
    c.fatadet = 1;
    if (kp::Status s = dosyaac(QStringLiteral("muhogrenci2"), YearFolder); !s) {
        warn(this, s);
        return;
    }
    kp::Table& accounts = kp::ws()[QStringLiteral("muhogrenci2")];
    // The support amounts are to be written for all accounts, so a filter left by another screen
    // is removed first.
    accounts.setFilter({});
    if (kp::Status s = writeSupportAmounts(reg(), accounts); !s) {
        warn(this, s);
        return;
    }
    QLabel* heading = placeLabel(QStringLiteral("FATURALAR"), this, 10, 6, 300, 26);
    heading->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    months_ = new QButtonGroup(this);
    // The button id is the month number from 1, while invoiceMonths() counts from 0. Each button
    // takes 92 units: month 3 starts at 10 + 2 × 92 = 194. Ten months end at 928; an eleventh
    // would end at 1020, outside the window's 1010.
    for (int m = 1; m <= kInvoiceMonths; ++m) {
        auto* r = new QRadioButton(invoiceMonths()[m - 1], this);
        r->setObjectName(QStringLiteral("ay%1").arg(m));
        r->setGeometry(10 + (m - 1) * 92, 40, 90, 24);
        months_->addButton(r, m);
    }
    connect(months_, &QButtonGroup::idClicked, this, &MonthlyInvoiceForm::chooseMonth);

    model_ = new EditGridModel(this,
                               {{QStringLiteral("secim"), u8("seçim")},
                                {QStringLiteral("ogrenci"), u8("Öğrenci")},
                                {QStringLiteral("sinif"), u8("Sınıf")},
                                {QStringLiteral("egitim"), u8("Eğitim")},
                                {QStringLiteral("yemek"), u8("Yemek")},
                                {QStringLiteral("kiyafet"), u8("Kıyafet")},
                                {QStringLiteral("adet"), u8("Adet")},
                                {QStringLiteral("veli"), u8("Veli Adı")},
                                {QStringLiteral("velitc"), u8("Veli TC")},
                                {QStringLiteral("adres1"), u8("Adres 1")},
                                {QStringLiteral("adres2"), u8("Adres 2")}},
                               {}, {QStringLiteral("secim")});
    placeCommon(72, 520);
    // The widths go by position, so a column added to or moved in the model above needs the same
    // change here and in the loop bound.
    const int widths[11] = {45, 170, 70, 80, 80, 70, 45, 140, 95, 170, 110};
    for (int i = 0; i < 11; ++i) grid_->setColumnWidth(i, widths[i]);

    const int y = 640;
    placeLabel(u8("Adet"), this, 10, y, 40);
    count_ = textBox(this, "fatadet", 52, y, 40, 1);
    // The count every row's "adet" takes, as that field holds it.
    for (const kp::FieldDef& field : monthSchema())
        if (field.name.compare(QStringLiteral("adet"), Qt::CaseInsensitive) == 0) bindToField(count_, field, {false, false});
    count_->setText(QStringLiteral("1"));
    connect(formButton(u8("tüm kayıtlara uygula"), this, "uygula", 98, y - 2, 160), &QPushButton::clicked, this,
            &MonthlyInvoiceForm::applyCount);
    connect(formButton(u8("yazdır"), this, "yazdir", 560, y - 2, 120), &QPushButton::clicked, this,
            &MonthlyInvoiceForm::print);
    connect(formButton(u8("yazıcı ayar"), this, "yaziciayar", 690, y - 2, 120), &QPushButton::clicked, this, [this] {
        warn(this, design(QStringLiteral("fatura3c"), listTable(), this));
    });
    connect(formButton(u8("Excel e Gönder"), this, "excel", 820, y - 2, 140), &QPushButton::clicked, this,
            &MonthlyInvoiceForm::exportRows);
    // Reached only when all preparations succeeded. No list is bound yet, because the user has to
    // choose a month first.
    opened_ = true;
}

// Null while month_ is 0; the handlers that work on the list test for this and return.
kp::Table* MonthlyInvoiceForm::listTable() const { return month_ ? kp::ws().get(monthAlias(month_)) : nullptr; }

QRadioButton* MonthlyInvoiceForm::monthOption(int month) const {
    return qobject_cast<QRadioButton*>(months_->button(month));
}

void MonthlyInvoiceForm::chooseMonth(int month) {
    auto opened = openMonth(month, reg(), kp::ws()[QStringLiteral("muhogrenci2")]);
    if (!opened) {
        warn(this, opened.status());
        return;
    }
    // Set only after openMonth() succeeded, because listTable() derives the table from it.
    month_ = month;
    // Needed when a month is chosen by code instead of a click. setChecked() does not emit
    // idClicked, so this does not call itself again.
    monthOption(month)->setChecked(true);
    // The new month's table does not have the chosen class as its filter yet; this applies it and
    // binds the grid.
    chooseClass(classes_->currentIndex());
}

// Works in a fixed order: read the date and the count, store them in the context, calculate the
// VAT, then collect the rows. Input that cannot be taken stops it before anything in the context
// or the table has changed.
void MonthlyInvoiceForm::print() {
    kp::Table* m = listTable();
    if (!m) return;
    Context& c = ctx();
    const std::optional<QDate> date = takeDate(date_->text(), date_);
    if (!date) return;
    const std::optional<kp::TypedValue> count = takeBox(count_);
    if (!count) return;
    c.fattar = *date;
    c.fatadet = count->whole();
    if (kp::Status s = computeVat(*m); !s) return warn(this, s);
    // Bound again so that the grid shows the amounts computeVat() has just worked out.
    model_->bind(m);
    // Only rows whose secim is 1 are printed. With nothing ticked the result is empty and is
    // previewed all the same.
    auto rows = kp::query::select(*m, [](const kp::Table& r) { return int(r.n(QStringLiteral("secim"))) == 1; });
    if (!rows) return warn(this, rows.status());
    // The rows are registered as sil1 before the preview starts, so they can be found by that name
    // while the report runs.
    kp::ws().put(QStringLiteral("sil1"), rows.value());
    warn(this, preview(QStringLiteral("fatura3c"), rows.value().get(), this));
}

void MonthlyInvoiceForm::applyCount() {
    kp::Table* m = listTable();
    if (!m) return;
    const std::optional<kp::TypedValue> count = takeBox(count_);
    if (!count) return;
    // The qualified name is required: inside the class, applyCount alone means this member
    // function, which hides the one in the namespace.
    if (kp::Status s = accounting::applyCount(*m, count->whole()); !s) return warn(this, s);
    model_->bind(m);
}

void MonthlyInvoiceForm::exportRows() {
    kp::Table* m = listTable();
    if (!m) return;
    // The sheet is written from a separate result table, not from the one the grid is bound to.
    auto rows = kp::query::select(*m);
    if (!rows) return warn(this, rows.status());
    warn(this, exportTable(*rows.value(), u8("Öğrenciler")));
}

// ---------------------------------------------------------------- state-support invoices

SupportInvoiceForm::SupportInvoiceForm(QWidget* parent) : StudentInvoiceScreen(parent) {
    setObjectName(QStringLiteral("fattesvik"));
    Context& c = ctx();
    c.kosuls = QStringLiteral(".t.");
    c.fattar = kp::clock().today();
    if (kp::Status s = dosyaac(QStringLiteral("tesvik"), YearFolder); !s) {
        warn(this, s);
        return;
    }
    kp::Table& t = kp::ws()[QStringLiteral("tesvik")];
    // refreshSupportRows() compares the register with this table, so no row may be hidden from it
    // by a filter.
    t.setFilter({});
    if (kp::Status s = refreshSupportRows(reg(), t); !s) {
        warn(this, s);
        return;
    }
    t.setOrder(QStringLiteral("tesvikx"));
    QLabel* heading = placeLabel(u8("EĞİTİM DESTEĞİ FATURALARI"), this, 10, 6, 400, 26);
    heading->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));

    model_ = new EditGridModel(this,
                               {{QStringLiteral("secim1"), u8("KASIM")},
                                {QStringLiteral("secim2"), u8("ŞUBAT")},
                                {QStringLiteral("secim3"), u8("HAZİRAN")},
                                {QStringLiteral("ogkimno"), u8("Öğrenci TC")},
                                {QStringLiteral("adisoyadi"), u8("Öğrenci Adı Soyadı")},
                                {QStringLiteral("seviye"), u8("Seviye")},
                                {QStringLiteral("sinif"), u8("Sınıf")},
                                {QStringLiteral("mik1"), u8("Kasım")},
                                {QStringLiteral("mik2"), u8("Şubat")},
                                {QStringLiteral("mik3"), u8("Haziran")},
                                {QStringLiteral("toplam"), u8("Toplam")},
                                {QStringLiteral("tarih1"), u8("Kasım")},
                                {QStringLiteral("tarih2"), u8("Şubat")},
                                {QStringLiteral("tarih3"), u8("Haziran")}},
                               {QStringLiteral("secim1"), QStringLiteral("secim2"), QStringLiteral("secim3")},
                               {QStringLiteral("secim1"), QStringLiteral("secim2"), QStringLiteral("secim3")});
    placeCommon(70, 520);
    const int widths[14] = {62, 62, 62, 95, 170, 50, 70, 55, 55, 55, 60, 80, 80, 80};
    for (int i = 0; i < 14; ++i) grid_->setColumnWidth(i, widths[i]);
    // "+" and "-" over each tick column.
    for (int k = 1; k <= 3; ++k) {
        // Each pair sits above its tick column, so the step of 62 must equal the first three
        // widths and the 10 the left edge of the grid. For column 2, "+" starts at 72 and "-" at
        // 103.
        const int x = 10 + (k - 1) * 62;
        QPushButton* plus = formButton(QStringLiteral("+"), this, "arti", x, 40, 30, 26);
        QPushButton* minus = formButton(QStringLiteral("-"), this, "eksi", x + 31, 40, 30, 26);
        // The three pairs are created with the same object names; the number makes each one
        // unique, as in arti2.
        plus->setObjectName(QStringLiteral("arti%1").arg(k));
        minus->setObjectName(QStringLiteral("eksi%1").arg(k));
        connect(plus, &QPushButton::clicked, this, [this, k] { tickAll(k, true); });
        connect(minus, &QPushButton::clicked, this, [this, k] { tickAll(k, false); });
    }
    const int y = 640;
    const char* captions[3] = {"Kasım Fatura", "Şubat Fatura", "Haziran Fatura"};
    for (int k = 1; k <= 3; ++k)
        connect(formButton(u8(captions[k - 1]), this, "fatura", 10 + (k - 1) * 130, y - 2, 124), &QPushButton::clicked,
                this, [this, k] { printInstalment(k); });
    // Radio buttons with the same parent exclude each other unless they are grouped. Without the
    // two groups, choosing Excel would clear the choice between Tek and Çift.
    auto* copies = new QButtonGroup(this);
    one_ = new QRadioButton(QStringLiteral("Tek"), this);
    two_ = new QRadioButton(u8("Çift"), this);
    one_->setGeometry(410, y, 60, 24);
    two_->setGeometry(470, y, 60, 24);
    copies->addButton(one_);
    copies->addButton(two_);
    one_->setChecked(true);
    auto* target = new QButtonGroup(this);
    printer_ = new QRadioButton(u8("Yazıcı"), this);
    excel_ = new QRadioButton(QStringLiteral("Excel"), this);
    printer_->setGeometry(550, y, 80, 24);
    excel_->setGeometry(630, y, 70, 24);
    target->addButton(printer_);
    target->addButton(excel_);
    printer_->setChecked(true);
    connect(formButton(u8("yazıcı ayar"), this, "yaziciayar", 720, y - 2, 120), &QPushButton::clicked, this, [this] {
        warn(this, design(QStringLiteral("fattesvik"), listTable(), this));
    });
    // The table is ready at this point, so the list is filled at once, with no month to wait for.
    rebind();
    opened_ = true;
}

kp::Table* SupportInvoiceForm::listTable() const { return kp::ws().get(QStringLiteral("tesvik")); }

// which is 1 to 3 and selects secim1 to secim3; the whole column is set to 1 or 0.
void SupportInvoiceForm::tickAll(int which, bool on) {
    kp::Table* t = listTable();
    if (!t) return;
    const QString field = QStringLiteral("secim%1").arg(which);
    kp::Status failed;
    kp::query::forEachRow(*t, [&](kp::Table& r) {
        // A status converts to true while it is good, so writing goes on until the first error.
        // The rows after it are skipped and that error is the one reported.
        if (failed) failed = r.replace(field, kp::Value(on ? 1 : 0));
    });
    warn(this, failed);
    model_->bind(t);
}

// which is the number of the instalment, 1 to 3, and goes into the globals as fatno. The number
// and date are stored before the rows are built, and the "Çift" option is passed on to
// supportPrintRows().
void SupportInvoiceForm::printInstalment(int which) {
    kp::Table* t = listTable();
    if (!t) return;
    Context& c = ctx();
    const std::optional<QDate> date = takeDate(date_->text(), date_);
    if (!date) return;
    c.fatno = which;
    c.fattar = *date;
    auto rows = supportPrintRows(*t, which, c.fattar, two_->isChecked());
    // Comes before the status check, so the grid is bound again even when the rows could not be
    // built.
    model_->bind(t);
    if (!rows) return warn(this, rows.status());
    kp::ws().put(QStringLiteral("tesvik2"), rows.value());
    // The sheet receives the same rows the report would print; only the output differs.
    if (excel_->isChecked()) return warn(this, exportTable(*rows.value(), QStringLiteral("Fatura")));
    warn(this, preview(QStringLiteral("fattesvik"), rows.value().get(), this));
}

// ---------------------------------------------------------------- invoice reports

InvoiceReportForm::InvoiceReportForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fatrapor"));
    setWindowTitle(u8("FATURA RAPORLARI"));
    setFixedSize(1010, 660);
    // Both tables are needed, as the debt list is built from accounts and invoices together. The
    // first failure ends the constructor with opened_ not set.
    for (const char* name : {"fatura", "muhogrenci2"})
        if (kp::Status s = dosyaac(QString::fromLatin1(name), YearFolder); !s) {
            warn(this, s);
            return;
        }
    kp::Table& invoices = kp::ws()[QStringLiteral("fatura")];
    kp::Table& accounts = kp::ws()[QStringLiteral("muhogrenci2")];
    // Filters left by other screens, such as the one for a single student's invoices, would make
    // the lists incomplete.
    invoices.setFilter({});
    accounts.setFilter({});
    auto sill = invoiceDebtList(accounts, invoices);
    if (!sill) {
        warn(this, sill.status());
        return;
    }
    // The list is calculated once when the screen opens and kept in sill_; switching between the
    // two lists does not calculate it again.
    sill_ = sill.value();
    kp::ws().put(QStringLiteral("sill"), sill_);
    QLabel* heading = placeLabel(u8("FATURA RAPORLARI"), this, 10, 6, 400, 26);
    heading->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    closePictureButton(this, 960, 6);
    model_ = new TableGridModel(this);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("liste"));
    grid_->setGeometry(10, 40, 990, 540);
    grid_->setModel(model_);
    listGridLook(grid_);
    const int y = 600;
    auto* options = new QButtonGroup(this);
    issued_ = new QRadioButton(u8("Kesilmiş Faturalar Listesi"), this);
    debt_ = new QRadioButton(u8("Öğrenci Borç-Fatura Listesi"), this);
    issued_->setGeometry(10, y, 200, 24);
    debt_->setGeometry(10, y + 26, 200, 24);
    options->addButton(issued_);
    options->addButton(debt_);
    issued_->setChecked(true);
    connect(issued_, &QRadioButton::clicked, this, [this] { showList(false); });
    connect(debt_, &QRadioButton::clicked, this, [this] { showList(true); });
    placeLabel(u8("Şube Kodu"), this, 240, y, 80);
    branch_ = textBox(this, "sube", 322, y, 60, 3);
    connect(formButton(u8("Yazdır"), this, "yazdir", 420, y - 2, 120), &QPushButton::clicked, this,
            &InvoiceReportForm::print);
    connect(formButton(u8("Excel e gönder"), this, "excel", 550, y - 2, 140), &QPushButton::clicked, this,
            &InvoiceReportForm::exportList);
    // Matches issued_ being checked above: setChecked() does not emit clicked, so the first list
    // has to be shown explicitly.
    showList(false);
    opened_ = true;
}

// debt selects the calculated list, otherwise the grid shows the table fatura itself. The table is
// put on its first row before it is bound.
void InvoiceReportForm::showList(bool debt) {
    kp::Table* t = debt ? sill_.get() : &kp::ws()[QStringLiteral("fatura")];
    t->goTop();
    model_->bind(t);
    grid_->setFocus();
}

// There are three cases: the debt list, the invoices of one branch if a code is entered, or all
// invoices for a blank code. The branch code has no effect on the debt list.
void InvoiceReportForm::print() {
    if (debt_->isChecked()) {
        // Registered again before printing, so that sill names this list even if the name has been
        // given to another table since the screen opened.
        kp::ws().put(QStringLiteral("sill"), sill_);
        warn(this, preview(QStringLiteral("fat_ogr"), sill_.get(), this));
    } else if (const QString code = kp::trim(branch_->text()); !code.isEmpty()) {
        auto rows = branchInvoices(kp::ws()[QStringLiteral("fatura")], code);
        if (!rows) return warn(this, rows.status());
        kp::ws().put(QStringLiteral("sil1"), rows.value());
        warn(this, preview(QStringLiteral("fat_gen"), rows.value().get(), this));
    } else {
        warn(this, preview(QStringLiteral("fat_gen"), &kp::ws()[QStringLiteral("fatura")], this));
    }
    // Puts the list back on its first row after the report has used the same table.
    showList(debt_->isChecked());
}

// Exports the list that is currently chosen, complete: the branch code is used for printing only.
// No file name is proposed.
void InvoiceReportForm::exportList() {
    kp::Table& t = debt_->isChecked() ? *sill_ : kp::ws()[QStringLiteral("fatura")];
    warn(this, exportTable(t, QString()));
}

// ---------------------------------------------------------------- entries

void fat2(QWidget* parent) {
    MonthlyInvoiceForm f(parent);
    // A constructor has no result to return, so opened() tells whether it got through. If it did
    // not, the user has already seen the warning and no half-built screen appears.
    if (f.opened()) f.exec();
}

void fattesvik(QWidget* parent) {
    SupportInvoiceForm f(parent);
    if (f.opened()) f.exec();
}

void fatrapor(QWidget* parent) {
    InvoiceReportForm f(parent);
    // Not shown when fatura or muhogrenci2 could not be opened or the debt list could not be
    // built.
    if (f.opened()) f.exec();
}

}  // namespace kc::accounting

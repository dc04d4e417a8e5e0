/*
 * Shows the student collection reports in two dialogs: a summary per branch and class with buttons
 * for the lists, and the list of overdue slots with its ticks and SMS hand-over. The first dialog
 * builds its cursors once, puts them in the workspace and turns the selected summary row into the
 * group that filters the debt, due, overdue and payments lists. Such a list is built, sorted,
 * stored under an alias, then previewed through a layout or written as a workbook. The date range
 * lives in the shared context and the sort, group and payment type in one globals object, so
 * layouts can read both. The overdue dialog works on the workspace table SIL2, which must be there
 * before it is constructed.
 */
#include "accounting/collectionsform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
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
#include <QVBoxLayout>

#include "accounting/overdue.h"
#include "core/fieldbox.h"
#include "core/context.h"
#include "core/menuforms.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/filecase.h"
#include "platform/query.h"
#include "platform/report/report.h"
#include "platform/sheet/sheet.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Shows the picture when the file is found, otherwise the word, so the button stays recognisable
// without its image.
QPushButton* closeImage(QWidget* parent) {
    auto* b = new QPushButton(parent);
    const QString pic = kp::existingCase(QStringLiteral("ozl/kapat.bmp"));
    if (QFileInfo::exists(pic))
        b->setIcon(QIcon(pic));
    else
        b->setText(QStringLiteral("Kapat"));
    b->setToolTip(QStringLiteral("Kapat"));
    // In a dialog an auto-default button can be pressed by Enter. Turning that off keeps Enter in
    // a date box from closing the form.
    b->setAutoDefault(false);
    return b;
}

// The heading of both lists: the caption in large bold type and the close picture at the right.
QPushButton* headingBar(QWidget* form, QVBoxLayout* top, const QString& text) {
    auto* bar = new QHBoxLayout;
    auto* caption = new QLabel(text, form);
    QFont big = caption->font();
    big.setPointSize(13);
    big.setBold(true);
    caption->setFont(big);
    bar->addWidget(caption);
    bar->addStretch();
    auto* close = closeImage(form);
    bar->addWidget(close);
    top->addLayout(bar);
    return close;
}

QTableWidgetItem* cell(const QString& text, bool right) {
    auto* i = new QTableWidgetItem(text);
    if (right) i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

// The comparison is exact, and of several buttons with one caption the first registered wins. The
// result is null when no caption fits.
QPushButton* findButton(const std::vector<QPushButton*>& buttons, const QString& caption) {
    for (QPushButton* b : buttons)
        if (b->text() == caption) return b;
    return nullptr;
}

// A date box: dd/mm/yyyy, empty for the empty date.
QLineEdit* dateBox(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    // With a mask set, the text of an empty box still contains the two separators, so code reading
    // it cannot test for an empty string.
    e->setInputMask(QStringLiteral("99/99/9999"));
    e->setFixedWidth(96);
    return e;
}
// What a date box holds, or `keep` while it holds no date that exists.
QDate boxDateOr(const QLineEdit* e, const QDate& keep) {
    const kp::Result<QDate> d = kp::readTypedDate(e->text());
    return d ? d.value() : keep;
}
void showDate(QLineEdit* e, const QDate& d) { e->setText(d.isValid() ? kp::dmy(d) : QString()); }

// A spinner that reports one step up or down and returns to 0 at once.
QSpinBox* stepper(QWidget* parent, std::function<void(int)> step) {
    auto* s = new QSpinBox(parent);
    // The value rests at 0 and the range leaves one step either way. Without the return to 0 a
    // second click upwards would be stopped at 1 and report nothing.
    s->setRange(-1, 1);
    s->setFixedWidth(22);
    s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    s->setStyleSheet(QStringLiteral("QSpinBox { color: transparent; }"));
    // Setting the value back emits the signal again, and the zero test ends that inner call. One
    // click up gives: handler with 1, reset, inner handler with 0 returns, then step(1).
    QObject::connect(s, &QSpinBox::valueChanged, s, [s, step](int v) {
        if (v == 0) return;
        s->setValue(0);
        step(v);
    });
    return s;
}

// Writes `t`, every field, as a workbook after the save dialog; nothing when cancelled.
kp::Status exportTable(kp::Table& t) {
    const QString name = kp::askXlsxFile(u8("Excel Dosya Adı"), QString());
    // A cancelled dialog returns an empty success status, which report() below passes over in
    // silence.
    if (name.isEmpty()) return {};
    return kp::tellXlsxWritten(kp::writeTableXlsx(name, t), name);
}

// A success that carries a text is shown too, so a message about a written workbook reaches the
// user by the same way as an error.
void report(const kp::Status& s, QWidget* w) {
    if (!s || !s.message().isEmpty()) kp::dialogs().message(s.message(), kp::Buttons::Ok, w->windowTitle(), kp::Icon::Warning);
}

}  // namespace

// One object for the whole program, made at the first call. Callers may keep the reference,
// because a new report dialog assigns to the object and does not replace it.
CollectionGlobals& collectionGlobals() {
    static CollectionGlobals g;
    return g;
}

// What is published are functions, not values: each reads the globals object when it is called, so
// a layout run later sees the sort and group in force at that moment.
void publishCollectionGlobals() {
    publishGlobal(QStringLiteral("siralanan"), [] { return kp::Value(collectionGlobals().siralanan); });
    publishGlobal(QStringLiteral("siralama"), [] { return kp::Value(collectionGlobals().siralama); });
    publishGlobal(QStringLiteral("sec_okul"), [] { return kp::Value(collectionGlobals().sec_okul); });
    publishGlobal(QStringLiteral("sec_sinif"), [] { return kp::Value(collectionGlobals().sec_sinif); });
    publishGlobal(QStringLiteral("sec_odeme"), [] { return kp::Value(collectionGlobals().sec_odeme); });
    publishGlobal(QStringLiteral("enbuyuk"), [] { return kp::Value(collectionGlobals().enbuyuk); });
}

// ---- the collection reports ----

CollectionReports::CollectionReports(QWidget* parent) : QDialog(parent) {
    // A context title that is blank or a single dot counts as no title, and the built-in one is
    // used.
    setWindowTitle(kp::trim(ctx().baslik).isEmpty() || ctx().baslik == u"." ? u8("Öğrenci Ödeme Raporları")
                                                                            : kp::trim(ctx().baslik));
    resize(1000, 700);
    const QDate today = kp::clock().today();
    // An empty register name in the context stands for the table "ogrenci". The detailed debt list
    // makes the same choice and must stay in step with it.
    kp::Table& reg = kp::ws()[ctx().ogrdosya.isEmpty() ? QStringLiteral("ogrenci") : ctx().ogrdosya];
    // Only for a name starting with these five letters, in either case, does the register's filter
    // stay in force; otherwise reportAccounts clears it.
    const bool ormek = kp::trUpper(ctx().ak_kurum.left(5)) == u"ORMEK";
    auto r = reportAccounts(reg, kp::ws()[QStringLiteral("muhogrenci2")], ormek, today);
    // When the accounts cannot be built, an empty cursor takes their place, because the summary
    // below and the list methods dereference this pointer without a test. The two fallbacks that
    // follow serve the same end.
    data_ = r.ok() ? r.value() : ReportAccounts{kp::Table::cursor({{QStringLiteral("ogrenci"), 'C', 25, 0}}), today};
    auto pays = kp::query::select(kp::ws()[QStringLiteral("muhodeme2")]);
    odemeler_ = pays.ok() ? pays.value() : kp::Table::cursorLike(kp::ws()[QStringLiteral("muhodeme2")]);
    auto sum = summary(*data_.ogrenciler);
    cizelge_ = sum.ok() ? sum.value() : kp::Table::cursor({{QStringLiteral("sube"), 'C', 4, 0}});
    // The layouts find their table by alias, so the cursors are put into the workspace as well as
    // held in members.
    kp::ws().put(QStringLiteral("ogrenciler"), data_.ogrenciler);
    kp::ws().put(QStringLiteral("odemeler"), odemeler_);
    kp::ws().put(QStringLiteral("cizelge"), cizelge_);
    CollectionGlobals& g = collectionGlobals();
    // Each opening starts from fresh globals, so the group, sort or payment type chosen in an
    // earlier dialog does not carry over.
    g = CollectionGlobals{};
    g.enbuyuk = data_.latestDue;
    // The starting range has no lower bound and ends at the latest due date, which is today or
    // later, so it covers the due slots of all reported accounts until the user narrows it.
    ctx().ilktar = QDate();
    ctx().sontar = data_.latestDue;

    auto* top = new QVBoxLayout(this);
    auto* close = headingBar(this, top, windowTitle());

    const QStringList heads{u8("Şube Kodu"), u8("Sınıfı"), u8("Borçlu sayısı"), u8("Toplam Tutar"),
                            u8("Ödenen Miktar"), u8("Kalan Miktar"), u8("Gecikmiş Ödeme")};
    grid_ = new QTableWidget(0, heads.size(), this);
    grid_->setHorizontalHeaderLabels(heads);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    kp::Table& c = *cizelge_;
    // Grid rows are added in cursor order, one per record, so grid row r is record r + 1.
    // selectGroup() and printSummary() rely on this; sorting or filtering the grid alone would
    // select the wrong group.
    for (c.goTop(); !c.eof(); c.skip()) {
        const int row = grid_->rowCount();
        grid_->insertRow(row);
        const int kind = int(c.n(QStringLiteral("islemtur")));
        const QStringList vals{c.s(QStringLiteral("SUBE")), c.s(QStringLiteral("SINIF")), c.s(QStringLiteral("ADET")),
                               kp::trim(c.c(QStringLiteral("toplam"))), kp::trim(c.c(QStringLiteral("odenen"))),
                               kp::trim(c.c(QStringLiteral("kalan"))), kp::trim(c.c(QStringLiteral("GECIKEN")))};
        for (int k = 0; k < vals.size(); ++k) {
            // The first two columns are codes and stay left aligned; from the third on they are
            // counts and sums.
            auto* it = cell(vals[k], k >= 2);
            // The row kind picks the colour: the grand total is white on red, a branch row grey,
            // and a branch-and-class row keeps the default.
            if (kind == 0) {
                it->setBackground(QColor(200, 0, 0));
                it->setForeground(Qt::white);
            } else if (kind == 1) {
                it->setBackground(QColor(230, 230, 230));
            }
            grid_->setItem(row, k, it);
        }
    }
    c.goTop();
    top->addWidget(grid_, 1);

    auto* sel = new QHBoxLayout;
    shownBranch_ = new QLineEdit(this);
    shownClass_ = new QLineEdit(this);
    for (QLineEdit* e : {shownBranch_, shownClass_}) {
        e->setReadOnly(true);
        e->setFixedWidth(110);
    }
    sel->addWidget(new QLabel(u8("Şube Kodu"), this));
    sel->addWidget(shownBranch_);
    sel->addWidget(new QLabel(u8("Sınıfı"), this));
    sel->addWidget(shownClass_);
    sel->addSpacing(20);
    sel->addWidget(new QLabel(u8("Sıralama Türü"), this));
    sort_ = new QComboBox(this);
    for (const ReportSort& s : reportSorts()) sort_->addItem(u8(s.caption));
    sel->addWidget(sort_, 1);
    top->addLayout(sel);

    auto* mid = new QHBoxLayout;
    auto* dates = new QGroupBox(this);
    auto* dg = new QGridLayout(dates);
    from_ = dateBox(dates);
    to_ = dateBox(dates);
    // An empty start date has no day to step from, so the spinner leaves it empty instead of
    // inventing one.
    fromSpin_ = stepper(dates, [this](int v) {
        setDates(ctx().ilktar.isValid() ? ctx().ilktar.addDays(v) : ctx().ilktar, ctx().sontar);
    });
    toSpin_ = stepper(dates, [this](int v) { setDates(ctx().ilktar, ctx().sontar.addDays(v)); });
    auto* first = new QPushButton(QStringLiteral("ilk"), dates);
    auto* today1 = new QPushButton(u8("bugün"), dates);
    auto* last = new QPushButton(QStringLiteral("son"), dates);
    auto* today2 = new QPushButton(u8("bugün"), dates);
    dg->addWidget(new QLabel(u8("Başlama tarihi"), dates), 0, 0);
    dg->addWidget(from_, 0, 1);
    dg->addWidget(fromSpin_, 0, 2);
    dg->addWidget(first, 0, 3);
    dg->addWidget(today1, 0, 4);
    dg->addWidget(new QLabel(u8("Bitiş tarihi"), dates), 1, 0);
    dg->addWidget(to_, 1, 1);
    dg->addWidget(toSpin_, 1, 2);
    dg->addWidget(last, 1, 3);
    dg->addWidget(today2, 1, 4);
    mid->addWidget(dates);

    auto* pay = new QGroupBox(this);
    auto* pg = new QGridLayout(pay);
    type_ = new QComboBox(pay);
    // The first entry must stay spelled as in PaymentFilter, where it stands for any payment type.
    // The visible text itself is passed to the filter.
    type_->addItems({u8("TÜMÜ"), u8("NAKİT"), u8("KREDİ KARTI"), u8("ÇEK"), u8("BANKA"), u8("DİĞER")});
    bank_ = new QLineEdit(pay);
    pg->addWidget(new QLabel(u8("Ödeme Şekli"), pay), 0, 0);
    pg->addWidget(type_, 0, 1);
    pg->addWidget(new QLabel(u8("Banka/Açıklama-2 koşulu"), pay), 1, 0);
    pg->addWidget(bank_, 1, 1);
    printer_ = new QRadioButton(u8("Yazıcı"), pay);
    excel_ = new QRadioButton(QStringLiteral("Excel"), pay);
    printer_->setChecked(true);
    auto* out = new QHBoxLayout;
    out->addWidget(printer_);
    out->addWidget(excel_);
    out->addStretch();
    pg->addLayout(out, 2, 0, 1, 2);
    mid->addWidget(pay, 1);
    top->addLayout(mid);

    auto* lists = new QGridLayout;
    // button() finds these by caption, character for character; the two spaces in the third
    // caption are part of its key.
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"Öğrenci Genel Borç Listesi", [this] { debtList(false); }},
        {"Öğrenci Genel Borç Listesi (Ayrıntılı)", [this] { debtList(true); }},
        {"Gecikmiş ödemeler  ve SMS bildirimi", [this] { overdueList(); }},
        {"İki tarih arası yapılacak ödemeler", [this] { dueList(); }},
        {"İki tarih arası yapılmış ödemeler", [this] { paymentsList(); }},
        {"Yazdır", [this] { printSummary(); }},
    };
    for (size_t i = 0; i < actions.size(); ++i) {
        auto* b = new QPushButton(u8(actions[i].first), this);
        b->setAutoDefault(false);
        b->setMinimumHeight(30);
        connect(b, &QPushButton::clicked, this, actions[i].second);
        buttons_.push_back(b);
        // Three buttons to a row: the fifth, i = 4, lands in row 1, column 1.
        lists->addWidget(b, int(i / 3), int(i % 3));
    }
    top->addLayout(lists);

    auto* feeBox = new QGroupBox(this);
    auto* fl = new QHBoxLayout(feeBox);
    const char* feeNames[] = {"Eğitim", "Yemek", "Servis", "Diğer", "Excel"};
    // The first four boxes are fee components and start ticked. The fifth is not a component but
    // the output choice of this list, so it starts unticked.
    for (int i = 0; i < 5; ++i) {
        fees_[i] = new QCheckBox(u8(feeNames[i]), feeBox);
        fees_[i]->setChecked(i < 4);
        fl->addWidget(fees_[i]);
    }
    auto* show = new QPushButton(u8("Listeyi Göster"), feeBox);
    show->setAutoDefault(false);
    connect(show, &QPushButton::clicked, this, &CollectionReports::feeList);
    buttons_.push_back(show);
    fl->addStretch();
    fl->addWidget(show);
    top->addWidget(feeBox);

    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { selectGroup(); });
    // Connected after the entries were added, so filling the combo does not run this handler; it
    // runs when the user or useSort() changes the choice.
    connect(sort_, &QComboBox::currentIndexChanged, this, [](int i) {
        // A combo box reports -1 when nothing is selected, which must not be used as an index.
        if (i < 0 || i >= kReportSorts) return;
        collectionGlobals().siralanan = QString::fromLatin1(reportSorts()[size_t(i)].fields);
        collectionGlobals().siralama = u8(reportSorts()[size_t(i)].title);
    });
    connect(type_, &QComboBox::currentTextChanged, this, [](const QString& t) { collectionGlobals().sec_odeme = t; });
    connect(first, &QPushButton::clicked, this, [this] { setDates(QDate(), ctx().sontar); });
    connect(today1, &QPushButton::clicked, this, [this] { setDates(kp::clock().today(), ctx().sontar); });
    // The latest due date was fixed when the dialog opened, so this button restores the original
    // upper bound however the range was changed since.
    connect(last, &QPushButton::clicked, this, [this] { setDates(ctx().ilktar, collectionGlobals().enbuyuk); });
    connect(today2, &QPushButton::clicked, this, [this] { setDates(ctx().ilktar, kp::clock().today()); });
    connect(from_, &QLineEdit::editingFinished, this, [this] { takeDate(from_, ctx().ilktar); });
    connect(to_, &QLineEdit::editingFinished, this, [this] { takeDate(to_, ctx().sontar); });
    setDates(ctx().ilktar, ctx().sontar);
    if (grid_->rowCount() > 0) grid_->selectRow(0);
    // Called directly as well, so that the group and the two boxes are also set when the grid has
    // no rows and no cell change is signalled.
    selectGroup();
}

QPushButton* CollectionReports::button(const QString& caption) const { return findButton(buttons_, caption); }

void CollectionReports::selectGroup() {
    const int r = grid_->currentRow();
    // Records count from 1 and grid rows from 0: the first row, 0, is record 1.
    if (r >= 0) cizelge_->go(r + 1);
    // The group is stored as a value, so later moves of the summary cursor, as in printing, do not
    // change it. With no row selected it is the default group, everyone.
    group_ = r >= 0 ? ReportGroup::fromSummaryRow(*cizelge_) : ReportGroup{};
    collectionGlobals().sec_okul = r >= 0 ? cizelge_->s(QStringLiteral("SUBE")) : QString();
    collectionGlobals().sec_sinif = r >= 0 ? cizelge_->s(QStringLiteral("SINIF")) : QString();
    shownBranch_->setText(collectionGlobals().sec_okul);
    shownClass_->setText(collectionGlobals().sec_sinif);
}

// Callers pass the context dates themselves by reference. Assigning a date to itself is harmless,
// but passing the start date as `to` would read it after it had been overwritten.
void CollectionReports::setDates(const QDate& from, const QDate& to) {
    ctx().ilktar = from;
    ctx().sontar = to;
    showDate(from_, from);
    showDate(to_, to);
}

void CollectionReports::takeDate(QLineEdit* box, QDate& into) {
    // A day that does not exist is refused and stays in the box; the date in force is kept.
    const std::optional<QDate> d = kc::takeDate(box->text(), box);
    if (!d) return;
    // `into` is one of the two context dates, so the list buttons use the new value at once. The
    // box is then rewritten in the standard form.
    if (*d != into) into = *d;
    showDate(box, into);
}

int CollectionReports::useSort(ReportList list) {
    const int s = sortFor(list, sort_->currentIndex());
    // Changing the combo runs its handler, which updates the sort fields and title in the globals.
    // The printed heading therefore names the sort really used, not the one the list could not
    // take.
    if (s != sort_->currentIndex()) sort_->setCurrentIndex(s);
    return s;
}

void CollectionReports::output(const TablePtr& sill, const QString& alias, const QString& layout, bool toExcel) {
    // The alias must point to the new list before the run starts, since the layout gets its rows
    // by that name. A later list under the same alias takes its place.
    kp::ws().put(alias, sill);
    kp::ws().select(alias);
    if (toExcel) {
        report(exportTable(*sill), this);
        return;
    }
    ProgramEnv env;
    kp::report::ReportRun run(QStringLiteral("yazici\\") + layout);
    run.setTable(alias).setGlobals(&env);
    report(run.preview(this), this);
}

void CollectionReports::debtList(bool detailed) {
    const int s = useSort(ReportList::Debt);
    auto list = detailed ? detailedDebtList(*data_.ogrenciler, group_,
                                            kp::ws()[ctx().ogrdosya.isEmpty() ? QStringLiteral("ogrenci") : ctx().ogrdosya])
                         : kc::accounting::debtList(*data_.ogrenciler, group_);
    if (!list) return report(list.status(), this);
    auto sorted = sortedList(*list.value(), QString::fromLatin1(reportSorts()[size_t(s)].fields));
    if (!sorted) return report(sorted.status(), this);
    // The detailed list goes to a workbook whatever the output choice says; only the plain one
    // follows the radio buttons.
    output(sorted.value(), QStringLiteral("SILL"), QStringLiteral("muh_genborc"), detailed || excel_->isChecked());
}

void CollectionReports::dueList() {
    const int s = useSort(ReportList::Due);
    auto list = dueSlots(*data_.ogrenciler, group_, ctx().ilktar, ctx().sontar);
    if (!list) return report(list.status(), this);
    // The last argument asks for the largest remaining amount first when the chosen sort is by
    // KALAN; other sorts stay ascending.
    auto sorted = sortedList(*list.value(), QString::fromLatin1(reportSorts()[size_t(s)].fields), true);
    if (!sorted) return report(sorted.status(), this);
    output(sorted.value(), QStringLiteral("SILL"), QStringLiteral("MUH_ODENECEK"), excel_->isChecked());
}

void CollectionReports::overdueList() {
    const int s = useSort(ReportList::Due);
    // A slot due today is not yet overdue. On the 15th the list therefore ends with the 14th, and
    // it has no lower bound.
    const QDate yesterday = kp::clock().today().addDays(-1);
    ctx().ilktar = QDate();
    ctx().sontar = yesterday;
    auto list = dueSlots(*data_.ogrenciler, group_, QDate(), yesterday);
    // A failure while building is carried into the second result, so one test below covers both
    // steps.
    auto sorted = list ? sortedList(*list.value(), QString::fromLatin1(reportSorts()[size_t(s)].fields), true)
                       : kp::Result<TablePtr>(list.status());
    if (sorted) {
        // The table must be in the workspace before the form is constructed, because its
        // constructor already ticks and reads SIL2 by name.
        kp::ws().put(QStringLiteral("SIL2"), sorted.value());
        kp::ws().select(QStringLiteral("SIL2"));
        OverdueList form(this);
        form.exec();
    } else {
        report(sorted.status(), this);
    }
    // The context dates were overwritten for this list, and the overdue form also sets the start
    // date. The boxes were left alone, so the dates are taken from them again.
    ctx().ilktar = boxDateOr(from_, ctx().ilktar);
    ctx().sontar = boxDateOr(to_, ctx().sontar);
}

void CollectionReports::paymentsList() {
    const int s = useSort(ReportList::Payments);
    // The values follow the declaration order of PaymentFilter: from, to, group, type, bank. A
    // field inserted there would shift them here.
    PaymentFilter f{ctx().ilktar, ctx().sontar, group_, type_->currentText(), bank_->text()};
    auto list = kc::accounting::paymentsList(*odemeler_, f);
    if (!list) return report(list.status(), this);
    auto sorted = sortedList(*list.value(), QString::fromLatin1(reportSorts()[size_t(s)].fields));
    if (!sorted) return report(sorted.status(), this);
    output(sorted.value(), QStringLiteral("SILL"), QStringLiteral("MUH_ODENEN"), excel_->isChecked());
}

void CollectionReports::printSummary() {
    ProgramEnv env;
    kp::ws().select(QStringLiteral("cizelge"));
    kp::report::ReportRun run(QStringLiteral("yazici\\muh_cizelge"));
    run.setTable(QStringLiteral("cizelge")).setGlobals(&env);
    report(run.preview(this), this);
    // Printing may leave the cursor on another record, so it returns to the selected row: grid row
    // 3 gives record 4. With no selection, -1 + 1 = 0 is raised to 1.
    cizelge_->go(std::max(1, grid_->currentRow() + 1));
}

void CollectionReports::feeList() {
    // The box order must match the fields of FeeChoice: education, meal, bus, other.
    FeeChoice c{fees_[0]->isChecked(), fees_[1]->isChecked(), fees_[2]->isChecked(), fees_[3]->isChecked()};
    // This list reads the account table directly, so neither the selected group nor the chosen
    // sort applies. Its output follows its own Excel box, not the radio buttons.
    auto list = kc::accounting::feeList(kp::ws()[QStringLiteral("muhogrenci2")], c);
    if (!list) return report(list.status(), this);
    output(list.value(), QStringLiteral("sill"), QStringLiteral("muhyemek"), fees_[4]->isChecked());
}

// ---- the overdue list ----

OverdueList::OverdueList(QWidget* parent) : QDialog(parent) {
    setWindowTitle(u8("GECİKMİŞ ÖDEMELER"));
    resize(1000, 640);
    auto* top = new QVBoxLayout(this);
    auto* close = headingBar(this, top, u8("GECİKMİŞ ÖDEMELER"));

    const QStringList heads{u8("Seçim"), u8("Öğrenci Adı Soyadı"), u8("Vade Tarihi"), u8("Taksit"), u8("Miktar"),
                            u8("Ödeme Türü"), u8("Veli Adı"), u8("Ev Tel"), u8("Öğrenci GSM"), u8("Veli GSM"),
                            u8("No"), u8("SMS")};
    list_ = new QTableWidget(0, heads.size(), this);
    list_->setHorizontalHeaderLabels(heads);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(20);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One width per heading, twelve of each; a new column needs an entry in both.
    const int widths[] = {44, 150, 78, 62, 52, 80, 120, 90, 90, 90, 60, 70};
    for (int i = 0; i < heads.size(); ++i) list_->setColumnWidth(i, widths[i]);
    top->addWidget(list_, 1);

    auto* bottom = new QHBoxLayout;
    // Registers each button it makes, which is how button() can find it later by caption.
    auto addButton = [this](const char* caption, QWidget* parent, std::function<void()> fn) {
        auto* b = new QPushButton(u8(caption), parent);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, fn);
        buttons_.push_back(b);
        return b;
    };
    bottom->addWidget(addButton("Tümü işaretli", this, [this] {
        (void)tickAllOverdue(sil2(), true);
        fill();
    }));
    bottom->addWidget(addButton("Tümü işaretsiz", this, [this] {
        (void)tickAllOverdue(sil2(), false);
        fill();
    }));
    range_ = new QGroupBox(u8("SMS gönderim aralığı"), this);
    // Without this the group box would not paint its background, and the colour set by markRange()
    // would not show.
    range_->setAutoFillBackground(true);
    auto* rg = new QGridLayout(range_);
    from_ = dateBox(range_);
    to_ = dateBox(range_);
    rg->addWidget(new QLabel(u8("Başlama"), range_), 0, 0);
    rg->addWidget(addButton("<", range_, [this] { step(from_, -1); }), 0, 1);
    rg->addWidget(from_, 0, 2);
    rg->addWidget(addButton(">", range_, [this] { step(from_, 1); }), 0, 3);
    rg->addWidget(new QLabel(u8("Bitiş"), range_), 1, 0);
    // These two repeat the captions of the start-date buttons and are kept out of the register, so
    // a lookup of "<" or ">" means the start date.
    auto* toBack = new QPushButton(QStringLiteral("<"), range_);
    auto* toFwd = new QPushButton(QStringLiteral(">"), range_);
    for (QPushButton* b : {toBack, toFwd}) b->setAutoDefault(false);
    // By now the register holds the two tick buttons and the two arrows, so a caption of one
    // character picks out the arrows.
    for (QPushButton* b : buttons_)
        if (b->text().size() == 1) b->setFixedWidth(28);
    toBack->setFixedWidth(28);
    toFwd->setFixedWidth(28);
    connect(toBack, &QPushButton::clicked, this, [this] { step(to_, -1); });
    connect(toFwd, &QPushButton::clicked, this, [this] { step(to_, 1); });
    rg->addWidget(toBack, 1, 1);
    rg->addWidget(to_, 1, 2);
    rg->addWidget(toFwd, 1, 3);
    rg->addWidget(addButton("Uygula", range_, [this] { apply(); }), 0, 4, 2, 1);
    bottom->addWidget(range_);
    auto* outBox = new QGroupBox(this);
    auto* ol = new QHBoxLayout(outBox);
    printer_ = new QRadioButton(u8("Yazıcı"), outBox);
    excel_ = new QRadioButton(QStringLiteral("Excel"), outBox);
    printer_->setChecked(true);
    ol->addWidget(printer_);
    ol->addWidget(excel_);
    ol->addWidget(addButton("Gönder", outBox, [this] { send(); }));
    bottom->addWidget(outBox);
    bottom->addStretch();
    bottom->addWidget(addButton("SMS gönder", this, [this] { sendSms(); }));
    top->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(from_, &QLineEdit::editingFinished, this, [this] { typed(from_); });
    connect(to_, &QLineEdit::editingFinished, this, [this] { typed(to_); });
    connect(list_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        // The signal also comes while fill() sets its cells, hence the flag. Only the tick column
        // is stored, and only when the record of that row exists.
        if (filling_ || it->column() != 0 || !sil2().go(it->row() + 1)) return;
        (void)sil2().replace(QStringLiteral("secim"), kp::Value(it->checkState() == Qt::Checked ? 1 : 0));
        fill();
    });

    const QDate today = kp::clock().today();
    // Opening ticks rows first and gets the start date from that step, so the later fill() shows
    // the ticks. The end box starts seven days back: on the 20th it shows the 13th.
    ctx().ilktar = tickOverdueOnOpening(sil2(), today);
    showDate(from_, ctx().ilktar);
    showDate(to_, today.addDays(-7));
    markRange(false);
    fill();
}

QPushButton* OverdueList::button(const QString& caption) const { return findButton(buttons_, caption); }

// Looked up by name at each use, so the form works on whatever table is stored as SIL2 at that
// moment.
kp::Table& OverdueList::sil2() { return kp::ws()[QStringLiteral("SIL2")]; }

void OverdueList::fill() {
    // While this is set, the itemChanged handler ignores the cells created below; otherwise each
    // new tick cell would write to the table and start another fill.
    filling_ = true;
    kp::Table& t = sil2();
    // The row number is remembered because clearing the grid loses the current row. It is restored
    // at the end if the list is still long enough.
    const int current = list_->currentRow();
    list_->setRowCount(0);
    const char* fields[] = {"ogrenci", "vadeTAR", "taksit", "KALAN", "odemetur", "veliadi",
                            "EVTEL", "OGRCEP", "VELICEP", "no", "smsbilgi"};
    // As in the summary grid, row r shows record r + 1, which the tick handler uses to find the
    // record to change.
    for (t.goTop(); !t.eof(); t.skip()) {
        const int r = list_->rowCount();
        list_->insertRow(r);
        const bool on = t.n(QStringLiteral("secim")) == 1;
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        list_->setItem(r, 0, tick);
        // Field k goes to column k + 1, since column 0 is the tick. Field 1 is the due date, field
        // 3 the amount, aligned right; rows without a tick are greyed.
        for (int k = 0; k < 11; ++k) {
            const QString f = QString::fromLatin1(fields[k]);
            const QString text = k == 1 ? (t.d(f).isValid() ? kp::dmy(t.d(f)) : QString()) : kp::trim(t.c(f));
            auto* it = cell(text, k == 3);
            it->setForeground(on ? QColor(Qt::black) : QColor(160, 160, 160));
            list_->setItem(r, k + 1, it);
        }
    }
    t.goTop();
    if (current >= 0 && current < list_->rowCount()) list_->setCurrentCell(current, 0);
    filling_ = false;
}

void OverdueList::markRange(bool changed) {
    QPalette p = range_->palette();
    // Red means the boxes were edited but not applied, so the ticks below may not match them; grey
    // means no edit is waiting. The property keeps the same state readable without comparing
    // colours.
    p.setColor(QPalette::Window, changed ? QColor(220, 40, 40) : QColor(90, 90, 90));
    p.setColor(QPalette::WindowText, Qt::white);
    range_->setPalette(p);
    range_->setProperty("changed", changed);
}

void OverdueList::step(QLineEdit* box, int days) {
    // A step is taken from the date the box holds; a text that is no date is refused, not guessed.
    const std::optional<QDate> d = kc::takeDate(box->text(), box);
    if (!d) return;
    showDate(box, overdueRangeDate(*d, days, kp::clock().today()));
    markRange(true);
}

void OverdueList::typed(QLineEdit* box) {
    const std::optional<QDate> d = kc::takeDate(box->text(), box);
    if (!d) return;
    // A typed date passes through the same rule as a stepped one, with a step of 0. An empty date
    // has nothing to adjust and stays empty.
    showDate(box, d->isValid() ? overdueRangeDate(*d, 0, kp::clock().today()) : *d);
    markRange(true);
}

void OverdueList::apply() {
    // Both dates are read before any row is ticked.
    const std::optional<QDate> from = kc::takeDate(from_->text(), from_);
    if (!from) return;
    const std::optional<QDate> to = kc::takeDate(to_->text(), to_);
    if (!to) return;
    (void)tickOverdueRange(sil2(), *from, *to);
    // Reached only when both dates were accepted. After a refused date the box stays marked as
    // changed and the ticks are as before.
    markRange(false);
    fill();
}

void OverdueList::send() {
    kp::ws().select(QStringLiteral("SIL2"));
    if (excel_->isChecked()) {
        report(exportTable(sil2()), this);
        return;
    }
    ProgramEnv env;
    kp::report::ReportRun run(QStringLiteral("yazici\\MUH_GECIKEN"));
    run.setTable(QStringLiteral("SIL2")).setGlobals(&env);
    report(run.preview(this), this);
}

void OverdueList::sendSms() {
    // The reminder table is built first; if that fails, the context is left as it was and no form
    // opens.
    auto sill = reminderHandOver(sil2());
    if (!sill) return report(sill.status(), this);
    // The table, recipient kind and title are in place before the form is opened, so it can pick
    // them up from the start.
    kp::ws().put(QStringLiteral("sill"), sill.value());
    ctx().mesajkim = QStringLiteral("muhasebe");
    ctx().baslik = u8("GECİKMİŞ ÖDEMELER");
    openForm(QStringLiteral("sms4"), this);
    // Redraws from SIL2, so changes made to its rows in the meantime, such as the SMS column,
    // become visible.
    fill();
}

void muhrapor(QWidget* parent) {
    // Without at least the right to look at accounting the dialog is not constructed, so no cursor
    // is built either.
    if (!yetkiKontrol(RightAccounting, LevelLook)) return;
    CollectionReports f(parent);
    f.exec();
}

void smsMuh1(QWidget* parent) {
    // This entry does not build the overdue rows. It reuses the SIL2 left in the workspace and
    // does nothing when there is none; the constructor then sets the opening ticks again.
    if (!kp::ws().get(QStringLiteral("SIL2"))) return;
    OverdueList f(parent);
    f.exec();
}

}  // namespace kc::accounting

/*
 * Runs customer invoicing in two dialogs over the workspace tables fatura6 (customer cards) and
 * fatura7 (invoices). a_fatura shows the list, and its openCustomer starts the second dialog for a
 * new or an existing card. The two share the context: fatyer1 is the customer's record and fatyer2
 * the invoice's, 0 meaning none, while aktif_id is the key that ties invoices to their customer. A
 * customer has to be saved before an invoice can be, because saveCustomer fetches the key that
 * saveInvoice needs. Typed lines go through takeLines for saving, while calculate uses typedLines
 * for the running totals.
 */
#include "accounting/customerforms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "accounting/money.h"
#include "core/fieldbox.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/findnext.h"
#include "core/formkit.h"
#include "core/programenv.h"
#include "core/rights.h"
#include "core/tablegrid.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// The table is found by its alias at each call, so dosyaac must have opened it before the first
// use. Its current record and filter are shared state: what one dialog sets, the other sees.
kp::Table& customerTable() { return kp::ws()[QStringLiteral("fatura6")]; }
kp::Table& invoiceTable() { return kp::ws()[QStringLiteral("fatura7")]; }

// The order matters: the list form's constructor pairs captions[i] with entry i, so a field added
// or moved here needs the same change there. Each name is also the object name of a box and the
// field that showDetails reads.
const char* kDetailFields[] = {"f_borclu", "f_adres1", "f_adres2", "f_adres3", "f_istel", "f_ceptel",
                               "f_vd",     "f_vn",     "aciklama1", "aciklama2", "fatura_id"};

// Buttons inside group boxes are found too, since findChildren is recursive. Blanks around either
// caption are ignored, the first match wins, and the result is null when no button fits.
QPushButton* findButton(const QWidget* w, const QString& caption) {
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text().trimmed() == caption.trimmed()) return b;
    return nullptr;
}

QString amountText(const kp::Decimal& d) { return d.toString(2); }

}  // namespace

// ---------------------------------------------------------------- the customer list

CustomerListForm::CustomerListForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("a_fatura"));
    setWindowTitle(u8("Fatura İşlemleri"));
    setFixedSize(1010, 700);
    // Both tables must open before anything else is built. On a failure the constructor returns
    // before opened_ is set to true, and a_fatura then skips exec.
    for (const char* name : {"fatura6", "fatura7"})
        if (kp::Status s = dosyaac(QString::fromLatin1(name), DataFolder); !s) {
            kp::dialogs().message(s.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
            return;
        }
    // The tables stay in the workspace when the form is gone, so a filter or order left by earlier
    // use would still hide or rearrange rows here.
    customerTable().setFilter({});
    customerTable().setOrder(QString());
    invoiceTable().setFilter({});
    ctx().fatyer1 = ctx().fatyer2 = 0;
    QLabel* heading = placeLabel(u8("FATURA PROGRAMI"), this, 10, 6, 400, 26);
    heading->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    closePictureButton(this, 960, 6);

    customerModel_ = new TableGridModel(this);
    customers_ = new QTableView(this);
    customers_->setObjectName(QStringLiteral("musteriler"));
    customers_->setGeometry(10, 40, 560, 330);
    customers_->setModel(customerModel_);
    listGridLook(customers_);
    customerTable().goTop();
    customerModel_->bind(&customerTable());
    // setModel creates the selection model, so this connection has to come after it. The table is
    // moved to the row's record before showDetails runs, because showDetails reads the table's
    // current record and not the grid.
    connect(customers_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (customerTable().go(customerModel_->recordAt(i.row()))) showDetails();
    });

    const char* captions[] = {"Adsoyad/Firma", "Adresi", "", "", "Tel - 1", "Tel - 2 (GSM)", "Vergi Dairesi",
                              "Vergi No", "Açıklama", "", "Müşteri Kodu"};
    placeLabel(u8("Kime"), this, 580, 40, 110);
    displayBox(this, "fatkim", 696, 40, 300)->setObjectName(QStringLiteral("fatkim"));
    // Steps of 24 put the boxes from y = 66 (i = 0) to y = 306 (i = 10), above the group box at
    // 340. An empty caption gets no label and lets the box continue the row above. The object name
    // is required, because detail() finds the boxes by it.
    for (int i = 0; i < 11; ++i) {
        const int y = 66 + i * 24;
        if (*captions[i]) captionLabel(u8(captions[i]), this, 580, y, 110);
        displayBox(this, kDetailFields[i], 696, y, 300)->setObjectName(QString::fromLatin1(kDetailFields[i]));
    }
    auto* last = new QGroupBox(u8("Kesilen son fatura bilgileri"), this);
    last->setGeometry(580, 340, 420, 110);
    const char* lastCaptions[] = {"Fatura No", "Fatura Tarihi", "Fatura Tutarı"};
    const char* lastFields[] = {"fsonno", "fsontar", "fsontut"};
    for (int i = 0; i < 3; ++i) {
        captionLabel(u8(lastCaptions[i]), last, 6, 22 + i * 26, 104);
        displayBox(last, lastFields[i], 116, 22 + i * 26, 200)->setObjectName(QString::fromLatin1(lastFields[i]));
    }

    search_ = textBox(this, "ara", 10, 380, 240, 40);
    search_->setToolTip(u8("Bulmak istediğiniz değeri en az 3 harf yazarak \"Sonrakini bul\" butonuna tıklayınız."));
    QPushButton* find = formButton(u8("Sonrakini bul"), this, "sonrakini", 256, 378, 120);
    find->setToolTip(u8("Sonrakini bul"));
    connect(find, &QPushButton::clicked, this, &CustomerListForm::findNext);
    connect(search_, &QLineEdit::returnPressed, this, &CustomerListForm::findNext);
    connect(formButton(u8("Yeni Müşteri"), this, "yeni", 10, 414, 170, 32), &QPushButton::clicked, this,
            [this] { openCustomer(false); });
    connect(formButton(u8("Bilgi Değişikliği"), this, "degisiklik", 190, 414, 170, 32), &QPushButton::clicked, this,
            [this] { openCustomer(true); });
    connect(formButton(u8("Fatura İşlemleri"), this, "faturaislem", 370, 414, 170, 32), &QPushButton::clicked, this,
            [this] { openCustomer(true); });
    formButton(u8("Arşive Gönder"), this, "arsiv", 10, 452, 170, 28)->setEnabled(false);

    invoiceModel_ = new TableGridModel(this, {{QStringLiteral("f_no"), QStringLiteral("F_no")},
                                              {QStringLiteral("tarih"), QStringLiteral("Tarih")},
                                              {QStringLiteral("saat"), QStringLiteral("Saat")},
                                              {QStringLiteral("f_borclu"), QStringLiteral("F_borclu")},
                                              {QStringLiteral("cins1"), QStringLiteral("Cins1")},
                                              {QStringLiteral("kdvdahil"), QStringLiteral("Kdvdahil")},
                                              {QStringLiteral("fiyat1"), QStringLiteral("Fiyat1")},
                                              {QStringLiteral("tutar1"), QStringLiteral("Tutar1")},
                                              {QStringLiteral("kdvtutar1"), QStringLiteral("Kdvtutar1")},
                                              {QStringLiteral("toplam1"), QStringLiteral("Toplam1")}});
    invoices_ = new QTableView(this);
    invoices_->setObjectName(QStringLiteral("faturalar"));
    invoices_->setGeometry(10, 490, 990, 200);
    invoices_->setModel(invoiceModel_);
    listGridLook(invoices_);
    invoiceModel_->bind(&invoiceTable());
    showCurrentRecord(customers_, *customerModel_, 0);
    showDetails();
    customers_->setFocus();
    // Set last, so event() does not refresh the details while the form is still being built.
    opened_ = true;
}

QLineEdit* CustomerListForm::detail(const char* field) const {
    return findChild<QLineEdit*>(QString::fromLatin1(field));
}

QPushButton* CustomerListForm::button(const QString& caption) const { return findButton(this, caption); }

// Coming back from another window rereads the current customer, so changes made there appear
// without a new selection.
bool CustomerListForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && opened_) showDetails();
    return QDialog::event(e);
}

// On an empty table, or one standing past its end, `there` is false and the boxes are blanked, so
// no earlier customer's data stays visible. An invalid last invoice date is shown as blank as
// well.
void CustomerListForm::showDetails() {
    kp::Table& c = customerTable();
    const bool there = !c.eof() && c.recno() > 0;
    auto put = [&](const char* field, const QString& text) {
        if (QLineEdit* box = detail(field)) box->setText(text);
    };
    put("fatkim", there ? c.s(QStringLiteral("fatkim")) : QString());
    for (const char* f : kDetailFields) put(f, there ? c.s(QString::fromLatin1(f)) : QString());
    put("fsonno", there ? c.s(QStringLiteral("fsonno")) : QString());
    const QDate last = there ? c.d(QStringLiteral("fsontar")) : QDate();
    put("fsontar", last.isValid() ? kp::dmy(last) : QString());
    put("fsontut", there ? moneyText(c.dec(QStringLiteral("fsontut"))) : QString());
}

// With `existing` the selected row's record goes into fatyer1, and without a record (0) nothing
// opens. Otherwise fatyer1 = 0 makes the dialog start with an empty card. fatyer2 is cleared in
// both cases, so an invoice from an earlier visit is not carried over.
void CustomerListForm::openCustomer(bool existing) {
    Context& c = ctx();
    if (existing) {
        const int record = customerModel_->recordAt(customers_->currentIndex().row());
        if (record == 0) return;
        c.fatyer1 = record;
    } else {
        c.fatyer1 = 0;
    }
    c.fatyer2 = 0;
    {
        CustomerInvoiceForm f(this);
        f.exec();
    }
    // The list keeps the invoices of the customer last worked on.
    const QString id = c.aktif_id;
    // id is captured by value because the filter goes on being used after this method returns; a
    // reference to the local would dangle.
    invoiceTable().setFilter([id](const kp::Table& r) { return r.s(QStringLiteral("fatura_id")) == id; });
    invoiceModel_->bind(&invoiceTable());
    customerModel_->bind(&customerTable());
    // saveCustomer puts the record it wrote into fatyer1, so a newly added customer becomes the
    // current one in the list. After a new card closed unsaved, fatyer1 is still 0 and there is no
    // record to go to.
    if (c.fatyer1 > 0) customerTable().go(c.fatyer1);
    showCurrentRecord(customers_, *customerModel_, 0);
    showDetails();
}

void CustomerListForm::findNext() {
    // The search starts from the selected row, and 3 is the minimum text length that the tooltip
    // announces. A negative result means no match.
    const int row = findNextRow(*customerModel_, customers_->currentIndex().row(), search_->text(), 3, customerMatches);
    if (row >= 0) showCurrentRecord(customers_, *customerModel_, 0);
    customers_->setFocus();
    showDetails();
}

// ---------------------------------------------------------------- the customer and invoice form

CustomerInvoiceForm::CustomerInvoiceForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("a_fatura2"));
    setWindowTitle(u8("Fatura İşlemleri"));
    setFixedSize(1010, 720);
    Context& c = ctx();
    for (const char* name : {"fatura6", "fatura7"})
        if (kp::Status s = dosyaac(QString::fromLatin1(name), DataFolder); !s) showWarning(windowTitle(), s.message());
    closePictureButton(this, 960, 6);

    auto* who = new QGroupBox(u8("Müşteri"), this);
    who->setGeometry(10, 8, 440, 360);
    captionLabel(u8("Kime"), who, 6, 24, 110);
    kind_ = new QComboBox(who);
    kind_->setObjectName(QStringLiteral("fatkim"));
    kind_->setGeometry(122, 24, 160, 24);
    kind_->addItems({QString(), u8("FİRMA"), u8("ŞAHIS"), u8("ÖĞRENCİ"), u8("VELİ")});
    // activated is emitted only for a choice made by the user, so setting the index while a card
    // loads does not mark it as changed. The text boxes use textEdited for the same reason.
    connect(kind_, &QComboBox::activated, this, [this] { changed_ = true; });
    // One entry makes one box, in screen order. A new field also needs its place in the loading
    // chain at the end of this constructor, in fields() and in the texts table of takeCustomer(),
    // which match boxes by field name.
    struct Box {
        const char *field, *caption;
        int length;
    } boxes[] = {{"f_borclu", "Adsoyad/Firma", 45}, {"f_adres1", "Adresi", 45},   {"f_adres2", "", 45},
                 {"f_adres3", "", 45},              {"f_vd", "Vergi Dairesi", 20}, {"f_istel", "Tel - 1", 20},
                 {"f_ceptel", "Tel - 2 (GSM)", 20}, {"f_vn", "Vergi No", 20},      {"aciklama1", "Açıkalma-1", 40},
                 {"aciklama2", "Açıklama-2", 40}};
    int y = 52;
    for (const Box& b : boxes) {
        if (*b.caption) captionLabel(u8(b.caption), who, 6, y, 110);
        QLineEdit* e = textBox(who, b.field, 122, y, 310, b.length);
        e->setObjectName(QString::fromLatin1(b.field));
        // The card's own field gives the box its length (the hand-set one only without the table).
        bindToField(e, customerTable(), QString::fromLatin1(b.field));
        connect(e, &QLineEdit::textEdited, this, [this] { changed_ = true; });
        customer_.emplace_back(QString::fromLatin1(b.field), e);
        y += 28;
    }
    connect(formButton(u8("Müşteri bilgilerini kaydet"), who, "musterikaydet", 122, y + 4, 220, 30), &QPushButton::clicked,
            this, &CustomerInvoiceForm::saveCustomer);

    invoiceModel_ = new TableGridModel(this);
    invoices_ = new QTableView(this);
    invoices_->setObjectName(QStringLiteral("faturalar"));
    invoices_->setGeometry(460, 40, 540, 328);
    invoices_->setModel(invoiceModel_);
    listGridLook(invoices_);
    connect(invoices_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { loadInvoice(i.row()); });

    auto* inv = new QGroupBox(u8("Fatura"), this);
    inv->setGeometry(10, 376, 990, 336);
    captionLabel(u8("Fatura No"), inv, 6, 22, 80);
    number_ = textBox(inv, "f_no", 92, 22, 140, 15);
    captionLabel(u8("Fatura Tarihi"), inv, 240, 22, 90);
    date_ = textBox(inv, "tarih", 336, 22, 100, 10);
    date_->setInputMask(QStringLiteral("99/99/9999"));
    time_ = textBox(inv, "saat", 442, 22, 80, 8);
    const char* heads[] = {"Ürün Cinsi", "Miktar", "KDV Oranı(%)", "Fiyat (KDVhariç)", "Fiyat (KDVdahil)",
                           "KDV Tutarı", "Diğer", "Toplam Tutar"};
    // heads, xs and ws belong together by index. Each column starts 4 after the one before it
    // ends: 6 + 226 = 232, then 236; 236 + 76 = 312, then 316. The line boxes below use the same
    // numbers, which keeps them under their headings.
    const int xs[] = {6, 236, 316, 406, 516, 626, 726, 826};
    const int ws[] = {226, 76, 86, 106, 106, 96, 96, 120};
    for (int k = 0; k < 8; ++k) placeLabel(u8(heads[k]), inv, xs[k], 56, ws[k]);
    for (int i = 0; i < kInvoiceLines; ++i) {
        const int ly = 80 + i * 30;
        LineBoxes& l = lines_[size_t(i)];
        l.kind = textBox(inv, "cins", xs[0], ly, ws[0], 25);
        l.quantity = textBox(inv, "miktar", xs[1], ly, ws[1], 7);
        l.vatRate = textBox(inv, "kdvoran", xs[2], ly, ws[2], 2);
        l.net = textBox(inv, "fiyat", xs[3], ly, ws[3], 8);
        l.gross = textBox(inv, "tutar", xs[4], ly, ws[4], 8);
        l.vat = displayBox(inv, "kdvtutar", xs[5], ly, ws[5]);
        l.other = displayBox(inv, "diger", xs[6], ly, ws[6]);
        l.total = displayBox(inv, "toplam", xs[7], ly, ws[7]);
        const QString n = QString::number(i + 1);
        bindToField(l.quantity, invoiceTable(), QStringLiteral("miktar") + n, {false, false});
        bindToField(l.vatRate, invoiceTable(), QStringLiteral("kdvoran") + n, {false, false});
        l.quantity->setText(i == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        l.vatRate->setText(QStringLiteral("18"));
        for (QLineEdit* e : {l.net, l.gross, l.vat, l.other, l.total}) e->setText(QStringLiteral("0.00"));
        for (QLineEdit* e : {l.quantity, l.vatRate, l.net, l.gross, l.vat, l.other, l.total})
            e->setAlignment(Qt::AlignRight);
        // Typing in one of these four boxes colours it pink and recalculates the invoice.
        // calculate() writes its results with setText, which does not emit textEdited, so it
        // cannot set itself off again. e is captured by value, as the loop variable no longer
        // exists when the signal arrives.
        for (QLineEdit* e : {l.quantity, l.vatRate, l.net, l.gross})
            connect(e, &QLineEdit::textEdited, this, [this, e] {
                e->setStyleSheet(QStringLiteral("background: #ffc0cb;"));
                calculate();
            });
    }
    included_ = new QCheckBox(u8("KDV Dahil"), inv);
    included_->setGeometry(6, 236, 120, 24);
    included_->setChecked(true);
    connect(included_, &QCheckBox::clicked, this, [this] { paintPriceBoxes(); });
    captionLabel(u8("Genel Toplam"), inv, 700, 236, 120);
    grand_ = displayBox(inv, "geneltoplam", 826, 236, 120);
    grand_->setAlignment(Qt::AlignRight);
    grand_->setText(QStringLiteral("0.00"));
    connect(formButton(u8("Faturayı Kaydet"), inv, "faturakaydet", 6, 280, 160, 32), &QPushButton::clicked, this,
            &CustomerInvoiceForm::saveInvoice);
    connect(formButton(u8("Fatura Yazdır  (A4 Form)"), inv, "yazdir", 176, 280, 200, 32), &QPushButton::clicked, this,
            &CustomerInvoiceForm::print);
    int bx = 386;
    // Five disabled buttons, 118 wide in steps of 120: the first starts at 386, the last at 866
    // and ends at 984, within the group box's 990.
    for (const char* idle : {"Yeni Fatura", "Bilgi Değişikliği", "Fatura Yazdır  (A5)", "Fatura Raporları", "Fatura İptal"}) {
        formButton(u8(idle), inv, "bos", bx, 280, 118, 32)->setEnabled(false);
        bx += 120;
    }
    paintPriceBoxes();

    // Opening.
    changed_ = false;
    kp::Table& customers = customerTable();
    // "." stands for a customer without a saved card, and saveInvoice refuses to work while it is
    // set. The real key replaces it just below when fatyer1 leads to a record, or later in
    // saveCustomer.
    c.aktif_id = QStringLiteral(".");
    if (c.fatyer1 != 0 && customers.go(c.fatyer1)) {
        c.aktif_id = customers.s(QStringLiteral("fatura_id"));
        CustomerFields f;
        f.fill(customers);
        filling_ = true;
        // findText gives -1 for a kind that is not in the list; max turns that into 0, the blank
        // entry.
        kind_->setCurrentIndex(std::max(0, kind_->findText(f.fatkim)));
        for (auto& [name, box] : customer_) {
            // aciklama2 is the fall-through case, so a box whose name is missing from this chain
            // would show that text.
            const QString v = name == QLatin1String("f_borclu") ? f.f_borclu
                            : name == QLatin1String("f_adres1") ? f.f_adres1
                            : name == QLatin1String("f_adres2") ? f.f_adres2
                            : name == QLatin1String("f_adres3") ? f.f_adres3
                            : name == QLatin1String("f_vd")     ? f.f_vd
                            : name == QLatin1String("f_istel")  ? f.f_istel
                            : name == QLatin1String("f_ceptel") ? f.f_ceptel
                            : name == QLatin1String("f_vn")     ? f.f_vn
                            : name == QLatin1String("aciklama1") ? f.aciklama1
                                                                 : f.aciklama2;
            box->setText(v);
        }
        filling_ = false;
    }
    c.fatyer2 = 0;
    // Has to follow the choice of aktif_id above, since the filter compares against it.
    limitInvoices();
    date_->setText(kp::dmy(kp::clock().today()));
    time_->setText(kp::clock().now().time().toString(QStringLiteral("HH:mm:ss")));
}

QLineEdit* CustomerInvoiceForm::field(const char* name) const {
    for (const auto& [n, box] : customer_)
        if (n == QLatin1String(name)) return box;
    return nullptr;
}

// Gathers the texts as typed, without checking them against table fields; takeCustomer() and
// takeParty() do the checking.
CustomerFields CustomerInvoiceForm::fields() const {
    CustomerFields f;
    f.fatkim = kind_->currentText();
    // field() returns null for an unknown name and the result is used untested, so each name below
    // must be one of the boxes made by the constructor.
    auto v = [this](const char* n) { return field(n)->text(); };
    f.f_borclu = v("f_borclu");
    f.f_adres1 = v("f_adres1");
    f.f_adres2 = v("f_adres2");
    f.f_adres3 = v("f_adres3");
    f.f_istel = v("f_istel");
    f.f_ceptel = v("f_ceptel");
    f.f_vd = v("f_vd");
    f.f_vn = v("f_vn");
    f.aciklama1 = v("aciklama1");
    f.aciklama2 = v("aciklama2");
    return f;
}

// The lenient reading for running totals: toInt gives 0 for an empty or unreadable number, so
// calculate() can run at each keystroke without a message. The price comes from the gross box
// while included_ is ticked, otherwise from the net box.
std::array<CustomerLine, kInvoiceLines> CustomerInvoiceForm::typedLines() const {
    std::array<CustomerLine, kInvoiceLines> out{};
    for (int i = 0; i < kInvoiceLines; ++i) {
        const LineBoxes& l = lines_[size_t(i)];
        out[size_t(i)] = {l.kind->text(), l.quantity->text().trimmed().toInt(), l.vatRate->text().trimmed().toInt(),
                          parseMoney(included_->isChecked() ? l.gross->text() : l.net->text())};
    }
    return out;
}

// The strict reading for saving. It stops at the first box that is refused and returns nothing, so
// the caller never gets a partly read set of lines.
std::optional<std::array<CustomerLine, kInvoiceLines>> CustomerInvoiceForm::takeLines() {
    std::array<CustomerLine, kInvoiceLines> out{};
    const kp::Table& t = invoiceTable();
    for (int i = 0; i < kInvoiceLines; ++i) {
        const LineBoxes& l = lines_[size_t(i)];
        const auto quantity = takeBox(l.quantity);
        if (!quantity) return std::nullopt;
        const auto rate = takeBox(l.vatRate);
        if (!rate) return std::nullopt;
        QLineEdit* priceBox = included_->isChecked() ? l.gross : l.net;
        // The line's price field (N8.2 as the catalogue makes it, also for a table lacking it).
        const int f = t.fieldIndex(QStringLiteral("tutar%1").arg(i + 1));
        const kp::FieldDef field = f < 0 ? kp::FieldDef{QStringLiteral("tutar%1").arg(i + 1), 'N', 8, 2} : t.field(f);
        const kp::Result<kp::Decimal> price = readMoney(priceBox->text(), field, {false, false});
        if (!price) {
            refuseInput(priceBox, price.message());
            return std::nullopt;
        }
        out[size_t(i)] = {l.kind->text(), quantity->whole(), rate->whole(), price.value()};
    }
    return out;
}

bool CustomerInvoiceForm::takeParty() {
    // The invoice keeps some of the customer's texts in narrower fields than the customer card.
    const kp::Table& t = invoiceTable();
    // A box with no field of the same name in the invoice table is skipped. The values takeTyped
    // returns are not kept; the result only tells saveInvoice whether to go on.
    for (const auto& [name, box] : customer_) {
        const int f = t.fieldIndex(name);
        if (f >= 0 && !takeTyped(t.field(f), box->text(), box)) return false;
    }
    return true;
}

// White marks the price column the user types, yellow the one calculate() fills. setStyleSheet
// replaces the whole style, so a pink edit mark on a price box disappears here, while marks on
// quantity and rate stay.
void CustomerInvoiceForm::paintPriceBoxes() {
    const QString computed = QStringLiteral("background: #ffff99;"), typed = QStringLiteral("background: white;");
    for (const LineBoxes& l : lines_) {
        l.gross->setStyleSheet(included_->isChecked() ? typed : computed);
        l.net->setStyleSheet(included_->isChecked() ? computed : typed);
    }
}

void CustomerInvoiceForm::calculate() {
    const auto typed = typedLines();
    kp::Decimal grand;
    for (int i = 0; i < kInvoiceLines; ++i) {
        const LineBoxes& l = lines_[size_t(i)];
        // Only the price column that is not being typed is written: net while included_ is ticked,
        // gross otherwise. Writing to the box under the cursor would overwrite the user's text in
        // the middle of an entry.
        const LineAmounts a = lineAmounts(typed[size_t(i)], included_->isChecked());
        (included_->isChecked() ? l.net : l.gross)->setText(amountText(included_->isChecked() ? a.net : a.gross));
        l.vat->setText(amountText(a.vat));
        l.other->setText(amountText(a.other));
        l.total->setText(amountText(a.total));
        grand += a.total;
    }
    grand_->setText(amountText(grand));
}

void CustomerInvoiceForm::limitInvoices() {
    const QString id = ctx().aktif_id;
    invoiceTable().setFilter([id](const kp::Table& r) { return r.s(QStringLiteral("fatura_id")) == id; });
    invoiceTable().goTop();
    invoiceModel_->bind(&invoiceTable());
}

std::optional<CustomerFields> CustomerInvoiceForm::takeCustomer() {
    CustomerFields f = fields();
    const kp::Table& t = customerTable();
    // The combo box has no field bound to it as the text boxes have, so its text is checked
    // against fatkim by hand. If the table lacks that field, the text from fields() stays as it
    // is.
    if (const int i = t.fieldIndex(QStringLiteral("fatkim")); i >= 0) {
        const auto kind = takeTyped(t.field(i), kind_->currentText(), kind_);
        if (!kind) return std::nullopt;
        f.fatkim = kind->value.toText();
    }
    // The pointers lead into f, so each value read in the loop below replaces the unchecked text
    // in the result itself. A name missing here would be checked but its value not taken over.
    const std::pair<const char*, QString*> texts[] = {
        {"f_borclu", &f.f_borclu}, {"f_adres1", &f.f_adres1}, {"f_adres2", &f.f_adres2}, {"f_adres3", &f.f_adres3},
        {"f_vd", &f.f_vd},         {"f_istel", &f.f_istel},   {"f_ceptel", &f.f_ceptel}, {"f_vn", &f.f_vn},
        {"aciklama1", &f.aciklama1}, {"aciklama2", &f.aciklama2}};
    for (const auto& [name, box] : customer_) {
        const auto typed = takeBox(box);
        if (!typed) return std::nullopt;
        for (const auto& [n, text] : texts)
            if (name == QLatin1String(n)) *text = typed->value.toText();
    }
    return f;
}

void CustomerInvoiceForm::saveCustomer() {
    // An unchanged card returns before the rights check, so pressing the button again right after
    // a save does nothing.
    if (!changed_ || !yetkiKontrol(RightAccounting, LevelSave)) return;
    Context& c = ctx();
    // Every box is read by its field of the customer table before the card is written.
    const std::optional<CustomerFields> typed = takeCustomer();
    if (!typed) return;
    // The qualifier is needed: inside this class a plain saveCustomer names the method, which
    // hides the namespace function.
    auto saved = accounting::saveCustomer(customerTable(), c.fatyer1, *typed, kp::clock().now());
    if (!saved) return showWarning(windowTitle(), saved.message());
    // The order counts: go() makes the saved card current, only then can its fatura_id be read,
    // and limitInvoices() filters by that key.
    c.fatyer1 = saved.value();
    customerTable().go(c.fatyer1);
    c.aktif_id = customerTable().s(QStringLiteral("fatura_id"));
    changed_ = false;
    limitInvoices();
}

void CustomerInvoiceForm::saveInvoice() {
    // A click on the VAT box only repaints the price columns, so the amounts are worked out once
    // more before saving.
    calculate();
    Context& c = ctx();
    if (c.aktif_id == QStringLiteral(".")) {
        kp::dialogs().wait(u8("Müşteri kaydı tamamlanmadı"));
        return;
    }
    if (!yetkiKontrol(RightAccounting, LevelSave)) return;
    // Every box is read before the invoice is written.
    const std::optional<QDate> date = takeDate(date_->text(), date_);
    if (!date) return;
    const auto lines = takeLines();
    if (!lines || !takeParty()) return;
    const InvoiceHead head{number_->text(), *date, time_->text()};
    // fatyer2 is 0 until an invoice has been loaded or saved. The returned record replaces it, so
    // a second save passes that record instead of 0.
    auto saved = saveCustomerInvoice(invoiceTable(), c.fatyer2, c.aktif_id, fields(), head, *lines,
                                     included_->isChecked());
    if (!saved) return showWarning(windowTitle(), saved.message());
    c.fatyer2 = saved.value();
    invoiceModel_->bind(&invoiceTable());
}

// Shows the stored amounts instead of working them out again: setText does not emit textEdited, so
// calculate() is not triggered. Setting fatyer2 makes this invoice the one that the next save or
// print refers to.
void CustomerInvoiceForm::loadInvoice(int row) {
    kp::Table& t = invoiceTable();
    const int record = invoiceModel_->recordAt(row);
    if (record == 0 || !t.go(record)) return;
    ctx().fatyer2 = record;
    for (int i = 0; i < kInvoiceLines; ++i) {
        const LineBoxes& l = lines_[size_t(i)];
        const QString n = QString::number(i + 1);
        l.kind->setText(t.s(QStringLiteral("cins") + n));
        l.quantity->setText(QString::number(int(t.n(QStringLiteral("miktar") + n))));
        l.net->setText(amountText(t.dec(QStringLiteral("fiyat") + n)));
        l.gross->setText(amountText(t.dec(QStringLiteral("tutar") + n)));
        l.vatRate->setText(QString::number(int(t.n(QStringLiteral("kdvoran") + n))));
        l.vat->setText(amountText(t.dec(QStringLiteral("kdvtutar") + n)));
        l.total->setText(amountText(t.dec(QStringLiteral("toplam") + n)));
    }
    number_->setText(t.s(QStringLiteral("f_no")));
    date_->setText(kp::dmy(t.d(QStringLiteral("tarih"))));
    time_->setText(t.s(QStringLiteral("saat")));
    grand_->setText(amountText(storedGrandTotal(t)));
}

void CustomerInvoiceForm::print() {
    Context& c = ctx();
    // Printing starts from the records in fatyer1 and fatyer2, not from the boxes, so text typed
    // since the last save is not handed over. A refusal comes back as a message and ends the
    // method.
    auto sill = prepareCustomerPrint(customerTable(), c.fatyer1, invoiceTable(), c.fatyer2);
    if (!sill) {
        kp::dialogs().wait(sill.message());
        return;
    }
    kp::ws().put(QStringLiteral("sill"), sill.value());
    // The run receives plain pointers to env and to the table held by sill, so both have to live
    // until preview() returns. Declaring env before run also makes it outlast run.
    ProgramEnv env;
    kp::report::ReportRun run(QStringLiteral("yazici\\fatura7"));
    run.setTable(sill.value().get()).setGlobals(&env);
    if (kp::Status s = run.preview(this); !s) showWarning(windowTitle(), s.message());
}

// Runs the list only if its tables opened. The invoice filter is cleared afterwards because the
// table stays in the workspace, where the last customer's filter would go on hiding the other
// invoices.
void a_fatura(QWidget* parent) {
    CustomerListForm f(parent);
    if (f.opened()) f.exec();
    invoiceTable().setFilter({});
}

}  // namespace kc::accounting

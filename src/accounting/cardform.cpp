/*
 * Shows a student's accounting card as a modal dialog: fee plan, payments with receipts, notes and
 * registration forms, note settings, and invoices. The constructor loads the cursors and the
 * account row before it builds the pages, and muh0 runs the dialog only when that succeeded. The
 * pages show what the workspace tables and the shared context hold, so changes go there first and
 * the grids are then refilled. After the plan editor or the payment form closes, activate reads
 * change flags in the context and reloads what they name.
 */
#include "accounting/cardform.h"

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "accounting/account.h"
#include "accounting/contractform.h"
#include "accounting/docsettings.h"
#include "accounting/documents.h"
#include "accounting/invoice.h"
#include "accounting/money.h"
#include "accounting/planform.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/fieldbox.h"
#include "core/formkit.h"
#include "core/settings.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "definitions/institution.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::accounting {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QPushButton* button(const QString& text, QWidget* parent, const char* name, int x, int y, int w, int h = 28) {
    return formButton(text, parent, name, x, y, w, h);
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* i = new QTableWidgetItem(text);
    i->setTextAlignment(align);
    return i;
}
QTableWidgetItem* numberCell(const QString& text) { return cell(text, Qt::AlignRight | Qt::AlignVCenter); }

// An invalid date becomes an empty text, so a payment or instalment without a date shows a blank
// cell.
QString dateText(const QDate& d) { return d.isValid() ? kp::dmy(d) : QString(); }


// Can give a null pointer, so each caller in this class tests the result before using the table.
kp::Table* tbl(const char* alias) { return kp::ws().get(QString::fromLatin1(alias)); }

}  // namespace

// Data comes first and widgets second: payments, the invoiced total, the account row, then the
// plan. fillPlan has to follow prepareAccount because it reads the row whose number prepareAccount
// stores.
AccountCard::AccountCard(QWidget* parent) : QDialog(parent) {
    setObjectName("muh2");
    setWindowTitle(u8("Öğrenci Muhasebe Kartı"));
    setFixedSize(1000, 680);
    Context& c = ctx();
    kp::Status st = fillPayments();
    if (st) {
        // A missing invoice table does not stop the card; FATURA_OG then keeps the value it had.
        if (kp::Table* inv = tbl("fatura")) c.FATURA_OG = selectStudentInvoices(*inv);
        st = prepareAccount();
    }
    if (st) st = fillPlan();
    if (!st) {
        kp::dialogs().message(st.message(), kp::Buttons::Ok, windowTitle(), kp::Icon::Warning);
        // Leaves the dialog without its boxes and grids and opened_ not set to true; muh0 checks
        // opened() so that such a card is not run.
        return;
    }
    opened_ = true;
    build();
    // The plan was filled a moment ago, so an older change flag must not make the next activate
    // load it again.
    c.degisiklik = false;
    showPlan();
    showPayments();
    showTotals();
}

void AccountCard::build() {
    student_ = displayBox(this, "ogrenci", 12, 12, 520);
    student_->setText(studentLine());
    placeLabel(u8("Toplam"), this, 12, 44, 60);
    total_ = displayBox(this, "Text1", 72, 44, 90);
    placeLabel(u8("Ödenen"), this, 176, 44, 60);
    paid_ = displayBox(this, "Text2", 236, 44, 90);
    placeLabel(u8("Kalan"), this, 340, 44, 50);
    remaining_ = displayBox(this, "Text3", 390, 44, 90);
    for (QLineEdit* e : {total_, paid_, remaining_}) e->setAlignment(Qt::AlignRight);

    planButton_ = button(u8("Ücret ve Taksit düzenle"), this, "taksitduzenle", 548, 10, 170, 30);
    payButton_ = button(u8("ÖDEME AL"), this, "odemeal", 548, 44, 170, 30);
    // This only decides what is visible. The click handlers check the same right again through
    // yetkiKontrol before they do anything.
    const bool canSave = yetkiVar(RightAccounting, LevelSave);
    planButton_->setVisible(canSave);
    payButton_->setVisible(canSave);
    connect(planButton_, &QPushButton::clicked, this, &AccountCard::openPlanEditor);
    connect(payButton_, &QPushButton::clicked, this, &AccountCard::takePayment);
    connect(button(u8("Yazıcı Seçimi"), this, "yazicisec", 732, 10, 130, 30), &QPushButton::clicked, this,
            [this] { choosePrinter(this); });
    connect(button(u8("Yazıcı Seçimi"), this, "muhborcgoster", 732, 44, 130, 30), &QPushButton::clicked, this,
            &AccountCard::browsePlan);
    QToolButton* close = closePictureButton(this, 940, 10);
    // Drops whatever click handling the button was created with, so that it closes the card only
    // through closeCard, which also selects the register table again.
    close->disconnect();
    connect(close, &QToolButton::clicked, this, &AccountCard::closeCard);

    pages_ = new QTabWidget(this);
    pages_->setGeometry(8, 84, 984, 588);
    // The order of the tabs matters: pageChanged knows the documents page as index 2 and the
    // invoice page as index 4. A tab inserted before them needs the same change there.
    pages_->addTab(buildPlanPage(), u8("TAKSİTLER"));
    pages_->addTab(buildPaymentsPage(), u8("ÖDEMELER - MAKBUZ"));
    pages_->addTab(buildDocumentsPage(), u8("SENET - KAYIT FORMU"));
    pages_->addTab(buildSettingsPage(), u8("Senet Ayarları"));
    pages_->addTab(buildInvoicePage(), u8("Fatura"));
    // Connected after the last addTab because adding the first tab already emits currentChanged.
    // From here on, the widgets that pageChanged fills exist.
    connect(pages_, &QTabWidget::currentChanged, this, &AccountCard::pageChanged);
}

QWidget* AccountCard::buildPlanPage() {
    auto* page = new QWidget;
    // The eight captions stand in the order of the texts in showPlan, and browsePlan copies the
    // same eight columns.
    plan_ = listGrid(page, "muhborc", 8,
                     {u8("Taksit"), u8("Vadetar"), u8("Miktar"), u8("Odenen"), u8("Kalan"), u8("Borçlanma türü"),
                      u8("Banka Adı"), u8("Açıklama")});
    plan_->setGeometry(8, 8, 962, 540);
    const int widths[] = {90, 90, 90, 90, 90, 130, 170, 170};
    for (int i = 0; i < 8; ++i) plan_->setColumnWidth(i, widths[i]);
    return page;
}

QWidget* AccountCard::buildPaymentsPage() {
    auto* page = new QWidget;
    payments_ = listGrid(page, "odemeler", 9,
                         {u8("Ödeme Tarihi"), u8("Ödeme Şekli"), u8("Ödenen Miktar"), u8("Ödeme Yapan"), u8("Taksit No"),
                          u8("Vade Tarihi"), u8("Makbuz no"), u8("Açıklama 1"), u8("Açıklama 2")});
    payments_->setGeometry(8, 8, 962, 440);
    editPayment_ = button(u8("Ödemeyi Düzenle"), page, "odemeduzenle", 8, 458, 140, 30);
    // Changing a payment needs the delete right, a different level from the save right that taking
    // a payment asks for.
    editPayment_->setVisible(yetkiVar(RightAccounting, LevelDelete));
    connect(editPayment_, &QPushButton::clicked, this, &AccountCard::editPayment);
    const std::pair<const char*, Receipt> receipts[] = {{"Ödeme Makbuzu (Ayrıntılı)", Receipt::Detailed},
                                                         {"Ödeme Makbuzu (Tek - Dikey)", Receipt::Single},
                                                         {"Ödeme Makbuzu (Tek -Yatay)", Receipt::SingleWide},
                                                         {"Ödeme Makbuzu(Nokta vuruşlu)", Receipt::DotMatrix}};
    // The first three buttons take 200 pixels and a gap of 4, the last one 204 and 4, so x runs
    // 156, 360, 564, 768 and ends at 976. The design button below uses x - 208 = 768 and so stands
    // exactly under the dot matrix button; changing a width or the gap moves that sum too.
    int x = 156;
    for (const auto& [caption, kind] : receipts) {
        const int w = kind == Receipt::DotMatrix ? 204 : 200;
        QPushButton* b = button(u8(caption), page, "", x, 458, w, 30);
        // The kind is copied into the handler, which runs long after the loop variable is gone.
        connect(b, &QPushButton::clicked, this, [this, kind = kind] { printReceipt(kind); });
        receiptButtons_.push_back(b);
        x += w + 4;
    }
    connect(button(u8("Düzenle"), page, "dotduzenle", x - 208, 494, 100, 30), &QPushButton::clicked, this, [this] {
        // The layout is designed over cursor sill when the receipt could be prepared. When it
        // could not, for example because no payment is selected, the designer still opens, over
        // the payments cursor. The qualified name reaches the function of the namespace.
        const QString alias = accounting::prepareReceipt(Receipt::DotMatrix, currentPayment()) ? QStringLiteral("sill")
                                                                                              : QStringLiteral("odemeler");
        if (kp::Status s = designDocument(receiptLayout(Receipt::DotMatrix), alias); !s) kp::dialogs().wait(s.message(), 3);
    });
    return page;
}

// The debtor choice and the debtor's name, address and phones, on a page at (x, y).
static void debtorBox(QWidget* page, int x, int y, QRadioButton*& student, QRadioButton*& parent, QLineEdit*& name,
                      QLineEdit*& a1, QLineEdit*& a2, QLineEdit*& a3, QLineEdit*& home, QLineEdit*& mobile) {
    // Both buttons have the page as parent, so Qt makes them exclude each other, apart from the
    // radio buttons inside group boxes. The widgets are handed back through the references, which
    // lets the documents and invoice pages share this layout.
    student = new QRadioButton(QString::fromUtf8("Öğrenci"), page);
    student->setGeometry(x, y, 90, 22);
    parent = new QRadioButton(QString::fromUtf8("Veli"), page);
    parent->setGeometry(x + 100, y, 90, 22);
    // Checked before the callers connect toggled, so building a page does not start
    // applyDebtorChoice. That method writes to the boxes of both pages, and the invoice page is
    // built later than the documents page.
    parent->setChecked(true);
    placeLabel(QString::fromUtf8("Adı Soyadı"), page, x, y + 28, 80);
    name = displayBox(page, "borclu", x + 84, y + 28, 300);
    placeLabel(QString::fromUtf8("Adres"), page, x, y + 54, 80);
    a1 = displayBox(page, "vadr1", x + 84, y + 54, 300);
    a2 = displayBox(page, "vadr2", x + 84, y + 78, 300);
    a3 = displayBox(page, "vadr3", x + 84, y + 102, 300);
    placeLabel(QString::fromUtf8("Ev Tel"), page, x, y + 128, 80);
    home = displayBox(page, "evtel", x + 84, y + 128, 140);
    placeLabel(QString::fromUtf8("Cep Tel"), page, x, y + 154, 80);
    mobile = displayBox(page, "ceptel", x + 84, y + 154, 140);
}

QWidget* AccountCard::buildDocumentsPage() {
    auto* page = new QWidget;
    debtorBox(page, 12, 12, docStudent_, docParent_, docName_, docAdr1_, docAdr2_, docAdr3_, docHome_, docMobile_);
    // One connection is enough: choosing the student unchecks this button, and toggled then
    // arrives with false.
    connect(docParent_, &QRadioButton::toggled, this, [this](bool on) { applyDebtorChoice(on); });
    auto settings = SettingsTable::open();
    // If the settings table cannot be opened, the page is still built, with default settings.
    const DocumentSettings stored = settings ? readDocumentSettings(settings.value()) : DocumentSettings{};

    // promissory notes
    auto* notes = new QGroupBox(u8("SENETLER"), page);
    notes->setGeometry(12, 210, 400, 150);
    placeLabel(u8("İlk taksit"), notes, 12, 28, 80);
    firstInstalment_ = new QSpinBox(notes);
    firstInstalment_->setObjectName("ilktaksit");
    firstInstalment_->setRange(0, kMaxInstalments);
    firstInstalment_->setValue(1);
    firstInstalment_->setGeometry(96, 28, 60, 22);
    placeLabel(u8("Son taksit"), notes, 184, 28, 80);
    lastInstalment_ = new QSpinBox(notes);
    lastInstalment_->setObjectName("sontaksit");
    lastInstalment_->setRange(0, kMaxInstalments);
    // The last instalment gets its value in pageChanged, from the number of instalments in the
    // current plan.
    lastInstalment_->setGeometry(268, 28, 60, 22);
    noteType_ = new QComboBox(notes);
    noteType_->setObjectName("senetturu");
    noteType_->addItems({u8("Senet Türü - 1"), u8("Senet Türü - 2"), u8("TEK SENET")});
    noteType_->setGeometry(12, 64, 180, 26);
    // Stored note types count from 1 and the list from 0, so type 3 selects index 2, TEK SENET.
    // The handler below adds the 1 back before saving.
    noteType_->setCurrentIndex(stored.noteType - 1);
    // The activated signal comes only from a choice by the user, so setting the stored type above
    // does not write it back to the table.
    connect(noteType_, &QComboBox::activated, this, [](int index) {
        auto st = SettingsTable::open();
        const kp::Status s = st ? saveNoteType(st.value(), index + 1) : st.status();
        if (!s) kp::dialogs().wait(s.message(), 3);
    });
    notesButton_ = button(u8("Senetleri Yazdır"), notes, "senetyaz", 12, 104, 180, 30);
    connect(notesButton_, &QPushButton::clicked, this, [this] {
        if (kp::Status s = printNotes(firstInstalment_->value(), lastInstalment_->value()); !s)
            kp::dialogs().wait(s.message(), 3);
    });

    // registration forms and contracts
    auto* forms = new QGroupBox(u8("KAYIT FORMU - SÖZLEŞME"), page);
    forms->setGeometry(430, 12, 530, 196);
    formType_ = new QComboBox(forms);
    formType_->setObjectName("formturu");
    for (int t = 1; t <= 20; ++t) formType_->addItem(formTypeCaption(t));
    formType_->setGeometry(12, 28, 200, 26);
    // Without a settings table the stored type counts as 0, and openingFormType turns it into the
    // type to show at the start.
    const int storedType = settings ? settings.value().whole(45) : 0;
    formType_->setCurrentIndex(openingFormType(storedType) - 1);
    noFees_ = new QCheckBox(u8("Ücretleri yazdırma"), forms);
    noFees_->setObjectName("ucretyazma");
    noFees_->setGeometry(230, 28, 200, 26);
    QPushButton* form = button(u8("Kayıt Formu Yazdır"), forms, "kayitformu", 12, 68, 200, 30);
    connect(form, &QPushButton::clicked, this, [this] {
        if (kp::Status s = printRegistrationForm(formType_->currentIndex() + 1, noFees_->isChecked()); !s)
            kp::dialogs().wait(s.message(), 3);
    });
    contractButton_ = button(u8("Sözleşme metnini değiştir"), forms, "sozlesme", 230, 68, 200, 30);
    connect(contractButton_, &QPushButton::clicked, this,
            [this] { runContractEditor(formType_->currentIndex() + 1, this); });
    contractButton_->setVisible(openingFormType(storedType) > 9);  // the type shown, not a stored 18 shown as 1
    connect(formType_, &QComboBox::activated, this, [this](int index) {
        auto shown = chooseFormType(index + 1);
        if (!shown) kp::dialogs().wait(shown.status().message(), 3);
        // The answer of chooseFormType decides whether the contract text can be edited for this
        // type; after a failure the button is hidden.
        contractButton_->setVisible(shown && shown.value());
    });
    scholarship_ = button(u8("%100 burslu"), forms, "tamburs", 12, 112, 200, 30);
    // Shown only when the settings table opened and its switch for full scholarships is on.
    scholarship_->setVisible(settings && switchOn(settings.value(), kFullScholarshipRow));
    connect(scholarship_, &QPushButton::clicked, this, [] {
        if (kp::Status s = markFullScholarship(); !s) kp::dialogs().wait(s.message(), 3);
    });

    // the ministry's registration contract
    auto* ministry = new QGroupBox(u8("MEB YENİ KAYIT SÖZLEŞMESİ (2016)"), page);
    ministry->setGeometry(430, 222, 530, 138);
    const char* pagesText[] = {"Birinci Sayfa", "İkinci Sayfa", "Üçüncü Sayfa"};
    for (int i = 0; i < 3; ++i) {
        ministryPage_[size_t(i)] = new QRadioButton(u8(pagesText[i]), ministry);
        ministryPage_[size_t(i)]->setGeometry(12, 28 + i * 28, 160, 24);
    }
    ministryPage_[0]->setChecked(true);
    connect(button(u8("Yazdır"), ministry, "mebyazdir", 230, 52, 200, 30), &QPushButton::clicked, this, [this] {
        // Page numbers count from 1. The first page is checked at the start and the three buttons
        // exclude each other, so the loop finds the checked one and 1 is just the starting value.
        int chosen = 1;
        for (int i = 0; i < 3; ++i)
            if (ministryPage_[size_t(i)]->isChecked()) chosen = i + 1;
        if (kp::Status s = printMinistryContract(chosen); !s) kp::dialogs().wait(s.message(), 3);
    });
    return page;
}

QWidget* AccountCard::buildSettingsPage() {
    auto* page = new QWidget;
    auto settings = SettingsTable::open();
    const DocumentSettings d = settings ? readDocumentSettings(settings.value()) : DocumentSettings{};
    // The common path of the three save buttons on this page: check the right, open the settings
    // table afresh, run the given write, then report the failure or the success. The buttons'
    // handlers keep their own copy of it, because this local is gone by the time of a click.
    auto saveWith = [](const std::function<kp::Status(SettingsTable&)>& write) {
        if (!yetkiKontrol(RightAccounting, LevelSave)) return;
        auto st = SettingsTable::open();
        const kp::Status s = st ? write(st.value()) : st.status();
        if (!s) showWarning(u8("Senet Ayarları"), s.message());
        else kp::dialogs().wait(u8("Kaydedildi."), 2);
    };

    auto* wording = new QGroupBox(u8("SENET İFADELERİ"), page);
    wording->setGeometry(12, 12, 600, 300);
    const char* lines[] = {"İşbu emre muharrer senedin mukabilinde  ............... tarihinde",
                           "Sayın                                        'ye veya emru havalesine yukarıda",
                           "yazılı, yalnız     .....................................   TL.    ödeyeceğim.",
                           "Bedeli malen ahzolunmuştur. İşbu sened vadesinde ödenmediği takdirde",
                           "müteakip bonoların muacceliyet kesbedeceğini, ihtilaf vukuunda",
                           "mahkemelerinin selahiyetli olduğunu şimdiden kabul ederim."};
    for (int i = 0; i < 6; ++i) placeLabel(u8(lines[i]), wording, 16, 28 + i * 24, 570);
    placeLabel(u8("Sayın"), wording, 16, 182, 110);
    payee_ = textBox(wording, "senetkurum", 130, 182, 450, 60);
    payee_->setText(d.payee);
    placeLabel(u8("Mahkemesi"), wording, 16, 214, 110);
    court_ = textBox(wording, "mahkeme", 130, 214, 450, 60);
    court_->setText(d.court);
    connect(button(u8("KAYDET"), wording, "senetkaydet", 460, 252, 120, 32), &QPushButton::clicked, this,
            [this, saveWith] {
                saveWith([this](SettingsTable& s) { return saveNoteWording(s, payee_->text(), court_->text()); });
            });

    auto* headings = new QGroupBox(u8("ÖDEME PLANI - TAAHHÜTNAME - BAŞLIKLAR"), page);
    headings->setGeometry(12, 326, 600, 140);
    placeLabel(u8("Başlık 1"), headings, 16, 30, 110);
    heading1_ = textBox(headings, "baslik1", 130, 30, 450, 60);
    heading1_->setText(d.heading1);
    placeLabel(u8("Başlık 2"), headings, 16, 62, 110);
    heading2_ = textBox(headings, "baslik2", 130, 62, 450, 60);
    heading2_->setText(d.heading2);
    connect(button(u8("KAYDET"), headings, "baslikkaydet", 460, 98, 120, 32), &QPushButton::clicked, this,
            [this, saveWith] {
                saveWith([this](SettingsTable& s) { return saveHeadings(s, heading1_->text(), heading2_->text()); });
            });

    auto* numbering = new QGroupBox(u8("SENET NUMARASI"), page);
    numbering->setGeometry(630, 12, 330, 190);
    numberFromOne_ = new QRadioButton(u8("HER ÖĞRENCİDE 1 DEN BAŞLA "), numbering);
    numberFromOne_->setGeometry(16, 30, 300, 24);
    numberContinue_ = new QRadioButton(u8("KALDIĞI YERDEN DEVAM ET"), numbering);
    numberContinue_->setGeometry(16, 58, 300, 24);
    (d.continueNumbering ? numberContinue_ : numberFromOne_)->setChecked(true);
    placeLabel(u8("SIRADAKİ SENET NO"), numbering, 16, 96, 150);
    nextNote_ = new QLineEdit(numbering);
    nextNote_->setObjectName("siradakisenet");
    nextNote_->setGeometry(170, 96, 140, 24);
    // Binds the box to a numeric field of width 8 without decimals; takeBox reads it back under
    // that binding.
    bindToField(nextNote_, kp::FieldDef{QStringLiteral("sabit_n"), 'N', 8, 0}, {false, false});
    nextNote_->setText(QString::number(d.nextNote));
    connect(button(u8("KAYDET"), numbering, "senetnokaydet", 190, 138, 120, 32), &QPushButton::clicked, this,
            [this, saveWith] {
                const std::optional<kp::TypedValue> next = takeBox(nextNote_);
                // Without a usable number nothing is saved, neither the number nor the choice
                // between starting from 1 and continuing.
                if (!next) return;
                saveWith([this, n = next->whole()](SettingsTable& s) {
                    return saveNoteNumbering(s, numberContinue_->isChecked(), n);
                });
            });
    return page;
}

QWidget* AccountCard::buildInvoicePage() {
    auto* page = new QWidget;
    debtorBox(page, 12, 8, invStudent_, invParent_, invName_, invAdr1_, invAdr2_, invAdr3_, invHome_, invMobile_);
    connect(invParent_, &QRadioButton::toggled, this, [this](bool on) { applyDebtorChoice(on); });

    placeLabel(u8("Daha önce kesilmiş faturaları"), page, 420, 8, 300);
    // Sixteen columns in the order of the field list in showInvoices. The first eight have
    // captions; the other eight, with the debtor's data, have an empty heading.
    invoices_ = listGrid(page, "faturalar", 16,
                         {u8("Tarih"), u8("Tutar"), u8("Fat No"), u8("Toplam"), u8("adet"), u8("kdv"), u8("Ürün Kodu"),
                          u8("Öğrenci"), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                          QString()});
    invoices_->setGeometry(420, 32, 550, 250);
    connect(invoices_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { loadInvoice(row); });

    const int x = 12, lx = 112;
    int y = 172;
    // One captioned entry row of the invoice: the caption, then the box under its name.
    auto row = [&]<class W>(W*& box, const char* caption, const char* name, int w) {
        // Moving down before placing leaves y on the row just made, which is why the two day
        // buttons can use y to stand beside the date box. Starting from 172, the first box lies at
        // 200 and the price at 368.
        y += 28;
        placeLabel(u8(caption), page, x, y, 96);
        box = new W(page);
        box->setObjectName(name);
        box->setGeometry(lx, y, w, 22);
    };
    row(invNo_, "Fatura No", "f_no", 140);
    // The invoice number as the invoice row keeps it.
    if (const kp::Table* f = tbl("fatura"); !f || !bindToField(invNo_, *f, QStringLiteral("f_no"))) invNo_->setMaxLength(10);
    row(invDate_, "Fatura Tarihi", "tarih", 110);
    invDate_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    auto* prev = button(QStringLiteral("<"), page, "oncekigun", lx + 114, y, 26, 22);
    auto* next = button(QStringLiteral(">"), page, "sonrakigun", lx + 142, y, 26, 22);
    connect(prev, &QPushButton::clicked, this, [this] { invDate_->setDate(invDate_->date().addDays(-1)); });
    connect(next, &QPushButton::clicked, this, [this] { invDate_->setDate(invDate_->date().addDays(1)); });
    row(invBank_, "Banka", "banka", 200);
    row(invType_, "Fatura Türü", "f_x3", 140);
    invType_->addItems(invoiceTypes());
    row(vat_, "KDV %", "kdvoran", 60);
    vat_->setRange(0, 18);
    row(qty_, "Miktarı", "miktar", 60);
    qty_->setRange(1, 99);
    row(price_, "Birimi Fiyatı", "fiyat", 110);
    price_->setAlignment(Qt::AlignRight);
    // This only limits the characters and the length: a text such as 1.2.3 can still be typed, and
    // takeUnitPrice refuses it when the invoice is stored or printed.
    price_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]{0,10}")), price_));
    y += 28;
    placeLabel(u8("Tutarı"), page, x, y, 96);
    amount_ = displayBox(page, "tutari", lx, y, 110);

    const int rx = 300, rlx = 400;
    // The amount box ends the entry rows at 396, so the totals start one step of 28 below it.
    int ry = 424;
    placeLabel(u8(" Toplam"), page, rx, ry, 96);
    net_ = displayBox(page, "net", rlx, ry, 110);
    placeLabel(u8(" KDV"), page, rx, ry + 28, 96);
    vatAmount_ = displayBox(page, "kdv", rlx, ry + 28, 110);
    placeLabel(u8(" Genel Toplam"), page, rx, ry + 56, 96);
    gross_ = displayBox(page, "genel", rlx, ry + 56, 110);
    for (QLineEdit* e : {amount_, net_, vatAmount_, gross_}) e->setAlignment(Qt::AlignRight);

    placeLabel(u8("Toplam"), page, 560, 300, 110);
    invTotal_ = displayBox(page, "ftoplam", 680, 300, 110);
    placeLabel(u8("Kesilen Fatura"), page, 560, 328, 110);
    invoiced_ = displayBox(page, "kesilen", 680, 328, 110);
    placeLabel(u8("Kalan Fatura"), page, 560, 356, 110);
    invoiceLeft_ = displayBox(page, "kalanfatura", 680, 356, 110);
    for (QLineEdit* e : {invTotal_, invoiced_, invoiceLeft_}) e->setAlignment(Qt::AlignRight);

    saveInvoice_ = button(u8("Kaydet"), page, "faturakaydet", 560, 396, 130);
    deleteInvoice_ = button(u8("Seçili faturayı sil"), page, "faturasil", 700, 396, 150);
    newInvoice_ = button(u8("Yeni"), page, "faturayeni", 860, 396, 110);
    connect(saveInvoice_, &QPushButton::clicked, this, &AccountCard::storeInvoice);
    connect(deleteInvoice_, &QPushButton::clicked, this, &AccountCard::removeInvoice);
    // Goes through the same three steps as opening the page: debtor, list, then empty entry boxes.
    connect(newInvoice_, &QPushButton::clicked, this, [this] {
        applyDebtorChoice(invParent_->isChecked());
        showInvoices();
        resetInvoice();
    });
    const std::pair<const char*, InvoicePrint> prints[] = {{"Fatura Yazdır (Yarım Kağıt)", InvoicePrint::HalfPage},
                                                            {"Fatura Yazdır (Tam boy)", InvoicePrint::FullPage},
                                                            {"A4 (3 Nüsha)", InvoicePrint::ThreeCopies}};
    int py = 436;
    for (const auto& [caption, kind] : prints) {
        QPushButton* b = button(u8(caption), page, "", 560, py, 250, 30);
        connect(b, &QPushButton::clicked, this, [this, kind = kind] { printInvoice(kind); });
        invoicePrints_.push_back(b);
        connect(button(u8("yazıcı ayarı"), page, "", 820, py, 150, 30), &QPushButton::clicked, this, [this, kind = kind] {
            const std::optional<kp::Decimal> price = takeUnitPrice();
            if (!price) return;
            // The slip is prepared before the designer opens, because the layout is designed over
            // cursor sill. The designer is skipped when the preparation fails, and one message
            // covers both failures.
            kp::Status s = prepareInvoiceSlip(invoiceSlip(kind, *price));
            if (s) s = designDocument(invoiceLayout(kind), QStringLiteral("sill"));
            if (!s) kp::dialogs().wait(s.message(), 3);
        });
        py += 36;
    }

    // valueChanged also fires when the code sets a spin box, so resetInvoice and loadInvoice hold
    // recomputeInvoice back with loadingInvoice_. The price box uses textEdited, which reports
    // typing only.
    connect(vat_, &QSpinBox::valueChanged, this, &AccountCard::recomputeInvoice);
    connect(qty_, &QSpinBox::valueChanged, this, &AccountCard::recomputeInvoice);
    connect(price_, &QLineEdit::textEdited, this, &AccountCard::recomputeInvoice);
    return page;
}

void AccountCard::showPlan() {
    kp::Table* b = tbl("muhborc");
    // The old rows go first, so when the cursor is missing the grid ends up empty and shows no
    // stale plan.
    plan_->setRowCount(0);
    if (!b) return;
    int r = 0;
    for (b->goTop(); !b->eof(); b->skip(), ++r) {
        plan_->insertRow(r);
        const QStringList texts = {b->s("TAKSIT"), dateText(b->d("VADETAR")),
                                   QString::number(int(b->n("MIKTAR"))), QString::number(int(b->n("ODENEN"))),
                                   QString::number(int(b->n("KALAN"))), b->s("belgeno"), b->s("banka"), b->s("acikla")};
        // An instalment with nothing left to pay gets a green background in the whole row, the
        // others a white one.
        const bool paidOff = b->n("KALAN") == 0;
        for (int col = 0; col < 8; ++col) {
            QTableWidgetItem* i = col >= 2 && col <= 4 ? numberCell(texts[col]) : cell(texts[col]);
            i->setBackground(paidOff ? QColor(204, 255, 204) : QColor(Qt::white));
            plan_->setItem(r, col, i);
        }
    }
    // The loop ends behind the last row; the cursor is put back to the top to agree with the
    // selected first row of the grid.
    b->goTop();
    if (r > 0) plan_->setCurrentCell(0, 0);
}

void AccountCard::showPayments() {
    kp::Table* p = tbl("odemeler");
    payments_->setRowCount(0);
    if (!p) return;
    int r = 0;
    for (p->goTop(); !p->eof(); p->skip(), ++r) {
        payments_->insertRow(r);
        const QStringList texts = {dateText(p->d("odemetar")), p->s("odemetur"), moneyText(p->dec("miktar")),
                                   p->s("odeyen"), p->s("taksit"), dateText(p->d("vadetar")), p->s("belgeno"),
                                   p->s("aciklama1"), p->s("aciklama2")};
        for (int col = 0; col < 9; ++col) payments_->setItem(r, col, col == 2 ? numberCell(texts[col]) : cell(texts[col]));
        // The row keeps the payment's record number in muhodeme2, which currentPayment and
        // editPayment read back. The position in the grid would not do, as the grid lists only
        // this student's payments.
        payments_->item(r, 0)->setData(Qt::UserRole, int(p->n("ODEMEYER")));
    }
    if (r > 0) payments_->setCurrentCell(r - 1, 0);  // the last payment is current
}

// Reads only the context, so fillPlan and selectStudentInvoices must have run before. With
// a_toplam 1200, a_odenen 450 and FATURA_OG 300, the remainder shows 750 and the part not yet
// invoiced 900.
void AccountCard::showTotals() {
    const Context& c = ctx();
    total_->setText(liraText(c.a_toplam));
    paid_->setText(liraText(c.a_odenen));
    remaining_->setText(liraText(c.a_toplam - c.a_odenen));
    if (invTotal_) {
        invTotal_->setText(liraText(c.a_toplam));
        invoiced_->setText(liraText(c.FATURA_OG));
        invoiceLeft_->setText(liraText(c.a_toplam - c.FATURA_OG));
    }
}

// Brings the card up to date after another form was open. Plan and payments are reloaded only when
// their own flag is set, and the flag is cleared first so that one change causes one reload. The
// totals come last because fillPlan sets the amounts they show.
void AccountCard::activate() {
    Context& c = ctx();
    if (c.degisiklik) {
        c.degisiklik = false;
        if (kp::Status s = fillPlan(); !s) kp::dialogs().wait(s.message(), 3);
        showPlan();
        plan_->setFocus();
    }
    if (c.degisiklikode) {
        c.degisiklikode = false;
        if (kp::Status s = fillPayments(); !s) kp::dialogs().wait(s.message(), 3);
        showPayments();
    }
    // Done whether or not anything changed, since handOverFirstUnpaid leaves the plan cursor on
    // the instalment it found.
    if (kp::Table* b = tbl("muhborc")) b->goTop();
    if (plan_->rowCount() > 0) plan_->setCurrentCell(0, 0);
    showTotals();
}

void AccountCard::openPlanEditor() {
    if (!yetkiKontrol(RightAccounting, LevelSave)) return;
    runPlanEditor(this);
    activate();
}

void AccountCard::takePayment() {
    if (!yetkiKontrol(RightAccounting, LevelSave)) return;
    // Besides testing for an open instalment, this call puts its label, amount, due date and bank
    // into the context ahead of the payment form. With nothing to pay, the form is not opened.
    if (handOverFirstUnpaid() == 0) {
        kp::dialogs().wait(u8("Ödenecek taksit bulunamadı"), 3);
        return;
    }
    // The same form muhode2 serves new and existing payments; gelyer is Y here and D in
    // editPayment.
    ctx().gelyer = QStringLiteral("Y");
    openForm(QStringLiteral("muhode2"), this);
    activate();
    payments_->setFocus();
}

void AccountCard::editPayment() {
    if (!yetkiKontrol(RightAccounting, LevelDelete)) return;
    const int row = payments_->currentRow();
    if (row < 0 || !payments_->item(row, 0)) {
        kp::dialogs().wait(u8("DEĞİŞTİRİLECEK ÖDEME SEÇİMİ YAPILMADI"), 3);
        return;
    }
    ctx().gelyer = QStringLiteral("D");
    // Hands over the record number in muhodeme2, not the row of the grid.
    ctx().kesinyer = payments_->item(row, 0)->data(Qt::UserRole).toInt();
    openForm(QStringLiteral("muhode2"), this);
    activate();
}

// Gives the record number of the selected payment in muhodeme2, or 0 when no row is selected.
int AccountCard::currentPayment() const {
    const int row = payments_->currentRow();
    return row >= 0 && payments_->item(row, 0) ? payments_->item(row, 0)->data(Qt::UserRole).toInt() : 0;
}

void AccountCard::printReceipt(Receipt kind) {
    // The qualifier is needed: the plain name would find this method itself, not the function of
    // the namespace.
    if (kp::Status s = accounting::printReceipt(kind, currentPayment()); !s) kp::dialogs().wait(s.message(), 3);
}

std::optional<kp::Decimal> AccountCard::takeUnitPrice() {
    // The unit price as typed: an amount of the ten-character box with at most two decimals
    // ("1.2.3" or "12,345" is no such amount, not 123 or 12,35).
    const kp::Result<kp::Decimal> price =
        readMoney(price_->text(), kp::FieldDef{QStringLiteral("fiyat"), 'N', 10, 2}, {false, false});
    if (!price) {
        // Points the user to the box and gives back no price. The callers then return at once, so
        // a bad price neither stores nor prints an invoice.
        refuseInput(price_, price.message());
        return std::nullopt;
    }
    return price.value();
}

InvoiceSlip AccountCard::invoiceSlip(InvoicePrint kind, const kp::Decimal& unitPrice) const {
    const InvoiceAmounts a = invoiceAmounts(qty_->value(), unitPrice, vat_->value());
    InvoiceSlip slip;
    slip.date = invDate_->date();
    slip.net = a.net;
    slip.vat = a.vat;
    slip.gross = a.gross;
    slip.quantity = qty_->value();
    slip.vatRate = vat_->value();
    // The three-copy form carries the invoice type in this field, the other two forms the bank.
    slip.code = kind == InvoicePrint::ThreeCopies ? invType_->currentText() : invBank_->currentText();
    return slip;
}

void AccountCard::printInvoice(InvoicePrint kind) {
    const std::optional<kp::Decimal> price = takeUnitPrice();
    if (!price) return;
    // The debtor in the context is shared with the documents page, so the choice made on this page
    // is applied again right before printing.
    applyDebtorChoice(invParent_->isChecked());
    if (kp::Status s = accounting::printInvoice(kind, invoiceSlip(kind, *price)); !s) kp::dialogs().wait(s.message(), 3);
}

// The documents and invoice pages have separate debtor buttons but one debtor in the context. On
// entering either page its own choice is applied again, so the boxes agree with the buttons in
// view.
void AccountCard::pageChanged(int index) {
    if (index == 2) {
        applyDebtorChoice(docParent_->isChecked());
        lastInstalment_->setValue(ctx().etaksit);
    } else if (index == 4) {
        // Entering the invoice page also drops a half-filled entry: the list is read again and the
        // boxes go back to a new invoice.
        applyDebtorChoice(invParent_->isChecked());
        showInvoices();
        resetInvoice();
    }
}

void AccountCard::applyDebtorChoice(bool parent) {
    const QString reg = ctx().ogrdosya.isEmpty() ? QStringLiteral("ogrenci") : ctx().ogrdosya;
    // Takes the debtor from the register table in use. If that table is not open, the boxes show
    // what the context already held.
    if (kp::Table* s = kp::ws().get(reg)) applyDebtor(*s, parent);
    const Context& c = ctx();
    // Both pages are written each time, whichever one asked. The order of the boxes must match the
    // order of the values: name, three address lines, home phone, mobile phone.
    for (auto boxes : {std::array{docName_, docAdr1_, docAdr2_, docAdr3_, docHome_, docMobile_},
                       std::array{invName_, invAdr1_, invAdr2_, invAdr3_, invHome_, invMobile_}}) {
        const QString values[] = {c.borclu, c.vadr1, c.vadr2, c.vadr3, c.evtel, c.ceptel};
        for (int i = 0; i < 6; ++i) boxes[size_t(i)]->setText(values[i]);
    }
}

void AccountCard::showInvoices() {
    invoices_->setRowCount(0);
    kp::Table* f = tbl("fatura");
    if (!f) return;
    // One field for each column, in the order of the grid's captions. Columns 1 and 3 are amounts
    // and are aligned right; column 0 is the date.
    static const char* fields[] = {"tarih",    "tutar",    "f_no",     "toplam",   "miktar",  "kdvoran",
                                   "urunkodu", "ogrenci",  "f_borclu", "f_adres1", "f_adres2", "f_adres3",
                                   "f_tc",     "f_evtel",  "f_istel",  "f_ceptel"};
    int r = 0;
    for (f->goTop(); !f->eof(); f->skip(), ++r) {
        invoices_->insertRow(r);
        for (int col = 0; col < 16; ++col) {
            const QString name = QString::fromLatin1(fields[col]);
            QString text;
            if (col == 0) text = dateText(f->d(name));
            else if (col == 1 || col == 3) text = moneyText(f->dec(name));
            else text = f->s(name).trimmed();
            invoices_->setItem(r, col, col == 1 || col == 3 ? numberCell(text) : cell(text));
        }
        // Loading and deleting an invoice go by this record number, as the grid shows only the
        // rows visible in the table at this moment.
        invoices_->item(r, 0)->setData(Qt::UserRole, f->recno());
    }
    f->goTop();
    if (r > 0) invoices_->setCurrentCell(0, 0);
}

// Makes the entry boxes ready for a new invoice. invoiceRow_ 0 means that no stored invoice is
// loaded, so the next save is not tied to an existing record.
void AccountCard::resetInvoice() {
    // Setting the spin boxes would call recomputeInvoice halfway through, with some boxes new and
    // others old.
    loadingInvoice_ = true;
    invoiceRow_ = 0;
    price_->setText(moneyText(kp::Decimal()));
    qty_->setValue(1);
    vat_->setValue(8);
    invDate_->setDate(kp::clock().today());
    invNo_->clear();
    // The list is built anew because loadInvoice may have added a bank that is not in the table.
    // It starts with an empty entry, which is the one selected, and banks without a name are left
    // out.
    invBank_->clear();
    invBank_->addItem(QString());
    if (kp::Table* b = tbl("banka"))
        for (b->goTop(); !b->eof(); b->skip())
            if (!b->s("bankaadi").trimmed().isEmpty()) invBank_->addItem(b->s("bankaadi").trimmed());
    invBank_->setCurrentIndex(0);
    invType_->setCurrentIndex(0);
    saveInvoice_->setText(u8("Kaydet"));
    loadingInvoice_ = false;
    // Recomputing was held back above, so the four result boxes are set to zero by hand.
    for (QLineEdit* e : {amount_, net_, vatAmount_, gross_}) e->setText(moneyText(kp::Decimal()));
    saveInvoice_->setEnabled(true);
    showTotals();
}

void AccountCard::recomputeInvoice() {
    if (loadingInvoice_) return;
    // Runs while the user is still typing, so it shows no message about the price; the strict
    // reading happens in takeUnitPrice.
    const InvoiceAmounts a = invoiceAmounts(qty_->value(), parseMoney(price_->text()), vat_->value());
    // The amount box and the grand total show the same gross value, with the net amount and the
    // tax beside them as its parts.
    amount_->setText(moneyText(a.gross));
    gross_->setText(moneyText(a.gross));
    net_->setText(moneyText(a.net));
    vatAmount_->setText(moneyText(a.vat));
    // A change after saving makes the invoice worth storing again, so the button that storeInvoice
    // switched off comes back.
    saveInvoice_->setEnabled(true);
}

void AccountCard::loadInvoice(int row) {
    kp::Table* f = tbl("fatura");
    if (!f || row < 0 || !invoices_->item(row, 0)) return;
    const int recno = invoices_->item(row, 0)->data(Qt::UserRole).toInt();
    // Rows whose total is zero or negative are not loaded, and removeInvoice does not delete them
    // either.
    if (!f->go(recno) || f->dec("toplam") <= kp::Decimal()) return;
    loadingInvoice_ = true;
    invoiceRow_ = recno;
    const int quantity = int(f->n("miktar"));
    qty_->setValue(quantity);
    // The invoice row keeps the total, so the price of one unit is worked back from the total and
    // the quantity.
    price_->setText(moneyText(storedUnitPrice(f->dec("toplam"), quantity)));
    vat_->setValue(int(f->n("kdvoran")));
    invDate_->setDate(f->d("tarih"));
    invNo_->setText(f->s("f_no").trimmed());
    const QString bank = f->s("urunkodu").trimmed();
    // The bank on an old invoice may be missing from today's list; it is added so that the invoice
    // keeps its bank when it is stored again.
    if (invBank_->findText(bank) < 0) invBank_->addItem(bank);
    invBank_->setCurrentIndex(invBank_->findText(bank));
    // findText gives -1 for a type that is not in the list; the first type is then selected.
    invType_->setCurrentIndex(std::max(0, invType_->findText(f->s("f_x3").trimmed())));
    const bool parent = f->s("fatkim").trimmed() == u8("VELİ");
    // Without the blockers, checking a button would start applyDebtorChoice and replace the debtor
    // in the context and in the boxes of both pages. The buttons still exclude each other, because
    // that does not depend on signals.
    const QSignalBlocker block(invParent_), block2(invStudent_);
    (parent ? invParent_ : invStudent_)->setChecked(true);
    saveInvoice_->setText(u8("Değiştir"));
    loadingInvoice_ = false;
    // Called once, after all boxes are filled and the flag is off again, so the amounts come from
    // a complete set of values. It also switches the save button on.
    recomputeInvoice();
}

void AccountCard::storeInvoice() {
    if (!yetkiKontrol(RightAccounting, LevelSave)) return;
    kp::Table* f = tbl("fatura");
    if (!f) return;
    InvoiceEntry e;
    e.date = invDate_->date();
    e.number = invNo_->text();
    e.bank = invBank_->currentText();
    e.type = invType_->currentText();
    e.vatRate = vat_->value();
    e.quantity = qty_->value();
    const std::optional<kp::Decimal> price = takeUnitPrice();
    // Leaves before anything is written; the price box has already told the user why.
    if (!price) return;
    e.unitPrice = *price;
    e.toParent = invParent_->isChecked();
    if (const QString refusal = invoiceRefusal(e); !refusal.isEmpty()) {
        kp::dialogs().wait(refusal, 3);
        return;
    }
    // invoiceRow_ is 0 for a new invoice and the record number for one loaded from the list, so
    // the same button stores and changes. After a failure the boxes keep what was typed.
    if (kp::Status s = saveInvoice(*f, invoiceRow_, e); !s) {
        kp::dialogs().message(s.message(), kp::Buttons::Ok, u8("Fatura"), kp::Icon::Warning);
        return;
    }
    // The invoiced total is taken again before showTotals, which reads it from the context, and
    // before showInvoices, which lists the rows of the same table.
    ctx().FATURA_OG = selectStudentInvoices(*f);
    showTotals();
    showInvoices();
    invoices_->setFocus();
    // Keeps a second click from storing the same invoice twice. An edit, a new invoice, loading a
    // row or deleting one switches the button on again.
    saveInvoice_->setEnabled(false);
}

void AccountCard::removeInvoice() {
    if (!yetkiKontrol(RightAccounting, LevelDelete)) return;
    kp::Table* f = tbl("fatura");
    const int row = invoices_->currentRow();
    if (!f || row < 0 || !invoices_->item(row, 0)) return;
    const int recno = invoices_->item(row, 0)->data(Qt::UserRole).toInt();
    // The table is moved to the selected record first, so the total tested is that of the invoice
    // to be deleted.
    if (!f->go(recno) || f->dec("toplam") <= kp::Decimal()) return;
    if (kp::dialogs().message(u8("Seçili faturayı silmek istediğinizden emin misiniz"), kp::Buttons::OkCancel,
                              u8("Fatura silme işlemi"), kp::Icon::Question) != kp::Answer::Ok)
        return;
    if (kp::Status s = deleteInvoice(*f, recno); !s) {
        kp::dialogs().message(s.message(), kp::Buttons::Ok, u8("Fatura"), kp::Icon::Warning);
        return;
    }
    // If the deleted invoice was the one loaded in the boxes, its record number must be forgotten;
    // the next save would otherwise aim at a deleted row.
    if (invoiceRow_ == recno) invoiceRow_ = 0;
    ctx().FATURA_OG = selectStudentInvoices(*f);
    showTotals();
    showInvoices();
    saveInvoice_->setEnabled(true);
    invoices_->setFocus();
}

// Copies the texts of the plan grid into a second window, so the plan cursor does not move. The
// window lives on the stack and is gone once exec returns.
void AccountCard::browsePlan() {
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("muhborc"));
    d.resize(820, 420);
    auto* grid = listGrid(&d, "muhborcbrowse", 8,
                          {QStringLiteral("TAKSIT"), QStringLiteral("VADETAR"), QStringLiteral("MIKTAR"),
                           QStringLiteral("ODENEN"), QStringLiteral("KALAN"), QStringLiteral("BELGENO"),
                           QStringLiteral("BANKA"), QStringLiteral("ACIKLA")});
    auto* lay = new QVBoxLayout(&d);
    lay->addWidget(grid);
    for (int r = 0; r < plan_->rowCount(); ++r) {
        grid->insertRow(r);
        for (int col = 0; col < 8; ++col) grid->setItem(r, col, cell(plan_->item(r, col)->text()));
    }
    d.exec();
}

void AccountCard::closeCard() {
    const QString reg = ctx().ogrdosya.isEmpty() ? QStringLiteral("ogrenci") : ctx().ogrdosya;
    // Makes the register table the selected one again for the code that runs after the card; an
    // empty ogrdosya stands for ogrenci.
    kp::ws().select(reg);
    accept();
}

void AccountCard::keyPressEvent(QKeyEvent* e) {
    // QDialog would answer Escape with reject and so pass by closeCard and its selection of the
    // register table.
    if (e->key() == Qt::Key_Escape) {
        closeCard();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Mode 1 opens the card and mode 2 the report form; other values do nothing. In both modes
// prepareEntry has to succeed first, as it opens the account and payment tables that the card
// reads.
void muh0(QWidget* parent) {
    const int mode = ctx().muhislem;
    if (mode != 1 && mode != 2) return;
    if (kp::Status s = prepareEntry(mode); !s) {
        kp::dialogs().message(s.message(), kp::Buttons::Ok, QString::fromUtf8("Muhasebe"), kp::Icon::Warning);
        return;
    }
    if (mode == 2) {
        openForm(QStringLiteral("muhrapor"), parent);
        return;
    }
    // The invoice and bank tables are opened only if they are not in the workspace yet. This has
    // to come before the card is made, because its constructor already adds up the invoices.
    for (const auto& [name, folder] : {std::pair{"fatura", 1}, {"banka", 5}})
        if (!kp::ws().get(QString::fromLatin1(name)))
            if (kp::Status s = dosyaac(QString::fromLatin1(name), folder); !s) {
                kp::dialogs().message(s.message(), kp::Buttons::Ok, QString::fromUtf8("Muhasebe"), kp::Icon::Warning);
                return;
            }
    AccountCard card(parent);
    // A card that failed to load has shown its message in the constructor, so it is dropped here
    // without another one.
    if (card.opened()) card.exec();
}

}  // namespace kc::accounting

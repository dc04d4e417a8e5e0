// The invoice screens driven with real clicks and keys: the monthly invoices (month choice, ticks,
// counts, clothing typed into the grid, the VAT split printed and exported), the state-support
// invoices (column ticks, the stamped dates, one or two copies), the invoice reports, the customer
// invoice program and the accounting data check.
#include <QCheckBox>
#include <QFile>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include "accounting/customerforms.h"
#include "accounting/datacheckform.h"
#include "accounting/invoiceforms.h"
#include "accounting/plugin.h"
#include "accounting/records.h"
#include "accounting_fixture.h"
#include "core/catalogue.h"
#include "core/catalogue_entries.h"
#include "core/editgrid.h"
#include "core/rights.h"
#include "core/layouts.h"
#include "core/reportprocs.h"
#include "exams/reports/statefuncs.h"
#include "platform/report/report.h"

using namespace kc::accounting;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class InvoiceFormsTest : public kt::AccountingTest {
protected:
    void SetUp() override {
        AccountingTest::SetUp();
        kc::registerAccountingPlugin();
        kc::registerReportProcedures();
        kc::statefuncs::registerStateFunctions();  // tesvik_ of the state-support invoice
        ASSERT_TRUE(kc::installLayouts().ok());
        kp::report::setTestMode(true);
        reg().goTop();
        ASSERT_TRUE(reg().replace({{"goster", kp::Value(1)}, {"seviye", kp::Value(3)}, {"veliyakin", kp::Value("Baba")},
                                   {"babaadi", kp::Value("Hasan Veli")}, {"babatc", kp::Value("12345678901")}})
                        .ok());
        addStudent(QStringLiteral("Can Er"), {{"sinif", kp::Value("10-A")}, {"goster", kp::Value(1)}, {"seviye", kp::Value(10)}});
        account("Ali Veli", 900, 450);
        account("Can Er", 1800, 0);
    }
    kp::Table& reg() { return kp::ws()[QStringLiteral("ogrenci")]; }
    void account(const char* name, int education, int meal) {
        const auto fees = encodeFees({education, meal, 0, 0});
        ASSERT_TRUE(accounts()
                        .append({{"ogrenci", kp::Value(name)}, {"okul", kp::Value("001")}, {"veli_id", kp::Value(fees.first)},
                                 {"toplam", kp::Value(education + meal)}})
                        .ok());
    }
    static void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    static void clickCell(QTableView* v, int row, int column) {
        const QRect r = v->visualRect(v->model()->index(row, column));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Types `text` into a grid cell and confirms it with Enter.
    static void typeCell(QTableView* v, int row, int column, const QString& text) {
        clickCell(v, row, column);
        QTest::keyClick(v, Qt::Key_F2);  // the editor opens on the current cell
        QLineEdit* editor = nullptr;
        for (QLineEdit* e : v->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible() && e->geometry().intersects(v->visualRect(v->model()->index(row, column)))) editor = e;
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits the editor's text queued
        EXPECT_EQ(kp::val(v->model()->index(row, column).data(Qt::EditRole).toString()), kp::val(text));
    }
    const kp::report::Output& lastOutput() { return kp::report::testOutputs().back(); }
    // Keeps the last print for a look (tests leave their folder behind empty).
    void keepPdf(const char* name) {
        QFile::remove(kt::keptFilePath(QString::fromLatin1(name)));
        QFile::copy(lastOutput().pdfPath, kt::keptFilePath(QString::fromLatin1(name)));
    }
    QString lastPage(int page = 1) { return kp::report::pageText(lastOutput().document, page); }
    int rowOf(kp::Table& t, const char* field, const QString& name) {
        for (t.goTop(); !t.eof(); t.skip())
            if (kp::trim(t.c(QString::fromLatin1(field))) == name) return t.recno();
        return 0;
    }
};

TEST_F(InvoiceFormsTest, MonthlyInvoicesTickCountPrintAndExport) {
    MonthlyInvoiceForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    // Nothing works before a month is chosen.
    click(f.button(u8("yazdır")));
    EXPECT_TRUE(kp::report::testOutputs().empty());
    click(f.monthOption(3));
    ASSERT_EQ(f.month(), 3);
    kp::Table& m = kp::ws()[QStringLiteral("f3")];
    QTableView* g = f.grid();
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->model()->index(0, 1).data().toString().trimmed(), QStringLiteral("Ali Veli"));
    // Supported level 3: (900 - 3220) / 9 is a negative share; Can (level 10): (1800 - 3750) / 9.
    ASSERT_TRUE(m.go(rowOf(m, "ogrenci", QStringLiteral("Ali Veli"))));
    EXPECT_EQ(m.dec("egitim"), kp::Decimal::parse("-257.7778"));
    EXPECT_EQ(m.s("veli"), QStringLiteral("Hasan Veli"));
    // Tick Ali with Space, type 54 as his clothing, count 2 for every row.
    clickCell(g, 0, 0);
    QTest::keyClick(g, Qt::Key_Space);
    typeCell(g, 0, 5, QStringLiteral("54"));
    f.countBox()->clear();
    QTest::keyClicks(f.countBox(), QStringLiteral("2"));
    click(f.button(u8("tüm kayıtlara uygula")));
    m.go(rowOf(m, "ogrenci", QStringLiteral("Ali Veli")));
    EXPECT_EQ(m.n("secim"), 1);
    EXPECT_EQ(m.dec("kiyafet"), kp::Decimal::fromInt(54));
    EXPECT_EQ(m.n("adet"), 2);
    kt::saveScreenshot(f.grab(), "i49_fat2");
    click(f.button(u8("yazdır")));
    ASSERT_FALSE(kp::report::testOutputs().empty());
    EXPECT_EQ(lastOutput().layout, QStringLiteral("fatura3c"));
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join(u'\n').toStdString();
    EXPECT_EQ(lastOutput().pages, 1);  // only the ticked row
    keepPdf("i49_fatura3c.pdf");
    EXPECT_TRUE(lastPage().contains(QStringLiteral("Hasan Veli"))) << lastPage().toStdString();
    m.go(rowOf(m, "ogrenci", QStringLiteral("Ali Veli")));
    EXPECT_EQ(m.dec("kiyafetk"), kp::Decimal::fromInt(50));
    EXPECT_EQ(m.dec("toplam8"), kp::Decimal::parse("-334.76"));  // 2 x -238.68 + 2 x 46.30 + 50
    EXPECT_EQ(m.dec("kdv8"), kp::Decimal::parse("-26.78"));
    // A class choice limits the rows; the export writes the rows shown with all seventeen fields.
    f.classBox()->setCurrentIndex(f.classBox()->findText(QStringLiteral("10-A")));
    emit f.classBox()->activated(f.classBox()->currentIndex());
    EXPECT_EQ(g->model()->rowCount(), 1);
    dialogs_.files << path(QStringLiteral("ogrenciler.xls"));
    click(f.button(u8("Excel e Gönder")));
    const QStringList book = kt::runPython(
        "ws=openpyxl.load_workbook(sys.argv[1]).active\nrows=list(ws.iter_rows(values_only=True))\n"
        "print(len(rows[0]), len(rows) - 1, rows[1][1])",
        {path(QStringLiteral("ogrenciler.xlsx"))}, QStringLiteral("openpyxl"));
    ASSERT_EQ(book.size(), 1);
    EXPECT_EQ(book[0], QStringLiteral("17 1 Can Er"));
    // The short search is refused; a name is found from the row after the current one.
    emit f.classBox()->activated(0);
    QTest::keyClicks(f.searchBox(), QStringLiteral("c"));
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(dialogs_.lastText(), u8("Aramak istediğiniz ifadeyi en az 2 harfli girmelisiniz"));
    QTest::keyClicks(f.searchBox(), QStringLiteral("an"));
    QTest::keyClick(f.searchBox(), Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().row(), 1);
}

// The "Adet" box takes what a row's count holds: a key it cannot hold does nothing, and a box
// holding no count (pasted) is refused before a row is written, by "tüm kayıtlara uygula" and by
// "yazdır" (which writes the VAT split into the rows): the month table stays byte for byte.
TEST_F(InvoiceFormsTest, MonthlyInvoiceCountThatIsNoCountIsRefusedBeforeARowIsWritten) {
    MonthlyInvoiceForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    click(f.monthOption(3));
    kp::Table& m = kp::ws()[QStringLiteral("f3")];
    ASSERT_TRUE(m.go(rowOf(m, "ogrenci", QStringLiteral("Ali Veli"))));
    ASSERT_TRUE(m.replace({{"adet", kp::Value(2)}, {"secim", kp::Value(1)}}).ok());
    const auto bytes = [&m] {
        QFile file(m.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = bytes();
    f.countBox()->setFocus();
    f.countBox()->clear();
    QTest::keyClicks(f.countBox(), QStringLiteral("+x"));
    EXPECT_EQ(f.countBox()->text(), QString());
    struct Case { const char* typed; const char* message; };
    const Case cases[] = {{"+", "Sayı hatalı: + (0 ile 9 arasında bir sayı giriniz)"},
                          {"x", "Sayı hatalı: x (0 ile 9 arasında bir sayı giriniz)"}};
    for (const char* button : {"tüm kayıtlara uygula", "yazdır"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + " " + button);
            f.countBox()->setText(u8(c.typed));
            f.dateBox()->setFocus();
            click(f.button(u8(button)));
            EXPECT_EQ(dialogs_.lastText(), u8(c.message));
            EXPECT_TRUE(f.countBox()->hasFocus());
            EXPECT_EQ(f.countBox()->text(), u8(c.typed));
            EXPECT_EQ(bytes(), stored);
            EXPECT_TRUE(kp::report::testOutputs().empty());
        }
    f.countBox()->setText(QStringLiteral("0"));  // a count of none is a count, stored as typed
    click(f.button(u8("tüm kayıtlara uygula")));
    EXPECT_EQ(kt::runPython("t=dbf.Table(sys.argv[1]); t.open()\nprint(sorted(int(r.adet) for r in t))", {m.path()}),
              QStringList({"[0, 0]"}));
}

TEST_F(InvoiceFormsTest, SupportInvoicesTickStampAndPrint) {
    SupportInvoiceForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    kp::Table& t = kp::ws()[QStringLiteral("tesvik")];
    ASSERT_EQ(f.grid()->model()->rowCount(), 2);
    click(f.findChild<QPushButton*>(QStringLiteral("arti2")));
    for (t.goTop(); !t.eof(); t.skip()) EXPECT_EQ(t.n("secim2"), 1);
    // Untick Can with a click on his tick box, then print February on 15/02/2014.
    const QModelIndex can = f.grid()->model()->index(1, 1);
    ASSERT_EQ(f.grid()->model()->index(1, 4).data().toString().trimmed(), QStringLiteral("Can Er"));
    f.grid()->setCurrentIndex(can);
    QTest::keyClick(f.grid(), Qt::Key_Space);
    f.dateBox()->setText(QStringLiteral("15/02/2014"));
    click(f.button(u8("Şubat Fatura")));
    ASSERT_FALSE(kp::report::testOutputs().empty());
    EXPECT_EQ(lastOutput().layout, QStringLiteral("fattesvik"));
    EXPECT_EQ(lastOutput().pages, 1);
    EXPECT_EQ(kc::ctx().fatno, 2);
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join(u'\n').toStdString();
    EXPECT_TRUE(lastPage().contains(QStringLiteral("972,22"))) << lastPage().toStdString();
    EXPECT_TRUE(lastPage().contains(QStringLiteral("77,78")));
    EXPECT_TRUE(lastPage().contains(QStringLiteral("1.050,00")));
    keepPdf("i49_fattesvik.pdf");
    t.go(rowOf(t, "adisoyadi", QStringLiteral("Ali Veli")));
    EXPECT_EQ(t.d("tarih2"), QDate(2014, 2, 15));
    EXPECT_EQ(t.n("mik2"), 1050);
    t.go(rowOf(t, "adisoyadi", QStringLiteral("Can Er")));
    EXPECT_FALSE(t.d("tarih2").isValid());
    kt::saveScreenshot(f.grab(), "i49_fattesvik");
    // "Çift" prints each ticked invoice twice.
    click(f.findChild<QPushButton*>(QStringLiteral("arti1")));
    click(f.twoCopies());
    click(f.button(u8("Kasım Fatura")));
    EXPECT_EQ(lastOutput().pages, 4);
}

TEST_F(InvoiceFormsTest, InvoiceReportListsAndBranch) {
    kc::dosyaac(QStringLiteral("fatura"), kc::YearFolder);
    kp::Table& inv = kp::ws()[QStringLiteral("fatura")];
    for (const char* branch : {"001", "002"})
        ASSERT_TRUE(inv.append({{"ogrenci", kp::Value("Ali Veli")}, {"toplam", kp::Value(100.60)}, {"f_okul", kp::Value(branch)},
                                {"tarih", kp::Value(QDate(2013, 12, 1))}})
                        .ok());
    InvoiceReportForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    f.branchBox()->setText(QStringLiteral(" 002 "));
    click(f.findChild<QPushButton*>(QStringLiteral("yazdir")));
    EXPECT_EQ(lastOutput().layout, QStringLiteral("fat_gen"));
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join(u'\n').toStdString();
    EXPECT_EQ(lastOutput().document.pages.size(), size_t(1));
    click(f.debtOption());
    EXPECT_EQ(f.grid()->model()->rowCount(), 2);
    click(f.findChild<QPushButton*>(QStringLiteral("yazdir")));
    EXPECT_EQ(lastOutput().layout, QStringLiteral("fat_ogr"));
    keepPdf("i49_fat_ogr.pdf");
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join(u'\n').toStdString();
    EXPECT_TRUE(lastPage().contains(QStringLiteral("1.148"))) << lastPage().toStdString();  // 1350 - 202
    kt::saveScreenshot(f.grab(), "i49_fatrapor");
}

TEST_F(InvoiceFormsTest, CustomerInvoiceFromNewCustomerToPrint) {
    CustomerInvoiceForm f;
    f.show();
    // Saving before the customer: the wait window, nothing written.
    kc::dosyaac(QStringLiteral("fatura7"), kc::DataFolder);
    const int invoicesBefore = kp::ws()[QStringLiteral("fatura7")].reccount();
    click(f.findChild<QPushButton*>(QStringLiteral("faturakaydet")));
    EXPECT_EQ(dialogs_.lastText(), u8("Müşteri kaydı tamamlanmadı"));
    EXPECT_EQ(kp::ws()[QStringLiteral("fatura7")].reccount(), invoicesBefore);
    QTest::keyClicks(f.field("f_borclu"), QStringLiteral("ABC LTD"));
    EXPECT_TRUE(f.changed());
    click(f.findChild<QPushButton*>(QStringLiteral("musterikaydet")));
    EXPECT_FALSE(f.changed());
    EXPECT_NE(kc::ctx().aktif_id, QStringLiteral("."));
    // A TOPLU line typed with taxes: 115 × 3.
    const auto& l = f.line(0);
    QTest::keyClicks(l.kind, QStringLiteral("TOPLU"));
    l.quantity->clear();
    QTest::keyClicks(l.quantity, QStringLiteral("3"));
    l.gross->clear();
    QTest::keyClicks(l.gross, QStringLiteral("115"));
    EXPECT_EQ(l.net->text(), QStringLiteral("86.47"));
    EXPECT_EQ(l.vat->text(), QStringLiteral("15.56"));
    EXPECT_EQ(l.other->text(), QStringLiteral("12.97"));
    EXPECT_EQ(l.total->text(), QStringLiteral("345.00"));
    EXPECT_EQ(f.grandTotalBox()->text(), QStringLiteral("345.00"));
    f.numberBox()->setText(QStringLiteral("A-17"));
    click(f.findChild<QPushButton*>(QStringLiteral("faturakaydet")));
    EXPECT_EQ(f.invoices()->model()->rowCount(), 1);
    // Changing the number without saving prints the saved one and keeps it as the last invoice.
    f.numberBox()->setText(QStringLiteral("B-99"));
    click(f.findChild<QPushButton*>(QStringLiteral("yazdir")));
    EXPECT_EQ(lastOutput().layout, QStringLiteral("fatura7"));
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join(u'\n').toStdString();
    EXPECT_TRUE(lastPage().contains(QStringLiteral("A-17"))) << lastPage().toStdString();
    keepPdf("i49_fatura7.pdf");
    EXPECT_TRUE(lastPage().contains(QStringLiteral("345,00"))) << lastPage().toStdString();
    kp::Table& customers = kp::ws()[QStringLiteral("fatura6")];
    customers.go(kc::ctx().fatyer1);
    EXPECT_EQ(customers.s("fsonno"), QStringLiteral("A-17"));
    EXPECT_EQ(customers.dec("fsontut"), kp::Decimal::fromInt(345));
    kt::saveScreenshot(f.grab(), "i49_fatura7form");
}

// A line's quantity, VAT rate or price that the invoice's fields cannot hold, or a customer's
// phone wider than the invoice keeps, is refused with the shared message before the invoice is
// written: the invoice table stays byte for byte, the focus is on the box with its text.
TEST_F(InvoiceFormsTest, CustomerInvoiceRefusesWhatItsFieldsCannotHold) {
    CustomerInvoiceForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QTest::keyClicks(f.field("f_borclu"), QStringLiteral("ABC LTD"));
    click(f.findChild<QPushButton*>(QStringLiteral("musterikaydet")));
    ASSERT_NE(kc::ctx().aktif_id, QStringLiteral("."));
    kp::Table& invoices = kp::ws()[QStringLiteral("fatura7")];
    const int before = invoices.reccount();
    const auto bytes = [&invoices] {
        QFile file(invoices.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = bytes();
    const auto& l = f.line(0);
    QTest::keyClicks(l.kind, QStringLiteral("KALEM"));
    QLineEdit* price = f.vatIncluded()->isChecked() ? l.gross : l.net;  // the typed price box
    struct Case { QLineEdit* box; const char* typed; const char* message; };
    const Case cases[] = {
        {l.quantity, "3x", "Sayı hatalı: 3x (0 ile 9999999 arasında bir sayı giriniz)"},
        {l.quantity, "-2", "Sayı hatalı: -2 (0 ile 9999999 arasında bir sayı giriniz)"},
        {l.vatRate, "1a", "Sayı hatalı: 1a (0 ile 99 arasında bir sayı giriniz)"},
        {price, "abc", nullptr},
        {price, "100000", nullptr},
        {f.field("f_istel"), "0212 555 44 33 22", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString kept = c.box->text();
        c.box->setText(QString::fromUtf8(c.typed));
        const QString typed = c.box->text();
        click(f.findChild<QPushButton*>(QStringLiteral("faturakaydet")));
        if (c.message) EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8(c.message));
        else EXPECT_TRUE(dialogs_.lastText().startsWith(QString::fromUtf8(c.box == price ? "Sayı hatalı: " : "Metin çok uzun: ")))
                 << dialogs_.lastText().toStdString();
        EXPECT_EQ(c.box->text(), typed);
        EXPECT_TRUE(c.box->hasFocus());
        EXPECT_EQ(invoices.reccount(), before);
        EXPECT_EQ(bytes(), stored);
        c.box->setText(kept);
    }
    price->setText(QStringLiteral("10"));
    click(f.findChild<QPushButton*>(QStringLiteral("faturakaydet")));
    ASSERT_EQ(invoices.reccount(), before + 1);
    EXPECT_EQ(invoices.s(QStringLiteral("cins1")), QStringLiteral("KALEM"));
    EXPECT_EQ(invoices.n(QStringLiteral("miktar1")), 1);
    EXPECT_EQ(invoices.n(QStringLiteral("kdvoran1")), 18);
}

// The customer card's boxes take what the customer table's fields hold, whatever width the
// table was made with: a name typed past its field stays as much as the field keeps and is stored
// as the box shows it (read back by python3-dbf), a kind the field cannot hold is refused with the
// focus on its box and nothing written.
TEST_F(InvoiceFormsTest, CustomerCardStoresWhatItsBoxesShow) {
    // A customer table made with narrower fields than the program makes now.
    const QString path = kc::tablePath(QStringLiteral("fatura6"), kc::DataFolder);
    {
        QString fields = QString::fromLatin1(
            "fatkim C5; f_borclu C30; f_adres{1..3} C45; f_istel C20; f_ceptel C20; f_vd C12; f_vn C20;"
            " fatura_id C20; aciklama1 C40; aciklama2 C40; fsonno C15; fsontar D; fsontut N8.2");
        ASSERT_TRUE(kp::Table::create(path, kc::catalogue::parseFields(fields)).ok());
    }
    CustomerInvoiceForm f;
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    kt::typeText(f.field("f_borclu"), u8("ÇAĞRI ÖĞRETİM HİZMETLERİ ŞİRKETİ LİMİTED"));
    kt::typeText(f.field("f_vd"), u8("BEŞİKTAŞ VERGİ DAİRESİ"));
    kt::typeText(f.field("aciklama1"), u8("Peşin ödeme"));
    EXPECT_EQ(f.field("f_borclu")->text(), u8("ÇAĞRI ÖĞRETİM HİZMETLERİ ŞİRKE"));
    EXPECT_EQ(f.field("f_vd")->text(), u8("BEŞİKTAŞ VER"));
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // "ÖĞRENCİ" is seven letters, the field five.
    QComboBox* kind = f.kindBox();
    kind->setFocus();
    while (kind->currentText() != u8("ÖĞRENCİ")) QTest::keyClick(kind, Qt::Key_Down);
    f.field("f_vn")->setFocus();
    click(f.findChild<QPushButton*>(QStringLiteral("musterikaydet")));
    EXPECT_EQ(dialogs_.lastText(), u8("Metin çok uzun: ÖĞRENCİ (en çok 5 harf yazılabilir)"));
    EXPECT_TRUE(kind->hasFocus());
    EXPECT_EQ(kc::ctx().aktif_id, QStringLiteral("."));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
    }
    while (kind->currentText() != u8("FİRMA")) QTest::keyClick(kind, Qt::Key_Up);
    click(f.findChild<QPushButton*>(QStringLiteral("musterikaydet")));
    ASSERT_NE(kc::ctx().aktif_id, QStringLiteral("."));
    kp::ws()[QStringLiteral("fatura6")].flush();
    const QStringList stored = kt::runPython(
        "t=dbf.Table(sys.argv[1]);t.open()\n"
        "r=t[0];print(len(t));print(r.fatkim.rstrip());print(r.f_borclu.rstrip());print(r.f_vd.rstrip());"
        "print(r.aciklama1.rstrip())",
        {path});
    ASSERT_EQ(stored.size(), 5);
    EXPECT_EQ(stored[0], "1");
    EXPECT_EQ(stored[1], u8("FİRMA"));
    EXPECT_EQ(stored[2], f.field("f_borclu")->text());
    EXPECT_EQ(stored[3], f.field("f_vd")->text());
    EXPECT_EQ(stored[4], u8("Peşin ödeme"));
}

// The rule refuses a text wider than its field of the customer table rather than cut it: the
// table stays byte for byte.
TEST_F(InvoiceFormsTest, SaveCustomerRefusesATextWiderThanItsField) {
    ASSERT_TRUE(kc::dosyaac(QStringLiteral("fatura6"), kc::DataFolder).ok());
    kp::Table& customers = kp::ws()[QStringLiteral("fatura6")];
    CustomerFields c;
    c.f_borclu = QStringLiteral("ABC LTD");
    const auto first = saveCustomer(customers, 0, c, QDateTime(QDate(2014, 3, 1), QTime(10, 0)));
    ASSERT_TRUE(first.ok());
    const auto bytes = [&customers] {
        QFile file(customers.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = bytes();
    const QString wide = u8("Öğretim ve Danışmanlık Hizmetleri Limited Şirketi");  // 49 letters, the field 45
    for (int recno : {0, first.value()}) {
        SCOPED_TRACE(recno);
        CustomerFields name = c, note = c;
        name.f_borclu = wide;
        note.aciklama2 = wide;
        for (const CustomerFields& typed : {name, note}) {
            const auto saved = saveCustomer(customers, recno, typed, QDateTime(QDate(2014, 3, 1), QTime(10, 5)));
            ASSERT_FALSE(saved.ok());
            EXPECT_TRUE(saved.message().startsWith(u8("Metin çok uzun: Öğretim"))) << saved.message().toStdString();
            EXPECT_EQ(bytes(), stored);
        }
    }
    EXPECT_EQ(customers.reccount(), 1);
}

TEST_F(InvoiceFormsTest, CustomerListOpensTheFormAndKeepsItsInvoices) {
    CustomerListForm list;
    ASSERT_TRUE(list.opened());
    list.show();
    kt::saveScreenshot(list.grab(), "i49_customers");
    // Nothing to change in an empty list.
    click(list.button(u8("Bilgi Değişikliği")));
    EXPECT_EQ(kc::ctx().fatyer1, 0);
}

TEST_F(InvoiceFormsTest, DataCheckRepairsNeedTheDeleteLevel) {
    account("Ali Vel", 900, 0);  // a name cut short
    DataCheckForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    click(f.button(u8("Muhasebe Öğrenci kontrol")));
    ASSERT_EQ(f.results()->model()->rowCount(), 1);
    EXPECT_TRUE(f.missingPanel()->isVisible());
    EXPECT_FALSE(f.doublePanel()->isVisible());
    click(f.button(u8("ÖĞRENCİ ARA")));
    EXPECT_EQ(f.students()->currentRow(), 0);  // "Ali Veli" shares the whole name
    const QPoint at = f.students()->visualItemRect(f.students()->item(0, 0)).center();
    QTest::mouseClick(f.students()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(f.students()->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.registeredName()->text(), QStringLiteral("Ali Veli"));
    kt::saveScreenshot(f.grab(), "i49_bakim3");
    // Without the delete level nothing changes.
    kc::ctx().hyetki.fill(2);
    click(f.button(u8("Değiştir")));
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    EXPECT_EQ(f.results()->model()->rowCount(), 1);
    kc::ctx().hyetki.fill(3);
    click(f.button(u8("Değiştir")));
    EXPECT_EQ(f.results()->model()->rowCount(), 0);
    // Checking again lists the two rows of the name as doubled, in blue.
    click(f.button(u8("Muhasebe Öğrenci kontrol")));
    ASSERT_EQ(f.results()->model()->rowCount(), 2);
    EXPECT_TRUE(f.doublePanel()->isVisible());
    dialogs_.answers << kp::Answer::Ok;
    click(f.button(QStringLiteral("Sil")));
    EXPECT_EQ(f.results()->model()->rowCount(), 0);
    EXPECT_TRUE(dialogs_.texts(QStringLiteral("message")).last().startsWith(u8("Bu kayıt silinecek !")));
    // Nothing left to delete: without the delete level the user is told so all the same.
    kc::ctx().hyetki.fill(2);
    dialogs_.calls.clear();
    click(f.button(QStringLiteral("Sil")));
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

}  // namespace

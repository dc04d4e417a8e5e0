// The account card's documents: the contract texts and their editor, the registration forms of
// every type, the ministry contract, the invoices and the document settings page; each printed
// layout read back from the test output and from its PDF through pdftotext.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "accounting/cardform.h"
#include "accounting/contractform.h"
#include "accounting/docsettings.h"
#include "accounting/documents.h"
#include "accounting/invoice.h"
#include "accounting/plan.h"
#include "accounting/plugin.h"
#include "accounting_fixture.h"
#include "core/layouts.h"
#include "core/programenv.h"
#include "core/reportprocs.h"
#include "core/rights.h"
#include "core/settings.h"
#include "definitions/institution.h"
#include "platform/report/report.h"

using namespace kc::accounting;
using kp::Decimal;

namespace {

// Each test works on the account set up by the base fixture, with the plugin, layouts and report
// procedures registered before anything prints. A test saves a plan, prints a document, checks its
// layout and text items with printed(), and reads the finished PDF back with pdfText().
class DocumentsTest : public kt::AccountingTest {
protected:
    void SetUp() override {
        AccountingTest::SetUp();
        kc::registerAccountingPlugin();
        ASSERT_TRUE(kc::installLayouts().ok());
        kc::registerReportProcedures();
        // Test mode makes each print or design call leave an entry in testOutputs(), whose PDF
        // path the helpers below read.
        kp::report::setTestMode(true, path("pdf"));
        kc::ctx().ak_kurum = QStringLiteral("ÇAĞDAŞ EĞİTİM KURSU");
    }
    // A plan of `education` (and `bus`) lira with a down payment of `down` and `count` monthly instalments
    // from 15/01/2014.
    void savePlan(int education, int down, int count, int bus = 0) {
        // The plan fields have to be set before recompute(), and the plan saved before fillPlan()
        // makes its rows ready for printing. With savePlan(900, 0, 3) this gives three instalments
        // of 300, due on 15/01, 15/02 and 15/03/2014. A failed ASSERT returns from this helper
        // alone, so the calling test goes on.
        ASSERT_TRUE(prepareAccount().ok());
        Plan p;
        p.load(Slots(), Fees(), Discounts(), QDate(2013, 12, 21));
        p.fee.education = education;
        p.fee.bus = bus;
        p.downPayment = down;
        p.count = count;
        p.startField = QDate(2014, 1, 15);
        p.recompute();
        ASSERT_TRUE(saveCardPlan(p).value());
        ASSERT_TRUE(fillPlan().ok());
    }
    // The last output: its layout, no layout problems, and its texts.
    QStringList printed(const QString& layout) {
        // back() on an empty container is undefined, so a missing output is recorded as a failure
        // and the caller gets an empty list to check.
        if (kp::report::testOutputs().empty()) {
            ADD_FAILURE() << "nothing printed";
            return {};
        }
        const kp::report::Output& o = kp::report::testOutputs().back();
        EXPECT_EQ(o.layout, layout);
        EXPECT_TRUE(o.errors.isEmpty()) << o.errors.join('\n').toStdString();
        QStringList texts;
        for (const auto& t : o.texts) texts << t.text;
        const QString keep = qEnvironmentVariable("RECEIPTS_OUT");
        // With RECEIPTS_OUT set, the PDF is also kept in that folder under its layout name.
        // QFile::copy does not overwrite, so the first PDF of a layout stays there.
        if (!keep.isEmpty()) QFile::copy(o.pdfPath, keep + "/" + o.layout + ".pdf");
        return texts;
    }
    // The PDF of the last output as pdftotext reads it.
    static QString pdfText() {
        // Needs at least one output, since back() is taken without a check. The "-" argument sends
        // the text to standard output, where it is read as UTF-8.
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {kp::report::testOutputs().back().pdfPath, QStringLiteral("-")});
        p.waitForFinished(30000);
        EXPECT_EQ(p.exitCode(), 0);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    void shot(QWidget& w, const char* file) {
        w.show();
        // Pending show and layout events are handled first, so that the picture has the widget in
        // its final shape.
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(kt::keptFilePath(QString::fromLatin1(file))));
    }
};

// ---- contract texts ----

TEST_F(DocumentsTest, ContractEditorSavesOnlyWithKaydetAndTheFormPrintsTheText) {
    savePlan(900, 0, 3);
    // The chosen type is 11, whose text lives in the table mplan11. The same number is passed to
    // the editor, to openContract() and to the print call, so all of them work on one text.
    ASSERT_TRUE(chooseFormType(11).ok());
    const QString text = QString::fromUtf8("1. Öğrenci kurumun kurallarına uyar.\n2. Ücretler taksitlerle ödenir.");
    {
        ContractEditor editor(11);
        ASSERT_TRUE(editor.opened());
        editor.show();
        editor.textBox()->setFocus();
        // Real key strokes put a draft in the box, so the empty text found after reject() shows
        // that typing alone stores nothing.
        QTest::keyClicks(editor.textBox(), QStringLiteral("Taslak metin"));
        shot(editor, "kurum_sozlesme.png");
        editor.reject();  // the close image: nothing saved
    }
    auto stored = openContract(11);
    ASSERT_TRUE(stored.ok());
    EXPECT_TRUE(stored.value().isEmpty());
    {
        ContractEditor editor(11);
        editor.show();
        editor.textBox()->setPlainText(text);
        QTest::mouseClick(editor.saveButton(), Qt::LeftButton);
        EXPECT_EQ(editor.result(), QDialog::Accepted);
    }
    // The path is taken while the table is still open under its alias. It is then closed, so that
    // the Python reader works on the file and not on a table this process holds open.
    const QString file = kp::ws()["mplan11"].path();
    kp::ws().close(QStringLiteral("mplan11"));
    // The memo as another program reads it.
    const QStringList memo = kt::runPython(
        "t=dbf.Table(sys.argv[1],codepage='cp1254');t.open();print(t[0].aciklama.strip().replace('\\n','|'))",
        {file});
    ASSERT_EQ(memo.size(), 1);
    // The script turns line breaks into bars so that the two-line memo comes back as one output
    // line. replace() changes its string in place, hence the copy of the constant text.
    EXPECT_EQ(memo[0], QString(text).replace('\n', '|'));

    // A user who may only look cannot change it.
    kc::ctx().hyetki[kc::RightAccounting - 1] = kc::LevelLook;
    {
        ContractEditor editor(11);
        editor.textBox()->setPlainText(QStringLiteral("x"));
        // save() is called directly, so the refusal is checked in the saving code itself and does
        // not depend on the button taking a click.
        editor.save();
        EXPECT_NE(editor.result(), QDialog::Accepted);
    }
    EXPECT_EQ(openContract(11).value(), text);
    // The level is raised again so that the printing below does not run for a user who may only
    // look.
    kc::ctx().hyetki[kc::RightAccounting - 1] = kc::LevelDelete;

    // Printed with the plan and its amounts, or without the amounts.
    kp::Table& reg = kp::ws()["ogrenci"];
    reg.goTop();
    // The table stands on its first record before the debtor is applied. With true the documents
    // name Hasan Veli; the invoice table test passes false and gets the student.
    applyDebtor(reg, true);
    ASSERT_TRUE(printRegistrationForm(11, false).ok());
    // Type 11 has two layouts: this one with the amounts, and muh_odeplan_0 when the second
    // argument is true.
    QStringList texts = printed("muh_odeplan_yurt");
    EXPECT_TRUE(texts.join('\n').contains(QString::fromUtf8("2. Ücretler taksitlerle ödenir."))) << texts.join('|').toStdString();
    // Three instalments, each printed as amount and as remaining: 3 x 2 = 6. The two are equal
    // because nothing has been paid yet.
    EXPECT_EQ(texts.count(QStringLiteral("300,00")), 6);  // amount and remaining
    EXPECT_TRUE(texts.contains(QStringLiteral("3.TAKSİT")));
    // The contract text reaches the layout through this context variable, so it must hold the
    // stored text unchanged after printing.
    EXPECT_EQ(kc::ctx().degisken1.toText(), text);
    const QString pdf = pdfText();
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("Öğrenci kurumun kurallarına uyar."))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("KAYIT SÖZLEŞMESİ VE ÖDEME PLANI")));
    // The plan cursor has one row for each instalment.
    EXPECT_EQ(kp::ws()["muhborc2"].count(), 3);

    ASSERT_TRUE(printRegistrationForm(11, true).ok());
    texts = printed("muh_odeplan_0");
    // Without the amounts the due dates are still printed, and degisken2 is 1 to tell the layout
    // which variant it is.
    EXPECT_FALSE(texts.contains(QStringLiteral("300,00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("15/03/2014")));
    EXPECT_EQ(kc::getGlobal("degisken2")->toNumber(), 1);
}

TEST_F(DocumentsTest, CardContractButtonOpensTheEditorOfTheChosenType) {
    savePlan(900, 0, 3);
    AccountCard card;
    card.show();
    card.pages()->setCurrentIndex(2);
    // Box indexes start at 0 and types at 1, so index 12 is type 13, the type read back at the end
    // of the test.
    card.formTypeBox()->setCurrentIndex(12);  // "Özel-4"
    // setCurrentIndex() does not emit activated(), which Qt sends for a choice by the user, so the
    // signal is sent by hand.
    emit card.formTypeBox()->activated(12);
    ASSERT_TRUE(card.contractButton()->isVisible());
    bool seen = false;
    // The click on the contract button blocks while the modal editor is open. The timer is set
    // beforehand and fires inside the editor's event loop, where it fills in the text and saves,
    // which closes the dialog and lets the click return.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<ContractEditor*>(QApplication::activeModalWidget());
        ASSERT_TRUE(editor);
        seen = true;
        editor->textBox()->setPlainText(QStringLiteral("Dört"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(card.contractButton(), Qt::LeftButton);
    // An ASSERT inside the lambda leaves the lambda alone, so this flag is what proves that the
    // editor was found.
    EXPECT_TRUE(seen);
    EXPECT_EQ(openContract(13).value(), QStringLiteral("Dört"));
    shot(card, "kurum_belge_sayfa.png");
}

// ---- registration forms ----

TEST_F(DocumentsTest, EveryPlanFormTypePrintsItsLayoutWithOrWithoutTheFees) {
    savePlan(900, 0, 3);
    kp::Table& reg = kp::ws()["ogrenci"];
    reg.goTop();
    applyDebtor(reg, true);
    auto settings = kc::SettingsTable::open();
    ASSERT_TRUE(settings.ok());
    // Row 43 of the settings holds the court, which the commitment of type 3 prints in the check
    // after the loop.
    ASSERT_TRUE(settings.value().setD(43, QStringLiteral("ANKARA")).ok());
    struct Case {
        int type;
        const char* layout;
        const char* heading;  // a text the form prints
    } cases[] = {{1, "muh_odeplan", "KAYIT FORMU VE ÖDEME PLANI"},
                 {2, "muh_odeplan2", "ÖĞRENCİ KAYIT FORMU"},
                 {3, "muh_odeplan3", "ÖDEME TAAHHÜTNAMESİ"},
                 {4, "muh_odeplanovra2", "ÖĞRENCİ ÖDEME PLANI SÖZLEŞMESİ"},
                 {5, "muh_odeplan4", "ÖĞRENCİ KAYIT VE ÖĞRENİM ÜCRETİ FORMU"},
                 {6, "muh_odeKURS", "KURS KAYIT FORMU"},
                 {7, "muh_odeplan7", "ÖDEME PLANI"},
                 {8, "muh_odeplan8", "ÖZEL OKUL KAYIT SÖZLEŞMESİ"},
                 {9, "muh_odeplan_pzq", "ÖDEME PLANI"}};
    for (const Case& c : cases) {
        // Both variants of a type use the same layout here, unlike type 11, so the layout name is
        // checked with and without the fees.
        for (bool noFees : {false, true}) {
            SCOPED_TRACE(std::string(c.layout) + (noFees ? " ücretsiz" : ""));
            ASSERT_TRUE(printRegistrationForm(c.type, noFees).ok());
            const QStringList texts = printed(QString::fromLatin1(c.layout));
            const QString all = texts.join('\n');
            // On the list, contains() asks for a text item equal to the heading. On the joined
            // string it also finds a name or an amount inside a longer item.
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.heading))) << all.toStdString();
            EXPECT_TRUE(all.contains(QStringLiteral("Hasan Veli")));
            // type 4 prints its amounts in the contract lines whatever the tick
            if (c.type != 4) {
                // The comparison works both ways: 300,00 must be there with the fees and must be
                // absent without them.
                EXPECT_EQ(all.contains(QStringLiteral("300,00")), !noFees) << all.toStdString();
            }
            // The last due date must stand as a text item of its own, whether or not the amounts
            // are printed. Types 4 and 6 are left out of this check.
            if (c.type != 6 && c.type != 4) {
                EXPECT_TRUE(texts.contains(QStringLiteral("15/03/2014")));
            }
        }
    }
    // The commitment names the court and the amount in words.
    ASSERT_TRUE(printRegistrationForm(3, false).ok());
    // pdftotext breaks lines where the page does. simplified() turns each run of white space into
    // one blank, so a phrase that wraps on paper still matches; the amount in words is treated the
    // same way.
    const QString pdf = pdfText().simplified();
    EXPECT_TRUE(pdf.contains(QStringLiteral("ANKARA mahkemeleri"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(kc::TURKCE(900).simplified())) << pdf.toStdString();
    // After ordinary registration forms the scholarship mark is off.
    EXPECT_FALSE(kc::getGlobal("bursvar")->toBool());
}

TEST_F(DocumentsTest, CourseFormTakesTheDownPaymentAndTheFirstThreeInstalments) {
    struct Case {
        int down;
        int pesin;
        QDate first;
    } cases[] = {{300, 300, QDate(2014, 1, 15)}, {0, 0, QDate(2014, 1, 15)}};
    for (const Case& c : cases) {
        // The fee is chosen so that both cases have four instalments of 200. With 300 down it is
        // 300 + 800 - 0 = 1100, leaving 800 to spread; without a down payment it is 300 + 800 -
        // 300 = 800.
        savePlan(300 + 800 - (c.down ? 0 : 300), c.down, 4);  // instalments of 200
        ASSERT_TRUE(prepareCourseCursor().ok());
        kp::Table& sill = kp::ws()["sill"];
        // The course form prints from a cursor with a single row that holds the down payment and
        // the instalments side by side as tar1 to tar3 and tut1 to tut3. The fourth instalment has
        // no place among the fields checked here.
        ASSERT_EQ(sill.count(), 1);
        sill.goTop();
        EXPECT_EQ(sill.dec("pesin"), Decimal::fromInt(c.pesin));
        EXPECT_EQ(sill.d("tar1"), c.first);
        EXPECT_EQ(sill.d("tar3"), QDate(2014, 3, 15));
        for (const char* f : {"tut1", "tut2", "tut3"}) EXPECT_EQ(sill.dec(f), Decimal::fromInt(200)) << f;
    }
    // Fewer rows than three leave empty dates and 0.
    savePlan(400, 0, 2);
    // The plan of 400 has two instalments of 200, on 15/01 and 15/02/2014, so the third pair of
    // fields has no row to come from.
    ASSERT_TRUE(printRegistrationForm(6, false).ok());
    const QStringList texts = printed("muh_odeKURS");
    EXPECT_TRUE(texts.contains(QStringLiteral("15/02/2014")));
    kp::Table& sill = kp::ws()["sill"];
    EXPECT_FALSE(sill.d("tar3").isValid());
    EXPECT_EQ(sill.dec("tut3"), Decimal());
}

// ---- promissory notes ----

TEST_F(DocumentsTest, EachNoteTypePrintsThePayeeTheCourtAndTheAmountInWords) {
    savePlan(900, 0, 3);
    // 350 of the 900 is paid, which leaves 550. That is the amount of the single note of type 3,
    // while types 1 and 2 still print the full 300 of each instalment.
    pay(350);
    // The account table is put back on this student's record, then the payment is spread over the
    // instalments, and fillPlan() renews the plan rows the notes are printed from.
    ASSERT_TRUE(accounts().go(kc::ctx().ogrenci_yer));
    ASSERT_TRUE(respread(accounts(), Decimal::fromInt(350)).ok());
    ASSERT_TRUE(fillPlan().ok());
    kp::Table& reg = kp::ws()["ogrenci"];
    reg.goTop();
    applyDebtor(reg, true);
    auto settings = kc::SettingsTable::open();
    ASSERT_TRUE(settings.ok());
    ASSERT_TRUE(saveNoteWording(settings.value(), QString::fromUtf8("ÇAĞDAŞ EĞİTİM A.Ş."), QStringLiteral("ANKARA")).ok());
    struct Case {
        int type;
        const char* layout;
        int notes;
        int amount;
    } cases[] = {{1, "senet10", 3, 300}, {2, "senet20", 3, 300}, {3, "senet30", 1, 550}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // printNotes() is not told the type. It takes the stored one, so the type has to be saved
        // before each print.
        ASSERT_TRUE(saveNoteType(settings.value(), c.type).ok());
        ASSERT_TRUE(printNotes(1, 3).ok());
        // Called for its checks of the layout and its errors; the texts themselves are read from
        // the PDF below.
        printed(QString::fromLatin1(c.layout));
        const QString pdf = pdfText().simplified();
        // Payee, court and amount in words must each appear once per note. The counts would show a
        // note that is missing, doubled or filled with the wrong amount.
        EXPECT_EQ(pdf.count(QString::fromUtf8("Sayın ÇAĞDAŞ EĞİTİM A.Ş.")), c.notes) << pdf.toStdString();
        EXPECT_EQ(pdf.count(QStringLiteral("ANKARA mahkemelerinin")), c.notes);
        EXPECT_EQ(pdf.count(kc::TURKCE(c.amount).simplified()), c.notes);
        EXPECT_TRUE(pdf.contains(QStringLiteral("Hasan Veli")));
    }
}

// ---- ministry contract, scholarship ----

TEST_F(DocumentsTest, MinistryContractPrintsTheEducationAndBusFees) {
    savePlan(900, 0, 3, 250);
    kp::Table& reg = kp::ws()["ogrenci"];
    reg.goTop();
    applyDebtor(reg, true);
    ASSERT_TRUE(printMinistryContract(1).ok());
    const QStringList texts = printed("muh_odeplan5");
    // The fees travel to the layout in global variables, education in meb1 and bus in meby.
    EXPECT_EQ(kc::getGlobal("meb1")->toNumber(), 900);
    EXPECT_EQ(kc::getGlobal("meby")->toNumber(), 250);
    EXPECT_TRUE(texts.contains(QStringLiteral("900,00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("250,00")));
    // The total is 900 + 250 = 1150, printed with a dot for the thousands.
    EXPECT_TRUE(texts.contains(QStringLiteral("1.150,00"))) << texts.join('|').toStdString();
    const QString pdf = pdfText();
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("ÖZEL ÖĞRETİM KURUMLARI ÖĞRENCİ KAYIT SÖZLEŞMESİ")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("12345678901")));
    // The other pages have nothing of the account to print.
    const size_t before = kp::report::testOutputs().size();
    // Pages 2 and 3 report success although they print nothing, so the number of outputs is what
    // shows it.
    EXPECT_TRUE(printMinistryContract(2).ok());
    EXPECT_TRUE(printMinistryContract(3).ok());
    EXPECT_EQ(kp::report::testOutputs().size(), before);
}

TEST_F(DocumentsTest, FullScholarshipButtonOnlyWhereTheInstitutionSwitchesItOn) {
    savePlan(900, 0, 3);
    auto settings = kc::SettingsTable::open();
    ASSERT_TRUE(settings.ok());
    // Off comes first, because the switch saved in the second round stays in the settings.
    for (bool on : {false, true}) {
        if (on) {
            ASSERT_TRUE(kc::saveSwitch(settings.value(), kc::kFullScholarshipRow, true).ok());
        }
        // The institution's name decides nothing.
        kc::ctx().ak_kurum = QStringLiteral("KORVAL KOLEJİ");
        // A new card is built in each round, after the switch is saved, so that it opens with the
        // current setting.
        AccountCard card;
        card.show();
        // isVisible() is true only when the parents are visible too, so the button's page must be
        // in front before the check.
        card.pages()->setCurrentIndex(2);
        EXPECT_EQ(card.scholarshipButton()->isVisible(), on);
        if (!on) continue;
        QTest::mouseClick(card.scholarshipButton(), Qt::LeftButton);
        EXPECT_TRUE(kc::getGlobal("bursvar")->toBool());
        // Nothing has been printed in this test so far, so an empty list proves that the button
        // just sets the mark.
        EXPECT_TRUE(kp::report::testOutputs().empty());  // prints nothing itself
        // The next registration form clears it again.
        ASSERT_TRUE(printRegistrationForm(1, false).ok());
        EXPECT_FALSE(kc::getGlobal("bursvar")->toBool());
    }
}

// ---- invoices ----

TEST_F(DocumentsTest, InvoicePrintsCarryTheEntryOfTheInvoicePage) {
    savePlan(900, 0, 3);
    AccountCard card;
    card.show();
    card.pages()->setCurrentIndex(4);
    // Two pieces at 59 with VAT included make 118 gross. At 18 percent that is 100 net and 18 VAT,
    // so the unit price before VAT is 50.
    card.quantity()->setValue(2);
    card.unitPrice()->setText(QStringLiteral("59"));
    // setText() does not emit textEdited(), so it is sent by hand to make the card react as it
    // would to typing.
    emit card.unitPrice()->textEdited(card.unitPrice()->text());
    card.vatRate()->setValue(18);
    card.invoiceBank()->setCurrentIndex(card.invoiceBank()->findText(QString::fromUtf8("İŞ BANKASI")));
    card.invoiceType()->setCurrentIndex(card.invoiceType()->findText(QStringLiteral("YEMEK")));
    // The half and full page take the product code from the chosen bank, the three copies from the
    // invoice type. The last field is how often each text must occur on the printout.
    struct Case {
        InvoicePrint kind;
        const char* layout;
        const char* code;
        int copies;
    } cases[] = {{InvoicePrint::HalfPage, "fatura", "İŞ BANKASI", 1},
                 {InvoicePrint::FullPage, "faturat", "İŞ BANKASI", 1},
                 {InvoicePrint::ThreeCopies, "fatura3", "YEMEK", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        QTest::mouseClick(card.invoicePrintButton(c.kind), Qt::LeftButton);
        const QStringList texts = printed(QString::fromLatin1(c.layout));
        kp::Table& sill = kp::ws()["sill"];
        // Each button fills the cursor again, so the row is read after the click and from the top.
        sill.goTop();
        EXPECT_EQ(sill.dec("toplam"), Decimal::fromInt(118));
        EXPECT_EQ(sill.dec("tutar"), Decimal::fromInt(100));
        EXPECT_EQ(sill.dec("kdv"), Decimal::fromInt(18));
        EXPECT_EQ(sill.n("miktar"), 2);
        EXPECT_EQ(sill.s("urunkodu"), QString::fromUtf8(c.code));
        EXPECT_EQ(texts.count(QStringLiteral("118,00")), c.copies) << texts.join("|").toStdString();
        EXPECT_EQ(texts.count(QStringLiteral("50,00")), c.copies);  // unit price before VAT
        EXPECT_EQ(texts.count(QStringLiteral("Hasan Veli")), c.copies);
        const QString pdf = pdfText().simplified();
        EXPECT_TRUE(pdf.contains(QStringLiteral("KDV (%18)"))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(kc::TURKCE(118).simplified())) << pdf.toStdString();
    }
    shot(card, "kurum_belge_fatura.png");
}

// ---- document settings ----

TEST_F(DocumentsTest, SettingsPageWritesEachPanelAndShowsTheRowsAgain) {
    {
        AccountCard card;
        card.show();
        card.pages()->setCurrentIndex(3);
        // Selecting everything first makes the typed text replace what the box already holds.
        auto type = [](QLineEdit* e, const QString& text) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
        };
        type(card.payeeBox(), QStringLiteral("CAGDAS EGITIM A.S."));
        type(card.courtBox(), QStringLiteral("ANKARA"));
        // Each panel has its own save button, found here by object name, so the panels are written
        // one by one.
        QTest::mouseClick(card.findChild<QPushButton*>("senetkaydet"), Qt::LeftButton);
        type(card.heading1Box(), QStringLiteral("Kayit Birimi"));
        QTest::mouseClick(card.findChild<QPushButton*>("baslikkaydet"), Qt::LeftButton);
        QTest::mouseClick(card.continueNumberingOption(), Qt::LeftButton);
        type(card.nextNoteBox(), QStringLiteral("123456789"));  // eight digits at most
        EXPECT_EQ(card.nextNoteBox()->text(), QStringLiteral("12345678"));
        QTest::mouseClick(card.findChild<QPushButton*>("senetnokaydet"), Qt::LeftButton);
        // The note type sits on another page and needs no save button: activated() stores it.
        // Index 2 stands for type 3.
        card.pages()->setCurrentIndex(2);
        card.noteTypeBox()->setCurrentIndex(2);
        emit card.noteTypeBox()->activated(2);
        card.pages()->setCurrentIndex(3);
        shot(card, "kurum_belge_senetayar.png");
    }
    // The card is gone by now, so the values below come from the stored rows and not from its
    // widgets.
    auto settings = kc::SettingsTable::open();
    ASSERT_TRUE(settings.ok());
    const DocumentSettings d = readDocumentSettings(settings.value());
    EXPECT_EQ(d.payee, QStringLiteral("CAGDAS EGITIM A.S."));
    EXPECT_EQ(d.court, QStringLiteral("ANKARA"));
    EXPECT_EQ(d.heading1, QStringLiteral("Kayit Birimi"));
    EXPECT_TRUE(d.continueNumbering);
    EXPECT_EQ(d.nextNote, 12345678);
    EXPECT_EQ(d.noteType, 3);
    EXPECT_EQ(settings.value().text(43), QStringLiteral("ANKARA"));  // the type keeps the court
    {
        AccountCard again;
        // The boxes are filled when the card is built, so it need not be shown.
        EXPECT_EQ(again.payeeBox()->text(), QStringLiteral("CAGDAS EGITIM A.S."));
        EXPECT_EQ(again.noteTypeBox()->currentText(), QStringLiteral("TEK SENET"));
        EXPECT_TRUE(again.continueNumberingOption()->isChecked());
    }
    // "MANUEL" alone: the number stays.
    ASSERT_TRUE(saveNoteNumbering(settings.value(), false, 5).ok());
    // Row 41 holds the numbering mode as its text and the next number as its whole part. Switching
    // to manual changes the text and ignores the 5 passed in.
    EXPECT_EQ(settings.value().text(41), QStringLiteral("MANUEL"));
    EXPECT_EQ(settings.value().whole(41), 12345678);
    // A looking user saves nothing.
    kc::ctx().hyetki[kc::RightAccounting - 1] = kc::LevelLook;
    // The card is built after the level is lowered, so it opens for a user who may only look.
    AccountCard card;
    card.payeeBox()->setText(QStringLiteral("BAŞKA"));
    QTest::mouseClick(card.findChild<QPushButton*>("senetkaydet"), Qt::LeftButton);
    EXPECT_EQ(readDocumentSettings(settings.value()).payee, QStringLiteral("CAGDAS EGITIM A.S."));
}

// ---- the card's document buttons ----

TEST_F(DocumentsTest, ContractButtonFollowsTheTypeShownAtOpening) {
    struct Case {
        int stored;
        const char* shown;
        // Type 12 has a contract text of its own and shows the button. Type 18 falls back to the
        // first form type, and type 3 is shown as stored; neither has the button.
        bool button;
    } cases[] = {{12, "Özel-3", true}, {18, "Form Türü - 1", false}, {3, "Form Türü - 3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(chooseFormType(c.stored).ok());
        // The card is opened after the type is stored and nothing is chosen in the box, so the
        // button's state comes from the opening alone.
        AccountCard card;
        card.show();
        card.pages()->setCurrentIndex(2);
        EXPECT_EQ(card.formTypeBox()->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(card.contractButton()->isVisible(), c.button);
    }
}

TEST_F(DocumentsTest, LayoutButtonsOpenTheDesignerOverTheCursorTheyPrint) {
    savePlan(900, 0, 3);
    pay(250);
    ASSERT_TRUE(fillPayments().ok());
    AccountCard card;
    card.show();
    card.pages()->setCurrentIndex(1);
    QTest::mouseClick(card.findChild<QPushButton*>("dotduzenle"), Qt::LeftButton);
    // Stops the test here if nothing was recorded, because the next lines take back().
    ASSERT_FALSE(kp::report::testOutputs().empty());
    EXPECT_EQ(kp::report::testOutputs().back().kind, QStringLiteral("design"));
    EXPECT_EQ(kp::report::testOutputs().back().layout, QStringLiteral("muh_dotmakbuz"));
    // The designer must open on real data: the cursor carries the payment of 250 made above.
    EXPECT_EQ(kp::ws()["sill"].dec("_mmik"), Decimal::fromInt(250));  // over the chosen payment
    shot(card, "kurum_belge_odemeler.png");
    card.pages()->setCurrentIndex(4);
    int designs = 0;
    // These buttons are found by their caption among all children of the card, whichever page they
    // are on.
    for (QPushButton* b : card.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8("yazıcı ayarı")) {
            QTest::mouseClick(b, Qt::LeftButton);
            EXPECT_EQ(kp::report::testOutputs().back().kind, QStringLiteral("design"));
            ++designs;
        }
    // The loop would pass without finding a single button, so the number is checked as well.
    EXPECT_EQ(designs, 3);
}

}  // namespace

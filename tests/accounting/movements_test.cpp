/*
 * Exercises the expense movements from the bare rules up to the screens: the checks before saving,
 * storing, the filtered report, deletion with its log row, the editor, the list with its rights,
 * and the printed layouts. The fixture opens the movement table and adds its headings, and the
 * tests reach that table by name through the shared workspace. Each report build replaces the rows
 * of a second workspace table, "giderler". The list opens its editor modally, so the code that
 * works the editor has to be queued before the click that opens it. Within a test the steps build
 * on each other: rows, rights and recorded dialogs carry over.
 */
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QProcess>
#include <QTimer>

#include "accounting/expensecats.h"
#include "accounting/movements.h"
#include "accounting/movementsform.h"
#include "accounting/plugin.h"
#include "accounting_fixture.h"
#include "core/catalogue.h"
#include "core/rights.h"

using namespace kc::accounting;
using kp::Decimal;

namespace {

// Holds the setup and two helpers: move() writes a row straight into the table, past the checks of
// checkMovement, and onEditor() works the modal editor.
class MovementsTest : public kt::AccountingTest {
protected:
    // Kind 2 is used throughout: for the context, the opened table and the headings. The headings
    // come back sorted, not in the order added, so index 0 of a heading box is "Elektrik" and
    // index 1 is "Kira"; the tests below choose by these positions.
    void SetUp() override {
        AccountingTest::SetUp();
        kc::registerAccountingPlugin();
        kc::ctx().gislem = 2;
        ASSERT_TRUE(openMovementKind(2).ok());
        Categories c(2);
        c.addMain(QStringLiteral("Kira"));
        c.addSub(QStringLiteral("Kira"), QStringLiteral("Merkez"));
        c.addMain(QStringLiteral("Elektrik"));
    }
    kp::Table& moves() { return kp::ws()["ggider"]; }
    // A date left out is an invalid QDate, which makes the field empty. A row without `paid` is
    // thus an open movement, and one without `due` has no due date.
    void move(const QDate& tarih, const QString& a, const QString& b, double amount, const QDate& paid = {},
              const QDate& due = {}, const QString& firma = {}) {
        ASSERT_TRUE(moves().append({{"tarih", kp::Value(tarih)}, {"gider1", kp::Value(a)}, {"gider2", kp::Value(b)},
                                    {"miktar", kp::Value(amount)}, {"odemetar", kp::Value(paid)},
                                    {"vadetar", kp::Value(due)}, {"firma", kp::Value(firma)}})
                        .ok());
    }
    // Runs `act` on the editor once it is shown modally.
    void onEditor(std::function<void(MovementEditor&)> act) {
        // The click that opens the editor does not return until the editor closes, so nothing
        // after it could press a button. A zero timer set beforehand fires inside the editor's own
        // event loop, when it is the active modal widget.
        QTimer::singleShot(0, [act] {
            auto* e = qobject_cast<MovementEditor*>(QApplication::activeModalWidget());
            ASSERT_NE(e, nullptr);
            act(*e);
            // An editor still open after `act`, for instance because a save was refused, is closed
            // here; otherwise its modal loop would go on and the test would hang.
            if (e->isVisible()) e->reject();
        });
    }
};

// One entry goes through all the cases and each case changes a single thing, so an expected
// message also shows that every earlier check now passes. The order of the rows matters.
TEST_F(MovementsTest, SavingChecksInOrder) {
    MovementEntry e;
    const QDate d2006(2006, 12, 31), d2007(2007, 1, 1);
    struct Case {
        std::function<void(MovementEntry&)> change;
        const char* message;
    };
    // The limit for payment dates lies between 31/12/2006, refused, and 01/01/2007, accepted. Only
    // the date belonging to the chosen payment counts: after the switch to ToPay the valid paid
    // date no longer helps, and the missing due date is reported.
    const std::vector<Case> cases{
        {[](MovementEntry&) {}, "Ana Başlık giriniz"},
        {[](MovementEntry& x) { x.main = QStringLiteral("Kira"); }, "İşlem Tarihi giriniz"},
        {[](MovementEntry& x) { x.tarih = QDate(2005, 1, 1); }, "Miktarı giriniz"},  // an old transaction date is fine
        {[](MovementEntry& x) { x.amount = Decimal::parse("12.5"); }, "Ödeme bilgisi girilmedi"},
        {[](MovementEntry& x) { x.payment = MovementEntry::Paid; }, "Ödeme tarihi hatalı"},
        {[&](MovementEntry& x) { x.paidDate = d2006; }, "Ödeme tarihi hatalı"},
        {[&](MovementEntry& x) { x.paidDate = d2007; }, ""},
        {[](MovementEntry& x) { x.payment = MovementEntry::ToPay; }, "Ödemenin yapılacağı tarih hatalı"},
        {[&](MovementEntry& x) { x.dueDate = d2006; }, "Ödemenin yapılacağı tarih hatalı"},
        {[&](MovementEntry& x) { x.dueDate = d2007; }, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].change(e);
        EXPECT_EQ(checkMovement(e), QString::fromUtf8(cases[i].message)) << i;
    }
}

// Stores one movement in both modes, adds two more rows, then filters, orders and deletes among
// these three.
TEST_F(MovementsTest, StoreModesFilterReportAndDelete) {
    MovementEntry e;
    e.main = QStringLiteral("Kira");
    e.sub = QStringLiteral("Merkez");
    e.amount = Decimal::parse("1500.25");
    e.tarih = QDate(2013, 10, 1);
    e.payment = MovementEntry::ToPay;
    e.dueDate = QDate(2013, 10, 15);
    e.paidDate = QDate(2013, 12, 21);
    // The entry carries both dates, but as it is still to be paid, only the due date is stored and
    // "odemetar" stays empty.
    ASSERT_TRUE(storeMovement(moves(), e, u'Y').ok());
    EXPECT_FALSE(moves().d("odemetar").isValid());
    EXPECT_EQ(moves().dec("miktar"), Decimal::parse("1500.25"));
    e.payment = MovementEntry::Paid;
    e.main = QStringLiteral("Elektrik");  // mode O stores only the payment
    // Works on the current row, which is the one just added. The changed heading in the entry is
    // ignored, so "gider1" still reads "Kira".
    ASSERT_TRUE(storeMovement(moves(), e, u'O').ok());
    EXPECT_EQ(moves().s("gider1"), QStringLiteral("Kira"));
    EXPECT_EQ(moves().d("odemetar"), QDate(2013, 12, 21));
    EXPECT_EQ(moves().d("vadetar"), QDate(2013, 10, 15));  // kept
    move(QDate(2013, 9, 1), QStringLiteral("Elektrik"), QString(), 80, QDate(2013, 9, 2), {}, QStringLiteral("TEDAŞ"));
    move(QDate(2013, 11, 1), QStringLiteral("Kira"), QString(), 40, {}, QDate(2013, 11, 5), QStringLiteral("Ahmet"));

    MovementFilter f;
    f.main = QStringLiteral("Kira");
    // The filter drops the 80.00 row of "Elektrik". Order 3 sorts by rising amount, so 40.00 comes
    // before 1500.25 although its date is later.
    ASSERT_TRUE(buildMovementReport(moves(), f, 3).ok());  // by amount
    kp::Table& r = kp::ws()["giderler"];
    EXPECT_EQ(r.fieldCount(), 9);
    QStringList amounts;
    for (r.goTop(); !r.eof(); r.skip()) amounts << r.dec("miktar").toString(2);
    EXPECT_EQ(amounts, (QStringList{"40.00", "1500.25"}));
    f = {};
    f.from = QDate(2013, 9, 15);
    f.to = QDate(2013, 9, 1);  // end before start: nothing
    // A reversed range is no error: the build succeeds and leaves an empty report, with none of
    // the earlier rows in it.
    ASSERT_TRUE(buildMovementReport(moves(), f, 0).ok());
    EXPECT_EQ(kp::ws()["giderler"].count(), 0);
    f = {};
    // An empty filter takes all three rows, and order 0 puts the one of 01/09/2013 first, although
    // it was added second.
    ASSERT_TRUE(buildMovementReport(moves(), f, 0).ok());  // ascending dates
    kp::ws()["giderler"].goTop();
    EXPECT_EQ(kp::ws()["giderler"].d("tarih"), QDate(2013, 9, 1));

    EXPECT_EQ(mainHeadings(2), (QStringList{"Elektrik", "Kira"}));
    // The empty first choice stands for no subheading, so the real ones start at index 1.
    EXPECT_EQ(subHeadingChoices(2, QStringLiteral("Kira")), (QStringList{QString(), "Merkez"}));

    // The deletion takes no row number and acts on the current row, so the table has to stand on
    // Ahmet's row first.
    moves().goTop();
    while (!moves().eof() && moves().s("firma") != QStringLiteral("Ahmet")) moves().skip();
    // The kind's name, with its trailing space, begins the text of the log row: "Gider " gives
    // "Gider kaydı silindi". The log also keeps the main heading of the deleted row.
    ASSERT_TRUE(deleteMovement(moves(), QStringLiteral("Gider ")).ok());
    EXPECT_EQ(moves().count(), 2);
    kp::Table& log = kp::ws()[kc::ctx().logdosya];
    log.goBottom();
    EXPECT_EQ(log.s("islem"), QString::fromUtf8("Gider kaydı silindi"));
    EXPECT_EQ(log.s("kayit"), QStringLiteral("Kira"));
}

// The editor's boxes take what the movement row's fields hold: an amount pasted with more
// decimals than "miktar" keeps, or that is no amount, is refused before anything is written (not
// stored rounded), the box keeps it and has the focus.
TEST_F(MovementsTest, EditorRefusesAnAmountTheRowCannotHold) {
    // Shown without a modal loop, so the test can work it directly. The window must be active, as
    // hasFocus() is false in an inactive one.
    MovementEditor e(u'Y', nullptr);
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.mainBox()->setCurrentIndex(1);
    e.paidOption()->click();
    EXPECT_EQ(e.firmaBox()->maxLength(), 50);
    EXPECT_EQ(e.invoiceBox()->maxLength(), 10);
    // Real key presses pass the box's input check one by one: the 5 would be a third decimal and
    // the x is no digit, so both are dropped.
    QTest::keyClicks(e.amountBox(), "12,345x");
    EXPECT_EQ(e.amountBox()->text(), QStringLiteral("12,34"));  // no third decimal, no letter
    const auto bytes = [this] {
        QFile file(moves().path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = bytes();
    for (const char* bad : {"12,345", "12a", "1.2.3"}) {
        SCOPED_TRACE(bad);
        // setText() does not go through the check on typed keys, so the bad text reaches the save
        // button and the save itself has to refuse it.
        e.amountBox()->setText(QString::fromLatin1(bad));  // as a paste would bring it
        // Moves the focus elsewhere first; otherwise finding it on the amount box later would not
        // show that the refusal put it there.
        e.noteBox()->setFocus();
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
        EXPECT_TRUE(dialogs_.lastText().startsWith(QStringLiteral("Sayı hatalı: %1 (").arg(bad))) << dialogs_.lastText().toStdString();
        EXPECT_EQ(e.amountBox()->text(), QString::fromLatin1(bad));
        EXPECT_TRUE(e.amountBox()->hasFocus());
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(bytes(), stored);
    }
    e.amountBox()->setText(QStringLiteral("12,34"));
    QTest::mouseClick(e.saveButton(), Qt::LeftButton);
    // Reads the last row from the file with a separate program, so the amount must have reached
    // the disk and not just the open table.
    EXPECT_EQ(kt::runPython("t=dbf.Table(sys.argv[1]); t.open()\nprint(str(t[len(t) - 1].miktar))", {moves().path()}),
              QStringList({"12.34"}));
}

// Follows one list through filtering, adding, paying, deleting and sending. The row numbers depend
// on all the steps before, since the list is sorted by date with the newest on top.
TEST_F(MovementsTest, ListEditorAndRights) {
    move(QDate(2013, 9, 1), QStringLiteral("Elektrik"), QString(), 80, QDate(2013, 9, 2));
    move(QDate(2013, 11, 1), QStringLiteral("Kira"), QStringLiteral("Merkez"), 40, {}, QDate(2013, 11, 5));
    MovementList l;
    l.resize(1024, 768);
    l.show();
    EXPECT_EQ(l.windowTitle(), QString::fromUtf8("Gider  Hareketleri"));
    ASSERT_EQ(l.grid()->rowCount(), 2);
    EXPECT_EQ(l.grid()->item(0, 1)->text(), QStringLiteral("Kira"));  // newest first
    // The coloured row is the one still to be paid; a paid row is white.
    EXPECT_EQ(l.grid()->item(0, 0)->background().color(), QColor(128, 255, 255));
    EXPECT_EQ(l.grid()->item(1, 0)->background().color(), QColor(Qt::white));
    EXPECT_EQ(l.detail(3)->text(), QStringLiteral("40.00"));

    // the heading filter by the drop-down
    l.mainFilter()->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated(), which Qt sends for a user's choice only, so the
    // signal is sent by hand to make the list filter.
    emit l.mainFilter()->activated(0);
    EXPECT_EQ(l.mainShown()->text(), QStringLiteral("Elektrik"));
    EXPECT_EQ(l.grid()->rowCount(), 1);
    QTest::mouseClick(l.button(QString::fromUtf8("Tüm Liste")), Qt::LeftButton);
    EXPECT_EQ(l.grid()->rowCount(), 2);

    // a new movement: the six messages come in order, then it is stored
    onEditor([](MovementEditor& e) {
        // Each save that is refused leaves the editor open, so the next correction is made in the
        // same window and adds exactly one message.
        EXPECT_EQ(e.windowTitle(), QString::fromUtf8("Yeni Gider Kaydı"));
        EXPECT_FALSE(e.paidDateBox()->isEnabled());
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
        e.mainBox()->setCurrentIndex(1);
        e.dateBox()->setDate(QDate(1800, 1, 1));
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
        e.dateBox()->setDate(QDate(2013, 12, 1));
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
        // One digit follows the point, so it is read as a decimal mark and stored as 250.50.
        QTest::keyClicks(e.amountBox(), "250.5");
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
        e.paidOption()->click();
        EXPECT_TRUE(e.paidDateBox()->isEnabled());
        e.paidDateBox()->setDate(QDate(2006, 5, 5));
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
        e.toPayOption()->click();
        // The due date has not been touched yet: the date the box opens with is not accepted,
        // which brings the sixth message.
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
        e.dueDateBox()->setDate(QDate(2014, 1, 10));
        // Index 0 is the empty choice, so this picks "Merkez", offered because "Kira" was chosen
        // above.
        e.subBox()->setCurrentIndex(1);
        kt::saveScreenshot(e.grab(), "i48_movement_editor");
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
    });
    // Forgets earlier dialogs, so the list compared below holds only the messages of this one
    // editor.
    dialogs_.calls.clear();
    QTest::mouseClick(l.button(QStringLiteral("Yeni")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.texts("wait"),
              (QStringList{QString::fromUtf8("Ana Başlık giriniz"), QString::fromUtf8("İşlem Tarihi giriniz"),
                           QString::fromUtf8("Miktarı giriniz"), QString::fromUtf8("Ödeme bilgisi girilmedi"),
                           QString::fromUtf8("Ödeme tarihi hatalı"), QString::fromUtf8("Ödemenin yapılacağı tarih hatalı")}));
    ASSERT_EQ(l.grid()->rowCount(), 3);
    EXPECT_EQ(l.grid()->item(0, 1)->text(), QStringLiteral("Kira"));
    EXPECT_EQ(l.grid()->item(0, 2)->text(), QStringLiteral("Merkez"));
    EXPECT_EQ(l.grid()->item(0, 3)->text(), QStringLiteral("250.50"));
    kt::saveScreenshot(l.grab(), "i48_movements");

    // take the payment of the open November movement: it keeps its due date
    l.grid()->selectRow(1);
    // Taking a payment opens the editor with everything but the payment locked. The paid date is
    // left as offered, and the list then shows it as 21/12/2013.
    onEditor([](MovementEditor& e) {
        EXPECT_FALSE(e.fieldsPanel()->isEnabled());
        e.paidOption()->click();
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(l.button(QString::fromUtf8("Ödeme Al")), Qt::LeftButton);
    EXPECT_EQ(l.grid()->item(1, 4)->text(), QStringLiteral("21/12/2013"));
    EXPECT_EQ(l.grid()->item(1, 5)->text(), QStringLiteral("05/11/2013"));
    EXPECT_EQ(l.grid()->item(1, 0)->background().color(), QColor(Qt::white));

    // Rights: the movements are accounting records (right 3, as the menu that opens them); only
    // the report asks for right 8. Right 3 at 2 may not delete, at 1 may not add.
    kc::ctx().hyetki.fill(3);
    // Rights are numbered from 1 and the array from 0, hence the subtraction.
    kc::ctx().hyetki[kc::RightAccounting - 1] = 2;
    dialogs_.calls.clear();
    QTest::mouseClick(l.button(QStringLiteral("Sil")), Qt::LeftButton);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    EXPECT_EQ(l.grid()->rowCount(), 3);
    kc::ctx().hyetki[kc::RightAccounting - 1] = 1;
    dialogs_.calls.clear();
    bool opened = false;
    QTimer::singleShot(0, [&opened] {  // closes an editor that should not have opened
        if (auto* e = qobject_cast<MovementEditor*>(QApplication::activeModalWidget())) {
            opened = true;
            e->reject();
        }
    });
    QTest::mouseClick(l.button(QStringLiteral("Yeni")), Qt::LeftButton);
    // Lets the timer run now, while no editor is open. Left pending, it would fire inside the next
    // editor opened below and reject it.
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    EXPECT_EQ(l.grid()->rowCount(), 3);
    // Right 3 at 3 with right 8 at 0: adds, changes and deletes; the report is refused.
    kc::ctx().hyetki[kc::RightAccounting - 1] = 3;
    kc::ctx().hyetki[kc::RightAccountReports - 1] = 0;
    dialogs_.calls.clear();
    onEditor([](MovementEditor& e) {
        e.mainBox()->setCurrentIndex(1);
        e.dateBox()->setDate(QDate(2013, 12, 2));
        QTest::keyClicks(e.amountBox(), "12");
        e.toPayOption()->click();
        e.dueDateBox()->setDate(QDate(2014, 1, 12));
        e.subBox()->setCurrentIndex(1);
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(l.button(QStringLiteral("Yeni")), Qt::LeftButton);
    ASSERT_EQ(l.grid()->rowCount(), 4);
    EXPECT_EQ(l.grid()->item(0, 3)->text(), QStringLiteral("12.00"));
    l.grid()->selectRow(0);
    onEditor([](MovementEditor& e) {
        // The box already holds the stored amount; selecting it makes the typed 13 replace it
        // instead of being added to it.
        e.amountBox()->selectAll();
        QTest::keyClicks(e.amountBox(), "13");
        QTest::mouseClick(e.saveButton(), Qt::LeftButton);
    });
    QTest::mouseClick(l.button(QString::fromUtf8("Değiştir")), Qt::LeftButton);
    EXPECT_EQ(l.grid()->item(0, 3)->text(), QStringLiteral("13.00"));
    l.grid()->selectRow(0);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(l.button(QStringLiteral("Sil")), Qt::LeftButton);
    EXPECT_EQ(l.grid()->rowCount(), 3);
    // Covers every step since the calls were last cleared, so adding, changing and deleting all
    // went through without a refusal.
    EXPECT_FALSE(dialogs_.texts("wait").contains(kc::yetkiYokMesaji()));
    dialogs_.calls.clear();
    QTest::mouseClick(l.button(QString::fromUtf8("Gönder")), Qt::LeftButton);
    ASSERT_FALSE(dialogs_.calls.isEmpty());
    EXPECT_EQ(dialogs_.calls.last().text, QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));
    EXPECT_EQ(dialogs_.calls.last().timeout, 3);

    // level 3 deletes after the question; the report goes to Excel
    kc::ctx().hyetki[kc::RightAccountReports - 1] = 3;
    // Row 1 is the November movement of 40.00; the 250.50 of December and the 80.00 of September
    // remain.
    l.grid()->selectRow(1);
    dialogs_.answers = {kp::Answer::Ok};
    QTest::mouseClick(l.button(QStringLiteral("Sil")), Qt::LeftButton);
    EXPECT_EQ(l.grid()->rowCount(), 2);
    l.excelOption()->setChecked(true);
    dialogs_.files = {path("gider.xls")};
    QTest::mouseClick(l.button(QString::fromUtf8("Gönder")), Qt::LeftButton);
    const QStringList out = kt::runPython(
        "ws=openpyxl.load_workbook(sys.argv[1]).active\nfor r in ws.iter_rows(values_only=True): print(r[1],r[3])",
        {path("gider.xlsx")}, QStringLiteral("openpyxl"));
    // A heading line and the two remaining movements. The report runs from the oldest date, unlike
    // the list, so "Elektrik" comes directly after the heading. The name given ends in .xls, but
    // the workbook is written as .xlsx.
    ASSERT_EQ(out.size(), 3);
    EXPECT_EQ(out[1], QStringLiteral("Elektrik 80"));
}

}  // namespace

#include "core/programenv.h"
#include "platform/report/report.h"

namespace {

// Prints the report and the receipt from the same movement and reads the text back out of each
// PDF.
TEST_F(MovementsTest, ReportAndReceiptLayoutsPrint) {
    move(QDate(2013, 9, 1), QStringLiteral("Elektrik"), QStringLiteral("Şube"), 80.5, QDate(2013, 9, 2), {},
         QStringLiteral("TEDAŞ"));
    movementGlobals() = {QStringLiteral("Gider "), QStringLiteral("Elektrik"), QString()};
    ASSERT_TRUE(buildMovementReport(moves(), {}, 0).ok());
    moves().goTop();
    // The receipt prints from a one-row cursor with the same fields as the movement table.
    // gatherFrom() fills the current row, so an empty one is appended first, and the cursor is
    // then put into the workspace because the print run looks its table up by alias.
    auto sill = kp::Table::cursor(moves().fields());
    ASSERT_TRUE(sill->append().ok());
    ASSERT_TRUE(sill->gatherFrom(moves()).ok());
    kp::ws().put(QStringLiteral("sill"), sill);
    kc::ProgramEnv env;
    for (const auto& [layout, alias, expected] :
         {std::tuple{"giderrapor", "giderler", "GİDER HAREKETLERİ"}, {"gidermakbuz", "sill", "GİDER MAKBUZU"}}) {
        kp::report::ReportRun run(QStringLiteral("yazici\\") + QString::fromLatin1(layout));
        run.setTable(QString::fromLatin1(alias)).setGlobals(&env).setProgramFolder(kt::sourcePath("data"));
        const QString pdf = path(QString::fromLatin1(layout) + ".pdf");
        // Starts with no recorded dialogs, so any dialog raised while printing makes the check
        // below fail, even if a PDF was produced.
        dialogs_.calls.clear();
        ASSERT_TRUE(run.toPdf(pdf).ok()) << layout;
        EXPECT_TRUE(dialogs_.calls.isEmpty()) << layout << " " << dialogs_.lastText().toStdString();
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << text.toStdString();
        // Either decimal mark is accepted, as this test is about the amount being printed, not its
        // format.
        EXPECT_TRUE(text.contains(QStringLiteral("80,50")) || text.contains(QStringLiteral("80.50"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8("TEDAŞ"))) << layout;
    }
}

}  // namespace

// The collection reports and overdue list forms driven with real clicks: the summary grid, the sort
// a list replaces, previews of the shipped layouts, the workbooks read back by openpyxl, the ticks
// of the overdue list and the hand-over to the SMS composer.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "accounting/collectionsform.h"
#include "accounting/plugin.h"
#include "accounting/records.h"
#include "accounting_fixture.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "platform/report/report.h"

using namespace kc::accounting;

namespace {

// Each test starts from the same plans. Ali Veli owes 650 in three slots with 50 paid, and Ayşe
// Kaya owes 400 in one slot with 100 paid, so the sums are 1050 billed and 900 open. The due dates
// sit around the fixture's day, 21/12/2013: three lie before it and 01/03/2014 after it. Changing
// a date or amount here moves the expected figures in the tests below.
class CollectionsFormTest : public kt::AccountingTest {
protected:
    void SetUp() override {
        AccountingTest::SetUp();
        kc::registerAccountingPlugin();
        ASSERT_TRUE(kc::installLayouts().ok());
        // Previews then end up in testOutputs(), which lastOutput() and lastPage() read.
        kp::report::setTestMode(true);
        addStudent(QStringLiteral("Ayşe Kaya"), {{"okul", kp::Value("002")}, {"sinif", kp::Value("10-B")}});
        account("Ali Veli", "001", "9-A", {{QDate(2013, 12, 14), 200, 0}, {QDate(2013, 12, 18), 150, 50},
                                          {QDate(2014, 3, 1), 300, 0}});
        account("Ayşe Kaya", "002", "10-B", {{QDate(2013, 11, 1), 400, 100}});
        // The one stored payment matches the 50 in Ali Veli's second slot. Ayşe Kaya's 100 exists
        // only in her slot, so lists built from the payments table don't show her.
        ASSERT_TRUE(payments()
                        .append({{"ogrenci", kp::Value("Ali Veli")}, {"miktar", kp::Value(50.0)},
                                 {"odemetar", kp::Value(QDate(2013, 10, 1))}, {"odemetur", kp::Value("Nakit")},
                                 {"okul", kp::Value("001")}, {"sinif", kp::Value("9-A")}})
                        .ok());
        // The overdue test later reads a different heading in the composer, which shows that the
        // hand-over replaced this one.
        kc::ctx().baslik = QString::fromUtf8("Kayıtlı Öğrenciler");
    }
    // Adds one account row and writes the plan into its slots, each tuple being due date, amount
    // and paid amount. Slot 0 appears in the lists as "Peşinat", slot 1 as "1.taksit" and so on.
    void account(const char* name, const char* okul, const char* sinif, const std::vector<std::tuple<QDate, int, int>>& plan) {
        // The stored "toplam" is 1 and does not match the plan. The debt workbook still has to
        // show 650 and 400, so those totals must come from the slots.
        ASSERT_TRUE(accounts()
                        .append({{"ogrenci", kp::Value(QString::fromUtf8(name))}, {"okul", kp::Value(okul)},
                                 {"sinif", kp::Value(sinif)}, {"toplam", kp::Value(1)}, {"no", kp::Value("7")}})
                        .ok());
        for (size_t i = 0; i < plan.size(); ++i) {
            Slot s;
            std::tie(s.due, s.amount, std::ignore) = plan[i];
            s.paid = std::get<2>(plan[i]);
            // Replaces fields in the current row, so it relies on append() having just made the
            // new account current.
            ASSERT_TRUE(accounts().replace(slotField(int(i)), kp::Value(encodeSlot(s))).ok());
        }
    }
    static void click(QWidget* w) {
        // A fatal assertion returns only from this helper; the calling test carries on after a
        // missing button.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Needs at least one output, because back() on an empty list is undefined. It looks up the
    // newest output at each call, so call it after the click whose result is wanted.
    const kp::report::Output& lastOutput() { return kp::report::testOutputs().back(); }
    QString lastPage() { return kp::report::pageText(lastOutput().document, 1); }
    // The first row of a workbook and the values of its data rows under the named columns.
    QStringList workbook(const QString& file, const QStringList& columns) {
        // The first line returned is the number of header cells, followed by one line per data row
        // with the values joined by "|". Headers are compared in capitals, so columns must be
        // asked for in capitals; an unknown name makes index() raise an error in Python. Empty
        // cells come back as "None".
        return kt::runPython(
            "ws=openpyxl.load_workbook(sys.argv[1]).active\nrows=list(ws.iter_rows(values_only=True))\n"
            "h=[str(c).upper() for c in rows[0]]\nprint(len(h))\n"
            "for r in rows[1:]: print('|'.join(str(r[h.index(c)]) for c in sys.argv[2:]))",
            QStringList{file} + columns, QStringLiteral("openpyxl"));
    }
};

TEST_F(CollectionsFormTest, SummaryGridListsAndExports) {
    CollectionReports f;
    f.resize(1024, 768);
    f.show();
    QTableWidget* g = f.grid();
    ASSERT_EQ(g->rowCount(), 5);  // total, two branches, two classes
    EXPECT_EQ(g->item(0, 0)->text(), QString::fromUtf8("Tümü"));
    EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("1050"));
    // Open parts of the three slots already due: 300 + 200 + (150 - 50) = 600. The 300 due on
    // 01/03/2014 is left out.
    EXPECT_EQ(g->item(0, 6)->text(), QStringLiteral("600"));  // everything due before today
    EXPECT_EQ(g->item(0, 0)->background().color(), QColor(200, 0, 0));
    // The range ends at the latest due date of the seeded plans.
    EXPECT_EQ(f.toBox()->text(), QStringLiteral("01/03/2014"));
    kt::saveScreenshot(f.grab(), "i47_collections");

    // The payments list while "TOPLAM" is chosen switches the order to "ÖDENEN" for good.
    f.sortBox()->setCurrentIndex(SortTotal);
    click(f.button(QString::fromUtf8("İki tarih arası yapılmış ödemeler")));
    EXPECT_EQ(f.sortBox()->currentText(), QString::fromUtf8("ÖDENEN sıralı liste"));
    EXPECT_EQ(collectionGlobals().siralanan, QStringLiteral("ODENEN"));
    // Stops here if nothing was printed, before lastOutput() reaches into the list.
    ASSERT_FALSE(kp::report::testOutputs().empty());
    EXPECT_EQ(lastOutput().layout, QStringLiteral("MUH_ODENEN"));
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join(u'\n').toStdString();
    EXPECT_TRUE(lastPage().contains(QStringLiteral("Ali Veli"))) << lastPage().toStdString();

    // A branch row limits the debt list; the other layouts render without faults.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(2, 0)).center());
    // Row 0 is the total and rows 1 and 2 are the branches, so row 2 is branch 002, the one Ayşe
    // Kaya belongs to.
    EXPECT_EQ(collectionGlobals().sec_okul, QStringLiteral("002"));
    click(f.button(QString::fromUtf8("Öğrenci Genel Borç Listesi")));
    EXPECT_EQ(lastOutput().layout, QStringLiteral("muh_genborc"));
    EXPECT_TRUE(lastPage().contains(QString::fromUtf8("Ayşe Kaya")));
    EXPECT_FALSE(lastPage().contains(QStringLiteral("Ali Veli")));
    for (const char* b : {"İki tarih arası yapılacak ödemeler", "Yazdır", "Listeyi Göster"}) {
        click(f.button(QString::fromUtf8(b)));
        EXPECT_TRUE(lastOutput().errors.isEmpty()) << b << lastOutput().errors.join(u'\n').toStdString();
    }
    // Belongs to "Listeyi Göster", the last button of the loop.
    EXPECT_EQ(lastOutput().layout, QStringLiteral("muhyemek"));

    // Excel: a cancelled dialog writes nothing, otherwise every field of the list.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(0, 0)).center());
    // From here the same buttons write workbooks instead of previews.
    f.excelChoice()->setChecked(true);
    // An empty file name stands for a cancelled dialog.
    dialogs_.files = {QString()};
    click(f.button(QString::fromUtf8("İki tarih arası yapılacak ödemeler")));
    EXPECT_FALSE(QFile::exists(path("vade.xlsx")));
    dialogs_.files = {path("vade.xls")};
    click(f.button(QString::fromUtf8("İki tarih arası yapılacak ödemeler")));
    // The name chosen was vade.xls, but the file is written as vade.xlsx. "KALAN" is amount less
    // paid, so the slot of 150 with 50 paid gives 100. The leading "14" is the column count.
    EXPECT_EQ(workbook(path("vade.xlsx"), {"OGRENCI", "VADETAR", "TAKSIT", "KALAN", "OKUL", "SINIF"}),
              QStringList({"14", "Ali Veli|2014-03-01 00:00:00|2.taksit|300|001|9-A",
                           "Ayşe Kaya|2013-11-01 00:00:00|Peşinat|300|002|10-B",
                           "Ali Veli|2013-12-14 00:00:00|Peşinat|200|001|9-A",
                           "Ali Veli|2013-12-18 00:00:00|1.taksit|100|001|9-A"}));
    dialogs_.files = {path("borc.xls")};
    click(f.button(QString::fromUtf8("Öğrenci Genel Borç Listesi (Ayrıntılı)")));
    const QStringList debt = workbook(path("borc.xlsx"), {"TC_OGRENCI", "TEL2V", "OGRENCI", "TOPLAM", "ODENEN", "KALAN", "GECIKEN"});
    ASSERT_EQ(debt.size(), 3);
    // The width follows the account table, so a field added there widens this sheet too.
    EXPECT_EQ(debt[0], QString::number(12 + accounts().fieldCount() + 2));
    EXPECT_EQ(debt[1], QString::fromUtf8("None|None|Ayşe Kaya|400|100|300|300"));  // "KALAN" ascending
    // Of the 600 still open only 200 + 100 = 300 is overdue, since the third slot falls due later.
    EXPECT_EQ(debt[2], QStringLiteral("98765432109|5321112233|Ali Veli|650|50|600|300"));
    dialogs_.files = {path("odeme.xls")};
    click(f.button(QString::fromUtf8("İki tarih arası yapılmış ödemeler")));
    EXPECT_EQ(workbook(path("odeme.xlsx"), {"OGRENCI", "ODEMETUR", "ODENEN"}),
              QStringList({QString::number(payments().fieldCount() + 1), "Ali Veli|Nakit|50"}));
}

TEST_F(CollectionsFormTest, ImpossibleRangeDateIsRefusedAndTheRangeKept) {
    CollectionReports f;
    f.show();
    // setFocus() gives a widget the keyboard focus only while its window is active.
    QApplication::setActiveWindow(&f);
    const QDate from = kc::ctx().ilktar;
    f.fromBox()->setFocus();
    // April has 30 days, so the text has the right shape but names no real day.
    f.fromBox()->setText(QStringLiteral("31/04/2014"));
    QTest::keyClick(f.fromBox(), Qt::Key_Tab);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/04/2014 (gün/ay/yıl olarak giriniz)"));
    EXPECT_EQ(kc::ctx().ilktar, from);
    // The refused text stays in the box for correction, while the range in the context keeps its
    // old start.
    EXPECT_EQ(f.fromBox()->text(), QStringLiteral("31/04/2014"));
    f.fromBox()->setText(QStringLiteral("30/04/2014"));
    QTest::keyClick(f.fromBox(), Qt::Key_Tab);
    EXPECT_EQ(kc::ctx().ilktar, QDate(2014, 4, 30));
}

TEST_F(CollectionsFormTest, OverdueListTicksPrintsAndHandsOver) {
    CollectionReports f;
    f.show();
    f.sortBox()->setCurrentIndex(SortRemaining);
    QString composerRows;
    // Stands in for the SMS composer. It records the rows of "sill" at the moment the form is
    // opened, then the context values that came with them.
    kc::registerForm(QStringLiteral("sms4"), [&](QWidget*) {
        kp::Table& s = kp::ws()[QStringLiteral("sill")];
        for (s.goTop(); !s.eof(); s.skip())
            composerRows += kp::trim(s.c(QStringLiteral("ogrenci"))) + u'|' + kp::trim(s.c(QStringLiteral("taksit"))) + u'|' +
                            kp::trim(s.c(QStringLiteral("kalan"))) + u';';
        composerRows += kc::ctx().mesajkim + u';' + kc::ctx().baslik;
    });
    bool checked = false;
    // The click that opens the overdue list blocks while the dialog is open, so these steps are
    // queued beforehand and run inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto* o = qobject_cast<OverdueList*>(QApplication::activeModalWidget());
        ASSERT_NE(o, nullptr);
        checked = true;
        o->resize(1024, 768);
        QTableWidget* l = o->list();
        ASSERT_EQ(l->rowCount(), 3);  // largest remainder first, as "KALAN" sorts the overdue list
        auto tick = [&](int r) { return l->item(r, 0)->checkState() == Qt::Checked; };
        EXPECT_EQ(l->item(0, 1)->text(), QString::fromUtf8("Ayşe Kaya"));
        EXPECT_TRUE(tick(0));   // 50 days late
        EXPECT_TRUE(tick(1));   // 14/12: seven days
        EXPECT_FALSE(tick(2));  // 18/12: three days
        EXPECT_EQ(o->fromBox()->text(), QStringLiteral("01/11/2013"));
        // The two boxes span the due dates of the ticked rows, 01/11 to 14/12; the unticked 18/12
        // lies outside.
        EXPECT_EQ(o->toBox()->text(), QStringLiteral("14/12/2013"));
        kt::saveScreenshot(o->grab(), "i47_overdue");

        // ">" on the end box stops at yesterday and marks the panel; "Uygula" ticks by the range.
        for (int i = 0; i < 10; ++i) click(o->button(QStringLiteral(">")));  // the start box's
        EXPECT_EQ(o->fromBox()->text(), QStringLiteral("11/11/2013"));
        EXPECT_TRUE(o->rangePanel()->property("changed").toBool());
        // A day that does not exist ticks nothing and stays in its box.
        o->fromBox()->setText(QStringLiteral("31/11/2013"));
        click(o->button(QStringLiteral("Uygula")));
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Tarih hatalı: 31/11/2013 (gün/ay/yıl olarak giriniz)"));
        EXPECT_EQ(o->fromBox()->text(), QStringLiteral("31/11/2013"));
        // A refused date leaves the panel marked as changed and the earlier ticks in place.
        EXPECT_TRUE(o->rangePanel()->property("changed").toBool());
        EXPECT_TRUE(tick(0));
        o->fromBox()->setText(QStringLiteral("15/12/2013"));
        click(o->button(QStringLiteral("Uygula")));
        EXPECT_FALSE(o->rangePanel()->property("changed").toBool());
        // The start, 15/12, now lies after the end, 14/12. No due date fits such a range, so all
        // three rows lose their ticks.
        EXPECT_FALSE(tick(0));
        EXPECT_FALSE(tick(1));
        EXPECT_FALSE(tick(2));
        // A click on the tick box ticks the row.
        for (int r : {1, 2}) {
            const QRect box = l->visualItemRect(l->item(r, 0));
            // Aims near the left edge, where the tick box is drawn; the middle of the cell would
            // miss it.
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
        }
        EXPECT_TRUE(tick(1));
        EXPECT_TRUE(tick(2));
        click(o->button(QStringLiteral("SMS gönder")));
        EXPECT_TRUE(tick(1));  // ticks unchanged after the composer
        click(o->button(QString::fromUtf8("Gönder")));
        EXPECT_EQ(lastOutput().layout, QStringLiteral("MUH_GECIKEN"));
        EXPECT_TRUE(lastPage().contains(QString::fromUtf8("Ayşe Kaya")));  // unticked rows too
        // QFile::copy() does not overwrite, so a file kept from an earlier run has to go first.
        QFile::remove(kt::keptFilePath(QStringLiteral("i47_geciken.pdf")));
        QFile::copy(lastOutput().pdfPath, kt::keptFilePath(QStringLiteral("i47_geciken.pdf")));
        o->excelChoice()->setChecked(true);
        dialogs_.files = {path("gecikme.xls")};
        click(o->button(QString::fromUtf8("Gönder")));
        // Closes the dialog, which lets the blocked click return to the test.
        o->accept();
    });
    click(f.button(QString::fromUtf8("Gecikmiş ödemeler  ve SMS bildirimi")));
    // Fails if the queued steps never found the dialog, in which case their checks would not have
    // run.
    EXPECT_TRUE(checked);
    // The two ticked rows belong to one student and reach the composer as a single row: 2
    // instalments, 200 + 100 = 300.
    EXPECT_EQ(composerRows, QString::fromUtf8("Ali Veli|2|300;muhasebe;GECİKMİŞ ÖDEMELER"));
    // "SECIM" holds the tick as 1 or 0, so the unticked Ayşe Kaya is exported as well.
    EXPECT_EQ(workbook(path("gecikme.xlsx"), {"SECIM", "OGRENCI", "KALAN"}),
              QStringList({"14", "0|Ayşe Kaya|300", "1|Ali Veli|200", "1|Ali Veli|100"}));
    // The date boxes of the reports are in force again.
    EXPECT_EQ(kc::ctx().sontar, QDate(2014, 3, 1));
}

}  // namespace

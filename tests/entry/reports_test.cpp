// The entry/exit reports: movements of every day table, the choice lists, the class day sheet,
// the Excel export and the file check.
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "core/layouts.h"
#include "entry/entry_fixture.h"
#include "entry/reportform.h"
#include "entry/reports.h"
#include "entry/tableeditor.h"
#include "platform/fieldinput.h"
#include "platform/report/report.h"
#include "sms/absentees.h"

using namespace kc::entry;

namespace kt {
namespace {

// Fixture with seven readings over three day tables, the common data of all the tests below. Two
// of the readings carry no name, so five can become movements. Ali Can enters twice on 2026-12-29
// and Berk Er only leaves, which lets the class sheet tests tell entries from exits and the last
// time from the first.
class EntryReportsTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        reading(QDate(2026, 12, 28), "2026-12-28", "09:00:00", "Zeki Su", "10-B", "GIRIS");
        // The trailing blank in the date is deliberate: this reading must still fall under the
        // same date choice as the others of that day.
        reading(QDate(2026, 12, 29), "2026-12-29 ", "08:01:00", "Ali Can", "9-A", "GIRIS");
        reading(QDate(2026, 12, 29), "2026-12-29", "08:05:00", "", "", "GIRIS");  // matched no one
        reading(QDate(2026, 12, 29), "2026-12-29", "12:30:00", "Ali Can", "9-A", "GIRIS");
        reading(QDate(2026, 12, 29), "2026-12-29", "15:00:00", "Berk Er", "9-A", "CIKIS");
        reading(QDate(2026, 12, 29), "29/12/2026", "15:00:01", "", "", "");  // a card-test row
        reading(QDate(2027, 1, 2), "2027-01-02", "08:00:00", "Ali Can", "9-A", "GIRIS");
        // The tables are closed again so that the reports start from the files in the folder, not
        // from tables this fixture left open.
        for (const auto& [alias, t] : openDays) kp::ws().close(alias);
    }
    void reading(const QDate& day, const char* date, const char* time, const char* name, const char* cls,
                 const char* action) {
        // Called once per reading, so the same day is asked for several times and its rows collect
        // in one table.
        kp::Table* t = openDay(day);
        ASSERT_TRUE(t);
        openDays[entryDay(day).alias] = t;
        // The number has twelve digits on purpose; the movements show its first ten.
        ASSERT_TRUE(t->append({{"tarih", date}, {"saat", time}, {"adisoyadi", name}, {"sinif", cls},
                               {"eylem", action}, {"no", "000123456789"}}));
    }
    // Sets secim on every row of the list, 1 for the given values and 0 for the rest, so earlier
    // ticks do not survive. Values are compared trimmed, because fields come back padded.
    void tick(const char* list, const QStringList& values, const char* field) {
        kp::Table& l = kp::ws()[list];
        for (l.goTop(); !l.eof(); l.skip())
            ASSERT_TRUE(l.replace("secim", values.contains(kp::trim(l.c(field))) ? 1 : 0));
    }
    // Keyed by alias, so a day with several readings is closed once.
    std::map<QString, kp::Table*> openDays;
};

TEST_F(EntryReportsTest, MovementsAndChoiceLists) {
    kp::Result<QStringList> r = buildMovements();
    ASSERT_TRUE(r) << r.message().toStdString();
    EXPECT_TRUE(r->isEmpty());
    kp::Table& sill = kp::ws()["sill"];
    // Day tables in the order the folder lists them (by name).
    EXPECT_EQ(column(sill, "adisoyadi"), QStringList({"Ali Can", "Zeki Su", "Ali Can", "Ali Can", "Berk Er"}));
    // 000123456789 comes back as 0001234567.
    EXPECT_EQ(column(sill, "no"), QStringList(5, "0001234567"));
    // Movements start ticked, while the choice lists built with them start unticked.
    EXPECT_EQ(column(sill, "secim"), QStringList(5, "1"));
    EXPECT_EQ(column(kp::ws()["sil1"], "adisoyadi"), QStringList({"Ali Can", "Berk Er", "Zeki Su"}));
    EXPECT_EQ(column(kp::ws()["sil1"], "secim"), QStringList(3, "0"));
    // Newest date first. The nameless row dated 29/12/2026 adds no choice, and the date with the
    // trailing blank adds no second one.
    EXPECT_EQ(column(kp::ws()["sil2"], "tarih"), QStringList({"2027-01-02", "2026-12-29", "2026-12-28"}));
    EXPECT_EQ(column(kp::ws()["sil3"], "eylem"), QStringList({"CIKIS", "GIRIS"}));
    EXPECT_EQ(column(kp::ws()["sil5"], "sinifadi"), QStringList({"10-B", "9-A"}));

    // Nothing ticked shows nothing; everything ticked shows everything; an unticked action hides its rows.
    ASSERT_TRUE(applyChoices());
    EXPECT_EQ(sill.count(), 0);
    for (const char* l : {"sil1", "sil2", "sil3"}) ASSERT_TRUE(kc::tickAll(kp::ws()[l], true));
    ASSERT_TRUE(applyChoices());
    EXPECT_EQ(sill.count(), 5);
    // Also clears CIKIS, which tickAll had set; Berk Er's exit is then hidden and four of the five
    // rows stay.
    tick("sil3", {"GIRIS"}, "eylem");
    ASSERT_TRUE(applyChoices());
    EXPECT_EQ(column(sill, "eylem"), QStringList(4, "GIRIS"));
}

TEST_F(EntryReportsTest, ClassSheetTakesTheLastTimesOfTheShownMovements) {
    ASSERT_TRUE(buildMovements());
    // A date of blanks only counts as no date and is refused with a message.
    EXPECT_EQ(classSheet("  ", "").message(), "tarih seçimi yapılmadı");
    // An empty class means all classes.
    ASSERT_TRUE(classSheet("2026-12-29", ""));
    // Looks the sheet up by alias on each call, so it reads the result of the latest classSheet.
    auto sheet = [](const char* field) { return column(kp::ws()["sil7"], field); };
    // Classes sort as text, so 10-B comes before 9-A; inside 10-B number 123 precedes 130.
    // Students without a reading that day still get a row, with blank times.
    EXPECT_EQ(sheet("adisoyadi"), QStringList({"Zeki Su", "Cem Ak", "Ali Can", "Berk Er"}));  // by class, number
    // Ali Can entered at 08:01:00 and 12:30:00; the later time wins.
    EXPECT_EQ(sheet("_giris"), QStringList({"", "", "12:30:00", ""}));
    EXPECT_EQ(sheet("_cikis"), QStringList({"", "", "", "15:00:00"}));
    ASSERT_TRUE(classSheet("2026-12-29", "9-A"));
    EXPECT_EQ(sheet("adisoyadi"), QStringList({"Ali Can", "Berk Er"}));
    // After hiding the exits the sheet shows entry times only.
    for (const char* l : {"sil1", "sil2"}) ASSERT_TRUE(kc::tickAll(kp::ws()[l], true));
    tick("sil3", {"GIRIS"}, "eylem");
    ASSERT_TRUE(applyChoices());
    ASSERT_TRUE(classSheet("2026-12-29", "9-A"));
    EXPECT_EQ(sheet("_giris"), QStringList({"12:30:00", ""}));
    // Berk Er keeps his row though his only movement is hidden.
    EXPECT_EQ(sheet("_cikis"), QStringList({"", ""}));
}

TEST_F(EntryReportsTest, FileCheckTakesADateOnly) {
    EXPECT_EQ(dayTableOfDate(" 2026-12-29 ").value(), "pi/p29122026.dbf");
    EXPECT_EQ(dayTableOfDate("29/12/2026").value(), "pi/p29122026.dbf");
    // A valid date is not enough: the day's table must exist, and no reading was written for the
    // 30th.
    EXPECT_EQ(dayTableOfDate("2026-12-30").message(), "pi/p30122026.dbf dosya bulunamadı");
    EXPECT_EQ(dayTableOfDate("29122026").value(), "pi/p29122026.dbf");
    EXPECT_EQ(dayTableOfDate("  ").message(), kp::blankRefusal());
    // A year of two digits is not guessed; a day that does not exist is no date.
    for (const char* bad : {"../../2014/ogrenci", "2026-12-29/../x", "p29122026", "2026-13-01", "29/12/26", "31/11/2026",
                            "2026-2-01"})
        EXPECT_EQ(dayTableOfDate(bad).message(), kp::dateRefusal(QString::fromUtf8(bad))) << bad;
}

TEST_F(EntryReportsTest, ReportScreen) {
    ASSERT_TRUE(kc::installLayouts());
    kp::report::setTestMode(true);
    ReportForm f;
    // The form builds the movements itself and shows all five, although no choice is ticked yet;
    // the choices take effect with the goster button.
    EXPECT_EQ(f.movements()->model()->rowCount(), 5);
    f.show();
    // Every list ticked with its button, then exits unticked by a click on their tick.
    for (int l = 1; l <= 3; ++l) click(f, QStringLiteral("tumu%1").arg(l).toLatin1());
    // choices() counts from 0 while the buttons count from 1, so this is the list of tumu3, the
    // actions.
    QTableWidget* actions = f.choices(2);
    // Row 0 is CIKIS, as the actions are listed in alphabetical order.
    clickTick(actions, 0, 0);
    EXPECT_EQ(actions->item(0, 0)->checkState(), Qt::Unchecked);
    click(f, "goster");
    EXPECT_EQ(f.movements()->model()->rowCount(), 4);
    // A date picked in the dates list fills both date boxes.
    QTableWidget* dates = f.choices(1);
    // Row 1 is the second newest date, 2026-12-29; the click lands on the text column, not on the
    // tick in column 0.
    QTest::mouseClick(dates->viewport(), Qt::LeftButton, {}, dates->visualItemRect(dates->item(1, 1)).center());
    EXPECT_EQ(child<QLineEdit>(f, "sinif_tarih")->text(), "2026-12-29");
    EXPECT_EQ(child<QLineEdit>(f, "dosya_tarih")->text(), "2026-12-29");
    picture(f, "parrapor");

    // Emptied before each print, so that the size checked afterwards counts that button's output
    // alone.
    kp::report::testOutputs().clear();
    click(f, "gunluktablo");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const kp::report::Output& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout.toLower(), "sinifdevam");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join(u'\n').toStdString();
    QStringList texts;
    for (const auto& t : out.texts) texts << t.text;
    EXPECT_TRUE(texts.contains("12:30:00")) << texts.join(u'|').toStdString();
    // 15:00:00 is the hidden exit, so the printed sheet follows the choices too.
    EXPECT_FALSE(texts.contains("15:00:00"));
    EXPECT_TRUE(texts.contains("Tarih: 2026-12-29   (Tüm sınıflar)")) << texts.join(u'|').toStdString();

    kp::report::testOutputs().clear();
    click(f, "yazici");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty());

    // Excel: the rows shown, every field.
    dialogs_.files << path("liste.xls");
    click(f, "excel");
    const QStringList rows = runPython(
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for r in ws.iter_rows(values_only=True): print(r[2], r[3])",
        {path("liste.xlsx")}, "openpyxl");
    EXPECT_EQ(rows, QStringList({"ADISOYADI EYLEM", "Ali Can GIRIS", "Zeki Su GIRIS", "Ali Can GIRIS", "Ali Can GIRIS"}));

    // The file check opens the day table for editing.
    kc::ctx().hyetki[0] = 2;
    QString seen;
    // The editor is modal and click() returns only after it closes, so the checks are queued
    // beforehand and run inside the editor's own event loop.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TableEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        picture(*editor, "parrapor_dosya");
        QAbstractItemModel* m = editor->grid()->model();
        seen = m->data(m->index(0, 1)).toString();
        EXPECT_TRUE(m->setData(m->index(0, 1), "08:02:00"));
        EXPECT_FALSE(m->setData(m->index(0, 0), "on"));  // sirano takes a number
        editor->close();
    });
    click(f, "dosyakontrol");
    EXPECT_EQ(seen, "08:01:00");
    // Opened afresh from the file, to show that the edit reached the disk and not just the grid.
    auto day = kp::Table::open(path("pi/p29122026.dbf"));
    ASSERT_TRUE(day);
    day.value()->goTop();
    EXPECT_EQ(kp::trim(day.value()->c("saat")), "08:02:00");
    // Pressed again it shows the same table; a look-only user changes nothing.
    kc::ctx().hyetki[0] = 1;
    dialogs_.calls.clear();
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TableEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        QAbstractItemModel* m = editor->grid()->model();
        seen = m->data(m->index(0, 1)).toString();
        EXPECT_FALSE(m->setData(m->index(0, 1), "09:00:00"));
        editor->close();
    });
    click(f, "dosyakontrol");
    EXPECT_EQ(seen, "08:02:00");
    EXPECT_EQ(dialogs_.texts(), QStringList({"İşlem yetkiniz dahilinde değildir"}));
    // A date that is none is refused in the box, which keeps it; no table is opened.
    f.activateWindow();
    // A widget has focus only in an active window, and hasFocus() is checked below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const char* bad : {"../2014/ogr", "29/12/26", "31/11/2026"}) {
        SCOPED_TRACE(bad);
        QLineEdit* box = child<QLineEdit>(f, "dosya_tarih");
        box->setText(bad);
        bool opened = false;
        // Closes a dialog that should not have opened, so a failure is reported instead of leaving
        // click() waiting.
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = true;
                w->close();
            }
        });
        click(f, "dosyakontrol");
        // Lets the queued check run in this round if it has not yet; it refers to the local
        // variable opened, which ends with the round.
        QCoreApplication::processEvents();
        EXPECT_FALSE(opened);
        EXPECT_EQ(dialogs_.lastText(), kp::dateRefusal(QString::fromUtf8(bad)));
        EXPECT_EQ(box->text(), QString::fromUtf8(bad));
        EXPECT_TRUE(box->hasFocus());
    }
}

}  // namespace
}  // namespace kt

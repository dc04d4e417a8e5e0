// The student selector: its cursors, the ticks and their per-group counts, the hand-over cursor,
// the week's Monday, the form driven by clicks, and the menu's reopening loop after a class change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "core/menu.h"
#include "core/menuforms.h"
#include "students/actionform.h"
#include "students/plugin.h"
#include "students/selectorform.h"
#include "students/ticklist.h"
#include "selection_fixture.h"

using namespace kc;
using namespace kc::students;
using kp::Value;

namespace {

// Runs the student selector first through its functions and then through clicks on its form.
// Opening copies students and groups into the cursors ogrencim and sinifm, ticks change the marks
// there and the counts per group, and the build functions copy what is ticked into maden for the
// page that follows. Both ways work on the same cursors, so counts() and names() can check a click
// as well as a call. The mode comes from ctx().rapor and has to be set before the selector opens.
class Selector : public kt::SelectionTest {};

// Branch code, a blank and the class name, as read back after trimming. They sort as text, which
// puts 10-A before 9-A.
const QString g10 = QStringLiteral("001 10-A"), g9a = QStringLiteral("001 9-A"), g9b = QStringLiteral("002 9-B");

}  // namespace

TEST_F(Selector, OpeningBuildsTheListsAndTheDefaults) {
    setNow(QDate(2013, 12, 18));  // a Wednesday
    // A leftover condition, so that the later check for .t. proves that opening resets it.
    ctx().kosul1 = "x";
    ASSERT_TRUE(openSelector().ok());
    // Name order (Turkish: Ç after C, before D), the nameless row left out.
    EXPECT_EQ(names("ogrencim"), QStringList({QStringLiteral("ALİ VELİ"), "BURAK SU", QStringLiteral("ÇAĞLA ÖZ"),
                                              QStringLiteral("DENİZ AK"), QStringLiteral("EMRE TAŞ")}));
    // The class table also has 9-AB, but no student is in it: the groups come from the students,
    // not from the classes.
    EXPECT_EQ(names("sinifm", "grup"), QStringList({g10, g9a, g9b}));
    kp::Table& g = cur("sinifm");
    g.goTop();
    EXPECT_EQ(g.n("mevcut"), 2);
    kp::Table& s = cur("ogrencim");
    s.go(studentRec(QStringLiteral("ALİ VELİ")));
    EXPECT_EQ(s.c("grup"), QStringLiteral("001 9-A         "));
    // ogryer is the student's record number in ogrenci, the way back from the cursor to the real
    // row; sinifyer is the row of the group in sinifm, here 2 for 9-A.
    EXPECT_EQ(s.n("ogryer"), ali);
    EXPECT_EQ(s.n("sinifyer"), 2);
    EXPECT_EQ(s.n("secim"), 0);
    EXPECT_EQ(s.s("velitel2"), "5334445566");
    EXPECT_EQ(ctx().kosul1, ".t.");
    EXPECT_EQ(ctx().aktifptesi, QDate(2013, 12, 16));
    EXPECT_EQ(ctx().ilktar, QDate(2013, 12, 18));
    EXPECT_EQ(ctx().sontar, QDate(2013, 12, 18));
    EXPECT_EQ(ctx().aktifgun.toDate(), QDate(2013, 12, 18));
    closeSelector();
    EXPECT_EQ(ctx().kosul_seviye, ".t.");
    EXPECT_FALSE(kp::ws().isOpen("ogrencim"));
}

TEST_F(Selector, TheWeekOfASundayIsTheNextWeek) {
    // Sunday 22 December 2013 already belongs to the Monday after it, the 23rd, while Saturday the
    // 21st still goes back to the 16th.
    const struct {
        QDate day, monday;
    } cases[] = {{QDate(2013, 12, 16), QDate(2013, 12, 16)},  // Monday
                 {QDate(2013, 12, 21), QDate(2013, 12, 16)},  // Saturday
                 {QDate(2013, 12, 22), QDate(2013, 12, 23)},  // Sunday
                 {QDate(2014, 1, 1), QDate(2013, 12, 30)}};   // across the year
    for (const auto& c : cases) EXPECT_EQ(weekMonday(c.day), c.monday) << c.day.toString().toStdString();
    setNow(QDate(2013, 12, 22));
    ASSERT_TRUE(openSelector().ok());
    EXPECT_EQ(ctx().aktifptesi, QDate(2013, 12, 23));
}

TEST_F(Selector, TicksAcrossGroupsReachTheHandOverInNameOrder) {
    ASSERT_TRUE(openSelector().ok());
    // This relies on opening leaving sinifm on its first row, which is 10-A.
    showGroup(cur("sinifm").c("grup"));  // 10-A
    tick({QStringLiteral("EMRE TAŞ")});
    showGroup(QStringLiteral("001 9-A        "));
    tick({QStringLiteral("ÇAĞLA ÖZ"), QStringLiteral("ALİ VELİ")});
    // The group's count follows changes of the mark, not calls, so ticking ALİ again must leave
    // 9-A at 2.
    setTick(studentRec(QStringLiteral("ALİ VELİ")), true);  // ticking twice counts once
    showGroup(QStringLiteral("002 9-B        "));             // a third group shown
    EXPECT_EQ(counts(), QStringList({g10 + "=1", g9a + "=2", g9b + "=0"}));
    // Everything ticked in the shown group only; the others keep their counts.
    tickShown(true);
    EXPECT_EQ(counts(), QStringList({g10 + "=1", g9a + "=2", g9b + "=1"}));
    tickShown(false);
    EXPECT_EQ(counts(), QStringList({g10 + "=1", g9a + "=2", g9b + "=0"}));
    // EMRE was ticked first but comes third: maden follows the names, whatever the order of
    // ticking or the group shown last, and sira numbers the rows in that order.
    buildStudentMaden();
    EXPECT_EQ(names("maden"), QStringList({QStringLiteral("ALİ VELİ"), QStringLiteral("ÇAĞLA ÖZ"), QStringLiteral("EMRE TAŞ")}));
    EXPECT_EQ(names("maden", "sira"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(ctx().degisken1.toText(), "ogrenci");
    kp::Table& m = cur("maden");
    m.goTop();
    EXPECT_EQ(m.n("ogryer"), ali);
    EXPECT_EQ(m.s("gelokul2"), QStringLiteral("ATATÜRK LİSESİ"));
    EXPECT_EQ(m.field(0).name.toLower(), "sira");
    EXPECT_EQ(m.field(0).width, 5);
    // Unticking one student lowers its group's count; all shown again, everybody ticked.
    setTick(studentRec(QStringLiteral("ALİ VELİ")), false);
    EXPECT_EQ(counts().at(1), g9a + "=1");
    showAllGroups();
    tickShown(true);
    EXPECT_EQ(counts(), QStringList({g10 + "=2", g9a + "=2", g9b + "=1"}));
}

TEST_F(Selector, NothingTickedHandsOverAnEmptyListAndNamesakesStayApart) {
    const int second = addStudent(QStringLiteral("ALİ VELİ"), {{"okul", Value("002")}, {"sinif", Value("9-B")}});
    ASSERT_TRUE(openSelector().ok());
    buildStudentMaden();
    // With nothing ticked maden still exists and is open, just without rows.
    EXPECT_EQ(cur("maden").count(), 0);
    tickShown(true);
    buildStudentMaden();
    kp::Table& m = cur("maden");
    m.goTop();
    // The two students share a name, so ogryer alone tells them apart; the one added first comes
    // first.
    EXPECT_EQ(m.n("ogryer"), ali);
    m.skip();
    EXPECT_EQ(kp::trim(m.c("adisoyadi")), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(m.n("ogryer"), second);
}

TEST_F(Selector, TeachersAreTickedInTheirOwnList) {
    ASSERT_TRUE(dosyaac("ogretmen", YearFolder).ok());
    kp::Table& t = kp::ws()["ogretmen"];
    // The teachers have to be in their table before the selector opens, because ogretmenm is
    // filled at that moment.
    ASSERT_TRUE(t.append({{"adisoyadi", Value("ZEKI AY")}, {"brans", Value("FIZIK")}}).ok());
    ASSERT_TRUE(t.append({{"adisoyadi", Value("AYSE EN")}, {"brans", Value("KIMYA")}}).ok());
    ctx().rapor = "ETUT";
    ASSERT_TRUE(openSelector().ok());
    EXPECT_TRUE(kp::ws().isOpen("birebir_s"));
    EXPECT_EQ(names("ogretmenm"), QStringList({"AYSE EN", "ZEKI AY"}));  // blank seed row left out
    // Number 2 is ZEKI AY, second by name although appended first.
    setTeacherTick(2, true);
    buildTeacherMaden();
    EXPECT_EQ(names("maden"), QStringList({"ZEKI AY"}));
    EXPECT_EQ(names("maden", "brans"), QStringList({"FIZIK"}));
    EXPECT_EQ(cur("maden").field(0).width, 4);
    EXPECT_EQ(ctx().degisken1.toText(), "ogretmen");
    tickAllTeachers(true);
    buildTeacherMaden();
    EXPECT_EQ(cur("maden").count(), 2);
}

// The caption depends on nothing but the mode, so this runs without the fixture and its tables. A
// mode with no button text of its own, such as EXCEL, gets the dots.
TEST(SelectorCaptions, EveryModeHasItsButton) {
    const struct {
        const char* mode;
        const char* caption;
    } cases[] = {{"SINDEGIS", "Toplu Sınıf Değişikliği"}, {"SMS", "SMS İşlemleri   2.Adım"},
                 {"YAZILI", "Sınav Kağıdı İsim Yazdır"}, {"BELGE", "Öğrenci Belgeleri"},
                 {"ODEV", "Ödevlendirme İşlemleri"},    {"ETUT", "Öğrenci Etüt Listeleri"},
                 {"DEVAM", "Devamsızlık Raporları"},     {"STS", "Sınava Katılacak Öğrenci Seç"},
                 {"EXCEL", "..."},                       {"", "..."}};
    for (const auto& c : cases) EXPECT_EQ(selectorActionCaption(c.mode), QString::fromUtf8(c.caption)) << c.mode;
}

// ---- the form ----

TEST_F(Selector, FormTicksByClicksAndColoursRowsAndGroups) {
    ctx().rapor = "SMS";
    SelectorForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    // The window must be on screen before the clicks, since clickRow aims at the rectangle at
    // which the view lays out the row.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.groupBox()->text(), QStringLiteral("TÜM ÖĞRENCİLER"));
    EXPECT_EQ(f.studentModel()->rowCount(), 5);
    EXPECT_EQ(f.actionButton()->text(), QStringLiteral("SMS İşlemleri   2.Adım"));
    EXPECT_EQ(f.teacherList(), nullptr);

    clickRow(f.groupList(), 1, 0);  // 9-A
    EXPECT_EQ(f.groupBox()->text(), g9a);
    ASSERT_EQ(f.studentModel()->rowCount(), 2);
    clickRow(f.studentList(), 0, 0);  // the tick column
    // This click makes ÇAĞLA the current row without ticking her, and the space bar then does. Had
    // the click ticked her too, the space bar would have taken the tick away and the count would
    // be 1 instead of 2.
    clickRow(f.studentList(), 1, 2);  // a name: no tick
    QTest::keyClick(f.studentList(), Qt::Key_Space);  // the space bar on the current row
    EXPECT_EQ(counts().at(1), g9a + "=2");
    const QModelIndex first = f.studentModel()->index(0, 1);
    EXPECT_EQ(f.studentModel()->data(first, Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 255));
    EXPECT_EQ(f.studentModel()->data(f.studentModel()->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    const QColor green(115, 253, 194);
    EXPECT_EQ(f.groupModel()->data(f.groupModel()->index(1, 0), Qt::BackgroundRole).value<QColor>(), green);
    EXPECT_EQ(f.groupModel()->data(f.groupModel()->index(0, 0), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_EQ(f.groupModel()->data(f.groupModel()->index(1, 2), Qt::DisplayRole).toString(), "2");

    clickRow(f.groupList(), 2, 0);  // 9-B: the bulk tick touches it alone
    QTest::mouseClick(f.tickAllButton(), Qt::LeftButton);
    EXPECT_EQ(counts(), QStringList({g10 + "=0", g9a + "=2", g9b + "=1"}));
    QTest::mouseClick(f.allButton(), Qt::LeftButton);
    EXPECT_EQ(f.groupBox()->text(), QStringLiteral("TÜM ÖĞRENCİLER"));
    EXPECT_EQ(f.studentModel()->rowCount(), 5);
    kt::saveScreenshot(f.grab(), "kurum_birebirrapor");

    // The action button hands every ticked student over; the selector stays open with its ticks.
    QStringList handed;
    registerForm("sms4", [](QWidget*) {});
    // The click on the action button does not return while the action page is open, so the code
    // that looks at the page is queued beforehand and runs inside the page's own event loop. It
    // reads maden while the page is up and then rejects it, which lets the click return.
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<ActionForm*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        handed = names("maden");
        a->reject();
    });
    QTest::mouseClick(f.actionButton(), Qt::LeftButton);
    unregisterForm("sms4");
    // All groups are handed over, not just one: two students from 9-A and BURAK from 9-B.
    EXPECT_EQ(handed, QStringList({QStringLiteral("ALİ VELİ"), "BURAK SU", QStringLiteral("ÇAĞLA ÖZ")}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(counts(), QStringList({g10 + "=0", g9a + "=2", g9b + "=1"}));
}

TEST_F(Selector, SessionModeShowsTheTeacherPanel) {
    ASSERT_TRUE(dosyaac("ogretmen", YearFolder).ok());
    ASSERT_TRUE(kp::ws()["ogretmen"].append({{"adisoyadi", Value("ZEKI AY")}, {"brans", Value("FIZIK")}}).ok());
    ctx().rapor = "ETUT";
    SelectorForm f;
    ASSERT_TRUE(f.opened());
    ASSERT_NE(f.teacherList(), nullptr);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.actionButton()->text(), QStringLiteral("Öğrenci Etüt Listeleri"));
    clickRow(f.teacherList(), 0, 0);
    EXPECT_EQ(f.teacherModel()->data(f.teacherModel()->index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(128, 255, 255));
    kt::saveScreenshot(f.grab(), "kurum_birebirrapor_etut");
    // The teachers' list goes to the session page; the selector stays.
    QString heading;
    // Queued before the click for the same reason as above: the page is modal and has to be closed
    // from within its event loop.
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<ActionForm*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        heading = a->heading()->text();
        a->reject();
    });
    QTest::mouseClick(f.teacherActionButton(), Qt::LeftButton);
    EXPECT_EQ(heading, QStringLiteral("Etüt Raporları"));
    // The teacher hand-over uses the cursor maden as well, so degisken1 is what tells the next
    // page which kind of rows it holds.
    EXPECT_EQ(names("maden"), QStringList({"ZEKI AY"}));
    EXPECT_EQ(ctx().degisken1.toText(), "ogretmen");
    EXPECT_TRUE(f.isVisible());
}

TEST_F(Selector, MenuReopensTheSelectorAfterEveryClassChange) {
    registerStudentsPlugin();
    int opened = 0;
    QStringList secondList;
    // Being cleared on deletion also matters for the comparison below: a second selector created
    // at the address of the first is not mistaken for it.
    QPointer<SelectorForm> first;  // null again once the first selector is gone
    // First selector: tick ALİ, run the class change into 10-A; second: close without change.
    std::function<void()> drive = [&] {
        // Polls every 10 ms until a selector other than the one already handled is the active
        // modal window. Each selector is thus served once, even if the first takes a while to
        // disappear.
        auto* s = qobject_cast<SelectorForm*>(QApplication::activeModalWidget());
        if (!s || s == first) {  // the first one still closing
            QTimer::singleShot(10, drive);
            return;
        }
        first = s;
        ++opened;
        if (opened == 1) {
            clickRow(s->studentList(), 0, 0);
            // Must be queued before the action button is clicked below, as that click blocks until
            // the class change page has closed.
            QTimer::singleShot(0, [&] {
                auto* a = qobject_cast<ActionForm*>(QApplication::activeModalWidget());
                ASSERT_NE(a, nullptr);
                EXPECT_EQ(a->heading()->text(), QStringLiteral("Toplu Sınıf Değişikliği"));
                // Row 3 is the last of the four classes the fixture enters: 9-A, 9-AB, 9-B, 10-A.
                clickRow(a->classList(), 3, 2);  // 10-A
                QTest::mouseClick(a->changeButton(), Qt::LeftButton);
            });
            QTest::mouseClick(s->actionButton(), Qt::LeftButton);
            QTimer::singleShot(10, drive);
            return;
        }
        // The groups are read before the selector is rejected, because its cursors are closed with
        // it.
        secondList = names("sinifm", "grup");
        s->reject();
    };
    // menuRun blocks for as long as selectors keep opening, so the first step has to be waiting in
    // the event queue. The locals it captures by reference outlive it, since menuRun returns
    // before the test ends.
    QTimer::singleShot(0, drive);
    ctx().hyetki.fill(1);
    ctx().hyetki[0] = 2;
    EXPECT_EQ(menuRun("010401", nullptr), MenuRun::Ran);
    EXPECT_EQ(opened, 2);
    // The flag must be down again at the end, after the second selector was closed without a
    // change.
    EXPECT_FALSE(ctx().sinifdegisti);
    EXPECT_EQ(dialogs_.texts("message").value(0),
              QStringLiteral("Listedeki tüm öğrencilerin sınıfı 10-A         olarak değiştirilecek, emin misiniz?"));
    // The fresh selector shows ALİ's new group: 9-A keeps only ÇAĞLA.
    kp::Table& o = table();
    o.go(ali);
    EXPECT_EQ(o.s("sinif"), "10-A");
    EXPECT_EQ(o.s("okul"), "001");
    // The change writes more than the class name: stream SAY and level 10 come from the row of
    // 10-A in the class table.
    EXPECT_EQ(o.s("bolum"), "SAY");
    EXPECT_EQ(o.n("seviye"), 10);
    EXPECT_EQ(secondList, QStringList({g10, g9a, g9b}));
}

TEST_F(Selector, AStudentTableOfAnOlderLayoutListsWithEmptyFields) {
    // The fixture holds the student table open; it is closed before its files are deleted and
    // written anew with four fields.
    kp::ws().closeAll();
    const QString file = path(tablePath("ogrenci", YearFolder));
    for (const char* ext : {".dbf", ".fpt", ".tag", ".DBF", ".FPT"}) QFile::remove(QString(file).replace(".dbf", ext));
    {
        auto t = kp::Table::create(file, {{"no", 'C', 10}, {"adisoyadi", 'C', 25}, {"okul", 'C', 3}, {"sinif", 'C', 12}});
        ASSERT_TRUE(t.ok()) << t.message().toStdString();
        ASSERT_TRUE(t.value()->append({{"adisoyadi", Value("ESKI KAYIT")}, {"okul", Value("001")}, {"sinif", Value("9-A")}}).ok());
        t.value()->close();
    }
    ASSERT_TRUE(openSelector().ok());
    tickShown(true);
    buildStudentMaden();
    kp::Table& m = cur("maden");
    ASSERT_EQ(m.count(), 1);
    m.goTop();
    EXPECT_EQ(m.s("adisoyadi"), "ESKI KAYIT");
    // maden keeps its full set of fields even if the student table lacks them. Missing text reads
    // as empty and a missing date as invalid, so the pages that follow need no special case for
    // old tables.
    EXPECT_TRUE(m.hasField("kulup5"));
    EXPECT_TRUE(m.s("velitel2").isEmpty());
    EXPECT_FALSE(m.d("kayittar").isValid());
}

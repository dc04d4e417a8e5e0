// The kiosk's booking grid, offscreen and driven by touches (mouse clicks) on its grids, list and
// buttons: the opening of a student's and a teacher's visit, the colours of the cells, choosing
// the teacher, booking with subject and topic, the refusals, changing, deleting and the slip.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../booking/booking_fixture.h"
#include "bell/lessonhours.h"
#include "core/activitylog.h"
#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/settings.h"
#include "definitions/subjects.h"
#include "platform/report/report.h"
#include "sessions/booking/weekgridview.h"
#include "sessions/kiosk/kioskdoor.h"
#include "sessions/kiosk/kioskgridform.h"
#include "sessions/kiosk/kioskscreen.h"

using namespace kc::booking;
using kc::kiosk::KioskGridForm;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class KioskGridTest : public kt::BookingTest {
protected:
    void SetUp() override {
        BookingTest::SetUp();
        kc::Context& c = kc::ctx();
        c.ak_kurum = u8("KURUM DERSHANESİ");
        ASSERT_TRUE(kc::dosyaac("zil", kc::DataFolder).ok());
        ASSERT_TRUE(kc::DERS_SAAT_ATA().ok());
        for (const char* t : {"sabitler", "konular"}) ASSERT_TRUE(kc::dosyaac(t, kc::DataFolder).ok());
        ASSERT_TRUE(kc::dosyaac("ogretmen", kc::YearFolder).ok());
        teacher("Ali Kaya", 3, "000000000100");   // mathematics, takes level 10
        teacher("Oya Can", 11, "000000001000");   // physics, takes level 9 only
        ASSERT_TRUE(kc::kiosk::buildTeacherList().ok());
        ASSERT_TRUE(kc::installLayouts().ok());
        ela_ = student("Ela Er", {{"bbmax1", kp::Value(5)}, {"bbmax2", kp::Value(2)}, {"bbucret1", kp::Value(150)},
                                  {"no", kp::Value("77")}});
        can_ = student("Can Ak", {{"seviye", kp::Value(9)}, {"sinif", kp::Value("9-B")}, {"no", kp::Value("88")}});
        ASSERT_TRUE(table("konular")
                        .append({{"derskod", kp::Value("03")}, {"konukod", kp::Value("0001")},
                                 {"konuadi", kp::Value(QString(40, u'K'))}})
                        .ok());
        c.kimgirdi = QStringLiteral("ogrenci");
        c.aktifogr_yer = ela_;
        c.ogretmenyer = 0;
        c.ensongun = -1;
        c.ogretmenmax = 20;
        c.etutver = c.etutver2 = c.etutsil = c.konusart = QStringLiteral("EVET");
        c.aygit = QStringLiteral("L");
        c._HAFTALIK = QStringLiteral("HAFTA");
        c._resimyer.clear();
        kp::report::testOutputs().clear();
        dialogs_.calls.clear();
    }
    static void teacher(const char* name, int subject, const char* levels) {
        ASSERT_TRUE(table("ogretmen")
                        .append({{"adisoyadi", kp::Value(u8(name))}, {"brans", kp::Value(u8("BRANŞ"))},
                                 {"BRANS1", kp::Value(subject)}, {"girsinif", kp::Value(levels)}})
                        .ok());
    }
    static void touch(WeekGridView* g, int d, int h) {
        QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(d, h).center());
    }
    static void tap(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // Touches the list row whose column `col` reads `text`; `twice` chooses it by a double touch.
    static void touchRow(QTableView* list, int col, const QString& text, bool twice = false) {
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (kp::trim(list->model()->index(r, col).data().toString()) == text) {
                const QPoint at = list->visualRect(list->model()->index(r, col)).center();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                return;
            }
        ADD_FAILURE() << "no row " << text.toStdString();
    }
    static QColor colourAt(WeekGridView* g, int d, int h) {
        return g->grab().toImage().pixelColor(g->cellRect(d, h).topLeft() + QPoint(4, 3));
    }
    int ela_ = 0, can_ = 0;
};

}  // namespace

TEST_F(KioskGridTest, StudentVisitOpensOnTheirWeekWithTheTeachersOfTheirLevel) {
    KioskGridForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    EXPECT_EQ(f.week().monday(), QDate(2016, 3, 14));  // Sunday 13/03 shows the coming week
    EXPECT_TRUE(f.studentGrid()->isVisible());
    EXPECT_FALSE(f.teacherGrid()->isVisible());
    EXPECT_EQ(f.studentBox()->text(), u"Ela Er"_qs);
    EXPECT_EQ(f.limitValue(0)->text(), u"5"_qs);
    EXPECT_EQ(f.limitValue(1)->text(), u"2"_qs);
    EXPECT_EQ(f.limitValue(2)->text(), u"20"_qs);
    EXPECT_EQ(f.limitValue(3)->text(), u"27/03/2016"_qs);  // -1: this week and the next
    for (int h = 1; h <= kc::booking::kHours; ++h) EXPECT_EQ(f.hourLabel(h)->isVisible(), h <= kc::ctx()._maxsaat) << h;
    EXPECT_EQ(f.hourLabel(1)->text(), kc::ctx()._derssaat(1, 1));

    // Oya Can does not take level 10: her row is grey and cannot be chosen.
    touchRow(f.personList(), 0, u8("Oya Can"), true);
    EXPECT_FALSE(f.chooseButton()->isEnabled());
    EXPECT_FALSE(f.teacherGrid()->isVisible());
    EXPECT_EQ(f.personList()->model()->index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(128, 128, 128));
    touchRow(f.personList(), 0, u8("Ali Kaya"));
    EXPECT_TRUE(f.chooseButton()->isEnabled());
    tap(f.chooseButton());
    EXPECT_TRUE(f.teacherGrid()->isVisible());
    EXPECT_EQ(f.teacherBox()->text(), u"Ali Kaya"_qs);

    // The marquee runs from the right on red and ends centred on blue.
    EXPECT_TRUE(f.teacherMarquee()->text().startsWith(QString(14, u' ')));
    for (int i = 0; i < 200; ++i) f.tickMarquees();
    EXPECT_EQ(f.teacherMarquee()->text(), u8("Ali Kaya - BRANŞ"));
    EXPECT_EQ(f.studentMarquee()->text(), u8("Ela Er - 10-A"));
    EXPECT_EQ(f.teacherMarquee()->alignment(), Qt::AlignCenter);
    kt::saveScreenshot(f.grab(), "kurum_birebir7");
}

TEST_F(KioskGridTest, CellsShowTheirStatesInTheKioskColours) {
    timetable("Ali Kaya", "X", cellNumber(1, 2));       // closed every week ...
    session("Ali Kaya", "Can Ak", 1, 2);                // ... but booked this week: booked
    timetable("Ali Kaya", "9-B", cellNumber(1, 3));     // a class lesson: blocked
    timetable("Veli Ok", "10-A", cellNumber(1, 4));     // the student's class lesson: blocked
    session("Ali Kaya", "KAPALI", 1, 5);                // closed this week
    session("Ali Kaya", "Ela Er", 7, 1);                // the pair on Sunday (cell 121)
    session("Ali Kaya", "Can Ak", 7, 1);                // and a second student there: "2"
    ASSERT_TRUE(table("ogrenci").go(ela_));
    ASSERT_TRUE(table("ogrenci").replace("anne_id", kp::Value("16/03/2016    1")).ok());  // Tuesday, Wednesday
    KioskGridForm f;
    f.show();
    touchRow(f.personList(), 0, u8("Ali Kaya"), true);
    auto* t = f.teacherGrid();
    auto* s = f.studentGrid();
    EXPECT_EQ(colourAt(t, 1, 2), QColor(255, 255, 6));
    EXPECT_EQ(colourAt(t, 1, 3), QColor(0, 0, 64));
    EXPECT_EQ(colourAt(s, 1, 4), QColor(0, 0, 64));
    EXPECT_EQ(colourAt(t, 1, 5), QColor(128, 0, 128));
    EXPECT_EQ(colourAt(t, 7, 1), QColor(0, 255, 128));
    EXPECT_EQ(colourAt(s, 7, 1), QColor(0, 255, 128));
    EXPECT_EQ(f.week().teacherGrid().at(7, 1).count, 2);
    EXPECT_EQ(colourAt(s, 2, 1), QColor(192, 192, 192));
    EXPECT_EQ(colourAt(s, 3, 2), QColor(192, 192, 192));
    EXPECT_EQ(colourAt(s, 4, 1), QColor(255, 255, 255));
    EXPECT_EQ(colourAt(t, 2, 1), QColor(255, 255, 255));  // the teacher's grid has no penalty
    // The panel shows the teacher cell's lines.
    touch(t, 7, 1);
    EXPECT_EQ(f.cellTextBox()->toPlainText(), u8("Ela Er \nCan Ak"));
    touch(s, 3, 1);
    EXPECT_EQ(f.refusal1()->text(), u8("Öğrencinin cezası nedeniyle işlem yapılamaz"));
    kt::saveScreenshot(f.grab(), "kurum_birebir7_durumlar");
}

TEST_F(KioskGridTest, BooksWithSubjectAndTopicThenChangesAndDeletes) {
    setNow(QDate(2016, 3, 15), QTime(9, 0));  // Tuesday
    kc::ctx().ensongun = -2;                   // this week only
    KioskGridForm f;
    f.show();
    touchRow(f.personList(), 0, u8("Ali Kaya"), true);
    touch(f.studentGrid(), 3, 2);  // Wednesday hour 2
    EXPECT_EQ(f.dateBox()->text(), u"16/03/2016"_qs);
    EXPECT_EQ(f.hourBox()->text(), u"2"_qs);
    EXPECT_EQ(f.startBox()->text(), kc::ctx()._derssaat(2, 3));
    EXPECT_EQ(f.subjectCodeBox()->text(), u"03"_qs);  // the teacher's first subject
    EXPECT_EQ(f.subjectNameBox()->text(), u8("MATEMATİK"));
    EXPECT_EQ(f.refusal1()->text(), u"."_qs);

    // The chooser: the teacher's subject, its topic, "SEÇ".
    QTimer::singleShot(0, [] {
        auto* c = qobject_cast<kc::SubjectsForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(c);
        EXPECT_EQ(c->objectName(), "dersler2");
        EXPECT_EQ(c->subjectGrid()->rowCount(), 1);
        c->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        QTest::mouseClick(c->topicGrid()->viewport(), Qt::LeftButton, {},
                          c->topicGrid()->visualItemRect(c->topicGrid()->item(1, 0)).center());
        QTest::mouseClick(c->chooseButton(), Qt::LeftButton);
    });
    tap(f.subjectButton());
    EXPECT_EQ(f.topicCodeBox()->text(), u"0001"_qs);
    EXPECT_EQ(f.topicNameBox()->text(), QString(30, u'K'));
    tap(f.saveButton());
    EXPECT_TRUE(dialogs_.texts("wait").isEmpty()) << dialogs_.lastText().toStdString();
    kp::Table& b = table("birebir");
    ASSERT_EQ(b.reccount(), 1);
    b.go(1);
    EXPECT_EQ(b.s("ogrenci"), u"Ela Er"_qs);
    EXPECT_EQ(b.s("ogretmen"), u"Ali Kaya"_qs);
    EXPECT_EQ(b.d("derstar"), QDate(2016, 3, 16));
    EXPECT_EQ(b.n("saat1"), 2);
    EXPECT_EQ(b.s("saat2"), kp::trim(kc::ctx()._derssaat(2, 3)).left(5));
    EXPECT_EQ(b.n("derstur"), 0);
    EXPECT_TRUE(b.l("sonuc"));
    EXPECT_EQ(b.c("konukod"), u"0001  "_qs);
    EXPECT_EQ(b.s("konu"), QString(30, u'K'));
    EXPECT_EQ(b.s("ders"), u8("MATEMATİK"));
    EXPECT_EQ(b.s("derskod"), u"03"_qs);
    EXPECT_EQ(b.s("sinif"), u"10-A"_qs);
    EXPECT_EQ(b.s("ogno"), u"77"_qs);
    EXPECT_EQ(b.n("seviye"), 10);
    EXPECT_EQ(b.n("ucret1"), 150);
    table("ogrenci").go(ela_);
    EXPECT_EQ(table("ogrenci").n("bbvar"), 1);
    EXPECT_EQ(f.week().studentGrid().at(3, 2).state, CellState::Pair);
    EXPECT_TRUE(f.deleteButton()->isVisible());

    // Touching it again: a change; saved again it stays one row.
    touch(f.teacherGrid(), 3, 2);
    EXPECT_EQ(f.saveButton()->text(), u8("Değiştir"));
    tap(f.saveButton());
    EXPECT_EQ(b.reccount(), 1);

    // Today's booking cannot be deleted; a later one disappears from both grids.
    const int today = session("Ali Kaya", "Ela Er", 2, 4);
    tap(f.weekButton(1));  // "bu hafta" redraws
    touch(f.studentGrid(), 2, 4);
    tap(f.deleteButton());
    EXPECT_EQ(dialogs_.lastText(), u8("Bugün veya geçmiş tarihli etüt bilgisi silinemez!"));
    b.go(today);
    EXPECT_FALSE(b.deleted());
    touch(f.studentGrid(), 3, 2);
    tap(f.deleteButton());
    b.go(1);
    EXPECT_TRUE(b.deleted());
    EXPECT_EQ(f.week().studentGrid().at(3, 2).state, CellState::Free);
    EXPECT_EQ(f.week().teacherGrid().at(3, 2).state, CellState::Free);
    EXPECT_FALSE(f.deleteButton()->isVisible());
}

TEST_F(KioskGridTest, SaveRefusesWithTheMessagesOfItsChecks) {
    kc::ctx().konusart = QStringLiteral("HAYIR");
    session("Oya Can", "Ela Er", 1, 1);                              // Ela busy with another teacher
    session("Ali Kaya", "Can Ak", 2, 2, {{"seviye", kp::Value(9)}});  // a 9th-grader with Ali
    KioskGridForm f;
    f.show();
    touchRow(f.personList(), 0, u8("Ali Kaya"), true);
    struct Case {
        int day, hour, weeks;
        bool topic;  // a topic in the panel, as the chooser gives it
        const char* line1;
        const char* wait;
    } const cases[] = {
        {0, 0, 0, true, "", "Tarih seçimi yapılmadı"},   // nothing touched after a week change
        {0, 0, 0, false, "", "Konu seçimi yapmadınız!"},  // a later check that always runs
        {1, 1, 0, true, "Öğrencinin zaten dersi var, kayıt yapılamaz", "Öğrencinin zaten dersi var, kayıt yapılamaz"},
        {1, 2, 0, false, ".", "Konu seçimi yapmadınız!"},
        {1, 2, 2, true, ".", "Etüt alabileceğiniz en son tarih : 27/03/2016"},
    };
    for (const Case& c : cases) {
        tap(f.weekButton(1));
        for (int w = 0; w < c.weeks; ++w) tap(f.weekButton(2));
        if (c.day > 0) touch(f.studentGrid(), c.day, c.hour);
        if (c.topic) f.topicNameBox()->setText(u8("Konu"));
        EXPECT_EQ(f.refusal1()->text().toStdString(), c.line1) << c.wait;
        dialogs_.calls.clear();
        tap(f.saveButton());
        ASSERT_FALSE(dialogs_.calls.isEmpty()) << c.wait;
        EXPECT_EQ(dialogs_.calls.last().text.toStdString(), c.wait);
        EXPECT_EQ(dialogs_.calls.last().timeout, 3);
    }
    EXPECT_EQ(table("birebir").reccount(), 2);

    // The same-grade rule: a student of level 10 in an hour with a 9th-grader.
    kc::ctx().konusart = QStringLiteral("EVET");
    tap(f.weekButton(1));
    touch(f.studentGrid(), 2, 2);
    tap(f.saveButton());
    EXPECT_EQ(dialogs_.lastText(), u8("BU SAATTE  9.SINIF ÖĞRENCİSİ VAR"));
    EXPECT_EQ(table("birebir").reccount(), 2);
}

TEST_F(KioskGridTest, TeacherVisitBooksAnyStudentAndPrintsTheDay) {
    session("Ali Kaya", "Can Ak", 2, 2, {{"seviye", kp::Value(9)}});
    session("Ali Kaya", "Can Ak", 3, 1, {{"seviye", kp::Value(9)}});
    kc::Context& c = kc::ctx();
    c.kimgirdi = QStringLiteral("ogretmen");
    c.aktifogr_yer = 0;
    kp::Table& list = kp::ws()[kc::kiosk::kTeacherList];
    list.setOrder("adsoyadx");
    list.goTop();
    c.ogretmenyer = list.recno();  // Ali Kaya
    c._HAFTALIK = QStringLiteral("GÜNLÜK");
    KioskGridForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    EXPECT_TRUE(f.teacherGrid()->isVisible());
    EXPECT_FALSE(f.studentGrid()->isVisible());
    EXPECT_EQ(f.chooseButton()->text(), u8("    Öğrenci Seç"));
    table("ogrenci").go(can_);
    EXPECT_EQ(table("ogrenci").n("bbvar"), 1);  // the week's flags
    touchRow(f.personList(), 1, u8("Ela Er"));
    tap(f.chooseButton());
    EXPECT_TRUE(f.studentGrid()->isVisible());
    // No same-grade rule for a teacher.
    touch(f.teacherGrid(), 2, 2);
    tap(f.saveButton());
    EXPECT_EQ(table("birebir").reccount(), 3) << dialogs_.lastText().toStdString();

    // The day's slip: the panel's date, straight to the printer; the grid closes. A problem of
    // the layout is not shown to the person at the kiosk: it goes to the activity log.
    allowReportProblems();  // the layout is broken on purpose
    {
        QFile layout(kp::report::findLayoutFile(u"bbtablo_1"_qs));
        ASSERT_TRUE(layout.open(QIODevice::Append));
        layout.write("field 0 0 20 5 : yok_boyle_bir_deger\n");
    }
    dialogs_.calls.clear();
    tap(f.printButton());
    ASSERT_FALSE(kp::report::testOutputs().empty()) << dialogs_.lastText().toStdString();
    const kp::report::Output& o = kp::report::testOutputs().back();
    EXPECT_EQ(o.layout, u"bbtablo_1"_qs);
    EXPECT_EQ(o.kind, u"print"_qs);
    EXPECT_FALSE(o.errors.isEmpty());
    EXPECT_TRUE(dialogs_.texts("message").isEmpty()) << dialogs_.lastText().toStdString();
    ASSERT_TRUE(kc::dosyaac(kc::currentLogName(), kc::LogFolder).ok());
    kp::Table& log = kp::ws()[kc::currentLogName()];
    ASSERT_EQ(log.count(), 1);
    log.goTop();
    EXPECT_EQ(log.s("kart") + "|" + log.s("kayit"), u"RAPOR|bbtablo_1"_qs);
    EXPECT_EQ(kp::ws()["sill"].count(), 2);  // Tuesday's two students, not Wednesday's
    EXPECT_FALSE(f.isVisible());
}

TEST_F(KioskGridTest, SettingsTakeBookingAwayAndTheNextWeekWindowHidesTheWeekButtons) {
    kc::ctx().etutver2 = QStringLiteral("HAYIR");
    kc::ctx().etutsil = QStringLiteral("HAYIR");
    kc::ctx().ensongun = -3;
    KioskGridForm f;
    f.show();
    EXPECT_FALSE(f.saveButton()->isEnabled());
    EXPECT_FALSE(f.deleteButton()->isEnabled());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.weekButton(i)->isVisible());
    EXPECT_EQ(f.week().monday(), QDate(2016, 3, 14));  // Sunday: the week that begins tomorrow
    touchRow(f.personList(), 0, u8("Ali Kaya"), true);
    touch(f.studentGrid(), 1, 1);
    tap(f.saveButton());
    EXPECT_EQ(table("birebir").reccount(), 0);
}

TEST_F(KioskGridTest, TheIdentificationScreenOpensTheGridForTheStudent) {
    kc::registerForm("birebir7", [](QWidget* parent) { kc::kiosk::openKioskGrid(parent); });
    ASSERT_TRUE(table("ogrenci").go(ela_));
    ASSERT_TRUE(table("ogrenci").replace("ogrpk", kp::Value("246810")).ok());
    {
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->setN(16, 555000).ok());
    }
    ASSERT_TRUE(kc::kiosk::prepareKiosk().ok());
    kc::KioskScreen screen;
    screen.resize(1024, 768);
    screen.show();
    for (QChar ch : u"246810"_qs) tap(screen.digitButton(ch.digitValue()));
    tap(screen.findChild<QPushButton*>("ogrencigiris"));
    QString seen;
    QTimer::singleShot(0, [&seen] {
        auto* g = qobject_cast<KioskGridForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(g);
        seen = g->studentBox()->text();
        g->reject();
    });
    tap(screen.bookingButton());
    EXPECT_EQ(seen, u"Ela Er"_qs);
    EXPECT_FALSE(screen.personPanel()->isVisible());
    kc::unregisterForm("birebir7");
}

// Left alone on the booking grid, the kiosk closes it after the idle period (a touch on the grid
// starts the period again) and the next person finds an empty screen: nobody books in the name
// of the student who has gone.
TEST_F(KioskGridTest, TheIdlePeriodClosesTheGridAndForgetsTheStudent) {
    kc::registerForm("birebir7", [](QWidget* parent) { kc::kiosk::openKioskGrid(parent); });
    ASSERT_TRUE(table("ogrenci").go(ela_));
    ASSERT_TRUE(table("ogrenci").replace("ogrpk", kp::Value("246810")).ok());
    {
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->setN(16, 555000).ok());
        ASSERT_TRUE(s->setN(28, 0).ok());  // the default period: 60 seconds
    }
    ASSERT_TRUE(kc::kiosk::prepareKiosk().ok());
    kc::KioskScreen screen;
    screen.resize(1024, 768);
    screen.show();
    for (QChar ch : u"246810"_qs) tap(screen.digitButton(ch.digitValue()));
    tap(screen.findChild<QPushButton*>("ogrencigiris"));
    bool openAfter59 = false, openAfterTouch = false, closedAtLast = false;
    QTimer::singleShot(0, [&] {
        QPointer<KioskGridForm> g = qobject_cast<KioskGridForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(g);
        for (int i = 0; i < 59; ++i) screen.idleTimer()->fire();
        openAfter59 = g && g->isVisible();
        tap(g->weekButton(2));  // a touch on the grid
        for (int i = 0; i < 59; ++i) screen.idleTimer()->fire();
        openAfterTouch = g && g->isVisible();
        screen.idleTimer()->fire();
        closedAtLast = !g || !g->isVisible();
        if (g && g->isVisible()) g->reject();
    });
    tap(screen.bookingButton());
    EXPECT_TRUE(openAfter59);
    EXPECT_TRUE(openAfterTouch);
    EXPECT_TRUE(closedAtLast);
    EXPECT_TRUE(screen.isVisible());
    EXPECT_FALSE(screen.ended());
    EXPECT_FALSE(screen.personPanel()->isVisible());
    EXPECT_EQ(kc::ctx().aktifogr_yer, 0);
    EXPECT_TRUE(kp::trim(kc::ctx().aktifogr).isEmpty());
    kc::unregisterForm("birebir7");
}

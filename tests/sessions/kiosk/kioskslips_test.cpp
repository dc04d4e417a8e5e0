// The kiosk's slip form: the lesson range and its arrows, the reasons and passes printed through
// bb_izin, the closing count after a lesson-range slip, and the late-arrival slip with its
// attendance row and the parent's message through a stand-in gateway. Driven with real clicks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QLocale>
#include <QProcess>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/activitylog.h"
#include "core/layouts.h"
#include "core/settings.h"
#include "platform/net/localserver.h"
#include "platform/report/report.h"
#include "platform/timer.h"
#include "sessions/kiosk/kiosk_fixture.h"
#include "sessions/kiosk/kioskdoor.h"
#include "sessions/kiosk/kioskslips.h"
#include "sessions/kiosk/kioskscreen.h"
#include "sessions/kiosk/kioskslipsform.h"
#include "sessions/kiosk/plugin.h"
#include "sms/gateway.h"

using namespace kc;

namespace {

class Slips : public kt::KioskTest {
protected:
    void SetUp() override {
        KioskTest::SetUp();
        setRowN(16, 555000);
        ASSERT_TRUE(installLayouts().ok());
        kp::report::setTestMode(true);
        ASSERT_TRUE(server_.listen());
        for (int e = 1; e <= 7; ++e)
            ASSERT_TRUE(setInstallationValue(QStringLiteral("sms_adres_%1").arg(e), server_.baseUrl() + "/e" + QString::number(e)));
        ASSERT_TRUE(setInstallationValue("sms_zaman_siniri", "0.6"));
        Context& c = ctx();
        c.smspanel = 1;
        c.mskullan = "kurum1";
        c.mssifre = "abc123";
        c.msbaslik = "KURUM";
        setQueueViewer([this](kp::Table&, const QString&) { ++viewed_; });
        setNow(QDate(2013, 12, 20), QTime(9, 7, 31));
    }
    void TearDown() override {
        setQueueViewer({});
        kp::report::setTestMode(false);
        KioskTest::TearDown();
    }
    // The student identified at the kiosk with `code`, handed over as the screen does for "izin".
    void identify(const QString& name, const QString& code, const QString& no, const QString& sinif,
                  const QString& parentPhone) {
        const int rec = addStudent(name, code, sinif, no);
        students().go(rec);
        ASSERT_TRUE(students().replace("velitel2", parentPhone));
        ASSERT_TRUE(kiosk::prepareKiosk());
        door_ = std::make_unique<kiosk::Door>();
        for (QChar d : code) door_->digit(d.digitValue());
        ASSERT_EQ(door_->studentAttempt(), kiosk::Door::Outcome::Student);
        door_->handOver(true);
    }
    std::unique_ptr<KioskSlipForm> open() {
        auto f = std::make_unique<KioskSlipForm>();
        f->resize(1024, 768);
        f->show();
        return f;
    }
    static void tap(KioskSlipForm& f, const char* name) {
        auto* b = f.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    static QString range(KioskSlipForm& f) {
        QString red;
        for (int l = 1; l <= kiosk::kSlipLessons; ++l)
            red += f.marker(l)->styleSheet().contains("background: red") ? QChar(u'0' + l) : QChar(u'.');
        return f.startLabel()->text() + "-" + f.endLabel()->text() + " " + red;
    }
    static size_t printed() { return kp::report::testOutputs().size(); }
    static QString lastPrint() {
        const auto& o = kp::report::testOutputs();
        if (o.empty()) return {};
        QStringList t;
        for (const auto& p : o.back().texts) t << p.text;
        return o.back().layout + "|" + o.back().kind + "|" + t.join(' ');
    }
    kp::Table& day() {
        EXPECT_TRUE(dosyaac("devam7", YearFolder));
        return kp::ws()["devam7"];
    }
    int history() {
        EXPECT_TRUE(dosyaac("mesaj34", YearFolder));
        return kp::ws()["mesaj34"].count();
    }

    std::unique_ptr<kiosk::Door> door_;
    kp::net::LocalHttpServer server_;
    int viewed_ = 0;
};

TEST_F(Slips, ArrowsKeepTheRangeInsideTheLessonsAndTheEndFromFallingBelowTheStart) {
    identify("Ali Can", "123456", "101", "9-A", "");
    auto f = open();
    EXPECT_EQ(range(*f), "0-0 ........");
    struct Step {
        bool start;
        bool forward;
        const char* shown;
    } steps[] = {
        {true, true, "1-1 1......."},   // the first touch sets both to at least 1
        {true, true, "2-2 .2......"},   // the start drags the end along
        {true, true, "3-3 ..3....."},
        {false, true, "3-4 ..34...."},
        {true, true, "4-4 ...4...."},
        {true, true, "5-5 ....5..."},   // start up to 5 with the end at 4: the end follows
        {false, false, "5-5 ....5..."}, // back on the end below the start: stays at the start
        {false, true, "5-6 ....56.."},
        {false, true, "5-7 ....567."},
        {false, true, "5-8 ....5678"},
        {false, true, "5-8 ....5678"},  // never past 8
        {true, true, "6-8 .....678"},
        {true, true, "7-8 ......78"},
        {true, true, "8-8 .......8"},
        {true, true, "8-8 .......8"},
        {true, false, "7-8 ......78"},
    };
    for (const Step& s : steps) {
        QTest::mouseClick(f->arrowButton(s.start, s.forward), Qt::LeftButton);
        EXPECT_EQ(range(*f), QString::fromUtf8(s.shown)) << s.shown;
    }
    for (int i = 0; i < 10; ++i) QTest::mouseClick(f->arrowButton(true, false), Qt::LeftButton);
    EXPECT_EQ(range(*f), "1-8 12345678");  // the start never below 1
    // Back on the end from the start: a touch of the end's back arrow with both at 0 gives 1-1.
    auto g = open();
    QTest::mouseClick(g->arrowButton(false, false), Qt::LeftButton);
    EXPECT_EQ(range(*g), "1-1 1.......");
}

TEST_F(Slips, AReasonNeedsARangeThenPrintsAndTheFormClosesAtTheEleventhTick) {
    identify("Ali Can", "123456", "101", "9-A", "05321234567");
    picture(*open(), "kiosk_izin");
    auto f = open();
    tap(*f, "rehberlik");
    EXPECT_EQ(dialogs_.lastText(), kiosk::noRangeText());
    EXPECT_EQ(printed(), 0u);
    EXPECT_TRUE(f->visit().serbest());

    QTest::mouseClick(f->arrowButton(true, true), Qt::LeftButton);
    QTest::mouseClick(f->arrowButton(true, true), Qt::LeftButton);
    QTest::mouseClick(f->arrowButton(false, true), Qt::LeftButton);
    picture(*f, "kiosk_izin_aralik");
    tap(*f, "rehberlik");
    ASSERT_EQ(printed(), 1u);
    const QString slip = lastPrint();
    EXPECT_TRUE(slip.startsWith("bb_izin|print|")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("R E H B E R L İ K")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("2. ders - 3. ders")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("Ali Can")) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("20 Aralık 2013 Cuma")))
        << slip.toStdString();  // the long form in Turkish, on a PC of another language
    EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty())
        << kp::report::testOutputs().back().errors.join("; ").toStdString();
    QProcess::execute("pdftoppm", {"-png", "-r", "110", "-singlefile", kp::report::testOutputs().back().pdfPath,
                                   kt::keptFilePath("kurum_bb_izin")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->visit().serbest());
    ASSERT_TRUE(f->closingTimer()->isActive());

    // Counting down: "GEÇ", the dining pass and a second reason do nothing; the arrows still move.
    tap(*f, "gec");
    tap(*f, "yemekhane");
    tap(*f, "idari");
    EXPECT_EQ(printed(), 1u);
    EXPECT_EQ(f->visit().sebep(), "İ D A R İ");  // the reason is taken all the same
    EXPECT_EQ(day().count(), 0);
    EXPECT_TRUE(server_.requests().isEmpty());
    QTest::mouseClick(f->arrowButton(false, true), Qt::LeftButton);
    EXPECT_EQ(range(*f), "2-4 .234....");
    EXPECT_EQ(printed(), 1u);
    EXPECT_TRUE(f->isVisible());

    for (int t = 1; t <= 10; ++t) {
        f->closingTimer()->fire();
        EXPECT_TRUE(f->isVisible()) << t;
    }
    f->closingTimer()->fire();  // the eleventh tick
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->closingTimer()->isActive());
}

TEST_F(Slips, PassesPrintAndCloseAtOnceTheOutsidePassEvenAfterARangeSlip) {
    identify("Ali Can", "123456", "101", "9-A", "");
    {
        auto f = open();
        tap(*f, "diger");  // without a range: the message
        QTest::mouseClick(f->arrowButton(true, true), Qt::LeftButton);
        tap(*f, "diger");
        EXPECT_EQ(f->visit().sebep(), "");
        EXPECT_TRUE(lastPrint().contains("Diğer")) << lastPrint().toStdString();
        tap(*f, "disari");
        EXPECT_EQ(printed(), 2u);
        EXPECT_TRUE(lastPrint().startsWith("bb_izin|print|DIŞARIYA ÇIKIŞ İZNİ")) << lastPrint().toStdString();
        QProcess::execute("pdftoppm", {"-png", "-r", "110", "-singlefile", kp::report::testOutputs().back().pdfPath,
                                       kt::keptFilePath("kurum_bb_izin_disari")});
        EXPECT_FALSE(f->isVisible());
    }
    {
        auto f = open();  // a new visit starts free; a pass needs no range
        EXPECT_TRUE(f->visit().serbest());
        EXPECT_EQ(f->visit().sebep(), "DIŞARIYA ÇIKIŞ İZNİ");  // kept from the last slip
        tap(*f, "yemekhane");
        EXPECT_EQ(printed(), 3u);
        EXPECT_TRUE(lastPrint().contains("YEMEKHANE GİRİŞ İZNİ"));
        EXPECT_FALSE(lastPrint().contains("İzinli dersler"));
        EXPECT_FALSE(f->isVisible());
    }
    {
        auto f = open();  // the close picture
        QTest::mouseClick(f->findChild<QToolButton*>("kapat"), Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(printed(), 3u);
    }
}

TEST_F(Slips, LateSlipWritesTheDayRowPrintsAndTextsTheParent) {
    server_.queue(kp::net::ScriptedAnswer::text("OK 12345"));
    identify("Zeynep Karaosmanoğlu", "123456", "101", "9-A", "05321234567");
    auto f = open();
    size_t printedAtRequest = 99;
    server_.onRequest([&](const kp::net::ServedRequest&) { printedAtRequest = printed(); });
    ASSERT_TRUE(dosyaac("devam7", YearFolder));
    ASSERT_TRUE(dosyaac("mesaj34", YearFolder));
    const qsizetype shown = dialogs_.calls.size();
    tap(*f, "gec");
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(printedAtRequest, 1u);  // the slip printed before the message went out
    EXPECT_TRUE(lastPrint().startsWith("bb_gec|print|")) << lastPrint().toStdString();
    EXPECT_TRUE(lastPrint().contains("Zeynep Karaosmanoğlu"));
    EXPECT_TRUE(kp::report::testOutputs().back().errors.isEmpty())
        << kp::report::testOutputs().back().errors.join("; ").toStdString();
    QProcess::execute("pdftoppm", {"-png", "-r", "110", "-singlefile", kp::report::testOutputs().back().pdfPath,
                                   kt::keptFilePath("kurum_bb_gec")});

    kp::Table& d = day();
    ASSERT_EQ(d.count(), 1);
    d.goTop();
    EXPECT_EQ(d.s("no"), "101");
    EXPECT_EQ(d.s("adisoyadi"), "Zeynep Karaosmanoğlu");
    EXPECT_EQ(d.s("sinif"), "9-A");
    EXPECT_EQ(d.d("derstar"), QDate(2013, 12, 20));
    EXPECT_EQ(d.s("id16"), "Zeynep Karaosma");  // the first 15 characters of the name
    EXPECT_EQ(d.s("DV_1"), "2");
    EXPECT_EQ(d.s("dv_2"), "GEÇ");
    EXPECT_EQ(d.s("dv_3"), "Kiosk -09:07:31");
    EXPECT_EQ(d.s("smstel"), "05321234567");
    EXPECT_EQ(d.s("smsid1"), "OK 12345");

    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_TRUE(server_.requests()[0].body.contains("SAYIN VELIMIZ, OGRENCIMIZ Zeynep Karaosmanoglu DERSE GEC KALMISTIR, BILGILERINIZE."))
        << server_.requests()[0].body.toStdString();
    EXPECT_EQ(history(), 1);
    kp::Table& h = kp::ws()["mesaj34"];
    h.goTop();
    EXPECT_EQ(h.s("mesajtur"), "Devamsızlık-Kiosk");
    EXPECT_EQ(h.s("m_telefon"), "05321234567");
    EXPECT_EQ(h.s("websonuc"), "OK 12345");
    EXPECT_EQ(viewed_, 0);  // no list window at the kiosk
    EXPECT_EQ(dialogs_.calls.size(), shown);

    // A second visit the same day: a second row and a second message.
    auto g = open();
    tap(*g, "gec");
    EXPECT_EQ(day().count(), 2);
    EXPECT_EQ(history(), 2);
}

TEST_F(Slips, LateSlipToANumberThatIsNotTextableWritesTheRowAndSendsNothing) {
    const char* numbers[] = {"532 123 45 67", "", "905321234567", "0212 1234567", "5321234567", "  05991234567"};
    const bool sent[] = {false, false, false, false, true, true};
    for (size_t i = 0; i < std::size(numbers); ++i)
        EXPECT_EQ(kiosk::textableNumber(QString::fromLatin1(numbers[i])), sent[i]) << numbers[i];

    identify("Ali Can", "123456", "101", "9-A", "532 123 45 67");
    auto f = open();
    tap(*f, "gec");
    EXPECT_FALSE(f->isVisible());
    kp::Table& d = day();
    ASSERT_EQ(d.count(), 1);
    d.goTop();
    EXPECT_EQ(d.s("DV_1"), "2");
    EXPECT_EQ(d.s("dv_2"), "GEÇ");
    EXPECT_EQ(d.s("smstel"), "532 123 45 67");
    EXPECT_EQ(d.s("smsid1"), "");
    EXPECT_TRUE(server_.requests().isEmpty());
    EXPECT_EQ(history(), 0);
    EXPECT_TRUE(lastPrint().startsWith("bb_gec|print|"));
}

// A gateway that never answers: the slip is out first, the request ends at the time limit and the
// row keeps the failure (so the office offers it again).
TEST_F(Slips, ADeadGatewayCostsTheTimeLimitAfterTheSlipAndTheFailureIsKept) {
    server_.queue(kp::net::ScriptedAnswer::delayed("OK late", 3000));
    identify("Ali Can", "123456", "101", "9-A", "5321234567");
    auto f = open();
    size_t printedAtRequest = 99;
    server_.onRequest([&](const kp::net::ServedRequest&) { printedAtRequest = printed(); });
    ASSERT_TRUE(dosyaac("devam7", YearFolder));
    ASSERT_TRUE(dosyaac("mesaj34", YearFolder));
    const qsizetype shown = dialogs_.calls.size();
    tap(*f, "gec");
    EXPECT_EQ(printedAtRequest, 1u);
    EXPECT_FALSE(f->isVisible());
    kp::Table& d = day();
    d.goTop();
    EXPECT_TRUE(d.s("smsid1").startsWith("HATA: ")) << d.s("smsid1").toStdString();
    EXPECT_EQ(history(), 1);
    EXPECT_EQ(dialogs_.calls.size(), shown);  // nothing waits for a touch at the kiosk
}

// The attendance table held by another PC: the slip prints all the same and the kiosk says why no
// row was written; no message goes out for a row that is not there.
TEST_F(Slips, ALockedAttendanceTableStillGivesTheSlipAndSaysSo) {
    ASSERT_TRUE(dosyaac("devam7", YearFolder));
    kp::ws().close("devam7");
    auto held = kp::Table::open(path("2014/devam7.dbf"), kp::OpenMode::Exclusive);
    ASSERT_TRUE(held);
    identify("Ali Can", "123456", "101", "9-A", "5321234567");
    auto f = open();
    tap(*f, "gec");
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(lastPrint().startsWith("bb_gec|print|"));
    EXPECT_FALSE(f->visit().lateError().isEmpty());
    EXPECT_EQ(dialogs_.lastText(), f->visit().lateError());
    EXPECT_TRUE(server_.requests().isEmpty());
    held.value()->close();
}

// The record number of the message's row fits however long the attendance table has grown.
TEST_F(Slips, TheMessageFindsItsRowPastTenThousandRows) {
    kp::Table& d = day();
    for (int i = 0; i < 10000; ++i) ASSERT_TRUE(d.append({{"no", QString("x")}}));
    server_.queue(kp::net::ScriptedAnswer::text("OK 1"));
    identify("Ali Can", "123456", "101", "9-A", "5321234567");
    auto f = open();
    tap(*f, "gec");
    kp::Table& again = day();
    ASSERT_TRUE(again.go(10001));
    EXPECT_EQ(again.s("no"), "101");
    EXPECT_EQ(again.s("smsid1"), "OK 1");
}

// From the identification screen: "İZİN BELGELERİ" opens the slip form for the student shown,
// "GEÇ" writes the student's row, and the screen is empty for the next person afterwards.
TEST_F(Slips, TheIdentificationScreenOpensTheSlipFormForTheStudentShown) {
    registerKioskPlugin();
    const int rec = addStudent("Banu Er", "012345", "10-B", "202");
    addStudent("Ali Can", "123456", "9-A", "101");
    students().go(rec);
    ASSERT_TRUE(students().replace("velitel2", QString()));
    ASSERT_TRUE(kiosk::prepareKiosk());
    KioskScreen screen;
    screen.resize(1024, 768);
    screen.show();
    for (QChar d : QStringLiteral("012345")) QTest::mouseClick(screen.digitButton(d.digitValue()), Qt::LeftButton);
    QTest::mouseClick(screen.findChild<QPushButton*>("ogrencigiris"), Qt::LeftButton);
    QString shown;
    QTimer::singleShot(0, &screen, [&] {
        auto* form = qobject_cast<KioskSlipForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shown = form->nameLabel()->text() + "|" + form->numberLabel()->text() + "|" + form->classLabel()->text();
        tap(*form, "gec");
    });
    QTest::mouseClick(screen.slipsButton(), Qt::LeftButton);
    EXPECT_EQ(shown, "Banu Er|202|10-B");
    EXPECT_FALSE(screen.personPanel()->isVisible());
    kp::Table& d = day();
    ASSERT_EQ(d.count(), 1);
    d.goTop();
    EXPECT_EQ(d.s("adisoyadi") + "|" + d.s("no") + "|" + d.s("sinif"), "Banu Er|202|10-B");
    EXPECT_TRUE(lastPrint().startsWith("bb_gec|print|"));
}

// The slip form left open with the student's name on it closes after the kiosk's idle period.
TEST_F(Slips, TheIdlePeriodClosesTheSlipForm) {
    registerKioskPlugin();
    setRowN(28, 30);
    addStudent("Banu Er", "012345", "10-B", "202");
    addStudent("Ali Can", "123456", "9-A", "101");
    const int all = students().count();
    ASSERT_TRUE(kiosk::prepareKiosk());
    KioskScreen screen;
    screen.resize(1024, 768);
    screen.show();
    for (QChar d : QStringLiteral("012345")) QTest::mouseClick(screen.digitButton(d.digitValue()), Qt::LeftButton);
    QTest::mouseClick(screen.findChild<QPushButton*>("ogrencigiris"), Qt::LeftButton);
    bool openBefore = false, closedAfter = false;
    QTimer::singleShot(0, &screen, [&] {
        QPointer<KioskSlipForm> form = qobject_cast<KioskSlipForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        for (int i = 0; i < 29; ++i) screen.idleTimer()->fire();
        openBefore = form && form->isVisible();
        screen.idleTimer()->fire();
        closedAfter = !form || !form->isVisible();
        if (form && form->isVisible()) form->reject();
    });
    QTest::mouseClick(screen.slipsButton(), Qt::LeftButton);
    EXPECT_TRUE(openBefore);
    EXPECT_TRUE(closedAfter);
    EXPECT_FALSE(screen.personPanel()->isVisible());
    EXPECT_EQ(ctx().aktifogr_yer, 0);
    EXPECT_EQ(students().count(), all);  // the limit to the student is gone
    EXPECT_EQ(printed(), 0u);
}

// A slip that did not print is not a slip: the student is told and may press again, the form
// neither counts down nor closes; once the printer works the slip prints.
TEST_F(Slips, ASlipThatDidNotPrintCountsForNothing) {
    identify("Ali Can", "123456", "101", "9-A", "");
    ASSERT_TRUE(QFile::rename(path("yazici/bb_izin.kly"), path("yazici/bb_izin.yedek")));
    auto f = open();
    QTest::mouseClick(f->arrowButton(true, true), Qt::LeftButton);
    tap(*f, "idari");
    EXPECT_EQ(printed(), 0u);
    EXPECT_EQ(dialogs_.lastText(), kiosk::printFailedText());
    EXPECT_TRUE(f->visit().serbest());
    EXPECT_FALSE(f->closingTimer()->isActive());
    EXPECT_TRUE(f->isVisible());
    tap(*f, "disari");  // a pass that did not print leaves the form open as well
    EXPECT_EQ(printed(), 0u);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dialogs_.lastText(), kiosk::printFailedText());

    ASSERT_TRUE(QFile::rename(path("yazici/bb_izin.yedek"), path("yazici/bb_izin.kly")));
    tap(*f, "idari");
    EXPECT_EQ(printed(), 1u);
    EXPECT_FALSE(f->visit().serbest());
    EXPECT_TRUE(f->closingTimer()->isActive());
}

// At the kiosk nobody from the office reads the report writer's boxes: a layout with a problem
// prints all the same, the student sees no box, and the office finds the problem in the day's
// activity log; a layout that cannot print at all is logged as well.
TEST_F(Slips, LayoutProblemsAreLoggedNeverShown) {
    allowReportProblems();  // the layout is broken on purpose
    identify("Ali Can", "123456", "101", "9-A", "");
    {
        QFile f(path("yazici/bb_izin.kly"));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("field 0 120 72 6 : yok_boyle_bir_deger\n");
    }
    auto f = open();
    QTest::mouseClick(f->arrowButton(true, true), Qt::LeftButton);
    tap(*f, "idari");
    ASSERT_EQ(printed(), 1u);
    ASSERT_FALSE(kp::report::testOutputs().back().errors.isEmpty());  // the layout has its problem
    EXPECT_TRUE(dialogs_.texts("message").isEmpty()) << dialogs_.texts("message").join("; ").toStdString();
    EXPECT_FALSE(f->visit().serbest());  // it printed
    ASSERT_TRUE(dosyaac(currentLogName(), LogFolder));
    kp::Table& log = kp::ws()[currentLogName()];
    ASSERT_EQ(log.count(), 1);
    log.goTop();
    EXPECT_EQ(log.s("kart"), "RAPOR");
    EXPECT_EQ(log.s("islem"), "Rapor sorunu");
    EXPECT_EQ(log.s("kayit"), "bb_izin");
    EXPECT_FALSE(log.s("aciklama").isEmpty());

    ASSERT_TRUE(QFile::remove(path("yazici/bb_gec.kly")));
    auto g = open();
    tap(*g, "gec");
    EXPECT_TRUE(dialogs_.texts("message").isEmpty());
    EXPECT_EQ(dialogs_.lastText(), kiosk::printFailedText());
    ASSERT_TRUE(dosyaac(currentLogName(), LogFolder));
    kp::Table& again = kp::ws()[currentLogName()];
    ASSERT_EQ(again.count(), 2);
    QStringList rows;
    for (again.goTop(); !again.eof(); again.skip()) rows << again.s("islem") + "|" + again.s("kayit");
    EXPECT_TRUE(rows.contains("Yazdırılamadı|bb_gec")) << rows.join("; ").toStdString();
}

}  // namespace

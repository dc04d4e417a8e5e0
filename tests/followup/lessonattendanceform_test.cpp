// The attendance-by-lesson form driven offscreen with real clicks: choosing a student, marking
// cells and whole days, notes, weeks, the class filter, the lists and the day's SMS.
#include "followup/lessonattendanceform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/procs.h"
#include "core/reportprocs.h"
#include "followup/plugin.h"
#include "platform/fieldinput.h"
#include "followup_fixture.h"
#include "platform/report/report.h"
#include "platform/timer.h"
#include "sms/plugin.h"
#include "sms/sms_fixture.h"
#include "students/printouts.h"

namespace kt {
namespace {

using kc::followup::LessonAttendanceForm;

void prepareWeek() {
    kc::Context& c = kc::ctx();
    c._maxsaat = 8;
    for (int d = 1; d <= 7; ++d)
        for (int h = 1; h <= 8; ++h) c._derssaat(h, d) = QStringLiteral("%1:%2").arg(h + 7, 2, 10, QChar('0')).arg(d == 6 ? "30" : "00");
    FollowupTest::addStudent("Ayşe Yılmaz", "1203", "9-A",
                             {{"ogrtel2", kp::Value("5321112233")}, {"velitel2", kp::Value("5334445566")},
                              {"veliadi", kp::Value("Fatma Yılmaz")}});
    FollowupTest::addStudent("Can Demir", "1204", "9-AB");
    FollowupTest::addStudent("Deniz Ak", "1300", "10-A", {{"bbvar", kp::Value(1)}});
    FollowupTest::addLesson("9-A", "Ali Öz", "MATEMATİK", "Command022");  // Tuesday, hour 2
    FollowupTest::addLesson("9-A", "Ali Öz", "MATEMATİK", "Command023");
    FollowupTest::addLesson("9-A", "Nur Er", "TÜRKÇE", "Command045");     // Wednesday, hour 5
}

class FormTest : public FollowupTest {
protected:
    void SetUp() override {
        FollowupTest::SetUp();
        kp::Timer::setManual(true);
        prepareWeek();
        session_ = addSession("Ayşe Yılmaz", "Zekiye Karabulutoğlu", QDate(2013, 12, 17), 3, "MATEMATİK");
    }
    void TearDown() override {
        kc::students::applyAttendanceChoice({});
        kp::Timer::setManual(false);
        FollowupTest::TearDown();
    }
    static void click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
        ASSERT_TRUE(w);
        QTest::mouseClick(w, b);
    }
    static void rightClick(QWidget* w) {
        QContextMenuEvent e(QContextMenuEvent::Mouse, w->rect().center(), w->mapToGlobal(w->rect().center()));
        QApplication::sendEvent(w, &e);
    }
    static QPushButton* button(QWidget& f, const char* name) {
        auto* b = f.findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_TRUE(b) << name;
        return b;
    }
    static void choose(LessonAttendanceForm& f, const QString& no) {
        f.numberBox()->setFocus();
        f.numberBox()->selectAll();
        QTest::keyClicks(f.numberBox(), no);
        click(button(f, "ogrencisec"));
    }
    static QColor colourOf(QPushButton* b) {
        const QString css = b->styleSheet();
        const int at = css.indexOf("background: ");
        return QColor(css.mid(at + 12, 7));
    }
    int session_ = 0;
};

TEST_F(FormTest, ClicksMarkTheSessionHourAndTheMenuMarksTheDay) {
    LessonAttendanceForm f;
    ASSERT_TRUE(f.opened());
    f.show();
    EXPECT_FALSE(f.weekPanel()->isVisible());
    EXPECT_EQ(f.dayHeaderLabel(1)->text(), "16.12 Ptesi");
    EXPECT_FALSE(f.cellButton(1, 9)->isVisibleTo(f.weekPanel()));  // above _maxsaat
    EXPECT_EQ(f.smsButton()->text(), "21.12.2013 tarihli SMS bildirimi");
    EXPECT_EQ(f.clockLabel()->text(), "09:05:00");

    // A typed number turns the box yellow and chooses the student.
    choose(f, "1203");
    ASSERT_TRUE(f.weekPanel()->isVisible());
    EXPECT_EQ(kc::ctx().aktifogr, "Ayşe Yılmaz");
    EXPECT_EQ(f.findChild<QLineEdit*>("velitel2")->text(), "5334445566");
    QPushButton* cell = f.cellButton(2, 3);
    EXPECT_EQ(cell->text(), "Zekiye Karabulutoğlu MATEMATİK");
    EXPECT_EQ(cell->toolTip(), "Ali Öz\nZekiye Karabulutoğlu MATEMATİK");
    EXPECT_EQ(f.cellButton(2, 2)->text(), "MATEMATİK");

    // The name runs through the box, then stands centred on blue.
    EXPECT_EQ(f.nameBox()->palette().color(QPalette::Base), QColor(255, 0, 0));
    for (int i = 0; i < 200; ++i) f.marqueeTimer()->fire();
    EXPECT_EQ(f.nameBox()->text(), "Ayşe Yılmaz - 9-A");
    EXPECT_EQ(f.nameBox()->palette().color(QPalette::Base), QColor(0, 128, 255));
    EXPECT_FALSE(f.marqueeTimer()->isActive());

    // "Kaydet" before any mark.
    click(button(f, "kaydet"));
    EXPECT_EQ(dialogs_.lastText(), "hatalı tarih");

    // A click on the white session cell: "D1" in a new row with number and class, not held.
    click(cell);
    ASSERT_EQ(rowsOf("Ayşe Yılmaz").size(), 1u);
    const int row = rowsOf("Ayşe Yılmaz").front();
    EXPECT_EQ(cellOf(row, "dv3"), "D1");
    EXPECT_EQ(kp::trim(cellOf(row, "no")), "1203");
    EXPECT_EQ(kp::trim(cellOf(row, "sinif")), "9-A");
    EXPECT_EQ(kp::rtrim(cellOf(row, "da3")), "Zekiye Karabulutoğlu M");
    EXPECT_FALSE(held(session_));
    EXPECT_EQ(colourOf(cell), QColor(255, 0, 0));
    EXPECT_EQ(f.noteDate()->text(), "17.12.2013");
    EXPECT_EQ(f.noteLesson()->text(), "3.Ders  10:00");
    EXPECT_EQ(f.noteBox()->text(), "Zekiye Karabulutoğlu M");

    // A second click: two blanks, held again, the note stays.
    click(cell);
    EXPECT_EQ(cellOf(row, "dv3"), "  ");
    EXPECT_TRUE(held(session_));
    EXPECT_EQ(kp::rtrim(cellOf(row, "da3")), "Zekiye Karabulutoğlu M");
    EXPECT_EQ(colourOf(cell), QColor(255, 255, 255));

    // A note typed and saved for the cell marked last.
    f.noteBox()->setFocus();
    f.noteBox()->selectAll();
    typeText(f.noteBox(), "Veli aradı");
    click(button(f, "kaydet"));
    EXPECT_EQ(kp::rtrim(cellOf(row, "da3")), "Veli aradı");
    // The box is bound to the cell's note field: it takes its 22 characters and a 23rd key does
    // nothing, so what the box shows is what is stored.
    kp::Table& marks = table("devam5");
    EXPECT_EQ(f.noteBox()->maxLength(), marks.field(marks.fieldIndex("da3")).width);
    f.noteBox()->selectAll();
    typeText(f.noteBox(), "Hastaneye gitti, raporu getirecek");
    EXPECT_EQ(f.noteBox()->text(), "Hastaneye gitti, rapor");
    click(button(f, "kaydet"));
    EXPECT_EQ(kp::rtrim(cellOf(row, "da3")), f.noteBox()->text());
    // A note set wider than the field (as no key can) is refused: the shared message, the text
    // kept in the box with the focus, the cell unchanged.
    f.noteBox()->setMaxLength(40);
    f.noteBox()->setText("Hastaneye gitti, raporu getirecek");
    click(button(f, "kaydet"));
    EXPECT_EQ(dialogs_.lastText(), kp::textRefusal("Hastaneye gitti, raporu getirecek", 22));
    EXPECT_EQ(f.noteBox()->text(), "Hastaneye gitti, raporu getirecek");
    EXPECT_EQ(f.focusWidget(), f.noteBox());
    EXPECT_EQ(kp::rtrim(cellOf(row, "da3")), "Hastaneye gitti, rapor");

    // The menu: late on one hour, then the whole Saturday absent up to _maxsaat.
    rightClick(f.cellButton(2, 5));
    ASSERT_TRUE(f.cellMenu()->isVisible());
    QStringList captions;
    for (QAction* a : f.cellMenu()->actions()) captions << a->text();
    EXPECT_EQ(captions, QStringList({"Tam gün Devamsız", "Geç", "Hazırlıksız", "İzinli", "Tam gün İzinli", "Tam gün geldi"}));
    f.cellMenu()->actions().at(1)->trigger();
    EXPECT_EQ(cellOf(row, "dv5"), "G2");
    EXPECT_EQ(colourOf(f.cellButton(2, 5)), QColor(0, 255, 255));
    rightClick(f.cellButton(6, 1));
    f.cellMenu()->actions().at(0)->trigger();
    ASSERT_EQ(rowsOf("Ayşe Yılmaz").size(), 2u);
    const int saturday = rowsOf("Ayşe Yılmaz").back();
    for (int h = 1; h <= 20; ++h)
        EXPECT_EQ(cellOf(saturday, QStringLiteral("dv%1").arg(h)), h <= 8 ? "D2" : "  ") << h;
    // The hour labels follow the day marked last.
    EXPECT_EQ(f.hourLabel(1)->text(), " 1.  08:30");
    kt::saveScreenshot(f.grab(), "i39_birebird");

    // A number that is not listed goes to the first row and changes nothing.
    choose(f, "9999");
    EXPECT_EQ(kc::ctx().aktifogr, "Ayşe Yılmaz");
    EXPECT_EQ(f.numberBox()->palette().color(QPalette::Base), QColor(255, 255, 0));
}

TEST_F(FormTest, LookOnlyUserIsRefusedTheMarks) {
    kc::ctx().superyetki = false;
    kc::ctx().hyetki.fill(3);
    kc::ctx().hyetki[5] = 1;
    LessonAttendanceForm f;
    f.show();
    choose(f, "1203");
    click(f.cellButton(2, 3));
    EXPECT_EQ(dialogs_.lastText(), "İşlem yetkiniz dahilinde değildir");
    EXPECT_TRUE(rowsOf("Ayşe Yılmaz").empty());
    EXPECT_TRUE(held(session_));
}

TEST_F(FormTest, WeeksClassFilterAndSessionFlags) {
    setNow(QDate(2013, 12, 22));  // a Sunday shows the coming week
    addSession("Can Demir", "Ali Öz", QDate(2013, 12, 24), 1, "FİZİK");
    addSession("Deniz Ak", "Ali Öz", QDate(2013, 12, 18), 1, "FİZİK");
    LessonAttendanceForm f;
    f.show();
    EXPECT_EQ(f.dayHeaderLabel(1)->text(), "23.12 Ptesi");
    EXPECT_EQ(f.dayHeaderLabel(7)->text(), "29.12 Pazar");
    click(button(f, "oncekihafta"));
    EXPECT_EQ(f.dayHeaderLabel(1)->text(), "16.12 Ptesi");
    kp::Table& o = table("ogrenci");
    auto flags = [&] {
        QStringList out;
        for (int r = 1; r <= o.reccount(); ++r)
            if (o.go(r) && !o.deleted() && !kp::trim(o.c("adisoyadi")).isEmpty()) out << QString::number(int(o.n("bbvar")));
        return out.join(',');
    };
    EXPECT_EQ(flags(), "1,0,1");  // the sessions of the 17th and the 18th

    // The class list by prefix; a week change rewrites the flags of the listed students only.
    f.classBox()->setCurrentIndex(f.classBox()->findText("9-A"));
    emit f.classBox()->activated(f.classBox()->currentIndex());
    EXPECT_EQ(f.model()->rowCount(), 2);
    click(button(f, "buhafta"));
    EXPECT_EQ(f.dayHeaderLabel(1)->text(), "23.12 Ptesi");
    EXPECT_EQ(flags(), "0,1,1");  // Deniz is not listed
    click(button(f, "tumsiniflar"));
    EXPECT_EQ(f.model()->rowCount(), 3);

    // Type-ahead in the list: letters collect, a miss clears.
    f.list()->setFocus();
    QTest::keyClicks(f.list(), "ca");
    EXPECT_EQ(f.typeAheadBox()->text(), "ca");
    EXPECT_EQ(f.numberBox()->text(), "1204");
    QTest::keyClick(f.list(), Qt::Key_Return);
    EXPECT_EQ(kc::ctx().aktifogr, "Can Demir");
    EXPECT_EQ(f.cellButton(2, 1)->text(), "Ali Öz FİZİK");
}

class FormListsTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        kp::report::setTestMode(true);
        kc::registerReportProcedures();
        kc::registerSharedProcedures();
        ASSERT_TRUE(kc::installLayouts().ok());
    }
    void TearDown() override {
        kp::report::setTestMode(false);
        FormTest::TearDown();
    }
    static const kp::report::Output& lastOutput() {
        static const kp::report::Output none;
        const auto& outs = kp::report::testOutputs();
        return outs.empty() ? none : outs.back();
    }
    static QString printed() {
        QStringList out;
        for (const auto& t : lastOutput().texts) out << t.text;
        return out.join('|');
    }
};

TEST_F(FormListsTest, DetailedAndRangeListsPreviewTheirLayouts) {
    addMarks("Ayşe Yılmaz", "9-A", QDate(2013, 11, 4), {{1, "D2"}, {2, "G1"}});
    addMarks("Can Demir", "9-AB", QDate(2013, 12, 21), {{4, "H2"}});
    LessonAttendanceForm f;
    f.show();
    choose(f, "1203");
    kc::ctx().a_sinif = "ESKİ";  // the register's student does not head this list
    click(button(f, "ayrintili"));
    EXPECT_EQ(lastOutput().layout, "dev_ayrinti");
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();
    EXPECT_TRUE(printed().contains("9-A  /  1203")) << printed().toStdString();
    EXPECT_TRUE(printed().contains("Devamsız")) << printed().toStdString();

    // Only one-to-one hours: the late mark alone.
    click(f.lessonOption(3));
    click(button(f, "ayrintili"));
    EXPECT_EQ(kp::ws()["sill"].count(), 1);

    // The range list of today only, then from the first date on.
    click(f.lessonOption(1));
    click(button(f, "ikitarih"));
    EXPECT_EQ(lastOutput().layout, "DEVIKITARIH");
    EXPECT_TRUE(lastOutput().errors.isEmpty()) << lastOutput().errors.join('\n').toStdString();
    EXPECT_EQ(kp::ws()["sill"].count(), 1);
    EXPECT_TRUE(printed().contains("Can Demir"));
    click(button(f, "ilk"));
    EXPECT_TRUE(f.startBox()->text().isEmpty());
    EXPECT_EQ(f.smsButton()->text(), " tarihli SMS bildirimi");
    click(button(f, "ikitarih"));
    EXPECT_EQ(kp::ws()["sill"].count(), 2);

    // The start date by its spinner and by typing.
    click(button(f, "bugun1"));
    f.startSpinner()->stepDown();
    EXPECT_EQ(kc::ctx().ilktar, QDate(2013, 12, 20));
    EXPECT_EQ(f.startSpinner()->value(), 0);
    EXPECT_EQ(f.smsButton()->text(), "20.12.2013 tarihli SMS bildirimi");
    f.startBox()->setFocus();
    f.startBox()->selectAll();
    QTest::keyClicks(f.startBox(), "30.02.2013");
    QTest::keyClick(f.startBox(), Qt::Key_Return);
    EXPECT_EQ(dialogs_.lastText(), "hatalı tarih");
    EXPECT_EQ(kc::ctx().ilktar, QDate(2013, 12, 20));
    f.startBox()->selectAll();
    QTest::keyClicks(f.startBox(), "01.12.2013");
    QTest::keyClick(f.startBox(), Qt::Key_Return);
    EXPECT_EQ(kc::ctx().ilktar, QDate(2013, 12, 1));
}

// The day's SMS through the real composer and sender, against the stand-in gateway.
class FormSmsTest : public SmsGatewayTest {
protected:
    void SetUp() override {
        SmsGatewayTest::SetUp();
        kc::ctx().superyetki = true;
        openAttendanceTables();
        prepareWeek();
        kc::registerSmsPlugin();
        kc::setQueueViewer([](kp::Table&, const QString&) {});  // the sent batch in no window
    }
    // Presses the SMS button; the composer sends (confirmed) and is closed.
    void sendFrom(LessonAttendanceForm& f) {
        QTimer::singleShot(0, &f, [this] {
            QWidget* composer = QApplication::activeModalWidget();
            ASSERT_TRUE(composer && composer->objectName() == "sms4") << (composer ? composer->objectName().toStdString() : "none");
            dialogs_.answers = {kp::Answer::Ok};
            if (auto* send = composer->findChild<QPushButton*>("smsgonder")) QTest::mouseClick(send, Qt::LeftButton);
            composer->close();
        });
        QTest::mouseClick(f.smsButton(), Qt::LeftButton);
    }
};

TEST_F(FormSmsTest, DayMessageIsSentOnceAndItsAnswerLandsInTheRow) {
    const int row = FollowupTest::addMarks("Ayşe Yılmaz", "9-A", QDate(2013, 12, 21),
                                           {{1, "D2"}, {2, "D2"}, {3, "D1"}, {4, "G2"}});
    FollowupTest::addMarks("Can Demir", "9-AB", QDate(2013, 12, 21), {{1, "I2"}});
    server_.setDefault([](const kp::net::ServedRequest&) { return kp::net::ScriptedAnswer::text("OK 778899"); });
    LessonAttendanceForm f;
    f.show();
    sendFrom(f);
    EXPECT_EQ(kc::ctx().mesajkim, "devam");
    ASSERT_EQ(server_.requests().size(), 1);
    const QString body = QString::fromUtf8(server_.requests().front().body);
    EXPECT_TRUE(body.contains("Ogrencimiz Ayse Yilmaz in 21.12.2013 tarihinde  3 DERS DEVAMSIZLIK  1 DERS GEC durumu vardir."))
        << body.toStdString();
    EXPECT_TRUE(body.contains("5334445566"));
    kp::Table& d = kp::ws()["devam5"];
    ASSERT_TRUE(d.go(row));
    EXPECT_EQ(d.s("smsid1"), "OK 778899");

    // Answered: not offered again.
    server_.clearRequests();
    sendFrom(f);
    EXPECT_EQ(kp::ws()["sill"].count(), 0);
    EXPECT_TRUE(server_.requests().isEmpty());
}

TEST_F(FormTest, EveryLessonHourFitsAbove1024x768) {
    kc::ctx()._maxsaat = 20;
    LessonAttendanceForm f;
    f.show();
    choose(f, "1203");
    EXPECT_LE(f.width(), 1024);
    EXPECT_LE(f.height(), 768);
    QPushButton* last = f.cellButton(7, 20);
    EXPECT_TRUE(last->isVisible());
    const int weekButtons = button(f, "buhafta")->geometry().bottom();
    EXPECT_LT(f.weekPanel()->geometry().bottom(), button(f, "buhafta")->geometry().top());
    EXPECT_LT(weekButtons, f.kindBox(1)->geometry().top());
    kt::saveScreenshot(f.grab(), "i39_birebird20");
}

TEST_F(FormTest, MenuEntryOpensTheForm) {
    kc::registerFollowupPlugin();
    EXPECT_TRUE(kc::formReady("birebird"));
}

}  // namespace
}  // namespace kt

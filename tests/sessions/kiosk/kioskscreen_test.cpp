// The kiosk's front door: keypad and card identification, the person panel, leaving the kiosk
// (exit code, ESC through a staff login), the idle reset, the hand-over to the panel's forms and
// the start program's exit-code check. Driven with real clicks and key presses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/login.h"
#include "core/menuforms.h"
#include "core/users.h"
#include "core/rights.h"
#include "platform/timer.h"
#include "sessions/kiosk/kiosk_fixture.h"
#include "sessions/kiosk/kioskdoor.h"
#include "sessions/kiosk/kioskscreen.h"

using namespace kc;

namespace {

class Kiosk : public kt::KioskTest {
protected:
    void SetUp() override {
        KioskTest::SetUp();
        setRowN(16, 555000);
        ali_ = addStudent("Ali Can", "123456", "9-A", "101", "ABCDEFGHIJ1234");
        banu_ = addStudent("Banu Er", "012345", "10-B", "202", "XYZ00000000001  extra");
        addTeacher("Ayşe Öz", "654321görevli", "MATEMATİK");
        addTeacher("Boşluk Hoca", " 65432", "FİZİK");
        // The office's accounts: the administrator still on the factory credential, one member
        // of the staff with a password of her own.
        ASSERT_TRUE(writeFullNameAndUser(61, "Kurucu", fabrikaKimlik()));
        ASSERT_TRUE(writePassword(61, "Kurucu", fabrikaKimlik()));
    }
    void TearDown() override {
        for (const char* f : {"birebir7", "izin", "bb_sinirlama"}) unregisterForm(QString::fromLatin1(f));
        KioskTest::TearDown();
    }
    std::unique_ptr<KioskScreen> open() {
        EXPECT_TRUE(kiosk::prepareKiosk());
        auto s = std::make_unique<KioskScreen>();
        s->resize(1024, 768);
        s->show();
        return s;
    }
    static void tap(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    static void button(KioskScreen& s, const char* name) {
        auto* b = s.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(b, nullptr) << name;
        tap(b);
    }
    static void typeCode(KioskScreen& s, const QString& digits) {
        for (QChar c : digits) tap(s.digitButton(c.digitValue()));
    }
    static QString boxes(KioskScreen& s) {
        QString out;
        for (int b = 1; b <= 6; ++b) out += s.codeBox(b)->text().isEmpty() ? QStringLiteral("_") : s.codeBox(b)->text();
        return out;
    }
    int waits(const QString& text) { return int(dialogs_.texts("wait").count(text)); }

    // What the real staff login does when it comes up: `act` works its boxes and buttons; a form
    // still open afterwards is closed with its close picture (no login).
    struct LoginSeen {
        int shown = 0;
        QString user, password, message;  // as the form showed them
    };
    void onLogin(LoginSeen& seen, std::function<void(LoginForm&)> act) {
        QTimer::singleShot(0, [&seen, act = std::move(act)] {
            auto* f = qobject_cast<LoginForm*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr) << "no login form";
            ++seen.shown;
            seen.user = f->userEdit()->text();
            seen.password = f->passwordEdit()->text();
            if (act) act(*f);
            seen.message = f->messageLine()->text();
            if (f->isVisible()) f->reject();
        });
    }
    static void confirmWith(LoginForm& f, const QString& user, const QString& password) {
        f.userEdit()->setText(user);
        f.passwordEdit()->setText(password);
        QTest::mouseClick(f.okButton(), Qt::LeftButton);
    }

    int ali_ = 0, banu_ = 0;
};

TEST_F(Kiosk, KeypadFillsTheMarkedBoxAndASeventhDigitReplacesTheSixth) {
    auto s = open();
    EXPECT_FALSE(s->personPanel()->isVisible());
    EXPECT_TRUE((s->focusWidget() == s->cardBox()));
    typeCode(*s, "12345");
    EXPECT_EQ(boxes(*s), "*****_");
    EXPECT_EQ(s->door().kodsira(), 6);
    button(*s, "ogrencigiris");
    EXPECT_EQ(dialogs_.calls.last().text, "geçersiz kod");
    EXPECT_EQ(dialogs_.calls.last().timeout, 2);
    EXPECT_EQ(boxes(*s), "*****_");  // the digits stay
    EXPECT_FALSE(s->personPanel()->isVisible());

    typeCode(*s, "7");  // 123457: nobody's
    typeCode(*s, "6");  // replaces the sixth: 123456
    EXPECT_EQ(s->door().code(), "123456");
    button(*s, "ogrencigiris");
    ASSERT_TRUE(s->personPanel()->isVisible());
    EXPECT_EQ(s->nameLabel()->text(), "Ali Can");
    EXPECT_EQ(s->secondCaption()->text(), "NUMARASI");
    EXPECT_EQ(s->secondLabel()->text(), "101");
    EXPECT_EQ(s->classLabel()->text(), "9-A");
    EXPECT_EQ(ctx().aktifogr_yer, ali_);
    EXPECT_EQ(ctx().kimgirdi, "ogrenci");
    EXPECT_TRUE(s->slipsButton()->isEnabled());
    EXPECT_TRUE((s->focusWidget() == s->cardBox()));

    // Touching box 3 and a digit changes box 3 only and moves the mark to box 4.
    tap(s->codeBox(3));
    EXPECT_EQ(s->door().kodsira(), 3);
    typeCode(*s, "9");
    EXPECT_EQ(s->door().code(), "129456");
    EXPECT_EQ(s->door().kodsira(), 4);
    EXPECT_TRUE(s->codeBox(4)->styleSheet().contains("f08c00"));
}

// A long press (a right click) on a box offers no edit menu: nothing of the desktop reaches the
// person at the kiosk, on the screen or on the forms it opens.
TEST_F(Kiosk, NoEditMenuOnALongPress) {
    auto s = open();
    auto menuShown = [] {
        if (QApplication::activePopupWidget()) return true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w) && w->isVisible()) return true;
        return false;
    };
    QContextMenuEvent press(QContextMenuEvent::Mouse, QPoint(5, 5), s->cardBox()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(s->cardBox(), &press);
    EXPECT_FALSE(menuShown());
    // A box of any other window while the kiosk runs (the panel's forms are such windows).
    QLineEdit other;
    other.show();
    QContextMenuEvent again(QContextMenuEvent::Mouse, QPoint(5, 5), other.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&other, &again);
    EXPECT_FALSE(menuShown());
    // Without the kiosk the same box has its menu: the test sees a menu when there is one.
    s.reset();
    QContextMenuEvent after(QContextMenuEvent::Mouse, QPoint(5, 5), other.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&other, &after);
    EXPECT_TRUE(menuShown());
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
}

TEST_F(Kiosk, LeadingZeroCodesAndCodesStoredWithBlanksMatch) {
    students().go(ali_);
    ASSERT_TRUE(students().replace("ogrpk", kp::Value(QStringLiteral("111222  "))));
    auto s = open();
    for (auto [code, who] : {std::pair{"012345", "Banu Er"}, {"111222", "Ali Can"}}) {
        button(*s, "temizle");  // the digits of the last person stay until then
        typeCode(*s, code);
        button(*s, "ogrencigiris");
        EXPECT_EQ(s->nameLabel()->text(), who) << code;
    }
    // Nobody: reset first, then the message.
    button(*s, "temizle");
    typeCode(*s, "999999");
    button(*s, "ogrencigiris");
    EXPECT_EQ(dialogs_.lastText(), "girilen kodda öğrenci bulunamadı");
    EXPECT_FALSE(s->personPanel()->isVisible());
    EXPECT_EQ(boxes(*s), "______");
    EXPECT_EQ(ctx().aktifogr_yer, 0);
}

TEST_F(Kiosk, FourteenCardCharactersIdentifyAtOnceThirteenDoNothing) {
    auto s = open();
    typeCode(*s, "123456");  // Ali's code in the boxes: the card decides
    QTest::keyClicks(s->cardBox(), "XYZ0000000000");
    EXPECT_FALSE(s->personPanel()->isVisible());
    EXPECT_EQ(s->cardBox()->text(), "XYZ0000000000");
    QTest::keyClicks(s->cardBox(), "1");
    ASSERT_TRUE(s->personPanel()->isVisible());
    EXPECT_EQ(s->nameLabel()->text(), "Banu Er");
    EXPECT_EQ(s->cardBox()->text(), "");
    EXPECT_TRUE((s->focusWidget() == s->cardBox()));

    // Afterwards a typed code is matched by the code.
    button(*s, "temizle");
    EXPECT_FALSE(s->personPanel()->isVisible());
    typeCode(*s, "123456");
    button(*s, "ogrencigiris");
    EXPECT_EQ(s->nameLabel()->text(), "Ali Can");

    // An unknown card: reset, then the message.
    QTest::keyClicks(s->cardBox(), "NOBODY00000000");
    EXPECT_EQ(dialogs_.lastText(), "girilen kodda öğrenci bulunamadı");
    EXPECT_FALSE(s->personPanel()->isVisible());
}

TEST_F(Kiosk, TheExitCodeEndsTheKioskOnlyAsAStudentEntry) {
    auto s = open();
    typeCode(*s, "555000");
    button(*s, "ogretmengiris");
    EXPECT_EQ(dialogs_.lastText(), "girilen kodda öğretmen bulunamadı");
    EXPECT_FALSE(s->ended());
    EXPECT_TRUE(s->isVisible());
    typeCode(*s, "555000");
    button(*s, "ogrencigiris");
    EXPECT_TRUE(s->ended());
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->result(), QDialog::Accepted);

    // With the exit code in the boxes, a card read ends it too.
    auto again = open();
    typeCode(*again, "555000");
    QTest::keyClicks(again->cardBox(), "ABCDEFGHIJ1234");
    EXPECT_TRUE(again->ended());
}

TEST_F(Kiosk, EscapeAloneNeverLeavesTheKiosk) {
    auto s = open();
    typeCode(*s, "123456");
    button(*s, "ogrencigiris");
    // A student at the kiosk presses ESC: the real staff login comes up with empty boxes, even
    // while the administrator keeps the factory credential, and an empty "Onayla" is refused.
    LoginSeen seen;
    onLogin(seen, [](LoginForm& f) { QTest::mouseClick(f.okButton(), Qt::LeftButton); });
    QTest::keyClick(s->cardBox(), Qt::Key_Escape);
    EXPECT_EQ(seen.shown, 1);
    EXPECT_EQ(seen.user, "");
    EXPECT_EQ(seen.password, "");
    EXPECT_FALSE(seen.message.isEmpty());  // refused in its message line
    EXPECT_FALSE(s->ended());
    EXPECT_TRUE(s->isVisible());
    EXPECT_FALSE(s->personPanel()->isVisible());  // the person shown is gone as well
    s->close();
    EXPECT_TRUE(s->isVisible());

    // A wrong password changes nothing.
    onLogin(seen, [](LoginForm& f) { confirmWith(f, "CAGRI", "YANLIS"); });
    QTest::keyClick(s.get(), Qt::Key_Escape);
    EXPECT_EQ(seen.shown, 2);
    EXPECT_EQ(seen.message, QString::fromUtf8("Hatalı Kullanıcı veya şifre !"));
    EXPECT_FALSE(s->ended());

    // A member of the staff who types a password ends it.
    ASSERT_TRUE(writeFullNameAndUser(62, "Cagri Hanim", "CAGRI"));
    ASSERT_TRUE(writePassword(62, "Cagri Hanim", "SIFRE1"));
    onLogin(seen, [](LoginForm& f) { confirmWith(f, "cagri", "sifre1"); });
    QTest::keyClick(s.get(), Qt::Key_Escape);
    EXPECT_EQ(seen.shown, 3);
    EXPECT_EQ(seen.user, "");
    EXPECT_EQ(seen.password, "");
    EXPECT_TRUE(s->ended());
    EXPECT_EQ(ctx().mf_yer, 62);
}

TEST_F(Kiosk, ThePersonShownIsForgottenAfterTheIdlePeriod) {
    setRowN(28, 30);
    auto s = open();
    typeCode(*s, "123456");
    button(*s, "ogrencigiris");
    for (int i = 0; i < 29; ++i) s->idleTimer()->fire();
    EXPECT_TRUE(s->personPanel()->isVisible());
    typeCode(*s, "1");  // an action starts the period again
    for (int i = 0; i < 29; ++i) s->idleTimer()->fire();
    EXPECT_TRUE(s->personPanel()->isVisible());
    s->idleTimer()->fire();
    EXPECT_FALSE(s->personPanel()->isVisible());
    EXPECT_EQ(boxes(*s), "______");
    // With the row empty the period is 60 seconds.
    setRowN(28, 0);
    auto other = open();
    typeCode(*other, "123456");
    button(*other, "ogrencigiris");
    for (int i = 0; i < 59; ++i) other->idleTimer()->fire();
    EXPECT_TRUE(other->personPanel()->isVisible());
    other->idleTimer()->fire();
    EXPECT_FALSE(other->personPanel()->isVisible());
}

TEST_F(Kiosk, TeachersIdentifyByTheFirstSixCharactersOfTheirDuty) {
    auto s = open();
    typeCode(*s, "654321");
    button(*s, "ogretmengiris");
    ASSERT_TRUE(s->personPanel()->isVisible());
    EXPECT_EQ(s->nameLabel()->text(), "Ayşe Öz");
    EXPECT_EQ(s->secondCaption()->text(), "DERS ADI");
    EXPECT_EQ(s->secondLabel()->text(), "MATEMATİK");
    EXPECT_FALSE(s->classLabel()->isVisible());
    EXPECT_FALSE(s->slipsButton()->isEnabled());
    EXPECT_EQ(ctx().kimgirdi, "ogretmen");
    EXPECT_GT(ctx().ogretmenyer, 0);
    kp::Table& list = kp::ws()[kiosk::kTeacherList];
    list.go(ctx().ogretmenyer);
    EXPECT_EQ(kp::trim(list.c("adisoyadi")), "Ayşe Öz");

    // An incomplete teacher code: "geçersiz kod" and the teacher is no longer shown.
    button(*s, "temizle");
    typeCode(*s, "654321");
    button(*s, "ogretmengiris");
    tap(s->codeBox(6));
    s->door().clear();  // boxes emptied behind the screen's back: an incomplete code
    typeCode(*s, "65432");
    button(*s, "ogretmengiris");
    EXPECT_EQ(dialogs_.lastText(), "geçersiz kod");
    EXPECT_FALSE(s->personPanel()->isVisible());
    EXPECT_EQ(ctx().ogretmenyer, 0);

    // A duty beginning with a blank matches no code.
    typeCode(*s, "6");
    button(*s, "ogretmengiris");
    EXPECT_EQ(dialogs_.lastText(), "girilen kodda öğretmen bulunamadı");
}

TEST_F(Kiosk, NoTeachersAtAllAndTheSlipButtonSwitchedOff) {
    teachers().goTop();
    while (!teachers().eof()) {
        ASSERT_TRUE(teachers().deleteRecord());
        teachers().skip();
    }
    setRow(14, "HAYIR");
    auto s = open();
    typeCode(*s, "654321");
    button(*s, "ogretmengiris");
    EXPECT_EQ(dialogs_.lastText(), "girilen kodda öğretmen bulunamadı");
    typeCode(*s, "123456");
    button(*s, "ogrencigiris");
    EXPECT_TRUE(s->personPanel()->isVisible());
    EXPECT_FALSE(s->slipsButton()->isVisible());
}

TEST_F(Kiosk, KioskSettingsGoIntoTheKioskContext) {
    setRowN(22, 150);
    setRow(17, "LASER YAZICI");
    setRow(18, " HAYIR");
    setRow(26, "HAFTALIK");
    setRowN(21, 0);
    auto s = open();
    EXPECT_EQ(ctx().cikiskod, "555000");
    EXPECT_EQ(ctx().aygit, "L");
    EXPECT_EQ(ctx().etutsil, "HAYIR");
    EXPECT_EQ(ctx().ensongun, 99);
    EXPECT_EQ(ctx()._HAFTALIK, "HAFTA");
    EXPECT_EQ(ctx().ogretmenmax, 20);
    EXPECT_EQ(rowN(21), 0);  // the stored row is not changed
    EXPECT_EQ(kp::ws()[kiosk::kTeacherList].order(), "bransx");
}

TEST_F(Kiosk, PanelFormsGetTheStudentAndTheScreenIsEmptyAfterwards) {
    QString seen;
    int rows = 0;
    registerForm("birebir7", [&](QWidget*) {
        seen = kp::trim(ctx().aktifogr) + "|" + kp::trim(ctx().secogno) + "|" + kp::trim(ctx().secsinif.toText()) + "|" +
               QString::number(ctx().aktifogr_yer);
    });
    registerForm("izin", [&](QWidget*) { rows = students().count(); });
    auto s = open();
    typeCode(*s, "012345");
    button(*s, "ogrencigiris");
    button(*s, "birebir");
    EXPECT_EQ(seen, QString("Banu Er|202|10-B|%1").arg(banu_));
    EXPECT_FALSE(s->personPanel()->isVisible());
    EXPECT_EQ(boxes(*s), "______");

    typeCode(*s, "012345");
    button(*s, "ogrencigiris");
    button(*s, "izin");
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(s->personPanel()->isVisible());
    EXPECT_GT(students().count(), 1);  // the limit is gone

    // A teacher's booking grid gets no student.
    typeCode(*s, "654321");
    button(*s, "ogretmengiris");
    button(*s, "birebir");
    EXPECT_TRUE(seen.endsWith("|0"));
}

TEST_F(Kiosk, BookingNotBuiltYetSaysSoAndTheScreenWaits) {
    auto s = open();
    typeCode(*s, "123456");
    button(*s, "ogrencigiris");
    button(*s, "birebir");
    EXPECT_EQ(dialogs_.lastText(), notReadyText());
    EXPECT_FALSE(s->personPanel()->isVisible());
}

TEST_F(Kiosk, PhotoOfTheStudentIsShownWhenItsFileExists) {
    ASSERT_TRUE(QDir().mkpath(path("fotograflar")));
    QImage img(60, 80, QImage::Format_RGB32);
    img.fill(QColor(200, 120, 40));
    ASSERT_TRUE(img.save(path("fotograflar/Ali Can.jpg")));
    auto s = open();
    typeCode(*s, "123456");
    button(*s, "ogrencigiris");
    EXPECT_FALSE(s->photoLabel()->pixmap().isNull());
    EXPECT_TRUE(ctx()._resimyer.endsWith("fotograflar/Ali Can.jpg")) << ctx()._resimyer.toStdString();
    button(*s, "temizle");
    typeCode(*s, "012345");
    button(*s, "ogrencigiris");
    EXPECT_TRUE(s->photoLabel()->pixmap().isNull());  // no file: the photo area stays empty
}

TEST_F(Kiosk, StartPanelAndPersonPanelAt1024x768) {
    kc::installPictures();
    auto s = open();
    EXPECT_TRUE(kt::saveScreenshot(s->grab(), "kurum_giriskod"));
    typeCode(*s, "123");
    typeCode(*s, "456");
    button(*s, "ogrencigiris");
    EXPECT_TRUE(kt::saveScreenshot(s->grab(), "kurum_giriskod_ogrenci"));
    // Keys a finger can hit.
    for (int d = 0; d <= 9; ++d) {
        EXPECT_GE(s->digitButton(d)->width(), 100);
        EXPECT_GE(s->digitButton(d)->height(), 80);
    }
}

// On an X server without a window manager (how a kiosk PC or a corridor monitor runs) each
// window covers the whole screen by itself, also a screen larger than its 1024 x 768 stage, so
// nothing of the office shows at its edges. Run by the tool on a real X server (Xvfb).
TEST_F(Kiosk, KioskWindowsCoverTheScreenWithoutAWindowManager) {
    QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty() && QFileInfo(QStringLiteral("/usr/bin/xvfb-run")).isExecutable()) xvfb = QStringLiteral("/usr/bin/xvfb-run");
    const QString tool = kt::toolPath(QStringLiteral("kiosk_window_tool"));
    if (xvfb.isEmpty() || !QFileInfo(tool).isExecutable()) GTEST_SKIP() << "no Xvfb or no tool";
    kp::ws().closeAll();  // the tool opens what it needs itself
    for (const char* form : {"giriskod", "izin", "tamekran"}) {
        for (const char* size : {"1280x1024", "1024x768"}) {
            const QString shot = path(QStringLiteral("xvfb_%1_%2.png").arg(QString::fromLatin1(form), QString::fromLatin1(size)));
            QProcess p;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            p.setProcessEnvironment(env);
            p.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 %1x24").arg(size), tool,
                           path(QString()), QString::fromLatin1(form), shot});
            ASSERT_TRUE(p.waitForFinished(60000)) << form;
            const QString out = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
            ASSERT_EQ(p.exitCode(), 0) << form << " " << out.toStdString() << p.readAllStandardError().toStdString();
            const QStringList parts = out.split(QStringLiteral(" | "));
            ASSERT_EQ(parts.size(), 2) << out.toStdString();
            EXPECT_EQ(parts[0], parts[1]) << form << " at " << size;  // the window is the screen
            EXPECT_TRUE(QFileInfo(shot).size() > 0) << shot.toStdString();
        }
    }
}

// ---- the start program ----

TEST_F(Kiosk, WithoutAnExitCodeTheKioskDoesNotOpenUntilOneIsSet) {
    setRowN(16, 0);
    int setups = 0;
    registerForm("bb_sinirlama", [&](QWidget*) { ++setups; });
    ctx().superyetki = false;
    ctx().hyetki.fill(0);
    ctx().hyetki[RightSessions - 1] = LevelLook;
    runKiosk(nullptr);
    EXPECT_EQ(dialogs_.lastText(), kiosk::exitCodeMissingNoRightText());
    EXPECT_EQ(setups, 0);

    // Whoever may change the kiosk settings is asked for it; without one the kiosk stays shut.
    ctx().hyetki[RightSessionSetup - 1] = LevelSave;
    runKiosk(nullptr);
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(dialogs_.texts("message").contains(kiosk::exitCodeMissingText()));

    // Set in the settings form: the kiosk opens, and its exit code ends it.
    registerForm("bb_sinirlama", [&](QWidget*) {
        ++setups;
        setRowN(16, 246810);
    });
    bool screenSeen = false;
    LoginSeen seen;
    QTimer::singleShot(0, [&] {
        auto* screen = qobject_cast<KioskScreen*>(QApplication::activeModalWidget());
        ASSERT_NE(screen, nullptr);
        screenSeen = true;
        onLogin(seen, {});  // closed without a login
        QTest::keyClick(screen->cardBox(), Qt::Key_Escape);
        typeCode(*screen, "246810");
        button(*screen, "ogrencigiris");
    });
    runKiosk(nullptr);
    EXPECT_TRUE(screenSeen);
    EXPECT_EQ(setups, 2);
    EXPECT_EQ(seen.shown, 1);
}

}  // namespace

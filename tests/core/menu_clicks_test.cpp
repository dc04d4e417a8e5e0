// The main menu driven as a user drives it: real mouse and key events on the offscreen platform,
// real wait windows in between; which entry ran, which refusal was shown.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/context.h"
#include "core/mainmenu.h"
#include "core/menu.h"
#include "core/helpviewer.h"
#include "core/login.h"
#include "core/maintenanceform.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "core/users_fixture.h"
#include "platform/text.h"

namespace {

// Wait windows are the real ones (they take the input while they are up); their texts are noted.
class RealWaits : public kp::Dialogs {
public:
    explicit RealWaits(kp::ScriptedDialogs& rest) : rest_(rest) {}
    void wait(const QString& text, int timeoutSeconds, bool noWait) override {
        // A progress text or one that closes by itself ("... oluşturuluyor"): nobody answers it.
        if (noWait || timeoutSeconds > 0) return;
        texts << text;
        // What the user does while the window is up (once); by default he presses a key.
        auto act = whileUp ? std::move(whileUp) : std::function<void()>([] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->windowType() == Qt::ToolTip && w->isVisible()) QTest::keyClick(w, Qt::Key_Space);
        });
        whileUp = nullptr;
        QTimer::singleShot(0, act);
        qt_.wait(text, 10, noWait);  // never hangs the test run
    }
    void clearWait() override { qt_.clearWait(); }
    kp::Answer message(const QString& t, kp::Buttons b, const QString& ti, kp::Icon i, kp::Answer d) override {
        return rest_.message(t, b, ti, i, d);
    }
    QString openFile(const QString& c, const QString& d, const QString& f) override { return rest_.openFile(c, d, f); }
    QString saveFile(const QString& c, const QString& s, const QString& f) override { return rest_.saveFile(c, s, f); }
    QString folder(const QString& c, const QString& d) override { return rest_.folder(c, d); }
    QString input(const QString& p, const QString& t, const QString& i, bool* ok) override {
        return rest_.input(p, t, i, ok);
    }

    QStringList texts;
    std::function<void()> whileUp;

private:
    kp::ScriptedDialogs& rest_;
    kp::QtDialogs qt_;
};

class MenuClicksTest : public kt::AccountsTest {
protected:
    void SetUp() override {
        kt::AccountsTest::SetUp();
        kc::ctx().ak_kurum = kp::padRight("Deneme Dershanesi", 60);
        kc::ctx().superyetki = true;
        kc::ctx().hyetki = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
        kp::setDialogs(&waits_);
        // Stand-ins that note which entry opened them.
        for (const char* f : {"kullanicisor", "bakim2", "yargit", "ogrenci1", "dev16"}) {
            const QString name = QString::fromLatin1(f);
            kc::registerForm(name, [this, name](QWidget*) { ran_ << name; });
        }
        menu_ = std::make_unique<kc::MainMenu>();
        menu_->move(0, 0);
        menu_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu_.get()));
    }
    void TearDown() override {
        menu_.reset();
        kp::setDialogs(&dialogs_);
        for (const char* f : {"kullanicisor", "bakim2", "yargit", "ogrenci1", "dev16"}) kc::unregisterForm(f);
        kc::registerForm("kullanicisor", [](QWidget* p) { kc::runLogin(p); });
        kc::registerForm("bakim2", [](QWidget* p) { kc::bakim2(p); });
        kc::registerForm("yargit", [](QWidget* p) {
            const QList<int>& t = kc::ctx().yardim_no;
            kc::yargit(std::vector<int>(t.begin(), t.end()), p);
        });
        kt::AccountsTest::TearDown();
    }
    QWidget* tile(int t) { return menu_->findChild<QWidget*>(QString("menu%1").arg(t)); }
    QWidget* row(int level, int n) { return menu_->findChild<QWidget*>(QString("panel%1_%2").arg(level).arg(n)); }
    // The pointer moves onto the widget, then a full click (press and release) there.
    void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseMove(w);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    kc::MainMenu& m() { return *menu_; }
    RealWaits waits_{dialogs_};
    QStringList ran_;
    std::unique_ptr<kc::MainMenu> menu_;
};

TEST_F(MenuClicksTest, AClickRunsTheRowUnderThePointer) {
    click(tile(10));
    ASSERT_TRUE(m().panelVisible(2));
    EXPECT_EQ(m().panelRows(2).at(0), QString::fromUtf8("Kullanıcılar ve Yetkilendirme"));

    // The pointer passes over row 3 and the click lands on row 1: row 1 runs.
    QTest::mouseMove(row(2, 3));
    click(row(2, 1));
    EXPECT_EQ(ran_, QStringList{"kullanicisor"});
    EXPECT_EQ(kc::ctx().baslik, QString::fromUtf8("Kullanıcılar ve Yetkilendirme"));
    EXPECT_EQ(m().selectionRow(2), 1);

    // Pressed on one row, released on another: a click of neither, nothing runs.
    ran_.clear();
    QTest::mousePress(row(2, 1), Qt::LeftButton);
    QTest::mouseMove(row(2, 3));
    QTest::mouseRelease(row(2, 3), Qt::LeftButton);
    EXPECT_TRUE(ran_.isEmpty());
}

// "Web Sitesine bağlan" (no address installed) shows its wait window; the click that dismisses
// it runs nothing; the next click runs the row clicked, not the one before.
TEST_F(MenuClicksTest, AfterAWaitWindowTheNextClickRunsTheRowClicked) {
    click(tile(10));
    waits_.whileUp = [this] { QTest::mouseClick(row(2, 1), Qt::LeftButton); };  // dismisses
    click(row(2, 4));
    EXPECT_EQ(waits_.texts, QStringList{kc::notReadyText()});
    EXPECT_TRUE(ran_.isEmpty());
    click(row(2, 1));
    EXPECT_EQ(ran_, QStringList{"kullanicisor"});
    EXPECT_EQ(waits_.texts, QStringList{kc::notReadyText()});  // not the web row again

    // A wait window that comes up while the button is down takes the release: that press is
    // no click, and the next click on another row runs that row alone.
    ran_.clear();
    QTest::mousePress(row(2, 3), Qt::LeftButton);
    waits_.whileUp = [this] {
        QTest::mouseRelease(row(2, 3), Qt::LeftButton);
        QTest::keyClick(&m(), Qt::Key_Space);  // dismisses
    };
    kp::dialogs().wait(QString::fromUtf8("Lütfen bekleyiniz"));
    click(row(2, 6));  // "Program Hakkında"
    EXPECT_EQ(ran_, QStringList{"yargit"});
    click(row(2, 3));
    EXPECT_EQ(ran_, QStringList({"yargit", "bakim2"}));
}

TEST_F(MenuClicksTest, EnterPressesNoButton) {
    for (QPushButton* b : m().findChildren<QPushButton*>()) {
        EXPECT_FALSE(b->isDefault()) << b->text().toStdString();
        EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
    }
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&m(), Qt::Key(key));
        if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, Qt::Key(key));
    }
    EXPECT_TRUE(dialogs_.texts("openFile").isEmpty());
    EXPECT_TRUE(waits_.texts.isEmpty());
    EXPECT_TRUE(m().isVisible());
}

// A tile or a row the user's rights hide is never silent; a user change rebuilds the panels.
TEST_F(MenuClicksTest, RefusalsAndAUserChange) {
    kc::ctx().superyetki = false;
    kc::ctx().hyetki = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    click(tile(5));  // attendance: every entry needs right 6
    EXPECT_FALSE(m().panelVisible(2));
    EXPECT_EQ(waits_.texts, QStringList{kc::yetkiYokMesaji()});
    EXPECT_TRUE(ran_.isEmpty());

    // The administrator opens tile 10 and logs in again as another user (100100; here a
    // stand-in that sets his globals). The panel left open is rebuilt for him: backup and
    // maintenance are gone.
    waits_.texts.clear();
    kc::ctx().superyetki = true;
    kc::ctx().mf_yer = 61;
    click(tile(10));
    ASSERT_EQ(m().panelRows(2).at(2), QString::fromUtf8("Dosya Bakımları"));
    kc::registerForm("kullanicisor", [this](QWidget*) {
        ran_ << "kullanicisor";
        kc::ctx().superyetki = false;
        kc::ctx().mf_yer = 62;
        kc::ctx().hyetki = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    });
    click(row(2, 1));
    EXPECT_EQ(ran_, QStringList{"kullanicisor"});
    EXPECT_TRUE(m().panelVisible(2));
    EXPECT_EQ(m().panelRows(2).at(1), QString());
    EXPECT_EQ(m().panelRows(2).at(2), QString());
    EXPECT_EQ(m().panelRows(2).at(0), QString::fromUtf8("Kullanıcılar ve Yetkilendirme"));
    EXPECT_EQ(kc::ctx().baslik, QString::fromUtf8("Kullanıcılar ve Yetkilendirme"));
    click(row(2, 3));  // the empty row runs nothing
    EXPECT_EQ(ran_, QStringList{"kullanicisor"});
    EXPECT_TRUE(waits_.texts.isEmpty());
    // Reached all the same, a hidden entry refuses.
    EXPECT_EQ(kc::menuRun("100300", &m()), kc::MenuRun::Refused);
    EXPECT_EQ(waits_.texts, QStringList{kc::yetkiYokMesaji()});
    EXPECT_EQ(ran_, QStringList{"kullanicisor"});
}

// Wait windows open at the top right, below the menu's date, clock and close picture.
TEST_F(MenuClicksTest, WaitWindowsLeaveTheClockAndTheClosePictureVisible) {
    QRect seen;
    waits_.whileUp = [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowType() == Qt::ToolTip && w->isVisible()) {
                seen = w->frameGeometry();
                // A picture of the menu with the window over it, for the eye.
                QPixmap shot = m().grab();
                QPainter p(&shot);
                p.drawPixmap(seen.topLeft() - m().mapToGlobal(QPoint(0, 0)), w->grab());
                p.end();
                shot.save(QStringLiteral(KURUM_BINARY_DIR) + "/menu_wait_window.png");
            }
        QTest::keyClick(&m(), Qt::Key_Space);
    };
    kp::dialogs().wait(kc::notReadyText());
    ASSERT_TRUE(seen.isValid());
    for (QWidget* w : {static_cast<QWidget*>(m().clockLabel()), m().findChild<QWidget*>("kapat"),
                       static_cast<QWidget*>(m().dateLabel())}) {
        ASSERT_NE(w, nullptr);
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_FALSE(seen.intersects(r)) << w->objectName().toStdString() << " " << seen.x() << "," << seen.y() << " " << seen.width() << "x" << seen.height() << " / " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    }
}

}  // namespace

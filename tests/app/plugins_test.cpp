// The whole program with every subsystem registered: the start-up runs the subsystems' steps and
// the menu opens the forms they registered from their menu codes.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "app/plugins.h"
#include "common/fixture.h"
#include "core/context.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/catalogue.h"
#include "core/starthooks.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/media/player.h"
#include "platform/expr/expr.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;
using kc::StartPoint;

class PluginsTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        kc::registerPlugins();
    }
};

TEST_F(PluginsTest, EverySubsystemRegistersItsStepsOnce) {
    const StartPoint points[] = {StartPoint::SettingsOpened, StartPoint::SettingsRead,
                                 StartPoint::WorkingState, StartPoint::BellStart, StartPoint::BeforeMenu};
    std::vector<QStringList> before;
    for (StartPoint p : points) before.push_back(kc::startSteps(p));
    kc::registerPlugins();  // a second call replaces, it adds nothing
    for (size_t i = 0; i < std::size(points); ++i) EXPECT_EQ(kc::startSteps(points[i]), before[i]) << i;
    // The steps of the bell, SMS and exam-report subsystems, each at its point.
    EXPECT_EQ(kc::startSteps(StartPoint::SettingsOpened), QStringList({"sms hesabı"}));
    EXPECT_TRUE(kc::startSteps(StartPoint::SettingsRead).contains("ders saatleri"));
    EXPECT_TRUE(kc::startSteps(StartPoint::WorkingState).contains("seçim listeleri"));
    EXPECT_TRUE(kc::formReady("zil0"));
}

TEST_F(PluginsTest, StartUpFillsWhatTheSubsystemsBring) {
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);
    // Exactly the tables of the working state are open, the pick lists' included.
    QStringList open = kp::ws().aliases();
    open.sort();
    EXPECT_EQ(open, QStringList({"birebir", "birebir_s", "dershane", "odev5", "ogretmen", "sabitler", "sinif"}));
    // The lesson start times of the shipped bell table.
    EXPECT_EQ(ctx()._maxsaat, 12);
    // The shipped exam-type table.
    EXPECT_TRUE(kp::Table::exists(path("varlodata/snvtur.dbf")));
    // The exam procedures layouts call by name.
    for (const char* f : {"logosec", "anz", "kkarsilastir", "soldasifir", "kutudeger", "lyspuanyaz", "listedekino", "YGSALTDERS"})
        EXPECT_TRUE(kp::hasFunction(f)) << f;
    // The pick lists, built again by aktif.
    EXPECT_EQ(ctx().bolum_b.size(), 9);
    EXPECT_EQ(ctx().okul_a(1), kp::padRight("001", 3) + " " + kp::padRight(kc::makerWebAddress(), 50));
    kp::ws().closeAll();
    ASSERT_TRUE(kc::aktif());
    EXPECT_EQ(ctx().bolum_b.size(), 9);
    EXPECT_EQ(ctx().okul_a(1), kp::padRight("001", 3) + " " + kp::padRight(kc::makerWebAddress(), 50));
}

// A form registered from a subsystem folder is what its menu code opens: the bell screen of code
// 110000, here replaced by a recorder through the same registration call.
TEST_F(PluginsTest, MenuCodeOpensTheRegisteredForm) {
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);
    QWidget menu;
    QWidget* opened = nullptr;
    kc::registerForm("zil0", [&](QWidget* p) { opened = p; });
    EXPECT_EQ(kc::menuRun("110000", &menu), kc::MenuRun::Ran);
    EXPECT_EQ(opened, &menu);
    EXPECT_EQ(ctx().baslik, "Zil Programı");
    EXPECT_TRUE(dialogs_.texts("wait").filter(kc::notReadyText()).isEmpty());

    // Without the registration the same code is not ready.
    kc::unregisterForm("zil0");
    EXPECT_EQ(kc::menuRun("110000", &menu), kc::MenuRun::NotReady);
    kc::registerPlugins();
}

// Settings row 8 "zil": the start opens the bell screen of the bell subsystem, nobody logged in.
TEST_F(PluginsTest, BellOnlyStartOpensTheBellScreenWithoutLogin) {
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);
    {
        auto settings = kc::SettingsTable::open();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(settings->setD(8, "zil"));
    }
    kp::ws().closeAll();
    kc::resetContext();
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::Bell);
    ASSERT_TRUE(kc::runStartSteps(StartPoint::BellStart));
    kp::FakePlayer player;
    kp::setPlayer(&player);
    QWidget window;
    QString opened;
    int account = -1;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget(); w && w != &window) {
            opened = w->metaObject()->className();
            account = ctx().mf_yer;
            w->close();
        }
    });
    closer.start(10);
    (void)kc::openForm("zil0", &window);
    kp::setPlayer(nullptr);
    EXPECT_EQ(opened, "kc::BellScreen");
    EXPECT_EQ(account, 0);
    EXPECT_TRUE(dialogs_.texts("wait").filter(kc::notReadyText()).isEmpty());
}

// The real forms of the subsystems open from their menu codes: each code runs, a modal form of
// the subsystem comes up (closed here at once) and nothing says it is not ready.
TEST_F(PluginsTest, SubsystemFormsOpenFromTheirMenuCodes) {
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);  // the administrator, every right
    QWidget menu;
    for (const char* code : {"090100", "090200", "090600", "010100"}) {
        SCOPED_TRACE(code);
        kp::ws().closeAll();
        dialogs_.calls.clear();
        QStringList opened;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w != &menu) {
                opened << w->metaObject()->className();
                w->close();
            }
        });
        closer.start(0);
        EXPECT_EQ(kc::menuRun(code, &menu), kc::MenuRun::Ran);
        closer.stop();
        EXPECT_FALSE(opened.isEmpty());
        EXPECT_FALSE(dialogs_.texts("wait").contains(kc::notReadyText()));
    }
}

}  // namespace

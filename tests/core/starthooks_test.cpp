// Start-up steps brought by the subsystems: each point runs its steps at its place in the start-up
// sequence and in aktif, in registration order; a failing step stops the start with its message.
#include <QDir>
#include <QFileInfo>

#include "common/fixture.h"
#include "core/context.h"
#include "core/menuforms.h"
#include "core/startup.h"
#include "core/starthooks.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace {

using kc::StartPoint;

class StartHooksTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
    }
    void TearDown() override {
        for (const auto& [point, name] : added_) kc::removeStartStep(point, name);
        kc::unregisterForm("zil0");
        kt::ProgramFolderTest::TearDown();
    }
    // A step that notes its name and what the start-up had done when it ran.
    void add(StartPoint at, const QString& name, std::function<QString()> seen,
             kp::Status result = {}) {
        added_.push_back({at, name});
        kc::addStartStep(at, name, [this, name, seen, result] {
            log_ << name + ":" + seen();
            return result;
        });
    }
    bool has(const char* f) const { return QFileInfo::exists(path(f)); }
    QString yn(bool b) const { return b ? "y" : "n"; }

    QStringList log_;
    std::vector<std::pair<StartPoint, QString>> added_;
};

TEST_F(StartHooksTest, StepsRunAtTheirPlaceInOrder) {
    // SettingsOpened: the SMS password store is loaded, the year folder not yet made.
    add(StartPoint::SettingsOpened, "a", [&] {
        return yn(has("varlodata/smsparola.dat")) + yn(has("2014"));
    });
    add(StartPoint::SettingsOpened, "b", [&] { return QString(); });
    // SettingsRead: the year folder is made and the pictures are installed.
    add(StartPoint::SettingsRead, "c", [&] { return yn(has("2014/sin14")) + yn(has("ozl/varlo.jpg")); });
    // WorkingState: inside aktif, the settings table open and the year's tables not yet.
    add(StartPoint::WorkingState, "d", [&] {
        return yn(kp::ws().isOpen("sabitler")) + yn(kp::ws().isOpen("odev5"));
    });

    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);
    EXPECT_EQ(log_, QStringList({"a:yn", "b:", "c:yy", "d:yn"}));
    EXPECT_EQ(kc::startSteps(StartPoint::SettingsOpened), QStringList({"a", "b"}));

    // aktif runs the working-state steps again, and only those.
    log_.clear();
    ASSERT_TRUE(kc::aktif());
    EXPECT_EQ(log_, QStringList({"d:yn"}));

    // Registering a name again replaces the step in its place.
    add(StartPoint::SettingsOpened, "a", [&] { return QString("again"); });
    log_.clear();
    kp::ws().closeAll();
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);
    EXPECT_EQ(log_.mid(0, 2), QStringList({"a:again", "b:"}));
}

TEST_F(StartHooksTest, AFailingStepStopsTheStartWithItsMessage) {
    struct Case {
        StartPoint at;
        bool yearFolder;  // made before the failing point
    };
    for (const Case& c : {Case{StartPoint::SettingsOpened, false}, Case{StartPoint::SettingsRead, true},
                          Case{StartPoint::WorkingState, true}}) {
        SCOPED_TRACE(static_cast<int>(c.at));
        kp::ws().closeAll();
        QDir(path("2014")).removeRecursively();
        dialogs_.calls.clear();
        add(c.at, "fails", [] { return QString(); }, kp::Status::error("bozuk tablo"));
        add(c.at, "after", [] { return QString(); });
        log_.clear();

        EXPECT_EQ(kc::prepareStart(), kc::StartMode::Exit);
        EXPECT_EQ(log_, QStringList({"fails:"}));  // the step after it never ran
        EXPECT_EQ(dialogs_.texts("message"), QStringList({"bozuk tablo"}));
        EXPECT_EQ(has("2014"), c.yearFolder);
        kc::removeStartStep(c.at, "fails");
        kc::removeStartStep(c.at, "after");
    }
}

// The two points around the first form: the bell-only start runs its steps and then the bell
// screen registered as "zil0"; a failing step before the menu ends the program with its message.
TEST_F(StartHooksTest, BellStartAndBeforeMenu) {
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);  // creates the settings table
    kp::ws().closeAll();

    add(StartPoint::BeforeMenu, "menu", [] { return QString(); }, kp::Status::error("menü açılamaz"));
    EXPECT_EQ(kc::runProgram(), 1);  // a start that failed
    EXPECT_EQ(log_, QStringList({"menu:"}));
    EXPECT_EQ(dialogs_.texts("message"), QStringList({"menü açılamaz"}));

    // Bell-only start: without a bell screen registered it is simply not ready.
    {
        auto t = kp::Table::open(path("varlodata/sabitler.dbf"));
        ASSERT_TRUE(t);
        ASSERT_TRUE(t.value()->go(8));
        ASSERT_TRUE(t.value()->replace("sabit_d", kp::Value(QString("zil"))));
        t.value()->close();
    }
    log_.clear();
    dialogs_.calls.clear();
    add(StartPoint::BellStart, "bell", [] { return QString(); });
    EXPECT_EQ(kc::runProgram(), 0);
    EXPECT_EQ(log_, QStringList({"bell:"}));  // never the menu's step
    EXPECT_EQ(dialogs_.texts("wait").last(), kc::notReadyText());

    QWidget* parent = nullptr;
    kc::registerForm("zil0", [&](QWidget* p) {
        log_ << "zil0";
        parent = p;
    });
    log_.clear();
    EXPECT_EQ(kc::runProgram(), 0);
    EXPECT_EQ(log_, QStringList({"bell:", "zil0"}));
    EXPECT_NE(parent, nullptr);  // over the main window
}

}  // namespace

// The exam entries of tile 2 open the exam list of their type at the level remembered for it.
#include <QApplication>
#include <functional>
#include <QTimer>
#include <QWidget>

#include "app/plugins.h"
#include "common/fixture.h"
#include "core/context.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;

class ExamMenuTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        kc::registerPlugins();
    }
    // Runs menu code `code` and closes every form it opens at once; gives their classes. `seen`
    // runs while each form is open.
    QStringList runClosing(const char* code, QWidget& menu, const std::function<void()>& seen = {}) {
        // Gathers class names in the order the forms open. The timer keeps firing, so a second
        // form opened after the first is closed too and shows up as an extra entry in the list.
        QStringList opened;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w != &menu) {
                opened << w->metaObject()->className();
                // Runs before close(), while the values the form works with are still set in the
                // context.
                if (seen) seen();
                w->close();
            }
        });
        closer.start(0);
        EXPECT_EQ(kc::menuRun(code, &menu), kc::MenuRun::Ran);
        closer.stop();
        EXPECT_FALSE(dialogs_.texts("wait").contains(kc::notReadyText()));
        return opened;
    }
};

TEST_F(ExamMenuTest, TileTwoOpensTheExamListOfItsTypeAtTheRememberedLevel) {
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);
    {
        // The inner block releases the settings table before a menu entry is run.
        auto s = kc::SettingsTable::open();
        ASSERT_TRUE(s.ok());
        ASSERT_TRUE(s.value().setN(164, 11));
        ASSERT_TRUE(s.value().setN(173, 10));
    }
    QWidget menu;
    struct Case {
        const char* code;
        int type, level;
    } cases[] = {{"020201", 4, 11}, {"020801", 13, 1}, {"020300", 5, 1}};
    // Code 020201 takes its level 11 from entry 164. Code 020300 has nothing stored here and opens
    // at level 1, and 020801 opens at level 1 although entry 173 holds 10.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        kp::ws().closeAll();
        // runClosing() searches the recorded dialog texts, so those of the previous case must be
        // gone.
        dialogs_.calls.clear();
        int type = 0, level = 0;
        const QStringList opened = runClosing(c.code, menu, [&] {
            type = ctx().ak_sinav;
            level = ctx().ak_sinif;
        });
        EXPECT_EQ(opened, QStringList({"kc::ExamListForm"}));
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(level, c.level);
    }
}

TEST_F(ExamMenuTest, ScoreCalculationEntryOpensTheExamTypeDefinitions) {
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);
    QWidget menu;
    // Comparing the whole list also proves that no other form was opened.
    EXPECT_EQ(runClosing("021000", menu), QStringList({"kc::TypeDefinitionsForm"}));
}

}  // namespace

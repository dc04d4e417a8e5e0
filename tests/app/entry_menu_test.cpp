// The entry control's menu codes open its real forms: the panel in fingerprint and card mode, and
// the reports.
#include <QApplication>
#include <QFrame>
#include <QTimer>
#include <QWidget>

#include "app/plugins.h"
#include "common/fixture.h"
#include "core/context.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/startup.h"
#include "platform/workspace.h"

namespace {

class EntryMenuTest : public kt::ProgramFolderTest {
protected:
    // The context is global to the process, so it is reset to keep one test's state out of the
    // next. The base set-up runs first.
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        kc::registerPlugins();
    }
};

TEST_F(EntryMenuTest, CodesOpenThePanelInItsModeAndTheReports) {
    ASSERT_EQ(kc::prepareStart(), kc::StartMode::FirstStart);  // the administrator, every right
    QWidget menu;
    struct Case {
        const char* code;
        const char* form;
        // Null where the code sets no mode; the check on ctx().kartparmak is then skipped.
        const char* kartparmak;
        bool reader;
    } cases[] = {{"080100", "parmakizi", "PARMAK", false},
                 {"080200", "parmakizi", "KART", true},
                 {"080300", "parrapor", nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        kp::ws().closeAll();
        QString opened;
        bool reader = false;
        QTimer closer;
        // menuRun() does not return while the modal form is open, so the form has to be examined
        // and closed from a timer that fires inside its event loop. Without it the test would
        // hang.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* w = QApplication::activeModalWidget(); w && w != &menu) {
                opened = w->objectName();
                auto* frame = w->findChild<QFrame*>("okuyucu");
                // isHidden() tells whether the frame itself was hidden, whatever the state of its
                // parents.
                reader = frame && !frame->isHidden();
                w->close();
            }
        });
        closer.start(0);
        EXPECT_EQ(kc::menuRun(c.code, &menu), kc::MenuRun::Ran);
        EXPECT_EQ(opened, c.form);
        EXPECT_EQ(reader, c.reader);
        if (c.kartparmak) {
            EXPECT_EQ(kc::ctx().kartparmak, c.kartparmak);
        }
    }
    EXPECT_TRUE(kc::ctx().pdosyas.startsWith(u'p'));
}

}  // namespace

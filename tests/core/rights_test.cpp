// Rights: the shared check and the rights that guard every area of the menu.
#include "core/context.h"
#include "core/menu.h"
#include "core/menuforms.h"
#include "core/rights.h"
#include "common/fixture.h"

namespace {

class RightsTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
    }
    void levels(std::array<int, 10> l, bool admin = false) {
        kc::ctx().hyetki = l;
        kc::ctx().superyetki = admin;
    }
};

TEST_F(RightsTest, LevelsAndTheAdministrator) {
    levels({0, 1, 2, 3, 0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(kc::yetkiVar(kc::RightStudents, kc::LevelLook));
    EXPECT_TRUE(kc::yetkiVar(kc::RightStudents, kc::LevelNone));
    EXPECT_TRUE(kc::yetkiVar(kc::RightTeachers, kc::LevelLook));
    EXPECT_FALSE(kc::yetkiVar(kc::RightTeachers, kc::LevelSave));
    EXPECT_TRUE(kc::yetkiVar(kc::RightAccounting, kc::LevelSave));
    EXPECT_TRUE(kc::yetkiVar(kc::RightExams, kc::LevelDelete));
    EXPECT_FALSE(kc::yetkiVar(11, kc::LevelNone + 1));
    levels({}, true);
    for (int r = 1; r <= 10; ++r) EXPECT_TRUE(kc::yetkiVar(r, kc::LevelDelete)) << r;
    EXPECT_EQ(kc::rightName(10), QString::fromUtf8("Birebir Tanımlamaları"));
}

TEST_F(RightsTest, TheSharedCheckRefusesWithItsMessage) {
    levels({2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(kc::yetkiKontrol(kc::RightStudents, kc::LevelSave));
    EXPECT_TRUE(dialogs_.calls.isEmpty());
    EXPECT_FALSE(kc::yetkiKontrol(kc::RightStudents, kc::LevelDelete));
    EXPECT_EQ(dialogs_.texts("wait"), QStringList{QString::fromUtf8("İşlem yetkiniz dahilinde değildir")});
    EXPECT_FALSE(kc::yoneticiKontrol());
    levels({}, true);
    EXPECT_TRUE(kc::yoneticiKontrol());
}

// Which right (and level) each menu area needs before its entries show: a user holding only
// that right at level 1 sees them, a user with nothing does not.
TEST_F(RightsTest, EveryRightGuardsItsArea) {
    struct Case {
        const char* code;
        int right;  // 0: open to everybody
        int level;
    };
    const Case cases[] = {
        {"010100", 1, 1}, {"010200", 1, 1}, {"010300", 1, 1}, {"010401", 1, 1}, {"010600", 1, 1},
        {"060100", 1, 1}, {"880000", 1, 1}, {"090400", 2, 1}, {"060300", 3, 1}, {"060601", 3, 2},
        {"060701", 3, 2}, {"020100", 4, 1}, {"020201", 4, 1}, {"021000", 4, 1}, {"030100", 5, 1},
        {"030900", 5, 1}, {"050100", 6, 1}, {"050300", 6, 1}, {"010501", 7, 1}, {"011000", 7, 1},
        {"020900", 9, 1}, {"030200", 0, 0}, {"030700", 10, 1}, {"100100", 0, 0},
        {"090200", 0, 0}, {"060800", 0, 0}, {"060900", 0, 0},
        // Display screens and their ticker, entry control and its reports.
        {"030800", 5, 1}, {"030801", 5, 1}, {"030802", 5, 1}, {"030803", 5, 1}, {"030804", 5, 1},
        {"080100", 1, 1}, {"080200", 1, 1}, {"080300", 7, 1},
    };
    for (const Case& c : cases) {
        const kc::MenuEntry* e = kc::findMenuEntry(c.code);
        ASSERT_NE(e, nullptr) << c.code;
        levels({});
        EXPECT_EQ(kc::menuShown(*e), c.right == 0) << c.code;
        if (c.right == 0) continue;
        std::array<int, 10> l{};
        l[c.right - 1] = c.level;
        levels(l);
        EXPECT_TRUE(kc::menuShown(*e)) << c.code;
        l[c.right - 1] = c.level - 1;
        levels(l);
        EXPECT_FALSE(kc::menuShown(*e)) << c.code;
    }
}

// The student selector on its own (homework, SMS to registered students): the students right or
// the student reports right, either at level 1; the administrator always.
TEST_F(RightsTest, SelectorEntriesNeedTheStudentsOrTheStudentReportsRight) {
    for (const char* code : {"040100", "070100"}) {
        const kc::MenuEntry* e = kc::findMenuEntry(code);
        ASSERT_NE(e, nullptr) << code;
        struct Case {
            std::array<int, 10> levels;
            bool super;
            bool shown;
        };
        for (const Case& c : {Case{{}, false, false}, Case{{1}, false, true},
                              Case{{0, 0, 0, 0, 0, 0, 1}, false, true},
                              Case{{0, 3, 3, 3, 3, 3, 0, 3, 3, 3}, false, false}, Case{{}, true, true}}) {
            levels(c.levels, c.super);
            EXPECT_EQ(kc::menuShown(*e), c.shown) << code;
            EXPECT_EQ(kc::menuOpens(*e), c.shown) << code;
        }
    }
}

TEST_F(RightsTest, AccountingReportsOpenWithTheAccountingReportsRight) {
    const kc::MenuEntry* e = kc::findMenuEntry("060301");
    ASSERT_NE(e, nullptr);
    levels({0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(kc::menuShown(*e));
    EXPECT_FALSE(kc::menuOpens(*e));
    levels({0, 0, 1, 0, 0, 0, 0, 1, 0, 0});
    EXPECT_TRUE(kc::menuOpens(*e));
}

// Tile 6 is the accounting tile: the register in accounting mode, the bank cards and the
// accounting file check open only with the accounting right, though shown as before.
TEST_F(RightsTest, AccountingTileEntriesOpenWithTheAccountingRight) {
    struct Case {
        const char* code;
        int showRight;  // 0: shown to everybody
        int openLevel;  // of right 3
    };
    const Case cases[] = {
        {"060100", 1, 1}, {"060200", 1, 1}, {"060800", 0, 1}, {"060900", 0, 2},
    };
    for (const Case& c : cases) {
        const kc::MenuEntry* e = kc::findMenuEntry(c.code);
        ASSERT_NE(e, nullptr) << c.code;
        std::array<int, 10> l{};
        if (c.showRight) l[c.showRight - 1] = 1;
        l[kc::RightAccounting - 1] = c.openLevel - 1;
        levels(l);
        EXPECT_TRUE(kc::menuShown(*e)) << c.code;
        EXPECT_FALSE(kc::menuOpens(*e)) << c.code;
        l[kc::RightAccounting - 1] = c.openLevel;
        levels(l);
        EXPECT_TRUE(kc::menuOpens(*e)) << c.code;
    }
    // Below the level the entry refuses with the message and opens nothing.
    levels({0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(kc::menuRun("060900", nullptr), kc::MenuRun::Refused);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
}

TEST_F(RightsTest, BackupRestoreAndMaintenanceAreForTheAdministratorOnly) {
    levels({3, 3, 3, 3, 3, 3, 3, 3, 3, 3});  // every right, but not the administrator
    for (const char* code : {"100200", "100201", "100202", "100203", "100300", "810000"})
        EXPECT_FALSE(kc::menuShown(*kc::findMenuEntry(code))) << code;
    EXPECT_TRUE(kc::menuShown(*kc::findMenuEntry("100100")));
    // The backup icon is always on the form: clicking it refuses.
    EXPECT_EQ(kc::menuRun("810000", nullptr), kc::MenuRun::Refused);
    EXPECT_EQ(dialogs_.lastText(), kc::yetkiYokMesaji());
    levels({}, true);
    for (const char* code : {"100200", "100201", "100202", "100203", "100300", "810000"})
        EXPECT_TRUE(kc::menuShown(*kc::findMenuEntry(code))) << code;
}

}  // namespace

// Lesson start times from the bell table.
#include <QDir>

#include "bell/lessonhours.h"
#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;

class LessonHoursTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        ASSERT_TRUE(QDir().mkpath(path("varlodata")));
        ASSERT_TRUE(kc::dosyaac("zil", kc::DataFolder));
        zil_ = &kp::ws()["zil"];
    }
    kp::Table* zil_ = nullptr;
};

TEST_F(LessonHoursTest, NewBellTable) {
    ASSERT_TRUE(kc::DERS_SAAT_ATA());
    EXPECT_EQ(ctx()._derssaat(1, 1), "08:00");
    EXPECT_EQ(ctx()._derssaat(12, 5), "19:00");
    EXPECT_EQ(ctx()._derssaat(1, 6), "08:15");
    EXPECT_EQ(ctx()._derssaat(12, 7), "19:15");
    EXPECT_EQ(ctx()._derssaat(13, 1), "");
    EXPECT_EQ(ctx()._maxsaat, 12);
    EXPECT_EQ(kp::ws().selectedAlias(), "zil");
    // Monday to Friday were 0 and are written back as programme 1; the weekend keeps 2.
    ASSERT_TRUE(zil_->go(1));
    for (int d = 1; d <= 7; ++d)
        EXPECT_EQ(zil_->n(QStringLiteral("gun%1").arg(d)), d >= 6 ? 2 : 1) << d;
}

TEST_F(LessonHoursTest, ProgrammesOutsideOneToThreeAndShortDays) {
    // Programme 3 with three hours on Wednesday; Thursday's digit 4 falls back to programme 1.
    ASSERT_TRUE(zil_->go(1));
    ASSERT_TRUE(zil_->replace("gun3", kp::Value(3)));
    ASSERT_TRUE(zil_->replace("gun4", kp::Value(4)));
    for (int p = 1; p <= 3; ++p) {
        ASSERT_TRUE(zil_->go(3 * p - 1));
        ASSERT_TRUE(zil_->replace("zilprog3", kp::Value(QStringLiteral("1%1:30").arg(p))));
    }
    ASSERT_TRUE(kc::DERS_SAAT_ATA());
    EXPECT_EQ(ctx()._derssaat(2, 3), "12:30");
    EXPECT_EQ(ctx()._derssaat(4, 3), "");
    EXPECT_EQ(ctx()._derssaat(1, 4), "08:00");
    ASSERT_TRUE(zil_->go(1));
    EXPECT_EQ(zil_->n("gun4"), 1);
    EXPECT_EQ(zil_->n("gun3"), 3);

    // Every day on programme 3: at most three hours, yet _maxsaat stays 5.
    for (int d = 1; d <= 7; ++d) ASSERT_TRUE(zil_->replace(QStringLiteral("gun%1").arg(d), kp::Value(3)));
    ASSERT_TRUE(kc::DERS_SAAT_ATA());
    EXPECT_EQ(ctx()._maxsaat, 5);
}

TEST_F(LessonHoursTest, OpensTheBellTableWhenTheCallerHasNot) {
    kp::ws().closeAll();
    ASSERT_TRUE(kc::DERS_SAAT_ATA());
    EXPECT_TRUE(kp::ws().isOpen("zil"));
    EXPECT_EQ(ctx()._maxsaat, 12);
}

}  // namespace

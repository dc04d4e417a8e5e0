// The card test panel: one row per keystroke in the open day table, never sent or reported.
#include <QLineEdit>

#include "entry/cardtestform.h"
#include "entry/entry_fixture.h"

using namespace kc::entry;

namespace kt {
namespace {

class CardTestFormTest : public EntryTest {};

TEST_F(CardTestFormTest, EachKeystrokeIsARowOfItsOwn) {
    kp::Table* day = openDay(QDate(2026, 12, 29));
    ASSERT_TRUE(day);
    CardTestForm f;
    picture(f, "usbkart");
    QTest::keyClicks(f.box(), "12a");
    EXPECT_TRUE(f.box()->text().isEmpty());
    EXPECT_EQ(column(*day, "mesajbilgi"), QStringList({"1", "2", "a"}));
    EXPECT_EQ(column(*day, "tarih"), QStringList(3, "29/12/2026"));
    EXPECT_EQ(column(*day, "saat"), QStringList(3, "08:20:00"));
    EXPECT_EQ(column(*day, "adisoyadi"), QStringList(3, ""));
    // The send tick leaves them alone.
    auto r = sendTick(*day, entryDay(QDate(2026, 12, 29)), QDate(2026, 12, 29), [](kp::Table&, const QString&) { return kc::SendOutcome(); });
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->queued.isEmpty());
    EXPECT_EQ(column(*day, "mesajbilgi"), QStringList({"1", "2", "a"}));
}

}  // namespace
}  // namespace kt

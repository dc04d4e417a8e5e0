#include <gtest/gtest.h>

#include "accounting/money.h"

using namespace kc::accounting;
using kp::Decimal;

TEST(Money, TypedAndShownAmounts) {
    struct Case {
        const char* typed;
        const char* exact;
    } cases[] = {{"59", "59"},          {"59,5", "59.50"}, {"1.250", "1250"}, {"1.250,75", "1250.75"},
                 {"12.5", "12.50"},     {"", "0"},         {"abc", "0"},      {"0,005", "0.01"},
                 {"1.250.000", "1250000"}};
    for (const Case& c : cases) EXPECT_EQ(parseMoney(QString::fromUtf8(c.typed)), Decimal::parse(c.exact)) << c.typed;
    EXPECT_EQ(parseWholeLira(QStringLiteral("83,50")), 84);
    EXPECT_EQ(moneyText(Decimal::parse("118")), QStringLiteral("118,00"));
    EXPECT_EQ(liraText(Decimal::fromInt(1250)), QStringLiteral("1.250"));
    EXPECT_EQ(liraText(Decimal::fromInt(999999)), QStringLiteral("999.999"));
    EXPECT_EQ(liraText(Decimal::fromInt(-100)), QStringLiteral("-100"));
    EXPECT_EQ(liraText(Decimal::parse("684.5")), QStringLiteral("685"));
}

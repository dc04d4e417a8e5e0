/*
 * Checks how amounts typed the Turkish way, with a point for thousands and a comma for decimals,
 * become numbers and turn back into text. Two kinds of reading are compared: the lenient one gives
 * 0 for text that is no amount, while the one bound to a field definition returns either a value
 * or a refusal. Both tests run tables of cases through plain functions and share no state.
 */
#include <gtest/gtest.h>

#include <limits>

#include "accounting/money.h"

using namespace kc::accounting;
using kp::Decimal;

TEST(Money, TypedAndShownAmounts) {
    // A point before three digits groups thousands, so "1.250" is 1250, but in "12.5" it is the
    // decimal mark and gives 12.50. A third decimal is rounded half up: "0,005" becomes 0.01.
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

// Amounts typed into a box bound to a field: read as the office types them, or refused with the
// shared message; never wrapped round, cut or read as 0.
TEST(Money, TypedAmountsFitTheirFieldOrAreRefused) {
    // The width counts the decimal point and the minus sign. The money field therefore ends at
    // 9999999.99 and refuses 10000000, and the five-wide one runs from -9999 to 99999.
    const kp::FieldDef five{QStringLiteral("MIKTAR"), 'N', 5, 0}, money{QStringLiteral("TUTAR"), 'N', 10, 2};
    struct Case {
        const kp::FieldDef* field;
        const char* typed;
        bool taken;
        const char* exact;
    } cases[] = {{&five, "99.999", true, "99999"},  {&five, "83,50", true, "84"},     {&five, "100.000", false, ""},
                 {&five, "4295000000", false, ""}, {&five, "4294967295", false, ""}, {&five, "abc", false, ""},
                 {&five, "12x", false, ""},        {&five, "", true, "0"},          {&money, "1.250,75", true, "1250.75"},
                 {&money, "9999999,99", true, "9999999.99"}, {&money, "10000000", false, ""}, {&money, "0,005", false, ""},
                 {&money, "1.2.3", false, ""}, {&money, "1.250.000", true, "1250000"}, {&five, "12.50", true, "13"}};
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        // The address of the definition picks the reader. The whole-lira one rounds "83,50" to 84,
        // but readMoney refuses "0,005" instead of rounding it.
        if (c.field == &five) {
            const kp::Result<int> r = readWholeLira(typed, *c.field);
            ASSERT_EQ(r.ok(), c.taken) << c.typed;
            if (c.taken) {
                EXPECT_EQ(r.value(), QString::fromLatin1(c.exact).toInt()) << c.typed;
            } else {
                EXPECT_EQ(r.message(), kp::numberRefusal(typed, *c.field)) << c.typed;
            }
        } else {
            const kp::Result<Decimal> r = readMoney(typed, *c.field);
            ASSERT_EQ(r.ok(), c.taken) << c.typed;
            if (c.taken) {
                EXPECT_EQ(r.value(), Decimal::parse(QString::fromLatin1(c.exact))) << c.typed;
            }
        }
    }
    EXPECT_EQ(kp::numberRefusal(QStringLiteral("abc"), five), QString::fromUtf8("Sayı hatalı: abc (-9999 ile 99999 arasında bir sayı giriniz)"));
    // Past what an int holds the whole-lira reading stops at the limit instead of wrapping round.
    EXPECT_EQ(parseWholeLira(QStringLiteral("4294967295")), std::numeric_limits<int>::max());
    EXPECT_EQ(parseWholeLira(QStringLiteral("4295000000")), std::numeric_limits<int>::max());
}

/*
 * Checks a decimal number kept as a signed 64-bit count of ten-thousandths, so 12.5 is 125000
 * units and the range ends near 922 trillion. Values come in from text, doubles or hundredths, go
 * through arithmetic that rounds back to four places, and leave as text of a chosen width and
 * number of decimals. Halves are rounded away from zero on the way in, in products and on the way
 * out.
 */
#include <gtest/gtest.h>

#include "platform/decimal.h"

using namespace kp;

TEST(Decimal, ParseAcceptsPointCommaBlanksAndRejectsText) {
    // units is the expected count of ten-thousandths; text that is refused must give zero units as
    // well as ok = false.
    struct Case { const char* in; int64_t units; bool ok; };
    for (auto c : {Case{"1234.56", 12345600, true}, Case{" -3", -30000, true}, Case{"12,5", 125000, true},
                   Case{"", 0, true}, Case{"   ", 0, true}, Case{"0.00005", 1, true},
                   Case{"-0.00005", -1, true}, Case{"0.00004", 0, true}, Case{"abc", 0, false},
                   Case{"1.2.3", 0, false}, Case{"12a", 0, false}, Case{"-", 0, false}, Case{"+7", 70000, true},
                   // the largest Decimals, and the 15-digit integers past them that used to wrap
                   Case{"922337203685477.5807", INT64_MAX, true}, Case{"-922337203685477.5808", INT64_MIN, true},
                   Case{"922337203685477.5808", 0, false}, Case{"999999999999999", 0, false},
                   Case{"-999999999999999", 0, false}}) {
        // Starts as the opposite of the expected answer, so the check fails if parse() leaves the
        // flag untouched.
        bool ok = !c.ok;
        EXPECT_EQ(Decimal::parse(QString::fromLatin1(c.in), &ok).units(), c.units) << c.in;
        EXPECT_EQ(ok, c.ok) << c.in;
    }
}

TEST(Decimal, RoundingIsHalfAwayFromZero) {
    EXPECT_EQ(Decimal::fromDouble(2.675).toString(2), "2.68");  // binary 2.67499.. still 2.68
    EXPECT_EQ(Decimal::fromDouble(-2.675).toString(2), "-2.68");
    EXPECT_EQ(Decimal::parse("0.125").toString(2), "0.13");
    EXPECT_EQ(Decimal::parse("-0.125").toString(2), "-0.13");
    EXPECT_EQ(Decimal::parse("-0.004").toString(2), "0.00");  // no "-0.00"
    EXPECT_EQ(Decimal::parse("2.5").toString(0), "3");
    EXPECT_EQ(Decimal::parse("-2.5").toString(0), "-3");
    // 950.505 is 95050.5 hundredths, and the half goes up to 95051.
    EXPECT_EQ(Decimal::parse("950.505").kurus(), 95051);
    EXPECT_EQ(Decimal::parse("7").toString(6), "7.000000");
}

TEST(Decimal, StrRightAlignsOrFillsWithAsterisks) {
    EXPECT_EQ(Decimal::parse("950.5").str(10, 2), "    950.50");
    // With one decimal the number is 12345.7, seven characters for a width of five, so the field
    // is filled with asterisks and not cut.
    EXPECT_EQ(Decimal::parse("12345.678").str(5, 1), "*****");
    EXPECT_EQ(Decimal::parse("-1").str(3, 0), " -1");
}

TEST(Decimal, Arithmetic) {
    const Decimal a = Decimal::parse("10.00"), b = Decimal::parse("3");
    EXPECT_EQ(a.div(b).toString(4), "3.3333");
    EXPECT_EQ(Decimal::parse("2").div(Decimal::parse("3")).toString(4), "0.6667");
    // Dividing by zero gives zero and no error.
    EXPECT_EQ(a.div(Decimal()), Decimal());
    EXPECT_EQ(Decimal::parse("1.5").mul(Decimal::parse("1.5")).toString(4), "2.2500");
    EXPECT_EQ(Decimal::parse("0.0001").mul(Decimal::parse("0.5")).units(), 1);  // half away
    EXPECT_EQ(a.div(int64_t(4)).toString(2), "2.50");
    // fromKurus() takes hundredths: 10 + 3 - 1.50 = 11.50.
    EXPECT_EQ((a + b - Decimal::fromKurus(150)).toString(2), "11.50");
    EXPECT_LT(Decimal::parse("-1"), Decimal());
    EXPECT_EQ(Decimal::fromDouble(0.1 + 0.2).toString(4), "0.3000");
}

/*
 * Checks the Turkish text helpers against fixed pairs of input and expected output: sort order,
 * case, numbers, dates and code page 1254. The tests share no state and can run in any order. Most
 * walk a small table of cases and print the input on a mismatch, and since they use EXPECT, one
 * bad case does not hide the rest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text.h"

using namespace kp;

TEST(TurkishText, CollationOrdersNamesAsTheAlphabet) {
    const QStringList expected = {u"Ceren"_qs, u"Çağla"_qs, u"Ilgaz"_qs, u"Irmak"_qs, u"İsmail"_qs, u"Oya"_qs,
                                  u"Ömer"_qs,  u"Selin"_qs, u"Şule"_qs,  u"Umut"_qs,  u"Ümit"_qs,   u"Zeynep"_qs};
    // Reversing and then rotating by five gives a fixed disorder that starts with Ömer, so a
    // failure repeats exactly, unlike with a random shuffle.
    QStringList shuffled = expected;
    std::reverse(shuffled.begin(), shuffled.end());
    std::rotate(shuffled.begin(), shuffled.begin() + 5, shuffled.end());
    std::sort(shuffled.begin(), shuffled.end(), trLess);
    EXPECT_EQ(shuffled, expected);
    EXPECT_EQ(trCompare(u"ali"_qs, u"ALİ"_qs) != 0, true);  // distinct at the second level
    EXPECT_EQ(primaryKey(u"ali"_qs), primaryKey(u"ALİ"_qs));
    // A word's primary key must be a byte prefix of the full key of longer text starting with that
    // word, so primary weights come first and no terminator may end the primary key.
    EXPECT_TRUE(collationKey(u"ALİ VELİ"_qs).startsWith(primaryKey(u"ALİ"_qs)));
}

TEST(TurkishText, CaseAndFolding) {
    EXPECT_EQ(trUpper(u"istanbul ılık"_qs), u"İSTANBUL ILIK"_qs);
    EXPECT_EQ(trLower(u"İSTANBUL ILIK"_qs), u"istanbul ılık"_qs);
    EXPECT_EQ(asciiFold(u"şŞğĞıİöÖüÜçÇ"_qs), u"sSgGiIoOuUcC"_qs);
}

TEST(TurkishText, NumbersReadAndWrittenAsXBase) {
    struct Case { const char* in; double out; };
    // Reading stops at the first character that cannot continue the number. A comma is not a
    // decimal point, so "1,5" gives 1, and text without a leading number gives 0.
    for (auto c : {Case{"12abc", 12}, Case{"  -3.5x", -3.5}, Case{"abc", 0}, Case{"1,5", 1},
                   Case{"", 0}, Case{"+7", 7}, Case{"1.2.3", 1.2}}) {
        EXPECT_DOUBLE_EQ(val(QString::fromUtf8(c.in)), c.out) << c.in;
    }
    struct Fmt { double v; int w, d; const char* out; };
    // Decimals are given up before asterisks appear: 123.456 in width 5 would need six characters
    // as 123.46, so it becomes 123.5. The shorter form is rounded from the original value: -12.345
    // gives -12.3, while rounding -12.35 again would give -12.4.
    for (auto f : {Fmt{950.5, 9, 0, "      951"}, Fmt{2.675, 6, 2, "  2.68"}, Fmt{-2.5, 4, 0, "  -3"},
                   Fmt{1234567, 5, 0, "*****"}, Fmt{12.345, 5, 2, "12.35"}, Fmt{123.456, 5, 2, "123.5"},
                   Fmt{1234.5, 6, 2, "1234.5"}, Fmt{12345.6, 5, 2, "12346"}, Fmt{-12.345, 5, 2, "-12.3"},
                   Fmt{0.0, 4, 1, " 0.0"}, Fmt{-0.004, 5, 2, " 0.00"}}) {
        EXPECT_EQ(str(f.v, f.w, f.d), QString::fromUtf8(f.out)) << f.v;
    }
    // The double nearest 1.005 lies slightly below it, so rounding the raw binary value would give
    // 1.00.
    EXPECT_DOUBLE_EQ(roundHalfAway(1.005, 2), 1.01);
    EXPECT_DOUBLE_EQ(roundHalfAway(-1.005, 2), -1.01);
}

TEST(TurkishText, DatesDayMonthYear) {
    EXPECT_EQ(dmy(QDate(2016, 3, 5)), u"05/03/2016"_qs);
    EXPECT_EQ(dmy(QDate()), u"  /  /    "_qs);
    struct Case { const char* in; QDate out; };
    // Separators may be slash, dot, dash or absent, and year 16 means 2016. An impossible day
    // gives a null date instead of rolling into March.
    for (auto c : {Case{"5/3/2016", QDate(2016, 3, 5)}, Case{"05.03.2016", QDate(2016, 3, 5)},
                   Case{"31/02/2016", QDate()}, Case{"05032016", QDate(2016, 3, 5)},
                   Case{"", QDate()}, Case{"ab/cd/efgh", QDate()}, Case{"5-3-16", QDate(2016, 3, 5)}}) {
        EXPECT_EQ(parseDmy(QString::fromUtf8(c.in)), c.out) << c.in;
    }
    EXPECT_EQ(weekdayMon1(QDate(2016, 3, 6)), 7);
    EXPECT_EQ(dayNameUpper(7), u"PAZAR"_qs);
    EXPECT_EQ(weekdayMon1(QDate()), 0);
}

TEST(TurkishText, CodePage1254RoundTrip) {
    const QString s = u"ĞÜŞİÖÇğüşıöç €"_qs;
    QByteArray b = toCp1254(s);
    EXPECT_EQ(b, QByteArray("\xD0\xDC\xDE\xDD\xD6\xC7\xF0\xFC\xFE\xFD\xF6\xE7 \x80"));
    EXPECT_EQ(fromCp1254(b), s);
    // Covers all 256 byte values, including zero and those the code page leaves undefined, so
    // reading and writing back loses nothing.
    for (int i = 0; i < 256; ++i) {
        QByteArray one(1, char(i));
        EXPECT_EQ(toCp1254(fromCp1254(one)), one) << i;
    }
}

// Every magnitude a double can hold has its full text; a width that is too small gives
// asterisks, as xBase prints them.
TEST(TurkishText, NumbersOfAnyMagnitudeHaveTheirText) {
    const QString e64 = u"1"_qs + QString(64, u'0');
    const QString tiny = u"0."_qs + QString(69, u'0') + u"1"_qs;
    struct Fmt { double v; int w, d; QString out; };
    const Fmt cases[] = {
        {1e64, 70, 0, padLeft(e64, 70)},
        {1e64, 65, 0, e64},
        {1e64, 64, 0, QString(64, u'*')},
        {-1e64, 66, 0, u"-"_qs + e64},
        {-1e64, 65, 0, QString(65, u'*')},
        {1e64, 70, 2, padLeft(e64 + u".00"_qs, 70)},
        {1e64, 67, 2, e64 + u".0"_qs},                // decimals dropped to fit, as xBase does
        {1.5e300, 10, 0, QString(10, u'*')},
        {1e-70, 10, 2, u"      0.00"_qs},
        {-1e-70, 5, 2, u" 0.00"_qs},                 // no minus sign before a zero
        {6e-5, 8, 4, u"  0.0001"_qs},
        {-0.5, 2, 0, u"-1"_qs},
        {-5, 1, 0, u"*"_qs},
        {123.456, 2, 0, u"**"_qs},
        {999.995, 6, 2, u"1000.0"_qs},
        {99999.5, 5, 0, u"*****"_qs},                // rounds up to six digits
    };
    for (const Fmt& f : cases) EXPECT_EQ(str(f.v, f.w, f.d), f.out) << f.v << " " << f.w << "," << f.d;

    struct Txt { double v; QString out; };
    const Txt texts[] = {
        {1e64, e64},
        {1e-70, tiny},
        {-2.5e-7, u"-0.00000025"_qs},
        {-0.0, u"0"_qs},
        {123.25, u"123.25"_qs},
        {1e21, u"1"_qs + QString(21, u'0')},
    };
    for (const Txt& t : texts) EXPECT_EQ(numText(t.v), t.out) << t.v;
    // The largest double has 309 integer digits. The smallest is written as "0.", 323 zeros and a
    // single 5, not as its much longer exact binary expansion.
    const QString largest = numText(1.7976931348623157e308);
    EXPECT_EQ(largest.size(), 309);
    EXPECT_TRUE(largest.startsWith(u"17976931348623157"_qs));
    EXPECT_EQ(numText(5e-324).size(), 2 + 323 + 1);

    EXPECT_EQ(roundHalfAway(1e64, 0), 1e64);
    EXPECT_EQ(roundHalfAway(-1e300, 2), -1e300);
    EXPECT_EQ(roundHalfAway(1e-70, 2), 0.0);
    // Exactly half a unit in the 70th decimal, so it rounds away from zero.
    EXPECT_EQ(roundHalfAway(5e-71, 70), 1e-70);
}

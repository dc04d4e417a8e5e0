/*
 * Checks how typed text becomes a field's value and how a value becomes text again. A table of
 * cases runs through readTyped(), each row naming a field, a text and either the value or the
 * refusal expected. Two shorter tests cover exact decimals with inputText(), and the length and
 * pattern that limit a box while the user types. The limits follow from the field's type, width
 * and decimals, so the small field() helper is the start of nearly every check.
 */
#include <gtest/gtest.h>

#include "platform/fieldinput.h"

using namespace kp;

namespace {

// For a number, width counts every place, with the point and the sign: N 8,2 leaves five whole
// digits, so it runs from -9999.99 to 99999.99.
FieldDef field(char type, int width, int decimals = 0) {
    FieldDef f;
    f.name = QStringLiteral("ALAN");
    f.type = type;
    f.width = width;
    f.decimals = decimals;
    return f;
}

// One typed text for one field: taken (with the value it gives) or refused (with its message).
struct Case {
    FieldDef field;
    const char* typed;
    bool taken;
    Value value = {};
    // Left empty, the loop checks a general message chosen by the field's type. A refused text
    // field must fill it in, because the general check for anything but a date expects the number
    // message.
    const char* refusal = "";
    InputRules rules = {};
};

// The %1 takes the typed text with its outer blanks trimmed.
const QString kDate = QString::fromUtf8("Tarih hatalı: %1 (gün/ay/yıl olarak giriniz)");

}  // namespace

TEST(FieldInput, EveryTypeAndWidthTakesWhatFitsAndRefusesTheRest) {
    const FieldDef d = field('D', 8), c10 = field('C', 10), n5 = field('N', 5), n1 = field('N', 1), n82 = field('N', 8, 2),
                   n10 = field('N', 10), n42 = field('N', 4, 2), n52 = field('N', 5, 2);
    // unsigned_ refuses negatives, so N 5 starts at 0; required refuses a blank box. Rows that
    // name neither use the defaults, which take a blank and, where the width has room for a sign,
    // a negative.
    const InputRules unsigned_{false, false}, required{true, true};
    // A blank that is taken still gives a value of the field's type: a null date, an empty text or
    // 0. The N 10 rows go past 32 bits, so their expected values are written as doubles.
    const std::vector<Case> cases = {
        // Dates: leap and common years, days that do not exist, blanks, half-typed boxes.
        {d, "29/02/2024", true, Value(QDate(2024, 2, 29))},
        {d, "29/02/2025", false, {}, "Tarih hatalı: 29/02/2025 (gün/ay/yıl olarak giriniz)"},
        {d, "29/02/2000", true, Value(QDate(2000, 2, 29))},
        {d, "29/02/1900", false, {}, "Tarih hatalı: 29/02/1900 (gün/ay/yıl olarak giriniz)"},
        {d, "31/04/2026", false, {}, "Tarih hatalı: 31/04/2026 (gün/ay/yıl olarak giriniz)"},
        {d, "30/04/2026", true, Value(QDate(2026, 4, 30))},
        {d, "31/02/2026", false},
        {d, "31/13/2026", false},
        {d, "00/00/0000", false, {}, "Tarih hatalı: 00/00/0000 (gün/ay/yıl olarak giriniz)"},
        {d, "01/01/0026", false},
        {d, "12/03/26", false},  // a year of four digits
        {d, "12/0/2026", false},  // half typed under the mask
        {d, "1/3/2026", true, Value(QDate(2026, 3, 1))},
        {d, "01.03.2026", true, Value(QDate(2026, 3, 1))},
        {d, "01032026", true, Value(QDate(2026, 3, 1))},
        {d, "01/03.2026", false},
        {d, "ab/cd/efgh", false},
        {d, "", true, Value(QDate())},
        {d, "  /  /    ", true, Value(QDate())},
        {d, "//", true, Value(QDate())},
        {d, "//", false, {}, "Bu alan boş bırakılamaz.", required},
        // Texts: at and past the width, Turkish letters counted as letters, trailing blanks off.
        {c10, "ŞĞÜİÖÇışğü", true, Value(QString::fromUtf8("ŞĞÜİÖÇışğü"))},
        {c10, "ŞĞÜİÖÇışğüx", false, {}, "Metin çok uzun: ŞĞÜİÖÇışğüx (en çok 10 harf yazılabilir)"},
        {c10, "abcdefghij    ", true, Value(QStringLiteral("abcdefghij"))},
        {c10, "", true, Value(QString())},
        {c10, "   ", false, {}, "Bu alan boş bırakılamaz.", required},
        // Numbers at the field's limits and one past, signs, decimals, letters.
        {n5, "99999", true, Value(99999)},
        {n5, "100000", false, {}, "Sayı hatalı: 100000 (-9999 ile 99999 arasında bir sayı giriniz)"},
        {n5, "-9999", true, Value(-9999)},
        {n5, "-10000", false},
        {n5, "-1", false, {}, "Sayı hatalı: -1 (0 ile 99999 arasında bir sayı giriniz)", unsigned_},
        {n5, "12345", true, Value(12345)},
        {n5, " 42 ", true, Value(42)},
        {n5, "abc", false, {}, "Sayı hatalı: abc (-9999 ile 99999 arasında bir sayı giriniz)"},
        {n5, "12x", false},
        {n5, "1.000", false},  // a thousands point is no decimal of a whole-number field
        {n5, "1,5", false},
        {n5, "-", false},
        {n5, ".", false},
        {n5, "", true, Value(0)},
        {n1, "9", true, Value(9)},
        {n1, "10", false},
        {n1, "-1", false, {}, "Sayı hatalı: -1 (0 ile 9 arasında bir sayı giriniz)"},  // no room for a sign
        {n82, "99999.99", true, Value(99999.99)},
        {n82, "100000.00", false, {}, "Sayı hatalı: 100000.00 (-9999.99 ile 99999.99 arasında bir sayı giriniz)"},
        {n82, "1234,5", true, Value(1234.5)},
        {n82, "12.345", false},
        {n82, "-9999.99", true, Value(-9999.99)},
        {n82, "-10000", false},
        {n10, "4294967295", true, Value(4294967295.0)},
        {n10, "9999999999", true, Value(9999999999.0)},
        {n10, "10000000000", false},
        {n42, "9.99", true, Value(9.99)},
        {n42, "-1", false},  // no room for a sign
        {n42, "10", false},
        {n52, "-9.99", true, Value(-9.99)},
        {n52, "", false, {}, "Bu alan boş bırakılamaz.", required},
    };
    for (const Case& k : cases) {
        const QString typed = QString::fromUtf8(k.typed);
        const Result<TypedValue> r = readTyped(k.field, typed, k.rules);
        // Names the row in a failure, for example N5 "12x", since all rows share the same checks.
        SCOPED_TRACE(QStringLiteral("%1%2 \"%3\"").arg(QChar(k.field.type)).arg(k.field.width).arg(typed).toStdString());
        // Must stop the test here: the lines below read value() or message() according to k.taken,
        // which fits only if the result agrees with it.
        ASSERT_EQ(r.ok(), k.taken) << r.message().toStdString();
        if (k.taken) {
            // The type is compared on its own, so a blank date must come back as a date and not as
            // some other empty value.
            EXPECT_EQ(r.value().value.type(), k.value.type());
            if (k.value.isNumber()) EXPECT_DOUBLE_EQ(r.value().value.toNumber(), k.value.toNumber());
            else EXPECT_TRUE(r.value().value == k.value);
        } else if (*k.refusal) {
            // Looks at the first character, so an empty refusal goes on to the general checks. A
            // required blank has its own message and must spell it out.
            EXPECT_EQ(r.message(), QString::fromUtf8(k.refusal));
        } else if (k.field.type == 'D') {
            EXPECT_EQ(r.message(), kDate.arg(typed.trimmed()));
        } else {
            EXPECT_TRUE(r.message().startsWith(QString::fromUtf8("Sayı hatalı: "))) << r.message().toStdString();
        }
    }
}

TEST(FieldInput, NumbersAreExactAndShownWithTheFieldsDecimals) {
    const FieldDef n82 = field('N', 8, 2), n14 = field('N', 14, 2);
    Result<TypedValue> r = readTyped(n14, QStringLiteral("99999999999.99"));
    ASSERT_TRUE(r.ok());
    // Compares the decimal itself and not a double, so every digit must survive. The text fills
    // the width exactly: 11 digits, the point and 2 decimals make 14.
    EXPECT_EQ(r.value().number, Decimal::parse(QStringLiteral("99999999999.99")));
    EXPECT_EQ(inputText(n82, Value(12.5)), QStringLiteral("12.50"));
    EXPECT_EQ(inputText(field('N', 5), Value(12345)), QStringLiteral("12345"));
    EXPECT_EQ(inputText(field('D', 8), Value(QDate(2026, 3, 1))), QStringLiteral("01/03/2026"));
    // A null date shows as an empty box, and readTyped() takes that empty text back as a null
    // date.
    EXPECT_EQ(inputText(field('D', 8), Value(QDate())), QString());
    EXPECT_EQ(inputText(field('C', 10), Value(QStringLiteral("abc       "))), QStringLiteral("abc"));
}

TEST(FieldInput, WhatABoxTakesWhileTyping) {
    EXPECT_EQ(inputMaxLength(field('C', 45)), 45);
    // A date is 8 wide in the field but 10 characters in the box, as the two slashes are typed
    // too.
    EXPECT_EQ(inputMaxLength(field('D', 8)), 10);
    // Looser than readTyped(), because half-typed text must pass: a lone "-" matches here, and so
    // does -99999, though the finished value may go down only to -9999.
    EXPECT_EQ(numberPattern(field('N', 5)), QStringLiteral("-?[0-9]{0,5}"));
    EXPECT_EQ(numberPattern(field('N', 5), {false, false}), QStringLiteral("[0-9]{0,5}"));
    // With a single place there is no room for a sign, so the pattern has none even under the
    // default rules.
    EXPECT_EQ(numberPattern(field('N', 1)), QStringLiteral("[0-9]{0,1}"));
    // Whole digits are the width less the decimals and the point: 8 - 2 - 1 = 5. Point and comma
    // are both let in, as readTyped() takes 1234,5 as 1234.5.
    EXPECT_EQ(numberPattern(field('N', 8, 2)), QStringLiteral("-?[0-9]{0,5}([.,][0-9]{0,2})?"));
    // A field that is not a number has no pattern, shown by an empty string.
    EXPECT_EQ(numberPattern(field('C', 5)), QString());
}

#include "exams/reading/pdfkey.h"

#include <gtest/gtest.h>

using namespace kc::pdfkey;

namespace {

QString repeatedItems(int count) {
    // "1.A 2.B ..." in lines of ten items
    const QString letters = QStringLiteral("ABCDE");
    QString text;
    for (int q = 1; q <= count; ++q) {
        text += QStringLiteral("%1.%2 ").arg(q).arg(letters.at((q - 1) % 5));
        if (q % 10 == 0) text += u'\n';
    }
    return text;
}

}  // namespace

TEST(PdfKey, WorkedExampleWithEveryLineEnd) {
    const QStringList expected{QStringLiteral("TÜRKÇE"), QStringLiteral("ACBDEEXABC"),
                               QStringLiteral("MATEMATİK"), QStringLiteral("BEX")};
    for (const char* eol : {"\n", "\r", "\r\n"}) {
        const QString e = QString::fromLatin1(eol);
        const QString text = QStringLiteral("TÜRKÇE") + e + QStringLiteral("1.A 2.C 3.B 4.D 5.E") + e + e +
                             QStringLiteral("6.E 7.X 8.A 9.B 10.C") + e + QStringLiteral("MATEMATİK") + e +
                             QStringLiteral("1. B 2. E 3. X");
        EXPECT_EQ(convert(text), expected) << "line end " << eol[0] + 0;
    }
}

TEST(PdfKey, AnswerLineRecognition) {
    struct Case { const char* line; bool answers; const char* letters; };
    const Case cases[] = {
        {"1. DENEME SINAVI", true, "DEEEA"},   // window "1. DE" ends in the pair DE
        {"1. BÖLÜM", false, ""},
        {"1.a 2.b 3.c", false, ""},            // small letters never qualify
        {"1-A 2-B 3-C", false, ""},            // a dash is no full stop
        {"1)A 2)B 3)C", false, ""},
        {"     1.A 2.B 3.C", true, "ABC"},     // leading blanks
        {"1.A", false, ""},                    // five characters or fewer
        {"1.A 2.B CEVAP", true, "ABCEA"},      // capitals outside the items join in
        {"0.A 0.B 0.C", false, ""},            // the number must be above 0
        {"TÜRKÇE", false, ""},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(isAnswerLine(line), c.answers) << c.line;
        if (c.answers) {
            EXPECT_EQ(answerLetters(line), QString::fromUtf8(c.letters)) << c.line;
        }
    }
}

TEST(PdfKey, RunsJoinUpTo150Letters) {
    const QStringList r = convert(QStringLiteral("FEN\n") + repeatedItems(160));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QStringLiteral("FEN"));
    EXPECT_EQ(r[1].size(), kMaxLine);
    EXPECT_TRUE(r[1].startsWith(QStringLiteral("ABCDEABCDE")));
    // a run at the very top is joined as well; a heading between runs breaks them
    const QStringList two = convert(QStringLiteral("1.A 2.B 3.C\n4.D 5.E 6.A\nTARİH\n1.E 2.X 3.A"));
    EXPECT_EQ(two, (QStringList{QStringLiteral("ABCDEA"), QStringLiteral("TARİH"), QStringLiteral("EXA")}));
}

TEST(PdfKey, EmptyAndPlainTexts) {
    EXPECT_TRUE(convert(QString()).isEmpty());
    EXPECT_EQ(convert(QStringLiteral("başlık\n\n  \nson")), (QStringList{QStringLiteral("başlık"), QStringLiteral("son")}));
    // every line keeps its first 150 characters
    EXPECT_EQ(convert(QString(200, u'z')).value(0).size(), kMaxLine);
}

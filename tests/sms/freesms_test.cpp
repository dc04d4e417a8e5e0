// Free SMS: which typed lines become recipients, and the queues of both clients.
#include <gtest/gtest.h>

#include "core/year_fixture.h"
#include "platform/workspace.h"
#include "sms/freesms.h"

namespace {

struct NumbersCase {
    const char* text;
    QStringList numbers;
};

TEST(FreeSmsNumbers, EachLineIsOneNumberOrNone) {
    const NumbersCase cases[] = {
        // A leading 0 falls away; the country code makes the value too big; nine digits are too few.
        {"0532 123 45 67\n905321234567\n123456789", {"5321234567"}},
        {"(0532) 123-45-67", {"5321234567"}},
        {"5321234567\n5059998877", {"5321234567", "5059998877"}},     // the last line without an end
        {"5321234567\r\n5059998877\r\n", {"5321234567", "5059998877"}},
        {"  \n\n 5321234567 \n\n", {"5321234567"}},
        {"4999999999\n6000000000\n5000000000\n5999999999", {"5000000000", "5999999999"}},
        {"5321234567 5059998877", {}},                                 // two on a line run together
        {"00000005321234567", {"5321234567"}},
        {"53212345678901234567890123456789", {}},                      // a long run never overflows
        {"", {}},
        {"٥٣٢١٢٣٤٥٦٧", {}},                                             // only 0-9 are digits
    };
    for (const NumbersCase& c : cases)
        EXPECT_EQ(kc::freeSmsNumbers(QString::fromUtf8(c.text)), c.numbers) << c.text;
}

class FreeSmsQueues : public kt::YearFolderTest {};

TEST_F(FreeSmsQueues, PostQueueCarriesTheTextAsTypedAndGetQueueTheTrimmedText) {
    kp::Result<kp::Table*> post = kc::buildFreePostQueue(" Yarın tatil. ", "0532 123 45 67\n905321234567\n123456789");
    ASSERT_TRUE(post);
    kp::Table& q = kp::ws()["_mesaj34"];
    EXPECT_EQ(&q, *post);
    ASSERT_EQ(q.count(), 1);
    q.goTop();
    EXPECT_EQ(q.s("m_telefon"), "5321234567");
    EXPECT_EQ(q.s("m_mesaj1"), " Yarın tatil.");
    EXPECT_EQ(q.s("mesajtur"), "Serbest Mesaj");
    EXPECT_EQ(q.field(q.fieldIndex("websonuc")).width, 30);
    EXPECT_FALSE(q.hasField("DBFYER"));

    kp::Result<kp::Table*> get = kc::buildFreeGetQueue(" Yarın tatil. ", "5321234567\n5059998877");
    ASSERT_TRUE(get);
    kp::Table& g = kp::ws()["xmesaj"];
    ASSERT_EQ(g.count(), 2);
    g.goTop();
    EXPECT_EQ(g.s("m_mes"), "Yarın tatil.");
    EXPECT_EQ(g.field(g.fieldIndex("m_mes")).width, 254);
}

}  // namespace

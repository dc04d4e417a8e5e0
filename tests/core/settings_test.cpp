// Settings rows: yes/no reading, the long SMS texts of rows 120..139, the installation file.
#include <QFile>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/settings.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace {

class SettingsTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        // This has to follow the reset, which would otherwise discard the year.
        ctx().ak_yil = 2014;
        ASSERT_TRUE(QDir().mkpath(path("varlodata")));
    }
    kc::Context& ctx() { return kc::ctx(); }
};

TEST_F(SettingsTest, YesNoRowsReadNoOnlyForHayir) {
    auto s = kc::SettingsTable::open();
    ASSERT_TRUE(s) << s.message().toStdString();
    kc::SettingsTable& t = s.value();
    struct Case {
        const char* stored;
        bool yes;
    };
    // Surrounding spaces are ignored, but the word must match exactly and in capitals. An empty
    // row, lower case or one extra letter all read as yes.
    for (const Case& c : {Case{"HAYIR", false}, Case{"  HAYIR  ", false}, Case{"EVET", true},
                          Case{"", true}, Case{"hayır", true}, Case{"HAYIRR", true}}) {
        ASSERT_TRUE(t.setD(14, QString::fromUtf8(c.stored)));
        EXPECT_EQ(t.yes(14), c.yes) << c.stored;
    }
}

TEST_F(SettingsTest, RowsAreAddressedByNumber) {
    auto s = kc::SettingsTable::open();
    ASSERT_TRUE(s);
    kc::SettingsTable& t = s.value();
    EXPECT_EQ(t.table().reccount(), 500);
    EXPECT_EQ(kp::trim(t.a(5)), "AKTİF YIL");
    // Texts come back at full field width, so callers must trim them before comparing.
    EXPECT_EQ(t.a(5).size(), 50);
    EXPECT_EQ(t.d(5).size(), 60);
    ASSERT_TRUE(t.setN(21, 7));
    EXPECT_EQ(t.whole(21), 7);
    // The row number is the record number, and access by number moves the table to that row. Row
    // 501 is refused because the table has 500.
    EXPECT_EQ(t.table().recno(), 21);
    EXPECT_FALSE(t.setN(501, 1));
    EXPECT_FALSE(t.hasRow(501));
}

TEST_F(SettingsTest, LongTextsSpanTwoFields) {
    auto s = kc::SettingsTable::open();
    ASSERT_TRUE(s);
    kc::SettingsTable& t = s.value();
    const QString text = QString::fromUtf8("Sayın velimiz, öğrencimizin ") + QString(52, u'x');
    // The length is counted in characters, not UTF-8 bytes: 28 + 52 = 80, which splits into 50 for
    // the first field and 30 for the second.
    ASSERT_EQ(text.size(), 80);
    ASSERT_TRUE(t.setLongText(120, text));
    EXPECT_EQ(t.a(120), text.left(50));
    EXPECT_EQ(t.d(120).left(30), text.mid(50));
    EXPECT_EQ(t.longText(120), text);
    // A long text holds at most 100 characters, although the two fields are 50 and 60 wide. The
    // last 20 of these 120 are dropped.
    ASSERT_TRUE(t.setLongText(121, QString(120, u'y')));
    EXPECT_EQ(t.longText(121), QString(100, u'y'));
}

TEST_F(SettingsTest, InstallationValues) {
    kc::setInstallationValue("anahtar", "123456");
    EXPECT_EQ(kc::installationValue("anahtar"), "123456");
    EXPECT_TRUE(QFile::exists(path("kurulum.ini")));
    // A key that was never written returns the default passed in.
    EXPECT_EQ(kc::installationValue("yok", "varsayılan"), "varsayılan");
}

}  // namespace

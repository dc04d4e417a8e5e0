// The pick lists of branches, classes and streams.
#include <QDir>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "exams/reports/picklists.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;

// Each test starts from a reset context with the year set to 2014 and both data folders in place,
// so the tables it opens start without rows of another test.
class PickListsTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        // The reset comes before the year is set, since the context is shared through ctx() and
        // would otherwise carry over lists from an earlier test.
        kc::resetContext();
        ctx().ak_yil = 2014;
        ASSERT_TRUE(QDir().mkpath(path("varlodata")));
        ASSERT_TRUE(QDir().mkpath(path("2014")));
    }
    void addClass(const QString& name, int level, const QString& branch) {
        ASSERT_TRUE(kc::dosyaac("sinif", kc::YearFolder));
        ASSERT_TRUE(kp::ws()["sinif"].append(
            {{"sinifadi", name}, {"seviye", level}, {"d_kod", branch}}));
    }
};

const QString kBlank(20, u' ');

TEST_F(PickListsTest, Branches) {
    ASSERT_TRUE(kc::dosyaac("dershane", kc::DataFolder));
    ASSERT_TRUE(kp::ws()["dershane"].append({{"d_kod", "002"}, {"d_ad", "Merkez"}}));
    ASSERT_TRUE(kc::_osb("OKUL"));
    // Only 002 is appended above, yet two rows are expected: the program supplies 001 itself,
    // named by makerWebAddress().
    ASSERT_EQ(ctx().okul_a.size(), 2);
    EXPECT_EQ(ctx().okul_a(1), "001 " + kp::padRight(kc::makerWebAddress(), 50));
    EXPECT_EQ(ctx().okul_a(2), "002 " + kp::padRight("Merkez", 50));
    // The b list is the a list with "Tümü" in front, so positions, counted from 1, shift by one:
    // okul_b(3) is okul_a(2).
    ASSERT_EQ(ctx().okul_b.size(), 3);
    EXPECT_EQ(ctx().okul_b(1), "Tümü");
    EXPECT_EQ(ctx().okul_b(3), ctx().okul_a(2));
}

TEST_F(PickListsTest, ClassesOfTheActiveLevel) {
    addClass("9-A", 9, "001");
    addClass("10-A", 10, "001");
    addClass("9-A", 9, "002");
    addClass("9-B", 9, "001");
    ctx().ak_sinif = 9;
    ASSERT_TRUE(kc::_osb("SINIF"));
    const QString a = kp::padRight("9-A", 12), b = kp::padRight("9-B", 12);
    // 10-A is dropped for its level, while 9-A stays twice because equal names from branches 001
    // and 002 are not merged.
    EXPECT_EQ(ctx().sinif_a.items, QStringList({kBlank, a, a, b}));
    EXPECT_EQ(ctx().sinif_b.items, QStringList({"Tümü", kBlank, a, a, b}));

    // A level without classes still yields the blank entry, and the refill replaces the four
    // earlier entries; the lower-case name works as well.
    ctx().ak_sinif = 5;
    ASSERT_TRUE(kc::_osb("sinif"));
    EXPECT_EQ(ctx().sinif_a.items, QStringList({kBlank}));
    EXPECT_EQ(ctx().sinif_b.items, QStringList({"Tümü", kBlank}));
}

TEST_F(PickListsTest, StreamsAndUnknownNames) {
    ASSERT_TRUE(kc::_osb("BOLUM"));
    EXPECT_EQ(ctx().bolum_a.items, QStringList({"FEN", "SOS", "TM", "DİL", "MES", "SBS", "Hİ", "HS"}));
    EXPECT_EQ(ctx().bolum_b.size(), 9);
    EXPECT_EQ(ctx().bolum_b(1), "Tümü");
    const QStringList before = ctx().okul_a.items;
    // An unknown name succeeds and leaves the branch list untouched.
    ASSERT_TRUE(kc::_osb("BASKA"));
    EXPECT_EQ(ctx().okul_a.items, before);
    // Neither call may leave a table open in the workspace.
    EXPECT_TRUE(kp::ws().aliases().isEmpty());
}

}  // namespace

// The student pool OGRENCI2 and the branch and class tree AGAC.
#include <gtest/gtest.h>

#include <QDir>

#include "common/fixture.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/pool.h"
#include "core/programenv.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

using namespace kc;
using kp::Value;

namespace {

// Gives each test a reset context, an empty variable store and the year 2014, so a level, match
// mode or filter set by one test cannot reach the next.
class Pool : public kt::ProgramFolderTest {
protected:
    // The base fixture is set up before folder() is used. The 2014 directory has to agree with
    // ak_yil, since the student and class tables are opened with YearFolder.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        resetContext();
        kp::vars().clear();
        ctx().ak_yil = 2014;
        QDir(folder()).mkpath(QStringLiteral("varlodata"));
        QDir(folder()).mkpath(QStringLiteral("2014"));
    }
    // Appends one student to the year's table, opening it through dosyaac() on each call. The
    // ASSERT lines leave only this helper, so a failed append shows up in the test as a missing
    // row as well.
    void student(const char* no, const char* name, int level, const char* id = "") {
        ASSERT_TRUE(dosyaac(QStringLiteral("ogrenci"), YearFolder));
        // Fields beyond the parameters are the same for all students, so a test can check that
        // they arrive unchanged. 87.125 is exact in binary, and the id16 text fills 15 characters,
        // including its leading blank.
        ASSERT_TRUE(kp::ws()[QStringLiteral("ogrenci")].append(
            {{"no", Value(no)}, {"adisoyadi", Value(name)}, {"seviye", Value(level)}, {"ogkimno", Value(id)},
             {"okul", Value("001")}, {"sinif", Value("12-A")}, {"velitel2", Value("5321112233")},
             {"puandip", Value(87.125)}, {"id16", Value(" 5 316_09:30 12")}}));
    }
    // Reads the names in the pool's active order and leaves the table at its end, so a caller that
    // wants a row afterwards must move to one first.
    QStringList poolNames() {
        kp::Table& p = kp::ws()[QStringLiteral("ogrenci2")];
        QStringList names;
        for (p.goTop(); !p.eof(); p.skip()) names << p.s(QStringLiteral("adisoyadi"));
        return names;
    }
};

}  // namespace

// Level 12 also collects higher levels, here 12 and 13, while 8 and 11 match only themselves. A
// first argument of 0 ignores ak_sinif: with class 8 set, all four students come back.
TEST_F(Pool, LevelTwelveTakesTwelveAndAbove) {
    student("1", "Zeki Kaya", 11);
    student("2", "Ayşe Er", 12);
    student("3", "Çetin Ak", 13);
    student("4", "Burak Ün", 8);

    struct Case { int sinif; int sev; QStringList names; };
    // The lists are in Turkish name order: Çetin stands between Burak and Zeki, where plain code
    // point order would put Ç after Z.
    const Case cases[] = {
        {12, 1, {u"Ayşe Er"_qs, u"Çetin Ak"_qs}},
        {8, 1, {u"Burak Ün"_qs}},
        {11, 1, {u"Zeki Kaya"_qs}},
        {8, 0, {u"Ayşe Er"_qs, u"Burak Ün"_qs, u"Çetin Ak"_qs, u"Zeki Kaya"_qs}},
    };
    // The pool is built again for each case while the previous one is still open, so rows left
    // over from an earlier call would show up as extra names.
    for (const Case& c : cases) {
        ctx().ak_sinif = c.sinif;
        ASSERT_TRUE(OGRENCI2(c.sev, 0, 0, 0));
        EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("ogrenci2"));
        EXPECT_EQ(poolNames(), c.names) << c.sinif << " " << c.sev;
    }
}

// Ali Veli is appended second but sorts first by name. That lets the test tell the two positions
// apart: vokyer must be 2, the place in the student table, not 1, the place in the pool.
TEST_F(Pool, RowsCarryTheStudentsFieldsAFlagAndTheirPosition) {
    student("10", "Zeki Kaya", 9, "11111111111");
    student("20", "Ali Veli", 9, "22222222222");
    ctx().ak_sinif = 9;
    ASSERT_TRUE(OGRENCI2(1, 0, 0, 0));
    kp::Table& p = kp::ws()[QStringLiteral("ogrenci2")];
    EXPECT_EQ(p.order(), QStringLiteral("adisoyadix"));
    EXPECT_EQ(p.count(), 2);  // the blank row of the new student table is nobody
    p.goTop();
    EXPECT_EQ(p.s(QStringLiteral("adisoyadi")), QStringLiteral("Ali Veli"));
    EXPECT_EQ(p.s(QStringLiteral("no")), QStringLiteral("20"));
    EXPECT_EQ(qRound(p.n(QStringLiteral("vokyer"))), 2);  // position in table order
    EXPECT_TRUE(p.l(QStringLiteral("girmedi")));
    EXPECT_EQ(p.s(QStringLiteral("ogkimno")), QStringLiteral("22222222222"));
    EXPECT_EQ(p.s(QStringLiteral("velitel2")), QStringLiteral("5321112233"));
    // Compared as text with three decimals, so a score rounded to 87.13 on its way into the pool
    // would fail.
    EXPECT_EQ(p.dec(QStringLiteral("puandip")).toString(3), QStringLiteral("87.125"));
    EXPECT_EQ(p.c(QStringLiteral("id16")), QStringLiteral(" 5 316_09:30 12"));
    // the pool is writable: the score calculator clears the flag
    ASSERT_TRUE(p.replace(QStringLiteral("girmedi"), Value(false)));
}

// havuz decides whether the extra tag is built: 2 keys it on ogkimno, 3 on no, and with 1 or 4 it
// must be absent.
TEST_F(Pool, NumaraxExistsOnlyForMatchingByIdentityOrNumber) {
    student("10", "Zeki Kaya", 9, "11111111111");
    struct Case { int havuz; const char* key; };
    for (auto c : {Case{1, nullptr}, Case{2, "ogkimno"}, Case{3, "no"}, Case{4, nullptr}}) {
        ctx().havuz = c.havuz;
        ASSERT_TRUE(OGRENCI2(0, 0, 0, 0));
        kp::Table& p = kp::ws()[QStringLiteral("ogrenci2")];
        const kp::TagDef* found = nullptr;
        for (const kp::TagDef& t : p.tags())
            if (t.name == QLatin1String("numarax")) found = &t;
        if (!c.key) {
            EXPECT_EQ(found, nullptr) << c.havuz;
        } else {
            ASSERT_NE(found, nullptr) << c.havuz;
            // Trimming and lower-casing leave only the field name to compare, so padding or case
            // in the stored key expression does not matter.
            EXPECT_EQ(found->key.trimmed().toLower(), QString::fromLatin1(c.key));
        }
        // Even when numarax exists it must not become the active order; the pool still opens
        // sorted by name.
        EXPECT_EQ(p.order(), QStringLiteral("adisoyadix"));
    }
}

// This student table has neither id16 nor ogkimno. The stamp is then the first 15 characters of
// the name, so "Muhammed Emin Karadeniz" becomes "Muhammed Emin K", and the identity number stays
// empty.
TEST_F(Pool, OlderStudentTableWithoutStampUsesTheName) {
    const kp::Schema old = {{"no", 'C', 10}, {"adisoyadi", 'C', 25}, {"seviye", 'N', 2}};
    auto created = kp::Table::create(tablePath(QStringLiteral("ogrenci"), YearFolder), old);
    ASSERT_TRUE(created);
    ASSERT_TRUE(created.value()->append({{"no", Value("5")}, {"adisoyadi", Value("Muhammed Emin Karadeniz")},
                                         {"seviye", Value(9)}}));
    // Closed before the call, so that OGRENCI2 opens the old table from disk by itself.
    created.value()->close();
    ASSERT_TRUE(OGRENCI2(0, 0, 0, 0));
    kp::Table& p = kp::ws()[QStringLiteral("ogrenci2")];
    p.goTop();
    EXPECT_EQ(p.c(QStringLiteral("id16")), QStringLiteral("Muhammed Emin K"));
    EXPECT_EQ(p.s(QStringLiteral("ogkimno")), QString());
}

// The name is padded to 12 characters and followed by a blank, then come five characters for the
// section and the level in brackets. A blank section keeps its five places so that levels line up;
// a level of 0 adds nothing.
TEST(PoolTree, ClassNodeText) {
    EXPECT_EQ(classNodeText(QStringLiteral("9-A"), QStringLiteral("FEN"), 9),
              QStringLiteral("9-A          [FEN][ 9]"));
    EXPECT_EQ(classNodeText(QStringLiteral("10-B        "), QStringLiteral("   "), 0),
              QStringLiteral("10-B              "));
    EXPECT_EQ(classNodeText(QStringLiteral("MEZUN"), QString(), 12), QStringLiteral("MEZUN             [12]"));
}

// Keys are X plus the row number, with the root in row 1. Branches come next and classes last,
// each class naming its branch's key as parent: 9-A in row 4 points to X2, the row of branch 001.
TEST_F(Pool, TreeHasBranchesAndTheirClasses) {
    ASSERT_TRUE(dosyaac(QStringLiteral("dershane"), DataFolder));  // seed row 001
    kp::Table& d = kp::ws()[QStringLiteral("dershane")];
    ASSERT_TRUE(d.append({{"d_kod", Value("002")}, {"d_ad", Value("Kadıköy")}}));
    ASSERT_TRUE(dosyaac(QStringLiteral("sinif"), YearFolder));
    kp::Table& s = kp::ws()[QStringLiteral("sinif")];
    ASSERT_TRUE(s.append({{"sinifadi", Value("8-B")}, {"d_kod", Value("002")}, {"seviye", Value(8)}}));
    ASSERT_TRUE(s.append({{"sinifadi", Value("9-A")}, {"d_kod", Value("001")}, {"bolum", Value("FEN")},
                          {"seviye", Value(9)}}));
    // No branch has code 999, so this class gets no node and the tree has five rows, not six.
    ASSERT_TRUE(s.append({{"sinifadi", Value("YOK-1")}, {"d_kod", Value("999")}, {"seviye", Value(9)}}));

    ASSERT_TRUE(agacdallari());
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("agac"));
    kp::Table& a = kp::ws()[QStringLiteral("agac")];
    struct Node { const char16_t* key; const char16_t* parent; QString text; const char16_t* code; };
    const Node want[] = {
        {u"VOK", u"OOO", QStringLiteral(" TÜM ÖĞRENCİLER"), u"DUR"},
        {u"X2", u"OOO", QString(), u"001"},  // the seed branch: code and the maker's address
        {u"X3", u"OOO", QStringLiteral("002 Kadıköy"), u"002"},
        {u"X4", u"X2", QStringLiteral("9-A          [FEN][ 9]"), u"001"},
        {u"X5", u"X3", QStringLiteral("8-B               [ 8]"), u"002"},
    };
    ASSERT_EQ(a.reccount(), 5);
    int i = 0;
    for (a.goTop(); !a.eof(); a.skip(), ++i) {
        EXPECT_EQ(a.s("zubelno"), QString::fromUtf16(want[i].key)) << i;
        EXPECT_EQ(a.s("zubelos"), QString::fromUtf16(want[i].parent)) << i;
        if (i != 1) EXPECT_EQ(a.s("zubelok"), want[i].text) << i;
        else EXPECT_TRUE(a.s("zubelok").startsWith(QStringLiteral("001 "))) << a.s("zubelok").toStdString();
        EXPECT_EQ(a.s("test"), QString::fromUtf16(want[i].code)) << i;
    }

    // The condition is a filter expression on the class rows only. 8-B drops out, but its branch
    // 002 stays, which leaves the root, two branches and 9-A.
    ctx().kosul_seviye = QStringLiteral("seviye = 9");
    ASSERT_TRUE(agacdallari());
    // Looked up again after the rebuild, because the earlier reference was taken from the first
    // tree.
    kp::Table& b = kp::ws()[QStringLiteral("agac")];
    ASSERT_EQ(b.reccount(), 4);
    b.go(4);
    EXPECT_EQ(b.s("zubelok"), QStringLiteral("9-A          [FEN][ 9]"));
}

// A class table that lost its tag list: the tree still comes out in branch and class order.
TEST_F(Pool, TreeOfAClassTableWithoutItsTagList) {
    ASSERT_TRUE(dosyaac(QStringLiteral("dershane"), DataFolder));
    ASSERT_TRUE(dosyaac(QStringLiteral("sinif"), YearFolder));
    kp::Table& s = kp::ws()[QStringLiteral("sinif")];
    // The rows go in as 9-B, 10-A, 9-A, so neither table order nor its reverse gives the expected
    // list.
    ASSERT_TRUE(s.append({{"sinifadi", Value("9-B")}, {"d_kod", Value("001")}, {"seviye", Value(9)}}));
    ASSERT_TRUE(s.append({{"sinifadi", Value("10-A")}, {"d_kod", Value("001")}, {"seviye", Value(10)}}));
    ASSERT_TRUE(s.append({{"sinifadi", Value("9-A")}, {"d_kod", Value("001")}, {"seviye", Value(9)}}));
    s.dropTags();

    ASSERT_TRUE(agacdallari());
    kp::Table& a = kp::ws()[QStringLiteral("agac")];
    QStringList classes;
    // The root and the branches have OOO as parent, so what remains are classes; the first 12
    // characters of the text are the name column.
    for (a.goTop(); !a.eof(); a.skip())
        if (a.s("zubelos") != QStringLiteral("OOO")) classes << kp::trim(a.s("zubelok").left(12));
    // Names sort as text, not as numbers: "10-A" precedes "9-A" because 1 comes before 9.
    EXPECT_EQ(classes, (QStringList{"10-A", "9-A", "9-B"}));
}

// The exam-type model and the shipped exam-type table.
#include <QProcess>

#include "exams/reading/examtypes.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/model.h"
#include "platform/table.h"
#include "platform/text.h"

namespace {

using kc::ctx;

// Loads exam types into the shared context with setType and r_atama, then reads the globals that
// the load filled. Built-in types come with their own values, while user types are read from the
// snvtur table, where a type has a block of rows and each level has its own rows inside that
// block. The context outlives a load, so several tests load one type after another to show that
// nothing of the earlier one remains. The last tests look at the shipped table itself: its layout,
// its overlapping level rows and its survival once edited.
class ExamModelTest : public kt::ExamFolderTest {};

// Slot 6 of a test holds the test itself, slots 1 to 5 its sub-tests. Names are trimmed here, so
// checks that need the exact single blank read r_dersler directly.
QString name(int t, int s) { return kp::trim(ctx().r_dersler(t, s)); }

// The edge cases of the model, one row each: type, level, then what the globals hold.
TEST_F(ExamModelTest, EdgeCases) {
    struct Case {
        int type, level;
        std::function<void()> check;
    };
    // The order of the rows matters: all of them load into the same context, and the type 3 row
    // near the end relies on larger and user-defined types having been loaded before it.
    const std::vector<Case> cases = {
        {2, 3, [] {
             EXPECT_EQ(name(3, 6), "Hayat Bilg.");
             EXPECT_EQ(ctx().r_konuno(3, 6), 1);
             EXPECT_EQ(ctx().maxders, 3);
             EXPECT_EQ(name(3, 1), "Fizik");
             // The sub-tests are named at this level but have no questions of their own, so
             // maxders is 3 while the counts add up to 0.
             EXPECT_EQ(ctx().r_ssdbf(3, 1) + ctx().r_ssdbf(3, 2) + ctx().r_ssdbf(3, 3), 0);
             EXPECT_EQ(ctx()._dogyan, 3);
         }},
        {2, 4, [] {
             EXPECT_EQ(name(3, 6), "FEN ve TEKN");
             EXPECT_EQ(ctx().r_konuno(3, 6), 4);
             EXPECT_EQ(ctx().maxders, 3);
         }},
        {4, 10, [] {
             EXPECT_EQ(ctx().maxtest, 4);
             EXPECT_EQ(ctx().maxders, 4);
             // A built-in type needs no table, hence the null pointer.
             kc::ExamModel m = kc::loadExamModel(4, 10, nullptr);
             for (int t = 1; t <= 4; ++t) {
                 EXPECT_EQ(ctx().r_ssdbf(t, 6), 50);
                 // The test has 50 questions but its sub-tests cover only the first 40, so
                 // question 41 belongs to none and gives 0.
                 EXPECT_NE(m.subTestOf(t, 40), 0) << t;
                 EXPECT_EQ(m.subTestOf(t, 41), 0) << t;
             }
             // Sub-test 1 of test 3 ends at question 15, so 15 and 16 stand on either side of its
             // border.
             EXPECT_EQ(m.subTestOf(3, 15), 1);
             EXPECT_EQ(m.subTestOf(3, 16), 2);
             EXPECT_EQ(m.subTestOf(3, 36), 4);
             EXPECT_EQ(ctx().r_puanlar(6), "YGS6 PUAN");
         }},
        {1, 8, [] {
             EXPECT_EQ(ctx().maxtest, 8);
             for (int t = 1; t <= 8; ++t) EXPECT_EQ(ctx().r_ssdbf(t, 6), 30) << t;
             EXPECT_EQ(name(6, 6), "YABANCI DİL");
             // Tests 7 and 8 count towards maxtest and have 30 questions each, yet carry no name.
             EXPECT_EQ(name(7, 6), "");
             EXPECT_EQ(name(8, 6), "");
             EXPECT_EQ(ctx().maxpuan, 1);
             EXPECT_EQ(ctx().r_puanlar(1), "SBS PUANI");
         }},
        {9, 1, [] {
             EXPECT_EQ(ctx().maxpuan, 2);
             EXPECT_EQ(ctx().r_puanlar(1), "KPSS-4");
             // The second score type is counted in maxpuan although its name is a single blank.
             EXPECT_EQ(ctx().r_puanlar(2), " ");
         }},
        {11, 12, [] {
             // A type has 200 rows and a level starts 10 rows after the one before: type 11 starts
             // at 10 * 200 + 1 = 2001, its level 12 at 2001 + 11 * 10 = 2111.
             EXPECT_EQ(ctx().aktifyer, 2001);
             EXPECT_EQ(ctx().sinifyer, 2111);
             EXPECT_TRUE(ctx().curuk);  // a never edited user type
         }},
        {14, 9, [] {
             EXPECT_FALSE(ctx().curuk);
             EXPECT_EQ(ctx().maxders, 2);
             EXPECT_EQ(ctx().maxpuan, 3);
             EXPECT_EQ(ctx().r_puanlar(3), "LYS-1 Net");
         }},
        {18, 11, [] {  // the delivered user type: one language test
             EXPECT_FALSE(ctx().curuk);
             EXPECT_EQ(ctx().maxtest, 1);
             EXPECT_EQ(name(1, 6), "YABANCI DİL");
             EXPECT_EQ(ctx().r_ssdbf(1, 6), 80);
             EXPECT_EQ(ctx().r_konuno(1, 6), 20);
             EXPECT_EQ(ctx()._dogyan, 4);
         }},
        {3, 9, [] {  // after type 18 and everything before: nothing of them is left
             EXPECT_FALSE(ctx().curuk);
             EXPECT_EQ(ctx().maxtest, 4);
             for (int t = 5; t <= 12; ++t) EXPECT_EQ(ctx().r_dersler(t, 6), " ") << t;
             EXPECT_EQ(ctx().r_konuno(1, 1), 7);
             EXPECT_EQ(ctx().r_ssdbf(1, 1), 40);
             EXPECT_EQ(ctx().r_konuno(1, 2), 0);
         }},
        {13, 1, [] {
             EXPECT_EQ(ctx().maxtest, 10);
             EXPECT_EQ(ctx().r_konuno(10, 6), 44);
             EXPECT_EQ(name(10, 6), "GURUP-10");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("tür %1 seviye %2").arg(c.type).arg(c.level).toStdString());
        // Stale values are planted before each load, so the 0 and the false below can only come
        // from r_atama resetting them.
        ctx().r_ssgercek(1, 6) = 99;
        ctx().varyoko = true;
        setType(c.type, c.level);
        ASSERT_TRUE(kc::r_atama());
        EXPECT_EQ(kp::ws().selectedAlias(), "snvtur");
        EXPECT_EQ(ctx().r_ssgercek(1, 6), 0);
        EXPECT_EQ(ctx().ifadeo, "Şube");
        EXPECT_EQ(ctx().ifades, "Sınıf");
        EXPECT_FALSE(ctx().varyoko);
        c.check();
    }
}

TEST_F(ExamModelTest, TypeThreeAfterTypeTenKeepsNothingOfIt) {
    setType(10, 1);
    ASSERT_TRUE(kc::r_atama());
    EXPECT_EQ(name(12, 6), "FELSEFE");
    setType(3, 1);
    ASSERT_TRUE(kc::r_atama());
    // Type 10 fills twelve tests and type 3 only four, so slots 5 to 12 would still show the old
    // names, counts and subjects if the load wrote only the tests it has.
    for (int t = 5; t <= 12; ++t) {
        EXPECT_EQ(ctx().r_dersler(t, 6), " ");
        EXPECT_EQ(ctx().r_ssdbf(t, 6), 0);
        EXPECT_EQ(ctx().r_konuno(t, 6), 0);
    }
}

TEST_F(ExamModelTest, UndefinedUserTypeSetsCurukAndABuiltInLoadClearsIt) {
    // Type 12 ships with a test count of 0, which makes it undefined: the load itself succeeds,
    // but curuk is set and maxtest is 0.
    setType(12, 5);
    ASSERT_TRUE(kc::r_atama());
    EXPECT_TRUE(ctx().curuk);
    EXPECT_EQ(ctx().maxtest, 0);
    setType(5, 5);
    ASSERT_TRUE(kc::r_atama());
    EXPECT_FALSE(ctx().curuk);
    EXPECT_EQ(ctx().r_ssdbf(1, 6), 100);
    EXPECT_EQ(ctx().r_konuno(1, 6), 24);
    // Tests but no score type: still undefined.
    defineUserType(12, 2, 0);
    setType(12, 5);
    ASSERT_TRUE(kc::r_atama());
    EXPECT_TRUE(ctx().curuk);
}

TEST_F(ExamModelTest, UserTypeReadsTypeRowsAndTheLevelsOwnRows) {
    defineUserType(6, 2, 1);
    kp::Table& t = snvtur();
    // Level 9: test 2 has sub-tests of 5 and 7 questions in subject 11; level 10 is never edited.
    ASSERT_TRUE(t.go(kc::typeBlockStart(6) + 1));
    ASSERT_TRUE(t.replace({{"alttest1", "Alt-1"}, {"alttest3", "Alt-3"}}));
    ASSERT_TRUE(t.go(kc::levelBlockStart(6, 9) + 1));
    // dbfkn0 is the subject of the test itself and dbfkn1 that of its first sub-test. Only the
    // leading number is taken, with or without a blank before it: "11 FİZİK" gives 11, " 9
    // MATEMATİK" gives 9.
    ASSERT_TRUE(t.replace({{"dbfss1", 5}, {"dbfss2", 7}, {"dbfkn0", "11 FİZİK"}, {"dbfkn1", " 9 MATEMATİK"}}));
    setType(6, 9);
    ASSERT_TRUE(kc::r_atama());
    EXPECT_FALSE(ctx().curuk);
    EXPECT_EQ(ctx().maxtest, 2);
    EXPECT_EQ(ctx().maxpuan, 1);
    EXPECT_EQ(ctx().maxders, 3);  // the highest named sub-test
    EXPECT_EQ(ctx()._dogyan, 3);
    EXPECT_EQ(name(2, 6), "DERS-2");
    EXPECT_EQ(name(2, 1), "Alt-1");
    EXPECT_EQ(ctx().r_dersler(2, 2), " ");
    EXPECT_EQ(ctx().r_ssdbf(2, 6), 20);
    EXPECT_EQ(ctx().r_ssdbf(2, 2), 7);
    EXPECT_EQ(ctx().r_konuno(2, 6), 11);
    EXPECT_EQ(ctx().r_konuno(2, 1), 9);
    EXPECT_EQ(ctx().r_puanlar(1), "P1");
    setType(6, 10);
    ASSERT_TRUE(kc::r_atama());
    EXPECT_EQ(ctx().r_ssdbf(2, 2), 0);
    EXPECT_EQ(ctx().r_konuno(2, 6), 0);
    // The 20 questions of the whole test stand in the type's row and so hold for every level; the
    // sub-test counts and subjects came from level 9's row and are 0 at level 10.
    EXPECT_EQ(ctx().r_ssdbf(2, 6), 20);
}

TEST_F(ExamModelTest, CountsBeyondTheArraysAreCutAndAShortTableReadsBlank) {
    kp::Table& t = snvtur();
    ASSERT_TRUE(t.go(kc::typeBlockStart(19)));
    ASSERT_TRUE(t.replace({{"testadet", 40}, {"puanadet", 30}}));
    setType(19, 1);
    ASSERT_TRUE(kc::r_atama());
    EXPECT_EQ(ctx().maxtest, 12);
    EXPECT_EQ(ctx().maxpuan, 12);
    // A table cut short: the rows of the type are not there, the type is undefined.
    kp::TablePtr shortTable = kp::Table::cursor(kc::snvturSchema());
    // The only row belongs to type 1. Type 30 would start at record 29 * 200 + 1 = 5801, and its
    // load must not take the counts of the row that is there.
    ASSERT_TRUE(shortTable->append({{"testadet", 3}, {"puanadet", 1}}));
    kc::ExamModel m = kc::loadExamModel(30, 1, shortTable.get());
    EXPECT_TRUE(m.curuk);
    EXPECT_EQ(m.maxtest, 0);
}

TEST_F(ExamModelTest, ShippedTableLaysOutTheBuiltInTypes) {
    ASSERT_TRUE(kc::shipSnvtur());
    const QString file = path("varlodata/snvtur.dbf");
    // A missing python module fails the test and does not skip it, so a machine without it cannot
    // pass unnoticed.
    if (QProcess::execute("/usr/bin/python3", {"-c", "import dbf"}) != 0) FAIL() << "python3-dbf yok: bash scripts/setup.sh kurar";
    QProcess p;
    // Record numbers below are 1-based; python's rows are 0-based.
    p.start("/usr/bin/python3",
            {"-c",
             "import dbf,sys\n"
             "t=dbf.Table(sys.argv[1], codepage='cp1254'); t.open()\n"
             "r=lambda n: t[n-1]\n"
             "print(len(t))\n"
             "print(r(401).sinavturu.strip(), r(401).testadet, r(401).puanadet, r(401).dogyan)\n"  // type 3
             "print(r(403).anatest.strip(), r(403).soruadet, r(403).alttest4.strip())\n"
             "lv=401+8*10\n"  // type 3, level 9
             "print(r(lv+2).dbfss1, r(lv+2).dbfss4, r(lv+2).dbfkn1.strip(), r(lv+2).dbfkn0.strip() == '')\n"
             "print(r(3401).sinavturu.strip(), r(3401).testadet, r(3401).anatest.strip(), r(3401).soruadet)\n"  // type 18
             "print(r(3401+10).dbfkn0.strip(), r(3402).puanturu.strip(), r(3402).katsayi1)\n"
             "print(r(201+2).anatest.strip(), r(201+20+2).dbfkn0.strip(), r(201+30+2).dbfkn0.strip())\n"  // type 2
             "print(r(2201).sinavturu.strip(), r(2201).testadet, r(2201).anatest.strip() == '')\n",  // type 12
             file});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    // Eight prints are needed before out[7] can be read; a script that stopped early shows its
    // error output here.
    ASSERT_GE(out.size(), 8) << p.readAllStandardError().toStdString();
    EXPECT_EQ(out[0], "6000");
    EXPECT_EQ(out[1], "YGS 4 6 4");
    EXPECT_EQ(out[2], "SOSYAL BİLG 40 DİN KÜLT");
    EXPECT_EQ(out[3], "15 5 14 TARİH True");
    EXPECT_EQ(out[4], "LYS - 5 1 YABANCI DİL 80");
    EXPECT_EQ(out[5], "20 İNGİLİZCE LYS-5 Net 1.0");
    // Test 3 of type 2 has one name in the type row but a subject per level: row 201+20+2 is level
    // 3 with subject 01, row 201+30+2 is level 4 with 04. These are the numbers 1 and 4 that
    // EdgeCases reads back.
    EXPECT_EQ(out[6], "FEN ve TEKN 01 HAYAT BİLG. 04 FEN BİLGİSİ");
    EXPECT_EQ(out[7], "Ders Tanımlı Sınavlar (Max 8 ders) 0 True");
}

TEST_F(ExamModelTest, TwelveTestTypesShareTheNextLevelsFirstRows) {
    // Level rows 11 and 12 of a level are rows 1 and 2 of the next: there the next level's own
    // tests 1 and 2 stand; only level 12 keeps tests 11 and 12 (rows 121, 122 of the block).
    kp::Table& t = snvtur();
    // Type 10 starts at record 1801, so level 2 starts at 1811, which is also where row 11 of
    // level 1 would be.
    ASSERT_TRUE(t.go(kc::levelBlockStart(10, 2)));
    EXPECT_EQ(t.s("dbfkn0"), "07 EDEBİYAT");
    ASSERT_TRUE(t.go(kc::levelBlockStart(10, 12) + 10));
    EXPECT_EQ(t.s("dbfkn0"), "18 SOSYOLOJİ");
    // Record 1922 is row 122 of the block, test 12 of level 12. It has only level data, so the
    // test name column is blank.
    ASSERT_TRUE(t.go(kc::typeBlockStart(10) + 121));
    EXPECT_EQ(t.s("dbfkn0"), "16 FELSEFE");
    EXPECT_EQ(t.s("anatest"), "");
}

TEST_F(ExamModelTest, MissingTableIsBuiltOnceAndAnEditedOneStays) {
    EXPECT_FALSE(kp::Table::exists(path("varlodata/snvtur.dbf")));
    defineUserType(8, 1, 1);  // opening builds it
    EXPECT_TRUE(kp::Table::exists(path("varlodata/snvtur.dbf")));
    // Closing everything makes the next load read the file from disk. A second shipping that
    // rebuilt the table would lose the definition of type 8, and curuk would be true.
    kp::ws().closeAll();
    ASSERT_TRUE(kc::shipSnvtur());
    setType(8, 1);
    ASSERT_TRUE(kc::r_atama());
    EXPECT_FALSE(ctx().curuk);
    EXPECT_EQ(kp::ws()["snvtur"].reccount(), kc::kSnvturRows);
}

}  // namespace

// Exam lists and per-exam tables: layouts from the model, creation, opening and reopening.
#include "core/programenv.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examtables.h"
#include "exams/reading/keys.h"
#include "platform/table.h"

namespace {

using kc::ctx;

// The names come out in lower case and in schema order. Tests look them up with lower-case
// literals and compare their positions, so both properties matter.
QStringList names(const kp::Schema& s) {
    QStringList n;
    for (const kp::FieldDef& f : s) n << f.name.toLower();
    return n;
}

// Matches without regard to case. A missing field gives -1, which no real width equals, so a width
// check on an absent field fails instead of passing by chance.
int widthOf(const kp::Schema& s, const QString& field) {
    for (const kp::FieldDef& f : s)
        if (f.name.compare(field, Qt::CaseInsensitive) == 0) return f.width;
    return -1;
}

// Shared steps for the table tests. openExam brings up a list and then the tables of one exam;
// readBack and line produce the same text format from the files on disk and from the schema, so a
// table can be compared whole.
class ExamTablesTest : public kt::ExamFolderTest {
protected:
    // Opens the exam list of `type` at `level` and makes exam `stem` current.
    void openExam(int type, int level, const QString& stem) {
        setType(type, level);
        // The list is opened before the exam's tables because opening it loads the model that lays
        // out new tables. A failed ASSERT in this helper returns from the helper alone: the test
        // records the failure but goes on with its next statement.
        ASSERT_TRUE(kc::sinavdosyaac());
        // dosyalariac takes the stem from the context, so it has to be set before that call.
        ctx().aktifdosya = stem;
        ASSERT_TRUE(kc::dosyalariac());
    }
    // Field count and names of each table, as another dBase reader sees them.
    QStringList readBack(const QStringList& files) {
        // The script prints one line per file, so the result has as many entries as files passed,
        // in the same order.
        return python("for f in sys.argv[1:]:\n"
                      "    t=dbf.Table(f, codepage='cp1254'); t.open()\n"
                      "    print(len(t), ' '.join(t.field_names))\n",
                      files);
    }
    // Builds the text that the script in readBack prints: the row count, a blank, then the field
    // names joined by blanks. A wrong count, a missing field and a changed order therefore all
    // show up in one comparison.
    static QString line(int rows, const kp::Schema& s) { return QString::number(rows) + u' ' + names(s).join(u' '); }
};

// Field names join the numbers without padding. "testd120" is test 12 with sub-test 0, the total,
// while "testd23" is test 2 with sub-test 3. That is why "testd11" must be absent where a type has
// no sub-tests.
TEST_F(ExamTablesTest, FieldNamesAreBuiltWithoutZeros) {
    const QStringList ten = names(kc::resultsSchema(kc::loadExamModel(10, 1, nullptr)));
    for (const char* f : {"testcev12", "testd120", "testy120", "testnet12", "puan21", "sira64"})
        EXPECT_TRUE(ten.contains(f)) << f;
    EXPECT_FALSE(ten.contains("testd11")) << "type 10 has no sub-tests";
    const QStringList three = names(kc::resultsSchema(kc::loadExamModel(3, 9, nullptr)));
    for (const char* f : {"testd23", "testy23", "testd44", "testy34", "puan64"}) EXPECT_TRUE(three.contains(f)) << f;
    EXPECT_FALSE(three.contains("testd45"));
    // The order: per test its answers, totals, net, then its sub-tests; all puan before all sira.
    const int a = int(three.indexOf("testcev2")), b = int(three.indexOf("testnet2")), c = int(three.indexOf("testy24"));
    // Compares positions within the record: the answers of test 2 come before its net, the net
    // before its sub-test 4, and that before the answers of test 3.
    EXPECT_TRUE(a < b && b < c && c < three.indexOf("testcev3"));
    EXPECT_LT(three.indexOf("puan64"), three.indexOf("sira10"));
    EXPECT_EQ(three.mid(0, 6), QStringList({"sira", "sinif", "ogno", "isim", "ca", "okul"}));
    EXPECT_EQ(three.last(), "i");
}

// Type 1 keeps two sizes apart: columns and question rows exist for eight tests, while maxtest,
// the number in use, is 6. Code that sizes storage by maxtest would not match these tables.
TEST_F(ExamTablesTest, TypeOneIsLaidOutForEightTestsAndUsesSix) {
    openExam(1, 8, "1_5_3012");
    EXPECT_EQ(ctx().maxtest, 6);
    EXPECT_EQ(kp::ws().selectedAlias(), "sinav_1_5_3012");
    EXPECT_EQ(ctx().sele1, "sinav_1_5_3012");
    EXPECT_EQ(ctx().sele2, "konu_1_5_3012");
    EXPECT_EQ(ctx().sele3, "kpss_1_5_3012");
    EXPECT_EQ(ctx().dosya1, "2014/sin8/sinav_1_5_3012.dbf");
    EXPECT_EQ(ctx().dosya2, "2014/sin8/konu_1_5_3012.dbf");
    // sele3 gets its alias for this type too, but no table is opened under it. A filled alias is
    // therefore no proof that the table is there.
    EXPECT_FALSE(kp::ws().isOpen("kpss_1_5_3012"));
    const kp::Table& list = kp::ws()["s_i_n_a_v_1"];
    EXPECT_TRUE(list.hasField("test8a"));
    EXPECT_TRUE(list.hasField("test8s"));
    const kp::Table& results = kp::ws()["sinav_1_5_3012"];
    for (const char* f : {"tur", "mat", "din", "fen", "ink", "dil", "testcev8", "testnet8"}) EXPECT_TRUE(results.hasField(f)) << f;
    // 8 tests of 30 questions give 240 rows; with maxtest it would be 180.
    EXPECT_EQ(kp::ws()["konu_1_5_3012"].reccount(), 240);
    EXPECT_EQ(kp::ws()["sinav_1_5_3012"].order(), "isimx");
}

// The map of type 13 has one row per question, 10 tests of 100, so 1000 rows. Its a_kit and b_kit
// hold the first and last question of a group instead of a position in the test.
TEST_F(ExamTablesTest, LawFacultyMapHasTenTestsAndTwoDefaultGroups) {
    openExam(13, 1, "13_2_1010");
    const kp::Table& results = kp::ws()["sinav_13_2_1010"];
    EXPECT_EQ(widthOf(results.fields(), "testcev10"), 100);
    EXPECT_EQ(widthOf(results.fields(), "hukuk"), 250);
    kp::Table& map = kp::ws()["konu_13_2_1010"];
    ASSERT_EQ(map.reccount(), 1000);
    ASSERT_TRUE(map.go(1));
    EXPECT_EQ(map.n("a_kit"), 1);
    EXPECT_EQ(map.n("b_kit"), 100);
    // The second default group follows the first without a gap: 1 to 100, then 101 to 200. From
    // the third row on there is no default, and a_kit is 0.
    ASSERT_TRUE(map.go(2));
    EXPECT_EQ(map.n("a_kit"), 101);
    EXPECT_EQ(map.n("b_kit"), 200);
    ASSERT_TRUE(map.go(3));
    EXPECT_EQ(map.n("a_kit"), 0);
    ASSERT_TRUE(map.go(1000));
    EXPECT_EQ(map.n("testno"), 10);
}

// a_kit starts again at 1 in each test, so a record number has to be reduced by the questions
// before it. Record 79 is question 29 of test 2, because test 1 takes 50 records; record 200 is
// question 50 of test 4.
TEST_F(ExamTablesTest, QuestionMapNamesTheSubTestOfEachQuestion) {
    openExam(4, 10, "4_1_100");
    kp::Table& map = kp::ws()["konu_4_1_100"];
    ASSERT_EQ(map.reccount(), 200);
    struct Q { int rec, testno, a_kit, dersno; const char* ders; };
    // Records 115 and 116 sit on either side of a sub-test boundary within test 3. Records 41 and
    // 200 belong to a test but to no sub-test, which gives dersno 0 and an empty name.
    for (const Q& q : {Q{1, 1, 1, 1, "TÜRKÇE"}, Q{41, 1, 41, 0, ""}, Q{79, 2, 29, 2, "GEOMETRİ"},
                       Q{115, 3, 15, 1, "TARİH"}, Q{116, 3, 16, 2, "COĞRAFYA"}, Q{200, 4, 50, 0, ""}}) {
        ASSERT_TRUE(map.go(q.rec));
        EXPECT_EQ(map.n("testno"), q.testno) << q.rec;
        EXPECT_EQ(map.n("a_kit"), q.a_kit) << q.rec;
        EXPECT_EQ(map.n("dersno"), q.dersno) << q.rec;
        EXPECT_EQ(map.s("ders_ad"), QString::fromUtf8(q.ders)) << q.rec;
    }
}

TEST_F(ExamTablesTest, FieldKeysHaveNinetyNineRowsAndReopeningAddsNone) {
    openExam(22, 1, "22_3_4455");
    EXPECT_EQ(kp::ws()["kpss_22_3_4455"].reccount(), 99);
    // Closing everything makes the second openExam work from the files on disk. If it filled the
    // table again, the count would be 198.
    kp::ws().closeAll();
    openExam(22, 1, "22_3_4455");
    kp::Table& keys = kp::ws()["kpss_22_3_4455"];
    EXPECT_EQ(keys.reccount(), 99);
    ASSERT_TRUE(keys.go(99));
    EXPECT_EQ(keys.n("alanno"), 99);
}

TEST_F(ExamTablesTest, EveryCreatedTableReadsInAnotherDbfReader) {
    openExam(22, 9, "22_3_4455");
    const kc::ExamModel m22 = kc::loadExamModel(22, 9, nullptr);
    // Type 99 uses the list numbered 97, so the list's name cannot be derived from the type number
    // here.
    setType(99, 9);
    ASSERT_TRUE(kc::sinavdosyaLYS());
    EXPECT_EQ(ctx()._sinav, "s_i_n_a_v_97");
    ctx().aktifdosya = "99_3_5544";
    ASSERT_TRUE(kc::dosyalariaclys());
    EXPECT_EQ(ctx().sele1, "lys_99_3_5544");
    EXPECT_EQ(kp::ws().selectedAlias(), "lys_99_3_5544");
    // The type is still 99 at this point: dosyalariac21 is driven by the stem in the context, and
    // it publishes its alias and path through globals.
    ctx().aktifdosya = "21_3_1";
    ASSERT_TRUE(kc::dosyalariac21());
    EXPECT_EQ(kc::getGlobal("p21")->toText(), "p21_21_3_1");
    EXPECT_EQ(kc::getGlobal("dosyab21")->toText(), "2014/sin9/b21_21_3_1.dbf");
    EXPECT_EQ(kp::ws()["p21_21_3_1"].order(), "p21_21_3_1");
    // The tables are closed before a separate process reads the files.
    kp::ws().closeAll();

    // The order of this file list fixes the meaning of out[0] to out[7] below. A file inserted in
    // the middle shifts the checks after it.
    const QString dir = path("2014/sin9/");
    const QStringList out = readBack({dir + "s_i_n_a_v_22.dbf", dir + "sinav_22_3_4455.dbf", dir + "konu_22_3_4455.dbf",
                                      dir + "kpss_22_3_4455.dbf", dir + "s_i_n_a_v_97.dbf", dir + "lys_99_3_5544.dbf",
                                      dir + "a21_21_3_1.dbf", dir + "p21_21_3_1.dbf"});
    // Has to be an ASSERT, since the lines below index up to out[7].
    ASSERT_EQ(out.size(), 8);
    EXPECT_EQ(out[0], line(0, kc::examListSchema(m22)));
    EXPECT_EQ(out[1], line(0, kc::resultsSchema(m22)));
    EXPECT_EQ(out[2], line(300, kc::questionMapSchema()));
    EXPECT_EQ(out[3], line(99, kc::fieldKeySchema()));
    EXPECT_EQ(out[4], line(0, kc::mergedExamListSchema()));
    EXPECT_EQ(out[5], line(0, kc::mergedResultsSchema()));
    EXPECT_EQ(out[6], line(0, kc::medicalBlocksSchema()));
    EXPECT_EQ(out[7], line(0, kc::practicalMarksSchema()));
    // The surrounding blanks make this match whole names standing next to each other, in this
    // order.
    EXPECT_TRUE(out[5].contains(" s5dd s5dy sr1 ")) << out[5].toStdString();
}

// The type has tests of 10, 0 and 5 questions. The empty one gets no key or answer column, keeps
// its net column, and adds no rows to the map: 10 + 0 + 5 = 15.
TEST_F(ExamTablesTest, AUserTestWithoutQuestionsGetsNoKeyColumn) {
    defineUserType(11, 3, 1, {10, 0, 5});
    setType(11, 5);
    // r_atama puts the type into the context, and modelFromContext then reads it from there, so no
    // list has to be opened for the schema checks.
    ASSERT_TRUE(kc::r_atama());
    const kc::ExamModel m = kc::modelFromContext();
    const QStringList list = names(kc::examListSchema(m));
    EXPECT_TRUE(list.contains("test1a"));
    EXPECT_FALSE(list.contains("test2a"));
    EXPECT_TRUE(list.contains("test3d"));
    const QStringList results = names(kc::resultsSchema(m));
    EXPECT_FALSE(results.contains("testcev2"));
    EXPECT_TRUE(results.contains("testnet2"));  // its counts stay 0
    EXPECT_EQ(kc::questionMapRows(m).size(), 15u);
    openExam(11, 5, "11_1_1");  // and the tables are made
    EXPECT_EQ(kp::ws()["konu_11_1_1"].reccount(), 15);
}

// For an undefined type sinavdosyaac still returns success. The caller has to look at curuk,
// because _sinav goes on naming the list opened before, and no file is created for the new type.
TEST_F(ExamTablesTest, UndefinedTypeOpensNoList) {
    openExam(3, 9, "3_1_1");
    setType(8, 9);
    ASSERT_TRUE(kc::sinavdosyaac());
    EXPECT_TRUE(ctx().curuk);
    EXPECT_EQ(ctx()._sinav, "s_i_n_a_v_3");
    EXPECT_FALSE(kp::Table::exists(path("2014/sin9/s_i_n_a_v_8.dbf")));
}

// Both levels use the alias s_i_n_a_v_3, so the alias alone does not tell them apart. The row
// added at level 9 does: the level 10 list must come up with its own path and no rows.
TEST_F(ExamTablesTest, AnotherLevelClosesTheFirstList) {
    setType(3, 9);
    ASSERT_TRUE(kc::sinavdosyaac());
    ASSERT_TRUE(kp::ws()["s_i_n_a_v_3"].append({{"sinavadi", "Deneme 1"}, {"dosya", "3_1_1"}}));
    setType(3, 10);
    ASSERT_TRUE(kc::sinavdosyaac());
    EXPECT_EQ(kp::ws()["s_i_n_a_v_3"].path(), "2014/sin10/s_i_n_a_v_3.dbf");
    EXPECT_EQ(kp::ws()["s_i_n_a_v_3"].reccount(), 0);
    EXPECT_EQ(kp::ws()["s_i_n_a_v_3"].order(), "tarihx");
}

TEST_F(ExamTablesTest, AnOpenTableKeepsItsRowAndARemovedMapIsMadeAgain) {
    openExam(3, 9, "3_1_1");
    kp::Table& map = kp::ws()["konu_3_1_1"];
    ASSERT_TRUE(map.go(17));
    // A second call must leave a table that is already open where it stands. Reopening it would
    // lose row 17.
    ASSERT_TRUE(kc::dosyalariac());
    EXPECT_EQ(kp::ws()["konu_3_1_1"].recno(), 17);
    kp::ws().closeAll();
    ASSERT_TRUE(QFile::remove(path("2014/sin9/konu_3_1_1.dbf")));
    // The model of the exam list last opened (type 10, twelve tests of 30) lays out the new map.
    setType(10, 9);
    ASSERT_TRUE(kc::sinavdosyaac());
    // Changes the type without opening a list, so the type 10 model stays in force: 12 tests of 30
    // make the 360 rows expected below.
    setType(3, 9);
    ASSERT_TRUE(kc::dosyalariac());
    EXPECT_EQ(kp::ws()["konu_3_1_1"].reccount(), 360);
}

// Rows are written under a two-test layout, then the type grows to three tests. Reopening must
// neither rebuild the files nor fail on the columns they lack.
TEST_F(ExamTablesTest, TablesOfAnOlderLayoutReadTheMissingColumnsEmpty) {
    defineUserType(12, 2, 1, {5});
    openExam(12, 2, "12_1_1");
    kp::Table& list = kp::ws()["s_i_n_a_v_12"];
    ASSERT_TRUE(list.append({{"dosya", "12_1_1"}, {"test1a", "ABCDE"}, {"test2a", "EDCBA"}, {"test1b", "BBBBB"}}));
    ASSERT_TRUE(kp::ws()["sinav_12_1_1"].append({{"isim", "ALİ"}, {"testcev2", "AAAAA"}}));
    kp::ws().closeAll();
    // The type gains a third test: the existing tables keep their layout.
    defineUserType(12, 3, 1, {5});
    setType(12, 2);
    ASSERT_TRUE(kc::sinavdosyaac());
    EXPECT_EQ(ctx().maxtest, 3);
    kp::Table& old = kp::ws()["s_i_n_a_v_12"];
    EXPECT_FALSE(old.hasField("test3a"));
    old.goTop();
    ctx().aktifdosya = old.s("dosya");
    ASSERT_TRUE(kc::dosyalariac());
    kp::Table& results = kp::ws()["sinav_12_1_1"];
    results.goTop();
    // columnText and columnNumber give an empty text and 0 for a column the table does not have,
    // so callers need no hasField check for older tables.
    EXPECT_EQ(kc::columnText(results, "testcev3"), "");
    EXPECT_EQ(kc::columnNumber(results, "testnet3"), 0);
    EXPECT_EQ(kc::columnText(results, "testcev2"), "AAAAA");
    EXPECT_EQ(kc::columnText(old, "test3a"), "");
    // The keys unpack over what the list has.
    ASSERT_TRUE(kc::sorusayiBUL());
    EXPECT_EQ(ctx().tumcevapa, "ABCDEEDCBA");
    // Test 2 has no booklet B key in the list. Its five positions become dashes, which keeps
    // booklet B as long as booklet A.
    EXPECT_EQ(ctx().tumcevapb, "BBBBB-----");
    EXPECT_EQ(ctx().r_ssgercek(1, 6), 5);
    EXPECT_EQ(ctx().r_ssgercek(3, 6), 0);
}

// The stem becomes part of a file name, so separators, an empty stem and a blank one must be
// turned down with a message before any table is opened or created.
TEST_F(ExamTablesTest, AStemThatLeavesTheFolderIsRefused) {
    setType(3, 9);
    ASSERT_TRUE(kc::sinavdosyaac());
    for (const char* stem : {"../../varlodata/sabitler", "a/b", "", "  "}) {
        ctx().aktifdosya = stem;
        kp::Status s = kc::dosyalariac();
        EXPECT_FALSE(s) << stem;
        EXPECT_FALSE(s.message().isEmpty());
    }
    EXPECT_FALSE(QFile::exists(path("varlodata/sinav_.dbf")));
}

}  // namespace

// The rules of the exam-type definitions and their editors, without windows: the type list, the
// hand-over to the editors, editable copies and their writing back, checks, subject links,
// formulas and the trial calculation.
#include "core/catalogue.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examtypes.h"
#include "exams/reading/model.h"
#include "exams/reading/typedefs.h"
#include "exams/scoring/formulas.h"
#include "platform/table.h"
#include "platform/text.h"

namespace {

using kc::ctx;

class TypeDefsTest : public kt::ExamFolderTest {
protected:
    // An exam-type table of `rows` blank rows in place of the shipped one.
    void blankSnvtur(int rows) {
        // ASSERT_ macros return from the enclosing function, so this helper has to be void. The
        // new table is closed again because the test opens it itself through snvtur().
        auto t = kp::Table::create(kc::tablePath(u"snvtur"_qs, kc::DataFolder), kc::snvturSchema());
        ASSERT_TRUE(t.ok()) << t.message().toStdString();
        for (int i = 0; i < rows; ++i) ASSERT_TRUE(t.value()->append());
        t.value()->close();
    }
};

TEST_F(TypeDefsTest, TypeListPadsShortTablesAndRewritesNames) {
    // One table shorter than the 6001 rows the list needs and one longer. Each type owns 200 rows,
    // so type n starts at (n - 1) * 200 + 1 and the 30 blocks end at row 6000.
    for (int rows : {5000, 8001}) {
        blankSnvtur(rows);
        kp::Table& t = snvtur();
        ASSERT_TRUE(t.go(kc::typeBlockStart(6)));
        ASSERT_TRUE(t.replace("sinavturu", QString("ESKİ AD")));
        auto list = kc::prepareTypeList(t);
        ASSERT_TRUE(list.ok()) << list.message().toStdString();
        // The short table grows from 5000 to 6001 rows; the long one must keep its 8001, as
        // padding may not cut anything off.
        EXPECT_EQ(t.reccount(), rows < 6001 ? 6001 : rows);
        ASSERT_EQ(list.value().size(), 30u);
        for (int i = 0; i < 30; ++i) EXPECT_EQ(list.value()[size_t(i)].type, i + 1);
        // Types 6 and 22 have names that differ in punctuation alone, so both are checked. The
        // "ESKİ AD" stored above must give way to the fixed name.
        EXPECT_EQ(list.value()[5].name, "KPSS (Lisans)");
        EXPECT_EQ(list.value()[21].name, "KPSS-Lisans");
        // Cut to the list's 30 characters.
        EXPECT_EQ(list.value()[10].name, QString("Ders Tanımlı Sınavlar (Max 12 Ders)").left(30));
        // The names are also written into the first row of each type's block, not just returned in
        // the list.
        ASSERT_TRUE(t.go(kc::typeBlockStart(6)));
        EXPECT_EQ(kp::rtrim(t.c("sinavturu")), "KPSS (Lisans)");
        ASSERT_TRUE(t.go(kc::typeBlockStart(22)));
        EXPECT_EQ(kp::rtrim(t.c("sinavturu")), "KPSS-Lisans");
        // The next round creates the same table file anew, so the tables are closed before the
        // file is removed.
        kp::ws().closeAll();
        ASSERT_TRUE(QFile::remove(kc::tablePath(u"snvtur"_qs, kc::DataFolder)));
    }
}

TEST_F(TypeDefsTest, EditorContextOfListRowAndLevel) {
    struct Case {
        // aktifyer is the start of the type's block and sinifyer that of the level's ten rows in
        // it. Type 11 at level 12 gives 2001 and 2001 + 11 * 10 = 2111. List row 6 opened at level
        // 1 becomes type 22, hence 4201 and not 1001.
        int row, level, type, aktifyer, sinifyer;
    } cases[] = {{6, 1, 22, 4201, 4201}, {11, 12, 11, 2001, 2111}, {1, 9, 1, 1, 81}, {30, 2, 30, 5801, 5811}};
    defineUserType(11, 3, 2);
    for (const Case& k : cases) {
        ASSERT_TRUE(kc::prepareEditorContext(k.row, "AD", k.level));
        EXPECT_EQ(ctx().ak_sinav, k.type) << k.row;
        EXPECT_EQ(ctx().ak_sinif, k.level);
        EXPECT_EQ(ctx().secsinif, k.level);
        EXPECT_EQ(ctx().aktifyer, k.aktifyer);
        EXPECT_EQ(ctx()._sinifyer, k.sinifyer);
        EXPECT_EQ(ctx()._sinavturu, "AD");
        EXPECT_EQ(ctx()._sinifadi, ctx().r_siniflar(k.level));
        EXPECT_EQ(ctx()._testadet, ctx().maxtest);
        EXPECT_EQ(ctx()._puanadet, ctx().maxpuan);
    }
    // The loop ends on type 30, so type 11 has to be prepared again before its own 3 tests and 2
    // scores can be read from the context.
    ASSERT_TRUE(kc::prepareEditorContext(11, "AD", 12));
    EXPECT_EQ(ctx()._testadet, 3);
    EXPECT_EQ(ctx()._puanadet, 2);
    EXPECT_EQ(ctx()._dogyan, 3);  // dogyan of row aktifyer
}

TEST_F(TypeDefsTest, StoredOptions) {
    struct Case {
        double stored;
        int options, shown;
    } cases[] = {{1, 3, 1}, {3, 3, 3}, {4, 3, 1}, {0, 3, 1}, {2.5, 3, 1}, {-2, 2, 1}, {2, 2, 2}, {3, 2, 1}};
    // A stored whole number from 1 to the number of options is shown as it is; anything else falls
    // back to option 1. So 2.5 is not rounded, and 3 is valid among three options but shows 1
    // among two.
    for (const Case& k : cases) EXPECT_EQ(kc::shownOption(k.stored, k.options), k.shown) << k.stored;
}

TEST_F(TypeDefsTest, CopiesGoBackOnlyIntoTheirFields) {
    kp::Table& t = snvtur();
    // Type 11 starts at 2001 and level 9 lies 8 * 10 rows further on.
    const int first = kc::levelBlockStart(11, 9);
    ASSERT_EQ(first, 2081);
    ASSERT_TRUE(t.go(first));
    ASSERT_TRUE(t.replace({{"dbfss1", 12}, {"taban1", 7.5}}));
    // Each pair names the copy's field first and the table's field second. Copying, comparing and
    // writing back all take this list, so fields outside it stay untouched.
    const kc::FieldPairs counts = {{"sayi1", "dbfss1"}, {"sayi2", "dbfss2"}};
    kp::Table& copy = *kp::ws().put("tders", kc::copyCursor(t, {kc::sameNames({"anatest"}), counts}));
    ASSERT_TRUE(kc::copyRowsIn(copy, t, first, 3, counts));
    ASSERT_EQ(copy.reccount(), 3);
    ASSERT_TRUE(copy.go(1));
    EXPECT_EQ(copy.n("sayi1"), 12);
    EXPECT_FALSE(kc::rowsDiffer(copy, t, first, counts));
    ASSERT_TRUE(copy.go(3));
    // One changed field is in the pairs and one is not. Row 3 of the copy stands for table row
    // first + 2, which is 2083.
    ASSERT_TRUE(copy.replace({{"sayi2", 8}, {"anatest", QString("YOK")}}));
    EXPECT_TRUE(kc::rowsDiffer(copy, t, first, counts));
    ASSERT_TRUE(kc::writeRowsBack(copy, t, first, counts));
    // The shown-only name (still "YOK" in the copy) is no difference and was not written.
    EXPECT_FALSE(kc::rowsDiffer(copy, t, first, counts));
    ASSERT_TRUE(t.go(first + 2));
    EXPECT_EQ(t.n("dbfss2"), 8);
    EXPECT_EQ(kp::trim(t.c("anatest")), "");
    // taban1 is not in the pairs, so its 7.5 must survive the writing back of the row.
    ASSERT_TRUE(t.go(first));
    EXPECT_EQ(t.n("taban1"), 7.5);
    // Rows past the end of a short table read blank and are made when written.
    const int end = t.reccount();
    // Copy row 1 is the table's last row, and rows 2 and 3 lie beyond it. This filling replaces
    // the three earlier rows; six rows written back would reach end + 5 instead of end + 2.
    ASSERT_TRUE(kc::copyRowsIn(copy, t, end, 3, counts));
    ASSERT_TRUE(copy.go(2));
    EXPECT_EQ(copy.n("sayi1"), 0);
    ASSERT_TRUE(copy.replace("sayi1", 5));
    ASSERT_TRUE(kc::writeRowsBack(copy, t, end, counts));
    EXPECT_EQ(t.reccount(), end + 2);
    ASSERT_TRUE(t.go(end + 1));
    EXPECT_EQ(t.n("dbfss1"), 5);
}

TEST_F(TypeDefsTest, TestRowsWithoutQuestionsAreRefused) {
    kp::Table& t = snvtur();
    kp::Table& copy = *kp::ws().put("tders", kc::copyCursor(t, {kc::testFields()}));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(copy.append({{"anatest", QString("DERS")}, {"soruadet", 20}}));
    EXPECT_EQ(kc::testRowsProblem(copy), "");
    struct Case {
        int questions;
        bool refused;
    } cases[] = {{0, true}, {1, false}, {kc::kMaxQuestions, false}, {kc::kMaxQuestions + 1, true}};
    for (const Case& k : cases) {
        // The row is chosen anew each time, so the test does not depend on where testRowsProblem
        // leaves the copy. Row 1 stays valid, which is why the message must name test 2.
        ASSERT_TRUE(copy.go(2));
        ASSERT_TRUE(copy.replace("soruadet", k.questions));
        const QString problem = kc::testRowsProblem(copy);
        EXPECT_EQ(!problem.isEmpty(), k.refused) << k.questions;
        if (k.refused) {
            EXPECT_TRUE(problem.startsWith("2. test (DERS)")) << problem.toStdString();
        }
    }
}

TEST_F(TypeDefsTest, EmptyCaptionsGetTheirDefaults) {
    kp::Table& t = snvtur();
    // The three captions sit in the first three rows of the type's block, in the order ifadeo,
    // ifadeb, ifades, each with its own varyok. Only the middle one is filled here.
    const int top = kc::typeBlockStart(12);
    ASSERT_TRUE(t.go(top + 1));
    ASSERT_TRUE(t.replace({{"ifadeler", QString("ALAN")}, {"varyok", 1}}));
    ASSERT_TRUE(kc::loadCaptions(t, top));
    EXPECT_EQ(ctx().ifadeo, "OKUL");
    EXPECT_EQ(ctx().ifadeb, "ALAN");
    EXPECT_EQ(ctx().ifades, "SINIF");
    EXPECT_FALSE(ctx().varyoko);
    EXPECT_TRUE(ctx().varyokb);
    // The defaults are stored in the table as well as in the context.
    ASSERT_TRUE(t.go(top));
    EXPECT_EQ(kp::rtrim(t.c("ifadeler")), "OKUL");
    ASSERT_TRUE(t.go(top + 2));
    EXPECT_EQ(kp::rtrim(t.c("ifadeler")), "SINIF");
    EXPECT_EQ(kc::wrongsToStore(true, 4), 4);
    // With the rule switched off the number is dropped and 0 is stored.
    EXPECT_EQ(kc::wrongsToStore(false, 4), 0);
    EXPECT_EQ(kc::wrongsToStore(true, 0), 0);
}

TEST_F(TypeDefsTest, SubjectLinks) {
    EXPECT_EQ(kc::subjectLink(11, "FİZİK"), "11 FİZİK");
    EXPECT_EQ(kc::subjectLink(3, "MATEMATİK"), "03 MATEMATİK");
    // The number takes two digits and a space, and the long name is cut so that 20 characters
    // remain in all.
    EXPECT_EQ(kc::subjectLink(22, "ÇOK UZUN BİR DERS ADI OLUR"), QString("22 ÇOK UZUN BİR DERS"));
    // The picker's text has no space after the two digits and is padded with blanks; the link
    // gains the one and loses the others.
    EXPECT_EQ(kc::linkFromPicker("11FİZİK               ").value_or("-"), "11 FİZİK");
    EXPECT_FALSE(kc::linkFromPicker(".").has_value());
    EXPECT_FALSE(kc::linkFromPicker("").has_value());
}

TEST_F(TypeDefsTest, FormulasAsTheCalculatorBuildsThem) {
    EXPECT_EQ(kc::scoring::userFormula(99.5, {0, 1.25}), "99.500+1.250*ee[4,1]+0");
    // Coefficient i belongs to ee[4,i], so index 0 is a placeholder. Zero and negative
    // coefficients leave no term, and 1.0004 is written with three decimals as 1.000.
    EXPECT_EQ(kc::scoring::userFormula(100, {0, 3.5, 0, -2, 1.0004}), "100.000+3.500*ee[4,1]+1.000*ee[4,4]+0");
    EXPECT_EQ(kc::scoring::userFormula(1234.5, {0, 150}), "1234.500+150.000*ee[4,1]+0");
    // The copy's rows give what the stored rows give.
    kp::Table& t = snvtur();
    kp::Table& copy = *kp::ws().put("tders", kc::copyCursor(t, {kc::coefficientFields(2)}));
    ASSERT_TRUE(copy.append({{"taban1", 100}, {"katsayi1", 3.5}, {"katsayi2", 0}}));
    // katsayi1 is left blank here and gives no term, just like the stored 0 in the row above.
    ASSERT_TRUE(copy.append({{"taban1", 0}, {"katsayi2", 1}}));
    EXPECT_EQ(kc::copyFormulas(copy, 2), (std::vector<QString>{"100.000+3.500*ee[4,1]+0", "0.000+1.000*ee[4,2]+0"}));
}

TEST_F(TypeDefsTest, TrialCalculation) {
    const std::vector<QString> formulas = {"100.000+3.500*ee[4,1]+0", "10.000+1.000*ee[4,2]+0"};
    struct Case {
        // The values are the type's question count, the trial's question count, rights and wrongs.
        // {40, 20, 10, 4} gives 10 - 4 / 4 = 9, and in proportion 9 * 40 / 20 = 18. With 0 trial
        // questions there is nothing to divide by, so the proportional net is empty.
        kc::TrialTest test;
        bool proportional;
        std::optional<double> net;
    } cases[] = {
        {{40, 40, 20, 8}, false, 18.0},
        {{40, 20, 10, 4}, true, 18.0},   // the net 9 scaled from 20 to 40 questions
        {{40, 20, 10, 4}, false, 9.0},
        {{40, 0, 10, 4}, true, std::nullopt},
        {{40, 0, 10, 4}, false, 9.0},
        {{40, 40, 0, 3}, false, -0.75},  // four wrongs cancel one right, whatever the type's rule
    };
    for (const Case& k : cases) {
        const auto net = kc::trialNet(k.test, k.proportional);
        EXPECT_EQ(net.has_value(), k.net.has_value());
        if (net && k.net) {
            EXPECT_DOUBLE_EQ(*net, *k.net);
        }
    }
    // Nets are counted from index 1 like the coefficients: 100 + 3.5 * 18 = 163 and 10 + 1 * 4 =
    // 14.
    auto scores = kc::trialScores(formulas, {0.0, 18.0, 4.0});
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_DOUBLE_EQ(scores[0].value_or(-1), 163.0);
    EXPECT_DOUBLE_EQ(scores[1].value_or(-1), 14.0);
    // One missing net empties every score, even the first, whose formula uses test 1 alone.
    scores = kc::trialScores(formulas, {0.0, 18.0, std::nullopt});
    EXPECT_FALSE(scores[0].has_value());
    EXPECT_FALSE(scores[1].has_value());
}

TEST_F(TypeDefsTest, CopyToAllLevelsSkipsTheFirstLevel) {
    const std::vector<int> blocks = kc::otherLevelBlocks(kc::typeBlockStart(12));
    ASSERT_EQ(blocks.size(), 15u);
    // Blocks are ten rows apart: the first is level 2 at 2211, the last level 16 at 2351. Level 1
    // at 2201 is left out.
    for (size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(blocks[i], 2201 + 10 * int(i + 1));
    EXPECT_EQ(blocks.back(), 2201 + 150);
}

}  // namespace

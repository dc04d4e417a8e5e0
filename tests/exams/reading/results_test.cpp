// Results grid and manual entry rules: filter lists and renumbering, the sub-test probe, the
// ruler, the YGS variant, the fields a table offers; the pool picker's opening row and search.
#include "core/pool.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examtables.h"
#include "exams/reading/poolsearch.h"
#include "exams/reading/results.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"

namespace {

using kc::ctx;
using kp::Value;

// Checks the rules behind the results grid and the manual entry without building a window. Each
// test opens the results table of an exam, or a table in memory with the same kind of fields,
// calls the rule on it and reads the records back.
class ResultsRules : public kt::ExamFolderTest {
protected:
    // The type and level come first and the active file name before dosyalariac(), which opens the
    // tables that sele1 then names. It returns a reference, so failures are recorded with EXPECT.
    kp::Table& openResults(int type, int level, const QString& stem) {
        setType(type, level);
        EXPECT_TRUE(kc::sinavdosyaac());
        ctx().aktifdosya = stem;
        EXPECT_TRUE(kc::dosyalariac());
        return kp::ws()[ctx().sele1];
    }
    // Returns a row's stored number, or -1 when no row has the name. It goes by record number,
    // which also reaches rows the filter hides, and it leaves the table on the row found.
    static int sira(kp::Table& t, const QString& name) {
        for (int r = 1; r <= t.reccount(); ++r)
            if (t.go(r) && t.s("isim") == name) return qRound(t.n("sira"));
        return -1;
    }
};

// Numbers follow the name order among the rows the filter lets through, so AHMET becomes 1
// although ZEYNEP was appended first. CAN, whose school is empty, is hidden and keeps 0.
TEST_F(ResultsRules, FilterRenumbersOnlyTheRowsItLetsThrough) {
    kp::Table& t = openResults(4, 10, "4_53_0709");
    ASSERT_TRUE(t.append({{"isim", Value("ZEYNEP")}, {"okul", Value(" 01")}, {"sinif", Value("10-B")}}));
    ASSERT_TRUE(t.append({{"isim", Value("AHMET")}, {"okul", Value("01 ")}, {"sinif", Value("10-A")}}));
    ASSERT_TRUE(t.append({{"isim", Value("CAN")}, {"okul", Value("")}, {"sinif", Value("10-A")}}));
    t.setOrder("isimx");
    // The list offers each stored spelling as its own entry, padded to the field's width of five,
    // after the entry for all rows. The filter below is looser and compares without the blanks.
    EXPECT_EQ(kc::resultsFilterList(t, "okul"), QStringList({QString::fromUtf8("Tümü"), "     ", " 01  ", "01   "}));
    kc::ResultsFilter f;
    f.okul = "01";  // blanks around the stored value do not matter
    t.setFilter(f.predicate());
    ASSERT_TRUE(kc::sirayaz(t));
    EXPECT_EQ(sira(t, "AHMET"), 1);
    EXPECT_EQ(sira(t, "ZEYNEP"), 2);
    EXPECT_EQ(sira(t, "CAN"), 0);
    // Both conditions now apply and only ZEYNEP passes. She is numbered 1 while the hidden AHMET
    // keeps his earlier 1, so numbers are unique only among the visible rows.
    f.sinif = "10-B";
    t.setFilter(f.predicate());
    ASSERT_TRUE(kc::sirayaz(t));
    EXPECT_EQ(sira(t, "ZEYNEP"), 1);
    EXPECT_EQ(sira(t, "AHMET"), 1) << "hidden rows keep their numbers";
    // An empty school filters the rows with an empty school.
    kc::ResultsFilter empty;
    // An empty value is a condition, unlike a value not set: sinif is left alone here and
    // restricts nothing, while okul lets only CAN through.
    empty.okul = "";
    t.setFilter(empty.predicate());
    EXPECT_EQ(t.count(), 1);
    kc::publishResultsFilter(kc::resultsFilterList(t, "okul"), {QString::fromUtf8("Tümü")}, {QString::fromUtf8("Tümü")}, f);
    EXPECT_EQ(kp::vars().rows("l_okul"), 4);
    EXPECT_EQ(kp::vars().get("hangisinif")->toText(), "10-B");
    EXPECT_EQ(kp::vars().get("hkosul2")->toText(), ".t.");
    EXPECT_EQ(kp::vars().get("hkosul1s")->toText(), "01");
}

TEST_F(ResultsRules, MaxdersComesFromTheTable) {
    // Type 3 at level 9 has four sub-tests in test 3; type 10 has none.
    EXPECT_EQ(kc::probeMaxders(openResults(3, 9, "3_11_0101")), 4);
    EXPECT_EQ(kc::probeMaxders(openResults(10, 9, "10_11_0101")), 3);
    EXPECT_EQ(kc::probeMaxders(openResults(7, 1, "7_11_0101")), 3);
}

TEST_F(ResultsRules, RulerVariantAndFields) {
    // The ruler repeats the digits 1 to 9 and 0, so place 45 shows a 5.
    EXPECT_EQ(kc::rulerText(45), "123456789012345678901234567890123456789012345");
    EXPECT_EQ(kc::rulerText(0), "");
    EXPECT_EQ(kc::ygsFields(), QStringList({"testd10", "testy10", "testd20", "testy20", "testd30", "testy30", "testd40",
                                            "testy40", "puan10", "puan20", "puan30", "puan40", "puan50", "puan60"}));
    // The variant needs both a fitting type and a name that starts with the YGS mark: types 3 and
    // 4 pass, type 5 does not, and the mark further inside the name does not count.
    EXPECT_TRUE(kc::ygsEntryVariant(4, "YGS-2016 NISAN DENEME"));
    EXPECT_TRUE(kc::ygsEntryVariant(3, "YGS-2014"));
    EXPECT_FALSE(kc::ygsEntryVariant(4, "DENEME YGS-2016"));
    EXPECT_FALSE(kc::ygsEntryVariant(5, "YGS-2016"));
    // Three tests of 20, 45 and 30 questions: the largest gives 45, and there is one answer field
    // for each test.
    defineUserType(11, 3, 1, {20, 45, 30});
    kp::Table& t = openResults(11, 9, "11_11_0101");
    EXPECT_EQ(kc::largestTest(), 45);
    EXPECT_EQ(kc::answerFields(t), QStringList({"testcev1", "testcev2", "testcev3"}));
    EXPECT_TRUE(kc::bookletFields(t).isEmpty());
    EXPECT_EQ(kc::identityFields(t).size(), 8u);
    // The merged results table offers only the boxes it has fields for.
    auto merged = kp::Table::cursor(kc::mergedResultsSchema());
    QStringList fields;
    for (const kc::EntryField& f : kc::identityFields(*merged)) fields << f.field;
    EXPECT_EQ(fields, QStringList({"isim", "ogno", "okul", "sinif", "bolum"}));
    EXPECT_TRUE(kc::answerFields(*merged).isEmpty());
    // The merged table has no kimlikno and no ca field. These values are passed over and the save
    // still succeeds with the name.
    ASSERT_TRUE(kc::saveEntry(*merged, true, {{"isim", "ALİ"}, {"kimlikno", "123"}, {"ca", "A"}}));
    EXPECT_EQ(merged->s("isim"), QString::fromUtf8("ALİ"));
    // A change without a current row writes nothing.
    merged->goBottom();
    // One step past the last row leaves no current row. The change then reports success but
    // neither writes nor appends.
    merged->skip();
    ASSERT_TRUE(kc::saveEntry(*merged, false, {{"isim", "VELİ"}}));
    EXPECT_EQ(merged->reccount(), 1);
}

class PoolRules : public kt::ExamFolderTest {
protected:
    // Builds a pool in memory and indexes it by name; opening and searching both depend on that
    // order, not on the order in which the names were appended.
    kp::TablePtr pool(const QStringList& names) {
        auto p = kp::Table::cursor(kc::poolSchema());
        for (const QString& n : names) EXPECT_TRUE(p->append({{"adisoyadi", Value(n)}}));
        EXPECT_TRUE(p->addTag({"adisoyadix", "adisoyadi"}));
        return p;
    }
};

// The search starts with the first 8 characters and drops one at a time until a name begins with
// the rest; the number returned is the length that matched. "AHMET YX" finds nothing and "AHMET Y"
// finds three names, of which AHMET YIL is first in order. At 0 the first row is taken.
TEST_F(PoolRules, OpensAtTheLongestMatchingPrefix) {
    auto p = pool({"AHMET YILMAZ", "AHMET YILDIZ", "AHMET YIL", "AYŞE KAYA", "BURAK ÖZ"});
    struct Case {
        const char* degisen;
        int n;
        const char* row;
    } cases[] = {{"AHMET YXXXXX", 7, "AHMET YIL"},  // 8 characters find nothing, 7 do
                 {"AHMET YILXAZ", 8, "AHMET YIL"},
                 {"AYXXXXXX", 2, "AYŞE KAYA"},
                 {"BZZZZZ", 1, "BURAK ÖZ"},
                 {"ZEKİ", 0, "AHMET YIL"},
                 {"", 0, "AHMET YIL"}};
    for (const Case& c : cases) {
        // The name is padded to 25 characters, as a value read from a field would be, so the empty
        // case arrives as blanks.
        EXPECT_EQ(kc::poolOpeningRow(*p, QString::fromUtf8(c.degisen).leftJustified(25)), c.n) << c.degisen;
        EXPECT_EQ(p->s("adisoyadi"), QString::fromUtf8(c.row)) << c.degisen;
    }
}

TEST_F(PoolRules, SearchWrapsAndSaysWhenNothingElseHoldsTheText) {
    const QString longName = QString::fromUtf8("ZZZZZZZZZZZZZZZZZZZZZZQRS");  // 25: "QRS" at 23-25 only
    auto p = pool({"ALİ KAYA", "CAN KAYA", "DENİZ ÖZ", "EMRE KAYAN", longName});
    p->goTop();
    // Blanks around the text and its case do not matter. The search begins after the current row,
    // which is why it finds CAN KAYA although the row it starts on, ALİ KAYA, holds the text too.
    EXPECT_EQ(kc::poolSearch(*p, " kaya "), kc::PoolSearch::Found);
    EXPECT_EQ(p->s("adisoyadi"), "CAN KAYA");
    EXPECT_EQ(kc::poolSearch(*p, "kaya"), kc::PoolSearch::Found);
    EXPECT_EQ(p->s("adisoyadi"), "EMRE KAYAN");
    EXPECT_EQ(kc::poolSearch(*p, "kaya"), kc::PoolSearch::Found);
    EXPECT_EQ(p->s("adisoyadi"), QString::fromUtf8("ALİ KAYA")) << "past the last row it wraps";
    // Only the row it starts on holds the text.
    p->seek("DEN");
    EXPECT_EQ(kc::poolSearch(*p, QString::fromUtf8("deniz")), kc::PoolSearch::OnlyThisOne);
    EXPECT_EQ(p->s("adisoyadi"), QString::fromUtf8("DENİZ ÖZ"));
    // A miss moves to the first row, whereas OnlyThisOne stays where it was.
    EXPECT_EQ(kc::poolSearch(*p, "QRS"), kc::PoolSearch::NotFound);
    EXPECT_EQ(p->s("adisoyadi"), QString::fromUtf8("ALİ KAYA"));
    // From the last row the search goes on at the first.
    p->goBottom();
    EXPECT_EQ(kc::poolSearch(*p, "AL"), kc::PoolSearch::Found);
    EXPECT_EQ(p->s("adisoyadi"), QString::fromUtf8("ALİ KAYA"));
    // A blank text is no search at all, and neither is one in a pool with a single row, which has
    // no other row to go to.
    EXPECT_EQ(kc::poolSearch(*p, "  "), kc::PoolSearch::Skipped);
    EXPECT_EQ(kc::poolNoOtherText(), QString::fromUtf8("başka kayıt bulunamadı"));
    EXPECT_EQ(kc::poolNotFoundText(), QString::fromUtf8("kayıt bulunamadı"));
    auto one = pool({"TEK KİŞİ"});
    one->goTop();
    EXPECT_EQ(kc::poolSearch(*one, "TEK"), kc::PoolSearch::Skipped);
}

}  // namespace

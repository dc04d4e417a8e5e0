/*
 * Evaluates report procedures as expression text and compares the text or number they return with
 * worked results. A test builds in-memory cursors, puts those that a procedure finds by alias into
 * the workspace, sets variables or globals, then evaluates the call with one cursor as the current
 * table. Several checks also look at side effects: globals written, record positions and the
 * selected alias. Variables and context outlive a single test, so the fixture resets them first
 * and each test sets what its calls read. The amounts in words are tested by direct calls, without
 * the fixture.
 */
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "core/context.h"
#include "core/programenv.h"
#include "core/reportprocs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

using namespace kc;
using kp::Value;

namespace {

class ReportProcs : public kt::ProgramFolderTest {
protected:
    // The base fixture goes first. Clearing the variables and the context keeps values such as
    // sectoplam or r_ssgercek from one test out of the next.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        registerReportProcedures();
        kp::vars().clear();
        resetContext();
    }
    // A failed evaluation is recorded with the expression and its message, and an empty Value is
    // returned so that the test goes on. A test that expects a refusal must therefore call
    // kp::evaluate itself. The table may be null when the expression reads no current row.
    Value eval(const QString& text, kp::Table* t = nullptr) {
        ProgramEnv env(t);
        auto r = kp::evaluate(text, env);
        EXPECT_TRUE(r.ok()) << text.toStdString() << ": " << r.message().toStdString();
        return r.ok() ? r.value() : Value();
    }
};

}  // namespace

TEST(AmountsInWords, TurkceTable) {
    struct Case { double amount; const char16_t* words; };
    // Spaces are part of the expected text. A thousands group of 1 is written BİN, not BİR BİN,
    // and an absent lira or kuruş part is left out altogether. The limit is twelve digits before
    // the decimal point: 999999999999.99 is still spelled out, while thirteen digits give a
    // message, as a negative amount does.
    const Case cases[] = {
        {1250.75, u"   BİN İKİYÜZELLİ  TL. YETMİŞBEŞ KR"},
        {2000000, u"İKİ MİLYON   TL. "},
        {1000, u"   BİN   TL. "},
        {1001, u"   BİN BİR  TL. "},
        {110000, u"YÜZON BİN   TL. "},
        {0.50, u"ELLİ KR"},
        {0, u""},
        {100, u"YÜZ  TL. "},
        // the whole amount is rounded first: no "YÜZ KR"
        {12.996, u"ONÜÇ  TL. "},
        {0.005, u"BİR KR"},
        {-5, u"EKSİ TUTAR YAZIYA ÇEVRİLEMEZ"},
        {1234567890123.45, u"TUTAR YAZIYA ÇEVRİLEMEYECEK KADAR BÜYÜK"},
        {999999999999.99, u"DOKUZYÜZDOKSANDOKUZ MİLYAR DOKUZYÜZDOKSANDOKUZ MİLYON DOKUZYÜZDOKSANDOKUZ BİN DOKUZYÜZDOKSANDOKUZ  TL. DOKSANDOKUZ KR"},
    };
    for (const Case& c : cases) EXPECT_EQ(TURKCE(c.amount), QString::fromUtf16(c.words)) << c.amount;
    // Unlike the thousands, a leading one is spoken before MİLYAR.
    EXPECT_EQ(sayilar(1000000000), QStringLiteral("BİR MİLYAR "));
    EXPECT_EQ(sayilar(1e13), QString());  // does not fit into 12 characters
    // The second argument picks the group: 2 is the thousands, where a lone 1 becomes BİN, and 1
    // is the units. In the next check the minus sign is skipped, so "-12" reads as twelve.
    EXPECT_EQ(HESS(QStringLiteral("  1"), 2), QStringLiteral("   BİN "));
    EXPECT_EQ(HESS(QStringLiteral("-12"), 1), QStringLiteral("ONİKİ"));
}

TEST_F(ReportProcs, Karne3CevapAndYazici) {
    auto t = kp::Table::cursor({{"ca", 'C', 1}, {"_TEST12B", 'C', 30}, {"_TEST12A", 'C', 30},
                                {"TEST1_2", 'C', 30}, {"t1_2a_d", 'N', 3}, {"t1_2b_d", 'N', 3},
                                {"t1_3a_d", 'N', 3}, {"t2_4d_y", 'N', 3}});
    // The row has booklet B, so the key must come from _TEST12B. Reading _TEST12A by mistake would
    // change both answers checked below.
    ASSERT_TRUE(t->append({{"ca", "B"}, {"_TEST12B", "ABCD"}, {"_TEST12A", "DDDD"}, {"TEST1_2", "ABDD"},
                           {"t1_2a_d", 4}, {"t1_2b_d", 5}, {"t1_3a_d", 1}, {"t2_4d_y", 7}}).ok());
    // The answers ABDD are marked against the key ABCD: a match keeps its capital and a wrong
    // answer turns lower case, so the third mark is d. With 'X' the key itself is returned.
    EXPECT_EQ(eval("KARNE3CEVAP(1, 2, 'ZUBEL')", t.get()).toText().left(4), QStringLiteral("ABdD"));
    EXPECT_EQ(kp::rtrim(eval("KARNE3CEVAP(1, 2, 'X')", t.get()).toText()), QStringLiteral("ABCD"));
    // The correct counts of test 1 are added over its parts: 4 + 5 + 1 = 10. The column ending in
    // _y stays out of this sum and alone makes up YAN_GENEL. A total with nothing to add is 0, not
    // an error.
    EXPECT_EQ(eval("KARNE3YAZICI('DOG_SAY1', '')", t.get()).toNumber(), 10);
    EXPECT_EQ(eval("KARNE3YAZICI('YAN_GENEL', '')", t.get()).toNumber(), 7);
    EXPECT_EQ(eval("KARNE3YAZICI('SS_GENEL', '')", t.get()).toNumber(), 0);
}

TEST_F(ReportProcs, KarnedegerKinds) {
    auto t = kp::Table::cursor({{"testnet1", 'N', 6, 2}, {"testnet2", 'N', 6, 2}, {"testd10", 'N', 3},
                                {"testd20", 'N', 3}, {"testy10", 'N', 3}});
    ASSERT_TRUE(t->append({{"testnet1", 7.5}, {"testnet2", 3}, {"testd10", 9}, {"testd20", 4}, {"testy10", 6}}).ok());
    ctx().r_ssgercek(1, 6) = 10;
    // The zero must not end up as a divisor: karnedeger('B', 2) has a net of 3 over 0 questions
    // and is expected to give 0.
    ctx().r_ssgercek(2, 6) = 0;  // a test without questions
    struct Case { const char* expr; double want; };
    // 'B' is the net as a percentage of the questions: 7.5 / 10 * 100 = 75. With number 0 the
    // other kinds add up the tests: D is 9 + 4, N is 7.5 + 3 and S is 10 + 0. An unknown kind
    // gives 0.
    for (auto c : {Case{"karnedeger('B', 1)", 75}, Case{"karnedeger('B', 0)", 0}, Case{"karnedeger('B', 2)", 0},
                   Case{"karnedeger('D', 0)", 13}, Case{"karnedeger('Y', 0)", 6}, Case{"karnedeger('N', 0)", 10.5},
                   Case{"karnedeger('S', 0)", 10}, Case{"karnedeger('Q', 1)", 0}})
        EXPECT_DOUBLE_EQ(eval(c.expr, t.get()).toNumber(), c.want) << c.expr;
}

TEST_F(ReportProcs, TaramakarneBookletsAndMarks) {
    auto t = kp::Table::cursor({{"ca", 'C', 1}, {"yds_A", 'C', 100}, {"yds_C", 'C', 100}, {"cevaplar", 'C', 100}});
    const QString keyA = QString(50, u'A') + QString(50, u'B');
    const QString keyC = QStringLiteral("CCDD") + QString(96, u' ');
    ASSERT_TRUE(t->append({{"ca", " "}, {"yds_A", keyA}, {"yds_C", keyC}, {"cevaplar", "CDDA"}}).ok());
    // A blank booklet falls back to key A. 'u' returns the first 50 characters of the key and 'x'
    // the remaining 50.
    EXPECT_EQ(eval("taramakarne('ca', 'u')", t.get()).toText(), keyA.left(50));
    EXPECT_EQ(eval("taramakarne('ca', 'x')", t.get()).toText(), keyA.mid(50));
    // The booklet letter is stored in lower case on purpose: it must still select yds_C.
    ASSERT_TRUE(t->replace("ca", Value("c")).ok());
    EXPECT_EQ(eval("taramakarne('ca', 'u')", t.get()).toText(), keyC.left(50));
    // CDDA against the key CCDD gives C, d, D, a: wrong answers are in lower case, and an
    // unanswered place stays blank.
    EXPECT_EQ(eval("taramakarne('oc', 'u')", t.get()).toText().left(5), QStringLiteral("CdDa "));
}

TEST_F(ReportProcs, MaddenoScalesAndAttendanceCodes) {
    auto t = kp::Table::cursor({{"testcev1", 'C', 170}, {"mad1", 'N', 3}, {"mad13", 'N', 3}, {"mad2", 'N', 3}});
    ASSERT_TRUE(t->append({{"testcev1", QString(170, u' ')}}).ok());
    QString answers(170, u' ');
    answers[166] = u'D';  // item 167 belongs to scales 1 and 13
    ASSERT_TRUE(t->append({{"testcev1", answers}}).ok());
    kp::ws().put("envanter", t);
    // mad3..mad16 are missing from this table: the procedure must refuse rather than write elsewhere
    auto r = kp::evaluate("maddeno2('hesap')", ProgramEnv(t.get()));
    EXPECT_FALSE(r.ok());

    // The complete schema has all of mad1 to mad16, so the same call now succeeds.
    auto full = kp::Table::cursor([] {
        kp::Schema s{{"testcev1", 'C', 170}};
        for (int i = 1; i <= 16; ++i) s.push_back({QStringLiteral("mad%1").arg(i), 'N', 3});
        return s;
    }());
    ASSERT_TRUE(full->append({{"testcev1", QString(170, u' ')}}).ok());
    ASSERT_TRUE(full->append({{"testcev1", answers}}).ok());
    kp::ws().put("envanter", full);
    eval("maddeno2('hesap')", full.get());
    // The procedure works through every row and leaves the table on the first. That row has no
    // answers, so all its scales are 0.
    EXPECT_EQ(full->recno(), 1);
    for (int i = 1; i <= 16; ++i) EXPECT_EQ(full->n(QStringLiteral("mad%1").arg(i)), 0) << i;
    full->skip();
    // An answer counts by its letter, A as 1 up to D as 4. The single D on item 167 therefore adds
    // 4 to scales 1 and 13 and nothing to scale 2.
    EXPECT_EQ(full->n("mad1"), 4);
    EXPECT_EQ(full->n("mad13"), 4);
    EXPECT_EQ(full->n("mad2"), 0);

    auto dev = kp::Table::cursor({{"gun1", 'C', 12}, {"gun2", 'C', 12}});
    ASSERT_TRUE(dev->append({{"gun1", "R"}, {"gun2", "X"}}).ok());
    setGlobal("_devtur", Value(1));
    // With _devtur 1 the code R is expanded and X prints nothing. With _devtur 2 the stored text
    // comes back as it is.
    EXPECT_EQ(eval("dev_12(1)", dev.get()).toText(), QStringLiteral("Rpr"));
    EXPECT_EQ(eval("dev_12(2)", dev.get()).toText(), QString());
    setGlobal("_devtur", Value(2));
    EXPECT_EQ(kp::rtrim(eval("dev_12(1)", dev.get()).toText()), QStringLiteral("R"));
    ASSERT_TRUE(dev->replace("gun1", Value("AAAABBBBCCCC")).ok());
    // The twelve characters of a day are read in groups of four, so group 2 is characters 5 to 8.
    EXPECT_EQ(eval("dev_3(1, 2)", dev.get()).toText(), QStringLiteral("BBBB"));
}

TEST_F(ReportProcs, ListsGlobalsAndPaymentPlan) {
    kp::vars().set("maxkonu", Value(2));
    auto konuu = kp::Table::cursor({{"sosa1", 'N', 3}, {"dog1", 'N', 3}, {"yan1", 'N', 3}, {"ipt1", 'N', 3},
                                    {"dpuan1", 'N', 6, 1}});
    ASSERT_TRUE(konuu->append({{"sosa1", 20}, {"dog1", 12}, {"yan1", 3}, {"ipt1", 1}, {"dpuan1", 45.25}}).ok());
    kp::ws().put("konuu", konuu);
    // Blanks are not stored but worked out: 20 questions - 12 - 3 - 1 = 4.
    EXPECT_EQ(eval("liste21('bos', 1)").toText(), QStringLiteral(" 4"));
    EXPECT_EQ(eval("liste21('dpuan', 1)").toText(), QStringLiteral(" 45.3"));
    // Topic 3 lies beyond maxkonu, which is 2, and prints a single space.
    EXPECT_EQ(eval("liste21('dog', 3)").toText(), QStringLiteral(" "));

    kp::vars().set("sectoplam", Value(2));
    kp::vars().dimension("gecici", 5);
    // The element holds an expression, not a finished text. kriteryaz evaluates it against the
    // current row, and an index above sectoplam gives an empty text.
    kp::vars().setElement("gecici", 2, Value("ALLTRIM(ad) + '!'"));
    auto row = kp::Table::cursor({{"ad", 'C', 10}});
    ASSERT_TRUE(row->append({{"ad", "Ayşe"}}).ok());
    EXPECT_EQ(eval("kriteryaz(2)", row.get()).toText(), QStringLiteral("Ayşe!"));
    EXPECT_EQ(eval("kriteryaz(3)", row.get()).toText(), QString());
    setGlobal("ara", Value("ALİ"));
    EXPECT_EQ(eval("VOKBUL(13)").toText(), QStringLiteral("ALİ"));

    auto plan = kp::Table::cursor({{"yazno", 'N', 3}, {"cumle", 'C', 60}, {"ozel1", 'C', 20}});
    ASSERT_TRUE(plan->append({{"yazno", 12}}).ok());
    kp::ws().put("muhborc", kp::Table::cursor({{"taksit", 'C', 9}, {"vadetar", 'D', 8}, {"miktar", 'N', 10, 2}}));
    EXPECT_EQ(eval("ovraplan()", plan.get()).toText(), QString());
    // without a down payment, line 12 is the first instalment
    ASSERT_TRUE(kp::ws()["muhborc"].append({{"taksit", "1.TAKSİT"}, {"vadetar", QDate(2014, 1, 5)}, {"miktar", 250.5}}).ok());
    // Fixed columns: 9 for the name, 20 blanks, 10 for the date as day/month/year, 19 blanks, and
    // 8 for the right-aligned amount.
    const QString first = QStringLiteral("1.TAKSİT ") + QString(20, u' ') + QStringLiteral("05/01/2014") + QString(19, u' ') +
                          QStringLiteral("  250.50");
    EXPECT_EQ(eval("ovraplan()", plan.get()).toText(), first);
    // with one, the down payment (row 1) is left to the other lines
    kp::ws().put("muhborc", kp::Table::cursor({{"taksit", 'C', 9}, {"vadetar", 'D', 8}, {"miktar", 'N', 10, 2}}));
    ASSERT_TRUE(kp::ws()["muhborc"].append({{"taksit", "PEŞİNAT"}, {"miktar", 1000}}).ok());
    ASSERT_TRUE(kp::ws()["muhborc"].append({{"taksit", "1.TAKSİT"}, {"vadetar", QDate(2014, 1, 5)}, {"miktar", 250.5}}).ok());
    EXPECT_EQ(eval("ovraplan()", plan.get()).toText(), first);
    ASSERT_TRUE(plan->replace("yazno", Value(13)).ok());
    // Starting from row 1 makes the position check below meaningful, since the procedure has to
    // look further down the table.
    kp::ws()["muhborc"].goTop();
    EXPECT_EQ(eval("ovraplan()", plan.get()).toText(), QString());
    EXPECT_EQ(kp::ws()["muhborc"].recno(), 1);  // the card's plan grid keeps its row
}

TEST_F(ReportProcs, NumbersGivenToHessAndBlankColumns) {
    // A number and a space-padded text must give the same words.
    EXPECT_EQ(eval("HESS(7, 1)").toText(), QStringLiteral("YEDİ"));
    EXPECT_EQ(eval("HESS('  7', 1)").toText(), QStringLiteral("YEDİ"));
    EXPECT_EQ(eval("HESS(125, 1)").toText(), QStringLiteral("YÜZYİRMİBEŞ"));
    kp::vars().set("sectoplam", Value(3));
    kp::vars().dimension("gecici", 3);
    kp::vars().setElement("gecici", 1, Value(" "));  // the comparison form leaves entry 1 blank
    EXPECT_EQ(eval("kriteryaz(1)").toText(), QString());
}

TEST_F(ReportProcs, OlderYgsCoefficients) {
    // The inputs include a fraction and a negative value, so the expected scores cover both.
    for (auto [n, v] : {std::pair{"t", 10.0}, {"s", 5.25}, {"m", -1.5}, {"f", 20.0}}) setGlobal(n, Value(v));
    eval("puanhes(2)");
    EXPECT_FALSE(getGlobal("ygs1puan").has_value());  // only type 3 computes
    eval("puanhes(3)");
    const double want[] = {183.15425, 204.86975, 171.01875, 166.25375, 162.14475, 174.5355};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(getGlobal(QStringLiteral("ygs%1puan").arg(i + 1))->toNumber(), want[i], 1e-9) << i + 1;
}

TEST_F(ReportProcs, ManualInventoryAndSessionGrouping) {
    kp::Schema s;
    for (int i = 1; i <= 12; ++i) {
        s.push_back({QStringLiteral("soru%1").arg(i), 'N', 3});
        s.push_back({QStringLiteral("cevap%1").arg(i), 'N', 1});
    }
    auto t = kp::Table::cursor(s);
    kp::ws().put("envanter", t);
    QString answers(170, u'A');
    answers[166] = u'D';
    setGlobal("degisken1", Value(answers));
    eval("maddeno2('manual')");
    // The table starts empty, and the procedure itself adds the 16 rows.
    EXPECT_EQ(t->reccount(), 16);
    t->goTop();
    // Items do not run along the row: the last pair of row 1 holds item 167, whose D is stored as
    // 4. Pairs without an item, such as the eleventh in row 2, hold zeros.
    EXPECT_EQ(t->n("soru12"), 167);
    EXPECT_EQ(t->n("cevap12"), 4);
    EXPECT_EQ(t->n("cevap1"), 1);
    t->skip();
    EXPECT_EQ(t->n("soru11"), 0);
    EXPECT_EQ(t->n("cevap11"), 0);

    auto row = kp::Table::cursor({{"ogretmen", 'C', 25}, {"ogrenci", 'C', 25}});
    ASSERT_TRUE(row->append({{"ogretmen", "AHMET HOCA"}, {"ogrenci", "ALİ VELİ"}}).ok());
    // degisken1 names the grouping field. Any name other than the two known ones gives an empty
    // group.
    setGlobal("degisken1", Value("ogretmen"));
    EXPECT_EQ(kp::rtrim(eval("etutgrup()", row.get()).toText()), QStringLiteral("AHMET HOCA"));
    setGlobal("degisken1", Value("ogrenci"));
    EXPECT_EQ(kp::rtrim(eval("etutgrup()", row.get()).toText()), QStringLiteral("ALİ VELİ"));
    setGlobal("degisken1", Value("x"));
    EXPECT_EQ(eval("etutgrup()", row.get()).toText(), QString());
}

TEST_F(ReportProcs, ExamHistoryLineAndTopicLine) {
    auto sill = kp::Table::cursor({{"anahtar", 'C', 14}, {"sinavadi", 'C', 30}, {"dogru", 'N', 3}, {"yanlis", 'N', 3},
                                   {"bos", 'N', 3}, {"net", 'N', 6, 2}});
    // The key is the student number padded to 10 characters followed by the two arguments, here 1
    // and 2. Without the padding the search would miss this row.
    ASSERT_TRUE(sill->append({{"anahtar", kp::padRight("123", 10) + "12"}, {"sinavadi", "DENEME SINAVI 1 KASIM"}, {"dogru", 30},
                              {"yanlis", 8}, {"bos", 2}, {"net", 28}}).ok());
    ASSERT_TRUE(sill->addTag({"anahtarx", "anahtar"}).ok());
    kp::ws().put("sill", sill);
    kp::ws().put("eroli", kp::Table::cursor({{"x", 'C', 1}}));
    auto row = kp::Table::cursor({{"no", 'C', 10}});
    ASSERT_TRUE(row->append({{"no", "123"}}).ok());
    // The exam name is cut to 10 characters so that the figures stay in their columns. The search
    // key remains in ara, and erol(1, 3) finds no row and prints nothing.
    EXPECT_EQ(eval("erol(1, 2)", row.get()).toText(), QStringLiteral("DENEME SIN  30    8   2  28.00"));
    EXPECT_EQ(getGlobal("ara")->toText(), kp::padRight("123", 10) + "12");
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("eroli"));
    EXPECT_EQ(eval("erol(1, 3)", row.get()).toText(), QString());

    auto g = kp::Table::cursor({{"wtest", 'C', 4}, {"konu", 'C', 20}});
    ASSERT_TRUE(g->append({{"wtest", "MAT"}, {"konu", "Kümeler"}}).ok());
    ASSERT_TRUE(g->append({{"wtest", "FEN"}, {"konu", "Kuvvet"}}).ok());
    kp::ws().put("gecici2", g);
    kp::ws().put("sinav1", kp::Table::cursor({{"x", 'C', 1}}));
    g->goTop();
    // wtest keeps its field width of 4 and is followed by one space, then konu at its full 20.
    EXPECT_EQ(eval("karnekonuyaz_()").toText(), QStringLiteral("MAT  ") + kp::padRight("Kümeler", 20));
    EXPECT_EQ(g->recno(), 1);  // the row is left for the figures printed after it
    EXPECT_EQ(kp::ws().selectedAlias(), QStringLiteral("sinav1"));
    // Past the last row the line is a single space, not the last topic repeated.
    g->goBottom();
    g->skip();
    EXPECT_EQ(eval("karnekonuyaz_()").toText(), QStringLiteral(" "));
}

// The small procedures of the scoring library, called directly and from layout expressions.
#include "core/programenv.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/model.h"
#include "exams/scoring/procedures.h"
#include "platform/table.h"

namespace {

using kc::ctx;

class ScoringProceduresTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        kt::ExamFolderTest::SetUp();
        kc::registerScoringProcedures();
    }
    kp::Result<kp::Value> eval(const QString& text, kp::Table* t = nullptr) {
        kc::ProgramEnv env(t);
        return kp::evaluate(text, env);
    }
    QString evalText(const QString& text, kp::Table* t = nullptr) {
        auto v = eval(text, t);
        EXPECT_TRUE(v.ok()) << text.toStdString() << ": " << v.message().toStdString();
        return v ? v.value().toText() : QString();
    }
};

TEST_F(ScoringProceduresTest, ZeroFilledCodes) {
    struct Case { const char* text; int count; const char* out; };
    for (const Case& c : {Case{"7", 2, "07"}, Case{"123", 2, "23"}, Case{"   ", 3, "000"}, Case{" 45 ", 6, "000045"},
                          Case{"5", 12, "000000005"}, Case{"5", 0, ""}}) {
        EXPECT_EQ(kc::soldasifir(c.text, c.count), c.out) << c.text << " " << c.count;
    }
    EXPECT_EQ(evalText("soldasifir('7', 2)"), "07");
    EXPECT_EQ(evalText("soldasifir(7, 2)"), "07");
}

TEST_F(ScoringProceduresTest, WeekGridCellsComeInOrderAndWrap) {
    for (int i = 1; i <= 140; ++i) ctx().kutu(i) = QString("hücre %1").arg(i);
    ctx().kutucuk = 0;
    for (int i = 1; i <= 140; ++i) ASSERT_EQ(kc::kutudeger(), QString("hücre %1").arg(i));
    EXPECT_EQ(evalText("kutudeger()"), "hücre 1");  // the 141st call
    EXPECT_EQ(ctx().kutucuk, 1);
    ctx().kutucuk = -7;  // a value the caller left wrong starts again at the first cell
    EXPECT_EQ(kc::kutudeger(), "hücre 1");
}

TEST_F(ScoringProceduresTest, MergedResultCaptionsValuesAndPositions) {
    kp::TablePtr lys = kp::Table::cursor({{"tm1", 'N', 7, 3}, {"tm2", 'N', 7, 3}, {"mf4", 'N', 7, 3}, {"ts1", 'N', 7, 3},
                                          {"sr11", 'N', 4}, {"sr10", 'N', 4}, {"ssr14", 'N', 4}});
    ASSERT_TRUE(lys->append({{"tm1", 301.5}, {"tm2", 288.25}, {"mf4", 199.0}, {"sr11", 3}, {"sr10", 9}, {"ssr14", 2}}));
    struct Case { const char* group; int number; const char* item; kp::Value out; };
    const std::vector<Case> cases = {
        {"MF", 5, "baslik", kp::Value(QString())},
        {"TS", 1, "sinifsira", kp::Value(2.0)},
        {"MF", 1, "baslik", kp::Value(QString("MF-1 Puanı"))},
        {"TM", 2, "deger", kp::Value(288.25)},
        {"TM", 1, "genelsira", kp::Value(3.0)},
        {"MF", 4, "genelsira", kp::Value(10.0 - 1)},  // sr10 holds 9
        {"TMX", 1, "genelsira2", kp::Value(3.0)},      // compared by their beginning
        {"TS", 2, "deger", kp::Value(QString())},      // the row has no ts2
        {"TM", 1, "puan", kp::Value(QString())},
        {"YGS", 1, "baslik", kp::Value(QString())},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kc::lyspuanyaz(lys.get(), c.group, c.number, c.item), c.out) << c.group << c.number << c.item;
    EXPECT_EQ(evalText("lyspuanyaz('TM', 3, 'baslik')", lys.get()), "TM-3 Puanı");
}

TEST_F(ScoringProceduresTest, LayoutTextsAreEvaluatedByTheExpressionLanguageOnly) {
    kp::TablePtr row = kp::Table::cursor({{"testd10", 'N', 3}, {"testy10", 'N', 3}, {"kendi", 'C', 40}, {"kom", 'C', 40}});
    ASSERT_TRUE(row->append({{"testd10", 30}, {"testy10", 8}, {"kendi", "listedekino(kendi)"}, {"kom", "RUN('rm -rf /')"}}));
    kp::vars().set("soru", kp::Value(40.0));
    for (const char* fn : {"listedekino", "YGSALTDERS"}) {
        SCOPED_TRACE(fn);
        const QString f = QString::fromLatin1(fn);
        EXPECT_EQ(eval(f + "('testd10 - testy10/4')", row.get()).value().toNumber(), 28);
        EXPECT_EQ(eval(f + "('testd10 * 100 / soru')", row.get()).value().toNumber(), 75);
        // A ratio over nothing is 0, not a failure and not a NaN.
        auto zero = eval(f + "('testd10 / (soru - 40)')", row.get());
        ASSERT_TRUE(zero.ok()) << zero.message().toStdString();
        EXPECT_EQ(zero.value().toNumber(), 0);
        // A text that evaluates itself is stopped with a message.
        auto self = eval(f + "(kendi)", row.get());
        EXPECT_FALSE(self.ok());
        EXPECT_TRUE(self.message().contains("kendini")) << self.message().toStdString();
        // Nothing outside the expression language: no commands, no macros.
        EXPECT_FALSE(eval(f + "(kom)", row.get()).ok());
        EXPECT_FALSE(eval(f + "('&kom')", row.get()).ok());
    }
    // After a stopped self-evaluation, evaluation works again.
    EXPECT_EQ(eval("listedekino('1+1')", row.get()).value().toNumber(), 2);
}

TEST_F(ScoringProceduresTest, ScoreFormulaTexts) {
    defineUserType(6, 2, 3);
    kp::Table& t = snvtur();
    const int level = kc::levelBlockStart(6, 4);
    ASSERT_TRUE(t.go(level));
    ASSERT_TRUE(t.replace({{"taban1", 100.0}, {"katsayi1", 3.5}, {"katsayi2", 0.0}}));
    ASSERT_TRUE(t.go(level + 1));
    ASSERT_TRUE(t.replace({{"taban1", 12.3456}, {"katsayi1", 1.0005}, {"katsayi2", 2.25}, {"katsayi3", 9.0}}));
    ASSERT_TRUE(t.go(level + 2));
    ASSERT_TRUE(t.replace({{"taban1", -5.0}, {"katsayi1", -1.0}}));
    setType(6, 4);
    ASSERT_TRUE(kc::r_atama());
    ASSERT_TRUE(kc::FORMULYAP());
    EXPECT_EQ(kp::ws().selectedAlias(), "snvtur");
    EXPECT_EQ(kp::ws()["snvtur"].reccount(), 8001);
    ASSERT_EQ(ctx().formul.size(), 3);
    EXPECT_EQ(ctx().formul(1), "100.000+3.500*ee[4,1]+0");
    // the stored three decimals; test 3's coefficient is not used: the type has two tests
    EXPECT_EQ(ctx().formul(2), "12.346+1.001*ee[4,1]+2.250*ee[4,2]+0");
    EXPECT_EQ(ctx().formul(3), "-5.000+0");
    // The formula is an expression: with the nets in row 4 of ee it gives the score.
    kp::vars().dimension("ee", 4, 12);
    kp::vars().setElement("ee", 4, 1, kp::Value(10.0));
    EXPECT_DOUBLE_EQ(eval(ctx().formul(1)).value().toNumber(), 135.0);
    // A table that already has its rows is not padded again.
    ASSERT_TRUE(kc::FORMULYAP());
    EXPECT_EQ(kp::ws()["snvtur"].reccount(), 8001);
}

}  // namespace

// The survey-card and state-support invoice functions as layouts call them over a printed row.
#include <QDir>
#include <QFile>

#include "common/fixture.h"
#include "core/context.h"
#include "core/programenv.h"
#include "exams/reports/statefuncs.h"
#include "platform/expr/expr.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"

namespace {

using kp::Value;

// Evaluates the report functions as expressions over a one-row table and compares the printed text
// or number. Their input comes from three places: the fields of the row, the program variables and
// the shared context, so each test fills these before it evaluates. The count grid functions also
// keep counters between calls, which makes the order of the evaluations part of those tests.
// Variables and context outlive a single test and are therefore cleared around it.
class StateFuncsTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        kc::resetContext();
        kp::vars().clear();
        // The layout expressions find these functions by name, so they must be registered before
        // the first evaluation.
        kc::statefuncs::registerStateFunctions();
    }
    void TearDown() override {
        kp::vars().clear();
        ProgramFolderTest::TearDown();
    }
    // Evaluates `text` as a layout would over the current row of `row`.
    Value eval(kp::Table& row, const QString& text) {
        const kc::ProgramEnv env(&row);
        auto v = kp::evaluate(text, env);
        EXPECT_TRUE(v.ok()) << v.message().toStdString();
        // A failed expression is reported but does not stop the test; the empty value lets the
        // later checks run.
        return v.ok() ? v.value() : Value();
    }
    kp::TablePtr oneRow(const kp::Schema& schema, const std::vector<std::pair<QString, Value>>& values) {
        kp::TablePtr t = kp::Table::cursor(schema);
        // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a
        // value.
        EXPECT_TRUE(t->append(values));
        t->goTop();
        return t;
    }
};

TEST_F(StateFuncsTest, StateSupportSplitsTheGrossAmountWithoutLosingACent) {
    kp::TablePtr t = oneRow({{"mik1", 'N', 4, 0}, {"mik2", 'N', 4, 0}, {"mik3", 'N', 4, 0}},
                            {{"mik1", Value(108)}, {"mik2", Value(1000)}, {"mik3", Value(7)}});
    kc::ctx().fatno = 1;  // the state-support invoice form sets it
    // The amount includes 8 percent: 108 / 1.08 = 100, leaving 8 for part 2. Part 3 is the whole
    // amount.
    EXPECT_DOUBLE_EQ(eval(*t, "tesvik_(mik1, 1)").toNumber(), 100.00);
    EXPECT_DOUBLE_EQ(eval(*t, "tesvik_(mik1, 2)").toNumber(), 8.00);
    EXPECT_DOUBLE_EQ(eval(*t, "tesvik_(mik1, 3)").toNumber(), 108);
    // The second and third invoices by fatno; the two parts always add up to the amount.
    kc::ctx().fatno = 2;  // the state-support invoice form sets it
    // With fatno 2 the amount is read from mik2 and the 0 passed in is ignored: 1000 / 1.08 =
    // 925.93, and the rest is 74.07.
    EXPECT_DOUBLE_EQ(eval(*t, "tesvik_(0, 1)").toNumber(), 925.93);
    EXPECT_DOUBLE_EQ(eval(*t, "tesvik_(0, 2)").toNumber(), 74.07);
    for (int gross = 1; gross <= 2000; gross += 7) {
        const kp::Decimal m = kp::Decimal::fromInt(gross);
        // Compared as decimals, so the sum must match exactly and not merely within a
        // floating-point tolerance.
        EXPECT_EQ(kc::statefuncs::tesvikPart(m, 1) + kc::statefuncs::tesvikPart(m, 2), m) << gross;
    }
    kc::ctx().fatno = 3;  // the state-support invoice form sets it
    // From mik3: 7 / 1.08 = 6.481, rounded to 6.48.
    EXPECT_DOUBLE_EQ(eval(*t, "tesvik_(0, 1)").toNumber(), 6.48);
}

TEST_F(StateFuncsTest, PercentageBarTextStandsFurtherRightTheHigherThePercentage) {
    kp::TablePtr t = oneRow({{"testp1", 'N', 3, 0}, {"testp2", 'N', 3, 0}, {"testp3", 'N', 3, 0}},
                            {{"testp1", Value(75)}, {"testp2", Value(40)}, {"testp3", Value(5)}});
    // Column 2 holds the number of questions of a topic. Row 2 is left unset, so its 40 percent
    // prints nothing.
    kp::vars().dimension("konuhavuz", 15, 2);
    kp::vars().setElement("konuhavuz", 1, 2, Value(12));
    kp::vars().setElement("konuhavuz", 3, 2, Value(4));
    const QString bar = eval(*t, "aanketgr(1)").toText();
    // One blank per percent, then the number right-aligned in three places: 75 blanks before "% 75
    // ", 5 before "%  5 ".
    EXPECT_EQ(bar, QString(75, u' ') + "% 75 ");
    EXPECT_EQ(eval(*t, "aanketgr(2)").toText(), QString());  // topic without questions
    EXPECT_EQ(eval(*t, "aanketgr(3)").toText(), QString(5, u' ') + "%  5 ");
}

TEST_F(StateFuncsTest, CountGridCellsAndTotalsFollowTheCounters) {
    kp::Schema schema;
    std::vector<std::pair<QString, Value>> values;
    for (int c = 1; c <= 12; ++c)
        for (int r = 1; r <= 2; ++r) {
            // The name is column then row, two digits each: b0102 is column 1, row 2, and holds 1
            // * 10 + 2 = 12.
            const QString name = QString("b%1%2").arg(c, 2, 10, QChar('0')).arg(r, 2, 10, QChar('0'));
            schema.push_back({name, 'N', 5, 0});
            values.emplace_back(name, Value(c == 3 && r == 1 ? 0 : c * 10 + r));
        }
    kp::TablePtr t = oneRow(schema, values);
    EXPECT_EQ(eval(*t, "anketbasla()").toText(), QString());
    QStringList cells;
    // Each call prints one cell and moves on. Ten calls use up row 1, so the eleventh starts row 2
    // and leaves the counter there for the row totals below.
    for (int i = 0; i < 11; ++i) cells << eval(*t, "anketkarne()").toText();
    EXPECT_EQ(cells.at(0), "   11");
    EXPECT_EQ(cells.at(2), QString());       // b0301 holds 0
    EXPECT_EQ(cells.at(10), "   12");        // the 11th call reads b0102
    // Row 2 total over columns 1..12, and its tenth.
    EXPECT_EQ(eval(*t, "anketkarnet(1)").toText(), kp::str(780 + 24, 5, 0));
    EXPECT_EQ(eval(*t, "anketkarnet(2)").toText(), "80.40");
    EXPECT_EQ(eval(*t, "anketkarnet(3)").toText(), QString());
    // Column totals run on their own counters.
    EXPECT_EQ(eval(*t, "anketkarnet(4)").toText(), "   23");  // column 1: 11 + 12
    EXPECT_EQ(eval(*t, "anketkarnet(4)").toText(), "   43");
    // The column average over maxkonu topics; without topics nothing, the counter moving on.
    kp::vars().set("maxkonu", Value(0));
    // This call uses up column 1 although it prints nothing, which is why the next one gives the
    // average of column 2.
    EXPECT_EQ(eval(*t, "anketkarnet(5)").toText(), QString());
    kp::vars().set("maxkonu", Value(2));
    EXPECT_EQ(eval(*t, "anketkarnet(5)").toText(), "21.50");  // column 2: (21 + 22) / 2
    EXPECT_EQ(eval(*t, "anketkarnet(5)").toText(), "16.00");  // column 3: (0 + 32) / 2
}

TEST_F(StateFuncsTest, CountGridTotalsThatReadZeroPrintNothing) {
    kp::Schema schema;
    std::vector<std::pair<QString, Value>> values;
    for (int c = 1; c <= 12; ++c) {
        const QString name = QString("b%1%2").arg(c, 2, 10, QChar('0')).arg(1, 2, 10, QChar('0'));
        schema.push_back({name, 'N', 6, 2});
        values.emplace_back(name, Value(c == 1 ? 0.04 : 0.0));
    }
    kp::TablePtr t = oneRow(schema, values);
    eval(*t, "anketbasla()");
    // No cell has been read since anketbasla, so the total is that of row 1. The check for zero
    // applies to the rounded text: a tenth of 0.04 is not zero, but would print as 0.00.
    EXPECT_EQ(eval(*t, "anketkarnet(2)").toText(), QString());  // 0.004 reads 0.00
    EXPECT_EQ(eval(*t, "anketkarnet(1)").toText(), QString());  // 0.04 reads 0
    kp::vars().set("maxkonu", Value(15));
    EXPECT_EQ(eval(*t, "anketkarnet(5)").toText(), QString());  // 0.04 / 15
}

TEST_F(StateFuncsTest, BarPictureScalesAgainstTheLargestValue) {
    ASSERT_TRUE(QDir().mkpath(path("ozl/grafik")));
    for (int x : {0, 13, 25}) {
        QFile f(path(QString("ozl/grafik/g%1.png").arg(x)));
        // Opening for writing creates an empty file; the function needs the picture to exist, not
        // to have content.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Three digits per bar: 040, 000, 020 and 007. With 40 as the largest value, the first gets
    // the full 25.
    kp::TablePtr t = oneRow({{"grafik", 'C', 30, 0}}, {{"grafik", Value("040000020007")}});
    kp::vars().set("enbuyuk", Value(40));
    EXPECT_EQ(eval(*t, "anketgrafik(1)").toText(), "ozl\\grafik\\g25.png");
    EXPECT_EQ(eval(*t, "anketgrafik(2)").toText(), "ozl\\grafik\\g0.png");
    EXPECT_EQ(eval(*t, "anketgrafik(3)").toText(), "ozl\\grafik\\g13.png");  // 25 x 20 / 40 = 12.5
    // 25 x 7 / 40 = 4.375 rounds to 4, and a missing picture gives an empty text, not a path.
    EXPECT_EQ(eval(*t, "anketgrafik(4)").toText(), QString());  // g4 is not there
}

TEST_F(StateFuncsTest, SecondBarPictureTakesTheCallersValueAndTestsTheCardArray) {
    ASSERT_TRUE(QDir().mkpath(path("ozl/grafik")));
    for (int x : {0, 10}) {
        QFile f(path(QString("ozl/grafik/g%1.png").arg(x)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    kp::TablePtr t = oneRow({{"grafik", 'C', 30, 0}}, {{"grafik", Value("040")}});
    kp::vars().set("enbuyuk", Value(50));
    kp::vars().set("y", Value(20));
    kp::vars().dimension("xxx", 10);
    kp::vars().setElement("xxx", 1, Value(QString()));
    EXPECT_EQ(eval(*t, "anketgrafik2(1)").toText(), "ozl\\grafik\\g0.png");  // xxx(1) empty
    kp::vars().setElement("xxx", 1, Value(1));
    // The row's 40 would have given 25 x 40 / 50 = 20, a picture that does not exist here.
    EXPECT_EQ(eval(*t, "anketgrafik2(1)").toText(), "ozl\\grafik\\g10.png");  // 25 x 20 / 50, not the row's 40
    kp::vars().set("y", Value(30));
    EXPECT_EQ(eval(*t, "anketgrafik2(1)").toText(), QString());  // g15 is not there
    kp::vars().remove("y");
    // Without the caller's y the bar falls back to the zero picture instead of failing.
    EXPECT_EQ(eval(*t, "anketgrafik2(1)").toText(), "ozl\\grafik\\g0.png");
}

}  // namespace

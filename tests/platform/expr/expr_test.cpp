// The expression language: values of operators and functions, names through the environment,
// a real cursor, the score formula, and the messages of every kind of error.
#include <QHash>
#include <gtest/gtest.h>
#include <cmath>
#include <stdexcept>

#include "common/fixture.h"
#include "platform/expr/expr.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

using kp::Value;

// GoogleTest finds PrintTo() by looking in the namespace of the argument's type, so it has to
// stand in Qt's namespace if Qt was built with one. With it, a failed comparison shows the text
// itself.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

// Fields of one row, variables and arrays kept in the test.
class TestEnv : public kp::ExprEnv {
public:
    QHash<QString, Value> fields;                // "name" or "alias.name", lower case
    QHash<QString, Value> globals;               // lower case
    // Lower-case array name, then {row, column}. An element written with a single index is kept in
    // column 0, so gecici[2] is {2, 0}.
    QHash<QString, QHash<QPair<int, int>, Value>> arrays;

    // An empty optional means the name is unknown here, which differs from a known field holding
    // null. The evaluator then tries the name as a variable, which is how "baslik" is found, or
    // reports it as unknown.
    std::optional<Value> field(const QString& alias, const QString& name) const override {
        // A name without an alias is looked up as it is, so "ad" finds the row's own field and not
        // "ogr.ad". Lower-casing here lets "AD" find the same entry.
        const QString k = (alias.isEmpty() ? name : alias + u'.' + name).toLower();
        auto it = fields.constFind(k);
        if (it == fields.constEnd()) return std::nullopt;
        return *it;
    }
    std::optional<Value> variable(const QString& name) const override {
        auto it = globals.constFind(name.toLower());
        if (it == globals.constEnd()) return std::nullopt;
        return *it;
    }
    // A missing array and a missing element both give an empty optional. For ee[9,9] the evaluator
    // turns this into its message about an element that was not found.
    std::optional<Value> arrayElement(const QString& name, int i, int j) const override {
        auto a = arrays.constFind(name.toLower());
        if (a == arrays.constEnd()) return std::nullopt;
        auto it = a->constFind({i, j});
        if (it == a->constEnd()) return std::nullopt;
        return *it;
    }
};

std::string show(const Value& v) {
    // Indexed by the numeric value of the type, so the order of these words has to follow the
    // order of Value's type enum.
    static const char* types[] = {"null", "text", "number", "date", "logical"};
    // The quotes make trailing blanks visible, which matter for padded fields.
    return std::string(types[int(v.type())]) + " \"" + v.toText().toStdString() + "\"";
}

::testing::AssertionResult sameValue(const Value& got, const Value& want) {
    // The type is checked first, so the text "7" does not pass where the number 7 is wanted.
    if (got.type() != want.type())
        return ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
    if (got.isNumber()) {
        const double a = got.toNumber(), b = want.toNumber();
        // The tolerance is relative for large numbers and absolute for small ones: 1e-9 around
        // 0.5, but 1e-7 around 100. Where exactness matters, the comparison is written inside the
        // expression and its logical result is checked.
        if (std::fabs(a - b) > 1e-9 * std::max(1.0, std::fabs(b)))
            return ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
        return ::testing::AssertionSuccess();
    }
    if (!(got == want)) return ::testing::AssertionFailure() << "got " << show(got) << ", want " << show(want);
    return ::testing::AssertionSuccess();
}

// One expression and its expected value; the plain numbers, texts, dates and bools in the tables
// below convert to Value on their own.
struct Case {
    const char* text;
    Value want;
};

class ExprTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Padded to ten characters, as a fixed-width text column gives it, so the tests have to
        // cope with trailing blanks.
        env_.fields.insert("ad", Value("AHMET     "));
        env_.fields.insert("puan", Value(85.5));
        env_.fields.insert("ogr.ad", Value("MEHMET    "));
        env_.fields.insert("ogr.dtarih", Value(QDate(2000, 2, 29)));
        env_.globals.insert("baslik", Value("DENEME SINAVI"));
        env_.globals.insert("sectoplam", Value(3));
        // These two elements hold expression texts and not results. Reading gecici[2] gives the
        // word "puan"; only a procedure that evaluates it gets 85.5.
        env_.arrays["gecici"][{2, 0}] = Value("puan");
        env_.arrays["gecici"][{3, 0}] = Value("ALLTRIM(ad)");
        // Column t of row 4 holds 10 + t + 0.25, so ee[4,2] is 12.25.
        for (int t = 1; t <= 6; ++t) env_.arrays["ee"][{4, t}] = Value(10.0 + t + 0.25);
    }
    void run(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            auto r = kp::evaluate(QString::fromUtf8(c.text), env_);
            // A failed evaluation ends this helper, so the cases after it are not tried. A wrong
            // value is only noted, and the next case runs.
            ASSERT_TRUE(r.ok()) << c.text << ": " << r.message().toStdString();
            EXPECT_TRUE(sameValue(r.value(), c.want)) << c.text;
        }
    }
    // GoogleTest builds a new fixture object for each test, so a test may change these fields and
    // arrays without affecting the next one.
    TestEnv env_;
};

// Arithmetic binds tighter than comparison, and comparison tighter than the logical operators.
// Operators of equal rank go left to right, so 2^3^2 is (2^3)^2 = 64 and "2>1 = .T." compares the
// result of 2>1. The remainder is taken with the quotient rounded down: -7/3 goes to -3, and -7 -
// 3*(-3) = 2.
TEST_F(ExprTest, OperatorsAndPrecedence) {
    run({
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"1-2-3", -4},
        {"2*3+4*5", 26},
        {"7/2", 3.5},
        {"2^3^2", 64},  // left to right, as xBase
        {"2**3", 8},
        {"-2^2", 4},    // the sign binds tighter than ^
        {"- -3", 3},
        {"-(1+2)*2", -6},
        {"10%3", 1},
        {"-7%3", 2},    // the sign of the divisor
        {"1.5e2", 150},
        {".5+.25", 0.75},
        {"1+2=3", true},
        {"0.1+0.2=0.3", true},
        {"1<>2", true},
        {"1!=2", true},
        {"1#1", false},
        {"3>=3", true},
        {"2<=1", false},
        {"2>1 = .T.", true},
        {".NOT. 1=2", true},
        {"NOT 1=1", false},
        {"!.F.", true},
        {".T. .OR. .F. .AND. .F.", true},   // .AND. before .OR.
        {"(.T. .OR. .F.) .AND. .F.", false},
        {".NOT. .T. .AND. .F.", false},
        {".NOT. .F. .AND. .T.", true},
        {"1=1 AND 2=2 OR 1/1=5", true},
        {".F. .AND. 1/0=1", false},   // short-circuit: the division is never made
        {".T. OR 1/0=1", true},
        {".y. AND !.n.", true},
    });
}

// Positions count from 1, and 0 means not found. A few cases are worth tracing:
// CHRTRAN('abc','ab','x') turns a into x and drops b, which has no partner, giving "xc";
// STRTRAN(...,2,1) starts at the second match and replaces one; PADL() to a shorter width keeps
// the left part. Upper and lower case follow Turkish, where i pairs with İ and ı with I.
TEST_F(ExprTest, Texts) {
    run({
        {"'ab'+\"cd\"+[ef]", "abcdef"},
        {"'ab  '-'cd'", "abcd  "},       // the left side's trailing blanks go to the end
        {"'abc'='ab'", true},            // SET EXACT OFF: compared to the right side's length
        {"'ab'='abc'", false},
        {"'ab'='ab  '", true},
        {"'abc'=''", true},
        {"'ab'=='ab '", false},
        {"'ab'=='ab'", true},
        {"'abc'<>'ab'", false},
        {"'b'$'abc'", true},
        {"''$'abc'", false},
        {"'ç'>'c' .AND. 'd'>'ç'", true},  // Turkish alphabetical order
        {"'ı'<'i'", true},
        {"'Zeki'>'zaman'", true},
        {"ALLTRIM('  a b  ')", "a b"},
        {"TRIM('ab  ')+'|'", "ab|"},
        {"RTRIM('ab  ')+'|'", "ab|"},
        {"LTRIM('  ab')", "ab"},
        {"LEFT('abcdef',2)", "ab"},
        {"LEFT('abc',-1)", ""},
        {"RIGHT('abcdef',2)", "ef"},
        {"SUBSTR('abcdef',2,3)", "bcd"},
        {"SUBSTR('abcdef',4)", "def"},
        {"SUBSTR('abc',5)", ""},
        {"PADL('7',3,'0')", "007"},
        {"PADL(7,3,'0')", "007"},
        {"PADR('ab',4)+'|'", "ab  |"},
        {"PADC('ab',6,'*')", "**ab**"},
        {"PADL('abcdef',3)", "abc"},
        {"UPPER('istanbul ılgaz')", "İSTANBUL ILGAZ"},
        {"LOWER('İSTANBUL IŞIK')", "istanbul ışık"},
        {"PROPER('ahmet ılık İNCE')", "Ahmet Ilık İnce"},
        {"LEN('abc')", 3},
        {"LEN('')", 0},
        {"AT('b','abcb')", 2},
        {"AT('b','abcb',2)", 4},
        {"AT('x','abcb')", 0},
        {"RAT('b','abcb')", 4},
        {"RAT('b','abcb',2)", 2},
        {"RAT('b','abcb',3)", 0},
        {"OCCURS('a','banana')", 3},
        {"STRTRAN('a-b-c','-','+')", "a+b+c"},
        {"STRTRAN('a-b-c','-')", "abc"},
        {"STRTRAN('a-b-c-d','-','+',2,1)", "a-b+c-d"},
        {"REPLICATE('ab',3)", "ababab"},
        {"REPLICATE('ab',0)", ""},
        {"SPACE(3)+'|'", "   |"},
        {"CHRTRAN('abc','ab','x')", "xc"},
        {"STUFF('abcdef',2,3,'X')", "aXef"},
        {"CHR(65)", "A"},
        {"ASC('A')", 65},
        {"ASC('Ş')", 222},  // code page 1254
        {"CHR(254)", "ş"},
        {"ALLT('  x ')", "x"},     // four-letter abbreviations, as xBase allows
        {"SUBS('abc',2)", "bc"},
        {"TRAN(5,'99')", " 5"},
    });
}

// Huge and tiny numbers print in full or as asterisks, and MOD is the % operator.
TEST_F(ExprTest, HugeAndTinyNumbers) {
    // 1e64 written out: a 1 and 64 zeros, 65 characters. Padded on the left it fills the 70 places
    // asked of STR().
    const QString e64 = u"1"_qs + QString(64, u'0');
    // MOD(0.3,0.1) must be 0, although a plain remainder of the two doubles gives almost 0.1,
    // because 0.3 is stored slightly below three times 0.1. A tiny negative number that rounds to
    // zero prints without a minus sign.
    run({
        {"STR(1e64,70)", Value(kp::padLeft(e64, 70))},
        {"STR(1e64,10)", "**********"},
        {"STR(-1e-70,6,2)", "  0.00"},
        {"TRANSFORM(1e70)", Value(u"1"_qs + QString(70, u'0'))},
        {"TRANSFORM(1e-70)", Value(u"0."_qs + QString(69, u'0') + u"1"_qs)},
        {"TRANSFORM(1e70,'999.99')", "***.**"},
        {"TRANSFORM(1e64,'@Z 9999')", "****"},
        {"ROUND(1e64,0) = 1e64", true},
        {"ROUND(-1e64,2) = -1e64", true},
        {"ROUND(1e-70,2) = 0", true},
        {"LEN(STR(ROUND(1e64,0),65))", 65},
        {"MOD(1e300,1e-300) = 1e300 % 1e-300", true},
        {"MOD(1e300,1e-300) >= 0 .AND. MOD(1e300,1e-300) < 1e-300", true},
        {"MOD(-1e300,7) >= 0", true},
        {"MOD(0.3,0.1)", 0},
        {"MOD(10.25,0.1)", 0.05},
        {"-7.5 % 2", 0.5},
    });
    // A result beyond the range of a double, about 1.8e308, is an error and does not come back as
    // infinity; a zero divisor is an error for both spellings of the remainder.
    for (const char* text : {"1e300*1e300", "1e308+1e308", "-1e308-1e308", "MOD(5,0)", "5 % 0"}) {
        auto r = kp::evaluate(QString::fromUtf8(text), env_);
        EXPECT_FALSE(r.ok()) << text << " gave " << show(r.value());
    }
}

// Amounts compare as exact decimals at any size; only two floating results of a division are
// compared with a tolerance.
TEST_F(ExprTest, AmountsCompareExactly) {
    // The two amounts differ by one hundredth in twelve billion, about 8e-13 of their size. A
    // relative tolerance of 1e-12 would call them equal, so these comparisons need exact decimals.
    env_.fields.insert("tutar", Value(12345678901.23));
    env_.fields.insert("odenen", Value(12345678901.22));
    // The tolerance applies only when both sides come from divisions: (1e15+1)/1 equals 1e15/1, as
    // they differ by 1e-15 of their size, but 1e15/1 does not equal 1e15+1. Sums and products of
    // decimals such as 0.1+0.2 have to match exactly.
    run({
        {"1e15+1 = 1e15", false},
        {"1e15+1 > 1e15", true},
        {"10000000000.01 = 10000000000.00", false},
        {"10000000000.01 <= 10000000000.00", false},
        {"tutar = odenen", false},
        {"tutar - odenen = 0.01", true},
        {"odenen + 0.01 = tutar", true},
        {"0.1+0.2 = 0.3", true},
        {"19.99*3 = 59.97", true},
        {"0.07*100 = 7", true},
        {"1.15*100 = 115", true},
        {"100.10 - 0.10 = 100", true},
        {"BETWEEN(0.1+0.2, 0.3, 0.3)", true},
        {"INLIST(0.1*3, 0.2, 0.3)", true},
        {"0.0001*0.0001 = 0", false},              // more than four places: not rounded away
        {"0.00001 = 0.00002", false},
        {"10/4 = 2.5", true},
        {"1/3 = 0.3333", false},
        {"1/3 = 2/6", true},                       // both sides divisions: within 1e-12
        {"0.1/3 + 0.2/3 = 0.3/3", true},
        {"(1e15+1)/1 = 1e15/1", true},             // two divisions may differ by their noise
        {"1e15/1 = 1e15+1", false},
    });
}

// STR() without a width uses ten places and no decimals. ROUND(1250,-2) rounds 12.5 hundreds to
// 13, so 1300. MOD(7,-3) takes the sign of the divisor: 7 - (-3)*(-3) = -2. In a text picture
// without @R a literal uses up a character, so 'XX-XX' puts the dash in place of C and gives
// "AB-DE"; with @R the literals are inserted between the characters. @Z looks at the rounded
// value, so 0.001 under 99.99 is blank.
TEST_F(ExprTest, NumbersAndTransform) {
    run({
        {"STR(3.14159,6,2)", "  3.14"},
        {"STR(12)", "        12"},
        {"STR(2.675,5,2)", " 2.68"},
        {"STR(123456,3)", "***"},
        {"VAL('12.5abc')", 12.5},
        {"VAL('  -3')", -3},
        {"INT(-3.7)", -3},
        {"INT(3.7)", 3},
        {"ROUND(2.675,2)", 2.68},
        {"ROUND(-2.5,0)", -3},
        {"ROUND(1250,-2)", 1300},
        {"ABS(-2)", 2},
        {"MOD(-7,3)", 2},
        {"MOD(7,-3)", -2},
        {"MAX(1,5,3)", 5},
        {"MIN('b','a')", "a"},
        {"MAX({^2016-01-02},{^2015-05-05})", QDate(2016, 1, 2)},
        {"FLOOR(-1.5)", -2},
        {"CEILING(1.2)", 2},
        {"SQRT(16)", 4},
        {"SIGN(-4)", -1},
        {"RGB(255,130,130)", 255 + 130 * 256 + 130 * 65536},
        {"TRANSFORM(12.5,'999.99')", " 12.50"},
        {"TRANSFORM(12.5)", "12.5"},
        {"TRANSFORM(0.5,'99.99')", " 0.50"},
        {"TRANSFORM(0,'@Z 999')", "   "},
        {"TRANSFORM(0.001,'@Z 99.99')", "     "},
        {"TRANSFORM(3,'@Z 999')", "  3"},
        {"TRANSFORM(1234.5,'9,999.99')", "1,234.50"},
        {"TRANSFORM(5,'9,999')", "    5"},
        {"TRANSFORM(-5,'999')", " -5"},
        {"TRANSFORM(-5.5,'99.9')", "-5.5"},
        {"TRANSFORM(1234,'99')", "**"},
        {"TRANSFORM(-50,'99')", "**"},
        {"TRANSFORM(7,'@L 999')", "007"},
        {"TRANSFORM(1234.5,'@E 9,999.99')", "1.234,50"},
        {"TRANSFORM(12,'@B 9999')", "12  "},
        {"TRANSFORM('5321234567','@R (999) 999-9999')", "(532) 123-4567"},
        {"TRANSFORM('ABCDEF','XX-XX')", "AB-DE"},
        {"TRANSFORM('ahmet','@!')", "AHMET"},
        {"TRANSFORM('ışık','!!!')", "IŞI"},
        {"TRANSFORM({^2016-03-05},'99/99/9999')", "05/03/2016"},
        {"TRANSFORM({^2016-03-05})", "05/03/2016"},
        {"TRANSFORM(.T.,'Y')", "Y"},
        {"TRANSFORM(.F.)", ".F."},
    });
}

// An impossible day given to DATE() or CTOD() gives the empty date and not an error. The empty
// date sorts before a real one and stays empty when days are added. GOMONTH() stops at the end of
// a shorter month, so 31 January 2016 plus one month is 29 February. 21 December is day 355 of
// 2013, hence the difference of 354 from 1 January.
TEST_F(ExprTest, Dates) {
    // the fixture's clock: Saturday 21/12/2013 09:05
    run({
        {"DATE()", QDate(2013, 12, 21)},
        {"TIME()", "09:05:00"},
        {"DATE(2016,3,5)", QDate(2016, 3, 5)},
        {"DATE(2016,2,30)", QDate()},
        {"{^2016-03-05}+30", QDate(2016, 4, 4)},
        {"30+{^2016-03-05}", QDate(2016, 4, 4)},
        {"{^2016-03-05}-5", QDate(2016, 2, 29)},
        {"{05/03/2016}-{01/03/2016}", 4},
        {"{01/03/2016}-{05/03/2016}", -4},
        {"DATE()-{^2013-01-01}", 354},
        {"CTOD('05/03/2016')-1", QDate(2016, 3, 4)},
        {"CTOD('32/01/2016')", QDate()},
        {"EMPTY(CTOD(''))", true},
        {"{}", QDate()},
        {"{} < DATE()", true},
        {"{}+5", QDate()},
        {"DTOC({^2016-03-05})", "05/03/2016"},
        {"DTOC({})", "  /  /    "},
        {"DTOC({^2016-03-05},1)", "20160305"},
        {"DTOS({^2016-03-05})", "20160305"},
        {"STOD('20160305')", QDate(2016, 3, 5)},
        {"DAY({^2016-03-05})", 5},
        {"MONTH({^2016-03-05})", 3},
        {"YEAR({^2016-03-05})", 2016},
        {"DOW({^2013-12-22})", 1},  // Sunday is 1, as xBase counts
        {"DOW({^2013-12-23})", 2},
        {"DOW(DATE())", 7},
        {"CDOW(DATE())", "Cumartesi"},
        {"CDOW({^2013-12-25})", "Çarşamba"},
        {"CMONTH({^2016-08-01})", "Ağustos"},
        {"GOMONTH({^2016-01-31},1)", QDate(2016, 2, 29)},
        {"GOMONTH({^2016-03-05},-14)", QDate(2015, 1, 5)},
        {"{^2016-03-05} = CTOD('05.03.2016')", true},
        {"BETWEEN({^2016-03-05},{^2016-01-01},{^2016-12-31})", true},
    });
}

// Both ends of BETWEEN() are included, and INLIST() finds the padded "AHMET     " because trailing
// blanks do not count. A null condition sends IIF() to its last argument. Nulls pass through
// operators and ALLTRIM(), while ISNULL(), NVL() and EMPTY() answer for them.
TEST_F(ExprTest, ConditionsAndEmptiness) {
    run({
        {"IIF(1>0,'evet','hayır')", "evet"},
        {"IIF(.F.,1/0,2)", 2},        // only the chosen branch is worked out
        {"IIF(.NULL.,1,2)", 2},
        {"BETWEEN(5,1,10)", true},
        {"BETWEEN(10,1,10)", true},
        {"BETWEEN(11,1,10)", false},
        {"BETWEEN('k','a','z')", true},
        {"INLIST('B','A','B','C')", true},
        {"INLIST(3,1,2)", false},
        {"INLIST(ad,'AHMET','ALİ')", true},
        {"EMPTY('  ')", true},
        {"EMPTY(' '+CHR(9)+CHR(13)+CHR(10))", true},
        {"EMPTY(0)", true},
        {"EMPTY(.F.)", true},
        {"EMPTY('x')", false},
        {"EMPTY(.NULL.)", true},
        {"ISNULL(.NULL.)", true},
        {"ISNULL(1)", false},
        {"NVL(.NULL.,5)", 5},
        {"NVL(3,5)", 3},
        {"ISNULL(.NULL.+1)", true},          // .NULL. spreads through operators
        {"ISNULL(ALLTRIM(.NULL.))", true},   // and functions
    });
}

// The prefix m, with a dot or an arrow, asks for a variable. Square brackets right after a name
// are indices and anywhere else delimit a text, so "ee[4,2]" is 12.25 but "[ee]" is the word ee.
// Indices may themselves be expressions: ee[1+3, 1*2] reads the same element.
TEST_F(ExprTest, NamesOfTheEnvironment) {
    run({
        {"ad", "AHMET     "},
        {"AD", "AHMET     "},
        {"ALLTRIM(ad)+' '+ALLTRIM(ogr.ad)", "AHMET MEHMET"},
        {"ogr->ad", "MEHMET    "},
        {"YEAR(ogr.dtarih)", 2000},
        {"puan*2", 171},
        {"baslik", "DENEME SINAVI"},
        {"m.baslik", "DENEME SINAVI"},
        {"M->sectoplam+1", 4},
        {"gecici[2]", "puan"},
        {"gecici(3)", "ALLTRIM(ad)"},   // an array written with parentheses
        {"ee[4,2]", 12.25},
        {"ee[1+3, 1*2]", 12.25},
        {"ee(4,2)", 12.25},
        {"[ee]", "ee"},                 // brackets not after a name are a text
        {"LEFT([abc],2)", "ab"},
    });
}

TEST_F(ExprTest, ScoreFormulas) {
    // "base + coefficient * net of test f ... + 0", nets in row 4 of ee
    env_.arrays["ee"][{4, 1}] = Value(12.75);
    // A net can be below zero, so a term may lower the score: 2.250 * -1.25 takes off 2.8125.
    env_.arrays["ee"][{4, 2}] = Value(-1.25);
    env_.arrays["ee"][{4, 3}] = Value(40.0);
    // Each expected value is computed with the same operations in the same order as the text, so
    // both sides round alike and can be compared without a tolerance.
    const struct {
        const char* text;
        double want;
    } cases[] = {
        {"100.000+3.500*ee[4,1]+0", 100.0 + 3.5 * 12.75 + 0},
        {"100.000+3.500*ee[4,1]+2.250*ee[4,2]+0.800*ee[4,3]+0", 100.0 + 3.5 * 12.75 + 2.25 * -1.25 + 0.8 * 40.0 + 0},
        {"0", 0},
        {"185.240+0", 185.24},
        // numbers written right-aligned, as STR() gives them
        {" 100.000+  3.500*ee[4,         1]+0", 100.0 + 3.5 * 12.75 + 0},
    };
    for (const auto& c : cases) {
        // Parsing and evaluation are separate steps here, so a text that does not parse is
        // reported apart from one that fails on the data.
        auto e = kp::Expr::parse(QString::fromUtf8(c.text));
        ASSERT_TRUE(e.ok()) << c.text << ": " << e.message().toStdString();
        auto r = e->eval(env_);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.message().toStdString();
        ASSERT_TRUE(r->isNumber());
        EXPECT_EQ(r->toNumber(), c.want) << c.text;  // the same double as the arithmetic here
    }
    // parsed once, evaluated on many rows
    auto e = kp::Expr::parse(QStringLiteral("100.000+3.500*ee[4,1]+0"));
    ASSERT_TRUE(e.ok());
    // Only the array changes between rounds. The result has to follow it, so a parsed expression
    // must not hold on to a value from an earlier row.
    for (int row = 0; row < 50; ++row) {
        env_.arrays["ee"][{4, 1}] = Value(row * 0.25);
        auto r = e->eval(env_);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r->toNumber(), 100.0 + 3.5 * (row * 0.25));
    }
}

// The messages are compared in full, with character positions counted from 1: the & of "a & b" is
// character 3. Abbreviated calls are reported under the full function name, so ALLT(1,2) speaks of
// ALLTRIM. An impossible date literal is an error, unlike the same mistake in CTOD(), which gives
// an empty date.
TEST_F(ExprTest, ErrorsGiveTurkishMessages) {
    // The length cases cover single functions and joined results. REPLICATE('x',60000) alone is
    // within 100000 characters, but two of them added make 120000 and are refused; the STRTRAN()
    // case would grow 1000 characters to a million.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "İfade boş"},
        {"   ", "İfade boş"},
        {"1+", "İfade eksik bitiyor"},
        {"ALLTRIM(", "İfade eksik bitiyor"},
        {"(1+2", "İfade eksik bitiyor: \")\" bekleniyor"},
        {"ee[4,", "İfade eksik bitiyor"},
        {"'abc", "İfade eksik bitiyor: 1. karakterde başlayan metin kapanmıyor"},
        {"1+[abc", "İfade eksik bitiyor: 3. karakterde başlayan metin kapanmıyor"},
        {"{^2016-03-05", "İfade eksik bitiyor: 1. karakterde başlayan tarih kapanmıyor"},
        {"ogr.", "İfade eksik bitiyor: alan adı bekleniyor"},
        {"1 2", "Beklenmeyen \"2\" (3. karakter)"},
        {"(1))", "Beklenmeyen \")\" (4. karakter)"},
        {"*3", "Beklenmeyen \"*\" (1. karakter)"},
        {"LEFT('a',)", "Beklenmeyen \")\" (10. karakter)"},
        {"a & b", "Tanınmayan karakter (3. karakter): \"&\""},
        {"12abc", "Sayı hatalı yazılmış (1. karakter): 12a"},
        {"{32/13/2016}", "Geçersiz tarih (1. karakter): {32/13/2016}"},
        {"ee[]", "Dizi ee bir ya da iki indisle yazılır (1. karakter)"},
        {"XYZ", "Bilinmeyen alan veya değişken: XYZ"},
        {"ogr.XYZ", "Bilinmeyen alan: ogr.XYZ"},
        {"m.yok", "Bilinmeyen değişken: yok"},
        {"FOO(1)", "Bilinmeyen fonksiyon: FOO"},
        {"FOO()", "Bilinmeyen fonksiyon: FOO"},
        {"ee[9,9]", "Dizi elemanı bulunamadı: ee[9,9]"},
        {"ee['a']", "Dizi indisi sayı olmalı: ee"},
        {"ee[0]", "Dizi sınırı dışında: ee"},
        {"LEFT('a')", "LEFT fonksiyonu 2 bağımsız değişken ister, 1 verildi"},
        {"SUBSTR('a')", "SUBSTR fonksiyonu 2 ile 3 arası bağımsız değişken ister, 1 verildi"},
        {"MAX(1)", "MAX fonksiyonu en az 2 bağımsız değişken ister, 1 verildi"},
        {"IIF(1,2)", "IIF fonksiyonu 3 bağımsız değişken ister, 2 verildi"},
        {"ALLT(1,2)", "ALLTRIM fonksiyonu 1 bağımsız değişken ister, 2 verildi"},
        {"DATE(2016)", "DATE fonksiyonu 0 ya da 3 bağımsız değişken ister, 1 verildi"},
        {"LEFT(1,2)", "LEFT fonksiyonunun 1. bağımsız değişkeni metin olmalı, sayı verildi"},
        {"STR('5')", "STR fonksiyonunun 1. bağımsız değişkeni sayı olmalı, metin verildi"},
        {"DAY('05/03/2016')", "DAY fonksiyonunun 1. bağımsız değişkeni tarih olmalı, metin verildi"},
        {"'a'+1", "Tür uyuşmazlığı: metin + sayı"},
        {"DATE()+DATE()", "Tür uyuşmazlığı: tarih + tarih"},
        {"'a'*2", "Tür uyuşmazlığı: metin * sayı"},
        {"1='1'", "Tür uyuşmazlığı: sayı = metin"},
        {"1<'1'", "Tür uyuşmazlığı: sayı ile metin karşılaştırılamaz"},
        {"-'a'", "Tür uyuşmazlığı: -metin"},
        {"1 .AND. .T.", ".AND. mantıksal değer (.T./.F.) ister, sayı verildi"},
        {"IIF(1,2,3)", "IIF koşulu mantıksal değer (.T./.F.) ister, sayı verildi"},
        {"1/0", "Sıfıra bölme"},
        {"MOD(5,0)", "Sıfıra bölme"},
        {"10^400", "Sayı hesaplanamıyor (çok büyük ya da tanımsız)"},
        {"SQRT(-1)", "SQRT fonksiyonu eksi sayının karekökünü alamaz"},
        {"CHR(300)", "CHR fonksiyonu 0 ile 255 arası bir sayı ister"},
        {"REPLICATE('x',1000000000)", "REPLICATE: metin çok uzun (en çok 100000 karakter)"},
        {"SPACE(2000000000)", "SPACE: metin çok uzun (en çok 100000 karakter)"},
        {"PADL('a',200000)", "PADL: metin çok uzun (en çok 100000 karakter)"},
        {"STR(1,999999)", "STR: metin çok uzun (en çok 100000 karakter)"},
        {"REPLICATE('x',60000)+REPLICATE('y',60000)", "Metin çok uzun (en çok 100000 karakter)"},
        {"STRTRAN(REPLICATE('x',1000),'x',REPLICATE('y',1000))", "STRTRAN: metin çok uzun (en çok 100000 karakter)"},
        {"DATE()+1e9", "Tarih sınırların dışına çıkıyor"},
        {"&cmd", "Tanınmayan karakter (1. karakter): \"&\""},
    };
    for (const auto& c : cases) {
        auto r = kp::evaluate(QString::fromUtf8(c.text), env_);
        // The value is streamed only when the assertion fails, that is, when there is a value to
        // show.
        ASSERT_FALSE(r.ok()) << c.text << " gave " << show(r.value());
        EXPECT_EQ(r.message(), QString::fromUtf8(c.message)) << c.text;
    }
    // An expression that was never parsed has nothing to evaluate and gives the same message as an
    // empty text.
    auto empty = kp::Expr().eval(env_);
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.message(), QStringLiteral("İfade boş"));
}

TEST_F(ExprTest, DeepNestingAndLongChainsDoNotOverflow) {
    // Four ways to nest deeply: parentheses, signs, .NOT. and function calls. Each must count
    // towards the limit, since one left out could still use up the stack in a recursive parser.
    const QString deep = QString(5000, u'(') + u'1' + QString(5000, u')');
    const QString minus = QString(100000, u'-') + u'1';
    QString nots;
    for (int i = 0; i < 20000; ++i) nots += QStringLiteral(".NOT.");
    nots += QStringLiteral(".T.");
    QString calls;
    for (int i = 0; i < 3000; ++i) calls += QStringLiteral("ABS(");
    calls += u'1' + QString(3000, u')');
    for (const QString& t : {deep, minus, nots, calls}) {
        // The refusal has to come from parse() itself, before anything is evaluated.
        auto r = kp::Expr::parse(t);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.message(), QStringLiteral("İfade çok fazla iç içe (en çok %1 düzey)").arg(kp::kExprMaxDepth));
    }
    // nesting up to the limit works
    const QString ok = QString(90, u'(') + u'1' + QString(90, u')');
    // Ninety levels must still work, so the limit cannot be lowered below that without failing
    // here.
    auto r = kp::evaluate(ok, env_);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r->toNumber(), 1);

    // long flat chains are not nesting
    QString sum = QStringLiteral("0");
    // A flat chain adds no depth however long it is. Parsing, evaluating and freeing it must
    // therefore not recurse once per operator, or 100000 additions could exhaust the stack.
    for (int i = 0; i < 100000; ++i) sum += QStringLiteral("+1");
    r = kp::evaluate(sum, env_);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_EQ(r->toNumber(), 100000);
    QString ands = QStringLiteral(".T.");
    // The same for the logical operators, which have their own short-circuit path: every
    // comparison is true, so all of them are worked out.
    for (int i = 0; i < 50000; ++i) ands += QStringLiteral(" AND 1=1");
    r = kp::evaluate(ands, env_);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    EXPECT_TRUE(r->toBool());
}

// ---------------------------------------------------------------------------------------------
// Registered procedures

class Procedures : public ExprTest {
protected:
    // Registered functions belong to the whole process and not to the fixture, so they have to be
    // removed by hand or later tests would still find them. The list holds the names of every test
    // in this group, and a given test registers only some of them.
    void TearDown() override {
        for (const char* n : {"iki_kat", "kendi", "patlayan", "hatali", "sutun"}) kp::unregisterFunction(QLatin1String(n));
        ExprTest::TearDown();
    }
};

TEST_F(Procedures, RegisteredNamesAreCalledWithTheirArguments) {
    // The procedure gets its evaluated arguments and the caller's environment, where sectoplam is
    // 3. iki_kat(5) is 2*5 + 3 = 13, and a call without arguments counts as 0 and gives 3.
    ASSERT_TRUE(kp::registerFunction("iki_kat", [](const std::vector<Value>& a, const kp::ExprEnv& e) -> kp::Result<Value> {
        const double base = e.variable("sectoplam").value_or(Value(0)).toNumber();
        return Value(2 * (a.empty() ? 0 : a[0].toNumber()) + base);
    }));
    EXPECT_TRUE(kp::hasFunction("IKI_KAT"));
    // Built-in functions are reported too, not only the registered ones.
    EXPECT_TRUE(kp::hasFunction("alltrim"));
    EXPECT_FALSE(kp::hasFunction("yok_boyle"));
    // names match without regard to case, dotted or dotless i included
    run({{"iki_kat(5)", 13}, {"IKI_KAT(1)+iki_kat()", 2 + 3 + 3}, {"İKİ_KAT(1)", 5}, {"ALLTRİM(' x ')", "x"}});

    // a procedure evaluating column texts, as a comparison layout's cells do
    ASSERT_TRUE(kp::registerFunction("sutun", [](const std::vector<Value>& a, const kp::ExprEnv& e) -> kp::Result<Value> {
        // The element is an expression text, evaluated again in the same environment: sutun(2)
        // reads "puan" and gives 85.5, sutun(3) reads "ALLTRIM(ad)" and gives "AHMET". Element 9
        // does not exist, so the result is an empty text and not an error.
        auto text = e.arrayElement("gecici", int(a.at(0).toNumber()), 0);
        if (!text) return Value(QString());
        return kp::evaluate(text->toText(), e);
    }));
    run({{"sutun(2)", 85.5}, {"sutun(3)", "AHMET"}, {"sutun(9)", ""}});
}

TEST_F(Procedures, BuiltInsCannotBeReplaced) {
    auto fn = [](const std::vector<Value>&, const kp::ExprEnv&) -> kp::Result<Value> { return Value("x"); };
    // Registration is refused by returning false, whatever the case of the name. The result has to
    // be checked, because nothing else tells the caller that the procedure was not taken.
    EXPECT_FALSE(kp::registerFunction("LEFT", fn));
    EXPECT_FALSE(kp::registerFunction("iif", fn));
    EXPECT_TRUE(kp::isBuiltinFunction("Iif"));
    // The refused procedure would have returned "x", so "a" shows that the built-in still answers.
    run({{"LEFT('abc',1)", "a"}});
}

TEST_F(Procedures, FailuresOfProceduresComeBackAsMessages) {
    // An error returned by a procedure passes through the evaluator with its text unchanged.
    kp::registerFunction("hatali", [](const std::vector<Value>&, const kp::ExprEnv&) -> kp::Result<Value> {
        return kp::Status::error(QStringLiteral("Ders bulunamadı"));
    });
    kp::registerFunction("patlayan", [](const std::vector<Value>&, const kp::ExprEnv&) -> kp::Result<Value> {
        // The evaluator turns the exception into an error whose message ends with what(), so a
        // throwing procedure does not unwind through the caller of evaluate().
        throw std::runtime_error("boom");
    });
    // a procedure that evaluates itself again: stopped, not a stack overflow
    kp::registerFunction("kendi", [](const std::vector<Value>&, const kp::ExprEnv& e) -> kp::Result<Value> {
        // Each round parses a new, shallow text, so the parser's depth limit does not notice the
        // recursion. It is stopped by a separate limit on evaluations running inside one another,
        // which has its own message.
        return kp::evaluate(QStringLiteral("1+kendi()"), e);
    });
    auto r = kp::evaluate("hatali()", env_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), QStringLiteral("Ders bulunamadı"));
    r = kp::evaluate("1+patlayan()", env_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), QStringLiteral("İfade hesaplanırken hata: boom"));
    r = kp::evaluate("kendi()", env_);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), QStringLiteral("İfadeler birbirini çok fazla iç içe çağırıyor"));
    run({{"2+2", 4}});  // nothing is left behind
}

// ---------------------------------------------------------------------------------------------
// The default environment over real tables and the run-time variables

TEST_F(ExprTest, DefaultEnvironmentReadsCursorsAndVariables) {
    auto t = kp::Table::cursor({{"ad", 'C', 10}, {"puan", 'N', 6, 2}, {"dtarih", 'D', 8}, {"aktif", 'L', 1}});
    ASSERT_TRUE(t->append({{"ad", Value("ALİ")}, {"puan", Value(72.25)}, {"dtarih", Value(QDate(2001, 5, 19))},
                           {"aktif", Value(true)}}).ok());
    // dtarih is left out on purpose; the loop over the rows below needs a record with an empty
    // date.
    ASSERT_TRUE(t->append({{"ad", Value("AYŞE")}, {"puan", Value(90.0)}, {"aktif", Value(false)}}).ok());
    auto other = kp::Table::cursor({{"sinif", 'C', 5}});
    ASSERT_TRUE(other->append({{"sinif", Value("10A")}}).ok());
    kp::ws().put("sube", other);
    kp::ws().put("ogr", t);
    // The variables are shared by the whole process, so they are cleared before use and again at
    // the end.
    kp::vars().clear();
    kp::vars().set("baslik", Value("LİSTE"));
    kp::vars().dimension("ee", 4, 6);
    kp::vars().setElement("ee", 4, 1, Value(12.75));

    kp::ExprEnv env;
    // A plain pointer: the environment does not own the table, and t has to stay alive as long as
    // env is used.
    env.table = t.get();
    // Appending left the second record current, while the expected values below belong to the
    // first.
    t->goTop();
    const std::vector<Case> first = {
        {"ad", "ALİ       "},
        {"ALLTRIM(ad)+'/'+ALLTRIM(sube.sinif)", "ALİ/10A"},
        {"ogr->puan+0.75", 73},
        {"YEAR(dtarih)", 2001},
        {"aktif .AND. puan > 70", true},
        {"RECNO()", 1},
        {"RECCOUNT()", 2},
        {"RECNO('sube')", 1},
        {"EOF()", false},
        {"baslik", "LİSTE"},
        {"100.000+3.500*ee[4,1]+0", 100.0 + 3.5 * 12.75},
    };
    // Written out here because run() evaluates in the fixture's own environment and not in this
    // one.
    for (const Case& c : first) {
        auto r = kp::evaluate(QString::fromUtf8(c.text), env);
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.message().toStdString();
        EXPECT_TRUE(sameValue(r.value(), c.want)) << c.text;
    }
    // one parse, many rows
    auto e = kp::Expr::parse("IIF(EMPTY(dtarih),'-',DTOC(dtarih))+' '+ALLTRIM(ad)");
    ASSERT_TRUE(e.ok());
    QStringList got;
    // The expression reads whichever record is current at each call, so moving the table is
    // enough. The second row has no date and takes the '-' branch.
    for (t->goTop(); !t->eof(); t->skip()) got << e->eval(env)->toText();
    EXPECT_EQ(got, QStringList({"19/05/2001 ALİ", "- AYŞE"}));

    // without a default table, unqualified names are fields of the selected table
    kp::ExprEnv selected;
    // selected has no table of its own, so "sinif" is found through the work area chosen here.
    kp::ws().select("sube");
    auto r = kp::evaluate("sinif", selected);
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    // Field values keep the column's width: "10A" in a five-character column has two trailing
    // blanks.
    EXPECT_EQ(r->toText(), QStringLiteral("10A  "));
    // No table is open under this alias, and the message is the one for an unknown field.
    r = kp::evaluate("kapali.ad", selected);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), QStringLiteral("Bilinmeyen alan: kapali.ad"));
    kp::vars().clear();
}

}  // namespace

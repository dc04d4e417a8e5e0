// A fuzz harness over the expression parser and evaluator: seeded random token soup, random
// mutations of valid expressions and random well-formed expressions. Every text must either
// fail with a message or evaluate to a value or a message; nothing may crash or hang.
// KURUM_EXPR_FUZZ_ITERATIONS and KURUM_EXPR_FUZZ_SEED make a longer run by hand.
#include <QHash>
#include <gtest/gtest.h>
#include <random>

#include "platform/expr/expr.h"
#include "platform/table.h"

using kp::Value;

namespace {

// Answers the parser's names from fixed data, so a text always meets the same values: a text with
// trailing blanks, a number, a leap day, a logical and an empty Value. Every lookup lowers the
// name first, so AD and ad find the same thing, and an unknown name gives nullopt.
class FuzzEnv : public kp::ExprEnv {
public:
    std::optional<Value> field(const QString& alias, const QString& name) const override {
        const QString n = name.toLower();
        // No alias and the alias ogr reach the same fields; any other alias finds nothing, even
        // for a known field name.
        if (!alias.isEmpty() && alias.toLower() != QLatin1String("ogr")) return std::nullopt;
        if (n == QLatin1String("ad")) return Value("AHMET     ");
        if (n == QLatin1String("puan")) return Value(85.5);
        if (n == QLatin1String("dtarih")) return Value(QDate(2000, 2, 29));
        if (n == QLatin1String("aktif")) return Value(true);
        if (n == QLatin1String("bos")) return Value();
        return std::nullopt;
    }
    std::optional<Value> variable(const QString& name) const override {
        if (name.toLower() == QLatin1String("baslik")) return Value("BAŞLIK");
        if (name.toLower() == QLatin1String("n")) return Value(3);
        return std::nullopt;
    }
    std::optional<Value> arrayElement(const QString& name, int i, int j) const override {
        // The value spells out its indexes, so ee[4,2] is 42. Outside rows 1 to 4 and columns 0 to
        // 6 there is no element, which lets random subscripts reach the failure path as well.
        if (name.toLower() == QLatin1String("ee") && i >= 1 && i <= 4 && j >= 0 && j <= 6) return Value(i * 10.0 + j);
        if (name.toLower() == QLatin1String("gecici") && i >= 1 && i <= 3 && j == 0) return Value("puan");
        return std::nullopt;
    }
};

// mutate() starts from one of these and may also insert a whole one into another. They are UTF-8
// and must go through QString::fromUtf8. Adding or removing an entry changes the range of the
// random draw, so an old seed number then gives other texts.
const char* const kSeeds[] = {
    "100.000+3.500*ee[4,1]+0",
    "IIF(puan>50,'GEÇTİ','KALDI')+' '+ALLTRIM(ad)",
    "TRANSFORM(puan,'@Z 999.99')+PADL(STR(puan,6,2),10,'*')",
    "DTOC(dtarih+30)+' '+CDOW(DATE())+' '+CMONTH(GOMONTH(dtarih,13))",
    "SUBSTR(ogr.ad,2,3)+LEFT(ogr->ad,2)+RIGHT([abc],1)",
    ".NOT. aktif .OR. (puan >= 80 .AND. 'HM' $ ad)",
    "INLIST(ROUND(puan,0),85,86) AND BETWEEN(puan,0,100)",
    "STRTRAN(UPPER(ad),'A','İ',1,2)+CHRTRAN(LOWER(baslik),'ş','s')",
    "REPLICATE('-',n*10)+SPACE(2)+STUFF('abcdef',2,2,'XY')",
    "MAX(ee[1,1],ee[2,2],ee(3,3))-MIN(1,2)^2%3",
    "{^2016-03-05}-{05/01/2016}+DAY({})+YEAR(CTOD('01.02.2003'))",
    "NVL(bos,0)+IIF(ISNULL(bos),1,2)+VAL('12.5')+INT(-3.7)",
    "AT('A',ad,2)+RAT('E',ad)+OCCURS('E',ad)+LEN(TRIM(ad))+ASC(CHR(200))",
    "m.baslik+m->baslik-PROPER('ışık ılık')",
    "TRANSFORM('5321234567','@R (999) 999-9999')+TRANSFORM(1234.5,'@E 9,999.99')",
    "EMPTY('')=.T.==.T.#.F.<>.Y.!=.N.",
    "SQRT(ABS(-16))+FLOOR(1.5)+CEILING(1.5)+MOD(-7,3)+SIGN(-2)",
};

// Pieces for tokenSoup(), broken ones on purpose: lone quotes and brackets, a date that does not
// exist, 1e999 which is too large for a double, and yok, a name FuzzEnv does not know.
const char* const kVocabulary[] = {
    "1", "0", "100.000", ".5", "1e3", "1e999", "-", "+", "*", "/", "%", "^", "**", "=", "==", "<>", "!=",
    "#", "<", "<=", ">", ">=", "$", "(", ")", "[", "]", ",", ".", "->", "{", "}", "{^2016-03-05}",
    "{}", "{31/02/2016}", "'a'", "\"b\"", "[c]", "'", "\"", ".T.", ".F.", ".NULL.", ".AND.",
    ".OR.", ".NOT.", "AND", "OR", "NOT", "!", "ad", "puan", "dtarih", "aktif", "bos", "yok", "ogr",
    "m", "ee", "gecici", "baslik", "n", "IIF", "ALLTRIM", "ALLT", "LEFT", "SUBSTR", "PADL", "STR",
    "TRANSFORM", "REPLICATE", "SPACE", "STRTRAN", "DATE", "DTOC", "CTOD", "GOMONTH", "MAX", "MIN",
    "INLIST", "BETWEEN", "ROUND", "MOD", "SQRT", "CHR", "ASC", "VAL", "EMPTY", "NVL", "RECNO", "EOF",
    "FOO", "&", "?", ";", "ş", "İ", "\t", "\n", "99999", "2000000000", "-2000000000", "'@Z 999.99'",
    "'@R 99/99'", "'@L 9,999.99'", "'@E'", "'99/99/9999'", "'XX-XX'", "'!!!'",
};

// Joins 1 to 40 pieces and puts a blank after about one in four. Pieces without a blank between
// them run together, so "1" and then "0" reads as 10, and "ad" and then "n" as the name adn.
QString tokenSoup(std::mt19937& rng) {
    std::uniform_int_distribution<int> len(1, 40), pick(0, int(std::size(kVocabulary)) - 1), sp(0, 3);
    QString s;
    const int n = len(rng);
    for (int i = 0; i < n; ++i) {
        s += QString::fromUtf8(kVocabulary[pick(rng)]);
        if (sp(rng) == 0) s += u' ';
    }
    return s;
}

// Picks one of three sources with equal chance: the special list, ASCII from 1 to 127, or any
// 16-bit unit from 1. A zero character can therefore come only from the special list, which also
// holds 0xD800 and 0xDC00, surrogate halves that are no character when alone.
QChar randomChar(std::mt19937& rng) {
    static const char16_t special[] = {u'(', u')', u'[', u']', u'{', u'}', u'\'', u'"', u'.', u',', u'-', u'>',
                                       u'^', u'*', u'$', u'#', u'!', u'=', u'<', u' ', 0x0000, 0x0131, 0x0130,
                                       0x015F, 0xD800, 0xDC00, 0xFFFF, u'9', u'e', u'E', u'T', u'F', u'@'};
    std::uniform_int_distribution<int> kind(0, 2), sp(0, int(std::size(special)) - 1), ascii(1, 127),
        any(1, 0xFFFF);
    switch (kind(rng)) {
    case 0: return QChar(special[sp(rng)]);
    case 1: return QChar(char16_t(ascii(rng)));
    default: return QChar(char16_t(any(rng)));
    }
}

// Makes 1 to 4 random edits to one valid seed, so the result stays close to real syntax while
// breaking it at odd places.
QString mutate(std::mt19937& rng) {
    std::uniform_int_distribution<int> seed(0, int(std::size(kSeeds)) - 1), steps(1, 4), op(0, 5);
    QString s = QString::fromUtf8(kSeeds[seed(rng)]);
    const int k = steps(rng);
    // The empty check must come before the draw below: truncating at 0 leaves no text, and a
    // distribution from 0 to -1 is not allowed. The distribution is rebuilt each round because the
    // length changes.
    for (int i = 0; i < k && !s.isEmpty(); ++i) {
        std::uniform_int_distribution<int> at(0, int(s.size()) - 1);
        const int p = at(rng);
        switch (op(rng)) {
        case 0: s.insert(p, randomChar(rng)); break;
        // Removes 1 to 5 characters; when fewer are left after p, QString removes just those.
        case 1: s.remove(p, 1 + p % 5); break;
        case 2: s[p] = randomChar(rng); break;
        case 3: s.truncate(p); break;  // cut off
        // Repeats a piece of the text at another place. The length follows from p: at p = 14 it is
        // 1 + 14 % 12 = 3 characters, or fewer near the end.
        case 4: s.insert(p, s.mid(at(rng), 1 + p % 12)); break;
        default: s.insert(p, QString::fromUtf8(kSeeds[seed(rng)])); break;
        }
    }
    return s;
}

// A random expression that is usually well formed, to reach deep into the evaluator.
QString grammar(std::mt19937& rng, int depth) {
    // Above depth 6 only kinds 0 to 2 remain, which are leaves, so the recursion started at 0 ends
    // at depth 7 at the latest. Below that, three in ten are leaves, three are binary operators,
    // one is brackets, one a prefix and two are function calls.
    std::uniform_int_distribution<int> kind(0, depth > 6 ? 2 : 9), small(0, 9);
    static const char* const leaves[] = {"1", "2.5", "-3", "'abc'", "[x y]", "ad", "puan", "dtarih", "aktif",
                                         "bos", "ee[4,2]", "gecici(1)", "m.baslik", "{^2016-03-05}", ".T.",
                                         "DATE()", "n", "0"};
    static const char* const binops[] = {"+", "-", "*", "/", "%", "^", "=", "==", "<>", "<", ">=", "$",
                                         " .AND. ", " .OR. "};
    static const char* const fns[] = {"ALLTRIM", "LEFT", "SUBSTR", "PADL", "PADC", "STR", "TRANSFORM", "REPLICATE",
                                      "STRTRAN", "DTOC", "GOMONTH", "MAX", "MIN", "INLIST", "BETWEEN", "ROUND",
                                      "MOD", "VAL", "EMPTY", "NVL", "IIF", "AT", "RAT", "CHRTRAN", "STUFF",
                                      "UPPER", "PROPER", "DOW", "CDOW", "YEAR", "INT", "ABS", "LEN", "SPACE"};
    switch (kind(rng)) {
    case 0: case 1: case 2: {
        std::uniform_int_distribution<int> l(0, int(std::size(leaves)) - 1);
        return QString::fromUtf8(leaves[l(rng)]);
    }
    case 3: case 4: case 5: {
        std::uniform_int_distribution<int> o(0, int(std::size(binops)) - 1);
        // The operands get no brackets of their own, so the parser's precedence decides the
        // grouping: 2.5 * (n+1) is written as 2.5*n+1.
        return grammar(rng, depth + 1) + QString::fromUtf8(binops[o(rng)]) + grammar(rng, depth + 1);
    }
    case 6: return u'(' + grammar(rng, depth + 1) + u')';
    case 7: return (small(rng) < 5 ? QStringLiteral("-") : QStringLiteral(".NOT. ")) + grammar(rng, depth + 1);
    default: {
        // The number of arguments is drawn without regard to the function, so ABS may get four.
        // Such calls test the refusal of wrong arguments.
        std::uniform_int_distribution<int> f(0, int(std::size(fns)) - 1), argc(1, 4);
        QString s = QString::fromUtf8(fns[f(rng)]) + u'(';
        const int n = argc(rng);
        for (int i = 0; i < n; ++i) s += (i ? QStringLiteral(",") : QString()) + grammar(rng, depth + 1);
        return s + u')';
    }
    }
}

// Unset, unreadable, zero and negative settings all give the fallback, so a seed of 0 cannot be
// asked for.
int envInt(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v > 0 ? v : fallback;
}

TEST(ExprFuzz, NoTextCrashesOrHangsTheParserOrTheEvaluator) {
    const int iterations = envInt("KURUM_EXPR_FUZZ_ITERATIONS", 3000);
    // Within one build, the same seed and iteration count give the same texts, so a failure can be
    // repeated.
    std::mt19937 rng(unsigned(envInt("KURUM_EXPR_FUZZ_SEED", 20131221)));
    FuzzEnv env;
    auto cursor = kp::Table::cursor({{"ad", 'C', 10}, {"puan", 'N', 6, 2}});
    ASSERT_TRUE(cursor->append({{"ad", Value("ALİ")}, {"puan", Value(72.25)}}).ok());
    // A plain ExprEnv with just a table, so names are looked up by the base class over the row
    // above and not by FuzzEnv. It holds a raw pointer, so cursor must outlive it.
    kp::ExprEnv tableEnv;
    tableEnv.table = cursor.get();

    int parsed = 0, evaluated = 0;
    for (int i = 0; i < iterations; ++i) {
        for (int gen = 0; gen < 3; ++gen) {
            const QString text = gen == 0 ? tokenSoup(rng) : gen == 1 ? mutate(rng) : grammar(rng, 0);
            auto e = kp::Expr::parse(text);
            if (!e) {
                ASSERT_FALSE(e.message().isEmpty()) << text.toStdString();
                continue;
            }
            ++parsed;
            // The copy is evaluated after the original and must agree with it in success, value
            // and message.
            const kp::Expr copy = e.value();
            auto r1 = e->eval(env);
            auto r2 = copy.eval(env);
            ASSERT_EQ(r1.ok(), r2.ok()) << text.toStdString();
            if (r1) {
                ++evaluated;
                // Numbers are let through without being equal, because a NaN does not equal even
                // itself.
                ASSERT_TRUE(r1.value() == r2.value() || r1->isNumber()) << text.toStdString();
            } else {
                ASSERT_FALSE(r1.message().isEmpty()) << text.toStdString();
                ASSERT_EQ(r1.message(), r2.message()) << text.toStdString();
            }
            // Not compared with r1, since the data differ: puan is 85.5 in FuzzEnv and 72.25 in
            // the row. A failure still needs a message.
            auto r3 = e->eval(tableEnv);
            if (!r3) {
                ASSERT_FALSE(r3.message().isEmpty()) << text.toStdString();
            }
        }
    }
    // the generators reach the evaluator, not only the parser's error paths
    EXPECT_GT(parsed, iterations / 2);
    // Both floors count iterations, not texts: 3000 iterations make 9000 texts and need more than
    // 1500 parsed and more than 300 evaluated against FuzzEnv.
    EXPECT_GT(evaluated, iterations / 10);
}

}  // namespace

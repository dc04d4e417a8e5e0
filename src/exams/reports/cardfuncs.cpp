/*
 * Computes the values that report-card layouts print, from one results row and the exam model in
 * ctx(). A layout call arrives through the wrappers made in registerCardFunctions, which turn the
 * argument list into ints or text and hand the row's environment to the C++ function. Numeric
 * fields are read through num, where a missing field counts as 0, while expression texts go
 * through evaluateWithZeros, which lays fallback zeros under the row. Results depend on ctx() at
 * the moment of the call, so it has to describe the row's exam before a layout runs.
 */
#include "exams/reports/cardfuncs.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

#include "core/context.h"
#include "exams/scoring/procedures.h"
#include "platform/text.h"

namespace kc::cards {
namespace {

using kp::Value;

QString n(int v) { return QString::number(v); }

std::optional<Value> rowField(const kp::ExprEnv& row, const QString& name) { return row.field(QString(), name); }
// A field that is absent or holds something other than a number counts as 0, so callers can do
// arithmetic on columns an exam type lacks.
double num(const kp::ExprEnv& row, const QString& name) {
    auto v = rowField(row, name);
    return v && v->isNumber() ? v->toNumber() : 0.0;
}
QString txt(const kp::ExprEnv& row, const QString& name) {
    auto v = rowField(row, name);
    return v && v->isText() ? v->toText() : QString();
}

// Bounds for the model arrays: tests 1 to 12, sub-tests 1 to 5, and 6 for the whole test. Outside
// them realCount answers 0, which its callers treat as nothing to print.
bool inModel(int t, int s) { return t >= 1 && t <= 12 && s >= 1 && s <= 6; }
int realCount(int t, int s) { return inModel(t, s) ? ctx().r_ssgercek(t, s) : 0; }

// Names the row lacks read as 0; everything else as the row's own environment gives it.
class ZeroEnv : public kp::ExprEnv {
public:
    // The row and the name list are held by reference, so both must outlive this object;
    // evaluateWithZeros keeps it on the stack for one evaluation.
    ZeroEnv(const kp::ExprEnv& base, const QStringList& zeros) : base_(base), zeros_(zeros) { table = base.table; }
    std::optional<Value> field(const QString& alias, const QString& name) const override {
        // The row is asked first, so a real column wins over its fallback whatever it holds.
        if (auto v = base_.field(alias, name)) return v;
        // Only a name without an alias can fall back to 0; a qualified name the row lacks stays
        // unresolved.
        if (alias.isEmpty() && zeros_.contains(name, Qt::CaseInsensitive)) return Value(0.0);
        return std::nullopt;
    }
    std::optional<Value> variable(const QString& name) const override { return base_.variable(name); }
    std::optional<Value> arrayElement(const QString& name, int i, int j) const override {
        return base_.arrayElement(name, i, j);
    }

private:
    const kp::ExprEnv& base_;
    const QStringList& zeros_;
};

// The digit at `index` of `text` as a number (0 when it is none).
int digitAt(const QString& text, int index) {
    return index >= 0 && index < text.size() && text.at(index).isDigit() ? text.at(index).digitValue() : 0;
}

QString keyOfBooklet(const QString& booklet) {
    // Any text that does not start with B, C or D, an empty one included, gets the A key.
    const Context& c = ctx();
    if (booklet.startsWith(u'B')) return c.tumcevapb;
    if (booklet.startsWith(u'C')) return c.tumcevapc;
    if (booklet.startsWith(u'D')) return c.tumcevapd;
    return c.tumcevapa;
}

// Blanks from padding fail this test, so a position beyond the end of the key can't count as a
// right answer in karnecevap.
bool validKey(QChar k) { return k >= u'A' && k <= u'E'; }

}  // namespace

QString regional(double v, int width, int decimals) {
    QString s = kp::str(v, width, decimals);
    if (decimals > 0) s.replace(u'.', kp::turkishLocale().decimalPoint());
    return s;
}

QString bookletOf(const kp::ExprEnv& row, int type, int test) {
    static const char* perTest[] = {"tur", "mat", "din", "fen", "ink", "dil"};
    // The array is 0-based while tests count from 1: test 2 reads mat.
    if (type == 1 && test >= 1 && test <= 6) return kp::trim(txt(row, QString::fromLatin1(perTest[test - 1])));
    return kp::trim(txt(row, QStringLiteral("ca")));
}

kp::Result<kp::Value> evaluateWithZeros(const QString& text, const kp::ExprEnv& row, const QStringList& zeros) {
    ZeroEnv env(row, zeros);
    return evaluateLayoutText(text, env);
}

const QStringList& karnemZeros() {
    // Built on the first call and shared afterwards, so the returned reference stays valid for
    // callers that keep it.
    static const QStringList names = [] {
        QStringList l;
        // The # stands for the test number: for t = 3, TESTD#0 becomes TESTD30 and puan#4 becomes
        // puan34.
        for (int t = 1; t <= 6; ++t)
            for (const char* f : {"TESTNET#", "TESTD#0", "TESTY#0", "puan#0", "puan#3", "puan#4", "sira#0", "sira#3"})
                l << QString::fromLatin1(f).replace(u'#', QString::number(t));
        return l;
    }();
    return names;
}

const QStringList& reportCardZeros() {
    // The digits are test, then sub-test: test 3 with four sub-tests gives TESTD31 to TESTD34.
    // CardEnv::variable consults this list too, so a name added here also reads as 0 there.
    static const QStringList names = [] {
        QStringList l;
        for (int s = 1; s <= 3; ++s) l << u"TESTD1"_qs + n(s);
        for (int s = 1; s <= 3; ++s) l << u"TESTY1"_qs + n(s);
        for (int s = 1; s <= 3; ++s) l << u"TESTD2"_qs + n(s);
        for (int s = 1; s <= 3; ++s) l << u"TESTY2"_qs + n(s);
        for (int s = 1; s <= 4; ++s) l << u"TESTD3"_qs + n(s);
        for (int s = 1; s <= 4; ++s) l << u"TESTY3"_qs + n(s);
        l << u"testd50"_qs << u"testy50"_qs << u"TESTNET5"_qs;
        for (int k = 0; k <= 4; ++k) l << u"PUAN2"_qs + n(k);
        for (int k = 0; k <= 4; ++k) l << u"SIRA2"_qs + n(k);
        return l;
    }();
    return names;
}

kp::Result<kp::Value> KARNEM(const QString& text, const kp::ExprEnv& row) {
    // Only short texts are taken as a single field name; a longer one such as TESTNET5+TESTNET6
    // goes straight to evaluation. With maxtest 4, TESTNET5 gives an empty text here, whereas
    // evaluation would print its fallback 0.
    if (text.size() < 10) {
        const int maxtest = ctx().maxtest;
        if (text.startsWith(u"TESTNET"_qs, Qt::CaseInsensitive) && digitAt(text, int(text.size()) - 1) > maxtest)
            return Value(QString());
        // The test number is the character right after the five letters: in TESTD50 index 5 holds
        // 5, and the last digit is the sub-test.
        if ((text.startsWith(u"TESTD"_qs, Qt::CaseInsensitive) || text.startsWith(u"TESTY"_qs, Qt::CaseInsensitive)) &&
            digitAt(text, 5) > maxtest)
            return Value(QString());
    }
    return evaluateWithZeros(text, row, karnemZeros());
}

int KARNEGRAFIK(const kp::ExprEnv& row, int test, int sub) {
    const QString t = n(test);
    // The whole test uses the stored net, while a sub-test's net is worked out here with a quarter
    // off per wrong answer: 8 rights and 4 wrongs give 7.
    const double net = sub == 6 ? num(row, u"TESTNET"_qs + t)
                                : num(row, u"TESTD"_qs + t + n(sub)) - num(row, u"TESTY"_qs + t + n(sub)) / 4.0;
    const int questions = realCount(test, sub);
    // Nets below 1, negative ones included, draw no bar, and the question check keeps the division
    // below from meeting 0.
    if (net < 1 || questions < 1) return 0;
    // A net of 11 out of 20 questions is 55 percent, and 55 / 2.2 gives a length of 25.
    return int(kp::roundHalfAway(100.0 * net / questions / 2.2, 0));
}

kp::Value KARNEM2B(const kp::ExprEnv& row, int test, int sub, int what) {
    const int questions = realCount(test, sub);
    // A sub-test without questions leaves its cells blank and must return before the division by
    // questions in case 6.
    if (questions == 0) return Value(QString());
    const double d = num(row, u"TESTD"_qs + n(test) + n(sub)), y = num(row, u"TESTY"_qs + n(test) + n(sub));
    const double penalty = ctx()._dogyandbf;
    // _dogyandbf is the number of wrongs that cancel one right. 0 means wrongs cost nothing and
    // has to be handled apart, since it can't be a divisor.
    const double net = penalty == 0 ? d : d - y / penalty;
    switch (what) {
    case 1: return Value(ctx().r_dersler(test, sub));
    case 2: return Value(questions);
    case 3: return Value(d);
    case 4: return Value(y);
    case 5: return Value(regional(net, 5, 2));
    // The dots form a bar of 40 at full marks: a net of 10 out of 20 is 50 percent, and 50 / 2.5
    // gives 20 dots. A net of 0 or less gives none, which also keeps the repeat count from going
    // negative.
    case 6: return Value(net > 0 ? QString(int(kp::roundHalfAway(100.0 * net / questions / 2.5, 0)), u'.') : QString());
    default: return Value(QString());
    }
}

// Translates a printed table row into a test and sub-test for KARNEM2B. On exam type 3, row 5
// falls in the span 3..6 of test 3, so it is sub-test 5 - 3 + 1 = 3.
kp::Value KARNEM2(const kp::ExprEnv& row, int tableRow, int what) {
    struct Span { int types[2]; int first, last, test; };  // rows first..last are sub-tests 1.. of test
    // Spans of one exam type must not overlap, because the first match wins. A span for a single
    // type repeats that type in both slots.
    static const Span spans[] = {
        {{2, 2}, 1, 3, 3}, {{3, 4}, 1, 2, 2}, {{3, 4}, 3, 6, 3}, {{3, 4}, 7, 9, 4},
        {{17, 17}, 1, 4, 3}, {{23, 23}, 1, 2, 1}, {{23, 23}, 3, 5, 2},
    };
    const int type = ctx().ak_sinav;
    for (const Span& s : spans)
        if ((type == s.types[0] || type == s.types[1]) && tableRow >= s.first && tableRow <= s.last)
            return KARNEM2B(row, s.test, tableRow - s.first + 1, what);
    return Value(QString());
}

QString ygs12(const kp::ExprEnv& row, int which) {
    auto rights = [&](int t) { return num(row, u"testd"_qs + n(t) + u"0"_qs); };
    auto wrongs = [&](int t) { return num(row, u"testy"_qs + n(t) + u"0"_qs); };
    // 13 is the totals line: rights and wrongs are summed over the twelve tests first, and the
    // quarter penalty is taken from the sums.
    if (which == 13) {
        double d = 0, y = 0;
        for (int t = 1; t <= 12; ++t) d += rights(t), y += wrongs(t);
        return kp::str(d, 3) + u"  "_qs + kp::str(y, 3) + u"  "_qs + regional(d - y / 4.0, 6, 2);
    }
    const double d = rights(which), y = wrongs(which);
    // Fixed widths keep the lines aligned: 20 rights and 8 wrongs print as 20, 8 and 18,00 within
    // 12 characters.
    return kp::str(d, 2) + u"  "_qs + kp::str(y, 2) + u" "_qs + regional(d - y / 4.0, 5, 2);
}

QString karnecevap(const kp::ExprEnv& row, int test, int who) {
    if (!inModel(test, 6)) return QString();
    const Context& c = ctx();
    const int count = c.r_ssgercek(test, 6);
    int start = 0;
    // The booklet's key is one string for all tests, so the test's offset is the sum of r_ssdbf
    // over the tests before it: with 40 and 40 ahead of test 3, start is 80. The length taken
    // comes from r_ssgercek instead.
    for (int a = 1; a < test; ++a) start += c.r_ssdbf(a, 6);
    // Padding to count lets the loop below index key at each position even when the stored key is
    // short.
    const QString key = kp::padRight(keyOfBooklet(bookletOf(row, c.ak_sinav, test)).mid(start, count), count);
    if (who != 1) return key;
    const QString marks = kp::padRight(txt(row, u"testcev"_qs + n(test)), count);
    QString out;
    for (int i = 0; i < count; ++i) {
        const QString a = marks.mid(i, 1);
        const bool right = validKey(key.at(i)) && kp::trUpper(a) == QString(key.at(i));
        // Case carries the result: a match prints in upper case, anything else in lower. Key ABC
        // with marks ACC gives AcC.
        out += right ? kp::trUpper(a) : kp::trLower(a);
    }
    return out;
}

QString aanaliz2(const kp::ExprEnv& row, int kind, int q) {
    if (q == 0) {
        switch (kind) {
        case 1: return QString::fromUtf8("Doğru sayısı");
        case 2: return QString::fromUtf8("Yanlış sayısı");
        case 3: return QString::fromUtf8("Boş sayısı");
        default: return QString();
        }
    }
    if (kind < 1 || kind > 4) return QString();
    // soru<q> packs four columns of 5 characters: kind 3 starts at (3 - 1) * 5 = 10. A shorter
    // field gives an empty or cut cell.
    return txt(row, u"soru"_qs + n(q)).mid((kind - 1) * 5, 5);
}

QString burskazan(double sira10) {
    // The bounds are exclusive, so rank 2 gets %75, rank 10 %50 and rank 11 %40.
    const char* rate = sira10 < 2 ? "%100" : sira10 < 3 ? "%75" : sira10 < 11 ? "%50" : sira10 < 21 ? "%40"
                     : sira10 < 51 ? "%30" : sira10 < 101 ? "%25" : "%20";
    return QString::fromUtf8("Okulumuzdan %1 BURS kazandınız. Burslarımız 1 Mart tarihine kadar geçerlidir.")
        .arg(QString::fromLatin1(rate));
}

QString okulyaz(const QString& code) {
    const double wanted = kp::val(code);
    // Only the first four characters of an entry are its code, and comparing as numbers makes 0012
    // equal to 12. The first match wins.
    for (const QString& entry : ctx().okul_a.items)
        if (kp::val(entry.left(4)) == wanted) return entry;
    return ctx().ak_okul;
}

QString resimbak(const kp::ExprEnv& row) {
    const QString path = kp::trim(txt(row, QStringLiteral("resimyer")));
    // The path must name an existing file; a folder or a missing file leads to the fallback
    // picture.
    if (!path.isEmpty() && QFileInfo(path).isFile()) return txt(row, QStringLiteral("resimyer"));
    return QStringLiteral("ozl\\logo3");
}

void registerCardFunctions() {
    using Args = std::vector<Value>;
    using Env = kp::ExprEnv;
    auto text = [](const Args& a, size_t i) { return i < a.size() ? a[i].toText() : QString(); };
    // A missing or non-numeric argument becomes 0, and a fraction is rounded: 2.6 is passed on as
    // 3.
    auto number = [](const Args& a, size_t i) { return i < a.size() && a[i].isNumber() ? int(std::lround(a[i].toNumber())) : 0; };
    auto reg = [](const char* name, kp::ExprFunction fn) { kp::registerFunction(QString::fromLatin1(name), std::move(fn)); };
    // The helpers are captured by value because the registered functions can be called after this
    // one has returned.
    reg("KARNEM", [text](const Args& a, const Env& e) { return KARNEM(text(a, 0), e); });
    reg("KARNEGRAFIK", [number](const Args& a, const Env& e) -> kp::Result<Value> {
        return Value(KARNEGRAFIK(e, number(a, 0), number(a, 1)));
    });
    reg("KARNEM2", [number](const Args& a, const Env& e) -> kp::Result<Value> { return KARNEM2(e, number(a, 0), number(a, 1)); });
    reg("KARNEM2B", [number](const Args& a, const Env& e) -> kp::Result<Value> {
        return KARNEM2B(e, number(a, 0), number(a, 1), number(a, 2));
    });
    reg("ygs12", [number](const Args& a, const Env& e) -> kp::Result<Value> { return Value(ygs12(e, number(a, 0))); });
    reg("karnecevap", [number](const Args& a, const Env& e) -> kp::Result<Value> {
        return Value(karnecevap(e, number(a, 0), number(a, 1)));
    });
    reg("aanaliz2", [number](const Args& a, const Env& e) -> kp::Result<Value> {
        return Value(aanaliz2(e, number(a, 0), number(a, 1)));
    });
    reg("burskazan", [](const Args&, const Env& e) -> kp::Result<Value> { return Value(burskazan(num(e, u"sira10"_qs))); });
    reg("okulyaz", [text](const Args& a, const Env&) -> kp::Result<Value> {
        // A layout may pass the code as a number or as text; a number is first written as whole
        // digits so that okulyaz receives text either way.
        const QString code = !a.empty() && a[0].isNumber() ? QString::number(std::llround(a[0].toNumber())) : text(a, 0);
        return Value(okulyaz(code));
    });
    reg("resimbak", [](const Args&, const Env& e) -> kp::Result<Value> { return Value(resimbak(e)); });
    // Layout texts are evaluated by the expression language only.
    reg("degiskenyaz", [text](const Args& a, const Env& e) { return evaluateLayoutText(text(a, 0), e); });
    // Takes no argument: the text to evaluate comes from the variable cumle, and an unset one is
    // evaluated as an empty text.
    reg("qqq", [](const Args&, const Env& e) -> kp::Result<Value> {
        auto cumle = e.variable(QStringLiteral("cumle"));
        return evaluateLayoutText(kp::trim(cumle ? cumle->toText() : QString()), e);
    });
}

}  // namespace kc::cards

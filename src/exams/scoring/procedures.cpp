/*
 * Computes the small texts and values that report layouts ask for by function name, and builds the
 * score formula texts. registerScoringProcedures wraps the plain functions in adapters that turn
 * an argument list into typed parameters; a missing argument becomes an empty text or 0. kutudeger
 * and FORMULYAP work on the shared Context, and FORMULYAP needs sinifyer, maxpuan and maxtest set
 * beforehand. evaluateLayoutText can be entered again from inside its own evaluation through the
 * registered names, so a counter shared by the nested calls limits the depth.
 */
#include "exams/scoring/procedures.h"

#include <cmath>

#include "core/context.h"
#include "exams/reading/examtables.h"
#include "exams/reading/examtypes.h"
#include "exams/scoring/formulas.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

// How deep layout texts may evaluate layout texts (a field holding listedekino of itself).
constexpr int kMaxTextNesting = 16;
// Calls of evaluateLayoutText now in progress; listedekino and YGSALTDERS count together.
int gTextNesting = 0;

}  // namespace

QString soldasifir(const QString& text, int count) {
    // QString::right returns the whole string for a negative count, so such counts are answered
    // here.
    if (count <= 0) return {};
    // At most eight zeros are added: ("7", 12) gives the nine characters "000000007", not twelve.
    return (QStringLiteral("00000000") + kp::trim(text)).right(count);
}

QString kutudeger() {
    Context& c = ctx();
    ++c.kutucuk;
    // Cells count from 1. The counter stays on the cell just returned, so a caller that sets
    // kutucuk to 0 gets cell 1 next.
    if (c.kutucuk < 1 || c.kutucuk > c.kutu.size()) c.kutucuk = 1;
    return c.kutu(c.kutucuk);
}

kp::Value lyspuanyaz(const kp::Table* row, const QString& group, int number, const QString& item) {
    // `rank` is the number that ends the position fields: ("MF", 2, "sinifsira") reads ssr8 and
    // ("MF", 2, "genelsira") reads sr8.
    struct Score { const char* group; int number; const char* field; int rank; };
    static const Score scores[] = {{"TM", 1, "tm1", 11}, {"TM", 2, "tm2", 12}, {"TM", 3, "tm3", 13},
                                   {"MF", 1, "mf1", 7},  {"MF", 2, "mf2", 8},  {"MF", 3, "mf3", 9},
                                   {"MF", 4, "mf4", 10}, {"TS", 1, "ts1", 14}, {"TS", 2, "ts2", 15}};
    for (const Score& s : scores) {
        if (!group.startsWith(QLatin1String(s.group)) || number != s.number) continue;
        const QString rank = QString::number(s.rank);
        // The caption is answered before the row is looked at, so it also prints without a table
        // or past the last row.
        if (item.startsWith(u"baslik"_qs)) return kp::Value(QStringLiteral("%1-%2 Puanı").arg(QLatin1String(s.group)).arg(s.number));
        QString field;
        if (item.startsWith(u"deger"_qs)) field = QLatin1String(s.field);
        else if (item.startsWith(u"genelsira"_qs)) field = u"sr"_qs + rank;
        else if (item.startsWith(u"sinifsira"_qs)) field = u"ssr"_qs + rank;
        else break;
        if (!row || row->eof() || !row->hasField(field)) break;
        return row->value(field);
    }
    return kp::Value(QString());
}

kp::Result<kp::Value> evaluateLayoutText(const QString& text, const kp::ExprEnv& env) {
    if (gTextNesting >= kMaxTextNesting)
        return kp::Status::error(QString::fromUtf8("Rapor ifadesi kendini çağırıyor: %1").arg(kp::trim(text)));
    // The counter goes down straight after the evaluation, before any return, so a failed text
    // does not use up a level for good.
    ++gTextNesting;
    auto v = kp::evaluate(text, env);
    --gTextNesting;
    // A ratio whose divisor is 0 (no question, no student) prints as 0.
    if (!v && v.message().contains(QString::fromUtf8("Sıfıra bölme"))) return kp::Value(0.0);
    return v;
}

kp::Status FORMULYAP() {
    auto opened = openSnvtur();
    if (!opened) return opened.status();
    kp::Table* t = opened.value();
    // The two limits differ: 7999 rows grow to 8001, while a table of exactly 8000 stays as it is.
    if (t->reccount() < 8000)
        while (t->reccount() < 8001)
            if (kp::Status s = t->append(); !s) return s;
    Context& c = ctx();
    c.formul.clear();
    for (int p = 1; p <= c.maxpuan; ++p) {
        const bool there = t->go(c.sinifyer + p - 1);
        // Slot 0 stays unused so that the test number is the index; a negative maxtest still gives
        // a vector of one element.
        std::vector<double> k(size_t(std::max(c.maxtest, 0)) + 1, 0.0);
        for (int test = 1; test <= c.maxtest; ++test)
            k[size_t(test)] = there ? columnNumber(*t, u"katsayi"_qs + QString::number(test)) : 0;
        c.formul.append(scoring::userFormula(there ? columnNumber(*t, u"taban1"_qs) : 0, k));
    }
    kp::ws().select(u"snvtur"_qs);
    return {};
}

void registerScoringProcedures() {
    using Args = std::vector<kp::Value>;
    using Env = kp::ExprEnv;
    auto text = [](const Args& a, size_t i) { return i < a.size() ? a[i].toText() : QString(); };
    auto number = [](const Args& a, size_t i) { return i < a.size() && a[i].isNumber() ? a[i].toNumber() : 0.0; };
    kp::registerFunction(u"soldasifir"_qs, [text, number](const Args& a, const Env&) -> kp::Result<kp::Value> {
        // a number given as the text is read as its digits
        const QString s = !a.empty() && a[0].isNumber() ? QString::number(qint64(std::llround(a[0].toNumber()))) : text(a, 0);
        return kp::Value(soldasifir(s, int(number(a, 1))));
    });
    kp::registerFunction(u"kutudeger"_qs, [](const Args&, const Env&) -> kp::Result<kp::Value> { return kp::Value(kutudeger()); });
    kp::registerFunction(u"lyspuanyaz"_qs, [text, number](const Args& a, const Env& e) -> kp::Result<kp::Value> {
        // The table of the evaluation comes first; the selected work area serves only when the
        // environment has none.
        const kp::Table* row = e.table ? e.table : kp::ws().selected();
        return lyspuanyaz(row, text(a, 0), int(number(a, 1)), text(a, 2));
    });
    for (const char* name : {"listedekino", "YGSALTDERS"})
        kp::registerFunction(QLatin1String(name), [](const Args& a, const Env& e) -> kp::Result<kp::Value> {
            // An argument that is not text counts as already evaluated and is returned unchanged.
            if (a.empty() || !a[0].isText()) return a.empty() ? kp::Value(QString()) : a[0];
            return evaluateLayoutText(a[0].toText(), e);
        });
}

}  // namespace kc

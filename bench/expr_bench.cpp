// Expressions are parsed once and evaluated per row: the cost of one evaluation.
#include <benchmark/benchmark.h>

#include "platform/expr/expr.h"
#include "platform/table.h"
#include "platform/variables.h"

namespace {

// Parsing and filling row 4 of ee happen before the loop, so only eval is timed. Element t holds t
// * 1.25, so the formula comes to 100 + 4.375 + 5 + 5.625 + 20 = 135.
void BM_ScoreFormula(benchmark::State& state) {
    kp::vars().dimension("ee", 4, 12);
    for (int t = 1; t <= 12; ++t) kp::vars().setElement("ee", 4, t, kp::Value(t * 1.25));
    auto e = kp::Expr::parse("100.000+3.500*ee[4,1]+2.000*ee[4,2]+1.500*ee[4,3]+4.000*ee[4,4]+0");
    kp::ExprEnv env;
    for (auto _ : state) benchmark::DoNotOptimize(e->eval(env));
}
BENCHMARK(BM_ScoreFormula);

void BM_LayoutField(benchmark::State& state) {
    auto t = kp::Table::cursor({{"ad", 'C', 20}, {"soyad", 'C', 20}, {"puan", 'N', 7, 2}, {"dtarih", 'D', 8}});
    (void)t->append({{"ad", kp::Value("AYŞE")}, {"soyad", kp::Value("YILMAZ")}, {"puan", kp::Value(87.25)},
                     {"dtarih", kp::Value(QDate(2001, 5, 19))}});
    auto e = kp::Expr::parse(
        "ALLTRIM(ad)+' '+ALLTRIM(soyad)+IIF(puan>=50,' GEÇTİ ',' KALDI ')+TRANSFORM(puan,'999.99')+' '+DTOC(dtarih)");
    kp::ExprEnv env;
    // The field names in the expression take their values from this table's row; with puan at
    // 87.25 the IIF takes its first branch.
    env.table = t.get();
    for (auto _ : state) benchmark::DoNotOptimize(e->eval(env));
}
BENCHMARK(BM_LayoutField);

void BM_Parse(benchmark::State& state) {
    // Parsing needs no table or environment, as nothing is evaluated here.
    for (auto _ : state)
        benchmark::DoNotOptimize(kp::Expr::parse("IIF(puan>=50,'GEÇTİ','KALDI')+PADL(STR(puan,6,2),10)"));
}
BENCHMARK(BM_Parse);

}  // namespace

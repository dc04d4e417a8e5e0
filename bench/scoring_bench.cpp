// Scoring 5,000 sheets of 160 questions in memory: matching by name, booklet detection, the
// count, the scores and the ranks (the tables' reading and writing is not part of this figure).
#include <benchmark/benchmark.h>

#include <random>

#include "exams/scoring/counts.h"
#include "exams/scoring/formulas.h"
#include "exams/scoring/matching.h"
#include "exams/scoring/ranking.h"

namespace {

using namespace kc::scoring;

void BM_ScoreFiveThousandSheets(benchmark::State& state) {
    constexpr int kRows = 5000, kQuestions = 160, kTests = 4;
    std::mt19937 rng(7);
    const QString letters = QStringLiteral("ABCDE ");
    AnswerKeys keys;
    for (QString& k : keys.keys) {
        for (int p = 0; p < kQuestions; ++p) k += letters.at(rng() % 5);
    }
    for (int p = 0; p < kQuestions; ++p) {
        keys.test.push_back(p / 40 + 1);
        keys.sub.push_back(p % 40 / 20 + 1);
    }
    std::vector<PoolStudent> pool(kRows);
    std::vector<SheetRow> sheets(kRows);
    std::vector<QString> answers(kRows);
    for (int i = 0; i < kRows; ++i) {
        pool[i].adisoyadi = QStringLiteral("ÖĞRENCİ %1 SOYADI").arg(i);
        pool[i].no = QString::number(1000 + i);
        sheets[i].isim = pool[i].adisoyadi;
        for (int p = 0; p < kQuestions; ++p) answers[i] += letters.at(rng() % 6);
    }
    ScoreSettings settings;
    settings.examType = 3;
    settings.maxpuan = 6;
    settings.maxtest = kTests;
    settings.questions = {0, 40, 40, 40, 40};
    for (auto _ : state) {
        std::vector<SheetRow> rows = sheets;
        matchRows(rows, pool, MatchOptions{});
        std::vector<RankRow> ranks(kRows);
        for (int i = 0; i < kRows; ++i) {
            const QString booklet = detectBooklet(answers[i], keys);
            const Counts c = countGeneral(keys.keys[bookletIndex(booklet)], answers[i], keys, kTests, 2, 4);
            ranks[i].isim = rows[i].isim;
            ranks[i].okul = rows[i].okul;
            ranks[i].kolej = rows[i].kolej;
            for (const auto& s : rowScores(settings, c.nets, 0)) ranks[i].scores.push_back(s.value_or(0));
        }
        rankRows(ranks, settings.maxpuan);
        benchmark::DoNotOptimize(ranks.data());
    }
}
BENCHMARK(BM_ScoreFiveThousandSheets)->Unit(benchmark::kMillisecond);

}  // namespace

// Scoring 5,000 sheets of 160 questions: in memory (matching by name, booklet detection, the
// count, the scores and the ranks), and the calculator's whole run over an exam's tables (read,
// match, score, rank, write).
#include <benchmark/benchmark.h>

#include <random>

#include "core/catalogue.h"
#include "exams/scoring/calculator.h"

#include "exams/scoring/counts.h"
#include "exams/scoring/formulas.h"
#include "exams/scoring/matching.h"
#include "exams/scoring/ranking.h"

#include "exam_folder.h"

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

// The calculator over a YGS exam (type 3: four tests of 40 questions) whose results table holds
// 5,000 answer sheets of the 5,000 students of the pool; every iteration rewrites every row.
void BM_CalculateFiveThousandSheets(benchmark::State& state) {
    constexpr int kRows = 5000;
    std::mt19937 rng(11);
    const QString letters = QStringLiteral("ABCDE ");
    auto name = [](int i) { return QStringLiteral("ÖĞRENCİ %1 SOYADI").arg(i); };
    static kbench::ExamFolder folder(3, 10, QStringLiteral("3_53_0709"), [&] {
        kc::dosyaac(QStringLiteral("ogrenci"), kc::YearFolder);
        kp::Table& s = kp::ws()[QStringLiteral("ogrenci")];
        for (int i = 0; i < kRows; ++i)
            s.append({{"no", kp::Value(QString::number(1000 + i))}, {"adisoyadi", kp::Value(name(i))},
                      {"seviye", kp::Value(10)}, {"okul", kp::Value(QString::number(i % 6))},
                      {"sinif", kp::Value(QStringLiteral("10-%1").arg(QChar(u'A' + i % 12)))}});
    });
    static bool filled = false;  // the benchmark is entered more than once
    if (!filled) {
        filled = true;
        kc::Context& c = kc::ctx();
        kp::Table& list = kp::ws()[c._sinav];
        std::vector<std::pair<QString, kp::Value>> key;
        for (int t = 1; t <= 4; ++t) {
            QString k;
            for (int p = 0; p < 40; ++p) k += letters.at(rng() % 5);
            key.push_back({QStringLiteral("test%1a").arg(t), kp::Value(k)});
        }
        list.replace(key);
        kp::Table& results = kp::ws()[c.sele1];
        for (int i = 0; i < kRows; ++i) {
            std::vector<std::pair<QString, kp::Value>> row = {{"isim", kp::Value(name(i))}};
            for (int t = 1; t <= 4; ++t) {
                QString a;
                for (int p = 0; p < 40; ++p) a += letters.at(rng() % 6);
                row.push_back({QStringLiteral("testcev%1").arg(t), kp::Value(a)});
            }
            results.append(row);
        }
    }
    for (auto _ : state) {
        const kp::Status st = kc::scoring::calculateExam();
        if (!st) state.SkipWithError(st.message().toStdString().c_str());
    }
}
BENCHMARK(BM_CalculateFiveThousandSheets)->Unit(benchmark::kMillisecond);

}  // namespace

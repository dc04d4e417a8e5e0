// A survey of 2,000 answer sheets of 200 marks with 15 topics against a year of 2,000 students:
// the percentages in memory, and the survey screen's computation over the tables (matching by
// student number, then writing the fifteen percentages of every respondent).
#include <benchmark/benchmark.h>

#include <random>

#include "core/catalogue.h"
#include "core/pool.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "surveys/scoring.h"

#include "school_year.h"

namespace {

namespace sv = kc::surveys;
// Serves as the number of answer sheets and of student rows, and as the items per iteration in
// both benchmarks.
constexpr int kSheets = 2000;

// Questions cycle through KONU 1 to KONU 15, but those where i % 7 is 6 keep an empty topic: i = 5
// gets KONU 6, i = 6 gets none, and i = 15 starts again with KONU 1.
sv::QuestionTopics fifteenTopics() {
    sv::QuestionTopics q;
    for (int i = 0; i < sv::kQuestions; ++i)
        if (i % 7 != 6) q[size_t(i)] = QStringLiteral("KONU %1").arg(i % 15 + 1);
    return q;
}

std::vector<QString> sheets() {
    // The fixed seed gives both benchmarks the same sheets on each run.
    std::mt19937 rng(5);
    const QString marks = QStringLiteral("ABCDE 12345a*");
    std::vector<QString> out(kSheets);
    for (QString& s : out)
        for (int p = 0; p < sv::kQuestions; ++p) s += marks.at(int(rng() % unsigned(marks.size())));
    return out;
}

void BM_PercentagesOfTwoThousandSheets(benchmark::State& state) {
    const sv::QuestionTopics q = fifteenTopics();
    const std::vector<QString> answers = sheets();
    for (auto _ : state) {
        // The topic list and the places are rebuilt inside the loop, so their cost is part of the
        // measured time.
        const sv::TopicList list = sv::buildTopicList(q);
        const sv::TopicPlaces places = sv::topicPlaces(q, list);
        int total = 0;
        for (const QString& a : answers) total += sv::topicPercentages(a, places, list)[0];
        // Keeps the sum observable; otherwise the compiler could drop scoring whose result nothing
        // else reads.
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kSheets);
}
BENCHMARK(BM_PercentagesOfTwoThousandSheets)->Unit(benchmark::kMillisecond);

void BM_ComputeOverTheSurveyTables(benchmark::State& state) {
    kbench::SchoolYear year(QDateTime(QDate(2016, 5, 9), QTime(9, 5)), 2016);
    kc::dosyaac(QStringLiteral("ogrenci"), kc::YearFolder);
    kp::Table& students = kp::ws()[QStringLiteral("ogrenci")];
    for (int i = 0; i < kSheets; ++i)
        students.append({{QStringLiteral("no"), kp::Value(QString::number(1000 + i))},
                         {QStringLiteral("adisoyadi"), kp::Value(QStringLiteral("ÖĞRENCİ %1").arg(i))},
                         {QStringLiteral("gelokul2"), kp::Value(QStringLiteral("OKUL %1").arg(i % 9))}});
    kc::OGRENCI2(0);
    kp::Table& pool = kp::ws()[QStringLiteral("ogrenci2")];
    kc::dosyaac(QStringLiteral("a1o_9520161"), kc::YearFolder);
    kp::Table& answers = kp::ws()[QStringLiteral("a1o_9520161")];
    const std::vector<QString> marks = sheets();
    // The sheets' numbers fall between 1000 and 3299 while the students end at 2999, so some
    // sheets match nobody: i = 300 gives 2100 and so number 3100. As 7 and 2300 share no factor,
    // no number occurs twice.
    for (int i = 0; i < kSheets; ++i)
        answers.append({{QStringLiteral("isim"), kp::Value(QStringLiteral("SHEET %1").arg(i))},
                        {QStringLiteral("ogno"), kp::Value(QString::number(1000 + (i * 7) % (kSheets + 300)))},
                        {QStringLiteral("testcev1"), kp::Value(marks[size_t(i)])}});
    const sv::QuestionTopics q = fifteenTopics();
    for (auto _ : state) {
        auto matched = sv::matchRespondents(answers, pool);
        const sv::TopicList list = sv::buildTopicList(q);
        auto scored = sv::scoreRespondents(answers, q, list);
        if (!matched.ok() || !scored.ok()) {
            // SkipWithError does not leave the loop by itself, so the break has to follow.
            state.SkipWithError("the computation failed");
            break;
        }
        // Overwritten in each iteration, so the report shows the last count.
        state.counters["matched"] = matched.value();
    }
    state.SetItemsProcessed(state.iterations() * kSheets);
}
BENCHMARK(BM_ComputeOverTheSurveyTables)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

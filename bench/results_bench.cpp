// Results grid benchmarks on an exam of 5,000 result rows: opening the grid (the exam's tables,
// keys, formulas, filter lists, the list bound), one filter choice (condition, renumbering, the
// list bound again) and one type-ahead keystroke (key, seek on the name order, row displays).
// Build with -DKURUM_BENCH=ON and run <build>/bench/results_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>

#include "core/catalogue.h"
#include "core/context.h"
#include "exams/reading/plugin.h"
#include "exams/reading/resultsgrid.h"
#include "platform/table.h"
#include "platform/workspace.h"

#include "exam_folder.h"

using namespace kc;

namespace {

constexpr int kRows = 5000;

// A year folder with one type-4 exam at level 10 whose results table holds 5,000 rows in six
// schools and twelve classes.
struct Exam : kbench::ExamFolder {
    Exam() : ExamFolder(4, 10, QStringLiteral("4_53_0709"), [] { registerExamReadingPlugin(); }) {
        Context& c = ctx();
        kp::Table& t = kp::ws()[c.sele1];
        const QStringList first = {"ALİ", "AYŞE", "CAN", "ÇAĞLA", "DENİZ", "EMRE", "FATMA", "İSMAİL", "ÖMER", "ŞULE", "ZEYNEP"};
        for (int i = 0; i < kRows; ++i)
            t.append({{"isim", kp::Value(first[i % first.size()] + u' ' + QString::number(i))},
                      {"ogno", kp::Value(QString::number(i + 1))},
                      {"okul", kp::Value(QString("00%1").arg(i % 6))},
                      {"sinif", kp::Value(QString("10-%1").arg(QChar(u'A' + i % 12)))},
                      {"testd10", kp::Value(i % 40)},
                      {"testnet1", kp::Value((i % 40) * 0.75)},
                      {"puan10", kp::Value(200 + i % 300)}});
    }
};

Exam& exam() {
    static Exam e;
    return e;
}

void BM_GridOpen(benchmark::State& state) {
    exam();
    for (auto _ : state) {
        ResultsGrid g;
        benchmark::DoNotOptimize(g.model()->rowCount());
    }
}
BENCHMARK(BM_GridOpen)->Unit(benchmark::kMillisecond);

// One class chosen in the filter: 5,000 rows tested, about 420 renumbered, the grid bound again.
void BM_GridFilter(benchmark::State& state) {
    exam();
    ResultsGrid g;
    int k = 1;
    for (auto _ : state) {
        g.chooseFilter(2, 1 + (k++ % 12));
        benchmark::DoNotOptimize(g.model()->rowCount());
    }
    g.chooseFilter(2, 0);
}
BENCHMARK(BM_GridFilter)->Unit(benchmark::kMillisecond);

// One keystroke of the type-ahead in the grid (the letters spell names, with a miss now and then).
void BM_GridTypeAheadStep(benchmark::State& state) {
    exam();
    ResultsGrid g;
    const QString keys = QString::fromUtf8("zeynep 12xçağla 7qömer 49");
    int k = 0;
    for (auto _ : state) {
        const QString key = keys.mid(k++ % keys.size(), 1);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QApplication::sendEvent(g.grid(), &press);
        benchmark::DoNotOptimize(g.nameBox());
    }
}
BENCHMARK(BM_GridTypeAheadStep)->Unit(benchmark::kMicrosecond);

}  // namespace

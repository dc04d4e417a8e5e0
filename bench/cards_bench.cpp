// Report cards to PDF: 1,000 students of a four-test exam (type 3, six score types) printed with
// the half-page card `karnesbs` and with the full-page topic card `karnesbskonu` (a topic tally per
// student). Build with -DKURUM_BENCH=ON and run <build>/bench/cards_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include "core/layouts.h"
#include "exams/reading/gridhandover.h"
#include "exams/reading/plugin.h"
#include "exams/reading/results.h"
#include "exams/reports/cardfuncs.h"
#include "exams/reports/cardrun.h"
#include "exams/reports/topics.h"
#include "platform/table.h"
#include "platform/workspace.h"

#include "exam_folder.h"

using namespace kc;

namespace {

constexpr int kStudents = 1000;

// The base constructor calls the callback that registers the reading plugin before it opens the
// exam list and the exam's tables. The body below can therefore count on c.sele1 and c.sele2 being
// open, and on the test lengths in r_ssdbf being there for the exam type.
struct Exam : kbench::ExamFolder {
    Exam() : ExamFolder(3, 12, QStringLiteral("3_53_0709"), [] { registerExamReadingPlugin(); }) {
        installLayouts();
        cards::registerCardFunctions();
        topics::registerTopicFunctions();
        Context& c = ctx();
        QString key;
        for (int t = 1; t <= c.maxtest; ++t) {
            c.r_ssgercek(t, 6) = c.r_ssdbf(t, 6);
            // The letter steps by seven places modulo five, so neighbouring answers differ: test 1
            // begins B, D, A. The tests are joined without a separator, and the rows below cut
            // them apart again by the same lengths.
            for (int q = 0; q < c.r_ssdbf(t, 6); ++q) key += QChar(u'A' + (q * 7 + t) % 5);
        }
        c.tumcevapa = c.tumcevapb = key;
        kp::Table& map = kp::ws()[c.sele2];
        // Rows count from 1, and r % 9 spreads them over nine topics, Konu 0 to Konu 8.
        for (int r = 1; r <= map.reccount(); ++r)
            if (map.go(r)) map.replace("konu_ana", kp::Value(QString("Konu %1").arg(r % 9)));
        kp::Table& t = kp::ws()[c.sele1];
        for (int i = 0; i < kStudents; ++i) {
            std::vector<std::pair<QString, kp::Value>> row = {{"isim", kp::Value(QString("ÖĞRENCİ %1").arg(i, 4, 10, QChar(u'0')))},
                                                               {"sinif", kp::Value("12-A")}, {"okul", kp::Value("001")}};
            int from = 0;
            for (int test = 1; test <= c.maxtest; ++test) {
                const int n = c.r_ssdbf(test, 6);
                QString a = key.mid(from, n);
                // Each student leaves every third question blank, starting at i % 7: student 8
                // skips questions 1, 4, 7 and so on, counted from 0. The other answers match the
                // key. Only the copy in a is changed, so key stays whole for the next student.
                for (int q = i % 7; q < n; q += 3) a[q] = u' ';
                from += n;
                row.push_back({QString("testcev%1").arg(test), kp::Value(a)});
                // The totals are set directly, not counted from the answers above: student 3 gets
                // 23 and a net of 21.75 in every test.
                row.push_back({QString("testd%1").arg(test) + "0", kp::Value(20 + i % 15)});
                row.push_back({QString("testnet%1").arg(test), kp::Value(20 + i % 15 - 1.25)});
            }
            for (int p = 1; p <= c.maxpuan; ++p) row.push_back({QString("puan%1").arg(p) + "0", kp::Value(300.0 + i % 100)});
            t.append(row);
        }
        sirayaz(t);
        sinav1Filtered(t, ResultsFilter{});
    }
};

Exam& exam() {
    static Exam e;
    return e;
}

void run(benchmark::State& state, int kind) {
    // Called before the loop so that building the exam stays out of the measured time.
    exam();
    cards::CardChoice choice;
    choice.kind = kind;
    choice.last = kStudents;
    for (auto _ : state) {
        auto s = cards::printCards(choice, cards::CardOutput::Pdf, nullptr, QDir::current().filePath("karneler.pdf"));
        if (!s) state.SkipWithError(s.message().toStdString().c_str());
    }
}

void BM_HalfPageCards(benchmark::State& state) { run(state, 1); }
BENCHMARK(BM_HalfPageCards)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TopicCards(benchmark::State& state) { run(state, 7); }
BENCHMARK(BM_TopicCards)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Table engine benchmarks: open and scan, append, building a tag, seeks, opening with two tags,
// moving while another process writes, and python3-dbf scanning the same file.
// Build with -DKURUM_BENCH=ON (Release) and run build-<dir>/bench/table_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <random>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/table.h"
#include "platform/text.h"

using namespace kp;

namespace {

constexpr int kRows = 100000;

// About 40 fields, as a student register has: names, codes, phones, amounts, dates, flags.
Schema wideSchema() {
    Schema s{{"adisoyadi", 'C', 25}, {"no", 'C', 10}, {"ogkimno", 'C', 11}};
    for (int i = 0; i < 17; ++i) s.push_back({QStringLiteral("metin%1").arg(i), 'C', 10 + (i % 4) * 5});
    for (int i = 0; i < 10; ++i) s.push_back({QStringLiteral("sayi%1").arg(i), 'N', 10, i % 3});
    for (int i = 0; i < 5; ++i) s.push_back({QStringLiteral("tarih%1").arg(i), 'D'});
    for (int i = 0; i < 5; ++i) s.push_back({QStringLiteral("bayrak%1").arg(i), 'L'});
    return s;
}

const QStringList& firstNames() {
    static const QStringList n = {u"Şule"_qs, u"Çağla"_qs, u"Ömer"_qs, u"İsmail"_qs, u"Ilgaz"_qs, u"Ceren"_qs,
                                  u"Ümit"_qs, u"Zeynep"_qs, u"Oya"_qs, u"Selin"_qs, u"Umut"_qs, u"Irmak"_qs};
    return n;
}

QString nameOf(int i) {
    return firstNames()[i % firstNames().size()] + u' ' + QString::number((i * 7919) % 1000003);
}

std::vector<std::pair<QString, Value>> rowOf(int i) {
    return {{"adisoyadi", nameOf(i)},
            {"no", QString::number(i)},
            {"metin0", u"İstanbul"_qs},
            {"metin5", u"ışık ğüz"_qs},
            {"sayi0", i * 1.5},
            {"sayi1", double(i % 97)},
            {"tarih0", QDate(2013, 1, 1).addDays(i % 365)},
            {"bayrak0", i % 2 == 0}};
}

// One 100,000-row table shared by the read benchmarks.
struct BigTable {
    QTemporaryDir dir;
    QString path;
    BigTable() {
        path = QDir(dir.path()).filePath("buyuk.dbf");
        auto t = Table::create(path, wideSchema(), OpenMode::Exclusive).value();
        for (int i = 0; i < kRows; ++i) t->append(rowOf(i));
        t->close();
    }
};

BigTable& big() {
    static BigTable b;
    return b;
}

void BM_OpenAndScan(benchmark::State& state) {
    const OpenMode mode = state.range(0) ? OpenMode::Shared : OpenMode::Exclusive;
    const QString path = big().path;
    for (auto _ : state) {
        auto t = Table::open(path, mode).value();
        double sum = 0;
        int rows = 0;
        for (t->goTop(); !t->eof(); t->skip()) {
            sum += t->n("sayi0");
            rows += t->s("adisoyadi").size() > 0;
        }
        benchmark::DoNotOptimize(sum);
        if (rows != kRows) state.SkipWithError("row count");
        t->close();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenAndScan)->Arg(0)->Arg(1)->ArgName("shared")->Unit(benchmark::kMillisecond);

void BM_Append(benchmark::State& state) {
    const OpenMode mode = state.range(0) ? OpenMode::Shared : OpenMode::Exclusive;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        auto t = Table::create(QDir(dir.path()).filePath("ekle.dbf"), wideSchema(), mode).value();
        state.ResumeTiming();
        for (int i = 0; i < kRows; ++i) t->append(rowOf(i));
        state.PauseTiming();
        t->close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Append)->Arg(0)->Arg(1)->ArgName("shared")->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BuildTag(benchmark::State& state) {
    auto t = Table::open(big().path, OpenMode::Exclusive).value();
    for (auto _ : state) {
        auto s = t->addTag({"adsoyadx", "adisoyadi"});
        if (!s) state.SkipWithError("addTag");
    }
    t->dropTags();
    t->close();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BuildTag)->Unit(benchmark::kMillisecond);

void BM_Seek(benchmark::State& state) {
    const OpenMode mode = state.range(0) ? OpenMode::Shared : OpenMode::Exclusive;
    auto t = Table::open(big().path, mode).value();
    t->addTag({"adsoyadx", "adisoyadi"});
    std::mt19937 rng(7);
    std::vector<QString> keys;
    for (int i = 0; i < 10000; ++i) {
        const QString n = nameOf(int(rng() % kRows));
        keys.push_back(i % 2 ? trLower(n) : n.left(6));  // whole names and type-ahead prefixes
    }
    for (auto _ : state) {
        int found = 0;
        for (const QString& k : keys) found += t->seek(k);
        if (found != 10000) state.SkipWithError("seek missed");
    }
    t->dropTags();
    t->close();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Seek)->Arg(0)->Arg(1)->ArgName("shared")->Unit(benchmark::kMillisecond);

// Opening the 100,000-row table with two tags listed beside it and going to the top of each in
// turn: a tag is built from the records when it is first used, so this is the open and the build
// of both.
void BM_OpenWithTwoTags(benchmark::State& state) {
    {
        auto t = Table::open(big().path, OpenMode::Exclusive).value();
        t->addTag({"adsoyadx", "adisoyadi"});
        t->addTag({"sinifx", "metin0 + STR(sayi0,10,2)"});
        t->close();
    }
    for (auto _ : state) {
        auto t = Table::open(big().path, OpenMode::Shared).value();
        if (t->tags().size() != 2) state.SkipWithError("tags");
        for (const char* tag : {"adsoyadx", "sinifx"}) {
            t->setOrder(tag);
            t->goTop();
        }
        t->close();
    }
    auto t = Table::open(big().path, OpenMode::Exclusive).value();
    t->dropTags();
    t->close();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenWithTwoTags)->Unit(benchmark::kMillisecond);

// The same table opened alone: no tag is built until one is used.
void BM_OpenWithTwoTagsUnused(benchmark::State& state) {
    {
        auto t = Table::open(big().path, OpenMode::Exclusive).value();
        t->addTag({"adsoyadx", "adisoyadi"});
        t->addTag({"sinifx", "metin0 + STR(sayi0,10,2)"});
        t->close();
    }
    for (auto _ : state) {
        auto t = Table::open(big().path, OpenMode::Shared).value();
        if (t->tags().size() != 2) state.SkipWithError("tags");
        t->close();
    }
    auto t = Table::open(big().path, OpenMode::Exclusive).value();
    t->dropTags();
    t->close();
}
BENCHMARK(BM_OpenWithTwoTagsUnused)->Unit(benchmark::kMillisecond);

// One move (skip) in the name tag's order, of two tags on a copy of the 100,000-row table, while
// another process writes 50 rows a second: appends (/0) of rows whose keys fall anywhere in both
// tags, or replaces (/1) that change both tags' keys of a random row. The moves come at least
// 30 µs apart (the way a user's do, and past the time within which a move does not look at the
// header again), so every move after a write takes it in. Reported, for the moves that met a
// write (the writer counts its finished writes in memory shared with this process): their
// median, 99th percentile and maximum in µs, and how many there were; the time column is the
// mean of all moves.
void BM_MoveWhileAnotherProcessWrites(benchmark::State& state) {
    const bool replaces = state.range(0) == 1;
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("kopya.dbf");
    QFile::copy(big().path, path);
    {
        auto t = Table::open(path, OpenMode::Exclusive).value();
        t->addTag({"adsoyadx", "adisoyadi"});
        t->addTag({"sinifx", "metin0 + STR(sayi0,10,2)"});
        t->close();
    }
    auto* written = static_cast<std::atomic<uint32_t>*>(
        ::mmap(nullptr, sizeof(std::atomic<uint32_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    new (written) std::atomic<uint32_t>(0);
    const pid_t writer = ::fork();
    if (writer == 0) {  // the other process: its own opener of the file
        auto t = Table::open(path, OpenMode::Shared).value();
        std::mt19937 rng(3);
        for (int i = 0;; ++i) {
            const int k = int(rng() % kRows);
            if (replaces) {
                t->go(1 + int(rng() % kRows));
                t->replace({{"adisoyadi", nameOf(k)}, {"sayi0", k * 1.5}});
            } else {
                t->append(rowOf(k));
            }
            written->fetch_add(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    auto t = Table::open(path, OpenMode::Shared).value();
    t->setOrder("adsoyadx");
    t->goTop();
    std::vector<double> met;
    using clock = std::chrono::steady_clock;
    clock::time_point lastEnd = clock::now();
    uint32_t seen = written->load();
    bool unsure = false;  // a write finished during the last move: the next one may not meet it
    for (auto _ : state) {
        while (clock::now() - lastEnd < std::chrono::microseconds(30)) {
        }
        const uint32_t before = written->load();
        const auto t0 = clock::now();
        t->skip();
        if (t->eof()) t->goTop();
        lastEnd = clock::now();
        const double us = std::chrono::duration<double, std::micro>(lastEnd - t0).count();
        state.SetIterationTime(us / 1e6);
        const uint32_t after = written->load();
        if (before != seen && !unsure) met.push_back(us);
        unsure = after != before;
        seen = after;
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ::munmap(written, sizeof(std::atomic<uint32_t>));
    t->close();
    std::sort(met.begin(), met.end());
    auto at = [&](double q) { return met.empty() ? 0.0 : met[std::min(met.size() - 1, size_t(q * double(met.size())))]; };
    state.counters["met"] = double(met.size());
    state.counters["met_median_us"] = at(0.5);
    state.counters["met_p99_us"] = at(0.99);
    state.counters["met_max_us"] = met.empty() ? 0.0 : met.back();
}
BENCHMARK(BM_MoveWhileAnotherProcessWrites)
    ->ArgName("replaces")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300000)  // about 10 s, some 500 writes
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// python3-dbf (an independent xBase implementation) opening and scanning the same file, reading
// the same two fields: its own measurement, without the interpreter's start.
void BM_PythonDbfOpenAndScan(benchmark::State& state) {
    const QString script = QStringLiteral(R"PY(
import dbf, sys, time
t0 = time.perf_counter()
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
s = 0.0
n = 0
for r in t:
    s += float(r.sayi0 or 0)
    n += len(r.adisoyadi.strip()) > 0
t.close()
print(time.perf_counter() - t0, n)
)PY");
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, big().path});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("python3-dbf");
            break;
        }
        const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u' ');
        if (out.value(1).trimmed().toInt() != kRows) state.SkipWithError("row count");
        state.SetIterationTime(out.value(0).toDouble());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PythonDbfOpenAndScan)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

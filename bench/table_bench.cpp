// Table engine benchmarks: open and scan, append, building a tag, seeks, opening with two tags,
// moving while another process writes, and python3-dbf scanning the same file.
// Build with -DKURUM_BENCH=ON (Release) and run build-<dir>/bench/table_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <random>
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

// Opening the 100,000-row table with two tags listed beside it (both built at open).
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
        t->close();
    }
    auto t = Table::open(big().path, OpenMode::Exclusive).value();
    t->dropTags();
    t->close();
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_OpenWithTwoTags)->Unit(benchmark::kMillisecond);

// One move (skip) in the order of one of two tags on the 100,000-row table while another process
// changes 50 rows a second (half of them in a tag's key), so that the moves keep taking in other
// processes' changes. Reported: the mean time of a move, and `changes` seen during the run.
void BM_MoveWhileAnotherProcessWrites(benchmark::State& state) {
    const QString path = big().path;
    {
        auto t = Table::open(path, OpenMode::Exclusive).value();
        t->addTag({"adsoyadx", "adisoyadi"});
        t->addTag({"sinifx", "metin0 + STR(sayi0,10,2)"});
        t->close();
    }
    const pid_t writer = ::fork();
    if (writer == 0) {  // the other process: its own opener of the file
        auto t = Table::open(path, OpenMode::Shared).value();
        std::mt19937 rng(3);
        for (int i = 0;; ++i) {
            t->go(1 + int(rng() % kRows));
            if (i % 2) t->replace("adisoyadi", nameOf(int(rng() % kRows)));
            else t->replace("sayi5", double(i));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    auto t = Table::open(path, OpenMode::Shared).value();
    t->setOrder("adsoyadx");
    t->goTop();
    int64_t moves = 0;
    uint32_t counterAtStart = 0;
    auto counter = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray h = f.read(24);
        return uint32_t(uint8_t(h[16]) | uint8_t(h[17]) << 8 | uint8_t(h[18]) << 16 | uint32_t(uint8_t(h[19])) << 24);
    };
    counterAtStart = counter();
    for (auto _ : state) {
        t->skip();
        if (t->eof()) t->goTop();
        ++moves;
    }
    const uint32_t changes = counter() - counterAtStart;
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    t->close();
    auto c = Table::open(path, OpenMode::Exclusive).value();
    c->dropTags();
    c->close();
    state.counters["changes"] = double(changes);
    state.SetItemsProcessed(moves);
}
BENCHMARK(BM_MoveWhileAnotherProcessWrites)->MinTime(3.0)->Unit(benchmark::kMicrosecond);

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

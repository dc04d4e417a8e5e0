// Table engine benchmarks: open and scan, append, building a tag, seeks.
// Build with -DKURUM_BENCH=ON (Release) and run build-<dir>/bench/table_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <random>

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

}  // namespace

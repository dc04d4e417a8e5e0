// Card history pages of one student on years of 10,000, 50,000 and 200,000 account rows (two
// accounts of ten instalments each a student) and as many session rows (four a student): the
// history list of the current student made (`buildHistoryOf`), as the register's page does when
// it shows him. `first_ms` is the first one of a register's session, which also builds the
// source's name tag; the time column is every one after it.
// Build with -DKURUM_BENCH=ON and run <build>/bench/history_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "school_year.h"
#include "students/pages.h"

using namespace kc;

namespace {

QString studentName(int i) { return QStringLiteral("ÖĞRENCİ %1 YILMAZ").arg(i, 6, 10, QChar(u'0')); }

struct Year : kbench::SchoolYear {
    int rows;
    explicit Year(int n) : SchoolYear(QDateTime(QDate(2013, 12, 21), QTime(9, 5))), rows(n) {
        const QDate start(2013, 9, 16);
        {
            auto muh = kp::Table::create(tablePath("muhogrenci2", YearFolder), *catalogueSchema("muhogrenci2")).value();
            std::vector<int> f = {muh->fieldIndex("ogrenci"), muh->fieldIndex("toplam"), muh->fieldIndex("odenen")};
            for (int s = 0; s < 10; ++s) f.push_back(muh->fieldIndex(QStringLiteral("info%1").arg(s)));
            std::vector<std::vector<kp::Value>> batch;
            for (int i = 0; i < n; ++i) {
                std::vector<kp::Value> row = {kp::Value(studentName(i % (n / 2))), kp::Value(5000), kp::Value(1500)};
                for (int s = 0; s < 10; ++s)
                    row.push_back(kp::Value(kp::dmy(start.addMonths(s)) + kp::padRight("", 10) + kp::str(500, 5) +
                                            kp::str(s < 3 ? 500 : 0, 5)));
                batch.push_back(std::move(row));
                if (batch.size() == 5000 || i == n - 1) {
                    (void)muh->appendRows(f, batch);
                    batch.clear();
                }
            }
        }
        {
            auto b = kp::Table::create(tablePath("birebir", YearFolder), *catalogueSchema("birebir")).value();
            const std::vector<int> f = {b->fieldIndex("ogrenci"), b->fieldIndex("ogretmen"), b->fieldIndex("derstar"),
                                        b->fieldIndex("saat1"), b->fieldIndex("ders")};
            std::vector<std::vector<kp::Value>> batch;
            for (int i = 0; i < n; ++i) {
                batch.push_back({kp::Value(studentName(i % (n / 4))), kp::Value("AHMET HOCA"),
                                 kp::Value(start.addDays(i % 200)), kp::Value(1 + i % 12), kp::Value("MATEMATİK")});
                if (batch.size() == 5000 || i == n - 1) {
                    (void)b->appendRows(f, batch);
                    batch.clear();
                }
            }
        }
    }
};

Year& year(int rows) {
    kp::ws();
    static std::unique_ptr<Year> y;
    if (!y || y->rows != rows) {
        y.reset();
        y = std::make_unique<Year>(rows);
    }
    return *y;
}

void BM_HistoryOfOneStudent(benchmark::State& state) {
    const bool sessions = state.range(0) == 1;
    const int rows = int(state.range(1));
    year(rows);
    kp::ws().closeAll();  // the register's session begins: its tables opened, their tags not built
    const QString alias = sessions ? QStringLiteral("l_birebir") : QStringLiteral("l_muh");
    const int students = sessions ? rows / 4 : rows / 2;
    const auto t0 = std::chrono::steady_clock::now();
    (void)students::buildHistoryOf(alias, studentName(7));
    state.counters["first_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    int k = 0, listed = 0;
    for (auto _ : state) {
        (void)students::buildHistoryOf(alias, studentName((k++ * 7919) % students));
        listed = kp::ws()[alias].reccount();
    }
    state.counters["rows"] = listed;
}
BENCHMARK(BM_HistoryOfOneStudent)
    ->ArgNames({"sessions", "rows"})
    ->Args({0, 10000})
    ->Args({1, 10000})
    ->Args({0, 50000})
    ->Args({1, 50000})
    ->Args({0, 200000})
    ->Args({1, 200000})
    ->Unit(benchmark::kMillisecond);

}  // namespace

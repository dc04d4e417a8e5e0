// Collection report benchmarks: the accounts of the report recomputed from their slots and the
// summary built over 5,000 fee accounts (ten instalments each, 5,000 registered students, three
// branches, twelve classes), and the overdue list of the whole institution.
// Build with -DKURUM_BENCH=ON and run <build>/bench/collections_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include "school_year.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "accounting/collections.h"
#include "accounting/records.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/workspace.h"

using namespace kc;
using namespace kc::accounting;

namespace {

constexpr int kAccounts = 5000;

struct Year : kbench::SchoolYear {
    Year() : SchoolYear(QDateTime(QDate(2013, 12, 21), QTime(9, 5))) {
        ctx().ogrdosya = "ogrenci";
        for (const char* t : {"ogrenci", "muhogrenci2"})
            if (kp::Status st = dosyaac(t, YearFolder); !st) qFatal("%s", qPrintable(st.message()));
        kp::Table& reg = kp::ws()["ogrenci"];
        kp::Table& acc = kp::ws()["muhogrenci2"];
        for (int i = 0; i < kAccounts; ++i) {
            const QString student = QStringLiteral("ÖĞRENCİ %1").arg(i, 5, 10, QChar(u'0'));
            const QString okul = QStringLiteral("00%1").arg(i % 3 + 1);
            const QString sinif = QStringLiteral("%1-%2").arg(9 + i % 4).arg(QChar(u'A' + i % 3));
            reg.append({{"adisoyadi", student}, {"okul", okul}, {"sinif", sinif}});
            std::vector<std::pair<QString, kp::Value>> row{
                {"ogrenci", student}, {"okul", okul}, {"sinif", sinif}, {"toplam", 5000}, {"no", QString::number(i)}};
            Slots sl;
            for (int k = 0; k <= 10; ++k) {
                sl[size_t(k)].due = QDate(2013, 9, 15).addMonths(k);
                sl[size_t(k)].amount = k == 0 ? 1000 : 400;
            }
            spread(sl, kp::Decimal::fromInt(i % 4000));
            for (int k = 0; k < kSlots; ++k) row.emplace_back(slotField(k), kp::Value(encodeSlot(sl[size_t(k)])));
            acc.append(row);
        }
        reg.flush();
        acc.flush();
    }
};

Year& year() {
    static Year y;
    return y;
}

// What the form does when it opens: the reported accounts with their recomputed figures, then the
// summary rows.
void BM_CollectionSummary(benchmark::State& state) {
    year();
    int rows = 0;
    for (auto _ : state) {
        auto r = reportAccounts(kp::ws()["ogrenci"], kp::ws()["muhogrenci2"], false, QDate(2013, 12, 21));
        if (!r) {
            state.SkipWithError(r.status().message().toStdString().c_str());
            break;
        }
        auto s = summary(*r.value().ogrenciler);
        if (!s) {
            state.SkipWithError(s.status().message().toStdString().c_str());
            break;
        }
        rows = s.value()->count();
    }
    state.counters["summary_rows"] = rows;
}
BENCHMARK(BM_CollectionSummary)->Unit(benchmark::kMillisecond);

// The overdue list of the whole institution, sorted by remainder.
void BM_OverdueList(benchmark::State& state) {
    year();
    auto r = reportAccounts(kp::ws()["ogrenci"], kp::ws()["muhogrenci2"], false, QDate(2013, 12, 21));
    if (!r) {
        state.SkipWithError(r.status().message().toStdString().c_str());
        return;
    }
    int rows = 0;
    for (auto _ : state) {
        auto late = dueSlots(*r.value().ogrenciler, {}, QDate(), QDate(2013, 12, 20));
        if (!late) {
            state.SkipWithError(late.status().message().toStdString().c_str());
            break;
        }
        auto sorted = sortedList(*late.value(), QStringLiteral("KALAN"), true);
        if (!sorted) {
            state.SkipWithError(sorted.status().message().toStdString().c_str());
            break;
        }
        rows = sorted.value()->count();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OverdueList)->Unit(benchmark::kMillisecond);

}  // namespace

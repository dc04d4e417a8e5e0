// SMS history benchmarks: the history form opening on 10,000 sent messages (its own handle of
// the table, the grid bound, the first screen read) and a change of the report kind.
// Build with -DKURUM_BENCH=ON and run <build>/bench/sms_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include "school_year.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTableView>
#include <QTemporaryDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/workspace.h"
#include "sms/historyform.h"

using namespace kc;

namespace {

constexpr int kMessages = 10000;

const char* const kLabels[] = {"SINAV SONUCU", "DEVAMSIZLIK", "ÖDEV BİLGİSİ", "GECİKMİŞ ÖDEME", "BİREBİR-ÖĞRENCİ",
                               "ÖZEL MESAJ", "Serbest Mesaj", "SINAVA GİRMEYEN", "DOGUMGUNU"};

struct History : kbench::SchoolYear {
    History() : SchoolYear(QDateTime(QDate(2013, 12, 21), QTime(9, 5))) {
        dosyaac("mesaj34", YearFolder);
        kp::Table& t = kp::ws()["mesaj34"];
        for (int i = 0; i < kMessages; ++i)
            t.append({{"m_tarih", QDate(2014, 9, 1).addDays(i % 250)},
                      {"m_saat", "10:15"},
                      {"m_telefon", QString::number(5320000000LL + i)},
                      {"gonderilen", QStringLiteral("ÖĞRENCİ %1").arg(i)},
                      {"mesajtur", QString::fromUtf8(kLabels[i % 9])},
                      {"websonuc", "OK 123456"},
                      {"m_mesaj1", QStringLiteral("Öğrencimiz ÖĞRENCİ %1 bugün derse gelmemiştir.").arg(i)},
                      {"kime", "VELI"}});
        t.flush();
    }
};

History& history() {
    static History h;
    return h;
}

void firstScreen(QTableView* grid) {
    const QAbstractItemModel* m = grid->model();
    for (int r = 0; r < 35 && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) benchmark::DoNotOptimize(m->index(r, c).data());
}

// The form opened: its handle of mesaj34, every row bound, the first screen's cells read.
void BM_HistoryOpen(benchmark::State& state) {
    history();
    int rows = 0;
    for (auto _ : state) {
        SmsHistoryForm f;
        auto* grid = f.findChild<QTableView*>("liste");
        firstScreen(grid);
        rows = grid->model()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HistoryOpen)->Unit(benchmark::kMillisecond);

// One change of the report kind in the open form: the filter, the rows bound again, the first
// screen read. Alternates between a kind (about 1,100 rows) and "Tüm Liste".
void BM_HistoryKindChange(benchmark::State& state) {
    history();
    SmsHistoryForm f;
    auto* grid = f.findChild<QTableView*>("liste");
    auto* kind = f.findChild<QComboBox*>("raportur");
    int i = 0;
    int rows = 0;  // listed under the kind, whichever of the two the last iteration chose
    for (auto _ : state) {
        const bool theKind = i++ % 2 == 0;
        kind->setCurrentIndex(theKind ? int(state.range(0)) : 0);
        firstScreen(grid);
        if (theKind) rows = grid->model()->rowCount();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_HistoryKindChange)->Arg(2)->Arg(7)->Unit(benchmark::kMillisecond);

}  // namespace

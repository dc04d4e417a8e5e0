// Entry control benchmarks: a late first import of a big school's terminal day file (4,000
// readings of 2,000 students, mode "SIRALI", every line matched) into an empty day table, and the
// send tick over those 4,000 pending rows (the gateway stood in by an answer at once).
// Build with -DKURUM_BENCH=ON and run <build>/bench/entry_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include "school_year.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/startup.h"
#include "entry/daytable.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;
using namespace kc::entry;

namespace {

constexpr int kStudents = 2000;
constexpr int kReadings = 4000;
const QDate kDay(2026, 12, 29);

// The register and the day file are built to fit each other: students are numbered 1 to 2,000, and
// the file uses the same range, so each reading has a student.
struct School : kbench::SchoolYear {
    School() : SchoolYear(QDateTime(kDay, QTime(18, 0))) {
        dosyaac("ogrenci", YearFolder);
        kp::Table& t = kp::ws()["ogrenci"];
        for (int i = 1; i <= kStudents; ++i)
            t.append({{"no", QString::number(i)},
                      {"adisoyadi", QStringLiteral("ÖĞRENCİ %1").arg(i, 4, 10, QChar(u'0'))},
                      {"sinif", QStringLiteral("9-%1").arg(QChar(u'A' + i % 8))},
                      {"velitel2", QString::number(5320000000LL + i)}});
        // QFile creates a file but not its folder, so the folder has to be there before the open
        // below.
        QDir().mkpath("pi/prog/transfer");
        QFile f(entryDay(kDay).filePath);
        f.open(QIODevice::WriteOnly);
        // Each student is read twice, 2,000 readings apart. Reading 0 is the line
        // "0000010000012026-12-29 07:30:00", and reading 2000 is the same student at 12:30:00. The
        // last reading falls at 17:29:51, before the fixed clock's 18:00 and on the same day.
        for (int i = 0; i < kReadings; ++i) {
            const QTime at = QTime(7, 30).addSecs(i * 9);
            f.write((QStringLiteral("%1%2").arg(1 + i % 2, 6, 10, QChar(u'0')).arg(1 + i % kStudents, 6, 10, QChar(u'0')) +
                     kp::padRight(kDay.toString("yyyy-MM-dd"), 11) + at.toString("HH:mm:ss") + "\r\n")
                        .toLatin1());
        }
    }
    // Closes the day table before deleting its file, then opens a new one. The table of the
    // earlier iteration is closed by this, so callers take the returned pointer afresh each time.
    kp::Table* freshDay() {
        kp::ws().close(entryDay(kDay).alias);
        QFile::remove(entryDay(kDay).tablePath);
        return *openDayTable(entryDay(kDay));
    }
};

School& school() {
    static School s;
    return s;
}

void BM_ImportDayFile(benchmark::State& state) {
    School& s = school();
    // The pool is built once, outside the loop, so its cost is not part of the import time.
    auto pool = buildPool(Device::Fingerprint);
    const Templates t{QStringLiteral("SAYIN VELIMIZ *** SAAT +++ GIRDI"), QStringLiteral("SAYIN VELIMIZ *** SAAT +++ CIKTI")};
    for (auto _ : state) {
        state.PauseTiming();
        kp::Table* day = s.freshDay();
        state.ResumeTiming();
        const ImportResult r = importTerminal(*day, entryDay(kDay), pool.value(), t, EntryMode::Sirali, 0);
        // An import that dropped lines would look faster than it is, so a count other than 4,000
        // makes the run an error.
        if (r.added != kReadings) state.SkipWithError("not every line came in");
    }
    state.counters["readings"] = kReadings;
}
BENCHMARK(BM_ImportDayFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SendTick(benchmark::State& state) {
    School& s = school();
    auto pool = buildPool(Device::Fingerprint);
    const Templates t{QStringLiteral("*** +++"), QStringLiteral("*** +++")};
    for (auto _ : state) {
        state.PauseTiming();
        kp::Table* day = s.freshDay();
        // Importing again while the timer is paused gives every tick the full set of new rows,
        // instead of rows that an earlier tick has already handled.
        importTerminal(*day, entryDay(kDay), pool.value(), t, EntryMode::Giris, 0);
        state.ResumeTiming();
        // Reports each message as sent and delivered without waiting, which leaves the work on the
        // table as the thing measured.
        auto r = sendTick(*day, entryDay(kDay), kDay, [](kp::Table&, const QString&) {
            SendOutcome o;
            o.sent = o.delivered = true;
            o.answer = QStringLiteral("OK 1");
            return o;
        });
        // The result is tested first, so a failed tick is reported without reading its queue.
        if (!r || r->queued.size() != kReadings) state.SkipWithError("not every row was queued");
    }
}
BENCHMARK(BM_SendTick)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

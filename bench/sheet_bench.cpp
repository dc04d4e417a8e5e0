// Spreadsheet reader benchmarks: a crafted .xlsx whose shared-string table unpacks to fourteen
// million strings (refused), and an ordinary workbook of 20,000 text cells (read), each with the
// peak memory the read took.
// Build with -DKURUM_BENCH=ON (Release) and run build-<dir>/bench/sheet_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <malloc.h>
#include <map>
#include <string>

#include "crafted_xlsx.h"
#include "platform/sheet/sheet.h"

namespace {

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long statusKiB(const char* field) {
    std::ifstream f("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

// Resets the peak resident size to the present one (Linux: clear_refs 5). The memory freed by
// earlier reads is first given back to the system: left in the allocator's free lists it would
// hold the next read without the resident size rising, and the peak would read 0.
void resetPeak() {
    malloc_trim(0);
    std::ofstream f("/proc/self/clear_refs");
    f << "5";
}

const QString& file(const char* name, qint64 strings, int cells) {
    static QTemporaryDir dir;
    static std::map<std::string, QString> made;
    auto it = made.find(name);
    if (it != made.end()) return it->second;
    const QString path = dir.filePath(QString::fromLatin1(name));
    kt::writeCraftedWorkbook(path, strings, cells);
    return made[name] = path;
}

void readMeasured(benchmark::State& state, const QString& path, bool wantOk) {
    long peak = 0, hwm = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        const long before = statusKiB("VmRSS");
        state.ResumeTiming();
        auto r = kp::readWorkbook(path);
        hwm = std::max(hwm, statusKiB("VmHWM"));
        peak = std::max(peak, statusKiB("VmHWM") - before);
        if (r.ok() != wantOk) state.SkipWithError("unexpected result");
        benchmark::DoNotOptimize(r);
    }
    state.counters["peak_MiB"] = double(peak) / 1024;     // above the resident size before the read
    state.counters["process_MiB"] = double(hwm) / 1024;   // the whole process at its peak
    state.counters["file_KiB"] = double(QFile(path).size()) / 1024;
}

void BM_CraftedSharedStrings(benchmark::State& state) {
    readMeasured(state, file("sisirilmis.xlsx", 14'000'000, 3), false);
}
BENCHMARK(BM_CraftedSharedStrings)->Unit(benchmark::kMillisecond);

void BM_OrdinaryTextCells(benchmark::State& state) {
    readMeasured(state, file("olagan.xlsx", 20'000, 20'000), true);
}
BENCHMARK(BM_OrdinaryTextCells)->Unit(benchmark::kMillisecond);

}  // namespace

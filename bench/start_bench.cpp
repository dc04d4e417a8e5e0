// Start-up benchmarks: a first start on an empty program folder (every table of the start made)
// up to the main menu built, the first opening of the student register after it, and a warm start
// (the folder made before) on years of 15,000, 150,000 and 600,000 sessions: to the main menu
// while the administrator keeps the factory credential (with and without other accounts), and to
// the login form once he has his own.
// Build with -DKURUM_BENCH=ON and run <build>/bench/start_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "app/plugins.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/login.h"
#include "core/mainmenu.h"
#include "core/startup.h"
#include "core/users.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "school_year.h"
#include "students/registerform.h"

using namespace kc;

namespace {

// An empty program folder as the working folder, the dialogs scripted, the clock fixed.
struct Folder {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    kp::ScriptedDialogs dialogs;
    kp::FixedClock clock{QDateTime(QDate(2016, 1, 11), QTime(9, 5))};
    Folder() {
        kbench::app();
        registerPlugins();
        QDir::setCurrent(dir.path());
        kp::setDialogs(&dialogs);
        kp::setClock(&clock);
    }
    ~Folder() {
        kp::ws().closeAll();
        kp::setDialogs(nullptr);
        kp::setClock(nullptr);
        QDir::setCurrent(oldCwd);
    }
};

void startToMenu(benchmark::State& state) {
    if (prepareStart() != StartMode::FirstStart) state.SkipWithError("no first start");
    MainMenu menu;
    benchmark::DoNotOptimize(&menu);
}

// The start on an empty folder: folders, settings, pictures, layouts, the working state's tables
// made, the main menu built.
void BM_FirstStart(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Folder>();
        state.ResumeTiming();
        startToMenu(state);
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Iterations(3)->Unit(benchmark::kMillisecond);

// The register opened for the first time after a first start: its tables made.
void BM_RegisterFirstOpen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Folder>();
        startToMenu(state);
        state.ResumeTiming();
        {
            students::RegisterForm r;
            benchmark::DoNotOptimize(&r);
        }
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterFirstOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

// The year's session table given `n` rows.
void fillSessions(int n) {
    {
        kp::ws().closeAll();
        auto t = kp::Table::open(tablePath("birebir", YearFolder), kp::OpenMode::Exclusive).value();
        const std::vector<int> fields = {t->fieldIndex("derstar"), t->fieldIndex("ogretmen"), t->fieldIndex("ogrenci"),
                                         t->fieldIndex("saat1"), t->fieldIndex("derstur")};
        std::vector<std::vector<kp::Value>> batch;
        for (int i = 0; i < n; ++i) {
            batch.push_back({kp::Value(QDate(2015, 9, 14).addDays(i % 280)),
                             kp::Value(QStringLiteral("ÖĞRETMEN %1").arg(i % 60)),
                             kp::Value(QStringLiteral("ÖĞRENCİ %1").arg(i % 2500)), kp::Value(1 + i % 12),
                             kp::Value(1)});
            if (batch.size() == 5000 || i == n - 1) {
                (void)t->appendRows(fields, batch);
                batch.clear();
            }
        }
    }
    kp::ws().closeAll();
}

// A start on a folder made before whose year holds `sessions` session rows.
void BM_WarmStart(benchmark::State& state) {
    Folder f;
    startToMenu(state);
    fillSessions(int(state.range(0)));
    startToMenu(state);  // warm: the files read once
    for (auto _ : state) startToMenu(state);
    state.counters["sessions"] = double(state.range(0));
}
BENCHMARK(BM_WarmStart)->Arg(15000)->Arg(150000)->Arg(600000)->Unit(benchmark::kMillisecond);

// The same start where other accounts exist, so that the menu shows the administrator the warning
// about his factory credential.
void BM_WarmStartWithWarning(benchmark::State& state) {
    Folder f;
    startToMenu(state);
    (void)writeFullNameAndUser(62, "Bir Kullanici", "AB");
    (void)writePassword(62, "Bir Kullanici", "SIFRE1");
    fillSessions(int(state.range(0)));
    startToMenu(state);
    for (auto _ : state) {
        if (prepareStart() != StartMode::FirstStart) state.SkipWithError("no first start");
        MainMenu menu;
        if (!menu.adminWarning()->isVisibleTo(&menu)) state.SkipWithError("no warning");
    }
}
BENCHMARK(BM_WarmStartWithWarning)->Arg(150000)->Unit(benchmark::kMillisecond);

// The same start where row 61 holds the factory credential salted afresh (a seed made by an earlier
// version, or the credential typed in the account editor): the start waits for its hash, and
// leaves the row in the seed's form. Each iteration salts the row afresh again, untimed.
void BM_WarmStartSaltedCredential(benchmark::State& state) {
    Folder f;
    startToMenu(state);
    fillSessions(int(state.range(0)));
    startToMenu(state);
    for (auto _ : state) {
        state.PauseTiming();
        if (!writePassword(61, "Kurucu", fabrikaKimlik())) state.SkipWithError("row 61 not written");
        kp::ws().closeAll();
        state.ResumeTiming();
        startToMenu(state);
    }
}
BENCHMARK(BM_WarmStartSaltedCredential)->Arg(150000)->Unit(benchmark::kMillisecond);

// A start where the administrator has a user name of his own, up to the login form built.
void BM_WarmStartToLogin(benchmark::State& state) {
    Folder f;
    startToMenu(state);
    (void)writeFullNameAndUser(61, "Kurucu", "YONETICI");
    (void)writePassword(61, "Kurucu", "GIZLI1");
    fillSessions(int(state.range(0)));
    for (auto _ : state) {
        if (prepareStart() != StartMode::Login) state.SkipWithError("no login");
        LoginForm login;
        benchmark::DoNotOptimize(&login);
    }
}
BENCHMARK(BM_WarmStartToLogin)->Arg(150000)->Unit(benchmark::kMillisecond);

}  // namespace

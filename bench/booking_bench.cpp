// Session booking benchmarks: one week of a session table of 150,000 rows loaded (the one pass of
// a week change), the two grids painted from it, and the locked write of a session (lock, the
// week read again, the checks, the append).
// Build with -DKURUM_BENCH=ON and run <build>/bench/booking_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/workspace.h"
#include "sessions/booking/rules.h"
#include "sessions/booking/week.h"

using namespace kc;
using namespace kc::booking;

namespace {

constexpr int kRows = 150000;
constexpr int kWeeks = 40;       // 3,750 rows a week
constexpr int kTeachers = 60;
constexpr int kStudents = 2500;
const QDate kFirstMonday(2015, 9, 14);

QString teacherName(int i) { return QStringLiteral("ÖĞRETMEN %1").arg(i, 3, 10, QChar(u'0')); }
QString studentName(int i) { return QStringLiteral("ÖĞRENCİ %1").arg(i, 4, 10, QChar(u'0')); }

// A year folder whose session table holds 150,000 rows over 40 weeks, opened shared as the
// booking grid opens it.
struct Sessions {
    QTemporaryDir dir;
    kp::ScriptedDialogs dialogs;
    kp::FixedClock clock{QDateTime(QDate(2016, 1, 10), QTime(9, 5))};
    Sessions() {
        QDir::setCurrent(dir.path());
        kp::setDialogs(&dialogs);
        kp::setClock(&clock);
        ctx().ak_yil = 2016;
        makeProgramFolders();
        makeYearFolders(2016);
        {
            auto t = kp::Table::create(tablePath("birebir", YearFolder), *catalogueSchema("birebir"));
            for (int i = 0; i < kRows; ++i) {
                const QDate d = kFirstMonday.addDays(7 * (i % kWeeks) + (i / kWeeks) % 7);
                (void)t.value()->append({{"derstar", kp::Value(d)},
                                         {"ogretmen", kp::Value(teacherName(i % kTeachers))},
                                         {"ogrenci", kp::Value(studentName(i % kStudents))},
                                         {"saat1", kp::Value(1 + (i / 7) % 12)},
                                         {"ders", kp::Value("MATEMATİK")},
                                         {"sinif", kp::Value("10-A")},
                                         {"derstur", kp::Value(i % 50 == 0 ? 9 : 1)}});
            }
        }
        dosyaac("birebir", YearFolder);
        dosyaac("birebir_s", YearFolder);
    }
    kp::Table& table() { return kp::ws()["birebir"]; }
};

Sessions& sessions() {
    static Sessions s;
    return s;
}

const QDate kWeek = kFirstMonday.addDays(7 * 17);

void BM_LoadWeek(benchmark::State& state) {
    kp::Table& t = sessions().table();
    size_t rows = 0;
    for (auto _ : state) {
        auto week = loadWeek(t, kWeek);
        rows = week.size();
        benchmark::DoNotOptimize(week);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LoadWeek)->Unit(benchmark::kMillisecond);

void BM_PaintWeek(benchmark::State& state) {
    kp::Table& t = sessions().table();
    BookingWeek w;
    w.setWeek(kWeek);
    w.chooseTeacher(teacherName(7), {});
    w.chooseStudent(studentName(7), "10-A", {}, {});
    for (auto _ : state) {
        w.paint(loadWeek(t, kWeek), 1, 1);
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_PaintWeek)->Unit(benchmark::kMillisecond);

void BM_LockedWrite(benchmark::State& state) {
    kp::Table& t = sessions().table();
    Limits l;
    l.ogretmenmax = 20;
    l.today = kWeek;
    l.lastDate = kWeek.addDays(99);
    static int n = 0;  // a teacher and student new to the week in every iteration of every repetition
    for (auto _ : state) {
        BookingWeek w;
        w.setWeek(kWeek);
        w.chooseTeacher(teacherName(1000 + n), {});
        w.chooseStudent(studentName(5000 + n), "10-A", {}, {});
        ++n;
        SessionFields f;
        f.date = kWeek.addDays(2);
        f.hour = 5;
        const BookResult r = writeSession(t, w, 3, 5, f, l);
        if (!r.ok()) state.SkipWithError("not written");
    }
}
BENCHMARK(BM_LockedWrite)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

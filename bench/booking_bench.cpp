// Session booking benchmarks on session tables of 15,000, 150,000 and 600,000 rows (3,750 a week):
// one week loaded (a week change), the two grids painted from it, and the locked write of a
// session (lock, the week read again, the checks, the append). The table keeps the rows of the
// last week read (Table::readRows): a week change goes to another week every iteration; the same
// week read again, and the write with its week kept or not, are measured apart.
// Build with -DKURUM_BENCH=ON and run <build>/bench/booking_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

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

constexpr int kPerWeek = 3750;  // rows a week, whatever the table's size
constexpr int kTeachers = 60;
constexpr int kStudents = 2500;
const QDate kFirstMonday(2015, 9, 14);

QString teacherName(int i) { return QStringLiteral("ÖĞRETMEN %1").arg(i, 3, 10, QChar(u'0')); }
QString studentName(int i) { return QStringLiteral("ÖĞRENCİ %1").arg(i, 4, 10, QChar(u'0')); }

// A year folder whose session table holds `rows` rows, kPerWeek a week over as many weeks as
// that makes, spread through the table as booking spreads them (a week's rows come in over the
// weeks before it), opened shared through the catalogue as the booking grid opens it.
struct Sessions {
    int rows;
    int weeks;
    QTemporaryDir dir;
    kp::ScriptedDialogs dialogs;
    kp::FixedClock clock{QDateTime(QDate(2016, 1, 10), QTime(9, 5))};
    explicit Sessions(int n) : rows(n), weeks(n / kPerWeek) {
        QDir::setCurrent(dir.path());
        kp::setDialogs(&dialogs);
        kp::setClock(&clock);
        ctx().ak_yil = 2016;
        makeProgramFolders();
        makeYearFolders(2016);
        {
            auto t = kp::Table::create(tablePath("birebir", YearFolder), *catalogueSchema("birebir")).value();
            std::vector<int> fields;
            for (const char* f : {"derstar", "ogretmen", "ogrenci", "saat1", "ders", "sinif", "derstur"})
                fields.push_back(t->fieldIndex(QString::fromLatin1(f)));
            std::vector<std::vector<kp::Value>> batch;
            for (int i = 0; i < rows; ++i) {
                const QDate d = kFirstMonday.addDays(7 * (i % weeks) + (i / weeks) % 7);
                batch.push_back({kp::Value(d), kp::Value(teacherName(i % kTeachers)), kp::Value(studentName(i % kStudents)),
                                 kp::Value(1 + (i / 7) % 12), kp::Value("MATEMATİK"), kp::Value("10-A"),
                                 kp::Value(i % 50 == 0 ? 9 : 1)});
                if (batch.size() == 5000 || i == rows - 1) {
                    (void)t->appendRows(fields, batch);
                    batch.clear();
                }
            }
        }
        dosyaac("birebir", YearFolder);
        dosyaac("birebir_s", YearFolder);
        loadWeek(table(), kFirstMonday);  // the date tag built, as the grid's first week does
    }
    ~Sessions() {
        kp::ws().closeAll();
        kp::setDialogs(nullptr);
        kp::setClock(nullptr);
    }
    kp::Table& table() { return kp::ws()["birebir"]; }
    QDate week() const { return kFirstMonday.addDays(7 * (weeks / 2)); }
    QDate otherWeek() const { return week().addDays(7); }
};

// One table at a time (the benchmarks of one size run one after another). The workspace is made
// first, so that it is still there when the last table goes at exit.
Sessions& sessions(int rows) {
    kp::ws();
    static std::unique_ptr<Sessions> s;
    if (!s || s->rows != rows) {
        s.reset();
        s = std::make_unique<Sessions>(rows);
    }
    return *s;
}

// A week change: the week's rows read, each iteration the other of two weeks (so none of its
// rows is kept from the read before).
void BM_LoadWeek(benchmark::State& state) {
    Sessions& s = sessions(int(state.range(0)));
    size_t rows = 0;
    int k = 0;
    for (auto _ : state) {
        auto week = loadWeek(s.table(), k++ % 2 ? s.otherWeek() : s.week());
        rows = week.size();
        benchmark::DoNotOptimize(week);
    }
    state.counters["rows"] = double(rows);
}

// The same week read again (a repaint after a save; the read under the lock of a save): its rows
// kept from the read before.
void BM_LoadWeekAgain(benchmark::State& state) {
    Sessions& s = sessions(int(state.range(0)));
    (void)loadWeek(s.table(), s.week());
    for (auto _ : state) {
        auto week = loadWeek(s.table(), s.week());
        benchmark::DoNotOptimize(week);
    }
}

// A week change with both grids painted for one teacher and one student.
void BM_PaintWeek(benchmark::State& state) {
    Sessions& s = sessions(int(state.range(0)));
    BookingWeek w;
    w.chooseTeacher(teacherName(7), {});
    w.chooseStudent(studentName(7), "10-A", {}, {});
    int k = 0;
    for (auto _ : state) {
        w.setWeek(k++ % 2 ? s.otherWeek() : s.week());
        w.paint(loadWeek(s.table(), w.monday()), 1, 1);
        benchmark::DoNotOptimize(w);
    }
}

// writeSession of a new session: the table locked, its week read again, the checks, the append,
// the lock let go. The lock is taken first and let go on return, so the time of the call is the
// time the table is held. kept:1 as the booking grid saves (the week shown was read last, as by
// the iteration before); kept:0 another week read last (outside the measured time), so that the
// week is read from the file under the lock.
void BM_LockedWrite(benchmark::State& state) {
    Sessions& s = sessions(int(state.range(0)));
    const bool kept = state.range(1) != 0;
    kp::Table& t = s.table();
    Limits l;
    l.ogretmenmax = 20;
    l.today = s.week();
    l.lastDate = s.week().addDays(99);
    static int n = 0;  // a teacher and student new to the week in every iteration of every repetition
    if (kept) (void)loadWeek(t, s.week());  // the week shown
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            (void)loadWeek(t, s.otherWeek());
            state.ResumeTiming();
        }
        BookingWeek w;
        w.setWeek(s.week());
        w.chooseTeacher(teacherName(1000 + n), {});
        w.chooseStudent(studentName(5000 + n), "10-A", {}, {});
        ++n;
        SessionFields f;
        f.date = s.week().addDays(2);
        f.hour = 5;
        const BookResult r = writeSession(t, w, 3, 5, f, l);
        if (!r.ok()) state.SkipWithError("not written");
    }
}

const int kSizes[] = {15000, 150000, 600000};

const bool registered = [] {
    for (int n : kSizes) {
        benchmark::RegisterBenchmark("BM_LoadWeek", BM_LoadWeek)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LoadWeekAgain", BM_LoadWeekAgain)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_PaintWeek", BM_PaintWeek)->Arg(n)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("BM_LockedWrite", BM_LockedWrite)
            ->ArgsProduct({{n}, {1, 0}})
            ->ArgNames({"", "kept"})
            ->Iterations(30)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

// Student register benchmarks: the list refresh (filter, bind the list, first row), one
// type-ahead step, one list screen and the history lists of the card pages, on a register of
// 5,000 students with their accounts, sessions, homework and attendance.
// Build with -DKURUM_BENCH=ON and run <build>/bench/students_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include "school_year.h"

#include <QDir>
#include <QTemporaryDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/workspace.h"
#include "platform/text.h"
#include "students/pages.h"
#include "students/register.h"
#include "students/studentlist.h"

using namespace kc;
using namespace kc::students;

namespace {

constexpr int kStudents = 5000;

const QStringList& firstNames() {
    static const QStringList n = {u"ŞULE"_qs, u"ÇAĞLA"_qs, u"ÖMER"_qs, u"İSMAİL"_qs, u"ILGAZ"_qs, u"CEREN"_qs,
                                  u"ÜMİT"_qs, u"ZEYNEP"_qs, u"OYA"_qs, u"SELİN"_qs, u"UMUT"_qs, u"IRMAK"_qs,
                                  u"ALİ"_qs, u"AYŞE"_qs, u"MEHMET"_qs, u"FATMA"_qs};
    return n;
}
const QStringList& surnames() {
    static const QStringList n = {u"YILMAZ"_qs, u"KAYA"_qs, u"DEMİR"_qs, u"ŞAHİN"_qs, u"ÇELİK"_qs, u"YILDIZ"_qs,
                                  u"ÖZTÜRK"_qs, u"AYDIN"_qs, u"ARSLAN"_qs, u"DOĞAN"_qs, u"KILIÇ"_qs, u"ASLAN"_qs};
    return n;
}
const QStringList& classes() {
    static const QStringList c = {"9-A", "9-AB", "9-B", "10-A", "10-B", "11-A", "11-FEN", "12-A", "12-EA"};
    return c;
}

// A year folder with 5,000 registered students, the register's tables open as the form opens
// them (list order adsoyadx).
struct Register : kbench::SchoolYear {
    Register() : SchoolYear(QDateTime(QDate(2013, 12, 21), QTime(9, 5))) {
        ctx().ogrdosya = "ogrenci";
        dosyaac("ogrenci", YearFolder);
        kp::Table& t = kp::ws()["ogrenci"];
        for (int i = 0; i < kStudents; ++i) {
            const QString first = firstNames()[i % firstNames().size()];
            const QString last = surnames()[(i / firstNames().size()) % surnames().size()];
            t.append({{"no", QString::number(i + 1)},
                      {"adisoyadi", first + u' ' + last + u' ' + QString::number(i)},
                      {"ograd", first},
                      {"ogrsoy", last},
                      {"okul", i % 3 == 0 ? "002" : "001"},
                      {"sinif", classes()[i % classes().size()]},
                      {"seviye", 9 + (i % 4)},
                      {"bursoran", i % 5 == 0 ? 25 : 0},
                      {"ogradr1", u"Atatürk Cad. No: "_qs + QString::number(i)},
                      {"ogrtel2", QString::number(5320000000LL + i)}});
        }
        history();
        openRegister();
    }
    // Per student an account of ten instalments, four sessions, two homework rows and one
    // attendance row with three entries.
    static void history() {
        dosyaac("muhogrenci2", YearFolder);
        dosyaac("birebir", YearFolder);
        dosyaac("odev5", YearFolder);
        dosyaac("devam5", YearFolder);
        kp::Table& o = kp::ws()["ogrenci"];
        kp::Table& muh = kp::ws()["muhogrenci2"];
        kp::Table& bb = kp::ws()["birebir"];
        kp::Table& odev = kp::ws()["odev5"];
        kp::Table& devam = kp::ws()["devam5"];
        const QDate start(2013, 9, 16);
        for (o.goTop(); !o.eof(); o.skip()) {
            const QString name = o.c("adisoyadi");
            std::vector<std::pair<QString, kp::Value>> acc = {{"ogrenci", name}, {"toplam", 5000}, {"odenen", 1500}};
            for (int s = 0; s < 10; ++s)
                acc.emplace_back(QStringLiteral("info%1").arg(s),
                                 kp::dmy(start.addMonths(s)) + kp::padRight("", 10) + kp::str(500, 5) + kp::str(s < 3 ? 500 : 0, 5));
            muh.append(acc);
            for (int k = 0; k < 4; ++k)
                bb.append({{"ogrenci", name}, {"ogretmen", "AHMET HOCA"}, {"derstar", start.addDays(7 * k)},
                           {"saat1", 1 + k}, {"ders", "MATEMATİK"}});
            for (int k = 0; k < 2; ++k)
                odev.append({{"ogrenci", name}, {"ogretmen", "AHMET HOCA"}, {"odevtar", start.addDays(10 * k)},
                             {"konu", "Üslü sayılar"}});
            devam.append({{"adisoyadi", name}, {"derstar", start.addDays(3)}, {"dv1", "D2"}, {"dv3", "G1"}, {"dv5", "I2"}});
        }
    }
};

Register& reg() {
    static Register r;
    return r;
}

// The list refresh after a filter change: the table's filter set, the list bound to the rows
// that pass it in name order, the first row current. Arg 0: no filter; 1: class "9-A" (also
// "9-AB"); 2: class "9-A" and "Burs %" 999.
void BM_ListRefresh(benchmark::State& state) {
    reg();
    kp::Table& t = kp::ws()["ogrenci"];
    StudentListModel model;
    clearClass();
    clearField();
    if (state.range(0) >= 1) chooseClass("9-A", "SAY", 9);
    if (state.range(0) >= 2) chooseFieldValue(kBursChoice, "999");
    for (auto _ : state) {
        t.setFilter(registerFilter().combined());
        t.goTop();
        model.bind(&t);
        t.goTop();
        publishCurrentStudent(t);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
    clearClass();
    clearField();
    t.setFilter({});
}
BENCHMARK(BM_ListRefresh)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One type-ahead keystroke: the key taken into `ara`, the seek on the name order, the row change
// (current-student globals and photo lookup). The keys spell names of the list letter by letter,
// with a miss now and then.
void BM_TypeAheadStep(benchmark::State& state) {
    reg();
    kp::Table& t = kp::ws()["ogrenci"];
    t.setFilter({});
    t.setOrder("adsoyadx");
    const QString keys = u"zeynep kayaxçağla yılmazqömer"_qs;
    QString ara;
    int k = 0;
    for (auto _ : state) {
        const QString key = keys.mid(k++ % keys.size(), 1);
        typeAheadKey(ara, key.at(0).unicode(), key);
        typeAheadSeek(t, ara);
        publishCurrentStudent(t);
        benchmark::DoNotOptimize(ctx().a_ogrenci);
    }
}
BENCHMARK(BM_TypeAheadStep)->Unit(benchmark::kMicrosecond);

// The list painting one screen: 30 rows of 12 columns read through the model (rows not read
// before, as when the user pages down).
void BM_ListScreen(benchmark::State& state) {
    reg();
    kp::Table& t = kp::ws()["ogrenci"];
    t.setFilter({});
    StudentListModel model;
    model.bind(&t);
    int first = 0;
    for (auto _ : state) {
        for (int r = first; r < first + 30; ++r)
            for (int c = 0; c < 12; ++c)
                benchmark::DoNotOptimize(model.data(model.index(r % model.rowCount(), c), Qt::DisplayRole));
        first = (first + 30) % (model.rowCount() - 30);
        if (first < 30) model.bind(&t);  // a new round reads from the file again
    }
}
BENCHMARK(BM_ListScreen)->Unit(benchmark::kMicrosecond);

// The history lists of the card pages, each made the first time its page shows: l_muh (50,000
// instalments), l_birebir (20,000 sessions), l_odev (10,000 homework rows), l_devam (15,000
// entries), each with its name tag.
void BM_BuildHistory(benchmark::State& state) {
    reg();
    const char* lists[] = {"l_muh", "l_birebir", "l_odev", "l_devam"};
    const QString alias = QString::fromLatin1(lists[state.range(0)]);
    for (auto _ : state) buildHistory(alias);
    state.counters["rows"] = kp::ws()[alias].reccount();
}
BENCHMARK(BM_BuildHistory)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// One row change on a history page: the seek of the student's first row on the name tag.
void BM_HistorySeek(benchmark::State& state) {
    reg();
    if (!kp::ws().isOpen("l_muh")) buildHistory("l_muh");
    kp::Table& o = kp::ws()["ogrenci"];
    kp::Table& l = kp::ws()["l_muh"];
    o.goTop();
    for (auto _ : state) {
        o.skip();
        if (o.eof()) o.goTop();
        benchmark::DoNotOptimize(l.seek(o.c("adisoyadi"), true));
    }
}
BENCHMARK(BM_HistorySeek)->Unit(benchmark::kMicrosecond);

}  // namespace

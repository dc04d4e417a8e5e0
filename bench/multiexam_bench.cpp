// The multi-exam merge: 20 ticked YGS exams (type 3: four tests with sub-tests, six score types)
// of 2,000 sheets each merged into tumsinav with the pool of the level, and the chosen students'
// rows of 500 students built from it. Build with -DKURUM_BENCH=ON and run
// <build>/bench/multiexam_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include "core/catalogue.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reports/multiexam.h"
#include "exams/reports/multireports.h"
#include "platform/table.h"
#include "platform/workspace.h"

#include "exam_folder.h"

using namespace kc;

namespace {

constexpr int kExams = 20;
constexpr int kSheets = 2000;

// Used for both the register and the sheets, so that a sheet's name is spelled exactly as the
// student's.
QString name(int i) { return QString("ÖĞRENCİ %1").arg(i, 4, 10, QChar(u'0')); }

// The callback fills the register before the base constructor builds the pool, which needs the
// students to be there. The body then goes through the exams one by one: list row, key, tick,
// tables opened, sheets added, tables closed.
struct Exams : kbench::ExamFolder {
    Exams()
        : ExamFolder(3, 12, QStringLiteral("3_1_0001"), [] {
              dosyaac("ogrenci", 1);
              kp::Table& reg = kp::ws()["ogrenci"];
              for (int i = 0; i < kSheets; ++i)
                  reg.append({{"no", kp::Value(QString::number(i + 1))}, {"adisoyadi", kp::Value(name(i))},
                              {"sinif", kp::Value(QString("12-%1").arg(QChar(u'A' + i % 8)))}, {"seviye", kp::Value(12)}});
          }) {
        Context& c = ctx();
        kp::Table& list = kp::ws()[c._sinav];
        for (int e = 1; e <= kExams; ++e) {
            // The base constructor has already listed exam 1 under the stem 3_1_0001. The others
            // follow the same pattern, a week apart: exam 2 is 3_2_0002, dated 15 January 2014.
            if (e > 1)
                list.append({{"sinavadi", kp::Value(QString("DENEME %1").arg(e))},
                             {"dosya", kp::Value(QString("3_%1_0%2").arg(e).arg(e, 3, 10, QChar(u'0')))},
                             {"tarih", kp::Value(QDate(2014, 1, 1).addDays(7 * e))}});
            QString key;
            for (int t = 1; t <= c.maxtest; ++t) {
                const QString k(c.r_ssdbf(t, 6), u'A');
                list.replace(QString("test%1a").arg(t), kp::Value(k));
            }
            list.replace("secim", kp::Value(1));
            // The exam is published before dosyalariac opens its tables, and c.sele1 is looked up
            // only after that, so the sheets go into this exam's results.
            publishCurrentExam(list);
            dosyalariac();
            kp::Table& results = kp::ws()[c.sele1];
            for (int i = 0; i < kSheets; ++i) {
                // As 7 and 2,000 share no factor, each student has exactly one sheet in every
                // exam, and e shifts the order: sheet 0 is student 1 in exam 1 and student 2 in
                // exam 2.
                std::vector<std::pair<QString, kp::Value>> row = {{"isim", kp::Value(name((i * 7 + e) % kSheets))},
                                                                   {"sinif", kp::Value("12-A")}, {"okul", kp::Value("001")},
                                                                   {"ogno", kp::Value(QString::number(i + 1))}, {"i", kp::Value(true)}};
                for (int t = 1; t <= c.maxtest; ++t) {
                    row.push_back({QString("testd%1").arg(t) + "0", kp::Value(20 + i % 15)});
                    row.push_back({QString("testy%1").arg(t) + "0", kp::Value(i % 9)});
                    // A quarter point comes off for each wrong answer: sheet 10 has 30 right and 1
                    // wrong, a net of 29.75. The divisor 4.0 keeps the fraction that integer
                    // division would drop.
                    row.push_back({QString("testnet%1").arg(t), kp::Value(20 + i % 15 - (i % 9) / 4.0)});
                    for (int s = 1; s <= c.maxders; ++s) row.push_back({QString("testd%1%2").arg(t).arg(s), kp::Value(i % 10)});
                }
                for (int p = 1; p <= c.maxpuan; ++p) {
                    row.push_back({QString("puan%1").arg(p) + "0", kp::Value(300.0 + i % 100)});
                    row.push_back({QString("sira%1").arg(p) + "0", kp::Value(i + 1)});
                }
                results.append(row);
            }
            // Closed before the next turn opens another exam's tables; the list stays open, so the
            // reference to it holds through the loop.
            kp::ws().close(c.sele1);
            kp::ws().close(c.sele2);
            kp::ws().select(c._sinav);
        }
    }
};

Exams& exams() {
    static Exams e;
    return e;
}

void BM_MergeTwentyExams(benchmark::State& state) {
    exams();
    for (auto _ : state) {
        auto m = multiexam::mergeTicked();
        // No sheet may be lost or joined to another: the merge has to give 20 * 2,000 = 40,000
        // rows.
        if (!m || m->rows != kExams * kSheets) state.SkipWithError("merge failed");
    }
    state.SetItemsProcessed(state.iterations() * kExams * kSheets);
}
BENCHMARK(BM_MergeTwentyExams)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChosenRowsOfFiveHundred(benchmark::State& state) {
    exams();
    // Merged here as well, so that this benchmark has its pool when it is run alone.
    multiexam::mergeTicked();
    kp::Table& pool = kp::ws()[multiexam::kPool];
    kp::TablePtr chosen = multiexam::emptyChosenList();
    // The loop has no step of its own: chooseStudent has to move the pool on or add to the chosen
    // list for it to end. A pool with too few students ends it at eof.
    for (pool.goTop(); !pool.eof() && chosen->reccount() < 500;) multiexam::chooseStudent(pool, *chosen);
    for (auto _ : state) {
        if (!multiexam::buildChosenRows(*chosen)) state.SkipWithError("rows failed");
    }
    // The items are the rows built, not the 500 students, so the rate is in rows a second.
    state.SetItemsProcessed(state.iterations() * kp::ws()[multiexam::kChosen].reccount());
}
BENCHMARK(BM_ChosenRowsOfFiveHundred)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

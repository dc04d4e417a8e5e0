// Optical-reader import benchmarks: a file of 10,000 type-14 sheet lines (name 20, number 5,
// answers 50 and 30, code page 1254) read and cut into the preview, and the whole import of 5,000
// of them with the ticked rows appended to an exam's results table.
// Build with -DKURUM_BENCH=ON and run <build>/bench/reader_bench; see docs/benchmarks.md.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/startup.h"
#include "exams/reading/examtables.h"
#include "exams/reading/opticalreader.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

constexpr int kLines = 10000;

QByteArray readerFile() {
    const QStringList names = {u"ŞULE YILMAZ"_qs, u"İSMAİL ÇELİK"_qs, u"AYŞE DOĞAN"_qs, u"ILGAZ KILIÇ"_qs};
    const QString letters = QStringLiteral("ABCDE ");
    QString text;
    for (int i = 0; i < kLines; ++i) {
        QString answers;
        for (int q = 0; q < 80; ++q) answers += letters[(i * 7 + q * 3) % letters.size()];
        text += kp::padRight(names[i % names.size()], 20) + kp::padLeft(QString::number(i), 5) + answers +
                QStringLiteral("\r\n");
    }
    return kp::toCp1254(text);
}

struct Exam {
    QTemporaryDir dir;
    QString oldCwd = QDir::currentPath();
    kp::ScriptedDialogs dialogs;
    kp::FixedClock clock{QDateTime(QDate(2013, 12, 21), QTime(9, 5))};
    QByteArray bytes = readerFile();
    ReaderColumns cols;
    Exam() {
        QDir::setCurrent(dir.path());
        kp::setDialogs(&dialogs);
        kp::setClock(&clock);
        ctx().ak_yil = 2014;
        makeProgramFolders();
        makeYearFolders(2014);
        ctx().ak_sinav = 14;
        ctx().ak_sinif = 12;
        sinavdosyaac();
        ctx().aktifdosya = "14_1_1";
        dosyalariac();
        auto rec = readerLayoutInUse();
        kp::ws()["txt_dosya"].go(rec.value());
        cols = readerColumns(readReaderLayout(kp::ws()["txt_dosya"]), 14);
    }
    ~Exam() {
        kp::ws().closeAll();
        kp::setDialogs(nullptr);
        kp::setClock(nullptr);
        QDir::setCurrent(oldCwd);
    }
};

Exam& exam() {
    static Exam e;
    return e;
}

// Decoding the file and cutting every line into the preview.
void BM_ReadIntoPreview(benchmark::State& state) {
    Exam& e = exam();
    for (auto _ : state) {
        ReaderPreview p = buildReaderPreview(e.cols, decodeReaderFile(e.bytes, "okuyucu.txt"));
        benchmark::DoNotOptimize(p.rows.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ReadIntoPreview)->Unit(benchmark::kMillisecond);

// The whole import of the file's first 5,000 lines (an exam holds at most 9,999 sheets): preview,
// every row ticked, the rows checked and appended to the results table of a new exam, made before
// each iteration outside the measured time.
void BM_ImportIntoResults(benchmark::State& state) {
    constexpr int kImported = 5000;
    Exam& e = exam();
    const QByteArray bytes = e.bytes.left(e.bytes.size() / kLines * kImported);  // the lines are equally long
    static int exams = 1;  // one new exam per iteration, whatever the repetitions before
    int appended = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ctx().aktifdosya = QStringLiteral("14_2_%1").arg(++exams);
        if (kp::Status st = dosyalariac(); !st) return state.SkipWithError(st.message().toStdString().c_str());
        kp::Table& results = kp::ws()[ctx().sele1];
        state.ResumeTiming();
        ReaderPreview p = buildReaderPreview(e.cols, decodeReaderFile(bytes, "okuyucu.txt"));
        tickAllReaderRows(p, true);
        auto t = appendReaderRows(p, results);
        if (!t) return state.SkipWithError(t.message().toStdString().c_str());
        appended = t.value().appended;
    }
    state.SetItemsProcessed(state.iterations() * kImported);
    state.counters["rows"] = appended;
}
BENCHMARK(BM_ImportIntoResults)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

// Scoring 5,000 sheets of 160 questions: in memory (matching by name, booklet detection, the
// count, the scores and the ranks), the calculator's whole run over an exam's tables (read,
// match, score, rank, write), and the reader's file of those sheets imported and then scored.
#include <benchmark/benchmark.h>

#include <random>

#include "core/catalogue.h"
#include "exams/reading/opticalreader.h"
#include "exams/scoring/calculator.h"

#include "exams/scoring/counts.h"
#include "exams/scoring/formulas.h"
#include "exams/scoring/matching.h"
#include "exams/scoring/ranking.h"
#include "platform/text.h"

#include "exam_folder.h"

namespace {

using namespace kc::scoring;

void BM_ScoreFiveThousandSheets(benchmark::State& state) {
    constexpr int kRows = 5000, kQuestions = 160, kTests = 4;
    std::mt19937 rng(7);
    const QString letters = QStringLiteral("ABCDE ");
    AnswerKeys keys;
    for (QString& k : keys.keys) {
        for (int p = 0; p < kQuestions; ++p) k += letters.at(rng() % 5);
    }
    for (int p = 0; p < kQuestions; ++p) {
        keys.test.push_back(p / 40 + 1);
        keys.sub.push_back(p % 40 / 20 + 1);
    }
    std::vector<PoolStudent> pool(kRows);
    std::vector<SheetRow> sheets(kRows);
    std::vector<QString> answers(kRows);
    for (int i = 0; i < kRows; ++i) {
        pool[i].adisoyadi = QStringLiteral("ÖĞRENCİ %1 SOYADI").arg(i);
        pool[i].no = QString::number(1000 + i);
        sheets[i].isim = pool[i].adisoyadi;
        for (int p = 0; p < kQuestions; ++p) answers[i] += letters.at(rng() % 6);
    }
    ScoreSettings settings;
    settings.examType = 3;
    settings.maxpuan = 6;
    settings.maxtest = kTests;
    settings.questions = {0, 40, 40, 40, 40};
    for (auto _ : state) {
        std::vector<SheetRow> rows = sheets;
        matchRows(rows, pool, MatchOptions{});
        std::vector<RankRow> ranks(kRows);
        for (int i = 0; i < kRows; ++i) {
            const QString booklet = detectBooklet(answers[i], keys);
            const Counts c = countGeneral(keys.keys[bookletIndex(booklet)], answers[i], keys, kTests, 2, 4);
            ranks[i].isim = rows[i].isim;
            ranks[i].okul = rows[i].okul;
            ranks[i].kolej = rows[i].kolej;
            for (const auto& s : rowScores(settings, c.nets, 0)) ranks[i].scores.push_back(s.value_or(0));
        }
        rankRows(ranks, settings.maxpuan);
        benchmark::DoNotOptimize(ranks.data());
    }
}
BENCHMARK(BM_ScoreFiveThousandSheets)->Unit(benchmark::kMillisecond);

// The exam folder of the two benchmarks below: a YGS exam (type 3: four tests of 40 questions) at
// level 10, its key in the exam list, a pool of the 5,000 students of the year.
constexpr int kRows = 5000;
const QString kLetters = QStringLiteral("ABCDE ");
QString studentName(int i) { return QStringLiteral("ÖĞRENCİ %1 SOYADI").arg(i); }

std::vector<std::pair<QString, kp::Value>> answerKey() {
    std::mt19937 rng(11);
    std::vector<std::pair<QString, kp::Value>> key;
    for (int t = 1; t <= 4; ++t) {
        QString k;
        for (int p = 0; p < 40; ++p) k += kLetters.at(rng() % 5);
        key.push_back({QStringLiteral("test%1a").arg(t), kp::Value(k)});
    }
    return key;
}

kbench::ExamFolder& folder() {
    static kbench::ExamFolder f(3, 10, QStringLiteral("3_53_0709"), [] {
        kc::dosyaac(QStringLiteral("ogrenci"), kc::YearFolder);
        kp::Table& s = kp::ws()[QStringLiteral("ogrenci")];
        for (int i = 0; i < kRows; ++i)
            s.append({{"no", kp::Value(QString::number(1000 + i))}, {"adisoyadi", kp::Value(studentName(i))},
                      {"seviye", kp::Value(10)}, {"okul", kp::Value(QString::number(i % 6))},
                      {"sinif", kp::Value(QStringLiteral("10-%1").arg(QChar(u'A' + i % 12)))}});
    });
    return f;
}

// Makes the exam of the list's row `rec` the current one, its tables open.
void openExam(int rec) {
    kp::Table& list = kp::ws()[kc::ctx()._sinav];
    list.go(rec);
    kc::publishCurrentExam(list);
    kc::dosyalariac();
}

// The calculator over the exam whose results table holds 5,000 answer sheets of the 5,000
// students of the pool; every iteration rewrites every row.
void BM_CalculateFiveThousandSheets(benchmark::State& state) {
    folder();
    static bool filled = false;  // the benchmark is entered more than once
    openExam(1);
    if (!filled) {
        filled = true;
        std::mt19937 rng(11);
        rng.discard(160);  // the key's draws (answerKey)
        kc::Context& c = kc::ctx();
        kp::ws()[c._sinav].replace(answerKey());
        kp::Table& results = kp::ws()[c.sele1];
        for (int i = 0; i < kRows; ++i) {
            std::vector<std::pair<QString, kp::Value>> row = {{"isim", kp::Value(studentName(i))}};
            for (int t = 1; t <= 4; ++t) {
                QString a;
                for (int p = 0; p < 40; ++p) a += kLetters.at(rng() % 6);
                row.push_back({QStringLiteral("testcev%1").arg(t), kp::Value(a)});
            }
            results.append(row);
        }
    }
    for (auto _ : state) {
        const kp::Status st = kc::scoring::calculateExam();
        if (!st) state.SkipWithError(st.message().toStdString().c_str());
    }
}
BENCHMARK(BM_CalculateFiveThousandSheets)->Unit(benchmark::kMillisecond);

// What the office does with a stack of 5,000 sheets: the reader's file (name 20, number 5 and the
// four tests' 160 answers, code page 1254) read into the preview, every row ticked and appended to
// the results table of a new exam, then the calculator's whole run over it. Each iteration makes
// its exam (and empty results table) first, outside the measured time.
void BM_ImportAndCalculateFiveThousandSheets(benchmark::State& state) {
    folder();
    kc::Context& c = kc::ctx();
    std::mt19937 rng(13);
    QString text;
    for (int i = 0; i < kRows; ++i) {
        QString answers;
        for (int q = 0; q < 160; ++q) answers += kLetters.at(rng() % 6);
        text += kp::padRight(studentName(i), 20) + kp::padLeft(QString::number(1000 + i), 5) + answers +
                QStringLiteral("\r\n");
    }
    const QByteArray bytes = kp::toCp1254(text);
    auto layout = kc::readerLayoutInUse();
    if (!layout) return state.SkipWithError(layout.message().toStdString().c_str());
    const kc::ReaderColumns cols = kc::readerColumns(kc::readReaderLayout(kp::ws()["txt_dosya"]), 3);
    static int exams = 0;  // one new exam per iteration, whatever the repetitions before
    int appended = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kp::Table& list = kp::ws()[c._sinav];
        auto row = answerKey();
        row.push_back({"sinavadi", kp::Value("DENEME")});
        row.push_back({"dosya", kp::Value(QStringLiteral("3_54_%1").arg(++exams, 4, 10, QChar(u'0')))});
        row.push_back({"tarih", kp::Value(QDate(2014, 3, 5))});
        list.append(row);
        openExam(list.recno());
        kp::Table& results = kp::ws()[c.sele1];
        state.ResumeTiming();
        kc::ReaderPreview p = kc::buildReaderPreview(cols, kc::decodeReaderFile(bytes, "okuyucu.txt"));
        kc::tickAllReaderRows(p, true);
        auto t = kc::appendReaderRows(p, results);
        if (!t) return state.SkipWithError(t.message().toStdString().c_str());
        const kp::Status st = kc::scoring::calculateExam();
        if (!st) return state.SkipWithError(st.message().toStdString().c_str());
        appended = t.value().appended;
    }
    state.counters["rows"] = appended;
}
BENCHMARK(BM_ImportAndCalculateFiveThousandSheets)->Unit(benchmark::kMillisecond);

}  // namespace

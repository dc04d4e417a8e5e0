// The score calculator end to end on a small screening exam: results rows, key and pool in,
// matched, counted, scored and ranked rows out; a held table; the screen from the grid's button.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/catalogue.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/programenv.h"
#include "core/settings.h"
#include "definitions/institution.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reading/plugin.h"
#include "exams/reading/resultsgrid.h"
#include "exams/scoring/calculator.h"
#include "exams/scoring/calculatorform.h"
#include "exams/scoring/counts.h"
#include "exams/scoring/formulas.h"
#include "exams/scoring/plugin.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/table_lock.h"
#include "platform/timer.h"

namespace {

using kc::ctx;
using kp::Value;

class CalculatorTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        kp::Timer::setManual(true);
        ctx().hyetki.fill(3);
        // A screening exam of one test of four questions, key ABCD, no deduction.
        setType(5, 1);
        defineUserType(5, 1, 1, {4});
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        for (auto [no, name] : {std::pair{"11", "AHMET YILMAZ"}, std::pair{"12", "ZEYNEP KAYA"}})
            ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", Value(no)}, {"adisoyadi", Value(name)}, {"seviye", Value(1)},
                                                     {"okul", Value("1")}, {"sinif", Value("1-A")},
                                                     {"ogkimno", Value(QString("100000000") + no)},
                                                     {"ogrtel2", Value("053212345678")}, {"velitel2", Value("05339876543")},
                                                     {"puandip", Value(85.5)}, {"bolum", Value("SAY")}}));
        ASSERT_TRUE(kc::OGRENCI2(1));
        ASSERT_TRUE(kc::sinavdosyaac());
        kp::Table& list = kp::ws()[ctx()._sinav];
        ASSERT_TRUE(list.append({{"sinavadi", Value("TARAMA")}, {"dosya", Value("5_1_0709")}, {"test1a", Value("ABCD")},
                                 {"tarih", Value(QDate(2014, 3, 5))}}));
        kc::publishCurrentExam(list);
        ctx()._dogyandbf = 0;
        ASSERT_TRUE(kc::dosyalariac());
        kp::Table& t = results();
        for (auto [name, answers] : {std::pair{"ZEYNEP KAYA", "AAAA"}, std::pair{"ALİ VELİ", "    "},
                                     std::pair{"AHMET YILMAZ", "ABCA"}})
            ASSERT_TRUE(t.append({{"isim", Value(QString::fromUtf8(name))}, {"okul", Value("1")}, {"sinif", Value("1-A")},
                                  {"testcev1", Value(answers)}}));
    }
    void TearDown() override {
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    static kp::Table& results() { return kp::ws()[ctx().sele1]; }
    // Every field of every row as text.
    static QStringList snapshot() {
        kp::Table& t = results();
        QStringList out;
        for (t.goTop(); !t.eof(); t.skip())
            for (const auto& f : t.fields()) out << f.name + "=" + t.c(f.name);
        return out;
    }
    static bool row(const QString& name) {
        kp::Table& t = results();
        for (t.goTop(); !t.eof(); t.skip())
            if (t.s("isim") == name) return true;
        return false;
    }
};

// Runs "Hesapla" of an open grid and lets its screen close.
void runFromGrid(kc::ResultsGrid& g) {
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* f = qobject_cast<kc::CalculatorForm*>(QApplication::activeModalWidget());
        if (f && f->finished()) kp::Timer::fireAll(11);
    });
    poll.start(5);
    QPushButton* b = g.button(QStringLiteral("Hesapla"));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
}

TEST_F(CalculatorTest, WritesMatchesNetsScoresAveragesAndPositionsAndAgainTheSame) {
    ASSERT_TRUE(kc::scoring::calculateExam());
    struct Expect { const char* name; bool matched; const char* ogno; int rights, wrongs; double net, score; int pos, sira; };
    for (const Expect& e : {Expect{"AHMET YILMAZ", true, "11", 3, 1, 3, 75, 1, 1},
                            Expect{"ALİ VELİ", false, "", 0, 0, 0, 0, 3, 2},
                            Expect{"ZEYNEP KAYA", true, "12", 1, 3, 1, 25, 2, 3}}) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(row(QString::fromUtf8(e.name)));
        kp::Table& t = results();
        EXPECT_EQ(t.l("i"), e.matched);
        EXPECT_EQ(t.s("ogno"), e.ogno);
        EXPECT_EQ(t.s("ca"), "a");
        EXPECT_EQ(t.n("testd10"), e.rights);
        EXPECT_EQ(t.n("testy10"), e.wrongs);
        EXPECT_DOUBLE_EQ(t.n("testnet1"), e.net);
        EXPECT_DOUBLE_EQ(t.n("puan10"), e.score);
        EXPECT_DOUBLE_EQ(t.n("puan14"), 33.333);
        EXPECT_EQ(t.n("sira10"), e.pos);
        EXPECT_EQ(t.n("sira"), e.sira);
        EXPECT_EQ(t.n("kat_5"), 3);
        // A matched row takes the register's identity and contact data; the other keeps the sheet's.
        EXPECT_EQ(t.s("kimlikno"), e.matched ? "100000000" + QString(e.ogno) : "");
        EXPECT_EQ(t.s("telefon2"), e.matched ? "05321234567" : "");
        EXPECT_EQ(t.s("telefon3"), e.matched ? "05339876543" : "");
        EXPECT_EQ(t.s("bolum"), e.matched ? "SAY" : "");
        EXPECT_DOUBLE_EQ(t.n("oobp"), e.matched ? 85.5 : 0);
        EXPECT_EQ(t.s("resimyer"), e.matched ? QString("fotograflar\\%1.jpg").arg(e.name) : "");
        EXPECT_EQ(t.s("okul"), e.matched ? "1" : "  1");
    }
    EXPECT_EQ(kp::ws()[ctx()._sinav].n("katilim"), 3);
    kp::Table& pool = kp::ws()["ogrenci2"];
    for (pool.goTop(); !pool.eof(); pool.skip()) EXPECT_FALSE(pool.l("girmedi")) << pool.s("adisoyadi").toStdString();
    const QStringList first = snapshot();
    ASSERT_TRUE(kc::scoring::calculateExam());
    EXPECT_EQ(snapshot(), first);
}

TEST_F(CalculatorTest, YgsResultsTypedInKeepTheirNetsAndScoresAndAreRankedByThem) {
    // Stored by the manual entry: nets and scores that the answers would not give.
    kp::Table& t = results();
    for (t.goTop(); !t.eof(); t.skip())
        ASSERT_TRUE(t.replace({{"testnet1", Value(12.25)}, {"puan10", Value(t.s("isim").startsWith("ALİ") ? 300.5 : 200.0)}}));
    struct Case { const char* name; bool kept; };
    for (const Case& k : {Case{"YGS-2016 NİSAN", true}, Case{"YGS-2014", true}, Case{"DENEME YGS-2014", false}}) {
        SCOPED_TRACE(k.name);
        ctx().aktifsinav = QString::fromUtf8(k.name);
        ASSERT_TRUE(kc::scoring::calculateExam());
        ASSERT_TRUE(row(QString::fromUtf8("ALİ VELİ")));
        EXPECT_DOUBLE_EQ(t.n("testnet1"), k.kept ? 12.25 : 0);
        EXPECT_DOUBLE_EQ(t.n("puan10"), k.kept ? 300.5 : 0);
        EXPECT_EQ(t.n("sira10"), k.kept ? 1 : 3);
        EXPECT_EQ(t.s("ca"), k.kept ? "" : "a");  // no booklet detection either
        ASSERT_TRUE(row("AHMET YILMAZ"));
        EXPECT_TRUE(t.l("i"));  // matching still runs
        EXPECT_EQ(t.n("sira"), 1);
    }
}

TEST(CalculatorRules, NumbersThatFitTheirField) {
    struct Case { double v; int width, decimals; bool fits; };
    for (const Case& c : {Case{9999.999, 8, 3, true}, Case{10000, 8, 3, false}, Case{9999.9996, 8, 3, false},
                          Case{-999.999, 8, 3, true}, Case{-1000, 8, 3, false}, Case{-0.0004, 8, 3, true},
                          Case{9999, 4, 0, true}, Case{10000, 4, 0, false}, Case{-99.99, 6, 2, true},
                          Case{std::nan(""), 8, 3, false}})
        EXPECT_EQ(kc::scoring::fitsNumber(c.v, c.width, c.decimals), c.fits) << c.v << " N" << c.width << "." << c.decimals;
}

TEST_F(CalculatorTest, AScoreTooWideForItsFieldIsRefusedBeforeAnyRowIsWritten) {
    // The institution's coefficients, one of them mistyped: 3 nets give 300,000 points.
    auto settings = kc::SettingsTable::open();
    ASSERT_TRUE(settings);
    ASSERT_TRUE(settings.value().setN(53, 2));
    ctx().formul.items = {QStringLiteral("0.000+100000.000*ee[4,1]+0")};
    const QStringList before = snapshot();
    const kp::Status st = kc::scoring::calculateExam();
    ASSERT_FALSE(st);
    EXPECT_TRUE(st.message().startsWith(QStringLiteral("Bir değer sonuç tablosundaki alanına sığmıyor; hesaplama yapılmadı.")))
        << st.message().toStdString();
    EXPECT_TRUE(st.message().endsWith("ZEYNEP KAYA (puan10): 100000.000")) << st.message().toStdString();
    EXPECT_EQ(snapshot(), before);
    ctx().formul.items = {QStringLiteral("0.000+10.000*ee[4,1]+0")};
    ASSERT_TRUE(kc::scoring::calculateExam());
    ASSERT_TRUE(row("AHMET YILMAZ"));
    EXPECT_DOUBLE_EQ(results().n("puan10"), 30);
}

// Every row gets a four-digit list number: a table of more rows than that is refused with the
// count, before any row is written.
TEST_F(CalculatorTest, MoreRowsThanTheListNumberCountsAreRefusedBeforeAnyIsWritten) {
    kp::Table& t = results();
    for (int i = t.reccount(); i < 10000; ++i)
        ASSERT_TRUE(t.append({{"isim", Value(QString("ÖĞRENCİ %1").arg(i))}, {"testcev1", Value("ABCD")}}));
    const QStringList before = snapshot();
    const kp::Status st = kc::scoring::calculateExam();
    ASSERT_FALSE(st);
    EXPECT_EQ(st.message(), QString::fromUtf8("Sonuç tablosunda 10000 satır var; bir sınavın hesaplaması en çok 9999 satır "
                                              "alır. Hesaplama yapılmadı."));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(CalculatorTest, ATableAnotherPcHoldsIsRefusedAndLeftAsItWas) {
    const QStringList before = snapshot();
    auto other = kp::Table::open(ctx().dosya1);  // as another PC has it
    ASSERT_TRUE(other.ok()) << other.message().toStdString();
    kp::Table& o = *other.value();
    const int wait = kp::lock::waitMs();
    kp::lock::setWaitMs(50);
    // The other PC edits one row, or holds the whole table (its own calculation or import).
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        ASSERT_TRUE(o.go(3));
        ASSERT_TRUE(whole ? o.lockFile() : o.lockRecord());
        const kp::Status st = kc::scoring::calculateExam();
        ASSERT_FALSE(st);
        EXPECT_TRUE(st.message().startsWith(QStringLiteral("Sınav sonuçları başka bir bilgisayarda kullanılıyor"))) << st.message().toStdString();
        EXPECT_EQ(snapshot(), before);
        o.unlockAll();
    }
    EXPECT_TRUE(kc::scoring::calculateExam());
    EXPECT_NE(snapshot(), before);
    // Afterwards the table is free again: the other PC appends (an import).
    EXPECT_TRUE(o.append({{"isim", Value("YENİ SATIR")}}));
    kp::lock::setWaitMs(wait);
}

TEST_F(CalculatorTest, PointsInstitutionsScoreByTheQuestionMap) {
    // The institution's name no longer decides: only the setting does.
    ctx().ak_kurum = QStringLiteral("Q. DERSHANESİ");
    kp::Table& map = kp::ws()[ctx().sele2];
    struct Case { bool setting; const char* row1; double ahmet, zeynep; };
    // 100 in both fields of row 1: the 100-point scale of test 1; 2 points: the sum of the points
    // of the right answers (positions 1..3 hold 2, 3, 4 points, position 4 holds 5).
    for (const Case& k : {Case{true, "100", 75, 25}, Case{true, "2", 9, 2}, Case{false, "2", 75, 25}}) {
        SCOPED_TRACE(QString("%1 %2").arg(k.setting).arg(k.row1).toStdString());
        auto settings = kc::SettingsTable::open();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(kc::saveSwitch(settings.value(), kc::kQuestionPointsRow, k.setting));
        const char* texts[] = {k.row1, "3", "4", "5"};
        for (int r = 1; r <= 4; ++r) {
            ASSERT_TRUE(map.go(r));
            ASSERT_TRUE(map.replace({{"lazim1", Value(texts[r - 1])}, {"lazim2", Value(texts[r - 1])}}));
        }
        ASSERT_TRUE(kc::scoring::calculateExam());
        ASSERT_TRUE(row("AHMET YILMAZ"));
        EXPECT_DOUBLE_EQ(results().n("puan10"), k.ahmet);
        ASSERT_TRUE(row("ZEYNEP KAYA"));
        EXPECT_DOUBLE_EQ(results().n("puan10"), k.zeynep);
    }
}

TEST_F(CalculatorTest, MatchingFollowsTheCriterionOfTheSettingsAndTheIdentityThenNumberSwitch) {
    // Sheets with a wrong name: one carries Ahmet's identity number, the other Zeynep's number.
    // The criterion in memory is stale: the one stored in settings row 52 counts.
    struct Case { bool idThenNumber; int criterion; bool ahmet, zeynep; };
    for (const Case& k : {Case{false, 1, false, false}, Case{false, 2, true, false}, Case{false, 3, false, true},
                          Case{true, 1, true, true}}) {
        SCOPED_TRACE(QString("%1 %2").arg(k.idThenNumber).arg(k.criterion).toStdString());
        kp::Table& t = results();
        for (t.goTop(); !t.eof(); t.skip()) {
            if (t.s("ogno") == "11" || t.s("isim").startsWith("AHMET")) {
                ASSERT_TRUE(t.replace({{"isim", Value("AHMET YILDIZ")}, {"kimlikno", Value("10000000011")}, {"ogno", Value("")}}));
            } else if (t.s("ogno") == "12" || t.s("isim").startsWith("ZEYNEP")) {
                ASSERT_TRUE(t.replace({{"isim", Value("ZEYNEP KARA")}, {"kimlikno", Value("")}, {"ogno", Value("12")}}));
            }
        }
        ctx().havuz = 1;
        auto settings = kc::SettingsTable::open();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(kc::saveSwitch(settings.value(), kc::kIdThenNumberRow, k.idThenNumber));
        ASSERT_TRUE(settings.value().setN(52, k.criterion));
        ASSERT_TRUE(kc::scoring::calculateExam());
        EXPECT_EQ(row("AHMET YILMAZ"), k.ahmet);
        EXPECT_EQ(row("ZEYNEP KAYA"), k.zeynep);
        EXPECT_EQ(ctx().havuz, k.criterion);
        // A student whose sheet matched nobody counts as absent.
        kp::Table& pool = kp::ws()["ogrenci2"];
        for (pool.goTop(); !pool.eof(); pool.skip()) {
            const bool matched = pool.s("no") == "11" ? k.ahmet : k.zeynep;
            EXPECT_EQ(pool.l("girmedi"), !matched) << pool.s("adisoyadi").toStdString();
        }
    }
}

TEST_F(CalculatorTest, TheGridsButtonRunsTheScreenWhichClosesAfterItsCountDown) {
    EXPECT_EQ(kc::CalculatorForm::ruleText(0), "Yanlış Doğruyu götürmez");
    EXPECT_EQ(kc::CalculatorForm::ruleText(3), "3 Yanlış 1 doğruyu götürür");
    kc::registerExamReadingPlugin();
    kc::registerExamScoringPlugin();
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* f = qobject_cast<kc::CalculatorForm*>(QApplication::activeModalWidget());
        if (!f || !f->finished() || seen) return;
        seen = true;
        EXPECT_FALSE(f->closeButton()->isHidden());
        for (int s = 1; s <= 8; ++s) EXPECT_EQ(f->stepBox(s, 3)->text(), "tamamlandı ...") << s;
        kt::saveScreenshot(f->grab(), "hesapla");
        kp::Timer::fireAll(10);
        EXPECT_TRUE(f->isVisible());  // kalansure 0
        kp::Timer::fireAll(1);        // the eleventh tick closes it
    });
    poll.start(5);
    QPushButton* b = g.button(QStringLiteral("Hesapla"));
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(seen);
    ASSERT_TRUE(row("AHMET YILMAZ"));
    EXPECT_DOUBLE_EQ(results().n("puan10"), 75);
    // The grid shows the calculated rows.
    bool shown = false;
    for (int r = 0; r < g.model()->rowCount(); ++r)
        for (int c = 0; c < g.model()->columnCount(); ++c)
            if (g.model()->index(r, c).data().toString().trimmed() == "75.000") shown = true;
    EXPECT_TRUE(shown);
}

// The grid's test panel shows the question counts of the key the run used.
TEST_F(CalculatorTest, TheGridsTestPanelShowsTheQuestionsTheRunCounted) {
    kc::registerExamReadingPlugin();
    kc::registerExamScoringPlugin();
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    ASSERT_EQ(g.testPanel()->item(0, 1)->text(), "4");
    ASSERT_TRUE(kp::ws()[ctx()._sinav].replace("test1a", Value("ABC")));
    runFromGrid(g);
    EXPECT_EQ(g.testPanel()->item(0, 1)->text(), "3");
    ASSERT_TRUE(row("AHMET YILMAZ"));
    EXPECT_EQ(results().n("testd10"), 3);
}

// A stream is one group whether its rows took the register's value or kept the sheet's, which the
// table holds blank-filled; a blank stream is a group of its own.
TEST_F(CalculatorTest, MatchedAndUnmatchedSheetsOfOneStreamAreOneGroup) {
    kp::Table& reg = kp::ws()["ogrenci"];
    for (reg.goTop(); !reg.eof(); reg.skip()) {
        if (reg.s("adisoyadi") == "ZEYNEP KAYA") {
            ASSERT_TRUE(reg.replace("bolum", Value("")));
        }
    }
    ASSERT_TRUE(kc::OGRENCI2(1));
    struct Sheet { const char* name; const char* bolum; const char* answers; int kat2; double average; int position; };
    const Sheet sheets[] = {{"AHMET YILMAZ", "", "ABCD", 2, 87.5, 1}, {"ALİ VELİ", "SAY", "ABCA", 2, 87.5, 2},
                            {"ZEYNEP KAYA", "", "ABAA", 2, 37.5, 1}, {"CAN ER", "", "AAAA", 2, 37.5, 2}};
    kp::Table& t = results();
    ASSERT_TRUE(t.append({{"isim", Value("CAN ER")}, {"okul", Value("1")}, {"sinif", Value("1-A")}}));
    for (const Sheet& s : sheets) {
        ASSERT_TRUE(row(QString::fromUtf8(s.name)));
        ASSERT_TRUE(t.replace({{"bolum", Value(s.bolum)}, {"testcev1", Value(s.answers)}}));
    }
    kc::registerExamReadingPlugin();
    kc::registerExamScoringPlugin();
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    runFromGrid(g);
    for (const Sheet& s : sheets) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(row(QString::fromUtf8(s.name)));
        EXPECT_EQ(results().n("kat_2"), s.kat2);
        EXPECT_DOUBLE_EQ(results().n("puan12"), s.average);
        EXPECT_EQ(results().n("sira12"), s.position);
    }
}

}  // namespace

namespace {

// A TEOG exam whose student answered tests 1-3 on one sheet (booklet A) and tests 4-6 on another
// (booklet B): one row is left, counted per test against its own booklet's key and scored.
class TeogCalculatorTest : public kt::ExamFolderTest {};

TEST_F(TeogCalculatorTest, JoinsTheSplitSheetsOfOneStudentThenCountsAndScoresThem) {
    kp::Timer::setManual(true);
    ctx().hyetki.fill(3);
    setType(1, 1);
    defineUserType(1, 6, 1, {30});
    ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
    ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", Value("21")}, {"adisoyadi", Value(QString::fromUtf8("AYŞE DEMİR"))},
                                             {"seviye", Value(1)}, {"okul", Value("1")}, {"sinif", Value("8-A")}}));
    ASSERT_TRUE(kc::OGRENCI2(1));
    ASSERT_TRUE(kc::sinavdosyaac());
    const QString keyA = QString("ABCD").repeated(8).left(30), keyB = QString("DCBA").repeated(8).left(30);
    std::vector<std::pair<QString, Value>> exam = {{"sinavadi", Value("TEOG-1")}, {"dosya", Value("1_1_0709")},
                                                   {"tarih", Value(QDate(2014, 3, 5))}};
    for (int t = 1; t <= 6; ++t) {
        exam.push_back({QString("test%1a").arg(t), Value(keyA)});
        exam.push_back({QString("test%1b").arg(t), Value(keyB)});
    }
    kp::Table& list = kp::ws()[ctx()._sinav];
    ASSERT_TRUE(list.append(exam));
    kc::publishCurrentExam(list);
    ctx()._dogyandbf = 3;
    ASSERT_TRUE(kc::dosyalariac());
    kp::Table& t = kp::ws()[ctx().sele1];
    // Sheet 1: tests 1-3 (test 2 with four wrongs); sheet 2: tests 4-6 on booklet B (test 6 half blank).
    const QString wrong4 = QString("BBBB") + keyA.mid(4);
    ASSERT_TRUE(t.append({{"isim", Value(QString::fromUtf8("AYŞE DEMİR"))}, {"ca", Value("A")}, {"testcev1", Value(keyA)},
                          {"testcev2", Value(wrong4)}, {"testcev3", Value(keyA)}}));
    ASSERT_TRUE(t.append({{"isim", Value(QString::fromUtf8("AYŞE DEMİR"))}, {"ca", Value("B")}, {"testcev4", Value(keyB)},
                          {"testcev5", Value(keyA)}, {"testcev6", Value(keyB.left(15))}}));

    ASSERT_TRUE(kc::scoring::calculateExam());
    // Test 2: "BBBB" against "ABCD" is one right and three wrongs; test 5 holds booklet A's answers
    // on booklet B, all wrong; test 6 answers 15 of 30. Three wrongs take one right away.
    const int rights[7] = {0, 30, 27, 30, 30, 0, 15};
    const int wrongs[7] = {0, 0, 3, 0, 0, 30, 0};
    const double nets[7] = {0, 30, 26, 30, 30, -10, 15};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(ctx().r_ssgercek(k, 6), 30) << k;

    ASSERT_EQ(t.reccount(), 2);
    int left = 0;
    for (t.goTop(); !t.eof(); t.skip()) ++left;
    ASSERT_EQ(left, 1);
    t.goTop();
    EXPECT_EQ(t.s("ogno").trimmed(), "21");
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(k);
        const QString K = QString::number(k);
        EXPECT_EQ(t.n("testd" + K + "0"), rights[k]);
        EXPECT_EQ(t.n("testy" + K + "0"), wrongs[k]);
        EXPECT_DOUBLE_EQ(t.n("testnet" + K), nets[k]);
    }
    EXPECT_EQ(t.s("fen").trimmed(), "B");
    EXPECT_EQ(t.s("tur").trimmed(), "A");
    // Each net scaled to 20 questions times its weight 21, 23, 9, 22, 12, 12: 420, 1196 / 3, 180,
    // 440, -80 and 120; with 120 added and divided by 3 that is 4796 / 9.
    EXPECT_DOUBLE_EQ(t.n("puan10"), 532.889);
    EXPECT_DOUBLE_EQ(kp::ws()[ctx()._sinav].n("katilim"), 1);
    kp::Timer::setManual(false);
}

}  // namespace

namespace {

// The law-faculty and KPSS exams end to end, on their built-in exam types.
class SplitExamCalculatorTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        kp::Timer::setManual(true);
        ctx().hyetki.fill(3);
    }
    void TearDown() override {
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    // Opens a new exam of `type` whose booklet-A key of test t is keys[t - 1], with a pool of one
    // student.
    void openExam(int type, const std::vector<QString>& keys, const QString& student, const QString& id) {
        setType(type, 1);
        ASSERT_TRUE(kc::dosyaac("ogrenci", kc::YearFolder));
        ASSERT_TRUE(kp::ws()["ogrenci"].append({{"no", Value("31")}, {"adisoyadi", Value(student)}, {"seviye", Value(1)},
                                                 {"okul", Value("2")}, {"sinif", Value(QString::fromUtf8("ÖĞRETMEN"))},
                                                 {"ogkimno", Value(id)}}));
        ASSERT_TRUE(kc::OGRENCI2(1));
        ASSERT_TRUE(kc::sinavdosyaac());
        std::vector<std::pair<QString, Value>> exam = {{"sinavadi", Value("DENEME-1")}, {"dosya", Value(QString("%1_1_0709").arg(type))},
                                                       {"tarih", Value(QDate(2014, 3, 5))}};
        for (size_t t = 0; t < keys.size(); ++t) exam.push_back({QString("test%1a").arg(t + 1), Value(keys[t])});
        kp::Table& list = kp::ws()[ctx()._sinav];
        ASSERT_TRUE(list.append(exam));
        kc::publishCurrentExam(list);
        ASSERT_TRUE(kc::dosyalariac());
    }
    static kp::Table& results() { return kp::ws()[ctx().sele1]; }
    static int liveRows() {
        int n = 0;
        for (results().goTop(); !results().eof(); results().skip()) ++n;
        results().goTop();
        return n;
    }
    // `count` right answers of `key`, then `wrong` wrong ones, then blanks.
    static QString answered(const QString& key, int count, int wrong) {
        QString a = key.left(count);
        for (int i = count; i < count + wrong; ++i) a += key.at(i) == u'A' ? u'B' : u'A';
        return a;
    }
};

TEST_F(SplitExamCalculatorTest, LawFacultyGroupsAreCutFromTheWholeAnswersCountedAndScored) {
    const QString key1 = QString("ABCDE").repeated(20), key2 = QString("EDCBA").repeated(20);
    ASSERT_NO_FATAL_FAILURE(openExam(13, {key1, key2}, QString::fromUtf8("HÜLYA KOÇ"), "22222222222"));
    // Groups 1 and 2 without positions take 1-100 and 101-200; group 3 ends before it begins.
    kp::Table& map = kp::ws()[ctx().sele2];
    struct Group { int first, last; const char *points, *divisor; };
    const Group groups[3] = {{0, 0, " 2.50", "         4"}, {0, 0, " 1.00", "         4"}, {150, 120, " 9.00", ""}};
    for (int g = 1; g <= 3; ++g) {
        ASSERT_TRUE(map.go(g));
        const Group& d = groups[g - 1];
        ASSERT_TRUE(map.replace({{"a_kit", Value(d.first)}, {"b_kit", Value(d.last)}, {"lazim1", Value(d.points)},
                                 {"lazim2", Value(d.divisor)}}));
    }
    // 20 right and 7 wrong in group 1, 30 right and 8 wrong in group 2.
    const QString whole = kp::padRight(answered(key1, 20, 7), 100) + answered(key2, 30, 8);
    kp::Table& t = results();
    ASSERT_TRUE(t.append({{"isim", Value(QString::fromUtf8("HÜLYA KOÇ"))}, {"hukuk", Value(whole)}, {"testcev3", Value("ZZZ")}}));

    ASSERT_TRUE(kc::scoring::calculateExam());
    ASSERT_TRUE(map.go(1));
    EXPECT_EQ(map.n("a_kit"), 1);
    EXPECT_EQ(map.n("b_kit"), 100);
    ASSERT_TRUE(map.go(2));
    EXPECT_EQ(map.n("a_kit"), 101);
    EXPECT_EQ(map.n("b_kit"), 200);
    t.goTop();
    EXPECT_TRUE(t.l("i"));
    EXPECT_EQ(t.s("ca"), "");  // no booklet detection for this type
    EXPECT_EQ(t.s("testcev1"), whole.left(100).trimmed());
    EXPECT_EQ(t.s("testcev2"), whole.mid(100).trimmed());
    EXPECT_EQ(t.s("testcev3"), "ZZZ");
    struct Expect { int rights, wrongs; double net; };
    const Expect e[2] = {{20, 7, 19}, {30, 8, 28}};
    for (int g = 1; g <= 2; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(t.n((QString("testd%1").arg(g) + "0")), e[g - 1].rights);
        EXPECT_EQ(t.n((QString("testy%1").arg(g) + "0")), e[g - 1].wrongs);
        EXPECT_DOUBLE_EQ(t.n(QString("testnet%1").arg(g)), e[g - 1].net);
    }
    EXPECT_DOUBLE_EQ(t.n("puan10"), 19 * 2.5 + 28);
    EXPECT_EQ(t.n("sira10"), 1);
}

TEST_F(SplitExamCalculatorTest, KpssSheetsOfOneIdentityAreJoinedAndTheFieldTestUsesTheSheetsFieldKey) {
    const QString key = QString("ABCDE").repeated(12), field12 = QString("DDEEA").repeated(12);
    ASSERT_NO_FATAL_FAILURE(openExam(23, {key, key, key, key, key}, QString::fromUtf8("AYŞE DEMİR"), "12345678901"));
    kp::Table* fields = kp::ws().get(ctx().sele3);
    ASSERT_NE(fields, nullptr);
    ASSERT_TRUE(fields->go(12));
    ASSERT_TRUE(fields->replace("kpsscev", Value(field12)));
    // Two sheets of one candidate: the same identity number under two spellings of the name; the
    // first names field 12 in its class box.
    kp::Table& t = results();
    ASSERT_TRUE(t.append({{"isim", Value(QString::fromUtf8("AYŞE DEMİR"))}, {"kimlikno", Value("12345678901")},
                          {"sinif", Value("12")}, {"ca", Value("A")}, {"testcev1", Value(key)}, {"testcev2", Value(key)}}));
    ASSERT_TRUE(t.append({{"isim", Value("AYSE DEMIR")}, {"kimlikno", Value("12345678901")}, {"ca", Value("B")},
                          {"testcev3", Value(key)}, {"testcev4", Value(key)}, {"testcev5", Value(field12)}}));
    ASSERT_TRUE(t.go(1));
    ASSERT_TRUE(t.replace({{"puan40", Value(7.0)}}));

    ASSERT_TRUE(kc::scoring::calculateExam());
    ASSERT_EQ(liveRows(), 1);
    EXPECT_EQ(t.s("isim"), QString::fromUtf8("AYŞE DEMİR"));
    EXPECT_EQ(t.s("sinif"), "12");  // the field number stays
    EXPECT_EQ(t.s("ca"), "A");  // the kept sheet's booklet
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(t.n((QString("testd%1").arg(k) + "0")), 60);
        EXPECT_EQ(t.n((QString("testy%1").arg(k) + "0")), 0);
        EXPECT_DOUBLE_EQ(t.n(QString("testnet%1").arg(k)), 60);
    }
    // Sub-tests are written where the table has them.
    EXPECT_EQ(t.n("testd11"), 30);
    EXPECT_EQ(t.n("testd12"), 30);
    EXPECT_DOUBLE_EQ(t.n("puan10"), 100);
    EXPECT_DOUBLE_EQ(t.n("puan20"), 116);
    EXPECT_DOUBLE_EQ(t.n("puan30"), 54);
    EXPECT_DOUBLE_EQ(t.n("puan40"), 7);  // no formula of its own: kept
    EXPECT_EQ(t.n("kat_5"), 1);
    EXPECT_EQ(kp::ws()[ctx()._sinav].n("katilim"), 1);
    // Again: the joined row stays one row with the same results.
    ASSERT_TRUE(kc::scoring::calculateExam());
    ASSERT_EQ(liveRows(), 1);
    EXPECT_DOUBLE_EQ(t.n("puan30"), 54);
}

TEST_F(SplitExamCalculatorTest, KpssAGroupIsCountedAgainstItsBookletKeyAndWritesNoScore) {
    const QString key80 = QString("ABCDE").repeated(16), key40 = QString("BCDEA").repeated(8);
    std::vector<QString> keys = {key80, key80};
    for (int k = 3; k <= 9; ++k) keys.push_back(key40);
    ASSERT_NO_FATAL_FAILURE(openExam(24, keys, QString::fromUtf8("AYŞE DEMİR"), "12345678901"));
    kp::Table& t = results();
    std::vector<std::pair<QString, Value>> sheet1 = {{"isim", Value("AYSE DEMIR")}, {"kimlikno", Value("12345678901")},
                                                     {"sinif", Value("12")}, {"testcev1", Value(key80)},
                                                     {"testcev2", Value(answered(key80, 40, 20))}};
    std::vector<std::pair<QString, Value>> sheet2 = {{"isim", Value("AYSE DEMIR")}, {"kimlikno", Value("")}};
    for (int k = 3; k <= 9; ++k) sheet2.push_back({QString("testcev%1").arg(k), Value(key40)});
    ASSERT_TRUE(t.append(sheet1));
    ASSERT_TRUE(t.append(sheet2));
    ASSERT_TRUE(t.replace("puan10", Value(12.5)));
    ASSERT_TRUE(kc::scoring::calculateExam());
    // Matched by name neither; joined by name in the second pass (one identity number is empty).
    ASSERT_EQ(liveRows(), 1);
    EXPECT_FALSE(t.l("i"));
    EXPECT_EQ(t.n("testd10"), 80);
    EXPECT_EQ(t.n("testd20"), 40);
    EXPECT_EQ(t.n("testy20"), 20);
    EXPECT_DOUBLE_EQ(t.n("testnet2"), 35);
    for (int k = 3; k <= 9; ++k) EXPECT_EQ(t.n((QString("testd%1").arg(k) + "0")), 40) << k;
    EXPECT_EQ(t.s("testcev9"), key40);
}

}  // namespace

namespace {

// Old SBS: the exam list's 500 / 700 points choice reaches the score.
TEST_F(SplitExamCalculatorTest, OldSbsScoresOnTheScaleTheExamListChose) {
    const QString key = QString("ABCDE").repeated(6);
    ASSERT_NO_FATAL_FAILURE(openExam(2, {key, key, key, key, key}, QString::fromUtf8("HÜLYA KOÇ"), ""));
    ASSERT_TRUE(results().append({{"isim", Value(QString::fromUtf8("HÜLYA KOÇ"))}}));
    for (auto [s700, score] : {std::pair{false, 185.948}, std::pair{true, 260.327}}) {
        kc::setGlobal(QStringLiteral("sbs700"), Value(s700));
        ASSERT_TRUE(kc::scoring::calculateExam());
        results().goTop();
        EXPECT_DOUBLE_EQ(results().n("puan10"), score) << s700;
    }
}

}  // namespace

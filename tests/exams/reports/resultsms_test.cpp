// Result SMS texts: captions, the estimate and the sample, one message per results row in the
// grid's filter and name order, the numbers, and the screen handing the batch to the composer.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "core/menuforms.h"
#include "exams/reading/examforms.h"
#include "exams/reports/lists_fixture.h"
#include "exams/reports/resultsms.h"
#include "exams/reports/resultsmsform.h"
#include "platform/text.h"

namespace {

using kc::ctx;
using kp::Value;
namespace rs = kc::resultsms;

// Sets up an exam of three students and checks the result texts from single pieces up to the
// window. The opening choices take no arguments and follow the current exam, so the exam is set up
// before they are read. The same choices then drive the estimate, the sample, the text of a row
// and the batch. The batch lands in the shared work area "sill", where both the tests and the
// handler registered for the composer read it.
class ResultSmsTest : public kt::ResultReportsTest {
protected:
    void SetUp() override {
        ResultReportsTest::SetUp();
        // The default locale belongs to the whole process, so the old one is kept for TearDown.
        // The expected texts have decimal commas, which an American locale would not supply: a
        // text that followed the locale would read 32.5 and fail.
        old_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // not a Turkish PC
    }
    void TearDown() override {
        QLocale::setDefault(old_);
        // The handler registered under this name holds references to local variables of its test,
        // so it must not outlive that test.
        kc::unregisterForm("sms4");
        ResultReportsTest::TearDown();
    }
    // The YGS exam of eight characters with three students.
    kp::Table& ygs() {
        std::vector<kt::ResultRow> rows;
        const char* names[] = {"AYŞE KARA", "CAN ÖZ", "BORA ER"};
        // One number of each kind: a mobile with its leading 0, one of nine digits that is too
        // short, and a landline.
        const char* phones[] = {"05321234567", "532123456", "02121234567"};
        for (int i = 0; i < 3; ++i) {
            kt::ResultRow r = {{"isim", Value(QString::fromUtf8(names[i]))}, {"telefon", Value(phones[i])},
                               {"kat_5", Value(57)}, {"sinif", Value(i == 1 ? "12-B" : "12-A")}};
            const double nets[] = {32.5, 20.25, 15, 10.75};
            for (int t = 1; t <= 4; ++t) r.emplace_back(QString("testnet%1").arg(t), Value(nets[t - 1] - i));
            for (int p = 1; p <= 6; ++p) {
                // Falls by 1 per score and by 10 per student: the first student's puan10 is 313.46
                // - 1 = 312.46, printed as 312,5, and the third student's is 292.46.
                r.emplace_back(QString("puan%1").arg(p) + "0", Value(313.46 - p - i * 10));
                r.emplace_back(QString("sira%1").arg(p) + "0", Value(4 + i + p - 1));
            }
            rows.push_back(r);
        }
        return exam(3, "NISAN-14", rows);
    }
    QLocale old_;
};

TEST_F(ResultSmsTest, DefaultsOfTheYgsExampleGiveEstimateAndText) {
    kp::Table& t = ygs();
    const rs::Choices c = rs::openingChoices();
    EXPECT_EQ(c.tests.at(0).caption, QString::fromUtf8("TÜR Net:"));
    EXPECT_EQ(c.scores.at(0).caption, "YGS1 PUAN");
    EXPECT_EQ(rs::estimate(c), 275);
    // The estimate is not the length of this sample, which has 288 characters: 13 more than 275,
    // as many as KATILIM:00000 takes.
    EXPECT_EQ(rs::sample(c), QString::fromUtf8("[a d ı  s o y a d ı] 12.04.2014 NISAN-14 KATILIM:00000TÜR Net:[xx,x] MAT Net:[xx,x] "
                                               "SOS Net:[xx,x] FEN Net:[xx,x] YGS1 PUAN[xxx,x] Sira:[xxxx] YGS2 PUAN[xxx,x] Sira:[xxxx] "
                                               "YGS3 PUAN[xxx,x] Sira:[xxxx] YGS4 PUAN[xxx,x] Sira:[xxxx] YGS5 PUAN[xxx,x] Sira:[xxxx] "
                                               "YGS6 PUAN[xxx,x] Sira:[xxxx] "));
    t.goTop();
    ASSERT_EQ(t.s("isim"), QString::fromUtf8("AYŞE KARA"));
    // Halves round up, 20.25 to 20,3 and 10.75 to 10,8. The text has 231 characters, so the cut at
    // 250 does not touch it.
    EXPECT_EQ(rs::message(t, c, 3),
              QString::fromUtf8("AYŞE KARA 12.04.2014 NISAN-14 KATILIM:57 TÜR Net:32,5 MAT Net:20,3 SOS Net:15,0 FEN Net:10,8 "
                                "YGS1 PUAN:312,5 Sira:4 YGS2 PUAN:311,5 Sira:5 YGS3 PUAN:310,5 Sira:6 YGS4 PUAN:309,5 Sira:7 "
                                "YGS5 PUAN:308,5 Sira:8 YGS6 PUAN:307,5 Sira:9 "));
}

TEST_F(ResultSmsTest, TickedPiecesShapeTheText) {
    kp::Table& t = ygs();
    rs::Choices c = rs::openingChoices();
    c.name.ticked = c.date.ticked = c.exam.ticked = false;
    for (size_t i = 1; i < c.scores.size(); ++i) c.scores[i].ticked = false;
    c.tests[1].ticked = false;
    t.goTop();
    EXPECT_EQ(rs::message(t, c, 3), QString::fromUtf8("KATILIM:57 TÜR Net:32,5 SOS Net:15,0 FEN Net:10,8 YGS1 PUAN:312,5 Sira:4 "));
    // A screening exam carries the counts of its single test, whatever the test's tick.
    kp::Table& s = exam(5, "TARAMA", {{{"isim", Value("ALİ")}, {"kat_5", Value(12)}, {"testd10", Value(60)},
                                      {"testy10", Value(25)}, {"puan10", Value(401.25)}, {"sira10", Value(2)}}});
    // The question count behind the blanks: 100 - 60 right - 25 wrong gives Bos:15 below.
    ctx().r_ssgercek(1, 6) = 100;
    // Read again after the exam has changed, because the captions and pieces differ by exam type.
    rs::Choices d = rs::openingChoices();
    d.name.ticked = d.date.ticked = d.exam.ticked = false;
    d.tests[0].ticked = false;
    EXPECT_EQ(rs::message(s, d, 5), QString::fromUtf8("KATILIM:12  Dogru:60 Yanlis:25 Bos:15 PUANI:401,3 Sira:2 "));
    // Cut at 250 characters.
    rs::Choices e = rs::openingChoices();
    // The caption alone is longer than the limit, so the cut falls inside a piece and not between
    // two.
    e.scores[0].caption = QString(300, u'x');
    EXPECT_EQ(rs::message(s, e, 5).size(), 250);
}

TEST_F(ResultSmsTest, NumbersOfTheRows) {
    struct Case {
        const char *phone, *number;
    };
    kp::TablePtr t = kp::Table::cursor({{"telefon", 'C', 11, 0}});
    // Nine digits give an empty number, as does an empty field. A leading 0 is dropped, and the
    // landline, which then starts with 2 instead of 5, gives the error text.
    for (const Case& k : {Case{"532123456", ""}, Case{"05321234567", "5321234567"}, Case{"5321234567", "5321234567"},
                          Case{"02121234567", "hatalı tel"}, Case{"", ""}}) {
        ASSERT_TRUE(t->append({{"telefon", Value(k.phone)}}));
        EXPECT_EQ(rs::phoneOf(*t), QString::fromUtf8(k.number)) << k.phone;
    }
}

TEST_F(ResultSmsTest, BatchFollowsTheGridsFilterAndNameOrder) {
    kp::Table& t = ygs();
    t.setFilter([](const kp::Table& r) { return r.s("sinif") == "12-A"; });
    t.goTop();
    ASSERT_TRUE(rs::buildSill(t, rs::openingChoices(), 3));
    kp::Table& sill = kp::ws()["sill"];
    QStringList rows;
    for (sill.goTop(); !sill.eof(); sill.skip()) rows << sill.s("adisoyadi") + "|" + sill.s("kendi_gsm");
    // CAN ÖZ is in 12-B and falls to the filter. BORA ER stays in the batch although the number is
    // unusable, with the error text in place of it.
    EXPECT_EQ(rows.join(','), QString::fromUtf8("AYŞE KARA|5321234567,BORA ER|hatalı tel"));
}

TEST_F(ResultSmsTest, ScreenRecaptionsAndHandsTheBatchToTheComposer) {
    ygs();
    QStringList handed;
    QString kind;
    kc::registerForm("sms4", [&handed, &kind](QWidget*) {
        kind = ctx().mesajkim;
        kp::Table& sill = kp::ws()["sill"];
        for (sill.goTop(); !sill.eof(); sill.skip()) handed << sill.s("sms");
    });
    ASSERT_TRUE(kc::formReady(kc::examforms::kResultSms));
    kc::ResultSmsForm f;
    EXPECT_EQ(f.estimateLabel()->text(), "275");
    EXPECT_EQ(f.testTick(1)->text(), QString::fromUtf8("TÜR Net:"));
    // The exam has four tests, so the fifth tick is hidden. isVisibleTo answers this even while
    // the form itself is not shown.
    EXPECT_FALSE(f.testTick(5)->isVisibleTo(&f));
    shot(f, "sms2");
    // Five letters: the caption grows by two, and so does its estimate.
    f.testLetters()->setFocus();
    f.testLetters()->selectAll();
    QTest::keyClicks(f.testLetters(), "5");
    EXPECT_EQ(f.testTick(1)->text(), QString::fromUtf8("TÜRKÇ Net:"));
    EXPECT_EQ(f.testEstimate(1)->value(), 17);
    // Four tests grow by two letters each: 275 + 8 = 283.
    EXPECT_EQ(f.estimateLabel()->text(), "283");
    // A new net wording counts only when its box is left.
    f.netWord()->setFocus();
    f.netWord()->selectAll();
    QTest::keyClicks(f.netWord(), "N:");
    EXPECT_EQ(f.testTick(1)->text(), QString::fromUtf8("TÜRKÇ Net:"));
    f.testLetters()->setFocus();
    QApplication::processEvents();
    f.netWord()->clearFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.testTick(1)->text(), QString::fromUtf8("TÜRKÇ N:"));
    // Unticking the name drops it from the sample and the estimate.
    QTest::mouseClick(f.infoTick(0), Qt::LeftButton, {}, QPoint(6, 12));
    EXPECT_FALSE(f.sampleBox()->toPlainText().startsWith("[a"));
    // 21 is the name piece of the sample with its blank; 8 is the net wording, two letters shorter
    // in four tests.
    EXPECT_EQ(f.estimateLabel()->text(), QString::number(283 - 21 - 8));
    QTest::mouseClick(f.findChild<QPushButton*>("sms"), Qt::LeftButton);
    EXPECT_EQ(kind, "sinav");
    // No filter is set here, so the student with the short number is handed over too.
    ASSERT_EQ(handed.size(), 3);
    EXPECT_TRUE(handed.at(0).startsWith(QString::fromUtf8("12.04.2014 NISAN-14 KATILIM:57 TÜRKÇ N:32,5 "))) << handed.at(0).toStdString();
    // Pressed again, the batch is built anew.
    handed.clear();
    QTest::mouseClick(f.findChild<QPushButton*>("sms"), Qt::LeftButton);
    // Rows added to the earlier batch would make this six.
    EXPECT_EQ(handed.size(), 3);
}

}  // namespace

// The report-card screen and the topic chart over a fixture exam: the layout of each kind and
// type, the record range, the footers, and every shipped card rendered.
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include "core/layouts.h"
#include "core/menuforms.h"
#include "core/pool.h"
#include "core/settings.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examforms.h"
#include "exams/reading/examlist.h"
#include "exams/reading/examtables.h"
#include "exams/reading/gridhandover.h"
#include "exams/reading/plugin.h"
#include "exams/reading/results.h"
#include "exams/reading/resultsgrid.h"
#include "exams/reports/cardform.h"
#include "exams/reports/cardfuncs.h"
#include "exams/reports/cardrun.h"
#include "exams/reports/picklists.h"
#include "exams/reports/plugin.h"
#include "exams/scoring/procedures.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/timer.h"
#include "platform/variables.h"

namespace {

using kc::ctx;
using kp::Value;
using Row = std::vector<std::pair<QString, Value>>;

// The students are appended in this order, which is neither name order nor booklet order. Their
// row number sets marks, scores and ranks, so ZEYNEP ÖZ has the best scores while her card prints
// last. Moving a name changes both the results and the expected print order.
const char* kNames[] = {"ZEYNEP ÖZ", "AHMET YILMAZ", "ÇAĞLA DEMİR", "BURAK ŞEN", "İPEK ACAR"};

// Fixture for the tests below. SetUp registers the plugins, card functions and layouts; exam()
// then builds a scored exam in the shared workspace and context. Tests print either through a form
// or through printCards, and read the result from the list in kp::report::testOutputs(), where the
// newest output is last.
class ReportCardTest : public kt::ExamFolderTest {
protected:
    void SetUp() override {
        ExamFolderTest::SetUp();
        // This is a global switch, not a member of the fixture, so TearDown has to set it back.
        kp::Timer::setManual(true);
        kc::registerExamReadingPlugin();
        kc::registerExamReportsPlugin();
        kc::cards::registerCardFunctions();
        kc::topics::registerTopicFunctions();
        kc::registerScoringProcedures();
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no card is
        // printed without its layouts.
        ASSERT_TRUE(kc::installLayouts());
        ctx().hyetki.fill(3);
        ctx().ak_kurum = QString::fromUtf8("GÜNEŞ DERSHANESİ");
        ctx().sinsinbaslik = QString::fromUtf8("YGS DENEME SINAVI - 12. SINIF");
        // The list of outputs outlives a test, and several tests assert that it holds exactly one
        // entry after a press.
        kp::report::testOutputs().clear();
    }
    void TearDown() override {
        kc::unregisterForm("karne");
        kc::unregisterForm("karneanaliz2");
        kp::Timer::setManual(false);
        ExamFolderTest::TearDown();
    }
    // An exam of `type` with five students; every question keyed and given a topic, answers
    // spread so that each student gets other rights and wrongs.
    kp::Table& exam(int type) {
        // The steps below depend on their order: the type is set first, the new row of the exam
        // list is published as the current exam, and sele1 and sele2 are looked up once
        // dosyalariac has run.
        setType(type, 12);
        EXPECT_TRUE(kc::OGRENCI2(1));
        EXPECT_TRUE(kc::sinavdosyaac());
        kp::Table& list = kp::ws()[ctx()._sinav];
        // The counter keeps the file names apart when one test builds several exams: the first of
        // type 3 gets 3_53_071, the second 3_53_072.
        EXPECT_TRUE(list.append({{"sinavadi", Value("NİSAN DENEME")}, {"dosya", Value(QString("%1_53_07%2").arg(type).arg(++exams_))},
                                 {"tarih", Value(QDate(2014, 4, 12))}}));
        kc::publishCurrentExam(list);
        EXPECT_TRUE(kc::dosyalariac());
        EXPECT_TRUE(kc::_osb("OKUL"));
        kc::Context& c = ctx();
        QString key, answers[5];
        const QString letters = "ABCDE";
        for (int t = 1; t <= c.maxtest; ++t) {
            // Sets the real question counts equal to those of the exam type. Column 6 holds the
            // count for the whole test, which is also read as n below; columns 1 to 5 hold its
            // sub-tests.
            c.r_ssgercek(t, 6) = c.r_ssdbf(t, 6);
            for (int s = 1; s <= 5; ++s) c.r_ssgercek(t, s) = c.r_ssdbf(t, s);
        }
        // pos counts questions through the whole exam and does not restart with a new test,
        // because the rows of the topic map and the letters of the key run on from test to test.
        int pos = 0;
        kp::Table& map = kp::ws()[c.sele2];
        kp::Table& t = kp::ws()[c.sele1];
        // The fourth student, BURAK ŞEN, gets booklet B and the others A, so one exam covers both
        // booklets. The numbers run from 101 to 105.
        for (int s = 0; s < 5; ++s) EXPECT_TRUE(t.append({{"isim", Value(QString::fromUtf8(kNames[s]))}, {"sinif", Value("12-A")},
                                                        {"okul", Value("001")}, {"ogno", Value(QString::number(101 + s))},
                                                        {"ca", Value(s == 3 ? "B" : "A")}}));
        for (int test = 1; test <= c.maxtest; ++test) {
            const int n = c.r_ssdbf(test, 6);
            for (int q = 1; q <= n; ++q, ++pos) {
                // Stepping by 7 modulo 5 gives the key A, C, E, B, D and then repeats, so
                // neighbouring questions never share a letter.
                key += letters.at((pos * 7) % 5);
                if (map.go(pos + 1)) {
                    // q % 4 deals the questions of a test out to four topics: question 1 goes to
                    // topic 2, question 4 to topic 1. Tests below count on those four. Booklet B
                    // holds the questions in reverse: with n = 40, question 1 is number 40 there.
                    const Row r = {{"konu_ana", Value(QString::fromUtf8("Konu %1.%2 Öğrenme alanı").arg(test).arg(1 + q % 4))},
                                   {"ders_ad", Value(kp::trim(c.r_dersler(test, 1)))}, {"b_kit", Value(n + 1 - q)}};
                    EXPECT_TRUE(map.replace(r));
                }
            }
            int row = 0;
            for (t.goTop(); !t.eof(); t.skip(), ++row) {
                QString a;
                int d = 0, y = 0;
                for (int q = 0; q < n; ++q) {
                    // The n letters of the current test were just appended to key, so its last n
                    // letters are the ones to compare with.
                    const QChar k = key.at(key.size() - n + q);
                    // The step of 3 takes r through all ten remainders in any ten successive
                    // questions, which fixes the share of rights, wrongs and blanks; row and test
                    // merely shift where they fall.
                    const int r = (q * 3 + row * 5 + test) % 10;
                    // Right below 6 - row, wrong up to 7, blank at 8 and 9. In ten questions the
                    // first student gets 6 right, 2 wrong and 2 blank, the fifth 2 right, 6 wrong
                    // and 2 blank. A wrong mark is the next letter after the key, with E going
                    // round to A.
                    QChar m = r < 6 - row ? k : r < 8 ? letters.at((letters.indexOf(k) + 1) % 5) : QChar(u' ');
                    a += m;
                    d += m == k;
                    y += m != k && m != u' ';
                }
                // A test without an answer column in this table still gets its counts below.
                if (t.fieldIndex(QString("testcev%1").arg(test)) >= 0) {
                    EXPECT_TRUE(t.replace(QString("testcev%1").arg(test), Value(a)));
                }
                const QString T = QString::number(test);
                // The names are put together as testd10, testy10 and testnet1 for test 1. Four
                // wrongs cost one right: 6 right and 2 wrong make a net of 5.5.
                EXPECT_TRUE(t.replace({{"testd" + T + "0", Value(d)}, {"testy" + T + "0", Value(y)},
                                       {"testnet" + T, Value(d - y / 4.0)}}));
                // The first sub-test takes half the counts of its test by integer division, so 7
                // rights become 3. Types without sub-tests, or without this column, are passed
                // over.
                if (c.maxders > 0 && t.fieldIndex("testd" + T + "1") >= 0) {
                    EXPECT_TRUE(t.replace({{"testd" + T + "1", Value(d / 2)}, {"testy" + T + "1", Value(y / 2)}}));
                }
            }
        }
        // Both booklets share one key string. The marks of the booklet B student were made and
        // counted against it by position, so his stored counts agree with the key of his booklet.
        c.tumcevapa = key;
        c.tumcevapb = key;
        int row = 0;
        for (t.goTop(); !t.eof(); t.skip(), ++row) {
            for (int p = 1; p <= c.maxpuan; ++p) {
                const QString P = QString::number(p);
                // Rows lie 31.25 apart and score types 1 apart. With at most twelve types no two
                // scores are equal, so a score found on a page can't belong to another student or
                // type. Row 0, type 1 gives 379.5; row 2, type 3 gives 315. Ranks follow the row
                // order.
                EXPECT_TRUE(t.replace({{"puan" + P + "0", Value(380.5 - row * 31.25 - p)}, {"sira" + P + "0", Value(row + 1)},
                                       {"sira" + P + "1", Value(row + 1)}, {"sira" + P + "3", Value(row + 1)}}));
            }
        }
        EXPECT_TRUE(kc::sirayaz(t));
        t.goTop();
        // A default filter is passed, and the tests then expect to find the five students.
        EXPECT_TRUE(kc::sinav1Filtered(t, kc::ResultsFilter{}));
        return t;
    }
    // GoogleTest creates a new fixture object for each test, so the count starts again from 0
    // every time.
    int exams_ = 0;
    static QStringList texts(const kp::report::Output& o) {
        QStringList out;
        for (const auto& t : o.texts) out << t.text;
        return out;
    }
    // The names on the cards of the latest output, in print order.
    static QStringList namesPrinted() {
        QStringList out;
        // Calling back() on an empty list would be undefined. The comparison below takes whole
        // texts, so a name inside a longer text is not counted.
        if (kp::report::testOutputs().empty()) return out;
        for (const QString& t : texts(kp::report::testOutputs().back()))
            for (const char* n : kNames)
                if (t == QString::fromUtf8(n)) out << t;
        return out;
    }
    // Keeps the PDF and a picture of its first page for a person to look at. Nothing is asserted
    // here, and the exit code of pdftoppm is ignored, so a machine without that tool still passes.
    static void look(const kp::report::Output& o, const QString& name) {
        const QString pdf = kt::keptFilePath("i31_" + name + ".pdf");
        // QFile::copy refuses to overwrite, so the file of an earlier run has to go first.
        QFile::remove(pdf);
        QFile::copy(o.pdfPath, pdf);
        QProcess::execute("pdftoppm", {"-png", "-r", "70", "-f", "1", "-l", "1", pdf, kt::keptFilePath("i31_" + name)});
    }
    // Clicks a button found by object name; push buttons and radio buttons both match. ASSERT_NE
    // needs a void function and leaves just this helper, so the calling test goes on after a
    // failure.
    static void press(QWidget& f, const char* name) {
        auto* b = f.findChild<QAbstractButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(ReportCardTest, EachKindPrintsTheLayoutOfTheExamType) {
    // The kind comes first here and the exam type second. An empty layout name means that this
    // kind has no card for that type, as with kind 1 on type 21.
    struct Case { int kind, type; const char* layout; };
    for (const Case& c : {Case{1, 2, "karnesbs"}, Case{1, 5, "karne5"}, Case{1, 1, "karne111213"}, Case{1, 24, "karne111213"},
                          Case{1, 10, "karne_12ders"}, Case{1, 99, "karne_birlesik"}, Case{1, 21, ""},
                          Case{4, 2, "karne2konu"}, Case{4, 4, "karne3konu"}, Case{5, 5, "karne5konu"}, Case{6, 13, "karne111213konu"},
                          Case{4, 14, "karne_lys_1konu"}, Case{4, 17, "karne_lys_4konu"}, Case{4, 16, "karne_lyskonu"},
                          Case{4, 10, ""}, Case{6, 11, ""}, Case{4, 99, ""}, Case{7, 99, ""},
                          Case{8, 1, "karne2konu2eb"}, Case{9, 1, "karne2konu2eb"}, Case{7, 1, "karne111213konu3"},
                          Case{7, 3, "karnesbskonu"}, Case{9, 30, "karnesbskonu"}, Case{7, 5, "karne5konu2"},
                          Case{8, 12, "karne111213konu3"}, Case{7, 10, "karne_12konu"}, Case{7, 7, ""}, Case{7, 21, ""}}) {
        EXPECT_EQ(kc::cards::cardLayout(c.kind, c.type).name, c.layout) << c.kind << "/" << c.type;
    }
    EXPECT_TRUE(kc::cards::cardLayout(1, 2).dilso);
    EXPECT_TRUE(kc::cards::cardLayout(1, 2).designer);
    EXPECT_FALSE(kc::cards::cardLayout(1, 5).designer);
}

TEST_F(ReportCardTest, TheRangeOfOpeningPrintsEveryRowAndTheCurrentRowOnlyItsOwn) {
    kp::Table& results = exam(3);
    ASSERT_TRUE(results.go(3));  // ÇAĞLA DEMİR; sira 2 in Turkish name order
    // Read before the form exists, because the form is expected to take the same number from the
    // current row.
    const int here = qRound(results.n("sira"));
    kc::ReportCardForm f;
    EXPECT_EQ(f.findChild<QSpinBox*>("ilkp")->value(), 0);
    // The opening range runs from 0 to the number of records, here 0 to 5, which takes in every
    // card without the user touching it.
    EXPECT_EQ(f.findChild<QSpinBox*>("sonp")->value(), results.reccount());
    EXPECT_EQ(f.findChild<QSpinBox*>("gecp")->value(), here);
    EXPECT_FALSE(f.findChild<QSpinBox*>("gecp")->isEnabled());
    EXPECT_FALSE(f.findChild<QRadioButton*>("tur2")->isEnabled());
    EXPECT_FALSE(f.findChild<QRadioButton*>("tur8")->isEnabled()) << "only on type 1";
    press(f, "onizle");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "karnesbs");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    EXPECT_EQ(namesPrinted(), QStringList({"AHMET YILMAZ", "BURAK ŞEN", "ÇAĞLA DEMİR", "İPEK ACAR", "ZEYNEP ÖZ"}));
    // Five cards at two a page fill two pages and half of a third.
    EXPECT_EQ(out.pages, 3) << "two half-page cards a page";
    look(out, "karnesbs");

    // Choosing the current row swaps the fields that can be edited: gecp opens and the range
    // closes. The test clicks the radio button instead of setting it, so it goes through the same
    // signals as a user.
    QTest::mouseClick(f.findChild<QRadioButton*>("gecerli"), Qt::LeftButton);
    EXPECT_TRUE(f.findChild<QSpinBox*>("gecp")->isEnabled());
    EXPECT_FALSE(f.findChild<QSpinBox*>("ilkp")->isEnabled());
    press(f, "onizle");
    EXPECT_EQ(namesPrinted(), QStringList({"ÇAĞLA DEMİR"}));
    // The row condition is handed over as an expression text that names gecp, not as a finished
    // number.
    EXPECT_EQ(kc::getGlobal("kkosul")->toText(), "sira=gecp");

    QTest::mouseClick(f.findChild<QRadioButton*>("aralik"), Qt::LeftButton);
    f.findChild<QSpinBox*>("ilkp")->setValue(4);
    f.findChild<QSpinBox*>("sonp")->setValue(2);
    press(f, "onizle");
    // Outputs are not cleared between presses. Had this press added none, the helper would still
    // read the previous one and find ÇAĞLA DEMİR, so an empty list also shows that a new output
    // was made.
    EXPECT_TRUE(namesPrinted().isEmpty()) << "first above last: no card";
}

TEST_F(ReportCardTest, FootersAreStoredAndHandedWithABlank) {
    exam(3);
    kc::ReportCardForm f;
    f.findChild<QLineEdit*>("altbilgi1")->setText("Veli imzası:");
    f.findChild<QLineEdit*>("altbilgi2")->setText("");
    f.findChild<QLineEdit*>("altbilgi3")->setText(QString::fromUtf8("Bir sonraki deneme 3 Mayıs Cumartesi"));
    f.findChild<QCheckBox*>("netler")->setChecked(true);
    press(f, "onizle");
    // Opened after the press, so the texts read here are those the form stored. They are kept as
    // typed, while the globals for the layout get one blank added; an empty footer becomes a
    // single blank.
    auto settings = kc::SettingsTable::open();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings.value().text(30), "Veli imzası:");
    EXPECT_EQ(settings.value().text(31), "");
    EXPECT_EQ(kc::getGlobal("altbilgi1")->toText(), "Veli imzası: ");
    EXPECT_EQ(kc::getGlobal("altbilgi2")->toText(), " ");
    // The variable is the reverse of the check box: ticking netler makes it false, and the score
    // heading disappears from the card.
    EXPECT_FALSE(kc::getGlobal("degisken6")->toBool());
    const QStringList printed = texts(kp::report::testOutputs().back());
    EXPECT_TRUE(printed.contains(QString::fromUtf8("Bir sonraki deneme 3 Mayıs Cumartesi")));
    EXPECT_FALSE(printed.contains(QString::fromUtf8("Puan türü"))) << "only nets";
    // A second form reads the stored footer without the added blank. Otherwise the text would grow
    // by one blank with each opening and printing.
    kc::ReportCardForm again;
    EXPECT_EQ(again.findChild<QLineEdit*>("altbilgi1")->text(), "Veli imzası:");
}

TEST_F(ReportCardTest, TopicCardsShowTheQuestionsAndTopicsOfEachStudent) {
    exam(3);
    kc::ReportCardForm f;
    QTest::mouseClick(f.findChild<QRadioButton*>("tur4"), Qt::LeftButton);
    press(f, "onizle");
    {
        // The block ends the life of this reference before the next press adds another output to
        // the list, and frees the name for the second card.
        const auto& out = kp::report::testOutputs().back();
        EXPECT_EQ(out.layout, "karne3konu");
        EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
        // The topic card takes a full page per student, unlike the half-page card above.
        EXPECT_EQ(out.pages, 5);
        bool questionLine = false;
        // Question numbers are printed two characters wide, so the line for question 1 starts with
        // a blank.
        for (const QString& t : texts(out)) questionLine = questionLine || t.startsWith(QString::fromUtf8(" 1 ")) ;
        EXPECT_TRUE(questionLine);
        look(out, "karne3konu");
    }
    QTest::mouseClick(f.findChild<QRadioButton*>("tur7"), Qt::LeftButton);
    press(f, "onizle");
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "karnesbskonu");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    int topicLines = 0;
    // Each text containing the phrase adds 1. The total is 5 students times 4 tests times 4
    // topics, or 80, and relies on the topics dealt out in exam().
    for (const QString& t : texts(out)) topicLines += t.contains(QString::fromUtf8("Öğrenme alanı"));
    EXPECT_EQ(topicLines, 5 * 16) << "four topics in each of four tests, on every card";
    look(out, "karnesbskonu");
}

TEST_F(ReportCardTest, EveryShippedCardRendersOverAFixtureExam) {
    // The fields stand in the opposite order to the layout table test: exam type first, then kind.
    struct Case { int type, kind; const char* layout; };
    for (const Case& c : {Case{2, 1, "karnesbs"}, Case{5, 1, "karne5"}, Case{1, 1, "karne111213"}, Case{10, 1, "karne_12ders"},
                          Case{2, 4, "karne2konu"}, Case{5, 4, "karne5konu"}, Case{1, 4, "karne111213konu"},
                          Case{14, 4, "karne_lys_1konu"}, Case{17, 4, "karne_lys_4konu"}, Case{15, 4, "karne_lyskonu"},
                          Case{2, 7, "karnesbskonu"}, Case{5, 7, "karne5konu2"}, Case{1, 7, "karne111213konu3"},
                          Case{1, 8, "karne2konu2eb"}, Case{10, 7, "karne_12konu"}}) {
        // The tables of the previous exam type are closed before exam() opens those of the next.
        kp::ws().closeAll();
        exam(c.type);
        kc::cards::CardChoice choice;
        choice.kind = c.kind;
        // Far above the five students, so the upper bound leaves none out.
        choice.last = 9999;
        choice.footers = QStringList{"Sınav sonuçlarınız hakkında rehberlik servisimizle görüşebilirsiniz.", "", "", ""};
        const QString pdf = kt::keptFilePath(QString("i31_%1.pdf").arg(c.layout));
        kp::report::testOutputs().clear();
        ASSERT_TRUE(kc::cards::printCards(choice, kc::cards::CardOutput::Preview)) << c.layout;
        ASSERT_EQ(kp::report::testOutputs().size(), 1u) << c.layout;
        const auto& out = kp::report::testOutputs().back();
        EXPECT_EQ(out.layout, c.layout);
        EXPECT_TRUE(out.errors.isEmpty()) << c.layout << ": " << out.errors.join("\n").toStdString();
        EXPECT_EQ(namesPrinted().size(), 5) << c.layout;
        look(out, c.layout);
    }
}

// The card of every kind of every exam type that has one prints each score type of the type with
// its name and the student's score, up to the twelve a defined type may have.
TEST_F(ReportCardTest, EveryCardPrintsEveryScoreTypeOfItsExamType) {
    struct Case { int type, scores; };  // scores > 0: a defined type with that many score types
    std::vector<Case> cases;
    // Shipped types enter with scores 0, which tells the loop below to take them as they are.
    for (int type = 1; type <= 30; ++type)
        if (const kc::ShippedType* st = kc::shippedType(type); st && st->builtin) cases.push_back({type, 0});
    for (int type : {6, 11, 12, 18}) cases.push_back({type, 12});
    int cards = 0;
    for (const Case& c : cases) {
        kp::ws().closeAll();
        if (c.scores) {
            defineUserType(c.type, 3, c.scores, {10});
            kp::Table& t = snvtur();
            for (int p = 1; p <= c.scores; ++p) {
                ASSERT_TRUE(t.go(kc::typeBlockStart(c.type) + p - 1));
                // A type owns consecutive records from typeBlockStart on, and p counts from 1. The
                // names run from ÖZEL-A PUANI to ÖZEL-L PUANI, so none can be mistaken for
                // another. They are written before exam() opens the type and read back through
                // r_puanlar afterwards.
                ASSERT_TRUE(t.replace("puanturu", QString::fromUtf8("ÖZEL-%1 PUANI").arg(QChar(u'A' + p - 1))));
            }
        }
        exam(c.type);
        // With no score types the loops below would check nothing and still pass.
        ASSERT_GE(ctx().maxpuan, 1) << c.type;
        if (c.scores) {
            ASSERT_EQ(ctx().maxpuan, c.scores);
        }
        kp::Table& results = kp::ws()["sinav1"];
        // The first card in name order: its scores as the page must show them.
        QStringList names, values;
        for (results.goTop(); !results.eof(); results.skip())
            if (qRound(results.n("sira")) == 1)
                for (int p = 1; p <= ctx().maxpuan; ++p) {
                    names << kp::trim(ctx().r_puanlar(p));
                    // Three decimals and a comma, as on the page: the first name, AHMET YILMAZ, is
                    // row 1, so his first score 348.25 becomes 348,250.
                    values << QString::number(results.n("puan" + QString::number(p) + "0"), 'f', 3).replace('.', ',');
                }
        // Holds only if exactly one row has sira 1; none or two would give a different number of
        // values.
        ASSERT_EQ(values.size(), ctx().maxpuan) << c.type;
        for (int kind : {1, 4, 7, 8}) {
            const QString layout = kc::cards::cardLayout(kind, c.type).name;
            if (layout.isEmpty()) continue;
            SCOPED_TRACE(QString("type %1, kind %2, %3").arg(c.type).arg(kind).arg(layout).toStdString());
            kc::cards::CardChoice choice;
            choice.kind = kind;
            // Printing one card keeps the scores of other students off the page, where they could
            // hide a wrong one.
            choice.first = choice.last = 1;
            choice.footers = QStringList{"", "", "", ""};
            kp::report::testOutputs().clear();
            ASSERT_TRUE(kc::cards::printCards(choice, kc::cards::CardOutput::Preview));
            ASSERT_EQ(kp::report::testOutputs().size(), 1u);
            const auto& out = kp::report::testOutputs().back();
            EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
            QProcess pdf;
            // The check reads text back from the finished PDF, not from the list of texts handed
            // to the report. The dash sends it to standard output. If pdftotext can't be started,
            // waitForFinished returns false and the test stops.
            pdf.start("pdftotext", {"-layout", out.pdfPath, "-"});
            ASSERT_TRUE(pdf.waitForFinished(30000));
            const QString page = QString::fromUtf8(pdf.readAllStandardOutput());
            for (int p = 0; p < values.size(); ++p) {
                // Every page contains the empty string, so a blank name would prove nothing.
                if (!names[p].isEmpty()) {
                    EXPECT_TRUE(page.contains(names[p])) << "score name " << names[p].toStdString();
                }
                EXPECT_TRUE(page.contains(values[p])) << "score " << p + 1 << " " << values[p].toStdString();
            }
            if (c.scores || ctx().maxpuan > 4) look(out, QString("puanlar_%1_%2").arg(c.type).arg(layout));
            ++cards;
        }
    }
    // Kinds without a layout are skipped, so this guards against a run in which most of them were
    // passed over unnoticed.
    EXPECT_GT(cards, 40);
}

TEST_F(ReportCardTest, TheGridButtonOpensTheCardsBesideIt) {
    exam(3);
    kc::ResultsGrid g;
    ASSERT_TRUE(g.opened());
    // The button is found by its caption, including the leading blank. If none matches, nothing is
    // clicked and the null check below fails.
    for (QPushButton* p : g.findChildren<QPushButton*>())
        if (p->text() == QString::fromUtf8(" Sınav sonuç Karneleri")) QTest::mouseClick(p, Qt::LeftButton);
    auto* f = g.findChild<kc::ReportCardForm*>();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible()) << "modeless, beside the grid";
    f->resize(560, 700);
    kt::saveScreenshot(f->grab(), "i31_karne_form");
    press(*f, "onizle");
    EXPECT_EQ(namesPrinted().size(), 5);
    f->close();
}

TEST_F(ReportCardTest, TopicChartShowsTheTickedTestsTopics) {
    exam(3);
    kc::TopicChartForm f;
    auto* list = f.findChild<QTableWidget*>("gpuan");
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->rowCount(), 4);
    EXPECT_EQ(kp::trim(list->item(0, 1)->text()), QString::fromUtf8("TÜRKÇE"));
    f.resize(460, 560);
    kt::saveScreenshot(f.grab(), "i31_karneanaliz2_form");
    press(f, "onizle");
    // The form is usable without a tick, but pressing the button must then add no output. The
    // count of 1 further down relies on this too.
    EXPECT_TRUE(kp::report::testOutputs().empty()) << "nothing ticked: nothing happens";
    // Stays -1 if no row carries the caption, which the assertion after the loop catches before
    // the row is used.
    int mat = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (kp::trim(list->item(r, 1)->text()) == QString::fromUtf8("MATEMATİK")) mat = r;
    ASSERT_GE(mat, 0);
    list->item(mat, 0)->setCheckState(Qt::Checked);
    press(f, "onizle");
    ASSERT_EQ(kp::report::testOutputs().size(), 1u);
    const auto& out = kp::report::testOutputs().back();
    EXPECT_EQ(out.layout, "konuanaliz1");
    EXPECT_TRUE(out.errors.isEmpty()) << out.errors.join("\n").toStdString();
    // The second number in a topic name is the topic and the first the test, so this shows that
    // the headings come from the ticked test. exam() gives a test four topics, hence an empty
    // fifth heading.
    EXPECT_TRUE(kp::vars().element("BASLIKLAR", 1)->toText().contains(QString::fromUtf8("Konu 2.")));
    EXPECT_EQ(kp::vars().element("BASLIKLAR", 5)->toText(), "") << "four topics of the test";
    EXPECT_EQ(namesPrinted().size(), 5);
    look(out, "konuanaliz1");
}

}  // namespace

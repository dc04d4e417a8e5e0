// The flash-number trainer: the combination rules seen over many seeded runs, the special levels,
// the judging into the log and the screen driven by its timer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <deque>
#include <set>

#include "core/catalogue.h"
#include "core/menuforms.h"
#include "core/procs.h"
#include "core/startup.h"
#include "core/year_fixture.h"
#include "mental/plugin.h"
#include "mental/trainer.h"
#include "mental/trainerform.h"
#include "platform/media/player.h"
#include "platform/table.h"
#include "platform/timer.h"
#include "platform/workspace.h"

using namespace kc;

namespace {

// Hands out the given digits, then zeros.
class ScriptedRandom final : public RandomSource {
public:
    // The script is consumed from the front, so the digits are listed in the order the run draws
    // them.
    explicit ScriptedRandom(std::initializer_list<int> v) : v_(v) {}
    // The bound is ignored, so a script must itself hold digits that fit the draw. The fallback 0
    // keeps a run going when it draws more than was scripted.
    int below(int) override {
        if (v_.empty()) return 0;
        const int d = v_.front();
        v_.pop_front();
        return d;
    }

private:
    std::deque<int> v_;
};

// The 300 seeds of 50 numbers each must produce every allowed successor at least once, because the
// sets are compared for equality: a missing combination fails just like a forbidden one.
TEST(FlashRun, LevelOneCombinationsAfterThreeAndSeven) {
    std::set<long long> afterThree, afterSeven;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SeededRandom r(seed);
        FlashRun run({1, 1.0, 50, 1}, r);
        ASSERT_TRUE(run.next());
        EXPECT_GE(run.shown(), 1);  // the first number is added, 1..9
        EXPECT_LE(run.shown(), 9);
        while (!run.finished()) {
            // The total is read before next() changes it, so the new number can be filed under the
            // total it was applied to. Comparing it with == is exact, since small whole numbers
            // have exact doubles.
            const double before = run.total();
            ASSERT_TRUE(run.next());
            if (before == 3) afterThree.insert(run.shown());
            if (before == 7) afterSeven.insert(run.shown());
            // Level 1 also subtracts, but the running total may not fall below zero at any step.
            ASSERT_GE(run.total(), 0);
        }
        EXPECT_EQ(run.count(), 50);
        EXPECT_FALSE(run.next());
    }
    // From 3 only additions come, leading to 5, 6 or 7; adding 1 must not occur. From 7 only
    // subtractions come, leading to 6, 5, 2, 1 or 0, so -3 and -4 must not occur.
    EXPECT_EQ(afterThree, (std::set<long long>{2, 3, 4}));
    EXPECT_EQ(afterSeven, (std::set<long long>{-1, -2, -5, -6, -7}));
}

TEST(FlashRun, LevelNineMayDrawZeroAndShortNumbers) {
    bool zero = false, shorter = false;
    // The loop ends as soon as both cases have been seen; 200 seeds is only the limit before the
    // test gives up.
    for (std::uint32_t seed = 1; seed <= 200 && !(zero && shorter); ++seed) {
        SeededRandom r(seed);
        FlashRun run({9, 1.0, 20, 2}, r);
        while (run.next()) {
            EXPECT_GE(run.shown(), 0);  // level 9 only adds
            zero |= run.shown() == 0;
            // The run is set to two digits, so a number from 1 to 9 is one drawn shorter than
            // asked for.
            shorter |= run.shown() > 0 && run.shown() < 10;
        }
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(shorter);
}

TEST(FlashRun, MultiplyAndDivideFlashTwoNumbers) {
    ScriptedRandom mul({3, 4});
    // The setting asks for 9 numbers, yet level 11 stops after two: 3 and 4 give 3 * 4 = 12.
    FlashRun m({11, 1.0, 9, 1}, mul);
    while (m.next()) {}
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.result(), 12);

    // 7 / 2 expects 4; a divisor that comes out as 0 is drawn again.
    ScriptedRandom div({7, 0, 5, 7});
    // The count of 30 is disregarded as well: the run ends after the dividend and the divisor.
    FlashRun d({12, 1.0, 30, 1}, div);
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.shown(), 7);
    ASSERT_TRUE(d.next());
    EXPECT_EQ(d.shown(), 5);  // the 0 was drawn again; 5 is not above 5 and stays
    EXPECT_FALSE(d.next());
    // A first number below 5 has 5 added: 2 -> 7; a second above 5 has 5 taken: 7 -> 2.
    ScriptedRandom div2({2, 7});
    FlashRun d2({12, 1.0, 2, 1}, div2);
    ASSERT_TRUE(d2.next());
    EXPECT_EQ(d2.shown(), 7);
    ASSERT_TRUE(d2.next());
    EXPECT_EQ(d2.shown(), 2);
    // total() keeps the fraction of 7 / 2, while result() gives the whole number an answer is
    // judged against, here 3.5 rounded up to 4.
    EXPECT_DOUBLE_EQ(d2.total(), 3.5);
    EXPECT_EQ(d2.result(), 4);
}

TEST(FlashRun, SettingsClampToTheirRanges) {
    // The two calls push each setting past opposite ends of its range: level 1 to 12, seconds 0.1
    // to 5, count 2 to 50, digits 1 to 5.
    const RunSettings s = clampSettings({0, 7.0, 99, 9});
    EXPECT_EQ(s.seviye, 1);
    EXPECT_DOUBLE_EQ(s.saniye, 5.0);
    EXPECT_EQ(s.adet, 50);
    EXPECT_EQ(s.basamak, 5);
    const RunSettings t = clampSettings({13, 0.0, 1, 0});
    EXPECT_EQ(t.seviye, 12);
    EXPECT_DOUBLE_EQ(t.saniye, 0.1);
    EXPECT_EQ(t.adet, 2);
    EXPECT_EQ(t.basamak, 1);
    // The list of levels must stay as long as the level range, since the screen tests select level
    // 12 by index 11.
    EXPECT_EQ(seviyeler().size(), 12);
}

class TrainerLog : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        // The log table has to be open before an answer is judged. A fatal failure here makes
        // gtest skip the test body.
        ASSERT_TRUE(dosyaac("ment1", DataFolder));
    }
};

TEST_F(TrainerLog, JudgedAnswersAreLoggedRightOrWrong) {
    ScriptedRandom div({7, 2});
    FlashRun run({12, 1.5, 2, 1}, div);
    while (run.next()) {}
    ASSERT_EQ(run.result(), 4);
    // One finished run is judged three times, and each call adds its own row. The empty answer
    // counts as 0, so it is wrong against 4.
    EXPECT_EQ(*logAnswer(run, "4"), "Doğru");
    EXPECT_EQ(*logAnswer(run, "3"), "Yanlış");
    EXPECT_EQ(*logAnswer(run, ""), "Yanlış");
    kp::Table& t = kp::ws()["ment1"];
    ASSERT_EQ(t.count(), 3);
    t.goTop();
    // The level is stored as text, right-aligned to ten characters, so the comparison includes
    // eight leading spaces.
    EXPECT_EQ(t.c("seviye"), "        12");
    EXPECT_EQ(t.n("sonuc"), 4);
    EXPECT_EQ(t.n("cevap"), 4);
    EXPECT_DOUBLE_EQ(t.n("saniye"), 1.5);
    EXPECT_EQ(t.n("adet"), 2);
    // Exact date and time values can match only while the fixture keeps the clock fixed.
    EXPECT_EQ(t.d("tarih"), QDate(2013, 12, 21));
    EXPECT_EQ(t.s("saat"), "09:05:00");
    EXPECT_EQ(t.s("durum"), "Doğru");
    t.skip();
    EXPECT_EQ(t.s("durum"), "Yanlış");
    // A result of 0 and an empty answer is right.
    ScriptedRandom zero({0, 0});
    FlashRun z({10, 1.0, 2, 1}, zero);
    while (z.next()) {}
    EXPECT_EQ(*logAnswer(z, ""), "Doğru");
}

}  // namespace

namespace {

class TrainerScreen : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        installPictures();
        ASSERT_TRUE(dosyaac("ment1", DataFolder));
        // With manual timers no number appears by itself; the tests call fire() for each interval,
        // so nothing depends on real time.
        kp::Timer::setManual(true);
        kp::setPlayer(&player_);
    }
    void TearDown() override {
        // The random source and the player are members of this fixture, so the global pointers to
        // them are cleared before it is destroyed.
        setRandomSource(nullptr);
        kp::setPlayer(nullptr);
        kp::Timer::setManual(false);
        YearFolderTest::TearDown();
    }
    // A run of level 12 with one digit flashing 7 and 2, up to the answer panel.
    void runSevenByTwo(TrainerForm& f) {
        // The form must already be shown, because isVisible() below is true only when the parents
        // are visible too.
        setRandomSource(&random_);
        f.levelList()->setCurrentIndex(11);
        f.digitsBox()->setValue(1);
        QTest::mouseClick(f.startButton(), Qt::LeftButton);
        EXPECT_TRUE(f.numberBox()->isVisible());
        EXPECT_FALSE(f.stopButton()->isHidden());
        f.flashTimer()->fire();
        EXPECT_EQ(f.numberBox()->text(), "7");
        // The two numbers get different backgrounds, so a change can be seen even if the same
        // number comes twice.
        EXPECT_TRUE(f.numberBox()->styleSheet().contains("255, 255, 128"));
        f.flashTimer()->fire();
        EXPECT_EQ(f.numberBox()->text(), "2");
        EXPECT_TRUE(f.numberBox()->styleSheet().contains("223, 223, 223"));
        // The flash timer stops with the last number, and from there the hold timer leads to the
        // answer panel.
        EXPECT_FALSE(f.flashTimer()->isActive());
        EXPECT_TRUE(f.answerPanel()->isHidden());  // the last number stays one interval
        f.holdTimer()->fire();
        EXPECT_FALSE(f.answerPanel()->isHidden());
        EXPECT_TRUE(f.numberBox()->isHidden());
        EXPECT_TRUE(f.stopButton()->isHidden());
    }
    // The script is used up by one run. It must be refilled before another division, since an
    // empty script deals only zeros and a zero divisor is drawn again.
    ScriptedRandom random_{7, 2};
    kp::FakePlayer player_;
};

TEST_F(TrainerScreen, RunJudgedRightIntoTheLogWithItsSoundsAndList) {
    TrainerForm f;
    f.show();
    runSevenByTwo(f);
    EXPECT_EQ(player_.played.size(), 2);
    EXPECT_TRUE(player_.played[0].endsWith("son/beep-8.wav"));
    QTest::keyClicks(f.answerBox(), "4");
    QTest::mouseClick(f.checkButton(), Qt::LeftButton);
    EXPECT_TRUE(player_.played.last().endsWith("son/alkis.wav"));
    EXPECT_EQ(f.resultBox()->text(), "4");
    ASSERT_EQ(f.runList()->count(), 2);
    // Each part is six characters wide: the number 2, then 4, which is the rounded result and not
    // 3.5.
    EXPECT_EQ(f.runList()->item(1)->text(), "     2     4");
    EXPECT_TRUE(f.checkButton()->isHidden());
    ASSERT_EQ(f.logGrid()->rowCount(), 1);
    EXPECT_EQ(f.logGrid()->item(0, 10)->text(), "Doğru");
    EXPECT_EQ(f.logGrid()->item(0, 5)->text(), "4");
    f.hideRight()->setChecked(true);
    EXPECT_TRUE(f.logGrid()->item(0, 5)->text().isEmpty());
    f.hideRight()->setChecked(false);

    // A second run answered wrong: a grey row; "Sil" removes it at once.
    random_ = ScriptedRandom{7, 2};
    runSevenByTwo(f);
    QTest::keyClicks(f.answerBox(), "3");
    // Return in the answer box judges the answer just as the button does.
    QTest::keyClick(f.answerBox(), Qt::Key_Return);
    EXPECT_TRUE(player_.played.last().endsWith("son/yanlis.wav"));
    ASSERT_EQ(f.logGrid()->rowCount(), 2);
    EXPECT_EQ(f.logGrid()->item(1, 10)->text(), "Yanlış");
    EXPECT_EQ(f.logGrid()->item(1, 1)->background().color(), QColor(192, 192, 200));
    f.resize(1024, 768);
    kt::saveScreenshot(f.grab(), "trainer_panel");
    // The delete button is a widget inside the grid cell, so it is fetched from row 1, the wrong
    // answer.
    auto* del = qobject_cast<QPushButton*>(f.logGrid()->cellWidget(1, 9));
    ASSERT_TRUE(del);
    QTest::mouseClick(del, Qt::LeftButton);
    // Events queued by the click are handled before the rows are counted.
    QApplication::processEvents();
    EXPECT_EQ(kp::ws()["ment1"].count(), 1);
    EXPECT_EQ(f.logGrid()->rowCount(), 1);

    // A setting changed hides the panel.
    f.countBox()->setValue(7);
    EXPECT_TRUE(f.answerPanel()->isHidden());
}

TEST_F(TrainerScreen, StopLogsNothingAndAKeyEndsTheLastWait) {
    TrainerForm f;
    f.show();
    setRandomSource(&random_);
    f.digitsBox()->setValue(1);
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    f.flashTimer()->fire();
    f.resize(1024, 768);
    kt::saveScreenshot(f.grab(), "trainer_flash");
    QTest::mouseClick(f.stopButton(), Qt::LeftButton);
    EXPECT_TRUE(f.numberBox()->isHidden());
    EXPECT_TRUE(f.stopButton()->isHidden());
    EXPECT_TRUE(f.answerPanel()->isHidden());
    EXPECT_EQ(kp::ws()["ment1"].count(), 0);

    // Index 10 is level 11. The values drawn do not matter here, only that two numbers are
    // flashed.
    f.levelList()->setCurrentIndex(10);  // two numbers whatever the count says
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    f.flashTimer()->fire();
    f.flashTimer()->fire();
    EXPECT_EQ(f.run()->count(), 2);
    // The key takes the place of the hold timer, which is not fired in this test.
    QTest::keyClick(&f, Qt::Key_Space);
    EXPECT_FALSE(f.answerPanel()->isHidden());
    EXPECT_EQ(kp::ws()["ment1"].count(), 0);  // only "Kontrol" writes
}

TEST_F(TrainerScreen, MenuNameIsRegistered) {
    // Registration has to come first, as the form is then looked up by its name.
    registerMentalPlugin();
    EXPECT_TRUE(formReady("mental"));
}

}  // namespace

// The contest screen driven by key presses: answers and the cursor, the countdown with its sounds,
// the sliding reveal, confirming and the score page, leaving with Esc.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "core/context.h"
#include "core/formkit.h"
#include "core/year_fixture.h"
#include "platform/media/player.h"
#include "platform/table.h"
#include "platform/timer.h"
#include "platform/workspace.h"
#include "quiz/quiz.h"
#include "quiz/runnerform.h"

using namespace kc;
using namespace kc::quiz;

namespace {

// Plays a contest through the form by sending it keys, then compares what it shows with what the
// question and competition tables hold. SetUp prepares 30 questions for eight tables with scoring
// type 2, which shares the points among the correct tables; question 1 has B as its correct
// option, question 2 has none and runs for 0 seconds. Typed answers stay in the form until they
// are confirmed, by a key of their own or by another that confirms on the way. The tests move time
// on by firing the sound, countdown and reveal timers by hand, and a fake player records the
// sounds asked for.
class Runner : public kt::YearFolderTest {
protected:
    void SetUp() override {
        YearFolderTest::SetUp();
        setNow(QDate(2016, 12, 21));
        kp::setPlayer(&player_);
        ctx().ak_kurum = QString::fromUtf8("Deneme Eğitim Kurumu");
        ASSERT_TRUE(openCompetitions());
        CompetitionEntry e;
        e.date = QDate(2016, 12, 21);
        e.name = QString::fromUtf8("Fen Bilgisi Yarışması");
        e.scoring = 2;
        e.questions = 30;
        e.tables = 8;
        e.groups = {"Kartallar", "Aslanlar", "Kaplanlar", "Şahinler", "Yıldızlar", "Güneşler", "Dalgalar", "Rüzgarlar"};
        ASSERT_TRUE(saveCompetition(true, e));
        ASSERT_TRUE(prepareCompetition());
        kp::Table& q = questions();
        ASSERT_TRUE(q.go(1));
        ASSERT_TRUE(q.replace({{"kategori", "Fizik"},
                               {"soru", QString::fromUtf8("Işık boşlukta saniyede yaklaşık kaç kilometre yol alır?")},
                               {"ceva", "3 000"},
                               {"cevb", "300 000"},
                               {"cevc", "30 000 000"},
                               {"cevd", "300"},
                               {"dogrucevap", 2}}));
        ASSERT_TRUE(q.go(2));
        ASSERT_TRUE(q.replace({{"sorusure", 0}, {"soru", "Sorunun metni"}}));
        q.goTop();
    }
    void TearDown() override {
        // The player set in SetUp is a member of this fixture, so the global pointer must be
        // cleared before the fixture is destroyed.
        kp::setPlayer(nullptr);
        YearFolderTest::TearDown();
    }
    // Keys go to the form itself, not to a box inside it. Only plain characters can be sent this
    // way; arrows, Insert and Esc need their Qt key codes.
    static void type(RunnerForm& f, const char* keys) {
        for (const char* c = keys; *c; ++c) QTest::keyClick(&f, *c);
    }
    // Tables count from 1 but the list from 0, so position 0 is table 1.
    static QStringList strip(const RunnerForm& f) {
        QStringList s;
        for (int k = 1; k <= 8; ++k) s << f.answerBox(k)->text();
        return s;
    }
    static QStringList stripPoints(const RunnerForm& f) {
        QStringList s;
        for (int k = 1; k <= 8; ++k) s << f.stripPoints(k)->text();
        return s;
    }
    static void slideToTheEnd(RunnerForm& f) {
        // The limit ends the loop if the slide never stops. At 2 pixels a firing, as in the first
        // step, the way from 12 to option C at 366 takes 177 firings, well below 400.
        for (int i = 0; i < 400 && f.revealTimer()->isActive(); ++i) f.revealTimer()->fire();
    }
    kp::FakePlayer player_;
};

TEST_F(Runner, AnswersGoToTheTablesInTurn) {
    RunnerForm f;
    f.show();
    EXPECT_EQ(f.numberLabel()->text(), "1. soru");
    EXPECT_EQ(f.pointsLabel()->text(), "10 puan");
    EXPECT_EQ(f.categoryLabel()->text(), "Fizik");
    EXPECT_FALSE(f.optionBox(4)->isHidden());
    EXPECT_TRUE(f.optionBox(5)->isHidden());  // four options
    // Digits 1 to 5 stand for A to E, and x or 0 leaves a table empty: "2" gives B to table 2,
    // "x0" leaves tables 6 and 7 blank. After table 8 the cursor stays there, so a surplus letter
    // can't overwrite table 1.
    type(f, "a2c4Ex0bC");  // nine letters for eight tables: the ninth replaces table 8's
    EXPECT_EQ(strip(f), (QStringList{"A", "B", "C", "D", "E", "", "", "C"}));
    EXPECT_EQ(f.contest().cursor(), 8);
    // Unlike typing, the arrows go round: right from table 8 leads to 1, left from 1 leads to 8.
    QTest::keyClick(&f, Qt::Key_Right);
    EXPECT_EQ(f.contest().cursor(), 1);
    QTest::keyClick(&f, Qt::Key_Left);
    EXPECT_EQ(f.contest().cursor(), 8);
    QTest::keyClick(&f, Qt::Key_Left);
    QTest::keyClick(&f, 'd');
    EXPECT_EQ(f.answerBox(7)->text(), "D");
    type(f, "qz9#");  // keys without a meaning do nothing
    EXPECT_EQ(strip(f), (QStringList{"A", "B", "C", "D", "E", "", "D", "C"}));
}

TEST_F(Runner, EscLosesTheAnswersNotConfirmed) {
    {
        // The inner block destroys this form before the checks below, so what they find can only
        // come from the tables.
        RunnerForm f;
        f.show();
        type(f, "bbo");  // confirmed: tables 1 and 2 share the 10 points
        EXPECT_EQ(stripPoints(f).mid(0, 3), (QStringList{"5", "5", "0"}));
        type(f, "+aaaa");  // question 2, typed only
        // Going back stores question 2's letters although that question has no correct option;
        // they earn no points.
        QTest::keyClick(&f, Qt::Key_Minus);  // going back confirms them
        EXPECT_EQ(strip(f).mid(0, 2), (QStringList{"B", "B"}));
        type(f, "ccc");  // typed over question 1, not confirmed
        // Cancel must leave both the form and the letters not yet confirmed as they were.
        dialogs_.answers = {kp::Answer::Cancel};
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Yarışmadan çıkılsın mı ?"));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(strip(f).mid(0, 3), (QStringList{"C", "C", "C"}));
        dialogs_.answers = {kp::Answer::Ok};
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.result(), QDialog::Rejected);
    }
    kp::Table& q = questions();
    ASSERT_TRUE(q.go(1));
    // The row still has the confirmed B, not the C typed over it, and table 3, which only had an
    // unconfirmed C, is empty.
    EXPECT_EQ(q.s("masa1cev"), "B");
    EXPECT_EQ(q.n("ogrenci1"), 5.0);
    EXPECT_EQ(q.s("masa3cev"), "");
    ASSERT_TRUE(q.go(2));
    EXPECT_EQ(q.s("masa1cev"), "A");
    // Started again: question 1 shows the answers stored, the totals are the stored ones.
    RunnerForm again;
    again.show();
    EXPECT_EQ(strip(again).mid(0, 3), (QStringList{"B", "B", ""}));
    EXPECT_EQ(again.barTotal(1)->text(), "5");
    EXPECT_EQ(again.barTotal(3)->text(), "0");
    EXPECT_EQ(competitions().n("g1puan"), 5.0);
}

TEST_F(Runner, CountdownWithItsSounds) {
    RunnerForm f;
    f.show();
    EXPECT_EQ(f.secondsBox()->text(), "30");
    QTest::keyClick(&f, '/');
    ASSERT_EQ(player_.played.size(), 1);
    EXPECT_TRUE(player_.played.last().endsWith("ozl/surebasla.wav"));
    EXPECT_FALSE(f.countdownTimer()->isActive());  // not before the sound is over
    QTest::keyClick(&f, 'a');                       // keys wait while the sound plays
    EXPECT_EQ(f.answerBox(1)->text(), "");
    // A sound takes two firings of its timer to finish. Only after the second is the player
    // stopped and the countdown started; until then letters are dropped, not queued.
    f.soundTimer()->fire();
    EXPECT_TRUE(f.soundTimer()->isActive());
    f.soundTimer()->fire();
    EXPECT_FALSE(f.soundTimer()->isActive());
    EXPECT_EQ(player_.current, "");
    ASSERT_TRUE(f.countdownTimer()->isActive());
    EXPECT_EQ(f.countdownTimer()->interval(), 1000);
    type(f, "bb");
    // From 30 seconds, 29 firings leave 1 on display. The next one ends the countdown, empties the
    // box and plays the closing sound.
    for (int i = 0; i < 29; ++i) f.countdownTimer()->fire();
    EXPECT_EQ(f.secondsBox()->text(), "1");
    f.countdownTimer()->fire();
    EXPECT_FALSE(f.countdownTimer()->isActive());
    EXPECT_EQ(f.secondsBox()->text(), "");
    EXPECT_TRUE(player_.played.last().endsWith("ozl/surebitti.mp3"));
    // Two answers had moved the cursor to table 3; the end of time puts it back on table 1. The
    // letters remain in the form while the stored row is still empty.
    EXPECT_EQ(f.contest().cursor(), 1);
    EXPECT_EQ(strip(f).mid(0, 2), (QStringList{"B", "B"}));  // nothing scored by itself
    EXPECT_EQ(questions().s("masa1cev"), "");
    // The closing sound has to be finished as well, or the "+" that follows would be ignored.
    f.soundTimer()->fire();
    f.soundTimer()->fire();

    // A question of 0 seconds runs until "*".
    QTest::keyClick(&f, '+');
    EXPECT_EQ(f.numberLabel()->text(), "2. soru");
    QTest::keyClick(&f, '/');
    f.soundTimer()->fire();
    f.soundTimer()->fire();
    // Fifty firings go past the usual 30 seconds, which shows that 0 means no limit and not a
    // default time.
    for (int i = 0; i < 50; ++i) f.countdownTimer()->fire();
    EXPECT_TRUE(f.countdownTimer()->isActive());
    EXPECT_EQ(f.secondsBox()->text(), "");
    QTest::keyClick(&f, '*');
    EXPECT_FALSE(f.countdownTimer()->isActive());
    EXPECT_TRUE(player_.played.last().endsWith("ozl/surebitti.mp3"));
}

TEST_F(Runner, RevealSlidesToTheCorrectOption) {
    RunnerForm f;
    f.show();
    type(f, "bbbba");
    QTest::keyClick(&f, Qt::Key_Insert);
    ASSERT_TRUE(f.revealTimer()->isActive());
    EXPECT_EQ(f.revealTimer()->interval(), 20);
    EXPECT_FALSE(f.marker()->isHidden());
    // Insert also returns the cursor to table 1, so letters typed afterwards start again from
    // there.
    EXPECT_EQ(f.contest().cursor(), 1);
    f.revealTimer()->fire();
    EXPECT_EQ(f.marker()->y(), 14);
    // Insert during the slide hides the marker; Insert again starts from the top.
    QTest::keyClick(&f, Qt::Key_Insert);
    EXPECT_TRUE(f.marker()->isHidden());
    EXPECT_FALSE(f.revealTimer()->isActive());
    type(f, "bbbba");  // showing the question again confirmed the typed answers
    QTest::keyClick(&f, Qt::Key_Insert);
    EXPECT_EQ(f.marker()->y(), 12);
    slideToTheEnd(f);
    // The marker stops at 258 plus 36 for each option number: 330 for B, the second option. Only
    // that option is then highlighted.
    EXPECT_EQ(f.marker()->y(), 258 + 36 * 2);
    EXPECT_TRUE(f.optionBox(2)->styleSheet().contains("rgb(105, 252, 189)"));
    EXPECT_FALSE(f.optionBox(1)->styleSheet().contains("rgb(105, 252, 189)"));
    // Scoring type 2, 10 points over four correct tables: 2.5 shows and stores as 3.
    EXPECT_EQ(stripPoints(f), (QStringList{"3", "3", "3", "3", "0", "0", "0", "0"}));
    EXPECT_TRUE(f.answerBox(1)->styleSheet().contains("rgb(150, 255, 150)"));
    EXPECT_TRUE(f.answerBox(5)->styleSheet().contains("white"));
    EXPECT_EQ(questions().n("ogrenci1"), 3.0);  // stored when the question was shown again

    // F2 changes the correct option to C: the next slide goes to C, "O" rescores with C.
    f.runDialog = [](QDialog& d) {
        auto& c = static_cast<ChangeAnswerDialog&>(d);
        EXPECT_EQ(c.windowTitle(), QString::fromUtf8("Cevap değiştir"));
        // The dialog opens with A ticked, whatever the stored option, here B. The earlier letter
        // is read through previousBox, and the new one has to be chosen explicitly.
        EXPECT_TRUE(c.option(1)->isChecked());
        QTest::mouseClick(c.previousBox(), Qt::LeftButton);
        EXPECT_EQ(c.previousLetter()->text(), "B");
        EXPECT_FALSE(c.previousLetter()->isHidden());
        c.option(3)->setChecked(true);
        kt::saveScreenshot(c.grab(), "quiz_cevapdegis");
        QTest::mouseClick(c.saveButton(), Qt::LeftButton);
        return c.result();
    };
    QTest::keyClick(&f, Qt::Key_F2);
    // Saving in the dialog changes the question row only. The points shown remain those of the old
    // option until the question is confirmed again.
    EXPECT_EQ(questions().n("dogrucevap"), 3.0);
    EXPECT_EQ(stripPoints(f)[0], "3");  // nothing rescored by the dialog
    QTest::keyClick(&f, Qt::Key_Insert);  // hides the shown reveal
    QTest::keyClick(&f, Qt::Key_Insert);
    slideToTheEnd(f);
    EXPECT_EQ(f.marker()->y(), 258 + 36 * 3);
    // The cursor is on table 1 after Insert, so C goes there and the four x clear tables 2 to 5.
    // As the only correct table, table 1 gets all 10 points instead of a share.
    type(f, "cxxxx");
    QTest::keyClick(&f, 'O');
    EXPECT_EQ(stripPoints(f).mid(0, 2), (QStringList{"10", "0"}));
    EXPECT_EQ(questions().n("ogrenci1"), 10.0);
    EXPECT_EQ(f.barTotal(1)->text(), "10");

    // Insert on a question without a correct option.
    type(f, "+");
    // Question 2 has no correct option, so there is nowhere to slide to: a message appears and
    // neither the timer nor the marker starts.
    QTest::keyClick(&f, Qt::Key_Insert);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("Doğru cevap girilmemiş"));
    EXPECT_FALSE(f.revealTimer()->isActive());
    EXPECT_TRUE(f.marker()->isHidden());
}

TEST_F(Runner, LastQuestionConfirmsAndKeepsCounting) {
    RunnerForm f;
    f.show();
    // From question 1, 29 steps reach question 30, the last one.
    for (int i = 0; i < 29; ++i) QTest::keyClick(&f, '+');
    EXPECT_EQ(f.numberLabel()->text(), "30. soru");
    QTest::keyClick(&f, '/');
    f.soundTimer()->fire();
    f.soundTimer()->fire();
    f.countdownTimer()->fire();
    // With no next question, "+" still stores the letters but neither changes the row nor stops
    // the clock, which stays at 29 after one firing.
    type(f, "ab+");
    EXPECT_EQ(f.numberLabel()->text(), "30. soru");
    EXPECT_TRUE(f.countdownTimer()->isActive());
    EXPECT_EQ(f.secondsBox()->text(), "29");
    EXPECT_EQ(questions().recno(), 30);
    EXPECT_EQ(questions().s("masa2cev"), "B");
    // Once confirmed, nothing counts as typed any more, so a further "+" has nothing to store and
    // only stays on the question.
    EXPECT_FALSE(f.contest().typed());
    QTest::keyClick(&f, '+');
    EXPECT_EQ(f.numberLabel()->text(), "30. soru");
}

TEST_F(Runner, ScorePageBars) {
    kp::Table& q = questions();
    ASSERT_TRUE(q.go(3));
    // Points are written straight into question 3 to get totals of a useful size without playing
    // many questions. Table 3 gets an answer but no points.
    ASSERT_TRUE(q.replace({{"ogrenci1", 300}, {"masa1cev", "A"}, {"ogrenci2", 150}, {"masa2cev", "A"},
                           {"masa3cev", "B"}}));
    q.goTop();
    RunnerForm f;
    f.setWindowState(Qt::WindowFullScreen);
    f.show();
    type(f, "bb");
    QTest::keyClick(&f, 'p');  // confirms the typed answers first: 5 more each for tables 1 and 2
    ASSERT_TRUE(f.scorePageShown());
    EXPECT_EQ(f.barTotal(1)->text(), "305");
    EXPECT_EQ(f.barTotal(2)->text(), "155");
    EXPECT_EQ(f.bar(1)->height(), 300);
    // The leader's 305 gives the full 300 pixels; 155 gives 152.46, cut to 152. Table 3 has no
    // points and still shows the smallest bar of 5.
    EXPECT_EQ(f.bar(2)->height(), 152);  // 155 * 300 / 305
    EXPECT_EQ(f.bar(3)->height(), 5);
    // Bars stand on a common base line and grow upwards, so a taller bar needs a smaller y;
    // changing the height alone would break this sum.
    EXPECT_EQ(f.bar(1)->y() + f.bar(1)->height(), RunnerForm::kBarBase);
    EXPECT_EQ(f.bar(3)->y() + f.bar(3)->height(), RunnerForm::kBarBase);
    // The name of the leading table is green, the others are red.
    EXPECT_TRUE(f.barName(1)->styleSheet().contains("rgb(15, 170, 97)"));
    EXPECT_TRUE(f.barName(2)->styleSheet().contains("rgb(255, 0, 0)"));
    QTableWidget* g = f.scoreGrid();
    EXPECT_EQ(g->columnCount(), 30);
    EXPECT_EQ(g->rowCount(), 8);
    // Rows are tables and columns are questions, both from 0: cell (0, 2) is table 1 in question
    // 3. No correct option is set for that question, so the green follows the stored points.
    EXPECT_EQ(g->item(0, 2)->text(), "A");
    EXPECT_EQ(g->item(0, 2)->background().color(), QColor(10, 255, 28));
    EXPECT_EQ(g->item(2, 2)->text(), "B");
    EXPECT_EQ(g->item(2, 2)->background().color(), QColor(Qt::white));
    EXPECT_EQ(g->verticalHeaderItem(0)->text(), "Kartallar");
    kt::saveScreenshot(f.content()->grab(), "quiz_scores");
    QTest::keyClick(&f, 'P');
    EXPECT_FALSE(f.scorePageShown());

    // Totals of 300, 150 and 0: bars of 300, 150 and 5 pixels.
    ASSERT_TRUE(q.go(1));
    // Clearing the 5 points each that were confirmed above brings the totals back to 300 and 150.
    // A new form is opened so that it takes its totals from the changed rows.
    ASSERT_TRUE(q.replace({{"ogrenci1", 0}, {"ogrenci2", 0}}));
    RunnerForm g2;
    g2.show();
    EXPECT_EQ(g2.bar(1)->height(), 300);
    EXPECT_EQ(g2.bar(2)->height(), 150);
    EXPECT_EQ(g2.bar(3)->height(), 5);
    EXPECT_TRUE(g2.barName(1)->styleSheet().contains("rgb(15, 170, 97)"));
    EXPECT_TRUE(g2.barName(3)->styleSheet().contains("rgb(255, 0, 0)"));
}

TEST_F(Runner, FullScreenLook) {
    kp::Table& q = questions();
    ASSERT_TRUE(q.go(1));
    // The s_ fields style the question text and the c_ fields the options. No font is stored, so
    // the default DejaVu Sans is expected with the stored size and bold.
    ASSERT_TRUE(q.replace({{"s_boyut", 26}, {"s_b", true}, {"s_rz", 0xE0F0FF}, {"c_boyut", 18}}));
    q.goTop();
    RunnerForm f;
    f.setWindowState(Qt::WindowFullScreen);
    f.show();
    EXPECT_TRUE(f.windowState() & Qt::WindowFullScreen);
    EXPECT_EQ(f.questionBox()->font().family(), "DejaVu Sans");
    EXPECT_EQ(f.questionBox()->font().pointSize(), 26);
    EXPECT_TRUE(f.questionBox()->font().bold());
    type(f, "bbcab");
    QTest::keyClick(&f, Qt::Key_Insert);
    slideToTheEnd(f);
    // Typed after the reveal, these letters replace the answers of tables 1 and 2 and are left
    // unconfirmed for the picture.
    type(f, "cc");
    kt::saveScreenshot(f.content()->grab(), "quiz_runner");
}

}  // namespace

// The school bell: times typed in the lesson-hours editor, the bell kinds, the next bell and the
// ring on a fake clock and player, the editor, the bell screen and the ring window.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include "bell/bellday.h"
#include "bell/bellrules.h"
#include "bell/bellscreen.h"
#include "bell/hourseditor.h"
#include "bell/ringwindow.h"
#include "common/fixture.h"
#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/settings.h"
#include "platform/media/player.h"
#include "platform/table.h"
#include "platform/timer.h"
#include "platform/workspace.h"

namespace {

using kc::ctx;
using namespace kc::bell;

// Range errors fall two ways: a bad minute becomes 00 (08:60 is stored as 08:00), a bad hour stars
// the whole time (24:00). Without a colon, one digit is an hour and four digits are hour and
// minute, while three (830) are starred. An empty entry stays empty, so a blank box is no error.
TEST(BellRules, TypedTimesAreNormalised) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"8:5", "08:05"}, {"0830", "08:30"}, {"8", "08:00"},     {"08:59", "08:59"}, {"08:60", "08:00"},
        {"830", "**:**"}, {"24:00", "**:**"}, {" 9:45", "09:45"}, {"", ""},           {"23:7", "23:07"},
        // Letters and signs are no time: marked, not stored as the digits VAL reads out of them.
        {"ab", "**:**"},  {"8a:30", "**:**"}, {"08:3x", "**:**"}, {"-5:00", "**:**"}, {"1.5", "**:**"},
        {"9 :45", "09:45"},
    };
    for (const auto& c : cases) EXPECT_EQ(normaliseTime(c.typed), QString::fromUtf8(c.stored)) << c.typed;
}

TEST(BellRules, OrderCheckSkipsBlanksAndAllowsEqualTimes) {
    // The result holds zero-based positions. A blank is stepped over, so 07:50 at position 2 is
    // compared with the 08:00 at position 0.
    EXPECT_EQ(outOfOrder({"08:00", "", "07:50"}), QList<int>{2});
    EXPECT_TRUE(outOfOrder({"08:00", "08:00", "", "08:40"}).isEmpty());
    // Stars count as 0: red after any time past midnight.
    EXPECT_EQ(outOfOrder({"08:00", "**:**", "09:00"}), QList<int>{1});
}

// From box 1 on the kinds repeat in threes, (box - 1) % 3 + 1: box 59 gives 58 % 3 + 1 = 2. Box 0,
// the assembly bell, stands outside the cycle and shares kind 1 with the entry bells.
TEST(BellRules, BellKindByBox) {
    const struct {
        int box, row;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {58, 1}, {59, 2}, {60, 3}};
    for (const auto& c : cases) EXPECT_EQ(kindRow(c.box), c.row) << c.box;
    EXPECT_EQ(boxCaption(0), "Toplanma zili");
    EXPECT_EQ(boxCaption(59), QString::fromUtf8("Öğretmen"));
}

TEST(BellRules, NextBellAndLateness) {
    // 00:00 is always passed; the earliest pending wins, the higher box on a tie.
    const QStringList boxes = {"00:00", "08:10", "", "08:10", "08:40"};
    // One second before 08:10 boxes 1 and 3 tie and box 3 wins. The blank box 2 is neither chosen
    // nor marked as passed; the mark is for a time that lies behind the clock.
    NextBell n = chooseNext(boxes, 8 * 3600 + 9 * 60 + 59);
    EXPECT_EQ(n.box, 3);
    EXPECT_EQ(n.seconds, 8 * 3600 + 10 * 60);
    EXPECT_EQ(n.passed, (QList<bool>{true, false, false, false, false}));
    n = chooseNext(boxes, 8 * 3600 + 10 * 60 + 30);  // 08:10:30: the 08:10 bells have passed
    EXPECT_EQ(n.box, 4);
    // -1 means no bell is left today; the blank box is no candidate even though nothing else is
    // pending.
    EXPECT_EQ(chooseNext({"", "07:00"}, 9 * 3600).box, -1);

    // A bell may start up to 59 seconds late, so a delayed timer tick does not lose it. For 08:10
    // (second 29400) that is 29400 to 29459; from 29460 on it counts as missed.
    const int bell = 8 * 3600 + 600;
    EXPECT_EQ(dueState(bell, bell - 1), Due::NotYet);
    EXPECT_EQ(dueState(bell, bell), Due::Ring);
    EXPECT_EQ(dueState(bell, bell + 59), Due::Ring);
    EXPECT_EQ(dueState(bell, bell + 60), Due::Missed);
}

// Runs the bell code on a real "zil" table in the test's own program folder, with a fake player
// that records what is played. The first records of the table serve several purposes at once:
// record 1 holds the programme of the weekdays (gun1, gun2 ...), records 1 to 3 the sound and
// duration of the three bell kinds, and record n + 1 the times of box n.
class BellTest : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        kt::ProgramFolderTest::SetUp();
        kc::resetContext();
        // The fake goes in before a test builds a screen or window, since those are not handed a
        // player and use the one set here.
        kp::setPlayer(&player_);
        ASSERT_TRUE(QDir().mkpath(path("varlodata")));
        ASSERT_TRUE(QDir().mkpath(path("logs")));
        ASSERT_TRUE(kc::dosyaac("zil", kc::DataFolder));
        zil_ = &kp::ws()["zil"];
        // Tuesday 3 March 2015; programme 3 on Tuesdays, programme 1 on Wednesdays.
        ASSERT_TRUE(zil_->go(1));
        ASSERT_TRUE(zil_->replace("gun2", kp::Value(3)));
        ASSERT_TRUE(zil_->replace("gun3", kp::Value(1)));
        // One second before 08:10, the time most tests give their first bell, so a single tick is
        // enough to reach it.
        setNow(QDate(2015, 3, 3), QTime(8, 9, 59));
        // Drops what the set-up itself may have shown, so the tests count their own messages from
        // zero.
        dialogs_.calls.clear();
    }
    void TearDown() override {
        // Takes the fake out of the program while it still exists; it is a member and goes away
        // with the fixture.
        kp::setPlayer(nullptr);
        kt::ProgramFolderTest::TearDown();
    }
    // Box numbers start at 0 and records at 1, hence box + 1. The helper leaves the table on that
    // record, so a test must go() to its own record before reading. A failed assertion in here
    // ends the helper but not the test that called it.
    void setTime(int box, const QString& t, int programme = 3) {
        ASSERT_TRUE(zil_->go(box + 1));
        ASSERT_TRUE(zil_->replace(QStringLiteral("zilprog%1").arg(programme), kp::Value(t)));
    }
    // The row is the bell kind, 1 to 3, not a box: its sound serves every box that kindRow maps to
    // it.
    void setKind(int row, const QString& sound, int seconds) {
        ASSERT_TRUE(zil_->go(row));
        ASSERT_TRUE(zil_->replace("sesdosya", kp::Value(sound)));
        ASSERT_TRUE(zil_->replace("calsure", kp::Value(seconds)));
    }
    // A moment of the fixture's Tuesday to hand to BellDay directly; the fake clock itself does
    // not move.
    QDateTime at(int h, int m, int s) const { return QDateTime(QDate(2015, 3, 3), QTime(h, m, s)); }

    kp::FakePlayer player_;
    kp::Table* zil_ = nullptr;
};

TEST_F(BellTest, SetUpGivesDefaultSoundsAndTodaysProgramme) {
    setTime(1, "08:10");
    BellDay day(player_);
    ASSERT_TRUE(day.setUp(clock_.now()));
    EXPECT_EQ(day.weekday(), 2);
    EXPECT_EQ(day.dayName(), "SALI");
    EXPECT_EQ(day.programme(), 3);
    EXPECT_EQ(day.boxes.value(1), "08:10");
    // No kind has a sound of its own yet, so setUp fills in the default name and 15 seconds, and
    // the default files must really be on disk. A WAV file starts with "RIFF" and carries "WAVE"
    // at byte 8.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(day.sound(row), defaultSound(row));
        EXPECT_EQ(day.duration(row), 15);
        QFile wav(path(defaultSound(row)));
        ASSERT_TRUE(wav.open(QIODevice::ReadOnly)) << row;
        const QByteArray head = wav.read(44);
        EXPECT_TRUE(head.startsWith("RIFF") && head.mid(8, 4) == "WAVE") << row;
        EXPECT_GT(wav.size(), 10000) << row;
    }
    // A kind with its own file keeps its duration, even 0.
    setKind(2, "ozl/own.wav", 0);
    ASSERT_TRUE(day.setUp(clock_.now()));
    EXPECT_EQ(day.duration(2), 0);
    // A 0 can be read from the table but not set through setDuration, which answers false and
    // leaves the value as it was.
    EXPECT_FALSE(day.setDuration(2, 0));
    EXPECT_EQ(day.duration(2), 0);
}

// Opened at 08:09:59 the 08:10 bell starts at 08:10:00; a duration of 15 stops on the 16th
// countdown tick, and the bell due inside the ring is passed over.
TEST_F(BellTest, RingsOnItsSecondAndCountsDown) {
    setTime(1, "08:10");
    setTime(4, "08:10");  // the same time in an entry box (higher): rung once
    setTime(5, "08:11");  // falls inside the ring
    setTime(6, "09:00");
    setKind(1, "ozl/giris.wav", 15);
    setKind(2, "ozl/ogretmen.wav", 15);
    BellDay day(player_);
    ASSERT_TRUE(day.setUp(clock_.now()));
    // Boxes 1 and 4 tie at 08:10 and the higher one is chosen. Both are of kind 1, so the entry
    // sound is the one expected below.
    EXPECT_EQ(day.next().box, 4);
    EXPECT_EQ(day.checkTick(clock_.now()), BellDay::Event::None);
    EXPECT_TRUE(player_.played.isEmpty());
    EXPECT_EQ(day.checkTick(at(8, 10, 0)), BellDay::Event::Rang);
    EXPECT_EQ(player_.played, QStringList{"ozl/giris.wav"});
    for (int t = 1; t <= 15; ++t) EXPECT_FALSE(day.countdownTick(at(8, 10, t))) << t;
    EXPECT_TRUE(player_.playing());
    // At 08:11:16 the 08:11 bell is 16 seconds late and would still be within its minute. It is
    // dropped because the next bell is chosen afresh from the time at which the ring ends.
    EXPECT_TRUE(day.countdownTick(at(8, 11, 16)));
    EXPECT_FALSE(player_.playing());
    EXPECT_EQ(player_.played.size(), 1);
    EXPECT_EQ(day.next().box, 6);
    EXPECT_TRUE(day.next().passed[1] && day.next().passed[4] && day.next().passed[5]);
}

// The PC's clock is set back while a bell rings (a time server, a hand on the clock): the bell
// already rung today stays rung, on this screen and on the day's later choices.
TEST_F(BellTest, ClockSetBackDuringARingDoesNotRingTheSameBellAgain) {
    setTime(1, "08:10");
    setTime(4, "08:10");
    setTime(6, "09:00");
    setKind(1, "ozl/giris.wav", 5);
    setKind(2, "ozl/ogretmen.wav", 5);
    BellDay day(player_);
    ASSERT_TRUE(day.setUp(clock_.now()));
    EXPECT_EQ(day.checkTick(at(8, 10, 0)), BellDay::Event::Rang);
    for (int t = 1; t <= 5; ++t) EXPECT_FALSE(day.countdownTick(at(8, 10, t)));
    // The clock went back two minutes on the last countdown tick.
    EXPECT_TRUE(day.countdownTick(at(8, 8, 6)));
    // By the clock alone, 08:08:06, both 08:10 bells would be pending again. BellDay has to
    // remember what it rang, for box 1 as well, which shared the time of box 4.
    EXPECT_EQ(day.next().box, 6);
    EXPECT_TRUE(day.next().passed[1] && day.next().passed[4]);
    for (int s = 7; s < 60; ++s) EXPECT_EQ(day.checkTick(at(8, 8, s)), BellDay::Event::None);
    // The checks jump to and fro between 08:09 and 08:10, so the rung bell comes due sixty times
    // over and must stay silent each time.
    for (int s = 0; s < 60; ++s) {
        EXPECT_EQ(day.checkTick(at(8, 9, s)), BellDay::Event::None);
        EXPECT_EQ(day.checkTick(at(8, 10, s)), BellDay::Event::None);
    }
    EXPECT_EQ(player_.played.size(), 1);
    // A choice made afresh (a box time typed on the screen) keeps it rung too.
    day.boxes[6] = "09:30";
    // The new time lives in the boxes in memory only, and next() follows it after chooseNext. The
    // choice is made at 08:09, before the rung bell's time, so the memory of the ring has to
    // survive it.
    day.chooseNext(at(8, 9, 0));
    EXPECT_EQ(day.next().box, 6);
    EXPECT_EQ(day.checkTick(at(8, 10, 0)), BellDay::Event::None);
    // The next day starts with nothing rung.
    clock_.set(QDateTime(QDate(2015, 3, 4), QTime(8, 0)));
    // 4 March is a Wednesday, which runs programme 1. Box 1 gets the same 08:10 that rang the day
    // before, so the ring below shows that the memory was emptied with the date.
    setTime(1, "08:10", 1);
    EXPECT_EQ(day.checkTick(clock_.now()), BellDay::Event::NewDay);
    EXPECT_EQ(day.checkTick(QDateTime(QDate(2015, 3, 4), QTime(8, 10))), BellDay::Event::Rang);
}

TEST_F(BellTest, SkippedTickStillRingsAndLateBellIsLogged) {
    setTime(1, "08:10");
    setTime(2, "08:30");
    setTime(3, "08:40");
    setKind(1, "ozl/giris.wav", 5);
    BellDay day(player_);
    ASSERT_TRUE(day.setUp(clock_.now()));
    EXPECT_EQ(day.checkTick(at(8, 10, 1)), BellDay::Event::Rang);  // the tick of 08:10:00 never came
    // A duration of 5 needs six ticks: five count down and the sixth stops the sound.
    for (int t = 0; t < 6; ++t) day.countdownTick(at(8, 10, 2 + t));
    EXPECT_FALSE(day.ringing());
    EXPECT_EQ(day.next().box, 2);
    // The PC was asleep from 08:20 to 08:35: the 08:30 bell is logged as missed, 08:40 is next.
    EXPECT_EQ(day.checkTick(at(8, 35, 0)), BellDay::Event::Missed);
    // Still the one ring from 08:10: a missed bell, here five minutes late, is logged but not
    // played afterwards.
    EXPECT_EQ(player_.played.size(), 1);
    EXPECT_EQ(day.next().box, 3);
    ASSERT_TRUE(kc::dosyaac(kc::currentLogName(), kc::LogFolder));
    kp::Table& log = kp::ws()[kc::currentLogName()];
    ASSERT_EQ(log.reccount(), 1);
    ASSERT_TRUE(log.go(1));
    // The log entry carries the time the bell was due, not the 08:35 at which it was noticed.
    EXPECT_EQ(log.c("kayit").trimmed(), "08:30");
}

TEST_F(BellTest, MissingFileIsToldWithoutWaitingAndTheNextBellChosen) {
    setTime(1, "08:10");
    setTime(4, "08:20");
    setKind(1, "ozl/yok.wav", 15);
    BellDay day(player_);
    ASSERT_TRUE(day.setUp(clock_.now()));
    EXPECT_EQ(day.checkTick(at(8, 10, 0)), BellDay::Event::Missing);
    ASSERT_EQ(dialogs_.texts("wait"), QStringList{QString::fromUtf8("dosya bulunamadı")});
    // A message that waited for a key would hold up the checks for the bells that follow.
    EXPECT_TRUE(dialogs_.calls.last().noWait);
    EXPECT_FALSE(day.ringing());
    EXPECT_EQ(day.next().box, 4);
    // One second later 08:10 is still within its minute. The bell was passed over when its file
    // was not found, otherwise the message would come back on every tick until 08:11.
    EXPECT_EQ(day.checkTick(at(8, 10, 1)), BellDay::Event::None);
    EXPECT_EQ(dialogs_.texts("wait").size(), 1);
}

TEST_F(BellTest, NewDayLoadsItsProgramme) {
    setTime(1, "08:10");             // Tuesday: programme 3
    setTime(1, "07:45", 1);          // Wednesday: programme 1
    setNow(QDate(2015, 3, 3), QTime(23, 59, 59));
    BellDay day(player_);
    ASSERT_TRUE(day.setUp(clock_.now()));
    // At 23:59:59 the last bell of Tuesday's programme is behind the clock, so nothing is pending
    // until the date changes.
    EXPECT_EQ(day.next().box, -1);
    EXPECT_EQ(day.checkTick(QDateTime(QDate(2015, 3, 4), QTime(0, 0, 0))), BellDay::Event::NewDay);
    EXPECT_EQ(day.dayName(), QString::fromUtf8("ÇARŞAMBA"));
    EXPECT_EQ(day.programme(), 1);
    EXPECT_EQ(day.next().box, 1);
    EXPECT_EQ(day.next().seconds, 7 * 3600 + 45 * 60);
}

TEST_F(BellTest, EditorStoresChecksAndReloads) {
    kc::LessonHoursEditor e;
    e.box(1, 0)->setText("8");
    e.box(1, 1)->clear();
    e.box(1, 2)->setText("7:50");
    e.box(2, 1)->setText("24:00");
    // The button's arguments are programme and weekday: this gives Tuesday programme 3. A day has
    // one programme, so the other two buttons of that day must go pale.
    QTest::mouseClick(e.dayButton(3, 2), Qt::LeftButton);
    EXPECT_EQ(e.dayButton(3, 2)->palette().color(QPalette::Button), QColor(0, 234, 0));
    EXPECT_EQ(e.dayButton(1, 2)->palette().color(QPalette::Button), QColor(235, 255, 216));
    EXPECT_EQ(e.dayButton(2, 2)->palette().color(QPalette::Button), QColor(235, 255, 216));
    ASSERT_TRUE(zil_->go(1));
    EXPECT_EQ(zil_->n("gun2"), 3);  // from the fixture; cleared to show the save writes it
    ASSERT_TRUE(zil_->replace("gun2", kp::Value(0)));
    e.box(3, 1)->setText("1030");
    QTest::mouseClick(e.saveButton(), Qt::LeftButton);

    // hata() reports the errors but does not stop the save: the starred 24:00 and the 07:50 that
    // comes after 08:00 are marked, and the checks below find 07:50 stored all the same.
    EXPECT_TRUE(e.hata());
    EXPECT_EQ(e.box(1, 0)->text(), "08:00");
    EXPECT_EQ(e.box(1, 2)->palette().color(QPalette::Base), QColor(255, 22, 22));
    EXPECT_EQ(e.box(1, 0)->palette().color(QPalette::Base), QColor(Qt::white));
    EXPECT_EQ(e.box(2, 1)->text(), "**:**");
    ASSERT_FALSE(dialogs_.texts("wait").isEmpty());
    EXPECT_EQ(dialogs_.texts("wait").last(), "Saat ayarlarınızda hata var");
    EXPECT_TRUE(dialogs_.calls.last().noWait);
    kp::Table& t = kp::ws()["zil"];
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.c("zilprog1").trimmed(), "08:00");
    EXPECT_EQ(t.n("gun2"), 3);
    EXPECT_EQ(t.n("gun6"), 2);
    ASSERT_TRUE(t.go(2));
    EXPECT_EQ(t.c("zilprog1").trimmed(), "");
    EXPECT_EQ(t.c("zilprog3").trimmed(), "10:30");
    ASSERT_TRUE(t.go(3));
    EXPECT_EQ(t.c("zilprog1").trimmed(), "07:50");
    // The lesson start times come from the stored programmes: Tuesday's first hour is 10:30.
    EXPECT_EQ(ctx()._derssaat(1, 2), "10:30");
    // Hour first, weekday second. Monday has no programme (gun1 is 0), so its first hour is blank.
    EXPECT_EQ(ctx()._derssaat(1, 1), "");
}

TEST_F(BellTest, EditorClosedWithoutSavingChangesNothing) {
    {
        kc::LessonHoursEditor e;
        e.box(1, 1)->setText("06:00");
        // Programme 2 for Monday. Like the typed time it must stay in the editor until the save
        // button is pressed.
        e.gunsec(2, 1);
        e.close();
    }
    ASSERT_TRUE(zil_->go(2));
    EXPECT_EQ(zil_->c("zilprog1").trimmed(), "08:00");
    ASSERT_TRUE(zil_->go(1));
    EXPECT_EQ(zil_->n("gun1"), 0);
}

TEST_F(BellTest, ScreenRingsThroughItsTimers) {
    setTime(1, "08:10");
    setTime(4, "09:00");
    setKind(1, "ozl/giris.wav", 1);
    kc::BellScreen s;
    s.resize(1024, 768);
    EXPECT_EQ(s.dayBox()->text(), "SALI");
    // Blue marks the bell that comes next; once it has rung its box turns green and the blue moves
    // on to box 4.
    EXPECT_EQ(s.box(1)->palette().color(QPalette::Base), QColor(0, 128, 255));
    EXPECT_TRUE(s.checkTimer()->isActive());
    EXPECT_FALSE(s.countdownTimer()->isActive());
    EXPECT_EQ(s.startOption(2)->isChecked(), true);
    s.show();
    QTest::qWait(20);
    kt::saveScreenshot(s.grab(), "kurum_bellscreen");

    clock_.advanceSeconds(1);
    // The timers are fired by hand after the clock is moved, so no real second has to pass. The
    // two take turns: the check timer rests while a bell rings, and the countdown timer hands back
    // to it at the end.
    s.checkTimer()->fire();
    EXPECT_EQ(player_.played, QStringList{"ozl/giris.wav"});
    EXPECT_FALSE(s.checkTimer()->isActive());
    EXPECT_TRUE(s.countdownTimer()->isActive());
    EXPECT_TRUE(s.countdownPanel()->isVisibleTo(&s));
    for (int t = 0; t < 2; ++t) {
        clock_.advanceSeconds(1);
        s.countdownTimer()->fire();
    }
    EXPECT_FALSE(player_.playing());
    EXPECT_TRUE(s.checkTimer()->isActive());
    EXPECT_FALSE(s.countdownTimer()->isActive());
    EXPECT_FALSE(s.countdownPanel()->isVisibleTo(&s));
    EXPECT_EQ(s.box(1)->palette().color(QPalette::Base), QColor(0, 234, 0));
    EXPECT_EQ(s.box(4)->palette().color(QPalette::Base), QColor(0, 128, 255));

    // A spinner at 0 is not stored; 20 is.
    s.durationSpin(1)->setValue(0);
    // The duration is still the 1 that setKind stored, so the spinner's 0 was dropped.
    ASSERT_TRUE(zil_->go(1));
    EXPECT_EQ(zil_->n("calsure"), 1);
    s.durationSpin(1)->setValue(20);
    EXPECT_EQ(zil_->n("calsure"), 20);
}

TEST_F(BellTest, ManualRingAndMelodyChange) {
    setKind(3, "ozl/cikis.wav", 2);
    kc::BellScreen s;
    const QString own = path("ozl/kendi.wav");
    ASSERT_TRUE(kp::writeToneWav(own, {{440, 100}}));
    // Queues the answer for the file dialog that changeMelody opens.
    dialogs_.files << own;
    s.changeMelody(2);
    EXPECT_EQ(dialogs_.calls.last().text, QString::fromUtf8("Öğretmen zili melodisini değiştir dosyası"));
    EXPECT_EQ(s.soundLabel(2)->text(), own);
    ASSERT_TRUE(zil_->go(2));
    EXPECT_EQ(zil_->c("sesdosya").trimmed(), own);

    QTest::mouseClick(s.ringButton(3), Qt::LeftButton);
    EXPECT_EQ(player_.current, "ozl/cikis.wav");
    EXPECT_EQ(s.countdownLabel()->text(), "2");
    // Brings the first ring into the middle of its countdown, so the next click has something to
    // interrupt.
    s.countdownTimer()->fire();
    // Another manual ring restarts with its own sound and duration (15, the default).
    QTest::mouseClick(s.ringButton(2), Qt::LeftButton);
    EXPECT_EQ(player_.current, own);
    EXPECT_EQ(s.countdownLabel()->text(), "15");
    // A tick shows the value and then lowers it: the first still shows 15, the fifteenth shows 1,
    // and the sixteenth shows 0 and stops the sound.
    for (int t = 0; t < 15; ++t) s.countdownTimer()->fire();
    EXPECT_EQ(s.countdownLabel()->text(), "1");  // the countdown shows 15 .. 0
    EXPECT_TRUE(s.countdownTimer()->isActive());
    s.countdownTimer()->fire();
    EXPECT_FALSE(player_.playing());
    EXPECT_TRUE(s.checkTimer()->isActive());

    // A missing file: told without waiting, nothing rings.
    setKind(1, "ozl/yok.mid", 5);
    // The record was changed after the screen had opened, so the ring has to read sound and
    // duration from the table again.
    s.manualRing(1);
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("dosya bulunamadı"));
    EXPECT_FALSE(s.countdownTimer()->isActive());
}

// In the bell-only start nobody is logged in: the hour settings and the start mode ask for the
// administrator.
TEST_F(BellTest, BellOnlyStartAsksTheAdministrator) {
    {
        // The inner block lets go of the settings table before the screen reads the start mode
        // from it.
        auto settings = kc::SettingsTable::open();
        ASSERT_TRUE(settings);
        ASSERT_TRUE(settings->setD(8, "zil"));
    }
    int asked = 0;
    bool admin = false;
    // Stands in for the login form and fills the two context fields the screen looks at. It
    // returns true both times, so the first round is a login that succeeds without administrator
    // rights.
    kc::BellScreen::setLoginRunner([&](QWidget*) {
        ++asked;
        ctx().mf_yer = admin ? 61 : 62;
        ctx().superyetki = admin;
        return true;
    });
    kc::BellScreen s;
    EXPECT_TRUE(s.startOption(1)->isChecked());
    QTest::mouseClick(s.startOption(2), Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    // A refused change must put the button back, or the screen would show a start mode that the
    // settings do not hold.
    EXPECT_TRUE(s.startOption(1)->isChecked());
    EXPECT_EQ(kc::SettingsTable::open()->d(8).trimmed(), "zil");
    EXPECT_EQ(dialogs_.lastText(), QString::fromUtf8("İşlem yetkiniz dahilinde değildir"));

    // Back to nobody logged in, so the next click has to ask again, this time with an
    // administrator answering.
    ctx().mf_yer = 0;
    ctx().superyetki = false;
    admin = true;
    QTest::mouseClick(s.startOption(2), Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(kc::SettingsTable::open()->d(8).trimmed(), "basla");
    // Logged in now: the editor opens without asking again.
    s.openHoursEditor();
    EXPECT_EQ(asked, 2);
    auto* editor = s.findChild<kc::LessonHoursEditor*>();
    ASSERT_NE(editor, nullptr);
    editor->resize(1024, 768);
    QTest::qWait(20);
    kt::saveScreenshot(editor->grab(), "kurum_hourseditor");
    // The runner is shared by the whole class and refers to the local variables of this test, so
    // it must be taken out before they go.
    kc::BellScreen::setLoginRunner({});
}

TEST_F(BellTest, RingWindowCountsDownAndCloses) {
    // The sound and the seconds reach the window through the context, so both are set before it is
    // built.
    ctx().calanzil = "ozl/surebasla.wav";
    ctx().toplamsaniye = 1;
    kc::RingWindow w;
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("ZİL"));
    EXPECT_EQ(player_.played, QStringList{"ozl/surebasla.wav"});
    w.timer()->fire();
    EXPECT_TRUE(w.isVisible());
    w.timer()->fire();
    EXPECT_FALSE(w.isVisible());
    // Counted below zero: the first tick takes 1 to 0, the second takes 0 to -1 and closes the
    // window, so one second needs two ticks here too.
    EXPECT_EQ(ctx().toplamsaniye, -1);
    EXPECT_FALSE(player_.playing());
}

}  // namespace

// The corridor screens' rules without windows: the ticker lines and their timing on the three
// screens, the ticker editor's writes and its change flag, today's session list, and the bells
// rung on a fake clock and player.
#include "bell/bellday.h"
#include "sessions/kiosk/board.h"
#include "sessions/kiosk/display_fixture.h"
#include "sessions/kiosk/ticker.h"
#include "sessions/kiosk/tickereditor.h"

namespace {

using namespace kc::display;

TEST(TickerText, LinesArePreparedForScrolling) {
    EXPECT_EQ(prepareTickerText(QStringLiteral("A\r\nB  ")), QString(65, u' ') + "A" + QString(10, u' ') + "B");
    EXPECT_EQ(prepareTickerText(QString()), QString());  // an empty active row ends at once
    const std::vector<TickerRow> rows = {{true, "bir", 0, 0}, {false, "iki", 255, 255}, {true, "üç", 65535, 16711680}};
    const auto lines = tickerLines(rows, blankBand());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, QString(65, u' ') + QString::fromUtf8("üç"));
    // Colours not set yet are drawn white on blue, never black on black.
    EXPECT_EQ(kc::colourFromNumber(lineTextColour(lines[0].textColour)), QColor(255, 255, 255));
    EXPECT_EQ(kc::colourFromNumber(lineBackColour(lines[0].backColour)), QColor(0, 0, 255));
    EXPECT_EQ(kc::colourFromNumber(lineTextColour(lines[1].textColour)), QColor(255, 255, 0));
    EXPECT_EQ(kc::colourNumber(QColor(0, 0, 255)), 16711680);
    const auto none = tickerLines({{false, "x", 0, 0}}, blankBand());
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].text, QString(65, u' '));
    EXPECT_EQ(kc::colourFromNumber(none[0].backColour), QColor(255, 0, 0));
}

// Ticks until the ticker leaves its present line.
int ticksToNextLine(Ticker& t) {
    const int line = t.line();
    for (int n = 1; n < 5000; ++n) {
        t.tick();
        if (t.line() != line) return n;
    }
    return -1;
}

TEST(TickerTiming, CorridorLinesMoveOnAndTheTableIsReadAgain) {
    const QString long250(250, u'x');
    std::vector<TickerRow> rows = {{true, long250, 0, 0}, {true, long250, 0, 0}, {true, "", 0, 0}};
    Ticker t(Ticker::Kind::Corridor, [&] { return rows; });
    t.open();
    EXPECT_EQ(t.line(), 1);
    EXPECT_EQ(t.reads(), 1);
    EXPECT_EQ(ticksToNextLine(t), 315);  // the first line after opening: L ticks
    EXPECT_EQ(ticksToNextLine(t), 314);  // then L - 1: 62.8 seconds
    EXPECT_EQ(t.line(), 3);
    EXPECT_EQ(ticksToNextLine(t), 1);    // an empty line ends at the next tick
    EXPECT_EQ(t.line(), 1);
    // The text scrolls in from the right in the line's colours.
    t.tick();
    EXPECT_EQ(t.shown(), QString(64, u' '));
    t.tick();
    EXPECT_EQ(t.shown(), QString(63, u' ') + "x");
    EXPECT_EQ(t.backColour(), QColor(0, 0, 255));

    // Three short lines: the 20th line end reads the table again and starts with line 1, not 3.
    rows = {{true, "a", 0, 0}, {true, "b", 0, 0}, {true, "c", 0, 0}};
    Ticker s(Ticker::Kind::Corridor, [&] { return rows; });
    s.open();
    int ends = 0;
    while (ends < 19) ends += ticksToNextLine(s) > 0;
    EXPECT_EQ(s.line(), 2);  // after 19 line ends
    EXPECT_EQ(s.reads(), 1);
    rows.push_back({true, "d", 0, 0});
    ticksToNextLine(s);
    EXPECT_EQ(s.reads(), 2);
    EXPECT_EQ(s.line(), 1);
    EXPECT_EQ(s.lineCount(), 4);
}

TEST(TickerTiming, VideoScreenFallsBackToTheInstitutionAndRereadsAfterACycle) {
    std::vector<TickerRow> rows;
    const TickerLine name{QStringLiteral("ÖRNEK KURS   "), 16777215, 255};
    Ticker t(Ticker::Kind::Video, [&] { return rows; }, name);
    t.open();
    t.tick();
    EXPECT_EQ(t.shown(), QString::fromUtf8("RNEK KURS   "));  // from position 2: no blank run first
    EXPECT_EQ(t.backColour(), QColor(255, 0, 0));

    // One short line: it repeats without reading; the first reading comes at the end of a cycle
    // after more than 500 ticks since opening (counted from 19).
    rows = {{true, "abc", 0, 0}};
    Ticker v(Ticker::Kind::Video, [&] { return rows; }, name);
    v.open();
    int readAt = 0;
    for (int n = 1; n <= 700 && !readAt; ++n) {
        v.tick();
        if (v.reads() == 2) readAt = n;
    }
    EXPECT_GE(readAt, 482);
    EXPECT_LT(readAt, 482 + 68);
}

TEST(TickerTiming, BoardReloadsWhenTheFlagIsRaised) {
    std::vector<TickerRow> rows = {{true, "eski bir", 0, 0}, {true, "eski iki", 0, 0}};
    bool flag = false;
    int looked = 0;
    Ticker t(Ticker::Kind::Board, [&] { return rows; }, blankBand(), [&] {
        ++looked;
        const bool was = flag;
        flag = false;
        return was;
    });
    t.open();
    for (int n = 0; n < 61; ++n) t.tick();
    EXPECT_EQ(looked, 1);
    EXPECT_EQ(t.reads(), 1);  // no change flagged: the lines stay
    rows = {{true, "yeni", 0, 0}};
    flag = true;
    for (int n = 0; n < 61 && t.reads() == 1; ++n) t.tick();
    EXPECT_EQ(t.reads(), 2);
    EXPECT_FALSE(flag);
    EXPECT_EQ(t.line(), 1);
    EXPECT_EQ(t.lineCount(), 1);
    EXPECT_EQ(t.width(), 65);
}

class DisplayRules : public kt::DisplayTest {};

TEST_F(DisplayRules, TickerTableIsCreatedWithItsHundredRows) {
    TickerEditor e;
    ASSERT_TRUE(e.open());
    EXPECT_EQ(e.rowCount(), 100);
    const TickerRow r3 = e.row(3);
    EXPECT_TRUE(r3.active);
    EXPECT_EQ(r3.textColour, 65535);
    EXPECT_EQ(r3.backColour, 16711680);
    EXPECT_FALSE(e.row(4).active);
    for (int r : {1, 2}) {
        EXPECT_TRUE(e.row(r).active);
        EXPECT_FALSE(e.row(r).text.contains(u'.') && e.row(r).text.contains(QStringLiteral("www"))) << r;
        EXPECT_FALSE(e.row(r).text.contains(QStringLiteral("2014"))) << r;
        EXPECT_EQ(e.row(r).textColour, 0) << r;
    }
    // A peer reads the same rows.
    const QStringList got = kt::runPython(
        "t=dbf.Table(sys.argv[1]);t.open(dbf.READ_ONLY)\n"
        "print(len(t));r=t[2];print(r.renky,r.renkz,r.ay_aktif)\n",
        {path(kc::tablePath("altyazi2", kc::DataFolder))});
    EXPECT_EQ(got, (QStringList{"100", "65535 16711680 1"}));
}

TEST_F(DisplayRules, EditorWritesDefaultsQuietlyAndFlagsChangesOnClose) {
    kp::Table& t = ticker();
    ASSERT_TRUE(t.go(1));
    ASSERT_TRUE(t.replace("aydegisti", kp::Value(0)));
    TickerEditor e;
    ASSERT_TRUE(e.open());
    ASSERT_TRUE(e.makeCurrent(1));
    ASSERT_TRUE(e.makeCurrent(2));
    EXPECT_EQ(e.row(1).textColour, kDefaultTextColour);
    EXPECT_EQ(e.row(1).backColour, kDefaultBackColour);
    EXPECT_EQ(e.row(2).backColour, kDefaultBackColour);
    EXPECT_EQ(e.row(3).textColour, 65535);  // not made current: as it was
    // Black and a cancelled dialog change nothing; the same text again is no change.
    ASSERT_TRUE(e.setTextColour(QColor(0, 0, 0)));
    ASSERT_TRUE(e.setBackColour(QColor()));
    ASSERT_TRUE(e.setText(e.row(2).text + "   "));
    EXPECT_EQ(e.row(2).textColour, kDefaultTextColour);
    EXPECT_FALSE(e.changed());

    // The video path: longer than the row holds is refused, nothing stored; a fitting one is
    // stored and is no change to the lines.
    const QString longPath = "/home/okul/" + QString(60, u'v') + ".mpg";
    const kp::Status refused = e.setVideo(longPath);
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message().contains(QString::number(longPath.size())));
    EXPECT_EQ(e.video(), QString());
    ASSERT_TRUE(e.setVideo("video/tanitim.mpg"));
    EXPECT_EQ(e.video(), "video/tanitim.mpg");
    ASSERT_TRUE(e.close());
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.n("aydegisti"), 0);

    TickerEditor f;
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.makeCurrent(5));
    ASSERT_TRUE(f.setText(QStringLiteral("Yarın deneme sınavı var")));
    ASSERT_TRUE(f.setBackColour(QColor(0, 128, 0)));
    EXPECT_TRUE(f.changed());
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.n("aydegisti"), 0);  // raised only when the editor closes
    ASSERT_TRUE(f.close());
    ASSERT_TRUE(t.go(1));
    EXPECT_EQ(t.n("aydegisti"), 1);
    ASSERT_TRUE(t.go(5));
    EXPECT_EQ(t.s("altyazi"), QString::fromUtf8("Yarın deneme sınavı var"));
    EXPECT_EQ(t.n("renkz"), 128 * 256);

    EXPECT_EQ(charsLeft(QString()), 250);
    EXPECT_EQ(charsLeft(QString(250, u'a')), 0);
    EXPECT_EQ(charsLeft("ab  "), 248);
}

TEST(TickerPreview, TextEntersFromTheRightAndStartsAgain) {
    Preview p;
    p.restart(QStringLiteral("ab"));
    p.tick();
    EXPECT_EQ(p.shown(), QString(55, u' '));
    p.tick();
    EXPECT_EQ(p.shown(), QString(54, u' ') + "a");
    for (int i = 0; i < 54; ++i) p.tick();
    EXPECT_EQ(p.shown(), "ab");
    p.tick();
    EXPECT_EQ(p.shown(), "b");
    // 55 + 57 = 112 positions, then position 1 again.
    for (int i = 0; i < 112 - 57 - 1; ++i) p.tick();
    EXPECT_EQ(p.shown(), QString());
    p.tick();
    EXPECT_EQ(p.shown(), QString(55, u' '));
}

TEST_F(DisplayRules, TheListHoldsTodaysRealSessionsByHour) {
    addSession(day(), 5, "ALİ VELİ", "AYŞE HOCA");
    addSession(day(), 2, "CAN ER", "AYŞE HOCA");
    addSession(day(), 5, "KAPALI", "AYŞE HOCA");
    addSession(day(), 3, "DENİZ AK", "KAPALI");
    addSession(day(), 3, "", "AYŞE HOCA");
    addSession(day(), 4, "EDA SU", "AYŞE HOCA", 9);  // a payment row
    addSession(day().addDays(1), 1, "FUAT EL", "AYŞE HOCA");
    addSession(day(), 2, "GÜL ÇAM", "MEHMET HOCA");
    auto names = [](const std::vector<SessionLine>& l) {
        QStringList n;
        for (const auto& s : l) n << QStringLiteral("%1 %2").arg(s.saat1).arg(s.ogrenci);
        return n;
    };
    EXPECT_EQ(names(sessionsOf(birebir(), day(), 0)),
              (QStringList{"2 CAN ER", QString::fromUtf8("2 GÜL ÇAM"), QString::fromUtf8("5 ALİ VELİ")}));
    EXPECT_EQ(names(sessionsOf(birebir(), day(), 3)), QStringList{QString::fromUtf8("5 ALİ VELİ")});
    const auto blank = sessionsOf(birebir(), day().addDays(2), 0);
    ASSERT_EQ(blank.size(), 1u);
    EXPECT_TRUE(blank[0].ogrenci.isEmpty() && blank[0].saat1 == 0);
}

TEST_F(DisplayRules, ListStepsEverySecondAndIsQueriedAgainOnThe121st) {
    addSession(day(), 1, "ALİ VELİ", "AYŞE HOCA");
    addSession(day(), 2, "CAN ER", "AYŞE HOCA");
    addSession(day(), 4, "DENİZ AK", "AYŞE HOCA");
    setBell(4, "08:50");  // entry bell of hour 2 pending
    Board b(player_, Board::WithBells);
    ASSERT_TRUE(b.open(clock_.now()));
    EXPECT_EQ(b.dayName(), "SALI");
    EXPECT_EQ(b.sessions().size(), 3u);  // the first list holds the whole day
    EXPECT_EQ(b.dersno(), 2);
    for (int n = 1; n <= 120; ++n) EXPECT_FALSE(b.listTick()) << n;
    EXPECT_EQ(b.current(), 120 % 3);
    EXPECT_TRUE(b.listTick());
    EXPECT_EQ(b.current(), 0);
    EXPECT_EQ(b.sessions().size(), 2u);  // hour 1 has dropped out
}

TEST_F(DisplayRules, BellsRingOnceWhenReachedAndPassOverWhatTheRingCovered) {
    setBell(1, "08:00");
    setBell(3, "09:40");  // exit of hour 1
    setBell(4, "09:40");  // entry of hour 2: the higher box wins
    setBell(7, "10:00");
    setKind(1, "ozl/giris.wav", 3);
    setKind(3, "ozl/cikis.wav", 3);
    clock_.set(at(8, 0, 40));
    Board b(player_, Board::WithBells);
    ASSERT_TRUE(b.open(clock_.now()));
    EXPECT_EQ(b.boxState(1), BoxState::Passed);  // opened inside its minute: green, not rung
    EXPECT_EQ(b.boxState(4), BoxState::Pending);
    EXPECT_EQ(b.boxState(3), BoxState::NotYet);
    EXPECT_EQ(b.dersno(), 2);
    EXPECT_EQ(b.clockTick(at(8, 0, 41)), Board::Event::None);
    EXPECT_TRUE(player_.played.isEmpty());

    // 09:40: one ring with the entry bell's sound, reached on a late tick as well.
    EXPECT_EQ(b.clockTick(at(9, 39, 59)), Board::Event::None);
    EXPECT_EQ(b.clockTick(at(9, 40, 1)), Board::Event::Rang);
    EXPECT_EQ(player_.played, QStringList{"ozl/giris.wav"});
    EXPECT_EQ(b.secondsLeft(), 3);
    Board::Event e = Board::Event::None;
    int ticks = 0;
    while (e != Board::Event::RingEnded && ticks < 10) e = b.clockTick(at(9, 40, 2 + ticks++));
    EXPECT_EQ(ticks, 4);  // three seconds and one more
    EXPECT_EQ(player_.played.size(), 1);
    EXPECT_FALSE(player_.playing());
    EXPECT_EQ(b.boxState(3), BoxState::Passed);
    EXPECT_EQ(b.boxState(4), BoxState::Passed);
    EXPECT_EQ(b.boxState(7), BoxState::Pending);
    EXPECT_EQ(b.dersno(), 3);

}

TEST_F(DisplayRules, LongRingCoversTheNextBell) {
    setBell(4, "10:00");
    setBell(5, "10:01");
    setBell(7, "11:00");
    setKind(1, "ozl/giris.wav", 75);
    clock_.set(at(9, 59, 50));
    Board b(player_, Board::WithBells);
    ASSERT_TRUE(b.open(clock_.now()));
    EXPECT_EQ(b.clockTick(at(10, 0, 0)), Board::Event::Rang);
    QDateTime now = at(10, 0, 0);
    Board::Event e = Board::Event::None;
    while (e != Board::Event::RingEnded) {
        now = now.addSecs(1);
        e = b.clockTick(now);
        ASSERT_LT(now, at(10, 5));
    }
    EXPECT_EQ(now, at(10, 1, 16));
    EXPECT_EQ(b.boxState(5), BoxState::Passed);
    EXPECT_EQ(b.boxState(7), BoxState::Pending);
    EXPECT_EQ(b.clockTick(now.addSecs(1)), Board::Event::None);
    EXPECT_EQ(player_.played, QStringList{"ozl/giris.wav"});
}

TEST_F(DisplayRules, MissingSoundIsToldForNineSecondsAndANewDayIsTaken) {
    setBell(0, "07:45");  // the assembly bell: hour 0, row 1's sound
    setBell(4, "08:50");
    setKind(1, "ozl/yok.wav", 15);
    addSession(day(), 2, "ALİ VELİ", "AYŞE HOCA");
    addSession(day().addDays(1), 3, "CAN ER", "AYŞE HOCA");
    Board b(player_, Board::WithBells);
    ASSERT_TRUE(b.open(clock_.now()));
    EXPECT_EQ(b.boxState(0), BoxState::Pending);
    EXPECT_EQ(b.dersno(), 0);
    EXPECT_EQ(b.clockTick(at(7, 45, 0)), Board::Event::Missing);
    ASSERT_EQ(dialogs_.texts("wait"), QStringList{QString::fromUtf8("dosya bulunamadı")});
    EXPECT_EQ(dialogs_.calls.last().timeout, 9);
    EXPECT_TRUE(dialogs_.calls.last().noWait);
    EXPECT_TRUE(player_.played.isEmpty());
    EXPECT_EQ(b.boxState(4), BoxState::Pending);
    EXPECT_EQ(b.dersno(), 2);

    // Left on past midnight: Wednesday's list and bells.
    ASSERT_TRUE(zil().go(1));
    ASSERT_TRUE(zil().replace("gun3", kp::Value(1)));
    EXPECT_EQ(b.clockTick(QDateTime(day().addDays(1), QTime(0, 0, 1))), Board::Event::NewDay);
    EXPECT_EQ(b.bugun(), day().addDays(1));
    EXPECT_EQ(b.dayName(), QString::fromUtf8("ÇARŞAMBA"));
    ASSERT_EQ(b.sessions().size(), 1u);
    EXPECT_EQ(b.sessions()[0].ogrenci, "CAN ER");
    EXPECT_EQ(b.boxState(0), BoxState::Pending);

    Board board(player_, Board::WithoutBells);
    ASSERT_TRUE(board.open(at(23, 59, 59)));
    EXPECT_FALSE(board.hasBells());
    EXPECT_EQ(board.clockTick(at(23, 59, 59).addSecs(1)), Board::Event::NewDay);
    EXPECT_EQ(board.sessions()[0].ogrenci, "CAN ER");
}

}  // namespace

#pragma once
// Rules of the school bell, without windows: the times of the bell boxes, the bell kinds and the
// choice of the next bell. A programme has 61 boxes: box 0 the assembly bell, then per lesson
// hour p the entry (3p-2), teacher (3p-1) and exit (3p) bells; box b lives in row b+1 of `zil`.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kc::bell {

constexpr int kBoxes = 61;

// The lesson-hours editor's form of a typed time: "8:5" -> "08:05", "0830" -> "08:30",
// "8" -> "08:00", "08:60" -> "08:00"; an hour of 24 or more (also "830", read as hour 83)
// gives "**:**", as does a text with anything but digits beside its colon ("8a:30", "-5", "1.5").
// Blank stays blank.
QString normaliseTime(const QString& typed);

// Boxes (non-blank ones only, in order) earlier than the previous filled box: their indexes.
QList<int> outOfOrder(const QStringList& boxes);

// The row (1 entry, 2 teacher, 3 exit) whose sound and duration box b rings with.
int kindRow(int box);

// Caption of box b: "Toplanma zili", "Giriş", "Öğretmen", "Çıkış".
QString boxCaption(int box);

// Seconds after midnight of a box time, minutes resolution (hour from the first two characters,
// minutes from the last two).
int boxSeconds(const QString& time);

// The weekday's programme from its stored number: outside 1..3 is programme 1.
inline int programmeOf(int stored) { return stored >= 1 && stored <= 3 ? stored : 1; }

// The next bell among `boxes` at `nowSeconds` (seconds of the current minute dropped): boxes
// whose time is not later than now are passed; of the others the earliest, the highest box on a
// tie. box -1: no next bell. A time in `rung` (seconds after midnight of the bells already rung
// today) is passed whatever the clock says, so a clock set back never rings a bell twice.
struct NextBell {
    int box = -1;
    int seconds = 0;
    QList<bool> passed;
};
NextBell chooseNext(const QStringList& boxes, int nowSeconds, const QSet<int>& rung = {});

// A pending bell rings when now has reached it and it is less than a minute late, so one
// skipped tick does not silence it. Later than that it is missed.
enum class Due { NotYet, Ring, Missed };
Due dueState(int pendingSeconds, int nowSeconds);

// Default sounds of the three bell kinds, relative to the program folder.
QString defaultSound(int kindRow);
constexpr int kDefaultDuration = 15;
// Writes the default sound files into `programFolder` where they are missing.
bool installDefaultSounds(const QString& programFolder);

}  // namespace kc::bell

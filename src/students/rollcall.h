#pragma once
// Rules of the roll-call sheets yoklamafis (no widgets): the class cursor `sil` of branch "001",
// the level ticks, and the teachers of lesson hours 1 to 8 of a date's weekday taken from the
// weekly timetable `birebir_s`.
#include <QDate>
#include <QString>

#include "platform/result.h"

namespace kc::students {

inline constexpr const char* kRollCallLayout = "yazici\\yoklamayaz";

// Opens sinif and birebir_s through the catalogue and builds `sil`: secim (0), sinifadi,
// hoca1 .. hoca8, one row per class of branch "001" with a name, in the class table's order.
kp::Status openRollCall();
// The level a class name starts with: its first two characters read as a number ("9-A" 9,
// "10-A" 10, "1A" 1; 0 when it does not start with a digit).
int classLevelOf(const QString& sinifadi);
// Ticks (or unticks) every class of level n.
void tickLevel(int level, bool on);
void tickAll(bool on);
void tickClass(int recno, bool on);
// The first cell number of a date's weekday in the timetable: Monday 1, ..., Sunday 121.
int weekdayBlockStart(const QDate& d);
// Fills hoca1 .. hoca8 of every ticked class from the timetable for `date` (teachers of one
// hour joined by a blank, cut to 20) and leaves `sil` showing only the ticked classes.
void fillTeachers(const QDate& date);
// Shows every class again (the ticks stay).
void showAllClasses();
// aktar := date, fill, preview yoklamayaz in long dates, then show all classes again.
kp::Status printRollCall(const QDate& date);
// Opens yoklamayaz in the layout editor over the ticked classes.
kp::Status designRollCall(const QDate& date);

}  // namespace kc::students

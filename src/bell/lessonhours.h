#pragma once
// Lesson start times: the bell table `zil` (data folder) holds in row 1 the bell programme (1..3)
// of each weekday (gun1 Monday .. gun7 Sunday) and, per programme, the start of lesson hour p in
// field zilprog<programme> of row 3p - 1.
#include "platform/result.h"

namespace kc {

// DERS_SAAT_ATA: fills _derssaat(p, d) for hours 1..20 and weekdays 1..7 from the bell table and
// sets _maxsaat to the highest hour with a time on any weekday (at least 5). A weekday whose
// programme is outside 1..3 is written back as programme 1. Uses `zil` when it is open (opening
// it through the catalogue otherwise) and leaves it selected.
kp::Status DERS_SAAT_ATA();

}  // namespace kc

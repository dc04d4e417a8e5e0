#pragma once
// The candidates of one exam event (the table named by the event's `dosya`): opening them, the
// hall grid with each hall's count per session, hall exclusions (stssalon), the capacity check,
// registration numbers and seat numbers.
#include <QString>
#include <vector>

#include "platform/result.h"
#include "seating/seating.h"

namespace kp { class Table; }

namespace kc::seating {

// okuls (data folder), the candidate table ctx().aktifdosya (created when missing) and stssalon;
// every candidate whose sira is 0 gets its record number; the table is left on its first row.
kp::Status openCandidates();
kp::Table& candidates();

struct Hall {
    QString name;      // as in s_salon
    int capacity = 0;
    std::vector<int> counts;  // per session
    bool excluded = false;
};
// One hall per row of s_salon (deleted rows left out), counts 0.
std::vector<Hall> readHalls(int sessionCount);
// Counts every candidate with a date, time and hall into the first session with its label and
// the first hall with its name (trimmed). `skipRecno` leaves one candidate out (0: none).
void countCandidates(std::vector<Hall>& halls, const std::vector<Session>& sessions, int skipRecno = 0);
// Marks the halls that stssalon excludes from the event ctx().aktifdosya.
void markExclusions(std::vector<Hall>& halls);
kp::Status excludeHall(const QString& hall);
kp::Status includeHall(const QString& hall);  // removes every row of the pair

// A registration into `hall` and `session` (index into the sessions; -1: the hall without a
// session, which counts 0) is accepted while the hall's count there is below its capacity.
bool hasRoom(const Hall& hall, int session);
// The sira of the physically last row plus one (1 for an empty table); under the customer title
// a number below 1001 gets 1000 more.
int proposedNumber(bool customerTitle);
// sira 1, 2, 3 ... in record order.
kp::Status renumber();
// Seat numbers per group of equal date, time and hall, in record order, four characters
// right-aligned into okulkod; the table is left on its first row.
kp::Status numberSeats();

}  // namespace kc::seating

#pragma once
// Automatic placement of an event's candidates into its sessions and halls (the distribution
// screen "sts_dagit"): the figures the screen shows, the placement rule and its writing.
//
// A candidate counts as distributed while its date and time give a session of the event (not
// the placeholder of an event without dates) and its hall is a hall of the hall table. The rule
// places the candidates to distribute group after group (class level or class), by name within a
// group. A group goes whole into the first session (in session order) whose free seats take it,
// filling its halls in hall-table order, so that one level or class sits its exam at one time;
// the groups no single session can take then fill the seats left, in the same order. Excluded
// halls, halls without a name and a second hall of the same name are never used, and no hall
// gets more candidates than its capacity. Whoever does not fit stays without a session.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/result.h"
#include "seating/candidates.h"
#include "seating/seating.h"

namespace kc::seating {

enum class DistributionScope { Undistributed, All };
enum class DistributionGroup { ByLevel, ByClass };

// The class level a class text begins with ("9-A" 9, " 12 FEN" 12); 0 when it begins with no number.
int classLevel(const QString& sinif);

// One candidate as the rule sees it.
struct Entrant {
    int recno = 0;
    QString name;       // adisoyadi without surrounding blanks
    QString className;  // sinif without surrounding blanks
    int session = -1;   // index into the sessions; -1: not distributed
    int hall = -1;      // index into the halls (first of its name); -1: not distributed
    int seat = 0;       // okulkod read as a number (0: none)
    bool placed() const { return session >= 0 && hall >= 0; }
};

// What the rule writes into one candidate row: its session and hall (both -1: cleared) and its
// seat number within them (0: none).
struct Placement {
    int recno = 0;
    int session = -1;
    int hall = -1;
    int seat = 0;
    bool operator==(const Placement&) const = default;
};

struct DistributionPlan {
    std::vector<Placement> writes;  // in record order
    int placed = 0;    // candidates given a session and a hall
    int unplaced = 0;  // candidates to distribute that did not fit
};

// The halls the rule may use, in hall-table order: not excluded, named, the first of their name.
std::vector<int> usableHalls(const std::vector<Hall>& halls);
// The sessions of the event with a date (the placeholder is none).
std::vector<int> realSessions(const std::vector<Session>& sessions);

// The placement. Undistributed: the candidates not distributed are placed into the seats left
// free by the distributed ones (hall counts), which keep their session, hall and seat; a new
// candidate's seat follows the highest seat of its hall and session. All: every candidate is
// placed afresh into empty halls, seats 1, 2, 3 ... in record order within a hall and session,
// and whoever does not fit is cleared.
DistributionPlan planDistribution(const std::vector<Entrant>& entrants, const std::vector<Session>& sessions,
                                  const std::vector<Hall>& halls, DistributionScope scope, DistributionGroup group);

// ---- on the tables (the candidate table ctx().aktifdosya, s_salon, stssalon, sts_sinav) ----

// Opens whatever the screen needs and is not open yet (the candidate list leaves it all open)
// and makes the event ctx().aktifsinyer the current event row.
kp::Status openDistribution();

// The candidates (deleted rows excepted) in record order.
std::vector<Entrant> readEntrants(const std::vector<Session>& sessions, const std::vector<Hall>& halls);
// The halls with their counts and exclusions for the current event.
std::vector<Hall> countedHalls(const std::vector<Session>& sessions);

struct DistributionFigures {
    int total = 0;         // "Sınava Girecek Toplam Öğrenci Sayısı"
    int distributed = 0;   // "Dağıtımı Yapılmış"
    int toDistribute = 0;  // "Dağıtımı Yapılacak": the rest, or every candidate for All
    int capacity = 0;      // "Sınav Salonları Toplam Oturum Kapasitesi": usable halls' capacity x sessions
};
DistributionFigures distributionFigures(const std::vector<Entrant>& entrants, const std::vector<Session>& sessions,
                                        const std::vector<Hall>& halls, DistributionScope scope);

struct DistributionResult {
    int placed = 0;
    int unplaced = 0;
};
// "Dağıtımı Başlat": holds the whole candidate table, reads and counts it again, plans and
// writes the plan (date, time, hall and seat of each row under one lock). Refused without a
// change when another PC holds the table, when the event has no session or no usable hall, or
// when there is nobody to distribute; a write that fails puts back the rows written before it.
kp::Result<DistributionResult> distribute(DistributionScope scope, DistributionGroup group);
// The message after a distribution (how many were placed, how many did not fit).
QString distributionMessage(const DistributionResult& r);
// The question before all candidates are distributed again.
QString redistributeQuestion();

}  // namespace kc::seating

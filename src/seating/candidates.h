#pragma once
// The candidates of one exam event (the table named by the event's `dosya`): opening them, the
// hall grid with each hall's count per session, hall exclusions (stssalon), the capacity check,
// registration numbers and seat numbers.
#include <QString>
#include <memory>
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
// The first hall whose name equals `name`, both trimmed; -1 when there is none or the name is empty.
int findHall(const std::vector<Hall>& halls, const QString& name);
// The first session whose label `date` and `time` make (the placeholder included); -1 when none.
int findSession(const std::vector<Session>& sessions, const QDate& date, const QString& time);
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

// ---- the candidate list ----

// The certificate title of the current event row (sin_ifade): see certificateTitle, with the
// installation's customer title (setting "sinav_ozel_baslik").
QString currentCertificateTitle();
// The session list of the context: x_dersler holds the labels, maxtest their number.
void setSessionContext(const std::vector<Session>& sessions);
// The hall grid `tarsaat`: one row per hall of s_salon (deleted rows left out) with yeradi,
// kapasite, one count field SNV1 .. SNV<n> per session (all 0) and the exclusion flag YOK (0).
kp::Status buildHallGrid(int sessionCount);
// Opening the list of the event current in sts_sinav (ctx().aktifdosya): aktifyer 0, the tables
// (openCandidates), sin_ifade when the event row is there, the session list and the hall grid.
kp::Status openCandidateList();

// The number of candidates (deleted rows left out) per school, per class or per school and class,
// in a cursor with okul and/or sinif and `ogrencisayi`, ordered by school (by class for Class).
enum class CountBy { School, Class, SchoolAndClass };
kp::Result<std::shared_ptr<kp::Table>> candidateCounts(CountBy by);

// "Sil" asks this for the current candidate.
QString deleteQuestion();
// Deletes the current candidate and moves to the next one (the previous at the end).
kp::Status deleteCurrentCandidate();

}  // namespace kc::seating

/*
 * Plans which candidate sits in which session, hall and seat, and writes that plan into the
 * candidate table. distribute locks the table, reads sessions, halls and candidates into plain
 * vectors, hands them to planDistribution, and writes the resulting placements row by row.
 * Sessions and halls travel as indexes into those vectors, so one plan is valid only with the very
 * lists it was made from. The planning and figure functions touch no table; the reading functions
 * move the candidate table's row pointer, and openDistribution must have opened the tables before
 * them.
 */
#include "seating/distribution.h"

#include <algorithm>
#include <map>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::seating {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// A real session of the event (never the placeholder); -1 when none.
int sessionIndex(const std::vector<Session>& sessions, const QDate& date, const QString& time) {
    // A candidate without a date or time is not distributed, even if the placeholder session's
    // label would match such a row.
    if (!date.isValid() || kp::trim(time).isEmpty()) return -1;
    const int k = findSession(sessions, date, time);
    return k >= 0 && isPlaceholder(sessions[size_t(k)]) ? -1 : k;
}

// The order of the groups: levels upwards, classes alphabetically; no level (or no class) last.
bool groupBefore(const Entrant& a, const Entrant& b, DistributionGroup group) {
    // A strict ordering for sorting that also defines the groups: two candidates belong together
    // when neither comes before the other. By level, "9-A" and "9-B" are one group; by class they
    // are two.
    if (group == DistributionGroup::ByLevel) {
        const int la = classLevel(a.className), lb = classLevel(b.className);
        // Exactly one of the two has no level; the one with a level goes first. Without this,
        // level 0 would sort ahead of all others.
        if ((la == 0) != (lb == 0)) return lb == 0;
        return la < lb;
    }
    if (a.className.isEmpty() != b.className.isEmpty()) return b.className.isEmpty();
    return kp::trCompare(a.className, b.className) < 0;
}

// An index outside the counts reads as 0 taken seats rather than running past the vector.
int taken(const Hall& h, int session) {
    return session >= 0 && size_t(session) < h.counts.size() ? h.counts[size_t(session)] : 0;
}

}  // namespace

int classLevel(const QString& sinif) {
    const QString s = kp::trim(sinif);
    int level = 0;
    for (const QChar c : s) {
        if (!c.isDigit() || c.digitValue() < 0) break;
        level = level * 10 + c.digitValue();
        // "2016" reads 2, 20, 201 and stops there with 0, while "12 FEN" ends at the blank with
        // 12. Stopping early also keeps long digit strings from overflowing the int.
        if (level > 99) return 0;  // a year or a code, not a class level
    }
    return level;
}

std::vector<int> usableHalls(const std::vector<Hall>& halls) {
    std::vector<int> r;
    for (size_t i = 0; i < halls.size(); ++i) {
        const Hall& h = halls[i];
        if (h.excluded || kp::trim(h.name).isEmpty()) continue;
        // Candidates name their hall by text, so all of them count towards the first hall of that
        // name. A later duplicate would look empty and be filled a second time. It stays unused
        // even when the first one is excluded.
        if (findHall(halls, h.name) != int(i)) continue;  // a second hall of that name
        r.push_back(int(i));
    }
    return r;
}

// Returns indexes into the full list, placeholder still counted, so they fit Hall::counts and
// Placement::session.
std::vector<int> realSessions(const std::vector<Session>& sessions) {
    std::vector<int> r;
    for (size_t i = 0; i < sessions.size(); ++i)
        if (!isPlaceholder(sessions[i])) r.push_back(int(i));
    return r;
}

// Works in three passes: whole groups into one session each, leftover candidates into the
// remaining seats, then seat numbers. The hall counts must come from the same session list, since
// free seats are read from them by session index.
DistributionPlan planDistribution(const std::vector<Entrant>& entrants, const std::vector<Session>& sessions,
                                  const std::vector<Hall>& halls, DistributionScope scope, DistributionGroup group) {
    const bool all = scope == DistributionScope::All;
    std::vector<const Entrant*> queue;
    for (const Entrant& e : entrants)
        if (all || !e.placed()) queue.push_back(&e);
    // Equal names fall back to the record number, so the same input gives the same plan each time.
    std::stable_sort(queue.begin(), queue.end(), [group](const Entrant* a, const Entrant* b) {
        if (groupBefore(*a, *b, group)) return true;
        if (groupBefore(*b, *a, group)) return false;
        const int byName = kp::trCompare(a->name, b->name);
        if (byName != 0) return byName < 0;
        return a->recno < b->recno;
    });

    // The free seats, session by session, hall by hall.
    struct Place {
        int session, hall, free;
    };
    // Places of one session lie next to each other, in session order; the group search below walks
    // them as consecutive blocks and depends on that.
    std::vector<Place> places;
    const std::vector<int> usable = usableHalls(halls);
    for (int s : realSessions(sessions))
        for (int h : usable) {
            const Hall& hall = halls[size_t(h)];
            // A hall for 20 with 15 taken offers 5 seats when only the rest is distributed, and
            // all 20 when everybody is placed afresh. Full halls are left out, and a negative
            // capacity counts as 0.
            const int free = std::max(hall.capacity, 0) - (all ? 0 : taken(hall, s));
            if (free > 0) places.push_back({s, h, free});
        }

    DistributionPlan plan;
    // Only record numbers are collected here, because seating runs in group and name order while
    // seats are numbered in record order afterwards.
    std::map<std::pair<int, int>, std::vector<int>> newcomers;  // (session, hall) -> record numbers
    // Keyed by record number, which yields the writes in record order with one per candidate.
    std::map<int, Placement> writes;
    // The place must still have a free seat; both callers skip the used-up ones first.
    const auto seatIn = [&](Place& place, const Entrant* e) {
        --place.free;
        ++plan.placed;
        newcomers[{place.session, place.hall}].push_back(e->recno);
    };
    // A group goes whole into the first session whose free seats take it, filling its halls in
    // order; a group no session can take waits for the seats left over at the end.
    std::vector<const Entrant*> pending;
    // Sorting made each group a contiguous run, so first and end bracket one group. The search for
    // a session restarts at the first one for each group, so a small group can still use an early
    // session that was too small for a larger one.
    for (size_t first = 0; first < queue.size();) {
        size_t end = first + 1;
        while (end < queue.size() && !groupBefore(*queue[first], *queue[end], group)) ++end;
        const int size = int(end - first);
        bool seated = false;
        for (size_t a = 0; a < places.size() && !seated;) {
            size_t b = a;
            int free = 0;
            while (b < places.size() && places[b].session == places[a].session) free += places[b++].free;
            // Take a group of 25. A session with 10 + 10 free seats is passed over; one with 20 +
            // 20 takes it, 20 in its first hall and 5 in the second. This check also guarantees
            // that the search for a free place below ends inside the session's block.
            if (free >= size) {
                size_t k = a;
                for (size_t i = first; i < end; ++i) {
                    while (places[k].free == 0) ++k;
                    seatIn(places[k], queue[i]);
                }
                seated = true;
            }
            a = b;
        }
        // Appended in queue order, so leftover candidates keep their group and name order.
        if (!seated) pending.insert(pending.end(), queue.begin() + std::ptrdiff_t(first), queue.begin() + std::ptrdiff_t(end));
        first = end;
    }
    // Never moves back: free seats only decrease, so a place once used up stays used up.
    size_t at = 0;
    for (const Entrant* e : pending) {
        while (at < places.size() && places[at].free == 0) ++at;
        if (at == places.size()) {
            ++plan.unplaced;
            // When everybody is redistributed, a candidate without a seat must lose the old
            // placement, so an explicit clearing write is made. Otherwise the candidate had no
            // placement and the row is left untouched.
            if (all) writes[e->recno] = Placement{e->recno, -1, -1, 0};
            continue;
        }
        seatIn(places[at], e);
    }

    // Seats: after the highest seat kept in the hall and session, in record order.
    std::map<std::pair<int, int>, int> highest;
    // Kept seats are not renumbered and gaps are not filled: with seats 1, 2 and 5 kept, two
    // newcomers get 6 and 7.
    if (!all)
        for (const Entrant& e : entrants)
            if (e.placed()) {
                int& top = highest[{e.session, e.hall}];
                top = std::max(top, e.seat);
            }
    for (auto& [key, recnos] : newcomers) {
        // Record numbers arrived in seating order; sorting them makes seats rise with the record
        // number.
        std::sort(recnos.begin(), recnos.end());
        int seat = highest.count(key) ? highest[key] : 0;
        for (int recno : recnos) writes[recno] = Placement{recno, key.first, key.second, ++seat};
    }
    for (const auto& [recno, p] : writes) plan.writes.push_back(p);
    return plan;
}

// ---------------------------------------------------------------- tables

kp::Status openDistribution() {
    if (ctx().aktifdosya.isEmpty()) return kp::Status::error(u8("Sınav seçili değil."));
    if (!kp::ws().isOpen(QStringLiteral("sts_sinav")) || !kp::ws().isOpen(QStringLiteral("s_salon"))) {
        // openEvents runs between saving and restoring the event number, so the screen's chosen
        // event survives whatever the opening does to it.
        const int keep = ctx().aktifsinyer;
        if (kp::Status s = openEvents(); !s) return s;
        ctx().aktifsinyer = keep;
    }
    // The row pointer moves only when it stands elsewhere; an event number of 0 or less leaves it
    // where it is.
    if (ctx().aktifsinyer > 0 && events().recno() != ctx().aktifsinyer) events().go(ctx().aktifsinyer);
    if (!kp::ws().isOpen(ctx().aktifdosya) || !kp::ws().isOpen(QStringLiteral("stssalon")))
        if (kp::Status s = openCandidates(); !s) return s;
    return {};
}

std::vector<Entrant> readEntrants(const std::vector<Session>& sessions, const std::vector<Hall>& halls) {
    std::vector<Entrant> r;
    kp::Table& t = candidates();
    // The row pointer is shared with the other users of this table, so it is put back after the
    // scan; if that row cannot be reached, the table goes to its first row.
    const int keep = t.recno();
    for (t.goTop(); !t.eof(); t.skip()) {
        Entrant e;
        e.recno = t.recno();
        e.name = kp::trim(t.c("adisoyadi"));
        e.className = kp::trim(t.c("sinif"));
        const int s = sessionIndex(sessions, t.d("sinavtar"), t.c("saat"));
        const int h = findHall(halls, t.c("salon"));
        // Session and hall are set together or not at all. A row with a known hall but no matching
        // session stays undistributed with both at -1.
        if (s >= 0 && h >= 0) {
            e.session = s;
            e.hall = h;
        }
        // Read for every candidate, but the plan uses it only for placed ones. Negative numbers
        // become 0.
        e.seat = std::max(0, int(kp::val(t.c("okulkod"))));
        r.push_back(e);
    }
    if (!t.go(keep)) t.goTop();
    return r;
}

std::vector<Hall> countedHalls(const std::vector<Session>& sessions) {
    // One count per session, placeholder included, so the indexes agree with the session list
    // passed in.
    std::vector<Hall> halls = readHalls(int(sessions.size()));
    countCandidates(halls, sessions);
    markExclusions(halls);
    return halls;
}

DistributionFigures distributionFigures(const std::vector<Entrant>& entrants, const std::vector<Session>& sessions,
                                        const std::vector<Hall>& halls, DistributionScope scope) {
    DistributionFigures f;
    f.total = int(entrants.size());
    f.distributed = int(std::count_if(entrants.begin(), entrants.end(), [](const Entrant& e) { return e.placed(); }));
    f.toDistribute = scope == DistributionScope::All ? f.total : f.total - f.distributed;
    const int sessionCount = int(realSessions(sessions).size());
    // Seats already taken are not subtracted: halls of 20 and 30 over 3 sessions give 150.
    for (int h : usableHalls(halls)) f.capacity += std::max(halls[size_t(h)].capacity, 0) * sessionCount;
    return f;
}

kp::Result<DistributionResult> distribute(DistributionScope scope, DistributionGroup group) {
    kp::Table& t = candidates();
    // Taken before any reading moves the pointer, so the caller's row can be restored at the end.
    const int keep = t.recno();
    // Another PC registering or editing candidates meanwhile waits until the plan is written;
    // while another PC holds the table, nothing is planned.
    if (kp::Status s = t.lockFile(); !s)
        return kp::Status::error(u8("Aday listesi başka bir bilgisayarda kullanılıyor; dağıtım yapılmadı.\n") + s.message());
    // Releases the lock and restores the row on every return from here on, refusals and failed
    // writes included. It is declared only after the lock was obtained, so a refused lock is not
    // released.
    struct Unlock {
        kp::Table& t;
        int keep;
        ~Unlock() {
            t.unlockFile();
            if (!t.go(keep)) t.goTop();
        }
    } unlock{t, keep};

    // Read under the lock, so the plan rests on the rows as they are now and not on the figures
    // shown earlier.
    const std::vector<Session> sessionList = sessions(events());
    const std::vector<Hall> halls = countedHalls(sessionList);
    const std::vector<Entrant> entrants = readEntrants(sessionList, halls);
    // The checks run before the first write, so each refusal leaves the table unchanged.
    if (realSessions(sessionList).empty())
        return kp::Status::error(u8("Bu sınavın tarih ve saati belirlenmiş bir oturumu yok; dağıtım yapılamaz."));
    const std::vector<int> usable = usableHalls(halls);
    if (std::none_of(usable.begin(), usable.end(), [&](int h) { return halls[size_t(h)].capacity > 0; }))
        return kp::Status::error(u8("Bu sınavda kullanılabilecek kapasitesi olan bir sınav salonu yok; dağıtım yapılamaz."));
    if (distributionFigures(entrants, sessionList, halls, scope).toDistribute == 0)
        return kp::Status::error(u8("Dağıtımı yapılacak öğrenci bulunmamaktadır."));

    const DistributionPlan plan = planDistribution(entrants, sessionList, halls, scope, group);
    using Row = std::vector<std::pair<QString, kp::Value>>;
    std::vector<std::pair<int, Row>> before;  // what the rows held, to put back after a failure
    before.reserve(plan.writes.size());
    for (const Placement& p : plan.writes) {
        if (!t.go(p.recno)) continue;
        // The old values must be fetched before the replace below overwrites them.
        Row old = {{"sinavtar", t.value("sinavtar")}, {"saat", t.value("saat")},
                   {"salon", t.value("salon")}, {"okulkod", t.value("okulkod")}};
        Row now;
        if (p.session >= 0) {
            const Session& s = sessionList[size_t(p.session)];
            // The hall name is written trimmed, and seat 7 becomes "   7", right-aligned to four
            // characters.
            now = {{"sinavtar", s.date}, {"saat", s.time}, {"salon", kp::trim(halls[size_t(p.hall)].name)},
                   {"okulkod", kp::padLeft(QString::number(p.seat), 4)}};
        } else {
            // A session of -1 clears all four fields; it comes only from redistributing everybody.
            now = {{"sinavtar", QDate()}, {"saat", QString()}, {"salon", QString()}, {"okulkod", QString()}};
        }
        if (kp::Status s = t.replace(now); !s) {
            bool restored = true;
            // Goes on after a row that cannot be restored, so as many rows as possible get their
            // old values back; the message then says the restoration was incomplete.
            for (auto& [recno, row] : before)
                if (!t.go(recno) || !t.replace(row)) restored = false;
            return kp::Status::error(
                (restored ? u8("Dağıtım yazılamadı; öğrencilerin önceki bilgileri geri yüklendi.\n")
                          : u8("Dağıtım yazılamadı ve öğrencilerin önceki bilgileri tam geri yüklenemedi; "
                               "dağıtımı tekrar başlatınız.\n")) +
                s.message());
        }
        // Remembered only after a successful write, so the restoring loop touches just the rows
        // already changed.
        before.emplace_back(p.recno, std::move(old));
    }
    return DistributionResult{plan.placed, plan.unplaced};
}

QString distributionMessage(const DistributionResult& r) {
    // distribute refuses when nobody is waiting, so nobody placed means that no free seat was
    // found, and that is the reason the text gives.
    if (r.placed == 0)
        return u8("Sınav salonlarında boş yer kalmadığından dağıtım yapılamadı; %1 öğrenci dağıtılmadı.").arg(r.unplaced);
    QString text = u8("%1 öğrenci sınav salonlarına ve oturumlara dağıtıldı.").arg(r.placed);
    if (r.unplaced > 0)
        text += u8("\n%1 öğrenci için sınav salonlarında yer kalmadığından bu öğrenciler dağıtılamadı.").arg(r.unplaced);
    return text;
}

QString redistributeQuestion() {
    return u8("Tüm öğrencilerin sınav tarihi, saati ve salonu silinip yeniden dağıtılacak, Emin misiniz ?");
}

}  // namespace kc::seating

/*
 * Holds the table work behind the candidate list: opening an exam's tables, numbering candidates
 * and seats, counting hall occupancy per session, and deleting. Nearly everything goes through
 * candidates(), which resolves ctx().aktifdosya on each call, so changing that name switches the
 * table. For occupancy, readHalls makes halls with zeroed counters, countCandidates fills them,
 * markExclusions flags the halls barred for this exam, and hasRoom compares a counter with the
 * capacity. Functions that walk a table move its current record; some put it back, while the
 * numbering ones end on the first record.
 */
#include "seating/candidates.h"

#include <QHash>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/settings.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::seating {

kp::Table& candidates() { return kp::ws()[ctx().aktifdosya]; }

kp::Status openCandidates() {
    if (ctx().aktifdosya.isEmpty()) return kp::Status::error(QString::fromUtf8("Sınav seçili değil."));
    if (kp::Status s = dosyaac(QStringLiteral("okuls"), DataFolder); !s) return s;
    if (kp::Status s = dosyaac(ctx().aktifdosya, YearFolder); !s) return s;
    if (kp::Status s = dosyaac(QStringLiteral("stssalon"), YearFolder); !s) return s;
    kp::Table& t = candidates();
    // A candidate without a number gets its record number, so record 12 with sira 0 becomes 12;
    // other numbers stay.
    for (t.goTop(); !t.eof(); t.skip())
        if (t.n("sira") == 0)
            if (kp::Status s = t.replace("sira", t.recno()); !s) return s;
    t.goTop();
    kp::ws().select(ctx().aktifdosya);
    return {};
}

std::vector<Hall> readHalls(int sessionCount) {
    std::vector<Hall> halls;
    kp::Table& s = kp::ws()[QStringLiteral("s_salon")];
    const int keep = s.recno();
    // Each hall gets one zero counter per session, and at least one even when the exam has no
    // session.
    for (s.goTop(); !s.eof(); s.skip())
        if (namedRow(s, QStringLiteral("yeradi")))  // the blank row a new hall table starts with is no hall
            halls.push_back({s.c("yeradi"), int(s.n("kapasite")), std::vector<int>(size_t(std::max(sessionCount, 1)), 0), false});
    s.go(keep);
    return halls;
}

// Names are compared trimmed, and a blank name matches no hall. The first match wins.
int findHall(const std::vector<Hall>& halls, const QString& name) {
    const QString n = kp::trim(name);
    if (n.isEmpty()) return -1;
    for (size_t i = 0; i < halls.size(); ++i)
        if (kp::trim(halls[i].name) == n) return int(i);
    return -1;
}

// Compares labels, not dates and times, so the labels in sessions must have been made by
// sessionLabel too.
int findSession(const std::vector<Session>& sessions, const QDate& date, const QString& time) {
    const QString label = sessionLabel(date, time);
    for (size_t i = 0; i < sessions.size(); ++i)
        if (sessions[i].label == label) return int(i);
    return -1;
}

// Adds to the counters without clearing them, so it expects halls fresh from readHalls; a second
// call would count everyone twice. skipRecno leaves one candidate out, so that its own seat is not
// counted.
void countCandidates(std::vector<Hall>& halls, const std::vector<Session>& sessions, int skipRecno) {
    kp::Table& t = candidates();
    const int keep = t.recno();
    for (t.goTop(); !t.eof(); t.skip()) {
        if (t.recno() == skipRecno) continue;
        const QDate d = t.d("sinavtar");
        const QString time = t.c("saat");
        const QString hall = kp::trim(t.c("salon"));
        // A candidate without date, time or hall takes no seat yet.
        if (!d.isValid() || kp::trim(time).isEmpty() || hall.isEmpty()) continue;
        const int k = findSession(sessions, d, time);
        const int h = findHall(halls, hall);
        if (k < 0 || h < 0) continue;
        if (size_t(k) < halls[size_t(h)].counts.size()) ++halls[size_t(h)].counts[size_t(k)];
    }
    t.go(keep);
}

void markExclusions(std::vector<Hall>& halls) {
    kp::Table& x = kp::ws()[QStringLiteral("stssalon")];
    const int keep = x.recno();
    // Cleared first, so a hall included again since the last call loses its mark.
    for (Hall& h : halls) h.excluded = false;
    for (x.goTop(); !x.eof(); x.skip()) {
        if (kp::trim(x.c("sinavadi")) != ctx().aktifdosya) continue;
        for (Hall& h : halls)
            if (kp::trim(h.name) == kp::trim(x.c("salonadi"))) h.excluded = true;
    }
    x.go(keep);
}

kp::Status excludeHall(const QString& hall) {
    return kp::ws()[QStringLiteral("stssalon")].append({{"sinavadi", ctx().aktifdosya}, {"salonadi", kp::trim(hall)}});
}

kp::Status includeHall(const QString& hall) {
    kp::Table& x = kp::ws()[QStringLiteral("stssalon")];
    // Goes through the whole table, because excludeHall appends without looking for an existing
    // row and a hall may be listed twice.
    for (x.goTop(); !x.eof(); x.skip())
        if (kp::trim(x.c("sinavadi")) == ctx().aktifdosya && kp::trim(x.c("salonadi")) == kp::trim(hall))
            if (kp::Status s = x.deleteRecord(); !s) return s;
    x.goTop();
    return {};
}

// A hall for 20 has room at 19 and none at 20. A session outside the counters counts as empty.
bool hasRoom(const Hall& hall, int session) {
    const int taken = session >= 0 && size_t(session) < hall.counts.size() ? hall.counts[size_t(session)] : 0;
    return taken < hall.capacity;
}

// Takes the number of the last record plus one, or 1 for an empty table. If that record has 57,
// the result is 58, or 1058 with customerTitle.
int proposedNumber(bool customerTitle) {
    kp::Table& t = candidates();
    const int keep = t.recno();
    int n = 1;
    const int rows = t.reccount();
    if (rows > 0) {
        // Deleted records are shown for this one read, so a deleted last candidate still counts
        // and its number is not proposed again.
        t.setShowDeleted(true);
        if (t.go(rows)) n = int(t.n("sira")) + 1;
        t.setShowDeleted(false);
    }
    t.go(keep);
    if (customerTitle && n < 1001) n += 1000;
    return n;
}

// Numbers from 1 in the order in which the table is walked. A failed write stops it, and the rows
// before keep their new numbers.
kp::Status renumber() {
    kp::Table& t = candidates();
    int n = 0;
    for (t.goTop(); !t.eof(); t.skip())
        if (kp::Status s = t.replace("sira", ++n); !s) return s;
    t.goTop();
    return {};
}

kp::Status numberSeats() {
    kp::Table& t = candidates();
    QHash<QString, int> next;
    for (t.goTop(); !t.eof(); t.skip()) {
        // Each combination of date, time and hall has its own counter, so the third candidate met
        // in one hall and session gets seat 3, padded to four characters.
        const QString key = t.c("sinavtar") + u'|' + kp::trim(t.c("saat")) + u'|' + kp::trim(t.c("salon"));
        const int seat = ++next[key];
        if (kp::Status s = t.replace("okulkod", kp::padLeft(QString::number(seat), 4)); !s) return s;
    }
    t.goTop();
    return {};
}

// ---- the candidate list ----

QString currentCertificateTitle() {
    const kp::Table& e = events();
    const QString note = e.eof() ? QString() : e.c("aciklama");
    return certificateTitle(note, installationValue(QStringLiteral("sinav_ozel_baslik")));
}

void setSessionContext(const std::vector<Session>& sessions) {
    Context& c = ctx();
    c.x_dersler.clear();
    for (const Session& s : sessions) c.x_dersler.append(s.label);
    // At least 1 even without sessions, in line with the single session column buildHallGrid then
    // makes.
    c.maxtest = std::max(1, c.x_dersler.size());
}

// Three sessions give the columns SNV1 to SNV3, none still gives SNV1.
kp::Status buildHallGrid(int sessionCount) {
    kp::Schema schema = {{"yeradi", 'C', 20, 0}, {"kapasite", 'N', 3, 0}};
    for (int k = 1; k <= std::max(sessionCount, 1); ++k) schema.push_back({QStringLiteral("SNV%1").arg(k), 'N', 3, 0});
    schema.push_back({"YOK", 'N', 1, 0});
    kp::Table* grid = kp::ws().put(QStringLiteral("tarsaat"), kp::Table::cursor(schema));
    // kapasite is three digits wide, so a capacity of 1200 is entered as 999 and a negative one as
    // 0.
    for (const Hall& h : readHalls(sessionCount))
        if (kp::Status s = grid->append({{"yeradi", h.name}, {"kapasite", std::clamp(h.capacity, 0, 999)}}); !s) return s;
    grid->goTop();
    return {};
}

// The order matters: the session list decides how many columns the hall grid gets, and the
// candidate table is selected last, after the grid cursor has been put.
kp::Status openCandidateList() {
    ctx().aktifyer = 0;
    if (kp::Status s = dosyaac(QStringLiteral("s_salon"), DataFolder); !s) return s;
    // The title is set if the exam table is open and on a record; otherwise sin_ifade keeps its
    // value.
    if (kp::ws().isOpen(QStringLiteral("sts_sinav")) && !events().eof()) ctx().sin_ifade = currentCertificateTitle();
    if (kp::Status s = openCandidates(); !s) return s;
    const std::vector<Session> list = sessions(events());
    setSessionContext(list);
    if (kp::Status s = buildHallGrid(int(list.size())); !s) return s;
    kp::ws().select(ctx().aktifdosya);
    return {};
}

kp::Result<kp::TablePtr> candidateCounts(CountBy by) {
    // School groups by okul, Class by sinif, and SchoolAndClass by both, okul first.
    QStringList fields;
    if (by != CountBy::Class) fields << QStringLiteral("okul");
    if (by != CountBy::School) fields << QStringLiteral("sinif");
    kp::Table& t = candidates();
    // The position is restored whether or not the query succeeds, so the list stays on its
    // candidate.
    const int keep = t.recno();
    auto r = kp::query::groupSum(t, fields, {}, QStringLiteral("ogrencisayi"));
    t.go(keep);
    return r;
}

QString deleteQuestion() {
    const kp::Table& t = candidates();
    return kp::trim(t.c("sinif")) + u' ' + kp::trim(t.c("no")) + u' ' + kp::trim(t.c("adisoyadi")) +
           QString::fromUtf8(" silinecek emin misiniz ?");
}

kp::Status deleteCurrentCandidate() {
    kp::Table& t = candidates();
    if (t.eof()) return {};
    if (kp::Status s = t.deleteRecord(); !s) return s;
    // Moves on to the candidate after the deleted one; if there is none, the last one becomes
    // current.
    t.skip();
    if (t.eof()) {
        t.goBottom();
    }
    return {};
}

}  // namespace kc::seating

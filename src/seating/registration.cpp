/*
 * Holds the rules behind the sts_ogr form, apart from its widgets: finding the open event,
 * counting candidates per hall and session, registering, filtering for reports and bulk changes.
 * The event comes from ctx() and the tables from the shared workspace, so several functions move a
 * table's current record as they work. countHallGrid takes a snapshot that chooseCell reads, while
 * saveCandidate has roomNow count again under a file lock. The report functions leave their result
 * in the cursor sill and in ctx(). Failures go back to the caller, which shows them.
 */
#include "seating/registration.h"

#include <algorithm>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/settings.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "seating/certificates.h"

namespace kc::seating {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kAll = QString::fromUtf8("Tümü");

// The hall table, opened when the form was started without the event list.
void openHalls() {
    if (!kp::ws().isOpen(QStringLiteral("s_salon"))) (void)dosyaac(QStringLiteral("s_salon"), DataFolder);
}

// The sort comes first because std::unique drops equal neighbours only: B, an empty text, A, B
// becomes A, B, B and then A, B.
QStringList sortedDistinct(QStringList values) {
    values.removeAll(QString());
    std::sort(values.begin(), values.end(), kp::trLess);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}
}  // namespace

// ---------------------------------------------------------------- pages

Page pageFor(const QString& rapor) {
    // Surrounding blanks do not matter but letter case does: "rapor" in small letters gives the
    // registration page.
    const QString r = kp::trim(rapor);
    if (r == u"RAPOR") return Page::Report;
    if (r == u"SALON") return Page::Halls;
    if (r == u"OZEL") return Page::Bulk;
    return Page::Registration;
}

QString pageTitle(Page page, bool isNew, const QString& candidateName) {
    // There is no default label, so a compiler can point out a page added to the enum without a
    // title. The empty text below answers a value outside the enum.
    switch (page) {
    case Page::Registration: return isNew ? u8("Yeni Öğrenci Kaydı") : kp::rtrim(candidateName) + u8(" Bilgi Değişikliği");
    case Page::Report: return u8("Öğrenci Raporları");
    case Page::Halls: return u8("SINAV SALONU SEÇİMİ");
    case Page::Bulk: return u8("Toplu Bilgi Atama İşlemleri");
    }
    return {};
}

// ---------------------------------------------------------------- the hall grid

std::vector<Session> eventSessions() {
    if (!kp::ws().isOpen(QStringLiteral("sts_sinav"))) (void)dosyaac(QStringLiteral("sts_sinav"), YearFolder);
    kp::Table& t = events();
    const QString want = ctx().aktifdosya;
    // The field is trimmed and aktifdosya is not, so the context has to hold the name without
    // surrounding blanks.
    auto isEvent = [&] { return !t.eof() && kp::trim(t.c("dosya")) == want; };
    // The cheapest place is tried first: the current row, then the record number in aktifsinyer,
    // then a scan from the top. The table stays on the event, or at its end when no row matches,
    // and customerTitleInForce builds on that position.
    if (!isEvent() && ctx().aktifsinyer > 0) t.go(ctx().aktifsinyer);
    if (!isEvent())
        for (t.goTop(); !t.eof() && !isEvent(); t.skip()) {}
    return sessions(t);  // an event that is not found has only the placeholder
}

bool customerTitleInForce() {
    // A title already in the context wins, and sts_sinav is then not touched.
    if (!ctx().sin_ifade.isEmpty()) return isCustomerTitle(ctx().sin_ifade);
    (void)eventSessions();  // puts sts_sinav on the event
    return isCustomerTitle(currentCertificateTitle());
}

std::vector<int> HallGrid::shown(Page page) const {
    std::vector<int> r;
    // Indices rather than copies, so that a grid row leads back to its hall. With hall 1 of three
    // excluded, the registration page gets {0, 2} and the hall-selection page {0, 1, 2}.
    for (size_t i = 0; i < halls.size(); ++i)
        if (page == Page::Halls || !halls[i].excluded) r.push_back(int(i));
    return r;
}

HallGrid countHallGrid(int skipRecno) {
    HallGrid g;
    // The sessions come first because their number goes into readHalls, and the counting needs
    // both lists. The position of the candidate table is not kept here; a caller that needs it
    // saves and restores it.
    g.sessions = eventSessions();
    openHalls();
    g.halls = readHalls(int(g.sessions.size()));
    countCandidates(g.halls, g.sessions, skipRecno);
    markExclusions(g.halls);
    // The candidate list's grid, when it is there, carries the counts of every candidate (the one
    // left out here included).
    kp::Table* grid = kp::ws().get(QStringLiteral("tarsaat"));
    if (grid && grid->hasField(QStringLiteral("YOK"))) {
        // The copy already carries the exclusions. Its counts are zeroed and taken again only when
        // a record was left out above; otherwise the counts at hand are complete.
        std::vector<Hall> all = g.halls;
        if (skipRecno > 0) {
            for (Hall& h : all) std::fill(h.counts.begin(), h.counts.end(), 0);
            countCandidates(all, g.sessions);
        }
        const int keep = grid->recno();
        size_t i = 0;
        // Rows and halls are paired by position, the first row with all[0], so tarsaat has to list
        // the halls in the order of readHalls. The shorter of the two ends the loop.
        for (grid->goTop(); !grid->eof() && i < all.size(); grid->skip(), ++i) {
            std::vector<std::pair<QString, kp::Value>> v{{QStringLiteral("YOK"), all[i].excluded ? 1 : 0}};
            for (size_t k = 0; k < all[i].counts.size(); ++k) {
                // Counter k goes to field SNV(k + 1), the first session to SNV1. A field the
                // cursor does not have is skipped, and a count above 999 is written as 999.
                const QString f = QStringLiteral("SNV%1").arg(k + 1);
                if (grid->hasField(f)) v.emplace_back(f, std::min(all[i].counts[k], 999));
            }
            (void)grid->replace(v);
        }
        // The walk moved the shared cursor, so the row that was current before is made current
        // again.
        grid->go(keep);
    }
    return g;
}

CellChoice chooseCell(const HallGrid& grid, int hall, int session) {
    CellChoice c;
    // An index outside the list gives a choice with `chosen` false and everything else empty or 0.
    if (hall < 0 || size_t(hall) >= grid.halls.size()) return c;
    const Hall& h = grid.halls[size_t(hall)];
    c.chosen = true;
    c.hall = h.name;
    c.capacity = h.capacity;
    if (session >= 0 && size_t(session) < grid.sessions.size()) {
        const Session& s = grid.sessions[size_t(session)];
        c.taken = size_t(session) < h.counts.size() ? h.counts[size_t(session)] : 0;
        // Capacity 30 with 28 candidates leaves 2. With 32 candidates the result is -2, since
        // nothing here stops it at 0.
        c.free = h.capacity - c.taken;
        c.date = s.date;
        c.time = s.time;
    }
    return c;
}

// ---------------------------------------------------------------- registration

CandidateEntry readCandidate(int recno) {
    CandidateEntry e;
    kp::Table& t = candidates();
    // No record number, no such record and the end of the table all lead to the empty entry.
    // Otherwise the table stays on the record read; the earlier position is not restored.
    if (recno <= 0 || !t.go(recno) || t.eof()) return e;
    e.sira = int(t.n("sira"));
    e.adisoyadi = kp::rtrim(t.c("adisoyadi"));
    e.okul = kp::rtrim(t.c("okul"));
    e.sinif = kp::rtrim(t.c("sinif"));
    e.no = kp::rtrim(t.c("no"));
    e.tel1 = kp::rtrim(t.c("tel1"));
    e.tel2 = kp::rtrim(t.c("tel2"));
    e.tel3 = kp::rtrim(t.c("tel3"));
    e.veliadi = kp::rtrim(t.c("veliadi"));
    e.cins = kp::trim(t.c("cins"));
    e.email = kp::rtrim(t.c("email"));
    e.sinavtar = t.d("sinavtar");
    // The time keeps its blanks, unlike the texts around it, which is why saveCandidate trims both
    // sides before comparing.
    e.saat = t.c("saat");
    e.salon = kp::rtrim(t.c("salon"));
    return e;
}

QStringList schoolNames() {
    QStringList r;
    if (!kp::ws().isOpen(QStringLiteral("okuls"))) (void)dosyaac(QStringLiteral("okuls"), DataFolder);
    kp::query::forEachRow(kp::ws()[QStringLiteral("okuls")], [&](kp::Table& o) {
        const QString name = kp::rtrim(o.c("d_ad"));
        // A name of blanks alone is left out, while leading blanks of a real name stay as stored.
        if (!kp::trim(name).isEmpty()) r << name;
    });
    return r;
}

QString noRoomMessage() { return u8("Bu saatte bu derslikte boş yer bulunmamaktadır, kayıt yapılamaz"); }
QString noNameMessage() { return u8("Adı - Soyadı hanesini boş geçemezsiniz"); }

bool roomNow(const QString& hall, const QDate& date, const QString& time, int skipRecno) {
    const std::vector<Session> s = eventSessions();
    openHalls();
    std::vector<Hall> halls = readHalls(int(s.size()));
    const int h = findHall(halls, hall);
    // Looked up before the counting, so an unknown hall costs no pass over the candidates.
    if (h < 0) return false;
    // The refresh has to precede the count, or records just written by another PC could be missed.
    candidates().refresh();
    countCandidates(halls, s, skipRecno);
    return hasRoom(halls[size_t(h)], findSession(s, date, time));
}

SaveResult saveCandidate(bool isNew, int recno, const CandidateEntry& e) {
    kp::Table& t = candidates();
    // The check and the write it allows are one step for every PC: the table is locked meanwhile.
    if (kp::Status s = t.lockFile(); !s) return {SaveResult::Failed, s, 0};
    // Declared once the lock is held, so a failed lockFile is not followed by an unlock. From here
    // on every return releases the table through the destructor.
    struct Unlock {
        kp::Table& t;
        ~Unlock() { t.unlockFile(); }
    } unlock{t};
    if (isNew) {
        if (!roomNow(e.salon, e.sinavtar, e.saat)) return {SaveResult::NoRoom, {}, 0};
    } else {
        if (recno <= 0 || !t.go(recno) || t.eof())
            return {SaveResult::Failed, kp::Status::error(u8("Değiştirilecek öğrenci bulunamadı.")), 0};
        // A full hall does not block a change that keeps the seat: with 30 of 30 taken, a new
        // phone number is still saved, while moving another candidate into that hall gives NoRoom.
        const bool sameSeat = kp::trim(t.c("salon")) == kp::trim(e.salon) && t.d("sinavtar") == e.sinavtar &&
                              kp::trim(t.c("saat")) == kp::trim(e.saat);
        if (!sameSeat && !roomNow(e.salon, e.sinavtar, e.saat, recno)) return {SaveResult::NoRoom, {}, 0};
    }
    // Checked after the seat, so when both are lacking the caller gets NoRoom. A name of blanks
    // counts as empty.
    if (kp::trim(e.adisoyadi).isEmpty()) return {SaveResult::NoName, {}, 0};
    std::vector<std::pair<QString, kp::Value>> v = {
        {"adisoyadi", e.adisoyadi}, {"okul", e.okul},       {"sinif", e.sinif},     {"no", e.no},
        {"tel2", e.tel2},           {"tel1", e.tel1},       {"veliadi", e.veliadi}, {"tel3", e.tel3},
        {"cins", e.cins},           {"email", e.email},     {"sinavtar", e.sinavtar}, {"saat", e.saat},
        {"salon", e.salon}};
    kp::Status s;
    if (isNew) {
        // The number is written for a new candidate only; on a change e.sira is ignored and the
        // stored number stays.
        v.emplace(v.begin(), QStringLiteral("sira"), kp::Value(e.sira));
        s = t.append(v);
    } else {
        // roomNow works on this same table and may have left another row current, so the record is
        // sought again before replace writes to the current row.
        if (!t.go(recno)) return {SaveResult::Failed, kp::Status::error(u8("Değiştirilecek öğrenci bulunamadı.")), 0};
        s = t.replace(v);
    }
    if (!s) return {SaveResult::Failed, s, 0};
    // The record number is read before the destructor of `unlock` runs, so it is still taken under
    // the lock.
    return {SaveResult::Saved, {}, t.recno()};
}

// ---------------------------------------------------------------- reports

bool matchesFilter(const kp::Table& c, const ReportFilter& f) {
    // A filter of blanks lets every candidate pass. Otherwise the trimmed texts have to be equal,
    // letter case included.
    auto same = [&](const char* field, const QString& want) {
        return kp::trim(want).isEmpty() || kp::trim(c.c(QString::fromLatin1(field))) == kp::trim(want);
    };
    if (f.date.isValid() && c.d("sinavtar") != f.date) return false;
    return same("salon", f.hall) && same("saat", f.time) && same("okul", f.school) && same("sinif", f.sinif);
}

kp::Result<kp::Table*> buildReportList(const ReportFilter& f) {
    kp::Table& t = candidates();
    // Picking and sorting can each fail. sill is put into the workspace only after both succeeded,
    // so callers must check the result before they use the cursor by name.
    auto picked = kp::query::select(t, [&](const kp::Table& c) { return matchesFilter(c, f); });
    if (!picked) return picked.status();
    auto ordered = kp::query::orderBy(*picked.value(), [](const kp::Table& c) { return kp::trim(c.c("adisoyadi")); });
    if (!ordered) return ordered.status();
    kp::Table* sill = kp::ws().put(QStringLiteral("sill"), ordered.value());
    sill->goTop();
    return sill;
}

void setReportConditions(const ReportFilter& f) {
    Context& x = ctx();
    auto orAll = [](const QString& s) { return kp::trim(s).isEmpty() ? kAll : kp::trim(s); };
    x.kosul1 = orAll(f.hall);
    x.kosul2 = f.date.isValid() ? kp::dmy(f.date) : kAll;
    x.kosul3 = orAll(f.time);
    x.kosul4 = orAll(f.school);
    x.kosul5 = orAll(f.sinif);
    x.baslik1 = QStringLiteral("......... ");
}

QStringList candidateSchools() {
    QStringList r;
    kp::query::forEachRow(candidates(), [&](kp::Table& c) { r << kp::trim(c.c("okul")); });
    return sortedDistinct(r);
}

QStringList candidateClasses(const QString& school) {
    QStringList r;
    const QString want = kp::trim(school);
    kp::query::forEachRow(candidates(), [&](kp::Table& c) {
        if (want.isEmpty() || kp::trim(c.c("okul")) == want) r << kp::trim(c.c("sinif"));
    });
    return sortedDistinct(r);
}

kp::Result<std::array<QString, 3>> readFooters() {
    auto opened = SettingsTable::open();
    if (!opened) return opened.status();
    std::array<QString, 3> r;
    // i = 0, 1, 2 reads rows 111, 112 and 113; saveFooters has to keep the same numbering.
    for (int i = 0; i < 3; ++i) r[size_t(i)] = kp::rtrim(opened.value().a(111 + i));
    return r;
}

kp::Status saveFooters(const std::array<QString, 3>& lines) {
    auto opened = SettingsTable::open();
    if (!opened) return opened.status();
    // At most 50 characters of a line are stored. A failed write ends the loop, and the lines
    // before it stay saved.
    for (int i = 0; i < 3; ++i)
        if (kp::Status s = opened.value().setA(111 + i, lines[size_t(i)].left(50)); !s) return s;
    return {};
}

// ---------------------------------------------------------------- halls and bulk work

QString excludeQuestion(const QString& hall) {
    return kp::padRight(hall, 20) + u8("Sınav salonunu bu sınavdan kaldırmak istediğinize emin misiniz?");
}

QString includeQuestion(const QString& hall) { return kp::trim(hall) + u8(" Sınav salonu bu sınava dahil edilecek"); }

QString schoolForAllQuestion(const QString& school) {
    return u8("Tüm Öğrencilerin okul isimleri ") + school + u8(" olarak değiştirilecek, Emin misiniz ?");
}

QString seatNumbersQuestion() { return u8("Tüm Öğrencileri için sınav salonu sıra no oluşturulacak, Emin misiniz ?"); }

kp::Status setSchoolForAll(const QString& school) {
    kp::Table& t = candidates();
    const int keep = t.recno();
    // The first failed write ends the run, and the rows before it already hold the new school.
    for (t.goTop(); !t.eof(); t.skip())
        if (kp::Status s = t.replace("okul", school); !s) return s;
    if (!t.go(keep)) t.goTop();
    return {};
}

}  // namespace kc::seating

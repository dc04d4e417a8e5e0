/*
 * Keeps the exam events of the year as rows of one table, whose current row is the current event
 * that most functions here read. openEvents() has to succeed first, since events() hands out the
 * table it opened. Dates and times sit in numbered fields, and both the session list and the
 * candidate counts turn them into labels through sessionLabel(), so the two can be compared as
 * text. Functions that walk a table put its position back afterwards, because moving the row would
 * change the current event.
 */
#include "seating/seating.h"

#include <QHash>
#include <QRegularExpression>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/fieldinput.h"
#include "platform/clock.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::seating {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
QString dateField(int d) { return QStringLiteral("tarih%1").arg(d); }
// Date number first, then slot: date 2, slot 3 is the field "ts23".
QString timeField(int d, int s) { return QStringLiteral("ts%1%2").arg(d).arg(s); }
}  // namespace

kp::Table& events() { return kp::ws()[QStringLiteral("sts_sinav")]; }

kp::Status openEvents() {
    if (kp::Status s = dosyaac(QStringLiteral("s_salon"), DataFolder); !s) return s;
    if (kp::Status s = dosyaac(QStringLiteral("sts_sinav"), YearFolder); !s) return s;
    events().goTop();
    return {};
}

// On 5 March at 14:07:09 the name is "STS__53_0709". Day and month run together without a
// separator, so 1 November and 11 January both begin with "STS__111", and newCandidateTableName()
// compares with the names in use.
QString candidateTableName(const QDateTime& at) {
    return QStringLiteral("STS__%1%2_%3").arg(at.date().day()).arg(at.date().month()).arg(at.toString(QStringLiteral("mmss")));
}

QString newCandidateTableName(const QDateTime& at) {
    QString name = candidateTableName(at);
    kp::Table& t = events();
    const int keep = t.recno();
    QStringList taken;
    t.setShowDeleted(true);  // a deleted event's table stays on disk
    for (t.goTop(); !t.eof(); t.skip()) taken << kp::trUpper(kp::trim(t.c("dosya")));
    t.setShowDeleted(false);
    // The scan moved the row; the caller's current event has to be current again.
    t.go(keep);
    // Ten rounds try each last digit once: if "STS__53_0709" is taken, the next candidate is
    // "STS__53_0700". The last character comes from the seconds, so it is a digit.
    for (int i = 0; i < 10 && taken.contains(name); ++i) {
        const int last = name.back().digitValue();
        name.back() = QChar(u'0' + (last + 1) % 10);
    }
    return name;
}

// The label has a fixed width, ten for the date, two blanks and five for the time. It also serves
// as the lookup key in countEvent(), so a change of format must be made here for both sides.
QString sessionLabel(const QDate& date, const QString& time) {
    return (date.isValid() ? kp::dmy(date) : QStringLiteral("  /  /    ")) + QStringLiteral("  ") + kp::padRight(time, 5);
}

std::vector<Session> sessions(const kp::Table& e) {
    std::vector<Session> r;
    for (int d = 1; d <= kDates; ++d) {
        const QDate date = e.d(dateField(d));
        if (!date.isValid() || date.year() <= 2000) continue;
        for (int s = 1; s <= kSlots; ++s) {
            const QString time = e.c(timeField(d, s));
            if (kp::trim(time).isEmpty()) continue;
            r.push_back({date, kp::padRight(time, 5), sessionLabel(date, time)});
        }
    }
    // The placeholder keeps the list from being empty, so a caller may take the first session
    // without checking; isPlaceholder() tells it from a real one by the invalid date.
    if (r.empty()) r.push_back({QDate(), QStringLiteral("00:00"), sessionLabel(QDate(), QStringLiteral("00:00"))});
    return r;
}

bool isPlaceholder(const Session& s) { return !s.date.isValid(); }

QString standardTitle() { return u8("SINAV GİRİŞ BELGESİ"); }

QString certificateTitle(const QString& aciklama, const QString& customerTitle) {
    // Padding to 41 before the cut makes the result thirty characters long even for a short text:
    // "+DENEME" gives "DENEME" and 24 blanks.
    if (aciklama.startsWith(u'+')) return kp::padRight(aciklama, 41).mid(1, 30);
    if (aciklama.startsWith(u'*') && !kp::trim(customerTitle).isEmpty()) return kp::trim(customerTitle);
    return standardTitle();
}

QString eventNote(const QString& aciklama, int seviye) {
    QString s = kp::trim(aciklama);
    // Level 8 adds nine blanks and "8.SINIFLAR".
    if (seviye > 0) s += kp::padLeft(QString::number(seviye), 10) + QStringLiteral(".SINIFLAR");
    return s;
}

void setEventContext() {
    Context& x = ctx();
    const kp::Table& t = events();
    if (t.eof()) {
        x.aktifdosya.clear();
        x.aktifsinav.clear();
        x.aktifacik.clear();
        x.aktifsinyer = 0;
        return;
    }
    x.aktifdosya = kp::trim(t.c("dosya"));
    x.aktifsinav = kp::trim(t.c("sinavadi"));
    x.aktifacik = eventNote(t.c("aciklama"), int(t.n("seviye")));
    x.aktifsinyer = t.recno();
}

// Stepping up from 12 gives 13 and so 0; stepping down from 0 gives -1 and stays at 0.
int stepLevel(int level, int step) {
    const int v = level + step;
    return v < 0 || v > 12 ? 0 : v;
}

QDate stepDate(const QDate& date, int step, const QDate& today) {
    QDate d = date;
    // The range is tested before the step is added, so an empty date with step 1 becomes tomorrow,
    // not today.
    if (!d.isValid() || d.year() < 2011 || d.year() > 2020) d = today;
    return d.addDays(step);
}

// Reads the current row without moving it; at the end of the table the entry stays empty. Field
// numbers start at 1 and the arrays at 0, so "ts23" lands in times[1][2].
EventEntry currentEvent() {
    EventEntry e;
    const kp::Table& t = events();
    if (t.eof()) return e;
    e.name = kp::trim(t.c("sinavadi"));
    e.level = int(t.n("seviye"));
    e.note = kp::rtrim(t.c("aciklama"));
    for (int d = 1; d <= kDates; ++d) {
        e.dates[size_t(d - 1)] = t.d(dateField(d));
        e.totals[size_t(d - 1)] = int(t.n(QStringLiteral("toplam%1").arg(d)));
        for (int s = 1; s <= kSlots; ++s) {
            e.times[size_t(d - 1)][size_t(s - 1)] = kp::rtrim(t.c(timeField(d, s)));
            e.counts[size_t(d - 1)][size_t(s - 1)] = int(t.n(QStringLiteral("ad%1%2").arg(d).arg(s)));
        }
    }
    return e;
}

kp::Status saveEvent(bool isNew, const EventEntry& e) {
    if (kp::trim(e.name).isEmpty()) return kp::Status::error(u8("Sınav Adını boş geçemezsiniz"));
    kp::Table& t = events();
    if (isNew) {
        const QString name = newCandidateTableName(kp::clock().now());
        // The row is appended with its table name first; the one replace at the end then fills new
        // and changed events alike.
        if (kp::Status s = t.append({{"dosya", name}}); !s) return s;
    } else if (t.eof()) {
        return kp::Status::error(u8("Değiştirilecek sınav seçili değil."));
    }
    std::vector<std::pair<QString, kp::Value>> v = {
        {"seviye", std::clamp(e.level, 0, 99)}, {"sinavadi", e.name}, {"aciklama", e.note}};
    for (int d = 1; d <= kDates; ++d) {
        v.emplace_back(dateField(d), e.dates[size_t(d - 1)]);
        // The limits hold the level to two digits and the totals to four before they reach the
        // table.
        v.emplace_back(QStringLiteral("toplam%1").arg(d), std::clamp(e.totals[size_t(d - 1)], 0, 9999));
        for (int s = 1; s <= kSlots; ++s) v.emplace_back(timeField(d, s), e.times[size_t(d - 1)][size_t(s - 1)]);
    }
    return t.replace(v);
}

kp::Status deleteCurrentEvent() {
    kp::Table& t = events();
    if (t.eof()) return {};
    if (kp::Status s = t.deleteRecord(); !s) return s;
    // Moves on to the next event, or back to the first when the last one was deleted, so an event
    // stays current while one is left.
    t.skip();
    if (t.eof()) t.goTop();
    return {};
}

kp::Result<QDate> typedDate(const QString& text) { return kp::readTypedDate(text); }

EventCounts countEvent() {
    EventCounts r;
    const kp::Table& e = events();
    if (e.eof()) return r;
    const QString name = kp::trim(e.c("dosya")).toLower();
    if (name.isEmpty()) return r;
    // The slot of each real session label; the first slot wins, as it does for the halls.
    QHash<QString, std::pair<int, int>> slotOf;
    // Applies the same tests as sessions(), but keeps date and slot numbers and leaves out the
    // placeholder.
    for (int d = 1; d <= kDates; ++d) {
        const QDate date = e.d(dateField(d));
        if (!date.isValid() || date.year() <= 2000) continue;
        for (int s = 1; s <= kSlots; ++s) {
            const QString time = e.c(timeField(d, s));
            if (kp::trim(time).isEmpty()) continue;
            const QString label = sessionLabel(date, time);
            if (!slotOf.contains(label)) slotOf.insert(label, {d - 1, s - 1});
        }
    }
    kp::TablePtr own;
    // A candidate table that is already open is used as it is. Otherwise `own` holds a shared
    // opening until the function returns, and `t` merely points into it.
    kp::Table* t = kp::ws().get(name);
    if (!t) {
        const QString path = tablePath(name, YearFolder);
        if (path.isEmpty() || !kp::Table::exists(path)) return r;
        auto opened = kp::Table::open(path, kp::OpenMode::Shared);
        if (!opened) return r;
        own = opened.value();
        t = own.get();
    }
    const int keep = t->recno();
    for (t->goTop(); !t->eof(); t->skip()) {
        ++r.total;
        const QDate date = t->d("sinavtar");
        const QString time = t->c("saat");
        if (!date.isValid() || kp::trim(time).isEmpty()) {
            ++r.undated;
            continue;
        }
        ++r.dated;
        const auto it = slotOf.constFind(sessionLabel(date, time));
        // A candidate whose date and time match no slot still counts as dated, so the slots may
        // add up to less than `dated`.
        if (it != slotOf.constEnd()) ++r.perSlot[size_t(it->first)][size_t(it->second)];
    }
    // The table may belong to an open form, which expects to find its row unchanged.
    t->go(keep);
    return r;
}

}  // namespace kc::seating

/*
 * Builds the row sets behind the session prints, slips and exports, without any window of its own.
 * The list functions select rows from the session list by date bounds and flags, then sort the
 * result on one text key joined from several fields. The two student lists and the daily sheet
 * fill a new cursor row by row instead, the student lists walking their source by record number so
 * that a filter left on it hides nobody. Failures travel back as a kp::Result or kp::Status, so a
 * caller must test the result before it uses the table.
 */
#include "sessions/booking/sessiontools.h"

#include <QHash>
#include <QSet>
#include <vector>

#include "core/catalogue.h"
#include "sessions/booking/week.h"
#include "platform/query.h"
#include "platform/text.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
QString trimmed(const kp::Table& t, const char* f) { return kp::trim(t.c(QString::fromLatin1(f))); }
// Year first and fixed in width, so comparing texts compares dates: 5 March 2024 gives "20240305".
// A row without a date gets zeros and sorts before every dated one.
QString dateKey(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000000"); }
QString hourKey(const kp::Table& r) { return kp::str(r.n(QStringLiteral("saat1")), 2); }

// Every row of `t` but the deleted ones, in record order, whatever filter a form has left on it
// (the booking grid's class, the session list's bounds); the pointer and the filter are kept.
void forEveryRow(kp::Table& t, const std::function<void(kp::Table&)>& fn) {
    // The position is kept by record number, because each go(r) below moves the table.
    const int at = t.recno();
    for (int r = 1; r <= t.reccount(); ++r)
        if (t.go(r) && !t.deleted()) fn(t);
    // When the old record cannot be reached again, for instance because the table stood past its
    // end, stepping on from the last row leaves it past the end.
    if (!t.go(at)) t.goBottom(), t.skip();
}

}  // namespace

// Both ends are inclusive, and an invalid end is open. A row without a date passes only when both
// ends are open, since it cannot be shown to lie inside a bound.
bool ListBounds::contains(const QDate& d) const {
    if (from.isValid() && (!d.isValid() || d < from)) return false;
    if (to.isValid() && (!d.isValid() || d > to)) return false;
    return true;
}

ListBounds listBounds(const QDate& ilktar, const QDate& sontar) {
    ListBounds b;
    // A start in 2011 is dropped and leaves the range open, while 1 January 2012 is kept. The end
    // has its own, lower limit.
    if (ilktar.isValid() && ilktar.year() >= 2012) b.from = ilktar;
    if (sontar.isValid() && sontar.year() >= 2000) b.to = sontar;
    return b;
}

std::pair<QDate, QDate> openingRange(kp::Table& list) {
    QDate first, last;
    kp::query::forEachRow(list, [&](kp::Table& r) {
        const QDate d = r.d(QStringLiteral("derstar"));
        if (!d.isValid()) return;
        if (!first.isValid() || d < first) first = d;
        if (!last.isValid() || d > last) last = d;
    });
    // The first dated row sets both ends, so testing one of them is enough to know that no row had
    // a date.
    if (!first.isValid()) return {QDate(2014, 1, 1), QDate(2020, 12, 31)};
    return {first, last};
}

namespace {
// The two flags work independently: with both set every row passes, with both cleared none does.
bool heldMatches(const kp::Table& r, const ListFilter& f) {
    const bool held = r.l(QStringLiteral("sonuc"));
    return held ? f.held : f.notHeld;
}
}  // namespace

kp::Result<kp::TablePtr> listPrintRows(kp::Table& list, const ListFilter& f, int order) {
    const QString note = kp::trim(f.note);
    // "Tüm Liste" is the entry of the class box that stands for no choice, so it is turned into
    // the empty text that switches the class test off.
    const QString cls = kp::trim(f.cls) == u8("Tüm Liste") ? QString() : kp::trim(f.cls);
    auto rows = kp::query::select(list, [&](const kp::Table& r) {
        // Only the end of the stored note is trimmed, so the match starts at its first character:
        // "tel" finds "telafi" but not "ek telafi".
        if (!note.isEmpty() && !kp::rtrim(r.c(QStringLiteral("aciklama"))).startsWith(note)) return false;
        if (!f.bounds.contains(r.d(QStringLiteral("derstar"))) || !heldMatches(r, f)) return false;
        return cls.isEmpty() || trimmed(r, "sinif") == cls;
    });
    if (!rows) return rows;
    // Any order other than 2 or 3 falls through to date, hour, teacher. The parts are joined from
    // the most to the least significant, so one text comparison settles all three.
    return kp::query::orderBy(*rows.value(), [order](const kp::Table& r) {
        const QString date = dateKey(r.d(QStringLiteral("derstar")));
        if (order == 2) return r.c(QStringLiteral("ogretmen")) + date + hourKey(r);
        if (order == 3) return r.c(QStringLiteral("ogrenci")) + date + hourKey(r);
        return date + hourKey(r) + r.c(QStringLiteral("ogretmen"));
    });
}

// The note and the class of the filter are ignored here, even if the caller has set them.
kp::Result<kp::TablePtr> teacherListRows(kp::Table& list, const ListFilter& f) {
    auto rows = kp::query::select(
        list, [&](const kp::Table& r) { return f.bounds.contains(r.d(QStringLiteral("derstar"))) && heldMatches(r, f); });
    if (!rows) return rows;
    return kp::query::orderBy(*rows.value(), [](const kp::Table& r) {
        return r.c(QStringLiteral("ogretmen")) + dateKey(r.d(QStringLiteral("derstar"))) + hourKey(r);
    });
}

kp::Result<kp::TablePtr> boundedRows(kp::Table& list, const ListBounds& b) {
    const QString order = list.order();
    // The active order is taken off so that the selection runs in record order. It is put back
    // before the result is looked at, so a failed selection also leaves the list sorted as it was.
    list.setOrder(QString());
    auto rows = kp::query::select(list, [&](const kp::Table& r) { return b.contains(r.d(QStringLiteral("derstar"))); });
    list.setOrder(order);
    return rows;
}

const QStringList& exportFields() {
    // The sequence of these names is the column sequence of both exports, and each name has to be
    // a field of the session list.
    static const QStringList f = {"derstar", "saat1", "saat2", "ogno", "sinif", "ogrenci", "ogretmen", "ders", "konu", "sonuc"};
    return f;
}

kp::Result<kp::TablePtr> penalisedStudents(kp::Table& students, bool byName) {
    kp::TablePtr out = kp::Table::cursor({{QStringLiteral("no"), 'C', 10, 0},
                                          {QStringLiteral("sinif"), 'C', 12, 0},
                                          {QStringLiteral("adisoyadi"), 'C', 25, 0},
                                          {QStringLiteral("ceza1"), 'D', 8, 0},
                                          {QStringLiteral("ceza2"), 'D', 8, 0},
                                          {QStringLiteral("anne_id"), 'C', 15, 0}});
    // Despite its name this status tests true while all is well. After the first append that
    // fails, the test at the top of the callback skips the remaining rows and the error is
    // returned below.
    kp::Status failed;
    forEveryRow(students, [&](kp::Table& s) {
        if (!failed || trimmed(s, "anne_id").isEmpty()) return;
        // The two dates are not stored as fields of their own: penaltyWindow derives them from the
        // text in anne_id, and a blank text means the student is left out.
        const PenaltyWindow w = penaltyWindow(s.c(QStringLiteral("anne_id")));
        failed = out->append({{QStringLiteral("no"), s.value(QStringLiteral("no"))},
                              {QStringLiteral("sinif"), s.value(QStringLiteral("sinif"))},
                              {QStringLiteral("adisoyadi"), s.value(QStringLiteral("adisoyadi"))},
                              {QStringLiteral("ceza1"), kp::Value(w.from)},
                              {QStringLiteral("ceza2"), kp::Value(w.to)},
                              {QStringLiteral("anne_id"), s.value(QStringLiteral("anne_id"))}});
    });
    if (!failed) return failed;
    if (byName) return kp::query::orderBy(*out, [](const kp::Table& r) { return r.c(QStringLiteral("adisoyadi")); });
    return kp::query::orderBy(*out, [](const kp::Table& r) { return dateKey(r.d(QStringLiteral("ceza1"))); });
}

QString withoutOrderCaption(WithoutOrder o) {
    switch (o) {
    case WithoutOrder::Number: return u8("Sıralama kriteri : Öğrenci No");
    case WithoutOrder::Class: return u8("Sıralama kriteri : Sınıf");
    default: return u8("Sıralama kriteri : Adı soyadı");
    }
}

// With a start of 10 March and an end of 5 March the result is 10 March, a range of one day. If
// either date is missing the end is returned unchanged.
QDate raisedEnd(const QDate& from, const QDate& to) {
    return from.isValid() && to.isValid() && to < from ? from : to;
}

// Works in two passes: the first collects the names booked within the range, the second lists the
// students whose name is not among them. Names are trimmed on both sides, so padding does not
// affect the match.
kp::Result<kp::TablePtr> studentsWithoutSessions(kp::Table& students, kp::Table& sessions, const QDate& from,
                                                 const QDate& typedTo, WithoutOrder order) {
    const QDate to = raisedEnd(from, typedTo);
    QSet<QString> booked;
    forEveryRow(sessions, [&](kp::Table& r) {
        // Rows with a derstur of 9 or more do not count as a session, so a student who has only
        // such rows is still listed.
        if (r.n(QStringLiteral("derstur")) >= 9) return;
        const QDate d = r.d(QStringLiteral("derstar"));
        // An undated row counts only when both ends are open. The year limits of listBounds do not
        // apply here.
        if ((from.isValid() && (!d.isValid() || d < from)) || (to.isValid() && (!d.isValid() || d > to))) return;
        const QString name = trimmed(r, "ogrenci");
        if (!name.isEmpty()) booked.insert(name);
    });
    // Every student of the year, not only those the booking grid's class shows.
    kp::Schema schema;
    // The field definitions are taken from the student table itself, so the copied values keep
    // their type and width.
    for (const char* f : {"no", "adisoyadi", "sinif"}) schema.push_back(students.field(students.fieldIndex(QString::fromLatin1(f))));
    kp::TablePtr rows = kp::Table::cursor(schema);
    kp::Status failed;
    forEveryRow(students, [&](kp::Table& s) {
        // The blank row a new student table starts with is nobody, booked or not.
        if (!failed || !namedRow(s) || booked.contains(trimmed(s, "adisoyadi"))) return;
        failed = rows->append({{QStringLiteral("no"), s.value(QStringLiteral("no"))},
                               {QStringLiteral("adisoyadi"), s.value(QStringLiteral("adisoyadi"))},
                               {QStringLiteral("sinif"), s.value(QStringLiteral("sinif"))}});
    });
    if (!failed) return failed;
    return kp::query::orderBy(*rows, [order](const kp::Table& r) {
        const QString name = r.c(QStringLiteral("adisoyadi"));
        if (order == WithoutOrder::Number) return r.c(QStringLiteral("no")) + name;
        if (order == WithoutOrder::Class) return r.c(QStringLiteral("sinif")) + name;
        return name;
    });
}

kp::Result<kp::TablePtr> dailySheet(kp::Table& sessions, kp::Table& timetable, const QDate& date) {
    kp::Schema schema = {{QStringLiteral("adsoyad"), 'C', 25, 0}, {QStringLiteral("adsoyad2"), 'C', 25, 0}};
    for (int h = 1; h <= 20; ++h) schema.push_back({QStringLiteral("as%1").arg(h), 'C', 40, 0});
    kp::TablePtr out = kp::Table::cursor(schema);
    // Without a date the sheet still has all its columns, only no rows, so it can be bound or
    // printed.
    if (!date.isValid()) return out;
    const int weekday = date.dayOfWeek();
    struct Entry {
        QString teacher, text;
        int hour;
    };
    std::vector<Entry> entries;
    kp::query::forEachRow(timetable, [&](kp::Table& r) {
        const int n = timetableCell(r.c(QStringLiteral("rezerv1")));
        // Cells are numbered through the week, twenty to a day from Monday. Wednesday is day 3 and
        // owns cells 41 to 60: cell 45 is hour 5, and cell 60 leaves remainder 0, which stands for
        // hour 20.
        if (n < (weekday - 1) * 20 + 1 || n > weekday * 20) return;
        const QString cls = kp::trim(r.c(QStringLiteral("sinif")));
        // A class text of a single character, such as "X", is a mark and not a class name, so it
        // gets no suffix.
        const QString text = cls.size() > 1 ? cls + u8(" (Sınıf Dersi)") : cls;
        entries.push_back({r.s(QStringLiteral("ogretmen")), text, n % 20 == 0 ? 20 : n % 20});
    });
    kp::query::forEachRow(sessions, [&](kp::Table& r) {
        if (r.d(QStringLiteral("derstar")) != date || trimmed(r, "ogretmen") == QStringLiteral("KAPALI")) return;
        entries.push_back({r.s(QStringLiteral("ogretmen")),
                           kp::rtrim(r.c(QStringLiteral("ogrenci"))) + u' ' + trimmed(r, "sinif"),
                           int(r.n(QStringLiteral("saat1")))});
    });
    // Teachers in name order, each teacher's entries in the order taken (timetable first).
    std::vector<QString> teachers;
    // Holds positions in `entries` for each teacher, while `teachers` keeps each name once for
    // sorting.
    QHash<QString, std::vector<size_t>> byTeacher;
    for (size_t i = 0; i < entries.size(); ++i) {
        const QString t = kp::rtrim(entries[i].teacher);
        if (kp::trim(t).isEmpty()) continue;
        if (!byTeacher.contains(t)) teachers.push_back(t);
        byTeacher[t].push_back(i);
    }
    std::stable_sort(teachers.begin(), teachers.end(), kp::trLess);
    for (const QString& t : teachers) {
        std::vector<int> rows;  // record numbers of this teacher's rows
        for (size_t i : byTeacher[t]) {
            const Entry& e = entries[i];
            // The sheet has columns for hours 1 to 20 only; an entry outside them has no cell to
            // go to.
            if (e.hour < 1 || e.hour > 20) continue;
            const QString field = QStringLiteral("as%1").arg(e.hour);
            const QString text = kp::rtrim(e.text);
            int target = 0;
            // Takes the teacher's first row whose cell for this hour is blank. Two entries at hour
            // 5 need two rows, but a later one at hour 6 goes back to the first row.
            for (int r : rows)
                if (out->go(r) && kp::trim(out->c(field)).isEmpty()) {
                    target = r;
                    break;
                }
            if (target == 0) {
                if (kp::Status s = out->append({{QStringLiteral("adsoyad"), kp::Value(t)}}); !s) return s;
                target = out->recno();
                rows.push_back(target);
            }
            // The search above moves the record pointer, so the target row is made current before
            // it is written.
            out->go(target);
            if (kp::Status s = out->replace(field, kp::Value(text)); !s) return s;
        }
        // A teacher whose entries all lacked a usable hour has no rows, and front() on an empty
        // vector is undefined.
        if (!rows.empty() && out->go(rows.front()))
            if (kp::Status s = out->replace(QStringLiteral("adsoyad2"), kp::Value(t)); !s) return s;
    }
    out->goTop();
    return out;
}

}  // namespace kc::booking

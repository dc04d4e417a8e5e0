/*
 * Carries out the booking grid's actions on the session table: closing, opening and deleting
 * slots, copying a week, booking a whole class, and filling the work cursors for the SMS and the
 * day table. The writing functions take a TableLock first and hand back a status, and the results
 * of the longer ones also count what was written. Copying and class booking read the rows they
 * need under the same lock before they write, then log the outcome under a separate status.
 * Questions and refusals are only built as text here; asking the user is left to the caller.
 */
#include "sessions/booking/operations.h"

#include <algorithm>
#include <map>

#include "core/activitylog.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// A single dot stands for "nothing": no refusal in force, or no teacher returned from the day
// table.
const QString kNone = QStringLiteral(".");
// Written in place of the other person's name when a slot is closed, so a closed slot is an
// ordinary row that readers must recognise by this text.
const QString kClosed = QStringLiteral("KAPALI");

}  // namespace

// ---- the cell menu ----

CellMenu cellMenuFor(const Cell& c) {
    // Starts from the menu's default flags and changes just what the cell's state permits. States
    // that share the bare break, such as a class lesson, keep the defaults for closing, opening
    // and deleting.
    CellMenu m;
    m.fisyok = c.count <= 0;
    switch (c.state) {
    case CellState::Free: m.kapanamaz = false; break;
    case CellState::Booked:
    // Deleting needs exactly one session behind the cell: count 1 gives silinemez false, count 2
    // gives true, since one record number could not say which of the two is meant.
    case CellState::Pair: m.silinemez = c.count != 1; break;
    case CellState::ClosedWeek: m.acilamaz = false; break;
    case CellState::ClosedForGood:
    case CellState::ClassLesson:
    case CellState::Penalty: break;
    }
    return m;
}

// ---- closing, opening, deleting ----

SlotResult closeSlot(kp::Table& birebir, BookingWeek& w, BookingWeek::Grid g, int day, int hour) {
    // An invalid cell returns the untouched default result with nothing written. The week model is
    // changed after the append has succeeded, so a refused lock or failed write leaves the grid as
    // it was.
    SlotResult out;
    if (!validCell(day, hour)) return out;
    const bool teacher = g == BookingWeek::TeacherGrid;
    {
        TableLock lock(birebir);
        if (!lock.status()) {
            out.status = lock.status();
            return out;
        }
        // The closed side is named by the grid: closing in the teacher grid stores the teacher
        // with "KAPALI" as student, and the student grid does the reverse. The derstur of 0 keeps
        // the row below the limit of 9 that the readers here apply.
        out.status = birebir.append({{"derstar", kp::Value(w.dateOf(day))},
                                     {"ogretmen", kp::Value(teacher ? w.teacher() : kClosed)},
                                     {"ogrenci", kp::Value(teacher ? kClosed : w.student())},
                                     {"saat1", kp::Value(hour)},
                                     {"derstur", kp::Value(0)}});
        if (!out.status) return out;
        // Read while the lock is still held; openSlot later needs this number to find the row
        // again.
        out.record = birebir.recno();
    }
    // The cell is updated in place, so the grid can show the closure without reading the week
    // again.
    Cell& c = w.cell(g, day, hour);
    c.state = CellState::ClosedWeek;
    c.record = out.record;
    out.hata = teacher ? u8("Öğretmenin ders saati bu hafta için müsait değil")
                       : u8("Öğrencinin ders saati bu hafta için müsait değil");
    return out;
}

// Takes no lock itself, because deleteSession does. A cell without a record is left alone and
// counts as success.
kp::Status openSlot(kp::Table& birebir, BookingWeek& w, BookingWeek::Grid g, int day, int hour) {
    if (!validCell(day, hour)) return {};
    Cell& c = w.cell(g, day, hour);
    if (c.record <= 0) return {};
    if (kp::Status s = deleteSession(birebir, c.record); !s) return s;
    // Reached only after the row is gone; resetting the cell also drops the old record number, so
    // a second call does nothing.
    c = Cell{};
    return {};
}

// A row that is already deleted counts as success, so repeating the call is harmless, while a
// record number that cannot be reached is reported as an error.
kp::Status deleteSession(kp::Table& birebir, int record) {
    if (record <= 0) return {};
    TableLock lock(birebir);
    if (!lock.status()) return lock.status();
    if (!birebir.go(record)) return kp::Status::error(u8("Silinecek kayıt bulunamadı."));
    if (birebir.deleted()) return {};
    return birebir.deleteRecord();
}

// ---- the slot's SMS ----

namespace {

QString personField(BookingWeek::Grid g) {
    return g == BookingWeek::TeacherGrid ? QStringLiteral("ogretmen") : QStringLiteral("ogrenci");
}

}  // namespace

// Rebuilds the cursor `sill` in the workspace on each call, so it exists, though empty, even when
// no session matches. The grid decides which name field is compared with the person.
SlotSms prepareSlotSms(kp::Table& birebir, const QDate& date, int hour, BookingWeek::Grid g, const QString& person) {
    SlotSms out;
    out.kind = personField(g);
    const QString who = kp::trim(person);
    kp::Table* sill = kp::ws().put(QStringLiteral("sill"), kp::Table::cursor({{QStringLiteral("adisoyadi"), 'C', 25},
                                                                             {QStringLiteral("ogrenci"), 'C', 25},
                                                                             {QStringLiteral("ogretmen"), 'C', 25},
                                                                             {QStringLiteral("derstar"), 'D', 8},
                                                                             {QStringLiteral("ders"), 'C', 20},
                                                                             {QStringLiteral("saat2"), 'C', 5}}));
    kp::query::forEachRow(birebir, [&](kp::Table& t) {
        // The scan cannot be broken off from inside, so after a failed append the remaining rows
        // are passed over by this first test and the first error is kept.
        if (!out.status || t.d(QStringLiteral("derstar")) != date || int(t.n(QStringLiteral("saat1"))) != hour ||
            t.n(QStringLiteral("derstur")) >= 9 || kp::trim(t.c(out.kind)) != who)
            return;
        const QString ogrenci = kp::trim(t.c(QStringLiteral("ogrenci"))), ogretmen = kp::trim(t.c(QStringLiteral("ogretmen")));
        // Closed slots are rows too, but there is nobody on the other side to write about.
        if (ogrenci.startsWith(kClosed) || ogretmen.startsWith(kClosed)) return;
        // The adisoyadi column receives the field name, "ogretmen" or "ogrenci", and not a
        // person's name; it tells which of the two name columns the message is for.
        out.status = sill->append({{"adisoyadi", kp::Value(out.kind)},
                                   {"ogrenci", kp::Value(t.c(QStringLiteral("ogrenci")))},
                                   {"ogretmen", kp::Value(t.c(QStringLiteral("ogretmen")))},
                                   {"derstar", kp::Value(date)},
                                   {"ders", kp::Value(t.c(QStringLiteral("ders")))},
                                   {"saat2", kp::Value(t.c(QStringLiteral("saat2")))}});
        if (out.status) ++out.rows;
    });
    sill->goTop();
    return out;
}

// ---- copying a week ----

QStringList copyWeekCaptions(const QDate& monday) {
    // Entry 0 belongs to k = 1 and runs from 7 to 13 days after the Monday given; entry 3 belongs
    // to k = 4 and runs from 28 to 34 days after it.
    QStringList out;
    for (int k = 1; k <= 4; ++k)
        out << kp::dmy(monday.addDays(7 * k)) + QStringLiteral(" - ") + kp::dmy(monday.addDays(7 * k + 6));
    return out;
}

namespace {

// The person's rows with `derstur` below 9 dated in the week of `from`.
bool inWeekOf(const kp::Table& t, const QDate& from, const QString& field, const QString& who) {
    const QDate d = t.d(QStringLiteral("derstar"));
    // Both ends count: from a Monday up to and including the Sunday six days later. Planning and
    // copying share this test, so the numbers in the question follow the same rule as the copy
    // itself.
    return d.isValid() && d >= from && d <= from.addDays(6) && t.n(QStringLiteral("derstur")) < 9 &&
           kp::trim(t.c(field)) == who;
}

}  // namespace

// Counts without locking or writing. The copy reads the table afresh, so its totals can differ
// from these if rows change while the question is open.
WeekCopyPlan planWeekCopy(kp::Table& birebir, const QDate& monday, int k, BookingWeek::Grid g, const QString& person) {
    WeekCopyPlan p;
    if (!monday.isValid() || k < 1) return p;
    const QString field = personField(g), who = kp::trim(person);
    const QDate target = monday.addDays(7 * k);
    kp::query::forEachRow(birebir, [&](kp::Table& t) {
        // With k at least 1 the two weeks never overlap, so a row adds to one count at most.
        if (inWeekOf(t, target, field, who)) ++p.toDelete;
        if (inWeekOf(t, monday, field, who)) ++p.toCopy;
    });
    return p;
}

QString copyWeekTitle() { return QStringLiteral("Birebir aktar"); }

QString copyWeekQuestion(BookingWeek::Grid g, const QString& caption, const WeekCopyPlan& plan) {
    const bool teacher = g == BookingWeek::TeacherGrid;
    return (teacher ? u8("Öğretmenin") : u8("Öğrencinin")) + u8(" bu haftaki programını ") + caption +
           u8(" haftasına aynen kopyalamak istiyor musunuz ?") + QStringLiteral("\n\n") +
           (teacher ? u8("(Öğretmenin sonraki hafta programı silindikten sonra işlem yapılacak)")
                    : u8("(Öğrencinin sonraki hafta programı silindikten sonra işlem yapılacak)")) +
           QStringLiteral("\n\n") + u8("Silinecek kayıt sayısı: ") + QString::number(plan.toDelete) +
           QStringLiteral("\n") + u8("Kopyalanacak kayıt sayısı: ") + QString::number(plan.toCopy);
}

// Replaces the person's target week with a copy of the week shown. An empty source week still
// clears the target: with 3 rows there and none here, the result is 3 deleted and 0 copied.
// Arguments out of range return early, with no log entry.
WeekCopyResult copyWeek(kp::Table& birebir, const QDate& monday, int k, BookingWeek::Grid g, const QString& person) {
    WeekCopyResult out;
    if (!monday.isValid() || k < 1 || k > 4) return out;
    const QString field = personField(g), who = kp::trim(person);
    const QDate target = monday.addDays(7 * k);
    {
        TableLock lock(birebir);
        if (!lock.status()) {
            out.status = lock.status();
            return out;
        }
        // Read the week shown first: nothing of it is touched, and a failed read writes nothing.
        std::vector<std::vector<std::pair<QString, kp::Value>>> copies;
        // Record numbers are collected first and the rows deleted after the scan, so the table is
        // not altered while it is being read.
        std::vector<int> doomed;
        kp::query::forEachRow(birebir, [&](kp::Table& t) {
            if (inWeekOf(t, target, field, who)) doomed.push_back(t.recno());
            if (!inWeekOf(t, monday, field, who)) return;
            auto values = kp::query::rowValues(t);
            for (auto& [name, v] : values) {
                // Shifting by whole weeks keeps the weekday: with k = 2 a Wednesday row lands on
                // the Wednesday 14 days later. All other fields except sonuc are copied as they
                // stand.
                if (name.compare(u"derstar", Qt::CaseInsensitive) == 0) v = kp::Value(v.toDate().addDays(7 * k));
                if (name.compare(u"sonuc", Qt::CaseInsensitive) == 0) v = kp::Value(true);
            }
            copies.push_back(std::move(values));
        });
        for (int rec : doomed) {
            if (!birebir.go(rec) || birebir.deleted()) continue;
            if (out.status = birebir.deleteRecord(); !out.status) break;
            ++out.deleted;
        }
        // Copies are written only when the deletions went through; otherwise they would stand
        // beside old rows of the target week.
        if (out.status)
            for (const auto& values : copies) {
                if (out.status = birebir.append(values); !out.status) break;
                ++out.copied;
            }
    }
    // Logged after the lock is released and also when the work stopped halfway, with the counts
    // reached so far. Its own status keeps a logging failure apart from the result of the copy.
    out.logStatus = logYaz(u8("BİREBİR"), u8("HAFTA AKTARMA"), who,
                           kp::dmy(monday) + QStringLiteral(" -> ") + kp::dmy(target),
                           QString::number(out.copied), QString::number(out.deleted));
    return out;
}

// ---- the day table of all teachers ----

kp::Status prepareDayTable(kp::Table& birebir, kp::Table& timetable, const QDate& date) {
    // Gives one text column per lesson hour, as1 up to as followed by kHours. The cursor is put in
    // place before the date is checked, so an invalid date yields an empty table and not the
    // previous day's.
    kp::Schema schema = {{QStringLiteral("ADSOYAD"), 'C', 25}, {QStringLiteral("ADSOYAD2"), 'C', 25}};
    for (int h = 1; h <= kHours; ++h) schema.push_back({QStringLiteral("as%1").arg(h), 'C', 40});
    kp::Table* silay = kp::ws().put(QStringLiteral("silay"), kp::Table::cursor(schema));
    if (!date.isValid()) return {};
    struct Entry {
        QString teacher;
        int hour = 0;
        QString text;
    };
    std::vector<Entry> entries;
    const int g = kp::weekdayMon1(date);
    kp::query::forEachRow(timetable, [&](kp::Table& t) {
        const int n = timetableCell(t.c(QStringLiteral("rezerv1")));
        // Timetable cells are numbered through the week, kHours to a day. For Tuesday (g = 2) the
        // range is kHours + 1 to 2 * kHours, and the last of these has remainder 0, which the next
        // lines turn back into hour kHours.
        if (n < (g - 1) * kHours + 1 || n > g * kHours) return;
        const QString cls = kp::trim(t.c(QStringLiteral("sinif")));
        entries.push_back({kp::trim(t.c(QStringLiteral("ogretmen"))), n % kHours == 0 ? kHours : n % kHours,
                           cls.size() > 1 ? cls + u8(" (Sınıf Dersi)") : t.c(QStringLiteral("sinif"))});
    });
    kp::query::forEachRow(birebir, [&](kp::Table& t) {
        if (t.d(QStringLiteral("derstar")) != date || t.n(QStringLiteral("derstur")) >= 9) return;
        const QString teacher = kp::trim(t.c(QStringLiteral("ogretmen")));
        // A student's own closure has "KAPALI" as teacher and would otherwise appear as a
        // teacher's row. A teacher's closure passes and shows "KAPALI" in its hour.
        if (teacher == kClosed) return;
        entries.push_back({teacher, int(t.n(QStringLiteral("saat1"))),
                           kp::trim(t.c(QStringLiteral("ogrenci"))) + u' ' + kp::trim(t.c(QStringLiteral("sinif")))});
    });
    std::erase_if(entries, [](const Entry& e) { return e.teacher.isEmpty() || e.hour < 1 || e.hour > kHours; });
    // The stable sort keeps a teacher's entries in the order they were gathered, so class lessons
    // claim their cells before individual sessions.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return kp::trLess(a.teacher, b.teacher); });
    std::map<QString, std::vector<int>> rowsOf;  // a teacher's rows in silay
    for (const Entry& e : entries) {
        const QString col = QStringLiteral("as%1").arg(e.hour);
        std::vector<int>& rows = rowsOf[e.teacher];
        int target = 0;
        // Looks for the teacher's first row with this hour still blank. Two entries at hour 3
        // therefore take two rows, and a following entry at hour 4 goes back to the first one.
        for (int rec : rows)
            if (silay->go(rec) && kp::trim(silay->c(col)).isEmpty()) {
                target = rec;
                break;
            }
        if (!target) {
            if (kp::Status s = silay->append({{"ADSOYAD", kp::Value(e.teacher)}}); !s) return s;
            target = silay->recno();
            rows.push_back(target);
        }
        if (!silay->go(target)) continue;
        if (kp::Status s = silay->replace(col, kp::Value(e.text)); !s) return s;
    }
    silay->goTop();
    return {};
}

// Returns the record number of the first teacher whose name begins with the text, so a shortened
// name still matches; 0 means no choice or no match.
int dayTableTeacher(kp::Table& teachers, const QString& tsO) {
    const QString want = kp::trim(tsO);
    if (want.isEmpty() || want == kNone) return 0;
    int found = 0;
    kp::query::forEachRow(teachers, [&](kp::Table& t) {
        if (!found && kp::trim(t.c(QStringLiteral("adisoyadi"))).startsWith(want)) found = t.recno();
    });
    return found;
}

// ---- the class booking ----

QString classRefusal(const ClassRequest& r) {
    // Each later test overwrites the earlier message, so the order sets the priority: a missing
    // teacher is reported before a missing class, then the date, the hour, hata2 and last hata1. A
    // result of "." lets the booking go on.
    QString h = kNone;
    if (r.hata1 != kNone) h = r.hata1;
    if (r.hata2 != kNone) h = r.hata2;
    // An hour outside the week grid's would give rows that no grid shows.
    if (r.hour <= 0 || r.hour > kHours) h = u8("Saat seçimi yapılmadı");
    if (!r.date.isValid()) h = u8("Tarih seçimi yapılmadı");
    if (kp::trim(r.className).isEmpty()) h = u8("SINIF seçimi yapılmadı");
    if (kp::trim(r.teacher).isEmpty()) h = u8("Öğretmen Seçimi Yapılmadı");
    return h;
}

QString classQuestion(const QString& className, int students) {
    return kp::trim(className) + u8(" sınıfındaki ") + QString::number(students) +
           u8("  adet öğrenciye ders ataması yapılacak,devam edilsin mi?");
}

QString skippedMessage(const QStringList& skipped) {
    if (skipped.isEmpty()) return {};
    return u8("Bu saatte başka öğretmenle dersi olduğu için ders ataması yapılmayan öğrenciler:\n") +
           skipped.join(u'\n');
}

// Books the lesson for each listed student under one lock. A student with no row at that hour gets
// a new one; a row with the same teacher or a closure is overwritten; a row with another teacher
// is left and the name reported. One student of each of the first two kinds and one of the last
// give written 2 and skipped 1.
ClassResult bookClass(kp::Table& birebir, kp::Table& ogrenci, const std::vector<int>& students,
                      const QString& teacher, const QString& className, const SessionFields& fields) {
    ClassResult out;
    const QString who = kp::trim(teacher);
    TableLock lock(birebir);
    if (!lock.status()) {
        out.status = lock.status();
        return out;
    }
    // The rows at that date and hour as the table holds them now, first row of each student.
    struct Held {
        int record = 0;
        QString teacher;
    };
    std::map<QString, Held> held;
    kp::query::forEachRow(birebir, [&](kp::Table& t) {
        if (t.d(QStringLiteral("derstar")) != fields.date || t.n(QStringLiteral("saat1")) != fields.hour ||
            t.n(QStringLiteral("derstur")) >= 9)
            return;
        const QString s = kp::trim(t.c(QStringLiteral("ogrenci")));
        if (!held.count(s)) held[s] = {t.recno(), kp::trim(t.c(QStringLiteral("ogretmen")))};
    });
    // The loop moves the student table's record pointer, so the position is kept here and restored
    // at the end, after a failure too.
    const int at = ogrenci.recno();
    for (int rec : students) {
        if (!ogrenci.go(rec)) continue;
        const QString name = kp::trim(ogrenci.c(QStringLiteral("adisoyadi")));
        // Set before the conflict test, so a skipped student is marked as well.
        if (kp::Status s = ogrenci.replace(QStringLiteral("bbvar"), kp::Value(1)); !s) {
            out.status = s;
            break;
        }
        const auto it = held.find(name);
        if (it != held.end() && it->second.teacher != kClosed && it->second.teacher != who) {
            out.skipped << name;
            continue;
        }
        // A fresh copy for each student, so the fee, number and level of one do not carry over to
        // the next.
        SessionFields f = fields;
        f.kind = 2;
        f.fee = ogrenci.dec(QStringLiteral("bbucret2"));
        f.className = className;
        f.number = ogrenci.c(QStringLiteral("no"));
        f.level = int(ogrenci.n(QStringLiteral("seviye")));
        auto values = sessionValues(f);
        values.insert(values.begin(), {{"derstar", kp::Value(f.date)},
                                       {"ogretmen", kp::Value(who)},
                                       {"ogrenci", kp::Value(name)},
                                       {"saat1", kp::Value(f.hour)}});
        if (it != held.end()) {
            // Replacing in place keeps the student at one row for this hour, and a "KAPALI"
            // teacher is overwritten by the real one.
            out.status = birebir.go(it->second.record) ? birebir.replace(values)
                                                       : kp::Status::error(u8("Kayıt bulunamadı."));
        } else {
            out.status = birebir.append(values);
        }
        if (!out.status) break;
        ++out.written;
    }
    ogrenci.go(at);
    out.logStatus = logYaz(u8("BİREBİR"), u8("SINIF DERS ATAMASI"), kp::trim(className),
                           who + u' ' + kp::dmy(fields.date) + u8(" saat ") + QString::number(fields.hour),
                           QString::number(out.written), QString::number(out.skipped.size()));
    return out;
}

}  // namespace kc::booking

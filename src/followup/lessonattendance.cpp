/*
 * Lays out a student's week as a grid, stores attendance marks by lesson hour, and makes lists and
 * message texts from the stored rows. LessonWeek::build fills the cells in layers, timetable, then
 * sessions, then stored marks, and remembers the record numbers of sessions and day rows. mark()
 * writes through those numbers and records which cell it touched, and saveNote() works on that
 * cell, so the order of calls is build, mark, saveNote. dayCountText reads the same dv cells that
 * mark writes, and buildDaySms puts its counts into messages.
 */
#include "followup/lessonattendance.h"

#include <QRegularExpression>

#include "followup/homework.h"
#include "platform/fieldinput.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sessions/booking/rules.h"
#include "sessions/booking/week.h"
#include "students/printouts.h"

namespace kc::followup {

using kp::Value;

namespace {

const QString kBirebir = QStringLiteral("birebir");
const QString kTimetable = QStringLiteral("birebir_s");
const QString kDevam5 = QStringLiteral("devam5");

// Hour numbers go into the field names without padding: hour 7 gives dv7, hour 12 gives dv12.
QString dv(int hour) { return QStringLiteral("dv%1").arg(hour); }
QString da(int hour) { return QStringLiteral("da%1").arg(hour); }

// A missing alias and a closed table both give null, so callers need a single test.
kp::Table* open(const QString& alias) {
    kp::Table* t = kp::ws().get(alias);
    return t && t->isOpen() ? t : nullptr;
}

kp::Status notOpen(const QString& alias) {
    return kp::Status::error(QStringLiteral("%1 tablosu açık değil.").arg(alias));
}

// Both ends count: a week starting on 23.12 includes 29.12 (monday + 6) but not 30.12. An invalid
// date on either side is never in the week.
bool inWeek(const QDate& d, const QDate& monday) {
    return d.isValid() && monday.isValid() && d >= monday && d <= monday.addDays(6);
}

}  // namespace

QColor markColour(QChar code) {
    switch (code.unicode()) {
    case u'D': return QColor(255, 0, 0);
    case u'G': return QColor(0, 255, 255);
    case u'I': return QColor(0, 0, 255);
    case u'H': return QColor(192, 192, 192);
    default: return QColor(255, 255, 255);
    }
}

bool isMark(QChar code) { return code == u'D' || code == u'G' || code == u'I' || code == u'H'; }

QString shortDate(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// Day, month and year are captured in that order and handed to QDate reversed, so "3/4/2014" is 3
// April. The pattern alone is not enough: "31.02.2014" matches it, yet gives an invalid date and
// sets ok to false. Since an empty text also returns an invalid date, only ok tells the two apart.
QDate parseShortDate(const QString& text, bool* ok) {
    const QString t = kp::trim(text);
    if (t.isEmpty()) {
        if (ok) *ok = true;
        return {};
    }
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})[./-](\\d{1,2})[./-](\\d{4})$"));
    const auto m = form.match(t);
    const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    if (ok) *ok = d.isValid();
    return d;
}

QString dayHeader(const QDate& d) {
    static const char* names[] = {"Ptesi", "Salı", "Çarş", "Perş", "Cuma", "C.tsi", "Pazar"};
    if (!d.isValid()) return {};
    // The first five characters of dd.MM.yyyy are day and month. dayOfWeek() runs from 1 for
    // Monday to 7 for Sunday, hence the minus 1 for the name table.
    return shortDate(d).left(5) + u' ' + QString::fromUtf8(names[d.dayOfWeek() - 1]);
}

bool classPasses(const QString& studentClass, const QString& chosen) {
    return chosen.isEmpty() || kp::trim(studentClass).startsWith(chosen);
}

bool rangeClassPasses(const QString& rowClass, const QString& chosen) {
    if (chosen.isEmpty()) return true;
    const QString row = kp::trim(rowClass), pick = kp::trim(chosen);
    // Comparing over the shorter length works in both directions: a chosen "9" passes row "9A",
    // and a chosen "9A" also passes row "9". An empty row class gives length 0, where two empty
    // strings are equal.
    const qsizetype n = std::min(row.size(), pick.size());
    return row.left(n) == pick.left(n);
}

kp::Status rewriteSessionFlags(kp::Table& ogrenci, kp::Table& birebir, const QDate& monday) {
    return booking::updateWeekFlags(ogrenci, booking::loadWeek(birebir, monday));
}

// ---------------------------------------------------------------- the week

void LessonWeek::clear() {
    student_ = {};
    cells_.fill({});
    rows_.fill(0);
    markedDay_ = markedHour_ = 0;
}

// The monday must really be a Monday: cells and day rows are placed by dayOfWeek(), while dateOf()
// counts days from monday_, and the two agree only then. The student is set after the three tables
// are found, so a failed build leaves no student and mark() refuses to work.
kp::Status LessonWeek::build(const Student& student, const QDate& monday) {
    clear();
    monday_ = monday;
    kp::Table *timetable = open(kTimetable), *sessions = open(kBirebir), *marks = open(kDevam5);
    if (!timetable) return notOpen(kTimetable);
    if (!sessions) return notOpen(kBirebir);
    if (!marks) return notOpen(kDevam5);
    student_ = student;
    student_.name = kp::trim(student.name);

    // The class's standing lessons: the cell of "Command<N>", N = (day - 1) * 20 + hour.
    const QString sinif = kp::trim(student_.sinif);
    kp::query::forEachRow(*timetable, [&](kp::Table& r) {
        if (kp::trim(r.c(QStringLiteral("sinif"))) != sinif) return;
        const int n = booking::timetableCell(r.c(QStringLiteral("rezerv1")));
        if (n == 0) return;
        // The cell number counts from 1 and the array from 0. Day 2, hour 3 is number (2 - 1) * 20
        // + 3 = 23, stored at 22, the same place index(2, 3) gives. If several lessons fall in one
        // cell, the tooltip collects them all and the caption keeps the last.
        WeekCell& c = cells_[size_t(n - 1)];
        c.tooltip += kp::trim(r.c(QStringLiteral("ogretmen"))) + u'\n';
        c.caption = kp::trim(r.c(QStringLiteral("ders")));
    });

    // The student's sessions of the week that have a lesson hour.
    for (const booking::SessionRow& r : booking::loadWeek(*sessions, monday_)) {
        // Sessions are matched by the student's name, which was trimmed above. Hours outside 1 to
        // kHours have no cell, and index() would point to a wrong place for them.
        if (r.student != student_.name || r.hour < 1 || r.hour > kHours) continue;
        WeekCell& c = cells_[index(r.date.dayOfWeek(), r.hour)];
        const QString text = r.teacher + u' ' + kp::trim(r.subject);
        c.session = r.record;
        // The session replaces the timetable caption but is added to the tooltip, so the standing
        // lesson remains readable there. This needs the sessions to be read after the timetable.
        c.caption = text;
        c.tooltip += text + u'\n';
    }

    // The marks stored for the week.
    kp::query::forEachRow(*marks, [&](kp::Table& r) {
        if (kp::trim(r.c(QStringLiteral("adisoyadi"))) != student_.name) return;
        const QDate d = r.d(QStringLiteral("derstar"));
        if (!inWeek(d, monday_)) return;
        const int day = d.dayOfWeek();
        // Keeps the record for mark() and saveNote(). Should a date have two rows, the later one
        // read supplies both the record and the marks.
        rows_[size_t(day - 1)] = r.recno();
        for (int h = 1; h <= kHours; ++h) {
            const QString cell = r.c(dv(h));
            const QChar code = cell.isEmpty() ? QChar(u' ') : cell.at(0);
            // Only the first character is the mark; the lesson type behind it is not loaded. An
            // unknown letter is shown as blank.
            cells_[index(day, h)].code = isMark(code) ? code : QChar(u' ');
        }
    });
    return {};
}

kp::Result<QString> LessonWeek::mark(int day, int hour, QChar code) {
    if (!hasStudent() || day < 1 || day > kDays || hour < 1 || hour > kHours)
        return kp::Status::error(QStringLiteral("Öğrenci seçilmedi."));
    kp::Table* marks = open(kDevam5);
    if (!marks) return notOpen(kDevam5);
    // Any code other than the four marks is treated as clearing the hour.
    if (!isMark(code)) code = u' ';
    WeekCell& c = cells_[index(day, hour)];
    markedDay_ = day;
    markedHour_ = hour;

    const QString candidate = code == u' ' ? QString() : c.caption;
    // The type depends on whether the cell shows a session: marking "D" stores "D1" on a session
    // hour and "D2" on any other, while clearing stores two blanks.
    const QChar type = code == u' ' ? QChar(u' ') : c.session > 0 ? QChar(u'1') : QChar(u'2');

    // A reference, so the record number of a newly appended row is kept in rows_ and the next mark
    // of that day reuses the row. A row that can no longer be reached is replaced by a new one in
    // the same way.
    int& row = rows_[size_t(day - 1)];
    if (row == 0 || !marks->go(row)) {
        const kp::Status st = marks->append({{QStringLiteral("derstar"), Value(dateOf(day))},
                                             {QStringLiteral("adisoyadi"), Value(student_.name)},
                                             {QStringLiteral("no"), Value(student_.no)},
                                             {QStringLiteral("sinif"), Value(student_.sinif)}});
        if (!st) return st;
        row = marks->recno();
    }
    QString note = kp::rtrim(marks->c(da(hour)));
    std::vector<std::pair<QString, Value>> values = {{dv(hour), Value(QString(code) + type)}};
    // A note already present survives both re-marking and clearing. Only a blank one is filled,
    // with the caption cut to the 22 characters of the field, or with nothing when the hour is
    // being cleared.
    if (kp::trim(note).isEmpty()) {
        note = candidate.left(22);
        values.push_back({da(hour), Value(note)});
    }
    if (const kp::Status st = marks->replace(values); !st) return st;
    // The grid's copy changes only after the table has accepted the mark.
    c.code = code;

    if (c.session > 0) {
        kp::Table* sessions = open(kBirebir);
        if (!sessions) return notOpen(kBirebir);
        // Only while the row is still this student's session (another PC may have removed it).
        if (sessions->go(c.session) && kp::trim(sessions->c(QStringLiteral("ogrenci"))) == student_.name)
            if (const kp::Status st = sessions->replace(QStringLiteral("sonuc"), Value(code == u' ')); !st) return st;
    }
    return note;
}

kp::Status LessonWeek::markDay(int day, int lastHour, QChar code) {
    // Stops at the first hour that fails and returns its error; the hours marked before it stay
    // stored. A lastHour above kHours is cut to kHours, and one below 1 marks nothing.
    for (int h = 1; h <= std::min(lastHour, kHours); ++h)
        if (auto r = mark(day, h, code); !r) return r.status();
    return {};
}

kp::Status LessonWeek::saveNote(const QString& note) {
    // The test for day 0 comes first because the day is used below as an index, minus 1. A week
    // without a valid date ends here as well, since the year of an invalid QDate is 0.
    if (markedDay_ == 0 || dateOf(markedDay_).year() < 2012) return kp::Status::error(QStringLiteral("hatalı tarih"));
    kp::Table* marks = open(kDevam5);
    if (!marks) return notOpen(kDevam5);
    const int row = rows_[size_t(markedDay_ - 1)];
    if (row == 0 || !marks->go(row)) return kp::Status::error(QStringLiteral("hatalı tarih"));
    const int field = marks->fieldIndex(da(markedHour_));
    if (field < 0) return kp::Status::error(QStringLiteral("hatalı tarih"));
    // Stored as typed or refused: a note the field cannot hold is not cut.
    kp::Result<kp::TypedValue> typed = kp::readTyped(marks->field(field), note);
    if (!typed) return kp::Status::error(typed.message());
    return marks->replace(da(markedHour_), typed.value().value);
}

// ---------------------------------------------------------------- lists and SMS

kp::Status buildRangeList(kp::Table& devam5, const QDate& from, const QDate& to, const QString& chosenClass) {
    auto keep = [&](const kp::Table& r) {
        const QDate d = r.d(QStringLiteral("derstar"));
        // A row without a valid date passes only when both bounds are open.
        if (from.isValid() && (!d.isValid() || d < from)) return false;
        if (to.isValid() && (!d.isValid() || d > to)) return false;
        return rangeClassPasses(r.c(QStringLiteral("sinif")), chosenClass) && !students::attendanceSummary(r).isEmpty();
    };
    std::vector<kp::query::Column> columns;
    for (const kp::FieldDef& f : devam5.fields()) columns.push_back(kp::query::col(devam5, f.name));
    columns.push_back(kp::query::computed({QStringLiteral("mazeret"), 'C', 40, 0},
                                          [](const kp::Table& r) { return Value(students::attendanceSummary(r)); }));
    // The filter is removed so that the selection sees the whole table, and it is not put back
    // afterwards.
    devam5.setFilter({});
    auto rows = kp::query::select(devam5, keep, columns);
    if (!rows) return rows.status();
    auto ordered = kp::query::orderBy(*rows.value(), [](const kp::Table& r) { return kp::dtos(r.d(QStringLiteral("derstar"))); });
    if (!ordered) return ordered.status();
    kp::TablePtr out = ordered.value();
    out->goTop();
    kp::ws().put(QStringLiteral("sill"), out);
    kp::ws().select(QStringLiteral("sill"));
    return {};
}

QString dayCountText(const kp::Table& r) {
    int absent = 0, late = 0, unprepared = 0;
    for (int h = 1; h <= kHours; ++h) {
        const QString cell = r.c(dv(h));
        const QChar code = cell.isEmpty() ? QChar(u' ') : cell.at(0);
        // Each comparison adds 1 or 0. Three hours with "D" and one with "G" give " 3 DERS
        // DEVAMSIZLIK  1 DERS GEÇ ", each number padded to two places. A row with only excused
        // hours gives an empty text, by which buildDaySms skips it.
        absent += code == u'D';
        late += code == u'G';
        unprepared += code == u'H';
    }
    QString text;
    if (absent > 0) text += kp::padLeft(QString::number(absent), 2) + QStringLiteral(" DERS DEVAMSIZLIK ");
    if (late > 0) text += kp::padLeft(QString::number(late), 2) + QStringLiteral(" DERS GEÇ ");
    if (unprepared > 0) text += kp::padLeft(QString::number(unprepared), 2) + QStringLiteral(" DERS HAZIRLIKSIZ ");
    return text;
}

kp::Result<int> buildDaySms(kp::Table& devam5, const QDate& day) {
    kp::TablePtr out = kp::Table::cursor(
        {{QStringLiteral("adisoyadi"), 'C', 25, 0}, {QStringLiteral("sms"), 'C', 158, 0}, {QStringLiteral("dbfyer"), 'N', 5, 0}});
    devam5.setFilter({});
    kp::Status st;
    const int keep = devam5.recno();
    // The status is part of the loop condition, so the first failed append ends the loop. The
    // table's position is put back before that status is returned.
    for (devam5.goTop(); !devam5.eof() && st; devam5.skip()) {
        if (devam5.d(QStringLiteral("derstar")) != day) continue;
        if (answered(devam5.c(QStringLiteral("smsid1")))) continue;
        const QString counts = dayCountText(devam5);
        if (counts.isEmpty()) continue;
        const QString name = kp::trim(devam5.c(QStringLiteral("adisoyadi")));
        // The count text ends with a blank, which is why "durumu" follows it directly.
        st = out->append({{QStringLiteral("adisoyadi"), Value(name)},
                          {QStringLiteral("sms"), Value(QStringLiteral("Ögrencimiz ") + name + QStringLiteral(" in ") +
                                                        shortDate(day) + QStringLiteral(" tarihinde ") + counts +
                                                        QStringLiteral("durumu vardır."))},
                          {QStringLiteral("dbfyer"), Value(devam5.recno())}});
    }
    devam5.go(keep);
    if (!st) return st;
    return handOverSill(out);
}

}  // namespace kc::followup

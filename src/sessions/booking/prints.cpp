/*
 * Prepares the data behind the booking printouts and runs their layouts. Each prepare function
 * selects rows of `birebir`, puts a cursor into the workspace under a fixed alias and, where the
 * layout needs headings or cell texts, sets them in the shared context. The print functions call
 * the matching prepare step first and then runLayout, which sends the layout to the printer, a PDF
 * or the preview. The week layouts also call back into this code through two registered functions
 * that read the cell texts left in the context, so those texts must be set before the layout runs.
 */
#include "sessions/booking/prints.h"

#include "core/activitylog.h"
#include "core/context.h"
#include "core/programenv.h"
#include "platform/expr/expr.h"
#include "platform/query.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/variables.h"
#include "platform/workspace.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
const QString kClosed = QStringLiteral("KAPALI");

bool teacherSide(BookingWeek::Grid g) { return g == BookingWeek::TeacherGrid; }

// The field that names the grid's person in a session row.
QString personField(BookingWeek::Grid g) { return teacherSide(g) ? QStringLiteral("ogretmen") : QStringLiteral("ogrenci"); }

// "Öğrenci Adı" in the teacher's tables, "Öğretmen Adı" in the student's.
QString otherPartyHeading(BookingWeek::Grid g) { return teacherSide(g) ? u8("Öğrenci Adı") : u8("Öğretmen Adı"); }

// The date and lesson hour as a text that orders the rows by date, then hour.
QString dateHourKey(const kp::Table& t) {
    // 5 March 2016, hour 9 becomes "20160305" and the hour in three characters. The padding keeps
    // hour 9 ahead of hour 10, which bare digits compared as text would not.
    return t.d(QStringLiteral("derstar")).toString(QStringLiteral("yyyyMMdd")) +
           kp::padLeft(QString::number(int(t.n(QStringLiteral("saat1")))), 3);
}

// `rows` ordered by date and hour put into the workspace as `alias`.
kp::Status putOrdered(kp::Table& rows, const QString& alias) {
    // The alias is set only when the ordering worked; on a failure the workspace keeps what it
    // had.
    auto ordered = kp::query::orderBy(rows, dateHourKey);
    if (!ordered) return ordered.status();
    kp::ws().put(alias, ordered.value());
    return {};
}

}  // namespace

// ---- the weekly table ----

QString weeklyLayout(const QString& aygit) {
    const QString code = kp::trim(aygit);
    if (code == u"T") return QStringLiteral("bbtablooo");
    if (code == u"S") return QStringLiteral("bbtablo_3");
    if (code == u"Y") return QStringLiteral("bbtablo_2");
    // Any other code, a blank one too, falls back to this layout.
    return QStringLiteral("bbtablo_1");
}

// Fills the context first and the cursor `sill` second. The layout takes the cell texts from the
// context and the session rows from the cursor, so both must come from the same week and grid.
kp::Status prepareWeeklyTable(kp::Table& birebir, const BookingWeek& w, BookingWeek::Grid g) {
    Context& c = ctx();
    const bool teacher = teacherSide(g);
    const QString person = teacher ? w.teacher() : w.student();
    c.kimgirdi = teacher ? QStringLiteral("ogretmen") : QStringLiteral("ogrenci");
    c.secogr = person;
    c.baslik = otherPartyHeading(g);
    // The conditional covers the whole sum: the teacher's table gets an empty text, the student's
    // gets two blanks and the class.
    c.degisken5 = kp::Value(teacher ? QString() : QStringLiteral("  ") + w.studentClass());
    const WeekGrid& grid = w.grid(g);
    // Copies the grid's hover texts to the numbered boxes, which `kutusatir` and `kutudurum` read
    // while the layout runs.
    for (int d = 1; d <= kDays; ++d)
        for (int h = 1; h <= kHours; ++h) c.kutu(cellNumber(d, h)) = grid.at(d, h).hover;
    c.kutucuk = 0;

    // Both ends belong to the week, so six days are added to the Monday, not seven.
    const QDate monday = w.monday(), sunday = w.monday().addDays(6);
    const QString field = personField(g);
    auto rows = kp::query::select(birebir, [&](const kp::Table& t) {
        const QDate d = t.d(QStringLiteral("derstar"));
        if (!d.isValid() || d < monday || d > sunday || t.n(QStringLiteral("derstur")) >= 9) return false;
        const QString ogretmen = kp::trim(t.c(QStringLiteral("ogretmen")));
        const QString ogrenci = kp::trim(t.c(QStringLiteral("ogrenci")));
        // A closed slot carries "KAPALI" in place of one of the two names, so both fields are
        // tested whichever grid is printed.
        if (ogretmen.isEmpty() || ogrenci.isEmpty() || ogretmen.startsWith(kClosed) || ogrenci.startsWith(kClosed))
            return false;
        return kp::trim(t.c(field)) == person;
    });
    if (!rows) return rows.status();
    return putOrdered(*rows.value(), QStringLiteral("sill"));
}

kp::Status printWeek(kp::Table& birebir, const BookingWeek& w, BookingWeek::Grid g, const QString& aygit,
                     const PrintOutput& out) {
    if (kp::Status s = prepareWeeklyTable(birebir, w, g); !s) return s;
    // Only the "T" layout is run with long dates.
    return runLayout(weeklyLayout(aygit), QStringLiteral("sill"), kp::trim(aygit) == u"T", out);
}

// ---- the monthly table ----

QString monthCellAdd(const QString& cell, const QString& name, const QString& topic) {
    // A cell has fixed positions: name from 0, count at 24 and 25, topic from 29, 60 characters in
    // all. A first session stores its name and topic. A second one keeps 22 characters of that
    // name and adds a carriage return and "( 2) "; a third finds the 2 at position 24 and writes
    // 3. The first name therefore stays, while the topic is that of the latest session, or blank
    // if it has none.
    constexpr int kWidth = 60;
    QString out = kp::padRight(cell, kWidth).left(kWidth);
    if (kp::trim(out.left(5)).isEmpty()) {
        out = name;
    } else {
        int n = int(kp::val(out.mid(24, 2)));
        // A cell with one session has no count yet, so it reads as 0 and is taken as 1; the next
        // session then becomes number 2.
        if (n == 0) n = 1;
        out = out.left(22) + u'\r' + u'(' + kp::padLeft(QString::number(n + 1), 2) + QStringLiteral(") ");
    }
    const QString t = kp::trim(topic);
    // Padding to 29 puts the topic at the same place with or without a count; whatever passes
    // position 60 is cut off at the end.
    if (!t.isEmpty()) out = kp::padRight(out, 29).left(29) + t;
    return kp::padRight(out, kWidth).left(kWidth);
}

kp::Status prepareMonthlyTable(kp::Table& birebir, const QDate& monday, BookingWeek::Grid g, const QString& person) {
    Context& c = ctx();
    const QString who = kp::trim(person);
    c.secogr = who;
    c.baslik = otherPartyHeading(g);
    // The month is that of the Monday: the week starting 29 February 2016 gives 2, though its
    // other days lie in March. An invalid date gives 0, which matches no row.
    const int month = monday.isValid() ? monday.month() : 0;
    kp::vars().set(QStringLiteral("buay"),
                   kp::Value(c.aylar.value(month) + QStringLiteral(" - ") +
                             kp::padLeft(QString::number(monday.year()), 10)));

    kp::Schema schema;
    // The width must equal `kWidth` in monthCellAdd, whose positions count on a full cell.
    for (int h = 1; h <= 12; ++h) schema.push_back({QStringLiteral("asaat%1").arg(h), 'C', 60});
    kp::Table* silay = kp::ws().put(QStringLiteral("silay"), kp::Table::cursor(schema));
    // One blank row for each possible day makes the record number equal the day of the month,
    // which the go() below relies on. In shorter months the last rows stay blank.
    for (int day = 1; day <= 31; ++day)
        if (kp::Status s = silay->append(); !s) return s;

    const QString field = personField(g);
    const QString other = teacherSide(g) ? QStringLiteral("ogrenci") : QStringLiteral("ogretmen");
    auto rows = kp::query::select(birebir, [&](const kp::Table& t) {
        const QDate d = t.d(QStringLiteral("derstar"));
        return d.isValid() && d.month() == month && t.n(QStringLiteral("derstur")) < 9 &&
               !kp::trim(t.c(QStringLiteral("ogretmen"))).isEmpty() && !kp::trim(t.c(QStringLiteral("ogrenci"))).isEmpty() &&
               kp::trim(t.c(field)) == who;
    });
    if (!rows) return rows.status();
    auto ordered = kp::query::orderBy(*rows.value(), dateHourKey);
    if (!ordered) return ordered.status();
    kp::Table& r = *ordered.value();
    for (r.goTop(); !r.eof(); r.skip()) {
        const int hour = int(r.n(QStringLiteral("saat1")));
        // Only hours 1 to 12 have a column; a session at another hour is left out of the table.
        if (hour < 1 || hour > 12) continue;
        if (!silay->go(r.d(QStringLiteral("derstar")).day())) continue;
        const QString col = QStringLiteral("asaat%1").arg(hour);
        // The cell is read back and extended, so several sessions of one day and hour build up in
        // the same cell.
        const QString cell = monthCellAdd(silay->c(col), kp::padRight(r.c(other), 25), r.c(QStringLiteral("konu")));
        if (kp::Status s = silay->replace(col, kp::Value(cell)); !s) return s;
    }
    silay->goTop();
    return {};
}

kp::Status printMonth(kp::Table& birebir, const QDate& monday, BookingWeek::Grid g, const QString& person,
                      const PrintOutput& out) {
    if (kp::Status s = prepareMonthlyTable(birebir, monday, g, person); !s) return s;
    return runLayout(QStringLiteral("tabloaylik"), QStringLiteral("silay"), false, out);
}

// ---- the session slip ----

kp::Status prepareSlip(kp::Table& birebir, const QDate& date, int hour, BookingWeek::Grid g, const QString& person) {
    const QString who = kp::trim(person), field = personField(g);
    // All the person's sessions at that hour go onto the slip, not just one. They share date and
    // hour, so no ordering is needed.
    auto rows = kp::query::select(birebir, [&](const kp::Table& t) {
        return t.d(QStringLiteral("derstar")) == date && int(t.n(QStringLiteral("saat1"))) == hour &&
               t.n(QStringLiteral("derstur")) < 9 && kp::trim(t.c(field)) == who;
    });
    if (!rows) return rows.status();
    kp::ws().put(QStringLiteral("silbbfis"), rows.value());
    return {};
}

kp::Status printSlip(kp::Table& birebir, const QDate& date, int hour, BookingWeek::Grid g, const QString& person,
                     const PrintOutput& out) {
    if (kp::Status s = prepareSlip(birebir, date, hour, g, person); !s) return s;
    return runLayout(QStringLiteral("bbfis"), QStringLiteral("silbbfis"), true, out);
}

// ---- the session lists ----

QString sessionOrderKey(const QDate& date, int hour) {
    // 31/12/2014 less the date in days, times 25, plus the hour: newest first, then by hour. Kept
    // above zero for dates after that day so that the text orders as the number does.
    constexpr qint64 kOffset = 500000000;
    // 30/12/2014 at hour 3 gives 500000028, 31/12/2014 gives 500000003 and 1/1/2015 gives
    // 499999978, so the later date has the smaller key. The factor 25 leaves room for hours 0 to
    // 24 without running into the next day. An invalid date counts as 31/12/2014.
    const qint64 days = date.isValid() ? date.daysTo(QDate(2014, 12, 31)) : 0;
    return kp::padLeft(QString::number(kOffset + days * 25 + hour), 10);
}

// Kind 1 lists the sessions of teacher `person`, kind 2 those of student `person`, and kind 0
// everyone's, with `person` ignored by the filter.
kp::Status prepareSessionList(kp::Table& birebir, int kind, const QString& person) {
    Context& c = ctx();
    const QString who = kp::trim(person);
    const QString field = kind == 1 ? QStringLiteral("ogretmen") : QStringLiteral("ogrenci");
    if (kind == 1 || kind == 2) {
        c.secogr = who;
        c.baslik = (kind == 1 ? u8("Öğretmen Adı : ") : u8("Öğrenci Adı : ")) + who + u8("  ETÜT RAPORLARI");
        c.degisken1 = kp::Value(field);
    } else {
        c.secogr = QStringLiteral("Birebir Listesi");
        c.baslik = QStringLiteral("Genel ");
        c.degisken1 = kp::Value(QStringLiteral("x"));
    }
    std::vector<kp::query::Column> cols;
    // Every field of `birebir` is carried over, followed by two computed columns. `bbsira` has to
    // be a real column of the list because the tags below sort by it.
    for (const kp::FieldDef& f : birebir.fields()) cols.push_back(kp::query::col(birebir, f.name));
    cols.push_back(kp::query::computed({QStringLiteral("resimyer"), 'C', 40}, [](const kp::Table&) { return kp::Value(QString()); }));
    cols.push_back(kp::query::computed({QStringLiteral("bbsira"), 'C', 10}, [](const kp::Table& t) {
        return kp::Value(sessionOrderKey(t.d(QStringLiteral("derstar")), int(t.n(QStringLiteral("saat1")))));
    }));
    auto rows = kp::query::select(
        birebir,
        [&](const kp::Table& t) {
            const QString ogretmen = kp::trim(t.c(QStringLiteral("ogretmen")));
            const QString ogrenci = kp::trim(t.c(QStringLiteral("ogrenci")));
            if (ogretmen.isEmpty() || ogrenci.isEmpty() || ogretmen.startsWith(kClosed) || ogrenci.startsWith(kClosed) ||
                t.n(QStringLiteral("derstur")) >= 9)
                return false;
            return kind == 0 || kp::trim(t.c(field)) == who;
        },
        cols);
    if (!rows) return rows.status();
    kp::Table& list = *rows.value();
    // `bbsira` is text of a fixed width, so it can be joined to a name: the second and third tags
    // sort by student or teacher and, within one person, newest date first.
    for (const auto& [name, key] : {std::pair{"bbtarih", "bbsira"}, std::pair{"bbogren", "ogrenci + bbsira"},
                                    std::pair{"bbogret", "ogretmen + bbsira"}})
        if (kp::Status s = list.addTag({QString::fromLatin1(name), QString::fromLatin1(key)}); !s) return s;
    list.setOrder(QStringLiteral("bbtarih"));
    list.goTop();
    // The list enters the workspace only after its tags, order and position are set, so a failure
    // before this leaves the alias unchanged.
    kp::ws().put(QStringLiteral("silbirebir"), rows.value());
    return {};
}

// ---- what the week layouts call ----

namespace {

// Blank parts are dropped, so line numbers count the filled lines only, and runs of blanks within
// a line shrink to one.
QStringList cellLines(const QString& cellText) {
    QStringList out;
    for (const QString& part : cellText.split(u'\r')) {
        const QString t = part.simplified();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

}  // namespace

QString cellLine(const QString& cellText, int line, int lines) {
    const QStringList all = cellLines(cellText);
    if (line < 1 || line > all.size() || (lines > 0 && line > lines)) return {};
    if (lines > 0 && line == lines && all.size() > lines)
        return QStringLiteral("+%1 daha").arg(all.size() - lines + 1);
    return all.at(line - 1);
}

// Gives "K" for a closed cell, "S" when a class lesson is among the lines, "D" for sessions alone
// and an empty text for an empty cell. The first closed line decides at once, whatever else the
// cell holds.
QString cellKind(const QString& cellText) {
    const QStringList all = cellLines(cellText);
    if (all.isEmpty()) return {};
    bool lesson = false, sessions = false;
    for (const QString& l : all) {
        // "X" must stand alone or be followed by a blank, so a name that merely begins with X is
        // not taken for a closure.
        if (l == u"X" || l.startsWith(kClosed) || l.startsWith(QStringLiteral("X "))) return QStringLiteral("K");
        if (l.endsWith(u8(" SınıfDersi"))) lesson = true;
        else sessions = true;
    }
    return lesson ? QStringLiteral("S") : sessions ? QStringLiteral("D") : QString();
}

void registerWeekLayoutFunctions() {
    using Args = std::vector<kp::Value>;
    // A missing or non-numeric argument becomes 0: as a box or line number that yields an empty
    // text, as the line limit it means no limit.
    auto number = [](const Args& a, size_t i) { return i < a.size() && a[i].isNumber() ? int(a[i].toNumber()) : 0; };
    // The range check keeps a wrong box number in a layout from reaching the context's boxes.
    auto cell = [](int n) { return n >= 1 && n <= kCells ? ctx().kutu(n) : QString(); };
    kp::registerFunction(QStringLiteral("kutusatir"),
                         [number, cell](const Args& a, const kp::ExprEnv&) -> kp::Result<kp::Value> {
                             return kp::Value(cellLine(cell(number(a, 0)), number(a, 1), number(a, 2)));
                         });
    kp::registerFunction(QStringLiteral("kutudurum"),
                         [number, cell](const Args& a, const kp::ExprEnv&) -> kp::Result<kp::Value> {
                             return kp::Value(cellKind(cell(number(a, 0))));
                         });
}

// ---- running a layout ----

kp::Status runLayout(const QString& layout, const QString& alias, bool longDates, const PrintOutput& out) {
    // The static makes the first run register the functions and later runs skip it, so layouts
    // work even if the start step has not run.
    static const bool registered = (registerWeekLayoutFunctions(), true);
    (void)registered;
    // `run` is given a pointer to `env`, so `env` is declared first and outlives it.
    ProgramEnv env;
    kp::report::ReportRun run(QStringLiteral("yazici\\") + layout);
    run.setTable(alias).setGlobals(&env).setLongDates(longDates).setUnattended(out.unattended);
    switch (out.kind) {
    case PrintOutput::Printer: {
        const kp::Status st = run.print(out.target);
        // Logging does not alter the result: the caller gets the print status either way.
        if (out.unattended) logUnattendedPrint(run, st);
        return st;
    }
    case PrintOutput::Pdf: return run.toPdf(out.target);
    case PrintOutput::Preview: break;
    }
    // Reached for a preview, which leaves the switch by its break.
    return run.preview(out.parent);
}

void logUnattendedPrint(const kp::report::ReportRun& run, const kp::Status& printed) {
    // A failed print gives its one message; a successful one may still have collected errors, and
    // without any nothing is logged.
    QStringList problems = printed ? run.errors() : QStringList{printed.message()};
    if (problems.isEmpty()) return;
    QString text = problems.first().simplified();
    // Only the first problem is written out; with three of them the text ends in "(+2 sorun)".
    if (problems.size() > 1) text += QStringLiteral(" (+%1 sorun)").arg(problems.size() - 1);
    (void)logYaz(QStringLiteral("RAPOR"), printed ? QStringLiteral("Rapor sorunu") : QStringLiteral("Yazdırılamadı"),
                 run.layoutName(), text);
}

}  // namespace kc::booking

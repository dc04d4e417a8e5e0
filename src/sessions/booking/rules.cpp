/*
 * Decides whether a session may go into a slot, writes it, and serves the panel around the booking
 * grid. A refusal is a display text that travels as a string, with "." standing for none. What
 * checkCell finds at the selection reaches checkSave through the request, and the checks there run
 * in a fixed order in which later ones can replace earlier ones. writeSession does not rely on
 * those answers: it locks the table, reads the target week again and repeats the cell and limit
 * checks before it writes. The week object passed in is then updated to match the table.
 */
#include "sessions/booking/rules.h"

#include <algorithm>

#include "core/context.h"
#include "exams/scoring/procedures.h"
#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::booking {

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }
// Must equal the default texts of CellCheck, SaveRequest and SaveCheck, because the checks compare
// against it to see whether a refusal stands.
const QString kNone = QStringLiteral(".");

}  // namespace

// ---- the selected cell ----

CellCheck checkCell(const BookingWeek& w, int day, int hour) {
    CellCheck c;
    if (!validCell(day, hour)) return c;
    // This comes before the other tests because the pair's own session would otherwise count as
    // the student being busy and refuse its own change.
    if (w.pairRecord(day, hour) > 0) {
        c.change = true;
        return c;
    }
    const Cell& s = w.studentGrid().at(day, hour);
    const Cell& t = w.teacherGrid().at(day, hour);
    // A penalty overwrites the busy message, so a student with both sees the penalty text.
    if (s.count > 0) c.hata1 = u8("Öğrencinin zaten dersi var, kayıt yapılamaz");
    if (s.state == CellState::Penalty) c.hata1 = u8("Öğrencinin cezası nedeniyle işlem yapılamaz");
    if (t.state == CellState::ClosedForGood) c.hata2 = u8("Öğretmenin ders saati birebir için müsait değil");
    // A standing class lesson sets no refusal; it only hands the first 21 characters of the hover
    // text on as a note.
    if (t.state == CellState::ClassLesson) c.classNote = t.hover.left(21);
    if (t.state == CellState::ClosedWeek) c.hata2 = u8("Öğretmenin ders saati bu hafta için müsait değil");
    // Assigned last, so a slot the student has closed this week hides either closed message of the
    // teacher.
    if (s.state == CellState::ClosedWeek) c.hata2 = u8("Öğrencinin ders saati bu hafta için müsait değil");
    return c;
}

// ---- the save ----

QString limitRefusal(const BookingWeek& w, int day, int hour, const QString& subjectName, const Limits& l) {
    QString refusal = kNone;
    // The session being changed is one of the counted ones; it is left out of every count.
    const bool change = w.pairRecord(day, hour) > 0;
    // A bbmax1 of 0 switches off the teacher and subject limits too, even when bbmax2 is set. The
    // teacher's capacity further down does not depend on it.
    if (l.bbmax1 > 0) {
        // Every text starts with an empty string, so a blank subject would match every session;
        // "***" stands in to keep that from happening.
        const QString subject = kp::trim(subjectName).isEmpty() ? QStringLiteral("***") : kp::trim(subjectName);
        int week = 0, teacher = 0, inSubject = 0;
        for (int d = 1; d <= kDays; ++d)
            for (int h = 1; h <= kHours; ++h) {
                if (change && d == day && h == hour) continue;
                const Cell& c = w.studentGrid().at(d, h);
                // Booked and Pair cells both count towards the week, but only Pair cells, those
                // with the selected teacher, count towards the teacher limit.
                const bool session = c.state == CellState::Booked || c.state == CellState::Pair;
                week += session;
                teacher += c.state == CellState::Pair;
                // A prefix match: the wanted subject also counts cells whose subject text goes on
                // after it.
                inSubject += session && kp::trim(c.subject).startsWith(subject);
            }
        // The counts leave out the session being saved, hence >=. With bbmax1 at 3, two sessions
        // let a third in and three refuse a fourth. When several limits are reached, the last one
        // tested gives the message.
        if (week >= l.bbmax1)
            refusal = u8("Bir haftada alabileceğiniz en fazla ders sayısı :") + kp::str(l.bbmax1, 3);
        if (l.bbmax2 > 0 && teacher >= l.bbmax2)
            refusal = w.teacher() + u8(" - Öğretmenden alabileceğiniz en fazla ders sayısı :") + kp::str(l.bbmax2, 3);
        if (l.bbmax2 > 0 && inSubject >= l.bbmax2)
            refusal = subject + u8(" Dersinden alabileceğiniz en fazla etüt sayısı :") + kp::str(l.bbmax2, 3);
    }
    if (!w.teacher().isEmpty() && l.ogretmenmax > 0 && validCell(day, hour)) {
        // With ogretmenmax 4 and four students in the cell, a new session finds 4 taken and is
        // refused, while a change of one of the four finds 3 and passes.
        const int taken = w.teacherGrid().at(day, hour).count - (change ? 1 : 0);
        if (taken >= l.ogretmenmax)
            refusal = u8("Öğretmenin aynı anda çalışabileceği maksimum öğrenci sayısı : ") + kp::str(l.ogretmenmax, 3);
    }
    return refusal;
}

SaveCheck checkSave(const BookingWeek& w, const SaveRequest& r, const Limits& l) {
    SaveCheck out;
    QString& refusal = out.refusal;
    // Starts from the refusal kept from the last press, so that one stays in force unless a later
    // check replaces it.
    refusal = r.hata;
    if (r.hata1 != kNone) refusal = r.hata1;
    if (r.hata2 != kNone) refusal = r.hata2;
    // An hour typed over the box outside 1..20 is no lesson hour of the week grid either.
    if (r.panelHour <= 0 || r.panelHour > kHours) refusal = u8("Saat seçimi yapılmadı");
    if (!r.date.isValid()) refusal = u8("Tarih seçimi yapılmadı");
    // A missing student or teacher is reported only when nothing else stands, unlike the hour and
    // date checks above, which overwrite. With both missing, the student is named.
    if (w.student().isEmpty() && refusal == kNone) refusal = u8("Öğrenci Seçimi Yapılmadı");
    if (w.teacher().isEmpty() && refusal == kNone) refusal = u8("Öğretmen Seçimi Yapılmadı");
    // The limits and the capacity replace whatever stands before them. They are counted where
    // the session goes: a change stays in its cell, a new session takes the boxes' date and hour.
    QString limits;
    // Without a usable date and hour no target cell can be worked out, so the selected cell is
    // used for the count, as it is for a change.
    if (w.pairRecord(r.day, r.hour) > 0 || !r.date.isValid() || r.panelHour <= 0 || r.panelHour > kHours) {
        limits = limitRefusal(w, r.day, r.hour, r.subjectName, l);
    } else {
        // dateWeek matters only for a date outside the week shown. When it is null the counts come
        // from the shown week, so the caller has to supply it for such dates.
        const BookingWeek& week = !w.inWeek(r.date) && r.dateWeek ? *r.dateWeek : w;
        limits = limitRefusal(week, kp::weekdayMon1(r.date), r.panelHour, r.subjectName, l);
    }
    if (limits != kNone) refusal = limits;
    // The last date itself can still be booked, and an invalid lastDate means no bound.
    if (refusal == kNone && l.lastDate.isValid() && r.date > l.lastDate)
        refusal = u8("Etüt alabileceğiniz en son tarih : ") + kp::dmy(l.lastDate);
    // Today does not raise the question; yesterday does. A refusal suppresses it, so the user is
    // not asked about a save that cannot go ahead.
    out.askPastDate = refusal == kNone && r.date < l.today;
    return out;
}

namespace {

BookingWeek paintedFrom(const BookingWeek& w, const QDate& monday, const std::vector<SessionRow>& rows) {
    // Works on a copy, so the caller's week keeps its cells and its Monday until the caller
    // decides to replace it.
    BookingWeek out = w;
    out.setWeek(monday);
    out.paint(rows, 1, 1);
    return out;
}

}  // namespace

BookingWeek weekAround(kp::Table& birebir, const BookingWeek& w, const QDate& date) {
    const QDate monday = mondayOf(date);
    return paintedFrom(w, monday, loadWeek(birebir, monday));
}

QString pastDateTitle() { return u8("tarih uyarısı"); }
QString pastDateQuestion() { return u8("Geçmiş tarihe birebir verilyorsunuz, devam edilsin mi ?"); }
QString pastDateCancelled() { return u8("Geçmiş tarihli kayıt iptal edildi"); }

// ---- writing ----

TableLock::TableLock(kp::Table& t) : t_(t), status_(t.lockFile()) {}
TableLock::~TableLock() {
    // Unlocks only what this object locked; after a failed attempt there is nothing of its own to
    // release.
    if (status_.ok()) t_.unlockFile();
}

std::vector<std::pair<QString, kp::Value>> sessionValues(const SessionFields& f) {
    // Teacher, student, date and hour are absent on purpose of the change path: writeSession
    // replaces exactly these fields, so a changed row keeps those four. Adding one here would let
    // a change move the session.
    return {{"sonuc", kp::Value(true)},
            {"sinif", kp::Value(f.className)},
            {"ogno", kp::Value(f.number)},
            {"saat2", kp::Value(f.start)},
            {"seviye", kp::Value(f.level)},
            {"ders", kp::Value(f.subjectName)},
            {"mekan", kp::Value(f.room)},
            {"aciklama", kp::Value(kp::trim(f.note))},
            {"konu", kp::Value(f.topicName)},
            {"konukod", kp::Value(f.topicCode)},
            {"derskod", kp::Value(f.subjectCode)},
            {"derstur", kp::Value(f.kind)},
            {"ucret1", kp::Value(f.fee.toDouble())}};
}

namespace {

QString raced(const QString& why) {
    return u8("Bu saate bu arada başka bir bilgisayardan kayıt yapılmış; kayıt yapılmadı, tablo yenilendi.\n") + why;
}

}  // namespace

BookResult writeSession(kp::Table& birebir, BookingWeek& w, int day, int hour, const SessionFields& f,
                        const Limits& l, const std::function<QString(const BookingWeek& fresh)>& moreChecks) {
    BookResult out;
    // This record number selects the path for the whole method: above 0 changes that row, 0
    // appends a new one.
    const int changed = w.pairRecord(day, hour);
    // The cell the row goes into: the selected one for a change, the one of the boxes' date and
    // hour for a new session.
    const QDate date = changed > 0 ? w.dateOf(day) : f.date;
    // For a change the cell comes from the selection, and f.date and f.hour are ignored.
    const int cellDay = changed > 0 ? day : kp::weekdayMon1(f.date);
    const int cellHour = changed > 0 ? hour : f.hour;

    // Taken before the week is read and held until the method returns, so no other PC can write
    // between the checks and the write.
    TableLock lock(birebir);
    if (!lock.status()) {
        out.status = lock.status();
        return out;
    }
    // The week of the cell as the table holds it now.
    const std::vector<SessionRow> rows = loadWeek(birebir, mondayOf(date));
    const BookingWeek fresh = paintedFrom(w, mondayOf(date), rows);

    // The checks of the save, on the week of the cell and in the cell the row goes into.
    auto refusalIn = [&](const BookingWeek& week) {
        QString refusal = kNone;
        if (changed == 0) {
            // checkCell reports a cell holding the pair's session as a change without a refusal,
            // so a second booking of the same pair has to be caught here first.
            if (week.pairRecord(cellDay, cellHour) > 0) {
                refusal = u8("Öğrencinin zaten dersi var, kayıt yapılamaz");
            } else {
                const CellCheck cc = checkCell(week, cellDay, cellHour);
                if (cc.hata1 != kNone) refusal = cc.hata1;
                if (cc.hata2 != kNone) refusal = cc.hata2;
            }
        }
        if (refusal == kNone) refusal = limitRefusal(week, cellDay, cellHour, f.subjectName, l);
        if (refusal == kNone && moreChecks) {
            const QString more = moreChecks(week);
            if (!more.isEmpty()) refusal = more;
        }
        return refusal;
    };
    // The record number alone is not enough: the row may now belong to other persons, so both
    // names must match as well.
    const bool gone = changed > 0 && std::none_of(rows.begin(), rows.end(), [&](const SessionRow& r) {
                          return r.record == changed && r.teacher == w.teacher() && r.student == w.student();
                      });
    const QString refusal =
        gone ? u8("Değiştirilecek kayıt bu arada başka bir bilgisayardan silinmiş veya değiştirilmiş.") : refusalIn(fresh);
    if (refusal != kNone) {
        // Another PC booked meanwhile only when the week as this PC showed it lets the session in;
        // otherwise the refusal is the slot's own (a date or hour typed over the boxes).
        const bool meanwhile = !gone && fresh.monday() == w.monday() && refusalIn(w) == kNone;
        out.refusal = meanwhile ? raced(refusal) : refusal;
        // The freshly painted week can be reused only when it is the one on screen. For a session
        // aimed at another week, the shown week is loaded again, so the grid does not jump.
        if (fresh.monday() == w.monday()) w = fresh;
        else w.paint(loadWeek(birebir, w.monday()), 1, 1);
        return out;
    }

    auto values = sessionValues(f);
    if (changed > 0) {
        if (!birebir.go(changed)) {
            out.status = kp::Status::error(u8("Değiştirilecek kayıt bulunamadı."));
            return out;
        }
        out.status = birebir.replace(values);
    } else {
        // Only a new row gets the four identifying fields, placed ahead of the shared ones.
        values.insert(values.begin(), {{"derstar", kp::Value(f.date)},
                                       {"ogretmen", kp::Value(w.teacher())},
                                       {"ogrenci", kp::Value(w.student())},
                                       {"saat1", kp::Value(f.hour)}});
        out.status = birebir.append(values);
    }
    if (!out.status) return out;
    // Relies on the table standing on the row just written; this number is what the grids link to.
    out.record = birebir.recno();
    if (changed > 0) {
        w.markPair(date, hour, out.record);
    } else if (w.inWeek(f.date)) {
        // Each grid shows the other party: the teacher's gets the student with the class, the
        // student's gets the teacher with the subject. A new session outside the shown week is not
        // drawn.
        w.draw(BookingWeek::TeacherGrid, w.student(), f.date, f.hour, f.className, out.record, {});
        w.draw(BookingWeek::StudentGrid, w.teacher(), f.date, f.hour, {}, out.record, f.subjectName);
        w.markPair(f.date, f.hour, out.record);
    }
    return out;
}

// ---- settings ----

QString printStyleCode(const QString& row13) {
    const QString t = kp::trim(row13);
    // The comparison is case-sensitive, so a row beginning "ter" ends up as "L".
    if (t.startsWith(QStringLiteral("TER"))) return QStringLiteral("T");
    if (t.startsWith(QStringLiteral("TAM"))) return QStringLiteral("S");
    if (t.startsWith(QStringLiteral("YAR"))) return QStringLiteral("Y");
    return QStringLiteral("L");
}

// ---- the student table ----

kp::Status updateWeekFlags(kp::Table& ogrenci, const std::vector<SessionRow>& rows) {
    const QString order = ogrenci.order();
    for (ogrenci.goTop(); !ogrenci.eof(); ogrenci.skip())
        if (ogrenci.n(QStringLiteral("bbvar")) != 0)
            if (kp::Status s = ogrenci.replace(QStringLiteral("bbvar"), kp::Value(0)); !s) return s;
    // The seek by full name needs this tag, so the caller's order is set aside here and put back
    // after the loop.
    ogrenci.setOrder(QStringLiteral("adsoyadx"));
    for (const QString& name : studentsOf(rows))
        if (ogrenci.seek(name, true) && ogrenci.n(QStringLiteral("bbvar")) != 1)
            if (kp::Status s = ogrenci.replace(QStringLiteral("bbvar"), kp::Value(1)); !s) return s;
    ogrenci.setOrder(order);
    ogrenci.goTop();
    return {};
}

// ---- panel values ----

PanelValues sessionPanel(kp::Table& birebir, int record) {
    PanelValues p;
    const int at = birebir.recno();
    if (record > 0 && birebir.go(record)) {
        p.subjectCode = birebir.s(QStringLiteral("derskod"));
        p.subjectName = birebir.s(QStringLiteral("ders"));
        p.topicCode = birebir.s(QStringLiteral("konukod"));
        p.topicName = birebir.s(QStringLiteral("konu"));
        p.room = birebir.s(QStringLiteral("mekan"));
        p.note = birebir.s(QStringLiteral("aciklama"));
    }
    // The saved position cannot be reached when the table stood past its last row; going to the
    // bottom and one further restores that state.
    if (!birebir.go(at)) birebir.goBottom(), birebir.skip();
    return p;
}

QString topicNameFor(kp::Table& konular, const QString& subjectCode, const QString& topicCode) {
    const QString s = kp::trim(subjectCode), t = kp::trim(topicCode);
    // Subject "5" with topic "12" gives "050012"; with a blank topic it gives "05xx".
    const QString key = (s.isEmpty() ? QStringLiteral("xx") : kp::padLeft(s, 2, u'0')) +
                        (t.isEmpty() ? QStringLiteral("xx") : kp::padLeft(t, 4, u'0'));
    konular.setOrder(QStringLiteral("konukodx"));
    return konular.seek(key) ? kp::trim(konular.c(QStringLiteral("konuadi"))) : QString();
}

const TopicHit* TopicSearch::next(kp::Table& birebir, const QDate& monday, const QString& topicName) {
    const QString topic = kp::trim(topicName);
    // Only a different topic rebuilds the list; monday is read only then.
    if (topic != konuara_) {
        konuara_ = topic;
        hits_.clear();
        // konu is compared untrimmed, so the wanted text is brought to the same 30 places first.
        const QString wanted = kp::padRight(topicName, 30);
        const QDate sunday = monday.addDays(6);
        struct Row {
            QString teacher;
            QDate date;
            int hour;
        };
        std::vector<Row> rows;
        kp::query::forEachRow(birebir, [&](kp::Table& t) {
            const QDate d = t.d(QStringLiteral("derstar"));
            if (!d.isValid() || d < monday || d > sunday || t.n(QStringLiteral("derstur")) >= 9) return;
            if (t.c(QStringLiteral("konu")) != wanted) return;
            rows.push_back({kp::trim(t.c(QStringLiteral("ogretmen"))), d, int(t.n(QStringLiteral("saat1")))});
        });
        // Sorting also puts rows of the same teacher, date and hour side by side, which lets the
        // loop below drop duplicates by looking at the last hit alone.
        std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            if (const int c = kp::trCompare(a.teacher, b.teacher); c != 0) return c < 0;
            if (a.date != b.date) return a.date < b.date;
            return a.hour < b.hour;
        });
        for (const Row& r : rows) {
            const TopicHit h{r.teacher, kp::weekdayMon1(r.date), r.hour};
            if (!hits_.empty() && hits_.back().teacher == h.teacher && hits_.back().day == h.day &&
                hits_.back().hour == h.hour)
                continue;
            hits_.push_back(h);
        }
        shown_.assign(hits_.size(), false);
    }
    // Must come before the search below, whose restart steps past the first element and needs at
    // least one.
    if (hits_.empty()) return nullptr;
    auto it = std::find(shown_.begin(), shown_.end(), false);
    if (it == shown_.end()) {
        // Starts a new round with only the first hit marked. Three hits A, B, C come back as A, B,
        // C, A, B and so on.
        std::fill(shown_.begin() + 1, shown_.end(), false);
        it = shown_.begin();
    }
    *it = true;
    // Points into hits_, so it is valid only until a search for another topic rebuilds the list.
    return &hits_[size_t(it - shown_.begin())];
}

void takeTeacher(const kp::Table& t) {
    Context& c = ctx();
    c.aktifogt = kp::trim(t.c(QStringLiteral("adisoyadi")));
    c.aktifders = t.c(QStringLiteral("brans"));
    // Pointers into the shared context, so the loop can store BRANS1 to BRANS5 in the five
    // separate fields.
    int* subjects[] = {&c.sec_ders1, &c.sec_ders2, &c.sec_ders3, &c.sec_ders4, &c.sec_ders5};
    // Cleared first because the loop only ever adds to it; otherwise the previous teacher's
    // setting would remain.
    c.ders_suz = false;
    for (int i = 0; i < 5; ++i) {
        *subjects[i] = int(t.n(QStringLiteral("BRANS%1").arg(i + 1)));
        c.ders_suz = c.ders_suz || *subjects[i] != 0;
    }
}

bool teachesLevel(const QString& girsinif, int level) {
    // Level 9 reads the ninth character, index 8. A text shorter than the level yields an empty
    // piece, so the answer is no.
    return level < 2 || level > 12 || girsinif.mid(level - 1, 1) == u"1";
}

Subject subjectOf(int number) {
    // The upper bound is the ders_adet of the moment, tested before adersler is asked for a name.
    if (number < 1 || number > ctx().ders_adet) return {};
    return {soldasifir(QString::number(number), 2), ctx().adersler(number)};
}

}  // namespace kc::booking

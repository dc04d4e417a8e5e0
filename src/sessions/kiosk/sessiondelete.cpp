/*
 * Counts and deletes what a teacher has in the session table and the weekly timetable, matching
 * rows by the trimmed name. teacherRows supplies the figures for the question put to the user, and
 * deleteTeacherRows counts again for the log before it deletes. Payment rows are counted but never
 * deleted here.
 */
#include "sessions/kiosk/sessiondelete.h"

#include <set>

#include "core/activitylog.h"
#include "platform/query.h"
#include "platform/text.h"

namespace kc::kiosk {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
bool teachers(const kp::Table& r, const QString& name) { return kp::trim(r.c(QStringLiteral("ogretmen"))) == name; }
bool payment(const kp::Table& r) { return int(r.n(QStringLiteral("derstur"))) == 9; }
bool closedSlot(const kp::Table& r) { return kp::trim(r.c(QStringLiteral("ogrenci"))) == QStringLiteral("KAPALI"); }
}  // namespace

QStringList timetableTeachers(kp::Table& timetable) {
    // The set both sorts and removes duplicates: names that trLess ranks equal appear once.
    std::set<QString, decltype(&kp::trLess)> names(&kp::trLess);
    kp::query::forEachRow(timetable, [&](kp::Table& r) { names.insert(kp::trim(r.c(QStringLiteral("ogretmen")))); });
    return QStringList(names.begin(), names.end());
}

TeacherRows teacherRows(kp::Table& sessions, kp::Table& timetable, const QString& typed) {
    TeacherRows n;
    const QString name = kp::trim(typed);
    // The same limit stands in deleteTeacherRows, so a blank or one-letter name neither counts nor
    // deletes anything.
    if (name.size() <= 1) return n;
    kp::query::forEachRow(sessions, [&](kp::Table& r) {
        if (!teachers(r, name)) return;
        // Payments are tested first, so a payment row never counts as a closed slot or a session,
        // whatever its `ogrenci` holds.
        if (payment(r)) ++n.paymentsKept;
        else if (closedSlot(r)) ++n.closedSlots;
        else ++n.sessions;
    });
    n.timetable = kp::query::count(timetable, [&](const kp::Table& r) { return teachers(r, name); });
    return n;
}

QString teacherDeletionQuestion(const QString& name, const TeacherRows& n) {
    return u8("%1 öğretmenine ait %2 kayıt silinecek: %3 etüt (geçmiş ve gelecek tarihli), %4 kapalı saat ve haftalık "
              "programdaki %5 satır. Öğretmene yapılan %6 ödeme kaydı silinmez. Devam edilsin mi?")
        .arg(kp::trim(name))
        .arg(n.total())
        .arg(n.sessions)
        .arg(n.closedSlots)
        .arg(n.timetable)
        .arg(n.paymentsKept);
}

kp::Status deleteTeacherRows(kp::Table& sessions, kp::Table& timetable, const QString& typed) {
    const QString name = kp::trim(typed);
    if (name.size() <= 1) return {};
    // Counted before the deletion, because the log text below needs figures that the tables no
    // longer give afterwards.
    const TeacherRows n = teacherRows(sessions, timetable, name);
    // Record numbers are gathered first and deleted afterwards, so the walk never runs over a
    // table that is changing.
    std::vector<int> rows;
    kp::query::forEachRow(timetable, [&](kp::Table& r) {
        if (teachers(r, name)) rows.push_back(r.recno());
    });
    for (int r : rows)
        if (timetable.go(r))
            if (kp::Status s = timetable.deleteRecord(); !s) return s;
    rows.clear();
    kp::query::forEachRow(sessions, [&](kp::Table& r) {
        if (teachers(r, name) && !payment(r)) rows.push_back(r.recno());
    });
    for (int r : rows)
        if (sessions.go(r))
            if (kp::Status s = sessions.deleteRecord(); !s) return s;
    sessions.goTop();
    timetable.goTop();
    return logYaz(u8("ÖĞRETMEN"), u8("TÜM ETÜTLERİ SİLİNDİ"), name,
                  u8("%1 etüt, %2 kapalı saat, %3 haftalık program satırı; %4 ödeme kaydı kaldı")
                      .arg(n.sessions)
                      .arg(n.closedSlots)
                      .arg(n.timetable)
                      .arg(n.paymentsKept),
                  QString::number(n.total()));
}

}  // namespace kc::kiosk

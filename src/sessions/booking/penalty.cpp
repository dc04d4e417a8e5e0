/*
 * Turns a penalty period into the text kept in the student's `anne_id` and carries its effect
 * through to the session rows. Applying runs two passes over `birebir` under one file lock: the
 * first collects the matching record numbers, the second changes or deletes those rows. A failed
 * change returns before the student row is written, so `anne_id` is the last thing to change.
 * Lifting writes that one field alone, and both question texts share one helper for name and
 * period.
 */
#include "sessions/booking/penalty.h"

#include <vector>

#include "platform/query.h"
#include "platform/table.h"
#include "platform/text.h"

namespace kc::booking {

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// The end day is not counted: 1 to 8 March gives 7, and a period of a single day gives 0.
QString penaltyText(const QDate& start, const QDate& end) {
    return kp::dmy(end) + kp::padLeft(QString::number(start.daysTo(end)), 5);
}

kp::Status applyPenalty(kp::Table& ogrenci, int studentRecord, kp::Table& birebir, const QDate& start,
                        const QDate& end, PenaltySessions what) {
    if (!start.isValid() || !end.isValid()) return kp::Status::error(u8("Ceza tarihleri geçerli değil."));
    if (!ogrenci.go(studentRecord)) return kp::Status::error(u8("Öğrenci kaydı bulunamadı."));
    const QString student = kp::trim(ogrenci.c(QStringLiteral("adisoyadi")));
    // A reversed period or a blank student name skips the session rows, yet the penalty text below
    // is still written.
    if (start <= end && !student.isEmpty()) {
        if (kp::Status s = birebir.lockFile(); !s) return s;
        // Record numbers are gathered first so that no row is changed or deleted while the scan is
        // moving over the table.
        std::vector<int> touched;
        const QString order = birebir.order();
        birebir.setOrder(QString());
        kp::query::forEachRow(birebir, [&](kp::Table& t) {
            const QDate d = t.d(QStringLiteral("derstar"));
            if (!d.isValid() || d < start || d > end) return;
            if (t.n(QStringLiteral("derstur")) >= 9 || t.n(QStringLiteral("saat1")) <= 0) return;
            if (kp::trim(t.c(QStringLiteral("ogrenci"))) != student) return;
            touched.push_back(t.recno());
        });
        if (!order.isEmpty()) birebir.setOrder(order);
        kp::Status st;
        for (int rec : touched) {
            if (!birebir.go(rec)) continue;
            st = what == PenaltySessions::Delete ? birebir.deleteRecord()
                                                 : birebir.replace(QStringLiteral("sonuc"), kp::Value(false));
            // `st` keeps the first failure, the remaining rows are left alone, and the lock is
            // released before the status is returned.
            if (!st) break;
        }
        birebir.unlockFile();
        if (!st) return st;
        if (!ogrenci.go(studentRecord)) return kp::Status::error(u8("Öğrenci kaydı bulunamadı."));
    }
    return ogrenci.replace(QStringLiteral("anne_id"), kp::Value(penaltyText(start, end)));
}

kp::Status liftPenalty(kp::Table& ogrenci, int studentRecord) {
    if (!ogrenci.go(studentRecord)) return kp::Status::error(u8("Öğrenci kaydı bulunamadı."));
    return ogrenci.replace(QStringLiteral("anne_id"), kp::Value(QString()));
}

namespace {
QString period(const QString& student, const QDate& from, const QDate& to) {
    return kp::trim(student) + u8(" İÇİN    ") + kp::longDate(from) + QStringLiteral(" - ") + kp::longDate(to);
}
}  // namespace

QString applyQuestion(const QString& student, const QDate& start, const QDate& end, PenaltySessions what) {
    return period(student, start, end) +
           (what == PenaltySessions::MarkNotHeld
                ? u8(" TARIHLERI ARASINDA ETÜT CEZASI UYGULANACAK,")
                : u8(" TARIHLERI ARASINDAKİ TÜM ETÜTLERİ SİLİNECEK VE ETÜT CEZASI UYGULANACAK,")) +
           u8("\n\nEMİN MİSİNİZ ?");
}

QString liftQuestion(const QString& student, const QDate& from, const QDate& to) {
    return period(student, from, to) + u8(" TARIHLERI ARASINDAKİ ETÜT CEZASI KALDIRILACAK,\n\nEMİN MİSİNİZ ?");
}

}  // namespace kc::booking

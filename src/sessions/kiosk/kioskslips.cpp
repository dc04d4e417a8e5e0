/*
 * Runs a student's visit at the slip form and records a late arrival. A press goes to reason(),
 * pass() or late(), which print through print() and answer with a Reply telling the form what to
 * do. The flag serbest_ steers the visit: it starts true, a printed lesson-range slip clears it,
 * and from then on tick() counts towards closing. The reason text outlives the visit in
 * keptReason(). lateArrival() works on the current student row and keeps a strict order:
 * attendance row, slip, then message.
 */
#include "sessions/kiosk/kioskslips.h"

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/clock.h"
#include "platform/report/report.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"
#include "sessions/booking/prints.h"
#include "sms/gateway.h"
#include "students/printrun.h"

namespace kc::kiosk {

namespace {

const QString kStudents = QStringLiteral("ogrenci");
const QString kDay = QStringLiteral("devam7");

// The kiosk queue's DBFYER holds any record number of the attendance table.
constexpr int kQueueAnswerWidth = 30;
constexpr int kQueueRecordWidth = 7;

}  // namespace

QStringList slipReasons() {
    // The last entry comes from otherReason() because reason() compares the caption with that same
    // text to print an empty reason.
    return {QStringLiteral("İ D A R İ"), QStringLiteral("F A A L İ Y E T"), QStringLiteral("R E H B E R L İ K"),
            QStringLiteral("RAHATSIZLIĞI"), QStringLiteral("VELİ İSTEĞİ"), otherReason()};
}
QString otherReason() { return QStringLiteral("DİĞER"); }
QString outsidePass() { return QStringLiteral("DIŞARIYA ÇIKIŞ İZNİ"); }
QString diningPass() { return QStringLiteral("YEMEKHANE GİRİŞ İZNİ"); }
QString noRangeText() { return QStringLiteral("İzin başlama ve bitiş saatlerini girmelisiniz."); }
QString lateSmsKind() { return QStringLiteral("Devamsızlık-Kiosk"); }
QString printFailedText() { return QStringLiteral("Belge yazdırılamadı. Lütfen görevliye haber verin."); }

bool textableNumber(const QString& stored) {
    // A double, since these numbers exceed 32 bits. "05320000000" gives 5320000000 and passes;
    // "0532 000 00 00" stops at the first blank, gives 532 and fails.
    const double v = kp::val(stored);
    return v > 5000000000.0 && v < 5999999999.0;
}

QString lateMessage(const QString& fullName) {
    return QStringLiteral("SAYIN VELIMIZ, ÖGRENCIMIZ ") + kp::trim(fullName) +
           QStringLiteral(" DERSE GEÇ KALMISTIR, BILGILERINIZE.");
}

// ---- the visit ----

namespace {
// One text for the whole process, handed out by reference so that reason() and pass() can
// overwrite it.
QString& keptReason() {
    static QString s;  // what the last visit's slip printed with
    return s;
}
}  // namespace

SlipVisit::SlipVisit() : sebep_(keptReason()) {}

// Both numbers are 0 until the first arrow, and any arrow makes both valid. From 0 and 0, end
// forward gives 1 to 1; from 4 to 4, start forward gives 5 to 5, while end back stays at 4 to 4.
void SlipVisit::arrow(bool start, int step) {
    int s = izinbasla_, e = izinbitis_;
    (start ? s : e) += step;
    // The start is settled first because the end is then corrected against it. As the start is at
    // most 8, capping the end at 8 cannot push it below the start.
    s = std::clamp(s, 1, kSlipLessons);
    if (e < s) e = s;
    if (e > kSlipLessons) e = kSlipLessons;
    izinbasla_ = s;
    izinbitis_ = e;
}

SlipVisit::Reply SlipVisit::reason(const QString& caption) {
    sebep_ = caption == otherReason() ? QString() : caption;
    keptReason() = sebep_;
    // After a range slip has printed, a further reason press changes the text but prints nothing.
    if (!serbest_) return Reply::Nothing;
    if (izinbasla_ == 0 || izinbitis_ == 0) return Reply::NeedRange;
    // Only a slip that printed counts: otherwise the student may press again.
    if (!print(QStringLiteral("bb_izin"))) return Reply::NotPrinted;
    // Clearing serbest_ is what starts the countdown in tick(), so the count is reset along with
    // it.
    saniye_ = 0;
    serbest_ = false;
    return Reply::Printed;
}

SlipVisit::Reply SlipVisit::pass(bool outside) {
    sebep_ = outside ? outsidePass() : diningPass();
    keptReason() = sebep_;
    // The outside pass can still be printed while the form counts down after a range slip; the
    // dining pass cannot.
    if (!outside && !serbest_) return Reply::Nothing;
    return print(QStringLiteral("bb_izin")) ? Reply::Close : Reply::NotPrinted;
}

SlipVisit::Reply SlipVisit::late() {
    if (!serbest_) return Reply::Nothing;
    // The result of print() is not used here: a failed slip leaves its text in printError_ and
    // does not undo the attendance row.
    const kp::Result<int> row = lateArrival([this] { print(QStringLiteral("bb_gec")); });
    lateError_ = row ? QString() : row.status().message();
    return Reply::Close;
}

bool SlipVisit::tick() {
    if (serbest_) return false;
    // Counts first and compares afterwards: ticks 1 to 10 return false, the eleventh returns true.
    return ++saniye_ > kSlipCloseAfter;
}

bool SlipVisit::print(const QString& layout) {
    printError_.clear();
    kp::Table* og = kp::ws().get(kStudents);
    if (!og) {
        printError_ = QStringLiteral("Öğrenci tablosu açık değil.");
        return false;
    }
    kp::ws().select(kStudents);
    // The table is limited to the identified student, so its top is that student's row.
    og->goTop();
    // The run gets a pointer to these values, so they must live until print() has returned.
    students::PrintGlobals globals;
    globals.set(QStringLiteral("sebep"), kp::Value(sebep_))
        .set(QStringLiteral("izinbasla"), kp::Value(izinbasla_))
        .set(QStringLiteral("izinbitis"), kp::Value(izinbitis_));
    kp::report::ReportRun run(layout);
    run.setTable(og).setGlobals(&globals).setLongDates(true).setUnattended(true);
    const kp::Status st = run.print();
    // Logged before the outcome is looked at, so failed prints reach the log too.
    booking::logUnattendedPrint(run, st);
    if (!st) printError_ = st.message();
    return printError_.isEmpty();
}

// ---- the late arrival ----

kp::Result<int> lateArrival(const std::function<void()>& printSlip) {
    Context& c = ctx();
    kp::Table* og = kp::ws().get(kStudents);
    if (!og || og->eof()) return kp::Status::error(QStringLiteral("Öğrenci tablosu açık değil."));
    // Record and phone number are noted while the student's row is current; opening tables and
    // sending may move the selection, and the record number leads back to it.
    const int student = og->recno();
    const QString phone = og->c(QStringLiteral("velitel2"));

    // Read once, so that the attendance row and the message carry the same date and time.
    const QDateTime now = kp::clock().now();
    kp::Status appended = dosyaac(kDay, YearFolder);
    kp::Table* day = appended ? kp::ws().get(kDay) : nullptr;
    if (day) appended = day->append({{QStringLiteral("no"), kp::Value(c.secogno)},
                                            {QStringLiteral("adisoyadi"), kp::Value(c.aktifogr)},
                                            {QStringLiteral("sinif"), c.secsinif},
                                            {QStringLiteral("derstar"), kp::Value(now.date())},
                                            {QStringLiteral("id16"), kp::Value(c.aktifogr.left(15))},
                                            {QStringLiteral("dv_1"), kp::Value(QStringLiteral("2"))},
                                            {QStringLiteral("dv_2"), kp::Value(QStringLiteral("GEÇ"))},
                                            {QStringLiteral("dv_3"),
                                             kp::Value(QStringLiteral("Kiosk -") +
                                                       now.time().toString(QStringLiteral("HH:mm:ss")))},
                                            {QStringLiteral("smstel"), kp::Value(phone)}});
    // 0 means that no row was written; in that case the function returns the error below before
    // the number is used.
    const int rec = day && appended ? day->recno() : 0;

    // The slip first: the student leaves with it whatever the gateway does.
    kp::ws().select(kStudents);
    og->go(student);
    if (printSlip) printSlip();
    // Reported only after the slip has had its turn. It also ends the function before the message,
    // which needs the row's record number.
    if (!appended) return appended;
    // A number that cannot be texted is no failure: row and slip are done, and the record is
    // returned.
    if (!textableNumber(phone)) return rec;

    kp::Table* queue = newSendQueue(kQueueAnswerWidth, kQueueRecordWidth);
    kp::Status st = queue->append({{QStringLiteral("m_tarih"), kp::Value(now.date())},
                                   {QStringLiteral("m_saat"), kp::Value(now.time().toString(QStringLiteral("HH:mm")))},
                                   {QStringLiteral("m_telefon"), kp::Value(phone)},
                                   {QStringLiteral("gonderilen"), kp::Value(c.aktifogr)},
                                   {QStringLiteral("mesajtur"), kp::Value(lateSmsKind())},
                                   {QStringLiteral("m_mesaj1"), kp::Value(lateMessage(c.aktifogr))},
                                   {QStringLiteral("DBFYER"), kp::Value(rec)}});
    if (st) {
        c.mesajkim = QStringLiteral("kiosk");
        const SendOutcome out = smsGonder();
        // A failure is written back nowhere by the sender; the attendance row keeps it here, so
        // the office sees that no message went (and offers the row again).
        if (!out.delivered && !out.error.isEmpty()) {
            // The table is opened and looked up again and set to the record by number, so nothing
            // relies on the earlier pointer or position after the send.
            st = dosyaac(kDay, YearFolder);
            kp::Table* again = st ? kp::ws().get(kDay) : nullptr;
            if (again && again->go(rec)) st = again->replace(QStringLiteral("smsid1"), kp::Value(out.answer));
        }
    }
    // Done whether or not the message went out, so the caller finds the same student current
    // again.
    kp::ws().select(kStudents);
    og->go(student);
    // An error here concerns the message part; the attendance row written above stays.
    if (!st) return st;
    return rec;
}

}  // namespace kc::kiosk

// Session fee accounts and payments, statistics, the SMS selection and the teacher-wide deletion
// over the session tables.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "../booking/booking_fixture.h"
#include "core/activitylog.h"
#include "sessions/kiosk/sessionaccounts.h"
#include "sessions/kiosk/sessiondelete.h"
#include "sessions/kiosk/sessionsms.h"
#include "sessions/kiosk/sessionstats.h"
#include "sms/composer.h"

using namespace kc::kiosk;

namespace {

// Calls the account, payment, statistics, SMS and deletion functions directly on the session
// table, without a form in between. The tests put rows in with session() or append(), call a
// function, then check what it returned and what the table now stores. Opening an account and
// setting a fee both write to that table, so the later steps of a test depend on the earlier ones.
// Sessions, closed hours and payments share the one table, and much of the checking is that a
// function picks the right kind of row.
class SessionFollowupTest : public kt::BookingTest {
protected:
    kp::Table& s() { return table("birebir"); }
    // Moves the table to the record and leaves it there, so code that relies on the current record
    // has to position the table again afterwards.
    int fee(int recno, const char* field) {
        s().go(recno);
        return int(s().n(field));
    }
    // Keeps the order of the list, so one comparison checks both the amounts and the sorting.
    static std::vector<int> fees(const std::vector<AccountSession>& l) {
        std::vector<int> out;
        for (const auto& a : l) out.push_back(a.fee);
        return out;
    }
};

TEST_F(SessionFollowupTest, StudentAccountPricesUnpricedSessionsOnceAndKeepsAFixedZero) {
    // Sessions a and c carry no fee and b already has 150. With a current fee of 100 the debt is
    // 100 + 150 + 100 = 350.
    const int a = session("Ayşe Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(true)}});
    const int b = session("Ayşe Hoca", "Ali Veli", 2, 1, {{"sonuc", kp::Value(true)}, {"ucret1", kp::Value(150)}});
    const int c = session("Ayşe Hoca", "Ali Veli", 3, 1, {{"sonuc", kp::Value(true)}});
    session("Ayşe Hoca", "Ali Veli", 4, 1, {{"sonuc", kp::Value(false)}});            // not held
    session("KAPALI", "Ali Veli", 5, 1, {{"sonuc", kp::Value(true)}});                // closed slot
    // Opening the account is also what prices it: the fee of 100 is written into a and c, which
    // the stored fields below confirm.
    auto list = openAccount(s(), AccountKind::Student, QStringLiteral("Ali Veli"), 100);
    ASSERT_TRUE(list);
    EXPECT_EQ(fees(list.value()), (std::vector<int>{100, 150, 100}));  // newest first
    EXPECT_EQ(totalOwed(list.value()), 350);
    EXPECT_EQ(fee(a, "ucret1"), 100);
    EXPECT_EQ(fee(c, "ucret1"), 100);
    // A fee fixed at 0 in the account stays 0 at the next opening, whatever the current fee.
    ASSERT_TRUE(setSessionFee(s(), AccountKind::Student, c, 0).ok());
    // The current fee has risen to 130, but no row may take it: a was priced at 100 by the first
    // opening and c was set to 0. If a zero counted as unpriced, c would come back as 130.
    list = openAccount(s(), AccountKind::Student, QStringLiteral("Ali Veli"), 130);
    EXPECT_EQ(fees(list.value()), (std::vector<int>{0, 150, 100}));
    // A fee of five digits is refused and the 150 already stored stays in place.
    EXPECT_FALSE(setSessionFee(s(), AccountKind::Student, b, 10000).ok());
    EXPECT_EQ(fee(b, "ucret1"), 150);
}

TEST_F(SessionFollowupTest, TeacherSlotIsPaidOnceAndACorrectedFeeSurvivesANewStudent) {
    // A class of twelve in one hour: one slot.
    std::vector<int> rows;
    // All twelve rows share teacher, day, hour and start time, which makes them one slot with
    // twelve students.
    for (int i = 0; i < 12; ++i)
        rows.push_back(session("Ayşe Hoca", QStringLiteral("Öğrenci %1").arg(i), 1, 3,
                               {{"sonuc", kp::Value(true)}, {"saat2", kp::Value("10:00")}, {"derstur", kp::Value(2)}}));
    // Same date and hour, another start time: a second slot.
    session("Ayşe Hoca", "Can Er", 1, 3, {{"sonuc", kp::Value(true)}, {"saat2", kp::Value("10:30")}});
    auto list = openAccount(s(), AccountKind::Teacher, QStringLiteral("Ayşe Hoca"), 200);
    ASSERT_TRUE(list);
    ASSERT_EQ(list.value().size(), size_t(13));
    // Thirteen rows but two slots, so the teacher is owed 2 x 200 = 400 and not 13 x 200.
    EXPECT_EQ(totalOwed(list.value()), 400);
    // Start time descending within the hour: 10:30 first, then the class slot led by its lowest record.
    EXPECT_EQ(list.value()[1].recno, rows[0]);
    EXPECT_TRUE(list.value()[1].slotFirst);
    // Only the leading row of a slot has a number and a fee. The class is the second slot, so its
    // leader gets 2, while the row after it has 0 for both and adds nothing to the total.
    EXPECT_EQ(list.value()[1].sirano, 2);
    EXPECT_EQ(list.value()[2].fee, 0);
    EXPECT_EQ(list.value()[2].sirano, 0);
    // The office corrects the slot fee to 120; a student who joins later does not move it.
    ASSERT_TRUE(setSessionFee(s(), AccountKind::Teacher, rows[0], 120).ok());
    // The late student joins the 10:00 slot with a stored teacher fee of 0. That row must neither
    // reset the slot to 200 nor add a fee of its own: 120 + 200 = 320.
    session("Ayşe Hoca", "Geç Gelen", 1, 3, {{"sonuc", kp::Value(true)}, {"saat2", kp::Value("10:00")}, {"ucret2", kp::Value(0)}});
    list = openAccount(s(), AccountKind::Teacher, QStringLiteral("Ayşe Hoca"), 200);
    EXPECT_EQ(totalOwed(list.value()), 320);
    EXPECT_EQ(fee(rows[0], "ucret2"), 120);
    // An opening that changes nothing writes nothing.
    const QDateTime before = QFileInfo(s().path()).lastModified();
    ASSERT_TRUE(openAccount(s(), AccountKind::Teacher, QStringLiteral("Ayşe Hoca"), 200));
    EXPECT_EQ(QFileInfo(s().path()).lastModified(), before);
}

TEST_F(SessionFollowupTest, PaymentsKeepOneStarAndTheirOwnAccount) {
    // The star at the end is added exactly once: blanks around the name go, stars already there
    // are folded into one, and an empty payer becomes a lone star.
    EXPECT_EQ(payerText(QString()), QStringLiteral("*"));
    EXPECT_EQ(payerText(QStringLiteral(" Hasan Veli ")), QStringLiteral("Hasan Veli*"));
    EXPECT_EQ(payerText(QStringLiteral("Hasan Veli*")), QStringLiteral("Hasan Veli*"));
    EXPECT_EQ(payerText(QStringLiteral("Hasan Veli**")), QStringLiteral("Hasan Veli*"));
    EXPECT_EQ(payerText(QString(30, u'A')).size(), 25);
    const AccountOwner student{AccountKind::Student, QStringLiteral("Ali Veli"), QStringLiteral("101"), QStringLiteral("10-A")};
    PaymentEntry e;
    e.date = kp::clock().today();
    // Record number 0 asks for a new row, and the result carries the number of the row written.
    auto first = savePayment(s(), 0, student, e);  // the untouched defaults
    ASSERT_TRUE(first);
    s().go(first.value());
    EXPECT_EQ(s().s("ogretmen"), QStringLiteral("*"));
    EXPECT_EQ(s().s("mekan"), QString::fromUtf8("NAKİT"));
    // The value 9 in derstur is what sets a payment apart from a session in the same table.
    EXPECT_EQ(int(s().n("derstur")), 9);
    EXPECT_EQ(s().d("derstar"), QDate(2016, 3, 13));
    e.amount = 500;
    e.payer = QStringLiteral("Hasan Veli");
    // Saving again under the returned record number changes that row instead of adding one, so the
    // account ends with two payments and not three.
    auto second = savePayment(s(), 0, student, e);
    ASSERT_TRUE(savePayment(s(), second.value(), student, e));  // saved twice: still one "*"
    s().go(second.value());
    EXPECT_EQ(s().s("ogretmen"), QStringLiteral("Hasan Veli*"));
    e.amount = 10000;
    // The refused amount leaves no row behind, as the count of two below shows.
    EXPECT_FALSE(savePayment(s(), 0, student, e));
    const auto pays = accountPayments(s(), AccountKind::Student, QStringLiteral("Ali Veli"));
    ASSERT_EQ(pays.size(), size_t(2));
    EXPECT_EQ(pays[0].recno, second.value());  // the newest first
    EXPECT_EQ(totalPaid(pays), 500);
    // A teacher's account never sees the student's payment, and no account lists a payment as a session.
    EXPECT_TRUE(accountPayments(s(), AccountKind::Teacher, QStringLiteral("Hasan Veli")).empty());
    EXPECT_TRUE(openAccount(s(), AccountKind::Student, QStringLiteral("Ali Veli"), 100).value().empty());
}

TEST_F(SessionFollowupTest, StatisticsMonthsCountsAveragesAndHours) {
    // Eleven months: the two oldest fold into "Daha Önce".
    for (int m = 0; m < 11; ++m)
        ASSERT_TRUE(s().append({{"derstar", kp::Value(QDate(2015, 5, 1).addMonths(m))}, {"ogretmen", kp::Value("Ayşe Hoca")},
                                {"ogrenci", kp::Value("Eski")}, {"sonuc", kp::Value(true)}, {"saat1", kp::Value(1)}})
                        .ok());
    MonthColumns m = monthColumns(s());
    EXPECT_EQ(m.kolon, 10);
    EXPECT_EQ(m.headings[0], QString::fromUtf8("Daha Önce"));
    EXPECT_EQ(m.headings[1], QStringLiteral("TEMMUZ 2015"));
    // Ten month columns and three fixed criteria.
    EXPECT_EQ(sortCriteria(m).size(), 13);
    auto r = buildStats(s(), m, StatReport::StudentHeld, 1);
    ASSERT_TRUE(r);
    r.value()->goTop();
    // The first column counts the folded months May and June together, and ay11a holds the total
    // over all columns.
    EXPECT_EQ(int(r.value()->n("ay1a")), 2);
    EXPECT_EQ(int(r.value()->n("ay11a")), 11);

    // Empties the table so that the counts below come only from the rows added next.
    for (s().goTop(); !s().eof(); s().skip()) ASSERT_TRUE(s().deleteRecord().ok());
    // 3 held in one month and 5 in another; two students in one hour of a teacher.
    for (int i = 0; i < 3; ++i) session("Ayşe Hoca", "Ali Veli", 1, 1 + i, {{"sonuc", kp::Value(true)}});
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(s().append({{"derstar", kp::Value(QDate(2016, 4, 4))}, {"ogretmen", kp::Value("Ayşe Hoca")},
                                {"ogrenci", kp::Value("Ali Veli")}, {"sonuc", kp::Value(true)}, {"saat1", kp::Value(1 + i)}})
                        .ok());
    session("Ayşe Hoca", "Can Er", 1, 1, {{"sonuc", kp::Value(true)}});
    // The closed slot and the payment added after it must not count. Otherwise Ali's total would
    // be more than 8 or the result would have extra rows.
    session("KAPALI", "Ali Veli", 2, 1, {{"sonuc", kp::Value(true)}});
    ASSERT_TRUE(s().append({{"derstar", kp::Value(QDate(2016, 3, 1))}, {"ogrenci", kp::Value("Ali Veli")},
                            {"ogretmen", kp::Value("Hasan*")}, {"derstur", kp::Value(9)}, {"ucret2", kp::Value(50)}})
                    .ok());
    m = monthColumns(s());
    ASSERT_EQ(m.kolon, 2);
    EXPECT_EQ(m.headings[2], QStringLiteral(".."));
    r = buildStats(s(), m, StatReport::StudentHeld, 2);  // by total
    kp::Table& st = *r.value();
    ASSERT_EQ(st.count(), 2);
    st.goTop();
    EXPECT_EQ(st.s("isim"), QStringLiteral("Ali Veli"));
    EXPECT_EQ(int(st.n("ay11a")), 8);
    // The average over the two months: (3 + 5) / 2 = 4.0, padded on the left.
    EXPECT_EQ(st.s("donemo"), QStringLiteral("  4.0"));
    EXPECT_EQ(st.c("donem1").left(3), QStringLiteral("  3"));
    // The two teacher reports count differently: one counts every student's session, the other
    // counts an hour once however many students share it.
    auto students = buildStats(s(), m, StatReport::TeacherHeld, 1);
    auto hours = buildStats(s(), m, StatReport::TeacherHours, 1);
    students.value()->goTop();
    hours.value()->goTop();
    EXPECT_EQ(int(students.value()->n("ay1a")), 4);  // Ali's three and Can in hour 1
    EXPECT_EQ(int(hours.value()->n("ay1a")), 3);      // hours 1, 2, 3
    // Fee cells: the bracketed count and the amount, wider amounts not cut; 100 and more fit.
    EXPECT_EQ(feeCell(3, 0), QStringLiteral("(  3)  0.00"));
    // The cell multiplies the count by the fee, 12 x 150 = 1800.00, and leaves out the space when
    // the amount needs its place.
    EXPECT_EQ(feeCell(12, 150), QStringLiteral("( 12)1800.00"));
    // The fee comes from a callback that is given the student's name. Ali's three sessions in the
    // first month make 3 x 150 = 450.00.
    auto fees = buildStats(s(), m, StatReport::StudentFees, 1, [](const QString& n) { return n == "Ali Veli" ? 150.0 : 0.0; });
    fees.value()->goTop();
    EXPECT_EQ(fees.value()->c("donemo").trimmed(), QStringLiteral("150.00"));
    EXPECT_EQ(fees.value()->s("donem1"), QStringLiteral("(  3)450.00"));
    // Nothing not held: an empty result.
    EXPECT_EQ(buildStats(s(), m, StatReport::StudentNotHeld, 1).value()->count(), 0);
}

TEST_F(SessionFollowupTest, SmsSelectionRangeBatchAndMessages) {
    // Today itself is still allowed as the first day. Yesterday is refused, and so is a range that
    // ends before it starts.
    EXPECT_TRUE(smsRangeRefusal(day(0), day(3), day(0)).isEmpty());
    EXPECT_TRUE(smsRangeRefusal(day(-1), day(3), day(0)).startsWith(QString::fromUtf8("Bulunduğumuz günden öncesi")));
    EXPECT_TRUE(smsRangeRefusal(day(2), day(1), day(0)).startsWith(QString::fromUtf8("Bitiş tarihi")));
    for (int i = 0; i < 7; ++i)
        session("Ayşe Hoca", "Ali Veli", 1 + i % 5, 1 + i, {{"sonuc", kp::Value(true)}, {"sinif", kp::Value("10-A")}});
    session("Ayşe Hoca", "Can Er", 1, 9, {{"sonuc", kp::Value(true)}, {"sinif", kp::Value("11-B")}});
    session("KAPALI", "Ali Veli", 1, 10, {{"sonuc", kp::Value(true)}});
    // Seven sessions of Ali and one of Can; the closed slot on day 10's hour is left out.
    auto list = smsSessionList(s(), day(1), day(11));
    ASSERT_TRUE(list);
    EXPECT_EQ(list.value()->count(), 8);
    // The class is given with blanks around it and still matches the seven 10-A rows, while Can's
    // 11-B row drops out.
    auto batch = smsBatch(*list.value(), false, true, QStringLiteral(" 10-A "));
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch.value()->count(), 7);
    batch.value()->goTop();
    EXPECT_EQ(batch.value()->s("adisoyadi"), QStringLiteral("Ali Veli"));
    // Seven sessions of one student become two messages (six and one).
    kp::Table* messages = kc::newMessageList();
    ASSERT_TRUE(kc::buildMessages(*batch.value(), QStringLiteral("ogrenci"), *messages).ok());
    EXPECT_EQ(messages->count(), 2);
    // A teacher batch ignores the class.
    EXPECT_EQ(smsBatch(*list.value(), true, true, QStringLiteral("10-A")).value()->count(), 8);
    EXPECT_EQ(smsBatch(*list.value(), true, false).value()->count(), 0);
}

TEST_F(SessionFollowupTest, TeacherWideDeletionKeepsPaymentsAndOthersAndIsLogged) {
    session("Ayşe Hoca", "Ali Veli", 1, 1, {{"sonuc", kp::Value(true)}});
    ASSERT_TRUE(s().append({{"derstar", kp::Value(QDate(2015, 1, 5))}, {"ogretmen", kp::Value("Ayşe Hoca")},
                            {"ogrenci", kp::Value("Eski")}, {"saat1", kp::Value(2)}})
                    .ok());                                  // a past session
    session("Ayşe Hoca", "KAPALI", 2, 1);                    // her closed hour
    session("KAPALI", "Ali Veli", 3, 1);                     // a student's closed hour stays
    session("Mehmet Hoca", "Ali Veli", 4, 1);                // another teacher stays
    ASSERT_TRUE(s().append({{"ogretmen", kp::Value("Ayşe Hoca")}, {"ogrenci", kp::Value("Muhasebe*")},
                            {"derstur", kp::Value(9)}, {"ucret2", kp::Value(400)}})
                    .ok());                                  // her payment stays
    timetable("Ayşe Hoca", "10-A", 5);
    timetable("Ayşe Hoca", "X", 6);
    timetable("X", "10-A", 7);                               // a class closure stays
    kp::Table& tt = table("birebir_s");
    // The placeholder X is listed like a teacher because a timetable row carries it, so the
    // deletion itself has to refuse it.
    EXPECT_EQ(timetableTeachers(tt), (QStringList{"Ayşe Hoca", "X"}));
    const TeacherRows n = teacherRows(s(), tt, QStringLiteral("Ayşe Hoca"));
    EXPECT_EQ(n.sessions, 2);
    EXPECT_EQ(n.closedSlots, 1);
    EXPECT_EQ(n.timetable, 2);
    EXPECT_EQ(n.paymentsKept, 1);
    // The question adds up what will go: 2 sessions, 1 closed hour and 2 timetable rows make 5.
    // The payment that is kept is not in the sum.
    EXPECT_TRUE(teacherDeletionQuestion(QStringLiteral("Ayşe Hoca"), n).contains(QStringLiteral(" 5 kayıt")));
    // A placeholder or blank name returns success but deletes nothing, so all six rows are still
    // there.
    for (const char* nothing : {"X", "", " "}) ASSERT_TRUE(deleteTeacherRows(s(), tt, QString::fromUtf8(nothing)).ok());
    EXPECT_EQ(s().count(), 6);
    // The name is trimmed before it is compared. Three of the six session rows go, and two of the
    // three timetable rows.
    ASSERT_TRUE(deleteTeacherRows(s(), tt, QStringLiteral(" Ayşe Hoca ")).ok());
    EXPECT_EQ(s().count(), 3);
    EXPECT_EQ(tt.count(), 1);
    EXPECT_EQ(accountPayments(s(), AccountKind::Teacher, QStringLiteral("Ayşe Hoca")).size(), size_t(1));
    kp::Table& log = kp::ws()[kc::currentLogName()];
    log.goBottom();
    EXPECT_EQ(kp::trim(log.c("islem")), QString::fromUtf8("TÜM ETÜTLERİ SİLİNDİ"));
    // A second time deletes nothing more.
    ASSERT_TRUE(deleteTeacherRows(s(), tt, QStringLiteral("Ayşe Hoca")).ok());
    EXPECT_EQ(s().count(), 3);
}

}  // namespace

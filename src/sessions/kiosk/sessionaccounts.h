#pragma once
// The session fee accounts of students and teachers over the session table `birebir`: the held
// sessions with the fee of each, the session payment rows (`derstur` 9) and the totals, with the
// payment editor's save. Fees and amounts are whole lira.
//
// A student pays per session (`ucret1`); a teacher is paid once per time slot (date, lesson hour,
// start time: `ucret2` on the slot's first row, the one with the lowest record number, 0 on the
// others). A fee fixed in the account (also a deliberate 0) carries the mark "UCRETLI" (`rezerv2`
// for the student's fee, `rezerv3` for the teacher's), so it is never priced again; a session
// without a fee and without the mark takes the person's current fee at the next opening.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::kiosk {

enum class AccountKind { Student, Teacher };
AccountKind accountKindOf(const QString& islem);  // "ogretmen" teacher, anything else student

struct AccountSession {
    int recno = 0;
    QDate date;
    int hour = 0;
    QString start, teacher, student, subject;
    int fee = 0;
    int sirano = 0;
    bool slotFirst = true;  // teacher accounts: the row that carries the slot's fee
};
struct AccountPayment {
    int recno = 0;
    QDate date;
    QString payer, note, method;
    int amount = 0;
    int sirano = 0;
};

// A held session of the person (`derstur` below 9, `sonuc`, the other name not "KAPALI").
bool isAccountSession(const kp::Table& row, AccountKind kind, const QString& name);
// A payment row of the person's account (`derstur` 9, the name in the account's name field).
bool isAccountPayment(const kp::Table& row, AccountKind kind, const QString& name);

// Opening an account: prices the unpriced sessions with `currentFee` and, for a teacher, fixes the
// slot fee on each slot's first row; a row is written only when its stored fee changes. Gives the
// list: a student's newest first, a teacher's by date, lesson hour and start time (latest first)
// with the rows of one slot together, first row first.
kp::Result<std::vector<AccountSession>> openAccount(kp::Table& sessions, AccountKind kind, const QString& name,
                                                    int currentFee);
// The person's payments, newest (highest record number) first.
std::vector<AccountPayment> accountPayments(kp::Table& sessions, AccountKind kind, const QString& name);

int totalOwed(const std::vector<AccountSession>& list);
int totalPaid(const std::vector<AccountPayment>& list);

// "Kaydet" of the account: the session's fee becomes `fee` (marked as fixed). A fee outside
// 0..9999 is refused with a message and nothing is written.
kp::Status setSessionFee(kp::Table& sessions, AccountKind kind, int recno, int fee);

// ---- the payment editor ----
const QStringList& paymentMethods();  // "NAKİT", "KREDİ KARTI", "ÇEK", "SENET", "BANKA", "DİĞER"
inline constexpr int kPayerLength = 24;  // room for the payer's "*" in 25 characters
// The stored payer: trimmed, at most 24 characters, with one "*" at its end.
QString payerText(const QString& typed);
struct PaymentEntry {
    QDate date;
    QString payer;
    int amount = 0;
    QString method = QStringLiteral("NAKİT");
    QString note;
};
// An amount outside −999..9999 (the four characters of the field): the refusal; empty otherwise.
QString paymentRefusal(const PaymentEntry& e);
struct AccountOwner {
    AccountKind kind = AccountKind::Student;
    QString name;        // aktifogr
    QString number, cls; // aktifno, aktifsinif (student accounts)
};
// Appends (recno 0) or rewrites payment row `recno`; gives its record number.
kp::Result<int> savePayment(kp::Table& sessions, int recno, const AccountOwner& owner, const PaymentEntry& e);

}  // namespace kc::kiosk

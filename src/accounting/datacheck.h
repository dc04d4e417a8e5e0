#pragma once
// The accounting data check: account rows (muhogrenci2) whose name is not a registered student or
// occurs more than once, and payment rows (muhodeme2) whose name is not a registered student, with
// the repairs the office makes on them (give the row the right name, delete it, delete a double).
//
// The marks live in the rows: the account's `tutac` (empty: not a registered student or a withdrawn
// student's account, 1 the only row of a student, 2 every row of a doubled name) and the payment's
// `islemno` (1 a registered student's payment, 0 otherwise). Every run recounts all of them.
//
// The repairs are logged; after a change the paid total of every account it touches is summed
// again from the payments and spread over the slots. A cancelled payment (amount 0) is the record of
// a cancellation and is never deleted here.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::accounting {

enum class CheckMode { None = 0, Accounts = 1, Payments = 2 };  // degisken1

// The registered students' names (trailing blanks off) in name order: the list `ogrenci5`.
QStringList registeredNames(kp::Table& reg);

// Recounts every account mark and gives the record numbers of the listed rows (mark not 1), in
// table order.
kp::Result<std::vector<int>> checkAccounts(kp::Table& accounts, const QStringList& names);
// Sets every payment mark and gives the record numbers of the listed rows (mark not 1).
kp::Result<std::vector<int>> checkPayments(kp::Table& payments, const QStringList& names);

// The mark of the current account row as a number (empty 0) / of the current payment row.
int accountMark(const kp::Table& accounts);
int paymentMark(const kp::Table& payments);

// "ÖĞRENCİ ARA": the index in `names` of the student whose name shares the longest beginning with
// `rowName` (trimmed), the first such student; 0 when none shares even the first letter or the
// list is empty.
int likelyStudent(const QStringList& names, const QString& rowName);

// The question before a deletion: "<name> muhasebe kaydı silinecek emin misiniz ?" and what goes.
QString deleteQuestion(CheckMode mode, kp::Table& row);

// "Değiştir": the row at `recno` of the table under check takes `newName` (more than one character
// after trimming; otherwise nothing happens and false comes back) and mark 1. For a payment the
// accounts of the old and the new name are respread; one log row.
kp::Result<bool> renameRow(CheckMode mode, kp::Table& accounts, kp::Table& payments, int recno,
                           const QString& newName);
// "Bu kaydı tamamen sil" / "Sil": deletes the row at `recno` of the table under check. A cancelled
// payment is refused with a message and kept. A deleted payment's account is respread; one log row.
kp::Status deleteRow(CheckMode mode, kp::Table& accounts, kp::Table& payments, int recno);

// Sums the payments of `name` again into its account's `odenen` and spreads them over the slots;
// nothing when the name has no account row.
kp::Status respreadAccount(kp::Table& accounts, kp::Table& payments, const QString& name);

}  // namespace kc::accounting

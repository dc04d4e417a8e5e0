#pragma once
// One student's fee account on the tables: the account row of muhogrenci2 (found by the trimmed
// full name, made when missing), its slots, the payment rows of muhodeme2, the plan cursor
// `muhborc` and payments cursor `odemeler` of the account card, and the accounting entry program.
#include <QString>

#include "accounting/records.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc::accounting {

// The slots of the account row the table stands on.
Slots readSlots(const kp::Table& account);
// Rewrites only the paid columns (26-30) of info0 .. info18 of the current account row from
// `totalPaid`; every other character of the slots stays.
kp::Status respread(kp::Table& account, kp::Decimal totalPaid);

// The first visible account row whose trimmed `ogrenci` is `name`; 0 when there is none. The
// pointer stays where it was.
int findAccount(kp::Table& accounts, const QString& name);
// The sum of the student's payment rows (trimmed `ogrenci` equal to `name`, `miktar` not 0).
kp::Decimal paymentsTotal(kp::Table& payments, const QString& name);

// Account card opening: finds the student's account row in muhogrenci2 (appends one when
// missing), writes the student's copies into it (branch "SIL" from the withdrawn register) and
// sets ogrenci_yer. The table stands on the row afterwards.
kp::Status prepareAccount();

// Rebuilds cursor `muhborc` (one row per slot with an amount above 0) from the account row at
// ogrenci_yer and sets a_toplam, a_odenen and etaksit.
kp::Status fillPlan();
// Rebuilds cursor `odemeler`: the current student's payments with a non-zero amount, with their
// record number in ODEMEYER.
kp::Status fillPayments();

// The first plan row with something left to pay (record number in muhborc), 0 when none: its
// label, remainder, debt type, due date and bank go into a_taksit, a_miktar, a_belgeno, a_vade,
// a_banka.
int handOverFirstUnpaid();

// The student line of the card and the plan editor: number, name, branch and class, three blanks
// apart.
QString studentLine();

// The accounting entry program: declares the payment types, opens the register table of
// ogrdosya, the settings table and the two accounting tables and clears their filters. Mode 2
// then stores `kalan` = `toplam` - `odenen` in every account row.
kp::Status prepareEntry(int mode);

}  // namespace kc::accounting

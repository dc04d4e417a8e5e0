#pragma once
// The students' invoices of the school year: the monthly invoices of the nine teaching months
// (tables fat/f1 .. fat/f9 of the year folder), the state-support invoices (table `tesvik`) and the
// invoice reports over the account card's invoices (`fatura`, the per-student list `sill`).
// Amounts are exact; every stored split is rounded once, half away from zero.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/decimal.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc::accounting {

// ---- monthly invoices ----
inline constexpr int kInvoiceMonths = 9;
const QStringList& invoiceMonths();  // "EYLÜL" .. "MAYIS"
kp::Schema monthSchema();
// "2014/fat/f3.dbf" for month 3 of the year in use; the workspace alias is "f3".
QString monthTablePath(int month);
QString monthAlias(int month);

// The yearly state-support amount written to an account's `yakinlik` for a supported student of
// class level `level`: "2680" below 1, "3220" for 1-4, "3750" for 5-12, "0" from 13 on.
QString supportAmountText(int level);
// Opening: every account's `yakinlik` "0", then the amount of its level for the first account of
// each student whose `goster` is 1. The fat folder of the year is made when missing.
kp::Status writeSupportAmounts(kp::Table& reg, kp::Table& accounts);

// The monthly shares of an account: education (E − S) / 9 when S > 0, else E / 9; meal M / 9; a
// negative E gives 0 for both. Four decimals.
struct MonthShares {
    kp::Decimal egitim, yemek;
};
MonthShares monthShares(int education, int meal, const kp::Decimal& support);

// The VAT split of a month row at 8 %: the education and meal lines are `count` × their unit price
// without VAT (rounded once to the kuruş), the clothing line one unit.
struct VatSplit {
    kp::Decimal egitimk, yemekk, kiyafetk, toplam8, kdv8, toplam9;
};
VatSplit vatSplit(int count, const kp::Decimal& egitim, const kp::Decimal& yemek, const kp::Decimal& kiyafet);

// Choosing month `month` (1..9): the table is made complete beside its place when missing (with
// its tag `fdx` on the name; two PCs choosing at once both open the one complete table), opened
// under its alias (a table opened earlier stays open) and ordered by `fdx`; then, under the
// table's lock, every account not marked "SIL" gets its row (appended when missing) with fresh
// shares, and the register's students their class, guardian and address.
kp::Result<kp::Table*> openMonth(int month, kp::Table& reg, kp::Table& accounts);
kp::Status fillMonth(kp::Table& monthTable, kp::Table& reg, kp::Table& accounts);

// "yazdır": the VAT split of every row `month` shows (its filter applies).
kp::Status computeVat(kp::Table& monthTable);
// "tüm kayıtlara uygula": `adet` of every row shown.
kp::Status applyCount(kp::Table& monthTable, int count);

// ---- state-support invoices ----
// The three instalments of class level `level` (November, February, June), VAT included.
struct SupportInstalments {
    int mik1 = 0, mik2 = 0, mik3 = 0;
    int total() const { return mik1 + mik2 + mik3; }
};
SupportInstalments supportInstalments(int level);
// Opening: every student of `reg` (its filter applies) whose `goster` is 1 gets its `tesvik` row
// (appended when missing) with the student's copies, the amounts and no ticks.
kp::Status refreshSupportRows(kp::Table& reg, kp::Table& support);
// Net and VAT of a support amount: amount / 1.08 and amount − amount / 1.08, each to 2 decimals.
kp::Decimal supportNet(const kp::Decimal& gross);
kp::Decimal supportVat(const kp::Decimal& gross);
// Printing instalment `which` (1..3): the date is stamped into every row shown ticked for it, and
// the ticked rows come back as the cursor `tesvik2` (every field), twice each next to each other in
// name order when `twoCopies`.
kp::Result<kp::TablePtr> supportPrintRows(kp::Table& support, int which, const QDate& date, bool twoCopies);

// ---- invoice reports ----
// The per-student list `sill`: one row per account (withdrawn ones included) with the invoiced
// total (each invoice's gross added and the sum rounded to a whole number after every addition)
// and what is left to invoice; indexed on the name (`sillx`).
kp::Result<kp::TablePtr> invoiceDebtList(kp::Table& accounts, kp::Table& invoices);
// The invoices of one branch (trimmed `f_okul` equal to the trimmed code): `sil1`.
kp::Result<kp::TablePtr> branchInvoices(kp::Table& invoices, const QString& branch);

}  // namespace kc::accounting

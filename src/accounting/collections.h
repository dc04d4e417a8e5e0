#pragma once
// The collection reports: which accounts are reported, their totals recomputed from the slots,
// the summary per institution / branch / branch and class, the group a summary row selects, the
// due-slot list, the payments list, the fee-component list and the eleven sorts. Everything is
// built into cursors; no table is written.
#include <QDate>
#include <QString>
#include <array>
#include <memory>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::accounting {

using TablePtr = std::shared_ptr<kp::Table>;

// ---- sorts ----
struct ReportSort {
    const char* caption;  // drop-down entry
    const char* fields;   // SIRALANAN: comma-separated field names
    const char* title;    // siralama, for the layouts
};
enum SortIndex { SortName, SortNo, SortBranchName, SortBranchClass, SortTotal, SortPaid, SortRemaining,
                 SortOverdue, SortDue, SortPaymentDate, SortParent, kReportSorts };
const std::array<ReportSort, kReportSorts>& reportSorts();

enum class ReportList { Debt, Due, Payments };  // the overdue list sorts as the due list
// The sort a list uses when `current` is chosen: a sort the list cannot use gives another entry.
int sortFor(ReportList list, int current);

// The rows of `src` sorted ascending by the fields of `fields` ("OKUL,SINIF,OGRENCI"); the due and
// overdue lists sort by "KALAN" descending.
kp::Result<TablePtr> sortedList(kp::Table& src, const QString& fields, bool remainingDescending = false);

// ---- the reported accounts ----
struct ReportAccounts {
    TablePtr ogrenciler;  // every field of muhogrenci2 plus GECIKEN N5 and secim N1
    QDate latestDue;      // today, or the latest due date of the reported accounts when later
};
// The account rows with a stored total above 0 whose name is a student of `reg` (the first of
// several rows of one name), ordered by name, with toplam / odenen / kalan / GECIKEN recomputed from
// the slots. `keepRegisterFilter` leaves the register's filter on; otherwise it is cleared.
kp::Result<ReportAccounts> reportAccounts(kp::Table& reg, kp::Table& accounts, bool keepRegisterFilter,
                                          const QDate& today);

// The summary cursor `cizelge` (SUBE, SINIF, ADET, toplam, odenen, kalan, GECIKEN, islemtur): the
// total row, the branch rows, the branch-and-class rows. The sums are ten digits wide: a total of
// a few thousand accounts does not fit in seven.
kp::Result<TablePtr> summary(kp::Table& ogrenciler);

// ---- the selected group ----
struct ReportGroup {
    int kind = 0;   // 0 everyone, 1 a branch, 2 a branch and class
    QString okul;   // as the summary row shows it
    QString sinif;  // ten characters
    static ReportGroup fromSummaryRow(const kp::Table& cizelge);
    bool matches(const QString& okul, const QString& sinif) const;
};

// The due-slot cursor `odenecek`: every slot of the group's accounts with money left and a due date
// from `from` to `to` (an empty `from`: no lower bound; an empty due date lies before every date).
kp::Result<TablePtr> dueSlots(kp::Table& ogrenciler, const ReportGroup& group, const QDate& from,
                              const QDate& to);

// The payments list: rows of `odemeler` with an amount, paid from `from` to `to`, of the group (by
// the branch and class stored in the payment), of payment type `type` ("TÜMÜ": any) and whose
// second note begins with `bank` (trimmed; empty: any); every field plus ODENEN.
struct PaymentFilter {
    QDate from, to;
    ReportGroup group;
    QString type = QStringLiteral("TÜMÜ");
    QString bank;
};
bool paymentTypeMatches(const QString& chosen, const QString& stored);
kp::Result<TablePtr> paymentsList(kp::Table& odemeler, const PaymentFilter& f);

// The general debt lists. Plain: tc, adr1..adr3 blank, then every field of `ogrenciler` of the
// group. Detailed: twelve leading fields from the register row of the same name (blank when none).
kp::Result<TablePtr> debtList(kp::Table& ogrenciler, const ReportGroup& group);
kp::Result<TablePtr> detailedDebtList(kp::Table& ogrenciler, const ReportGroup& group, kp::Table& reg);

// The fee-component list over every account row ordered by name, keeping rows with an amount in one
// of the ticked components.
struct FeeChoice {
    bool education = true, meal = true, bus = true, other = true;
};
kp::Result<TablePtr> feeList(kp::Table& accounts, const FeeChoice& choice);

}  // namespace kc::accounting

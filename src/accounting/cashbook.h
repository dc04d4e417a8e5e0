#pragma once
// The cash book: per day or per month, what fell due (student slots, other income, expenses),
// what of it is settled and open, the cash that moved, the period's cash and the running balance;
// and the detail lists behind each figure. Reads the year's tables, writes nothing.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/decimal.h"
#include "platform/value.h"

namespace kc::accounting {

// Figure columns of a period, in column order.
enum CashColumn { StudentDue, StudentPaid, StudentOpen, IncomeDue, IncomeSettled, IncomeOpen, ExpenseDue,
                  ExpensePaid, ExpenseOpen, StudentCash, IncomeCash, ExpenseCash, kCashColumns };

struct CashRow {
    QDate date;  // the period's date; invalid for records without a date
    QString name;
    std::array<kp::Decimal, kCashColumns> figures{};
    kp::Decimal cash;     // student cash + income cash - expense cash
    kp::Decimal balance;  // running sum of cash up to this period
};

// The period date of a date: itself, or in monthly mode the first of its month.
QDate cashPeriod(const QDate& d, bool monthly);

// Builds the book from muhogrenci2, muhodeme2, ggider and ggelir (open in the workspace), ordered
// by period date with the empty date first.
std::vector<CashRow> buildCashBook(bool monthly);

// The column headings of the book, `donem` first, `devreden` last.
QStringList cashBookHeadings();

// A detail list: its field names and rows.
struct CashDetail {
    QStringList fields;
    std::vector<std::vector<kp::Value>> rows;
};
// The list behind figure `column` for the period `date`.
CashDetail cashDetail(CashColumn column, const QDate& date, bool monthly);

}  // namespace kc::accounting

#pragma once
// Expense and other-income movements: the list filter, the editor's checks and saving, deletion
// with its log row, and the rows and order of the movement report.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/decimal.h"
#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::accounting {

// The movement list's four conditions; empty / invalid means not in force.
struct MovementFilter {
    QString main, sub;
    QDate from, to;
    bool accepts(const kp::Table& t) const;
};

// What the editor holds. Mode 'Y' new, 'D' change, 'O' record a payment.
struct MovementEntry {
    enum Payment { NoChoice, Paid, ToPay };
    QString main, sub;
    kp::Decimal amount;
    QString firma, aciklama, fatura;
    QDate tarih;
    Payment payment = NoChoice;
    QDate paidDate, dueDate;
};

// The first failing check's message, empty when the entry may be stored.
QString checkMovement(const MovementEntry& e);
// Stores the entry into the table's current row (mode 'Y' appends one first).
kp::Status storeMovement(kp::Table& t, const MovementEntry& e, QChar mode);
// The entry of the table's current row.
MovementEntry readMovement(const kp::Table& t);
// Deletes the current movement and writes the activity log row.
kp::Status deleteMovement(kp::Table& t, const QString& title);

// The report's order entries, in the list's order.
QStringList movementReportOrders();
// Fills cursor `giderler` with the movements of `t` meeting `f`, sorted by order entry `order`.
kp::Status buildMovementReport(kp::Table& t, const MovementFilter& f, int order);
// The fields of the report cursor, in order.
QStringList movementReportFields();

// The kind's distinct main headings (ascending) and one main heading's sub-headings in table
// order, with an empty entry first.
QStringList mainHeadings(int gislem);
QStringList subHeadingChoices(int gislem, const QString& main);

}  // namespace kc::accounting

#pragma once
// The per-student invoices of the account card (table `fatura`) and the debtor the card's
// documents and invoices are made out to.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/decimal.h"
#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::accounting {

// "EĞİTİM", "YEMEK", "KIYAFET", "SERVİS", "KİTAP", "DİĞER".
const QStringList& invoiceTypes();

// Gross = quantity × VAT-inclusive unit price; net = gross × 100 / (100 + rate) rounded once, half
// away from zero, to two decimals; VAT = gross - net.
struct InvoiceAmounts {
    kp::Decimal gross, net, vat;
};
InvoiceAmounts invoiceAmounts(int quantity, kp::Decimal unitPrice, int vatRate);
// The unit price of a stored invoice: its gross divided by its quantity.
kp::Decimal storedUnitPrice(kp::Decimal gross, int quantity);

struct InvoiceEntry {
    QDate date;
    QString number, bank, type = QStringLiteral("EĞİTİM");
    int vatRate = 8, quantity = 1;
    kp::Decimal unitPrice;
    bool toParent = true;  // debtor option "Veli"
};

// Refusal of an entry: "Fatura Miktarı girilmedi" for a gross not above 0, and a gross the
// seven-character amount fields cannot hold (10,000 or more); empty when it can be saved.
QString invoiceRefusal(const InvoiceEntry& e);

// Appends (recno 0) or rewrites the invoice row of the current student with the debtor globals.
kp::Status saveInvoice(kp::Table& invoices, int recno, const InvoiceEntry& e);
// Marks the invoice row deleted.
kp::Status deleteInvoice(kp::Table& invoices, int recno);
// Shows only the current student's invoices (trimmed name equal) and returns their gross total.
kp::Decimal selectStudentInvoices(kp::Table& invoices);

// The debtor globals (borclu, vkimlik, vadr1..3, ceptel, istel, evtel) from the current row of
// the register table: the student's own values or the parent's.
void applyDebtor(const kp::Table& student, bool parent);

}  // namespace kc::accounting

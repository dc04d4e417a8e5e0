#pragma once
// The customer invoice program: customers of the institution (table `fatura6` of the data folder)
// and their invoices of up to five lines (`fatura7`), each line with its VAT rate and, for a product
// kind beginning "TOPLU", a further 15 % tax ("Diğer").
#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

#include "platform/decimal.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc::accounting {

inline constexpr int kInvoiceLines = 5;

// One line as typed: the price typed is the one with taxes when "KDV Dahil" is ticked.
struct CustomerLine {
    QString kind;       // "Ürün Cinsi"
    int quantity = 0;   // "Miktar"
    int vatRate = 18;   // "KDV Oranı(%)"
    kp::Decimal price;  // the typed unit price
};
// Everything computed of a line, each rounded to two decimals from the exact value.
struct LineAmounts {
    kp::Decimal net, gross, vat, other, total;  // unit prices, VAT and further tax of one unit, line total
};
// 15 when the first five characters of the kind are "TOPLU" (capitals only), else 0.
int extraTaxRate(const QString& kind);
LineAmounts lineAmounts(const CustomerLine& line, bool vatIncluded);

// "05/03/2016_14:07:09".
QString customerCode(const QDateTime& at);

struct CustomerFields {
    QString fatkim, f_borclu, f_adres1, f_adres2, f_adres3, f_istel, f_ceptel, f_vd, f_vn, aciklama1, aciklama2;
    void fill(const kp::Table& row);  // from a customer row (trailing blanks off)
};

// "Müşteri bilgilerini kaydet": appends a customer when `recno` is 0 (its code made from `now`; a
// code another customer already carries moves on by a second, under the table's lock), writes the
// fields and gives the row's record number.
kp::Result<int> saveCustomer(kp::Table& customers, int recno, const CustomerFields& f, const QDateTime& now);

struct InvoiceHead {
    QString number;  // "Fatura No"
    QDate date;
    QString time;    // hh:mm:ss
};
// "Faturayı Kaydet": "Müşteri kaydı tamamlanmadı" while the customer code is "."; otherwise appends
// (recno 0) or rewrites the invoice and gives its record number. Values that do not fit their
// fields are refused with a message and nothing is written.
kp::Result<int> saveCustomerInvoice(kp::Table& invoices, int recno, const QString& customerId, const CustomerFields& f,
                                    const InvoiceHead& head, const std::array<CustomerLine, kInvoiceLines>& lines,
                                    bool vatIncluded);
// The sum of the stored line totals of the current invoice row.
kp::Decimal storedGrandTotal(const kp::Table& invoice);

// "Fatura Yazdır  (A4 Form)": the customer's last-invoice fields from the saved invoice row (its
// number, date and the sum of its line totals) and the cursor `sill` with that one row. Refusals:
// "Müşteri kaydı onaylanmadı" without a customer, "Fatura kaydı tamamlanmadı" without an invoice.
kp::Result<kp::TablePtr> prepareCustomerPrint(kp::Table& customers, int customerRecno, kp::Table& invoices,
                                              int invoiceRecno);

// Find-next over the customers: the text (trimmed, upper-cased, at least 3 characters) in the
// trimmed name or one of the trimmed address lines, as stored.
bool customerMatches(const kp::Table& customer, const QString& upperText);

}  // namespace kc::accounting

#pragma once
// The account card's documents: receipts, promissory notes, registration forms and contracts,
// the ministry contract and the invoices, over the card's cursors and their globals.
#include <QDate>
#include <QString>

#include "platform/decimal.h"

#include "platform/result.h"

namespace kc::accounting {

// Receipt layouts of the payments page.
enum class Receipt { Detailed, Single, SingleWide, DotMatrix };
QString receiptLayout(Receipt r);  // "yazici\\muh_odemakbuz" ...

// Builds `sill` for a single receipt from the payment row `paymentRecord` (ODEMEYER) of
// `odemeler`: the row with all its fields, or for the dot-matrix receipt the one row of _mmik
// (the amount, kuruş kept), _mno, _mtar, _mtur and the empty _mg, _Mst, _Msm. Without a chosen
// payment the status is "ÖDEME SEÇİMİ YAPILMADI".
kp::Status prepareReceipt(Receipt r, int paymentRecord);

// Previews the receipt (headings 1 and 2 from settings rows 46 and 47).
kp::Status printReceipt(Receipt r, int paymentRecord);

// Promissory notes. The type is settings row 43's number when it is 2 or 3, otherwise 1.
int noteType(int stored);
QString noteLayout(int type);  // "yazici\\senet10", "yazici\\senet20", "yazici\\senet30"
// The instalment number of a plan label: the number at its start, 0 for the down payment.
int instalmentNumber(const QString& label);
// Types 1 and 2: restricts `muhborc` to the instalments `first` .. `last` (one note per row).
// Type 3: builds `muhborc2`, the first plan row carrying the plan total less the paid total, due
// on the last row's date (one note for the whole remaining debt). Gives the alias to print over.
kp::Result<QString> prepareNotes(int type, int first, int last);
// Reads the payee and the court (rows 42 and 43), prints the notes and lifts the restriction.
kp::Status printNotes(int first, int last);

// Registration forms: types 1 to 20 ("Form Türü - 1" .. "Form_PZQ", "Özel-1" .. "Özel-11").
QString formTypeCaption(int type);
// The type the drop-down shows at opening for settings row 45's number: 1 to 17 as stored,
// anything else 1.
int openingFormType(int stored);
// A chosen type: stored in row 45; for types above 9 the contract table mplan<type> is opened
// through the catalogue (made with one blank row when missing). True when the contract button
// shows.
kp::Result<bool> chooseFormType(int type);

// The contract text of a special type (10 to 20): opens mplan<type> through the catalogue (made
// with one blank row when missing) on its first row and gives its `aciklama`, also kept in
// degisken1.
kp::Result<QString> openContract(int type);
// Writes the text back into `aciklama` of that row.
kp::Status saveContract(int type, const QString& text);

// The layout a registration form type prints ("yazici\\muh_odeplan" ... ); types 10 to 20 print
// their contract with the plan, or without the amounts when the fees are not printed.
QString registrationLayout(int type, bool noFees);
// Prepares what the layout of `type` is printed over and gives its alias: `muhborc` for the plan
// forms, the contract lines `muhsayfa1` for type 4, the course cursor `sill` for type 6, and for
// the contracts `muhborc2` (the plan rows with an amount) with the text in degisken1. Sets the
// globals of every form: SENETKURUM, MAHKEME, s_baslik1, s_baslik2 (rows 42, 43, 46, 47),
// ak_adres (row 90), degisken2 (1 when the fees are not printed) and bursvar (cleared).
kp::Result<QString> prepareRegistrationForm(int type, bool noFees);
kp::Status printRegistrationForm(int type, bool noFees);

// The course cursor `sill` of type 6, one row: the down payment in `pesin` when the plan starts
// with one, and the dates and amounts of the next three plan rows in tar1..3 / tut1..3.
kp::Status prepareCourseCursor();

// The ministry's registration contract: `meb1` the education fee and `meby` the bus-service fee
// of the account row, the other amounts declared empty, over a one-row `sill`. Page 1 prints
// `muh_odeplan5`; pages 2 and 3 have nothing of the account to fill in and print nothing.
kp::Status printMinistryContract(int page);

// Full scholarship: sets bursvar and reads the headings; prints nothing itself. The button shows
// only where the institution settings switch it on.
kp::Status markFullScholarship();

// Per-student invoices of the card's invoice page: one-row `sill` (tarih, tutar, kdv, toplam,
// miktar, kdvoran, urunkodu) previewed over `fatura`, `faturat` or `fatura3`.
enum class InvoicePrint { HalfPage, FullPage, ThreeCopies };
QString invoiceLayout(InvoicePrint p);
struct InvoiceSlip {
    QDate date;
    kp::Decimal net, vat, gross;
    int quantity = 1, vatRate = 0;
    QString code;  // the bank, or the invoice type for the three copies
};
kp::Status prepareInvoiceSlip(const InvoiceSlip& slip);
kp::Status printInvoice(InvoicePrint p, const InvoiceSlip& slip);
// The "Düzenle" / "yazıcı ayarı" buttons: the layout in the designer over the cursor it prints.
kp::Status designDocument(const QString& layout, const QString& alias);

}  // namespace kc::accounting

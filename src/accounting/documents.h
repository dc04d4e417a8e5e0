#pragma once
// The account card's documents: the payment receipts over the card's cursors and their globals.
#include <QString>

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

// Prints the registration form of `type` over `muhborc` with the payee, court, headings and
// address (rows 42, 43, 46, 47, 90); `noFees` is "Ücretleri yazdırma" (degisken2). Types whose
// layout is not shipped yet answer with the not-ready text.
kp::Status printRegistrationForm(int type, bool noFees);

}  // namespace kc::accounting

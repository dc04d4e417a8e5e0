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

}  // namespace kc::accounting

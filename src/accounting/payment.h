#pragma once
// Payment entry: a new payment against the account card's slot, or a change / cancellation of a
// stored payment row of muhodeme2. Every save rewrites the student's total paid and spreads it
// again over the slots, so payments are never bound to the slot they were taken against.
#include <QDate>
#include <QString>
#include <functional>

#include "platform/decimal.h"
#include "platform/result.h"

namespace kc::accounting {

struct PaymentEntry {
    bool change = false;  // false: new payment ("Y"); true: change of row `row` ("D")
    int row = 0;          // record number in muhodeme2 for a change
    QDate collected, due;
    QString label, debtType, bank;
    kp::Decimal amount;
    QString type;  // one of paymentTypes()
    QString collector, payer, note1, note2, receiptNo;
    QString stamp;  // last save, display
};

// The payment type a slot's debt type (or a stored type) opens with: the first type whose text
// begins with the trimmed text, "Nakit" when it is blank or matches none.
QString paymentTypeFor(const QString& text);

// The entry as the form opens in the mode the card set (gelyer, kesinyer, a_taksit ...).
PaymentEntry openPayment();

enum class SaveOutcome { NotSaved, Saved };
// Writes the payment (a change to 0 keeps the row with miktar 0), rebuilds `odemeler`, writes the
// total into `odenen`, respreads the slots and logs. A new payment of 0 is not saved. The caller
// asks before a change to 0. The total is summed and written while the payments table is locked,
// so that a payment another PC takes meanwhile is never left out of it; a payment whose total would
// not fit the account row is refused before anything is written. `beforeTotal` runs between the
// sum and its write (a slow PC in tests).
kp::Result<SaveOutcome> savePayment(const PaymentEntry& e, const std::function<void()>& beforeTotal = {});

}  // namespace kc::accounting

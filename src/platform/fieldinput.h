#pragma once
// Typed text read for a table field: what a box bound to the field accepts, and the value it gives
// or the refusal that says why not. The field's type and width decide: a C field takes at most its
// width of characters, an N field the numbers its width and decimals hold (a sign only where the
// width leaves room for one, or where the caller allows none), a D field a day/month/year date
// that exists (an empty box is the empty date). Nothing is cut, rounded or guessed: what is read is
// what was typed, or it is refused with one of the shared messages below.
#include <QDate>
#include <QString>

#include "platform/decimal.h"
#include "platform/result.h"
#include "platform/table.h"
#include "platform/value.h"

namespace kp {

struct InputRules {
    bool negative = true;  // false: the field takes no sign even where its width has room for one
    bool required = false;  // true: a blank box is refused
};

// What reading a box gives: the value to store (C: the text without trailing blanks; N: the
// number; D: the date, invalid for a blank box; L: the logical) and, for N, the exact number.
struct TypedValue {
    Value value;
    Decimal number;
    bool blank = false;  // the box was blank
    // The number of a whole-number field as an int (the field's width has already been checked).
    int whole() const { return int(number.units() / Decimal::kOne); }
};

// The typed text for `field`, or the refusal with its message.
Result<TypedValue> readTyped(const FieldDef& field, const QString& text, const InputRules& rules = {});

// A day/month/year date typed by a user, strictly: day and month of one or two digits and a year
// of four, separated by '/', '.' or '-' (or "ddmmyyyy"), naming a day that exists. A blank text
// (blanks and separators only) is the empty date and sets `blank`. False for anything else.
bool parseTypedDate(const QString& text, QDate* date, bool* blank = nullptr);
// The same as a result: the date (invalid for a blank text) or the refusal with dateRefusal().
Result<QDate> readTypedDate(const QString& text);

// The shared refusals.
// "Tarih hatalı: <typed> (gün/ay/yıl olarak giriniz)"
QString dateRefusal(const QString& typed);
// "Sayı hatalı: <typed> (<lowest> ile <highest> arasında bir sayı giriniz)"
QString numberRefusal(const QString& typed, const FieldDef& field, const InputRules& rules = {});
// "Metin çok uzun: <start of it>... (en çok <width> harf yazılabilir)"
QString textRefusal(const QString& typed, int width);
// "Bu alan boş bırakılamaz."
QString blankRefusal();

// What a box for `field` takes: at most this many characters (0: no limit, for memos).
int inputMaxLength(const FieldDef& field);
// The pattern a validator checks N input against while it is typed (digits of the field's whole
// part, a '.' or ',' and its decimals, a leading '-' where allowed); empty for other types.
QString numberPattern(const FieldDef& field, const InputRules& rules = {});
// The smallest and largest number the field holds under `rules`.
Decimal numberLowest(const FieldDef& field, const InputRules& rules = {});
Decimal numberHighest(const FieldDef& field);
// Whether a number fits the field under `rules` (its decimals included: more decimals than the
// field holds do not fit).
bool numberFits(const Decimal& n, const FieldDef& field, const InputRules& rules = {});

// How a stored value is shown in a box for its field: dates "dd/mm/yyyy" (blank when empty),
// numbers without padding and with the field's decimals, texts without trailing blanks.
QString inputText(const FieldDef& field, const Value& v);

}  // namespace kp

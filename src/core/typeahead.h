#pragma once
// The type-ahead search of the program's lists: typed letters and spaces collect in the global
// `ara` and seek on the list's current order; backspace removes one character; a miss clears
// the text and returns to the first row.
#include <QString>

class QKeyEvent;

namespace kp {
class Table;
}

namespace kc {

// A key of code 32 or above 64 is taken (127, backspace, removes the last character, any other
// appends it); the others are not. Returns whether the key was taken.
bool typeAheadKey(QString& ara, int code, const QString& text);
// Seeks `ara` on the table's current order; on a miss `ara` becomes "" and the pointer goes to
// the first row. Returns whether a row was found.
bool typeAheadSeek(kp::Table& t, QString& ara);

enum class TypeAhead {
    NotMine,  // a moving or control key: the list handles it
    Ignored,  // a printable key the search does not take (a digit, a sign): nothing happens
    Sought,   // taken and sought; the table's pointer is on the result
};
// A key press in a list: taken into `ara` and sought on `t` as above.
TypeAhead typeAheadPress(const QKeyEvent* k, QString& ara, kp::Table& t);

}  // namespace kc

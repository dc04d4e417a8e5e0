#pragma once
// Kiosk codes: the six-digit codes with which teachers and registered students identify at the
// touch-screen kiosk. One rule keeps them apart, wherever a code is typed or drawn: a code held by
// another teacher or another registered student, or equal to the kiosk's exit code, is not taken.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

class RandomSource;

// The kiosk code of a teacher row: the first six characters of `gorev`, trimmed.
QString teacherKioskCode(const kp::Table& ogretmen);

// Whose code is being set, so that the owner's own code does not count as taken: the alias of
// its table ("ogretmen", "ogrenci", or another student table, whose rows hold no kiosk code of
// the kiosk) and its record number.
struct KioskCodeOwner {
    QString table;
    int recno = 0;
};

// Every kiosk code in use, read once from the teachers and the registered students, for checking
// many codes or drawing new ones without reading the tables again for each.
class KioskCodeBook {
public:
    // Reads ogretmen and ogrenci of the year folder (opened through the catalogue when they are
    // not open). Every live row counts, whatever filter the caller's list has. The selected table
    // and every record pointer are kept. A table that cannot be read gives its message.
    static kp::Result<KioskCodeBook> read();

    // Why `code` (trimmed) cannot be the owner's kiosk code: the kiosk exit code, or the name of
    // the teacher or student who holds it. "" when it is free or empty.
    QString refusal(const QString& code, const KioskCodeOwner& owner) const;
    // Records `code` (trimmed; "" for none) as the owner's code from now on.
    void assign(const KioskCodeOwner& owner, const QString& code, const QString& name);
    // A new code for `owner`: an integer drawn uniformly from 0 to 999998 by `random`, written as
    // six digits with leading zeros, drawn again while refusal() refuses it; recorded as the
    // owner's. (After many refused draws in a row the next free code above the last draw is taken,
    // so a full book or a stuck source cannot keep it drawing.)
    QString draw(const KioskCodeOwner& owner, const QString& name, RandomSource& random);

private:
    struct Holder {
        QString table;
        int recno = 0;
        QString name;
    };
    using Key = QPair<QString, int>;
    QHash<QString, QList<Holder>> byCode_;
    QHash<Key, QString> codeOf_;
};

// KioskCodeBook::read() and refusal() in one step; a table that cannot be read refuses the code
// with its message.
QString kioskCodeRefusal(const QString& code, const KioskCodeOwner& owner);

}  // namespace kc

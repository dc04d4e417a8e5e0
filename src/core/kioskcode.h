#pragma once
// Kiosk codes: the six-digit codes with which teachers and registered students identify at the
// touch-screen kiosk. One rule keeps them apart, wherever a code is typed: a code held by another
// teacher or another registered student, or equal to the kiosk's exit code, is not taken.
#include <QString>

namespace kp {
class Table;
}

namespace kc {

// The kiosk code of a teacher row: the first six characters of `gorev`, trimmed.
QString teacherKioskCode(const kp::Table& ogretmen);

// Whose code is being set, so that the owner's own code does not count as taken: the alias of
// its table ("ogretmen", "ogrenci", or another student table, whose rows hold no kiosk code of
// the kiosk) and its record number.
struct KioskCodeOwner {
    QString table;
    int recno = 0;
};

// Why `code` (trimmed) cannot be the owner's kiosk code: it is the kiosk exit code, another
// teacher holds it (ogretmen.gorev) or another registered student holds it (ogrenci.ogrpk). ""
// when it is free or empty. Every live row counts, whatever filter the caller's list has; a table
// that cannot be read refuses the code with its message. The selected table and every record
// pointer are kept.
QString kioskCodeRefusal(const QString& code, const KioskCodeOwner& owner);

}  // namespace kc

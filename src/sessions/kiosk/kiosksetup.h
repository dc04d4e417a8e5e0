#pragma once
// Kiosk and booking settings (the form "bb_sinirlama"): the settings rows of booking and the
// kiosk, the per-student booking limits set for all students at once, and the students' kiosk
// codes (drawn, printed, exported). Rules only; the form is kiosksetupform.h. The callers check
// the user's right before writing.
#include <QString>
#include <QStringList>
#include <array>

#include "platform/result.h"

namespace kc {

class RandomSource;

namespace kiosk {

// ---- per-student limits ----
// Writes `value` into bbmax1 (`field` "bbmax1") or bbmax2 of every live student of the year's
// student table. A row another PC holds stops the walk with its message; the rows before it keep
// the new value and the rest their old one (each row is written whole).
kp::Status applyLimitToAll(const QString& field, int value);

// ---- settings rows ----
// Row 21 as typed; ogretmenmax becomes the value, or 20 outside 1..20.
kp::Status storeTeacherMax(int value);

// The booking window as the form shows it: option 1..4 and, with option 4, the day count.
struct WindowChoice {
    int option = 1;
    int days = 0;
};
WindowChoice windowShown(int stored);
// "Uygula": options 1..3 store -1..-3; option 4 stores the day count, 10 when it lies outside
// 1..99. Returns the choice as it now stands (the day count the box shows).
kp::Result<WindowChoice> storeWindow(const WindowChoice& chosen);

// The exit code: stored in row 16 and cikissifre when it is a six-digit number that no teacher or
// student holds as kiosk code; otherwise refused with the message (nothing stored).
QString exitCodeLengthText();  // "Kiosk şifre ekranından çıkış şifresi 6 rakamlı bir sayı olmalıdır."
kp::Status storeExitCode(int code);

// Idle seconds of the kiosk (row 28), 10..600.
QString idleRangeText();
kp::Status storeIdleSeconds(int seconds);

// The beginning of the institution name that is exempt from the kiosk's same-grade rule (row 29,
// trimmed; empty switches the exemption off).
kp::Status storeSameGradeExempt(const QString& prefix);

// The question panel: rows 13, 14, 17, 18, 19, 20, 26 and 27, in this order.
inline constexpr std::array<int, 8> kQuestionRows = {13, 14, 17, 18, 19, 20, 26, 27};
struct Question {
    int row = 0;
    QString caption;
    QStringList values;
};
const std::array<Question, 8>& questions();
// The value the form shows for a row when it opens (the rules of each row).
QString questionShown(int row, const QString& stored);
// Writes the eight values into sabit_d of their rows.
kp::Status saveQuestions(const std::array<QString, 8>& values);

// ---- kiosk codes ----
// Draws a new kiosk code for every student of the year's student table (`all`) or for those whose
// trimmed code is shorter than six characters, walking them in name order; a code is never
// another teacher's or student's code at that moment nor the exit code. Rows without a name (the
// table's blank first row) get none. Returns the number of codes written; a row that cannot be
// written stops the walk with its message, the codes before it staying.
kp::Result<int> drawKioskCodes(bool all, RandomSource& random);

// The prints: layout "dokunekran" (list) or "dokunekran2" (a slip per student) previewed over
// the student table limited to class `sinif` (all students when empty) in name order; the limit
// is removed afterwards.
kp::Status printKioskCodes(const QString& layout, const QString& sinif);

// The export: every student in name order with the columns no, sinif, adisoyadi, ogrpk (first row
// the column names). Returns the file written (`fileName` given the spreadsheet extension).
kp::Result<QString> exportKioskCodes(const QString& fileName);

}  // namespace kiosk
}  // namespace kc

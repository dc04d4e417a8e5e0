#pragma once
// Functions that report layouts of exams call by name: the branch logo of a printout, a value of
// a table laid out by class level and row, and an answer string in groups of ten with its right
// answers marked.
#include <QString>

namespace kp {
class Table;
}

namespace kc {

// The picture of branch `code` (trimmed): "logo/<code>.jpg" when that file exists, else the
// default logo "logo/zubel.jpg" (also for an empty code).
QString logosec(const QString& code);
QString defaultLogoPath();

// The first 20 characters of field al<level> of `table` at a computed record, the table's row
// kept. When the global rr1 is even (0 too) and the level below 5, the level is raised by 5. The
// record is (ders - 1) * 4 + row + 2 for a row above 0 (ders a global number), -row for a
// negative row; a row of 0, a record that is not there or a missing field give an empty text.
QString anz(kp::Table* table, int level, int row);

// One line of a 44-character block of up to 40 answers in four groups of ten: row 0 the ruler
// "1234567890 " four times; row 2 the answers 1-10, 11-20, 21-30, 31-40, each group followed by a
// blank; row 1 the same with an answer "A".."D" equal to the global key text hanahtar at its
// position kept upper case (a position past the key's end counts as equal) and every other
// answer in lower case; any other row an empty text.
QString kkarsilastir(const QString& answers, int row);

// Makes logosec, anz and kkarsilastir callable from layouts (on the layout's current table).
void registerExamLayoutFunctions();

}  // namespace kc

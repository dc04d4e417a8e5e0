#pragma once
// The library: book titles (kitap, data folder), their loans to readers (kitaphar, data folder),
// the lending and return rules and the find-next searches of the library screens.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/result.h"

namespace kp { class Table; }

namespace kc::library {

// Opens the four look-up tables, kitap and kitaphar through the catalogue; loans in title order,
// books in title order, the book table current and on its first row.
kp::Status openLibrary();
kp::Table& books();  // kitap
kp::Table& loans();  // kitaphar

// The sixteen book fields in the order of the book panels, with their captions.
const QStringList& bookFields();
const QStringList& bookCaptions();

// ---- searches ----
// "Aramak istediğiniz ifadeyi en az 3 harfli girmelisiniz", shown for 3 seconds.
QString shortSearchText();
// Find-next over `count` lines: from the line after `current`, wrapping after the last, `current`
// looked at last. The text is trimmed and upper-cased (Turkish). Gives the index found, or -1 when
// nothing matches; -2 when the text is shorter than three characters.
int findNextLine(int count, int current, const std::function<QString(int)>& line, const QString& typed);
// A book's search line: trimmed code, two spaces, trimmed title, upper-cased.
QString bookSearchLine(const kp::Table& book);
// Find-next over the book table in its current order; on a match the book is current. Gives
// whether a book was found; the short-text message is shown here.
bool findNextBook(const QString& typed);
// Orders the book list by code ("Kodu") or by title ("Kitap Adı").
void orderBooksByCode(bool byCode);

// ---- loan dates ----
// Leaving "Kitabı alış tarihi": an empty date or one more than 200 days before today becomes today.
QDate takenDate(const QDate& typed);
QDate dueDate(const QDate& taken);  // taken + 7 days

// ---- the book editor ----
struct BookEntry {
    QStringList texts;  // the sixteen boxes as typed, in bookFields() order (dates and numbers as text)
};
// The current book's sixteen values as the boxes show them (dates d/m/yyyy, numbers without
// decimals; an empty date as an empty text).
BookEntry currentBook();
// "Kaydet" of the book panel. `isNew` appends a book row first, which becomes current. Refused
// (nothing stored) with "Kitap Adını eksik girdiniz" when the trimmed title is shorter than three
// characters, and when the price does not fit its field. A refusal that belongs to one box sets
// `refusedBox` to its place in bookFields() (-1 otherwise).
kp::Status saveBook(bool isNew, const BookEntry& entry, int* refusedBox = nullptr);

// ---- lending ----
struct Reader {
    QString name, phone, number, branch, className;
};
// Registered students of the year (ogrenci, year folder), sorted by name.
std::vector<Reader> studentReaders();
// The readers whose name begins with the trimmed text (Turkish, case not minded); all when empty.
std::vector<Reader> narrowReaders(const std::vector<Reader>& all, const QString& typed);

struct LoanEntry {
    Reader reader;
    QDate taken, due;
    QString note;
};
// "Kaydet" of the lending panel: a loan of the current book; sets its aktif. Refused with
// "Adı Soyadı alanını eksik girdiniz" when the trimmed name is shorter than three characters.
kp::Status lendCurrentBook(const LoanEntry& loan);

// ---- returns ----
// Positions the loan table on loan `recno`.
bool goLoan(int recno);
// The book a loan belongs to (the book whose trimmed title equals the loan's); positions the book
// table on it. False (book table unmoved) when no book carries the title any more.
bool goLoanBook();
struct ReturnEntry {
    QDate taken, due, returned;
    QString note;
};
// "Kaydet" of the return form on the current loan. A return date in 2001 or later clears aktif of
// the loan's own book (when a book still carries the loan's title).
kp::Status saveReturn(const ReturnEntry& entry);

// ---- deleting ----
// Deletes the current book; its loans stay under its title.
kp::Status deleteCurrentBook();
// Deletes the current loan; the book's aktif is left as it is.
kp::Status deleteCurrentLoan();

}  // namespace kc::library

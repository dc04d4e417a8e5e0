#pragma once
// Turkish text helpers: case with dotted/dotless i, ASCII folding, padding, xBase-style number
// reading and formatting, day/month/year dates, code page 1254, Turkish collation keys.
#include <QByteArray>
#include <QDate>
#include <QString>

class QLocale;

namespace kp {

// The Turkish locale (Turkey): day and month names, the decimal comma, the week from Monday.
// Texts the program writes and the calendars it shows use it whatever the PC's language.
const QLocale& turkishLocale();

// Upper and lower case with the Turkish rules: i <-> İ, ı <-> I.
QString trUpper(const QString& s);
QString trLower(const QString& s);

// Turkish letters to ASCII: ş s, Ş S, ğ g, Ğ G, ı i, İ I, ö o, Ö O, ü u, Ü U, ç c, Ç C.
QString asciiFold(const QString& s);

// xBase ALLTRIM / RTRIM / LTRIM (blanks only).
QString trim(const QString& s);
QString rtrim(const QString& s);
QString ltrim(const QString& s);

// Pad or cut to exactly `width` characters.
QString padRight(const QString& s, int width, QChar fill = u' ');  // PADR: text left, blanks right
QString padLeft(const QString& s, int width, QChar fill = u' ');   // PADL: text right
QString padCenter(const QString& s, int width, QChar fill = u' ');

// VAL(): the leading number of a text (blanks skipped, optional sign, digits, one '.'); 0 when none.
double val(const QString& s);

// Rounds half away from zero to `decimals` places, robust against binary representation
// (2.675 -> 2.68).
double roundHalfAway(double v, int decimals);

// STR(n, width, decimals): right-aligned in `width`, rounded half away from zero; a value that does
// not fit is written as `width` asterisks, as xBase does.
QString str(double v, int width = 10, int decimals = 0);
// The number as the shortest text without trailing zeros ("12.5", "3", "-0.25").
QString numText(double v);

// Dates as day/month/year ("05/03/2016"); an empty date gives "  /  /    ".
QString dmy(const QDate& d);
// Reads "d/m/yyyy", "dd.mm.yyyy", "dd-mm-yy" and "ddmmyyyy"; an invalid text gives an invalid date.
QDate parseDmy(const QString& s);
// The long date form of slips and the forms that show it ("21 Aralık 2013 Cumartesi"); "" for an
// empty date. `parseLongDate` reads it back, and also whatever parseDmy reads.
QString longDate(const QDate& d);
QDate parseLongDate(const QString& s);
// DTOS(): "yyyymmdd", blanks for an empty date.
QString dtos(const QDate& d);
QDate stod(const QString& s);
// DOW with Monday = 1 .. Sunday = 7; 0 for an empty date.
int weekdayMon1(const QDate& d);
// Turkish day and month names in upper case ("PAZARTESİ", "OCAK"); index 1-based.
QString dayNameUpper(int weekdayMon1);
QString monthName(int month);  // "Ocak" .. "Aralık"

// Code page 1254 (Windows Turkish).
QByteArray toCp1254(const QString& s);  // characters outside the page become '?'
QString fromCp1254(const QByteArray& b);
QString fromCp1254(const char* data, int len);

// Turkish collation. `collationKey` gives a byte string whose bytewise order is the Turkish
// alphabetical order (A B C Ç D E F G Ğ H I İ J K L M N O Ö P R S Ş T U Ü V Y Z, case-insensitive at
// the first level, ties broken by case and then code point). A key of a prefix of a text is a
// prefix of the primary part of the text's key, so `primaryKey` serves prefix seeks.
QByteArray collationKey(const QString& s);
// A character that sorts below every other one, the blank included (keys of negative numbers).
inline constexpr char16_t kLowestKeyChar = 0x0001;
QByteArray primaryKey(const QString& s);
int trCompare(const QString& a, const QString& b);  // <0, 0, >0 by the order above
inline bool trLess(const QString& a, const QString& b) { return trCompare(a, b) < 0; }

}  // namespace kp

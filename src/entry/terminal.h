#pragma once
// The fingerprint terminal's day file pi/prog/transfer/DDMMYYYY.txt: written by the terminal's own
// software, one reading per line in fixed columns (code page 1254), lines only ever appended:
//
//   columns  1-6   terminal number (leading blanks or zeros allowed; terminal 1 is the entrance)
//   columns  7-12  person number enrolled on the terminal: the student number
//   columns 13-23  date YYYY-MM-DD, blanks around it allowed
//   columns 24-31  time HH:MM:SS
//
// A line's number (from 1, in file order) is its identity. The file is outside input: a line that
// is short, long or garbled, or that belongs to another day, is skipped with a note and never
// imported; a last line still being written (no line end yet, not complete) is left for the next
// reading.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace kc::entry {

constexpr int kTerminalLineWidth = 31;

struct TerminalLine {
    int number = 0;    // line number, from 1
    int terminal = 0;  // terminal number
    QString person;    // columns 7-12 as written ("000123")
    QString date;      // columns 13-23 as written (11 characters)
    QString time;      // columns 24-31 ("08:15:02")
};

// Why `text` (one line without its line end) is not a reading of `day`; "" when it is one, with
// the reading in `out`.
QString terminalLineProblem(const QString& text, const QDate& day, TerminalLine* out = nullptr);

// At most this many lines skipped are noted one by one in one reading; the rest are counted.
constexpr int kMaxLineNotes = 20;

struct TerminalFile {
    QString problem;            // the file is missing or cannot be read ("" when it was read)
    QList<TerminalLine> lines;  // readings after line `after`, in file order
    QStringList notes;          // the lines after `after` that were skipped (kMaxLineNotes, then a count)
    int judged = 0;             // the last line number looked at (a line still being written is not)
    int beyond = 0;             // whole lines numbered above `last`: counted, not read
};

// Reads the day file at `path` (relative to the program folder, any case) for `day`, looking only
// at lines numbered above `after`; lines above `last` are only counted.
TerminalFile readTerminalFile(const QString& path, const QDate& day, int after, int last = 0x7fffffff);

}  // namespace kc::entry

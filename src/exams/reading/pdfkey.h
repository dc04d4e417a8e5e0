#pragma once
// Answer keys pasted from a publisher's PDF: the lines that carry numbered answers ("1.A 2.C ...")
// are reduced to their letters, and the answer lines of one test are joined into one string.
#include <QString>
#include <QStringList>

namespace kc::pdfkey {

// Longest line kept, and longest joined answer string.
inline constexpr int kMaxLine = 150;

// Cuts the pasted text into lines: CR, LF and CRLF each end a line. Every line keeps at most
// kMaxLine characters.
QStringList splitLines(const QString& text);
// Whether a line carries answers: some window of five characters (fewer near the end) of the
// trimmed line has a full stop in its second or third place, ends in a letter or neighbouring
// pair of "ABCDEX", and starts with a number above 0. Lines of five characters or fewer never do.
bool isAnswerLine(const QString& line);
// The capital letters A-E and X of a line, in order.
QString answerLetters(const QString& line);
// The whole conversion: non-answer lines stay as they are, answer lines become their letters,
// empty or blank lines go, and each run of answer lines becomes one string of at most kMaxLine letters.
QStringList convert(const QString& pasted);

}  // namespace kc::pdfkey

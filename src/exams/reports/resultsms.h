#pragma once
// The result messages of the open exam (no widgets): the captions of the tests and score types,
// the length estimate and the sample the screen sms2 shows, one message per results row, and the
// hand-over cursor sill of the message kind "sinav" for the composer sms4.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc::resultsms {

// One tick box of the screen with its estimate box.
struct Piece {
    bool ticked = true;
    int estimate = 0;
    QString caption;  // tests and score types
};

struct Choices {
    Piece name{true, 21}, date{true, 11}, exam{true, 0};
    std::vector<Piece> tests, scores;
    int testLetters = 3, scoreLetters = 12;
    QString netWord = QStringLiteral("Net:"), scoreWord;
    QString sampleDate, sampleExam;  // the boxes beside the exam pieces
};

// The first `letters` characters of `name` without trailing blanks, a blank and `word`, the
// whole trimmed ("TÜRKÇE", 3, "Net:" gives "TÜR Net:").
QString caption(const QString& name, int letters, const QString& word);
// The screen's opening state for the model in kc::ctx(): every piece ticked, the captions of
// tests 1..maxtest and score types 1..maxpuan with their estimates (caption length + 7 for a
// test, + 8 for a score type), the exam name's estimate its trimmed length + 1, the sample
// boxes holding the exam's date and name.
Choices openingChoices();
// Sets the captions and estimates of the tests (or of the score types) again from the letter
// count and the wording.
void recaption(Choices& c, bool scores);

// 12 + every ticked test's estimate + (estimate + 10) of every ticked score type + the ticked
// exam pieces' estimates.
int estimate(const Choices& c);
QString sample(const Choices& c);

// The message of the results row the table stands on (cut at 250 characters) for exam type
// `type`.
QString message(const kp::Table& row, const Choices& c, int type);
// The number a row is sent to: TELNOYAP of telefon when it holds more than nine characters,
// else "".
QString phoneOf(const kp::Table& row);

// sill (adisoyadi C25, kendi_gsm C20, sms C250, sms2 C250): one row per row of `results` as it
// stands (its filter and order), from the first to the last. The table is left on its row.
kp::Status buildSill(kp::Table& results, const Choices& c, int type);

// A date as the Turkish short date writes it, with two-digit day and month and the four-digit
// year (12.04.2014), whatever the PC's language.
QString regionalDate(const QDate& d);
// A number with one decimal place and the decimal comma ("32,5").
QString oneDecimal(double v);

}  // namespace kc::resultsms

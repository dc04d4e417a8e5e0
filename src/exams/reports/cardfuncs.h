#pragma once
// The functions report-card layouts call while they print a results row (cursor sinav1): value
// getters with fallbacks, bar lengths, the sub-test table, the twelve-test line, the marked
// answers, the question-analysis cells, the scholarship text, the branch caption and the photo.
// They read fields of the printed row by name (through the layout's environment) and the exam-type
// model of kc::ctx(); none writes a table or moves the printed cursor.
#include <QString>

#include "platform/expr/expr.h"
#include "platform/result.h"
#include "platform/value.h"

namespace kc::cards {

// A number right-aligned in `width` with `decimals` places, written with the decimal comma whatever
// the PC's language.
QString regional(double v, int width, int decimals);

// The booklet text of test t of the printed row: for exam type 1 and t 1..6 the trimmed field tur,
// mat, din, fen, ink or dil; otherwise the trimmed ca.
QString bookletOf(const kp::ExprEnv& row, int type, int test);

// The row's names that count as 0 while an expression is evaluated, unless the row has them.
kp::Result<kp::Value> evaluateWithZeros(const QString& text, const kp::ExprEnv& row, const QStringList& zeros);
// The six-test fallbacks of KARNEM (TESTNET<t>, TESTD<t>0, TESTY<t>0, puan<t>0/3/4, sira<t>0/3).
const QStringList& karnemZeros();
// The fallbacks a report card has while it prints.
const QStringList& reportCardZeros();

// KARNEM: "" for a test beyond maxtest named by a short TESTNET/TESTD/TESTY text; otherwise the
// text's value with the fallbacks.
kp::Result<kp::Value> KARNEM(const QString& text, const kp::ExprEnv& row);
// Bar length 0..45 of test t, sub-test s (6 the whole test): 100 x net / questions / 2.2.
int KARNEGRAFIK(const kp::ExprEnv& row, int test, int sub);
// One cell of the sub-test table (what 1 name, 2 questions, 3 rights, 4 wrongs, 5 net text, 6 dots).
kp::Value KARNEM2B(const kp::ExprEnv& row, int test, int sub, int what);
// The same for row r of the card's sub-test table of the exam type; "" outside the table.
kp::Value KARNEM2(const kp::ExprEnv& row, int tableRow, int what);
// Rights, wrongs and net of test n (1..12, 12 characters) or of all twelve (13, 16 characters).
QString ygs12(const kp::ExprEnv& row, int n);
// The marked answers (who 1) or the key of test t in the row's booklet.
QString karnecevap(const kp::ExprEnv& row, int test, int who);
// One cell of a question-analysis table: the row label (q 0) or the 5-character column `kind`.
QString aanaliz2(const kp::ExprEnv& row, int kind, int q);
// The scholarship text of overall rank sira10.
QString burskazan(double sira10);
// The okul_a entry of the branch code (compared as numbers), else ak_okul.
QString okulyaz(const QString& code);
// The row's photo path when the file is there, else the fallback picture.
QString resimbak(const kp::ExprEnv& row);

// Makes the functions above (and degiskenyaz, qqq) callable from layouts.
void registerCardFunctions();

}  // namespace kc::cards

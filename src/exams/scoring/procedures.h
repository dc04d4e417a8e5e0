#pragma once
// Small procedures of the scoring library that other parts of the program and report layouts
// call: zero-filled codes, the week-grid cells of a weekly table, the captions and values of the
// merged YGS-LYS results, layout texts evaluated as expressions, and the score formula texts.
// (The lesson start times, DERS_SAAT_ATA, are the bell subsystem's.)
#include <QString>

#include "platform/expr/expr.h"
#include "platform/result.h"

namespace kc {

// The trimmed text with eight zeros put in front, cut to its last `count` characters: ("7", 2)
// "07", ("123", 2) "23", ("   ", 3) "000".
QString soldasifir(const QString& text, int count);

// The next week-grid cell text of kutu: kutucuk goes up by one and starts again at 1 past 140.
QString kutudeger();

// A caption ("baslik"), score ("deger"), overall position ("genelsira") or position in the class
// ("sinifsira") of the merged YGS-LYS results row `row`, for group "TM" 1-3, "MF" 1-4 or "TS" 1-2
// (group and item compared by their beginning); anything else an empty text.
kp::Value lyspuanyaz(const kp::Table* row, const QString& group, int number, const QString& item);

// The value of `text` evaluated as an expression in `env` (the caller's table and globals). Only
// the expression language is used: fields, globals, operators and named functions, nothing that
// reaches files or commands. A division by zero gives 0; a text that evaluates itself over and
// over is stopped with a message.
kp::Result<kp::Value> evaluateLayoutText(const QString& text, const kp::ExprEnv& env);

// FORMULYAP: with the model loaded (sinifyer, maxpuan, maxtest), opens snvtur, pads it with blank
// rows to 8001 when it has fewer than 8000, and sets formul(p), p = 1..maxpuan, to the formula of
// score type p at the level: the base taban1 of row sinifyer + p - 1 with three decimals, then
// "+<coefficient>*ee[4,<test>]+" for every test whose coefficient katsayi<test> is above 0, then
// "0". snvtur is left selected.
kp::Status FORMULYAP();

// Makes soldasifir, kutudeger, lyspuanyaz, listedekino and YGSALTDERS callable from layouts.
void registerScoringProcedures();

}  // namespace kc

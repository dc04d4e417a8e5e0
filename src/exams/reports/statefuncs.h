#pragma once
// The functions the survey cards and lists (anket4, anket_l1) and the state-support invoice
// (fattesvik) call while they print a row. Kept with the exam report functions so that the survey
// screens and the accounting screens call the same code. Like every layout function they read
// fields of the printed row by name and globals, write no table and leave the printed cursor
// where it is.
//
// Globals they read: degisken1..degisken4 (the row and column counters of one survey card),
// konuhavuz (topic name, question count), maxkonu, enbuyuk (the value that fills a whole bar),
// xxx and y (anketgrafik2),
// fatno (which of the three state-support invoices prints).
#include <QString>

#include "platform/decimal.h"
#include "platform/expr/expr.h"
#include "platform/value.h"

namespace kc::statefuncs {

// anketbasla: row counter 1, the column counters 0; gives "".
QString anketbasla();
// anketkarne: the next cell b<column><row> of the count grid (ten columns a row) as a number
// right-aligned in 5, "" for 0.
QString anketkarne(const kp::ExprEnv& row);
// anketkarnet(k): 1 the row total, 2 the row total / 10 (two decimals), 4 the next column's
// total, 5 the next column's total / maxkonu (two decimals, "" while maxkonu is 0); 3 and others
// "". A result that reads 0 gives "".
QString anketkarnet(const kp::ExprEnv& row, int k);
// anketgrafik(k): the bar picture ozl\grafik\g<x>.png for group k of `grafik` scaled to 0..25
// against enbuyuk, "" when the picture is not there.
QString anketgrafik(const kp::ExprEnv& row, int k);
// anketgrafik2(k): the same picture for the caller's variable y (not read from the row), x 0 when
// the first element of the array xxx (made empty before the cards print) or enbuyuk is below 1.
QString anketgrafik2(const kp::ExprEnv& row, int k);
// aanketgr(k): p blanks, "%", p right-aligned in 3 and a blank (p = testp<k>), when survey topic
// k has questions; else "".
QString aanketgr(const kp::ExprEnv& row, int k);
// tesvik_(x) of the gross amount m (mik1..3 by fatno): 1 m / 1.08, 2 m - that (the VAT at 8 per
// cent), 3 m; the first two to two decimals, so they always add up to m.
kp::Decimal tesvikPart(kp::Decimal gross, int x);
kp::Value tesvik_(const kp::ExprEnv& row, int x);

// Makes the functions above callable from layouts.
void registerStateFunctions();

}  // namespace kc::statefuncs

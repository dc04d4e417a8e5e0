#pragma once
// Answer-key unpacking: the keys stored per test and booklet in the exam's row of the exam list,
// turned into one key string per booklet over the whole exam, the real question counts of every
// test and sub-test, and the test and sub-test of every position.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/context.h"
#include "platform/result.h"

namespace kc {

// A key letter as scoring reads it: "A".."E" an answer, "Y" a question without a matching answer
// (both in either case, given in upper case); any other character "-", no question.
QChar keyLetter(QChar c);

struct QuestionPlace {
    int testno = 0;  // the question map's test and sub-test of one position
    int dersno = 0;
};

struct UnpackedKeys {
    std::array<QString, 4> booklets;  // tumcevapa .. tumcevapd
    Array2<int, 12, 6> real{};        // r_ssgercek
    QList<int> tests, subTests;       // dizina1, dizina2
};

// Unpacks the joined key texts of booklets A..D (a text shorter than A's reads "-" past its
// end) over the positions of booklet A, with `places` the question map's rows (a position
// without a row belongs to no test). Only booklet A is counted; a position's test counts only
// when it is 1..12 and its sub-test 1..5, and its place is kept only when the test is 1..maxtest.
UnpackedKeys unpackKeys(const std::array<QString, 4>& joined, const std::vector<QuestionPlace>& places, int maxtest);

// sorusayiBUL: the exam list (_sinav) on the current exam's row, its question map open under
// sele2, the model loaded. Joins the keys test<i>a .. test<i>d of tests 1..maxtest (a column the
// list lacks gives no key), writes each position's booklet-A letter into a_cev of its question-map
// row, sets tumcevapa .. tumcevapd, r_ssgercek, dizina1 and dizina2, clears the question map's
// filter and leaves it selected.
kp::Status sorusayiBUL();

}  // namespace kc

#pragma once
// The exam-type table `snvtur` of the data folder and the definitions shipped with the program
// (data/seed/snvtur.tsv).
//
// The table holds one block of 200 rows per exam type t, records (t - 1) * 200 + 1 onwards, and in
// it one block of 10 rows per class level L, rows (L - 1) * 10 + 1 onwards. Type-wide values are
// fields of the type's rows (row 1: name, test and score counts, wrongs per right; row r: test r
// and score type r); per-level values are fields of the level's rows (level row i: sub-test
// counts and topic groups of test i, base and coefficients of score type i). The table has no key
// and no index: rows are reached by record number only.
#include <QString>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

inline constexpr int kTypeBlockRows = 200;
inline constexpr int kLevelBlockRows = 10;
inline constexpr int kExamTypes = 30;
inline constexpr int kSnvturRows = kExamTypes * kTypeBlockRows;

// First record of type `type`'s block, and of level `level`'s block inside it.
inline int typeBlockStart(int type) { return (type - 1) * kTypeBlockRows + 1; }
inline int levelBlockStart(int type, int level) { return typeBlockStart(type) + (level - 1) * kLevelBlockRows; }

// The fields of `snvtur`.
kp::Schema snvturSchema();

// One exam type as the program ships it.
struct ShippedSubTest {
    QString name;
    int questions = 0;
    int group = 0;  // topic group: a subject number of adersler, 0 none
};
struct ShippedTest {
    int number = 0;  // 1..12
    int levelFrom = 1, levelTo = 12;
    QString name;
    int questions = 0;
    int group = 0;
    std::vector<ShippedSubTest> subTests;  // sub-test 1, 2, ...
};
struct ShippedScore {
    int number = 0;  // 1..12
    int levelFrom = 1, levelTo = 12;
    QString name;
    double base = 0;
    std::vector<double> coefficients;  // of test 1, 2, ...
};
struct ShippedType {
    int type = 0;
    bool builtin = false;  // the model comes from here, not from the table
    int dogyan = 0;        // wrong answers that cancel one right answer
    int maxders = 0;       // sub-test columns of the model (built-in types)
    std::vector<ShippedTest> tests;    // in file order; a test may have a line per level range
    std::vector<ShippedScore> scores;  // likewise
    int testCount() const;   // highest test number
    int scoreCount() const;  // highest score number
    // The line of test / score `n` for `level`: the one whose range holds it, else the first.
    const ShippedTest* test(int n, int level) const;
    const ShippedScore* score(int n, int level) const;
};

// The shipped types, parsed once from the program's data; types without a line are absent.
const std::vector<ShippedType>& shippedTypes();
const ShippedType* shippedType(int type);

// Builds varlodata/snvtur.dbf from the shipped definitions when it is missing: kSnvturRows rows,
// every type's name in row 1 of its block (r_sinavlar), the shipped types' rows filled, the rest
// blank. The table appears complete or not at all. A table already there is left as it is.
kp::Status shipSnvtur();

// Opens `snvtur` through the catalogue, building it first when it is missing; leaves it selected.
kp::Result<kp::Table*> openSnvtur();

}  // namespace kc

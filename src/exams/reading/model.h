#pragma once
// The exam-type model: the structure of the active exam type at the active class level (tests,
// their names and question counts, sub-tests, topic groups, score types, the default wrongs per
// right). Built-in types come from the definitions shipped with the program, the other types
// from the exam-type table `snvtur`, which the office edits.
#include "core/context.h"
#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

// The most questions a test can have: its answers are one text column of the exam tables.
inline constexpr int kMaxQuestions = 254;
// The score types a type defined in the table may have (the score editor's count, the nine rows
// of the results grid's score panel).
inline constexpr int kMaxScoreTypes = 9;

struct ExamModel {
    int type = 0, level = 1;
    int maxtest = 0;   // tests, at most 12 (of at most kMaxQuestions questions each)
    int maxders = 0;   // sub-test columns per test, at most 5
    int maxpuan = 0;   // score types, at most 12
    double dogyan = 0; // wrong answers that cancel one right answer (0: none)
    bool curuk = false;  // a user type without a test or a score type
    int aktifyer = 0;    // first record of the type's block in snvtur
    int sinifyer = 0;    // first record of the level's block
    // Row t = test t; column 6 the test, columns 1..5 its sub-tests. A name of a single blank is
    // no name.
    Array2<QString, 12, 6> r_dersler;
    Array2<int, 12, 6> r_konuno;  // topic groups (subject numbers)
    Array2<int, 12, 6> r_ssdbf;   // question counts as laid out
    Array1<QString, 12> r_puanlar;

    ExamModel();  // cleared arrays: blank names, zero counts
    // The sub-test (1..5) that owns question x (1-based) of test t, 0 past the last run.
    int subTestOf(int t, int x) const;
};

// Whether `type` is one of the built-in exam types.
bool isBuiltinExamType(int type);

// The model of `type` at `level`. A built-in type needs no table; any other type is read from
// `snvtur` (rows that are not there read as blank, so a short table gives an undefined type).
ExamModel loadExamModel(int type, int level, kp::Table* snvtur);

// Publishes the model into the context: maxtest, maxders, maxpuan, _dogyan, curuk, aktifyer,
// sinifyer and the arrays; r_ssgercek cleared; the grouping captions "Şube", "Alan", "Sınıf" and
// their show switches off.
void publishExamModel(const ExamModel& m);

// The model as the context holds it now (other procedures change single values after a load:
// the results grid sets maxders, type 1 is cut to six tests after its tables are opened).
ExamModel modelFromContext();

// r_atama: loads the model of ak_sinav at ak_sinif and publishes it. `snvtur` is opened through
// the catalogue (built from the shipped definitions when missing) and left selected.
kp::Status r_atama();

}  // namespace kc

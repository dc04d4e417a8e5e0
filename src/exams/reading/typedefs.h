#pragma once
// The rules behind the exam-type definitions screen and its editors (no widgets): the list of the
// 30 types, the hand-over to the editors, the editable copies (`tders`) of the rows of `snvtur`
// an editor shows and their writing back, the checks before saving, subject links, and the trial
// calculation of the score coefficients.
#include <QString>
#include <optional>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// ---- the definitions screen ----

// The exam-type table holds at least this many rows once the definitions screen has opened.
inline constexpr int kTypeTableRows = 6001;
// Settings rows of the screen: result-to-student matching and the score method.
inline constexpr int kMatchingRow = 52;
inline constexpr int kScoreMethodRow = 53;

struct TypeListRow {
    QString name;  // sinavturu as read back, 30 characters at most
    int type = 0;  // sinsistem
};

// Opening the screen: pads `snvtur` with blank rows to kTypeTableRows (a longer table keeps its
// rows), writes the fixed name of every type into row 1 of its block and lists the names read
// back, one row per type in type order.
kp::Result<std::vector<TypeListRow>> prepareTypeList(kp::Table& snvtur);

// Appends blank rows until the table holds `rows`.
kp::Status padRows(kp::Table& t, int rows);

// The type the editors open for list row `row` (1..30): row 6 opens type 22.
int editorType(int row);

// The option a stored setting shows: `stored` when it is 1..options, else 1.
int shownOption(double stored, int options);

// Sets the editors' context for list row `row` and `level`: ak_sinav, ak_sinif, secsinif,
// aktifyer, _sinifyer, _sinavturu (the row's name), _sinifadi, the model of the type at the level
// (r_atama), _testadet, _puanadet, _dogyan (dogyan of row aktifyer). Leaves snvtur selected.
kp::Status prepareEditorContext(int row, const QString& name, int level);

// ---- editable copies of snvtur rows ----

// A field of the copy and the field of snvtur it comes from and goes back to.
struct FieldPair {
    QString copy;
    QString stored;
};
using FieldPairs = std::vector<FieldPair>;

// Pairs of fields kept under their own name.
FieldPairs sameNames(const QStringList& fields);

// A cursor with the copy's fields (the definitions of snvtur's fields under the copy's names).
std::shared_ptr<kp::Table> copyCursor(const kp::Table& snvtur, const std::vector<FieldPairs>& groups);

// Copies `count` rows of snvtur from record `first` into rows 1..count of `copy` (appending the
// rows the copy lacks) for the pairs given; a record beyond the table reads blank.
kp::Status copyRowsIn(kp::Table& copy, kp::Table& snvtur, int first, int count, const FieldPairs& pairs);

// Writes every row i of `copy` back into record first + i - 1 of snvtur, only the pairs given
// (the table is padded first when it is too short).
kp::Status writeRowsBack(kp::Table& copy, kp::Table& snvtur, int first, const FieldPairs& pairs);

// Whether any row of the copy differs from its stored row in the pairs given.
bool rowsDiffer(kp::Table& copy, kp::Table& snvtur, int first, const FieldPairs& pairs);

// ---- the test definitions ----

// The fields of a test row: anatest, soruadet, alttest1..5.
FieldPairs testFields();
// The number of tests stored for the type whose block begins at `aktifyer` (0..12).
int storedTestCount(kp::Table& snvtur, int aktifyer);
// Refusal of a test row that cannot be an exam's test (no questions, more than one answer column
// holds); empty when every row of the copy is sound.
QString testRowsProblem(kp::Table& copy);

// ---- score types and result captions ----

// The three groupings' default captions, "OKUL", "BÖLÜM", "SINIF".
QString defaultCaption(int grouping);  // 1..3
// Writes the default caption into each of the rows aktifyer .. aktifyer + 2 whose ifadeler is
// empty; sets ifadeo, ifadeb, ifades and varyoko, varyokb, varyoks from the rows.
kp::Status loadCaptions(kp::Table& snvtur, int aktifyer);
// The value the wrongs rule stores: the spinner's value when the box is ticked and it is above 0.
int wrongsToStore(bool ticked, int value);

// ---- sub-test counts and subject links ----

// The link of subject `code` named `name`: the two-digit code, a blank, the name, 20 characters.
QString subjectLink(int code, const QString& name);
// The link the subject picker's choice gives (ilkders: code and name), empty for "." (nothing
// chosen).
std::optional<QString> linkFromPicker(const QString& ilkders);

// ---- score coefficients ----

// The fields of a coefficients row: taban1, katsayi1 .. katsayi<tests>.
FieldPairs coefficientFields(int tests);
// The first records of the level blocks "copy to all levels" writes: levels 2 .. 12 and the four
// blocks after them (offsets 10 .. 150 of the type's block).
std::vector<int> otherLevelBlocks(int aktifyer);
// Score formula texts from the rows of the copy (as the score calculator builds them from the
// stored rows).
std::vector<QString> copyFormulas(kp::Table& copy, int tests);

// One test of the trial calculation.
struct TrialTest {
    int defaultCount = 0;  // the test's question count
    int trialCount = 0;    // the count typed for the trial ("Orantılı Soru Sayısı")
    int rights = 0, wrongs = 0;
};
// The trial counts four wrongs as one right, whatever the type's own rule.
inline constexpr int kTrialWrongsPerRight = 4;
// The net of a trial test: rights - wrongs / 4, scaled by default count / trial count when
// proportional; none when proportional with a trial count of 0.
std::optional<double> trialNet(const TrialTest& t, bool proportional);
// Every score type's trial score from the formulas and the nets (index t = test t); none when a
// net is missing.
std::vector<std::optional<double>> trialScores(const std::vector<QString>& formulas,
                                               const std::vector<std::optional<double>>& nets);

}  // namespace kc

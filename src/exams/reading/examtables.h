#pragma once
// The exam tables of a class-level folder (<ak_yil>/sin<ak_sinif>): one exam list per exam type
// and, per exam, the tables named by its file stem. Their layouts are computed from the exam-type
// model when a table is created and kept from then on: a later change of the type's definition
// does not reach a table that exists. Readers take a column that an older layout lacks as empty
// (columnText / columnNumber).
#include <QString>
#include <utility>
#include <vector>

#include "exams/reading/model.h"
#include "platform/result.h"
#include "platform/table.h"

namespace kc {

using TableRow = std::vector<std::pair<QString, kp::Value>>;

// ---- names ----
QString examListName(int type);  // "s_i_n_a_v_<type>"
inline constexpr int kMergedExamListType = 97;

// ---- layouts ----
// Exam list: secim .. dosya, the booklet A, B, C, D and S keys of every test (a test without
// questions has no key column), RENK .. lazimolur.
kp::Schema examListSchema(const ExamModel& m);
// Merged YGS-LYS exam list s_i_n_a_v_97.
kp::Schema mergedExamListSchema();
// Results sinav_<stem>: sira, the six booklet fields of type 1, sinif .. okul, per test its
// answers (none for a test without questions), rights, wrongs and net and the rights and wrongs
// of sub-tests 1..maxders, hukuk for type 13, the puan fields of every score type, then their
// sira fields, and the fixed tail kat_1 .. i.
kp::Schema resultsSchema(const ExamModel& m);
// Question map konu_<stem> and its rows: one per question, tests in order.
kp::Schema questionMapSchema();
std::vector<TableRow> questionMapRows(const ExamModel& m);
// Field-test keys kpss_<stem> (types 22 to 24) and its 99 rows.
kp::Schema fieldKeySchema();
std::vector<TableRow> fieldKeyRows();
bool hasFieldKeys(int type);
// Merged YGS-LYS results lys_<stem>.
kp::Schema mergedResultsSchema();
// Medical-faculty topic blocks a21_/b21_<stem> and practical marks p21_<stem>.
kp::Schema medicalBlocksSchema();
kp::Schema practicalMarksSchema();

// ---- reading tables of an older layout ----
// The field of the current row as text (C fields as stored), or empty when the table has no such
// column or no current row.
QString columnText(const kp::Table& t, const QString& field);
double columnNumber(const kp::Table& t, const QString& field);

// ---- how many sheets an exam holds ----
// The most rows a results table holds: every row gets its list number `sira`, so the field's
// width bounds them (9,999 for the four digits of a results table); no bound when it has none.
int sheetCapacity(const kp::Table& results);
// The rows of the table that are not deleted, whatever its filter; the current row stays.
int sheetsHeld(kp::Table& results);
// The refusal, in Turkish, of `adding` more rows into a table that holds `held` of `capacity`;
// empty when they fit.
QString sheetCapacityError(int held, int adding, int capacity);

// ---- the exam-file procedures ----
// sinavdosyaac: loads the model of ak_sinav at ak_sinif; for an undefined type (curuk) nothing
// else happens. Otherwise _sinav = the exam list's name, a table open under it is closed, the
// level folder made, the list created when missing (laid out by the model just loaded), opened
// and selected in date order, newest first (tag tarihx, built when the tag list is missing).
kp::Status sinavdosyaac();
// sinavdosyaLYS: the same for the merged exam list, without loading the model.
kp::Status sinavdosyaLYS();
// dosyalariac: the results table, question map and (types 22-24) field-test keys of aktifdosya.
// Sets sele1, sele2, sele3, dosya1, dosya2 and dosya1i. A missing results table is laid out with
// the model reloaded; a missing question map with the model as the context holds it. Leaves the
// results table selected (tag isimx built when its tag list is missing). For type 1, maxtest is
// 6 afterwards.
kp::Status dosyalariac();
// dosyalariaclys: the merged results lys_<aktifdosya>; sele1, dosya1, dosya1i; left selected.
kp::Status dosyalariaclys();
// dosyalariac21: the medical-faculty tables of aktifdosya; sets the globals a21, b21, p21 (aliases)
// and dosyaa21, dosyab21, pratik21 (paths); the name order of p21 is built anew at every call.
kp::Status dosyalariac21();

}  // namespace kc

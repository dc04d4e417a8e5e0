#pragma once
// Several exams of one type and level brought together (no widgets): the ticked exams of the exam
// list merged into the table `tumsinav`, the list of merged exams `gsinav`, the pool of the level
// and its class list, and the two sheets written from the merged rows.
//
// The merge tables live in a folder of the running program (one per workstation and run), so two
// PCs making multi-exam reports on one program folder never recreate each other's table. The
// pool of the merge is a cursor of its own (`tumogrenci`): the exam list's pool `ogrenci2`, which
// its scoring and absentee list read later, is never replaced.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::multiexam {

inline const QString kMerged = QStringLiteral("tumsinav");
inline const QString kExams = QStringLiteral("gsinav");
inline const QString kPool = QStringLiteral("tumogrenci");

// The folder of this run's merge tables (made at the first call, removed when the program ends).
QString scratchFolder();
// (Re)creates the table `name` in the scratch folder with `schema`, open exclusively under the
// alias `name`; an earlier one is replaced.
kp::Result<kp::Table*> freshScratchTable(const QString& name, const kp::Schema& schema);

// The columns of tumsinav for the model's tests, sub-tests and score types.
kp::Schema mergedSchema(int maxtest, int maxders, int maxpuan);
// Column groups both merged tables carry: per test its question count, rights, wrongs and net
// (and the same three per subject of it) followed by the scores puan<p>0; the two ranks of every
// score; the student's picture path (`pictureWidth` characters), gender, numbers and flags.
void addTestColumns(kp::Schema& s, int maxtest, int maxders, int maxpuan);
void addRankColumns(kp::Schema& s, int maxpuan);
void addStudentColumns(kp::Schema& s, int pictureWidth);
// gsinav: tarih, sinavadi C15, aciklama C30, katilim N5 (and dosya C20 for the topic reports).
kp::Schema examsSchema(bool withFile);

// The pool of the level: level 12 takes every level above 11, any other level only itself.
bool levelPasses(int chosenLevel, int studentLevel);
// The class text of the class list: "(" + branch (3) + ") " + class (12).
QString classText(const QString& okul, const QString& sinif);

struct Pool {
    QStringList classes;  // siniflar: "Tüm Liste", then the class texts ("Tüm" when nobody)
};
// Builds the pool cursor from the register `ogrenci` (open) for level ak_sinif, in Turkish name
// order; vokyer the position (numbered) or 9999. Publishes the array siniflar.
kp::Result<Pool> buildPool(bool numbered);

// Merge: walks the exam list (ctx()._sinav, selected) from its first row in its order; every row
// ticked with a file code longer than three characters takes part: its results rows are appended
// to tumsinav (recreated) with the exam's number, name, date and question counts, and a row goes
// into gsinav. Then the pool (numbered). The exam list ends at its first row.
struct Merge {
    int exams = 0;
    int rows = 0;
    Pool pool;
};
kp::Result<Merge> mergeTicked();
// The topic reports' hand-over: gsinav with the file code of every taking-part exam (nothing
// merged), and the pool with vokyer 9999.
kp::Result<Pool> listTicked();

// "Excel e gönder": every tumsinav row by name then puan10 (whole, three characters), every column,
// the column names first.
kp::Status exportMerged(const QString& path);

// "Tek ders sınavları - Excel": the cursor tarvel of the merged rows (nullptr when tumsinav is
// empty or its last row has no exam number).
kp::Result<kp::TablePtr> singleSubjectSheet();
kp::Status writeSingleSubjectSheet(const QString& path, kp::Table& tarvel);

}  // namespace kc::multiexam

#pragma once
// Homework follow-up (no widgets): checking and grading the rows of odev5, the filters of the
// checking form and the criteria of the report form as row predicates, the next-match search by
// student name, the report list sil2 and the three parent messages handed to the composer.
//
// A homework row counts as checked when its check date kont_tar has a year above 2000 and as
// unchecked when kont_tar is empty; a grade is stored as the grade name cut to the ten
// characters of kont_puan.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kp {
class Table;
}

namespace kc::followup {

// The text that admits every class in the class lists.
QString allClasses();  // "Tümü"
// The sixth, fixed grade name.
QString absentGrade();  // "Gelmedi"

bool isChecked(const kp::Table& row);
bool isUnchecked(const kp::Table& row);
// The due date: odevtar plus sure_gun days (empty when odevtar is).
QDate dueDate(const kp::Table& row);

// The distinct trimmed values of `field` over the visible rows, in Turkish order (empty values
// left out).
QStringList distinctValues(kp::Table& t, const QString& field);
// The class list of the homework forms: the distinct classes, then "Tümü".
QStringList classList(kp::Table& odev5);

// ---- checking (on the current row of odev5) ----

// Writes `grade` (cut to the field) as the grade; fills an empty check date with `today` and an
// empty checking teacher with the giving teacher. The empty grade clears the grade only.
kp::Status applyGrade(kp::Table& odev5, const QString& grade, const QDate& today);
// "+" / "-": the check date `days` later (an empty date counts as today first).
kp::Status stepCheckDate(kp::Table& odev5, int days, const QDate& today);
// "Bugün", "x" (an invalid date empties it) and "<<" (the due date).
kp::Status setCheckDate(kp::Table& odev5, const QDate& d);

// The filter of the checking form.
struct CheckFilter {
    bool checked = true;      // "Kontrol edilen"
    bool unchecked = true;    // "Kontrol edilmeyen"
    bool byStudent = false;   // "SÜZ"
    QString student;          // trimmed name of the student box
    QString sinif = allClasses();
    bool passes(const kp::Table& row) const;
};

// The criteria of the report form; an empty (invalid or blank) criterion adds no condition.
enum class DateKind { Given = 0, Due = 1, Checked = 2 };
struct ReportCriteria {
    DateKind dateKind = DateKind::Given;
    QDate from, to;
    QString teacher, subject, checker;
    QString grade;  // a grade name as the drop-down holds it
    QString sinif = allClasses();
    bool passes(const kp::Table& row) const;
};

// ---- next-match search ----

enum class FindResult { TooShort, Found, NotFound };
// "Aramak istediğiniz ifadeyi en az 3 harfli girmelisiniz" (shown by the caller for 3 seconds).
QString shortSearchMessage();
// The next row of the table's view whose trimmed student name `ogrenci` contains the trimmed
// text, Turkish case ignored: from the row after the current one, wrapping after the last row,
// at most reccount() steps. On the last row of the view the search does not start and stays there.
// Not found: the pointer is back on the start row.
FindResult findNextStudent(kp::Table& t, const QString& typed);

// ---- the report list and messages ----

// `sil2`: every field of the odev5 rows meeting `c`, in table order, and dbfyer N5 (the record
// number). Put in the workspace, selected, on its first row.
kp::Status buildReportList(kp::Table& odev5, const ReportCriteria& c);

// An answer beginning with "OK" in any case.
bool answered(const QString& answer);
// Puts `sill` in the workspace for the SMS composer, selected on its first row; its row count.
int handOverSill(const kp::TablePtr& sill);

// What a message built from sil2 covers: the homework records whose answer it carries.
struct Batch {
    std::vector<std::vector<int>> covered;  // per sill row, in order; the last one is its dbfyer
    int size() const { return int(covered.size()); }
};
// The three builders put `sill` (adisoyadi C25, sms C254, dbfyer N5) in the workspace and select
// it; `sil2` is read in its order (the grouped notice by student name).
kp::Result<Batch> buildDetailedNotice(kp::Table& sil2);
kp::Result<Batch> buildGroupedNotice(kp::Table& sil2);
kp::Result<Batch> buildGradeMessages(kp::Table& sil2);

// The answers the messages' own rows hold now (field of odev5 at each message's dbfyer).
QStringList answersOf(kp::Table& odev5, const QString& field, const Batch& batch);
// After a send: a message whose own row's answer differs from `before` writes that answer into
// every homework row it covers, so none of them is offered again.
kp::Status spreadAnswers(kp::Table& odev5, const QString& field, const Batch& batch, const QStringList& before);

}  // namespace kc::followup

#pragma once
// The import of official YGS results from a workbook into the open exam (no widgets): the
// fifteen columns (name, rights and wrongs of the four tests, the six scores), reading the first
// sheet of an .xls or .xlsx file into the import list, and appending the list to the results
// table as new result rows.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc::ygsimport {

struct Column {
    const char* code;     // "(A) Adısoyadı"
    const char* heading;  // "Adı Soyadı"
    const char* field;    // the results-table column it fills
};
const std::vector<Column>& columns();

// The import list gecici: isim C25, the eight counts N2, the six scores N(7,3).
kp::Schema listSchema();
kp::TablePtr newList();

// The window's three numbered instructions.
QStringList instructions();

// Every row of the first sheet of `path`, from its first row on (a heading row too), column A
// into isim, B into testd10 and so on, appended behind the rows already in `list`; wholly empty
// rows are left out and a name is cut to 25 characters. A file that cannot be read, or a value
// that does not fit its column (a count of 100 or more, a score of 1000 or more), adds nothing
// and says which row. Gives the number of rows added.
kp::Result<int> readWorkbook(kp::Table& list, const QString& path);

// Appends every row of `list` to `results` as a new result row holding the name, the eight
// counts and the six scores; existing rows are never matched or changed. When a row cannot be
// written, the rows appended so far are deleted again and nothing stays. Gives the number added.
kp::Result<int> transfer(kp::Table& results, kp::Table& list);

}  // namespace kc::ygsimport

#pragma once
// Spreadsheets: reading .xls (Excel 5.0/95 and 97-2003) and .xlsx workbooks into plain sheets of
// values, writing .xlsx workbooks, turning sheets into cursors and tables into sheets, and the
// semicolon-separated text export.
//
// Reading never trusts the file: a damaged, truncated, encrypted or foreign file gives a failure
// with a Turkish message naming the file ("Dosya okunamadı: liste.xls (bozuk ya da şifreli)") and
// nothing is imported. The format is taken from the file's content, not from its name, so an .xlsx
// saved under an .xls name reads as well.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"
#include "platform/value.h"

namespace kp {

// One worksheet: rows of cell values, from the top-left cell A1. Rows may be of different length
// (trailing empty cells are not kept); cell() gives Null outside the stored cells.
struct Sheet {
    QString name;
    std::vector<std::vector<Value>> rows;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;  // length of the longest row
    Value cell(int row, int column) const;  // 0-based
    void set(int row, int column, const Value& v);  // grows the sheet as needed
};

// All worksheets of a workbook, in the workbook's order.
struct Workbook {
    std::vector<Sheet> sheets;

    QStringList sheetNames() const;
    int sheetCount() const { return int(sheets.size()); }
    // A sheet by its name (exact first, then Turkish case-insensitively); nullptr when absent.
    const Sheet* find(const QString& name) const;
};

// Reads every worksheet of an .xls or .xlsx file.
Result<Workbook> readWorkbook(const QString& path);
// Reads one worksheet by 0-based index or by name; a missing sheet gives a message.
Result<Sheet> readSheet(const QString& path, int index = 0);
Result<Sheet> readSheet(const QString& path, const QString& sheetName);

// "A", "B", .. "Z", "AA", .. for a 0-based column.
QString columnLetters(int column);

// ---- writing ----

struct SheetWriteOptions {
    int headerRows = 1;  // leading rows written bold and frozen (0 = none)
    // Decimals per column for number cells ("0", "0.00"); a missing or negative entry shows the
    // number as it is (general format).
    std::vector<int> decimals;
};

// Writes the sheets into an .xlsx workbook (at least one sheet; an empty list writes one empty
// sheet). Texts stay texts (a text beginning with "=" is not a formula), numbers numbers, dates
// are date cells shown dd/mm/yyyy, logicals booleans. A date Excel cannot hold (before 1900 or
// after 9999) is written as its dd/mm/yyyy text, and the success then carries a message saying
// how many were (Status::notice). The file is written beside the target and
// replaces it only when complete, so a failure leaves an existing file as it was.
Status writeXlsx(const QString& path, const std::vector<Sheet>& sheets,
                 const SheetWriteOptions& options = {});
Status writeXlsx(const QString& path, const Sheet& sheet, const SheetWriteOptions& options = {});

// The name under which an export asked for as ".xls" is written: "liste.xls" -> "liste.xlsx",
// "liste" -> "liste.xlsx", "liste.xlsx" unchanged, another extension gets ".xlsx" added.
QString xlsxName(const QString& fileName);
// Asks where an export goes: the save dialog offers `suggested` under its .xlsx name, with the
// .xlsx filter, from the start. "" when cancelled, else the name that will be written (a name
// typed as "bb.xls" comes back as "bb.xlsx").
QString askXlsxFile(const QString& caption, const QString& suggested = QString());
// After an export of `path`: a success is told with the name of the file written ("Excel dosyası
// kaydedildi: <path>", and the writer's notice when it has one), in a wait window that closes by
// itself; a failure is left to the caller. Returns a failure as it is, a success told as a plain
// success (its notice said).
Status tellXlsxWritten(const Status& st, const QString& path);

// ---- tables and cursors ----

// A column of an export: a field of the table and the title of its header cell (the field name
// when empty).
struct SheetColumn {
    QString field;
    QString title;
};

// The rows of `table` that its filter shows, in its current order, from the first to the last
// (the record pointer is put back afterwards). Columns: the given ones, or every field. With
// `header`, the first row holds the titles. Character fields lose their trailing blanks, an
// empty date becomes an empty cell, memo fields give their text.
Sheet tableToSheet(Table& table, const std::vector<SheetColumn>& columns = {},
                   bool header = true);
// tableToSheet + writeXlsx; numeric fields show their decimals.
Status writeTableXlsx(const QString& path, Table& table,
                      const std::vector<SheetColumn>& columns = {}, bool header = true,
                      const QString& sheetName = QStringLiteral("Sayfa1"));

// A cursor from a sheet whose first row holds the column titles: one field per column, named
// after its title (Turkish letters folded, upper case, other characters as "_", cut to 10 and
// made unique; an empty title gives the column letter), typed after the values below it (all
// numbers N, all dates D, all logicals L, otherwise C as wide as the longest text, at most 254).
// Rows that are wholly empty are left out.
Result<TablePtr> sheetToCursor(const Sheet& sheet);
// A cursor with the given schema: sheet column i fills field i, rows from `firstRow` (0-based),
// each value converted to the field's type (numbers to text as they read, texts to numbers as
// VAL() does, texts to dates as day/month/year; C cut to the width). Wholly empty rows are left
// out unless `keepEmptyRows`.
Result<TablePtr> sheetToCursor(const Sheet& sheet, const Schema& schema, int firstRow = 0,
                               bool keepEmptyRows = false);

// ---- semicolon-separated text ----

// One line per visible row of `table` in its current order, ended by CR LF, no heading line;
// fields separated by ";": texts without trailing blanks between double quotes (a quote inside
// doubled), numbers without padding with the decimals of their field and "." as the decimal
// point, dates as yyyymmdd (empty: nothing), logicals T or F; the whole in code page 1254.
// Columns: the named fields in that order, or every field.
QByteArray delimitedText(Table& table, const QStringList& fields = {});
Status writeDelimited(const QString& path, Table& table, const QStringList& fields = {});
// Splits such a text (code page 1254) back into rows of fields (quotes removed, doubled quotes
// undone); values stay texts.
std::vector<QStringList> readDelimited(const QByteArray& bytes, QChar separator = u';');

}  // namespace kp

#pragma once
// Rules of the student import `excel2` (no widgets): the stored column map `excelw`, the field
// catalogue copy `alanlar` with its marks, reading a sheet into the preview cursor `aktarim`,
// appending the preview to the year's students and creating the classes they name, and deleting
// every student and class of the year.
#include <QString>
#include <QStringList>

#include "platform/result.h"

namespace kc::students {

inline constexpr int kMapRows = 52;        // "A" .. "AZ"
inline constexpr int kFullNameRow = 54;    // the catalogue row offered as "Adı Soyadı"

// Opens ogrenci (order nox) and sinif of the year folder, the catalogue copy `alanlar`
// (alanbaslik, alanadi, isaret " "/"*"), and `excelw` of the data folder, which is filled with
// the 52 letters when it holds fewer than two rows; catalogue rows the map points to are marked.
kp::Status openImport();

// The current map row takes the current catalogue row; refused silently (false) when the map
// row already has a field or the catalogue row is marked.
bool assignColumn();
// The current map row gives its field back; false when it has none.
bool clearColumn();

// What a read left out.
struct ImportSkips {
    int emptyRows = 0;       // wholly empty rows
    int extraColumns = 0;    // columns after AZ that hold something
    int badCells = 0;        // texts in number or date columns that are no number / date
    bool header = false;     // the first row held the columns' captions
    // Rows not taken because a cell could not be stored as it stands (no number or date where
    // one belongs, a text longer or a number wider than its field): "3. satır, D sütunu: ..."
    QStringList skippedRows;
    bool any() const { return emptyRows || extraColumns || badCells || header || !skippedRows.isEmpty(); }
};
// "Atlananlar: başlık satırı, 2 boş satır, AZ sütunundan sonraki 1 sütun, sayı ya da tarih olmayan
// 3 hücre." (only the parts that occur), then one line per row not taken; empty when nothing was
// skipped.
QString skipsText(const ImportSkips& s);

// Builds the preview `aktarim` from the map: assigned columns take the student field's name,
// type and width, the others the placeholders bos1, bos2, ..., the last bos100.
kp::Status buildPreview();
// Reads the first sheet of `path` into a new preview (every non-empty row, sheet order). A first
// row whose cells are the captions (or names) of their columns' fields is a header, not a student.
// A row with a cell that cannot be stored as it stands is left out whole and listed; the other
// rows are read. A file that is not a readable workbook leaves the preview as it was and gives the
// reader's message.
kp::Result<ImportSkips> readImportSheet(const QString& path);

// Appends the preview to ogrenci, repairs every student row (okul "001", seviye from the class
// name, adisoyadi from the names, nameless rows deleted), appends the (branch, class) pairs that
// sinif lacks. Returns the number of preview rows that stayed as students.
kp::Result<int> importPreview();
// "   12 kayıt aktarıldı, Şimdi dosya bakımı yapınız."
QString importMessage(int rows);
// The level a class name gives: the number of its first two characters ("10-B" 10, "9-A" 9).
int classLevel(const QString& sinif);

// "Mevcut Öğrenci bilgilerinin tamamını sil !": right 1 at level 3, the question, a second
// question with the numbers of rows, then every row of ogrenci and sinif marked deleted and a log
// row. Returns whether anything was deleted.
bool deleteAllStudents();

}  // namespace kc::students

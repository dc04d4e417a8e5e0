#pragma once
// Internals shared by the spreadsheet readers and writers.
#include <QDate>
#include <QString>

#include "platform/result.h"
#include "platform/sheet/sheet.h"

namespace kp::sheetdetail {

// Limits that keep a hostile file from taking all memory: Excel's own sheet size, and the size
// of one unpacked part of an .xlsx.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;
constexpr qint64 kMaxPartBytes = 256LL * 1024 * 1024;

// "Dosya okunamadı: <file name> (<reason>)".
Status unreadable(const QString& path, const QString& reason);
Status damaged(const QString& path);  // reason "bozuk ya da şifreli"
// A file that holds more than a sheet can use or more cells than are read: reason "çok büyük",
// with what is too big.
Status tooBig(const QString& path, const QString& what);

Result<Workbook> readXlsx(const QString& path);
Result<Workbook> readXls(const QString& path);

// Excel day numbers: 1900 system (with its phantom 29/02/1900) or 1904 system.
QDate serialToDate(double serial, bool date1904 = false);
double dateToSerial(const QDate& d);  // 1900 system

// Whether a cell number format shows a date: a format code of the file, or one of Excel's
// built-in format numbers.
bool isDateFormatCode(const QString& code);
bool isBuiltinDateFormat(int id);

}  // namespace kp::sheetdetail

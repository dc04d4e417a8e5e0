// The .xls reader (BIFF5 of Excel 5.0/95 and BIFF8 of Excel 97-2003) over libfreexl, which reads
// the compound file, decodes the texts by the workbook's code page into UTF-8 and tells dates from
// numbers by the cell formats.
#include <QFile>
#include <freexl.h>

#include "platform/sheet/biff_scan.h"
#include "platform/sheet/sheet_p.h"

namespace kp::sheetdetail {
namespace {

struct Handle {
    const void* h = nullptr;
    ~Handle() {
        if (h) freexl_close(h);
    }
};

Value cellValue(const FreeXL_CellValue& c) {
    switch (c.type) {
    case FREEXL_CELL_INT: return Value(double(c.value.int_value));
    case FREEXL_CELL_DOUBLE: return Value(c.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        if (!c.value.text_value) return {};
        return Value(QString::fromUtf8(c.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: {
        if (!c.value.text_value) return {};
        const QDate d =
            QDate::fromString(QString::fromLatin1(c.value.text_value).left(10), Qt::ISODate);
        if (d.isValid()) return Value(d);
        return Value(QString::fromLatin1(c.value.text_value));
    }
    case FREEXL_CELL_TIME:
        if (!c.value.text_value) return {};
        return Value(QString::fromLatin1(c.value.text_value));
    default: return {};
    }
}

}  // namespace

Result<Workbook> readXls(const QString& path) {
    BiffExtras extras;
    scanBiff(path, extras);
    if (extras.encrypted) return unreadable(path, QStringLiteral("şifreli"));

    const QByteArray name = QFile::encodeName(path);
    Handle xl;
    if (freexl_open(name.constData(), &xl.h) != FREEXL_OK || !xl.h) {
        // A workbook saved with a password cannot be opened for its cells, but its header
        // still tells why.
        Handle probe;
        unsigned int pw = 0;
        if (freexl_open_info(name.constData(), &probe.h) == FREEXL_OK && probe.h &&
            freexl_get_info(probe.h, FREEXL_BIFF_PASSWORD, &pw) == FREEXL_OK &&
            pw == FREEXL_BIFF_OBFUSCATED)
            return unreadable(path, QStringLiteral("şifreli"));
        return damaged(path);
    }

    unsigned int info = 0;
    if (freexl_get_info(xl.h, FREEXL_BIFF_PASSWORD, &info) != FREEXL_OK) return damaged(path);
    if (info == FREEXL_BIFF_OBFUSCATED) return unreadable(path, QStringLiteral("şifreli"));
    unsigned int sheetCount = 0;
    if (freexl_get_info(xl.h, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        return damaged(path);
    if (sheetCount == 0) return unreadable(path, QStringLiteral("sayfa yok"));

    Workbook wb;
    for (unsigned int i = 0; i < sheetCount && i < 65535; ++i) {
        Sheet sheet;
        const char* sheetName = nullptr;
        if (freexl_get_worksheet_name(xl.h, static_cast<unsigned short>(i), &sheetName) != FREEXL_OK)
            return damaged(path);
        sheet.name = sheetName ? QString::fromUtf8(sheetName) : QString();
        if (freexl_select_active_worksheet(xl.h, static_cast<unsigned short>(i)) != FREEXL_OK)
            return damaged(path);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(xl.h, &rows, &columns) != FREEXL_OK) return damaged(path);
        if (rows > unsigned(kMaxRows)) return damaged(path);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(xl.h, r, c, &cell) != FREEXL_OK) return damaged(path);
                const Value v = cellValue(cell);
                if (!v.isNull()) sheet.set(int(r), int(c), v);
            }
        }
        // Formula cells come with the results the spreadsheet stored for them.
        for (const FormulaCell& fc : extras.formulas.value(sheet.name))
            if (fc.replaces || sheet.cell(fc.row, fc.column).isNull())
                sheet.set(fc.row, fc.column, fc.value);
        wb.sheets.push_back(std::move(sheet));
    }
    return wb;
}

}  // namespace kp::sheetdetail

/*
 * Holds the format-independent side of the spreadsheet code: cell access, sheet lookup, export
 * names and messages, and the conversion between Excel's day numbers and dates. Reading starts in
 * readWorkbook(), which looks at the first bytes of the file and passes the path to readXlsx() or
 * readXls(). Both readSheet() forms go through it, read the whole workbook and then pick one
 * sheet. The sheetdetail helpers give one wording for unreadable files and one rule for what
 * counts as a date, which the BIFF scan relies on too.
 */
#include "platform/sheet/sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "platform/dialogs.h"
#include "platform/sheet/sheet_p.h"
#include "platform/text.h"

namespace kp {

// Walks all rows on each call, so take the result once before a loop.
int Sheet::columnCount() const {
    size_t n = 0;
    for (const auto& r : rows) n = std::max(n, r.size());
    return int(n);
}

Value Sheet::cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount()) return {};
    const auto& r = rows[size_t(row)];
    if (column >= int(r.size())) return {};
    return r[size_t(column)];
}

// Only the addressed row is lengthened: set(4, 2, v) on an empty sheet gives five rows, four of
// length 0 and the last of length 3. Negative positions are ignored.
void Sheet::set(int row, int column, const Value& v) {
    if (row < 0 || column < 0) return;
    if (row >= rowCount()) rows.resize(size_t(row) + 1);
    auto& r = rows[size_t(row)];
    if (column >= int(r.size())) r.resize(size_t(column) + 1);
    r[size_t(column)] = v;
}

QStringList Workbook::sheetNames() const {
    QStringList names;
    for (const auto& s : sheets) names << s.name;
    return names;
}

// The exact pass must finish before the loose one starts: with sheets "LISTE" and "liste", asking
// for "liste" would otherwise give the first. The pointer refers into `sheets` and is lost when
// that vector changes.
const Sheet* Workbook::find(const QString& name) const {
    for (const auto& s : sheets)
        if (s.name == name) return &s;
    const QString wanted = trUpper(trim(name));
    for (const auto& s : sheets)
        if (trUpper(trim(s.name)) == wanted) return &s;
    return nullptr;
}

QString columnLetters(int column) {
    QString out;
    // The letters have no zero digit, hence the n - 1 in each step. Column 27: n = 28 gives B and
    // leaves 1, which gives A, so "AB".
    int n = column + 1;
    while (n > 0) {
        const int r = (n - 1) % 26;
        out.prepend(QChar(u'A' + r));
        n = (n - 1) / 26;
    }
    return out;
}

QString xlsxName(const QString& fileName) {
    const QFileInfo fi(fileName);
    const QString suffix = fi.suffix().toLower();
    if (suffix == u"xlsx") return fileName;
    // Cuts the three letters and keeps the dot, whatever their case: "liste.XLS" becomes
    // "liste.xlsx".
    if (suffix == u"xls") return fileName.left(fileName.size() - 3) + QStringLiteral("xlsx");
    if (fileName.endsWith(u'.')) return fileName + QStringLiteral("xlsx");
    return fileName + QStringLiteral(".xlsx");
}

QString askXlsxFile(const QString& caption, const QString& suggested) {
    // An empty name must stay empty, as xlsxName() would turn it into ".xlsx"; the same holds for
    // a cancelled dialog below.
    const QString offered = suggested.isEmpty() ? QString() : xlsxName(suggested);
    const QString chosen = dialogs().saveFile(caption, offered, QStringLiteral("Excel (*.xlsx)"));
    return chosen.isEmpty() ? QString() : xlsxName(chosen);
}

Status tellXlsxWritten(const Status& st, const QString& path) {
    if (!st.ok()) return st;
    QString text = QStringLiteral("Excel dosyası kaydedildi: %1").arg(QDir::toNativeSeparators(path));
    if (!st.message().isEmpty()) text += u'\n' + st.message();
    dialogs().wait(text, st.message().isEmpty() ? 3 : 0);
    return {};
}

namespace sheetdetail {

// Both texts go into one arg() call, so a "%2" inside a file name is not taken for a placeholder.
Status unreadable(const QString& path, const QString& reason) {
    return Status::error(QStringLiteral("Dosya okunamadı: %1 (%2)")
                             .arg(QFileInfo(path).fileName(), reason));
}

Status tooBig(const QString& path, const QString& what) {
    return unreadable(path, QStringLiteral("çok büyük: %1").arg(what));
}

Status damaged(const QString& path) {
    return unreadable(path, QStringLiteral("bozuk ya da şifreli"));
}

QDate serialToDate(double serial, bool date1904) {
    if (!std::isfinite(serial)) return {};
    // Drops the time of day. The small addition lets a value a rounding error below a whole day
    // count as that day: 44926.9999999999 gives 44927.
    const double day = std::floor(serial + 1e-9);
    if (date1904) {
        // Day 0 is valid here. The upper limit is again 31/12/9999, 1462 days less than in the
        // 1900 system.
        if (day < 0 || day > 2957003) return {};
        return QDate(1904, 1, 1).addDays(qint64(day));
    }
    if (day < 1 || day > 2958465) return {};  // 31/12/9999
    // Excel counts a 29/02/1900 that never existed, so the base moves by one day after it: 59 is
    // 28/02/1900 and 61 is 01/03/1900.
    if (day < 60) return QDate(1899, 12, 31).addDays(qint64(day));
    if (day == 60) return QDate(1900, 2, 28);  // the day Excel believes in, 29/02/1900
    return QDate(1899, 12, 30).addDays(qint64(day));
}

// Whether a number format code shows a date: it has day or year parts once quoted texts,
// escaped characters and [..] sections are removed. Times alone stay numbers.
bool isDateFormatCode(const QString& code) {
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            if (c == u'"') quoted = false;
            continue;
        }
        if (c == u'"') quoted = true;
        else if (c == u'\\' || c == u'_' || c == u'*') ++i;  // the next character is literal
        else if (c == u'[') ++bracket;
        else if (c == u']') bracket = std::max(0, bracket - 1);
        else if (bracket == 0) bare += c.toLower();
    }
    // Only the first section (positive numbers) decides.
    bare = bare.section(u';', 0, 0);
    // "m" is not tested, as it also stands for minutes: "hh:mm" stays a number. In `0 "adet"` the
    // quoted d is already gone, so that is a number too.
    return bare.contains(u'd') || bare.contains(u'y');
}

// These numbers have a fixed meaning and need no format code in the file. 18 to 21 are pure times
// and left out.
bool isBuiltinDateFormat(int id) {
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

// The inverse of serialToDate() for the 1900 system: 28/02/1900 has n = 60 and gives 59,
// 01/03/1900 has n = 61 and keeps it. Dates before 1900 give values below 1, which the caller has
// to rule out.
double dateToSerial(const QDate& d) {
    const qint64 n = QDate(1899, 12, 30).daysTo(d);
    return double(n < 61 ? n - 1 : n);
}

}  // namespace sheetdetail

Result<Workbook> readWorkbook(const QString& path) {
    using namespace sheetdetail;
    QFile f(path);
    if (!f.exists())
        return Status::error(
            QStringLiteral("Dosya bulunamadı: %1").arg(QFileInfo(path).fileName()));
    if (!f.open(QIODevice::ReadOnly)) return unreadable(path, QStringLiteral("dosya açılamadı"));
    if (f.size() == 0) return unreadable(path, QStringLiteral("dosya boş"));
    // A file shorter than eight bytes gives a shorter array, which matches neither signature
    // unless it starts with the four zip bytes.
    const QByteArray head = f.read(8);
    static const QByteArray zipMagic("PK\x03\x04", 4);
    static const QByteArray cfbMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (head.startsWith(zipMagic)) {
        f.close();
        return readXlsx(path);
    }
    if (head == cfbMagic) {
        // Excel 5.0/95 and 97-2003 workbooks, and also an .xlsx saved with a password (a compound
        // file holding an "EncryptedPackage"), which the .xls reader recognises.
        f.close();
        return readXls(path);
    }
    return unreadable(path, QStringLiteral("Excel dosyası değil"));
}

Result<Sheet> readSheet(const QString& path, int index) {
    auto wb = readWorkbook(path);
    if (!wb) return wb.status();
    if (index < 0 || index >= wb->sheetCount())
        return Status::error(QStringLiteral("Sayfa bulunamadı: %1. sayfa (%2)")
                                 .arg(index + 1)
                                 .arg(QFileInfo(path).fileName()));
    // The workbook is a local about to go, so its sheet is moved out; the overload by name copies,
    // since find() gives a const pointer.
    return std::move(wb->sheets[size_t(index)]);
}

Result<Sheet> readSheet(const QString& path, const QString& sheetName) {
    auto wb = readWorkbook(path);
    if (!wb) return wb.status();
    const Sheet* s = wb->find(sheetName);
    if (!s)
        return Status::error(QStringLiteral("Sayfa bulunamadı: %1 (%2)")
                                 .arg(sheetName, QFileInfo(path).fileName()));
    return *s;
}

Status writeXlsx(const QString& path, const Sheet& sheet, const SheetWriteOptions& options) {
    return writeXlsx(path, std::vector<Sheet>{sheet}, options);
}

}  // namespace kp

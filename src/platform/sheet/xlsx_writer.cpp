// The .xlsx writer over libxlsxwriter.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>
#include <cmath>
#include <map>
#include <xlsxwriter.h>

#include "platform/sheet/sheet_p.h"
#include "platform/text.h"

namespace kp {
namespace {

constexpr int kMaxText = 32767;  // Excel's limit for one cell

// Excel refuses sheet names longer than 31 characters, with []:*?/\ in them, or twice in one
// workbook (case-insensitively).
QString sheetName(const QString& wanted, int index, QSet<QString>& used) {
    QString name;
    for (QChar c : wanted)
        name += QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 32 ? QChar(u'_') : c;
    while (name.startsWith(u'\'')) name.remove(0, 1);
    while (name.endsWith(u'\'')) name.chop(1);
    name = trim(name).left(31);
    if (name.isEmpty()) name = QStringLiteral("Sayfa%1").arg(index + 1);
    QString candidate = name;
    for (int n = 2; used.contains(trUpper(candidate)); ++n) {
        const QString tail = QStringLiteral("(%1)").arg(n);
        candidate = name.left(31 - tail.size()) + tail;
    }
    used.insert(trUpper(candidate));
    return candidate;
}

// A text that happens to look like Excel's escape of a control character ("_x0041_") would read
// back as that character: its underscore is escaped itself, as Excel does.
QString escapeOoxml(const QString& s) {
    if (!s.contains(u"_x")) return s;
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            bool ok = false;
            s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) out += QStringLiteral("_x005F");
        }
        out += s[i];
    }
    return out;
}

QString cutText(const QString& s) {
    if (s.size() <= kMaxText) return s;
    qsizetype n = kMaxText;
    if (s[n - 1].isHighSurrogate()) --n;
    return s.left(n);
}

int displayLength(const Value& v, int decimals) {
    switch (v.type()) {
    case Value::Type::Text: {
        int longest = 0;
        for (const QString& line : v.toText().split(u'\n')) longest = std::max(longest, int(line.size()));
        return longest;
    }
    case Value::Type::Number:
        return int(decimals >= 0 ? QString::number(v.toNumber(), 'f', decimals).size()
                                 : numText(v.toNumber()).size());
    case Value::Type::Date: return 10;
    case Value::Type::Logical: return 5;
    default: return 0;
    }
}

class Formats {
public:
    explicit Formats(lxw_workbook* wb) : wb_(wb) {}
    // bold header cell; number decimals (-1 general); date
    lxw_format* get(bool bold, bool date, int decimals) {
        const auto key = std::make_tuple(bold, date, date ? -1 : decimals);
        auto it = cache_.find(key);
        if (it != cache_.end()) return it->second;
        lxw_format* f = nullptr;
        if (bold || date || decimals >= 0) {
            f = workbook_add_format(wb_);
            if (bold) format_set_bold(f);
            if (date) {
                format_set_num_format(f, "dd/mm/yyyy");
            } else if (decimals >= 0) {
                QByteArray code = "0";
                if (decimals > 0) code += "." + QByteArray(std::min(decimals, 15), '0');
                format_set_num_format(f, code.constData());
            }
        }
        cache_[key] = f;
        return f;
    }

private:
    lxw_workbook* wb_;
    std::map<std::tuple<bool, bool, int>, lxw_format*> cache_;
};

lxw_error writeText(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QString& s, Formats& formats, bool bold);

// `asText` counts the dates Excel cannot hold (before 1900, after 9999), written as their text.
lxw_error writeCell(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const Value& v, Formats& formats,
                    bool bold, int decimals, int& asText) {
    switch (v.type()) {
    case Value::Type::Text: return writeText(ws, r, c, v.toText(), formats, bold);
    case Value::Type::Number: {
        const double n = v.toNumber();
        if (!std::isfinite(n)) return LXW_NO_ERROR;
        return worksheet_write_number(ws, r, c, n, formats.get(bold, false, decimals));
    }
    case Value::Type::Date: {
        const QDate d = v.toDate();
        if (!d.isValid()) return LXW_NO_ERROR;
        if (d.year() < 1900 || d.year() > 9999) {
            ++asText;
            return writeText(ws, r, c, dmy(d), formats, bold);
        }
        lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0.0};
        return worksheet_write_datetime(ws, r, c, &dt, formats.get(bold, true, -1));
    }
    case Value::Type::Logical:
        return worksheet_write_boolean(ws, r, c, v.toBool() ? 1 : 0, formats.get(bold, false, -1));
    default: return LXW_NO_ERROR;
    }
}

lxw_error writeText(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const QString& s, Formats& formats, bool bold) {
    const QString text = cutText(s);
    if (text.isEmpty()) return LXW_NO_ERROR;
    QByteArray utf8 = escapeOoxml(text).toUtf8();
    lxw_error e = worksheet_write_string(ws, r, c, utf8.constData(), formats.get(bold, false, -1));
    if (e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
        // Some builds count bytes: cut at a character boundary within the byte limit.
        qsizetype n = kMaxText;
        while (n > 0 && (uchar(utf8[n]) & 0xC0) == 0x80) --n;
        utf8.truncate(n);
        e = worksheet_write_string(ws, r, c, utf8.constData(), formats.get(bold, false, -1));
    }
    return e;
}

Status cannotWrite(const QString& path, const QString& reason) {
    return Status::error(
        QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(QFileInfo(path).fileName(), reason));
}

}  // namespace

Status writeXlsx(const QString& path, const std::vector<Sheet>& sheets,
                 const SheetWriteOptions& options) {
    using namespace sheetdetail;
    for (const Sheet& s : sheets) {
        if (s.rowCount() > kMaxRows)
            return cannotWrite(path, QStringLiteral("satır sayısı Excel sınırını aşıyor"));
        if (s.columnCount() > kMaxColumns)
            return cannotWrite(path, QStringLiteral("sütun sayısı Excel sınırını aşıyor"));
    }

    // Written under a temporary name beside the target, which it replaces only when complete.
    const QFileInfo target(path);
    QString tmpPath;
    {
        QTemporaryFile tmp(QDir(target.absolutePath()).filePath(QStringLiteral(".kurum-XXXXXX.xlsx")));
        tmp.setAutoRemove(false);
        if (!tmp.open()) return cannotWrite(path, QStringLiteral("klasöre yazılamıyor"));
        tmpPath = tmp.fileName();
    }
    const QByteArray tmpName = QFile::encodeName(tmpPath);
    QByteArray tmpDir = QFile::encodeName(QDir::tempPath());
    lxw_workbook_options opt = {};
    opt.tmpdir = tmpDir.data();
    lxw_workbook* wb = workbook_new_opt(tmpName.constData(), &opt);
    if (!wb) {
        QFile::remove(tmpPath);
        return cannotWrite(path, QStringLiteral("klasöre yazılamıyor"));
    }

    Formats formats(wb);
    QSet<QString> used;
    lxw_error failure = LXW_NO_ERROR;
    int datesAsText = 0;
    std::vector<Sheet> one;
    const std::vector<Sheet>& all = sheets.empty() ? (one = {Sheet{}}) : sheets;
    for (size_t si = 0; si < all.size() && failure == LXW_NO_ERROR; ++si) {
        const Sheet& s = all[si];
        const QByteArray name = sheetName(s.name, int(si), used).toUtf8();
        lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
        if (!ws) {
            failure = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        const int columns = s.columnCount();
        std::vector<int> widths(size_t(columns), 0);
        for (int r = 0; r < s.rowCount() && failure == LXW_NO_ERROR; ++r) {
            const bool bold = r < options.headerRows;
            const auto& row = s.rows[size_t(r)];
            for (int c = 0; c < int(row.size()); ++c) {
                const int dec = size_t(c) < options.decimals.size() ? options.decimals[size_t(c)] : -1;
                const Value& v = row[size_t(c)];
                failure = writeCell(ws, lxw_row_t(r), lxw_col_t(c), v, formats, bold, dec, datesAsText);
                if (failure != LXW_NO_ERROR) break;
                widths[size_t(c)] = std::max(widths[size_t(c)], displayLength(v, dec) + (bold ? 1 : 0));
            }
        }
        for (int c = 0; c < columns; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                                 std::clamp(widths[size_t(c)] + 2, 8, 60), nullptr);
        if (options.headerRows > 0 && s.rowCount() > options.headerRows)
            worksheet_freeze_panes(ws, lxw_row_t(options.headerRows), 0);
    }
    const lxw_error closed = workbook_close(wb);
    if (failure == LXW_NO_ERROR) failure = closed;
    if (failure != LXW_NO_ERROR) {
        QFile::remove(tmpPath);
        return cannotWrite(path, QString::fromUtf8(lxw_strerror(failure)));
    }
    if (QFile::exists(path) && !QFile::remove(path)) {
        QFile::remove(tmpPath);
        return cannotWrite(path, QStringLiteral("dosya başka bir programda açık olabilir"));
    }
    if (!QFile::rename(tmpPath, path)) {
        QFile::remove(tmpPath);
        return cannotWrite(path, QStringLiteral("klasöre yazılamıyor"));
    }
    // The temporary file was private to us; an export is an ordinary file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadUser | QFileDevice::WriteUser |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (datesAsText > 0)
        return Status::notice(QStringLiteral("%1: %2 tarih Excel'in gösterebildiği aralıkta (1900-9999) olmadığı için "
                                             "metin olarak yazıldı.")
                                  .arg(QFileInfo(path).fileName())
                                  .arg(datesAsText));
    return {};
}

}  // namespace kp

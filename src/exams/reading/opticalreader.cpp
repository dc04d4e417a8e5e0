/*
 * Takes answer sheets from an optical reader's text file into an exam table, and handles the form
 * layouts and answer keys around that. A layout row becomes column positions through
 * readerColumns, a file becomes numbered lines through decodeReaderFile, and buildReaderPreview
 * cuts the lines by the columns into rows the user can tick and edit. appendReaderRows checks the
 * ticked rows and appends them in one call. File problems travel as an error text inside
 * ReaderFile and ReaderPreview, while table problems come back as a Status. The last functions
 * store booklet keys and lay them out for printing.
 */
#include "exams/reading/opticalreader.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

#include "core/catalogue.h"
#include "core/context.h"
#include "core/procs.h"
#include "exams/reading/examtables.h"
#include "platform/fieldinput.h"
#include "platform/table.h"
#include "platform/text.h"
#include "platform/workspace.h"

namespace kc {
namespace {

QString slotField(const char* kind, int n) { return QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(n); }

// Fractions are cut off and the range is enforced, so 7.9 gives 7 and -3 gives 0. Width 0 means an
// unused slot, which readerColumns passes over.
int clampWidth(double w) { return std::clamp(int(w), 0, kReaderColumnMax); }

QString noBlanks(QString s) {
    s.remove(QLatin1Char(' '));
    return s;
}

// A character that has no place in a reader line (tab is kept as a character of the line).
bool isControl(QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); }

}  // namespace

// ---------------------------------------------------------------- layouts

ReaderLayout readReaderLayout(const kp::Table& t) {
    // Reads the row the table stands on, so the caller positions it first. Slot n of the table,
    // counted from 1, is kept at index n - 1.
    ReaderLayout l;
    l.recno = t.recno();
    l.type = qRound(t.n(QStringLiteral("txt_sistem")));
    l.isDefault = t.l(QStringLiteral("seciliform"));
    l.name = t.c(QStringLiteral("formadi"));
    for (int n = 1; n <= kReaderSlots; ++n) {
        ReaderSlot& s = l.entries[size_t(n - 1)];
        s.code = t.c(slotField("txt_a", n));
        s.caption = t.c(slotField("txt_b", n));
        s.width = clampWidth(t.n(slotField("txt_uz", n)));
    }
    return l;
}

std::vector<int> readerLayoutsOf(kp::Table& t, int type) {
    std::vector<int> rows;
    // The scan moves the table, so the row is put back afterwards. If the old record cannot be
    // reached, the table is left on its last row.
    const int keep = t.recno();
    for (t.goTop(); !t.eof(); t.skip())
        if (qRound(t.n(QStringLiteral("txt_sistem"))) == type) rows.push_back(t.recno());
    if (!t.go(keep)) t.goBottom();
    return rows;
}

int defaultReaderLayout(kp::Table& t, int type) {
    const int keep = t.recno();
    int found = 0;
    // The loop ends at the first match in table order, and 0 reports that the type has no default.
    // The extra skip after a match does no harm because the row is restored below.
    for (t.goTop(); !t.eof() && !found; t.skip())
        if (qRound(t.n(QStringLiteral("txt_sistem"))) == type && t.l(QStringLiteral("seciliform"))) found = t.recno();
    if (!t.go(keep)) t.goBottom();
    return found;
}

kp::Status setDefaultReaderLayout(kp::Table& t, int recno, int type) {
    // The record numbers are gathered before any write, so changing a row cannot disturb the scan.
    // With layouts 4 and 9 and recno 9, row 4 is switched off and row 9 on; rows that already have
    // the wanted value are not written.
    for (int r : readerLayoutsOf(t, type)) {
        if (!t.go(r)) continue;
        const bool want = r == recno;
        if (t.l(QStringLiteral("seciliform")) != want)
            if (auto st = t.replace(QStringLiteral("seciliform"), kp::Value(want)); !st) return st;
    }
    // The chosen layout is left as the current row.
    t.go(recno);
    return {};
}

kp::Result<int> readerLayoutInUse() {
    if (auto st = dosyaac(QStringLiteral("txt_dosya"), DataFolder); !st) return st;
    kp::Table* t = kp::ws().get(QStringLiteral("txt_dosya"));
    if (!t) return kp::Status::error(QStringLiteral("Optik form tablosu açılamadı."));
    const int type = ctx().ak_sinav;
    int rec = defaultReaderLayout(*t, type);
    // A type without a default layout gets a new one. This relies on yenioptikform leaving the
    // table on the row it created.
    if (!rec) {
        if (auto st = yenioptikform(type); !st) return st;
        rec = t->recno();
    }
    t->go(rec);
    return rec;
}

kp::Status setReaderSlotWidth(kp::Table& t, int recno, int slot, int width) {
    // A slot number out of range is ignored and reported as success, with nothing written.
    if (slot < 1 || slot > kReaderSlots) return {};
    if (!t.go(recno)) return kp::Status::error(QStringLiteral("Optik form bulunamadı."));
    return t.replace(slotField("txt_uz", slot), kp::Value(std::clamp(width, 0, kReaderColumnMax)));
}

kp::Result<int> moveReaderSlot(kp::Table& t, int recno, int slot, int step) {
    // Only the sign of step matters: the slot moves by one place, and a step of 0 moves it down
    // the list like a positive one.
    const int other = slot + (step < 0 ? -1 : 1);
    // At either end nothing changes and the old slot number is returned: slot 1 with step -1 would
    // need slot 0. After a real move the caller gets the new number and can follow the slot.
    if (slot < 1 || slot > kReaderSlots || other < 1 || other > kReaderSlots) return slot;
    if (!t.go(recno)) return kp::Status::error(QStringLiteral("Optik form bulunamadı."));
    // The layout is a copy in memory, so the old values of both slots are still there when they
    // are written crosswise. All six fields go in with one replace call.
    const ReaderLayout l = readReaderLayout(t);
    const ReaderSlot& a = l.entries[size_t(slot - 1)];
    const ReaderSlot& b = l.entries[size_t(other - 1)];
    std::vector<std::pair<QString, kp::Value>> v = {
        {slotField("txt_a", slot), b.code},   {slotField("txt_b", slot), b.caption},
        {slotField("txt_uz", slot), b.width}, {slotField("txt_a", other), a.code},
        {slotField("txt_b", other), a.caption}, {slotField("txt_uz", other), a.width},
    };
    if (auto st = t.replace(v); !st) return st;
    return other;
}

// ---------------------------------------------------------------- columns

int ReaderColumns::column(const QString& name) const {
    // Names are compared without regard to case, and -1 means there is no such column.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

ReaderColumns readerColumns(const ReaderLayout& layout, int examType) {
    ReaderColumns c;
    QSet<QString> seen;
    for (const ReaderSlot& s : layout.entries) {
        // An unused slot takes no characters. Widths 10, 0 and 5 give two columns starting at 0
        // and 10 and a line width of 15, so indexes in entries are not slot numbers.
        if (s.width <= 0) continue;
        ReaderColumn col;
        col.width = std::min(s.width, kReaderColumnMax);
        col.start = c.lineWidth;
        const QString code = noBlanks(s.code);
        const QString key = code.toLower();
        // A slot without a code, or repeating an earlier one, still occupies its characters on the
        // line and must be kept as a filler; otherwise the columns after it would start too early.
        // Blanks and case are ignored, so "Adi" and "a di" are the same code.
        col.filler = code.isEmpty() || seen.contains(key);
        if (col.filler) {
            // The number is the column's place among the kept columns: a filler in third place is
            // called bos3.
            col.name = QStringLiteral("bos%1").arg(c.entries.size() + 1);
            col.heading = code.isEmpty() ? QStringLiteral("...") : kp::trim(s.caption);
        } else {
            seen.insert(key);
            col.name = code;
            col.heading = kp::trim(s.caption);
        }
        c.lineWidth += col.width;
        c.entries.push_back(col);
    }
    c.adi = c.column(QStringLiteral("adi"));
    c.soyadi = c.column(QStringLiteral("soyadi"));
    // The names are joined only when both parts exist and the form has no isim column of its own.
    // Otherwise both indexes go back to -1, so a value of 0 or more always means a usable pair.
    c.joinName = c.adi >= 0 && c.soyadi >= 0 && c.column(QStringLiteral("isim")) < 0;
    if (!c.joinName) c.adi = c.soyadi = -1;
    c.law = examType == 13;
    return c;
}

QStringList cutReaderLine(const QString& line, const ReaderColumns& cols) {
    QStringList out;
    out.reserve(qsizetype(cols.entries.size()));
    for (const ReaderColumn& col : cols.entries) {
        // Each value gets exactly its column's width, even past the end of a short line: "ABC" cut
        // into widths 2 and 3 gives "AB" and "C" with two blanks. The list has one value per
        // column, so both can be indexed alike.
        QString v = line.mid(col.start, col.width);
        if (v.size() < col.width) v += QString(col.width - v.size(), QLatin1Char(' '));
        out.push_back(v);
    }
    return out;
}

QString joinReaderName(const QString& adi, const QString& soyadi) {
    // Only the first name is trimmed on both sides, which closes the gap its column padding would
    // leave; the surname keeps its own blanks up to the cut.
    return (kp::trim(adi) + QLatin1Char(' ') + soyadi).left(kJoinedNameWidth);
}

QString lawAnswerString(const QString& testcev1, const QString& testcev2) {
    // The first part is filled with blanks to kLawHalf so that the answers of the second test
    // start at the same character even when the first is short.
    return kp::padRight(testcev1, kLawHalf) + kp::padRight(testcev2, kLawHalf);
}

// ---------------------------------------------------------------- files

ReaderFile decodeReaderFile(const QByteArray& raw, const QString& name) {
    ReaderFile f;
    const QString shown = QFileInfo(name).fileName();
    if (raw.isEmpty()) {
        f.error = QStringLiteral("Dosya boş: %1").arg(shown);
        return f;
    }
    // A text file holds no NUL bytes and hardly any other control bytes.
    const qsizetype probe = std::min<qsizetype>(raw.size(), 65536);
    qsizetype controls = 0;
    for (qsizetype i = 0; i < probe; ++i) {
        const auto b = uchar(raw[i]);
        // A single NUL adds the whole probe length, which exceeds the limit below by itself. The
        // 0x1a mark is tolerated because it may end a DOS text.
        if (b == 0) controls += probe;  // one NUL is enough
        else if (b < 0x20 && b != '\r' && b != '\n' && b != '\t' && b != 0x1a) ++controls;
    }
    // The file is refused when more than one probed byte in twenty is a control byte: for a full
    // probe of 65536 bytes, 3276 still pass and 3277 do not.
    if (controls * 20 > probe) {
        f.error = QStringLiteral("%1 bir metin dosyası değil; optik okuyucu dosyası olarak okunamaz.").arg(shown);
        return f;
    }
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        f.utf8 = true;
        bytes.remove(0, 3);
    } else if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; })) {
        // Without a byte order mark, bytes from 0x80 up decide: if they form valid UTF-8 the file
        // is read so, otherwise as code page 1254. The stateless flag makes a sequence cut off at
        // the end count as an error. A pure ASCII file skips this test and keeps utf8 false, with
        // the same text either way.
        QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        [[maybe_unused]] const QString probeText = dec.decode(bytes);
        f.utf8 = !dec.hasError();
    }
    const QString text = f.utf8 ? QString::fromUtf8(bytes) : kp::fromCp1254(bytes);
    // Lines end with CRLF, LF or a lone CR; a DOS end-of-file mark ends the text.
    int number = 0;
    qsizetype from = 0;
    const qsizetype end = text.indexOf(QChar(0x1a)) >= 0 ? text.indexOf(QChar(0x1a)) : text.size();
    while (from < end) {
        qsizetype to = from;
        while (to < end && text[to] != QLatin1Char('\r') && text[to] != QLatin1Char('\n')) ++to;
        const QString line = text.mid(from, to - from);
        // Skipped lines are counted too, so the stored number is the line's place in the file and
        // can be quoted in messages.
        ++number;
        // CRLF is stepped over as one break; without this, each such line would be followed by a
        // false empty one.
        if (to < end && text[to] == QLatin1Char('\r') && to + 1 < end && text[to + 1] == QLatin1Char('\n')) ++to;
        from = to + 1;
        // Blank lines and lines with control characters are left out of the result but counted, so
        // that the summary and the final message can report them.
        if (kp::trim(line).isEmpty()) {
            ++f.emptyLines;
        } else if (std::any_of(line.begin(), line.end(), isControl)) {
            ++f.badLines;
        } else {
            f.lines.push_back(line);
            f.lineNumbers.push_back(number);
        }
    }
    return f;
}

ReaderFile readReaderFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReaderFile f;
        f.error = QStringLiteral("Dosya okunamadı: %1").arg(path);
        return f;
    }
    // The path is passed along only so that an error text can name the file.
    return decodeReaderFile(file.readAll(), path);
}

// ---------------------------------------------------------------- preview

int ReaderPreview::ticked() const {
    return int(std::count_if(rows.begin(), rows.end(), [](const ReaderRow& r) { return r.secim; }));
}

ReaderPreview buildReaderPreview(const ReaderColumns& cols, const ReaderFile& file) {
    ReaderPreview p;
    p.cols = cols;
    p.utf8 = file.utf8;
    p.emptyLines = file.emptyLines;
    p.badLines = file.badLines;
    // A file error is carried along with no rows, and readerPreviewSummary then shows that text
    // instead of the counts.
    p.error = file.error;
    p.rows.reserve(size_t(file.lines.size()));
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString& line = file.lines[i];
        // A line of the wrong length is counted but still becomes a row; cutReaderLine fills up or
        // drops the difference.
        if (line.size() < cols.lineWidth) ++p.shortLines;
        else if (line.size() > cols.lineWidth) ++p.longLines;
        ReaderRow r;
        r.values = cutReaderLine(line, cols);
        r.line = file.lineNumbers.value(i, int(i) + 1);
        r.length = int(line.size());
        // joinName guarantees that both indexes are valid here.
        if (cols.joinName) r.isim = joinReaderName(r.values[cols.adi], r.values[cols.soyadi]);
        p.rows.push_back(std::move(r));
    }
    return p;
}

QString readerPreviewSummary(const ReaderPreview& p) {
    if (!p.error.isEmpty()) return p.error;
    QStringList parts;
    parts << QStringLiteral("%1 satır okundu (form uzunluğu %2 karakter)").arg(p.rows.size()).arg(p.cols.lineWidth);
    if (p.shortLines) parts << QStringLiteral("%1 satır formdan kısa: eksik sütunlar boş kalır").arg(p.shortLines);
    if (p.longLines) parts << QStringLiteral("%1 satır formdan uzun: fazlası alınmaz").arg(p.longLines);
    if (p.emptyLines) parts << QStringLiteral("%1 boş satır atlandı").arg(p.emptyLines);
    if (p.badLines) parts << QStringLiteral("%1 satır okunamayan karakter içerdiği için atlandı").arg(p.badLines);
    if (p.utf8) parts << QStringLiteral("dosya UTF-8 olarak okundu");
    return parts.join(QStringLiteral("; ")) + QLatin1Char('.');
}

void tickAllReaderRows(ReaderPreview& p, bool on) {
    for (ReaderRow& r : p.rows) r.secim = on;
}

bool applyReaderValue(ReaderPreview& p, const QString& column, const QString& value) {
    if (column.isEmpty()) return false;
    int idx = -1;
    // The name must match exactly, including case, unlike in ReaderColumns::column.
    for (size_t i = 0; i < p.cols.entries.size(); ++i)
        if (p.cols.entries[i].name == column) idx = int(i);  // a column of exactly that name
    if (idx < 0) return false;
    // The value is filled up to the column width, so an edited cell looks like one cut from a
    // line. It goes into the rows whether they are ticked or not.
    const QString v = kp::padRight(value, p.cols.entries[size_t(idx)].width);
    for (ReaderRow& r : p.rows) r.values[idx] = v;
    return true;
}

// ---------------------------------------------------------------- writing

namespace {

struct Target {
    QString field;
    // Columns from 0 up index ReaderRow::values; the negative marks select a text built from
    // several cells.
    int column = -1;  // slot column; -1 isim (joined), -2 hukuk
};

// The value of one preview cell for field `f`, or an error text when it cannot be stored.
kp::Value cellValue(const kp::FieldDef& f, const QString& text, QString* error) {
    switch (f.type) {
    case 'C':
    case 'M':
        return text;
    case 'N': {
        // Read strictly, as a typed number is: no exponent, no decimals the field would round away.
        const QString t = kp::trim(text);
        // A blank cell is stored as 0 and is not an error.
        if (t.isEmpty()) return 0;
        bool ok = false;
        // The parse only chooses the message: a proper number that readTyped refuses does not fit
        // the field, anything else is no number at all.
        kp::Decimal::parse(t, &ok);
        const kp::Result<kp::TypedValue> typed = kp::readTyped(f, t);
        if (!typed) {
            *error = ok ? QStringLiteral("%1 alanına \"%2\" sığmaz").arg(f.name.toLower(), t)
                        : QStringLiteral("%1 alanına sayı olmayan \"%2\" yazılamaz").arg(f.name.toLower(), t);
            return {};
        }
        return typed.value().value;
    }
    case 'I':
    case 'B':
    case 'Y': {
        const QString t = kp::trim(text);
        if (t.isEmpty()) return 0;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok) {
            *error = QStringLiteral("%1 alanına sayı olmayan \"%2\" yazılamaz").arg(f.name.toLower(), t);
            return {};
        }
        if (f.type == 'N' && kp::str(v, f.width, f.decimals).contains(QLatin1Char('*'))) {
            *error = QStringLiteral("%1 alanına \"%2\" sığmaz").arg(f.name.toLower(), t);
            return {};
        }
        return v;
    }
    case 'D': {
        const QString t = kp::trim(text);
        // A blank cell gives an empty date without an error; only text that is there but is no
        // date is refused.
        if (t.isEmpty()) return QDate();
        const QDate d = kp::parseDmy(t);
        if (!d.isValid()) *error = QStringLiteral("%1 alanına tarih olmayan \"%2\" yazılamaz").arg(f.name.toLower(), t);
        return d;
    }
    case 'L': {
        const QString t = kp::trUpper(kp::trim(text));
        // T, Y, E and 1 mean true in either case. Anything else, blank included, is stored as
        // false without an error.
        return t == QLatin1String("T") || t == QLatin1String("Y") || t == QLatin1String("E") || t == QLatin1String("1");
    }
    default:
        *error = QStringLiteral("%1 alanına değer yazılamaz").arg(f.name.toLower());
        return {};
    }
}

}  // namespace

QString readerCapacityError(const ReaderPreview& p, kp::Table& target) {
    const int ticked = p.ticked();
    // With nothing ticked there is nothing to fit in, so even a full table gives no error.
    if (ticked == 0) return {};
    return sheetCapacityError(sheetsHeld(target), ticked, sheetCapacity(target));
}

kp::Result<ReaderTransfer> appendReaderRows(const ReaderPreview& p, kp::Table& target) {
    // Capacity is checked first, so a table without room is refused before any row is converted.
    if (const QString full = readerCapacityError(p, target); !full.isEmpty()) return kp::Status::error(full);
    ReaderTransfer rep;
    std::vector<Target> targets;
    for (size_t i = 0; i < p.cols.entries.size(); ++i) {
        const QString& name = p.cols.entries[i].name;
        // Columns are matched to the table by name. One without a field, as a filler usually is,
        // is not written but is listed in dropped for the caller.
        if (target.hasField(name)) targets.push_back({name, int(i)});
        else rep.dropped << name;
    }
    if (p.cols.joinName && target.hasField(QStringLiteral("isim"))) targets.push_back({QStringLiteral("isim"), -1});
    if (p.cols.law && target.hasField(QStringLiteral("hukuk"))) targets.push_back({QStringLiteral("hukuk"), -2});
    // Either index may be -1 when the form lacks that test; its half of the hukuk text is then
    // blank.
    const int c1 = p.cols.column(QStringLiteral("testcev1")), c2 = p.cols.column(QStringLiteral("testcev2"));

    // Every row is made and checked before the first one is written, and all go in at once.
    std::vector<int> fields;
    fields.reserve(targets.size());
    // fields, targets and the values of each row share one order, which appendRows relies on to
    // put values in their fields.
    for (const Target& t : targets) fields.push_back(target.fieldIndex(t.field));
    std::vector<std::vector<kp::Value>> rows;
    rows.reserve(p.rows.size());
    for (const ReaderRow& r : p.rows) {
        if (!r.secim) {
            ++rep.unticked;
            continue;
        }
        // Lengths are counted after the tick test, so these counts cover only the rows to be
        // appended, unlike those in the preview.
        if (r.length < p.cols.lineWidth) ++rep.shortLines;
        else if (r.length > p.cols.lineWidth) ++rep.longLines;
        std::vector<kp::Value> v;
        v.reserve(targets.size());
        for (size_t k = 0; k < targets.size(); ++k) {
            const Target& t = targets[k];
            QString text;
            if (t.column >= 0) text = r.values[t.column];
            else if (t.column == -1) text = r.isim;
            else text = lawAnswerString(c1 >= 0 ? r.values[c1] : QString(), c2 >= 0 ? r.values[c2] : QString());
            QString error;
            kp::Value value = cellValue(target.field(fields[k]), text, &error);
            // The first bad cell ends the whole transfer before anything is written. The message
            // gives the line number in the file, not the row's place in the preview.
            if (!error.isEmpty())
                return kp::Status::error(QStringLiteral("Satır %1: %2. Hiçbir satır aktarılmadı.").arg(r.line).arg(error));
            v.push_back(std::move(value));
        }
        rows.push_back(std::move(v));
    }
    if (kp::Status st = target.appendRows(fields, rows); !st)
        return kp::Status::error(st.message() + QStringLiteral("\nHiçbir satır aktarılmadı."));
    rep.appended = int(rows.size());
    return rep;
}

QString readerTransferMessage(const ReaderPreview& p, const ReaderTransfer& t) {
    QStringList lines;
    lines << QStringLiteral("%1 satır aktarıldı.").arg(t.appended);
    if (t.unticked) lines << QStringLiteral("%1 satır işaretli olmadığı için aktarılmadı.").arg(t.unticked);
    if (p.emptyLines) lines << QStringLiteral("%1 boş satır atlandı.").arg(p.emptyLines);
    if (p.badLines) lines << QStringLiteral("%1 satır okunamayan karakter içerdiği için atlandı.").arg(p.badLines);
    // Of the rows appended only: an unticked line took nothing.
    if (t.shortLines) lines << QStringLiteral("%1 satır formdan kısaydı; eksik sütunlar boş aktarıldı.").arg(t.shortLines);
    if (t.longLines) lines << QStringLiteral("%1 satır formdan uzundu; fazlası alınmadı.").arg(t.longLines);
    return lines.join(QLatin1Char('\n'));
}

kp::Status storeBookletKeys(kp::Table& examList, int maxtest, QChar booklet, const QStringList& texts) {
    // The keys go into the current row, so the exam list must stand on one.
    if (examList.eof() || examList.bof()) return kp::Status::error(QStringLiteral("Sınav seçili değil."));
    std::vector<std::pair<QString, kp::Value>> v;
    const QString letter = QString(booklet).toLower();
    for (int t = 1; t <= std::min(maxtest, 12); ++t) {
        // Booklet B of test 3 is field test3b and takes texts[2]. A list too short for a test
        // gives an empty text, which overwrites the key stored there.
        const QString field = QStringLiteral("test%1%2").arg(t).arg(letter);
        const int fi = examList.fieldIndex(field);
        // A test whose column the exam list lacks is passed over, and if none is left the call
        // succeeds without writing.
        if (fi < 0) continue;
        v.emplace_back(field, texts.value(t - 1).left(examList.field(fi).width));
    }
    if (v.empty()) return {};
    return examList.replace(v);
}

// ---------------------------------------------------------------- key printout

std::vector<KeyPrintLine> keyPrintLines(const QStringList& names, const std::array<QStringList, 2>& keys) {
    std::vector<KeyPrintLine> out;
    const QString booklets = QStringLiteral("AB");
    for (int b = 0; b < 2; ++b) {
        for (qsizetype t = 0; t < names.size(); ++t) {
            out.push_back({QStringLiteral("TEST"), names[t] + QStringLiteral("    ") + booklets[b] + QStringLiteral("  kitapçığı")});
            // Trailing blanks do not count as questions, so the printed length ends at the last
            // key letter.
            const QString key = kp::rtrim(keys[size_t(b)].value(t));
            const int len = int(key.size());
            // A test without a key still prints one empty pair of lines, since the loop below does
            // not run for it.
            if (len == 0) {
                out.push_back({QStringLiteral("SORU"), QString()});
                out.push_back({QStringLiteral("CEVAP"), QStringLiteral("  ")});
            }
            // Thirty questions go on a line pair: a key of 40 prints 1 to 30 and then 31 to 40.
            for (int from = 0; from < len; from += 30) {
                QString soru, cevap = QStringLiteral("  ");
                for (int q = from; q < std::min(len, from + 30); ++q) {
                    // Numbers and letters both advance four characters per question. The number
                    // ends in the third place and the letters start after two blanks, so a letter
                    // stands under the last digit of its number. A line reaches 122 characters at
                    // most, within the 222 of ADEGER in keyPrintCursor.
                    soru += kp::padLeft(QString::number(q + 1), 3) + QLatin1Char(' ');
                    cevap += key[q] + QStringLiteral("   ");
                }
                out.push_back({QStringLiteral("SORU"), soru});
                out.push_back({QStringLiteral("CEVAP"), cevap});
            }
            // One empty line closes each test, and a further one closes the booklet.
            out.push_back({QString(), QString()});
        }
        out.push_back({QString(), QString()});
    }
    return out;
}

kp::Status keyPrintCursor(const std::vector<KeyPrintLine>& lines) {
    auto cur = kp::Table::cursor({{QStringLiteral("ADEGER"), 'C', 222}, {QStringLiteral("ANE"), 'C', 10}});
    for (const KeyPrintLine& l : lines)
        if (auto st = cur->append({{QStringLiteral("ADEGER"), l.adeger}, {QStringLiteral("ANE"), l.ane}}); !st) return st;
    // The appends leave the cursor on its last row; going to the top lets a reader start with the
    // first line. The cursor is then registered and selected as sill.
    cur->goTop();
    kp::ws().put(QStringLiteral("sill"), cur);
    kp::ws().select(QStringLiteral("sill"));
    return {};
}

QString joinLongKey(const QString& first, const QString& second) {
    // The second key begins at character kLawHalf even when the first is shorter, the same split
    // lawAnswerString uses for the answers, so key and answers line up.
    return kp::padRight(first, kLawHalf) + second.left(kLawHalf);
}

}  // namespace kc

/*
 * Turns the bytes of a fixed-column file into readings and notes. readTerminalFile splits them at
 * line feeds, numbers each piece and has terminalLineProblem check its columns from left to right.
 * The `judged` it returns can be passed as `after` next time, so that settled lines are not looked
 * at again.
 */
#include "entry/terminal.h"

#include <QFile>
#include <QTime>

#include "platform/filecase.h"
#include "platform/text.h"

namespace kc::entry {

namespace {

// A number column: blanks, then at least one digit, then nothing else.
bool numberColumn(const QString& text, int* value) {
    // Only leading blanks are dropped: "   123" gives 123, while "123   " and a blank column fail.
    // The callers pass six characters, so toInt cannot overflow.
    const QString t = kp::ltrim(text);
    if (t.isEmpty()) return false;
    for (QChar ch : t)
        if (ch < u'0' || ch > u'9') return false;
    *value = t.toInt();
    return true;
}

}  // namespace

QString terminalLineProblem(const QString& text, const QDate& day, TerminalLine* out) {
    // Trailing blanks go before the width is measured, so a line padded beyond column 31 still
    // passes.
    const QString line = kp::rtrim(QString(text).remove(u'\r'));
    if (line.size() < kTerminalLineWidth) return QStringLiteral("eksik satır");
    if (line.size() > kTerminalLineWidth) return QStringLiteral("fazla uzun satır");
    TerminalLine r;
    if (!numberColumn(line.mid(0, 6), &r.terminal)) return QStringLiteral("terminal numarası okunamadı");
    // The number only proves that the column is numeric; the reading keeps the text, with its
    // leading zeros.
    int person = 0;
    if (!numberColumn(line.mid(6, 6), &person)) return QStringLiteral("kişi numarası okunamadı");
    r.person = line.mid(6, 6);
    r.date = line.mid(12, 11);
    const QString date = kp::trim(r.date);
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    if (date.size() != 10 || !d.isValid()) return QStringLiteral("tarih okunamadı");
    if (d != day) return QStringLiteral("başka günün kaydı (%1)").arg(date);
    r.time = line.mid(23, 8);
    if (!QTime::fromString(r.time, QStringLiteral("HH:mm:ss")).isValid()) return QStringLiteral("saat okunamadı");
    if (out) *out = r;
    return {};
}

TerminalFile readTerminalFile(const QString& path, const QDate& day, int after, int last) {
    TerminalFile out;
    // A missing file, or one with nothing new, thus leaves the caller's position where it was.
    out.judged = after;
    const QString real = kp::existingCase(path);
    QFile f(real);
    if (!f.exists()) {
        out.problem = QStringLiteral("Terminal dosyası bulunamadı: ") + path;
        return out;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        out.problem = QStringLiteral("Terminal dosyası okunamadı: ") + path + QStringLiteral(" (") + f.errorString() +
                      QStringLiteral(")");
        return out;
    }
    const QByteArray bytes = f.readAll();
    // split gives at least one piece even for an empty file, so takeLast always has something to
    // take.
    QList<QByteArray> pieces = bytes.split('\n');
    // What follows the last line end is a line still being written, unless it is already whole.
    const QByteArray tail = pieces.takeLast();
    int number = 0;
    int skipped = 0;
    auto judge = [&](const QByteArray& raw, bool unfinished) {
        ++number;
        if (number <= after) return;
        if (number > last) {
            if (unfinished) return;
            out.judged = number;
            ++out.beyond;
            return;
        }
        TerminalLine r;
        const QString problem = terminalLineProblem(kp::fromCp1254(raw), day, &r);
        // A 20-character tail leaves `judged` alone, while a valid 31-character one is taken
        // without its line end.
        if (unfinished && !problem.isEmpty()) return;  // not finished yet: looked at again next time
        out.judged = number;
        if (!problem.isEmpty()) {
            // With 23 skipped lines, 20 get their own note and the closing note counts the other
            // 3.
            if (++skipped <= kMaxLineNotes) out.notes << QStringLiteral("Satır %1 alınmadı: %2").arg(number).arg(problem);
            return;
        }
        r.number = number;
        out.lines << r;
    };
    for (const QByteArray& p : pieces) judge(p, false);
    if (!tail.isEmpty()) judge(tail, true);
    if (skipped > kMaxLineNotes)
        out.notes << QStringLiteral("%1 satır daha alınmadı (okunamayan veya başka güne ait)").arg(skipped - kMaxLineNotes);
    return out;
}

}  // namespace kc::entry

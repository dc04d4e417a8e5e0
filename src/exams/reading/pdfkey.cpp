/*
 * Turns pasted text into the rows of an answer key. convert() drives the rest: it cuts the text
 * into lines, tests each one through sliding windows, reduces answer lines to their letters and
 * joins neighbouring ones. No state is kept between calls.
 */
#include "exams/reading/pdfkey.h"

#include <QRegularExpression>

#include "platform/text.h"

namespace kc::pdfkey {
namespace {

const QString kLetters = QStringLiteral("ABCDEX");

bool isLetter(QChar c) { return kLetters.contains(c); }

bool windowQualifies(const QString& w) {
    const bool stop = (w.size() > 1 && w.at(1) == u'.') || (w.size() > 2 && w.at(2) == u'.');
    if (!stop) return false;
    // The blank goes so that a single letter beside it still counts: in "12.A 13.B" the first
    // window "12.A " leaves "A", and 12 is above 0.
    QString tail = w.right(2);
    tail.remove(u' ');
    // contains() is true for an empty string, so a blank tail has to be refused first.
    if (tail.isEmpty() || !kLetters.contains(tail)) return false;
    return kp::val(w.left(2)) > 0;
}

}  // namespace

QStringList splitLines(const QString& text) {
    static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(ends);
    for (QString& l : lines) l.truncate(kMaxLine);
    return lines;
}

bool isAnswerLine(const QString& line) {
    const QString s = kp::trim(line);
    const int n = int(s.size());
    if (n <= 5) return false;
    for (int i = 0; i < n; ++i)
        if (windowQualifies(s.mid(i, 5))) return true;
    return false;
}

QString answerLetters(const QString& line) {
    QString r;
    for (QChar c : line)
        if (isLetter(c)) r += c;
    return r;
}

QStringList convert(const QString& pasted) {
    QStringList out;
    bool inRun = false;
    for (const QString& line : splitLines(pasted)) {
        const bool answers = isAnswerLine(line);
        const QString text = answers ? answerLetters(line) : line;
        if (kp::trim(text).isEmpty()) continue;  // blank lines do not break a run
        if (answers && inRun) {
            out.last() = (out.last() + text).left(kMaxLine);
        } else {
            out.append(text);
        }
        inRun = answers;
    }
    return out;
}

}  // namespace kc::pdfkey

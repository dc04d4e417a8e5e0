/*
 * Calculates on the texts of the bell boxes: it tidies typed times, finds boxes out of order,
 * picks the next bell and decides whether a pending one is due. It also writes the default sound
 * files from the built-in melodies. The time rules keep no state and read no clock; the caller
 * passes in the current second and the times already rung.
 */
#include "bell/bellrules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/media/player.h"
#include "platform/text.h"

// Stands outside the namespaces because Q_INIT_RESOURCE cannot be used inside one.
static void initMelodyResource() { Q_INIT_RESOURCE(melodies); }

namespace kc::bell {

namespace {

int number(const QString& t) { return int(kp::val(t)); }
QString pad(const QString& t) { return (QStringLiteral("00") + kp::trim(t)).right(2); }

// Our own melodies, shipped as note lists (data/melodies): "<Hz> <ms>" a line, "#" a comment.
QList<kp::Tone> melody(const QString& name) {
    initMelodyResource();
    QFile f(QStringLiteral(":/melodies/%1.txt").arg(name));
    QList<kp::Tone> notes;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return notes;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QList<QByteArray> parts = raw.trimmed().split(' ');
        // A note needs exactly one space between its two numbers. The `#` test is still needed,
        // since a comment of two words would pass the count.
        if (parts.size() != 2 || raw.startsWith('#')) continue;
        notes.append({parts[0].toDouble(), parts[1].toInt()});
    }
    return notes;
}

}  // namespace

QString normaliseTime(const QString& x) {
    if (kp::trim(x).isEmpty()) return x;
    const int len = kp::trim(x).length();
    // The last colon divides the text, so "8:30:15" leaves "8:30" as the hour and fails the digit
    // test. A colon in first place counts as none.
    const int c = x.left(len).lastIndexOf(u':');  // 0-based
    QString h, m;
    if (c > 0) {
        h = kp::trim(x.left(c));
        // Up to three characters are taken, so "8:305" is read as 305 minutes and ends as "08:00",
        // not as "08:30".
        m = x.mid(c + 1, 3);
    } else {
        h = x.left(2);
        m = x.mid(2, 3);
    }
    // Only digits make a time: "8a:30" or "-5" is no hour, and is marked as an hour past 23 is
    // rather than stored as the half-time VAL would read out of it.
    const auto digits = [](const QString& t) {
        const QString v = kp::trim(t);
        return std::all_of(v.begin(), v.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    };
    if (!digits(h) || !digits(m) || number(h) >= 24) return QStringLiteral("**:**");
    return pad(h) + u':' + (number(m) < 60 ? pad(m) : QStringLiteral("00"));
}

QList<int> outOfOrder(const QStringList& boxes) {
    QList<int> red;
    int previous = 0;
    for (int b = 0; b < boxes.size(); ++b) {
        const QString& t = boxes[b];
        if (kp::trim(t).isEmpty()) continue;
        // Only a number to compare by: "08:30" gives 8030 and "09:05" gives 9005. Equal times are
        // not reported.
        const int v = number(t.left(2)) * 1000 + number(t.mid(3, 2));
        if (v < previous) red.append(b);
        // A box out of order still becomes the measure for the next: of 09:00, 08:00, 08:30 only
        // the second is reported.
        previous = v;
    }
    return red;
}

int kindRow(int box) {
    // Box 0 is taken out first, because 0 % 3 would make it an exit bell.
    if (box == 0) return 1;
    switch (box % 3) {
    case 1: return 1;
    case 2: return 2;
    default: return 3;
    }
}

QString boxCaption(int box) {
    if (box == 0) return QStringLiteral("Toplanma zili");
    static const char* names[] = {"Çıkış", "Giriş", "Öğretmen"};
    return QString::fromUtf8(names[box % 3]);
}

int boxSeconds(const QString& time) {
    const QString t = kp::trim(time);
    return number(t.left(2)) * 3600 + number(t.right(2)) * 60;
}

NextBell chooseNext(const QStringList& boxes, int nowSeconds, const QSet<int>& rung) {
    NextBell next;
    // At 08:30:45 (30645) now becomes 30600, so a bell at 08:30 counts as passed: a choice made
    // within a bell's own minute skips that bell.
    const int now = nowSeconds - nowSeconds % 60;
    for (int b = 0; b < boxes.size(); ++b) {
        const QString t = kp::trim(boxes[b]);
        const int v = boxSeconds(t);
        const bool passed = !t.isEmpty() && (now >= v || rung.contains(v));
        // Blank boxes get an entry too (false), so `passed` keeps the same indexes as `boxes`.
        next.passed.append(passed);
        if (t.isEmpty() || passed) continue;
        if (next.box < 0 || v <= next.seconds) {
            next.box = b;
            next.seconds = v;
        }
    }
    return next;
}

Due dueState(int pending, int now) {
    // For a bell at 08:30 (30600), 30599 is not yet due, 30600 to 30659 rings and 30660 is missed.
    if (now < pending) return Due::NotYet;
    return now - pending < 60 ? Due::Ring : Due::Missed;
}

QString defaultSound(int kindRow) {
    switch (kindRow) {
    case 1: return QStringLiteral("ozl/giris.wav");
    case 2: return QStringLiteral("ozl/ogretmen.wav");
    default: return QStringLiteral("ozl/cikis.wav");
    }
}

bool installDefaultSounds(const QString& folder) {
    bool ok = true;
    for (int k = 1; k <= 3; ++k) {
        const QString path = QDir(folder).filePath(defaultSound(k));
        // A file that is already there is never overwritten, whatever it contains.
        if (QFileInfo::exists(path)) continue;
        // The base name ties sound and melody together: `ozl/giris.wav` is made from
        // `:/melodies/giris.txt`.
        const QList<kp::Tone> notes = melody(QFileInfo(path).completeBaseName());
        // `ok` stands last so that one failed file does not keep the following ones from being
        // written.
        ok = !notes.isEmpty() && QDir().mkpath(QFileInfo(path).absolutePath()) && kp::writeToneWav(path, notes) && ok;
    }
    return ok;
}

}  // namespace kc::bell

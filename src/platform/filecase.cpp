/*
 * Walks a path from left to right, keeping in `found` the part already resolved, and lists a
 * folder only when a part's exact spelling is not in it.
 */
#include "platform/filecase.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kp {

QString existingCase(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QStringList parts = path.split(u'/');
    QString found;  // the part of the path resolved so far
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (i == 0 && part.isEmpty()) {  // an absolute path
            found = QStringLiteral("/");
            continue;
        }
        auto join = [&found](const QString& p) {
            if (found.isEmpty()) return p;
            return found.endsWith(u'/') ? found + p : found + u'/' + p;
        };
        // An empty part adds at most one slash, so "a//b" resolves to "a/b".
        if (part.isEmpty() || part == u"." || part == u".." || QFileInfo::exists(join(part))) {
            found = join(part);
            continue;
        }
        QString match;
        const QDir dir(found.isEmpty() ? QStringLiteral(".") : found);
        // Sorted by name, so among entries that differ only in case the first in that order is
        // taken.
        const QStringList names =
            dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& n : names)
            if (n.compare(part, Qt::CaseInsensitive) == 0) {
                match = n;
                break;
            }
        if (match.isEmpty()) {  // missing: the rest stays as given
            // The missing part itself is included: with "b" missing from "A", "a/b/c" gives
            // "A/b/c".
            QString rest = parts.mid(i).join(u'/');
            return join(rest);
        }
        found = join(match);
    }
    return found;
}

}  // namespace kp

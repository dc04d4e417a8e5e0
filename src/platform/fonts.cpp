/*
 * Finds the font files in folders placed relative to the executable and registers them with Qt,
 * remembering the count in a static.
 */
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

namespace kp {

QStringList programFontFolders() {
    const QDir exe(QCoreApplication::applicationDirPath());
    return {exe.filePath(QStringLiteral("fonts")), exe.filePath(QStringLiteral("../fonts")),
            exe.filePath(QStringLiteral("../share/kurum/fonts"))};
}

int loadProgramFonts() {
    static int loaded = -1;
    if (loaded >= 0) return loaded;
    // Set before the search, so a search that finds nothing is remembered as 0 and not repeated on
    // the next call.
    loaded = 0;
    for (const QString& folder : programFontFolders()) {
        const QDir dir(folder);
        const QStringList files = dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name);
        for (const QString& f : files)
            if (QFontDatabase::addApplicationFont(dir.filePath(f)) >= 0) ++loaded;
        if (loaded > 0) break;
    }
    return loaded;
}

}  // namespace kp

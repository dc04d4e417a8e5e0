// The fonts the layouts name come with the program: the build puts them beside it and the start
// registers them, whatever the machine has installed.
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/fonts.h"

TEST(ProgramFonts, TheLayoutFontsAreShippedAndLoaded) {
    const QStringList folders = kp::programFontFolders();
    ASSERT_FALSE(folders.isEmpty());
    QString found;
    for (const QString& f : folders)
        if (QDir(f).exists(QStringLiteral("DejaVuSans.ttf"))) {
            found = f;
            break;
        }
    ASSERT_FALSE(found.isEmpty()) << "no fonts/ beside " << folders.join(u' ').toStdString();
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf", "DejaVuSerif.ttf"})
        EXPECT_TRUE(QDir(found).exists(QString::fromLatin1(file))) << file;

    const int loaded = kp::loadProgramFonts();
    EXPECT_EQ(loaded, int(QDir(found).entryList({QStringLiteral("*.ttf")}, QDir::Files).size()));
    EXPECT_EQ(kp::loadProgramFonts(), loaded) << "once per process";
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setBold(true);
    EXPECT_TRUE(QFontInfo(bold).exactMatch());
    EXPECT_EQ(QFontInfo(bold).family(), QStringLiteral("DejaVu Sans"));
}

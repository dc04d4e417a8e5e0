// Test entry: a QApplication on the offscreen platform, then every test.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every test runs as on a PC whose language is English: dates, names and numbers the program
    // writes must be Turkish all the same.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    qunsetenv("LANGUAGE");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kp::loadProgramFonts();  // the layouts' fonts, as the program loads them
    return RUN_ALL_TESTS();
}

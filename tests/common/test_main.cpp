// Test entry: a QApplication on the offscreen platform, then every test.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/fonts.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    kp::loadProgramFonts();  // the layouts' fonts, as the program loads them
    return RUN_ALL_TESTS();
}

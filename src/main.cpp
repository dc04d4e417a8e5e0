#include <QApplication>

#include "app/plugins.h"
#include "core/startup.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kp::loadProgramFonts();  // the fonts the report layouts name, shipped with the program
    kc::registerPlugins();
    return kc::runProgram();
}

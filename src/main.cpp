#include <QApplication>

#include "app/plugins.h"
#include "core/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kc::registerPlugins();
    return kc::runProgram();
}

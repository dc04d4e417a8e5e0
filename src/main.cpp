#include <QApplication>

#include "core/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return kc::runProgram();
}

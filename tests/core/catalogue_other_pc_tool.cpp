// Another PC on the same program folder, for the catalogue tests.
//   catalogue_other_pc_tool open <table>   opens the table shared; exit code 0 when it could
//   catalogue_other_pc_tool hold <table>   opens it exclusively, prints "held", keeps it until
//                                          its standard input closes
//   catalogue_other_pc_tool share <table>  the same, opened shared (as another PC's main menu
//                                          keeps the day's log)
#include <QCoreApplication>
#include <cstdio>

#include "platform/table.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return 2;
    const bool hold = args[1] == QLatin1String("hold") || args[1] == QLatin1String("share");
    auto t = kp::Table::open(args[2], args[1] == QLatin1String("hold") ? kp::OpenMode::Exclusive : kp::OpenMode::Shared);
    if (!t) {
        std::fprintf(stderr, "%s\n", qPrintable(t.message()));
        return 1;
    }
    if (hold) {
        std::printf("held\n");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    }
    t.value()->close();
    return 0;
}

// Another PC starting the program on the same folder, for the start-up and catalogue tests. The
// working folder is the program folder.
//   first_start_tool start                     runs the start-up up to the first form; exit code 0
//                                              when it reached a start mode, 1 (and its messages on
//                                              standard error) when it stopped
//   first_start_tool start-after <go>          the same, once the file <go> exists
//   first_start_tool start-kill <table> <us>   the start-up, killed (SIGKILL) <us> microseconds
//                                              after the making of <table> began
//   first_start_tool create <name> <mode> <go> waits until the file <go> exists, then opens table
//                                              <name> (folder mode <mode>) through the catalogue
//                                              and prints the number of rows it found there
//   first_start_tool log <rows> <go>           waits for <go>, then writes <rows> rows into the
//                                              day's activity log; exit code 1 at the first failure
#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "core/activitylog.h"
#include "core/catalogue.h"
#include "core/context.h"
#include "core/startup.h"
#include "platform/dialogs.h"
#include "platform/workspace.h"

namespace {

void waitFor(const QString& go) {
    while (!QFileInfo::exists(go)) QThread::usleep(200);
}

// Scripted dialogs that kill the process a moment after a table's creation message.
class KillingDialogs final : public kp::Dialogs {
public:
    KillingDialogs(QString table, int micros) : table_(std::move(table)), micros_(micros) {}
    void wait(const QString& text, int, bool) override {
        if (!text.contains(table_ + QStringLiteral(".dbf "))) return;
        const int us = micros_;
        std::thread([us] {
            ::usleep(useconds_t(us));
            std::raise(SIGKILL);
        }).detach();
    }
    void clearWait() override {}
    kp::Answer message(const QString&, kp::Buttons, const QString&, kp::Icon, kp::Answer a) override { return a; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
    QString input(const QString&, const QString&, const QString&, bool* ok) override {
        if (ok) *ok = false;
        return {};
    }

private:
    QString table_;
    int micros_;
};

int fail(const QString& why) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    kp::ScriptedDialogs dialogs;
    kp::setDialogs(&dialogs);
    kc::resetContext();

    if (args[1] == QLatin1String("start-kill") && args.size() == 4) {
        static KillingDialogs killing(args[2], args[3].toInt());
        kp::setDialogs(&killing);
        (void)kc::prepareStart();
        return 3;  // not killed: the table was there already
    }
    if (args[1] == QLatin1String("start-after") && args.size() == 3) waitFor(args[2]);
    if (args[1] == QLatin1String("start") || args[1] == QLatin1String("start-after")) {
        const kc::StartMode mode = kc::prepareStart();
        kp::ws().closeAll();
        if (mode == kc::StartMode::Exit) return fail(dialogs.texts(QStringLiteral("message")).join(u'\n'));
        std::printf("%d\n", int(mode));
        return 0;
    }
    if (args[1] == QLatin1String("create") && args.size() == 5) {
        kc::ctx().ak_yil = 2014;
        waitFor(args[4]);
        const QString name = args[2].toLower();
        if (kp::Status s = kc::dosyaac(name, args[3].toInt()); !s) return fail(s.message());
        std::printf("%d\n", kp::ws()[name].reccount());
        kp::ws().closeAll();
        return 0;
    }
    if (args[1] == QLatin1String("log") && args.size() == 4) {
        waitFor(args[3]);
        const int rows = args[2].toInt();
        for (int i = 0; i < rows; ++i)
            if (kp::Status s = kc::logYaz(QStringLiteral("YEDEK"), QStringLiteral("deneme"), QString::number(i),
                                          QStringLiteral("deneme")); !s)
                return fail(s.message());
        kp::ws().closeAll();
        return 0;
    }
    return 2;
}

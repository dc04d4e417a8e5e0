// Another PC taking payments: in program folder argv[1] (school year 2014) it opens the accounting
// tables for student argv[2] (whose account row must exist), prints "ready", waits for a line on
// its input and then takes payments of 1 lira each through the payment entry until the payments
// table holds argv[3] rows. A slow PC (argv[4] milliseconds, not 0) pauses that long between the sum
// of the payments and its write, and, the first time the table is three rows short of the end,
// waits there up to a second for the other PC to reach the end, and a little more for its last
// save to end. A save refused because the other PC held the lock too long is taken again (200 times
// at most). Prints "ok <payments taken>" or
// "failed: <message>".
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

#include "accounting/account.h"
#include "accounting/payment.h"
#include "core/activitylog.h"
#include "core/context.h"
#include "platform/table.h"
#include "platform/workspace.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    kc::Context& c = kc::ctx();
    c.ak_yil = 2014;
    c.ogrdosya = QStringLiteral("ogrenci");
    c.mf_adsoy = QStringLiteral("Kasa");
    c.logdosya = kc::todayLogName();
    c.a_ogrenci = QString::fromUtf8(argv[2]);
    c.muhislem = 1;
    if (!kc::accounting::prepareEntry(1) || !kc::accounting::prepareAccount()) {
        std::puts("failed: open");
        return 3;
    }
    std::puts("ready");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    const int rows = std::atoi(argv[3]);
    const int pause = argc > 4 ? std::atoi(argv[4]) : 0;
    kp::Table& payments = kp::ws()[QStringLiteral("muhodeme2")];
    int taken = 0;
    bool waitedOnce = false;
    int lockRetries = 0;
    for (;;) {
        payments.refresh();
        if (payments.reccount() >= rows) break;
        c.gelyer = QStringLiteral("Y");
        kc::accounting::PaymentEntry e = kc::accounting::openPayment();
        e.amount = kp::Decimal::fromInt(1);
        auto r = kc::accounting::savePayment(e, [&] {
            if (pause == 0) return;
            QThread::msleep(pause);
            payments.refresh();
            if (waitedOnce || payments.reccount() < rows - 3) return;
            waitedOnce = true;
            QElapsedTimer waited;
            waited.start();
            for (; payments.reccount() < rows && waited.elapsed() < 1000; payments.refresh()) QThread::msleep(10);
            QThread::msleep(200);  // the other PC's last save ends
        });
        // The other PC held the table longer than the lock waits (a loaded machine): nothing was
        // written; the cashier presses again.
        if (!r && r.message().contains(QStringLiteral("kilitlenemedi")) && ++lockRetries < 200) continue;
        if (!r) {
            std::printf("failed: %s\n", r.message().toUtf8().constData());
            return 0;
        }
        ++taken;
    }
    std::printf("ok %d\n", taken);
    return 0;
}

// Another PC booking a slot: in program folder argv[1] (school year 2014) it paints the week of
// Monday 14/03/2016 for teacher argv[2] and student argv[3], checks cell (3, 2) as the office grid
// does with a teacher maximum of 1, prints "ready", waits for a line on its input and then books
// the slot, pausing between its second look at the table and the write. Prints "ok", "refused" or "failed: <message>".
#include <QApplication>
#include <QDir>
#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

#include "core/catalogue.h"
#include "core/context.h"
#include "platform/workspace.h"
#include "sessions/booking/rules.h"

using namespace kc::booking;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 4) return 2;
    QDir::setCurrent(QString::fromLocal8Bit(argv[1]));
    kc::ctx().ak_yil = 2014;
    for (const char* name : {"birebir", "birebir_s"})
        if (!kc::dosyaac(QString::fromUtf8(name), kc::YearFolder)) return 3;
    kp::Table& birebir = kp::ws()[QStringLiteral("birebir")];
    const QString teacher = QString::fromUtf8(argv[2]), student = QString::fromUtf8(argv[3]);
    const QDate monday(2016, 3, 14);
    BookingWeek w = weekFor(birebir, kp::ws()[QStringLiteral("birebir_s")], monday, teacher, student, QStringLiteral("10-A"));
    Limits l;
    l.ogretmenmax = 1;
    l.today = QDate(2016, 3, 13);
    l.lastDate = l.today.addDays(99);
    SaveRequest r;
    r.day = 3;
    r.hour = 2;
    r.date = w.dateOf(3);
    r.panelHour = 2;
    if (checkSave(w, r, l).refused()) {
        std::puts("refused");
        return 0;
    }
    std::puts("ready");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    SessionFields f;
    f.date = r.date;
    f.hour = 2;
    f.start = QStringLiteral("09:00");
    // A slow PC: a pause between the second look at the table and the write.
    const BookResult b = writeSession(birebir, w, 3, 2, f, l, [](const BookingWeek&) {
        QThread::msleep(300);
        return QString();
    });
    if (!b.status) std::printf("failed: %s\n", b.status.message().toUtf8().constData());
    else std::puts(b.refusal.isEmpty() ? "ok" : "refused");
    return 0;
}

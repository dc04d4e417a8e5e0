// A second process for the shared-table tests.
//   dbf_append_tool append <table> <who> <count>   appends <count> rows (who, seq, check, memo),
//                                                  printing each seq once its append returned
//   dbf_append_tool fill <table> <field> <count>   writes rec * 7 into <field> of rows 1..count
//   dbf_append_tool hold <table> - <ms>             holds the table exclusively for <ms> ms
//   dbf_append_tool incr <table> <field> <count>   adds 1 to <field> of row 1, <count> times, each
//                                                  under the record lock (read, change, write)
//   dbf_append_tool pack <table> - <rounds>         exclusively, <rounds> times: appends 20 rows,
//                                                  deletes the 10 oldest, packs; prints each round
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstdio>

#include "platform/table.h"

using namespace kp;

// The check text a row of `who` and `seq` carries (so a torn row shows).
static QString checkText(const QString& who, int seq) {
    return (who + QString::number(seq) + u'/').repeated(6).left(40);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() < 5) {
        std::fprintf(stderr, "usage: dbf_append_tool append|fill <table> <who|field> <count>\n");
        return 2;
    }
    if (a[1] == u"hold") {
        auto x = Table::open(a[2], OpenMode::Exclusive);
        if (!x) {
            std::fprintf(stderr, "%s\n", x.message().toUtf8().constData());
            return 1;
        }
        std::printf("ok\n");
        std::fflush(stdout);
        QThread::msleep(a[4].toULong());
        return 0;
    }
    if (a[1] == u"pack") {
        auto x = Table::open(a[2], OpenMode::Exclusive);
        if (!x) {
            std::fprintf(stderr, "%s\n", x.message().toUtf8().constData());
            return 1;
        }
        Table& t = *x.value();
        int seq = 0;
        for (t.goTop(); !t.eof(); t.skip()) seq = std::max(seq, int(t.n("seq")));
        for (int round = 1; round <= a[4].toInt(); ++round) {
            for (int i = 0; i < 20; ++i) {
                ++seq;
                Status s = t.append({{"who", "pack"}, {"seq", seq}, {"check", checkText("pack", seq)},
                                     {"memo", checkText("pack", seq) + QStringLiteral("ğüşıöç")}});
                if (!s) return 1;
            }
            t.goTop();
            for (int i = 0; i < 10 && !t.eof(); ++i, t.skip())
                if (!t.deleteRecord()) return 1;
            if (Status s = t.pack(); !s) {
                std::fprintf(stderr, "%s\n", s.message().toUtf8().constData());
                return 1;
            }
            std::printf("%d\n", round);
            std::fflush(stdout);
        }
        return 0;
    }
    auto r = Table::open(a[2], OpenMode::Shared);
    if (!r) {
        std::fprintf(stderr, "%s\n", r.message().toUtf8().constData());
        return 1;
    }
    Table& t = *r.value();
    const int count = a[4].toInt();
    if (a[1] == u"append") {
        const QString who = a[3];
        for (int i = 1; i <= count; ++i) {
            Status s = t.append({{"who", who}, {"seq", i}, {"check", checkText(who, i)},
                                 {"memo", checkText(who, i) + QStringLiteral("ğüşıöç")}});
            if (!s) {
                std::fprintf(stderr, "%s\n", s.message().toUtf8().constData());
                return 1;
            }
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
    } else if (a[1] == u"fill") {
        for (int rec = 1; rec <= count; ++rec) {
            if (!t.go(rec)) return 3;
            Status s = t.replace(a[3], rec * 7);
            if (!s) {
                std::fprintf(stderr, "%s\n", s.message().toUtf8().constData());
                return 1;
            }
        }
    } else if (a[1] == u"incr") {
        for (int k = 0; k < count; ++k) {
            if (!t.go(1)) return 3;
            if (Status s = t.lockRecord(); !s) {
                std::fprintf(stderr, "%s\n", s.message().toUtf8().constData());
                return 1;
            }
            Status s = t.replace(a[3], t.n(a[3]) + 1);
            t.unlockRecord();
            if (!s) {
                std::fprintf(stderr, "%s\n", s.message().toUtf8().constData());
                return 1;
            }
        }
    } else {
        return 2;
    }
    return 0;
}

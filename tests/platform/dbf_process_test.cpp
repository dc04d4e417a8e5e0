// Several processes on one table file: concurrent appends and record writes lose nothing and
// tear nothing; a process killed during appends leaves a table with every completed row.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QThread>
#include <random>
#include <set>

#include "common/fixture.h"
#include "platform/table.h"

using namespace kp;

namespace {

QString checkText(const QString& who, int seq) { return (who + QString::number(seq) + u'/').repeated(6).left(40); }

class DbfProcesses : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        auto r = Table::create(path("ortak.dbf"),
                               {{"who", 'C', 10}, {"seq", 'N', 8}, {"check", 'C', 40}, {"memo", 'M'},
                                {"a", 'N', 8}, {"b", 'N', 8}},
                               OpenMode::Shared);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        r.value()->close();
    }

    std::unique_ptr<QProcess> start(const QStringList& args) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(kt::toolPath("dbf_append_tool"), args);
        EXPECT_TRUE(p->waitForStarted(10000)) << kt::toolPath("dbf_append_tool").toStdString();
        return p;
    }

    static void finish(QProcess& p) {
        ASSERT_TRUE(p.waitForFinished(180000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }

    // Every row is whole: its check text and memo match its who and seq.
    static void expectIntact(Table& t) {
        int torn = 0;
        for (t.goTop(); !t.eof(); t.skip()) {
            const QString who = t.s("who");
            const int seq = int(t.n("seq"));
            if (t.s("check") != checkText(who, seq) || t.memo("memo") != checkText(who, seq) + QStringLiteral("ğüşıöç")) ++torn;
        }
        EXPECT_EQ(torn, 0);
    }
};

}  // namespace

TEST_F(DbfProcesses, TwoProcessesAppendingAtOnceLoseNothing) {
    auto p1 = start({"append", path("ortak.dbf"), "bir", "5000"});
    auto p2 = start({"append", path("ortak.dbf"), "iki", "5000"});
    finish(*p1);
    finish(*p2);

    auto r = Table::open(path("ortak.dbf"));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    Table& t = *r.value();
    EXPECT_EQ(t.reccount(), 10000);
    expectIntact(t);
    std::map<QString, std::vector<int>> seqs;
    for (t.goTop(); !t.eof(); t.skip()) seqs[t.s("who")].push_back(int(t.n("seq")));
    ASSERT_EQ(seqs.size(), 2u);
    for (auto& [who, v] : seqs) {
        ASSERT_EQ(v.size(), 5000u) << who.toStdString();
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(v[size_t(i)], i + 1) << who.toStdString();
    }
}

TEST_F(DbfProcesses, KilledDuringAppendsLeavesEveryCompletedRow) {
    auto p = start({"append", path("ortak.dbf"), "kill", "1000000"});
    int reported = 0;
    QByteArray pending;
    while (reported < 1500 && p->waitForReadyRead(20000)) {
        pending += p->readAllStandardOutput();
        const int nl = int(pending.lastIndexOf('\n'));
        if (nl < 0) continue;
        const QList<QByteArray> lines = pending.left(nl).split('\n');
        reported = lines.last().trimmed().toInt();
        pending = pending.mid(nl + 1);
    }
    p->kill();  // SIGKILL, at whatever point the appends are
    p->waitForFinished(10000);
    ASSERT_GE(reported, 1500);

    auto r = Table::open(path("ortak.dbf"));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    Table& t = *r.value();
    EXPECT_GE(t.reccount(), reported);
    expectIntact(t);
    int expect = 1;
    for (t.goTop(); !t.eof(); t.skip(), ++expect) ASSERT_EQ(int(t.n("seq")), expect);
    // The table goes on working after the crash. (A row the killed process had written but not
    // yet counted in the header was never confirmed to it: the next append goes in its place.)
    const int before = t.reccount();
    ASSERT_TRUE(t.append({{"who", "sonra"}, {"seq", 1}, {"check", checkText("sonra", 1)},
                          {"memo", checkText("sonra", 1) + QStringLiteral("ğüşıöç")}}));
    EXPECT_EQ(t.recno(), t.reccount());
    EXPECT_EQ(t.reccount(), before + 1);
    expectIntact(t);
}

TEST_F(DbfProcesses, ConcurrentWritesToOneRowKeepBothFields) {
    {
        auto r = Table::open(path("ortak.dbf"));
        ASSERT_TRUE(r.ok());
        for (int i = 0; i < 2000; ++i) ASSERT_TRUE(r.value()->append({{"who", "x"}}));
    }
    auto p1 = start({"fill", path("ortak.dbf"), "a", "2000"});
    auto p2 = start({"fill", path("ortak.dbf"), "b", "2000"});
    finish(*p1);
    finish(*p2);
    auto r = Table::open(path("ortak.dbf"));
    ASSERT_TRUE(r.ok());
    Table& t = *r.value();
    int wrong = 0;
    for (t.goTop(); !t.eof(); t.skip())
        if (int(t.n("a")) != t.recno() * 7 || int(t.n("b")) != t.recno() * 7 || t.s("who") != u"x"_qs) ++wrong;
    EXPECT_EQ(wrong, 0);
}

TEST_F(DbfProcesses, ReadChangeWriteUnderTheRecordLockLosesNoIncrement) {
    {
        auto r = Table::open(path("ortak.dbf"));
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(r.value()->append({{"who", "sayac"}, {"a", 0}}));
    }
    auto p1 = start({"incr", path("ortak.dbf"), "a", "1500"});
    auto p2 = start({"incr", path("ortak.dbf"), "a", "1500"});
    finish(*p1);
    finish(*p2);
    auto r = Table::open(path("ortak.dbf"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value()->n("a"), 3000);
}

TEST_F(DbfProcesses, ATableHeldExclusivelyElsewhereGivesAClearMessage) {
    auto p = start({"hold", path("ortak.dbf"), "-", "60000"});
    ASSERT_TRUE(p->waitForReadyRead(20000));
    ASSERT_EQ(p->readLine().trimmed(), "ok");
    for (OpenMode m : {OpenMode::Shared, OpenMode::Exclusive}) {
        auto r = Table::open(path("ortak.dbf"), m);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.message().toStdString(),
                  (path("ortak.dbf") + QStringLiteral(" başka bir kullanıcı tarafından kullanılıyor.")).toStdString());
    }
    p->kill();  // the holder dies: the system drops its locks with it
    p->waitForFinished(10000);
    EXPECT_TRUE(Table::open(path("ortak.dbf"), OpenMode::Exclusive).ok());
}

// A process killed at any moment of its packs (of a table with memos) leaves a table that opens,
// with every row whole and its memo its own, in order: the old table or the new one.
TEST_F(DbfProcesses, KilledDuringPacksLeavesTheOldOrTheNewTable) {
    std::mt19937 rng(5);
    // (Of 80 such kills, 10 came after a pack's mark and were finished by the open.)
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE(trial);
        auto p = start({"pack", path("ortak.dbf"), "-", "100000"});
        const int wantRounds = 2 + int(rng() % 6);
        int rounds = 0;
        while (rounds < wantRounds && p->waitForReadyRead(20000))
            rounds = p->readAllStandardOutput().trimmed().split('\n').last().toInt();
        QThread::usleep(rng() % 20000);  // somewhere inside a round
        p->kill();
        p->waitForFinished(10000);
        ASSERT_GE(rounds, wantRounds);
        auto r = Table::open(path("ortak.dbf"));
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        Table& t = *r.value();
        expectIntact(t);
        int last = 0, rows = 0;
        for (t.goTop(); !t.eof(); t.skip(), ++rows) {
            EXPECT_GT(int(t.n("seq")), last);
            last = int(t.n("seq"));
        }
        EXPECT_GE(rows, 10);
        EXPECT_FALSE(QFile::exists(path("ortak.dbf.packed")));
    }
}

// Rows another process changes while this one holds the table open with a tag on the changed
// field: the tag follows (through the change journal for a few hundred changes, by reading again
// for more), in the order a fresh open builds.
TEST_F(DbfProcesses, TagsFollowRowsChangedByAnotherProcess) {
    auto r = Table::open(path("ortak.dbf"));
    ASSERT_TRUE(r.ok());
    Table& t = *r.value();
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(t.append({{"who", "x"}, {"a", (i * 7919) % 2000}}));
    ASSERT_TRUE(t.addTag({"ax", "a", true}));
    auto orderOf = [](Table& u) {
        QList<int> recs;
        for (u.goTop(); !u.eof(); u.skip()) recs << u.recno();
        return recs;
    };
    for (const char* changes : {"300", "2000"}) {
        SCOPED_TRACE(changes);
        auto p = start({"fill", path("ortak.dbf"), "a", changes});
        finish(*p);
        const QList<int> here = orderOf(t);
        auto fresh = Table::open(path("ortak.dbf"));
        ASSERT_TRUE(fresh.ok());
        ASSERT_TRUE(fresh.value()->setOrder("ax"));
        EXPECT_EQ(here, orderOf(*fresh.value()));
        t.goTop();
        EXPECT_EQ(t.recno(), QString::fromLatin1(changes).toInt());  // its rec * 7 is now the largest
    }
}

// Rows read at once (few large reads) show what another process wrote: its changes to many rows
// and the rows it appended, as a fresh open reads them.
TEST_F(DbfProcesses, ManyRowsReadAtOnceSeeAnotherProcesssWrites) {
    auto r = Table::open(path("ortak.dbf"));
    ASSERT_TRUE(r.ok());
    Table& t = *r.value();
    for (int i = 0; i < 2000; ++i) ASSERT_TRUE(t.append({{"who", "x"}, {"b", i % 50}}));
    ASSERT_TRUE(t.addTag({"bx", "b"}));
    const QString high = QStringLiteral("%1").arg(9, 8);  // b 0..9 and blank b (rows appended by the tool)
    auto atOnce = [&](Table& u) {
        QStringList out;
        u.readRows(u.keyRange("bx", QString(), high), [&](const Table& row) {
            out << QStringLiteral("%1 %2 %3 %4").arg(row.recno()).arg(row.s("who")).arg(row.n("a")).arg(row.s("check"));
        });
        return out;
    };
    const QStringList before = atOnce(t);
    EXPECT_EQ(before.size(), 400);
    for (const QStringList& args : {QStringList{"fill", path("ortak.dbf"), "a", "300"}, QStringList{"fill", path("ortak.dbf"), "a", "2000"},
                                    QStringList{"append", path("ortak.dbf"), "p", "30"}}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        auto p = start(args);
        finish(*p);
        auto fresh = Table::open(path("ortak.dbf"));
        ASSERT_TRUE(fresh.ok());
        ASSERT_TRUE(fresh.value()->addTag({"bx", "b"}));
        const QStringList here = atOnce(t);
        EXPECT_EQ(here, atOnce(*fresh.value()));
        EXPECT_NE(here, before);
    }
    EXPECT_TRUE(atOnce(t).join(u'\n').contains(QStringLiteral("1951 x %1").arg(1951 * 7)));
    EXPECT_EQ(atOnce(t).size(), 430);
}

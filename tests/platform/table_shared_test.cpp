// Two openers of one table file (each its own open file description, as two processes are).
#include <gtest/gtest.h>

#include "common/fixture.h"
#include "platform/table.h"
#include "platform/table_lock.h"
#include "platform/table_rows.h"
#include "platform/text.h"

#include <random>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

using namespace kp;

namespace {

class SharedTable : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        auto r = Table::create(path("ortak.dbf"), {{"ad", 'C', 20}, {"puan", 'N', 5}, {"notu", 'M'}}, OpenMode::Shared);
        ASSERT_TRUE(r.ok()) << r.message().toStdString();
        for (const char* n : {"Oya", "Ceren", "Zeynep"}) ASSERT_TRUE(r.value()->append({{"ad", n}}));
        a_ = r.value();
        auto r2 = Table::open(path("ortak.dbf"), OpenMode::Shared);
        ASSERT_TRUE(r2.ok()) << r2.message().toStdString();
        b_ = r2.value();
    }
    TablePtr a_, b_;
};

}  // namespace

TEST_F(SharedTable, RowsAppendedAndChangedElsewhereAreSeen) {
    ASSERT_TRUE(b_->addTag({"adx", "ad"}));
    b_->goBottom();
    b_->skip();
    ASSERT_TRUE(b_->eof());
    ASSERT_TRUE(a_->append({{"ad", "Ali"}, {"notu", "a notu"}}));
    EXPECT_EQ(b_->reccount(), 4);
    EXPECT_TRUE(b_->eof());  // a row appended elsewhere does not end this side's EOF
    EXPECT_EQ(b_->recno(), 5);
    EXPECT_EQ(b_->reccount(), 4);
    EXPECT_TRUE(b_->seek("ali"));
    EXPECT_EQ(b_->recno(), 4);
    EXPECT_EQ(b_->memo("notu"), u"a notu"_qs);

    a_->go(3);
    ASSERT_TRUE(a_->replace("ad", "Bora"));
    ASSERT_TRUE(a_->replace("puan", 90));
    b_->goTop();  // Ali, Bora, Ceren, Oya (two changes elsewhere: everything is read again)
    QStringList seen;
    for (; !b_->eof(); b_->skip()) seen << b_->s("ad");
    EXPECT_EQ(seen, QStringList({"Ali", "Bora", "Ceren", "Oya"}));
    EXPECT_FALSE(b_->seek("zey"));
    ASSERT_TRUE(b_->seek("bor"));
    EXPECT_EQ(b_->n("puan"), 90);

    a_->go(2);
    ASSERT_TRUE(a_->replace("ad", "Aaa"));  // exactly one change: the other side reads just it
    b_->goTop();
    EXPECT_EQ(b_->s("ad"), u"Aaa"_qs);
    EXPECT_EQ(b_->recno(), 2);
    b_->skip();
    EXPECT_EQ(b_->s("ad"), u"Ali"_qs);
    a_->go(1);
    ASSERT_TRUE(a_->deleteRecord());
    EXPECT_EQ(b_->count(), 3);  // hidden elsewhere too
    // Writes from this side keep the other field written there.
    b_->go(3);
    ASSERT_TRUE(b_->replace("notu", "b notu"));
    a_->go(3);
    EXPECT_EQ(a_->s("ad"), u"Bora"_qs);
    EXPECT_EQ(a_->memo("notu"), u"b notu"_qs);
}

TEST_F(SharedTable, ExclusiveUseShutsOthersOutWithAClearMessage) {
    // A third opener closing its descriptor does not drop the locks of the others (open file
    // description locks; plain POSIX locks would all go with any close in this process).
    auto third = Table::open(path("ortak.dbf"), OpenMode::Shared);
    ASSERT_TRUE(third.ok());
    third.value()->close();
    auto x = Table::open(path("ortak.dbf"), OpenMode::Exclusive);
    ASSERT_FALSE(x.ok());
    EXPECT_TRUE(x.message().contains(path("ortak.dbf"))) << x.message().toStdString();
    EXPECT_TRUE(x.message().contains(u"başka bir kullanıcı tarafından kullanılıyor"_qs)) << x.message().toStdString();
    EXPECT_FALSE(a_->pack().ok());  // packing needs exclusive use
    EXPECT_FALSE(a_->zap().ok());

    a_->close();
    b_->close();
    auto e = Table::open(path("ortak.dbf"), OpenMode::Exclusive);
    ASSERT_TRUE(e.ok()) << e.message().toStdString();
    auto s = Table::open(path("ortak.dbf"), OpenMode::Shared);
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(u"başka bir kullanıcı tarafından kullanılıyor"_qs));
    e.value()->go(2);
    ASSERT_TRUE(e.value()->deleteRecord());
    ASSERT_TRUE(e.value()->pack());
    EXPECT_EQ(e.value()->reccount(), 2);
    e.value()->close();
    auto again = Table::open(path("ortak.dbf"), OpenMode::Shared);
    ASSERT_TRUE(again.ok()) << again.message().toStdString();  // the packed file is free again
    EXPECT_EQ(again.value()->reccount(), 2);
    again.value()->go(2);
    EXPECT_EQ(again.value()->s("ad"), u"Zeynep"_qs);
}

TEST_F(SharedTable, ALockHeldTooLongIsReportedNotWaitedForeverOn) {
    // Another opener holding record 2's lock byte and the append lock (as a hung process would).
    const QByteArray p = QFile::encodeName(path("ortak.dbf"));
    const int fd = ::open(p.constData(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(lock::take(fd, lock::recordOffset(2), 1, true, false));
    const int saved = lock::waitMs();
    lock::setWaitMs(200);
    a_->go(2);
    Status s = a_->replace("ad", "x");
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(u"kilitli"_qs)) << s.message().toStdString();
    EXPECT_FALSE(a_->deleteRecord().ok());
    a_->go(1);
    EXPECT_TRUE(a_->replace("ad", "y").ok());  // other records are free
    // The header lock held too: appends are refused, and so are writes to free records, whose
    // change counter is only ever written under that lock.
    ASSERT_TRUE(lock::take(fd, lock::kLockPos, 1, true, false));
    EXPECT_FALSE(a_->append().ok());
    s = a_->replace("ad", "z");
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(u"kilitli"_qs)) << s.message().toStdString();
    a_->refresh();
    EXPECT_EQ(a_->s("ad"), u"y"_qs);  // nothing written
    lock::setWaitMs(saved);
    ::close(fd);
    a_->go(2);
    EXPECT_EQ(a_->s("ad"), u"Ceren"_qs);
    EXPECT_TRUE(a_->replace("ad", "x").ok());
    EXPECT_EQ(a_->reccount(), 3);
}

TEST_F(SharedTable, LockRecordKeepsOthersOutUntilUnlocked) {
    const int saved = lock::waitMs();
    lock::setWaitMs(100);
    a_->go(1);
    b_->go(1);
    ASSERT_TRUE(a_->lockRecord());
    EXPECT_FALSE(b_->replace("puan", 1).ok());
    EXPECT_FALSE(b_->lockRecord().ok());
    ASSERT_TRUE(a_->replace("puan", 2));  // the holder writes and keeps the lock
    EXPECT_FALSE(b_->replace("puan", 3).ok());
    b_->go(2);
    EXPECT_TRUE(b_->replace("puan", 4).ok());  // another record
    a_->unlockRecord();
    b_->go(1);
    EXPECT_EQ(b_->n("puan"), 2);
    EXPECT_TRUE(b_->lockRecord());
    EXPECT_TRUE(b_->replace("puan", 5).ok());
    b_->unlockAll();
    a_->go(1);
    EXPECT_TRUE(a_->replace("puan", 6).ok());
    lock::setWaitMs(saved);
}

TEST_F(SharedTable, LockFileKeepsOtherWritersOutWhileItsHolderWrites) {
    const int saved = lock::waitMs();
    lock::setWaitMs(100);
    b_->go(2);
    ASSERT_TRUE(b_->lockRecord());  // a record held elsewhere: the whole table cannot be had
    EXPECT_FALSE(a_->lockFile().ok());
    EXPECT_FALSE(a_->fileLocked());
    b_->unlockAll();

    ASSERT_TRUE(a_->lockFile());
    EXPECT_TRUE(a_->fileLocked());
    b_->go(1);
    EXPECT_FALSE(b_->replace("puan", 1).ok());  // changes, appends and locks elsewhere wait and fail
    EXPECT_FALSE(b_->append({{"ad", "Sude"}}).ok());
    EXPECT_FALSE(b_->lockRecord().ok());
    EXPECT_FALSE(b_->lockFile().ok());
    // The holder appends, changes and locks a record; none of that gives up the table.
    ASSERT_TRUE(a_->append({{"ad", "Ece"}}));
    a_->go(1);
    ASSERT_TRUE(a_->lockRecord());
    ASSERT_TRUE(a_->replace("puan", 7));
    a_->unlockRecord();
    EXPECT_FALSE(b_->append({{"ad", "Sude"}}).ok());
    b_->go(3);
    EXPECT_FALSE(b_->deleteRecord().ok());
    EXPECT_EQ(b_->reccount(), 4);  // readers are not stopped and see the holder's rows

    a_->unlockFile();
    EXPECT_FALSE(a_->fileLocked());
    b_->go(1);
    EXPECT_EQ(b_->n("puan"), 7);
    EXPECT_TRUE(b_->replace("puan", 8).ok());
    EXPECT_TRUE(b_->append({{"ad", "Sude"}}).ok());

    // A record locked before the table keeps its lock after the table is let go.
    a_->go(2);
    ASSERT_TRUE(a_->lockRecord());
    ASSERT_TRUE(a_->lockFile());
    a_->unlockFile();
    b_->go(2);
    EXPECT_FALSE(b_->replace("puan", 9).ok());
    a_->unlockAll();
    EXPECT_TRUE(b_->replace("puan", 9).ok());
    lock::setWaitMs(saved);
}

// The fallback to plain POSIX locks is decided per file system: one share without OFD locks does
// not weaken the locks of tables elsewhere (which keep two openers in this process apart).
TEST(TableLocks, PosixFallbackIsDecidedPerFileSystem) {
    QTemporaryDir here;
    QTemporaryDir other(QStringLiteral("/dev/shm/kurum-kilit-XXXXXX"));
    if (!other.isValid()) GTEST_SKIP() << "/dev/shm yok";
    struct stat a, b;
    ASSERT_EQ(::stat(QFile::encodeName(here.path()).constData(), &a), 0);
    ASSERT_EQ(::stat(QFile::encodeName(other.path()).constData(), &b), 0);
    if (a.st_dev == b.st_dev) GTEST_SKIP() << "tek dosya sistemi";
    auto openTwice = [](const QString& dir, int fds[2]) {
        const QByteArray p = QFile::encodeName(dir + QStringLiteral("/k.dbf"));
        fds[0] = ::open(p.constData(), O_RDWR | O_CREAT, 0666);
        fds[1] = ::open(p.constData(), O_RDWR);
    };
    int posixFds[2], ofdFds[2];
    // (The POSIX one is the scratch file system, so that later tests in this process keep OFD locks.)
    openTwice(other.path(), posixFds);
    openTwice(here.path(), ofdFds);
    lock::usePosixLocks(posixFds[0]);  // as after an EINVAL from this file system
    EXPECT_TRUE(lock::usesPosixLocks(posixFds[1]));
    EXPECT_FALSE(lock::usesPosixLocks(ofdFds[0]));
    // POSIX locks belong to the process: the second descriptor is not kept out.
    ASSERT_TRUE(lock::take(posixFds[0], lock::kLockPos, 1, true, false));
    EXPECT_TRUE(lock::take(posixFds[1], lock::kLockPos, 1, true, false));
    // OFD locks on the other file system still are.
    ASSERT_TRUE(lock::take(ofdFds[0], lock::kLockPos, 1, true, false));
    EXPECT_FALSE(lock::take(ofdFds[1], lock::kLockPos, 1, true, false));
    lock::release(ofdFds[0], lock::kLockPos, 1);
    EXPECT_TRUE(lock::take(ofdFds[1], lock::kLockPos, 1, true, false));
    for (int fd : {posixFds[0], posixFds[1], ofdFds[0], ofdFds[1]}) ::close(fd);
}

// Changes made elsewhere between two moves - a few (read from the change journal), more than the
// journal holds, or with the journal gone (everything read again) - leave this side's tags in the
// order a fresh open builds.
TEST_F(SharedTable, TagsFollowChangesMadeElsewhereByTheChangedRowsOnly) {
    ASSERT_TRUE(b_->addTag({"adx", "UPPER(ad)"}));
    ASSERT_TRUE(b_->addTag({"puanx", "STR(puan,5) + ad", true}));
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(a_->append({{"ad", QStringLiteral("kişi %1").arg(i * 7919 % 200)}, {"puan", i % 13}}));
    std::mt19937 rng(11);
    auto orderOf = [](Table& t, const QString& tag) {
        t.setOrder(tag);
        QList<int> recs;
        for (t.goTop(); !t.eof(); t.skip()) recs << t.recno();
        return recs;
    };
    struct Burst { int changes; bool dropJournal; };
    std::vector<Burst> bursts = {Burst{1, false}, Burst{2, false}, Burst{7, false}, Burst{300, false},
                                 Burst{1500, false}, Burst{5, true}};
    // and one change at a time, each met by the next move (a key moving up or down, a row coming in)
    bursts.insert(bursts.end(), 40, Burst{1, false});
    for (const Burst& b : bursts) {
        SCOPED_TRACE(b.changes);
        for (int k = 0; k < b.changes; ++k) {
            const int rec = 1 + int(rng() % uint32_t(a_->reccount()));
            ASSERT_TRUE(a_->go(rec));
            switch (rng() % 5) {
            case 0: ASSERT_TRUE(a_->replace("ad", QStringLiteral("yeni %1").arg(rng() % 1000))); break;
            case 1: ASSERT_TRUE(a_->replace("puan", int(rng() % 100))); break;
            case 2: ASSERT_TRUE(a_->replace("notu", "değişmez anahtar")); break;
            case 3: ASSERT_TRUE(a_->deleted() ? a_->recall() : a_->deleteRecord()); break;
            default: ASSERT_TRUE(a_->append({{"ad", QStringLiteral("ek %1").arg(k)}, {"puan", k % 50}})); break;
            }
        }
        if (b.dropJournal) QFile::remove(path("ortak.jrn"));
        auto fresh = Table::open(path("ortak.dbf"));
        ASSERT_TRUE(fresh.ok());
        for (const char* tag : {"adx", "puanx"}) {
            EXPECT_EQ(orderOf(*b_, tag), orderOf(*fresh.value(), tag)) << tag;
        }
        b_->setOrder("adx");
        ASSERT_TRUE(a_->go(a_->reccount()));
        EXPECT_TRUE(b_->seek(trUpper(a_->s("ad")))) << a_->s("ad").toStdString();
    }
}

// Many rows rewritten at once are seen elsewhere as the same rows replaced one by one: a batch the
// journal holds by its rows, a larger one by reading everything again; the tags follow both.
TEST_F(SharedTable, RowsRewrittenAtOnceAreSeenElsewhereWithTheirTags) {
    ASSERT_TRUE(b_->addTag({"adx", "UPPER(ad)"}));
    ASSERT_TRUE(b_->addTag({"puanx", "STR(puan,5) + ad", true}));
    std::vector<std::vector<Value>> rows;
    for (int i = 0; i < 2000; ++i) rows.push_back({Value(QStringLiteral("kişi %1").arg(i * 7919 % 2000)), Value(i % 13)});
    ASSERT_TRUE(a_->appendRows({0, 1}, rows));
    auto orderOf = [](Table& t, const QString& tag) {
        t.setOrder(tag);
        QList<int> recs;
        for (t.goTop(); !t.eof(); t.skip()) recs << t.recno();
        return recs;
    };
    ASSERT_EQ(orderOf(*b_, "adx").size(), 2003);
    std::mt19937 rng(3);
    for (int batch : {1, 300, 1500}) {
        SCOPED_TRACE(batch);
        std::vector<int> recs;
        std::vector<std::vector<std::pair<int, Value>>> values;
        for (int k = 0; k < batch; ++k) {
            recs.push_back(1 + k * 2003 / batch);
            values.push_back({{0, Value(QStringLiteral("yeni %1").arg(rng() % 5000))}, {1, Value(int(rng() % 100))}});
        }
        ASSERT_TRUE(replaceRows(*a_, recs, values));
        auto fresh = Table::open(path("ortak.dbf"));
        ASSERT_TRUE(fresh.ok());
        for (const char* tag : {"adx", "puanx"}) EXPECT_EQ(orderOf(*b_, tag), orderOf(*fresh.value(), tag)) << tag;
        b_->setOrder("adx");
        ASSERT_TRUE(a_->go(recs.back()));
        EXPECT_TRUE(b_->seek(trUpper(a_->s("ad")))) << a_->s("ad").toStdString();
        ASSERT_TRUE(b_->go(recs.back()));
        EXPECT_EQ(b_->s("ad"), a_->s("ad"));
        EXPECT_EQ(b_->n("puan"), a_->n("puan"));
    }
}

// Rows read at once by one opener (and kept by it for the next such read) show what another wrote
// before the read: rows appended, fields changed (keys moving rows into the range and out of it),
// rows deleted and recalled - one change, several (found through the change journal) or more than
// the journal holds - and what the other wrote while it held the whole table or a record, which
// does not stop the read. Under its own whole-table lock the reader sees every change made before
// it took the lock.
TEST_F(SharedTable, ManyRowsReadAtOnceSeeWhatAnotherOpenerWrote) {
    for (int i = 0; i < 400; ++i)  // rows 4..403: k03 at 7, 27, 47 ..., k04 at 8, 28, 48 ...
        ASSERT_TRUE(a_->append({{"ad", QStringLiteral("k%1").arg(i % 20, 2, 10, QChar(u'0'))}, {"puan", i}}));
    ASSERT_TRUE(b_->addTag({"adx", "ad"}));
    const QString low = QStringLiteral("k03"), high = QStringLiteral("k04");
    auto atOnce = [&] {
        QStringList out;
        b_->readRows(b_->keyRange("adx", low, high), [&](const Table& r) {
            out << QStringLiteral("%1 %2 %3").arg(r.recno()).arg(r.s("ad")).arg(r.n("puan"));
        });
        return out;
    };
    auto fromAFreshOpen = [&] {
        auto t = Table::open(path("ortak.dbf"), OpenMode::Shared);
        EXPECT_TRUE(t.ok());
        QStringList out;
        for (t.value()->goTop(); !t.value()->eof(); t.value()->skip()) {
            const QString ad = t.value()->s("ad");
            if (ad >= low && (ad <= high || ad.startsWith(high))) out << QStringLiteral("%1 %2 %3").arg(t.value()->recno()).arg(ad).arg(t.value()->n("puan"));
        }
        return out;
    };
    const QStringList before = atOnce();
    EXPECT_EQ(before.size(), 40);
    EXPECT_EQ(before, fromAFreshOpen());

    struct Step {
        const char* what;
        std::function<void()> write;
    } steps[] = {
        {"appended", [&] {
             for (int i = 0; i < 3; ++i) ASSERT_TRUE(a_->append({{"ad", "k03"}, {"puan", 1000 + i}}));
         }},
        {"one change", [&] {
             a_->go(7);
             ASSERT_TRUE(a_->replace("puan", 999));
         }},
        {"several changes", [&] {
             a_->go(8);
             ASSERT_TRUE(a_->replace("ad", "k10"));  // out of the range
             a_->go(33);
             ASSERT_TRUE(a_->replace("ad", "k03"));  // into it
             a_->go(27);
             ASSERT_TRUE(a_->deleteRecord());
             a_->go(47);
             ASSERT_TRUE(a_->replace("puan", 7));
         }},
        {"recalled", [&] {
             a_->go(27);
             ASSERT_TRUE(a_->recall());
         }},
        {"more changes than the journal holds", [&] {
             for (int k = 0; k < 1100; ++k) {
                 a_->go(4 + k % 400);
                 ASSERT_TRUE(a_->replace("puan", k));
             }
         }},
        {"this side's own write", [&] {
             b_->go(67);
             ASSERT_TRUE(b_->replace("puan", 14414));
         }},
        {"rows rewritten at once, here and there", [&] {
             const int puan = b_->fieldIndex("puan");
             ASSERT_TRUE(replaceRows(*b_, {27, 28, 29, 47}, {{{puan, 2727}}, {{puan, 2828}}, {{puan, 2929}}, {{puan, 4747}}}));
             ASSERT_TRUE(replaceRows(*a_, {48, 68}, {{{puan, 4848}}, {{puan, 6868}}}));
         }},
        {"more rows rewritten at once than the journal holds", [&] {
             std::vector<int> recs;
             std::vector<std::vector<std::pair<int, Value>>> rows;
             for (int rec = 4; rec <= 403; ++rec) {
                 recs.push_back(rec);
                 rows.push_back({{a_->fieldIndex("puan"), rec * 3}});
             }
             for (int round = 0; round < 3; ++round) ASSERT_TRUE(replaceRows(*a_, recs, rows));
         }},
        {"under its whole-table lock", [&] {
             ASSERT_TRUE(a_->lockFile());
             a_->go(87);
             ASSERT_TRUE(a_->replace("puan", 64064));
             ASSERT_TRUE(a_->append({{"ad", "k04"}}));
         }},
        {"under its record lock", [&] {
             a_->unlockFile();
             a_->go(107);
             ASSERT_TRUE(a_->lockRecord());
             ASSERT_TRUE(a_->replace("ad", "k04 kilitli"));
         }},
    };
    QStringList last = before;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.write();
        const QStringList now = atOnce();
        EXPECT_EQ(now, fromAFreshOpen());
        EXPECT_NE(now, last);
        last = now;
    }
    a_->unlockAll();
    // Changes made before this side locks the table, read under its lock.
    (void)atOnce();
    a_->go(7);
    ASSERT_TRUE(a_->replace("puan", 4004));
    a_->go(127);
    ASSERT_TRUE(a_->deleteRecord());
    ASSERT_TRUE(b_->lockFile());
    EXPECT_EQ(atOnce(), fromAFreshOpen());
    EXPECT_TRUE(atOnce().contains(u"7 k03 4004"_qs));
    EXPECT_FALSE(atOnce().join(u'\n').contains(u"127 k03"_qs));
    b_->unlockFile();
}

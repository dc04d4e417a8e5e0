// Damaged table and memo files: a clear Turkish message naming the file, nothing written, no crash.
// The seeded mutation loop at the end is the fuzz harness of the reader.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <random>

#include "platform/table_lock.h"

#include "common/fixture.h"
#include "platform/table.h"

using namespace kp;

namespace {

QByteArray readAll(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void writeAll(const QString& p, const QByteArray& b) {
    QFile::remove(p);  // a fresh file rather than a truncated one: no forced flush on close
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

class DbfBadFiles : public kt::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        auto r = Table::create(path("t.dbf"), {{"ad", 'C', 12}, {"puan", 'N', 6, 2}, {"tarih", 'D'}, {"evet", 'L'}, {"notu", 'M'}});
        ASSERT_TRUE(r.ok());
        Table& t = *r.value();
        for (int i = 0; i < 20; ++i)
            ASSERT_TRUE(t.append({{"ad", QStringLiteral("Öğrenci %1").arg(i)}, {"puan", i * 1.5},
                                  {"tarih", QDate(2014, 1, 1).addDays(i)}, {"evet", i % 2 == 0},
                                  {"notu", QString(i * 20, u'ş')}}));
        ASSERT_TRUE(t.addTag({"adx", "UPPER(ad) + DTOS(tarih)"}));
        ASSERT_TRUE(t.addTag({"puanx", "STR(puan,6,2)", true}));
        t.close();
        dbf_ = readAll(path("t.dbf"));
        fpt_ = readAll(path("t.fpt"));
    }
    QByteArray dbf_, fpt_;
};

}  // namespace

TEST_F(DbfBadFiles, EachDamageGivesAMessageNamingTheFileAndWritesNothing) {
    const int hdrLen = uint8_t(dbf_[8]) | uint8_t(dbf_[9]) << 8;
    struct Case {
        const char* what;
        std::function<void(QByteArray& dbf, QByteArray& fpt)> damage;
        const char* file;  // the file the message must name
    };
    const std::vector<Case> cases = {
        {"truncated header", [](QByteArray& d, QByteArray&) { d.truncate(20); }, "t.dbf"},
        {"header cut in the fields", [](QByteArray& d, QByteArray&) { d.truncate(70); }, "t.dbf"},
        {"wrong record length", [](QByteArray& d, QByteArray&) { d[10] = char(d[10] + 3); }, "t.dbf"},
        {"header length past the end", [](QByteArray& d, QByteArray&) { d[9] = char(0x7F); }, "t.dbf"},
        {"unknown table kind", [](QByteArray& d, QByteArray&) { d[0] = char(0x99); }, "t.dbf"},
        {"unknown field type", [](QByteArray& d, QByteArray&) { d[32 + 11] = 'Q'; }, "t.dbf"},
        {"garbage", [](QByteArray& d, QByteArray&) { for (int i = 0; i < d.size(); ++i) d[i] = char((i * 7919) & 0xFF); }, "t.dbf"},
        {"memo block past the end",
         [hdrLen](QByteArray& d, QByteArray&) {
             const int memoOff = hdrLen + 1 + 12 + 6 + 8 + 1;  // first record, memo field
             d[memoOff] = char(0xFF);
             d[memoOff + 1] = char(0xFF);
             d[memoOff + 2] = char(0x0F);
         },
         "t.dbf"},
        {"memo length one byte past the end of the memo file",
         [hdrLen](QByteArray& d, QByteArray& f) {
             const int recLen = uint8_t(d[10]) | uint8_t(d[11]) << 8;
             const int memoOff = hdrLen + 19 * recLen + 1 + 12 + 6 + 8 + 1;  // last record, memo field
             const uint32_t block = uint8_t(d[memoOff]) | uint8_t(d[memoOff + 1]) << 8 |
                                    uint8_t(d[memoOff + 2]) << 16 | uint32_t(uint8_t(d[memoOff + 3])) << 24;
             const int blockLen = uint8_t(f[6]) << 8 | uint8_t(f[7]);
             const qsizetype off = qsizetype(block) * blockLen;
             ASSERT_LE(off + 8, f.size());
             const uint32_t len = uint32_t(f.size() - off - 8 + 1);
             for (int k = 0; k < 4; ++k) f[off + 4 + k] = char(len >> (8 * (3 - k)));
         },
         "t.fpt"},
        {"memo file truncated to its header", [](QByteArray&, QByteArray& f) { f.truncate(100); }, "t.fpt"},
        {"memo file missing", [](QByteArray&, QByteArray& f) { f = QByteArray(); }, "t.fpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray d = dbf_, f = fpt_;
        c.damage(d, f);
        writeAll(path("t.dbf"), d);
        if (f.isNull()) QFile::remove(path("t.fpt"));
        else writeAll(path("t.fpt"), f);
        for (OpenMode m : {OpenMode::Shared, OpenMode::Exclusive}) {
            auto r = Table::open(path("t.dbf"), m);
            ASSERT_FALSE(r.ok());
            EXPECT_TRUE(r.message().contains(path(QString::fromLatin1(c.file)))) << r.message().toStdString();
            EXPECT_TRUE(r.message().contains(u"bozuk"_qs) || r.message().contains(u"bulunamadı"_qs))
                << r.message().toStdString();
        }
        EXPECT_EQ(readAll(path("t.dbf")), d);
        if (!f.isNull()) {
            EXPECT_EQ(readAll(path("t.fpt")), f);
        }
    }
}

// A header counting more rows than the file holds: the rows are missing, which is damage. The
// table is refused (so no append makes the loss permanent) until file maintenance repairs it.
TEST_F(DbfBadFiles, HeaderCountingMissingRowsIsDamageUntilMaintenanceRepairsIt) {
    QByteArray d = dbf_;
    d.chop(1);   // the end mark
    d.chop(10);  // and part of the last record
    d[4] = char(25);
    writeAll(path("t.dbf"), d);
    for (OpenMode m : {OpenMode::Shared, OpenMode::Exclusive}) {
        auto r = Table::open(path("t.dbf"), m);
        ASSERT_FALSE(r.ok());
        EXPECT_TRUE(r.message().contains(path("t.dbf")) && r.message().contains(u"bozuk"_qs)) << r.message().toStdString();
    }
    EXPECT_EQ(readAll(path("t.dbf")), d);

    auto fixed = Table::openToRepair(path("t.dbf"));
    ASSERT_TRUE(fixed.ok()) << fixed.message().toStdString();
    EXPECT_EQ(fixed.value()->reccount(), 19);
    fixed.value()->close();
    auto r = Table::open(path("t.dbf"));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    r.value()->goBottom();
    EXPECT_EQ(r.value()->s("ad"), u"Öğrenci 18"_qs);
    ASSERT_TRUE(r.value()->append({{"ad", "yeni"}}));
    EXPECT_EQ(r.value()->recno(), 20);
}

// Bytes after the rows the header counts - junk after the end mark, a record whose writer was
// killed before it counted it, a torn record - never become rows; the next append goes where they
// start and cuts them away.
TEST_F(DbfBadFiles, BytesPastTheCountedRowsNeverBecomeRows) {
    const int hdrLen = uint8_t(dbf_[8]) | uint8_t(dbf_[9]) << 8;
    const int recLen = uint8_t(dbf_[10]) | uint8_t(dbf_[11]) << 8;
    struct Case {
        const char* what;
        int rows;  // what the header counts after the damage
        std::function<void(QByteArray&)> damage;
    };
    const std::vector<Case> cases = {
        {"200 NUL bytes after the end mark", 20, [](QByteArray& d) { d += QByteArray(200, '\0'); }},
        {"a whole record not yet counted", 19, [](QByteArray& d) { d[4] = char(19); }},
        {"a torn record not counted", 19, [](QByteArray& d) { d.chop(11); d[4] = char(19); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray d = dbf_;
        c.damage(d);
        writeAll(path("t.dbf"), d);
        writeAll(path("t.fpt"), fpt_);
        for (OpenMode m : {OpenMode::Shared, OpenMode::Exclusive}) {
            {
                auto r = Table::open(path("t.dbf"), m);
                ASSERT_TRUE(r.ok()) << r.message().toStdString();
                EXPECT_EQ(r.value()->reccount(), c.rows);
                ASSERT_TRUE(r.value()->append({{"ad", "yeni"}}));
                EXPECT_EQ(r.value()->recno(), c.rows + 1);
            }
            auto again = Table::open(path("t.dbf"));
            ASSERT_TRUE(again.ok());
            EXPECT_EQ(again.value()->reccount(), c.rows + 1);
            again.value()->goBottom();
            EXPECT_EQ(again.value()->s("ad"), u"yeni"_qs);
            again.value()->skip(-1);
            EXPECT_EQ(again.value()->s("ad"), QStringLiteral("Öğrenci %1").arg(c.rows - 1));
            const QByteArray after = readAll(path("t.dbf"));
            EXPECT_EQ(after.size(), hdrLen + (c.rows + 1) * recLen + 1);
            EXPECT_EQ(after.back(), char(0x1A));
            writeAll(path("t.dbf"), d);
        }
    }
}

// The memo file's next-free-block number is checked against the file: a number below the blocks
// in use would overwrite another row's memo, one far past the end would make a huge sparse file.
TEST_F(DbfBadFiles, MemoNextFreeBlockIsCheckedAgainstTheFile) {
    const int blockLen = uint8_t(fpt_[6]) << 8 | uint8_t(fpt_[7]);
    const uint32_t used = uint32_t(fpt_.size() / blockLen);
    for (uint32_t next : {0u, 3u, 8u, used - 2, used + 1000, 0xFFFFFFFEu}) {
        SCOPED_TRACE(next);
        QByteArray f = fpt_;
        for (int k = 0; k < 4; ++k) f[k] = char(next >> (8 * (3 - k)));
        writeAll(path("t.dbf"), dbf_);
        writeAll(path("t.fpt"), f);
        {
            auto r = Table::open(path("t.dbf"));
            ASSERT_TRUE(r.ok()) << r.message().toStdString();
            r.value()->go(3);
            ASSERT_TRUE(r.value()->replace("notu", u"yeni metin ğ"_qs));
            ASSERT_TRUE(r.value()->append({{"ad", "ek"}, {"notu", u"ek metin"_qs}}));
        }
        EXPECT_LT(QFileInfo(path("t.fpt")).size(), fpt_.size() + 4 * blockLen);
        auto r = Table::open(path("t.dbf"));
        ASSERT_TRUE(r.ok());
        Table& t = *r.value();
        for (int i = 1; i <= 20; ++i) {
            t.go(i);
            EXPECT_EQ(t.memo("notu"), i == 3 ? u"yeni metin ğ"_qs : QString((i - 1) * 20, u'ş')) << i;
        }
        t.go(21);
        EXPECT_EQ(t.memo("notu"), u"ek metin"_qs);
    }
}

// A full disk (here the file-size limit) during an append leaves the table as it was: the failed
// record's bytes are cut away and the end mark is back.
TEST_F(DbfBadFiles, DiskFullDuringAnAppendLeavesTheTableAsItWas) {
    auto r = Table::open(path("t.dbf"), OpenMode::Exclusive);
    ASSERT_TRUE(r.ok());
    Table& t = *r.value();
    Status plain, memo;
    {
        kt::FileSizeLimit full(dbf_.size() + 10);  // room for part of a record only
        plain = t.append({{"ad", "dolu"}});
        memo = t.append({{"ad", "dolu"}, {"notu", QString(100, u'x')}});
    }
    EXPECT_FALSE(plain.ok());
    EXPECT_TRUE(plain.message().contains(path("t.dbf"))) << plain.message().toStdString();
    EXPECT_FALSE(memo.ok());
    EXPECT_EQ(readAll(path("t.dbf")), dbf_);
    EXPECT_EQ(readAll(path("t.fpt")), fpt_);
    EXPECT_EQ(t.reccount(), 20);
    ASSERT_TRUE(t.append({{"ad", "sonra"}, {"notu", u"sonra"_qs}}));
    EXPECT_EQ(t.recno(), 21);
}

// The lock bytes live at 2 GB: an append that would reach them is refused.
TEST_F(DbfBadFiles, AppendsPastTwoGigabytesAreRefused) {
    auto r = Table::create(path("buyuk.dbf"), {{"ad", 'C', 250}});
    ASSERT_TRUE(r.ok());
    r.value()->close();
    const QByteArray head = readAll(path("buyuk.dbf"));
    const int hdrLen = uint8_t(head[8]) | uint8_t(head[9]) << 8;
    // A thousand records short of where the data would meet the record lock bytes (which go down
    // from 2 GB, one a record).
    const int64_t rows = (lock::kLockPos - hdrLen - 1) / 252 - 1000;
    QByteArray h = head.left(hdrLen);
    for (int k = 0; k < 4; ++k) h[4 + k] = char(uint32_t(rows) >> (8 * k));
    {
        QFile f(path("buyuk.dbf"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write(h);
        ASSERT_TRUE(f.resize(hdrLen + rows * 251 + 1));  // sparse: takes no room
    }
    auto t = Table::open(path("buyuk.dbf"));
    ASSERT_TRUE(t.ok()) << t.message().toStdString();
    Status s;
    int added = 0;
    while ((s = t.value()->append({{"ad", "x"}})).ok() && added < 2000) ++added;
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(s.message().contains(u"2 GB"_qs)) << s.message().toStdString();
    EXPECT_GT(added, 900);
    EXPECT_LE(hdrLen + (rows + added) * 251 + 1, lock::recordOffset(rows + added));
    EXPECT_EQ(t.value()->reccount(), rows + added);
    t.value()->close();
    QFile::remove(path("buyuk.dbf"));
}

// Fuzz harness: seeded mutations of a valid table, memo file and tag list; every open either fails
// with a message or gives a table that can be read through (values, memos, tags, seeks) and
// written (append, replace, memo, delete, pack) without crashing, and that still opens after the
// writes: writing never turns a table that opened into one that does not.
namespace {
void readThrough(Table& t, bool showDeleted) {
    t.setShowDeleted(showDeleted);
    int guard = 0;
    for (t.goTop(); !t.eof() && guard < 100000; t.skip(), ++guard)
        for (int i = 0; i < t.fieldCount(); ++i) {
            (void)t.value(i).toText();
            (void)t.c(t.field(i).name);
        }
    ASSERT_LT(guard, 100000);
    for (const TagDef& tag : t.tags()) {
        t.setOrder(tag.name);
        t.seek(u"ÖĞR"_qs);
        t.seek(u"  1.50"_qs, true, true);
        t.goBottom();
        t.skip(-3);
    }
    t.setOrder({});
}
}  // namespace

TEST_F(DbfBadFiles, SeededMutationsNeverCrashTheReaderOrTheWriter) {
    const QByteArray tag = readAll(path("t.tag"));
    std::mt19937 rng(20131221);
    auto pick = [&](int n) { return int(rng() % uint32_t(std::max(n, 1))); };
    QElapsedTimer timer;
    timer.start();
    int opened = 0, refused = 0, written = 0;
    for (int iter = 0; iter < 5000 && timer.elapsed() < 60000; ++iter) {
        QByteArray d = dbf_, f = fpt_, g = tag;
        const int which = pick(7);
        QByteArray& target = which == 0 ? f : which == 1 ? g : d;
        const int kind = pick(6);
        const int muts = 1 + pick(8);
        for (int m = 0; m < muts && !target.isEmpty(); ++m) {
            // Mostly in the headers, where the structure lives.
            const int limit = pick(2) ? std::min<int>(int(target.size()), 600) : int(target.size());
            const int at = pick(limit);
            switch (kind) {
            case 0: target[at] = char(rng()); break;
            case 1: target[at] = char(target[at] ^ (1 << pick(8))); break;
            case 2: target[at] = char("\x00\xFF\x7F\x80\x01\x0D\x1A*"[pick(8)]); break;
            case 3: target.truncate(pick(int(target.size()))); break;
            case 4: target.insert(at, QByteArray(1 + pick(40), char(rng()))); break;
            default: {  // a 32-bit value where a count, length or block number may be
                const uint32_t v = std::array<uint32_t, 5>{0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0u, uint32_t(rng())}[size_t(pick(5))];
                for (int k = 0; k < 4 && at + k < target.size(); ++k) target[at + k] = char(v >> (8 * k));
            }
            }
        }
        writeAll(path("t.dbf"), d);
        writeAll(path("t.fpt"), f);
        writeAll(path("t.tag"), g);
        const OpenMode mode = iter % 2 ? OpenMode::Shared : OpenMode::Exclusive;
        auto r = Table::open(path("t.dbf"), mode);
        if (!r) {
            ++refused;
            ASSERT_FALSE(r.message().isEmpty());
            continue;
        }
        ++opened;
        Table& t = *r.value();
        readThrough(t, iter % 3 == 0);
        // Writing into a damaged table either works or says no.
        const QString first = t.field(0).name;
        int memo = -1;
        for (int i = 0; i < t.fieldCount(); ++i)
            if (t.field(i).type == 'M') memo = i;
        bool any = false;
        if (t.reccount() > 0 && t.go(1 + pick(t.reccount()))) {
            any |= t.replace(first, Value("x")).ok();
            if (memo >= 0) any |= t.replace(t.field(memo).name, Value(QString(pick(300), u'ç'))).ok();
            any |= (pick(2) ? t.deleteRecord() : t.recall()).ok();
        }
        std::vector<std::pair<QString, Value>> row{{first, Value("y")}};
        if (memo >= 0) row.emplace_back(t.field(memo).name, Value(u"ek ğ"_qs));
        any |= t.append(row).ok();
        if (mode == OpenMode::Exclusive) any |= t.pack().ok();
        if (any) ++written;
        readThrough(t, true);
        t.close();
        auto again = Table::open(path("t.dbf"));
        ASSERT_TRUE(again.ok()) << iter << ": " << again.message().toStdString();
        readThrough(*again.value(), false);
    }
    EXPECT_GT(opened, 100);
    EXPECT_GT(refused, 100);
    EXPECT_GT(written, 100);
}

TEST_F(DbfBadFiles, DamagedTagListKeepsTheTagsItCanRead) {
    QByteArray tags = readAll(path("t.tag"));
    tags += "bozuk satır\n\tUPPER(ad\n" + QByteArray("\xFF\xFE\x00garbage\t\t\n", 13) + "yokx\tyokalan\tasc\n";
    writeAll(path("t.tag"), tags);
    auto r = Table::open(path("t.dbf"));
    ASSERT_TRUE(r.ok()) << r.message().toStdString();
    ASSERT_EQ(r.value()->tags().size(), 2u);
    EXPECT_TRUE(r.value()->setOrder("puanx"));
    r.value()->goTop();
    EXPECT_EQ(r.value()->s("ad"), u"Öğrenci 19"_qs);  // descending on points
}

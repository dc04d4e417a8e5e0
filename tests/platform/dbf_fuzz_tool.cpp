// Fuzz entry for the table, memo and tag-list reader and for the writes on what it opened.
//
// An input is a table file, its memo file and its tag list in one: a 4-byte little-endian length
// of the table part, the table bytes, a 4-byte length of the memo part, the memo bytes, then the
// tag list (inputs of the older two-part form - table length, table, memo - still replay). Built
// as the ordinary helper program it replays the inputs named on its command line (a crash found
// elsewhere, or a corpus); built with clang as a libFuzzer target it explores on its own:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address -DKURUM_LIBFUZZER -Isrc
//       tests/platform/dbf_fuzz_tool.cpp src/platform/{table,table_lock,decimal,text,value,clock}.cpp
//       $(pkg-config --cflags --libs Qt6Core) -fPIC -o dbf_fuzzer      (one command line)
// After reading a table through it appends (with a memo), replaces a field and a memo, deletes
// and packs; the table must open again afterwards. The suite's own seeded mutation loop is
// DbfBadFiles.SeededMutationsNeverCrashTheReaderOrTheWriter.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/table.h"

namespace {

void readAll(kp::Table& t) {
    t.setShowDeleted(true);
    for (t.goTop(); !t.eof(); t.skip())
        for (int i = 0; i < t.fieldCount(); ++i) (void)t.value(i).toText();
    for (const kp::TagDef& tag : t.tags()) {
        t.setOrder(tag.name);
        t.seek(QStringLiteral("A"));
        t.goBottom();
    }
    t.setOrder({});
}

void readThrough(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    auto part = [&](qsizetype& at) {
        uint32_t n = 0;
        if (at + 4 <= all.size()) std::memcpy(&n, all.constData() + at, 4);
        at += 4;
        const QByteArray b = all.mid(at, qsizetype(std::min<size_t>(n, size)));
        at += b.size();
        return b;
    };
    qsizetype at = 0;
    const QByteArray dbf = part(at);
    QByteArray fpt, tag;
    if (at + 4 <= all.size()) {
        const qsizetype rest = at;
        fpt = part(at);
        tag = all.mid(at);
        if (fpt.isEmpty() && tag.isEmpty()) fpt = all.mid(rest);
    }
    const QString path = QDir(dir.path()).filePath("f.dbf");
    for (auto [name, bytes] : {std::pair{QStringLiteral("f.dbf"), dbf}, std::pair{QStringLiteral("f.fpt"), fpt},
                               std::pair{QStringLiteral("f.tag"), tag}}) {
        QFile::remove(QDir(dir.path()).filePath(name));
        QFile f(QDir(dir.path()).filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    auto r = kp::Table::open(path, kp::OpenMode::Exclusive);
    if (!r) return;
    kp::Table& t = *r.value();
    readAll(t);
    const QString first = t.field(0).name;
    int memo = -1;
    for (int i = 0; i < t.fieldCount(); ++i)
        if (t.field(i).type == 'M') memo = i;
    if (t.reccount() > 0 && t.go(1)) {
        (void)t.replace(first, kp::Value("x"));
        if (memo >= 0) (void)t.replace(t.field(memo).name, kp::Value(QStringLiteral("memo metni")));
        (void)t.deleteRecord();
    }
    std::vector<std::pair<QString, kp::Value>> row{{first, kp::Value("y")}};
    if (memo >= 0) row.emplace_back(t.field(memo).name, kp::Value(QStringLiteral("ek")));
    (void)t.append(row);
    (void)t.pack();
    readAll(t);
    t.close();
    auto again = kp::Table::open(path, kp::OpenMode::Exclusive);
    if (!again) std::abort();  // a write turned a table that opened into one that does not
    readAll(*again.value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    readThrough(data, size);
    return 0;
}

#ifndef KURUM_LIBFUZZER
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        if (!f.open(QIODevice::ReadOnly)) return 2;
        const QByteArray b = f.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(b.constData()), size_t(b.size()));
    }
    return 0;
}
#endif

// Fuzz entry for the table and memo reader.
//
// An input is a table file and its memo file in one: a 4-byte little-endian length of the table
// part, the table bytes, then the memo bytes. Built as the ordinary helper program it replays
// the inputs named on its command line (a crash found elsewhere, or a corpus); built with clang
// as a libFuzzer target it explores on its own:
//   clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address -DKURUM_LIBFUZZER -Isrc
//       tests/platform/dbf_fuzz_tool.cpp src/platform/{table,table_lock,decimal,text,value,clock}.cpp
//       $(pkg-config --cflags --libs Qt6Core) -fPIC -o dbf_fuzzer      (one command line)
// The suite's own seeded mutation loop is DbfBadFiles.SeededMutationsNeverCrashTheReader.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>

#include "platform/table.h"

namespace {

void readThrough(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    uint32_t n = 0;
    if (size >= 4) std::memcpy(&n, data, 4);
    const QByteArray all(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray dbf = all.mid(4, qsizetype(std::min<size_t>(n, size)));
    const QByteArray fpt = all.mid(4 + dbf.size());
    const QString path = QDir(dir.path()).filePath("f.dbf");
    for (auto [name, bytes] : {std::pair{QStringLiteral("f.dbf"), dbf}, std::pair{QStringLiteral("f.fpt"), fpt}}) {
        QFile::remove(QDir(dir.path()).filePath(name));
        QFile f(QDir(dir.path()).filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    auto r = kp::Table::open(path, kp::OpenMode::Exclusive);
    if (!r) return;
    kp::Table& t = *r.value();
    t.setShowDeleted(true);
    for (t.goTop(); !t.eof(); t.skip())
        for (int i = 0; i < t.fieldCount(); ++i) (void)t.value(i).toText();
    for (const kp::TagDef& tag : t.tags()) {
        t.setOrder(tag.name);
        t.seek(QStringLiteral("A"));
    }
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

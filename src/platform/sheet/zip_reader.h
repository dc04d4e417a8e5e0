#pragma once
// Reading the members of a zip archive (an .xlsx package) into memory.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

namespace kp::sheetdetail {

enum class PartResult { Ok, Missing, Broken, Stopped };

class ZipReader {
public:
    // Reads the archive's directory; false for anything that is not a readable zip.
    bool open(const QString& path);
    // One member by name (case-insensitive), unpacked and checked.
    PartResult read(const QString& name, QByteArray& out) const;
    // The same member handed to `sink` in pieces as it unpacks, so that a large member never
    // sits in memory whole. `sink` returning false stops the reading (Stopped; the rest of the
    // member is then not checked). Ok only when the whole member arrived and checked.
    using Sink = std::function<bool(const char* data, qsizetype size)>;
    PartResult stream(const QString& name, const Sink& sink) const;

private:
    struct Entry {
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint32 compressedSize = 0;
        quint32 size = 0;
        quint32 localOffset = 0;
    };
    QByteArray data_;
    QHash<QString, Entry> entries_;
};

}  // namespace kp::sheetdetail

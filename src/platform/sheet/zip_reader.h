#pragma once
// Reading the members of a zip archive (an .xlsx package) into memory.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace kp::sheetdetail {

enum class PartResult { Ok, Missing, Broken };

class ZipReader {
public:
    // Reads the archive's directory; false for anything that is not a readable zip.
    bool open(const QString& path);
    // One member by name (case-insensitive), unpacked and checked.
    PartResult read(const QString& name, QByteArray& out) const;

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

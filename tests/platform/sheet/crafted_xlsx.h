/*
 * Builds zip archives byte by byte and, on top of that, a minimal .xlsx. The workbook function
 * lays out the XML parts and hands them to the zip function, which deflates the members one after
 * another, collects their directory records on the side and writes everything to disk in a single
 * call at the end. Only compressed bytes pile up in memory, so the unpacked size can be far larger
 * than what the test holds. Sizes and offsets are stored in 32 bits and the member count in 16,
 * which bounds what can be crafted.
 */
#pragma once
// Workbooks no spreadsheet program writes, made by hand for the reader's limits: a zip of
// deflated members whose contents are given as a head, a piece repeated many times and a tail,
// so that a few hundred kilobytes unpack to hundreds of megabytes without being built in memory.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>
#include <zlib.h>

namespace kt {

// The unpacked content is head, then piece `times` times, then tail. An ordinary member puts all
// its text in head and leaves the rest empty.
struct CraftedMember {
    QByteArray name;
    QByteArray head;
    QByteArray piece;  // repeated `times` times after the head
    qint64 times = 0;
    QByteArray tail;
};

// Appends the low `bytes` bytes of v, lowest first, as zip fields are stored: 0x04034b50 in 4
// bytes becomes 50 4B 03 04. Higher bytes are dropped, so a 2-byte field holds at most 65535.
inline void putLe(QByteArray& b, quint32 v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

// Writes the zip; false when the file cannot be written.
inline bool writeCraftedZip(const QString& path, const std::vector<CraftedMember>& members) {
    QByteArray zip, dir;
    for (const CraftedMember& m : members) {
        z_stream z = {};
        // Negative window bits give raw deflate data without the zlib header and checksum, which
        // is the form a zip member must have.
        deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
        QByteArray packed;
        uLong crc = crc32(0L, Z_NULL, 0);
        quint32 size = 0;
        QByteArray out(1 << 16, '\0');
        // Feeds one chunk into the member's single deflate stream, so the order of the calls is
        // the order of the content. The checksum and size count unpacked bytes. A completely
        // filled output buffer may mean that more output is waiting, so the loop goes on until
        // deflate leaves room in it.
        auto push = [&](const QByteArray& in, int flush) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(in.constData()), uInt(in.size()));
            size += quint32(in.size());
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
            z.avail_in = uInt(in.size());
            do {
                z.next_out = reinterpret_cast<Bytef*>(out.data());
                z.avail_out = uInt(out.size());
                deflate(&z, flush);
                packed.append(out.constData(), out.size() - qsizetype(z.avail_out));
            } while (z.avail_out == 0 || (flush == Z_FINISH && z.avail_in > 0));
        };
        push(m.head, Z_NO_FLUSH);
        // the piece in blocks of about 64 KiB
        QByteArray block;
        // A 17-byte piece such as "<si><t>x</t></si>" gives 65536 / 17 = 3855 pieces per block.
        // 14,000,000 repeats then take 3631 full blocks, and the remaining 2495 pieces go in
        // singly. A piece longer than 64 KiB still gets one per block, and an empty one gives 0,
        // which avoids dividing by zero.
        const qint64 perBlock = m.piece.isEmpty() ? 0 : std::max<qint64>(1, 65536 / m.piece.size());
        // With fewer repeats than perBlock the block is only partly filled, but then the loop
        // below never pushes it.
        for (qint64 i = 0; i < perBlock && i < m.times; ++i) block += m.piece;
        qint64 left = m.times;
        while (perBlock > 0 && left >= perBlock) {
            push(block, Z_NO_FLUSH);
            left -= perBlock;
        }
        for (; left > 0; --left) push(m.piece, Z_NO_FLUSH);
        // Needed even for an empty tail, because Z_FINISH is what ends the deflate stream.
        push(m.tail, Z_FINISH);
        deflateEnd(&z);

        QByteArray local;
        // The local header comes after compression because it carries the checksum and both sizes.
        putLe(local, 0x04034b50, 4);
        putLe(local, 20, 2);
        putLe(local, 0, 2);
        putLe(local, 8, 2);
        putLe(local, 0, 4);  // time and date
        putLe(local, quint32(crc), 4);
        putLe(local, quint32(packed.size()), 4);
        putLe(local, size, 4);
        putLe(local, quint32(m.name.size()), 2);
        putLe(local, 0, 2);
        // Taken before the member is appended, so it points at the start of its local header; the
        // directory record below stores it.
        const quint32 offset = quint32(zip.size());
        zip += local + m.name + packed;

        putLe(dir, 0x02014b50, 4);
        putLe(dir, 20, 2);
        putLe(dir, 20, 2);
        putLe(dir, 0, 2);
        putLe(dir, 8, 2);
        putLe(dir, 0, 4);
        putLe(dir, quint32(crc), 4);
        putLe(dir, quint32(packed.size()), 4);
        putLe(dir, size, 4);
        putLe(dir, quint32(m.name.size()), 2);
        putLe(dir, 0, 2);
        putLe(dir, 0, 2);
        putLe(dir, 0, 2);
        putLe(dir, 0, 2);
        putLe(dir, 0, 4);
        putLe(dir, offset, 4);
        dir += m.name;
    }
    QByteArray end;
    putLe(end, 0x06054b50, 4);
    putLe(end, 0, 2);
    putLe(end, 0, 2);
    putLe(end, quint32(members.size()), 2);
    putLe(end, quint32(members.size()), 2);
    putLe(end, quint32(dir.size()), 4);
    // The directory follows the members directly, so its offset equals their total length.
    putLe(end, quint32(zip.size()), 4);
    putLe(end, 0, 2);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(zip + dir + end) == zip.size() + dir.size() + end.size();
}

// A workbook of one sheet with `cells` text cells (A1, A2, ...) naming the first shared strings,
// and a shared-string table of `strings` entries ("<si><t>x</t></si>").
inline bool writeCraftedWorkbook(const QString& path, qint64 strings, int cells) {
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray sheet = "<worksheet " + ns + "><sheetData>";
    for (int i = 0; i < cells; ++i)
        sheet += "<row r=\"" + QByteArray::number(i + 1) + "\"><c r=\"A" + QByteArray::number(i + 1) +
                 "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
    sheet += "</sheetData></worksheet>";
    // A reader gets from part to part through the relationships: the root one leads to the
    // workbook, whose own rId1 and rId2 lead to the sheet and the string table. Both rId1 entries
    // can coexist because ids count per relationship file.
    return writeCraftedZip(path, {
        {"[Content_Types].xml", "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>", {}, 0, {}},
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>", {}, 0, {}},
        {"xl/workbook.xml", "<workbook " + ns + " xmlns:r=\"" + rel + "\"><sheets><sheet name=\"Sayfa1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>", {}, 0, {}},
        {"xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                       "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                                       "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>", {}, 0, {}},
        {"xl/worksheets/sheet1.xml", sheet, {}, 0, {}},
        {"xl/sharedStrings.xml", "<sst " + ns + ">", "<si><t>x</t></si>", strings, "</sst>"},
    });
}

}  // namespace kt

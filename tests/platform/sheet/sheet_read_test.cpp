// Reading workbooks: fixtures written by real spreadsheet programs, and files that must be refused.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <freexl.h>

#include "common/fixture.h"
#include "crafted_xlsx.h"
#include "platform/sheet/sheet.h"
#include "value_print.h"

using kp::Value;

namespace {

QString fixture(const QString& name) {
    return kt::sourcePath(QStringLiteral("tests/platform/sheet/data/") + name);
}

// The student sheet of the fixtures, as every reader must give it.
void expectStudentSheet(const kp::Workbook& wb) {
    // A fatal check, so that the sheets are not indexed below when the workbook holds others. It
    // leaves only this helper, not the calling test.
    ASSERT_EQ(wb.sheetNames(), QStringList({u"Öğrenciler"_qs, u"Konular"_qs}));
    const kp::Sheet& s = wb.sheets[0];
    ASSERT_EQ(s.rowCount(), 4);
    EXPECT_EQ(s.columnCount(), 6);
    EXPECT_EQ(s.cell(0, 1), Value(u"adisoyadi"));
    EXPECT_EQ(s.cell(1, 0), Value(101));
    EXPECT_EQ(s.cell(1, 1), Value(u"Şükrü Çağlayan"));
    EXPECT_EQ(s.cell(1, 3), Value(QDate(2013, 9, 16)));
    EXPECT_EQ(s.cell(1, 4), Value(1250.5));
    EXPECT_EQ(s.cell(2, 1), Value(u"İlknur Öztürk"));
    // A stored zero has to stay a number and not turn into an empty cell like the one in row 3.
    EXPECT_EQ(s.cell(2, 4), Value(0));
    EXPECT_EQ(s.cell(1, 5), Value(true));
    EXPECT_EQ(s.cell(2, 5), Value(false));
    EXPECT_EQ(s.cell(3, 1), Value(u"ığüşöç ĞÜŞİÖÇ"));
    EXPECT_TRUE(s.cell(3, 2).isNull()) << "the empty cell";
    EXPECT_EQ(s.cell(3, 3), Value(QDate(2000, 2, 29)));
    EXPECT_EQ(s.cell(3, 4), Value(-7.25));
    // Row 9 and column 9 lie outside the 4 by 6 sheet: asking there gives a null value instead of
    // failing.
    EXPECT_TRUE(s.cell(9, 9).isNull());
    const kp::Sheet& k = wb.sheets[1];
    // Text made of digits keeps its leading zeros and stays text, while the cell below it is a
    // real number.
    EXPECT_EQ(k.cell(0, 0), Value(u"0001"));
    EXPECT_EQ(k.cell(1, 0), Value(2));
    EXPECT_EQ(k.cell(1, 1), Value(u"Kümeler ve İşlemler"));
}

}  // namespace

TEST(SheetRead, FixturesOfRealSpreadsheetPrograms) {
    for (const char* name : {"ogrenciler_97.xls", "ogrenciler_95.xls", "ogrenciler.xlsx",
                             "ogrenciler_libreoffice.xlsx", "ogrenciler_gnumeric.xlsx"}) {
        SCOPED_TRACE(name);
        auto wb = kp::readWorkbook(fixture(QString::fromLatin1(name)));
        ASSERT_TRUE(wb.ok()) << wb.message().toStdString();
        expectStudentSheet(*wb);
    }
}

// Formula cells read as the results the spreadsheet stored for them; an error value reads empty.
TEST(SheetRead, FormulaResults) {
    for (const char* name : {"formuller_97.xls", "formuller_95.xls"}) {
        SCOPED_TRACE(name);
        auto s = kp::readSheet(fixture(QString::fromLatin1(name)), u"Hesap"_qs);
        ASSERT_TRUE(s.ok()) << s.message().toStdString();
        // The row is compared whole, so a missing or extra cell fails the test just as a wrong
        // value does.
        EXPECT_EQ(s->rows[0], (std::vector<Value>{Value(1), Value(2.5), Value(3.5), Value(u"Öğrenci"),
                                                  Value(true), Value(QDate(2013, 12, 21))}));
    }
}

// A shared-string table spread over several records, a text crossing from one to the next.
TEST(SheetRead, LongSharedStringTable) {
    auto s = kp::readSheet(fixture(u"uzun_97.xls"_qs));
    ASSERT_TRUE(s.ok()) << s.message().toStdString();
    ASSERT_EQ(s->rowCount(), 400);
    // First, middle and last row. Row r holds values derived from r + 1: row 199 has 200, a text
    // ending in 200, 250.0 and the date 200 days after 1 January 2013, which is 20 July.
    for (int r : {0, 199, 399}) {
        EXPECT_EQ(s->cell(r, 0), Value(r + 1));
        EXPECT_EQ(s->cell(r, 1), Value(QStringLiteral("Öğrenci ŞİĞÜÇ şiğüçı %1").arg(r + 1)));
        EXPECT_EQ(s->cell(r, 2), Value((r + 1) * 1.25));
        EXPECT_EQ(s->cell(r, 3), Value(QDate(2013, 1, 1).addDays(r + 1)));
    }
    // A text of 10,001 characters cannot fit in one BIFF8 record, which holds at most 8224 bytes,
    // so it has to be joined from several. The ğ half needs two bytes per character while the a
    // half would fit in one, and the Z marks the place where the halves meet.
    EXPECT_EQ(s->cell(0, 4), Value(QString(5000, u'ğ') + u'Z' + QString(5000, u'a')));
}

// libfreexl, as a second opinion, reads the same cells from the small fixtures (it leaves formula
// cells out and gives logicals as 0 and 1).
TEST(SheetRead, AgreesWithFreexl) {
    for (const char* name : {"ogrenciler_97.xls", "ogrenciler_95.xls"}) {
        SCOPED_TRACE(name);
        const QString path = fixture(QString::fromLatin1(name));
        auto wb = kp::readWorkbook(path);
        ASSERT_TRUE(wb.ok());
        const void* h = nullptr;
        // On success freexl fills h with its handle, which stays in use until freexl_close at the
        // end of the round.
        ASSERT_EQ(freexl_open(QFile::encodeName(path).constData(), &h), FREEXL_OK);
        ASSERT_NE(h, nullptr);
        unsigned int count = 0;
        freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
        ASSERT_EQ(int(count), wb->sheetCount());
        int compared = 0;
        for (unsigned short i = 0; i < count; ++i) {
            const char* sheetName = nullptr;
            freexl_get_worksheet_name(h, i, &sheetName);
            EXPECT_EQ(QString::fromUtf8(sheetName), wb->sheets[i].name);
            // The calls for dimensions and cells work on the active worksheet, so this has to come
            // before them.
            freexl_select_active_worksheet(h, i);
            unsigned int rows = 0;
            unsigned short columns = 0;
            freexl_worksheet_dimensions(h, &rows, &columns);
            // The bounds are those of freexl. A cell it finds beyond the end of our sheet is
            // compared with a null value and so shows up as a difference.
            for (unsigned int r = 0; r < rows; ++r)
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue v;
                    ASSERT_EQ(freexl_get_cell_value(h, r, c, &v), FREEXL_OK);
                    const Value mine = wb->sheets[i].cell(int(r), c);
                    SCOPED_TRACE(testing::Message() << "sheet " << i << " row " << r << " column " << c);
                    switch (v.type) {
                    case FREEXL_CELL_INT:
                        // Compared as numbers because this type also covers logicals, which our
                        // reader gives as true and false.
                        EXPECT_EQ(mine.toNumber(), v.value.int_value);
                        break;
                    case FREEXL_CELL_DOUBLE: EXPECT_EQ(mine, Value(v.value.double_value)); break;
                    case FREEXL_CELL_TEXT:
                    case FREEXL_CELL_SST_TEXT:
                        EXPECT_EQ(mine, Value(QString::fromUtf8(v.value.text_value)));
                        break;
                    case FREEXL_CELL_DATE:
                        // freexl hands dates over as ISO text, so they are parsed back before
                        // comparing.
                        EXPECT_EQ(mine, Value(QDate::fromString(QString::fromLatin1(v.value.text_value), Qt::ISODate)));
                        break;
                    // Leaves the switch and goes on with the next column, so empty cells and other
                    // kinds are neither compared nor counted.
                    default: continue;
                    }
                    ++compared;
                }
        }
        freexl_close(h);
        // Without this floor the test would pass even if freexl had returned nothing to compare.
        EXPECT_GE(compared, 20);
    }
}

namespace {

// Gives each test a temporary folder of its own for damaged files, along with helpers that read
// sound files into memory as raw material for the damage.
class SheetBadFiles : public ::testing::Test {
protected:
    // An existing file of that name is overwritten. The file is closed when f goes out of scope,
    // so the content is on disk by the time the caller opens the returned path.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString p = dir_.filePath(name);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        return f.readAll();
    }
    // Makes a sound .xlsx with the program's own writer: 200 rows of a number, a text and a date.
    // Tests cut or alter the returned bytes, so they depend on writeXlsx working.
    QByteArray writtenXlsx() {
        kp::Sheet s;
        s.name = u"Sayfa1"_qs;
        for (int r = 0; r < 200; ++r) {
            s.set(r, 0, Value(r));
            s.set(r, 1, Value(QStringLiteral("Öğrenci %1 ŞİĞÜÇ").arg(r)));
            s.set(r, 2, Value(QDate(2013, 1, 1).addDays(r)));
        }
        const QString p = dir_.filePath(u"kaynak.xlsx"_qs);
        EXPECT_TRUE(kp::writeXlsx(p, s).ok());
        return bytesOf(p);
    }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(SheetBadFiles, GiveTheMessageAndNoSheet) {
    const QByteArray xlsx = writtenXlsx();
    const QByteArray xls = bytesOf(fixture(u"ogrenciler_97.xls"_qs));
    // An .xlsx saved with a password is a compound file with an "EncryptedPackage" stream: the
    // BIFF8 fixture with its stream renamed stands for one.
    QByteArray encryptedXlsx = xls;
    {
        const QString from = u"Workbook"_qs, to = u"EncryptedPackage"_qs;
        // Names in a compound file are stored as UTF-16, so the search runs over two bytes per
        // character, without the terminator.
        const QByteArray fromUtf16(reinterpret_cast<const char*>(from.utf16()), from.size() * 2);
        const qsizetype entry = encryptedXlsx.indexOf(fromUtf16);
        ASSERT_GT(entry, 0);
        // A directory entry starts with a 64-byte name field. It is cleared first so nothing of
        // the old name remains, and both replacements keep the length, so nothing else in the file
        // moves.
        encryptedXlsx.replace(entry, 64, QByteArray(64, '\0'));
        encryptedXlsx.replace(entry, to.size() * 2, QByteArray(reinterpret_cast<const char*>(to.utf16()), to.size() * 2));
        // The two bytes at 0x40 give the name's length in bytes, terminator included:
        // "EncryptedPackage" has 16 characters, so (16 + 1) * 2 = 34, and the high byte is 0.
        encryptedXlsx[entry + 0x40] = char((to.size() + 1) * 2);
        encryptedXlsx[entry + 0x41] = 0;
    }
    QByteArray flipped = xlsx;
    // Inverts 40 bytes a third of the way in. The length and the end of the file stay as they
    // were, so unlike in the cut copies the zip's end record is still there.
    for (int i = int(flipped.size() / 3); i < flipped.size() / 3 + 40; ++i) flipped[i] = char(~flipped[i]);
    struct Case {
        QString name;
        QByteArray bytes;  // empty name below: the file is not written
        QString message;
    };
    // Four reasons are told apart: empty, not an Excel file, damaged or encrypted, and plainly
    // encrypted. Cutting 30 bytes is enough to lose the end record of a zip without a comment,
    // which is 22 bytes long.
    const Case cases[] = {
        {u"bos.xls"_qs, QByteArray(), u"Dosya okunamadı: bos.xls (dosya boş)"_qs},
        {u"metin.xls"_qs, QByteArray("no;adisoyadi\r\n1;Ali\r\n"),
         u"Dosya okunamadı: metin.xls (Excel dosyası değil)"_qs},
        {u"yarim.xlsx"_qs, xlsx.left(xlsx.size() / 2), u"Dosya okunamadı: yarim.xlsx (bozuk ya da şifreli)"_qs},
        {u"sonu_eksik.xlsx"_qs, xlsx.left(xlsx.size() - 30),
         u"Dosya okunamadı: sonu_eksik.xlsx (bozuk ya da şifreli)"_qs},
        {u"bozuk.xlsx"_qs, flipped, u"Dosya okunamadı: bozuk.xlsx (bozuk ya da şifreli)"_qs},
        {u"yarim.xls"_qs, xls.left(xls.size() / 2), u"Dosya okunamadı: yarim.xls (bozuk ya da şifreli)"_qs},
        {u"arsiv.xlsx"_qs, bytesOf(fixture(u"arsiv.xlsx"_qs)),
         u"Dosya okunamadı: arsiv.xlsx (Excel dosyası değil)"_qs},
        {u"sifreli.xlsx"_qs, encryptedXlsx, u"Dosya okunamadı: sifreli.xlsx (şifreli)"_qs},
        {u"sifreli_97.xls"_qs, bytesOf(fixture(u"sifreli_97.xls"_qs)),
         u"Dosya okunamadı: sifreli_97.xls (şifreli)"_qs},
    };
    // Both entry points have to refuse a file with the same message, which names the file without
    // its folder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString p = write(c.name, c.bytes);
        auto wb = kp::readWorkbook(p);
        EXPECT_FALSE(wb.ok());
        EXPECT_EQ(wb.message(), c.message);
        auto sheet = kp::readSheet(p);
        EXPECT_FALSE(sheet.ok());
        EXPECT_EQ(sheet.message(), c.message);
    }
    EXPECT_EQ(kp::readWorkbook(dir_.filePath(u"yok.xls"_qs)).message(), u"Dosya bulunamadı: yok.xls"_qs);
}

// Damaged copies of real files: every one is read or refused, none brings the program down.
TEST_F(SheetBadFiles, MutatedFilesNeverCrash) {
    const QByteArray sources[] = {writtenXlsx(), bytesOf(fixture(u"ogrenciler_97.xls"_qs)),
                                  bytesOf(fixture(u"ogrenciler_95.xls"_qs)),
                                  bytesOf(fixture(u"uzun_97.xls"_qs))};
    // A fixed seed makes every run produce the same damage, so a failure can be repeated.
    quint32 seed = 12345;
    // Advances a linear congruential generator and returns its upper 24 bits, because the lowest
    // bits of such a generator repeat after short cycles. Positions picked with it therefore stay
    // below 16,777,216.
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    int refused = 0;
    for (const QByteArray& src : sources) {
        // KURUM_SHEET_FUZZ_ROUNDS runs more rounds (by hand, under a sanitizer build).
        const int rounds = std::max(150, qEnvironmentVariableIntValue("KURUM_SHEET_FUZZ_ROUNDS"));
        for (int round = 0; round < rounds; ++round) {
            QByteArray b = src;
            // Every third round cuts the file at a random length, possibly 0. The others overwrite
            // one to eight bytes, which may hit the same place twice or write the value already
            // there, so a copy can still be readable and success is allowed below.
            if (round % 3 == 0) {
                b.truncate(qsizetype(next() % quint32(b.size())));
            } else {
                const int n = 1 + int(next() % 8);
                for (int k = 0; k < n; ++k) b[qsizetype(next() % quint32(b.size()))] = char(next());
            }
            const QString p = write(u"m.xls"_qs, b);
            auto wb = kp::readWorkbook(p);
            if (!wb.ok()) {
                ++refused;
                // Only the start is checked, since the reason in brackets depends on where the
                // damage fell.
                EXPECT_TRUE(wb.message().startsWith(u"Dosya okunamadı: m.xls ("_qs)) << wb.message().toStdString();
            }
        }
    }
    // Cutting alone accounts for at least 200 of the files, so a reader that accepted nearly
    // anything would fail here.
    EXPECT_GT(refused, 150);
}

// A file of a few hundred kilobytes whose shared-string table unpacks to fourteen million
// strings, for a sheet of three cells: refused as too big, at once, not read into memory. The
// same sheet with a table its cells can use reads.
TEST(SheetRead, CraftedSharedStringTableIsRefusedAsTooBig) {
    QTemporaryDir dir;
    const QString big = dir.filePath(u"sisirilmis.xlsx"_qs);
    // 14,000,000 entries of 17 bytes unpack to about 238 MB.
    ASSERT_TRUE(kt::writeCraftedWorkbook(big, 14'000'000, 3));
    EXPECT_LT(QFileInfo(big).size(), 1024 * 1024);
    QElapsedTimer clock;
    // Started after the file is written, so only the reader's time counts.
    clock.start();
    auto r = kp::readWorkbook(big);
    const qint64 ms = clock.elapsed();
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), u"Dosya okunamadı: sisirilmis.xlsx (çok büyük: paylaşılan metin tablosu sayfalardaki hücrelerden büyük)"_qs);
    EXPECT_LT(ms, 5000) << "refused without reading the whole table";

    const QString fine = dir.filePath(u"olagan.xlsx"_qs);
    ASSERT_TRUE(kt::writeCraftedWorkbook(fine, 3, 3));
    auto ok = kp::readSheet(fine);
    ASSERT_TRUE(ok.ok()) << ok.message().toStdString();
    EXPECT_EQ(ok->rowCount(), 3);
    // The third cell names string 2, the last of the three in the table.
    EXPECT_EQ(ok->cell(2, 0), Value(u"x"_qs));
    // A cell naming a string far beyond what the sheet's cells can use is refused the same way.
    const QString far = dir.filePath(u"uzak.xlsx"_qs);
    // The table has 30,000 entries for a single cell, and that cell names entry 0. This is far
    // smaller than the table above, so the refusal does not take millions of strings.
    ASSERT_TRUE(kt::writeCraftedWorkbook(far, 30'000, 1));
    EXPECT_TRUE(kp::readSheet(far).message().contains(u"çok büyük"_qs));
}

// Cells far apart (each row's last column is what the row holds) past the reader's bound.
TEST(SheetRead, SheetOfTooManyCellsIsRefusedAsTooBig) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"genis.xlsx"_qs);
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // 400 rows, each with one number in its last column XFD: 400 x 16384 cells
    QByteArray sheet = "<worksheet " + ns + "><sheetData>";
    // XFD is column 24 * 676 + 6 * 26 + 4 = 16384. Only 400 cells are stored, but rows filled up
    // to their last column would need 6,553,600.
    for (int r = 1; r <= 400; ++r)
        sheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"XFD" + QByteArray::number(r) + "\"><v>1</v></c></row>";
    sheet += "</sheetData></worksheet>";
    // The numbers stand directly in the cells and there is no shared-string table, so the refusal
    // cannot come from the limit on that table.
    ASSERT_TRUE(kt::writeCraftedZip(path, {
        {"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"" + rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>", {}, 0, {}},
        {"xl/workbook.xml", "<workbook " + ns + " xmlns:r=\"" + rel + "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>", {}, 0, {}},
        {"xl/_rels/workbook.xml.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                                       "<Relationship Id=\"rId1\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>", {}, 0, {}},
        {"xl/worksheets/sheet1.xml", sheet, {}, 0, {}},
    }));
    auto r = kp::readWorkbook(path);
    ASSERT_FALSE(r.ok());
    // The words after "çok büyük" tell this limit from the one on shared strings. The figure that
    // follows is not checked, so changing the bound does not break this line.
    EXPECT_TRUE(r.message().startsWith(u"Dosya okunamadı: genis.xlsx (çok büyük: en çok"_qs)) << r.message().toStdString();
}

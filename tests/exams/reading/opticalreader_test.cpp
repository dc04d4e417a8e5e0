// Optical-reader layouts, the line cutter, the preview and the writes of the import.
#include <QFile>
#include <QRandomGenerator>

#include "core/catalogue.h"
#include "core/procs.h"
#include "exams/reading/exam_fixture.h"
#include "exams/reading/examtables.h"
#include "exams/reading/model.h"
#include "exams/reading/opticalreader.h"
#include "platform/table.h"
#include "platform/text.h"

namespace {

using kc::ctx;

// Follows a reader file from layout to results table. A layout record has 22 slots; readerColumns
// turns those with a width into columns with start positions, the decoder splits a file into
// lines, and buildReaderPreview cuts each line into rows that start unticked. appendReaderRows
// then writes the ticked rows, or none at all if one does not fit, and readerTransferMessage
// reports the counts. The tests share the exam context and the open work areas, so an exam must be
// opened before its layouts or results are used.
class ReaderTest : public kt::ExamFolderTest {
protected:
    // Type 14 (two tests of 50 and 30 questions) at level 12, its exam "14_1_1" open.
    void openType14() {
        // The order matters: the type decides which exam list is opened, the list needs the exam's
        // row, and aktifdosya must name the exam before dosyalariac opens its tables.
        setType(14, 12);
        ASSERT_TRUE(kc::sinavdosyaac());
        ASSERT_TRUE(kp::ws()[ctx()._sinav].append({{"sinavadi", "Deneme"}, {"dosya", "14_1_1"}}));
        ctx().aktifdosya = "14_1_1";
        ASSERT_TRUE(kc::dosyalariac());
    }
    kp::Table& layouts() { return kp::ws()["txt_dosya"]; }
    kc::ReaderLayout inUse() {
        auto rec = kc::readerLayoutInUse();
        EXPECT_TRUE(rec.ok()) << rec.message().toStdString();
        // On failure the helper goes on with record 1, so that it can still return a layout; the
        // EXPECT above has already reported the error.
        layouts().go(rec.ok() ? rec.value() : 1);
        return kc::readReaderLayout(layouts());
    }
    QString writeFile(const QString& name, const QByteArray& bytes) {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The file object is closed when it goes out of scope on return, so the bytes are on disk
        // before the caller reads them.
        return path(name);
    }
    static QByteArray cp(const QString& s) { return kp::toCp1254(s); }
};

// A sheet line of type 14: name 20, number 5, 50 and 30 answers.
QString sheet(const QString& name, const QString& no, const QString& a1, const QString& a2) {
    // The parts add up to 105 characters, the exact width of the default layout, so such a line is
    // neither short nor long.
    return kp::padRight(name, 20) + kp::padRight(no, 5) + kp::padRight(a1, 50) + kp::padRight(a2, 30);
}

TEST_F(ReaderTest, FirstImportMakesTheDefaultLayoutAndItCutsTypeFourteenLines) {
    openType14();
    ASSERT_EQ(ctx().maxtest, 2);
    const kc::ReaderLayout l = inUse();
    EXPECT_EQ(layouts().reccount(), 1);
    EXPECT_TRUE(l.isDefault);
    EXPECT_EQ(l.name, " ..yeni form.. ");
    // Slots 1 and 2 are name and number, 9 and 10 the two tests with their question counts 50 and
    // 30. The other slots exist with width 0 and so read nothing.
    const int widths[22] = {20, 5, 0, 0, 0, 0, 0, 0, 50, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int n = 0; n < 22; ++n) EXPECT_EQ(l.entries[size_t(n)].width, widths[n]) << n + 1;
    EXPECT_EQ(kp::rtrim(l.entries[20].code), "soyadi");
    EXPECT_EQ(kp::rtrim(l.entries[21].code), "adi");
    EXPECT_EQ(kc::readerLayoutInUse().value(), 1);  // the second import finds it

    const kc::ReaderColumns cols = kc::readerColumns(l, 14);
    ASSERT_EQ(cols.entries.size(), 4u);
    // Each start is the sum of the widths before it: 20, 20 + 5 = 25, 25 + 50 = 75, and 75 + 30 =
    // 105 is the line width.
    const int starts[4] = {0, 20, 25, 75};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(cols.entries[i].start, starts[i]);
    EXPECT_EQ(cols.lineWidth, 105);
    EXPECT_FALSE(cols.joinName);

    // Ş İ ğ ı arrive as those letters from their code-page bytes; blanks stay.
    const QString a1 = QString(50, 'A').replace(3, 2, "  ");
    const QByteArray bytes = cp(sheet(" ŞİĞİT ığdır", "00123", a1, "BCD")) + "\r\n" + cp(sheet("AYŞE", "7", "E", "")) + "\r\n";
    // Guards the test data: the four letters that differ from Latin-1 in this code page must
    // really be among the bytes, or the checks below would prove nothing about them.
    ASSERT_TRUE(bytes.contains('\xDE') && bytes.contains('\xDD') && bytes.contains('\xF0') && bytes.contains('\xFD'));
    const kc::ReaderPreview p = kc::buildReaderPreview(cols, kc::readReaderFile(writeFile("a.txt", bytes)));
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].values[0], kp::padRight(" ŞİĞİT ığdır", 20));
    EXPECT_EQ(p.rows[0].values[1], "00123");
    EXPECT_EQ(p.rows[0].values[2], a1);
    EXPECT_EQ(p.rows[0].values[3], kp::padRight("BCD", 30));
    // Rows start unticked, so nothing would be transferred until someone ticks them.
    EXPECT_FALSE(p.rows[0].secim);
    EXPECT_EQ(p.shortLines + p.longLines, 0);
}

TEST_F(ReaderTest, SlotsMoveAndWidthsAreKept) {
    openType14();
    const int rec = inUse().recno;
    int slot = 8;  // ca
    // Each call swaps the slot with its neighbour and returns the new position, which feeds the
    // next call: seven steps up take slot 8 to slot 1.
    for (int i = 0; i < 7; ++i) slot = kc::moveReaderSlot(layouts(), rec, slot, -1).value();
    EXPECT_EQ(slot, 1);
    // At either end a move has nowhere to go and returns the same position, not an error.
    EXPECT_EQ(kc::moveReaderSlot(layouts(), rec, slot, -1).value(), 1);
    EXPECT_EQ(kc::moveReaderSlot(layouts(), rec, 22, +1).value(), 22);
    layouts().go(rec);
    const kc::ReaderLayout l = kc::readReaderLayout(layouts());
    const char* codes[9] = {"ca", "isim", "ogno", "sinif", "okul", "bolum", "kimlikno", "telefon", "testcev1"};
    for (int n = 0; n < 9; ++n) EXPECT_EQ(kp::rtrim(l.entries[size_t(n)].code), codes[n]) << n + 1;
    EXPECT_EQ(kp::rtrim(l.entries[0].caption), "Kitapçık");
    // The width moves along with its field: isim went from slot 1 to slot 2 and is still 20 wide.
    EXPECT_EQ(l.entries[1].width, 20);

    ASSERT_TRUE(kc::setReaderSlotWidth(layouts(), rec, 1, 1));
    ASSERT_TRUE(kc::setReaderSlotWidth(layouts(), rec, 12, 900));  // a filler, at most 254
    // Everything is closed before reading back, so the widths below come from the stored table and
    // not from memory.
    kp::ws().closeAll();
    const kc::ReaderLayout again = inUse();
    EXPECT_EQ(again.entries[0].width, 1);
    EXPECT_EQ(again.entries[11].width, 254);
    const kc::ReaderColumns cols = kc::readerColumns(again, 14);
    EXPECT_EQ(cols.entries[0].name, "ca");
    // The filler sits in slot 12 but is the sixth column with a width, after ca, isim, ogno and
    // the two tests; its number counts columns, not slots.
    EXPECT_EQ(cols.entries.back().name, "bos6");  // the filler, sixth active column
    EXPECT_EQ(cols.entries.back().heading, "...");
}

TEST_F(ReaderTest, DefaultMarkMovesAndOtherTypesKeepTheirs) {
    openType14();
    const int first = inUse().recno;
    ASSERT_TRUE(kc::yenioptikform(14));
    const int second = layouts().recno();
    // A new layout takes over the default mark of its type and is left as the current record.
    EXPECT_EQ(kc::defaultReaderLayout(layouts(), 14), second);
    // The context is filled by hand, with one test of 200 questions. No layout exists for type 51,
    // so inUse makes one from these values: 20 + 5 + 200 = 225.
    ctx().ak_sinav = 51;
    ctx().maxtest = 1;
    ctx().r_dersler(1, 6) = "Cevaplar";
    ctx().r_ssdbf(1, 6) = 200;
    const kc::ReaderLayout survey = inUse();
    EXPECT_EQ(survey.type, 51);
    EXPECT_EQ(kc::readerColumns(survey, 51).lineWidth, 225);
    ctx().ak_sinav = 14;
    ASSERT_TRUE(kc::setDefaultReaderLayout(layouts(), first, 14));
    EXPECT_EQ(kc::defaultReaderLayout(layouts(), 14), first);
    // Marking a default for type 14 clears the mark only within that type; the layout of type 51
    // keeps its own.
    EXPECT_EQ(kc::defaultReaderLayout(layouts(), 51), survey.recno);
    EXPECT_EQ(kc::readerLayoutsOf(layouts(), 14), (std::vector<int>{first, second}));
}

// Slots that are not given keep their default width and count as unused, so an empty list yields a
// layout without columns. At most 22 slots can be given.
kc::ReaderLayout layoutOf(std::vector<kc::ReaderSlot> slotsIn) {
    kc::ReaderLayout l;
    for (size_t i = 0; i < slotsIn.size(); ++i) l.entries[i] = slotsIn[i];
    return l;
}

TEST(ReaderColumns, NameJoinFillersAndDuplicates) {
    const kc::ReaderLayout l = layoutOf({{"adi", "Adı", 6}, {"", "", 2}, {"soyadi", "Soyadı", 25}, {"isim", "x", 0},
                                         {"o gno ", " Öğrenci No ", 3}, {"ogno", "", 1}});
    const kc::ReaderColumns c = kc::readerColumns(l, 3);
    // Six slots give five columns, because isim has width 0. That also allows the join: first name
    // and surname are joined only when no isim column is read.
    ASSERT_EQ(c.entries.size(), 5u);
    EXPECT_TRUE(c.joinName);
    EXPECT_EQ(c.entries[1].name, "bos2");
    EXPECT_EQ(c.entries[1].heading, "...");
    // Blanks inside a field code are removed, so "o gno " is ogno; the next slot with the same
    // code then becomes a filler, because a field is read only once.
    EXPECT_EQ(c.entries[3].name, "ogno");
    EXPECT_EQ(c.entries[3].heading, "Öğrenci No");
    EXPECT_EQ(c.entries[4].name, "bos5");  // the same field a second time
    const QStringList v = kc::cutReaderLine("  ALİ XXYILMAZ ÇAĞLAYANGİLLERDEN KIZ12", c);
    // Both parts are trimmed and joined with one blank: 3 + 1 + 21 letters fill the 25 characters,
    // so the last letters of the surname are lost.
    EXPECT_EQ(kc::joinReaderName(v[0], v[2]), "ALİ YILMAZ ÇAĞLAYANGİLLER");  // cut to 25
    // An empty first name still leaves the joining blank in front of the surname.
    EXPECT_EQ(kc::joinReaderName("      ", "KAYA"), " KAYA");
    // Here isim has a width, so it wins over the two parts. Codes are compared without regard to
    // case, as the next check shows too.
    EXPECT_FALSE(kc::readerColumns(layoutOf({{"ADI", "", 3}, {"soyadi", "", 3}, {"ISIM", "", 3}}), 3).joinName);
    EXPECT_TRUE(kc::readerColumns(layoutOf({{"ADI", "", 3}, {"SoyAdi", "", 3}}), 3).joinName);
    EXPECT_FALSE(kc::readerColumns(layoutOf({}), 13).entries.size());
    EXPECT_EQ(kc::lawAnswerString(QString(120, 'A'), "BC").size(), 200);
    // Each half has 100 places: of the 120 letters 100 stay, and the second answers start at
    // position 100 whatever the length of the first.
    EXPECT_EQ(kc::lawAnswerString(QString(120, 'A'), "BC").mid(100, 3), "BC ");
}

// The cutter over generated lines: every column exactly its width, the columns side by side
// give the line padded or cut to the layout, whatever the line holds.
TEST(ReaderColumns, CutterFuzz) {
    // The fixed seed gives the same lines on each run, so a failing round can be repeated.
    QRandomGenerator rng(1254);
    const QString alphabet = QStringLiteral("ABCDEÇĞİIÖŞÜçğıiöşü0123456789 *-.\t");
    for (int round = 0; round < 2000; ++round) {
        std::vector<kc::ReaderSlot> slotsIn;
        for (int n = 0; n < 22; ++n) {
            // A quarter of the slots get width 0, the others -20 to 279. The clamp turns these
            // into 0 to 254, so both limits come up often.
            const int w = rng.bounded(4) == 0 ? 0 : int(rng.bounded(300)) - 20;
            slotsIn.push_back({rng.bounded(3) == 0 ? QString() : QStringLiteral("f%1").arg(n), "c", std::clamp(w, 0, 254)});
        }
        const kc::ReaderColumns c = kc::readerColumns(layoutOf(slotsIn), 1);
        QString line;
        // Lengths run from 0 to 59 beyond the layout, which covers short, exact and long lines.
        // The added 60 also keeps the bound above zero when no slot has a width.
        const int len = int(rng.bounded(c.lineWidth + 60));
        for (int i = 0; i < len; ++i) line += alphabet[int(rng.bounded(int(alphabet.size())))];
        const QStringList v = kc::cutReaderLine(line, c);
        ASSERT_EQ(v.size(), qsizetype(c.entries.size()));
        for (size_t i = 0; i < c.entries.size(); ++i) ASSERT_EQ(v[qsizetype(i)].size(), c.entries[i].width);
        ASSERT_EQ(v.join(QString()), kp::padRight(line, c.lineWidth)) << round;
    }
}

TEST(ReaderFiles, OutsideInputReadsNothingWrong) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList lines;
        bool utf8;
        int empty, bad;
        bool error;
    };
    const QByteArray s = kp::toCp1254(u"ŞULE"_qs);
    // The byte order mark is a separate literal because A and B are hex digits and would be read
    // as part of the last escape. The binary case passes its length, since the zero bytes would
    // otherwise end the text. In the case with blank lines, the end mark after the last line
    // counts as neither empty nor bad.
    const std::vector<Case> cases = {
        {"CRLF", s + "\r\nAB\r\n", {"ŞULE", "AB"}, false, 0, 0, false},
        {"LF, no end", s + "\nAB", {"ŞULE", "AB"}, false, 0, 0, false},
        {"lone CR", s + "\rAB\r", {"ŞULE", "AB"}, false, 0, 0, false},
        {"UTF-8 by characters", u"ŞULE\r\nığ\r\n"_qs.toUtf8(), {"ŞULE", "ığ"}, true, 0, 0, false},
        {"UTF-8 mark", "\xEF\xBB\xBF" "AB\r\n", {"AB"}, true, 0, 0, false},
        {"blank and control lines", "AB\r\n\r\n   \r\nC\x01D\r\nEF\r\n\x1a", {"AB", "EF"}, false, 2, 1, false},
        {"empty", QByteArray(), {}, false, 0, 0, true},
        {"binary", QByteArray("PK\x03\x04\0\0\x14\0", 8) + QByteArray(200, '\0'), {}, false, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const kc::ReaderFile f = kc::decodeReaderFile(c.bytes, "x.txt");
        EXPECT_EQ(f.lines, c.lines);
        EXPECT_EQ(f.utf8, c.utf8);
        EXPECT_EQ(f.emptyLines, c.empty);
        EXPECT_EQ(f.badLines, c.bad);
        EXPECT_EQ(!f.error.isEmpty(), c.error);
    }
    EXPECT_EQ(kc::readReaderFile("/yok/yok.txt").error, "Dosya okunamadı: /yok/yok.txt");
}

TEST_F(ReaderTest, TransferAppendsTickedRowsByFieldNameEveryTime) {
    openType14();
    const kc::ReaderColumns cols = kc::readerColumns(inUse(), 14);
    // One full line, one that will be unticked, one too short, one too long and an empty line at
    // the end, so each count in the message has a source.
    const QByteArray bytes = cp(sheet("ALİ", "11", "ABCDE", "E")) + "\r\n" + cp(sheet("ŞULE", "12", "", "")) +
                             "\r\n" + cp("KISA") + "\r\n" + cp(sheet("UZUN", "13", "", "") + "fazla") + "\r\n\r\n";
    const QString file = writeFile("b.txt", bytes);
    kp::Table& results = kp::ws()[ctx().sele1];
    for (int round = 1; round <= 2; ++round) {
        kc::ReaderPreview p = kc::buildReaderPreview(cols, kc::readReaderFile(file));
        ASSERT_EQ(p.rows.size(), 4u);
        EXPECT_EQ(p.shortLines, 1);
        EXPECT_EQ(p.longLines, 1);
        kc::tickAllReaderRows(p, true);
        p.rows[1].secim = false;
        EXPECT_FALSE(kc::applyReaderValue(p, "ca", "B"));  // the layout does not read ca
        auto t = kc::appendReaderRows(p, results);
        ASSERT_TRUE(t.ok()) << t.message().toStdString();
        EXPECT_EQ(t.value().appended, 3);
        // Importing the same file again appends its rows again; rows already present are not
        // looked for. Three ticked rows give 3, then 6.
        EXPECT_EQ(results.reccount(), 3 * round);
        const QString msg = kc::readerTransferMessage(p, t.value());
        EXPECT_TRUE(msg.startsWith("3 satır aktarıldı.\n1 satır işaretli olmadığı için aktarılmadı.\n1 boş satır atlandı."))
            << msg.toStdString();
    }
    results.setOrder("");
    results.go(1);
    EXPECT_EQ(results.c("isim"), kp::padRight("ALİ", 25));
    EXPECT_EQ(results.c("ogno").left(5), "11   ");
    EXPECT_EQ(kp::rtrim(results.c("testcev1")), "ABCDE");
    EXPECT_EQ(kp::rtrim(results.c("testcev2")), "E");
    // Record 2 is KISA and not ŞULE, whose row was unticked. Its line ended within the name
    // column, so the answers are blank.
    results.go(2);
    EXPECT_EQ(kp::rtrim(results.c("isim")), "KISA");
    EXPECT_EQ(kp::rtrim(results.c("testcev1")), "");
}

// What the message says was short or long is what went into the table.
TEST_F(ReaderTest, TheMessageCountsShortAndLongLinesOfTheRowsAppendedOnly) {
    openType14();
    const kc::ReaderColumns cols = kc::readerColumns(inUse(), 14);
    const QByteArray bytes = cp(sheet("ALİ", "11", "ABCDE", "E")) + "\r\n" + cp("KISA") + "\r\n" +
                             cp(sheet("UZUN", "13", "", "") + "fazla") + "\r\n";
    struct Case { std::vector<int> unticked; const char* message; };
    // Row 1 is the short line and row 2 the long one. Unticking either removes its sentence, and
    // with both unticked neither length is mentioned. The table keeps filling from case to case,
    // but the message counts only the current transfer.
    const Case cases[] = {
        {{1}, "2 satır aktarıldı.\n1 satır işaretli olmadığı için aktarılmadı.\n1 satır formdan uzundu; fazlası alınmadı."},
        {{2}, "2 satır aktarıldı.\n1 satır işaretli olmadığı için aktarılmadı.\n1 satır formdan kısaydı; eksik sütunlar boş aktarıldı."},
        {{1, 2}, "1 satır aktarıldı.\n2 satır işaretli olmadığı için aktarılmadı."},
        {{}, "3 satır aktarıldı.\n1 satır formdan kısaydı; eksik sütunlar boş aktarıldı.\n1 satır formdan uzundu; fazlası alınmadı."},
    };
    kp::Table& results = kp::ws()[ctx().sele1];
    for (const Case& c : cases) {
        kc::ReaderPreview p = kc::buildReaderPreview(cols, kc::decodeReaderFile(bytes, "k.txt"));
        kc::tickAllReaderRows(p, true);
        for (int r : c.unticked) p.rows[size_t(r)].secim = false;
        auto t = kc::appendReaderRows(p, results);
        ASSERT_TRUE(t.ok()) << t.message().toStdString();
        EXPECT_EQ(kc::readerTransferMessage(p, t.value()), QString::fromUtf8(c.message));
    }
}

// The list number of a results table counts 9,999 rows: a file that would pass it is refused,
// with the counts, before a row is written; up to it the rows go in.
TEST_F(ReaderTest, MoreSheetsThanTheTableHoldsAreRefusedBeforeAnyIsWritten) {
    openType14();
    // The capacity is the highest number that fits the digits of the sira field: four digits give
    // 9999, one digit gives 9.
    EXPECT_EQ(kc::sheetCapacity(kp::ws()[ctx().sele1]), 9999);
    auto small = kp::Table::cursor({{"sira", 'N', 1}, {"isim", 'C', 25}});
    ASSERT_EQ(kc::sheetCapacity(*small), 9);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(small->append({{"isim", kp::Value("ESKİ")}}));
    ASSERT_TRUE(small->go(6));
    ASSERT_TRUE(small->deleteRecord());  // a deleted row takes no room
    const kc::ReaderColumns cols = kc::readerColumns(layoutOf({{"isim", "", 5}}), 14);
    // Six records less the deleted one are 5 sheets; 5 more would make 10 against a capacity of 9.
    kc::ReaderPreview p = kc::buildReaderPreview(cols, kc::decodeReaderFile("A\r\nB\r\nC\r\nD\r\nE\r\n", "e.txt"));
    kc::tickAllReaderRows(p, true);
    auto t = kc::appendReaderRows(p, *small);
    ASSERT_FALSE(t.ok());
    EXPECT_EQ(t.message(), QString::fromUtf8("Aktarılacak 5 satır ile sonuç tablosundaki 5 satır toplam 10 satır eder; bir "
                                             "sınavın sonuç tablosu ve hesaplaması en çok 9 satır alır. Hiçbir satır aktarılmadı."));
    EXPECT_EQ(small->reccount(), 6);
    p.rows[0].secim = false;
    ASSERT_TRUE(kc::appendReaderRows(p, *small).ok());
    // With one row unticked, 5 + 4 = 9 fills the table exactly, which is still accepted.
    EXPECT_EQ(kc::sheetsHeld(*small), 9);
}

TEST_F(ReaderTest, ARowThatDoesNotFitWritesNothing) {
    openType14();
    kp::Table& results = kp::ws()[ctx().sele1];
    ASSERT_TRUE(results.hasField("sira"));
    kc::ReaderColumns cols = kc::readerColumns(layoutOf({{"isim", "", 5}, {"sira", "", 4}}), 14);
    // The first row is valid and only the second has letters in the number field. That no record
    // exists afterwards shows that all rows are checked before the first one is written.
    kc::ReaderPreview p = kc::buildReaderPreview(cols, kc::decodeReaderFile("ALİ  12  \r\nVELİ x7  \r\n", "c.txt"));
    kc::tickAllReaderRows(p, true);
    auto t = kc::appendReaderRows(p, results);
    ASSERT_FALSE(t.ok());
    EXPECT_EQ(t.message(), "Satır 2: sira alanına sayı olmayan \"x7\" yazılamaz. Hiçbir satır aktarılmadı.");
    EXPECT_EQ(results.reccount(), 0);
}

// A sheet's number the result field would round, or one written as no typed number is (an
// exponent), is refused with its line before anything is written.
TEST_F(ReaderTest, ACellTheFieldCannotHoldAsReadIsRefused) {
    openType14();
    const struct { const char* line; const char* refusal; } cases[] = {
        {"ALI     2.5 ", "Satır 2: sira alanına \"2.5\" sığmaz. Hiçbir satır aktarılmadı."},
        {"ALI     1e3 ", "Satır 2: sira alanına sayı olmayan \"1e3\" yazılamaz. Hiçbir satır aktarılmadı."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // The number field has no decimals, so 2.5 could only be stored rounded, while 1e3 is
        // refused for how it is written although it has a numeric value. The valid line before it
        // must not be written either.
        auto small = kp::Table::cursor({{"sira", 'N', 4}, {"isim", 'C', 5}});
        const kc::ReaderColumns cols = kc::readerColumns(layoutOf({{"isim", "", 8}, {"sira", "", 4}}), 14);
        kc::ReaderPreview p = kc::buildReaderPreview(
            cols, kc::decodeReaderFile("VELI    7   \r\n" + QByteArray(c.line) + "\r\n", "c.txt"));
        kc::tickAllReaderRows(p, true);
        auto t = kc::appendReaderRows(p, *small);
        ASSERT_FALSE(t.ok());
        EXPECT_EQ(t.message(), QString::fromUtf8(c.refusal));
        EXPECT_EQ(small->reccount(), 0);
    }
}

TEST_F(ReaderTest, LawExamGetsBothAnswerStrings) {
    setType(13, 12);
    ASSERT_TRUE(kc::sinavdosyaac());
    ctx().aktifdosya = "13_1_1";
    ASSERT_TRUE(kc::dosyalariac());
    kp::Table& results = kp::ws()[ctx().sele1];
    ASSERT_TRUE(results.hasField("hukuk"));
    const kc::ReaderColumns cols =
        kc::readerColumns(layoutOf({{"isim", "", 3}, {"testcev1", "", 120}, {"testcev2", "", 40}}), 13);
    // The first answer column is 120 wide and ends in B, beyond the 100 places that the first half
    // has; CD fills only the start of the second column.
    kc::ReaderPreview p = kc::buildReaderPreview(cols, kc::decodeReaderFile("ALİ" + QByteArray(119, 'A') + "B" + "CD", "d.txt"));
    kc::tickAllReaderRows(p, true);
    ASSERT_TRUE(kc::appendReaderRows(p, results).ok());
    results.goTop();
    const QString h = results.c("hukuk");
    EXPECT_EQ(h.left(100), QString(100, 'A'));
    EXPECT_EQ(h.mid(100, 100), kp::padRight("CD", 100));
    // 100 letters of the first half and the 2 of the second: the B at place 120 is cut off and
    // does not spill into the second half.
    EXPECT_EQ(kp::rtrim(h).size(), 102);
}

TEST_F(ReaderTest, KeyModeWritesOnlyTheChosenBookletCut) {
    openType14();
    kp::Table& list = kp::ws()[ctx()._sinav];
    list.goTop();
    // The keys of the other booklets are filled first, so that a write into the wrong booklet
    // would show.
    ASSERT_TRUE(list.replace({{"test1a", "AAAA"}, {"test1b", "BBBB"}, {"test1d", "DDDD"}}));
    ASSERT_TRUE(kc::storeBookletKeys(list, 2, 'C', {QString(80, 'C'), "EDC"}));
    // Test 1 has 50 questions, so the 80 letters given are cut to 50.
    EXPECT_EQ(list.c("test1c"), QString(50, 'C'));
    EXPECT_EQ(kp::rtrim(list.c("test2c")), "EDC");
    EXPECT_EQ(kp::rtrim(list.c("test1a")), "AAAA");
    EXPECT_EQ(kp::rtrim(list.c("test1b")), "BBBB");
    EXPECT_EQ(kp::rtrim(list.c("test1d")), "DDDD");
}

TEST(KeyPrintout, LinesOfThirty) {
    // 75 answers make lines of 30, 30 and 15, so three pairs of number and answer lines. The
    // second key has 20 places with blanks inside and 10 at its end.
    const QString k75 = QString("ABCDE").repeated(15);
    const QString k20 = QString("AB CD").repeated(4) + QString(10, ' ');
    const auto lines = kc::keyPrintLines({"MATEMATİK ", "FİZİK"}, {QStringList{k75, k20}, QStringList{QString(), "E"}});
    QStringList kinds;
    for (const auto& l : lines) kinds << (l.ane.isEmpty() ? "-" : l.ane);
    // A line without a label closes each test, and a second one closes each booklet.
    EXPECT_EQ(kinds.join(' '), "TEST SORU CEVAP SORU CEVAP SORU CEVAP - TEST SORU CEVAP - - "
                               "TEST SORU CEVAP - TEST SORU CEVAP - -");
    EXPECT_EQ(lines[0].adeger, "MATEMATİK     A  kitapçığı");
    // A question takes four characters, the number right-aligned in three and then a blank: 30 * 4
    // = 120.
    EXPECT_EQ(lines[1].adeger.size(), 120);
    EXPECT_TRUE(lines[1].adeger.startsWith("  1   2   3 "));
    EXPECT_TRUE(lines[2].adeger.startsWith("  A   B   C "));
    EXPECT_TRUE(lines[5].adeger.startsWith(" 61 "));
    EXPECT_EQ(lines[5].adeger.size(), 15 * 4);
    EXPECT_EQ(lines[9].adeger.size(), 20 * 4);  // trailing blanks after question 20
    // A blank inside the key keeps its place, so the letters after it still stand under their own
    // numbers; only the blanks at the end are dropped.
    EXPECT_EQ(lines[10].adeger.mid(2 + 2 * 4, 1), " ");  // question 3 is blank
    EXPECT_EQ(lines[10].adeger.mid(2 + 3 * 4, 1), "C");
    // the key character stands under the last digit of its number
    EXPECT_EQ(lines[1].adeger.indexOf("30") + 1, lines[2].adeger.lastIndexOf('E'));
    EXPECT_EQ(lines[14].ane, "SORU");  // booklet B, empty key
    EXPECT_EQ(lines[14].adeger, "");
    // An empty key still gets its pair of lines; of the answer line only the two leading blanks
    // remain.
    EXPECT_EQ(lines[15].adeger, "  ");
    EXPECT_EQ(kc::joinLongKey(QString(100, 'A'), QString(50, 'B')), QString(100, 'A') + QString(50, 'B'));
    // The first part is padded to 100 and the second cut to 100. The check before it shows that a
    // short second part is not padded.
    EXPECT_EQ(kc::joinLongKey("AB", QString(120, 'C')).size(), 200);
}

}  // namespace

#pragma once
// Optical-reader files and their layouts.
//
// The reader's software writes one fixed-width line per scanned sheet (code page 1254, CRLF). A
// layout (one row of the data folder's table `txt_dosya`) lists 22 ordered slots of field code,
// caption and width; the active slots (width above 0) follow each other from column 1 and cut
// every line into columns. The preview holds one row per line; ticked rows are appended to the
// results table field by field by name, or, for key sheets, one row's answers become the key of
// one booklet in the exam's row of the exam list.
//
// Reader files come from outside: a file that is empty, binary or in another encoding, lines of
// the wrong length and values that do not fit their field never write anything wrong. What is
// read, what is skipped and why is counted for the messages of the import screen.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "platform/result.h"

namespace kp {
class Table;
}

namespace kc {

inline constexpr int kReaderSlots = 22;
inline constexpr int kReaderColumnMax = 254;  // the widest text column
inline constexpr int kJoinedNameWidth = 25;
inline constexpr int kLawHalf = 100;          // each answer string of the law-faculty exam

// ---- layouts ----
struct ReaderSlot {
    QString code;     // field code as stored (10 characters)
    QString caption;  // caption as stored (15 characters)
    int width = 0;    // 0..254
};

struct ReaderLayout {
    int recno = 0;
    int type = 0;
    bool isDefault = false;
    QString name;
    std::array<ReaderSlot, kReaderSlots> entries;  // slot n at index n - 1
};

// The layout of the current row of `txt_dosya`. Widths are read as 0..254 (a negative or larger
// stored width cannot cut a line).
ReaderLayout readReaderLayout(const kp::Table& t);
// The first layout of `type`, in table order, marked default; 0 when it has none.
int defaultReaderLayout(kp::Table& t, int type);
// The layouts of `type`, in table order.
std::vector<int> readerLayoutsOf(kp::Table& t, int type);
// Marks row `recno` the default of `type` and clears the mark on every other layout of the type.
kp::Status setDefaultReaderLayout(kp::Table& t, int recno, int type);
// Opens `txt_dosya` and gives the layout in use for the active exam type: its default, or a new
// default layout built from the exam-type model when it has none. The table is left on that row.
kp::Result<int> readerLayoutInUse();
// Stores the width of slot `slot` (1..22) of row `recno`, kept within 0..254.
kp::Status setReaderSlotWidth(kp::Table& t, int recno, int slot, int width);
// Moves slot `slot` of row `recno` one place left (step -1) or right (+1) by exchanging code,
// caption and width with its neighbour. Gives the slot's new place; at the ends nothing moves and
// the place stays.
kp::Result<int> moveReaderSlot(kp::Table& t, int recno, int slot, int step);

// ---- preview columns ----
struct ReaderColumn {
    QString name;     // the slot's code without blanks; bos<k> for a filler
    QString heading;  // the caption without surrounding blanks; "..." for a filler
    int width = 0;
    int start = 0;    // first character of the line (0-based)
    bool filler = false;
};

struct ReaderColumns {
    std::vector<ReaderColumn> entries;  // the active slots in slot order
    int lineWidth = 0;                // sum of the active widths
    bool joinName = false;            // isim is built from adi and soyadi
    int adi = -1, soyadi = -1;        // their columns when joinName
    bool law = false;                 // exam type 13: the hukuk column
    int column(const QString& name) const;  // index into entries, -1 when absent (any case)
};

// The columns a layout gives. Two active slots with the same code would fill one field twice:
// the later one reads as a filler.
ReaderColumns readerColumns(const ReaderLayout& layout, int examType);

// Cuts one line (already decoded) into the slot columns: every value exactly its width, blanks
// where the line ends early, the rest of a longer line ignored; nothing trimmed.
QStringList cutReaderLine(const QString& line, const ReaderColumns& cols);
// The joined name: the first name without surrounding blanks, one blank, the surname as read, cut
// to 25 characters.
QString joinReaderName(const QString& adi, const QString& soyadi);
// The law-faculty answer string: both answer strings padded or cut to 100 characters.
QString lawAnswerString(const QString& testcev1, const QString& testcev2);

// ---- reading a file ----
struct ReaderFile {
    QStringList lines;       // the sheet lines, decoded, without line ends
    QList<int> lineNumbers;  // their line numbers in the file (1-based)
    bool utf8 = false;       // the file was UTF-8 text (read by characters)
    int emptyLines = 0;      // blank lines skipped
    int badLines = 0;        // lines with control characters skipped
    QString error;           // why nothing can be read (empty, binary, unreadable)
};
// Reads the bytes of a reader file. Code page 1254 unless the bytes are UTF-8 (a byte-order mark,
// or valid UTF-8 holding letters beyond ASCII). Lines end with CRLF, LF or CR.
ReaderFile decodeReaderFile(const QByteArray& bytes, const QString& name);
ReaderFile readReaderFile(const QString& path);

// ---- the preview ----
struct ReaderRow {
    QStringList values;  // one per slot column
    QString isim;        // the joined name (joinName only)
    bool secim = false;
    int line = 0;        // line number in the file
    int length = 0;      // characters of the line
};

struct ReaderPreview {
    ReaderColumns cols;
    std::vector<ReaderRow> rows;
    bool utf8 = false;
    int emptyLines = 0, badLines = 0;
    int shortLines = 0, longLines = 0;  // lines shorter / longer than the layout
    QString error;
    int ticked() const;
};

ReaderPreview buildReaderPreview(const ReaderColumns& cols, const ReaderFile& file);
// What the preview took from the file, for the line below the grid.
QString readerPreviewSummary(const ReaderPreview& p);
// Ticks or unticks every row.
void tickAllReaderRows(ReaderPreview& p, bool on);
// "tüm kayıtlara uygula": the value in column `column` of every row, cut to the column's width.
// False (nothing changed) when the preview has no such column.
bool applyReaderValue(ReaderPreview& p, const QString& column, const QString& value);

// ---- writing ----
struct ReaderTransfer {
    int appended = 0;
    int unticked = 0;
    int shortLines = 0, longLines = 0;  // of the rows appended
    QStringList dropped;  // preview columns the target has no field for
};
// Appends the ticked rows, in preview order, to `target` by field name (exam type 13 also
// `hukuk`). Every row is checked against the target's fields first (a number field takes a
// number that fits, a date field a date); a row that does not fit stops the transfer before
// anything is written, and so do more rows than the target can hold (sheetCapacity). Should an append fail on the way, the rows appended so far are deleted
// again, so the table is left as it was.
kp::Result<ReaderTransfer> appendReaderRows(const ReaderPreview& p, kp::Table& target);
// The refusal of the ticked rows of `p` when `target` cannot hold them besides its own; empty
// when they fit.
QString readerCapacityError(const ReaderPreview& p, kp::Table& target);
// The message after a transfer: rows appended, and what was skipped and why.
QString readerTransferMessage(const ReaderPreview& p, const ReaderTransfer& t);

// Key mode: for every test 1..maxtest the field test<t><booklet> of the exam list's current row
// becomes `texts[t-1]` cut to the field's width; fields the list does not have are left out.
kp::Status storeBookletKeys(kp::Table& examList, int maxtest, QChar booklet, const QStringList& texts);

// ---- key printout ----
struct KeyPrintLine {
    QString ane;     // "TEST", "SORU", "CEVAP" or empty
    QString adeger;
};
// The lines of the key printout: booklets A and B, for each test its heading, the questions in
// lines of 30 numbers with their keys below, an empty line; one more empty line per booklet.
// `names` are the test names as held, `keys[b][t-1]` the key of test t in booklet A (b 0) or B.
std::vector<KeyPrintLine> keyPrintLines(const QStringList& names, const std::array<QStringList, 2>& keys);
// Builds the print cursor SILL (ADEGER C222, ANE C10) under the alias "sill" and selects it.
kp::Status keyPrintCursor(const std::vector<KeyPrintLine>& lines);

// The 200-question key of two boxes: the first padded or cut to 100, then the second.
QString joinLongKey(const QString& first, const QString& second);

}  // namespace kc

#pragma once
// xBase tables and in-memory cursors.
//
// A Table is a .dbf file (with its .fpt memo file when it has memo fields), in the
// Visual-FoxPro-style layout - or a cursor: the same thing kept in memory.
// Text is read in the code page the table declares (1254, or 1252 for tables marked so or not
// marked); new tables are written in 1254.
// Both have one interface: record numbers from 1, a record pointer with EOF/BOF, deleted-row flags
// (deleted rows hidden from every view unless showDeleted is set), a filter, index tags kept in
// memory and rebuilt at open from the tag list stored beside the table.
//
// Several processes may share a table file: reads always see what another process wrote; writes
// take byte-range locks (a header/append lock and one lock byte per record, FoxPro's offsets; see
// table_lock.h). A lock still held elsewhere after 10 seconds gives a Turkish message instead of
// a hang. Every write is in the file when the call returns (no write buffering in the process).
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/decimal.h"
#include "platform/result.h"
#include "platform/value.h"

namespace kp {

struct FieldDef {
    QString name;      // up to 10 characters (128 in cursors), stored upper case, compared
                       // case-insensitively
    char type = 'C';   // 'C' text, 'N' number, 'D' date, 'L' logical, 'M' memo; Visual FoxPro's
                       // binary 'I' integer, 'Y' currency (4 decimals), 'B' double, 'T' date-time
    int width = 10;    // C: 1..254; N: 1..20; D 8, L 1, M 4, I 4, Y B T 8 (set automatically)
    int decimals = 0;  // N and B only
};
using Schema = std::vector<FieldDef>;

// An index tag. The key is '+'-joined parts, each a field name or DTOS(f), STR(f,w[,d]),
// UPPER(f) (C fields as stored, blank-padded; N fields as STR() with their width; dates as DTOS;
// logicals as T/F). Character keys order by Turkish collation.
struct TagDef {
    QString name;   // lower case
    QString key;    // e.g. "derskod + konukod"
    bool descending = false;
};

enum class OpenMode { Shared, Exclusive };

class Table {
public:
    virtual ~Table();

    // ---- creation and opening ----
    // Creates the file (and memo file) with `schema`; fails if it exists. Opened as `mode`.
    static Result<std::shared_ptr<Table>> create(const QString& path, const Schema& schema,
                                                 OpenMode mode = OpenMode::Exclusive);
    // Opens an existing file. A damaged file, one another process holds exclusively or a missing
    // memo file gives a Turkish message naming the file; nothing is written.
    static Result<std::shared_ptr<Table>> open(const QString& path,
                                               OpenMode mode = OpenMode::Shared);
    // File maintenance: opens exclusively as open() does, and first repairs a header that counts
    // more rows than the file holds (such a table is refused by open(); the missing rows are gone,
    // the rest are kept). The repair is in the file when this returns.
    static Result<std::shared_ptr<Table>> openToRepair(const QString& path);
    // A cursor: an in-memory table with this schema and no rows.
    static std::shared_ptr<Table> cursor(const Schema& schema);
    // A cursor with the structure of `source` (optionally only the named fields), no rows.
    static std::shared_ptr<Table> cursorLike(const Table& source,
                                             const QStringList& fields = {});
    // A table that is not open (as one is after close()): it has no fields and no rows, every
    // movement ends at EOF and every write is refused with a message naming `name`.
    static std::shared_ptr<Table> notOpen(const QString& name);
    static bool exists(const QString& path);  // the .dbf file is there

    QString path() const;  // empty for a cursor
    bool isCursor() const;
    OpenMode mode() const;
    void close();  // releases the file; the object becomes unusable
    bool isOpen() const;  // false after close() (a cursor stays open)

    // ---- structure ----
    const Schema& fields() const;
    int fieldCount() const;
    int fieldIndex(const QString& name) const;  // -1 when absent
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    const FieldDef& field(int index) const;

    // ---- navigation (xBase semantics) ----
    int reccount() const;  // physical rows, deleted ones included (re-read from the file)
    int recno() const;     // current record; reccount()+1 at EOF
    bool eof() const;
    bool bof() const;
    void goTop();
    void goBottom();
    bool go(int recno);  // false when out of range (pointer unchanged)
    void skip(int n = 1);
    bool deleted() const;  // current row carries the deleted flag
    int count();           // visible rows under the filter (moves nothing)

    // Deleted rows are hidden unless this is set (file maintenance).
    void setShowDeleted(bool show);
    // A row predicate; rows for which it is false are skipped by every movement. Empty clears it.
    void setFilter(std::function<bool(const Table&)> filter);

    // ---- reading the current row ----
    Value value(const QString& field) const;     // Text (blank-padded for C, memo text for M),
                                                 // Number, Date (invalid when empty), Logical
    Value value(int index) const;
    QString c(const QString& field) const;       // C as stored (padded); N as its text; M its text
    QString c(int index) const;                  // the same by field index
    QString s(const QString& field) const { return rtrim_(c(field)); }  // trailing blanks off
    double n(const QString& field) const;
    Decimal dec(const QString& field) const;     // N field read exactly
    QDate d(const QString& field) const;
    bool l(const QString& field) const;
    QString memo(const QString& field) const;

    // ---- writing ----
    // Writes one field of the current row (C cut or blank-filled; N rounded half away from zero
    // to its decimals, refused when it does not fit; memos stored in the memo file).
    Status replace(const QString& field, const Value& v);
    Status replace(const QString& field, const Decimal& v);
    // Several fields of the current row under one lock.
    Status replace(const std::vector<std::pair<QString, Value>>& values);
    // Appends a row (blank, or with these values) and makes it current.
    Status append(const std::vector<std::pair<QString, Value>>& values = {});
    // Appends many rows at once (a merge or an import of thousands): one append lock, one write
    // of all the records and one header update instead of one per row. Row k's values go to the
    // fields `fields` (indices) in that order; `same` goes into every row and is converted once.
    // Every value is checked before anything is written: a refused one appends no row. The last
    // new row becomes current (none are added, and nothing moves, when `rows` is empty).
    Status appendRows(const std::vector<int>& fields, const std::vector<std::vector<Value>>& rows,
                      const std::vector<std::pair<int, Value>>& same = {});
    Status deleteRecord();  // sets the deleted flag of the current row
    Status recall();
    Status pack();  // removes deleted rows (exclusive only); record numbers change
    Status zap();   // removes every row (exclusive only)
    // Copies the current row of `from` into the current row here, field by field by name.
    Status gatherFrom(const Table& from);
    Status flush();

    // ---- index tags ----
    // Adds (or replaces) a tag, builds it and stores the tag list beside the table (<name>.tag, a
    // small text file of this program, not an index file). As INDEX ON does, the new tag becomes
    // the current order.
    Status addTag(const TagDef& tag);
    const std::vector<TagDef>& tags() const;
    bool hasTagFile() const;  // the tag list beside the table exists (always true for cursors
                              // that have tags)
    void dropTags();          // forgets the tags and removes the tag list file
    bool setOrder(const QString& tag);  // "" = record order; false for an unknown tag
    QString order() const;
    // SEEK on the current order: positions on the first row whose key begins with `key` (or equals
    // it, padded, when `exact`); at a miss the pointer goes to EOF (or, with `near`, to the next
    // row in order). Comparison is Turkish, case-insensitive. Returns found().
    bool seek(const QString& key, bool exact = false, bool near = false);
    bool found() const;

    // ---- many rows at once ----
    // The records (ascending) whose key on `tag` lies from `low` to `high` as seek() compares keys
    // (a key that begins with `high` is in), deleted rows among them; none for an unknown tag. Reads
    // no record and moves nothing; the order stays as it is.
    std::vector<int> keyRange(const QString& tag, const QString& low, const QString& high);
    // Makes each of the records `recs` current in turn, in ascending order, and calls fn for those
    // a movement would show (deleted rows only under showDeleted, the filter's rows), as going to
    // each would - but the file is read in few large reads (neighbouring records in one read) instead
    // of one a row. Numbers out of range are passed over. fn reads the row (value, c, recno,
    // deleted...); it must not move or write. Afterwards the pointer is where it was. The rows are
    // kept (up to 16 MB) until the next such read, which reads again from the file only those that
    // changed since: this opener's writes and other openers' changes (found at the next look at the
    // header, through the change journal, as the tags are kept up to date) are in what is kept.
    void readRows(const std::vector<int>& recs, const std::function<void(const Table&)>& fn);

    // ---- other processes ----
    // Rows appended or changed by another process are seen at the next movement; tags are
    // brought up to date then. Makes that happen now.
    void refresh();
    // RLOCK: locks the current record (waiting as writes do) and reads it again from the file, so
    // that a read-change-write (a counter, a next number) is not interleaved with another
    // process's. Writes to a record this table has locked keep the lock; unlockRecord() or
    // unlockAll() (and close) release it. Does nothing for cursors and exclusive tables.
    Status lockRecord();
    void unlockRecord();  // the current record's lock
    // FLOCK: locks the whole table (waiting as writes do) and brings this opener up to date with
    // the file (the current row read again, the rows other processes changed found as refresh()
    // finds them), so that a check over many rows and the write it allows (a free slot, then its
    // booking) are not interleaved with another process's writes: while it is held, every write
    // of another opener waits for it (and is refused after the wait), readers are not stopped.
    // This opener's own writes keep it. unlockFile() or unlockAll() (and close) release it. Does nothing for
    // cursors and exclusive tables.
    Status lockFile();
    void unlockFile();
    bool fileLocked() const;
    void unlockAll();

protected:
    Table();

private:
    static Result<std::shared_ptr<Table>> openImpl(const QString& path, OpenMode mode, bool repair);
    static QString rtrim_(const QString& s);
    struct Impl;
    std::unique_ptr<Impl> d_;
    friend struct TableAccess;
};

using TablePtr = std::shared_ptr<Table>;

}  // namespace kp

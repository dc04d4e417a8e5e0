#pragma once
// Creating a table complete with its first rows. The table is built under a name of its own
// beside its final place, written to disk, and only then given its name, together with its memo
// file: another process (another PC, or the next start after a crash) sees either no table or the
// complete one, never a header without its rows. Of several processes creating the same table at
// once, one table wins and the others find it there.
#include <QString>
#include <functional>

#include "platform/result.h"
#include "platform/table.h"

namespace kp {

// Creates the table at `path` with `schema`, runs `fill` on it (opened exclusively, not yet under
// its name; the tags it adds come along) and puts it into place. When a table is already there (another process was quicker),
// nothing is created, `existed` (when given) is set and the result is success: the caller opens
// the table that is there. The table is closed afterwards.
Status createComplete(const QString& path, const Schema& schema, const std::function<Status(Table&)>& fill,
                      bool* existed = nullptr);

// One creation (or other short rework of a table that must not run twice at once, such as
// completing a table cut short) at a time per folder, between processes and PCs: the byte lock of
// a small file in the folder, waited for up to the table layer's lock wait. A killed process loses
// its lock with it.
class FolderLock {
public:
    explicit FolderLock(const QString& dir);
    ~FolderLock();
    bool ok() const { return ok_; }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
    bool ok_ = false;
};

// Makes the entries of a folder lasting (fsync), after files were created or renamed in it.
void syncFolder(const QString& dir);

// Files of unfinished creations in a table folder: not tables, never copied or listed as such.
bool isCreationWorkFile(const QString& fileName);

}  // namespace kp

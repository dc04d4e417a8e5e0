#pragma once
// Byte-range locks on table and memo files, in the Visual FoxPro scheme for tables with tags
// (the one Harbour calls "VFPX"):
//
//   header / append lock   one byte at 0x7FFFFFFE
//   record r               one byte at 0x7FFFFFFE - r   (records lock downwards from there)
//   whole-file lock        0x07FFFFFF bytes ending at 0x7FFFFFFE (0x78000000 .. 0x7FFFFFFE)
//
// All of these lie far beyond any data, so they never stop a reader. On top of that scheme every
// opener holds a lock on the byte just above the pool (0x7FFFFFFF): a shared opener a read lock, an
// exclusive opener a write lock over everything from 0 to that byte. So an exclusive open fails
// while anybody has the file open, and every open fails while somebody holds it exclusively.
//
// The memo file uses its own header lock at the same offset 0x7FFFFFFE while a block is allocated.
//
// On Linux the locks are open-file-description locks (F_OFD_SETLK / F_OFD_SETLKW): unlike plain
// POSIX locks they belong to the descriptor that took them and are not dropped when any other
// descriptor of the same file is closed in this process. On Windows LockFileEx is used.
#include <cstdint>

namespace kp::lock {

constexpr int64_t kLockPos = 0x7FFFFFFE;          // header / append lock
constexpr int64_t kFileLockSize = 0x07FFFFFF;     // whole-file lock pool, ending at kLockPos
constexpr int64_t kOpenByte = 0x7FFFFFFF;         // held by every opener (see above)

inline int64_t recordOffset(int64_t recno) { return kLockPos - recno; }

// Takes a lock on [offset, offset+length). `write` for an exclusive lock, else shared. With
// `wait` it blocks until granted. Returns false when not granted (or on error).
bool take(int fd, int64_t offset, int64_t length, bool write, bool wait);
// Tries for up to `ms` milliseconds (short, growing pauses between tries): the locks of this
// engine are held for the time of one write, so a lock still refused after seconds belongs to a
// process that hangs, and the caller reports it rather than hanging too.
bool takeWithin(int fd, int64_t offset, int64_t length, bool write, int ms);
// How long record, append and memo locks are waited for (10 seconds; tests shorten it).
int waitMs();
void setWaitMs(int ms);
void release(int fd, int64_t offset, int64_t length);
#ifndef _WIN32
// Plain POSIX locks for the file system `fd` lives on: what take() switches to by itself on a
// file system that refuses open-file-description locks (some network shares), for that file
// system only. usesPosixLocks() tells which kind `fd` gets.
void usePosixLocks(int fd);
bool usesPosixLocks(int fd);
#endif

// Holds a lock for a scope; does nothing when fd < 0 (cursors, exclusive tables).
class Guard {
public:
    Guard(int fd, int64_t offset, int64_t length = 1) : fd_(fd), off_(offset), len_(length) {
        if (fd_ >= 0) ok_ = takeWithin(fd_, off_, len_, true, waitMs());
    }
    ~Guard() {
        if (fd_ >= 0 && ok_) release(fd_, off_, len_);
    }
    bool ok() const { return fd_ < 0 || ok_; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    int fd_;
    int64_t off_, len_;
    bool ok_ = false;
};

}  // namespace kp::lock

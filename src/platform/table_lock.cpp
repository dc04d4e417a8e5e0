/*
 * Takes and releases byte-range locks on an open descriptor, through LockFileEx on Windows and
 * fcntl elsewhere. takeWithin() puts a time limit on waiting by polling take() in its non-blocking
 * form. On the fcntl side, take() and release() both consult a process-wide set of devices, so
 * that a lock is released with the same kind of call that took it.
 */
#include "platform/table_lock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kp::lock {

namespace {
int g_waitMs = 10000;
}

int waitMs() { return g_waitMs; }
void setWaitMs(int ms) { g_waitMs = ms; }

bool takeWithin(int fd, int64_t offset, int64_t length, bool write, int ms) {
    // Tried once before the clock matters, so a free lock costs no sleep and ms = 0 still makes
    // one attempt.
    if (take(fd, offset, length, write, false)) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    auto pause = std::chrono::microseconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(pause);
        if (take(fd, offset, length, write, false)) return true;
        // Pauses run 20, 40, 80 ... 1280, then 2000 microseconds; the last one may end slightly
        // past the deadline and is still followed by a try.
        pause = std::min(pause * 2, std::chrono::microseconds(2000));
    }
    return false;
}

#ifdef _WIN32

bool take(int fd, int64_t offset, int64_t length, bool write, bool wait) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED ov = {};
    ov.Offset = DWORD(uint64_t(offset) & 0xFFFFFFFFu);
    ov.OffsetHigh = DWORD(uint64_t(offset) >> 32);
    DWORD flags = (write ? LOCKFILE_EXCLUSIVE_LOCK : 0) | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    return LockFileEx(h, flags, 0, DWORD(uint64_t(length) & 0xFFFFFFFFu),
                      DWORD(uint64_t(length) >> 32), &ov) != 0;
}

void release(int fd, int64_t offset, int64_t length) {
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (h == INVALID_HANDLE_VALUE) return;
    OVERLAPPED ov = {};
    ov.Offset = DWORD(uint64_t(offset) & 0xFFFFFFFFu);
    ov.OffsetHigh = DWORD(uint64_t(offset) >> 32);
    // Windows releases only a range that matches a locked one exactly, so offset and length must
    // be those given to take().
    UnlockFileEx(h, 0, DWORD(uint64_t(length) & 0xFFFFFFFFu), DWORD(uint64_t(length) >> 32), &ov);
}

#else

namespace {
// A file system without open-file-description locks (EINVAL) gets plain POSIX locks: weaker
// (they do not keep two openers in this process apart) but still between processes. Decided per
// file system (by device), so that one such share does not weaken the locks on every other.
std::set<dev_t> g_posixDevices;

bool posixOnly(int fd) {
    // Spares the fstat while no device has been switched to POSIX locks.
    if (g_posixDevices.empty()) return false;
    struct stat st;
    return ::fstat(fd, &st) == 0 && g_posixDevices.count(st.st_dev) > 0;
}
}  // namespace

void usePosixLocks(int fd) {
    struct stat st;
    if (::fstat(fd, &st) == 0) g_posixDevices.insert(st.st_dev);
}

bool usesPosixLocks(int fd) { return posixOnly(fd); }

bool take(int fd, int64_t offset, int64_t length, bool write, bool wait) {
    struct flock fl = {};
    fl.l_type = write ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(offset);
    fl.l_len = off_t(length);
    fl.l_pid = 0;  // required for OFD locks
    bool posix = posixOnly(fd);
    for (;;) {
        const int cmd = posix ? (wait ? F_SETLKW : F_SETLK) : (wait ? F_OFD_SETLKW : F_OFD_SETLK);
        if (fcntl(fd, cmd, &fl) == 0) return true;
        if (errno == EINTR) continue;
        // The !posix test allows one switch only: a second EINVAL returns false instead of looping
        // forever.
        if (errno == EINVAL && !posix) {
            usePosixLocks(fd);
            posix = true;
            continue;
        }
        // A lock held elsewhere and a real error both end here, so takeWithin() retries either
        // until its deadline.
        return false;
    }
}

void release(int fd, int64_t offset, int64_t length) {
    struct flock fl = {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(offset);
    fl.l_len = off_t(length);
    fl.l_pid = 0;
    const int cmd = posixOnly(fd) ? F_SETLK : F_OFD_SETLK;
    while (fcntl(fd, cmd, &fl) != 0 && errno == EINTR) {
    }
}

#endif

}  // namespace kp::lock

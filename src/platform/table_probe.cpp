#include "platform/table_probe.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

#include "platform/table_lock.h"

namespace kp {

bool tableHeldElsewhere(const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    int fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
    const bool write = fd >= 0;
    if (fd < 0) fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Every opener holds a lock on the open byte: a shared one a read lock, an exclusive one a
    // write lock. A write lock there is granted only when nobody has the file open (a read-only
    // file can only be probed for exclusive holders).
    const bool free = lock::take(fd, lock::kOpenByte, 1, write, false);
    if (free) lock::release(fd, lock::kOpenByte, 1);
    ::close(fd);
    return !free;
}

}  // namespace kp

#include "platform/table_create.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/table_lock.h"

namespace kp {
namespace {

const QString kLockFile = QStringLiteral(".olusturma.kilit");
const QString kWorkMark = QStringLiteral(".yapim_");

QString withoutExt(const QString& path) { return path.left(path.size() - QFileInfo(path).suffix().size() - 1); }

// Work files of creations that were killed (older than ten minutes) are removed.
void removeStaleWork(const QString& dir, const QString& stem) {
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-600);
    QDir d(dir);
    for (const QFileInfo& fi : d.entryInfoList({stem + kWorkMark + QStringLiteral("*")}, QDir::Files | QDir::Hidden))
        if (fi.lastModified() < limit) QFile::remove(fi.filePath());
}

}  // namespace

void syncFolder(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir.isEmpty() ? QStringLiteral(".") : dir).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

FolderLock::FolderLock(const QString& dir) {
    fd_ = ::open(QFile::encodeName(QDir(dir).filePath(kLockFile)).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    ok_ = fd_ >= 0 && lock::takeWithin(fd_, 0, 1, true, lock::waitMs());
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        if (ok_) lock::release(fd_, 0, 1);
        ::close(fd_);
    }
}

bool isCreationWorkFile(const QString& fileName) {
    return fileName == kLockFile || fileName.contains(kWorkMark);
}

Status createComplete(const QString& path, const Schema& schema, const std::function<Status(Table&)>& fill,
                      bool* existed) {
    if (existed) *existed = false;
    if (Table::exists(path)) {
        if (existed) *existed = true;
        return {};
    }
    const QFileInfo fi(path);
    const QString dir = fi.path();
    const QString stem = fi.completeBaseName();
    // The work name does not end in ".dbf": a creation killed half-way leaves no file that looks
    // like a table of the folder.
    const QString work = QDir(dir).filePath(QStringLiteral("%1%2%3_%4.tmp")
                                                .arg(stem, kWorkMark)
                                                .arg(::getpid())
                                                .arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0')));
    const QString workMemo = withoutExt(work) + QStringLiteral(".fpt");
    auto discard = [&] {
        QFile::remove(work);
        QFile::remove(workMemo);
        QFile::remove(withoutExt(work) + QStringLiteral(".tag"));
    };

    // 1. The whole table under its work name, on disk.
    {
        auto created = Table::create(work, schema, OpenMode::Exclusive);
        if (!created) {
            discard();
            return Status::error(QString(created.message()).replace(work, path));
        }
        TablePtr t = created.value();
        Status s = fill ? fill(*t) : Status();
        if (s) s = t->flush();
        t->close();
        if (!s) {
            discard();
            return s;
        }
    }
    const bool memo = QFile::exists(workMemo);

    // 2. Under its name, memo first, so that the table never appears without it.
    FolderLock lock(dir);
    if (!lock.ok()) {
        discard();
        return Status::error(QStringLiteral("%1 oluşturulamadı: başka bir bilgisayar aynı anda tablo oluşturuyor.").arg(path));
    }
    removeStaleWork(dir, stem);
    if (Table::exists(path)) {
        discard();
        if (existed) *existed = true;
        return {};
    }
    const QString memoPath = withoutExt(path) + QStringLiteral(".fpt");
    const QByteArray target = QFile::encodeName(path);
    auto failed = [&](const QString& file) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        discard();
        return Status::error(QStringLiteral("%1 oluşturulamadı (%2).").arg(file, why));
    };
    if (memo) {
        if (::rename(QFile::encodeName(workMemo).constData(), QFile::encodeName(memoPath).constData()) != 0)
            return failed(memoPath);
    } else {
        QFile::remove(memoPath);  // a memo left from an earlier table of this name
    }
    // The tag list the filling built goes with the table (one left from an earlier table does not).
    const QString tagPath = withoutExt(path) + QStringLiteral(".tag");
    QFile::remove(tagPath);
    const QString workTag = withoutExt(work) + QStringLiteral(".tag");
    if (QFile::exists(workTag) &&
        ::rename(QFile::encodeName(workTag).constData(), QFile::encodeName(tagPath).constData()) != 0)
        return failed(tagPath);
    if (::link(QFile::encodeName(work).constData(), target.constData()) == 0) {
        QFile::remove(work);
    } else if (errno == EEXIST) {  // created by a program that does not take the lock
        discard();
        if (existed) *existed = true;
        return {};
    } else if (::rename(QFile::encodeName(work).constData(), target.constData()) != 0) {
        // (a file system without hard links: the lock keeps other creators of ours out)
        return failed(path);
    }
    syncFolder(dir);
    return {};
}

}  // namespace kp

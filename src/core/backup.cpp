#include "core/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/activitylog.h"
#include "core/settings.h"
#include "core/startup.h"
#include "platform/table.h"
#include "platform/filecase.h"
#include "platform/table_create.h"
#include "platform/table_lock.h"
#include "platform/text.h"

namespace kc {
namespace {

constexpr int kLastBackedUpLevel = 13;
const QString kSelectiveInfoFile = QStringLiteral("yedek_bilgisi.txt");

// The branch a selective backup was taken for ("" for every branch), from its information file;
// nullopt when the folder has none.
std::optional<QString> selectiveBranch(const QString& backupPath) {
    QFile info(QDir(backupPath).filePath(kSelectiveInfoFile));
    if (!info.open(QIODevice::ReadOnly)) return std::nullopt;
    for (const QByteArray& line : info.readAll().split('\n'))
        if (line.startsWith("sube=")) return QString::fromUtf8(line.mid(5)).trimmed();
    return QString();
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0')); }

QString native(const QString& p) { return QDir::toNativeSeparators(p); }

// The files of a folder that belong to the data (not the table layer's work files).
QStringList filesOf(const QString& dir) {
    QDir d(dir);
    if (!d.exists()) return {};
    QStringList files = d.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    files.removeIf([](const QString& f) { return kp::isCreationWorkFile(f); });
    return files;
}

// Copies `from` (read through `fd` when it is open, else opened here) to the new file `to`: the
// copy keeps the modification time of the original and is on disk (fsync) when this returns.
bool copyFileData(const QString& from, int fd, const QString& to) {
    const int in = fd >= 0 ? fd : ::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = out >= 0;
    std::vector<char> buf(1 << 16);
    off_t at = 0;
    while (ok) {
        const ssize_t n = ::pread(in, buf.data(), buf.size(), at);
        if (n < 0) ok = false;
        if (n <= 0) break;
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buf.data() + done, size_t(n - done));
            if (w <= 0) ok = false;
            else done += w;
        }
        at += n;
    }
    struct stat st = {};
    if (ok && ::fstat(in, &st) == 0) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ok = ::futimens(out, times) == 0;
    }
    if (ok) ok = ::fsync(out) == 0;
    if (out >= 0) ::close(out);
    if (fd < 0) ::close(in);
    if (!ok) QFile::remove(to);
    return ok;
}

using kp::syncFolder;

// Holds table files the way an exclusive opener of the platform holds them (the open lock over the
// whole file), whether or not their contents are a sound table: a damaged table is still copied,
// while a table that another PC has open stops everything. Held files are read through the
// descriptor that holds them, so the copy also works where locks are mandatory.
class HeldFiles {
public:
    HeldFiles() = default;
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;
    ~HeldFiles() { release(); }

    kp::Status take(const QString& path) {
        const QString key = QFileInfo(path).absoluteFilePath();
        if (fds_.count(key)) return {};
        const QByteArray p = QFile::encodeName(path);
        bool write = true;
        int fd = ::open(p.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0) {  // a read-only file: a read lock still keeps exclusive openers out
            fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC);
            write = false;
        }
        if (fd < 0) return kp::Status::error(QStringLiteral("%1 açılamadı.").arg(native(path)));
        if (!kp::lock::take(fd, write ? 0 : kp::lock::kOpenByte, write ? kp::lock::kOpenByte + 1 : 1, write, false)) {
            ::close(fd);
            return kp::Status::error(
                QStringLiteral("%1 başka bir kullanıcı tarafından kullanılıyor.").arg(native(path)));
        }
        fds_[key] = fd;
        return {};
    }
    // Every table (.dbf) of `dir`.
    kp::Status takeFolder(const QString& dir) {
        for (const QString& f : filesOf(dir))
            if (f.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
                if (auto st = take(QDir(dir).filePath(f)); !st) return st;
        return {};
    }
    // Copies `from` to the new file `to`, through the held descriptor when `from` is held.
    bool copy(const QString& from, const QString& to) const {
        auto it = fds_.find(QFileInfo(from).absoluteFilePath());
        return copyFileData(from, it == fds_.end() ? -1 : it->second, to);
    }
    void release() {
        for (auto& [path, fd] : fds_) ::close(fd);
        fds_.clear();
    }

private:
    std::map<QString, int> fds_;
};

// Copies the plain files of `from` into `to` (created when missing); returns the number copied,
// or -1 when a copy failed.
int copyFiles(const QString& from, const QString& to, const HeldFiles& held) {
    const QStringList files = filesOf(from);
    if (files.isEmpty()) return 0;
    QDir().mkpath(to);
    for (const QString& f : files) {
        const QString dst = QDir(to).filePath(f);
        QFile::remove(dst);
        if (!held.copy(QDir(from).filePath(f), dst)) return -1;
    }
    return int(files.size());
}

QString yearDir(int year) { return QString::number(year); }
QString levelDir(int year, int level) { return QStringLiteral("%1/sin%2").arg(year).arg(level); }

kp::Status copyFailed(const QString& what) {
    return kp::Status::error(QStringLiteral("%1 kopyalanamadı (disk dolu ya da yazma izni yok). Yedek alınmadı.")
                                 .arg(native(what)));
}

// A new folder beside `finalPath`, renamed into place by commit(); removed unless committed.
class StagingFolder {
public:
    explicit StagingFolder(QString finalPath) : final_(std::move(finalPath)) {
        path_ = final_ + QStringLiteral(".hazirlaniyor");
        QDir(path_).removeRecursively();
        QDir().mkpath(path_);
    }
    ~StagingFolder() {
        if (!committed_) QDir(path_).removeRecursively();
    }
    const QString& path() const { return path_; }
    bool commit() {
        // Pressing the button again in the same minute replaces the earlier copy; the earlier one
        // is set aside first and removed only once the new one is in place.
        const QString old = final_ + QStringLiteral(".eski");
        const bool hadOld = QFileInfo::exists(final_);
        if (hadOld) {
            QDir(old).removeRecursively();
            QFile::remove(old);
            if (!QDir().rename(final_, old)) return false;
        }
        committed_ = QDir().rename(path_, final_);
        if (!committed_) {
            if (hadOld) QDir().rename(old, final_);
            return false;
        }
        syncFolder(QFileInfo(final_).absolutePath());
        if (hadOld && !QDir(old).removeRecursively()) QFile::remove(old);
        return true;
    }

private:
    QString final_, path_;
    bool committed_ = false;
};

}  // namespace

QString backupFolderName(const QDateTime& when) {
    const QDate d = when.date();
    const QTime t = when.time();
    return QStringLiteral("yedek_%1_%2_%3__%4_%5")
        .arg(two(d.day()), two(d.month()), QString::number(d.year()), two(t.hour()), two(t.minute()));
}

QString SelectiveParts::letters() const {
    QString s;
    if (ogrenci) s += u'O';
    if (muhasebe) s += u'M';
    if (veli) s += u'V';
    if (sinavlar) s += u'S';
    if (birebir) s += u'B';
    if (devam) s += u'D';
    if (konular) s += u'K';
    return s;
}

QString selectiveFolderName(const QDateTime& when, const SelectiveParts& parts, const QString& branch) {
    const QString b = kp::trim(branch);
    return backupFolderName(when) + QStringLiteral("__") + parts.letters() + QStringLiteral("__") +
           (b.isEmpty() ? QStringLiteral("000") : b);
}

bool validBranchCode(const QString& branch) {
    const QString b = kp::trim(branch);
    if (b.size() > 3) return false;
    for (QChar c : b)
        if (!c.isLetterOrNumber()) return false;
    return true;
}

kp::Result<BackupResult> fullBackup(const QString& targetDir, const QDateTime& when, int year) {
    const QString name = backupFolderName(when);
    const QString finalPath = targetDir.isEmpty() ? name : QDir(targetDir).filePath(name);

    // Every table is held before anything is written: a table in use stops the whole backup.
    HeldFiles held;
    QStringList sources = {QStringLiteral("varlodata"), yearDir(year)};
    for (int l = 1; l <= kLastBackedUpLevel; ++l) sources << levelDir(year, l);
    for (const QString& s : sources)
        if (auto st = held.takeFolder(kp::existingCase(s)); !st)
            return kp::Status::error(st.message() + QStringLiteral("\nYedek alınmadı: önce diğer kullanıcılar programdan çıkmalı."));

    StagingFolder stage(finalPath);
    QDir st(stage.path());
    st.mkpath(QStringLiteral("varlodata"));
    for (int l = 1; l <= kLastBackedUpLevel; ++l) st.mkpath(levelDir(year, l));
    if (!QDir(stage.path()).exists())
        return kp::Status::error(QStringLiteral("%1 klasörü oluşturulamadı. Yedek alınmadı.").arg(native(finalPath)));

    BackupResult res;
    res.folder = native(finalPath);
    // The backup names its folders in lower case, whatever the case of the live folders.
    for (const QString& s : sources) {
        const int n = copyFiles(kp::existingCase(s), st.filePath(s), held);
        if (n < 0) return copyFailed(s);
        res.lines.append({native(QDir(finalPath).filePath(s)), n});
        syncFolder(st.filePath(s));
    }
    held.release();
    syncFolder(stage.path());
    if (!stage.commit())
        return kp::Status::error(QStringLiteral("%1 klasörü oluşturulamadı. Yedek alınmadı.").arg(native(finalPath)));
    return res;
}

kp::Status recordFullBackup(const BackupResult& done, int year, const QDate& today) {
    // Both are written shared (other PCs may be in the program by now); a failure of one does not
    // keep the other from being written.
    kp::Status written;
    auto settings = SettingsTable::openShared();
    if (settings) written = settings.value().setD(50, kp::dmy(today));
    else written = settings.status();
    const kp::Status logged = logYedek(year, done.folder);
    return written ? logged : written;
}

kp::Status recordRestore(const QString& backupName) { return logGeriYukle(backupName); }

namespace {

// The rows of `s` that belong to the branch (all when `branch` is empty) copied into a new table
// of the same fields at `target`, without an index. Tables without a branch code of their own
// keep the rows of the branch's students.
kp::Status copyRows(kp::Table& s, const QString& target, const QString& branch,
                    const std::set<QString>& branchStudents, const QString& branchField) {
    auto dst = kp::Table::create(target, s.fields(), kp::OpenMode::Exclusive);
    if (!dst) return dst.status();
    kp::Table& d = *dst.value();
    for (s.goTop(); !s.eof(); s.skip()) {
        if (!branch.isEmpty()) {
            bool keep;
            if (s.hasField(branchField)) keep = kp::trim(s.c(branchField)) == branch;
            else if (s.hasField(QStringLiteral("adisoyadi"))) keep = branchStudents.count(kp::trim(s.c(QStringLiteral("adisoyadi")))) > 0;
            else if (s.hasField(QStringLiteral("ogrenci"))) keep = branchStudents.count(kp::trim(s.c(QStringLiteral("ogrenci")))) > 0;
            else keep = true;
            if (!keep) continue;
        }
        if (auto st = d.append(); !st) return st;
        if (auto st = d.gatherFrom(s); !st) return st;
    }
    d.close();
    return {};
}

}  // namespace

kp::Result<BackupResult> selectiveBackup(const QDateTime& when, int year, const SelectiveParts& parts,
                                         const QString& branchIn) {
    if (!validBranchCode(branchIn))
        return kp::Status::error(QStringLiteral("Şube kodu yalnız harf ve rakamlardan oluşmalı (en çok 3)."));
    BackupResult res;
    if (parts.letters().isEmpty()) return res;  // nothing chosen: only the closing message
    const QString branch = kp::trim(branchIn);
    const QString finalPath = selectiveFolderName(when, parts, branch);
    // The name is built from checked parts only; make sure it stays a plain name in this folder.
    if (finalPath.contains(u'/') || finalPath.contains(u'\\') || finalPath.contains(QStringLiteral("..")) ||
        QFileInfo(finalPath).absolutePath() != QDir::current().absolutePath())
        return kp::Status::error(QStringLiteral("Geçersiz yedek klasörü adı."));

    // Tables each part copies: year-folder tables, and the topic catalogue of the data folder.
    QStringList tables;
    if (parts.ogrenci) tables << QStringLiteral("ogrenci") << QStringLiteral("sinif");
    if (parts.muhasebe) tables << QStringLiteral("ogrenci") << QStringLiteral("muhodeme2") << QStringLiteral("muhogrenci2");
    if (parts.veli) tables << QStringLiteral("v_ogrenci") << QStringLiteral("r_ogrenci");
    if (parts.birebir) tables << QStringLiteral("birebir") << QStringLiteral("birebir_s");
    if (parts.devam) tables << QStringLiteral("devam5") << QStringLiteral("devam7");
    tables.removeDuplicates();
    auto sourceOf = [year](const QString& t) { return QDir(yearDir(year)).filePath(t + QStringLiteral(".dbf")); };
    const QString konular = QStringLiteral("varlodata/konular.dbf");

    // Every source is taken exclusively before anything is written.
    std::map<QString, kp::TablePtr> open;  // by source path
    auto take = [&open](const QString& path) -> kp::Status {
        if (!kp::Table::exists(path) || open.count(path)) return {};
        auto r = kp::Table::open(path, kp::OpenMode::Exclusive);
        if (!r) return kp::Status::error(r.message() + QStringLiteral("\nYedek alınmadı: önce diğer kullanıcılar programdan çıkmalı."));
        open[path] = r.value();
        return {};
    };
    if (!branch.isEmpty())
        if (auto s = take(sourceOf(QStringLiteral("ogrenci"))); !s) return s;
    for (const QString& t : tables)
        if (auto s = take(sourceOf(t)); !s) return s;
    if (parts.konular)
        if (auto s = take(konular); !s) return s;
    HeldFiles held;
    if (parts.sinavlar)
        for (int l = 1; l <= kLastBackedUpLevel; ++l)
            if (auto st = held.takeFolder(levelDir(year, l)); !st)
                return kp::Status::error(st.message() + QStringLiteral("\nYedek alınmadı: önce diğer kullanıcılar programdan çıkmalı."));

    // Students of the branch, for tables that name students but carry no branch code.
    std::set<QString> branchStudents;
    if (!branch.isEmpty())
        if (auto it = open.find(sourceOf(QStringLiteral("ogrenci"))); it != open.end()) {
            kp::Table& t = *it->second;
            for (t.goTop(); !t.eof(); t.skip())
                if (kp::trim(t.c(QStringLiteral("okul"))) == branch)
                    branchStudents.insert(kp::trim(t.c(QStringLiteral("adisoyadi"))));
        }

    StagingFolder stage(finalPath);
    QDir st(stage.path());
    for (int l = 1; l <= kLastBackedUpLevel; ++l) st.mkpath(levelDir(year, l));
    for (const QString& t : tables) {
        auto it = open.find(sourceOf(t));
        if (it == open.end()) continue;  // the year has no such table
        const QString field = t == u"sinif" ? QStringLiteral("d_kod") : QStringLiteral("okul");
        if (auto s = copyRows(*it->second, st.filePath(sourceOf(t)), branch, branchStudents, field); !s)
            return kp::Status::error(s.message() + QStringLiteral("\nYedek alınmadı."));
    }
    if (auto it = open.find(konular); it != open.end()) {
        st.mkpath(QStringLiteral("varlodata"));
        if (auto s = copyRows(*it->second, st.filePath(konular), QString(), {}, QString()); !s)
            return kp::Status::error(s.message() + QStringLiteral("\nYedek alınmadı."));
    }
    if (parts.sinavlar)
        for (int l = 1; l <= kLastBackedUpLevel; ++l)
            if (copyFiles(levelDir(year, l), st.filePath(levelDir(year, l)), held) < 0) return copyFailed(levelDir(year, l));
    for (auto& [path, t] : open) t->close();
    held.release();
    // What the backup holds, for the restore: the folder name alone cannot tell a backup of the
    // branch "000" from one of every branch.
    {
        QFile info(st.filePath(kSelectiveInfoFile));
        if (!info.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            info.write((QStringLiteral("bolumler=%1\nsube=%2\n").arg(parts.letters(), branch)).toUtf8()) < 0)
            return copyFailed(kSelectiveInfoFile);
    }
    if (!stage.commit())
        return kp::Status::error(QStringLiteral("%1 klasörü oluşturulamadı. Yedek alınmadı.").arg(native(finalPath)));
    res.folder = native(finalPath);
    return res;
}

QList<BackupEntry> listBackups(const QString& searchDir) {
    QList<BackupEntry> out;
    QDir d(searchDir.isEmpty() ? QStringLiteral(".") : searchDir);
    const auto infos = d.entryInfoList({QStringLiteral("yedek_*")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                       QDir::Name);
    for (const QFileInfo& fi : infos) {
        // unfinished or set-aside copies of a backup in progress
        if (fi.fileName().endsWith(QLatin1String(".hazirlaniyor")) || fi.fileName().endsWith(QLatin1String(".eski")))
            continue;
        const QDateTime m = fi.lastModified();
        out.append({fi.fileName(), m.date(), m.time().toString(QStringLiteral("hh:mm:ss")), fi.isDir()});
    }
    // Newest backup first (by the date and time in its name); entries that are no backups last.
    auto taken = [](const BackupEntry& e) {
        static const QRegularExpression re(QStringLiteral("^yedek_(\\d\\d)_(\\d\\d)_(\\d{4})__(\\d\\d)_(\\d\\d)"));
        const auto m = re.match(e.name);
        if (!m.hasMatch()) return QDateTime();
        return QDateTime(QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()),
                         QTime(m.captured(4).toInt(), m.captured(5).toInt()));
    };
    std::stable_sort(out.begin(), out.end(), [&taken](const BackupEntry& a, const BackupEntry& b) {
        const QDateTime ta = taken(a), tb = taken(b);
        if (ta.isValid() != tb.isValid()) return ta.isValid();
        return ta > tb;
    });
    return out;
}

kp::Status replaceFiles(const std::vector<FileMove>& moves) {
    auto rename = [](const QString& from, const QString& to) {
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
        return !ec;
    };
    struct Done {
        bool hadOld = false, placed = false;
    };
    std::vector<Done> done(moves.size());
    auto aside = [](const FileMove& m) { return m.target + QStringLiteral(".geriyukleme_eski"); };
    auto rollBack = [&] {
        for (size_t i = done.size(); i-- > 0;) {
            if (done[i].placed) rename(moves[i].target, moves[i].from);
            if (done[i].hadOld) rename(aside(moves[i]), moves[i].target);
        }
    };
    for (size_t i = 0; i < moves.size(); ++i) {
        const FileMove& m = moves[i];
        if (QFileInfo::exists(m.target)) {
            if (!rename(m.target, aside(m))) {
                rollBack();
                return kp::Status::error(QStringLiteral("%1 yerine konamadı.").arg(native(m.target)));
            }
            done[i].hadOld = true;
        }
        if (!rename(m.from, m.target)) {
            rollBack();
            return kp::Status::error(QStringLiteral("%1 yerine konamadı.").arg(native(m.target)));
        }
        done[i].placed = true;
    }
    std::set<QString> folders;
    for (const FileMove& m : moves) folders.insert(QFileInfo(m.target).path());
    for (const QString& f : folders) syncFolder(f);
    for (size_t i = 0; i < moves.size(); ++i)
        if (done[i].hadOld) QFile::remove(aside(moves[i]));
    return {};
}

namespace {

// A table of a backup is sound when it opens (header, fields, memo file and memo blocks) and the
// file holds every row its header counts.
kp::Status checkBackupTable(const QString& file) {
    auto t = kp::Table::open(file, kp::OpenMode::Shared);
    if (!t) return t.status();
    t.value()->close();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return kp::Status::error(QStringLiteral("%1 okunamadı.").arg(native(file)));
    const QByteArray h = f.read(12);
    if (h.size() < 12) return kp::Status::error(QStringLiteral("%1 dosyası bozuk: başlık eksik.").arg(native(file)));
    auto le = [&h](int at, int bytes) {
        qint64 v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | quint8(h[at + i]);
        return v;
    };
    const qint64 rows = le(4, 4), header = le(8, 2), length = le(10, 2);
    const qint64 held = length > 0 ? (f.size() - header) / length : 0;
    if (held < rows)
        return kp::Status::error(QStringLiteral("%1 dosyası eksik: başlığında %2 kayıt var, dosyada yalnız %3 kayıt duruyor.")
                                     .arg(native(file))
                                     .arg(rows)
                                     .arg(std::max<qint64>(held, 0)));
    return {};
}

// The folder pairs a restore copies: backup folder (as found in the backup, whatever its case) and
// live folder (likewise), the data folder first, then the year and its class levels.
struct RestorePart {
    QString source, target;
};
std::vector<RestorePart> restoreParts(const RestorePlan& plan, bool dataFolderOnly) {
    std::vector<RestorePart> parts;
    QStringList rel = {QStringLiteral("varlodata")};
    if (!dataFolderOnly && plan.year > 0) {
        rel << yearDir(plan.year);
        for (int l = 1; l <= kLastBackedUpLevel; ++l) rel << levelDir(plan.year, l);
    }
    for (const QString& r : rel)
        parts.push_back({kp::existingCase(QDir(plan.path).filePath(r)), kp::existingCase(r)});
    return parts;
}

}  // namespace

kp::Result<RestorePlan> planRestore(const QString& backupPath, int year) {
    RestorePlan p;
    p.path = backupPath;
    const QFileInfo fi(backupPath);
    static const QRegularExpression re(
        QStringLiteral("^yedek_(\\d\\d)_(\\d\\d)_(\\d{4})__(\\d\\d)_(\\d\\d)(__([A-Z]*)__(\\w*))?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto m = re.match(fi.fileName());
    p.taken = m.hasMatch() ? QDateTime(QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()),
                                       QTime(m.captured(4).toInt(), m.captured(5).toInt()))
                           : QDateTime();
    if (!fi.isDir() || !m.hasMatch() || !p.taken.isValid())
        return kp::Status::error(QStringLiteral("%1 bir yedek klasörü değil. Geri yükleme yapılmadı.").arg(fi.fileName()));
    p.selective = m.capturedLength(6) > 0;
    // A backup of one branch holds only that branch's rows: copied back, it would remove every
    // other branch's rows from the tables it holds.
    const std::optional<QString> recorded = p.selective ? selectiveBranch(backupPath) : std::nullopt;
    const QString branch = recorded ? *recorded : (m.captured(8) == u"000" ? QString() : m.captured(8));
    if (p.selective && !branch.isEmpty())
        return kp::Status::error(QStringLiteral("%1 yalnız %2 şubesinin kayıtlarını içeren bir yedek.\n"
                                                "Geri yüklenirse diğer şubelerin kayıtları silinir. Geri yükleme yapılmadı.")
                                     .arg(fi.fileName(), branch));
    QDir d(backupPath);
    for (const QString& e : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        bool ok;
        e.toInt(&ok);
        if (ok && e.size() == 4) p.years << e;
    }
    const bool hasData = QFileInfo(kp::existingCase(d.filePath(QStringLiteral("varlodata")))).isDir();
    if (p.years.contains(QString::number(year))) {
        p.year = year;
    } else if (!p.years.isEmpty() || hasData) {
        // Taken in another school year: its year is offered by a second question, or the data
        // folder alone.
        p.year = p.years.isEmpty() ? 0 : p.years.last().toInt();
        p.otherYearQuestion =
            p.year > 0 ? QStringLiteral("Bu yedekte %1 öğretim yılının klasörü yok; yedek %2 öğretim yılına ait.\n"
                                        "Evet: varlodata klasörüyle birlikte %2 yılının klasörleri de geri yüklenir.\n"
                                        "Hayır: yalnız varlodata klasörü geri yüklenir.\n"
                                        "Vazgeç: geri yükleme yapılmaz.")
                             .arg(year)
                             .arg(p.year)
                       : QStringLiteral("Bu yedekte hiçbir öğretim yılının klasörü yok.\n"
                                        "Yalnız varlodata klasörü geri yüklensin mi ?");
    } else {
        return kp::Status::error(QStringLiteral("Bu yedekte %1 öğretim yılının klasörü yok (yedekte hiçbir öğretim yılının "
                                                "klasörü yok).\nGeri yükleme yapılmadı.")
                                     .arg(year));
    }
    p.question = QStringLiteral("%1 %2 tarihinde alınmış yedek (öğretim yılı %3) geri yüklenecek.\n"
                                "Programdaki veriler yedektekilerle değiştirilecek.%4\nEmin misiniz ?")
                     .arg(kp::dmy(p.taken.date()), p.taken.time().toString(QStringLiteral("hh:mm")))
                     .arg(p.year > 0 ? p.year : year)
                     .arg(p.selective ? QStringLiteral("\nBu bir seçmeli yedek: yalnız içindeki tablolar geri yüklenir.")
                                      : QString());
    return p;
}

kp::Result<BackupResult> restoreBackup(const RestorePlan& plan, RestoreScope scope) {
    const std::vector<RestorePart> parts = restoreParts(plan, scope == RestoreScope::DataFolderOnly);
    const QString notDone = QStringLiteral("\nGeri yükleme yapılmadı; programdaki dosyalar olduğu gibi duruyor.");

    // 1. Every table of the backup is checked before anything is touched: a damaged backup is
    //    refused, naming the table.
    for (const RestorePart& part : parts)
        for (const QString& f : filesOf(part.source))
            if (f.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive))
                if (auto st = checkBackupTable(QDir(part.source).filePath(f)); !st)
                    return kp::Status::error(QStringLiteral("Yedekteki tablo bozuk: %1%2").arg(st.message(), notDone));

    // A backup of another school year brings that year's folders with it.
    if (scope == RestoreScope::Everything && plan.year > 0)
        if (auto st = makeYearFolders(plan.year); !st) return kp::Status::error(st.message() + notDone);

    // 2. Every live table of the folders that will be written is held.
    HeldFiles held;
    for (const RestorePart& part : parts)
        if (auto st = held.takeFolder(part.target); !st)
            return kp::Status::error(st.message() + QStringLiteral("\nGeri yükleme yapılmadı: önce diğer kullanıcılar programdan çıkmalı."));

    // 3. Every file is copied beside its target (its time kept, on disk) before any is put in place.
    std::vector<FileMove> moves;
    auto removeCopies = [&moves] {
        for (const FileMove& m : moves) QFile::remove(m.from);
    };
    BackupResult res;
    res.folder = native(plan.path);
    for (const RestorePart& part : parts) {
        const QStringList files = filesOf(part.source);
        if (!files.isEmpty() && !QDir().mkpath(part.target)) {
            removeCopies();
            return kp::Status::error(QStringLiteral("%1 klasörü oluşturulamadı.%2").arg(native(part.target), notDone));
        }
        for (const QString& f : files) {
            // A live file of the same name in another case ("SABITLER.DBF") is the one replaced.
            const QString target = kp::existingCase(QDir(part.target).filePath(f));
            FileMove m{target + QStringLiteral(".yukleniyor"), target};
            QFile::remove(m.from);
            moves.push_back(m);
            if (!copyFileData(QDir(part.source).filePath(f), -1, m.from)) {
                removeCopies();
                return kp::Status::error(QStringLiteral("%1 kopyalanamadı (disk dolu ya da yazma izni yok).%2")
                                             .arg(native(QDir(part.source).filePath(f)), notDone));
            }
        }
        res.lines.append({native(part.source), int(files.size())});
    }

    // 4. The copies replace the live files while the live tables are still held; any failure puts
    //    every file back as it was.
    if (auto st = replaceFiles(moves); !st) {
        removeCopies();
        return kp::Status::error(st.message() + notDone);
    }
    held.release();

    // The index state of restored tables is dropped: the catalogue rebuilds it at the next open.
    for (const FileMove& m : moves) {
        if (!m.target.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) continue;
        QFile::remove(m.target.left(m.target.size() - 4) + QStringLiteral(".cdx"));
        if (auto r = kp::Table::open(m.target, kp::OpenMode::Exclusive)) {
            r.value()->dropTags();
            r.value()->close();
        }
    }
    return res;
}

}  // namespace kc

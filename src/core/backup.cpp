#include "core/backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "core/activitylog.h"
#include "core/settings.h"
#include "platform/table.h"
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
        if (it == fds_.end()) return QFile::copy(from, to);
        QFile out(to);
        if (!out.open(QIODevice::WriteOnly)) return false;
        std::vector<char> buf(1 << 16);
        off_t at = 0;
        for (;;) {
            const ssize_t n = ::pread(it->second, buf.data(), buf.size(), at);
            if (n < 0) return false;
            if (n == 0) break;
            if (out.write(buf.data(), n) != n) return false;
            at += n;
        }
        return out.flush();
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
        if (auto st = held.takeFolder(s); !st)
            return kp::Status::error(st.message() + QStringLiteral("\nYedek alınmadı: önce diğer kullanıcılar programdan çıkmalı."));

    StagingFolder stage(finalPath);
    QDir st(stage.path());
    st.mkpath(QStringLiteral("varlodata"));
    for (int l = 1; l <= kLastBackedUpLevel; ++l) st.mkpath(levelDir(year, l));
    if (!QDir(stage.path()).exists())
        return kp::Status::error(QStringLiteral("%1 klasörü oluşturulamadı. Yedek alınmadı.").arg(native(finalPath)));

    BackupResult res;
    res.folder = native(finalPath);
    for (const QString& s : sources) {
        const int n = copyFiles(s, st.filePath(s), held);
        if (n < 0) return copyFailed(s);
        res.lines.append({native(QDir(finalPath).filePath(s)), n});
    }
    held.release();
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
    if (!p.years.contains(QString::number(year))) {
        const QString held = p.years.isEmpty() ? QStringLiteral("hiçbir öğretim yılının klasörü yok")
                                               : p.years.join(u", ") + QStringLiteral(" klasörü var");
        return kp::Status::error(QStringLiteral("Bu yedekte %1 öğretim yılının klasörü yok (yedekte %2).\n"
                                                "Geri yükleme yapılmadı.")
                                     .arg(year)
                                     .arg(held));
    }
    p.question = QStringLiteral("%1 %2 tarihinde alınmış yedek (öğretim yılı %3) geri yüklenecek.\n"
                                "Programdaki veriler yedektekilerle değiştirilecek.%4\nEmin misiniz ?")
                     .arg(kp::dmy(p.taken.date()), p.taken.time().toString(QStringLiteral("hh:mm")))
                     .arg(year)
                     .arg(p.selective ? QStringLiteral("\nBu bir seçmeli yedek: yalnız içindeki tablolar geri yüklenir.")
                                      : QString());
    return p;
}

kp::Result<BackupResult> restoreBackup(const RestorePlan& plan, int year) {
    QStringList parts = {QStringLiteral("varlodata"), yearDir(year)};
    for (int l = 1; l <= kLastBackedUpLevel; ++l) parts << levelDir(year, l);

    // Every live table of the folders that will be written is held first.
    HeldFiles held;
    for (const QString& part : parts)
        if (auto st = held.takeFolder(part); !st)
            return kp::Status::error(st.message() + QStringLiteral("\nGeri yükleme yapılmadı: önce diğer kullanıcılar programdan çıkmalı."));

    // Every file is first copied beside its target, then all are renamed into place, so a failed
    // copy leaves the live data as it was.
    struct Move { QString tmp, target; };
    std::vector<Move> moves;
    auto cleanup = [&moves] {
        for (const Move& m : moves) QFile::remove(m.tmp);
    };
    BackupResult res;
    res.folder = native(plan.path);
    for (const QString& part : parts) {
        const QString src = QDir(plan.path).filePath(part);
        const QStringList files = filesOf(src);
        if (!files.isEmpty()) QDir().mkpath(part);
        for (const QString& f : files) {
            Move m{QDir(part).filePath(f) + QStringLiteral(".yukleniyor"), QDir(part).filePath(f)};
            QFile::remove(m.tmp);
            moves.push_back(m);
            if (!QFile::copy(QDir(src).filePath(f), m.tmp)) {
                cleanup();
                return kp::Status::error(QStringLiteral("%1 kopyalanamadı. Geri yükleme yapılmadı.").arg(native(QDir(src).filePath(f))));
            }
        }
        res.lines.append({native(src), int(files.size())});
    }
    // Each copy replaces its target in one step (rename over it), while the live tables are still
    // held, so no other PC opens a table that is about to be replaced, and a failed rename leaves
    // the live file where it was.
    QStringList failed;
    std::vector<QString> restoredTables;
    for (const Move& m : moves) {
        std::error_code ec;
        std::filesystem::rename(QFile::encodeName(m.tmp).toStdString(), QFile::encodeName(m.target).toStdString(), ec);
        if (ec) {
            QFile::remove(m.tmp);
            failed << native(m.target);
            continue;
        }
        if (m.target.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) restoredTables.push_back(m.target);
    }
    held.release();
    // The index state of restored tables is dropped: the catalogue rebuilds it at the next open.
    for (const QString& t : restoredTables) {
        QFile::remove(t.left(t.size() - 4) + QStringLiteral(".cdx"));
        if (auto r = kp::Table::open(t, kp::OpenMode::Exclusive)) {
            r.value()->dropTags();
            r.value()->close();
        }
    }
    if (!failed.isEmpty())
        return kp::Status::error(QStringLiteral("Şu dosyalar yerine konamadı (eski halleri duruyor); yedekteki kopyaları %1 klasöründe:\n%2")
                                     .arg(native(plan.path), failed.join(u'\n')));
    return res;
}

}  // namespace kc

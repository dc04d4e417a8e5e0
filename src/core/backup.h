#pragma once
// Backups of the data as plain folders of table files, and restoring them.
//
// A full backup copies the data folder and the active school year with its class-level folders
// 1..13 into yedek_DD_MM_YYYY__HH_MM; a selective backup copies chosen tables of the active year,
// optionally of one branch. Both first take every table they read exclusively, so a table that
// another PC has open stops the backup before anything is written; the copy is made in a
// temporary folder and renamed into place only when it is complete.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/result.h"

namespace kc {

struct CopyLine {
    QString path;  // destination (backup) or source (restore), as shown to the user
    int files = 0;
};

struct BackupResult {
    QString folder;  // the backup folder, as shown to the user
    QList<CopyLine> lines;
};

// A prepared file (`from`, beside its place) that is to replace `target`.
struct FileMove {
    QString from, target;
};
// Puts every prepared file in place in one go: each target that is there is set aside first and
// removed only when all are in place; when any rename fails, every file goes back where it was
// (the prepared ones to their `from`) and the failure names the file.
kp::Status replaceFiles(const std::vector<FileMove>& moves);

// "yedek_21_12_2013__09_05"
QString backupFolderName(const QDateTime& when);

// The parts of a selective backup, in box order: O M V S B D K.
struct SelectiveParts {
    bool ogrenci = false;    // "Oğrenci Kayıt"
    bool muhasebe = false;   // "Muhasebe"
    bool veli = false;       // "Veli görüşmeleri"
    bool sinavlar = false;   // "Sınavlar"
    bool birebir = false;    // "Birebirler"
    bool devam = false;      // "Devamsızlık"
    bool konular = false;    // "Konular"
    QString letters() const;
};

// The folder name of a selective backup: base name + "__" + letters + "__" + branch (or "000").
QString selectiveFolderName(const QDateTime& when, const SelectiveParts& parts, const QString& branch);
// A branch code is letters and digits only (at most 3); an empty code means every branch.
bool validBranchCode(const QString& branch);

// Full backup into `targetDir` (the program folder when empty) for school year `year`.
kp::Result<BackupResult> fullBackup(const QString& targetDir, const QDateTime& when, int year);
// After a full backup: the activity-log row and the date of the last backup in settings row 50.
kp::Status recordFullBackup(const BackupResult& done, int year, const QDate& today);
// After a restore: the activity-log row.
kp::Status recordRestore(const QString& backupName);

// Selective backup into the program folder.
kp::Result<BackupResult> selectiveBackup(const QDateTime& when, int year, const SelectiveParts& parts,
                                         const QString& branch);

// One entry of the restore list.
struct BackupEntry {
    QString name;     // yedek_...
    QDate date;
    QString time;     // "hh:mm:ss"
    bool isFolder = false;
};
QList<BackupEntry> listBackups(const QString& searchDir);

// What a restore of `backupPath` would do, for the question put to the user first. Fails with a
// clear message when the entry is no backup (or one branch's backup), or holds neither a year
// folder nor the data folder.
struct RestorePlan {
    QString path;
    QDateTime taken;       // from the folder name
    QStringList years;     // school-year folders the backup holds
    int year = 0;          // the school year restored: `year` of planRestore when the backup has it
    bool selective = false;
    QString question;      // the confirmation text
    // Set when the backup holds no folder of the running school year: the second question, which
    // offers the backup's own year (yes), the data folder alone (no) or nothing (cancel).
    QString otherYearQuestion;
};
kp::Result<RestorePlan> planRestore(const QString& backupPath, int year);
// Copies the backup's data folder and the folders of plan.year (not for DataFolderOnly) over
// the program's. Every table of the backup is checked first (header, size, memo): a damaged one is
// refused by name and nothing is touched. The copies keep their files' times and are on disk
// before they replace anything; the live files are set aside until every copy is in place, and
// put back when any step fails. Restored tables lose their index state so they are rebuilt at
// their next open.
enum class RestoreScope { Everything, DataFolderOnly };
kp::Result<BackupResult> restoreBackup(const RestorePlan& plan, RestoreScope scope = RestoreScope::Everything);

}  // namespace kc

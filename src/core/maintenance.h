#pragma once
// File maintenance: packing tables, dropping index state so the catalogue rebuilds it, repairing
// student numbers and phones, copying number/class/branch into the fee tables, trimming closed
// hours, rebuilding tables of an older layout, and padding topic codes. Every step works on tables
// opened exclusively; a table another PC holds stops that step with its message.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/result.h"

namespace kc {

// One row of the work list (cursor `bakim`).
struct MaintenanceStep {
    bool done = false;       // islem
    QString path;            // aciklama: folder or table path, or the title
    QString result;          // aciklama2
    int kind = 0;            // islem2: 1 pack the table, 2 drop the folder's index files, 3 student checks
};

// The work list for school year `year`: student checks, the year folder and its tables, the
// class-level folders 2..12 and their tables, the data folder and its tables.
QList<MaintenanceStep> maintenanceSteps(int year);

// Runs one step (already done steps are left alone). `today` dates the closed-hour trimming. A
// damaged table is skipped (its message added to `skipped`) and the step goes on with the rest;
// a table another PC holds stops the step with its message.
kp::Status runMaintenanceStep(MaintenanceStep& step, int year, const QDate& today,
                              QStringList* skipped = nullptr);

// Drops the index state (.cdx and tag lists) of every table in `dir`, so the catalogue rebuilds the
// tags at the next open. Every table of the folder is taken exclusively first; one in use stops
// with its message and nothing is dropped; a damaged one is skipped (its message into `skipped`).
kp::Status dropIndexFiles(const QString& dir, QStringList* skipped = nullptr);

// A student number padded to `width` digits: only numbers made of digits are padded (with leading
// zeros, never cut: "7" -> "007", "0012" -> "012"); anything else ("2014-0012") is kept, trimmed.
QString padStudentNumber(const QString& no, int width);
// A phone longer than 10 characters becomes its digits, without a leading 0 (at most 10 digits);
// shorter ones stay as they are.
QString cleanPhone(const QString& phone);

// The student checks of the full maintenance, on the year's tables.
kp::Status studentChecks(int year, const QDate& today, QStringList* skipped = nullptr);

// Rebuilds `table` (ogrenci, ogrenci_iptal or ogrenci_aday; for ogrenci also sinif) to the current
// layout when it lacks its newest field, keeping every row and memo. A safety copy with a full
// date-and-time stamp stays in the program folder. `messages` receives the row counts to show
// (copy, then table, for each table copied); `rebuilt` tells whether a table was rebuilt (the
// form closes then). When the counts differ the table is left as it is. The rebuilt table holds
// exactly the old rows (no extra seed row).
kp::Status rebuildStudentTable(const QString& table, int year, QStringList* messages,
                               bool* rebuilt = nullptr);

// Fills the empty subject of study sessions from the teacher's branch.
kp::Status assignSessionSubjects(int year);

// Removes sessions dated more than 300 days before `today`, after a safety copy.
kp::Status trimOldSessions(int year, const QDate& today, QString* copyName);

// Pads every topic code to six digits.
kp::Status padTopicCodes();

// The safety-copy name: prefix + "_" + yyyymmdd_hhmmss (lower case).
QString safetyCopyName(const QString& prefix);

}  // namespace kc

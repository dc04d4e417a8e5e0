#pragma once
// The table catalogue: every table of the program is opened by name through dosyaac, which
// creates a missing table with its schema and seed rows and builds its index tags.
#include <QString>
#include <optional>
#include <vector>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// Folder modes.
enum FolderMode { YearFolder = 1, LevelFolder = 2, DataFolder = 5, FreeFormFolder = 6, LogFolder = 7 };

// Opens table `name` (lower-cased; also the alias) in the folder of `mode`, creating it and its
// tags when missing; it becomes the selected table of the workspace. A failure (unknown name with
// no file, missing folder, table held by another PC, damaged file) comes back with its Turkish
// message naming the file; nothing is created then.
//
// A new table is built with its seed rows beside its place and appears under its name only when
// complete (a creation killed half-way leaves no table; two PCs creating it at once both open the
// one complete table); it is then opened in the workspace's default mode (shared unless a
// maintenance form switched it), so a creation never locks other PCs out.
// A table already open under the alias is used unchanged, even when it came from another folder.
// When the catalogue has just built the tags, the last tag built is the current order; a table
// opened with its tag file present has no current order.
kp::Status dosyaac(const QString& name, int mode);

// dosyaac, but the table is opened shared whatever the workspace's mode (a table of that alias
// that this program holds exclusively is closed and opened again shared). The day's log and the
// rows that forms working exclusively write at their end (the last-backup date) go through it:
// another PC's main menu holds the day's log shared all day.
kp::Status dosyaacShared(const QString& name, int mode);

// The path of table `name` for `mode`, relative to the program folder ("2014/ogrenci.dbf"), with
// '/': the folder and file as they are on disk whatever their case (a folder copied from Windows
// holds "VARLODATA/SABITLER.DBF"), lower-case where they do not exist yet; empty for an unknown
// mode.
QString tablePath(const QString& name, int mode);

// The fields a table named `name` is created with (the first creation entry whose test matches
// the lower-cased name); nullopt when no entry knows the name. File maintenance rebuilds tables of
// an older layout with it.
std::optional<kp::Schema> catalogueSchema(const QString& name);

// A cursor with the fields and the seed rows a table named `name` is created with; nullptr when
// no entry knows the name. Start-up completes a settings table cut short with it.
kp::TablePtr catalogueSeed(const QString& name);

// The index tags the catalogue builds for `name` (the first matching index entry), in build
// order; empty when the table has none.
std::vector<kp::TagDef> catalogueTags(const QString& name);

// A row that names someone or something: its `nameField` holds more than blanks. The blank row a
// table is created with (students, teachers, classes, rooms, exam halls, books) names nothing and
// is nobody: no list, count, print or choice shows it, and nothing chosen is stored into it.
bool namedRow(const kp::Table& row, const QString& nameField = QStringLiteral("adisoyadi"));

// Texts of ours written into new tables: the product's title (settings row 1) and the maker's web
// address (settings rows 2, 61 name part and 111, the first branch row).
QString productTitle();
QString makerWebAddress();

}  // namespace kc

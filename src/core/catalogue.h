#pragma once
// The table catalogue: every table of the program is opened by name through dosyaac, which
// creates a missing table with its schema and seed rows and builds its index tags.
#include <QString>

#include "platform/result.h"
#include "platform/table.h"

namespace kc {

// Folder modes.
enum FolderMode { YearFolder = 1, LevelFolder = 2, DataFolder = 5, FreeFormFolder = 6, LogFolder = 7 };

// Opens table `name` (lower-cased; also the alias) in the folder of `mode`, creating it and its
// tags when missing; it becomes the selected table of the workspace. A failure (unknown name with
// no file, table held by another PC, damaged file) comes back with its Turkish message.
kp::Status dosyaac(const QString& name, int mode);

// The path of table `name` for `mode`, relative to the program folder ("2014/ogrenci.dbf").
QString tablePath(const QString& name, int mode);

}  // namespace kc

#pragma once
// The workspace: open tables and cursors by alias (lower case), and the selected alias.
#include <QString>
#include <QStringList>
#include <map>

#include "platform/table.h"

namespace kp {

class Workspace {
public:
    // Opens the table file under `alias`. A table already open under that alias is used
    // unchanged (even when it came from another folder); one that was closed directly is opened
    // again. Selects it.
    Result<Table*> use(const QString& path, const QString& alias, OpenMode mode);
    Result<Table*> use(const QString& path, const QString& alias) { return use(path, alias, defaultMode_); }
    // Puts a table or cursor under `alias`, replacing whatever was there. Selects it.
    Table* put(const QString& alias, TablePtr table);

    Table* get(const QString& alias) const;  // nullptr when nothing is open under it
    // The table under `alias`; for an alias with nothing open under it, a table that is not open
    // (reads nothing, refuses every write with a message naming the alias), never a null one.
    Table& operator[](const QString& alias) const;
    bool isOpen(const QString& alias) const { return get(alias) != nullptr; }
    TablePtr shared(const QString& alias) const;

    bool select(const QString& alias);
    Table* selected() const;
    QString selectedAlias() const { return selected_; }

    void close(const QString& alias);
    void closeAll();
    QStringList aliases() const;

    // The open mode for tables opened without one (the program switches it while creating tables).
    void setDefaultMode(OpenMode m) { defaultMode_ = m; }
    OpenMode defaultMode() const { return defaultMode_; }

private:
    std::map<QString, TablePtr> open_;
    mutable std::map<QString, TablePtr> notOpen_;  // what operator[] gives for aliases not open
    QString selected_;
    OpenMode defaultMode_ = OpenMode::Shared;
};

// The program's workspace.
Workspace& ws();

}  // namespace kp

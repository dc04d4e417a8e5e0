/*
 * Keeps open tables in a map keyed by lower-case alias, next to one selected alias. Opening or
 * putting a table selects it, while lookups leave the selection alone. The selection is held as a
 * name, so selected() looks the table up anew on each call.
 */
#include "platform/workspace.h"

namespace kp {

Workspace& ws() {
    static Workspace w;
    return w;
}

Result<Table*> Workspace::use(const QString& path, const QString& aliasIn, OpenMode mode) {
    const QString alias = aliasIn.toLower();
    if (Table* t = get(alias); t && t->isOpen()) {
        selected_ = alias;
        return t;
    }
    auto r = Table::open(path, mode);
    if (!r) return r.status();
    open_[alias] = r.value();
    selected_ = alias;
    return r.value().get();
}

Table* Workspace::put(const QString& aliasIn, TablePtr table) {
    const QString alias = aliasIn.toLower();
    open_[alias] = std::move(table);
    selected_ = alias;
    return open_[alias].get();
}

Table* Workspace::get(const QString& alias) const {
    auto it = open_.find(alias.toLower());
    return it == open_.end() ? nullptr : it->second.get();
}

Table& Workspace::operator[](const QString& alias) const {
    if (Table* t = get(alias)) return *t;
    // The table is cached per alias, so the returned reference outlives the call, and it stays out
    // of open_ so get() and aliases() do not count it as open.
    TablePtr& stand = notOpen_[alias.toLower()];
    if (!stand) stand = Table::notOpen(alias.toLower());
    return *stand;
}

TablePtr Workspace::shared(const QString& alias) const {
    auto it = open_.find(alias.toLower());
    return it == open_.end() ? nullptr : it->second;
}

bool Workspace::select(const QString& alias) {
    if (!get(alias)) return false;
    selected_ = alias.toLower();
    return true;
}

Table* Workspace::selected() const { return get(selected_); }

void Workspace::close(const QString& aliasIn) {
    const QString alias = aliasIn.toLower();
    auto it = open_.find(alias);
    if (it == open_.end()) return;
    // Others may hold the table through shared(), so erasing the entry alone might not close it.
    it->second->close();
    open_.erase(it);
    if (selected_ == alias) selected_.clear();
}

void Workspace::closeAll() {
    for (auto& [a, t] : open_) t->close();
    open_.clear();
    selected_.clear();
}

QStringList Workspace::aliases() const {
    QStringList r;
    for (auto& [a, t] : open_) r << a;
    return r;
}

}  // namespace kp

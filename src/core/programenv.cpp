/*
 * Resolves a name used in a layout or formula, first among the published readers and writers, then
 * among the run-time variables. Published names are lower-cased both when stored and when looked
 * up, so their case does not matter. ProgramEnv hands these look-ups to the expression evaluator,
 * and one instance of it becomes the report writer's default globals.
 */
#include "core/programenv.h"

#include <QHash>

#include "platform/report/report.h"
#include "platform/variables.h"

namespace kc {
namespace {
struct Published {
    std::function<kp::Value()> get;
    std::function<void(const kp::Value&)> set;
};
QHash<QString, Published>& scalars() {
    // Built on first use, so static initialisers of other source files can publish without
    // depending on this file's own statics.
    static QHash<QString, Published> h;
    return h;
}
QHash<QString, std::function<std::optional<kp::Value>(int, int)>>& arrays() {
    static QHash<QString, std::function<std::optional<kp::Value>(int, int)>> h;
    return h;
}
}  // namespace

void publishGlobal(const QString& name, std::function<kp::Value()> get,
                   std::function<void(const kp::Value&)> set) {
    scalars().insert(name.toLower(), {std::move(get), std::move(set)});
}

void publishArray(const QString& name, std::function<std::optional<kp::Value>(int, int)> element) {
    arrays().insert(name.toLower(), std::move(element));
}

std::optional<kp::Value> getGlobal(const QString& name) {
    auto it = scalars().constFind(name.toLower());
    if (it != scalars().constEnd()) return it->get();
    return kp::vars().get(name);
}

std::optional<kp::Value> getArrayElement(const QString& name, int i, int j) {
    auto it = arrays().constFind(name.toLower());
    if (it != arrays().constEnd()) return (*it)(i, j);
    return kp::vars().element(name, i, j);
}

void setGlobal(const QString& name, const kp::Value& v) {
    auto it = scalars().constFind(name.toLower());
    if (it != scalars().constEnd() && it->set) {
        it->set(v);
        return;
    }
    kp::vars().set(name, v);
}

std::optional<kp::Value> ProgramEnv::variable(const QString& name) const { return getGlobal(name); }

std::optional<kp::Value> ProgramEnv::arrayElement(const QString& name, int i, int j) const {
    return getArrayElement(name, i, j);
}

namespace {
// Every layout reads the program's globals (the institution's name and logo in the headings, ...),
// also a print that names no globals of its own.
const ProgramEnv kProgramGlobals;
// The bool exists so that its initialiser makes the call. It must stay below kProgramGlobals,
// whose address it passes on: statics of one file are built in order.
[[maybe_unused]] const bool kPrintsReadProgramGlobals = (kp::report::setDefaultGlobals(&kProgramGlobals), true);
}  // namespace

}  // namespace kc

#pragma once
// Globals by name, for report layouts and every other text the program evaluates: the fields of the
// context object that are published here by name, then the run-time variables (kp::vars()).
#include <QString>
#include <functional>
#include <optional>

#include "platform/expr/expr.h"
#include "platform/value.h"

namespace kc {

// Publishes a global under `name` (case-insensitive). `set` may be empty for read-only globals.
// An array global publishes an element reader (i, j 1-based; j 0 for one dimension).
void publishGlobal(const QString& name, std::function<kp::Value()> get,
                   std::function<void(const kp::Value&)> set = {});
void publishArray(const QString& name, std::function<std::optional<kp::Value>(int, int)> element);

std::optional<kp::Value> getGlobal(const QString& name);
std::optional<kp::Value> getArrayElement(const QString& name, int i, int j);
// Writes a published global, or else a run-time variable of that name.
void setGlobal(const QString& name, const kp::Value& v);

// The environment layouts and formulas are evaluated in: fields of `table` (or of an alias through
// the workspace), then the globals above. A report run given no globals of its own reads them too
// (they are the report writer's default globals), so a print derives from this class only to add
// values of its own.
class ProgramEnv : public kp::ExprEnv {
public:
    explicit ProgramEnv(kp::Table* t = nullptr) { table = t; }
    std::optional<kp::Value> variable(const QString& name) const override;
    std::optional<kp::Value> arrayElement(const QString& name, int i, int j) const override;
};

}  // namespace kc

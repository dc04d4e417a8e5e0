#pragma once
// Named variables and arrays created at run time: the values a caller sets just before opening a
// form or printing a layout ("the caller creates t, s, m and f beforehand"), visible to whatever it
// opens. Names are case-insensitive; arrays are 1-based, one- or two-dimensional.
#include <QHash>
#include <QString>
#include <optional>
#include <vector>

#include "platform/value.h"

namespace kp {

class Variables {
public:
    void set(const QString& name, const Value& v);
    std::optional<Value> get(const QString& name) const;
    bool has(const QString& name) const;
    void remove(const QString& name);
    void clear();

    // DIMENSION name(rows[, cols]): every element .F. as xBase does.
    void dimension(const QString& name, int rows, int cols = 0);
    bool hasArray(const QString& name) const;
    // Element i (and j for two-dimensional arrays, 0 otherwise); nullopt out of range.
    std::optional<Value> element(const QString& name, int i, int j = 0) const;
    bool setElement(const QString& name, int i, int j, const Value& v);
    bool setElement(const QString& name, int i, const Value& v) { return setElement(name, i, 0, v); }
    int rows(const QString& name) const;
    int cols(const QString& name) const;

private:
    struct Array {
        int rows = 0, cols = 0;
        std::vector<Value> cells;
    };
    QHash<QString, Value> scalars_;
    QHash<QString, Array> arrays_;
};

}  // namespace kp

namespace kp {
// The program's run-time variables.
Variables& vars();
}  // namespace kp

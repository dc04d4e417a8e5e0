/*
 * Stores scalars and arrays in two hashes keyed by the lower-cased name. Setting a scalar drops an
 * array of that name and dimensioning an array drops the scalar, so a name is in at most one of
 * them. Lookups hand out copies, and changes go through the setters.
 */
#include "platform/variables.h"

namespace kp {

void Variables::set(const QString& name, const Value& v) {
    const QString k = name.toLower();
    arrays_.remove(k);
    scalars_.insert(k, v);
}

std::optional<Value> Variables::get(const QString& name) const {
    auto it = scalars_.constFind(name.toLower());
    if (it == scalars_.constEnd()) return std::nullopt;
    return *it;
}

bool Variables::has(const QString& name) const { return scalars_.contains(name.toLower()); }

void Variables::remove(const QString& name) {
    scalars_.remove(name.toLower());
    arrays_.remove(name.toLower());
}

void Variables::clear() {
    scalars_.clear();
    arrays_.clear();
}

void Variables::dimension(const QString& name, int rows, int cols) {
    // Dimensioning an existing array again replaces it; its old elements are not kept.
    const QString k = name.toLower();
    scalars_.remove(k);
    Array a;
    a.rows = std::max(rows, 0);
    a.cols = std::max(cols, 0);
    // A column count of 0 marks a one-dimensional array, which still needs one cell a row, hence
    // the max.
    a.cells.assign(size_t(a.rows) * size_t(std::max(a.cols, 1)), Value(false));
    arrays_.insert(k, std::move(a));
}

bool Variables::hasArray(const QString& name) const { return arrays_.contains(name.toLower()); }

std::optional<Value> Variables::element(const QString& name, int i, int j) const {
    auto it = arrays_.constFind(name.toLower());
    if (it == arrays_.constEnd()) return std::nullopt;
    const Array& a = *it;
    if (a.cols == 0) {
        // In a one-dimensional array a second index of 1 is accepted like 0.
        if (j > 1 || i < 1 || i > a.rows) return std::nullopt;
        return a.cells[size_t(i - 1)];
    }
    if (i < 1 || i > a.rows || j < 1 || j > a.cols) return std::nullopt;
    // Cells lie row by row: in a 3 by 4 array, element (2, 3) is cell 1 * 4 + 2 = 6.
    return a.cells[size_t(i - 1) * size_t(a.cols) + size_t(j - 1)];
}

bool Variables::setElement(const QString& name, int i, int j, const Value& v) {
    auto it = arrays_.find(name.toLower());
    // Arrays are not created or enlarged on assignment; `dimension` must come first.
    if (it == arrays_.end()) return false;
    Array& a = *it;
    if (a.cols == 0) {
        if (j > 1 || i < 1 || i > a.rows) return false;
        a.cells[size_t(i - 1)] = v;
        return true;
    }
    if (i < 1 || i > a.rows || j < 1 || j > a.cols) return false;
    a.cells[size_t(i - 1) * size_t(a.cols) + size_t(j - 1)] = v;
    return true;
}

int Variables::rows(const QString& name) const {
    auto it = arrays_.constFind(name.toLower());
    return it == arrays_.constEnd() ? 0 : it->rows;
}

int Variables::cols(const QString& name) const {
    auto it = arrays_.constFind(name.toLower());
    // 0 means either no such array or a one-dimensional one; `hasArray` tells them apart.
    return it == arrays_.constEnd() ? 0 : it->cols;
}

}  // namespace kp

namespace kp {
Variables& vars() {
    static Variables v;
    return v;
}
}  // namespace kp

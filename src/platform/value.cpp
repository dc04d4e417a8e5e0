/*
 * Converts a stored value to the type a caller asks for, choosing by the type it holds and leaving
 * the parsing and formatting of text to the text helpers. No conversion reports failure: what
 * cannot be read becomes empty text, 0, an invalid date or false.
 */
#include "platform/value.h"

#include "platform/text.h"

namespace kp {

QString Value::toText() const {
    switch (type()) {
    case Type::Null: return {};
    case Type::Text: return std::get<QString>(v_);
    case Type::Number: return numText(std::get<double>(v_));
    case Type::Date: return dmy(std::get<QDate>(v_));
    case Type::Logical: return std::get<bool>(v_) ? QStringLiteral(".T.") : QStringLiteral(".F.");
    }
    return {};
}

double Value::toNumber() const {
    switch (type()) {
    case Type::Number: return std::get<double>(v_);
    case Type::Text: return val(std::get<QString>(v_));
    case Type::Logical: return std::get<bool>(v_) ? 1 : 0;
    default: return 0;
    }
}

QDate Value::toDate() const {
    if (type() == Type::Date) return std::get<QDate>(v_);
    if (type() == Type::Text) return parseDmy(std::get<QString>(v_));
    return {};
}

bool Value::toBool() const {
    switch (type()) {
    case Type::Logical: return std::get<bool>(v_);
    case Type::Number: return std::get<double>(v_) != 0;
    // Any text that is not blank counts as true, ".F." and "0" included.
    case Type::Text: return !trim(std::get<QString>(v_)).isEmpty();
    case Type::Date: return std::get<QDate>(v_).isValid();
    default: return false;
    }
}

}  // namespace kp

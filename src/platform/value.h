#pragma once
// A field or expression value with xBase types: character, numeric, date, logical, memo, null.
#include <QDate>
#include <QString>
#include <variant>

namespace kp {

class Value {
public:
    enum class Type { Null, Text, Number, Date, Logical };

    Value() = default;
    Value(const QString& s) : v_(s) {}
    Value(const char16_t* s) : v_(QString::fromUtf16(s)) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(double n) : v_(n) {}
    Value(int n) : v_(double(n)) {}
    Value(long long n) : v_(double(n)) {}
    Value(const QDate& d) : v_(d) {}
    Value(bool b) : v_(b) {}

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return v_.index() == 0; }
    bool isText() const { return type() == Type::Text; }
    bool isNumber() const { return type() == Type::Number; }
    bool isDate() const { return type() == Type::Date; }
    bool isLogical() const { return type() == Type::Logical; }

    // Conversions are lenient, as report expressions expect: a number reads as its text, a text
    // as its VAL(), an empty date as blanks.
    QString toText() const;
    double toNumber() const;
    QDate toDate() const;
    bool toBool() const;

    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

private:
    std::variant<std::monostate, QString, double, QDate, bool> v_;
};

}  // namespace kp

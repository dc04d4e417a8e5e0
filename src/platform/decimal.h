#pragma once
// Exact decimal numbers for money and other N fields: an int64 count of 1/10000.
#include <QString>
#include <compare>
#include <cstdint>

namespace kp {

class Decimal {
public:
    static constexpr int kScale = 4;
    static constexpr int64_t kOne = 10000;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(int64_t u) { Decimal d; d.u_ = u; return d; }
    static constexpr Decimal fromInt(int64_t i) { return fromUnits(i * kOne); }
    static Decimal fromKurus(int64_t k) { return fromUnits(k * 100); }
    // Reads "1234.56", " -3", "12,5" (comma accepted as the decimal point); rounds half away from
    // zero past 4 decimals; `ok` false (and 0) for text that is not a number or does not fit
    // (more than 922337203685477.5807 either way). Blank text is 0.
    static Decimal parse(const QString& text, bool* ok = nullptr);
    // The nearest Decimal to a double, going through its shortest decimal text.
    static Decimal fromDouble(double v);

    int64_t units() const { return u_; }
    double toDouble() const { return double(u_) / kOne; }
    int64_t kurus() const;  // rounded half away from zero to 2 decimals, in kuruş

    Decimal rounded(int decimals) const;  // half away from zero
    // Fixed text with `decimals` places ("950.50"), rounded half away from zero.
    QString toString(int decimals = 2) const;
    // STR()-style: right-aligned in `width`; asterisks when it does not fit.
    QString str(int width, int decimals) const;

    Decimal operator-() const { return fromUnits(-u_); }
    Decimal operator+(Decimal o) const { return fromUnits(u_ + o.u_); }
    Decimal operator-(Decimal o) const { return fromUnits(u_ - o.u_); }
    Decimal& operator+=(Decimal o) { u_ += o.u_; return *this; }
    Decimal& operator-=(Decimal o) { u_ -= o.u_; return *this; }
    Decimal operator*(int64_t k) const { return fromUnits(u_ * k); }
    // Product and quotient rounded half away from zero to 4 decimals; division by zero gives 0.
    Decimal mul(Decimal o) const;
    Decimal div(Decimal o) const;
    Decimal div(int64_t k) const;

    bool isZero() const { return u_ == 0; }
    auto operator<=>(const Decimal&) const = default;

private:
    int64_t u_ = 0;
};

}  // namespace kp

#pragma once
// The 80-bit extended real in software, for every machine (on x86-64 too, where
// tests/rtl/SoftExtendedTest.cpp holds it to the x87 hardware operation by operation). It is the
// x87 format and arithmetic with a 64-bit significand and every exception masked: sign, 15-bit
// biased exponent, 64-bit significand with an explicit integer bit; each operation rounds once
// to nearest-even; results below the normal range are denormals on the 2^-16445 grid (or zero);
// past the finite range a result is infinite; an operation without a value (0/0, inf - inf), or
// with a NaN operand, gives the x87's default NaN. The checked operations the engine calls are in
// rtl/Extended.h; the interface both share is rtl::ExtendedReal (rtl/ExtendedReal.h).
//   SoftExtended(1u).div(SoftExtended(10u)).text()         -> "0xc.ccccccccccccccdp-7"
//   SoftExtended(UINT64_MAX).add(SoftExtended(1u)).text()  -> "0x8p+61"   2^64
//   SoftExtended(UINT64_MAX).add(SoftExtended(2u)).text()  -> "0x8p+61"   2^64 + 1 is a tie: even
//   SoftExtended(0x1p-3L)      does not compile: no floating-point value converts silently
#include <bit>
#include <concepts>
#include <cstdint>
#include <string>

#include "rtl/ExtendedReal.h"
#include "rtl/Float80.h"

namespace rtl {

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // zero
    // Exact: every integer below 2^64 has a 64-bit significand.
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool> &&
             sizeof(T) <= sizeof(std::uint64_t)) constexpr SoftExtended(T n) {
        if (n == 0) return;
        const int up = std::countl_zero(std::uint64_t{n});
        f_.significand = std::uint64_t{n} << up;
        f_.exponent = static_cast<std::uint16_t>(kFloat80Bias + kFloat80FractionBits - up);
    }
    SoftExtended(float) = delete;
    SoftExtended(double) = delete;
    SoftExtended(long double) = delete;

    // The fields as they are: the caller passes a value the x87 itself would produce (a
    // normal with its integer bit, a denormal, zero, infinity or NaN).
    static constexpr SoftExtended FromFields(Float80 fields) {
        SoftExtended x;
        x.f_ = fields;
        x.f_.exponent &= kFloat80MaxExponent;
        return x;
    }
    constexpr Float80 fields() const { return f_; }
    std::string text() const { return Float80ToText(f_); }

    // Rounded once; infinite past the range, NaN where the operation has no value.
    SoftExtended add(SoftExtended b) const;
    SoftExtended sub(SoftExtended b) const;
    SoftExtended mul(SoftExtended b) const;
    SoftExtended div(SoftExtended b) const;
    // x minus its truncation toward zero: exact; +0 for an integer, NaN for inf and NaN.
    SoftExtended frac() const;

    constexpr bool isZero() const { return f_.exponent == 0 && f_.significand == 0; }
    constexpr bool isInf() const {
        return f_.exponent == kFloat80MaxExponent && f_.significand == kFloat80IntegerBit;
    }
    constexpr bool isNaN() const {
        return f_.exponent == kFloat80MaxExponent && f_.significand != kFloat80IntegerBit;
    }
    // -2^63 <= x < 2^63: what a signed 64-bit integer holds after truncation; false for NaN.
    constexpr bool fitsInt64() const { return Float80FitsInt64(f_); }
    // Truncation toward zero; only where fitsInt64().
    constexpr std::int64_t toInt64() const { return Float80ToInt64(f_); }

private:
    Float80 f_{0, 0, false};
};

static_assert(ExtendedReal<SoftExtended>);

}  // namespace rtl

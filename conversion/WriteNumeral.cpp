#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "conversion/Checks.h"
#include "conversion/Conversion.h"
#include "conversion/Digits.h"
#include "conversion/ReadNumeral.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "rtl/Float80.h"

namespace {

// IntToDigit's character, without building a string for a good digit; a value above 15 goes to
// IntToDigit itself, so the error is its own.
char DigitChar(std::uint64_t value) {
    if (value > 15) return IntToDigit(static_cast<std::uint8_t>(value))[0];
    return digits::kChars[value];
}

// A fraction 0 <= f < 1 of an extended real, held exactly as m / 2^s with m < 2^s. Since the
// extended real's smallest step is 2^-16445, s never exceeds 16445.
struct Fraction {
    std::uint64_t m;
    long s;
};

// The fraction bits of a finite x with 0 <= x < 2^63: x = m * 2^-s before the integer bits are
// dropped (rtl/Float80.h).
Fraction FractionOf(rtl::Extended x) {
    const rtl::Float80 fields = x.fields();
    std::uint64_t m = fields.significand;
    const long s = -rtl::Float80Scale(fields.exponent);
    // x < 2^63 was checked, so s >= 1; below s == 64 the integer bits are dropped.
    if (s < 64) m &= (std::uint64_t{1} << s) - 1;
    return {m, s};
}

// One step of the fraction loop: y = f * base, rounded once to a 64-bit significand, nearest
// even, as the extended real rounds it; returns y's integer part and leaves f = y - trunc(y),
// which is exact. The product needs no rounding below 2^64 * 2^-s, and since f is a multiple of
// 2^-16445, so is y: any y too small for a normal extended real is exact here as it is there.
// The rounding is the extended real's own (rtl::RoundToSignificand), inline here.
std::uint64_t NextDigit(Fraction& f, std::uint8_t base) {
    const rtl::Uint128 p = rtl::Uint128{f.m} * base;
    auto y = static_cast<std::uint64_t>(p);
    long s = f.s;
    const auto high = static_cast<std::uint64_t>(p >> 64);
    if (high != 0) {
        const int drop = 64 - std::countl_zero(high);  // 1..8 bits beyond 64
        const rtl::RoundedSignificand rounded = rtl::RoundToSignificand(p, drop, false);
        y = rounded.significand;
        s -= rounded.drop;
    }
    // y < base <= 255 while the significand keeps 64 bits, so s > 0 here.
    if (s >= 64) {
        f = {y, s};
        return 0;
    }
    f = {y & ((std::uint64_t{1} << s) - 1), s};
    return y >> s;
}

// The same for a base 2^bits: the product is the significand moved left, never rounded.
std::uint64_t NextDigitPowerOfTwo(Fraction& f, int bits) {
    f.s -= bits;
    if (f.s >= 64) return 0;
    if (f.s <= 0) {
        const std::uint64_t digit = f.m << -f.s;
        f = {0, 0};
        return digit;
    }
    const std::uint64_t digit = f.m >> f.s;
    f.m &= (std::uint64_t{1} << f.s) - 1;
    return digit;
}

// The longest result: 63 binary integer digits, the comma, 255 fraction digits.
constexpr std::size_t kMaxResult = 63 + 1 + 255;

bool IsSmallPowerOfTwo(std::uint8_t base) { return base <= 16 && (base & (base - 1u)) == 0; }

// Integer digits of v in `base` (2 or more), least significant first, written from the end of
// `out` backwards: at most 63 steps, since v < 2^63. The values are non-negative, so unsigned
// division gives the signed quotient and remainder. Up to base 16 no digit can lack a character,
// so only larger bases check. Returns the number of digits, which end at `end`.
std::size_t WriteIntegerDigits(std::uint64_t v, std::uint8_t base, char* end) {
    char* start = end;
    if (IsSmallPowerOfTwo(base)) {
        const int bits = std::countr_zero(base);
        const unsigned mask = base - 1u;
        do {
            *--start = digits::kChars[v & mask];
            v >>= bits;
        } while (v != 0);
    } else if (base <= 16) {
        do {
            const std::uint64_t q = v / base;
            *--start = digits::kChars[v - q * base];
            v = q;
        } while (v != 0);
    } else {
        do {
            *--start = DigitChar(v % base);
            v /= base;
        } while (v != 0);
    }
    return static_cast<std::size_t>(end - start);
}

// Fraction digits of f in `base` (2 or more), most significant first: at most `precision`
// steps (255, the largest 8-bit value, even where the expansion never ends), fewer once the
// remaining fraction is exactly zero. Returns the number of digits written to `out`.
std::size_t WriteFractionDigits(Fraction f, std::uint8_t base, std::uint8_t precision, char* out) {
    std::size_t length = 0;
    unsigned n = precision;
    if (IsSmallPowerOfTwo(base)) {
        const int bits = std::countr_zero(base);
        for (; n > 0 && f.m != 0; --n) out[length++] = digits::kChars[NextDigitPowerOfTwo(f, bits)];
    } else {
        for (; n > 0 && f.m != 0; --n) out[length++] = DigitChar(NextDigit(f, base));
    }
    return length;
}

}  // namespace

void TransformNumberStr(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                        std::uint8_t precision, std::string& result) {
    rtl::ExtendedFpuScope fpu;

    // The source is read completely before anything on the target side is checked.
    const rtl::Extended x = NumeralToNumber(srcText, srcBase);
    const auto v = static_cast<std::uint64_t>(rtl::ExtTrunc(x));  // EInvalidOp from 2^63
    const Fraction f = FractionOf(x);

    // Base 1 would never shrink the quotient below; base 0 fails at the first division.
    CheckTargetBase(trgBase);
    if (trgBase == 0) throw rtl::EDivByZero();

    char intDigits[64];
    std::size_t length = WriteIntegerDigits(v, trgBase, std::end(intDigits));
    char buffer[kMaxResult];
    std::memcpy(buffer, std::end(intDigits) - length, length);
    if (f.m != 0) {
        buffer[length++] = ',';
        length += WriteFractionDigits(f, trgBase, precision, buffer + length);
    }

    // The source's storage becomes the result's: a caller that hands its text over and takes
    // the result back converts line after line without allocating.
    srcText.assign(buffer, length);
    result.swap(srcText);
}

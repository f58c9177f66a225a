#pragma once
// The fields of the 80-bit extended real: a sign, a 15-bit biased exponent and a 64-bit
// significand whose integer bit (bit 63) is stored. A finite value is
// significand * 2^Float80Scale(exponent); a denormal (exponent 0) has the scale of exponent 1;
// exponent 0x7FFF with the integer bit alone is infinity, with any other significand NaN.
//   one                 -> {0x8000000000000000, 16383, false}
//   one eighth          -> {0x8000000000000000, 16380, false}
//   smallest denormal   -> {1, 0, false}                      2^-16445
// Float80ToText writes the fields as a hexadecimal real: one tenth is "0xc.ccccccccccccccdp-7".
// RoundToSignificand is the format's one rounding, for every piece of code that rounds to it.
#include <bit>
#include <cstdint>
#include <string>

namespace rtl {

inline constexpr int kFloat80Bias = 16383;
inline constexpr int kFloat80FractionBits = 63;  // significand bits below the integer bit
inline constexpr std::uint16_t kFloat80MaxExponent = 0x7FFF;  // infinity and NaN
inline constexpr std::uint64_t kFloat80IntegerBit = std::uint64_t{1} << kFloat80FractionBits;
// The power of two of the smallest denormal's one bit.
inline constexpr long kFloat80MinScale = 1 - kFloat80Bias - kFloat80FractionBits;

struct Float80 {
    std::uint64_t significand;
    std::uint16_t exponent;  // biased
    bool negative;
};

// An unsigned 128-bit integer, wide enough for the exact product of two significands: a
// compiler extension (GCC and Clang on 64-bit targets and on WebAssembly) that the build needs.
__extension__ typedef unsigned __int128 Uint128;

// The same 128-bit integer in two 64-bit halves, for the arithmetic of the extended real. On
// WebAssembly every multiplication, division and shift by a variable count of a Uint128 is a call
// into the compiler's run-time library over whole 128-bit operands; in halves they are a few
// 64-bit operations inline, which x86-64 and aarch64 compile as well as the Uint128 forms.
// The helpers below are always inlined: left to itself, the WebAssembly build calls each, and a
// call there passes and returns these pairs through memory.
struct Wide {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr Wide ToWide(Uint128 m) {
    return {static_cast<std::uint64_t>(m >> 64), static_cast<std::uint64_t>(m)};
}

// v * 2^shift, for 0 <= shift < 128 and a result below 2^128.
//   ShiftWide(3, 63) -> {1, 2^63}
[[gnu::always_inline]] constexpr Wide ShiftWide(std::uint64_t v, long shift) {
    if (shift >= 64) return {v << (shift - 64), 0};
    if (shift == 0) return {0, v};
    return {v >> (64 - shift), v << shift};
}

// a + b, for a sum below 2^128.
[[gnu::always_inline]] constexpr Wide AddWide(Wide a, Wide b) {
    const std::uint64_t low = a.low + b.low;
    return {a.high + b.high + (low < a.low ? 1 : 0), low};
}

// a * b exactly, from four products of 32-bit halves: for targets without a 64 x 64 -> 128
// multiplication of their own (MulWide takes it where there is one; tests hold the two alike).
constexpr Wide MulWideByHalves(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
    const std::uint64_t lowLow = (a & kLow32) * (b & kLow32);
    const std::uint64_t lowHigh = (a & kLow32) * (b >> 32);
    const std::uint64_t highLow = (a >> 32) * (b & kLow32);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    // Below 3 * 2^32: the middle column with the carry out of the lowest.
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & kLow32) + (highLow & kLow32);
    return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & kLow32)};
}

[[gnu::always_inline]] constexpr Wide MulWide(std::uint64_t a, std::uint64_t b) {
#if defined(__x86_64__) || defined(__aarch64__)
    return ToWide(Uint128{a} * b);  // one multiplication instruction, or two
#else
    return MulWideByHalves(a, b);
#endif
}

// The quotient and remainder of (high * 2^64 + low) / divisor, for high < divisor (so that the
// quotient fits in 64 bits): long division by 32-bit digits, each digit estimated from the top
// word of the divisor moved up until its top bit is set, and corrected at most twice (Knuth's
// algorithm D). Every target divides so: no target divides 128 bits by 64 inline, and the
// run-time library's division takes whole 128-bit operands.
//   DivWide(1, 0, 3)  -> {0x5555555555555555, 1}    2^64 = 3 * 0x5555555555555555 + 1
struct WideQuotient {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

[[gnu::always_inline]] constexpr WideQuotient DivWide(std::uint64_t high, std::uint64_t low,
                                                      std::uint64_t divisor) {
    constexpr std::uint64_t kDigit = std::uint64_t{1} << 32;
    const int up = std::countl_zero(divisor);
    const std::uint64_t d = divisor << up;
    const std::uint64_t dHigh = d >> 32;
    const std::uint64_t dLow = d & (kDigit - 1);
    // The dividend moved up as far: its top 64 bits, then its two lower 32-bit digits.
    const std::uint64_t top = up == 0 ? high : (high << up) | (low >> (64 - up));
    const std::uint64_t rest = low << up;
    const std::uint64_t restHigh = rest >> 32;
    const std::uint64_t restLow = rest & (kDigit - 1);

    // One 32-bit digit of the quotient of (partial * 2^32 + next) / d, where partial < d.
    const auto digit = [&](std::uint64_t partial, std::uint64_t next) {
        std::uint64_t q = partial / dHigh;
        std::uint64_t r = partial - q * dHigh;
        while (q >= kDigit || q * dLow > ((r << 32) | next)) {
            --q;
            r += dHigh;
            if (r >= kDigit) break;
        }
        return q;
    };
    const std::uint64_t q1 = digit(top, restHigh);
    // The partial remainder, below d: the arithmetic wraps modulo 2^64 onto its exact value.
    const std::uint64_t middle = (top << 32) + restHigh - q1 * d;
    const std::uint64_t q0 = digit(middle, restLow);
    const std::uint64_t r = (middle << 32) + restLow - q0 * d;
    return {(q1 << 32) + q0, r >> up};
}

// n / d for two significands with their top bits set (so 1/2 < n / d < 2), as a quotient to
// round once: the bits of n * 2^66 / d, 66 or 67 of them (bit 66 is n >= d), two below the
// 64-bit significand, and whether a remainder is left below those. Divides by DivWide.
//   DivideSignificands(2^63, 3 * 2^62) -> {{2, 0xAAAAAAAAAAAAAAAA}, true}    2/3 * 2^66, cut
struct SignificandQuotient {
    Wide bits;
    bool inexact;
};

[[gnu::always_inline]] constexpr SignificandQuotient DivideSignificands(std::uint64_t n,
                                                                        std::uint64_t d) {
    // The quotient's bit 64 is n >= d, and below it the quotient of what remains, less than d,
    // times 2^64: a division of 128 bits by 64 with a 64-bit result.
    const std::uint64_t top = n >= d ? 1 : 0;
    const WideQuotient low = DivWide(top != 0 ? n - d : n, 0, d);
    std::uint64_t r = low.remainder;
    std::uint64_t bits = 0;
    for (int i = 0; i < 2; ++i) {
        // r < d < 2^64, so 2r < 2^65: the bit moved out of r means 2r >= d.
        const bool over = (r >> 63) != 0;
        r <<= 1;
        bits <<= 1;
        if (over || r >= d) {
            r -= d;
            bits |= 1u;
        }
    }
    return {{(top << 2) | (low.quotient >> 62), (low.quotient << 2) | bits}, r != 0};
}

// The power of two of the significand's lowest bit for a biased exponent.
constexpr long Float80Scale(std::uint16_t exponent) {
    return long{exponent == 0 ? std::uint16_t{1} : exponent} - kFloat80Bias - kFloat80FractionBits;
}

// A finite value truncated toward zero into a signed 64-bit integer, for a value that fits:
// -2^63 <= value < 2^63 (the caller checks). Both extended reals truncate by it.
//   {0xA000000000000000, 16384, false} -> 2      2.5
//   {0x8000000000000000, 16446, true}  -> -2^63
constexpr std::int64_t Float80ToInt64(Float80 fields) {
    const long scale = Float80Scale(fields.exponent);  // at most 0 for a value that fits
    const std::uint64_t magnitude = scale <= -64 ? 0 : fields.significand >> -scale;
    // Unsigned negation, then the modular conversion: -2^63 comes out right.
    return static_cast<std::int64_t>(fields.negative ? 0 - magnitude : magnitude);
}

// A significand of at most 64 bits from RoundToSignificand, and how far it was moved: it stands
// for significand * 2^drop in the units of the integer it was rounded from.
// Whether truncation toward zero leaves a signed 64-bit integer: -2^63 <= value < 2^63, the
// fields' own reading of the extended real's fitsInt64 (false for infinity and NaN).
//   {kFloat80IntegerBit, kFloat80Bias + 62, false} (2^62) -> true
//   {kFloat80IntegerBit, kFloat80Bias + 63, false} (2^63) -> false, negative (-2^63) -> true
constexpr bool Float80FitsInt64(Float80 fields) {
    if (fields.exponent < kFloat80Bias + 63) return true;
    return fields.negative && fields.exponent == kFloat80Bias + 63 &&
           fields.significand == kFloat80IntegerBit;
}

struct RoundedSignificand {
    std::uint64_t significand;
    long drop;
};

// m * 2^-drop rounded to nearest, ties to even, as the extended real rounds every result. The
// caller picks drop so that m >> drop has at most 64 bits: a larger drop rounds to fewer bits
// (onto the denormals' grid, say), and from 129 on gives zero; drop <= 0 moves m up exactly, for
// an m of at most 64 + drop bits. `sticky` says that nonzero bits below m were already dropped,
// so that the value is m + t with 0 < t < 1 and no tie is exact; it needs drop >= 1. A rounding
// up that carries out of 64 bits gives 2^63 with one more drop.
//   RoundToSignificand(2^64 + 1, 1, false)  -> {2^63, 1}        a tie, kept even
//   RoundToSignificand(2^64 + 3, 1, false)  -> {2^63 + 2, 1}    a tie, up to even
//   RoundToSignificand(2^64 + 1, 1, true)   -> {2^63 + 1, 1}    more than half: up
//   RoundToSignificand(2^65 - 1, 1, false)  -> {2^63, 2}        carried out of 64 bits
// Inline, since the fraction digits of a conversion round once per digit through it.
[[gnu::always_inline]] constexpr RoundedSignificand RoundToSignificand(Wide m, long drop,
                                                                       bool sticky) {
    // drop <= 0 leaves at most 64 bits, all in the low half.
    if (drop <= 0) return {drop <= -64 ? 0 : m.low << -drop, drop};
    if (drop < 64) {
        // The usual case, a product of significands a few bits too wide: the bits dropped and
        // the half are 64-bit numbers, and the quotient fits in 64 bits (m.high >> drop is 0).
        const std::uint64_t q = (m.high << (64 - drop)) | (m.low >> drop);
        const std::uint64_t rest = m.low & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        const bool up = rest > half || (rest == half && (sticky || (q & 1u) != 0));
        if (!up) return {q, drop};
        if (q == UINT64_MAX) return {std::uint64_t{1} << 63, drop + 1};  // q + 1 is 2^64
        return {q + 1, drop};
    }
    // From drop 129 on, all of m lies below half the lowest bit: it rounds down to zero.
    if (drop > 128) return {0, drop};
    // Otherwise 64 <= drop <= 128: the quotient is in the high half, and the rest is the high
    // half's low bits above the whole low half.
    const long inHigh = drop - 64;  // bits of the high half dropped, 0..64
    const std::uint64_t q = inHigh == 64 ? 0 : m.high >> inHigh;
    const std::uint64_t restHigh =
        inHigh == 64 ? m.high : m.high & ((std::uint64_t{1} << inHigh) - 1);
    // Half the lowest bit kept: 2^(drop - 1), in the low half when drop is 64.
    bool up = false;
    if (inHigh == 0) {
        const std::uint64_t half = std::uint64_t{1} << 63;
        up = m.low > half || (m.low == half && (sticky || (q & 1u) != 0));
    } else {
        const std::uint64_t half = std::uint64_t{1} << (inHigh - 1);
        up = restHigh > half || (restHigh == half && (m.low != 0 || sticky || (q & 1u) != 0));
    }
    if (!up) return {q, drop};
    if (q == UINT64_MAX) return {std::uint64_t{1} << 63, drop + 1};  // q + 1 is 2^64
    return {q + 1, drop};
}

constexpr RoundedSignificand RoundToSignificand(Uint128 m, long drop, bool sticky) {
    return RoundToSignificand(ToWide(m), drop, sticky);
}

// The value as "[-]0x<h>[.<hhh>]p<+|-><exponent>": the significand as 16 hexadecimal digits, the
// first before the point, trailing zeros dropped; denormals are written normalised. Zero is
// "0x0p+0", and the special values "inf" and "nan", each with its sign.
//   {0x8000000000000000, 16383, false} -> "0x8p-3"          one
//   {1, 0, false}                      -> "0x8p-16448"      the smallest denormal
std::string Float80ToText(Float80 fields);

}  // namespace rtl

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
constexpr RoundedSignificand RoundToSignificand(Uint128 m, long drop, bool sticky) {
    if (drop <= 0) return {static_cast<std::uint64_t>(m << -drop), drop};
    if (drop < 64 && m >> 64 >> drop == 0) {
        // The usual case, a product of significands a few bits too wide: the bits dropped and
        // the half are 64-bit numbers, and the quotient fits in 64 bits.
        const auto low = static_cast<std::uint64_t>(m);
        const auto q = static_cast<std::uint64_t>(m >> drop);
        const std::uint64_t rest = low & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        const bool up = rest > half || (rest == half && (sticky || (q & 1u) != 0));
        if (!up) return {q, drop};
        if (q == UINT64_MAX) return {std::uint64_t{1} << 63, drop + 1};  // q + 1 is 2^64
        return {q + 1, drop};
    }
    Uint128 q = 0;
    Uint128 rest = m;
    Uint128 half = 0;
    if (drop < 128) {
        q = m >> drop;
        rest = m & ((Uint128{1} << drop) - 1);
        half = Uint128{1} << (drop - 1);
    } else if (drop == 128) {
        half = Uint128{1} << 127;
    }
    // From drop 129 on, all of m lies below half the lowest bit: it rounds down to zero.
    const bool up = drop > 128 ? false : rest > half || (rest == half && (sticky || (q & 1u) != 0));
    if (up) ++q;
    if (q >> 64 != 0) return {static_cast<std::uint64_t>(q >> 1), drop + 1};  // q was 2^64
    return {static_cast<std::uint64_t>(q), drop};
}

// The value as "[-]0x<h>[.<hhh>]p<+|-><exponent>": the significand as 16 hexadecimal digits, the
// first before the point, trailing zeros dropped; denormals are written normalised. Zero is
// "0x0p+0", and the special values "inf" and "nan", each with its sign.
//   {0x8000000000000000, 16383, false} -> "0x8p-3"          one
//   {1, 0, false}                      -> "0x8p-16448"      the smallest denormal
std::string Float80ToText(Float80 fields);

}  // namespace rtl

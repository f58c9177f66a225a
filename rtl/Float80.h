#pragma once
// The fields of the 80-bit extended real: a sign, a 15-bit biased exponent and a 64-bit
// significand whose integer bit (bit 63) is stored. A finite value is
// significand * 2^Float80Scale(exponent); a denormal (exponent 0) has the scale of exponent 1;
// exponent 0x7FFF with the integer bit alone is infinity, with any other significand NaN.
//   one                 -> {0x8000000000000000, 16383, false}
//   one eighth          -> {0x8000000000000000, 16380, false}
//   smallest denormal   -> {1, 0, false}                      2^-16445
// Float80ToText writes the fields as a hexadecimal real: one tenth is "0xc.ccccccccccccccdp-7".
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

// The power of two of the significand's lowest bit for a biased exponent.
constexpr long Float80Scale(std::uint16_t exponent) {
    return long{exponent == 0 ? std::uint16_t{1} : exponent} - kFloat80Bias - kFloat80FractionBits;
}

// The value as "[-]0x<h>[.<hhh>]p<+|-><exponent>": the significand as 16 hexadecimal digits, the
// first before the point, trailing zeros dropped; denormals are written normalised. Zero is
// "0x0p+0", and the special values "inf" and "nan", each with its sign.
//   {0x8000000000000000, 16383, false} -> "0x8p-3"          one
//   {1, 0, false}                      -> "0x8p-16448"      the smallest denormal
std::string Float80ToText(Float80 fields);

}  // namespace rtl

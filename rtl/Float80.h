#pragma once
// The fields of the x87 80-bit extended real, which is `long double` here: bytes 0-7 hold the
// 64-bit significand with its integer bit (bit 63) stored, bytes 8-9 the sign (bit 15) above a
// 15-bit biased exponent. A finite x is significand * 2^Float80Scale(exponent); a denormal
// (exponent 0) has the scale of exponent 1.
//   Float80Fields(1.0L)     -> {0x8000000000000000, 16383, false}
//   Float80Fields(0x1p-3L)  -> {0x8000000000000000, 16380, false}
//   Float80Value({1u << 63, 16383 + 100, false}) -> 2^100
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "rtl/Extended.h"

namespace rtl {

inline constexpr int kFloat80Bias = 16383;
inline constexpr int kFloat80FractionBits = 63;  // significand bits below the integer bit
inline constexpr std::uint16_t kFloat80ExponentMask = 0x7FFF;
inline constexpr std::uint16_t kFloat80SignBit = 0x8000;
inline constexpr std::size_t kFloat80SignificandOffset = 0;
inline constexpr std::size_t kFloat80ExponentOffset = 8;

struct Float80 {
    std::uint64_t significand;
    std::uint16_t exponent;  // biased
    bool negative;
};

inline Float80 Float80Fields(long double x) {
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &x, sizeof bytes);
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, bytes + kFloat80SignificandOffset, sizeof significand);
    std::memcpy(&signAndExponent, bytes + kFloat80ExponentOffset, sizeof signAndExponent);
    return {significand, static_cast<std::uint16_t>(signAndExponent & kFloat80ExponentMask),
            (signAndExponent & kFloat80SignBit) != 0};
}

inline long double Float80Value(Float80 fields) {
    unsigned char bytes[sizeof(long double)] = {};
    const auto signAndExponent = static_cast<std::uint16_t>(
        (fields.exponent & kFloat80ExponentMask) | (fields.negative ? kFloat80SignBit : 0u));
    std::memcpy(bytes + kFloat80SignificandOffset, &fields.significand, sizeof fields.significand);
    std::memcpy(bytes + kFloat80ExponentOffset, &signAndExponent, sizeof signAndExponent);
    long double value = 0.0L;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The power of two of the significand's lowest bit for a biased exponent.
constexpr long Float80Scale(std::uint16_t exponent) {
    return long{exponent == 0 ? std::uint16_t{1} : exponent} - kFloat80Bias - kFloat80FractionBits;
}

}  // namespace rtl

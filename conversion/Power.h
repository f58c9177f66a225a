#pragma once
// base^k in extended reals by the one rule every numeral uses:
//   k == 0 -> 1 (base 0 too); base 0 -> 0; otherwise binary exponentiation from the lowest bit
//   of k: result *= x where the bit is 1, x *= x while higher bits remain, each product rounded.
// Powers that fit in 64 bits are exact; larger ones carry this scheme's rounding, which differs
// in some last bits from a correctly rounded power.
//   PowerOfBase(10, 19) -> 1e19 exactly
//   PowerOfBase(0, 0)   -> 1
//   PowerOfBase(2, 16384) throws rtl::EOverflow
// The value is looked up rather than recomputed wherever that gives the same bits: an exact power
// below 2^64 comes from a table, and a larger one multiplies kept squares of the base in the
// scheme's own order (tests/conversion/PowerTest.cpp compares every base and exponent).
#include <array>
#include <cstddef>
#include <cstdint>

#include "rtl/Extended.h"

rtl::Extended PowerOfBase(std::uint8_t base, std::size_t k);

// Whether `base` is 2^bits with bits >= 1 (2, 4, 8, 16, 32, 64, 128): each of its digits is the
// next std::countr_zero(base) bits, and each of its powers a power of two, so the readers, the
// writer and PowerOfBase take such a base by shifts. Bases 0 and 1 are none.
//   IsPowerOfTwoBase(16) -> true     IsPowerOfTwoBase(1) -> false     IsPowerOfTwoBase(0) -> false
constexpr bool IsPowerOfTwoBase(std::uint8_t base) {
    return base >= 2 && (base & (base - 1u)) == 0;
}

namespace power {

// For each base, the largest k with base^k below 2^64 (0 for bases 0 and 1, whose powers need
// no table), and those powers as integers.
struct ExactPowers {
    std::array<std::uint8_t, 256> limit{};
    std::array<std::array<std::uint64_t, 64>, 256> value{};
};

constexpr ExactPowers MakeExactPowers() {
    ExactPowers t;
    for (unsigned base = 2; base < 256; ++base) {
        std::uint64_t p = 1;
        unsigned k = 0;
        t.value[base][0] = 1;
        while (p <= UINT64_MAX / base) {
            p *= base;
            t.value[base][++k] = p;
        }
        t.limit[base] = static_cast<std::uint8_t>(k);
    }
    return t;
}

inline constexpr ExactPowers kExact = MakeExactPowers();

}  // namespace power

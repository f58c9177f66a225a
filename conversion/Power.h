#pragma once
// base^k in extended reals by the one rule every numeral uses:
//   k == 0 -> 1 (base 0 too); base 0 -> 0; otherwise binary exponentiation from the lowest bit
//   of k: result *= x where the bit is 1, x *= x while higher bits remain, each product rounded.
// Powers that fit in 64 bits are exact; larger ones carry this scheme's rounding, which differs
// in some last bits from a correctly rounded power.
//   PowerOfBase(10, 19) -> 1e19 exactly
//   PowerOfBase(0, 0)   -> 1
//   PowerOfBase(2, 16384) throws rtl::EOverflow
#include <cstddef>
#include <cstdint>

long double PowerOfBase(std::uint8_t base, std::size_t k);

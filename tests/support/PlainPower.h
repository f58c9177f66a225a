#pragma once
// The power scheme of the numeral reader, one rounded extended product at a time, with none of
// the reader's shortcuts: what the fast powers must equal bit for bit.
#include <cstddef>
#include <cstdint>

#include "rtl/Extended.h"

inline long double PlainPower(std::uint8_t base, std::size_t k) {
    if (k == 0) return 1.0L;
    if (base == 0) return 0.0L;
    long double result = 1.0L;
    long double x = base;
    for (;;) {
        if (k & 1u) result = rtl::ExtMul(result, x);
        k >>= 1;
        if (k == 0) break;
        x = rtl::ExtMul(x, x);
    }
    return result;
}

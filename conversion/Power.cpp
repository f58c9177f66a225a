#include "conversion/Power.h"

#include "rtl/Extended.h"

long double PowerOfBase(std::uint8_t base, std::size_t k) {
    if (k == 0) return 1.0L;
    if (base == 0) return 0.0L;
    long double result = 1.0L;
    long double x = base;
    // One step per bit of k: at most 64.
    for (;;) {
        if (k & 1u) result = rtl::ExtMul(result, x);
        k >>= 1;
        if (k == 0) break;
        x = rtl::ExtMul(x, x);
    }
    return result;
}

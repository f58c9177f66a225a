/*
 * Raises the arithmetic exceptions, and divides signed 64-bit integers with a defined result for
 * every nonzero divisor.
 */
#include "rtl/Extended.h"

#include <limits>

#include "rtl/Exceptions.h"

namespace rtl {

void ThrowOverflow() { throw EOverflow(); }
void ThrowInvalidOp() { throw EInvalidOp(); }
void ThrowZeroDivide() { throw EZeroDivide(); }
void ThrowDivByZero() { throw EDivByZero(); }

std::int64_t Int64Div(std::int64_t a, std::int64_t b) {
    if (b == 0) ThrowDivByZero();
    // -2^63 / -1 would be 2^63, which does not fit: it wraps to -2^63.
    if (b == -1) return a == std::numeric_limits<std::int64_t>::min() ? a : -a;
    return a / b;
}

std::int64_t Int64Mod(std::int64_t a, std::int64_t b) {
    if (b == 0) ThrowDivByZero();
    // Answered without dividing: -2^63 % -1 is undefined in C++.
    if (b == -1) return 0;
    return a % b;
}

}  // namespace rtl

#include "rtl/Extended.h"

#include <cmath>

#include "rtl/Exceptions.h"

namespace rtl {
namespace {

long double Checked(long double r) {
    // Operands are always finite here, so an infinite result can only be an overflow.
    if (std::isinf(r)) throw EOverflow();
    if (std::isnan(r)) throw EInvalidOp();
    return r;
}

}  // namespace

long double ExtAdd(long double a, long double b) { return Checked(a + b); }
long double ExtSub(long double a, long double b) { return Checked(a - b); }
long double ExtMul(long double a, long double b) { return Checked(a * b); }

long double ExtDiv(long double a, long double b) {
    if (b == 0.0L) throw EZeroDivide();
    return Checked(a / b);
}

std::int64_t ExtTrunc(long double x) {
    // Checked before the cast: casting an out-of-range real to an integer is undefined.
    constexpr long double kTwoTo63 = 0x1p63L;
    if (!(x < kTwoTo63 && x >= -kTwoTo63)) throw EInvalidOp();
    return static_cast<std::int64_t>(x);
}

long double ExtFrac(long double x) { return x - std::trunc(x); }

std::int64_t Int64Div(std::int64_t a, std::int64_t b) {
    if (b == 0) throw EDivByZero();
    if (b == -1) return a == std::numeric_limits<std::int64_t>::min() ? a : -a;
    return a / b;
}

std::int64_t Int64Mod(std::int64_t a, std::int64_t b) {
    if (b == 0) throw EDivByZero();
    if (b == -1) return 0;
    return a % b;
}

}  // namespace rtl

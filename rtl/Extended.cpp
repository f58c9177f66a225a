#include "rtl/Extended.h"

#include <limits>

#include "rtl/Exceptions.h"

namespace rtl {
namespace {

Extended Checked(Extended r) {
    // Operands are always finite here, so an infinite result can only be an overflow.
    if (r.isInf()) throw EOverflow();
    if (r.isNaN()) throw EInvalidOp();
    return r;
}

}  // namespace

Extended ExtAdd(Extended a, Extended b) { return Checked(a.add(b)); }
Extended ExtSub(Extended a, Extended b) { return Checked(a.sub(b)); }
Extended ExtMul(Extended a, Extended b) { return Checked(a.mul(b)); }

Extended ExtDiv(Extended a, Extended b) {
    if (b.isZero()) throw EZeroDivide();
    return Checked(a.div(b));
}

std::int64_t ExtTrunc(Extended x) {
    // Checked before the conversion: out of range, the x87's conversion is undefined.
    if (!x.fitsInt64()) throw EInvalidOp();
    return x.toInt64();
}

Extended ExtFrac(Extended x) { return x.frac(); }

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

#pragma once
// rtl::Extended, the 80-bit extended real the engine computes in (64-bit significand, 15-bit
// exponent), and its checked arithmetic. Two implementations with one interface: the x87
// hardware (rtl/X87Extended.h) on x86-64 by default, and software (rtl/SoftExtended.h) everywhere
// else, or on x86-64 when built with RADIXCONV_SOFT_EXTENDED; both give the same bits. The build
// makes the choice (cmake/Extended.cmake) and hands it over as RADIXCONV_EXTENDED_X87, 1 or 0.
// Every checked operation rounds once to nearest-even; a result beyond the finite range raises
// instead of becoming infinite.
//   ExtMul(2^16000, 2^400)  throws EOverflow
//   ExtTrunc(2^63)          throws EInvalidOp    2^63 does not fit a signed 64-bit integer
//   ExtFrac(2.75)           -> 0.75              exact
//   Int64Mod(5, 0)          throws EDivByZero
// The engine's entry points hold an ExtendedFpuScope while they compute: on the x87 it sets the
// unit's precision and rounding; in software it does nothing.
#include <cstdint>

#if !defined(RADIXCONV_EXTENDED_X87)
#error "RADIXCONV_EXTENDED_X87 comes with the rtl target: link rtl to use rtl::Extended"
#elif RADIXCONV_EXTENDED_X87
#include "rtl/X87Extended.h"

namespace rtl {
using Extended = X87Extended;
using ExtendedFpuScope = X87PrecisionScope;
}  // namespace rtl
#else
#include "rtl/SoftExtended.h"

namespace rtl {
using Extended = SoftExtended;
// Software arithmetic has no unit to set up. The constructor and destructor are user-provided
// so that a scope held for its lifetime alone is not taken for an unused variable.
class ExtendedFpuScope {
public:
    ExtendedFpuScope() {}
    ~ExtendedFpuScope() {}
    ExtendedFpuScope(const ExtendedFpuScope&) = delete;
    ExtendedFpuScope& operator=(const ExtendedFpuScope&) = delete;
};
}  // namespace rtl
#endif

namespace rtl {

// The throws of the checked operations, out of line: the operations themselves are inline, since
// the engine calls them a few times for every numeral.
[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowInvalidOp();
[[noreturn]] void ThrowZeroDivide();
[[noreturn]] void ThrowDivByZero();

// A result of finite operands: infinite only by overflow.
inline Extended CheckedResult(Extended r) {
    if (r.isInf()) ThrowOverflow();
    if (r.isNaN()) ThrowInvalidOp();
    return r;
}

inline Extended ExtAdd(Extended a, Extended b) { return CheckedResult(a.add(b)); }  // EOverflow
inline Extended ExtMul(Extended a, Extended b) { return CheckedResult(a.mul(b)); }  // EOverflow
// EZeroDivide for b == 0, EOverflow.
inline Extended ExtDiv(Extended a, Extended b) {
    if (b.isZero()) ThrowZeroDivide();
    return CheckedResult(a.div(b));
}

// Truncation toward zero into a signed 64-bit integer; EInvalidOp outside its range or for NaN.
inline std::int64_t ExtTrunc(Extended x) {
    // Checked before the conversion: out of range, the x87's conversion is undefined.
    if (!x.fitsInt64()) ThrowInvalidOp();
    return x.toInt64();
}
// ExtTrunc of a value already taken apart into its fields, the same check and the same integer.
inline std::int64_t Float80Trunc(Float80 fields) {
    if (!Float80FitsInt64(fields)) ThrowInvalidOp();
    return Float80ToInt64(fields);
}
// x minus its truncation toward zero; exact. Finite x only.
inline Extended ExtFrac(Extended x) { return x.frac(); }

// Signed 64-bit quotient and remainder; EDivByZero for a zero divisor.
std::int64_t Int64Div(std::int64_t a, std::int64_t b);
std::int64_t Int64Mod(std::int64_t a, std::int64_t b);

}  // namespace rtl

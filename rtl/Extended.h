#pragma once
// Checked arithmetic on the 80-bit extended real (`long double` on x86: 64-bit significand,
// 15-bit exponent). Every operation rounds once to nearest-even; a result beyond the finite
// range raises instead of becoming infinite.
//   ExtMul(0x1p16000L, 0x1p400L)  throws EOverflow
//   ExtTrunc(0x1p63L)             throws EInvalidOp    2^63 does not fit a signed 64-bit integer
//   ExtFrac(2.75L)                -> 0.75              exact
//   Int64Mod(5, 0)                throws EDivByZero
#include <cstdint>
#include <limits>

namespace rtl {

static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "radixconv needs long double to be the x87 80-bit extended real (x86 / x86-64): "
              "with another format the digits it writes would differ");

// Puts the x87 unit into 64-bit significand precision, round to nearest-even, all exceptions
// masked, for the lifetime of the object, and restores the caller's setting afterwards.
// Cheap when the unit is already set so (the usual case on Linux): one store of the control
// word and a comparison, inline, with no load of it.
class ExtendedFpuScope {
public:
    ExtendedFpuScope() : saved_(ReadControlWord()), changed_(false) {
        const std::uint16_t wanted = WantedControlWord(saved_);
        if (wanted != saved_) {
            WriteControlWord(wanted);
            changed_ = true;
        }
    }
    ~ExtendedFpuScope() {
        if (changed_) WriteControlWord(saved_);
    }
    ExtendedFpuScope(const ExtendedFpuScope&) = delete;
    ExtendedFpuScope& operator=(const ExtendedFpuScope&) = delete;

private:
    // x87 control word: bits 0-5 mask the exceptions, 8-9 are the precision (11 = 64-bit
    // significand), 10-11 the rounding (00 = to nearest-even).
    static constexpr std::uint16_t kExceptionMask = 0x003F;
    static constexpr std::uint16_t kPrecisionBits = 0x0300;
    static constexpr std::uint16_t kRoundingBits = 0x0C00;
    static constexpr std::uint16_t kPrecision64 = 0x0300;

    static std::uint16_t ReadControlWord() {
        std::uint16_t cw = 0;
        asm volatile("fnstcw %0" : "=m"(cw));
        return cw;
    }
    static void WriteControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }
    static std::uint16_t WantedControlWord(std::uint16_t cw) {
        const auto cleared = static_cast<std::uint16_t>(cw & ~(kPrecisionBits | kRoundingBits));
        return static_cast<std::uint16_t>(cleared | kPrecision64 | kExceptionMask);
    }

    std::uint16_t saved_;
    bool changed_;
};

long double ExtAdd(long double a, long double b);  // EOverflow
long double ExtSub(long double a, long double b);  // EOverflow
long double ExtMul(long double a, long double b);  // EOverflow
long double ExtDiv(long double a, long double b);  // EZeroDivide for b == 0, EOverflow

// Truncation toward zero into a signed 64-bit integer; EInvalidOp outside its range or for NaN.
std::int64_t ExtTrunc(long double x);
// x minus its truncation toward zero; exact. Finite x only.
long double ExtFrac(long double x);

// Signed 64-bit quotient and remainder; EDivByZero for a zero divisor.
std::int64_t Int64Div(std::int64_t a, std::int64_t b);
std::int64_t Int64Mod(std::int64_t a, std::int64_t b);

}  // namespace rtl

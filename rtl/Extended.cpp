#include "rtl/Extended.h"

#include <cmath>

#include "rtl/Exceptions.h"

namespace rtl {
namespace {

// x87 control word: bits 0-5 mask the exceptions, 8-9 are the precision (11 = 64-bit
// significand), 10-11 the rounding (00 = to nearest-even).
constexpr std::uint16_t kExceptionMask = 0x003F;
constexpr std::uint16_t kPrecisionBits = 0x0300;
constexpr std::uint16_t kRoundingBits = 0x0C00;
constexpr std::uint16_t kPrecision64 = 0x0300;

std::uint16_t ReadControlWord() {
    std::uint16_t cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void WriteControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

std::uint16_t WantedControlWord(std::uint16_t cw) {
    const auto cleared = static_cast<std::uint16_t>(cw & ~(kPrecisionBits | kRoundingBits));
    return static_cast<std::uint16_t>(cleared | kPrecision64 | kExceptionMask);
}

long double Checked(long double r) {
    // Operands are always finite here, so an infinite result can only be an overflow.
    if (std::isinf(r)) throw EOverflow();
    if (std::isnan(r)) throw EInvalidOp();
    return r;
}

}  // namespace

ExtendedFpuScope::ExtendedFpuScope() : saved_(ReadControlWord()), changed_(false) {
    const std::uint16_t wanted = WantedControlWord(saved_);
    if (wanted != saved_) {
        WriteControlWord(wanted);
        changed_ = true;
    }
}

ExtendedFpuScope::~ExtendedFpuScope() {
    if (changed_) WriteControlWord(saved_);
}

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

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "tests/support/Outcome.h"

namespace {

std::uint16_t ControlWord() {
    std::uint16_t cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

// Keeps an operation from being folded at compile time, so the x87 unit really does it.
long double Opaque(long double x) {
    asm volatile("" : "+m"(x));
    return x;
}

TEST(ExtendedArithmetic, RaisesWhereTheRangeIsLeft) {
    const long double max = std::numeric_limits<long double>::max();
    EXPECT_EQ(ThrownBy([&] { rtl::ExtMul(0x1p16000L, 0x1p400L); }),
              "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtAdd(max, max); }), "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtSub(-max, max); }), "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtDiv(max, 0.5L); }), "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtDiv(1.0L, 0.0L); }),
              "EZeroDivide: Floating point division by zero");
    // Underflow is no error: the result is a denormal or zero.
    EXPECT_EQ(rtl::ExtMul(0x1p-16000L, 0x1p-440L), 0x1p-16440L);
    EXPECT_EQ(rtl::ExtMul(max, 1.0L), max);
}

TEST(ExtendedArithmetic, TruncatesOnlyWhatFitsSixtyFourBits) {
    EXPECT_EQ(rtl::ExtTrunc(0x1p63L - 1.0L), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(rtl::ExtTrunc(0x1p63L - 0.5L), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(rtl::ExtTrunc(-0x1p63L), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(rtl::ExtTrunc(2.99L), 2);
    EXPECT_EQ(rtl::ExtTrunc(-2.99L), -2);
    EXPECT_EQ(ThrownBy([] { rtl::ExtTrunc(0x1p63L); }),
              "EInvalidOp: Invalid floating point operation");
    EXPECT_EQ(ThrownBy([] { rtl::ExtTrunc(std::numeric_limits<long double>::quiet_NaN()); }),
              "EInvalidOp: Invalid floating point operation");
    EXPECT_EQ(rtl::ExtFrac(2.75L), 0.75L);
    EXPECT_EQ(rtl::ExtFrac(0x1p62L + 0.5L), 0.5L);
    EXPECT_EQ(rtl::ExtFrac(0x1p-16440L), 0x1p-16440L);
}

TEST(ExtendedArithmetic, IntegerDivisionByZeroRaises) {
    EXPECT_EQ(ThrownBy([] { rtl::Int64Div(5, 0); }), "EDivByZero: Division by zero");
    EXPECT_EQ(ThrownBy([] { rtl::Int64Mod(0, 0); }), "EDivByZero: Division by zero");
    EXPECT_EQ(rtl::Int64Div(26, 10), 2);
    EXPECT_EQ(rtl::Int64Mod(26, 10), 6);
}

// A process that left the x87 unit at 53-bit precision and rounding toward zero must still get
// 64-bit, round-to-nearest results inside a conversion, and its own setting back afterwards.
TEST(ExtendedFpuScope, ForcesFullPrecisionAndRestores) {
    const std::uint16_t original = ControlWord();
    const std::uint16_t doubleTowardZero =
        static_cast<std::uint16_t>((original & ~0x0F00) | 0x0E00);
    SetControlWord(doubleTowardZero);
    const long double outside = Opaque(1.0L) + Opaque(0x1p-60L);
    long double inside = 0;
    {
        rtl::ExtendedFpuScope scope;
        inside = Opaque(1.0L) + Opaque(0x1p-60L);
        EXPECT_EQ(Opaque(1.0L) / Opaque(3.0L), 0xa.aaaaaaaaaaaaaabp-5L);  // rounded up: nearest
    }
    const std::uint16_t after = ControlWord();
    SetControlWord(original);
    EXPECT_EQ(outside, 1.0L);
    EXPECT_EQ(inside, 1.0L + 0x1p-60L);
    EXPECT_EQ(after, doubleTowardZero);
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "tests/support/ExtendedLiteral.h"
#include "tests/support/Outcome.h"

namespace {

constexpr char kMax[] = "0xf.fffffffffffffffp+16380";  // the largest finite extended real

TEST(ExtendedArithmetic, RaisesWhereTheRangeIsLeft) {
    const rtl::Extended max = Ext(kMax);
    EXPECT_EQ(ThrownBy([&] { rtl::ExtMul(Ext("0x1p+16000"), Ext("0x1p+400")); }),
              "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtAdd(max, max); }), "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtSub(Ext("-0xf.fffffffffffffffp+16380"), max); }),
              "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtDiv(max, Ext("0x8p-4")); }),
              "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtDiv(rtl::Extended(1u), rtl::Extended()); }),
              "EZeroDivide: Floating point division by zero");
    // Underflow is no error: the result is a denormal or zero.
    EXPECT_EQ(rtl::ExtMul(Ext("0x1p-16000"), Ext("0x1p-440")).text(), "0x8p-16443");
    EXPECT_EQ(rtl::ExtMul(max, rtl::Extended(1u)).text(), kMax);
}

TEST(ExtendedArithmetic, TruncatesOnlyWhatFitsSixtyFourBits) {
    const std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(rtl::ExtTrunc(Ext("0xf.ffffffffffffffep+59")), kMaxInt);  // 2^63 - 1
    EXPECT_EQ(rtl::ExtTrunc(Ext("0xf.fffffffffffffffp+59")), kMaxInt);  // 2^63 - 0.5
    EXPECT_EQ(rtl::ExtTrunc(Ext("-0x8p+60")), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(rtl::ExtTrunc(Ext("0x2.fp+0")), 2);    // 2.9375
    EXPECT_EQ(rtl::ExtTrunc(Ext("-0x2.fp+0")), -2);  // toward zero
    EXPECT_EQ(ThrownBy([] { rtl::ExtTrunc(Ext("0x8p+60")); }),
              "EInvalidOp: Invalid floating point operation");
    EXPECT_EQ(ThrownBy([] { rtl::ExtTrunc(Ext("-0x8.000000000000001p+60")); }),
              "EInvalidOp: Invalid floating point operation");
    EXPECT_EQ(ThrownBy([] { rtl::ExtTrunc(Ext("nan")); }),
              "EInvalidOp: Invalid floating point operation");
    EXPECT_EQ(rtl::ExtFrac(Ext("0x2.cp+0")).text(), "0xcp-4");                 // 2.75 -> 0.75
    EXPECT_EQ(rtl::ExtFrac(Ext("0x4000000000000000.8p+0")).text(), "0x8p-4");  // 2^62 + 0.5
    EXPECT_EQ(rtl::ExtFrac(Ext("0x1p-16440")).text(), "0x8p-16443");
    EXPECT_EQ(rtl::ExtFrac(Ext("-0x2.cp+0")).text(), "-0xcp-4");
    EXPECT_EQ(rtl::ExtFrac(Ext("-0x2p+0")).text(), "0x0p+0");  // an integer leaves +0
}

TEST(ExtendedArithmetic, IntegerDivisionByZeroRaises) {
    EXPECT_EQ(ThrownBy([] { rtl::Int64Div(5, 0); }), "EDivByZero: Division by zero");
    EXPECT_EQ(ThrownBy([] { rtl::Int64Mod(0, 0); }), "EDivByZero: Division by zero");
    EXPECT_EQ(rtl::Int64Div(26, 10), 2);
    EXPECT_EQ(rtl::Int64Mod(26, 10), 6);
}

TEST(Extended, ConstructsIntegersExactly) {
    const struct {
        const char* name;
        rtl::Extended value;
        const char* text;
    } kRows[] = {
        {"zero", rtl::Extended(), "0x0p+0"},
        {"byte_zero", rtl::Extended(std::uint8_t{0}), "0x0p+0"},
        {"one", rtl::Extended(std::uint8_t{1}), "0x8p-3"},
        {"byte_max", rtl::Extended(std::uint8_t{255}), "0xf.fp+4"},
        {"two_to_63", rtl::Extended(std::uint64_t{1} << 63), "0x8p+60"},
        // All 64 bits survive: no rounding on the way in.
        {"uint64_max", rtl::Extended(std::numeric_limits<std::uint64_t>::max()),
         "0xf.fffffffffffffffp+60"},
        {"two_to_63_plus_1", rtl::Extended((std::uint64_t{1} << 63) + 1),
         "0x8.000000000000001p+60"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.value.text(), row.text);
    }
}

TEST(Extended, TellsZeroInfinityAndNaN) {
    EXPECT_TRUE(rtl::Extended().isZero());
    EXPECT_TRUE(Ext("-0x0p+0").isZero());
    EXPECT_FALSE(Ext("0x8p-16448").isZero());
    EXPECT_TRUE(Ext("inf").isInf());
    EXPECT_TRUE(Ext("-inf").isInf());
    EXPECT_FALSE(Ext("inf").isNaN());
    EXPECT_TRUE(Ext("nan").isNaN());
    EXPECT_FALSE(Ext("nan").isInf());
    EXPECT_FALSE(Ext(kMax).isInf());
}

}  // namespace

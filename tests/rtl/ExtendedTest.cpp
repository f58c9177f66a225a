#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <type_traits>

#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "rtl/ExtendedReal.h"
#include "rtl/Float80.h"
#include "tests/support/ExtendedLiteral.h"
#include "tests/support/Outcome.h"

namespace {

// A floating-point value never becomes an extended real by a silent conversion: a `long double`
// literal such as 0x1p-3L is another format on most machines, and would otherwise pass through
// the integer constructor.
static_assert(!std::is_convertible_v<long double, rtl::Extended>);
static_assert(!std::is_constructible_v<rtl::Extended, long double>);
static_assert(!std::is_constructible_v<rtl::Extended, double>);
static_assert(!std::is_constructible_v<rtl::Extended, float>);
static_assert(std::is_convertible_v<std::uint8_t, rtl::Extended>);
static_assert(std::is_convertible_v<std::uint64_t, rtl::Extended>);
// The stated interface holds for the one the engine uses, and a plain floating or integer type
// cannot pass for an extended real.
static_assert(rtl::ExtendedReal<rtl::Extended>);
static_assert(!rtl::ExtendedReal<long double>);
static_assert(!rtl::ExtendedReal<std::uint64_t>);

constexpr char kMax[] = "0xf.fffffffffffffffp+16380";  // the largest finite extended real

// A checked subtraction: the engine makes none, but CheckedResult must raise for a difference
// past the range as it does for a sum.
rtl::Extended ExtSub(rtl::Extended a, rtl::Extended b) { return rtl::CheckedResult(a.sub(b)); }

TEST(ExtendedArithmetic, RaisesWhereTheRangeIsLeft) {
    const rtl::Extended max = Ext(kMax);
    EXPECT_EQ(ThrownBy([&] { rtl::ExtMul(Ext("0x1p+16000"), Ext("0x1p+400")); }),
              "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { rtl::ExtAdd(max, max); }), "EOverflow: Floating point overflow");
    EXPECT_EQ(ThrownBy([&] { ExtSub(Ext("-0xf.fffffffffffffffp+16380"), max); }),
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
    // Read from the fields, the same integers and the same refusals.
    for (const char* text :
         {"0xf.ffffffffffffffep+59", "0xf.fffffffffffffffp+59", "-0x8p+60", "0x2.fp+0", "-0x2.fp+0",
          "0x8p+60", "-0x8.000000000000001p+60", "-0x8.000000000000008p+60", "0x1p-16440", "nan"}) {
        SCOPED_TRACE(text);
        const rtl::Extended x = Ext(text);
        std::int64_t viaFields = 0;
        std::int64_t viaValue = 0;
        EXPECT_EQ(ThrownBy([&] { viaFields = rtl::Float80Trunc(x.fields()); }),
                  ThrownBy([&] { viaValue = rtl::ExtTrunc(x); }));
        EXPECT_EQ(viaFields, viaValue);
    }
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

// Each operation rounds once, to nearest-even at a 64-bit significand, onto the 2^-16445 grid
// below the normal range, to infinity above the finite one. The expected texts come from exact
// rationals rounded by hand, so they hold for the x87 and the software alike.
TEST(Extended, RoundsOnceToNearestEven) {
    const struct {
        const char* name;
        const char* op;
        const char* a;
        const char* b;
        const char* expected;
    } kRows[] = {
        {"tie_to_even_down", "add", "0x8p+61", "0x8p-3", "0x8p+61"},
        {"tie_to_even_up", "add", "0x8.000000000000001p+61", "0x8p-3", "0x8.000000000000002p+61"},
        {"carry_out_of_the_significand", "add", "0xf.fffffffffffffffp+60", "0x8p-3", "0x8p+61"},
        {"beyond_the_tie_rounds_up", "add", "0x8p+61", "0x8.000000000000008p-3",
         "0x8.000000000000001p+61"},
        // 2^64 + 1 would be a tie; the 2^-63 taken away as well puts it below: down.
        {"sticky_below_a_tie_rounds_down", "sub", "0x8.000000000000001p+61",
         "0x8.000000000000001p-3", "0x8p+61"},
        {"borrow_below_a_power_of_two", "sub", "0x8p+61", "0x8p-63", "0x8p+61"},
        {"tie_below_one_goes_to_one", "sub", "0x8p-3", "0x8p-68", "0x8p-3"},
        {"cancellation_is_exact", "sub", "0x8.000000000000001p-3", "0x8p-3", "0x8p-66"},
        {"product_tie_to_even", "mul", "0x8.00000008p+29", "0x8.00000008p+29", "0x8.0000001p+61"},
        {"third", "div", "0x8p-3", "0xcp-2", "0xa.aaaaaaaaaaaaaabp-5"},
        {"tenth", "div", "0x8p-3", "0xap+0", "0xc.ccccccccccccccdp-7"},
        {"negative_product", "mul", "-0xcp-2", "0xap-1", "-0xfp+0"},
        {"normal_to_denormal", "mul", "0x8p-16385", "0x8p-4", "0x8p-16386"},
        {"denormal_tie_to_zero", "mul", "0x8p-16448", "0x8p-4", "0x0p+0"},
        {"denormal_above_tie", "mul", "0x8p-16448", "0xcp-4", "0x8p-16448"},
        {"denormal_tie_to_even_up", "mul", "0xcp-16447", "0x8p-4", "0x8p-16447"},
        {"denormals_carry_into_normal", "add", "0xf.ffffffffffffffep-16386", "0x8p-16448",
         "0x8p-16385"},
        {"quotient_into_denormals", "div", "0x8p-16385", "0xap+0", "0xc.cccccccccccccdp-16389"},
        {"overflow_is_infinite", "mul", "0xf.fffffffffffffffp+16380", "0x8p-2", "inf"},
        {"tie_at_the_top_overflows", "add", "0xf.fffffffffffffffp+16380", "0x8p+16316", "inf"},
        {"below_the_tie_at_the_top_stays", "add", "0xf.fffffffffffffffp+16380",
         "0xf.fffffffffffffffp+16315", "0xf.fffffffffffffffp+16380"},
        {"minus_zeros_add_to_minus_zero", "add", "-0x0p+0", "-0x0p+0", "-0x0p+0"},
        {"difference_of_equals_is_plus_zero", "sub", "-0xap+0", "-0xap+0", "0x0p+0"},
        {"division_by_zero_is_infinite", "div", "-0x8p-3", "0x0p+0", "-inf"},
        // The x87's default NaN has its sign bit set.
        {"zero_by_zero_is_nan", "div", "0x0p+0", "0x0p+0", "-nan"},
        {"infinity_minus_infinity_is_nan", "sub", "inf", "inf", "-nan"},
        {"infinity_times_zero_is_nan", "mul", "inf", "0x0p+0", "-nan"},
        {"by_infinity_is_zero", "div", "0xap+0", "-inf", "-0x0p+0"},
    };
    rtl::ExtendedFpuScope fpu;
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const rtl::Extended a = Ext(row.a);
        const rtl::Extended b = Ext(row.b);
        const std::string op = row.op;
        const rtl::Extended r = op == "add"   ? a.add(b)
                                : op == "sub" ? a.sub(b)
                                : op == "mul" ? a.mul(b)
                                              : a.div(b);
        EXPECT_EQ(r.text(), row.expected);
    }
}

// The rounding itself, on 128-bit integers: where the bits fall, ties, the sticky bits below, the
// carry out of 64 bits, a drop that leaves fewer bits (the denormals) or none.
TEST(RoundToSignificand, RoundsToNearestEvenAtTheGivenDrop) {
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    const struct {
        const char* name;
        std::uint64_t high;  // m = high * 2^64 + low
        std::uint64_t low;
        long drop;
        bool sticky;
        std::uint64_t significand;
        long expectedDrop;
    } kRows[] = {
        {"fits_unmoved", 0, kAll, 0, false, kAll, 0},
        {"moved_up_exactly", 0, 0xFF, -56, false, 0xFF00000000000000u, -56},
        {"tie_kept_even", 1, 1, 1, false, kTop, 1},
        {"tie_up_to_even", 1, 3, 1, false, kTop + 2, 1},
        {"tie_with_sticky_rounds_up", 1, 1, 1, true, kTop + 1, 1},
        {"below_the_tie_rounds_down", 0xFF, 0x7F, 8, false, 0xFF00000000000000u, 8},
        {"above_the_tie_rounds_up", 0xFF, 0x81, 8, false, 0xFF00000000000001u, 8},
        {"carry_out_of_64_bits", 1, kAll, 1, false, kTop, 2},
        // 255 * (2^64 - 1), the largest product of the fraction digits' loop.
        {"largest_digit_product", 0xFE, 0xFFFFFFFFFFFFFF01u, 8, false, 0xFEFFFFFFFFFFFFFFu, 8},
        {"fewer_bits_tie_up_to_even", 0, 0x180, 8, false, 2, 8},
        {"whole_word_dropped_tie_is_zero", kTop, 0, 128, false, 0, 128},
        {"whole_word_dropped_sticky_is_one", kTop, 0, 128, true, 1, 128},
        {"far_below_is_zero", kAll, kAll, 129, true, 0, 129},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const rtl::Uint128 m = (rtl::Uint128{row.high} << 64) | row.low;
        const rtl::RoundedSignificand r = rtl::RoundToSignificand(m, row.drop, row.sticky);
        EXPECT_EQ(r.significand, row.significand);
        EXPECT_EQ(r.drop, row.expectedDrop);
    }
}

// The 128-bit arithmetic in 64-bit halves against the compiler's own 128-bit integers: the
// product of every pair of edge values and of seeded random ones, and the division of a 128-bit
// dividend below divisor * 2^64, with divisors of every width.
TEST(Wide, MultipliesAndDividesAsUint128) {
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    const std::uint64_t edges[] = {
        0,        1,   2, 3, 10, 255, 0xFFFFFFFFu, 0x100000000u, kAll >> 1, kAll >> 1 ^ kAll,
        kAll - 1, kAll};
    const auto expectProduct = [](std::uint64_t a, std::uint64_t b) {
        const rtl::Wide expected = rtl::ToWide(rtl::Uint128{a} * b);
        const rtl::Wide halves = rtl::MulWideByHalves(a, b);
        const rtl::Wide product = rtl::MulWide(a, b);
        EXPECT_TRUE(halves.high == expected.high && halves.low == expected.low) << a << " * " << b;
        EXPECT_TRUE(product.high == expected.high && product.low == expected.low)
            << a << " * " << b;
    };
    const auto expectQuotient = [](std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
        const rtl::Uint128 dividend = (rtl::Uint128{high} << 64) | low;
        const rtl::WideQuotient r = rtl::DivWide(high, low, divisor);
        EXPECT_EQ(r.quotient, static_cast<std::uint64_t>(dividend / divisor))
            << high << ":" << low << " / " << divisor;
        EXPECT_EQ(r.remainder, static_cast<std::uint64_t>(dividend % divisor))
            << high << ":" << low << " / " << divisor;
    };
    for (const std::uint64_t a : edges) {
        for (const std::uint64_t b : edges) {
            expectProduct(a, b);
            if (b != 0) {
                expectQuotient(a % b, kAll - a, b);
                expectQuotient(b - 1, a, b);
                expectQuotient(0, a, b);
            }
        }
    }
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 200000 && !HasFailure(); ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        expectProduct(a, b);
        const std::uint64_t divisor = b | 1u;
        expectQuotient(a % divisor, random(), divisor);
        // A quotient digit estimated too high: the top of the dividend equal to the divisor's.
        expectQuotient(divisor - 1, random(), divisor);
    }
}

// The shift and the sum in halves against the same in a 128-bit integer, at every shift, with the
// carry out of the low half.
TEST(Wide, ShiftsAndAddsAsUint128) {
    constexpr std::uint64_t kAll = ~std::uint64_t{0};
    for (const std::uint64_t v : {std::uint64_t{1}, std::uint64_t{0xF}, kAll >> 1, kAll}) {
        for (long shift = 0; shift < 128 && static_cast<long>(std::bit_width(v)) + shift <= 128;
             ++shift) {
            const rtl::Wide expected = rtl::ToWide(rtl::Uint128{v} << shift);
            const rtl::Wide got = rtl::ShiftWide(v, shift);
            EXPECT_TRUE(got.high == expected.high && got.low == expected.low)
                << v << " << " << shift;
        }
    }
    const rtl::Wide sum = rtl::AddWide({1, kAll}, {2, 3});
    EXPECT_TRUE(sum.high == 4 && sum.low == 2);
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

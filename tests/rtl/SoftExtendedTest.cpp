// The software extended real against the x87 hardware, in one binary (x86-64 only):
// every operation on a table of edge operands, each with each, and on seeded random operands
// drawn where the rounding has its cases (ties, carries out of the significand, the denormal
// boundary, the top of the range). Any difference in a bit, a sign or a special value fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "rtl/Float80.h"
#include "rtl/SoftExtended.h"
#include "rtl/X87Extended.h"
#include "tests/support/ExtendedLiteral.h"

namespace {

using rtl::SoftExtended;
using rtl::X87Extended;

// Neither implementation takes a floating-point value (tests/rtl/ExtendedTest.cpp says why).
static_assert(!std::is_constructible_v<SoftExtended, long double>);
static_assert(!std::is_constructible_v<X87Extended, long double>);
static_assert(!std::is_constructible_v<SoftExtended, double>);
static_assert(!std::is_constructible_v<X87Extended, double>);

// Both results alike: the same fields, or NaN both (the x87 keeps a NaN operand's payload, the
// software gives its default NaN, and no caller looks further than "NaN").
::testing::AssertionResult Same(X87Extended hard, SoftExtended soft) {
    if (hard.isNaN() && soft.isNaN()) return ::testing::AssertionSuccess();
    const rtl::Float80 h = hard.fields();
    const rtl::Float80 s = soft.fields();
    if (h.significand == s.significand && h.exponent == s.exponent && h.negative == s.negative)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "x87 " << hard.text() << ", software " << soft.text();
}

struct Pair {
    X87Extended hard;
    SoftExtended soft;
};

Pair FromFields(rtl::Float80 f) {
    return {X87Extended::FromFields(f), SoftExtended::FromFields(f)};
}

// Every operation of the interface on a and b, with a trace that names the operands.
void ExpectAllAlike(const Pair& a, const Pair& b) {
    SCOPED_TRACE(a.soft.text() + " and " + b.soft.text());
    EXPECT_TRUE(Same(a.hard.add(b.hard), a.soft.add(b.soft))) << "add";
    EXPECT_TRUE(Same(a.hard.sub(b.hard), a.soft.sub(b.soft))) << "sub";
    EXPECT_TRUE(Same(a.hard.mul(b.hard), a.soft.mul(b.soft))) << "mul";
    EXPECT_TRUE(Same(a.hard.div(b.hard), a.soft.div(b.soft))) << "div";
}

void ExpectUnaryAlike(const Pair& a) {
    SCOPED_TRACE(a.soft.text());
    EXPECT_TRUE(Same(a.hard.frac(), a.soft.frac())) << "frac";
    EXPECT_EQ(a.hard.isZero(), a.soft.isZero());
    EXPECT_EQ(a.hard.isInf(), a.soft.isInf());
    EXPECT_EQ(a.hard.isNaN(), a.soft.isNaN());
    ASSERT_EQ(a.hard.fitsInt64(), a.soft.fitsInt64());
    if (a.hard.fitsInt64()) {
        EXPECT_EQ(a.hard.toInt64(), a.soft.toInt64());
    }
}

// Operands where the format and its rounding change behaviour; each also with a minus sign.
const char* const kEdges[] = {
    "0x0p+0",
    "0x8p-3",                   // 1
    "0x8.000000000000001p-3",   // 1 + one unit in the last place
    "0xf.fffffffffffffffp-4",   // 1 - half a unit: the largest below 1
    "0xc.ccccccccccccccdp-7",   // one tenth
    "0xa.aaaaaaaaaaaaaabp-5",   // one third
    "0xap+0",                   // 10
    "0xf.fp+4",                 // 255
    "0x8p-63",                  // 2^-60: half a unit of 2^4 in the last place
    "0x8p-64",                  // 2^-61
    "0xf.ffffffffffffffep+59",  // 2^63 - 1
    "0xf.fffffffffffffffp+59",  // 2^63 - 0.5
    "0x8p+60",                  // 2^63
    "0x8.000000000000001p+60",  // 2^63 + 1
    "0xf.fffffffffffffffp+60",  // 2^64 - 1
    "0x8p+61",                  // 2^64
    "0x8.000000000000001p+61",  // 2^64 + 2: minus 1 is a tie, minus a little more is not
    "0x8p-16385",               // the smallest normal
    "0x8.000000000000001p-16385",
    "0xf.ffffffffffffffep-16386",  // the largest denormal
    "0x8p-16386",                  // half the smallest normal, a denormal
    "0xcp-16447",                  // three times the smallest denormal
    "0x8p-16448",                  // the smallest denormal
    "0x8p-16447",                  // twice it
    "0x8p+16380",                  // 2^16383
    "0xf.fffffffffffffffp+16380",  // the largest finite
    "0xf.ffffffffffffffep+16380",
    "inf",
    "nan",
};

std::vector<Pair> EdgeOperands() {
    std::vector<Pair> operands;
    for (const char* text : kEdges) {
        for (const bool negative : {false, true}) {
            const std::string signedText = negative ? std::string("-") + text : std::string(text);
            operands.push_back({Ext<X87Extended>(signedText), Ext<SoftExtended>(signedText)});
        }
    }
    return operands;
}

TEST(SoftExtended, AgreesWithTheX87OnEdgeOperands) {
    rtl::X87PrecisionScope fpu;
    const std::vector<Pair> operands = EdgeOperands();
    for (const Pair& a : operands) {
        ExpectUnaryAlike(a);
        for (const Pair& b : operands) ExpectAllAlike(a, b);
    }
}

TEST(SoftExtended, ConstructsIntegersAsTheX87) {
    std::mt19937_64 random(17);
    std::vector<std::uint64_t> values = {0,
                                         1,
                                         2,
                                         255,
                                         256,
                                         (std::uint64_t{1} << 63) - 1,
                                         std::uint64_t{1} << 63,
                                         (std::uint64_t{1} << 63) + 1,
                                         ~std::uint64_t{0}};
    for (int i = 0; i < 10000; ++i) values.push_back(random() >> (random() % 64));
    for (const std::uint64_t n : values) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(Same(X87Extended(n), SoftExtended(n)));
    }
    for (unsigned n = 0; n < 256; ++n) {
        const auto byte = static_cast<std::uint8_t>(n);
        ASSERT_TRUE(Same(X87Extended(byte), SoftExtended(byte)));
    }
}

// Random operands: a significand that is random, random with long runs of ones or zeros at the
// bottom, or nearly empty (ties and carries), and an exponent drawn near 1 (so that sums overlap),
// near 2^63, in the denormals and near them, near the top, or anywhere.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : random_(seed) {}

    rtl::Float80 next() {
        std::uint64_t m = random_();
        switch (below(5)) {
            case 0:
                m |= (std::uint64_t{1} << below(64)) - 1;  // ones at the bottom
                break;
            case 1:
                m &= ~((std::uint64_t{1} << below(64)) - 1);  // zeros at the bottom
                break;
            case 2:
                m = (std::uint64_t{1} << below(64)) | below(8);  // one bit, and a few at the bottom
                break;
            default:
                break;
        }
        std::uint16_t exponent = 0;
        switch (below(6)) {
            case 0:
                exponent = static_cast<std::uint16_t>(rtl::kFloat80Bias - 70 + below(140));
                break;
            case 1:
                exponent = static_cast<std::uint16_t>(rtl::kFloat80Bias + 60 + below(6));
                break;
            case 2:
                exponent = static_cast<std::uint16_t>(below(140));  // denormals and just above
                break;
            case 3:
                exponent = static_cast<std::uint16_t>(0x7FFE - below(140));
                break;
            default:
                exponent = static_cast<std::uint16_t>(below(0x7FFF));
                break;
        }
        // Exponent 0 is a denormal: no integer bit. Otherwise the integer bit is set.
        if (exponent == 0) {
            m &= ~rtl::kFloat80IntegerBit;
        } else {
            m |= rtl::kFloat80IntegerBit;
        }
        if (below(50) == 0) m = exponent == 0 ? 0 : rtl::kFloat80IntegerBit;  // zero, powers of 2
        return {m, exponent, below(4) == 0};
    }

    // An operand 55 to 75 binary places below `a`: a sum or difference with `a` drops bits
    // right around the rounding position, where ties meet the bits shifted out.
    rtl::Float80 lower(rtl::Float80 a) {
        rtl::Float80 b = next();
        const long exponent = long{a.exponent} - 55 - below(21);
        if (a.exponent == 0 || a.exponent == rtl::kFloat80MaxExponent || exponent < 1) return b;
        b.exponent = static_cast<std::uint16_t>(exponent);
        b.significand |= rtl::kFloat80IntegerBit;
        return b;
    }

private:
    unsigned below(unsigned n) { return static_cast<unsigned>(random_() % n); }

    std::mt19937_64 random_;
};

TEST(SoftExtended, AgreesWithTheX87OnSeededRandomOperands) {
    rtl::X87PrecisionScope fpu;
    Operands draw(20261216);
    for (int i = 0; i < 300000; ++i) {
        const rtl::Float80 fa = draw.next();
        const Pair a = FromFields(fa);
        const Pair b = FromFields(i % 2 == 0 ? draw.next() : draw.lower(fa));
        ExpectUnaryAlike(a);
        ExpectAllAlike(a, b);
        if (HasFailure()) break;  // one operand pair tells the story; thousands would drown it
    }
}

// Keeps a value from being folded at compile time, so the x87 unit really computes.
X87Extended Opaque(X87Extended x) {
    asm volatile("" : "+m"(x));
    return x;
}

std::uint16_t ControlWord() {
    std::uint16_t cw = 0;
    asm volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetControlWord(std::uint16_t cw) { asm volatile("fldcw %0" : : "m"(cw)); }

// A process that left the x87 unit at 53-bit precision and rounding toward zero, for the time of
// one test: 1 + 2^-60 rounds to 1 there, and 1 + 2^-60 is exact at the full precision.
class X87PrecisionScopeTest : public ::testing::Test {
protected:
    void SetUp() override { SetControlWord(doubleTowardZero_); }
    void TearDown() override { SetControlWord(original_); }

    // 1 + 2^-60, computed by the unit as it is set now.
    static X87Extended OnePlusTiny() {
        return Opaque(X87Extended(1u)).add(Opaque(Ext<X87Extended>("0x8p-63")));
    }

    const std::uint16_t original_ = ControlWord();
    const std::uint16_t doubleTowardZero_ =
        static_cast<std::uint16_t>((original_ & ~0x0F00) | 0x0E00);
};

// Inside a conversion the results are 64-bit and rounded to nearest, and the caller's setting
// comes back afterwards.
TEST_F(X87PrecisionScopeTest, ForcesFullPrecisionAndRestores) {
    const X87Extended outside = OnePlusTiny();
    X87Extended inside;
    X87Extended third;
    {
        rtl::X87PrecisionScope scope;
        inside = OnePlusTiny();
        third = Opaque(X87Extended(1u)).div(Opaque(X87Extended(3u)));
    }
    EXPECT_EQ(ControlWord(), doubleTowardZero_);
    EXPECT_EQ(outside.text(), "0x8p-3");
    EXPECT_EQ(inside.text(), "0x8.000000000000008p-3");
    EXPECT_EQ(third.text(), "0xa.aaaaaaaaaaaaaabp-5");  // rounded up: to nearest
}

// A scope inside another (a conversion inside the batch's run) leaves the unit to the outer one:
// the full precision holds after the inner one ends, the caller's setting comes back with the
// outer one only, and a scope opened after both sets the unit up afresh.
TEST_F(X87PrecisionScopeTest, NestedScopeLeavesTheUnitToTheOuterOne) {
    X87Extended betweenInner;
    std::uint16_t betweenWord = 0;
    {
        rtl::X87PrecisionScope outer;
        { rtl::X87PrecisionScope inner; }
        betweenInner = OnePlusTiny();
        betweenWord = ControlWord();
    }
    const std::uint16_t after = ControlWord();
    X87Extended later;
    {
        rtl::X87PrecisionScope again;
        later = OnePlusTiny();
    }
    EXPECT_EQ(betweenInner.text(), "0x8.000000000000008p-3");
    EXPECT_NE(betweenWord, doubleTowardZero_);
    EXPECT_EQ(after, doubleTowardZero_);
    EXPECT_EQ(later.text(), "0x8.000000000000008p-3");
}

}  // namespace

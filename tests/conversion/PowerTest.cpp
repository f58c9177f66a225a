// PowerOfBase looks powers up instead of forming them: exact ones from a table, larger ones from
// kept squares. Each lookup must give the bits, and the overflow, of the binary exponentiation
// it stands for; this checks every base and every exponent up to the first overflow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "conversion/Power.h"
#include "conversion/Scheme.h"
#include "rtl/Extended.h"
#include "rtl/Float80.h"
#include "tests/support/Outcome.h"

namespace {

constexpr char kOverflow[] = "EOverflow: Floating point overflow";

// Both calls' outcome: the ten bytes of the value, or the exception.
std::string Outcome(rtl::Extended (*power)(std::uint8_t, std::size_t), std::uint8_t base,
                    std::size_t k) {
    rtl::Extended value;
    const std::string thrown = ThrownBy([&] { value = power(base, k); });
    if (!thrown.empty()) return thrown;
    const rtl::Float80 f = value.fields();
    return std::to_string(f.exponent) + " " + std::to_string(f.significand);
}

// The bases the readers, the writer and PowerOfBase take by shifts: those of whole bits, never 0
// or 1 (a digit of no bits), nor a base with more than one bit set.
TEST(IsPowerOfTwoBase, ExactlyTheBasesOfWholeBits) {
    const unsigned kBases[] = {2, 4, 8, 16, 32, 64, 128};
    for (unsigned base = 0; base < 256; ++base) {
        SCOPED_TRACE(base);
        const bool listed =
            std::find(std::begin(kBases), std::end(kBases), base) != std::end(kBases);
        EXPECT_EQ(IsPowerOfTwoBase(static_cast<std::uint8_t>(base)), listed);
    }
}

TEST(PowerOfBase, EqualsBinaryExponentiationForEveryBaseAndExponent) {
    rtl::ExtendedFpuScope fpu;
    for (unsigned b = 0; b < 256; ++b) {
        const auto base = static_cast<std::uint8_t>(b);
        // Bases 0 and 1 never overflow: a long stretch of exponents stands for all of them.
        const std::size_t plainLimit = base < 2 ? 40000 : std::numeric_limits<std::size_t>::max();
        std::size_t firstOverflow = 0;
        for (std::size_t k = 0; k < plainLimit; ++k) {
            const std::string expected = Outcome(PlainPower, base, k);
            const std::string got = Outcome(PowerOfBase, base, k);
            if (got != expected) {
                FAIL() << "base " << b << ", k " << k;
            }
            if (expected == kOverflow) {
                firstOverflow = k;
                break;
            }
        }
        // Past the first overflow, and far past it, both keep overflowing. (Half the range of
        // std::size_t, not 2^40: it has 32 bits on WebAssembly.)
        const std::size_t far[] = {firstOverflow + 1,
                                   firstOverflow + 2,
                                   firstOverflow + 63,
                                   std::size_t{1} << 20,
                                   std::numeric_limits<std::size_t>::max() / 2,
                                   std::numeric_limits<std::size_t>::max()};
        for (const std::size_t k : far) {
            if (base >= 2 && firstOverflow == 0) break;
            ASSERT_EQ(Outcome(PowerOfBase, base, k), Outcome(PlainPower, base, k))
                << "base " << b << ", k " << k;
        }
    }
}

TEST(PowerOfBase, FirstOverflowIsWhereTheExtendedRangeEnds) {
    // 2^16383 is the largest power of two below the top of the range.
    rtl::ExtendedFpuScope fpu;
    EXPECT_EQ(PowerOfBase(2, 16383).text(), "0x8p+16380");
    EXPECT_EQ(ThrownBy([] { PowerOfBase(2, 16384); }), kOverflow);
    EXPECT_EQ(PowerOfBase(16, 4095).text(), "0x8p+16377");
    EXPECT_EQ(ThrownBy([] { PowerOfBase(16, 4096); }), kOverflow);
    // 10^19 is the last exact decimal power of the table; 10^20 comes from kept squares.
    EXPECT_EQ(PowerOfBase(10, 19).text(), "0x8.ac7230489e8p+60");  // 10^19
    EXPECT_EQ(PowerOfBase(10, 20).text(), "0xa.d78ebc5ac62p+63");  // 10^20, exact too
}

}  // namespace

// The limits a user can reach with long or odd input: every one answers, and every loop behind
// it runs a bounded number of steps whatever the input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "conversion/Conversion.h"
#include "rtl/Exceptions.h"
#include "tests/support/BatchStreams.h"

namespace {

using namespace std::string_literals;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

constexpr std::size_t kMillion = 1'000'000;

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string s;
    s.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) s += piece;
    return s;
}

// How a conversion ended: the result, or the exception's class and message.
std::string Outcome(std::uint8_t srcBase, const std::string& srcText, std::uint8_t trgBase,
                    std::uint8_t precision) {
    std::string result = "previous";
    try {
        TransformNumberStr(srcBase, srcText, trgBase, precision, result);
        return result;
    } catch (const rtl::EOverflow& e) {
        return "EOverflow: "s + e.what() + (result == "previous" ? "" : " (result changed)");
    } catch (const rtl::EInvalidOp& e) {
        return "EInvalidOp: "s + e.what() + (result == "previous" ? "" : " (result changed)");
    } catch (const rtl::Exception& e) {
        return "Exception: "s + e.what() + (result == "previous" ? "" : " (result changed)");
    }
}

struct LongNumeral {
    const char* name;
    std::uint8_t srcBase;
    std::string srcText;
    std::uint8_t trgBase;
    std::uint8_t precision;
    std::string expected;
};

const LongNumeral kMillionCharacters[] = {
    // The power of the first digit, base^999999, overflows after some 14 squarings, before
    // any digit is read.
    {"decimal_ones", 10, std::string(kMillion, '1'), 16, 0, "EOverflow: Floating point overflow"},
    {"binary_zeros", 2, std::string(kMillion, '0'), 10, 0, "EOverflow: Floating point overflow"},
    {"base_255", 255, std::string(kMillion, '1'), 10, 0, "EOverflow: Floating point overflow"},
    // The power comes before the digit, so even symbols that are no digits overflow first.
    {"no_digits_at_all", 10, std::string(kMillion, 'z'), 10, 0,
     "EOverflow: Floating point overflow"},
    {"commas", 10, std::string(kMillion, ','), 10, 0, "EOverflow: Floating point overflow"},
    {"long_fraction", 16, "1," + std::string(kMillion - 2, '0'), 10, 5,
     "EOverflow: Floating point overflow"},
    // Below base 2 every power stays 0 or 1, and the first digit refuses the base.
    {"base_one", 1, std::string(kMillion, '1'), 10, 0,
     "Exception: DigitToInt. Основание системы счисления должно быть >= 2!"},
    {"base_zero", 0, std::string(kMillion, '0'), 10, 0,
     "Exception: DigitToInt. Основание системы счисления должно быть >= 2!"},
};

TEST(Limits, MillionCharacterNumeralAnswersWithItsError) {
    for (const auto& row : kMillionCharacters) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Outcome(row.srcBase, row.srcText, row.trgBase, row.precision), row.expected);
    }
}

const LongNumeral kLoopBounds[] = {
    // Reading: 2^16383 is the largest power of 2 below the extended range, so a numeral of any
    // base >= 2 has at most 16384 digits on either side of the comma that are ever summed.
    {"binary_16384_digits_read", 2, "1" + std::string(16383, '0'), 10, 0,
     "EInvalidOp: Invalid floating point operation"},
    {"binary_16385_digits_overflow", 2, "1" + std::string(16384, '0'), 10, 0,
     "EOverflow: Floating point overflow"},
    {"binary_fraction_16383_digits", 2, "0," + std::string(16382, '0') + "1", 10, 0, "0,"},
    // The divisor 2^16384 overflows although the fraction itself is tiny.
    {"binary_fraction_16384_digits", 2, "0," + std::string(16383, '0') + "1", 10, 0,
     "EOverflow: Floating point overflow"},
    // Writing the integer part: below 2^63, so at most 63 divisions, in base 2.
    {"int64_max_in_binary", 10, "9223372036854775807", 2, 0, std::string(63, '1')},
};

TEST(Limits, ReadingAndWritingStopAtTheirBounds) {
    for (const auto& row : kLoopBounds) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Outcome(row.srcBase, row.srcText, row.trgBase, row.precision), row.expected);
    }
}

// Writing the fraction: one tenth never ends in base 3, so only the precision stops it.
TEST(Limits, FractionStopsAtPrecision255) {
    std::string result;
    TransformNumberStr(10, "0,1", 3, 255, result);
    EXPECT_EQ(result.size(), 257u);
    EXPECT_THAT(result, ::testing::StartsWith("0,0022002200"));
}

TEST(Limits, MillionCharacterNumeralThroughTheBatch) {
    const auto [status, output] = RunBatchOn("10\t" + std::string(kMillion, '1') + "\t16\t0\n");
    EXPECT_EQ(output, "error: Floating point overflow.\n");
    EXPECT_EQ(status, 1);
}

// A line four times longer than the reader's 64 KiB block is still one line, and the next
// line, without a newline, follows it.
TEST(Limits, LineLongerThanSeveralBlocksIsOneLine) {
    const std::string longLine = "10\t" + std::string(262'140, '0') + "1\t16\t0\n";
    const auto [status, output] = RunBatchOn(longLine + "16\t1A,8\t10\t5");
    EXPECT_EQ(output, "error: Floating point overflow.\n26,5\n");
    EXPECT_EQ(status, 1);
}

// 390 KB of 13-byte lines: five of them cross a block boundary, none is lost or split.
TEST(Limits, ManyLinesAcrossBlockBoundaries) {
    const auto [status, output] = RunBatchOn(Repeat("16\tFF\t10\t0\r\n", 30'000));
    EXPECT_EQ(output, Repeat("255\n", 30'000));
    EXPECT_EQ(status, 0);
}

}  // namespace

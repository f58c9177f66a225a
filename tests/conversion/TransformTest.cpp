#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "conversion/Conversion.h"
#include "tests/support/Outcome.h"

namespace {

const std::string kInt64Max = "9223372036854775807";
const std::string kTwoTo63 = "9223372036854775808";

struct TransformCase {
    const char* name;
    std::uint8_t srcBase;
    std::string src;
    std::uint8_t trgBase;
    std::uint8_t precision;
    std::string expected;  // the result, or "<Class>: <message>" for an error
};

const TransformCase kCases[] = {
    {"dec_to_hex_no_comma", 10, "255", 16, 5, "FF"},
    {"hex_to_dec", 16, "FF", 10, 5, "255"},
    {"hex_fraction_to_dec", 16, "1A,8", 10, 5, "26,5"},
    {"fraction_runs_out_early", 10, "12,5", 16, 4, "C,8"},
    {"binary_to_dec", 2, "101,101", 10, 10, "5,625"},
    {"hex_lower_to_binary", 16, "ff,8", 2, 8, "11111111,1"},
    // Digits are cut at the precision, never rounded.
    {"tenth_in_binary_cut", 10, "0,1", 2, 20, "0,00011001100110011001"},
    // The expansion of the extended real nearest to one tenth ends after 67 bits.
    {"tenth_in_binary_whole", 10, "0,1", 2, 80,
     "0,0001100110011001100110011001100110011001100110011001100110011001101"},
    {"tenth_in_hex", 10, "0,1", 16, 30, "0,1999999999999999A"},
    // The rounded product of 0.1L and 10 is exactly 1.
    {"tenth_back_to_decimal", 10, "0,1", 10, 25, "0,1"},
    {"one_and_a_tenth", 10, "1,1", 10, 30, "1,100000000000000000021684043449"},
    {"third_from_base_3", 3, "0,1", 10, 30, "0,333333333333333333347789362299"},
    {"zeros_written_when_cut", 5, "4,4", 5, 3, "4,400"},
    {"tenth_in_base_3", 10, "0,1", 3, 10, "0,0022002200"},
    {"pi_in_hex", 10, "3,14159", 16, 8, "3,243F3E03"},
    {"precision_zero_keeps_comma", 10, "0,5", 10, 0, "0,"},
    {"lone_comma_is_zero", 10, ",", 2, 3, "0"},
    {"zeros_are_zero", 10, "000,000", 10, 3, "0"},
    {"int64_max", 10, kInt64Max, 16, 0, "7FFFFFFFFFFFFFFF"},
    {"int64_max_binary", 10, kInt64Max, 2, 0, std::string(63, '1')},
    {"two_to_63", 10, kTwoTo63, 16, 0, "EInvalidOp: Invalid floating point operation"},
    {"int64_max_and_a_half", 10, kInt64Max + ",5", 10, 1, kInt64Max + ",5"},
    // 2^63 - 1/4 needs 65 bits and rounds (to even) up to 2^63 while it is read.
    {"just_below_two_to_63_rounds_up", 10, kInt64Max + ",75", 10, 0,
     "EInvalidOp: Invalid floating point operation"},
    {"base_20_digit_a", 10, "10", 20, 0, "A"},
    {"base_20_needs_digit_16", 10, "16", 20, 0,
     "Exception: IntToDigit. Числу не сопоставлена цифра!"},
    {"base_36_needs_digit_28", 10, "100", 36, 0,
     "Exception: IntToDigit. Числу не сопоставлена цифра!"},
    {"base_255_fraction_digit_too_big", 10, "0,5", 255, 1,
     "Exception: IntToDigit. Числу не сопоставлена цифра!"},
    {"target_base_zero", 10, "5", 0, 3, "EDivByZero: Division by zero"},
    {"target_base_zero_even_for_zero", 10, "0", 0, 3, "EDivByZero: Division by zero"},
    // The source is read completely before anything on the target side is checked.
    {"source_error_before_target", 10, "", 0, 3, "Exception: NradixStrToNumber. Не задано число!"},
    {"invalid_op_before_target_base", 10, kTwoTo63, 0, 3,
     "EInvalidOp: Invalid floating point operation"},
    // Base 1 would divide forever; it is refused once the source has been read.
    {"target_base_one", 10, "5", 1, 3,
     "Exception: TransformNumberStr. Основание системы счисления должно быть >= 2!"},
    {"target_base_one_zero", 10, "0,5", 1, 3,
     "Exception: TransformNumberStr. Основание системы счисления должно быть >= 2!"},
    {"target_base_one_after_source_error", 10, "x", 1, 3,
     "Exception: DigitToInt. Неизвестный символ в представлении числа!"},
    {"source_base_zero_lone_comma", 0, ",", 10, 5, "0"},
    {"overflow_while_reading", 10, "1" + std::string(5000, '0'), 10, 0,
     "EOverflow: Floating point overflow"},
    // 2^-16383 is a denormal; the fraction loop still ends at the precision.
    {"denormal_fraction_cut", 2, "0," + std::string(16382, '0') + "1", 2, 255,
     "0," + std::string(255, '0')},
    {"precision_255", 3, "0,1", 2, 255,
     "0,01010101010101010101010101010101010101010101010101010101010101011"},
};

TEST(TransformNumberStr, ConvertsTheTable) {
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        std::string result = "previous";
        const std::string thrown = ThrownBy(
            [&] { TransformNumberStr(row.srcBase, row.src, row.trgBase, row.precision, result); });
        if (thrown.empty()) {
            EXPECT_EQ(result, row.expected);
        } else {
            EXPECT_EQ(thrown, row.expected);
            EXPECT_EQ(result, "previous");  // the out parameter is written last
        }
    }
}

// Every integer below 2^63 is read exactly and written back exactly, in every base 2..16.
TEST(TransformNumberStr, IntegersRoundTripThroughEveryBase) {
    std::mt19937_64 rng(20261216);
    for (int i = 0; i < 400; ++i) {
        const std::uint64_t bits = rng() >> (rng() % 64);
        const std::string decimal = std::to_string(bits & 0x7FFFFFFFFFFFFFFFu);
        for (std::uint8_t base = 2; base <= 16; ++base) {
            std::string there;
            std::string back;
            TransformNumberStr(10, decimal, base, 0, there);
            TransformNumberStr(base, there, 10, 0, back);
            ASSERT_EQ(back, decimal) << "base " << int{base} << " via " << there;
        }
    }
}

// In base 2 the fraction digits are the significand's bits: a fraction read from 64 random bits
// is written back unchanged, with its trailing zeros dropped.
TEST(TransformNumberStr, BinaryFractionDigitsAreTheSignificandBits) {
    std::mt19937_64 rng(7);
    for (int i = 0; i < 200; ++i) {
        std::string bits;
        std::uint64_t r = rng() | 1u;
        for (int b = 0; b < 64; ++b, r >>= 1) bits += (r & 1u) ? '1' : '0';
        const std::string numeral = "1," + bits.substr(0, 63);
        std::string expected = numeral;
        while (expected.back() == '0') expected.pop_back();
        std::string result;
        TransformNumberStr(2, numeral, 2, 255, result);
        ASSERT_EQ(result, expected);
    }
}

TEST(TransformNumberStr, LeavesTheCallersSourceAlone) {
    const std::string src = "1A,8";
    std::string result;
    TransformNumberStr(16, src, 10, 5, result);
    EXPECT_EQ(src, "1A,8");
    EXPECT_EQ(result, "26,5");
}

// The longest results in the bases written a group at a time, and the longest run of leading
// zeros before a fraction's bits: whatever TransformNumberToChars writes past the result stays in
// its room (a heap block of just that size, whose end a sanitizer build watches), and the result
// is TransformNumberStr's.
TEST(TransformNumberToChars, WritesOnlyInItsRoom) {
    const struct {
        std::uint8_t srcBase;
        std::string src;
        std::uint8_t trgBase;
    } cases[] = {
        {2, std::string(63, '1'), 2},
        {2, std::string(40, '1') + "," + std::string(24, '1'), 2},
        {2, "0," + std::string(253, '0') + "1", 2},
        {2, "0," + std::string(250, '0') + std::string(5, '1'), 2},
        {16, "0," + std::string(60, '0') + "F", 16},
        {16, "7FFFFFFFFFFFFFFF", 16},
        {10, "4611686018427387903,5", 2},
        {10, "4611686018427387903,5", 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        std::string expected;
        TransformNumberStr(c.srcBase, c.src, c.trgBase, 255, expected);
        const auto room = std::make_unique<char[]>(kResultRoom);
        const std::size_t length =
            TransformNumberToChars(c.srcBase, c.src, c.trgBase, 255, room.get());
        EXPECT_EQ(std::string(room.get(), length), expected);
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "conversion/Conversion.h"
#include "rtl/Extended.h"
#include "tests/support/Outcome.h"

namespace {

constexpr char kUnknown[] = "Exception: DigitToInt. Неизвестный символ в представлении числа!";
constexpr char kNoSuch[] = "Exception: DigitToInt. В данной системе счисления нет такой цифры!";
constexpr char kBaseError[] =
    "Exception: DigitToInt. Основание системы счисления должно быть >= 2!";
constexpr char kOverflow[] = "EOverflow: Floating point overflow";

struct ReadCase {
    const char* name;
    std::string text;
    std::uint8_t base;
    const char* value;  // the extended real read, when `error` is empty
    const char* error;
};

const ReadCase kReadCases[] = {
    {"hex_integer", "FF", 16, "0xf.fp+4", ""},
    {"hex_lower_with_fraction", "ff,8", 16, "0xf.f8p+4", ""},
    {"binary", "101,101", 2, "0xb.4p-1", ""},
    {"octal", "17,4", 8, "0xf.8p+0", ""},
    {"lone_comma", ",", 10, "0x0p+0", ""},
    // With no digits DigitToInt is never called, so the base is never checked.
    {"lone_comma_base_zero", ",", 0, "0x0p+0", ""},
    {"lone_comma_base_one", ",", 1, "0x0p+0", ""},
    {"trailing_comma", "12,", 10, "0xcp+0", ""},
    {"leading_comma", ",5", 10, "0x8p-4", ""},
    {"zeros", "000,000", 10, "0x0p+0", ""},
    {"int64_max_exact", "9223372036854775807", 10, "0xf.ffffffffffffffep+59", ""},
    {"two_to_64_exact", "18446744073709551616", 10, "0x8p+61", ""},
    {"one_tenth", "0,1", 10, "0xc.ccccccccccccccdp-7", ""},
    // 1 + one tenth rounds once more: the last bit of one tenth is lost.
    {"one_and_a_tenth", "1,1", 10, "0x8.ccccccccccccccdp-3", ""},
    {"one_third_base_3", "0,1", 3, "0xa.aaaaaaaaaaaaaabp-5", ""},
    {"largest_finite", "FFFFFFFFFFFFFFFF" + std::string(4080, '0'), 16,
     "0xf.fffffffffffffffp+16380", ""},
    {"empty", "", 10, "", "Exception: NradixStrToNumber. Не задано число!"},
    {"empty_base_zero", "", 0, "", "Exception: NradixStrToNumber. Не задано число!"},
    {"second_comma", "1,2,3", 10, "", kUnknown},
    {"full_stop_is_no_separator", "5.5", 10, "", kUnknown},
    {"no_trimming", " 5", 10, "", kUnknown},
    {"no_minus", "-5", 10, "", kUnknown},
    {"no_plus", "+5", 10, "", kUnknown},
    {"e_is_digit_14", "1e3", 10, "", kNoSuch},
    {"two_in_binary", "2", 2, "", kNoSuch},
    {"zero_in_base_one", "0", 1, "", kBaseError},
    {"base_error_in_fraction_only", ",0", 1, "", kBaseError},
    // Integer digits are scanned before fraction digits.
    {"integer_error_wins", "9,G", 9, "", kNoSuch},
    {"fraction_error_after_good_integer", "8,G", 9, "", kUnknown},
    {"cyrillic_letter", "1\xd0\x90", 16, "", kUnknown},
    // 10^4932 is the last power of ten within the extended range.
    {"longest_integer", "1" + std::string(4932, '0'), 10, "0xd.72cb2a95c7ef6ap+16380", ""},
    {"too_long_integer", "1" + std::string(4933, '0'), 10, "", kOverflow},
    {"too_long_fraction", "," + std::string(4934, '1'), 10, "", kOverflow},
    // The power for the first digit is formed before the digit is read.
    {"overflow_before_unknown_symbol", "x" + std::string(5000, '0'), 10, "", kOverflow},
    {"base_one_never_overflows", "x" + std::string(5000, '0'), 1, "", kBaseError},
    {"last_power_overflows_only_at_the_divisor", "," + std::string(4933, '0'), 10, "", kOverflow},
};

TEST(NradixStrToNumber, ReadsToTheLastBit) {
    for (const auto& row : kReadCases) {
        SCOPED_TRACE(row.name);
        if (*row.error == '\0') {
            EXPECT_EQ(NradixStrToNumber(row.text, row.base).text(), row.value);
        } else {
            EXPECT_EQ(ThrownBy([&] { NradixStrToNumber(row.text, row.base); }), row.error);
        }
    }
}

TEST(NradixStrToNumber, LeavesTheCallersTextAlone) {
    const std::string text = "1A,8";
    EXPECT_EQ(NradixStrToNumber(text, 16).text(), "0xd.4p+1");  // 26.5
    EXPECT_EQ(text, "1A,8");
}

// Terms are added from the most significant down, each d * 10^k rounded on its own; Horner's
// rule (value * 10 + d) rounds differently once the value passes 64 bits.
TEST(NradixStrToNumber, AddsSeparateTermsNotHorner) {
    const std::string text = "123456789012345678901234567";
    rtl::Extended horner;
    for (char c : text) {
        const rtl::Extended times10 = rtl::ExtMul(horner, rtl::Extended(10u));
        horner = rtl::ExtAdd(times10, rtl::Extended(static_cast<unsigned>(c - '0')));
    }
    const rtl::Extended read = NradixStrToNumber(text, 10);
    EXPECT_EQ(horner.text(), "0xc.c3dfbe2b1e55058p+83");
    EXPECT_EQ(read.text(), "0xc.c3dfbe2b1e5505bp+83");
}

}  // namespace

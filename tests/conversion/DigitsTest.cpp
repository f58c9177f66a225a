/*
 * Checks the two single-digit conversions, IntToDigit and DigitToInt, at the edges of their
 * ranges. IntToDigit is run over all 256 byte values, while DigitToInt goes through a table of
 * characters and bases. Failures are compared as text, class and message together, so a row also
 * fixes which error is reported when several would apply.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "conversion/Conversion.h"
#include "tests/support/Outcome.h"

namespace {

constexpr char kNoDigit[] = "Exception: IntToDigit. Числу не сопоставлена цифра!";
constexpr char kBaseError[] =
    "Exception: DigitToInt. Основание системы счисления должно быть >= 2!";
constexpr char kUnknown[] = "Exception: DigitToInt. Неизвестный символ в представлении числа!";
constexpr char kNoSuch[] = "Exception: DigitToInt. В данной системе счисления нет такой цифры!";

TEST(IntToDigit, WritesZeroToFifteenAndNothingElse) {
    const std::string alphabet = "0123456789ABCDEF";
    for (int v = 0; v < 16; ++v)
        EXPECT_EQ(IntToDigit(static_cast<std::uint8_t>(v)),
                  alphabet.substr(static_cast<std::size_t>(v), 1));
    // Together with the loop above this covers the whole std::uint8_t range, so no value past 15
    // can quietly gain a digit.
    for (int v = 16; v < 256; ++v) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ThrownBy([&] { IntToDigit(static_cast<std::uint8_t>(v)); }), kNoDigit);
    }
}

// An empty error marks a row that must return value; otherwise value is ignored and the call must
// throw exactly this text.
struct DigitCase {
    const char* name;
    char c;
    std::uint8_t base;
    int value;  // expected value when `error` is empty
    const char* error;
};

const DigitCase kDigitCases[] = {
    {"nine_in_ten", '9', 10, 9, ""},
    {"nine_in_nine", '9', 9, 0, kNoSuch},
    {"upper_f_in_sixteen", 'F', 16, 15, ""},
    {"lower_f_in_sixteen", 'f', 16, 15, ""},
    {"f_in_fifteen", 'F', 15, 0, kNoSuch},
    {"a_in_eleven", 'a', 11, 10, ""},
    {"a_in_ten", 'A', 10, 0, kNoSuch},
    {"one_in_two", '1', 2, 1, ""},
    {"two_in_two", '2', 2, 0, kNoSuch},
    {"zero_in_255", '0', 255, 0, ""},
    // A base above 16 gains no digits beyond F.
    {"g_in_36", 'G', 36, 0, kUnknown},
    {"z_in_36", 'z', 36, 0, kUnknown},
    {"f_in_255", 'f', 255, 15, ""},
    // The base is checked first, before the character.
    {"zero_in_base_one", '0', 1, 0, kBaseError},
    {"comma_in_base_zero", ',', 0, 0, kBaseError},
    {"blank", ' ', 10, 0, kUnknown},
    {"full_stop", '.', 10, 0, kUnknown},
    {"comma", ',', 10, 0, kUnknown},
    {"minus", '-', 10, 0, kUnknown},
    {"slash_below_zero", '/', 16, 0, kUnknown},
    {"colon_above_nine", ':', 16, 0, kUnknown},
    {"at_below_a", '@', 16, 0, kUnknown},
    {"backtick_below_a", '`', 16, 0, kUnknown},
    {"nul", '\0', 16, 0, kUnknown},
    {"byte_above_127", '\xd0', 16, 0, kUnknown},
    {"byte_255", '\xff', 255, 0, kUnknown},
};

TEST(DigitToInt, ChecksBaseThenCharacterThenRange) {
    for (const auto& row : kDigitCases) {
        SCOPED_TRACE(row.name);
        // Tests the first character of the text, since comparing the const char* with "" would
        // compare addresses.
        if (*row.error == '\0') {
            EXPECT_EQ(DigitToInt(row.c, row.base), row.value);
        } else {
            EXPECT_EQ(ThrownBy([&] { DigitToInt(row.c, row.base); }), row.error);
        }
    }
}

}  // namespace

/*
 * Checks rtl::StrToInt against two tables, one of texts it must convert and one of texts it must
 * refuse. One test compares the returned value of the accepted rows; the other captures what the
 * call throws through ThrownBy and compares the exception's name and message. SCOPED_TRACE adds
 * the row's name to a failure, since the loops share one assertion line.
 */
#include "rtl/StrToInt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/Outcome.h"

namespace {

struct Accepted {
    const char* name;
    std::string text;
    std::int32_t value;
};

// The lowest value is spelled -2147483647 - 1 because 2147483648 does not fit a 32-bit int, so a
// minus sign before it would negate a wider type. The sign applies after the hexadecimal pattern
// is read: $FFFFFFFF is -1, so -$FFFFFFFF is 1.
const Accepted kAccepted[] = {
    {"zero", "0", 0},
    {"plain", "42", 42},
    {"plus", "+42", 42},
    {"minus", "-1", -1},
    {"leading_blanks", "   16", 16},
    {"blank_then_sign", " -7", -7},
    {"leading_zeros_decimal", "0000000000000000000000266", 266},
    {"int_max", "2147483647", 2147483647},
    {"int_min", "-2147483648", -2147483647 - 1},
    {"minus_zero", "-0", 0},
    {"dollar_hex", "$10", 16},
    {"x_hex", "x10", 16},
    {"X_hex", "XfF", 255},
    {"zero_x_hex", "0x10", 16},
    {"zero_X_hex", "0XAb", 171},
    {"sign_before_prefix", "-$1", -1},
    {"plus_before_prefix", "+0x10", 16},
    // A hexadecimal value is a 32-bit pattern: the top bit makes it negative.
    {"hex_pattern_all_ones", "$FFFFFFFF", -1},
    {"hex_pattern_top_bit", "$80000000", -2147483647 - 1},
    {"hex_negated_pattern", "-$FFFFFFFF", 1},
    {"hex_leading_zeros_free", "$000000000000FFFFFFFF", -1},
    {"hex_zero_only", "$0000", 0},
};

const struct Refused {
    const char* name;
    // A std::string with an explicit length, so that the embedded_nul row keeps its three bytes;
    // built from a plain literal it would end at the NUL.
    std::string text;
} kRefused[] = {
    {"empty", ""},
    {"blank_only", " "},
    {"trailing_blank", "16 "},
    {"tab_is_no_blank", "\t16"},
    {"sign_only", "-"},
    {"two_signs", "--1"},
    {"blank_after_sign", "- 1"},
    {"letters", "abc"},
    {"decimal_with_hex_digit", "1A"},
    {"prefix_only_dollar", "$"},
    {"prefix_only_0x", "0x"},
    {"prefix_only_x", "x"},
    {"double_prefix", "0x$1"},
    {"zero_zero_x", "00x1"},
    {"above_int_max", "2147483648"},
    {"below_int_min", "-2147483649"},
    {"many_digits", "99999999999999999999999"},
    {"nine_hex_digits", "$1FFFFFFFF"},
    {"fraction", "1,5"},
    {"embedded_nul", std::string("1\0" "2", 3)},
    {"non_ascii_digit", "\xd9\xa1"},  // ARABIC-INDIC DIGIT ONE
};

TEST(StrToInt, AcceptsTheBoxGrammar) {
    for (const auto& row : kAccepted) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rtl::StrToInt(row.text), row.value);
    }
}

TEST(StrToInt, RefusesEverythingElseQuotingTheWholeText) {
    for (const auto& row : kRefused) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ThrownBy([&] { rtl::StrToInt(row.text); }),
                  "EConvertError: '" + row.text + "' is not a valid integer value");
    }
}

}  // namespace

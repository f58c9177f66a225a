/*
 * Runs whole clicks over a table of box texts to pin down how each box is read, comparing one
 * string per row. The byte reduction and the message for an over-long text are then tested by
 * direct calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "boxes/BoxClick.h"
#include "boxes/Boxes.h"

namespace {

struct BoxCase {
    const char* name;
    BoxTexts boxes;        // source base, numeral, target base, precision
    std::string expected;  // the result, or the error box's text
};

// 266 is 256 + 10, so that row reads "12" in base 10 and gives "1100". A numeral with a fraction
// keeps its comma even at precision 0, hence "0,".
const BoxCase kCases[] = {
    {"plain", {"16", "1A,8", "10", "5"}, "26,5"},
    {"source_base_266_is_10", {"266", "12", "2", "0"}, "1100"},
    {"precision_256_is_0", {"10", "0,5", "10", "256"}, "0,"},
    {"precision_minus_one_is_255",
     {"3", "0,1", "2", "-1"},
     "0,01010101010101010101010101010101010101010101010101010101010101011"},
    {"target_base_dollar_hex", {"10", "255", "$10", "0"}, "FF"},
    {"target_base_x_hex", {"10", "255", "x10", "0"}, "FF"},
    {"target_base_0x_hex", {"10", "255", "0x10", "0"}, "FF"},
    {"leading_blank_accepted", {"10", "255", " 16", "0"}, "FF"},
    {"trailing_blank_refused", {"10", "255", "16 ", "0"}, "'16 ' is not a valid integer value."},
    {"numeral_not_trimmed",
     {"10", " 5", "10", "0"},
     "DigitToInt. Неизвестный символ в представлении числа!"},
    {"numeral_case_kept", {"16", "ff", "10", "0"}, "255"},
    {"source_base_zero_lone_comma", {"0", ",", "10", "0"}, "0"},
};

// The reading rules of a box (the order of faults is tabled in OutcomeTest.cpp).
TEST(BoxClick, ReadsEachBoxByTheWindowsRules) {
    for (const auto& row : kCases) {
        // A failed EXPECT_EQ does not stop the loop, so the trace tells which row it came from.
        SCOPED_TRACE(row.name);
        const BoxClick click(row.boxes);
        const ClickOutcome& outcome = click.outcome();
        // A fault takes precedence over the result, so a row expecting an error also fails if the
        // click converts.
        EXPECT_EQ(outcome.fault ? outcome.fault->text : outcome.result, row.expected);
    }
}

TEST(BoxToByte, KeepsTheLowEightBits) {
    EXPECT_EQ(BoxToByte("266"), 10);
    // 256 is 0x100, whose low byte is 0; -1 has every bit set, which leaves 255.
    EXPECT_EQ(BoxToByte("256"), 0);
    EXPECT_EQ(BoxToByte("-1"), 255);
    EXPECT_EQ(BoxToByte("-256"), 0);
    // The low byte 0x10 is 16, though the whole value is above the signed 32-bit maximum.
    EXPECT_EQ(BoxToByte("$FFFFFF10"), 16);
    // The ends of the signed 32-bit range: 0x7FFFFFFF ends in FF, 0x80000000 in 00.
    EXPECT_EQ(BoxToByte("2147483647"), 255);
    EXPECT_EQ(BoxToByte("-2147483648"), 0);
}

TEST(LongTextRefusal, NamesTheLimitAndTheLength) {
    // The messages below spell this limit out in digits, so a new limit changes them too.
    EXPECT_EQ(kBoxMaxUnits, 1048576u);
    EXPECT_EQ(LongTextRefusal(2000000),
              "Текст не вставлен: в поле помещается не больше 1048576 символов, а в нём было бы "
              "2000000.");
    // One unit past the limit is the smallest text refused.
    EXPECT_EQ(LongTextRefusal(1048577),
              "Текст не вставлен: в поле помещается не больше 1048576 символов, а в нём было бы "
              "1048577.");
}

}  // namespace

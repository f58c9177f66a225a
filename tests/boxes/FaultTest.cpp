// What a fault says: the error box's text rule and the caret line under a bad character of the
// numeral.
#include <gtest/gtest.h>

#include <string>

#include "boxes/Fault.h"
#include "rtl/Exceptions.h"

namespace {

TEST(CaretLines, CountsColumnsNotBytes) {
    EXPECT_EQ(CaretLines("1,2,3", 3), "1,2,3\n   ^\n");
    EXPECT_EQ(CaretLines(" 5", 0), " 5\n^\n");
    // 'щ' is two bytes of UTF-8 and one column.
    EXPECT_EQ(CaretLines("\xD1\x89"
                         "5x",
                         3),
              "\xD1\x89"
              "5x\n  ^\n");
    EXPECT_EQ(CaretLines("1\xD1\x89", 1), "1\xD1\x89\n ^\n");
    // A TAB stays a TAB so the caret lines up under it on any terminal.
    EXPECT_EQ(CaretLines("1\t2", 1), "1\t2\n ^\n");
    EXPECT_EQ(CaretLines("1\t2", 2), "1\t2\n \t^\n");
    EXPECT_EQ(CaretLines("5", 0, "  "), "  5\n  ^\n");
}

// A combining accent (U+0301, two bytes) was counted as a column of its own: the caret stood one
// column to the right of an accent at fault, and of every character after one.
TEST(CaretLines, CombiningMarksShareTheirLettersColumn) {
    const struct {
        const char* name;
        std::string numeral;
        std::size_t position;
        std::string caret;  // the second line
        std::size_t column;
    } kRows[] = {
        {"accent_at_fault_under_its_letter",
         "e\xCC\x81"
         "e\xCC\x81"
         "G",
         1, "^\n", 0},
        {"second_accent",
         "e\xCC\x81"
         "e\xCC\x81"
         "G",
         4, " ^\n", 1},
        {"letter_after_two_accented_letters",
         "e\xCC\x81"
         "e\xCC\x81"
         "G",
         6, "  ^\n", 2},
        {"two_marks_on_one_letter", "1e\xCC\x81\xCC\xA3G", 6, "  ^\n", 2},
        {"mark_on_the_second_mark", "1e\xCC\x81\xCC\xA3G", 4, " ^\n", 1},
        // A mark with no letter before it takes a column of its own.
        {"mark_at_the_start",
         "\xCC\x81"
         "5",
         0, "^\n", 0},
        {"after_a_mark_at_the_start",
         "\xCC\x81"
         "5x",
         3, "  ^\n", 2},
        {"cyrillic_still_one_column",
         "\xD1\x89"
         "5",
         2, " ^\n", 1},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CaretLines(row.numeral, row.position), row.numeral + "\n" + row.caret);
        EXPECT_EQ(NumeralColumn(row.numeral, row.position), row.column);
    }
}

// A numeral of a hundred thousand characters was written whole on the caret line.
TEST(CaretLines, LongNumeralsShowTheCharactersAround) {
    const std::string numeral = std::string(100, '1') + "x" + std::string(100, '2');
    EXPECT_EQ(CaretLines(numeral, 100), "…" + std::string(40, '1') + "x" + std::string(40, '2') +
                                            "…\n" + std::string(41, ' ') + "^\n");
    // Near the start nothing is cut before it.
    EXPECT_EQ(CaretLines(numeral, 3).substr(0, 4), "1111");
}

TEST(ErrorBoxText, AddsAFullStopAfterTextThatSortsAfterIt) {
    const struct {
        const char* name;
        const char* message;
        const char* shown;
    } kCases[] = {
        {"platform_message", "Division by zero", "Division by zero."},
        {"own_message_ends_in_bang", "DigitToInt. Неизвестный символ в представлении числа!",
         "DigitToInt. Неизвестный символ в представлении числа!"},
        {"empty_stays_empty", "", ""},
        {"full_stop_itself", "Done.", "Done."},
        {"quote_is_below_full_stop", "'", "'"},
        {"slash_is_above", "a/", "a/."},
        {"cyrillic_last_letter", "число", "число."},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ErrorBoxText(row.message), row.shown);
    }
    EXPECT_EQ(FaultOf(rtl::EConvertError("'' is not a valid integer value")).text,
              "'' is not a valid integer value.");
}

}  // namespace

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

// For a terminal the numeral is shown escaped, and the caret counts the written-out forms at
// their width: a control before the character at fault moves it by eight columns, not one.
TEST(CaretLines, TerminalFormCountsWhatIsShown) {
    const struct {
        const char* name;
        std::string numeral;
        std::size_t position;
        std::string lines;
    } kRows[] = {
        {"plain", "1,2,3", 3, "1,2,3\n   ^\n"},
        {"control_at_fault", "1\x1B[2J", 1, "1\\u{001B}[2J\n ^\n"},
        {"after_a_control", "\x1B[2JG", 4, "\\u{001B}[2JG\n           ^\n"},
        {"after_a_tab", "1\t2", 2, "1\\u{0009}2\n         ^\n"},
        // A byte that is not UTF-8 is a character of its own, four columns wide.
        {"after_a_stray_byte", "\x80G", 1, "\\x80G\n    ^\n"},
        {"stray_byte_at_fault", "1\x80", 1, "1\\x80\n ^\n"},
        {"after_a_bidirectional_control",
         "\xE2\x80\xAE"
         "5x",
         4, "\\u{202E}5x\n         ^\n"},
        // A mark stays on its letter: the caret under the letter, the column shared.
        {"mark_at_fault",
         "\x1B"
         "e\xCC\x81G",
         2, "\\u{001B}e\xCC\x81G\n        ^\n"},
        {"after_a_mark",
         "\x1B"
         "e\xCC\x81G",
         4, "\\u{001B}e\xCC\x81G\n         ^\n"},
        {"past_the_end", "1\x7F", 2, "1\\u{007F}\n         ^\n"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CaretLines(row.numeral, row.position, {}, LineForm::Terminal), row.lines);
    }
    EXPECT_EQ(CaretLines("\x1B"
                         "5",
                         0, "  ", LineForm::Terminal),
              "  \\u{001B}5\n  ^\n");
    // A long numeral is cut in raw characters, then escaped.
    const std::string numeral = std::string(50, '1') + "\x1B" + std::string(50, '2');
    EXPECT_EQ(CaretLines(numeral, 50, {}, LineForm::Terminal),
              "…" + std::string(40, '1') + "\\u{001B}" + std::string(40, '2') + "…\n" +
                  std::string(41, ' ') + "^\n");
}

TEST(InLineForm, EscapesOnlyForATerminal) {
    EXPECT_EQ(InLineForm("'1\x1B[2J'", LineForm::AsTyped), "'1\x1B[2J'");
    EXPECT_EQ(InLineForm("'1\x1B[2J'", LineForm::Terminal), "'1\\u{001B}[2J'");
    EXPECT_EQ(InLineForm("a\xE2\x80\xAE"
                         "b\xFF\n",
                         LineForm::Terminal),
              "a\\u{202E}b\\xFF\\u{000A}");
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
        // The fault names the same character the caret stands under.
        const ClickFault fault =
            FaultOf(rtl::ENumeralError("DigitToInt. Неизвестный символ в представлении числа!",
                                       row.position),
                    row.numeral);
        ASSERT_TRUE(fault.character.has_value());
        EXPECT_EQ(fault.character->number, row.column + 1);
    }
}

// The fault carries the character its byte falls in, counted once: which one (as the caret
// counts columns) and its bytes, a letter with the combining marks on it.
TEST(FaultOf, CarriesTheCharacterAtFault) {
    const struct {
        const char* name;
        std::string numeral;
        std::size_t position;
        std::size_t number, begin, end;
    } kRows[] = {
        {"second_comma", "1,2,3", 3, 4, 3, 4},
        {"cyrillic_letter",
         "\xD1\x89"
         "5",
         0, 1, 0, 2},
        {"after_a_cyrillic_letter",
         "\xD1\x89"
         "5",
         2, 2, 2, 3},
        {"accent_is_its_letters",
         "e\xCC\x81"
         "G",
         1, 1, 0, 3},
        {"letter_takes_its_accent",
         "e\xCC\x81"
         "G",
         0, 1, 0, 3},
        {"after_an_accented_letter",
         "e\xCC\x81"
         "G",
         3, 2, 3, 4},
        {"outside_the_basic_plane", "1\xF0\x9F\x98\x80", 1, 2, 1, 5},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const ClickFault fault = FaultOf(rtl::ENumeralError("x!", row.position), row.numeral);
        EXPECT_EQ(fault.box, BoxName::SrcNum);
        EXPECT_EQ(fault.position, row.position);
        ASSERT_TRUE(fault.character.has_value());
        EXPECT_EQ(fault.character->number, row.number);
        EXPECT_EQ(fault.character->begin, row.begin);
        EXPECT_EQ(fault.character->end, row.end);
    }
    // No character without one at the position, nor for a fault of no character.
    EXPECT_FALSE(FaultOf(rtl::ENumeralError("x!", 5), "12").character.has_value());
    EXPECT_FALSE(FaultOf(rtl::EConvertError("'' is not a valid integer value")).character);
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

// The rules of text: the digit alphabet, UTF-8 decoding, the columns a terminal shows, UTF-16
// units, pieces appended, hidden controls written out, sub- and superscript numbers, wrapped
// words.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Digits.h"
#include "rtl/Text.h"
#include "rtl/Utf8.h"

namespace {

// Whether `text` is well-formed UTF-8 throughout: DecodeUtf8 taken over a whole text.
//   IsUtf8("делимое") -> true     IsUtf8("\xFF") -> false     IsUtf8("") -> true
bool IsUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = rtl::DecodeUtf8(text).length;
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

TEST(Digits, OneAlphabetTwoCounts) {
    EXPECT_EQ(std::string(rtl::kDigitChars), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(rtl::kWindowDigits, 16);
    EXPECT_EQ(rtl::kExactDigits, 36);
}

TEST(Digits, ReadingTables) {
    const struct {
        const char* name;
        char c;
        std::uint8_t window;  // its value for the window's sixteen digits
        std::uint8_t exact;   // for all thirty-six
    } kRows[] = {
        {"zero", '0', 0, 0},
        {"nine", '9', 9, 9},
        {"capital_a", 'A', 10, 10},
        {"small_f", 'f', 15, 15},
        // F/G: the window's alphabet ends at F, the exact mode's goes on.
        {"capital_g", 'G', rtl::kNoDigit, 16},
        {"small_z", 'z', rtl::kNoDigit, 35},
        // The bytes beside the ranges are no digits.
        {"slash_below_zero", '/', rtl::kNoDigit, rtl::kNoDigit},
        {"colon_above_nine", ':', rtl::kNoDigit, rtl::kNoDigit},
        {"at_below_a", '@', rtl::kNoDigit, rtl::kNoDigit},
        {"bracket_above_z", '[', rtl::kNoDigit, rtl::kNoDigit},
        {"backtick_below_small_a", '`', rtl::kNoDigit, rtl::kNoDigit},
        {"brace_above_small_z", '{', rtl::kNoDigit, rtl::kNoDigit},
        {"comma", ',', rtl::kNoDigit, rtl::kNoDigit},
        {"nul", '\0', rtl::kNoDigit, rtl::kNoDigit},
        // A byte above 127 (the first of a Cyrillic letter) is no digit.
        {"byte_above_127", '\xD0', rtl::kNoDigit, rtl::kNoDigit},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const auto byte = static_cast<unsigned char>(row.c);
        EXPECT_EQ(rtl::kWindowDigitValues[byte], row.window);
        EXPECT_EQ(rtl::kExactDigitValues[byte], row.exact);
    }
}

// Every character of the alphabet reads back as its value, in either case.
TEST(Digits, WrittenDigitsReadBack) {
    for (std::uint8_t v = 0; v < rtl::kExactDigits; ++v) {
        SCOPED_TRACE(v);
        const char c = rtl::kDigitChars[v];
        const char small = c >= 'A' ? static_cast<char>(c - 'A' + 'a') : c;
        EXPECT_EQ(rtl::kExactDigitValues[static_cast<unsigned char>(c)], v);
        EXPECT_EQ(rtl::kExactDigitValues[static_cast<unsigned char>(small)], v);
        EXPECT_EQ(rtl::kWindowDigitValues[static_cast<unsigned char>(small)],
                  v < rtl::kWindowDigits ? v : rtl::kNoDigit);
    }
}

TEST(DecodeUtf8, WellFormedOrNot) {
    const struct {
        const char* name;
        std::string text;
        char32_t code;
        std::size_t length;  // 0: no character starts there
    } kRows[] = {
        {"ascii", "A", 0x41, 1},
        {"nul", std::string(1, '\0'), 0, 1},
        {"cyrillic", "\xD1\x89", 0x449, 2},
        {"smallest_two_bytes", "\xC2\x80", 0x80, 2},
        {"ellipsis", "\xE2\x80\xA6", 0x2026, 3},
        {"combining_acute", "\xCC\x81", 0x301, 2},
        {"outside_the_basic_plane", "\xF0\x9F\x98\x80", 0x1F600, 4},
        {"largest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
        {"only_the_first_character", "\xD1\x89x", 0x449, 2},
        {"empty", "", 0, 0},
        {"stray_continuation", "\x80", 0, 0},
        {"overlong_slash", "\xC0\xAF", 0, 0},
        {"overlong_three_bytes", "\xE0\x80\xAF", 0, 0},
        {"surrogate", "\xED\xA0\x80", 0, 0},
        {"past_10ffff", "\xF4\x90\x80\x80", 0, 0},
        {"lead_f5", "\xF5\x80\x80\x80", 0, 0},
        {"cut_short", "\xD1", 0, 0},
        {"cut_short_by_a_letter", "\xE2\x80x", 0, 0},
        {"byte_ff", "\xFF", 0, 0},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        const rtl::Decoded d = rtl::DecodeUtf8(row.text);
        EXPECT_EQ(d.length, row.length);
        EXPECT_EQ(static_cast<std::uint32_t>(d.code), static_cast<std::uint32_t>(row.code));
        // A text that starts with no character is no UTF-8.
        if (row.length == 0 && !row.text.empty()) {
            EXPECT_FALSE(IsUtf8(row.text));
        }
    }
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_TRUE(IsUtf8("делимое 1,5\xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsUtf8("1,5\xFF"));
}

TEST(CharacterEnd, PastTheContinuationBytes) {
    EXPECT_EQ(rtl::CharacterEnd("\xD1\x89"
                                "5",
                                0),
              2u);
    EXPECT_EQ(rtl::CharacterEnd("\xD1\x89"
                                "5",
                                2),
              3u);
    EXPECT_EQ(rtl::CharacterEnd("1\xF0\x9F\x98\x80", 1), 5u);
    // A combining mark is a character of its own here: only the columns join it to its letter.
    EXPECT_EQ(rtl::CharacterEnd("e\xCC\x81", 0), 1u);
    EXPECT_EQ(rtl::CharacterEnd("5", 1), 1u);
}

// A combining accent (U+0301, two bytes) was counted as a column of its own: the caret stood one
// column to the right of an accent at fault, and of every character after one.
TEST(Columns, CombiningMarksShareTheirLettersColumn) {
    const struct {
        const char* name;
        std::string text;
        std::size_t at;
        std::size_t column;  // ColumnOf, from 0
        std::size_t start;   // ColumnStart
        std::size_t end;     // ColumnEnd
    } kRows[] = {
        {"ascii", "1,2,3", 3, 3, 3, 4},
        {"first", "1,2,3", 0, 0, 0, 1},
        {"accent_at_fault_under_its_letter",
         "e\xCC\x81"
         "e\xCC\x81"
         "G",
         1, 0, 0, 3},
        {"second_accent",
         "e\xCC\x81"
         "e\xCC\x81"
         "G",
         4, 1, 3, 6},
        {"letter_after_two_accented_letters",
         "e\xCC\x81"
         "e\xCC\x81"
         "G",
         6, 2, 6, 7},
        {"two_marks_on_one_letter", "1e\xCC\x81\xCC\xA3G", 6, 2, 6, 7},
        {"mark_on_the_second_mark", "1e\xCC\x81\xCC\xA3G", 4, 1, 1, 6},
        {"letter_with_two_marks", "1e\xCC\x81\xCC\xA3G", 1, 1, 1, 6},
        // A mark with no letter before it takes a column of its own.
        {"mark_at_the_start",
         "\xCC\x81"
         "5",
         0, 0, 0, 2},
        {"after_a_mark_at_the_start",
         "\xCC\x81"
         "5x",
         3, 2, 3, 4},
        {"cyrillic_still_one_column",
         "\xD1\x89"
         "5",
         2, 1, 2, 3},
        // A malformed sequence is no mark: it shows as a column of its own.
        {"overlong_is_no_mark", "e\xC0\x81", 1, 1, 1, 3},
        {"past_the_end", "ab", 2, 2, 2, 2},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rtl::ColumnOf(row.text, row.at), row.column);
        EXPECT_EQ(rtl::ColumnStart(row.text, row.at), row.start);
        EXPECT_EQ(rtl::ColumnEnd(row.text, row.at), row.end);
    }
    EXPECT_TRUE(rtl::TakesColumn("e\xCC\x81", 0));
    EXPECT_FALSE(rtl::TakesColumn("e\xCC\x81", 1));
    EXPECT_FALSE(rtl::TakesColumn("e\xCC\x81", 2));  // a continuation byte
    EXPECT_TRUE(rtl::TakesColumn("\xCC\x81", 0));
    EXPECT_FALSE(rtl::TakesColumn("e", 1));
}

TEST(Utf16Units, CountsTheUnitsOfTheFirstBytes) {
    const struct {
        const char* name;
        std::string text;
        std::size_t bytes;
        std::size_t units;
    } kRows[] = {
        {"ascii", "1,2,3", 3, 3},
        {"nothing", "1,2,3", 0, 0},
        {"cyrillic_two_bytes_one_unit", "щ5", 2, 1},
        {"three_bytes_one_unit",
         "\xE2\x80\xA6"
         "5",
         3, 1},
        {"four_bytes_two_units",
         "\xF0\x9F\x98\x80"
         "5",
         4, 2},
        {"past_the_end", "ab", 10, 2},
        // A cut inside a character counts that character whole.
        {"inside_a_character", "щ5", 1, 1},
        // A browser sends a lone surrogate as three bytes, and counts it as one unit.
        {"lone_surrogate",
         "\xED\xA0\x80"
         "5",
         4, 2},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rtl::Utf16Units(row.text, row.bytes), row.units);
    }
}

// Each direction mark by its kind, and the characters just outside each range of them.
TEST(DirectionMarkOf, TheMarksByKind) {
    using rtl::DirectionMark;
    const struct {
        const char* name;
        char32_t code;
        DirectionMark kind;
    } kRows[] = {
        {"arabic_semicolon_before", 0x061B, DirectionMark::None},
        {"arabic_letter_mark", 0x061C, DirectionMark::RightToLeft},
        {"after_arabic_letter_mark", 0x061D, DirectionMark::None},
        {"zero_width_joiner", 0x200D, DirectionMark::None},  // invisible, but no direction
        {"left_to_right_mark", 0x200E, DirectionMark::LeftToRight},
        {"right_to_left_mark", 0x200F, DirectionMark::RightToLeft},
        {"hyphen", 0x2010, DirectionMark::None},
        {"paragraph_separator", 0x2029, DirectionMark::None},
        {"left_to_right_embedding", 0x202A, DirectionMark::Embedding},
        {"right_to_left_override", 0x202E, DirectionMark::Embedding},
        {"narrow_no_break_space", 0x202F, DirectionMark::None},
        {"invisible_plus", 0x2064, DirectionMark::None},
        {"left_to_right_isolate", 0x2066, DirectionMark::Isolate},
        {"pop_directional_isolate", 0x2069, DirectionMark::Isolate},
        {"inhibit_symmetric_swapping", 0x206A, DirectionMark::None},
        {"byte_order_mark", 0xFEFF, DirectionMark::None},
        {"c1_control", 0x009B, DirectionMark::None},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(rtl::DirectionMarkOf(row.code), row.kind);
        EXPECT_EQ(rtl::IsDirectionMark(row.code), row.kind != DirectionMark::None);
    }
}

TEST(AppendEscaped, WritesOutWhatATerminalWouldObey) {
    const struct {
        const char* name;
        std::string text;
        bool marks;
        std::string shown;
    } kRows[] = {
        {"plain", "1A,8", false, "1A,8"},
        {"carriage_return", "1\r2", false, "1\\x0D2"},
        {"nul",
         std::string("1\0"
                     "2",
                     3),
         false, "1\\x002"},
        {"tab", "\t", false, "\\x09"},
        {"delete", "\x7F", false, "\\x7F"},
        // U+009B is a CSI: it would move the cursor.
        {"c1_control",
         "\xC2\x9B"
         "2J",
         false, "\\u{009B}2J"},
        {"bidirectional",
         "a\xE2\x80\xAE"
         "b\xE2\x81\xA6",
         false, "a\\u{202E}b\\u{2066}"},
        // The Arabic letter mark reorders as U+200F does, but lies apart from the other
        // direction marks and was copied as it is.
        {"arabic_letter_mark",
         "1\xD8\x9C"
         "2",
         false, "1\\u{061C}2"},
        {"not_utf8", "\xFF\xC3", false, "\\xFF\\xC3"},
        {"cyrillic_and_ellipsis", "\xD1\x89\xE2\x80\xA6", false, "\xD1\x89\xE2\x80\xA6"},
        {"outside_the_basic_plane", "\xF0\x9F\x98\x80", false, "\xF0\x9F\x98\x80"},
        // A combining mark is written out only when asked: named alone, it would sit on the
        // quote before it.
        {"mark_kept", "e\xCC\x81", false, "e\xCC\x81"},
        {"mark_written_out", "\xCC\x81", true, "\\u{0301}"},
        {"mark_past_the_basic_plane_none", "\xF0\x9F\x98\x80", true, "\xF0\x9F\x98\x80"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        std::string to = "'";
        rtl::AppendEscaped(to, row.text, row.marks);
        EXPECT_EQ(to, "'" + row.shown);
    }
}

// For a terminal a C0 control is named as the character it is, like a C1 one; a byte that is not
// UTF-8 stays \xHH, so the two never read alike.
TEST(AppendEscaped, NamesControlCharactersByCodePointForATerminal) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } kRows[] = {
        {"escape_sequence", "1\x1B[2J", "1\\u{001B}[2J"},
        {"nul",
         std::string("1\0"
                     "2",
                     3),
         "1\\u{0000}2"},
        {"tab_and_newline", "\t\n", "\\u{0009}\\u{000A}"},
        {"delete", "\x7F", "\\u{007F}"},
        {"c1_control", "\xC2\x9B", "\\u{009B}"},
        {"bidirectional",
         "a\xE2\x80\xAE"
         "b",
         "a\\u{202E}b"},
        {"not_utf8_stays_a_byte", "\x1B\xFF", "\\u{001B}\\xFF"},
        {"cyrillic", "\xD1\x89", "\xD1\x89"},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        std::string to;
        rtl::AppendEscaped(to, row.text, false, rtl::ControlForm::Character);
        EXPECT_EQ(to, row.shown);
    }
}

TEST(Append, PartsInOrderAfterWhatWasThere) {
    std::string out = "a";
    rtl::Append(out, {"b", std::to_string(12), "", "\xD1\x89"});
    EXPECT_EQ(out, "ab12\xD1\x89");
    rtl::Append(out, {});
    EXPECT_EQ(out, "ab12\xD1\x89");
    // A part holding a NUL is appended whole, not cut there.
    const std::string nul(1, '\0');
    rtl::Append(out, {nul, "2"});
    EXPECT_EQ(out.size(), 8u);
    EXPECT_EQ(out.substr(6), nul + "2");
}

TEST(ScriptNumbers, SubscriptAndSuperscriptDigits) {
    EXPECT_EQ(rtl::SubscriptNumber(0), "₀");
    EXPECT_EQ(rtl::SubscriptNumber(2), "₂");
    EXPECT_EQ(rtl::SubscriptNumber(16), "₁₆");
    EXPECT_EQ(rtl::SubscriptNumber(255), "₂₅₅");
    EXPECT_EQ(rtl::SuperscriptNumber(0), "⁰");
    EXPECT_EQ(rtl::SuperscriptNumber(3), "³");
    EXPECT_EQ(rtl::SuperscriptNumber(-1), "⁻¹");
    EXPECT_EQ(rtl::SuperscriptNumber(-12), "⁻¹²");
    EXPECT_EQ(rtl::SuperscriptNumber(9876543210), "⁹⁸⁷⁶⁵⁴³²¹⁰");
}

TEST(WrapWords, BreaksBetweenWords) {
    const std::string words = "слово " + std::string(70, 'x') + " конец";
    EXPECT_EQ(rtl::WrapWords(words), "слово " + std::string(70, 'x') + "\nконец\n");
    EXPECT_EQ(rtl::WrapWords("a b", "  "), "  a b\n");
    EXPECT_EQ(rtl::WrapWords(""), "\n");
    // Runs of spaces are one break.
    EXPECT_EQ(rtl::WrapWords("  a   b "), "a b\n");
    // A word longer than a line keeps a line of its own.
    EXPECT_EQ(rtl::WrapWords("a " + std::string(80, 'y') + " b"),
              "a\n" + std::string(80, 'y') + "\nb\n");
}

TEST(JoinWrapped, LinesOfAtMost78Characters) {
    const std::vector<std::string> pieces{std::string(75, 'x'), "ab", "cd"};
    // 75 + 1 + 2 is 78 and fits; another piece would make 81.
    EXPECT_EQ(rtl::JoinWrapped(pieces, "    "), std::string(75, 'x') + " ab\n    cd\n");
    // Characters are counted, not bytes: 38 Cyrillic letters are 76 bytes but 38 characters.
    std::string cyrillic;
    for (int i = 0; i < 38; ++i) cyrillic += "щ";
    EXPECT_EQ(rtl::JoinWrapped({cyrillic, cyrillic}, ""), cyrillic + " " + cyrillic + "\n");
    EXPECT_EQ(rtl::JoinWrapped({"a"}, "  "), "a\n");
}

}  // namespace

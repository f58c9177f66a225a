#pragma once
// What a click's fault says, in one place: the error box's text, the box at fault, the character
// of the numeral at fault and the caret lines under it. The window's error box, the command
// line's standard error, the batch's "error: " lines and the details all take their words from
// here, so they read the same.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "boxes/Boxes.h"

// A box text longer than this many characters is quoted cut in the middle, with its length.
inline constexpr std::size_t kLongTextCharacters = 1000;

struct ClickFault {
    std::string text;                     // as the error box shows it
    std::optional<BoxName> box;           // the box at fault, where one is
    std::optional<std::size_t> position;  // the byte of the numeral at fault, where one is
};

// The fault of a click that threw `e`:
// - the text is the message with a full stop added when its last byte sorts after '.' (code
//   46): our own messages end in '!' and stay as they are; a not-an-integer message quoting a
//   box text longer than kLongTextCharacters shows it cut in the middle, with its length;
// - the box is the numeral box for an error at one of its characters (an unknown symbol, a digit
//   too large for the base, a misplaced parenthesis), the box that holds no integer for a
//   not-an-integer error, and none for any other error (an empty numeral, overflow, division);
// - the position is the byte of the numeral at fault, for an error at one of its characters.
//   "Division by zero"                    -> {"Division by zero.", none, none}
//   the click {"10", "1,2,3", "2", "5"}   -> {"DigitToInt. Неизвестный символ в представлении
//                                             числа!", SrcNum, 3}
//   the precision box holding a million '7's -> {"'77…77' (1000000 characters) is not a valid
//                                             integer value.", TrgPrecision, none}
ClickFault FaultOf(const std::exception& e);

// The error box's rule for a message: a full stop added when the last byte sorts after '.'.
//   "Division by zero" -> "Division by zero."     "…нет такой цифры!" -> unchanged    "" -> ""
std::string ErrorBoxText(std::string message);

// A box text as a message or the details quote it: cut in the middle (rtl::CutInMiddle) when it
// has more than kLongTextCharacters characters.
//   ShortenLongText("1,5")          -> "1,5"
//   ShortenLongText(a million '7's) -> forty '7's, "…", forty '7's
std::string ShortenLongText(std::string_view text);

// Two lines that point at a character of the numeral: the numeral, then a caret under the
// character at byte `position`, counted in the columns a terminal shows (one per UTF-8
// character, so a Cyrillic letter is two bytes but one column; a combining mark shares its base
// letter's column, so a mark at fault has the caret under its letter; a TAB stays a TAB so the
// caret lines up). A long numeral is shown as the characters around that one, rtl::kKeptEachEnd on
// either side, with "…" where it is cut. Both lines begin with `indent`.
//   ("1,2,3", 3)      -> "1,2,3\n   ^\n"
//   ("щ5", 2)         -> "щ5\n ^\n"
//   ("5", 0, "  ")    -> "  5\n  ^\n"
//   ("e\u0301e\u0301G", 5) -> "e\u0301e\u0301G\n  ^\n"   G is the third column
std::string CaretLines(std::string_view numeral, std::size_t position,
                       std::string_view indent = {});

// The column of the numeral's byte `position`, counted from 0 as CaretLines counts.
//   ("1,2,3", 3) -> 3     ("щ5", 2) -> 1     ("e\u0301e\u0301G", 5) -> 2     ("e\u0301", 1) -> 0
std::size_t NumeralColumn(std::string_view numeral, std::size_t position);

// A combining mark: it joins the character before it in one column (U+0300-U+036F,
// U+1AB0-U+1AFF, U+1DC0-U+1DFF, U+20D0-U+20FF, U+FE20-U+FE2F).
constexpr bool IsCombiningMark(char32_t code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
           (code >= 0xFE20 && code <= 0xFE2F);
}

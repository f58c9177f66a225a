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

// The character of the numeral at fault as a terminal shows the numeral: a letter with the
// combining marks on it takes one column, so an accent at fault is its letter's character.
struct FaultCharacter {
    std::size_t number = 0;  // which one, counted from 1, as the details and the note name it
    std::size_t begin = 0;   // its bytes in the numeral, [begin, end): what the page selects
    std::size_t end = 0;
};

// Which error a click ended in, told by the exception caught, so that no one who explains a
// fault reads its words again.
enum class FaultKind {
    None,                 // the click converted (a fault never has this kind)
    EmptyBox,             // an empty base or precision box
    NotAnInteger,         // a base or precision box that holds no integer
    EmptyNumeral,         // an empty numeral box
    UnknownSymbol,        // a character of the numeral that is no digit
    NoSuchDigit,          // a digit not below the source base
    SrcBaseTooSmall,      // a source base of 0 or 1
    TrgBaseTooSmall,      // a target base of 1
    TrgBaseZero,          // an integer division by zero: a target base of 0
    TrgBasePastDigits,    // a target base past 16 that needed a digit past F
    IntegerPartTooLarge,  // an invalid operation: an integer part of 2⁶³ or more
    Overflow,             // past the 80-bit real's range
    OutOfMemory,          // memory ran out
    Other,                // anything else: the exact mode's own errors, a division by a zero real
};

struct ClickFault {
    std::string text;                         // as the error box shows it
    std::optional<BoxName> box;               // the box at fault, where one is
    std::optional<std::size_t> position;      // the byte of the numeral at fault, where one is
    std::optional<FaultCharacter> character;  // with a position: the character it falls in
    FaultKind kind = FaultKind::Other;        // which error it was
};

// The fault of a click that threw `e`:
// - the kind is told by the exception's class and, for the conversion's own errors, by which of
//   its messages it carries;
// - the text is the message with a full stop added when its last byte sorts after '.' (code
//   46): our own messages end in '!' and stay as they are; a not-an-integer message quoting a
//   box text longer than kLongTextCharacters shows it cut in the middle, with its length;
// - the box is the numeral box for an error at one of its characters (an unknown symbol, a digit
//   too large for the base, a misplaced parenthesis), the box that holds no integer for a
//   not-an-integer error, and none for any other error (an empty numeral, overflow, division);
// - the position is the byte of the numeral at fault, for an error at one of its characters, and
//   the character is the one of `numeral` (the click's numeral, as typed) that byte falls in,
//   counted as CaretLines counts columns (none for a position past the numeral's end); both are
//   left out for any other error.
//   "Division by zero"                    -> {"Division by zero.", none, none, none, TrgBaseZero}
//   the click {"10", "1,2,3", "2", "5"}   -> {"DigitToInt. Неизвестный символ в представлении
//                                             числа!", SrcNum, 3, {4, 3, 4}}
//   the click {"16", "e\u0301G", "10", "0"} -> {"DigitToInt. Неизвестный символ …!", SrcNum, 1,
//                                             {1, 0, 3}}   the accent is the first character's
//   the precision box holding a million '7's -> {"'77…77' (1000000 characters) is not a valid
//                                             integer value.", TrgPrecision, none, none}
ClickFault FaultOf(const std::exception& e, std::string_view numeral = {});

// The error box's rule for a message: a full stop added when the last byte sorts after '.'.
//   "Division by zero" -> "Division by zero."     "…нет такой цифры!" -> unchanged    "" -> ""
std::string ErrorBoxText(std::string message);

// A box text as a message or the details quote it: cut in the middle (rtl::CutInMiddle) when it
// has more than kLongTextCharacters characters.
//   ShortenLongText("1,5")          -> "1,5"
//   ShortenLongText(a million '7's) -> forty '7's, "…", forty '7's
std::string ShortenLongText(std::string_view text);

// How the command line's fault lines show the box texts they quote: as typed, the window's bytes
// (written to a pipe or a file), or for a terminal, with every control a terminal would obey
// instead of showing written out as the batch writes it (rtl::AppendEscaped), a C0 control named
// by its code point: "\u{001B}[2J", "a\u{202E}b", "\xFF".
enum class LineForm { AsTyped, Terminal };

// A box text, or a message quoting one, in `form`: as it is, or escaped for a terminal.
//   ("1\x1B[2J", Terminal) -> "1\u{001B}[2J"     ("1\x1B[2J", AsTyped) -> unchanged
std::string InLineForm(std::string_view text, LineForm form);

// Two lines that point at a character of the numeral: the numeral, then a caret under the
// character at byte `position`, counted in the columns a terminal shows (one per UTF-8
// character, so a Cyrillic letter is two bytes but one column; a combining mark shares its base
// letter's column, so a mark at fault has the caret under its letter; a TAB stays a TAB so the
// caret lines up). A long numeral is shown as the characters around that one, rtl::kKeptEachEnd on
// either side, with "…" where it is cut. Both lines begin with `indent`.
//   ("1,2,3", 3)      -> "1,2,3\n   ^\n"
//   ("щ5", 2)         -> "щ5\n ^\n"
//   ("5", 0, "  ")    -> "  5\n  ^\n"
//   ("e\u0301e\u0301G", 6) -> "e\u0301e\u0301G\n  ^\n"   G (byte 6) is the third column
// In LineForm::Terminal the numeral is shown escaped, and the caret stands under the written-out
// form of the character at fault, every escape before it counted at its width; a byte that is not
// UTF-8 is a character of its own there, with the caret under its \xHH.
//   ("\x1B[2JG", 4, {}, Terminal) -> "\u{001B}[2JG\n           ^\n"   eleven columns before G
//   ("1\t2", 2, {}, Terminal)      -> "1\u{0009}2\n         ^\n"
std::string CaretLines(std::string_view numeral, std::size_t position, std::string_view indent = {},
                       LineForm form = LineForm::AsTyped);

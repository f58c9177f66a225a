#pragma once
// Everything a click makes of the four box texts, for the window's details and its error box:
// the numbers as read, the result, the extended real the number passed through, the exact
// result, the working, and after a failure the error and where it lies. One call computes it all
// through the same routines as the click (BoxesToResult, BoxesToWorking, ExactBoxesToResult), so
// the details never disagree with the result box.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "boxes/Boxes.h"
#include "exact/Exact.h"

// A box text longer than this many characters is quoted cut in the middle.
inline constexpr std::size_t kLongTextCharacters = 1000;

// A text of more than kLongTextCharacters characters (UTF-8, counted as rtl::Utf8Columns does):
// its first and last 40 characters around "…"; a shorter one unchanged. Linear in the text.
//   ShortenLongText("1,5")                 -> "1,5"
//   ShortenLongText(a million '7's)        -> forty '7's, "…", forty '7's
std::string ShortenLongText(std::string_view text);

// The error box's text for an error of a click: rtl::ErrorBoxText, except that a not-an-integer
// message quoting a box text longer than kLongTextCharacters shows it shortened, with its length.
//   "'abc' is not a valid integer value" -> "'abc' is not a valid integer value."
//   the same for a million '7's          -> "'77…77' (1000000 characters) is not a valid
//                                            integer value." (forty '7's either side of "…")
std::string ClickErrorText(const std::exception& e);

struct ClickDetails {
    BoxTexts boxes;  // as typed
    // The numbers after the 8-bit reduction; empty if a box holds no integer.
    std::optional<BoxNumbers> numbers;
    std::optional<std::string> result;  // what the result box shows; empty after a failure
    std::string extended;               // the extended real's exact decimal; empty after a failure
    std::string typedValue;  // the numeral's exact decimal where it differs from `extended`
    std::optional<ExactNumber> exact;  // the exact mode's result to the same precision
    std::string exactRefusal;          // otherwise its error text, which says why there is none
    std::string working;               // WorkingToText of the conversion; empty after a failure
    std::string error;                 // ClickErrorText of the click's error; empty after success
    std::optional<BoxName> errorBox;   // BoxOfError of that error
    std::optional<std::size_t> errorPosition;  // NumeralErrorPosition of that error
};

// The details of one click on these box texts. Never throws for any box texts.
//   {"10", "0,29", "10", "2"} -> result "0,28", extended "0,28999999999999999999241…",
//                               typedValue "0,29", exact {"0,29", Exact}
//   {"10", "1,2,3", "2", "5"} -> no result; error "DigitToInt. …!", errorBox SrcNum, position 3
//   {"10", "5", "40", "0"}    -> no result; exactRefusal names the base outside 2..36
ClickDetails BoxesToDetails(const BoxTexts& boxes);

// The details as lines of plain text (UTF-8, Russian captions, each line ending in '\n'): the
// four boxes as read, the result, the extended real, the exact result and its status, the
// working; after a failure the error, the box it comes from, and for a character of the numeral
// the numeral with a caret under that character.
std::string DetailsToText(const ClickDetails& details);

#pragma once
// The command line's exact mode and working, read through the window's box rules: the four
// texts are read in the window's order (precision, target base, numeral, source base), each
// number box by BoxToByte, so "-1" as the precision is 255 and "266" as a base is 10. The exact
// mode then refuses a base outside 2..36 with its own tagged message.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "exact/Exact.h"
#include "steps/Steps.h"
#include "ui/Boxes.h"

// {"10", "0,1", "3", "10"} -> {"0,(0022)", Periodic, 0, 4}
ExactNumber ExactBoxesToResult(const BoxTexts& boxes);

// One batch line of the exact mode: the result, a TAB, the status.
//   {"10", "0,(3)", "3", "5"} -> "0,1\tточно"
std::string ExactBoxesToLine(const BoxTexts& boxes);

// The working of the default conversion. Its result is BoxesToResult's own, and any error is the
// one BoxesToResult throws.
Working BoxesToWorking(const BoxTexts& boxes);

// The working of the exact conversion.
Working ExactBoxesToWorking(const BoxTexts& boxes);

// Where in the numeral the error lies, for an error caused by one of its characters: the unknown
// symbol and no-such-digit errors of the default reader (found by reading the characters in its
// own order), or any ENumeralError of the exact reader. Empty for every other error.
//   {"10", "1,2,3", ...} with DigitToInt's unknown-symbol error -> 3   the second comma
std::optional<std::size_t> NumeralErrorPosition(const BoxTexts& boxes, const std::exception& e);

// Two lines that point at a character of the numeral: the numeral, then a caret under the
// character at byte `position`, counted in the columns a terminal shows (a Cyrillic letter is
// two bytes of UTF-8 but one column; a TAB stays a TAB so the caret lines up).
//   ("1,2,3", 3)  -> "1,2,3\n   ^\n"
//   ("щ5", 2)     -> "щ5\n ^\n"
std::string CaretLines(const std::string& numeral, std::size_t position);

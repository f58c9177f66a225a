#pragma once
// Two lines that point at a character of the numeral: the numeral, then a caret under the
// character at byte `position`, counted in the columns a terminal shows (one per UTF-8
// character, so a Cyrillic letter is two bytes but one column; a TAB stays a TAB so the caret
// lines up). A long numeral is shown as at most kCaretContext characters on either side of that
// character, with "…" where it is cut. Both lines begin with `indent`.
//   ("1,2,3", 3)      -> "1,2,3\n   ^\n"
//   ("щ5", 2)         -> "щ5\n ^\n"
//   ("5", 0, "  ")    -> "  5\n  ^\n"
#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kCaretContext = 40;

std::string CaretLines(std::string_view numeral, std::size_t position,
                       std::string_view indent = {});

#pragma once
// Two lines that point at a character of the numeral: the numeral, then a caret under the
// character at byte `position`, counted in the columns a terminal shows (a Cyrillic letter is
// two bytes of UTF-8 but one column; a TAB stays a TAB so the caret lines up).
//   ("1,2,3", 3)  -> "1,2,3\n   ^\n"
//   ("щ5", 2)     -> "щ5\n ^\n"
#include <cstddef>
#include <string>

std::string CaretLines(const std::string& numeral, std::size_t position);

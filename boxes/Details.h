#pragma once
// Everything a click makes of the four box texts, for the window's details: the numbers as read,
// the result or the fault (the click's own outcome, never made again), the extended real the
// number passed through, the exact result and the working. The working and the exact result
// are computed here, only when the details are asked for.
#include <optional>
#include <string>
#include <string_view>

#include "boxes/Boxes.h"
#include "boxes/Outcome.h"
#include "exact/Exact.h"

struct ClickDetails {
    BoxTexts boxes;          // as typed
    ClickOutcome outcome;    // the numbers as read, the result or the fault
    std::string extended;    // the extended real's exact decimal; empty after a failure
    std::string typedValue;  // the numeral's exact decimal where it differs from `extended`
    std::optional<ExactNumber> exact;  // the exact mode's result to the same precision
    std::string exactRefusal;          // otherwise its error text, which says why there is none
    std::string
        working;  // StepsText of the conversion (as --steps writes it); empty after a failure
};

// The details of the click on `boxes` whose outcome is `outcome`. Throws only std::bad_alloc.
//   {"10", "0,29", "10", "2"} -> result "0,28", extended "0,28999999999999999999241…",
//                               typedValue "0,29", exact {"0,29", Exact}
//   {"10", "1,2,3", "2", "5"} -> no result; fault {"DigitToInt. …!", SrcNum, 3}
//   {"10", "5", "40", "0"}    -> no result; exactRefusal names the base outside 2..36
ClickDetails OutcomeToDetails(const BoxTexts& boxes, const ClickOutcome& outcome);

// The click and its details at once: OutcomeToDetails(boxes, BoxesToOutcome(boxes)).
ClickDetails BoxesToDetails(const BoxTexts& boxes);

// What the details say before the first click.
inline constexpr std::string_view kDetailsBeforeFirstClick =
    "Перевода ещё не было: заполните поля и нажмите «Преобразовать».\n";

// The details as lines of plain text (UTF-8, Russian captions, each line ending in '\n'). First
// the answer in words, wrapped to 78 columns: the result, the exact result and, where they
// differ, why (digits cut at the precision, not rounded; a typed number the 80-bit real cannot
// hold, with the nearby value it holds; products rounded on the way); after a failure instead
// the error box's text, the box it comes from, for a character of the numeral the numeral with a
// caret under that character, and the hints for the usual slips (boxes/Hints.h). Then the four
// boxes as read, the result, the extended real, the exact result and its status, the working.
//   {"10", "0,29", "10", "2"} -> "Ответ: 0,28\nТочный результат: 0,29 (точно)\nПочему 0,28, а не
//                               0,29: число 0,29₁₀ нельзя записать конечной двоичной дробью, …"
//   {"10", "12.5", "2", "5"}  -> "Перевод не удался: DigitToInt. …\n…Подсказка: дробная часть
//                               отделяется запятой, а не точкой: 12,5.\n…"
std::string DetailsToText(const ClickDetails& details);

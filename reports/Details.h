#pragma once
// The details of a click in words: the plain text the window and the command line show, and the
// sections the page lays out. The click (boxes/BoxClick.h) computes every value; this only puts
// them into words.
#include <optional>
#include <string>
#include <string_view>

#include "boxes/BoxClick.h"
#include "boxes/Boxes.h"
#include "boxes/Outcome.h"
#include "steps/Steps.h"

// What the details say before the first click.
inline constexpr std::string_view kDetailsBeforeFirstClick =
    "Перевода ещё не было: заполните поля и нажмите «Преобразовать».\n";

// The details of a click as lines of plain text (UTF-8, Russian captions, each line ending in
// '\n'). First the answer in words, wrapped to 78 columns: the result, the exact result and, where
// they differ, why (digits cut at the precision, not rounded; a typed number the 80-bit real
// cannot hold, with the nearby value it holds; products rounded on the way); after a failure
// instead the error box's text, the box it comes from, for a character of the numeral the
// numeral with a caret under that character, and the hints. Then the four boxes as read, the
// result, the extended real, the exact result and its status, the working.
//   {"10", "0,29", "10", "2"} -> "Ответ: 0,28\nТочный результат: 0,29 (точно)\nПочему 0,28, а
//                               не 0,29: число 0,29₁₀ нельзя записать конечной двоичной
//                               дробью, …"
//   {"10", "12.5", "2", "5"}  -> "Перевод не удался: DigitToInt. …\n…Подсказка: дробная часть
//                               отделяется запятой, а не точкой: 12,5.\n…"
// Memory running out makes the text that fault's words: nothing throws.
std::string ClickDetailsText(const BoxClick& click);

// The same details laid out for the page as a JSON text (DetailsToJson below). Memory running out
// makes it a paragraph of that fault's words: nothing throws.
std::string ClickDetailsJson(const BoxClick& click);

// The page's details before the first click: kDetailsBeforeFirstClick as one paragraph.
std::string DetailsBeforeFirstClickJson();

// A click's details as the functions below lay them out: the boxes and the outcome as the click
// holds them, and the values it made of them.
struct ClickDetails : ClickValues {
    const BoxTexts& boxes;        // as typed
    const ClickOutcome& outcome;  // the numbers as read, the result or the fault
};

// The details as lines of plain text (ClickDetailsText describes them).
std::string DetailsToText(const ClickDetails& details);

// What the answer says where the result is the exact one.
inline constexpr std::string_view kAnswerExact = "Результат точный.";

// Why the result is what it is beside the exact result: which case it is, and the words that say
// it, in one paragraph (unwrapped), the details' answer after its first two lines. Only where
// there is an exact result.
//   {"10", "0,5", "2", "3"}   -> {Exact, ""}: the answer says kAnswerExact alone
//   {"10", "0,1", "3", "3"}   -> {Cut, "Почему они различаются: точный результат — периодическая
//                                дробь, …"}
//   {"10", "0,29", "10", "2"} -> {Differs, "Почему 0,28, а не 0,29: число 0,29₁₀ нельзя
//                                записать …"}
enum class AnswerCase {
    Exact,    // the result is the exact one
    Cut,      // the result is the exact one cut at the precision
    Differs,  // the result's digits are not the exact ones
};
struct AnswerReason {
    AnswerCase answerCase = AnswerCase::Exact;
    std::string words;  // after kAnswerExact where the case is Exact; may be empty then
};
AnswerReason AnswerWhy(const ClickDetails& details);

// The fault in words, as the details open after a failure: the error box's text, the box and
// the character at fault with a caret under it, the hints (lines, each ending in '\n').
std::string FaultText(const ClickDetails& details);

// The four boxes as read under the form's headings, the result, then the values behind it: the
// extended real, the number typed, the exact result (lines, each ending in '\n').
std::string BoxesAndValuesText(const ClickDetails& details);

// The details for the page, as a JSON text the page lays out as it is (web/details.js):
//   {"sections": [{"heading": "…", "fold": "none" | "open" | "closed",
//                  "blocks": [{"kind": "p" | "pre", "text": "…"},
//                             {"kind": "table", "caption": "…", "columns": ["…"],
//                              "rows": [{"cells": ["…"], "part": "integer" | "fraction",
//                                        "digit": 3, "mark": "" | "period" | "repeat"}],
//                              "note": "…"}]}]}
// First the answer said once; then the working a student writes (`hand`, where there is one:
// the reading, the divisions, the multiplications with the period's rows marked); then how the
// program computed through the 80-bit real (details.program, after a result), folded unless its
// digits differ from the hand's; then the boxes as read. A row's "digit" is the place of the digit it
// gives in the result: counted from the left in the integer part, from the comma in the fraction.
std::string DetailsToJson(const ClickDetails& details, const std::optional<HandWork>& hand);

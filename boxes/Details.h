#pragma once
// The details' text, laid out from what a click made (boxes/BoxClick.cpp computes the values; this
// only puts them into words). Inside boxes/: the front ends ask BoxClick::details().
#include <optional>
#include <string>
#include <string_view>

#include "boxes/Boxes.h"
#include "boxes/HandWork.h"
#include "boxes/Outcome.h"
#include "steps/Steps.h"

// How the exact result's fraction was written.
enum class ExactShape {
    Exact,     // every digit is there
    Periodic,  // pre-period and one period in parentheses: "0,0(0011)"
    Cut,       // the first `precision` digits, cut
};

struct ClickDetails {
    const BoxTexts& boxes;           // as typed
    const ClickOutcome& outcome;     // the numbers as read, the result or the fault
    std::string hints{};             // the fault's hints (boxes/Hints.h)
    std::string extended{};          // the extended real's exact decimal; empty after a failure
    std::string typedValue{};        // the numeral's exact decimal where it differs from `extended`
    bool typedFiniteBinary = false;  // the number typed is a finite binary fraction
    int typedSide = 0;  // the extended real is below it (-1), above it (+1), or unknown
    std::optional<ExactShape> exactShape{};  // set when there is an exact result
    std::string exactText{};                 // the exact result to the same precision
    std::string exactStatus{};               // and its status line
    std::string exactRefusal{};  // otherwise its error text, which says why there is none
    std::string working{};       // the working (BoxClick::working); empty after a failure
};

// The details as lines of plain text (BoxClick::details() describes them).
std::string DetailsToText(const ClickDetails& details);

// What the answer says where the result is the exact one.
inline constexpr std::string_view kAnswerExact = "Результат точный.";

// Why the result is what it is beside the exact result, in one paragraph (unwrapped): the
// details' answer after its first two lines. Only where there is an exact result.
//   {"10", "0,29", "10", "2"} -> "Почему 0,28, а не 0,29: число 0,29₁₀ нельзя записать …"
std::string AnswerWhy(const ClickDetails& details);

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
// program computed through the 80-bit real (`program`, after a result), folded unless its digits
// differ from the hand's; then the boxes as read. A row's "digit" is the place of the digit it
// gives in the result: counted from the left in the integer part, from the comma in the fraction.
std::string DetailsToJson(const ClickDetails& details, const std::optional<HandWork>& hand,
                          const std::optional<Working>& program);

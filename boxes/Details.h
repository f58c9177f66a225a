#pragma once
// The details' text, laid out from what a click made (boxes/BoxClick.cpp computes the values; this
// only puts them into words). Inside boxes/: the front ends ask BoxClick::details().
#include <optional>
#include <string>

#include "boxes/Boxes.h"
#include "boxes/Outcome.h"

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

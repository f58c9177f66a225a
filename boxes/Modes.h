#pragma once
// The exact mode and the working of a click, and where in the numeral an error lies. The four
// texts are read as the window reads its boxes (BoxesToNumbers: precision, target base, numeral,
// source base; each number box reduced to 8 bits), so "-1" as the precision is 255 and "266" as
// a base is 10. The exact mode then refuses a base outside 2..36 with its own tagged message.
#include <cstddef>
#include <exception>
#include <optional>
#include <string>

#include "boxes/Boxes.h"
#include "exact/Exact.h"
#include "steps/Steps.h"

// {"10", "0,1", "3", "10"} -> {"0,(0022)", Periodic, 0, 4}
ExactNumber ExactBoxesToResult(const BoxTexts& boxes);

// One batch line of the exact mode: the result, a TAB, the status.
//   {"10", "0,(3)", "3", "5"} -> "0,1\tточно"
std::string ExactBoxesToLine(const BoxTexts& boxes);

// The working of the default conversion, converted once: its result is the one BoxesToResult
// gives, and any error is the one BoxesToResult throws.
//   {"10", "0,29", "10", "2"} -> result "0,28"
Working BoxesToWorking(const BoxTexts& boxes);

// The working of the exact conversion.
Working ExactBoxesToWorking(const BoxTexts& boxes);

// Where in the numeral the error lies, for an error caused by one of its characters (an
// rtl::ENumeralError of either reader: an unknown symbol, a digit too large for the base, a
// misplaced parenthesis). Empty for every other error.
//   BoxesToResult({"10", "1,2,3", "10", "5"}) throws an error at 3, the second comma
std::optional<std::size_t> NumeralErrorPosition(const std::exception& e);

// Which box an error comes from: the numeral box for an error at one of its characters (as
// above), the box that holds no integer for a not-an-integer error. Empty for every other error.
//   BoxesToResult({"10", "1,2,3", "10", "5"}) throws an error of SrcNum
//   BoxesToResult({"q", "1", "10", "abc"})    throws an error of TrgPrecision: it is read first
std::optional<BoxName> BoxOfError(const std::exception& e);

#pragma once
// The exact result as a hand writes it at a precision: a period in parentheses written out digit
// by digit up to the precision and cut there. A result that ends, one already cut, or a text of
// any other shape stays as it is. The period fits within the precision (at most 255 digits), so
// the text written out is that short too.
//   ("0,0(0011)", 10) -> "0,0001100110"
//   ("0,(0022)", 10)  -> "0,0022002200"
//   ("0,(3)", 0)      -> "0,"
//   ("0,28", 5)       -> "0,28"
#include <cstddef>
#include <string>
#include <string_view>

#include "rtl/Digits.h"

inline std::string ExactCutAt(std::string_view exact, std::size_t precision) {
    const rtl::NumeralParts parts = rtl::SplitAtComma(exact);
    const std::size_t open = parts.fraction.find('(');
    const std::size_t close = parts.fraction.find(')');
    if (!parts.comma || parts.integer.find('(') != std::string_view::npos ||
        open == std::string_view::npos || close == std::string_view::npos || close <= open + 1)
        return std::string(exact);
    const std::string_view period = parts.fraction.substr(open + 1, close - open - 1);
    const std::size_t fractionStart = parts.integer.size() + 1;
    std::string cut(exact.substr(0, fractionStart + open));
    while (cut.size() - fractionStart < precision) cut += period;
    cut.resize(fractionStart + precision);
    return cut;
}

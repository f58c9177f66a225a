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

inline std::string ExactCutAt(std::string_view exact, std::size_t precision) {
    const std::size_t comma = exact.find(',');
    const std::size_t open = exact.find('(');
    const std::size_t close = exact.find(')');
    if (comma == std::string_view::npos || open == std::string_view::npos ||
        close == std::string_view::npos || open < comma || close <= open + 1)
        return std::string(exact);
    const std::string_view period = exact.substr(open + 1, close - open - 1);
    std::string cut(exact.substr(0, open));
    const std::size_t fractionStart = comma + 1;
    while (cut.size() - fractionStart < precision) cut += period;
    cut.resize(fractionStart + precision);
    return cut;
}

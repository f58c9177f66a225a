/*
 * Cuts an exact decimal expansion by truncation, not rounding, so each digit shown is a true one;
 * integers stay whole.
 */
#include <string>

#include "exact/ExactWork.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

std::string ExtendedToDecimal(rtl::Extended x, std::size_t maxFraction) {
    std::string text = ExtendedToExactDecimal(x);
    const std::size_t comma = text.find(',');
    if (comma != std::string::npos && text.size() > comma + 1 + maxFraction) {
        text.erase(comma + 1 + maxFraction);
        text += rtl::kEllipsis;
    }
    return text;
}

#include <cstdint>

#include "exact/Exact.h"
#include "exact/ExactWork.h"
#include "rtl/Utf8.h"
#include "steps/Steps.h"

std::string ExtendedToDecimal(rtl::Extended x, std::uint8_t maxFraction) {
    // The denominator of an extended real is a power of two, so its decimal expansion ends: the
    // exact writer gives every digit, or the first maxFraction and the kind Cut.
    ExactNumber decimal = RationalToExactStr(ExtendedToRational(x), 10, maxFraction);
    if (decimal.kind == ExactKind::Cut) decimal.text += rtl::kEllipsis;
    return decimal.text;
}

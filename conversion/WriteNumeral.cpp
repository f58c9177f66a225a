#include "conversion/Conversion.h"
#include "conversion/Messages.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"

void TransformNumberStr(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                        std::uint8_t precision, std::string& result) {
    rtl::ExtendedFpuScope fpu;

    // The source is read completely before anything on the target side is checked.
    const long double x = NradixStrToNumber(std::move(srcText), srcBase);
    std::int64_t v = rtl::ExtTrunc(x);
    long double f = rtl::ExtFrac(x);

    // Base 1 would never shrink the quotient below; base 0 fails at the first division.
    if (trgBase == 1) throw rtl::Exception(messages::kTargetBaseTooSmall);

    // At most 63 steps: v < 2^63 and the base is at least 2 here.
    std::string digits;
    do {
        const std::int64_t r = rtl::Int64Mod(v, trgBase);
        digits.insert(0, IntToDigit(static_cast<std::uint8_t>(r)));
        v = rtl::Int64Div(v, trgBase);
    } while (v != 0);

    if (f != 0.0L) {
        digits += ',';
        // At most 255 steps, the largest 8-bit precision, even where the expansion never ends.
        for (unsigned n = precision; n > 0; --n) {
            const long double y = rtl::ExtMul(f, trgBase);
            // y < trgBase <= 255, so the digit fits a byte.
            digits += IntToDigit(static_cast<std::uint8_t>(rtl::ExtTrunc(y)));
            f = rtl::ExtFrac(y);
            if (f == 0.0L) break;
        }
    }

    result = std::move(digits);
}

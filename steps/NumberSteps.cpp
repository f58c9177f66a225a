#include <utility>

#include "conversion/Conversion.h"
#include "conversion/Messages.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"
#include "steps/Steps.h"

// The loop below mirrors TransformNumberStr statement by statement (the same extended
// operations in the same order), recording each value on the way. Tests compare the two results
// over many inputs, so a change to one without the other shows.
Working TransformNumberSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                             std::uint8_t precision) {
    rtl::ExtendedFpuScope fpu;

    const long double x = NradixStrToNumber(std::move(srcText), srcBase);
    std::int64_t v = rtl::ExtTrunc(x);
    long double f = rtl::ExtFrac(x);
    if (trgBase == 1) throw rtl::Exception(messages::kTargetBaseTooSmall);

    Working working;
    working.number = ExtendedToDecimal(x);
    working.trgBase = trgBase;

    std::string digits;
    do {
        const std::int64_t r = rtl::Int64Mod(v, trgBase);
        const std::string digit = IntToDigit(static_cast<std::uint8_t>(r));
        digits.insert(0, digit);
        const std::int64_t q = rtl::Int64Div(v, trgBase);
        working.divisions.push_back({std::to_string(v), std::to_string(q), std::to_string(r), digit});
        v = q;
    } while (v != 0);

    if (f != 0.0L) {
        digits += ',';
        for (unsigned n = precision; n > 0; --n) {
            const long double y = rtl::ExtMul(f, trgBase);
            const std::string digit = IntToDigit(static_cast<std::uint8_t>(rtl::ExtTrunc(y)));
            digits += digit;
            working.multiplications.push_back({ExtendedToDecimal(f), ExtendedToDecimal(y), digit});
            f = rtl::ExtFrac(y);
            if (f == 0.0L) break;
        }
    }

    working.result = std::move(digits);
    return working;
}

#include "conversion/Scheme.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/Checks.h"
#include "conversion/Conversion.h"
#include "conversion/Messages.h"
#include "conversion/ReadNumeral.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"

rtl::Extended PlainPower(std::uint8_t base, std::size_t k) {
    const rtl::Extended one(1u);
    if (k == 0) return one;
    if (base == 0) return rtl::Extended();
    rtl::Extended result = one;
    rtl::Extended x(base);
    // At most 64 rounds, one per bit of k. The square is formed only while higher bits remain,
    // so a square that would overflow but is never used throws nothing.
    for (;;) {
        if (k & 1u) result = rtl::ExtMul(result, x);
        k >>= 1;
        if (k == 0) break;
        x = rtl::ExtMul(x, x);
    }
    return result;
}

rtl::Extended PlainStrToNumber(std::string_view text, std::uint8_t base) {
    if (text.empty()) throw rtl::Exception(messages::kNoNumber);
    rtl::ExtendedFpuScope fpu;
    const NumeralRuns runs = SplitNumeral(text);
    const rtl::Extended intValue = SumOfTerms(runs.integer, base, PlainPower);
    const rtl::Extended fracNumerator = SumOfTerms(runs.fraction, base, PlainPower);
    const rtl::Extended fracScale = PlainPower(base, runs.fraction.size());
    const rtl::Extended fracValue = rtl::ExtDiv(fracNumerator, fracScale);
    return rtl::ExtAdd(intValue, fracValue);
}

std::string PlainTransform(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                           std::uint8_t precision, SchemeObserver* observer) {
    rtl::ExtendedFpuScope fpu;

    // The source is read completely before anything on the target side is checked.
    const rtl::Extended x = PlainStrToNumber(srcText, srcBase);
    if (observer != nullptr) observer->numberRead(x);
    std::int64_t v = rtl::ExtTrunc(x);
    rtl::Extended f = rtl::ExtFrac(x);
    CheckTargetBase(trgBase);

    // At most 63 divisions (v < 2^63, base >= 2; base 0 fails at the first).
    std::string digits;
    do {
        const std::int64_t r = rtl::Int64Mod(v, trgBase);
        const char digit = IntToDigit(static_cast<std::uint8_t>(r))[0];
        digits.insert(digits.begin(), digit);
        const std::int64_t q = rtl::Int64Div(v, trgBase);
        if (observer != nullptr) observer->divided(v, q, r, digit);
        v = q;
    } while (v != 0);

    if (f.isZero()) return digits;
    digits += ',';
    // At most 255 multiplications, the largest precision.
    for (unsigned n = precision; n > 0; --n) {
        const rtl::Extended y = rtl::ExtMul(f, trgBase);
        const char digit = IntToDigit(static_cast<std::uint8_t>(rtl::ExtTrunc(y)))[0];
        digits += digit;
        if (observer != nullptr) observer->multiplied(f, y, digit);
        f = rtl::ExtFrac(y);
        if (f.isZero()) break;
    }
    return digits;
}

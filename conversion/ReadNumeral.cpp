#include "conversion/ReadNumeral.h"

#include <cstdint>
#include <string_view>

#include "conversion/Checks.h"
#include "conversion/Conversion.h"
#include "conversion/Digits.h"
#include "conversion/Messages.h"
#include "conversion/Power.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"

namespace {

// NumeralDigitToInt without the call for a good digit of a base of 2 or more. Anything else goes
// to NumeralDigitToInt itself, so the error, its message and its position are its own.
std::uint8_t DigitAt(const DigitRun& d, std::size_t i, std::uint8_t base) {
    const std::uint8_t value = digits::kValues[static_cast<unsigned char>(d.text[i])];
    if (value >= base) return NumeralDigitToInt(d.text, i, base);
    return value;
}

// True when SumOfTerms of these digits never rounds: n digits in `base` stay below base^n,
// which is below 2^64, so every power, term and partial sum is an integer the extended real
// holds exactly, and no power can overflow before a digit is read.
bool SumIsExact(const DigitRun& digits, std::uint8_t base) {
    return base >= 2 && digits.size() <= power::kExact.limit[base];
}

// SumOfTerms where SumIsExact: the same integer, by Horner's rule in 64-bit integers. The digits
// are checked in the same order, so the same digit fails first.
std::uint64_t ExactSum(const DigitRun& digits, std::uint8_t base) {
    std::uint64_t sum = 0;
    for (std::size_t i = digits.begin; i < digits.end; ++i)
        sum = sum * base + DigitAt(digits, i, base);
    return sum;
}

rtl::Extended PartValue(const DigitRun& digits, std::uint8_t base) {
    if (SumIsExact(digits, base)) return rtl::Extended(ExactSum(digits, base));
    return SumOfTerms(digits, base, PowerOfBase);
}

}  // namespace

rtl::Extended NumeralToNumber(std::string_view text, std::uint8_t base) {
    if (text.empty()) throw rtl::Exception(messages::kNoNumber);

    const NumeralRuns runs = SplitNumeral(text);
    const rtl::Extended intValue = PartValue(runs.integer, base);
    const rtl::Extended fracNumerator = PartValue(runs.fraction, base);
    const rtl::Extended fracValue =
        rtl::ExtDiv(fracNumerator, PowerOfBase(base, runs.fraction.size()));
    return rtl::ExtAdd(intValue, fracValue);
}

rtl::Extended NradixStrToNumber(std::string text, std::uint8_t base) {
    rtl::ExtendedFpuScope fpu;
    return NumeralToNumber(text, base);
}

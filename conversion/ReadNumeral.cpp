#include "conversion/ReadNumeral.h"

#include <cstdint>
#include <string_view>

#include "conversion/Conversion.h"
#include "conversion/Digits.h"
#include "conversion/Messages.h"
#include "conversion/Power.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"

namespace {

// A run of digits of the numeral: the view and where it starts in the whole text, so that a
// fault can name the character's place.
struct DigitRun {
    std::string_view text;  // the whole numeral
    std::size_t begin;
    std::size_t end;
    std::size_t size() const { return end - begin; }
};

// NumeralDigitToInt without the call for a good digit of a base of 2 or more. Anything else goes
// to NumeralDigitToInt itself, so the error, its message and its position are its own.
std::uint8_t DigitAt(const DigitRun& d, std::size_t i, std::uint8_t base) {
    const std::uint8_t value = digits::kValues[static_cast<unsigned char>(d.text[i])];
    if (value >= base) return NumeralDigitToInt(d.text, i, base);
    return value;
}

// The sum of d * base^(n-1-i) over the n digits, most significant first. Deliberately not
// Horner's rule: for values beyond 64 bits this order of rounding is the one the result shows.
// Bounded whatever the length of the text: in a base of 2 or more, base^k leaves the extended
// range for every k >= 16384 (2^16384 already does), so with more than 16384 digits the first
// power throws; in base 0 or 1 the first digit refuses the base. At most 16384 terms are summed.
rtl::Extended SumOfTerms(const DigitRun& digits, std::uint8_t base) {
    rtl::Extended sum;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The power comes before the digit is read: a numeral long enough for this power to
        // overflow reports the overflow even if its first character is no digit.
        const rtl::Extended power = PowerOfBase(base, n - 1 - i);
        const std::uint8_t digit = NumeralDigitToInt(digits.text, digits.begin + i, base);
        const rtl::Extended term = rtl::ExtMul(digit, power);
        sum = rtl::ExtAdd(sum, term);
    }
    return sum;
}

// True when SumOfTerms of these digits never rounds: n digits in `base` stay below base^n,
// which is below 2^64, so every power, term and partial sum is an integer the extended real
// holds exactly, and no power can overflow before a digit is read.
bool SumIsExact(const DigitRun& digits, std::uint8_t base) {
    return base >= 2 && digits.size() <= power::kExact.limit[base];
}

// SumOfTerms where SumIsExact: the same integer, by Horner's rule in 64-bit integers. DigitRun are
// checked in the same order, so the same digit fails first.
std::uint64_t ExactSum(const DigitRun& digits, std::uint8_t base) {
    std::uint64_t sum = 0;
    for (std::size_t i = digits.begin; i < digits.end; ++i)
        sum = sum * base + DigitAt(digits, i, base);
    return sum;
}

rtl::Extended PartValue(const DigitRun& digits, std::uint8_t base) {
    if (SumIsExact(digits, base)) return rtl::Extended(ExactSum(digits, base));
    return SumOfTerms(digits, base);
}

}  // namespace

rtl::Extended NumeralToNumber(std::string_view text, std::uint8_t base) {
    if (text.empty()) throw rtl::Exception(messages::kNoNumber);

    const std::size_t comma = text.find(',');
    const DigitRun intDigits{text, 0, comma == std::string_view::npos ? text.size() : comma};
    const DigitRun fracDigits{text, comma == std::string_view::npos ? text.size() : comma + 1,
                              text.size()};

    const rtl::Extended intValue = PartValue(intDigits, base);
    const rtl::Extended fracNumerator = PartValue(fracDigits, base);
    const rtl::Extended fracValue =
        rtl::ExtDiv(fracNumerator, PowerOfBase(base, fracDigits.size()));
    return rtl::ExtAdd(intValue, fracValue);
}

rtl::Extended NradixStrToNumber(std::string text, std::uint8_t base) {
    rtl::ExtendedFpuScope fpu;
    return NumeralToNumber(text, base);
}

#include <string_view>

#include "conversion/Conversion.h"
#include "conversion/Messages.h"
#include "conversion/Power.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"

namespace {

// The sum of d * base^(n-1-i) over the n digits, most significant first. Deliberately not
// Horner's rule: for values beyond 64 bits this order of rounding is the one the result shows.
// Bounded whatever the length of the text: in a base of 2 or more, base^k leaves the extended
// range for every k >= 16384 (2^16384 already does), so with more than 16384 digits the first
// power throws; in base 0 or 1 the first digit refuses the base. At most 16384 terms are summed.
long double SumOfTerms(std::string_view digits, std::uint8_t base) {
    long double sum = 0.0L;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The power comes before the digit is read: a numeral long enough for this power to
        // overflow reports the overflow even if its first character is no digit.
        const long double power = PowerOfBase(base, n - 1 - i);
        const std::uint8_t digit = DigitToInt(digits[i], base);
        const long double term = rtl::ExtMul(digit, power);
        sum = rtl::ExtAdd(sum, term);
    }
    return sum;
}

}  // namespace

long double NradixStrToNumber(std::string text, std::uint8_t base) {
    rtl::ExtendedFpuScope fpu;
    if (text.empty()) throw rtl::Exception(messages::kNoNumber);

    const std::string_view all = text;
    const std::size_t comma = all.find(',');
    const std::string_view intDigits = all.substr(0, comma);
    const std::string_view fracDigits =
        comma == std::string_view::npos ? std::string_view() : all.substr(comma + 1);

    const long double intValue = SumOfTerms(intDigits, base);
    const long double fracNumerator = SumOfTerms(fracDigits, base);
    const long double fracValue =
        rtl::ExtDiv(fracNumerator, PowerOfBase(base, fracDigits.size()));
    return rtl::ExtAdd(intValue, fracValue);
}

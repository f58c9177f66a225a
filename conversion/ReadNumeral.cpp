#include "conversion/ReadNumeral.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "conversion/Conversion.h"
#include "conversion/Messages.h"
#include "conversion/Power.h"
#include "rtl/Exceptions.h"
#include "rtl/Extended.h"

namespace {

constexpr std::uint8_t kNoDigit = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeDigitValues() {
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t) v = kNoDigit;
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) {
        t[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
        t[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<std::uint8_t>(c - 'A' + 10);
    }
    return t;
}

constexpr std::array<std::uint8_t, 256> kDigitValues = MakeDigitValues();

// DigitToInt for a base of 2 or more, without the call for a good digit. Anything else goes to
// DigitToInt itself, so the error and its message are its own.
std::uint8_t DigitOf(char c, std::uint8_t base) {
    const std::uint8_t value = kDigitValues[static_cast<unsigned char>(c)];
    if (value >= base) return DigitToInt(c, base);
    return value;
}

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

// True when SumOfTerms of these digits never rounds: n digits in `base` stay below base^n,
// which is below 2^64, so every power, term and partial sum is an integer the extended real
// holds exactly, and no power can overflow before a digit is read.
bool SumIsExact(std::string_view digits, std::uint8_t base) {
    return base >= 2 && digits.size() <= power::kExact.limit[base];
}

// SumOfTerms where SumIsExact: the same integer, by Horner's rule in 64-bit integers. Digits are
// checked in the same order, so the same digit fails first.
std::uint64_t ExactSum(std::string_view digits, std::uint8_t base) {
    std::uint64_t sum = 0;
    for (const char c : digits) sum = sum * base + DigitOf(c, base);
    return sum;
}

long double PartValue(std::string_view digits, std::uint8_t base) {
    if (SumIsExact(digits, base)) return static_cast<long double>(ExactSum(digits, base));
    return SumOfTerms(digits, base);
}

}  // namespace

long double NumeralToNumber(std::string_view text, std::uint8_t base) {
    if (text.empty()) throw rtl::Exception(messages::kNoNumber);

    const std::size_t comma = text.find(',');
    const std::string_view intDigits = text.substr(0, comma);
    const std::string_view fracDigits =
        comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);

    const long double intValue = PartValue(intDigits, base);
    const long double fracNumerator = PartValue(fracDigits, base);
    const long double fracValue = rtl::ExtDiv(fracNumerator, PowerOfBase(base, fracDigits.size()));
    return rtl::ExtAdd(intValue, fracValue);
}

long double NradixStrToNumber(std::string text, std::uint8_t base) {
    rtl::ExtendedFpuScope fpu;
    return NumeralToNumber(text, base);
}

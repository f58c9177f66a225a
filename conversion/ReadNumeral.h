#pragma once
// Inside the library: NradixStrToNumber's reading of a numeral, on a view of its text, so that
// TransformNumberStr reads its source without giving up the string (it recycles its storage for
// the result). Same contract, same errors, same order as NradixStrToNumber (Conversion.h).
// The caller holds the rtl::ExtendedFpuScope.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion/Checks.h"
#include "rtl/Digits.h"
#include "rtl/Extended.h"

rtl::Extended NumeralToNumber(std::string_view text, std::uint8_t base);

// A numeral whose parts each sum exactly, as its two sums: NumeralToNumber's value is
// whole + fraction / scale, the quotient rounded and then the sum, as the extended real rounds
// them. scale is base^k for k fraction digits (at least base), or 1 with fraction 0 for none.
struct NumeralSums {
    std::uint64_t whole;
    std::uint64_t fraction;
    std::uint64_t scale;
};

// The short cut NumeralToNumber takes first: a numeral whose parts each stay below 2^64 and hold
// digits of the base only (base 2 or more), read in one pass. False, and `numeral` undefined, for
// any other text, which NumeralToNumber reads the general way (and so raises every error). Never
// throws.
//   ("1A,8", 16) -> {26, 8, 16}
//   ("12", 10)   -> {12, 0, 1}
//   ("", 10), ("1,2", 1), ("1G", 16) -> false
bool ReadExactNumeral(std::string_view text, std::uint8_t base, NumeralSums& numeral);

// A numeral in base 2, 4, 8 or 16 with at most 120 bits of digits in each part and an integer
// part below 2^64 (up to 30 digits of base 16, say, beyond ReadExactNumeral's reach): its integer,
// and its fraction's value as NumeralToNumber forms it, fraction * 2^-shift (the digits summed as
// SumOfTerms rounds them, then divided by base^k, which is exact). Its value is whole plus that,
// the sum rounded as the extended real rounds it.
struct BinaryNumeral {
    std::uint64_t whole;
    std::uint64_t fraction;  // 0 without fraction digits, or for zeros only
    long shift;
};

// Reads such a numeral: false, and `numeral` undefined, for any other text (a byte that is no
// digit of the base, a second comma, a longer part), which the general reading takes. Never
// throws.
//   ("1,8000000000000000", 16) -> {1, 2^63, 64}      1.5
bool ReadBinaryNumeral(std::string_view text, std::uint8_t base, BinaryNumeral& numeral);

// NumeralToNumber for a text ReadExactNumeral refused: the general reading, term by term.
rtl::Extended ReadGeneralNumeral(std::string_view text, std::uint8_t base);

// A run of digits of a numeral: the whole text and the run's bounds in it, so that a fault can
// name the character's place.
struct DigitRun {
    std::string_view text;  // the whole numeral
    std::size_t begin;
    std::size_t end;
    std::size_t size() const { return end - begin; }
};

// A numeral's two runs: the integer digits before the first ',' and the fraction digits after
// it (empty without a comma). A second comma stays in the fraction run, where it is no digit.
//   "1A,8" -> "1A" and "8"
//   ","    -> "" and ""
//   "12"   -> "12" and ""
struct NumeralRuns {
    DigitRun integer;
    DigitRun fraction;
};

inline NumeralRuns SplitNumeral(std::string_view text) {
    const rtl::NumeralParts parts = rtl::SplitAtComma(text);
    const std::size_t integerEnd = parts.integer.size();
    const std::size_t fractionBegin = text.size() - parts.fraction.size();
    return {{text, 0, integerEnd}, {text, fractionBegin, text.size()}};
}

// The sum of d * base^(n-1-i) over the run's n digits, most significant first, each power formed
// by `power(base, k)` (PowerOfBase or the plain scheme's PlainPower, which give the same bits).
// Deliberately not Horner's rule: for values beyond 64 bits this order of rounding is the one the
// result shows. Bounded whatever the length of the text: in a base of 2 or more, base^k leaves
// the extended range for every k >= 16384 (2^16384 already does), so with more than 16384 digits
// the first power throws; in base 0 or 1 the first digit refuses the base. At most 16384 terms
// are summed.
template <class Power>
rtl::Extended SumOfTerms(const DigitRun& digits, std::uint8_t base, Power power) {
    rtl::Extended sum;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The power comes before the digit is read: a numeral long enough for this power to
        // overflow reports the overflow even if its first character is no digit.
        const rtl::Extended p = power(base, n - 1 - i);
        const std::uint8_t digit = NumeralDigitToInt(digits.text, digits.begin + i, base);
        const rtl::Extended term = rtl::ExtMul(digit, p);
        sum = rtl::ExtAdd(sum, term);
    }
    return sum;
}

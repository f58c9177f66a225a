#pragma once
// The conversion's scheme written plainly, once: one rounded extended-real operation per
// statement, in the order the conversion is defined, with none of the short cuts that
// NradixStrToNumber and TransformNumberStr take for speed (tables of powers, kept squares, sums
// in 64-bit integers, fraction digits in integer arithmetic). Those give the same bits and the
// same errors; this is the reference they are held to, and the steps a working shows.
//   - base^k by binary exponentiation from the lowest bit of k, each product rounded;
//   - each part of a numeral the sum of digit * base^(n-1-i), most significant first, the power
//     formed before its digit is read; the fraction's sum divided by base^m for m fraction
//     digits; the two parts added;
//   - the integer digits by repeated division by the target base, the remainders read upwards;
//     the fraction digits by repeated multiplication, each product's integer part the next digit,
//     at most `precision` of them, fewer once the fraction left is exactly zero.
// The routines set up the extended unit themselves (rtl::ExtendedFpuScope), except PlainPower,
// whose caller holds the scope.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/Extended.h"

// Receives each step of PlainTransform as it is taken, for a caller that shows the working. A
// step that throws is not reported.
class SchemeObserver {
public:
    virtual ~SchemeObserver() = default;
    // The source's value, read completely, before anything on the target side is checked.
    virtual void numberRead(rtl::Extended x) = 0;
    // One division of the integer part: v == q * trgBase + r, the remainder written as `digit`.
    virtual void divided(std::int64_t v, std::int64_t q, std::int64_t r, char digit) = 0;
    // One multiplication of the fraction: y == f * trgBase rounded, its integer part written as
    // `digit`; the next fraction is y's fraction part.
    virtual void multiplied(rtl::Extended f, rtl::Extended y, char digit) = 0;
};

// base^k: k == 0 -> 1 (base 0 too); base 0 -> 0; otherwise result *= x where the bit of k is 1
// and x *= x while higher bits remain.
//   PlainPower(10, 19)    -> 1e19 exactly
//   PlainPower(0, 0)      -> 1
//   PlainPower(2, 16384)  throws rtl::EOverflow   2^16383 is the largest power of two held
// Throws rtl::EOverflow where a product leaves the extended range.
rtl::Extended PlainPower(std::uint8_t base, std::size_t k);

// NradixStrToNumber's value, with its errors in its order.
//   PlainStrToNumber("1A,8", 16) -> 26.5
//   PlainStrToNumber("0,1", 10)  -> 0xc.ccccccccccccccdp-7   1 / 10, rounded once
//   PlainStrToNumber(",", 0)     -> 0                        no digit, so no base check
// Throws what NradixStrToNumber throws.
rtl::Extended PlainStrToNumber(std::string_view text, std::uint8_t base);

// TransformNumberStr's result, returned; with an `observer`, each step is handed to it as well.
//   PlainTransform(16, "1A,8", 10, 5) -> "26,5"   steps: read 26.5; 26 = 2*10 + 6, 2 = 0*10 + 2;
//                                                 0.5 * 10 = 5
//   PlainTransform(10, "0,29", 10, 2) -> "0,28"   0,29 is read a little below 0.29
//   PlainTransform(10, "5", 1, 3)     throws rtl::Exception "TransformNumberStr. ...!"
// Throws what TransformNumberStr throws, in the same order.
std::string PlainTransform(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                           std::uint8_t precision, SchemeObserver* observer = nullptr);

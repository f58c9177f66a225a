#pragma once
// The values behind the exact mode's working: the steps the exact writer takes, handed to an
// observer as it takes them, the exact decimal of an 80-bit extended real, and long integers
// shortened without writing them out. The working only lays them out; every division and
// multiplication is made here.
#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exact/Exact.h"
#include "rtl/Extended.h"

// Receives the steps of one exact conversion, in this order: the value read, then the divisions
// of its integer part by the target base (the lowest digit first), then the multiplications of
// its fraction by the target base (the highest digit first). Only the first rows of each table
// are handed over; ExactWork counts them all.
class ExactObserver {
public:
    virtual ~ExactObserver() = default;
    // The numeral's value, canonical.
    virtual void number(const mpq_class& value) = 0;
    // dividend == quotient * base + remainder; the remainder is the digit.
    virtual void division(const mpz_class& dividend, const mpz_class& quotient,
                          unsigned remainder) = 0;
    // fraction * base == product, fraction below 1, both canonical; the product's integer part is
    // the digit carried out.
    virtual void multiplication(const mpq_class& fraction, const mpq_class& product,
                                unsigned digit) = 0;
};

struct ExactWork {
    ExactNumber result;               // what TransformExactStr returns
    std::size_t divisions = 0;        // one per integer digit of the result ("0" has one)
    std::size_t multiplications = 0;  // one per fraction digit written (a cut's next digit not)
};

// TransformExactStr, reporting its steps to `observer`: at most `maxRows` divisions and at most
// `maxRows` multiplications are made for it, so the work stays linear in the numeral however
// long its integer part.
//   TransformExactWork(10, "0,1", 3, 10, o, 64) -> o.number(1/10), o.division(0, 0, 0),
//                                                 o.multiplication(1/10, 3/10, 0),
//                                                 o.multiplication(3/10, 9/10, 0),
//                                                 o.multiplication(9/10, 27/10, 2),
//                                                 o.multiplication(7/10, 21/10, 2);
//                                                 {"0,(0022)", Periodic}, 1 division, 4 mult.
//   TransformExactWork(10, "71,5", 36, 1, o, 64) -> o.number(143/2), o.division(71, 1, 35),
//                                                  o.division(1, 0, 1),
//                                                  o.multiplication(1/2, 18, 18);
//                                                  {"1Z,I", Exact}
//   TransformExactWork(10, "0,1", 3, 3, o, 64)   -> three multiplications: the cut's next digit
//                                                  is formed but is no row; {"0,002", Cut, '2'}
//   TransformExactWork(10, "255", 2, 0, o, 3)    -> three divisions handed over, 8 counted
// Throws what TransformExactStr throws, before anything is handed over.
ExactWork TransformExactWork(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                             std::uint8_t precision, ExactObserver& observer, std::size_t maxRows);

// The exact decimal text of a finite non-negative extended real, with a comma: every extended
// real is an integer over a power of two, so its decimal expansion ends, after at most 16445
// fraction digits.
//   ExtendedToExactDecimal(0x1a.8p+0) -> "26,5"
//   ExtendedToExactDecimal(0x8p+61)   -> "18446744073709551616"
//   ExtendedToExactDecimal(0x8p-103)  -> "0,", 30 zeros, "78886090522101180541…5625"   100 digits
std::string ExtendedToExactDecimal(rtl::Extended x);

// The decimal digits of a non-negative integer as rtl::CutInMiddle(value.get_str(10), longest)
// gives them, for longest >= 2 * rtl::kKeptEachEnd. Only the digits kept are formed, so a long
// integer costs two divisions, not a conversion of the whole number to text.
//   IntegerToCutDecimal(12345, 80)        -> "12345"
//   IntegerToCutDecimal(10^100 - 1, 80)   -> 40 nines, "…", 40 nines
//   IntegerToCutDecimal(10^100 + 7, 80)   -> "1", 39 zeros, "…", 39 zeros, "7"
std::string IntegerToCutDecimal(const mpz_class& value, std::size_t longest);

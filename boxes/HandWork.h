#pragma once
// The working a student writes by hand, in exact short numbers taken from what was typed, not
// from the 80-bit real: the numeral read into decimal as a sum of its digits' values, the
// divisions of the integer part by the target base (the remainders, read upwards, are the
// digits), the multiplications of the fraction by the target base (each product's integer part
// is the next digit), the period where a fraction comes back. A fraction with a finite decimal
// form is written in decimal ("0,4 · 2 = 0,8 → 0"); any other as a common fraction
// ("1/3 · 2 = 2/3 → 0"). Bounded for any input: a table keeps at most a fixed number of rows
// and counts the rest, and a long number is cut in the middle.
//   HandWorkOf({"10", "0,1", "2", "20"}) -> multiplications 0,1·2 = 0,2 → 0, 0,2·2 = 0,4 → 0,
//                                           0,4·2 = 0,8 → 0, 0,8·2 = 1,6 → 1, 0,6·2 = 1,2 → 1,
//                                           0,2·2 = … (period from the second row, length 4),
//                                           exactResult "0,0(0011)"
//   HandWorkOf({"10", "100", "8", "0"})  -> divisions 100 = 12·8 + 4, 12 = 1·8 + 4,
//                                           1 = 0·8 + 1; result "144"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "boxes/BoxClick.h"

// One division of the integer part by the target base: dividend = quotient · base + remainder.
struct HandDivision {
    std::string dividend;   // decimal: "100"
    std::string quotient;   // "12"
    std::string remainder;  // "4"
    std::string digit;      // the remainder as a digit of the target base: "4"
};

// One multiplication of the fraction by the target base: fraction · base = product → digit.
struct HandMultiplication {
    std::string fraction;  // "0,4", or "1/3" for a fraction with no finite decimal form
    std::string product;   // "0,8"
    std::string digit;     // the product's integer part as a digit of the target base: "0"
};

struct HandWork {
    std::uint8_t srcBase = 10;
    std::uint8_t trgBase = 10;
    std::uint8_t precision = 0;
    // The numeral read into decimal ("1A,8₁₆ = 1·16¹ + 10·16⁰ + 8·16⁻¹ = 26,5₁₀"); empty when
    // the source base is 10.
    std::string reading;
    std::string value;  // the number in decimal, exact: "26,5", "0,(3)"; cut in the middle if long
    std::vector<HandDivision> divisions;  // the first row divides the integer part
    std::vector<HandMultiplication> multiplications;  // one per fraction digit, up to the precision
    std::size_t divisionsLeftOut = 0;        // rows past the ones kept
    std::size_t multiplicationsLeftOut = 0;
    // The first multiplication of the period (counted from 0) and how long the period is: the
    // row periodStart + periodLength multiplies the same fraction again (or, at the precision,
    // would). None for a fraction that ends or does not come back within the precision.
    //   0,1₁₀ → 2: periodStart 1 (0,2 · 2), periodLength 4 (0,2 comes back in row 5)
    std::optional<std::size_t> periodStart;
    std::size_t periodLength = 0;
    // The exact answer cut at the precision: what the hand gives ("1," for a fraction at
    // precision 0, as the window writes it); never cut in the middle.
    std::string result;
    // The exact answer: every digit where the fraction ends within the precision, the period in
    // parentheses where it comes back within it ("0,0(0011)"), else the result and "…".
    std::string exactResult;
};

// The hand working of a click's task, exact whatever the window's conversion made of it (an
// integer part of 2^63 or more is worked as any other); none where a box holds no integer, where
// the numeral is no plain digits of its base around at most one comma (the window's digits 0-9
// and A-F), or where the target base is above 36 (no digit to write it). Numbers longer than
// kShownDigits are cut in the middle and each table keeps kShownRows rows (steps/Steps.h).
// Memory running out is thrown as std::bad_alloc.
std::optional<HandWork> HandWorkOf(const BoxClick& click);

// Which digit of an answer: in the integer part counted from the left (1 is the first), in the
// fraction counted from the comma (1 is the first after it).
enum class DigitPart { Integer, Fraction };
struct DigitPlace {
    DigitPart part = DigitPart::Integer;
    std::size_t position = 1;
};

// The step of `work` that gives the digit at `place`, as a student says it; empty where that row
// was left out or there is no such digit.
//   {"10", "100", "8", "0"}, integer digit 3 -> "остаток при делении 100 на 8 — 4"
//   {"10", "0,1", "2", "20"}, fraction digit 3 -> "0,4 · 2 = 0,8 → 0"
std::string HandStepText(const HandWork& work, DigitPlace place);

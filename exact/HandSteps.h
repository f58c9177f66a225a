#pragma once
// The numbers of the working a student writes by hand, computed exactly from the numeral as typed
// (the window's digits 0-9 and A-F, either case, around at most one comma) and written short: an
// integer in decimal, a fraction in decimal with a comma where its decimal form ends (the source
// base has no prime but 2 and 5), else as p/q in lowest terms. Every number longer than
// `longest` characters is cut in the middle (rtl::CutInMiddle). Only the rows kept are written
// out and the work stays near linear in the numeral: a 1 MiB numeral costs GMP's own conversions
// of it and a few hundred passes over it, no more.
//   HandStepsOf(10, "0,1", 2, 20, 64, 80)
//       -> value "0,1"; one division 0 = 0·2 + 0; multiplications
//          0,1·2 = 0,2 → 0   0,2·2 = 0,4 → 0   0,4·2 = 0,8 → 0   0,8·2 = 1,6 → 1
//          0,6·2 = 1,2 → 1   0,2·2 = 0,4 → 0   …  (20 rows)
//          periodStart 1 (the fraction 0,2 of the second row comes back in the sixth), length 4;
//          result "0,00011001100110011001", exactResult "0,0(0011)"
//   HandStepsOf(10, "100", 8, 0, 64, 80)
//       -> divisions 100 = 12·8 + 4, 12 = 1·8 + 4, 1 = 0·8 + 1; result "144"
//   HandStepsOf(3, "0,1", 2, 4, 64, 80)
//       -> multiplications 1/3·2 = 2/3 → 0, 2/3·2 = 4/3 → 1, 1/3·2 = 2/3 → 0, 2/3·2 = 4/3 → 1;
//          periodStart 0, length 2; result "0,0101", exactResult "0,(01)"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// dividend = quotient · base + remainder; the remainder is the digit.
struct HandDivisionRow {
    std::string dividend;
    std::string quotient;
    std::string remainder;  // in decimal: "10"
    std::string digit;      // the remainder as a digit of the target base: "A"
};

// fraction · base = product; the product's integer part is the digit.
struct HandMultiplicationRow {
    std::string fraction;
    std::string product;
    std::string digit;
};

struct HandSteps {
    std::uint8_t srcBase = 10;
    std::uint8_t trgBase = 10;
    std::uint8_t precision = 0;
    // The number in decimal, exact: "26,5", "0,(3)", "0,142…" past 255 digits of a fraction that
    // does not end; cut in the middle past `longest` characters like every number here.
    std::string value;
    // The divisions of the integer part, the first by the whole integer part; "0" has one.
    std::vector<HandDivisionRow> divisions;
    std::size_t divisionsLeftOut = 0;
    // One multiplication per fraction digit, up to the precision or until the fraction is 0.
    std::vector<HandMultiplicationRow> multiplications;
    std::size_t multiplicationsLeftOut = 0;
    // The first row of the period (counted from 0) and its length: row periodStart + length
    // multiplies the same fraction as row periodStart (or, at the precision, would). None where
    // the fraction ends, or comes back only after the precision.
    std::optional<std::size_t> periodStart;
    std::size_t periodLength = 0;
    // The answer cut at the precision (never cut in the middle, however long):
    // "0,00011001100110011001", "144", and "1," for a fraction at precision 0, as the window
    // writes it.
    std::string result;
    // The exact answer: every digit where the fraction ends within the precision, the period in
    // parentheses where it comes back within it ("0,0(0011)"), else the result and "…".
    std::string exactResult;
};

// The working of `numeral` in `srcBase` (2..255) into `trgBase` (2..36), with `maxRows` rows of
// each table written out; none where the numeral is not plain window digits of its base around
// at most one comma, or a base is out of range. Memory running out is thrown as std::bad_alloc.
std::optional<HandSteps> HandStepsOf(std::uint8_t srcBase, std::string_view numeral,
                                     std::uint8_t trgBase, std::uint8_t precision,
                                     std::size_t maxRows, std::size_t longest);

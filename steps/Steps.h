#pragma once
// The working of a conversion as a teacher writes it on the board: the number that was read, the
// divisions of the integer part by the target base (the remainders, read bottom-up, are the
// digits), the multiplications of the fraction by the target base (each product's integer part
// is the next digit), then the result.
#include <cstdint>
#include <string>
#include <vector>

struct DivisionRow {
    std::string dividend;
    std::string quotient;
    std::string remainder;
    std::string digit;  // the remainder as a digit of the target base
};

struct MultiplicationRow {
    std::string fraction;  // what is multiplied by the target base
    std::string product;
    std::string digit;     // the product's integer part, carried out as the next digit
};

struct Working {
    std::string number;  // the value that was read, in decimal
    std::uint8_t trgBase = 0;
    std::vector<DivisionRow> divisions;
    std::vector<MultiplicationRow> multiplications;
    std::string result;
    std::string status;  // the exact mode's status line; empty in the default mode
};

// The exact decimal text of a finite non-negative extended real, with a comma: every extended
// real is an integer over a power of two, so its decimal expansion ends. Past `maxFraction`
// fraction digits the text is cut and "..." added.
//   ExtendedToDecimal(26.5L)           -> "26,5"
//   ExtendedToDecimal(0x1p-3L)         -> "0,125"
//   ExtendedToDecimal(0.1L)            -> "0,1000000000000000000013552527156068805425093160010874271392822265625"
std::string ExtendedToDecimal(long double x, std::size_t maxFraction = 80);

// The default conversion's working, with the 80-bit values it really uses: the same steps as
// TransformNumberStr in the same order, so `result` is TransformNumberStr's result.
//   TransformNumberSteps(16, "1A,8", 10, 5) -> number "26,5", divisions 26/10 and 2/10,
//                                             one multiplication 0,5 * 10 = 5, result "26,5"
// Throws what TransformNumberStr throws.
Working TransformNumberSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                             std::uint8_t precision);

// The exact conversion's working, in rationals (fractions written p/q): one multiplication per
// fraction digit of the result; `result` and `status` are TransformExactStr's.
//   TransformExactSteps(10, "0,1", 3, 10) -> number "1/10", multiplications 1/10 * 3 = 3/10,
//                                           3/10 * 3 = 9/10, ..., result "0,(0022)"
// Throws what TransformExactStr throws.
Working TransformExactSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                            std::uint8_t precision);

// The working as lines of text (UTF-8, Russian captions), each line ending in '\n', columns
// aligned.
std::string WorkingToText(const Working& working);

#pragma once
// The working of a conversion as a teacher writes it on the board: the number that was read, the
// divisions of the integer part by the target base (the remainders, read bottom-up, are the
// digits), the multiplications of the fraction by the target base (each product's integer part
// is the next digit), then the result. Bounded for any input: a table keeps at most kShownRows
// rows and counts the rest, and a long number is cut in the middle.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Extended.h"

// The rows a table shows; the rest are counted, not written.
inline constexpr std::size_t kShownRows = 64;
// A number with more digits than this is shown cut in the middle (rtl::CutInMiddle).
inline constexpr std::size_t kShownDigits = 80;

struct DivisionRow {
    std::string dividend;
    std::string quotient;
    std::string remainder;
    std::string digit;  // the remainder as a digit of the target base
};

struct MultiplicationRow {
    std::string fraction;  // what is multiplied by the target base
    std::string product;
    std::string digit;  // the product's integer part, carried out as the next digit
};

struct Working {
    std::string number;  // the value that was read, in decimal
    std::uint8_t trgBase = 0;
    std::vector<DivisionRow> divisions;
    std::vector<MultiplicationRow> multiplications;
    std::size_t divisionsLeftOut = 0;        // rows past kShownRows
    std::size_t multiplicationsLeftOut = 0;  // rows past kShownRows
    std::string result;
    std::string status;  // the exact mode's status line; empty in the default mode
};

// The exact decimal text of a finite non-negative extended real, with a comma: every extended
// real is an integer over a power of two, so its decimal expansion ends. Past `maxFraction`
// fraction digits the text is cut and "…" added.
//   ExtendedToDecimal(0x1a.8p+0)                -> "26,5"
//   ExtendedToDecimal(0x8p-6)                   -> "0,125"
//   ExtendedToDecimal(0xc.ccccccccccccccdp-7)
//       -> "0,1000000000000000000013552527156068805425093160010874271392822265625"
std::string ExtendedToDecimal(rtl::Extended x, std::size_t maxFraction = 80);

// The default conversion's working: the steps of the plain scheme (conversion/Scheme.h) as it
// hands them over, with the 80-bit values it really uses, so `result` is TransformNumberStr's.
//   TransformNumberSteps(16, "1A,8", 10, 5) -> number "26,5", divisions 26/10 and 2/10,
//                                             one multiplication 0,5 * 10 = 5, result "26,5"
// Throws what TransformNumberStr throws.
Working TransformNumberSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                             std::uint8_t precision);

// The exact conversion's working, in rationals (fractions written p/q, each integer cut
// in the middle past kShownDigits digits): one multiplication per fraction digit of the result;
// `result` and `status` are TransformExactStr's. Only the rows shown are computed, so the work is
// linear in the numeral.
//   TransformExactSteps(10, "0,1", 3, 10) -> number "1/10", multiplications 1/10 * 3 = 3/10,
//                                           3/10 * 3 = 9/10, ..., result "0,(0022)"
// Throws what TransformExactStr throws.
Working TransformExactSteps(std::uint8_t srcBase, std::string srcText, std::uint8_t trgBase,
                            std::uint8_t precision);

// The working as lines of text (UTF-8, Russian captions), each line ending in '\n', columns
// aligned; a table with rows left out ends in a line "  … пропущено строк: N".
std::string WorkingToText(const Working& working);

// The numeral read as a student writes it on the board, each digit's value times the base to
// the power of its place, and its exact value in decimal, `value` (the exact mode's, with a
// period in parentheses where it has one and "…" where it is cut; the caller has it already),
// under a caption line; long sums keep their first and last 16 terms, long lines are wrapped.
// Empty where the numeral is not plain digits of `base` (2..36) around at most one comma, or
// `value` is empty.
//   NumeralReadingText("FF,8", 16, "255,5") -> "Чтение числа: …\n  FF,8₁₆ = 15·16¹ + 15·16⁰ +
//                                              8·16⁻¹ = 255,5₁₀\n"  (one line)
//   NumeralReadingText("0,1", 3, "0,(3)")   -> "…  0,1₃ = 0·3⁰ + 1·3⁻¹ = 0,(3)₁₀\n"
//   NumeralReadingText("0,(3)", 10, "0,(3)") -> ""      a period is no finite sum
std::string NumeralReadingText(std::string_view numeral, std::uint8_t base, std::string_view value);

// The same reading as one line, with no caption and no wrapping: what the page's hand working
// shows, where the browser wraps it.
//   NumeralReadingLine("1A,8", 16, "26,5") -> "1A,8₁₆ = 1·16¹ + 10·16⁰ + 8·16⁻¹ = 26,5₁₀"
std::string NumeralReadingLine(std::string_view numeral, std::uint8_t base, std::string_view value);

// Where both bases are powers of one base (2, 4, 8, 16; 3, 9, 27; …), the shortcut: each source
// digit becomes a group of digits of that base, and groups taken from the comma outwards become
// the target's digits; the exact result, with no precision, closes it. Empty for other bases and
// for a numeral NumeralReadingText would not read.
//   DigitGroupsText("FF,8", 16, 2) -> "Короткий путь: …\n  F → 1111, F → 1111, 8 → 1000\n
//                                     FF,8₁₆ = 11111111,1₂\n"
//   DigitGroupsText("77", 8, 16)   -> through base 2: "7 → 111, 7 → 111", then "0011 → 3,
//                                     1111 → F", then "77₈ = 111111₂ = 3F₁₆"
//   DigitGroupsText("12", 10, 2)   -> ""
std::string DigitGroupsText(std::string_view numeral, std::uint8_t srcBase, std::uint8_t trgBase);

// The working a student writes by hand, in exact short numbers taken from what was typed, not
// from the 80-bit real (exact/HandSteps.h computes them): the divisions of the integer part by
// the target base (the remainders, read upwards, are the digits), the multiplications of the
// fraction by the target base (each product's integer part is the next digit), the period where a
// fraction comes back. A fraction with a finite decimal form is written in decimal
// ("0,4 · 2 = 0,8 → 0"); any other as a common fraction ("1/3 · 2 = 2/3 → 0").
struct HandWork {
    std::uint8_t srcBase = 10;
    std::uint8_t trgBase = 10;
    std::uint8_t precision = 0;
    std::string value;  // the number in decimal, exact: "26,5", "0,(3)"; cut in the middle if long
    std::vector<DivisionRow> divisions;              // the first row divides the whole integer part
    std::size_t divisionsLeftOut = 0;                // rows past kShownRows
    std::vector<MultiplicationRow> multiplications;  // one per fraction digit, to the precision
    std::size_t multiplicationsLeftOut = 0;
    // The first multiplication of the period (counted from 0) and how long the period is: the
    // row periodStart + periodLength multiplies the same fraction again (or, at the precision,
    // would). None for a fraction that ends or does not come back within the precision.
    //   0,1₁₀ → 2: periodStart 1 (0,2 · 2), periodLength 4 (0,2 comes back in row 5)
    std::optional<std::size_t> periodStart;
    std::size_t periodLength = 0;
    std::string result;       // the exact answer cut at the precision: what the hand gives
    std::string exactResult;  // with its period in parentheses where it has one ("0,0(0011)")
};

// The hand working of `numeral`, with the rows and digits this working shows: kShownRows rows of
// each table, numbers past kShownDigits cut in the middle. None where the numeral is not plain
// window digits of its base around at most one comma, or a base is out of range (a target base
// above 36 has no digit to write). Memory running out is thrown as std::bad_alloc.
//   HandWorkOf(10, "100", 8, 0) -> divisions 100 = 12·8 + 4, 12 = 1·8 + 4, 1 = 0·8 + 1; "144"
//   HandWorkOf(3, "0,1", 2, 4)  -> multiplications 1/3·2 = 2/3 → 0, 2/3·2 = 4/3 → 1, …;
//                                  period from row 0, length 2; "0,0101", exactly "0,(01)"
std::optional<HandWork> HandWorkOf(std::uint8_t srcBase, std::string_view numeral,
                                   std::uint8_t trgBase, std::uint8_t precision);

// Which digit of an answer: in the integer part counted from the left (1 is the first), in the
// fraction counted from the comma (1 is the first after it).
enum class DigitPart { Integer, Fraction };
struct DigitPlace {
    DigitPart part = DigitPart::Integer;
    std::size_t position = 1;
};

// The step of a hand working that gives the digit at `place`, as a student says it; empty where
// that row was left out or there is no such digit.
//   {"10", "100", "8", "0"}, integer digit 3 -> "остаток при делении 100 на 8 — 4"
//   {"10", "0,1", "2", "20"}, fraction digit 3 -> "0,4 · 2 = 0,8 → 0"
std::string HandStepText(const HandWork& work, DigitPlace place);

#pragma once
// Exact rewriting of a non-negative numeral from one base into another, on GMP rationals: no
// extended real in between, so 0,29 stays 0,29 and 0,03 in base 9 becomes 0,001 in base 3.
//
// Numerals: the window's grammar (integer digits, possibly none; optionally a comma and fraction
// digits, possibly none) plus an optional repeating part in parentheses that ends the fraction:
// "0,(3)", "0,1(6)", "12,(142857)", ",(9)". Digits are "0"-"9" and "A"-"Z" (either case on
// input, capitals on output), so bases run from 2 to 36; a base outside 2..36 is refused even
// when no digit is read. Integer parts of any length are exact.
//
// Bases and the precision are the same 8-bit values the window reads (a precision of -1 in a box
// is 255); the precision caps the fraction digits written, and so all the work the fraction
// takes: at most precision + 1 digits are ever formed.
//
// Every routine reports failure only by throwing and keeps no state.
#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/Exceptions.h"

// How the fraction of an exact result was written.
enum class ExactKind {
    Exact,     // the fraction ended within the precision (or was zero): every digit is there
    Periodic,  // pre-period and one period fit within the precision: "0,0(0011)"
    Cut,       // neither: the first `precision` digits, cut (never rounded)
};

struct ExactNumber {
    std::string text;  // "0,0(0011)", "0,333", "255"
    ExactKind kind = ExactKind::Exact;
    std::size_t prePeriod = 0;  // Periodic: digits before the parenthesis
    std::size_t period = 0;     // Periodic: digits inside it
    char nextDigit = '\0';      // Cut: the first digit that was not written
};

// The character of a digit value below 36: "0"-"9", then "A"-"Z".
//   ExactDigitChar(35) -> 'Z'
char ExactDigitChar(unsigned value);

// The value of a numeral with an optional repeating part, as a canonical rational.
//   ExactStrToRational("0,1(6)", 10) -> 1/6
//   ExactStrToRational(",(9)", 10)   -> 1         a period of the highest digit: 0,999... is 1
//   ExactStrToRational("z", 36)      -> 35
//   ExactStrToRational("12(3)", 10)  throws      a parenthesis in the integer part
// Throws rtl::Exception "ExactStrToRational. ..." for an empty text or a base outside 2..36
// (checked in that order, before any character); rtl::ENumeralError with the same tag at the first
// character that is wrong, scanning from the left: unknown symbol, digit not below the base,
// a parenthesis in the integer part, a ')' without '(', a '(' inside the period, an empty "()",
// anything after the ')', or (at the end of the text) a '(' that is never closed.
mpq_class ExactStrToRational(std::string_view text, std::uint8_t base);

// Writes a non-negative rational in `base`: the integer part exactly; then, if the fraction is
// not zero, a comma and its digits: all of them if it ends within `precision` digits, else the
// pre-period and the period in parentheses if both fit within `precision`, else the first
// `precision` digits.
//   RationalToExactStr(1/10, 3, 10) -> {"0,(0022)", Periodic, 0, 4}
//   RationalToExactStr(1/10, 3, 3)  -> {"0,002", Cut, next digit '2'}
//   RationalToExactStr(1/2, 10, 0)  -> {"0,", Cut, next digit '5'}   like the window's "0,"
// Throws rtl::Exception "RationalToExactStr. ..." for a base outside 2..36.
ExactNumber RationalToExactStr(mpq_class value, std::uint8_t base, std::uint8_t precision);

// The whole exact conversion: the source is read completely before the target base is checked.
//   TransformExactStr(10, "0,29", 10, 2) -> {"0,29", Exact}
//   TransformExactStr(9, "0,03", 3, 12)  -> {"0,001", Exact}
//   TransformExactStr(10, "0,(9)", 2, 5) -> {"1", Exact}
// Throws what ExactStrToRational and RationalToExactStr throw.
ExactNumber TransformExactStr(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                              std::uint8_t precision);

// The same into `number`, whose text's storage is reused: a caller converting line after line
// allocates nothing for the text once it has grown. On a throw `number` is left unspecified.
void TransformExactStr(std::uint8_t srcBase, std::string_view srcText, std::uint8_t trgBase,
                       std::uint8_t precision, ExactNumber& number);

// The status line of an exact result, in the user's language.
//   Exact    -> "точно"
//   Periodic -> "периодическая дробь: предпериод 1, период 4"
//   Cut      -> "отсечено, следующая цифра 2"
std::string ExactStatusText(const ExactNumber& number);
// The same, appended to `text`.
void AppendExactStatusText(const ExactNumber& number, std::string& text);

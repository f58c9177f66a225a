#pragma once
// The numbers of the working a student writes by hand, computed exactly from the numeral as typed
// (the window's digits 0-9 and A-F, either case, around at most one comma), handed to an observer
// (steps/ lays them out), with a writer that writes them short: an integer in decimal, a fraction
// in decimal with a comma where its decimal form ends (the source base has no prime but 2 and 5),
// else as p/q in lowest terms. Every number longer than `longest` characters is cut in the middle
// (rtl::CutInMiddle). Only the rows kept are handed over and the work stays near linear in the
// numeral: a 1 MiB numeral costs GMP's own conversions of it and a few hundred passes over it,
// no more. The rows below are as steps/'s HandWorkOf writes them.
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
#include <gmpxx.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Receives the rows of the working as they are made, in this order: the number, then the
// divisions of its integer part by the target base, then the multiplications of its fraction by
// the target base. Only the first `maxRows` rows of each table are handed over.
class HandObserver {
public:
    virtual ~HandObserver() = default;
    // The numeral's value: integer + p/q, the fraction below 1 in lowest terms (0/1 for none).
    virtual void number(const mpz_class& integer, const mpz_class& p, const mpz_class& q) = 0;
    // The integer part left, divided by the base: the quotient and the remainder, the digit.
    virtual void division(const mpz_class& quotient, unsigned remainder) = 0;
    // The fraction left, times the base: the digit carried out and the fraction p/q that is left
    // (what the next row multiplies).
    virtual void multiplication(unsigned digit, const mpz_class& p, const mpz_class& q) = 0;
};

// The working's numbers written short, as HandStepsOf describes them: an integer in decimal, a
// fraction of a source base with no prime but 2 and 5 in decimal with a comma, any other as p/q;
// each longer than `longest` characters cut in the middle. One writer serves one working: it keeps
// what the next row of about the same size reuses.
//   HandNumberWriter(10, 80).fraction(1, 3, 5) -> "1,6"
//   HandNumberWriter(3, 80).fraction(1, 1, 3)  -> "4/3"
class HandNumberWriter {
public:
    HandNumberWriter(std::uint8_t srcBase, std::size_t longest);
    HandNumberWriter(HandNumberWriter&&) noexcept;
    HandNumberWriter& operator=(HandNumberWriter&&) noexcept;
    ~HandNumberWriter();

    std::string integer(const mpz_class& x);
    // whole + p/q (0 <= p < q, in lowest terms); `whole` alone for p = 0.
    std::string fraction(unsigned whole, const mpz_class& p, const mpz_class& q);

private:
    struct Writers;
    std::unique_ptr<Writers> writers_;
};

// What the working comes to, beside its rows.
struct HandOutcome {
    // The number in decimal, exact: "26,5", "0,(3)", "0,142…" past 255 digits of a fraction that
    // does not end; cut in the middle past `longest` characters.
    std::string value;
    std::size_t divisions = 0;        // one per integer digit of the result ("0" has one)
    std::size_t multiplications = 0;  // one per fraction digit, up to the precision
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

// The working of `numeral` in `srcBase` (2..255) into `trgBase` (2..36), its rows handed to
// `observer` (at most `maxRows` of each table); none, with nothing handed over, where the numeral
// is not plain window digits of its base around at most one comma, or a base is out of range.
// Memory running out is thrown as std::bad_alloc.
std::optional<HandOutcome> HandStepsOf(std::uint8_t srcBase, std::string_view numeral,
                                       std::uint8_t trgBase, std::uint8_t precision,
                                       HandObserver& observer, std::size_t maxRows,
                                       std::size_t longest);

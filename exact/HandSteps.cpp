// The hand working's numbers. Everything here is kept linear in the numeral apart from GMP's own
// conversions (reading the digits, one power of ten, the canonical fraction, the result's digits):
// a row is a multiplication or division by a small number, and a long number is written by its
// two ends alone.
#include "exact/HandSteps.h"

#include <gmp.h>
#include <gmpxx.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exact/Exact.h"
#include "rtl/Digits.h"
#include "rtl/Utf8.h"

namespace {

// The digits of a numeral in `base` as an integer. GMP reads bases up to 36 itself; above that
// (a base the window allows, with its digits 0-F) chunks of digits are read as machine words and
// joined pairwise, so a long numeral costs a few multiplications per level, not one per digit.
mpz_class ReadDigits(std::string_view digits, unsigned base) {
    if (digits.empty()) return 0;
    if (base <= 36) {
        mpz_class value;
        mpz_set_str(value.get_mpz_t(), std::string(digits).c_str(), static_cast<int>(base));
        return value;
    }
    // The digits a machine word holds in any base up to 255: 255^7 < 2^56, and where unsigned
    // long has 32 bits (WebAssembly), 255^4 < 2^32.
    constexpr std::size_t kChunk = sizeof(unsigned long) >= 8 ? 7 : 4;
    std::vector<mpz_class> parts;  // the lowest first
    for (std::size_t end = digits.size(); end > 0;) {
        const std::size_t start = end > kChunk ? end - kChunk : 0;
        unsigned long value = 0;
        for (std::size_t i = start; i < end; ++i)
            value = value * base + rtl::kWindowDigitValues[static_cast<unsigned char>(digits[i])];
        parts.emplace_back(value);
        end = start;
    }
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), base, kChunk);
    while (parts.size() > 1) {
        std::vector<mpz_class> joined;
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
            joined.push_back(parts[i + 1] * scale + parts[i]);
        if (parts.size() % 2 == 1) joined.push_back(std::move(parts.back()));
        parts = std::move(joined);
        if (parts.size() > 1) scale *= scale;
    }
    return parts.front();
}

// A non-negative integer's decimal digits cut in the middle, as rtl::CutInMiddle would cut them.
// The leading digits of a long integer come from one division by a power of ten kept for the
// next integer of about the same length, the trailing ones from a remainder: the rows of one
// table differ in length by a few digits, so one power serves them all.
class DecimalCutter {
public:
    explicit DecimalCutter(std::size_t longest) : longest_(longest) {}

    std::string operator()(const mpz_class& x) {
        const std::size_t approx = mpz_sizeinbase(x.get_mpz_t(), 10);  // exact or one too many
        if (approx <= kWritten) return rtl::CutInMiddle(x.get_str(10), longest_);
        const std::size_t half = rtl::kKeptEachEnd;
        // The quotient below must keep at least `half` digits, and not many more.
        if (!power_ || exponent_ + half + 1 > approx || approx > exponent_ + kWritten) {
            exponent_ = approx - half - 1 - kSlack;
            power_.emplace();
            mpz_ui_pow_ui(power_->get_mpz_t(), 10, exponent_);
        }
        std::string text = mpz_class(x / *power_).get_str(10).substr(0, half);
        text += rtl::kEllipsis;
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, half);
        const std::string trailing = mpz_class(x % scale).get_str(10);
        text.append(half - trailing.size(), '0');
        return text + trailing;
    }

private:
    // Integers up to this many digits are written out whole first.
    static constexpr std::size_t kWritten = 2000;
    static constexpr std::size_t kSlack = 400;
    std::size_t longest_;
    std::size_t exponent_ = 0;
    std::optional<mpz_class> power_;
};

// x padded with zeros in front to `width` digits.
std::string Padded(const mpz_class& x, std::size_t width) {
    std::string text = x.get_str(10);
    if (text.size() < width) text.insert(0, width - text.size(), '0');
    return text;
}

// The exponent b of a power of five, from its length: b · log2(5) lies in [bits - 1, bits), so b
// is one of two whole numbers near (bits - 1) / log2(5), and the power's remainder by a prime
// tells them apart. Removing the fives one by one costs many long divisions; this costs one pass.
std::size_t FiveExponent(const mpz_class& power) {
    const auto bits = static_cast<double>(mpz_sizeinbase(power.get_mpz_t(), 2));
    const auto guess = static_cast<std::size_t>((bits - 1) / std::log2(5.0));
    const mpz_class prime = 4294967291UL;  // the largest prime below 2^32; 5 has a long order
    const unsigned long residue = mpz_fdiv_ui(power.get_mpz_t(), prime.get_ui());
    const mpz_class five = 5;
    mpz_class candidate;
    for (std::size_t b = guess > 0 ? guess - 1 : 0; b <= guess + 2; ++b) {
        mpz_powm_ui(candidate.get_mpz_t(), five.get_mpz_t(), b, prime.get_mpz_t());
        if (candidate.get_ui() == residue) return b;
    }
    mpz_class rest;  // not a power of five: never, but counted all the same
    return mpz_remove(rest.get_mpz_t(), power.get_mpz_t(), five.get_mpz_t());
}

// The fractions of one working, written in one of the two ways.
class FractionWriter {
public:
    FractionWriter(bool decimal, std::size_t longest)
        : decimal_(decimal), longest_(longest), cut_(longest) {}

    // `whole` + the fraction p/q (0 <= p < q, in lowest terms): "1,6" or "4/3"; `whole` alone for
    // a fraction 0.
    std::string operator()(unsigned whole, const mpz_class& p, const mpz_class& q) {
        if (p == 0) return std::to_string(whole);
        if (!decimal_) return cut_(mpz_class(q * whole + p)) + "/" + cut_(q);
        return DecimalText(std::to_string(whole) + ",", p, q);
    }

private:
    // q is 2^a·5^b: its fraction has max(a, b) decimal digits, the last of them not 0.
    std::string DecimalText(const std::string& prefix, const mpz_class& p, const mpz_class& q) {
        const mp_bitcnt_t a = mpz_scan1(q.get_mpz_t(), 0);
        const mpz_class fives = q >> a;
        if (!fivesOf_ || *fivesOf_ != fives) {
            fiveCount_ = FivesIn(fives);
            fivesOf_ = fives;
        }
        const std::size_t b = fiveCount_;
        const std::size_t digits = std::max<std::size_t>(a, b);
        // The fraction's digits are p · 10^digits / q = p · 2^(digits - a) · 5^(digits - b).
        mpz_class two = 2;
        mpz_class five = 5;
        if (prefix.size() + digits <= longest_) {
            mpz_pow_ui(two.get_mpz_t(), two.get_mpz_t(), digits - a);
            mpz_pow_ui(five.get_mpz_t(), five.get_mpz_t(), digits - b);
            return prefix + Padded(mpz_class(p * two * five), digits);
        }
        const std::size_t half = rtl::kKeptEachEnd;
        mpz_class scale;
        mpz_ui_pow_ui(scale.get_mpz_t(), 10, half);
        // The first digits: p · 10^half / q, a small quotient. The last: the product above taken
        // modulo 10^half, its factors reduced first.
        const std::string leading = Padded(mpz_class(p * scale / q), half);
        mpz_powm_ui(two.get_mpz_t(), two.get_mpz_t(), digits - a, scale.get_mpz_t());
        mpz_powm_ui(five.get_mpz_t(), five.get_mpz_t(), digits - b, scale.get_mpz_t());
        const mpz_class last = mpz_class(p % scale) * two % scale * five % scale;
        std::string text = prefix + leading.substr(0, half - prefix.size());
        text += rtl::kEllipsis;
        return text + Padded(last, half);
    }

    // The power of 5 that `fives` is. A row divides q by a small factor at most, so the count is
    // carried over from the last one where it can be; GMP's removal is for the first.
    std::size_t FivesIn(const mpz_class& fives) const {
        if (fivesOf_ && fives < *fivesOf_) {
            mpz_class ratio;
            mpz_class rest;
            mpz_tdiv_qr(ratio.get_mpz_t(), rest.get_mpz_t(), fivesOf_->get_mpz_t(),
                        fives.get_mpz_t());
            if (rest == 0 && ratio.fits_ulong_p()) {
                unsigned long small = ratio.get_ui();
                std::size_t removed = 0;
                while (small % 5 == 0) {
                    small /= 5;
                    ++removed;
                }
                if (small == 1 && removed <= fiveCount_) return fiveCount_ - removed;
            }
        }
        return FiveExponent(fives);
    }

    bool decimal_;
    std::size_t longest_;
    DecimalCutter cut_;
    std::optional<mpz_class> fivesOf_;
    std::size_t fiveCount_ = 0;
};

// Whether every prime of `base` is 2 or 5: then every fraction it writes ends in decimal.
bool EndsInDecimal(unsigned base) {
    while (base % 2 == 0) base /= 2;
    while (base % 5 == 0) base /= 5;
    return base == 1;
}

// Digits as the result writes them: capitals.
std::string Capitals(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The digits of a fraction 0 < p/q < 1 in `base`, at most `maxDigits` of them, and where they
// end or repeat.
struct Expansion {
    std::string digits;
    std::optional<std::size_t> periodStart;  // the first digit of the period, counted from 0
    std::size_t periodLength = 0;
    bool ends = false;  // the fraction became 0 within maxDigits
};

// One multiplication per digit; `onRow(digit, p, q)` hears of the first `maxRows` with the
// fraction that is left. p/q stays in lowest terms by dividing out gcd(base, q) alone, since p and
// q have no common factor. Once q and the base have none, the fractions that follow repeat, so
// the first of them is kept to find the period; past the rows kept, a period found gives the
// remaining digits without working them.
template <class OnRow>
Expansion Expand(mpz_class p, mpz_class q, unsigned base, std::size_t maxDigits,
                 std::size_t maxRows, OnRow&& onRow) {
    Expansion e;
    std::optional<mpz_class> periodic;
    mpz_class whole;
    while (p != 0 && e.digits.size() < maxDigits) {
        const std::size_t row = e.digits.size();
        if (e.periodLength != 0 && row >= maxRows) {
            e.digits += e.digits[row - e.periodLength];
            continue;
        }
        const unsigned long common = mpz_gcd_ui(nullptr, q.get_mpz_t(), base);
        if (common == 1 && !periodic) {
            e.periodStart = row;
            periodic = p;
        }
        p *= base;
        mpz_tdiv_qr(whole.get_mpz_t(), p.get_mpz_t(), p.get_mpz_t(), q.get_mpz_t());
        const auto digit = static_cast<unsigned>(whole.get_ui());  // below the base
        if (common != 1) {
            mpz_divexact_ui(p.get_mpz_t(), p.get_mpz_t(), common);
            mpz_divexact_ui(q.get_mpz_t(), q.get_mpz_t(), common);
        }
        e.digits += ExactDigitChar(digit);
        if (row < maxRows) onRow(digit, p, q);
        if (periodic && e.periodLength == 0 && p == *periodic)
            e.periodLength = row + 1 - *e.periodStart;
    }
    if (e.periodLength == 0) e.periodStart.reset();
    e.ends = p == 0;
    return e;
}

// ",0(0011)", ",101", or the digits and "…" where the fraction neither ends nor repeats within
// them.
std::string ExpansionText(const Expansion& e) {
    std::string text(",");
    if (e.periodLength != 0) {
        const std::size_t start = *e.periodStart;
        text += std::string_view(e.digits).substr(0, start);
        text += '(';
        text += std::string_view(e.digits).substr(start, e.periodLength);
        text += ')';
        return text;
    }
    text += e.digits;
    if (!e.ends) text += rtl::kEllipsis;
    return text;
}

}  // namespace

struct HandNumberWriter::Writers {
    Writers(bool decimal, std::size_t longest) : fraction(decimal, longest), integer(longest) {}
    FractionWriter fraction;
    DecimalCutter integer;
};

HandNumberWriter::HandNumberWriter(std::uint8_t srcBase, std::size_t longest)
    : writers_(std::make_unique<Writers>(EndsInDecimal(srcBase), longest)) {}
HandNumberWriter::HandNumberWriter(HandNumberWriter&&) noexcept = default;
HandNumberWriter& HandNumberWriter::operator=(HandNumberWriter&&) noexcept = default;
HandNumberWriter::~HandNumberWriter() = default;

std::string HandNumberWriter::integer(const mpz_class& x) { return writers_->integer(x); }

std::string HandNumberWriter::fraction(unsigned whole, const mpz_class& p, const mpz_class& q) {
    return writers_->fraction(whole, p, q);
}

std::optional<HandOutcome> HandStepsOf(std::uint8_t srcBase, std::string_view numeral,
                                       std::uint8_t trgBase, std::uint8_t precision,
                                       HandObserver& observer, std::size_t maxRows,
                                       std::size_t longest) {
    if (srcBase < 2 || trgBase < 2 || trgBase > rtl::kExactDigits) return std::nullopt;
    const rtl::NumeralParts parts = rtl::SplitAtComma(numeral);
    const std::string_view integerDigits = parts.integer;
    const std::string_view fractionDigits = parts.fraction;
    for (const std::string_view part : {integerDigits, fractionDigits})
        for (const char c : part)
            if (rtl::kWindowDigitValues[static_cast<unsigned char>(c)] >= srcBase)
                return std::nullopt;

    HandOutcome outcome;
    const unsigned base = trgBase;
    mpz_class integer = ReadDigits(integerDigits, srcBase);
    mpq_class fraction(ReadDigits(fractionDigits, srcBase));
    if (!fractionDigits.empty()) {
        mpz_ui_pow_ui(fraction.get_den_mpz_t(), srcBase, fractionDigits.size());
        fraction.canonicalize();
    }
    const mpz_class& p0 = fraction.get_num();
    const mpz_class& q0 = fraction.get_den();
    observer.number(integer, p0, q0);

    // The value in decimal: a fraction that ends written by its two ends, any other expanded to
    // 255 digits as the exact mode writes it.
    HandNumberWriter write(srcBase, longest);
    outcome.value = write.integer(integer);
    if (p0 != 0 && EndsInDecimal(srcBase)) {
        outcome.value += std::string_view(write.fraction(0, p0, q0)).substr(1);
    } else if (p0 != 0) {
        const Expansion tenths = Expand(p0, q0, 10, 255, 0, [](auto&&...) {});
        outcome.value += ExpansionText(tenths);
    }
    outcome.value = rtl::CutInMiddle(outcome.value, longest);

    // The integer part: its digits in the target base at once, the rows kept one by one.
    const std::string integerResult = integer == 0 ? "0" : Capitals(integer.get_str(trgBase));
    mpz_class quotient;
    for (std::size_t row = 0; row < maxRows && row < integerResult.size(); ++row) {
        const auto remainder =
            static_cast<unsigned>(mpz_tdiv_q_ui(quotient.get_mpz_t(), integer.get_mpz_t(), base));
        observer.division(quotient, remainder);
        integer.swap(quotient);
    }
    outcome.divisions = integerResult.size();

    // The fraction: the rows kept handed over as they are made.
    const Expansion digits =
        Expand(p0, q0, base, precision, maxRows,
               [&observer](unsigned digit, const mpz_class& p, const mpz_class& q) {
                   observer.multiplication(digit, p, q);
               });
    outcome.multiplications = digits.digits.size();
    outcome.periodStart = digits.periodStart;
    outcome.periodLength = digits.periodLength;

    outcome.result = integerResult;
    outcome.exactResult = integerResult;
    if (p0 != 0) {
        outcome.result += ',';
        outcome.result += digits.digits;
        outcome.exactResult += ExpansionText(digits);
    }
    return outcome;
}

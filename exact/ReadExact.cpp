/*
 * Turns a numeral with an optional comma and an optional period in parentheses into a reduced GMP
 * fraction. ReadExactNumeral checks the characters and cuts the text into three views;
 * ExactStrToRational converts these to integers and joins them over one common denominator. The
 * conversion makes no checks of its own, so it relies on that first pass having accepted the text.
 */
#include <string_view>

#include "exact/Exact.h"
#include "exact/Messages.h"
#include "exact/Numeral.h"
#include "rtl/Digits.h"

namespace {

// Leading zeros vanish here ("05" gives 5), so the caller takes the number of digits from the
// view's size.
mpz_class DigitsToInteger(std::string_view digits, std::uint8_t base) {
    // GMP reads long digit strings in subquadratic time; the digits were checked already.
    if (digits.empty()) return 0;
    mpz_class value;
    // mpz_set_str wants its text ended by a NUL.
    mpz_set_str(value.get_mpz_t(), std::string(digits).c_str(), base);
    return value;
}

mpz_class PowerOf(std::uint8_t base, std::size_t k) {
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), base, k);
    return power;
}

}  // namespace

ExactNumeral ReadExactNumeral(std::string_view text, std::uint8_t base) {
    if (text.empty()) throw rtl::Exception(exact_messages::kNoNumber);
    if (base < 2 || base > 36) throw rtl::Exception(exact_messages::kSrcBaseOutOfRange);

    enum class Place { Integer, Fraction, Period, AfterPeriod };
    Place place = Place::Integer;
    std::size_t comma = std::string::npos;
    std::size_t open = std::string::npos;
    std::size_t close = std::string::npos;

    // One pass from the left, so the first wrong character is the one reported.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Tested before the character is classified, so even a valid digit after the closing
        // parenthesis is refused.
        if (place == Place::AfterPeriod) throw rtl::ENumeralError(exact_messages::kAfterPeriod, i);
        const std::uint8_t digit = rtl::kExactDigitValues[c];
        if (digit != rtl::kNoDigit) {
            if (digit >= base) throw rtl::ENumeralError(exact_messages::kNoSuchDigit, i);
            continue;
        }
        switch (c) {
            case ',':
                if (place != Place::Integer)
                    throw rtl::ENumeralError(exact_messages::kUnknownSymbol, i);
                place = Place::Fraction;
                comma = i;
                break;
            case '(':
                if (place == Place::Integer)
                    throw rtl::ENumeralError(exact_messages::kParenInInteger, i);
                if (place == Place::Period)
                    throw rtl::ENumeralError(exact_messages::kNestedOpen, i);
                place = Place::Period;
                open = i;
                break;
            case ')':
                if (place != Place::Period)
                    throw rtl::ENumeralError(exact_messages::kCloseWithoutOpen, i);
                // Refusing an empty period keeps p at 1 or more, so the divisor b^p - 1 is never
                // 0.
                if (i == open + 1) throw rtl::ENumeralError(exact_messages::kEmptyPeriod, i);
                place = Place::AfterPeriod;
                close = i;
                break;
            default:
                throw rtl::ENumeralError(exact_messages::kUnknownSymbol, i);
        }
    }
    // The text has run out, so the error points back at the parenthesis left open.
    if (place == Place::Period) throw rtl::ENumeralError(exact_messages::kUnclosedPeriod, open);

    ExactNumeral parts;
    // Without a comma, npos makes this the whole text. A lone "," passes with all three parts
    // empty and reads as 0.
    parts.integer = text.substr(0, comma);
    if (comma != std::string::npos) {
        const std::size_t fracEnd = open == std::string::npos ? text.size() : open;
        parts.fraction = text.substr(comma + 1, fracEnd - comma - 1);
        if (open != std::string::npos) parts.period = text.substr(open + 1, close - open - 1);
    }
    return parts;
}

mpq_class ExactStrToRational(std::string_view text, std::uint8_t base) {
    const ExactNumeral parts = ReadExactNumeral(text, base);

    // x = I + F / b^f                                   without a period
    // x = I + (F * (b^p - 1) + P) / (b^f * (b^p - 1))   with the period P of p digits
    const mpz_class fracScale = PowerOf(base, parts.fraction.size());
    mpz_class numerator = DigitsToInteger(parts.fraction, base);
    mpz_class denominator = fracScale;
    if (!parts.period.empty()) {
        // For "12,3(45)" in base 10 this is 99: the numerator becomes 3 * 99 + 45 = 342, the
        // denominator 10 * 99 = 990.
        const mpz_class repeatScale = PowerOf(base, parts.period.size()) - 1;
        numerator = numerator * repeatScale + DigitsToInteger(parts.period, base);
        denominator = fracScale * repeatScale;
    }
    // The same example gives 342 + 12 * 990 = 12222.
    numerator += DigitsToInteger(parts.integer, base) * denominator;

    mpq_class value(numerator, denominator);
    // The constructor does not reduce, and GMP's rational arithmetic expects lowest terms:
    // 12222/990 becomes 679/55.
    value.canonicalize();
    return value;
}

#include <cstdint>
#include <string>

#include "exact/ExactWork.h"
#include "rtl/Float80.h"

std::string ExtendedToExactDecimal(rtl::Extended x) {
    if (x.isZero()) return "0";
    // x = significand * 2^exponent with a 64-bit integer significand.
    const rtl::Float80 fields = x.fields();
    std::uint64_t significand = fields.significand;
    long exponent = rtl::Float80Scale(fields.exponent);
    while ((significand & 1u) == 0) {
        significand >>= 1;
        ++exponent;
    }

    // In two halves: unsigned long may be 32 bits wide.
    mpz_class digits(static_cast<unsigned long>(significand >> 32));
    digits <<= 32;
    digits += static_cast<unsigned long>(significand & 0xFFFFFFFFu);
    if (exponent >= 0) {
        digits <<= static_cast<mp_bitcnt_t>(exponent);
        return digits.get_str(10);
    }
    // significand / 2^k == significand * 5^k / 10^k: exactly k fraction digits, the last not 0.
    // One power and one conversion to text, where the long division of the exact writer would
    // take a step per digit.
    const auto k = static_cast<unsigned long>(-exponent);
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, k);
    const std::string all = mpz_class(digits * five).get_str(10);
    // The last k digits are the fraction; a value below 1 has fewer digits than that.
    const std::size_t wholeDigits = all.size() > k ? all.size() - k : 0;
    std::string text = wholeDigits > 0 ? all.substr(0, wholeDigits) : std::string("0");
    text += ',';
    text.append(k - (all.size() - wholeDigits), '0');
    text.append(all, wholeDigits, std::string::npos);
    return text;
}

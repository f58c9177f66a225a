#include <cmath>
#include <cstdint>

#include <gmpxx.h>

#include "steps/Steps.h"

std::string ExtendedToDecimal(long double x, std::size_t maxFraction) {
    if (x == 0.0L) return "0";
    // x = significand * 2^exponent with a 64-bit integer significand; frexp and ldexp are exact.
    int e = 0;
    const long double m = std::frexp(x, &e);
    std::uint64_t significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
    long exponent = static_cast<long>(e) - 64;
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
    const auto k = static_cast<unsigned long>(-exponent);
    mpz_class five;
    mpz_ui_pow_ui(five.get_mpz_t(), 5, k);
    std::string text = mpz_class(digits * five).get_str(10);
    if (text.size() <= k) text.insert(0, k + 1 - text.size(), '0');
    std::string fraction = text.substr(text.size() - k);
    text.resize(text.size() - k);
    if (fraction.size() > maxFraction) {
        fraction.resize(maxFraction);
        fraction += "...";
    }
    return text + "," + fraction;
}

#include <cstdint>

#include "exact/ExactWork.h"
#include "rtl/Float80.h"

mpq_class ExtendedToRational(rtl::Extended x) {
    // x = significand * 2^scale with a 64-bit integer significand.
    const rtl::Float80 fields = x.fields();
    // In two halves: unsigned long may be 32 bits wide.
    mpz_class significand(static_cast<unsigned long>(fields.significand >> 32));
    significand <<= 32;
    significand += static_cast<unsigned long>(fields.significand & 0xFFFFFFFFu);
    if (fields.negative) significand = -significand;

    const long scale = rtl::Float80Scale(fields.exponent);
    mpq_class value(significand);
    if (scale >= 0)
        mpq_mul_2exp(value.get_mpq_t(), value.get_mpq_t(), static_cast<mp_bitcnt_t>(scale));
    else
        mpq_div_2exp(value.get_mpq_t(), value.get_mpq_t(), static_cast<mp_bitcnt_t>(-scale));
    return value;
}

#include "rtl/Float80.h"

#include <bit>

namespace rtl {

std::string Float80ToText(Float80 fields) {
    std::string text = fields.negative ? "-" : "";
    std::uint64_t m = fields.significand;
    if (fields.exponent == kFloat80MaxExponent)
        return text + (m == kFloat80IntegerBit ? "inf" : "nan");
    if (m == 0) return text + "0x0p+0";
    // Moved up until the integer bit is set: a denormal, or an unnormal encoding, reads the same.
    const int up = std::countl_zero(m);
    m <<= up;
    // The first hexadecimal digit holds the top four bits, so the point sits 60 bits up.
    const long exponent = Float80Scale(fields.exponent) - up + 60;
    static constexpr char kHex[] = "0123456789abcdef";
    text += "0x";
    text += kHex[m >> 60];
    m <<= 4;
    if (m != 0) {
        text += '.';
        while (m != 0) {
            text += kHex[m >> 60];
            m <<= 4;
        }
    }
    text += 'p';
    text += exponent < 0 ? '-' : '+';
    text += std::to_string(exponent < 0 ? -exponent : exponent);
    return text;
}

}  // namespace rtl

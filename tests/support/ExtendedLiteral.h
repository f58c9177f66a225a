#pragma once
// Extended reals for tests, from the hexadecimal text the tests compare against, built from
// the fields directly (never through a `long double` literal, which is another format on most
// machines, nor through the arithmetic under test):
//   Ext("0xc.ccccccccccccccdp-7")  one tenth as the extended real holds it
//   Ext("-0x8p-16448")             minus the smallest denormal
//   Ext("inf"), Ext("nan")         the x87's infinity and default NaN
// Throws std::invalid_argument for a text that is malformed or not exactly an extended real.
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "rtl/Extended.h"
#include "rtl/ExtendedReal.h"
#include "rtl/Float80.h"

template <rtl::ExtendedReal E = rtl::Extended>
E Ext(std::string_view text) {
    const std::string whole(text);
    const auto bad = [&whole](const char* why) {
        return std::invalid_argument("Ext(\"" + whole + "\"): " + why);
    };
    bool negative = false;
    if (!text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text == "inf") return E::FromFields({rtl::kFloat80IntegerBit, 0x7FFF, negative});
    if (text == "nan") return E::FromFields({0xC000000000000000u, 0x7FFF, true});
    if (text.substr(0, 2) != "0x") throw bad("no 0x");
    text.remove_prefix(2);

    rtl::Uint128 m = 0;
    long exponent = 0;
    int digits = 0;
    bool point = false;
    while (!text.empty() && text[0] != 'p') {
        const char c = text[0];
        text.remove_prefix(1);
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0) throw bad("not a hexadecimal digit");
        if (++digits > 31) throw bad("too many digits");
        m = m * 16 + static_cast<unsigned>(d);
        if (point) exponent -= 4;
    }
    if (text.size() < 3 || (text[1] != '+' && text[1] != '-')) throw bad("no p+N or p-N");
    exponent += (text[1] == '-' ? -1 : 1) * std::stol(std::string(text.substr(2)));

    if (m == 0) return E::FromFields({0, 0, negative});
    while ((m & 1u) == 0) {
        m >>= 1;
        ++exponent;
    }
    const auto high = static_cast<std::uint64_t>(m >> 64);
    if (high != 0) throw bad("more than 64 significant bits");
    auto significand = static_cast<std::uint64_t>(m);
    const auto width = static_cast<int>(std::bit_width(significand));
    // The biased exponent of the top bit: 1 or more for a normal value.
    const long biased = exponent + width - 1 + rtl::kFloat80Bias;
    if (biased >= 0x7FFF) throw bad("beyond the finite range");
    if (biased >= 1) {
        significand <<= 64 - width;
        return E::FromFields({significand, static_cast<std::uint16_t>(biased), negative});
    }
    // A denormal: the lowest bit of the significand stands for 2^-16445.
    if (exponent < rtl::kFloat80MinScale) throw bad("below the denormal grid");
    significand <<= exponent - rtl::kFloat80MinScale;
    return E::FromFields({significand, 0, negative});
}

/*
 * Reads text as a 32-bit signed integer in one pass from left to right: blanks, sign, prefix,
 * digits. One index moves over the text and is checked against its length before each read. The
 * prefix picks between two digit loops with different limits, a bit pattern for hexadecimal and a
 * signed range for decimal. Every rejection goes through one throwing helper, which quotes the
 * whole text, skipped blanks included.
 */
#include "rtl/StrToInt.h"

#include <cstddef>
#include <string>

#include "rtl/Exceptions.h"

namespace rtl {
namespace {

int DecimalValue(unsigned char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

int HexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

[[noreturn]] void NotAnInteger(std::string_view text) {
    throw EConvertError(NotAnIntegerMessage(text));
}

}  // namespace

std::string NotAnIntegerMessage(std::string_view quoted, std::string_view note) {
    std::string message(1, '\'');
    message += quoted;
    message += '\'';
    if (!note.empty()) {
        message += ' ';
        message += note;
    }
    message += " is not a valid integer value";
    return message;
}

std::int32_t StrToIntOfAnyText(std::string_view text) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && text[i] == ' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    bool hex = false;
    if (i < n && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < n && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // Catches text that ends before its digits, such as "", "-" or "0x"; the loops below would run
    // zero times and give 0.
    if (i == n) NotAnInteger(text);

    if (hex) {
        // Leading zeros are free; at most 8 significant digits make the 32-bit pattern.
        std::uint32_t pattern = 0;
        int significant = 0;
        for (; i < n; ++i) {
            const int d = HexValue(static_cast<unsigned char>(text[i]));
            if (d < 0) NotAnInteger(text);
            if (significant > 0 || d != 0) {
                if (++significant > 8) NotAnInteger(text);
                pattern = (pattern << 4) | static_cast<std::uint32_t>(d);
            }
        }
        // Unsigned subtraction wraps instead of overflowing: "-$FFFFFFFF" gives 1, and
        // "-$80000000" keeps its pattern, -2147483648.
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the 32-bit range, so
    // any number of digits (leading zeros included) is read without overflow.
    constexpr std::int64_t kLimitPositive = 2147483647;
    // The negative side reaches one further: "-2147483648" passes, "2147483648" throws.
    const std::int64_t limit = negative ? kLimitPositive + 1 : kLimitPositive;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const int d = DecimalValue(static_cast<unsigned char>(text[i]));
        if (d < 0) NotAnInteger(text);
        magnitude = magnitude * 10 + d;
        if (magnitude > limit) NotAnInteger(text);
    }
    // Negated while still 64 bits wide, since 2147483648 has no positive 32-bit form.
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace rtl

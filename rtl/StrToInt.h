#pragma once
// The integer-from-text rule of the window's boxes.
//   - leading blanks (the space character only) are skipped;
//   - then an optional '+' or '-';
//   - then decimal digits, or hexadecimal digits (either case) after "$", "x", "X", "0x" or "0X";
//   - nothing may follow, not even a blank, and at least one digit is needed;
//   - a decimal value must lie in -2147483648..2147483647; a hexadecimal one may have any number
//     of leading zeros and at most 8 further digits, taken as a 32-bit pattern, then negated if
//     '-' came first.
//   StrToInt(" +42")      -> 42
//   StrToInt("$FFFFFFFF") -> -1          a 32-bit pattern
//   StrToInt("16 ")       throws EConvertError "'16 ' is not a valid integer value"
// Throws EConvertError with "'<text>' is not a valid integer value", quoting the whole text.
#include <cstdint>
#include <string>
#include <string_view>

namespace rtl {

// The usual box, read at once: one to nine decimal digits and nothing else (no blank, no sign,
// no prefix), a value that cannot leave the 32-bit range. True with StrToInt's value, false for
// any other text, which StrToInt reads by the whole rule.
//   ReadPlainDecimal("0016", v) -> true, v == 16      ReadPlainDecimal(" 16", v) -> false
inline bool ReadPlainDecimal(std::string_view text, std::int32_t& value) {
    if (text.empty() || text.size() > 9) return false;
    const auto digitAt = [&text](std::size_t i) {
        return static_cast<unsigned>(static_cast<unsigned char>(text[i])) - unsigned{'0'};
    };
    if (text.size() <= 2) {
        // One or two digits, the usual boxes, without a loop: a lone digit is read as if a 0
        // stood before it.
        const unsigned high = text.size() == 2 ? digitAt(0) : 0;
        const unsigned low = digitAt(text.size() - 1);
        if (high > 9 || low > 9) return false;
        value = static_cast<std::int32_t>(high * 10 + low);
        return true;
    }
    std::int32_t sum = 0;
    for (const char c : text) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(c)) - unsigned{'0'};
        if (digit > 9) return false;
        sum = sum * 10 + static_cast<std::int32_t>(digit);
    }
    value = sum;
    return true;
}

// The rule for any text. StrToInt reads the usual box itself, inline, and hands it every other.
std::int32_t StrToIntOfAnyText(std::string_view text);

inline std::int32_t StrToInt(std::string_view text) {
    std::int32_t value = 0;
    if (ReadPlainDecimal(text, value)) return value;
    return StrToIntOfAnyText(text);
}

// The message of that EConvertError: the text in single quotes, then the sentence; a `note`, if
// any, stands between the two.
//   NotAnIntegerMessage("abc")               -> "'abc' is not a valid integer value"
//   NotAnIntegerMessage("7…7", "(9 chars)") -> "'7…7' (9 chars) is not a valid integer value"
std::string NotAnIntegerMessage(std::string_view quoted, std::string_view note = {});

}  // namespace rtl

#pragma once
// The one digit alphabet: "0"-"9" for 0-9, then "A"-"Z" for 10-35, written in capitals and read
// in either case. The window's conversion uses its first kWindowDigits characters (bases above 16
// gain no digits beyond F), the exact mode all kExactDigits of them. No byte above 127 is a digit.
//   kDigitChars[11]                 -> 'B'
//   kWindowDigitValues['f']         -> 15
//   kWindowDigitValues['G']         -> kNoDigit     'G' is past the window's sixteen digits
//   kExactDigitValues['g']          -> 16
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rtl {

// Value to character, for a value below kExactDigits.
inline constexpr char kDigitChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// How many of the alphabet's characters each reader knows.
inline constexpr std::uint8_t kWindowDigits = 16;
inline constexpr std::uint8_t kExactDigits = 36;
static_assert(sizeof kDigitChars - 1 == kExactDigits);

// What a reading table holds for a byte that is no digit.
inline constexpr std::uint8_t kNoDigit = 0xFF;

// The reading table of the alphabet's first `count` characters: for each byte, the value of the
// digit it writes, a capital letter and its lower case alike; kNoDigit for every other byte.
constexpr std::array<std::uint8_t, 256> DigitValues(std::uint8_t count) {
    std::array<std::uint8_t, 256> table{};
    for (auto& value : table) value = kNoDigit;
    for (std::uint8_t d = 0; d < count && d < kExactDigits; ++d) {
        const auto c = static_cast<unsigned char>(kDigitChars[d]);
        table[c] = d;
        if (c >= 'A' && c <= 'Z') table[static_cast<std::size_t>(c - 'A' + 'a')] = d;
    }
    return table;
}

// Character (as an unsigned byte) to value, for each reader.
inline constexpr std::array<std::uint8_t, 256> kWindowDigitValues = DigitValues(kWindowDigits);
inline constexpr std::array<std::uint8_t, 256> kExactDigitValues = DigitValues(kExactDigits);

// A numeral's two parts around its first comma, as views into its text: the integer part before
// it and the fraction after it. A second comma stays in the fraction, where it is no digit; every
// reader of a numeral splits it here.
//   SplitAtComma("1A,8") -> {"1A", "8", comma}      SplitAtComma("12") -> {"12", "", no comma}
//   SplitAtComma(",")    -> {"", "", comma}         SplitAtComma("1,2,3") -> {"1", "2,3", comma}
struct NumeralParts {
    std::string_view integer;
    std::string_view fraction;
    bool comma = false;
};
constexpr NumeralParts SplitAtComma(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return {text, text.substr(text.size()), false};
    return {text.substr(0, comma), text.substr(comma + 1), true};
}

// The Cyrillic letters that look like the alphabet's Latin letters, each with the Latin letter it
// is taken for, in the same case: a Russian keyboard left on types them for A B C E.
//   LatinLookAlike(U'в') -> 'b'     LatinLookAlike(U'С') -> 'C'     LatinLookAlike(U'Б') -> 0
struct LookAlike {
    char32_t cyrillic;
    char latin;
};
inline constexpr LookAlike kCyrillicLookAlikes[] = {
    {U'А', 'A'}, {U'В', 'B'}, {U'С', 'C'}, {U'Е', 'E'},
    {U'а', 'a'}, {U'в', 'b'}, {U'с', 'c'}, {U'е', 'e'},
};
constexpr char LatinLookAlike(char32_t code) {
    for (const LookAlike& look : kCyrillicLookAlikes)
        if (look.cyrillic == code) return look.latin;
    return 0;
}

}  // namespace rtl

#pragma once
// The reading table of a digit alphabet: for each byte, the value of the digit it writes, a
// capital letter and its lower case alike; every other byte (any byte above 127 included) is no
// digit.
//   DigitValues("0123456789ABCDEF")['f'] -> 15
//   DigitValues("0123456789ABCDEF")['g'] -> kNoDigit
#include <array>
#include <cstddef>
#include <cstdint>

namespace rtl {

inline constexpr std::uint8_t kNoDigit = 0xFF;

template <std::size_t N>
constexpr std::array<std::uint8_t, 256> DigitValues(const char (&chars)[N]) {
    static_assert(N - 1 < kNoDigit, "an alphabet has fewer than 255 digits");
    std::array<std::uint8_t, 256> table{};
    for (auto& value : table) value = kNoDigit;
    for (std::size_t d = 0; d + 1 < N; ++d) {
        const auto c = static_cast<unsigned char>(chars[d]);
        table[c] = static_cast<std::uint8_t>(d);
        if (c >= 'A' && c <= 'Z') table[static_cast<std::size_t>(c - 'A' + 'a')] = table[c];
    }
    return table;
}

}  // namespace rtl

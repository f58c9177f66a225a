#pragma once
// Inside the library: the one digit alphabet, both ways. Sixteen symbols: "0"-"9" for 0-9 and
// "A"-"F" for 10-15, written in capitals and read in either case; no byte above 127 is a digit.
#include <array>
#include <cstddef>
#include <cstdint>

namespace digits {

// Value to character.
inline constexpr char kChars[] = "0123456789ABCDEF";
inline constexpr std::uint8_t kCount = 16;

// Character (as an unsigned byte) to value, kNone for a byte that is no digit.
inline constexpr std::uint8_t kNone = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeValues() {
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t) v = kNone;
    for (std::uint8_t d = 0; d < kCount; ++d) {
        const auto upper = static_cast<unsigned char>(kChars[d]);
        t[upper] = d;
        if (upper >= 'A' && upper <= 'F') t[static_cast<std::size_t>(upper - 'A' + 'a')] = d;
    }
    return t;
}

inline constexpr std::array<std::uint8_t, 256> kValues = MakeValues();

}  // namespace digits

#pragma once
// Inside the exact mode: its one digit alphabet, "0"-"9" and "A"-"Z" for 0..35, written in
// capitals and read in either case. (GMP's own writer, used for long integer parts, writes the
// same capitals when asked with a negative base.)
#include <array>
#include <cstddef>
#include <cstdint>

namespace exact_alphabet {

inline constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::uint8_t kCount = 36;
inline constexpr std::uint8_t kNone = 0xFF;

constexpr std::array<std::uint8_t, 256> MakeValues() {
    std::array<std::uint8_t, 256> t{};
    for (auto& v : t) v = kNone;
    for (std::uint8_t d = 0; d < kCount; ++d) {
        const auto upper = static_cast<unsigned char>(kChars[d]);
        t[upper] = d;
        if (upper >= 'A' && upper <= 'Z') t[static_cast<std::size_t>(upper - 'A' + 'a')] = d;
    }
    return t;
}

// Character (as an unsigned byte) to value, kNone for a byte that is no digit.
inline constexpr std::array<std::uint8_t, 256> kValues = MakeValues();

}  // namespace exact_alphabet

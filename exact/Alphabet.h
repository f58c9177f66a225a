#pragma once
// Inside the exact mode: its one digit alphabet, "0"-"9" and "A"-"Z" for 0..35, written in
// capitals and read in either case. (GMP's own writer, used for long integer parts, writes the
// same capitals when asked with a negative base.)
#include <array>
#include <cstdint>

#include "rtl/DigitTable.h"

namespace exact_alphabet {

inline constexpr char kChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr std::uint8_t kCount = 36;

// Character (as an unsigned byte) to value, kNone for a byte that is no digit.
inline constexpr std::uint8_t kNone = rtl::kNoDigit;
inline constexpr std::array<std::uint8_t, 256> kValues = rtl::DigitValues(kChars);

}  // namespace exact_alphabet

#pragma once
// Inside the library: the window's digits, the first rtl::kWindowDigits characters of the one
// alphabet (rtl/Digits.h), by the names the library's readers and writers use.
#include "rtl/Digits.h"

namespace digits {

inline constexpr const auto& kChars = rtl::kDigitChars;
inline constexpr std::uint8_t kCount = rtl::kWindowDigits;
inline constexpr std::uint8_t kNone = rtl::kNoDigit;
inline constexpr const auto& kValues = rtl::kWindowDigitValues;

}  // namespace digits

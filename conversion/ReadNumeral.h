#pragma once
// Inside the library: NradixStrToNumber's reading of a numeral, on a view of its text, so that
// TransformNumberStr reads its source without giving up the string (it recycles its storage for
// the result). Same contract, same errors, same order as NradixStrToNumber (Conversion.h).
// The caller holds the rtl::ExtendedFpuScope.
#include <cstdint>
#include <string_view>

#include "rtl/Extended.h"

rtl::Extended NumeralToNumber(std::string_view text, std::uint8_t base);

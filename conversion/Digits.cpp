#include "conversion/Digits.h"

#include <optional>

#include "conversion/Checks.h"
#include "conversion/Conversion.h"
#include "conversion/Messages.h"
#include "rtl/Exceptions.h"

namespace {

// DigitToInt's three checks in their order. A fault of the character itself is raised at
// `position` when the caller knows where the character stands in a numeral.
std::uint8_t CheckedDigit(char c, std::uint8_t base, std::optional<std::size_t> position) {
    // The base comes first, before the character is looked at.
    if (base < 2) throw rtl::Exception(messages::kBaseTooSmall);

    const std::uint8_t value = digits::kValues[static_cast<unsigned char>(c)];
    const char* fault = nullptr;
    if (value == digits::kNone) {
        fault = messages::kUnknownSymbol;
    } else if (int{value} > int{base} - 1) {
        fault = messages::kNoSuchDigit;
    } else {
        return value;
    }
    if (position) throw rtl::ENumeralError(fault, *position);
    throw rtl::Exception(fault);
}

}  // namespace

std::string IntToDigit(std::uint8_t value) {
    if (value >= digits::kCount) throw rtl::Exception(messages::kNoDigitForNumber);
    return std::string(1, digits::kChars[value]);
}

std::uint8_t DigitToInt(char c, std::uint8_t base) { return CheckedDigit(c, base, std::nullopt); }

std::uint8_t NumeralDigitToInt(std::string_view text, std::size_t position, std::uint8_t base) {
    return CheckedDigit(text[position], base, position);
}

void CheckTargetBase(std::uint8_t trgBase) {
    if (trgBase == 1) throw rtl::Exception(messages::kTargetBaseTooSmall);
}

#include "conversion/Conversion.h"
#include "conversion/Messages.h"
#include "rtl/Exceptions.h"

std::string IntToDigit(std::uint8_t value) {
    if (value > 15) throw rtl::Exception(messages::kNoDigitForNumber);
    return std::string(1, "0123456789ABCDEF"[value]);
}

std::uint8_t DigitToInt(char c, std::uint8_t base) {
    // The base comes first, before the character is looked at.
    if (base < 2) throw rtl::Exception(messages::kBaseTooSmall);

    const auto byte = static_cast<unsigned char>(c);
    int value = 0;
    if (byte >= '0' && byte <= '9') {
        value = byte - '0';
    } else if (byte >= 'A' && byte <= 'F') {
        value = byte - 'A' + 10;
    } else if (byte >= 'a' && byte <= 'f') {
        value = byte - 'a' + 10;
    } else {
        throw rtl::Exception(messages::kUnknownSymbol);
    }

    if (value > int{base} - 1) throw rtl::Exception(messages::kNoSuchDigit);
    return static_cast<std::uint8_t>(value);
}

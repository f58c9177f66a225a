#include "rtl/ErrorText.h"

namespace rtl {

std::string ErrorBoxText(const std::exception& e) { return ErrorBoxText(std::string(e.what())); }

std::string ErrorBoxText(std::string message) {
    // Compared as a byte: a Cyrillic letter's last UTF-8 byte is above 127, so it gets the full
    // stop, as its single-byte code would.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace rtl

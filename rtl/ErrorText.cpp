#include "rtl/ErrorText.h"

#include "rtl/Exceptions.h"

namespace rtl {

std::string ErrorBoxText(const std::exception& e) {
    // Our own exceptions carry the whole text: what() would end at a NUL byte of a quoted box.
    if (const auto* own = dynamic_cast<const Exception*>(&e)) return ErrorBoxText(own->message());
    return ErrorBoxText(std::string(e.what()));
}

std::string ErrorBoxText(std::string message) {
    // Compared as a byte: a Cyrillic letter's last UTF-8 byte is above 127, so it gets the full
    // stop, as its single-byte code would.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
    return message;
}

}  // namespace rtl

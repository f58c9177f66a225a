#include "boxes/Units.h"

namespace {

// The bytes of the UTF-8 character that begins with `lead`; a stray continuation byte counts as
// one, as it never comes from a browser's value.
std::size_t CharacterBytes(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

int Utf16Units(const std::string& text, std::size_t bytes) {
    int units = 0;
    std::size_t i = 0;
    while (i < bytes && i < text.size()) {
        const std::size_t size = CharacterBytes(static_cast<unsigned char>(text[i]));
        // Four bytes are a character outside the basic plane: a surrogate pair.
        units += size == 4 ? 2 : 1;
        i += size;
    }
    return units;
}
